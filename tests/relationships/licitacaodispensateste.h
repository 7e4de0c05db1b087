#pragma once

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "relationships/licitacaodispensa.h"

#include <gtest/gtest.h>

using relationships::LicitacaoDispensa;

// Database 1's licitation 5 comes first: located by its number alone it would take the basis as well.
const char *const licitacoes = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (1, 1, 5, '000005/26', 'DIS1', 3, '2026-03-10', '1', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (10, 2, 5, '000005/26', 'DIS1', 3, '2026-03-10', '1', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (11, 2, 6, '000006/25', 'INE9', 3, '2025-03-20', '2', '2025');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (12, 2, 7, '000007/26', 'DIS1', 1, '2026-03-10', '3', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (13, 2, 8, '000008/27', 'DIS1', 3, '2027-01-10', '4', '2027');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (14, 2, 9, '000009/26', 'CON4', 3, '2026-03-10', '5', '2026');
INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, COMP, DATAE, NUMPRO, ANO) VALUES (15, 2, 10, '000010/26', 'DIS1', 3, '2026-04-10', '6', '2026');
)SQL";

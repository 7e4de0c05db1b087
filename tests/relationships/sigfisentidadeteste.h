/*
 * Loads three entities spread over two databases, edits them through TDmSIGFISEntidade's query and
 * reads the outcome back as text. Edits go through the module, while the checks run their own
 * SELECTs on TABEMPRESA and LOG_DB.
 */
#pragma once

#include "relacionamentoteste.h"

#include "relationships/udmsigfisentidade.h"

using relationships::TDmSIGFISEntidade;

class EntidadeTest : public RelacionamentoTeste
{
protected:
    void SetUp() override
    {
        // Database 1's entity 1 comes first: its name would show if the list read another number's rows.
        inicia(
            QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 1, 1, "
                           "'OUTRA BASE', '7');\n"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (2, 2, 1, 'PREFEITURA');\n"
                           "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (3, 2, 2, 'CAMARA');\n"));
    }

    void altera(TDmSIGFISEntidade &modulo, int linha, const QString &codigo, const QString &cpf)
    {
        // linha is a position in the open query, not an EMPRESA number, so it depends on the order
        // in which the module lists its rows.
        modulo.qryEntidade.setRecNo(linha);
        modulo.qryEntidade.edit();
        modulo.qryEntidade.fieldByName(QStringLiteral("CODAUDESP")).setAsString(codigo);
        modulo.qryEntidade.fieldByName(QStringLiteral("CPF_AUTORID")).setAsString(cpf);
        modulo.qryEntidade.post();
    }

    QStringList gravados() const
    {
        // Unedited, the first row reads "1:1:7:" and the second "2:1::"; without COALESCE a NULL
        // would swallow the whole line.
        return valores(QStringLiteral("SELECT DB || ':' || EMPRESA || ':' || COALESCE(CODAUDESP, '') || ':' ||"
                                      " COALESCE(CPF_AUTORID, '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA"));
    }

    QStringList auditoria() const
    {
        return valores(QStringLiteral("SELECT ACAO || ' ' || TABELA FROM LOG_DB ORDER BY PK_LOG_DB"));
    }
};

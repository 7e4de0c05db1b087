#pragma once

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "platform/ui/datasettablemodel.h"
#include "relationships/udmconcilia_novo.h"
#include "relationships/udmtravaconciliacao.h"

#include <gtest/gtest.h>

using platform::data::Value;
using platform::ui::Button;
using relationships::TDmConcilia_Novo;
using relationships::TdmTravaConciliacao;

// Bank account 101 of entity 1 (session database 2), deposits in CREDI and payments in DEBIT: opening deposit
// conciliated, a cheque of March (launch 7), a March deposit without launch, a bank charge of March on the
// statement booked in April (launch 9) and a February cheque (launch 5) matched with the statement on 10 March.
// Database 1 has a look-alike account, movements and items first, one of them an item of entity 1 in March.
const char *const contaBancaria = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (1, 1, 1, 'OUTRA', '9999', '12');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA) VALUES (1, 1, 1, '101', '1111101', '111110100', '999', '9');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '111110100', '1111101');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, REG, ORIGEM) VALUES (1, 1, '101', '2026-03-05', 999, 1, 'P');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1001, 1, 40, 1, '4', 'P', 5, '2026-02-28');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1002, 1, 41, 1, '101', '1', 'P', 6, '2026-03-31');
INSERT INTO NOTA_EXPLICATIVA (PK_NOTA_EXPLICATIVA, DB, ORIGEM, CHAVE, DESCR_NOTA) VALUES (1001, 1, 'P', '5', 'NOTA DE OUTRO BANCO');

INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP, TRAVADIARIO) VALUES (10, 2, 1, 'PREFEITURA', '0101', '02');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA, TRAVA_CONCILIA) VALUES (10, 2, 1, '101', '1111101', '111110100', '001', '1234-5', '2026-02-28');
INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, BALCO, BALCO_KAVO, BANCO, AGENCIA, TRAVA_CONCILIA) VALUES (11, 2, 1, '102', '1111102', '111110100', '001', '1234-5', '2026-04-30');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (10, 2, '101', '2', '0100');
INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, FONCODIGO) VALUES (11, 2, '101', '1', '0200');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (10, 2, '111110100', '1111101');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA, NOME) VALUES (10, 2, '101', '2026-01-01', 1000, '2026-01-01', 'SALDO');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, ORIGEM, REG, CHEQN, NOME) VALUES (11, 2, '101', '2026-03-10', 200, 'P', 7, '555', 'CHEQUE 555');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, ORIGEM, REG, NOME) VALUES (12, 2, '101', '2026-03-15', 50, 'R', 0, 'DEPOSITO');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONTABILIZADO, ORIGEM, REG, NOME) VALUES (13, 2, '101', '2026-03-20', 30, '2026-04-05', 'R', 9, 'TARIFA');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, DTCONCILIA, ORIGEM, REG, NOME) VALUES (14, 2, '101', '2026-02-20', 80, '2026-03-10', 'P', 5, 'CHEQUE 480');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, DEBIT, ORIGEM, REG, NOME) VALUES (15, 2, '102', '2026-03-11', 10, 'P', 8, 'CHEQUE 8');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1010, 2, 99, 1, '101', '3', NULL, NULL, '2026-01-01');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1011, 2, 11, 1, '101', '4', 'P', 5, '2026-02-28');
INSERT INTO CONCILIACAO_QZ (PK_CONCILIACAO_QZ, DB, SEQUENCIAL, EMPRESA, CONTA, TIPO, ORIGEM, REG_ORIGEM, DATAREF) VALUES (1012, 2, 50, 1, '101', '1', 'P', 1, '2026-03-31');
INSERT INTO NOTA_EXPLICATIVA (PK_NOTA_EXPLICATIVA, DB, ORIGEM, CHAVE, DESCR_NOTA) VALUES (1010, 2, 'P', '5', 'CHEQUE COMPENSADO');
)SQL";

// A statement's rows read by the database's owner, each as its columns joined by '|' (dates dd/MM/yyyy, floats with
// two decimals).
inline QStringList linhasDoBanco(const ExerciseInstallation &installation, const QString &sql)
{
    QStringList result;
    for (const platform::db::Row &linha : installation.ownerConnection()->select(sql)) {
        QStringList colunas;
        for (const Value &valor : linha)
            colunas << (valor.kind() == Value::Kind::Date ? valor.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                    : valor.kind() == Value::Kind::Float  ? QString::number(valor.toDouble(), 'f', 2)
                                                          : valor.toString());
        result << colunas.join(u'|');
    }
    return result;
}

class ConciliacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(contaBancaria));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
        usuario.emplace(
            SessionUser::Fields { .login = QStringLiteral("JOAO"), .nome = QStringLiteral("JOAO DA SILVA") });
    }

    QStringList linhas(const QString &sql) const { return linhasDoBanco(installation, sql); }

    QStringList conciliacao() const
    {
        return linhas(QStringLiteral("SELECT SEQUENCIAL, TIPO, VALOR, DATALANC, ORIGEM, REG_ORIGEM, CHEQN, UNIDADE,"
                                     " CONTA_CONTABIL, CONTA_CORRENTE, DESCRICAO, DATAREF FROM CONCILIACAO_QZ"
                                     " WHERE DB = 2 ORDER BY DATAREF, SEQUENCIAL, TIPO, VALOR"));
    }

    void escolhe(TDmConcilia_Novo &modulo, const QString &mes)
    {
        modulo.ComboEnt = QStringLiteral("1");
        modulo.ComboMes = mes;
        modulo.FazSQL();
    }

    // The operation log's user comes from here, not from the session (JOAO).
    ExerciseInstallation installation { 2026, "[LOGIN]\r\nUsuario=OPERADOR\r\n" };
    std::optional<SessionUser> usuario;
    core::Tdm dm;
};

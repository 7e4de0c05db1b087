#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/text/akcriptografa.h"
#include "relationships/contratosenvio.h"
#include "relationships/gui/ucontratosenvio.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using platform::ui::Button;
using relationships::ContractSubmissionFlags;

namespace {

// Database 1's look-alike of contract 0001/26 comes first; contract 0003/25 was signed in the earlier exercise.
const char *const contratos = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 1, 10, 'ALFA OUTRO BANCO');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (1, 1, 1, '0001/26', 10, '2026-02-01', 2026, 'OBRA', 'S');
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (1, 1, '0001/26', '1', 'N');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (10, 2, 10, 'ALFA LTDA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (11, 2, 11, 'GAMA SA');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (12, 2, 12, 'BETA CONSORCIO');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO) VALUES (10, 2, 1, '0001/26', 10, '2026-02-01', 2026, 'REFORMA D''AGUA');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (11, 2, 1, '0002/26', 11, '2026-03-01', 2026, 'LIMPEZA', 'S');
INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, OBJETO, ENVIOU_KAVO) VALUES (12, 2, 1, '0003/25', 11, '2025-03-01', 2025, 'ANTIGO', 'N');
INSERT INTO CONTRATOS_CONSORCIADOS (PK_CONTRATOS_CONSORCIADOS, DB, CONTRATO, CODIF) VALUES (10, 2, '0002/26', 12);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (10, 2, '0001/26', '1', NULL);
INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (11, 2, '0001/26', '2', 'N');
INSERT INTO CONTRATOSAPOSTILAMENTO (PK_CONTRATOSAPOSTILAMENTO, DB, CONTRATO, TERMO, ENVIOU_KAVO) VALUES (10, 2, '0002/26', '1', 'N');
)SQL";

class ContratosEnvioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(contratos));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
    }

    QStringList listados(ContractSubmissionFlags &flags)
    {
        QStringList result;
        for (flags.cdsContratos.first(); !flags.cdsContratos.eof(); flags.cdsContratos.next())
            result << flags.cdsContratos.fieldByName(QStringLiteral("CODIGO")).asString();
        return result;
    }

    QStringList enviados(const QString &tabela) const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(
                 QStringLiteral("SELECT PK_%1, ENVIOU_KAVO FROM %1 ORDER BY 1").arg(tabela)))
            result << linha.at(0).toString() + u'|' + linha.at(1).toString();
        return result;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(ContratosEnvioTest, TheSearchListsTheExercisesContractsOfTheSession)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    EXPECT_EQ(listados(flags), (QStringList { QStringLiteral("0002/26"), QStringLiteral("0001/26") }));

    struct Caso
    {
        QString fornecedor, objeto, codigo;
        QStringList esperado;
    };
    const QList<Caso> casos {
        { QStringLiteral("beta"), {}, {}, { QStringLiteral("0002/26") } },
        { QStringLiteral("alfa;ltda"), {}, {}, { QStringLiteral("0001/26") } },
        { {}, QStringLiteral("d'agua"), {}, { QStringLiteral("0001/26") } },
        { {}, {}, QStringLiteral("0002/  "), { QStringLiteral("0002/26") } },
        { {}, {}, QStringLiteral("    /  "), { QStringLiteral("0002/26"), QStringLiteral("0001/26") } },
    };
    for (const Caso &caso : casos) {
        flags.NomeFornecedor = caso.fornecedor;
        flags.Objeto = caso.objeto;
        flags.Codigo = caso.codigo;
        flags.Pesquisar();
        EXPECT_EQ(listados(flags), caso.esperado) << caso.fornecedor.toStdString() << caso.objeto.toStdString();
    }
}

TEST_F(ContratosEnvioTest, AClickTogglesBetweenSentAndNotSent)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    ASSERT_TRUE(
        flags.cdsContratos.locate(QStringLiteral("CODIGO"), { platform::data::Value(QStringLiteral("0001/26")) }));
    EXPECT_TRUE(flags.alternaEnviado(flags.cdsContratos));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")),
        (QStringList {
            QStringLiteral("1|S"), QStringLiteral("10|S"), QStringLiteral("11|S"), QStringLiteral("12|N") }));
    EXPECT_TRUE(flags.alternaEnviado(flags.cdsContratos));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")).at(1), QStringLiteral("10|N"));
}

TEST_F(ContratosEnvioTest, ListWideOperationsAskAndKeepToTheListedRows)
{
    ContractSubmissionFlags flags(dm);
    flags.abre();
    installation.dialogs.queueAnswer(Button::No);
    EXPECT_FALSE(flags.marcaContratos(false));
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Deseja Marcar/Desmarcar todos os contratos listados?") });
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")).at(2), QStringLiteral("11|S"));

    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(flags.marcaContratos(false));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOS")),
        (QStringList {
            QStringLiteral("1|S"), QStringLiteral("10|N"), QStringLiteral("11|N"), QStringLiteral("12|N") }));

    installation.dialogs.queueAnswer(Button::Yes);
    EXPECT_TRUE(flags.marcaAditamentosListados(true));
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSADITAMENTO")),
        (QStringList { QStringLiteral("1|N"), QStringLiteral("10|S"), QStringLiteral("11|S") }));
}

TEST_F(ContratosEnvioTest, ARefusedApostilleIsReported)
{
    installation.load(QStringLiteral("CREATE EXCEPTION E_APOST 'apostilamento bloqueado';\n"
                                     "GRANT USAGE ON EXCEPTION E_APOST TO PUBLIC;\n"
                                     "SET TERM ^ ;\n"
                                     "CREATE TRIGGER APOST_BU FOR CONTRATOSAPOSTILAMENTO BEFORE UPDATE AS"
                                     " BEGIN EXCEPTION E_APOST; END^\n"
                                     "SET TERM ; ^\n"));
    ContractSubmissionFlags flags(dm);
    flags.abre();
    flags.cdsContratos.first();
    flags.abreFilhos();
    ASSERT_EQ(flags.cdsApostilamento.recordCount(), 1);
    flags.marcaDoContrato(flags.cdsApostilamento, true);
    ASSERT_FALSE(installation.dialogs.texts().isEmpty());
    EXPECT_TRUE(installation.dialogs.texts().join(u'\n').contains(QStringLiteral("apostilamento bloqueado")))
        << installation.dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSAPOSTILAMENTO")), QStringList { QStringLiteral("10|N") });
}

TEST_F(ContratosEnvioTest, AUserLimitedToSomeEntitiesMarksOnlyTheirContracts)
{
    core::UsuarioCodigo = u"5"_qs;
    installation.load(u"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, 1, 'PREFEITURA');\n"
                      "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (-1, 2, 2, 'CAMARA');\n"
                      "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, EMPRESA, CODIGO, CODIF, DTASSI, ANO, ENVIOU_KAVO)"
                      " VALUES (13, 2, 2, '0004/26', 11, '2026-05-01', 2026, 'N');\n"_qs);
    installation.ownerConnection()->execute(
        u"INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 2, :CODIGO, 'CONTAS_ENT', '1')"_qs,
        { { u"CODIGO"_qs, platform::data::Value(TAkCriptografa().TextToCriptoBin(core::UsuarioCodigo)) } });
    ContractSubmissionFlags flags(dm);
    flags.abre();
    EXPECT_EQ(listados(flags), (QStringList { u"0002/26"_qs, u"0001/26"_qs }));
    installation.dialogs.queueAnswer(Button::Yes);
    flags.marcaContratos(true);
    EXPECT_EQ(enviados(u"CONTRATOS"_qs).last(), u"13|N"_qs);
    core::UsuarioCodigo.clear();
}

TEST_F(ContratosEnvioTest, ThePanesAndThePerContractBoxFollowTheContractClicked)
{
    relationships::TFrmContratosEnvio tela(dm);
    tela.show();
    QTableView &contratos = *tela.GridContratos;
    ASSERT_EQ(contratos.model()->rowCount(), 2);
    const int codigo = colunaDoCampo(contratos, QStringLiteral("CODIGO"));
    // The contracts are listed newest first: 0002/26 is not the first row when the other is chosen after it.
    const int segundo = contratos.model()->index(0, codigo).data().toString() == u"0002/26" ? 0 : 1;
    const int primeiro = 1 - segundo;
    clicaCelula(contratos, primeiro, codigo);
    clicaCelula(contratos, segundo, codigo);
    EXPECT_EQ(tela.GridAditamentos->model()->rowCount(), 0);
    EXPECT_EQ(tela.GridApostilamentos->model()->rowCount(), 1);

    tela.Paginas->setCurrentIndex(1);
    tela.ChDoContratoApostilamentos->click();
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSAPOSTILAMENTO")), QStringList { QStringLiteral("10|S") });
    EXPECT_EQ(enviados(QStringLiteral("CONTRATOSADITAMENTO")),
        (QStringList { QStringLiteral("1|N"), QStringLiteral("10|"), QStringLiteral("11|N") }));

    clicaCelula(contratos, primeiro, codigo);
    EXPECT_EQ(tela.GridAditamentos->model()->rowCount(), 2);
    EXPECT_EQ(contratos.currentIndex().row(), primeiro);
}

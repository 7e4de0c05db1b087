#include "cliquegrade.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "platform/data/clientdataset.h"
#include "relationships/gui/utipocatec.h"
#include "relationships/tabelaskavo.h"
#include "relationships/udmtipocatec.h"

#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using platform::data::Value;
using relationships::TDmTipoCatec;
namespace tabelaskavo = relationships::tabelaskavo;

namespace {

class TipoCatecTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Database 1's look-alike rows come first; their codes would show if the rows of another number leaked.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QStringLiteral(
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (1, 1, '3.3.90.30.01', 'OUTRO "
                "BANCO', '99999999');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (1, 1, '3.3.90.30.01');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (2, 1, '3.1.90.11.00');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (10, 2, '3.3.90.30.01', 'MATERIAL DE "
                "CONSUMO');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (11, 2, '3.3.90.30.02', 'COMBUSTIVEIS');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (12, 2, '3.1.90.11.00', 'VENCIMENTOS');\n"
                "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (13, 2, '4.4.90.51.00', 'OBRAS');\n"
                "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (10, 2, '3.3.90.30.01');\n"));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);

        platform::data::ClientDataSet lista;
        tabelaskavo::cria(lista, tabelaskavo::camposDespesaNivelada());
        for (const char *codigo : { "33903001", "33903099" })
            lista.appendRecord({ Value(QStringLiteral("2026")), Value(QStringLiteral("2024")),
                Value(QString::fromLatin1(codigo)), Value(QStringLiteral("Despesa")), Value(QStringLiteral("5")),
                Value(QStringLiteral("SUBELEMENTO")) });
        QDir().mkpath(installation.tabdefFolder());
        tabelaskavo::grava(lista, tabelaskavo::DespesaNivelada);
    }

    QStringList linhas(TDmTipoCatec &modulo)
    {
        QStringList result;
        for (modulo.CdsCatec.first(); !modulo.CdsCatec.eof(); modulo.CdsCatec.next())
            result << modulo.CdsCatec.fieldByName(QStringLiteral("CATEC")).asString() + u'|'
                    + modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).asString() + u'|'
                    + modulo.CdsCatec.fieldByName(QStringLiteral("EXISTE_KAVO")).asString();
        return result;
    }

    QString gravado(int chave)
    {
        return installation.ownerConnection()
            ->select(QStringLiteral("SELECT COD_KAVO FROM TABCATEC WHERE PK_TABCATEC = %1").arg(chave))
            .front()
            .front()
            .toString();
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(TipoCatecTest, NaturesInUseOfTheSessionMarkedAgainstTheCourtList)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    // 3.1.90.11.00 is used only by database 1; 4.4.90.51.00 by nobody.
    EXPECT_EQ(linhas(modulo), (QStringList { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||N") }));

    modulo.CkInvalidas = true;
    modulo.PesquisaDados();
    EXPECT_EQ(linhas(modulo), QStringList { QStringLiteral("3.3.90.30.02||N") });
    // Relating the nature does not hide it: the filter concerns the nature itself.
    modulo.CdsCatec.first();
    modulo.CdsCatec.edit();
    modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("33903099"));
    modulo.CdsCatec.post();
    EXPECT_EQ(linhas(modulo), QStringList { QStringLiteral("3.3.90.30.02|33903099|N") });
    EXPECT_EQ(gravado(11), QStringLiteral("33903099"));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(TipoCatecTest, FiltersTakeTheUsersTextAsText)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    struct Caso
    {
        QString categoria, descricao;
        QStringList esperado;
    };
    const QList<Caso> casos {
        { QStringLiteral("3.3.90.30.0 "), QString(),
            { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||N") } },
        { QStringLiteral("3.3.90.30.02"), QString(), { QStringLiteral("3.3.90.30.02||N") } },
        { TDmTipoCatec::mascaraVazia(), QStringLiteral("consumo"), { QStringLiteral("3.3.90.30.01||") } },
        { TDmTipoCatec::mascaraVazia(), QStringLiteral("' OR 'A' = 'A"), {} },
    };
    for (const Caso &caso : casos) {
        modulo.EdCategoria = caso.categoria;
        modulo.EdDescricao = caso.descricao;
        modulo.PesquisaDados();
        EXPECT_EQ(linhas(modulo), caso.esperado) << caso.categoria.toStdString() << caso.descricao.toStdString();
    }
}

TEST_F(TipoCatecTest, ACodeOutsideTheListIsWarnedAndStored)
{
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    modulo.CdsCatec.first();
    modulo.CdsCatec.edit();
    modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("12345678"));
    modulo.CdsCatec.post();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Este número de Despesa não existe no Plano de Despesa do KAVO.") });
    EXPECT_EQ(gravado(10), QStringLiteral("12345678"));
    EXPECT_EQ(gravado(1), QStringLiteral("99999999"));
}

TEST_F(TipoCatecTest, ExportAndImportKeepToTheDatabaseNumber)
{
    const QString arquivo = installation.dataFolder() + QStringLiteral("relac.xml");
    {
        TDmTipoCatec modulo(dm);
        modulo.CarregaXML();
        modulo.abreRelacionamentos();
        modulo.CdsCatec.first();
        modulo.CdsCatec.edit();
        modulo.CdsCatec.fieldByName(QStringLiteral("COD_KAVO")).setAsString(QStringLiteral("33903001"));
        modulo.CdsCatec.post();
        modulo.ExportaRelac(arquivo);
        EXPECT_EQ(installation.dialogs.texts(),
            QStringList { QStringLiteral("Arquivo: ") + arquivo + QStringLiteral("Salvo com Sucesso!") });
    }
    installation.load(QStringLiteral("UPDATE TABCATEC SET COD_KAVO = NULL WHERE PK_TABCATEC = 10;"));
    installation.dialogs.clear();

    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    modulo.abreRelacionamentos();
    modulo.ImportaRelac(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(gravado(10), QStringLiteral("33903001"));

    // A file of another database number matches nothing, and the message still shows.
    dm.CadCli->refreshConnection(1);
    installation.dialogs.clear();
    TDmTipoCatec outro(dm);
    outro.CarregaXML();
    outro.abreRelacionamentos();
    outro.ImportaRelac(arquivo);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Operação Concluída com Sucesso!") });
    EXPECT_EQ(gravado(1), QStringLiteral("99999999"));

    // A folder that does not exist: nothing happens.
    installation.dialogs.clear();
    outro.ExportaRelac(installation.dataFolder() + QStringLiteral("nada/relac.xml"));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(TipoCatecTest, WithoutTheCourtListNothingIsChecked)
{
    QFile::remove(tabelaskavo::caminho(tabelaskavo::DespesaNivelada));
    TDmTipoCatec modulo(dm);
    modulo.CarregaXML();
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().front().startsWith(QStringLiteral("Arquivo XML não encontrado")));
    modulo.abreRelacionamentos();
    EXPECT_EQ(linhas(modulo), (QStringList { QStringLiteral("3.3.90.30.01||"), QStringLiteral("3.3.90.30.02||") }));
}

TEST_F(TipoCatecTest, TheScreenFiltersByTheMaskedCategoryAndTakesTheCourtListsCode)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QAbstractItemModel &modelo = *tela.DBG->model();
    EXPECT_EQ(modelo.rowCount(), 2);
    // The nature missing from the court list is written in red.
    const int catec = tela.DBG->horizontalHeader()->logicalIndex(1);
    EXPECT_EQ(modelo.headerData(catec, Qt::Horizontal).toString(), QStringLiteral("Despesa MIRU"));
    EXPECT_EQ(modelo.index(1, catec).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(modelo.index(0, catec).data(Qt::ForegroundRole).isValid());

    QTest::keyClicks(tela.EdCategoria, QStringLiteral("339030"));
    EXPECT_EQ(relationships::textoCategoria(*tela.EdCategoria), QStringLiteral("3.3.90.30.  "));
    EXPECT_EQ(modelo.rowCount(), 2);
    QTest::keyClicks(tela.EdCategoria, QStringLiteral("02"));
    EXPECT_EQ(modelo.rowCount(), 1);

    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_TRUE(tela.PnTipo->isVisible());
    tela.modulo().CDSXML.last();
    tela.escolheCodigoDaLista();
    EXPECT_EQ(gravado(11), QStringLiteral("33903099"));
    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_FALSE(tela.PnTipo->isVisible());
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

TEST_F(TipoCatecTest, TheCodeTypedAndTheCodePickedGoToTheRowEdited)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 2);
    const QString natureza = grade.model()->index(1, colunaDoCampo(grade, QStringLiteral("CATEC"))).data().toString();
    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903001")));
    EXPECT_EQ(grade.currentIndex().row(), 1);

    // The next action, a code picked from the court list, goes to the same row.
    QTest::keyClick(&grade, Qt::Key_F3);
    ASSERT_TRUE(tela.PnTipo->isVisible());
    clicaCelula(*tela.gridpesquisa, 1);
    tela.escolheCodigoDaLista();
    const platform::db::Rows gravados = installation.ownerConnection()->select(
        QStringLiteral("SELECT CATEC, COD_KAVO FROM TABCATEC WHERE DB = 2 AND COD_KAVO IS NOT NULL"));
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_EQ(gravados.front().at(0).toString(), natureza);
    EXPECT_EQ(gravados.front().at(1).toString(), QStringLiteral("33903099"));
}

#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "relationships/gui/udatedesdis.h"
#include "relationships/udmdatedesdis.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using relationships::TDmDateDesdis;

namespace {

// Database 1's allocation 1 and its earlier supplementation come first: they would change the date of 1.
const char *const fichas = R"SQL(
INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, DT_INSERIR) VALUES (1, 1, 1, 'N', 0, '3.3.90.30.00', '2026-01-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (1, 1, 1, 1, '2026-02-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (10, 2, 1, 'N', 0, '3.3.90.30.00', '04', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (11, 2, 2, 'N', 100, '3.3.90.39.00', '04', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, FUNCAO, DT_INSERIR) VALUES (12, 2, 3, 'N', 0, '4.4.90.51.00', '10', '2026-01-01');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EXTRA, DOTAC, CATEC, DT_INSERIR) VALUES (13, 2, 4, 'S', 0, '3.3.90.30.00', '2026-01-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (10, 2, 1, 10, '2026-05-01');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (11, 2, 1, 10, '2026-03-15');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, FK_DESDIS, DTLAN) VALUES (12, 2, 2, 11, '2026-04-01');
)SQL";

class DateDesdisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installation.load(clientRecordSql(1, QStringLiteral("2026")) + clientRecordSql(2, QStringLiteral("2026"))
            + QString::fromUtf8(fichas));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(2);
        core::UsuarioLogin = QStringLiteral("ADM");
        core::UsuarioNivel = QStringLiteral("1");
    }
    void TearDown() override
    {
        core::UsuarioLogin.clear();
        core::UsuarioNivel.clear();
    }

    QStringList listadas(TDmDateDesdis &modulo)
    {
        QStringList result;
        for (modulo.cdsConta.first(); !modulo.cdsConta.eof(); modulo.cdsConta.next())
            result << modulo.cdsConta.fieldByName(QStringLiteral("FICHA")).asString() + u'|'
                    + modulo.cdsConta.fieldByName(QStringLiteral("DT_INSERIR")).asDate().toString(u"dd/MM");
        return result;
    }

    QStringList gravadas() const
    {
        QStringList result;
        for (const platform::db::Row &linha : installation.ownerConnection()->select(
                 QStringLiteral("SELECT DB, FICHA, DT_INSERIR FROM DESDIS ORDER BY DB, FICHA")))
            result << linha.at(0).toString() + u'|' + linha.at(1).toString() + u'|'
                    + linha.at(2).toDate().toString(u"dd/MM");
        return result;
    }

    ExerciseInstallation installation;
    core::Tdm dm;
};

} // namespace

TEST_F(DateDesdisTest, FiltersTakeTheTypedTextsAsText)
{
    TDmDateDesdis modulo(dm);
    modulo.abre();
    EXPECT_EQ(listadas(modulo), (QStringList { u"1|01/01"_qs, u"2|01/01"_qs, u"3|01/01"_qs }));
    struct Caso
    {
        QString catec, funcao;
        QStringList esperado;
    };
    for (const Caso &caso : QList<Caso> { { u"3.3.9 .  .  "_qs, {}, { u"1|01/01"_qs, u"2|01/01"_qs } },
             { TDmDateDesdis::mascaraCatecVazia(), u"10"_qs, { u"3|01/01"_qs } },
             { u"3.3.90.30.00"_qs, u"' OR '1'='1"_qs, {} } }) {
        modulo.Catec = caso.catec;
        modulo.Funcao = caso.funcao;
        modulo.FiltraDados();
        EXPECT_EQ(listadas(modulo), caso.esperado) << caso.catec.toStdString();
    }
}

TEST_F(DateDesdisTest, TheCatecTypedOnTheScreenMatchesItsFilledPositions)
{
    relationships::TfrmDateDesdis tela(dm);
    tela.show();
    const auto pesquisa = [&tela](const QString &digitado) {
        tela.EdCatec->clear();
        tela.EdCatec->setCursorPosition(0);
        QTest::keyClicks(tela.EdCatec, digitado);
        QTest::mouseClick(tela.BtnPesquisar, Qt::LeftButton);
        return tela.Grid->model()->rowCount();
    };
    EXPECT_EQ(pesquisa(QString()), 3);
    EXPECT_EQ(pesquisa(u"339"_qs), 2); // 3.3.9 and the rest blank
    EXPECT_EQ(pesquisa(u"4490"_qs), 1);
    EXPECT_EQ(pesquisa(u"339030"_qs), 1);
}

TEST_F(DateDesdisTest, TheFirstSupplementationDatesTheRecordsWithoutInitialAllocation)
{
    TDmDateDesdis modulo(dm);
    modulo.abre();
    modulo.AtualizaPorSuplementacao();
    modulo.AtualizaPorSuplementacao();
    EXPECT_EQ(listadas(modulo), (QStringList { u"1|15/03"_qs, u"3|01/01"_qs }));
    EXPECT_TRUE(modulo.GravaDados());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Informações Salvas Com Sucesso!"_qs });
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|15/03"_qs, u"2|2|01/01"_qs, u"2|3|01/01"_qs, u"2|4|01/01"_qs }));
    const platform::db::Rows log = installation.ownerConnection()->select(u"SELECT USUARIO, TIPO, CODIGO FROM LOG"_qs);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front().at(0).toString() + u'|' + log.front().at(1).toString() + u'|' + log.front().at(2).toString(),
        u"ADM|FICHA|1"_qs);
}

TEST_F(DateDesdisTest, AllAtOnceAndAFailedSaveThatStaysPending)
{
    installation.load(u"CREATE EXCEPTION E_FICHA 'ficha travada';\n"
                      "GRANT USAGE ON EXCEPTION E_FICHA TO PUBLIC;\n"
                      "SET TERM ^ ;\n"
                      "CREATE TRIGGER DESDIS_BU FOR DESDIS BEFORE UPDATE AS"
                      " BEGIN IF (NEW.FICHA = 3) THEN EXCEPTION E_FICHA; END^\n"
                      "SET TERM ; ^\n"_qs);
    TDmDateDesdis modulo(dm);
    modulo.abre();
    EXPECT_FALSE(modulo.AlterarClick(QDate()));
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Data Inválida!"_qs });
    installation.dialogs.clear();
    EXPECT_TRUE(modulo.AlterarClick(QDate(2026, 6, 1)));
    EXPECT_FALSE(modulo.GravaDados());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Erro ao tentar salvar!"_qs });
    EXPECT_EQ(gravadas().at(1), u"2|1|01/01"_qs);
    EXPECT_TRUE(installation.ownerConnection()->select(u"SELECT 1 FROM LOG"_qs).empty());

    installation.load(u"DROP TRIGGER DESDIS_BU;"_qs);
    EXPECT_TRUE(modulo.GravaDados());
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|01/06"_qs, u"2|2|01/06"_qs, u"2|3|01/06"_qs, u"2|4|01/01"_qs }));
    EXPECT_EQ(installation.ownerConnection()->select(u"SELECT 1 FROM LOG"_qs).size(), 3u);
}

TEST_F(DateDesdisTest, OnlyAnAdministratorMayChangeDates)
{
    core::UsuarioNivel = u"2"_qs;
    relationships::TfrmDateDesdis tela(dm);
    tela.show();
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList {
            u"O Usuário não ter permissão para editar registro!\nNecessário usuário nível 1 (Administrador)."_qs });
    EXPECT_FALSE(tela.BtnSalvar->isEnabled());
    EXPECT_FALSE(tela.BtnAlterarTodas->isEnabled());
    EXPECT_TRUE(tela.BtnPesquisar->isEnabled());
    EXPECT_EQ(tela.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tela.Grid->model()->rowCount(), 3);
}

// The date typed as digits in the grid fills the mask; the amounts read in the display format.
TEST_F(DateDesdisTest, ADateTypedAsDigitsInTheGridDatesThatRecord)
{
    installation.load(u"UPDATE DESDIS SET DOTAC = 185000 WHERE PK_DESDIS = 11; COMMIT;"_qs);
    relationships::TfrmDateDesdis tela(dm);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    const QAbstractItemModel *modelo = tela.Grid->model();
    const auto coluna = [modelo](const QString &titulo) {
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        }
        return -1;
    };
    EXPECT_EQ(modelo->index(1, coluna(u"DOTAC"_qs)).data().toString(), u"185.000,00"_qs);
    EXPECT_EQ(modelo->index(0, coluna(u"DOTAC"_qs)).data().toString(), u"0,00"_qs);

    const QModelIndex celula = modelo->index(1, coluna(u"DT_INSERIR"_qs));
    const QRect area = tela.Grid->visualRect(celula);
    QTest::mouseClick(tela.Grid->viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseDClick(tela.Grid->viewport(), Qt::LeftButton, {}, area.center());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"15032026"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(celula.data().toString(), u"15/03/2026"_qs);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());

    tela.BtnSalvar->click();
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|01/01"_qs, u"2|2|15/03"_qs, u"2|3|01/01"_qs, u"2|4|01/01"_qs }));
}

/*
 * Runs the lookup dialogs against a fixture database and checks which rows they list, in what
 * order, and what confirming a row leaves behind. The fixture loads rows for two database numbers
 * and puts the session on number 1, so a query that forgets the number shows a foreign row. A
 * typical test adds its own rows, sets the dialog's filters, shows it so that the list loads, and
 * compares one column with the expected values. The selected entity, the user code and the last
 * confirmed account live outside the dialogs, so they must be set before the dialog that uses them
 * is shown. The final group covers the destination dialog with its search options, marks and user
 * rights.
 */
#include "sessionuser.h"

#include "core/gui/lookups/localiza.h"
#include "core/gui/lookups/pesqdestino.h"

#include "controls/dbgridconsulta.h"
#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "exercisedatabase.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace core;
using namespace Qt::StringLiterals;
using platform::data::Dataset;

namespace {

// Returns one field of each row in the current order. The walk leaves the cursor at the end of the
// dataset, so a test that checks the position reads it before calling this.
QStringList coluna(Dataset &dataset, const QString &campo)
{
    QStringList valores;
    for (dataset.first(); !dataset.eof(); dataset.next())
        valores << dataset.fieldByName(campo).asString();
    return valores;
}

// The program's data modules over a fixture exercise database with database number 1. Every table's rows of
// database 2 come first and would show in a list that ignored the session's number.
class Lookups : public ::testing::Test
{
protected:
    Lookups()
    {
        // The rows are chosen to expose a wrong filter: database 2 has its own unit 000000121, and
        // unit 000000300 belongs to entity 2, so neither may appear in a list for entity 1 of
        // database 1.
        installation.load(u"INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);"_s + clientRecordSql(2, u"2026"_s)
            + clientRecordSql(1, u"2026"_s)
            + u"INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (1, 2, 1, 'AAA OUTRA "
              u"BASE', '9');"
              "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (2, 1, 1, 'PREFEITURA', "
              "'1001');"
              "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODAUDESP) VALUES (3, 1, 2, 'CAMARA', '1002');"
              "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (1, 2, '000000121', 'ALMOX OUTRA', 1);"
              "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (2, 1, '000000121', 'ALMOXARIFADO', 1);"
              "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (3, 1, '000000122', 'SETOR ALMOX', 1);"
              "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (4, 1, '000000200', 'GABINETE', 1);"
              "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (5, 1, '000000300', 'PLENARIO', 2);"
              "COMMIT;"_s);
        context = std::make_unique<ApplicationContext>();
        context->create({ u"kavoqz"_s });
        // The data module is reached through dm(), so this comes after the context is created. It
        // selects database number 1, whose client record was loaded above.
        dm()->CadCli->refreshConnection(1);
    }
    // These two values are not members of the fixture and would carry over into the next test,
    // where a remembered account or entity would change what a dialog shows.
    ~Lookups() override
    {
        EmpresaSelecionada.clear();
        TFrmpesqconta::UltimaContaSelecionada.clear();
    }

    // Shows a dialog modally and answers it with a key once it is up.
    template <typename Dialogo> int exibe(Dialogo &dialogo, Qt::Key tecla = Qt::Key_Escape)
    {
        // A zero timer fires when exec starts its event loop, so the key arrives while the dialog
        // is already modal. Starting it after exec would be too late, since exec returns only once
        // the dialog closes. With the dialog as context object, the shot is dropped if the dialog
        // is destroyed first.
        QTimer::singleShot(0, &dialogo, [&dialogo, tecla] {
            // No widget has the focus when the application has no active window, and then the key
            // goes to the dialog itself.
            QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : &dialogo;
            QTest::keyClick(foco, tecla);
        });
        return dialogo.exec();
    }

    // Members are destroyed in reverse order: the context goes before the installation whose
    // database it uses, and the user goes last.
    const SessionUser usuario;
    ExerciseInstallation installation;
    std::unique_ptr<ApplicationContext> context;
};

TEST_F(Lookups, EntityListKeepsToTheSessionOrCallerAndEnterConfirms)
{
    TFrmPesquisaEmpresa dialogo;
    dialogo.show();
    // The list is ordered by name. AAA OUTRA BASE would come first if the rows of database 2 were
    // let in.
    EXPECT_EQ(coluna(dialogo.cdsLocEmpresa, u"NOME"_s), QStringList({ u"CAMARA"_s, u"PREFEITURA"_s }));
    EXPECT_EQ(dialogo.cdsLocEmpresa.fieldByName(u"CODAUDESP"_s).displayLabel(), u"SIGFIS"_s);
    dialogo.hide();

    // The caller's own command text, already open, is not reloaded.
    TFrmPesquisaEmpresa restrito;
    restrito.cdsLocEmpresa.setCommandText(
        u"SELECT EMPRESA, NOME, CODAUDESP FROM TABEMPRESA WHERE DB = 1 AND EMPRESA = 2"_s);
    restrito.cdsLocEmpresa.open();
    // The list is given the focus before the dialog is shown, so that the Return key sent by exibe
    // is meant for the grid.
    restrito.grade()->setFocus();
    restrito.cdsLocEmpresa.first();
    EXPECT_EQ(exibe(restrito, Qt::Key_Return), QDialog::Accepted);
    EXPECT_EQ(restrito.cdsLocEmpresa.fieldByName(u"NOME"_s).asString(), u"CAMARA"_s);
}

TEST_F(Lookups, DestinationUnitsOfOneEntityOrAWarning)
{
    TFrmPesquisaDestino dialogo;
    dialogo.CodEntidade = u"1"_s;
    dialogo.show();
    // The order follows the unit code and not the name: 121, 122 and 200 give ALMOXARIFADO, SETOR
    // ALMOX, GABINETE. Unit 300 is left out because it belongs to entity 2.
    EXPECT_EQ(
        coluna(dialogo.CdsLocDestino, u"DESTI"_s), QStringList({ u"ALMOXARIFADO"_s, u"SETOR ALMOX"_s, u"GABINETE"_s }));
    EXPECT_TRUE(installation.dialogs.messages().isEmpty());
    dialogo.hide();

    TFrmPesquisaDestino semUnidades;
    // No unit is loaded for entity 7, so showing the dialog raises exactly one warning. The dialog
    // still stays open with an empty list.
    semUnidades.CodEntidade = u"7"_s;
    semUnidades.show();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages().first().type, platform::ui::MessageType::Warning);
    EXPECT_TRUE(
        installation.dialogs.texts().first().startsWith(u"Entidade não contêm Unidade Destino cadastrada.\r\r"_s));
    EXPECT_TRUE(semUnidades.isVisible());
    EXPECT_TRUE(semUnidades.CdsLocDestino.isEmpty());
}

TEST_F(Lookups, EntityGroupsAndFundsOfTheSessionOnShow)
{
    installation.load(u"INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 2, 1, 'OUTRA BASE');"
                      "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (2, 1, 2, 'CONSOLIDADO');"
                      "INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (3, 1, 1, 'EXECUTIVO');"
                      "INSERT INTO CADFUNDO (PK_CADFUNDO, DB, FUNDO, NOMEABREVIADO) VALUES (1, 2, 9, 'OUTRO');"
                      "INSERT INTO CADFUNDO (PK_CADFUNDO, DB, FUNDO, NOMEABREVIADO) VALUES (2, 1, 3, 'FMS');"
                      "COMMIT;"_s);
    TFLocalizaEmpGrupo grupos;
    grupos.show();
    // EXECUTIVO is group 1 but is inserted after CONSOLIDADO, group 2. The result follows the
    // group number, not the order of insertion or the name.
    EXPECT_EQ(coluna(grupos.cdsLocGrupo, u"DESCRICAO"_s), QStringList({ u"EXECUTIVO"_s, u"CONSOLIDADO"_s }));
    TFrmPesquisaFundo fundos;
    fundos.show();
    EXPECT_EQ(coluna(fundos.cdsLocFundo, u"NOMEABREVIADO"_s), QStringList({ u"FMS"_s }));
    EXPECT_FALSE(fundos.cdsLocFundo.fieldByName(u"DB"_s).visible());
}

TEST_F(Lookups, ApplicationCodesInUseOrByNameInATree)
{
    // Code 110 is used by a RECDIS row and 200 by a DESCON_DETALHE row of database 1, so each kind
    // of use is met by a different code. Code 100 has no use in database 1 and must stay out of
    // the first list.
    installation.load(
        u"INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (9, 2, '001', 'AAA OUTRA BASE');"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (1, 1, '001', 'PROPRIOS');"
        "INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (2, 1, '002', 'VINCULADOS');"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (1, 1, '001', '100', "
        "'GERAL');"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (2, 1, '001', '110', "
        "'GERAL SAUDE');"
        "INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (3, 1, '002', '200', "
        "'FUNDEB');"
        "INSERT INTO RECDIS (PK_RECDIS, DB, VINGRUPO, VINCODIGO) VALUES (1, 1, '001', '110');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, VINGRUPO, VINCODIGO) VALUES (1, 1, '1', '002', "
        "'200');"
        // Code 100 is in use in database 2 only, by each kind of record.
        "INSERT INTO DESDIS (PK_DESDIS, DB, VINGRUPO, VINCODIGO) VALUES (1, 2, '001', '100');"
        "INSERT INTO RECDIS (PK_RECDIS, DB, VINGRUPO, VINCODIGO) VALUES (2, 2, '001', '100');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, VINGRUPO, VINCODIGO) VALUES (2, 2, '1', '001', "
        "'100');"
        "COMMIT;"_s);
    TFrmPesquisaVinculo dialogo;
    dialogo.show();
    dialogo.Pesquisar();
    // With an empty name the search lists just the codes in use, so 100 is missing although it
    // exists in this database.
    EXPECT_EQ(coluna(dialogo.cdsLocVinculo, u"VINCODIGO"_s), QStringList({ u"110"_s, u"200"_s }));
    QTreeWidget *arvore = dialogo.arvore();
    ASSERT_EQ(arvore->topLevelItemCount(), 2);
    // A group's label is its code, three spaces and its name; a code's label repeats the group
    // code in front, as in 001 110.
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), u"001   PROPRIOS"_s);
    EXPECT_EQ(arvore->topLevelItem(0)->child(0)->text(0), u"001 110   GERAL SAUDE"_s);

    // A name lists every matching code, whatever the check box says.
    dialogo.editNome->setText(u"geral"_s);
    dialogo.Pesquisar();
    EXPECT_EQ(coluna(dialogo.cdsLocVinculo, u"VINCODIGO"_s), QStringList({ u"100"_s, u"110"_s }));

    // A click on a group selects its first code and positions the result there.
    QTreeWidgetItem *grupo = arvore->topLevelItem(0);
    // The item's rectangle is in viewport coordinates, so the click is sent to the viewport.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(grupo).center());
    EXPECT_EQ(arvore->currentItem(), grupo->child(0));
    EXPECT_EQ(dialogo.cdsLocVinculo.fieldByName(u"VINCODIGO"_s).asString(), u"100"_s);
    // Changing the current item from code, without a click, also moves the dataset, here to code
    // 110.
    arvore->setCurrentItem(grupo->child(1));
    EXPECT_EQ(dialogo.cdsLocVinculo.fieldByName(u"VINCODIGONOME"_s).asString(), u"GERAL SAUDE"_s);
}

TEST_F(Lookups, BankAccountsByReportKindAndTheLastConfirmedOne)
{
    // The three accounts of database 1 differ in RECUR, TIPO and detail row, so each filter can be
    // told apart by the accounts it leaves. Account 11 has a detail row only in database 2, which
    // must not count for the session.
    installation.load(
        u"INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR, TIPO) VALUES (1, 2, '9', '001', 1, '0', "
        u"'ED');"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR, TIPO) VALUES (2, 1, '11', '001', 1, '1', "
        "'ED');"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR, TIPO) VALUES (3, 1, '22', '104', 1, '2', "
        "'FA');"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR, TIPO) VALUES (4, 1, '33', '001', 2, '3', "
        "'SD');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONTE_STN) VALUES (1, 2, '11', '15635');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONTE_STN) VALUES (2, 1, '33', '15635');"
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, FONTE_STN) VALUES (3, 1, '22', '15573');"
        "COMMIT;"_s);
    // Each case pairs a filter with the accounts it should leave. Entity 0 does not restrict the
    // list, so it gives all three. Entity 1 with bank 001 leaves 11: account 22 is at bank 104 and
    // 33 belongs to entity 2. For 12858SAUDE, account 11 would slip in if the detail row of
    // database 2 were joined.
    const struct
    {
        QString tipo, empresa, banco;
        QStringList contas;
    } casos[] = {
        { QString(), QString(), QString(), { u"11"_s, u"22"_s, u"33"_s } },
        { u"ONEROSA"_s, u"0"_s, QString(), { u"11"_s, u"22"_s, u"33"_s } },
        { u"MDE"_s, QString(), QString(), { u"11"_s } },
        { u"FUNDEB"_s, QString(), QString(), { u"22"_s } },
        { u"12858SAUDE"_s, QString(), QString(), { u"33"_s } },
        { u"12858"_s, QString(), QString(), { u"22"_s, u"33"_s } },
        { QString(), u"1"_s, u"001"_s, { u"11"_s } },
    };
    for (const auto &caso : casos) {
        // Each case gets a new dialog with its filters set before show, because showing it is what
        // loads the list.
        TFrmpesqconta dialogo;
        dialogo.FiltroTipoRelatorio = caso.tipo;
        dialogo.CodEmp = caso.empresa;
        dialogo.editbanco->setText(caso.banco);
        dialogo.show();
        EXPECT_EQ(coluna(dialogo.cdsLocDescon, u"CONTA"_s), caso.contas) << caso.tipo.toStdString();
    }

    TFrmpesqconta primeira;
    primeira.show();
    // Account 22 is neither first nor last, so finding the next dialog on it cannot come from a
    // default position.
    primeira.cdsLocDescon.locate(u"CONTA"_s, { u"22"_s });
    // Confirming stores the account outside the dialog, which is how the second dialog can start
    // on it while the first one still exists.
    primeira.botaoOk()->click();
    TFrmpesqconta segunda;
    segunda.show();
    EXPECT_EQ(segunda.cdsLocDescon.fieldByName(u"CONTA"_s).asString(), u"22"_s);
}

// Enter in the list and a double-click confirm like the button, and the account so confirmed is the one the next
// dialog shows. A title clicked twice still orders ascending, from the first row.
TEST_F(Lookups, BankAccountsConfirmedAnyWayAreRememberedAndTitlesSortAscending)
{
    // In account order the banks are 104, 001, 237, so sorting by bank has to move account 22
    // ahead of 11.
    installation.load(
        u"INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR) VALUES (2, 1, '11', '104', 1, '1');"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR) VALUES (3, 1, '22', '001', 1, '2');"
        "INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, EMPRESA, RECUR) VALUES (4, 1, '33', '237', 1, '3');"
        "COMMIT;"_s);
    {
        TFrmpesqconta dialogo;
        dialogo.show();
        dialogo.cdsLocDescon.locate(u"CONTA"_s, { u"22"_s });
        // The dialog is shown without exec, so the key is handled at once and the outcome is read
        // from result() afterwards.
        QTest::keyClick(dialogo.grade(), Qt::Key_Return);
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(TFrmpesqconta::UltimaContaSelecionada, u"22"_s);
    }
    {
        TFrmpesqconta dialogo;
        dialogo.show();
        // This dialog opens on 22, the account confirmed in the previous block; confirming another
        // one below must replace it.
        EXPECT_EQ(dialogo.cdsLocDescon.fieldByName(u"CONTA"_s).asString(), u"22"_s);
        QTableView *grade = dialogo.grade();
        // Row 2 is the third account, 33. The rectangle is in viewport coordinates, so both mouse
        // events go to the grid's viewport.
        const QRect linha = grade->visualRect(grade->model()->index(2, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha.center());
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(TFrmpesqconta::UltimaContaSelecionada, u"33"_s);
    }

    TFrmpesqconta dialogo;
    dialogo.show();
    QHeaderView *titulos = dialogo.grade()->horizontalHeader();
    int colunaBanco = -1;
    // The column is found by its caption, so the test does not depend on the order of the fields;
    // -1 remains if no caption matches. The loop variable hides the helper function of the same
    // name inside the loop.
    for (int coluna = 0; coluna < dialogo.grade()->model()->columnCount(); ++coluna) {
        if (dialogo.grade()->model()->headerData(coluna, Qt::Horizontal).toString() == u"BANCO"_s)
            colunaBanco = coluna;
    }
    ASSERT_GE(colunaBanco, 0);
    for (int clique = 1; clique <= 2; ++clique) {
        // The cursor is sent to the last row before each click, so record 1 afterwards shows that
        // the sort went back to the top on the second click as well.
        dialogo.cdsLocDescon.last();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
            QPoint(titulos->sectionViewportPosition(colunaBanco) + 5, titulos->height() / 2));
        EXPECT_EQ(dialogo.cdsLocDescon.recNo(), 1) << clique;
        EXPECT_EQ(coluna(dialogo.cdsLocDescon, u"BANCO"_s), QStringList({ u"001"_s, u"104"_s, u"237"_s })) << clique;
    }
}

TEST_F(Lookups, CostCentresByNameAndPartialCategoryBound)
{
    installation.load(
        u"INSERT INTO EVENTOGRUPO (PK_EVENTOGRUPO, DB, EVGRUPO, EVGRUPONOME) VALUES (9, 2, '001', 'OUTRA BASE');"
        "INSERT INTO EVENTOGRUPO (PK_EVENTOGRUPO, DB, EVGRUPO, EVGRUPONOME) VALUES (1, 1, '001', 'SAUDE');"
        "INSERT INTO EVCODIGO (PK_EVCODIGO, DB, EVGRUPO, EVCODIGO, EVNOME, CATEC) VALUES (1, 1, '001', '001', 'POSTO', "
        "'3.3.90.39.00');"
        "INSERT INTO EVCODIGO (PK_EVCODIGO, DB, EVGRUPO, EVCODIGO, EVNOME, CATEC) VALUES (2, 1, '001', '002', "
        "'HOSPITAL', '3.3.90.30.00');"
        "INSERT INTO EVCODIGO (PK_EVCODIGO, DB, EVGRUPO, EVCODIGO, EVNOME, CATEC) VALUES (3, 1, '001', '003', "
        "'AMBULANCIA', '4.4.90.52.00');"
        "COMMIT;"_s);
    TFRMPESQEVENTO dialogo;
    dialogo.show();
    // All three cost centres appear by name while no filter is set, and the group name OUTRA BASE
    // of database 2 does not produce rows of its own.
    EXPECT_EQ(coluna(dialogo.cdsLocEvento, u"EVNOME"_s), QStringList({ u"AMBULANCIA"_s, u"HOSPITAL"_s, u"POSTO"_s }));
    // Keys are typed as a user would type them. The partial value 3390 then bounds the category:
    // 3.3.90.39.00 and 3.3.90.30.00 stay, while 4.4.90.52.00 drops out.
    QTest::keyClicks(dialogo.editCategoria, u"3390"_s);
    dialogo.Pesquisar();
    EXPECT_EQ(coluna(dialogo.cdsLocEvento, u"EVNOME"_s), QStringList({ u"HOSPITAL"_s, u"POSTO"_s }));
    // The category from the previous step is still in its field, so both conditions apply
    // together, and of HOSPITAL and POSTO only POSTO contains pos.
    dialogo.editNome->setText(u"pos"_s);
    dialogo.Pesquisar();
    EXPECT_EQ(coluna(dialogo.cdsLocEvento, u"EVNOME"_s), QStringList({ u"POSTO"_s }));
    // Text that would change a spliced statement is only a pattern.
    dialogo.editNome->setText(u"x') OR (1=1"_s);
    dialogo.Pesquisar();
    EXPECT_TRUE(dialogo.cdsLocEvento.isEmpty());
    // The tree is rebuilt from the result, so an empty list must also leave no group from the
    // earlier search.
    EXPECT_EQ(dialogo.arvore()->topLevelItemCount(), 0);
}

TEST_F(Lookups, GenericSearchFindsItsTableAndDescriptionColumn)
{
    Tfrmpesquisa dialogo;
    // The dialog knows nothing but this open query: the table to search is taken from the command
    // text and the description column from its fields.
    dialogo.query1.setCommandText(u"select * from TABEMPRESA"_s);
    dialogo.query1.open();
    dialogo.show();
    dialogo.editDescricao->setText(u"cam"_s);
    // Return in the description field runs the search and must not close the dialog, as the last
    // check of this test confirms.
    QTest::keyClick(dialogo.editDescricao, Qt::Key_Return);
    EXPECT_EQ(dialogo.TABELA, u"TABEMPRESA"_s);
    EXPECT_EQ(dialogo.CAMPO, u"NOME"_s);
    EXPECT_EQ(coluna(dialogo.query1, u"NOME"_s), QStringList({ u"CAMARA"_s }));
    EXPECT_TRUE(dialogo.isVisible());
}

// A search the database refuses (no description column among the fields) leaves the list as it was.
TEST_F(Lookups, AGenericSearchThatFailsKeepsTheList)
{
    Tfrmpesquisa dialogo;
    dialogo.query1.setCommandText(u"select EMPRESA, CODAUDESP from TABEMPRESA where DB = 1 order by EMPRESA"_s);
    dialogo.query1.open();
    dialogo.show();
    // The second row is made current so that the later check can tell a kept position from a list
    // reopened at its first row.
    dialogo.query1.last();
    dialogo.editDescricao->setText(u"cam"_s);
    EXPECT_ANY_THROW(dialogo.Pesquisar());
    ASSERT_TRUE(dialogo.query1.active());
    // Checked before the whole column is read, because that walk would move the cursor away from
    // the row being tested.
    EXPECT_EQ(dialogo.query1.fieldByName(u"CODAUDESP"_s).asString(), u"1002"_s);
    EXPECT_EQ(coluna(dialogo.query1, u"CODAUDESP"_s), QStringList({ u"1001"_s, u"1002"_s }));
}

// The rows shown stay when the list's own query would now fail as well: the user sees the search's error only.
TEST_F(Lookups, AGenericSearchThatFailsKeepsTheRowsWhenTheirQueryFailsToo)
{
    Tfrmpesquisa dialogo;
    // The cast works while the codes are digits. Once one of them becomes X, running this same
    // query again fails, so restoring the list by reopening it would not work.
    dialogo.query1.setCommandText(
        u"select EMPRESA, CAST(CODAUDESP AS INTEGER) AS UNIDADE from TABEMPRESA where DB = 1 order by EMPRESA"_s);
    dialogo.query1.open();
    dialogo.show();
    dialogo.query1.last();
    // Row 2 is the PREFEITURA entity, whose code was 1001. The change is made after the list has
    // loaded, so the dialog still holds the old value.
    installation.load(u"UPDATE TABEMPRESA SET CODAUDESP = 'X' WHERE PK_TABEMPRESA = 2; COMMIT;"_s);
    dialogo.editDescricao->setText(u"cam"_s);
    // A plain try block is used because the text of the error matters: a conversion error would
    // mean that the failure of the list's own query had replaced the one from the search.
    try {
        dialogo.Pesquisar();
        ADD_FAILURE() << "the search ran";
    } catch (const std::exception &erro) {
        EXPECT_FALSE(QString::fromUtf8(erro.what()).contains(u"conversion"_s, Qt::CaseInsensitive)) << erro.what();
    }
    ASSERT_TRUE(dialogo.query1.active());
    // 1001 is still listed although the table now holds X, which shows that the rows come from the
    // dataset in memory and were not read again.
    EXPECT_EQ(coluna(dialogo.query1, u"UNIDADE"_s), QStringList({ u"1001"_s, u"1002"_s }));
    EXPECT_EQ(dialogo.query1.fieldByName(u"EMPRESA"_s).asString(), u"2"_s);
}

// Checks the text helpers behind the dialogs directly, without a database or a window.
TEST(LookupText, TableColumnTreeAndCategory)
{
    EXPECT_EQ(TabelaDoComando(u"select * from foncodigo"_s), u"foncodigo"_s);
    EXPECT_EQ(TabelaDoComando(u"select 1"_s), QString());
    // A field name ending in NOME wins over DESCRICAO even when it comes later in the list.
    // DESCRICAO is used when there is no such field, and with neither the result is empty.
    EXPECT_EQ(CampoDescricao({ u"CODIGO"_s, u"DESCRICAO"_s, u"FONNOME"_s }), u"FONNOME"_s);
    EXPECT_EQ(CampoDescricao({ u"CODIGO"_s, u"DESCRICAO"_s }), u"DESCRICAO"_s);
    EXPECT_EQ(CampoDescricao({ u"CODIGO"_s }), QString());
    // A category made up of points and blanks counts as empty, whatever the spacing; a single
    // digit group is enough to make it a value.
    EXPECT_TRUE(CategoriaVazia(u" . .  .  .  "_s));
    EXPECT_FALSE(CategoriaVazia(u"3.3.90.  .  "_s));

    // Three rows become two groups, since the first two share code 001. Each child label carries
    // the group code, the own code and the name.
    const QList<GrupoArvore> arvore = MontaArvore({ { u"001"_s, u"A"_s, u"100"_s, u"X"_s },
        { u"001"_s, u"A"_s, u"110"_s, u"Y"_s }, { u"002"_s, u"B"_s, u"200"_s, u"Z"_s } });
    ASSERT_EQ(arvore.size(), 2);
    EXPECT_EQ(arvore[0].filhos, QStringList({ u"001 100   X"_s, u"001 110   Y"_s }));
    // The key is taken from the second text, giving 001 and 110. The result is tested before it is
    // dereferenced, because it can be empty.
    const auto chave = ChaveDoNo(u"001 100   X"_s, u"001 110   Y"_s);
    ASSERT_TRUE(chave);
    EXPECT_EQ(*chave, std::make_pair(u"001"_s, u"110"_s));
}

// --- Destination multi-select ---

class DestinationMultiSelect : public Lookups
{
protected:
    // Reads through the data source, so it moves the dialog's cursor even though the dialog is
    // passed as const.
    QStringList codigos(const TFrmPesqDestino &dialogo) { return coluna(*dialogo.DataSource1(), u"CODIGO"_s); }
};

TEST_F(DestinationMultiSelect, SearchOptionsEntitiesAndMarks)
{
    TFrmPesqDestino dialogo;
    dialogo.multiSelecao = true;
    // Entity 0 asks for the units of every entity: 000000300 of entity 2 is listed although entity
    // 1 is the selected one.
    dialogo.CodEmp = u"0"_s;
    EmpresaSelecionada = u"1"_s;
    dialogo.show();
    EXPECT_EQ(codigos(dialogo), QStringList({ u"000000121"_s, u"000000122"_s, u"000000200"_s, u"000000300"_s }));

    // The options differ in how the text is matched: 0 looks in the code, so 121 finds 000000121;
    // 1 takes names that begin with the text; 2 takes names that contain it, which adds SETOR
    // ALMOX. With no text, the last case is limited by entity 2 alone.
    const struct
    {
        int opcao;
        QString texto, empresa;
        QStringList esperados;
    } casos[] = {
        { 0, u"121"_s, QString(), { u"000000121"_s } },
        { 2, u"ALMOX"_s, QString(), { u"000000121"_s, u"000000122"_s } },
        { 1, u"ALMOX"_s, QString(), { u"000000121"_s } },
        { 1, QString(), u"2"_s, { u"000000300"_s } },
    };
    for (const auto &caso : casos) {
        dialogo.selecionaOpcao(caso.opcao);
        dialogo.CodEmp = caso.empresa;
        dialogo.editPesquisa()->setText(caso.texto);
        dialogo.Pesquisar();
        EXPECT_EQ(codigos(dialogo), caso.esperados) << caso.opcao << caso.texto.toStdString();
    }

    EXPECT_TRUE(dialogo.painelMarcas()->isVisible());
    // The last case left one row in the list, so marking all of them gives a single S, and
    // unmarking turns that same row back to N.
    dialogo.ImgMar()->click();
    EXPECT_EQ(coluna(*dialogo.DataSource1(), u"MARCA"_s), QStringList({ u"S"_s }));
    dialogo.ImgDes()->click();
    EXPECT_EQ(coluna(*dialogo.DataSource1(), u"MARCA"_s), QStringList({ u"N"_s }));
}

TEST_F(DestinationMultiSelect, RestrictedUserSeesOnlyTheUnitsGranted)
{
    installation.load(
        // The user's rights in database number 2, on its entity 1, its unit 121 and its cost centre 10 of unit 121,
        // come first: none of them opens unit 121 of this session.
        u"INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (1, 2, 'CIFRA', 1);"
        "INSERT INTO SENHA_DESTINO (PK_SENHA_DESTINO, DB, CODIGO, COD, FK_DESTINO) VALUES (3, 2, 'CIFRA', '000000121', "
        "1);"
        "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, FK_DESTINO, EMPRESA) VALUES (2, 2, '10', "
        "'000000121', 1, 1);"
        "INSERT INTO SENHA_CENTROCUSTO (PK_SENHA_CENTROCUSTO, DB, CODIGO, CODCCUSTO, FK_CENTROCUSTO) VALUES (1, 2, "
        "'CIFRA', '10', 2);"
        "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, FK_DESTINO, EMPRESA) VALUES (1, 1, '10', "
        "'000000200', 4, 1);"
        "INSERT INTO SENHA_CENTROCUSTO (PK_SENHA_CENTROCUSTO, DB, CODIGO, CODCCUSTO, FK_CENTROCUSTO) VALUES (2, 1, "
        "'CIFRA', '10', 1);"
        "INSERT INTO SENHA_DESTINO (PK_SENHA_DESTINO, DB, CODIGO, COD, FK_DESTINO) VALUES (1, 1, 'CIFRA', '000000200', "
        "4);"
        "INSERT INTO SENHA_DESTINO (PK_SENHA_DESTINO, DB, CODIGO, COD, FK_DESTINO) VALUES (2, 1, 'CIFRA', '000000122', "
        "3);"
        "COMMIT;"_s);
    // The user code and the entity are set before the dialog is created, so they are in place
    // whenever it looks up the rights.
    UsuarioCodigoCripto = u"CIFRA"_s;
    EmpresaSelecionada = u"1"_s;
    TFrmPesqDestino dialogo;
    dialogo.show();
    // The user holds rights on units 122 and 200 in this session. Unit 121 is granted only through
    // rows of database 2 and therefore stays hidden.
    EXPECT_EQ(codigos(dialogo), QStringList({ u"000000122"_s, u"000000200"_s }));
    // multiSelecao was not set on this dialog, so neither the marking panel nor the MARCA column
    // is offered.
    EXPECT_FALSE(dialogo.painelMarcas()->isVisible());
    EXPECT_FALSE(dialogo.DataSource1()->fieldByName(u"MARCA"_s).visible());

    // A user without any right row sees every unit.
    UsuarioCodigoCripto = u"OUTRO"_s;
    TFrmPesqDestino livre;
    livre.show();
    // Four units means both entities: three of entity 1 and one of entity 2, so a user without
    // rights is not limited to the selected entity here.
    EXPECT_EQ(codigos(livre).size(), 4);
}

// Rights on a unit or a cost centre restrict the user only when they are rights on the current entity's own unit or
// cost centre, by key: the equally coded unit and cost centre of entity 2 do not count.
TEST_F(DestinationMultiSelect, RightsCountByTheKeysOfTheEntitysUnitsAndCostCentres)
{
    // Two pairs share a code but not a key: unit 200 is key 4 in entity 1 and key 6 in entity 2,
    // and cost centre 10 is key 1 and key 2. Each user has a right on one side of a pair, so a
    // comparison by code would wrongly restrict UNIDADE2 and CENTRO2.
    installation.load(
        u"INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (6, 1, '000000200', 'GABINETE', 2);"
        "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, FK_DESTINO, EMPRESA) VALUES (1, 1, '10', "
        "'000000200', 4, 1);"
        "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, FK_DESTINO, EMPRESA) VALUES (2, 1, '10', "
        "'000000200', 6, 2);"
        "INSERT INTO SENHA_DESTINO (PK_SENHA_DESTINO, DB, CODIGO, COD, FK_DESTINO) VALUES (1, 1, 'UNIDADE2', "
        "'000000200', 6);"
        "INSERT INTO SENHA_DESTINO (PK_SENHA_DESTINO, DB, CODIGO, COD, FK_DESTINO) VALUES (2, 1, 'UNIDADE1', "
        "'000000200', 4);"
        "INSERT INTO SENHA_CENTROCUSTO (PK_SENHA_CENTROCUSTO, DB, CODIGO, CODCCUSTO, FK_CENTROCUSTO) VALUES (1, 1, "
        "'CENTRO2', '10', 2);"
        "INSERT INTO SENHA_CENTROCUSTO (PK_SENHA_CENTROCUSTO, DB, CODIGO, CODCCUSTO, FK_CENTROCUSTO) VALUES (2, 1, "
        "'CENTRO1', '10', 1);"
        // Rights of database number 2 only: on its cost centre of its unit, and on its entity 1.
        "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, FK_DESTINO, EMPRESA) VALUES (3, 2, '10', "
        "'000000121', 1, 1);"
        "INSERT INTO SENHA_CENTROCUSTO (PK_SENHA_CENTROCUSTO, DB, CODIGO, CODCCUSTO, FK_CENTROCUSTO) VALUES (3, 2, "
        "'CENTRO_OUTRA', '10', 3);"
        "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (1, 2, 'ENTIDADE_OUTRA', 1);"
        "COMMIT;"_s);
    EmpresaSelecionada = u"1"_s;
    // With entity 1 selected, only UNIDADE1 and CENTRO1 should be restricted: their rights point
    // to unit key 4 and cost centre key 1, which belong to that entity in database 1.
    const struct
    {
        QString usuario;
        bool restrito;
    } casos[] = {
        { u"UNIDADE2"_s, false },
        { u"CENTRO2"_s, false },
        { u"UNIDADE1"_s, true },
        { u"CENTRO1"_s, true },
        { u"CENTRO_OUTRA"_s, false },
        { u"ENTIDADE_OUTRA"_s, false },
    };
    for (const auto &caso : casos) {
        UsuarioCodigoCripto = caso.usuario;
        // A new dialog is built for each user, so the permission flag read after show cannot be
        // left over from the previous case.
        TFrmPesqDestino dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.dmUCadDestino()->MIRU_Usuario_Controla_Permissao, caso.restrito)
            << caso.usuario.toStdString();
    }
}

TEST_F(DestinationMultiSelect, TheChosenOptionIsKeptForTheUser)
{
    {
        // The first dialog is destroyed at the end of this block, before the second is created, so
        // the option found there must have been kept outside the dialog object.
        TFrmPesqDestino dialogo;
        EmpresaSelecionada = u"1"_s;
        dialogo.show();
        dialogo.selecionaOpcao(2);
    }
    TFrmPesqDestino outra;
    outra.show();
    EXPECT_EQ(outra.opcao(), 2);
}

} // namespace

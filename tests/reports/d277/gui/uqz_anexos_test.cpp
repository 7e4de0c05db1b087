/*
 * Drives the annexes' launcher window with clicks, keys and direct calls, and checks what comes
 * out at its edges: values handed to models, copies of templates, messages, session dates. The
 * fixture registers recording forms under the models' class names, so a press on a row ends as an
 * entry in `abertos`; a template row ends as a path in `abertosNoEscritorio`. Some tests swap
 * those recorders for the module's real screens and catch the report or the layout designer
 * through static hooks, which they reset before the captured locals go out of scope. Row numbers
 * are zero-based positions in the lists, and the registry is filled before the window is built.
 */
#include "launcherfixture.h"
#include "screenfit.h"
#include "sessionuser.h"
#include "windowmanager.h"

#include "reports/d277/gui/screens277.h"
#include "reports/d277/gui/uanexo_pagamentos.h"
#include "reports/d277/gui/ud200.h"
#include "reports/d277/gui/umodelo2_d277.h"
#include "reports/d277/gui/umodelocancrestos_d277.h"
#include "reports/d277/gui/uqz_anexos.h"
#include "reports/d277/gui/ureld200_quadroa.h"
#include "reports/infra/gui/udefineassina.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/errors/appexception.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/text/akcriptografa.h"
#include "dateedit.h"
#include "platform/data/clientdataset.h"
#include "platform/sheet/newworkbook.h"
#include "platform/sheet/templateworkbook.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace reports::d277;
using platform::ui::Button;

namespace {

// What the launcher handed to a model it opened.
struct Aberto
{
    // Both `exec` overrides fill these members by position, so their order is part of the
    // contract: swapping two of the strings or two of the booleans would still compile and only
    // mislabel what was recorded.
    QString tela;
    int CodEmp = -1;
    QString DtInicio, DtFim, DataRef, Delib, TipoQuadro;
    bool esq = false, cen = false, dir = false;
    // Starts at -1 because 0 and 1 are both real choices in the tests (0 is the fixed block), so a
    // value that was not handed over cannot pass for one.
    int RgAssinaturas = -1;
    // `Modelo39Registrado` leaves this out of its list, so it stays false there and says nothing
    // about that form's date.
    bool dataVisivel = false;
};

// Records the launcher's values from the form's own typed members. It derives from the real form,
// so code that fills a `TFrmModeloCancRestos_D277` works on it unchanged; `FormPorNome` covers the
// other way, by properties.
class Modelo39Registrado : public TFrmModeloCancRestos_D277
{
public:
    explicit Modelo39Registrado(QList<Aberto> &abertos)
        : m_abertos(abertos)
    {
    }
    // Answers at once instead of starting a modal loop, which would hold the simulated click until
    // somebody closed the dialog.
    int exec() override
    {
        // The values are read here and not in the constructor, because the registered factory
        // builds the form before its caller can set anything on it.
        m_abertos.append({ QStringLiteral("TFrmModeloCancRestos_D277"), CodEmp, DtInicio, DtFim, DataRef, Delib,
            TipoQuadro, RegiaoESQ, RegiaoCEN, RegiaoDIR, RgAssinaturas });
        return Rejected;
    }

private:
    // Refers to the fixture's list, so the entry is still there after the form itself is
    // destroyed.
    QList<Aberto> &m_abertos;
};

// A form of another module, known to the launcher only by its class name; it reads what it was given from its
// properties.
class FormPorNome : public QDialog
{
public:
    // The two children exist to be found by object name, since a caller that knows just the class
    // name has no typed members to use. `exec` looks them up the same way to see what was done to
    // them.
    FormPorNome(const QString &tela, QList<Aberto> &abertos)
        : m_tela(tela)
        , m_abertos(abertos)
    {
        auto *data = new QWidget(this);
        data->setObjectName(QStringLiteral("DataFIM"));
        auto *mes = new QComboBox(this);
        mes->setObjectName(QStringLiteral("cbMes"));
        // The text of an entry is its month number, so the entry at index 2 reads "3"; this is how
        // the recorded month of Quadro A can be compared as plain text.
        for (int i = 1; i <= 12; ++i)
            mes->addItem(QString::number(i));
    }
    int exec() override
    {
        // A property that was not set reads as 0, an empty string or false, so here a missing
        // `CodEmp` looks like the consolidated body and not like -1. `isHidden` is asked of the
        // date because the form is never shown: `isVisible` would be false whether or not the date
        // had been hidden.
        Aberto a { m_tela, property("CodEmp").toInt(), property("DtInicio").toString(), property("DtFim").toString(),
            property("DataRef").toString(), property("Delib").toString(), property("TIPO_QUADRO").toString(),
            property("RegiaoESQ").toBool(), property("RegiaoCEN").toBool(), property("RegiaoDIR").toBool(),
            property("RgAssinaturas").toInt(), !findChild<QWidget *>(QStringLiteral("DataFIM"))->isHidden() };
        // For Quadro A the `TipoQuadro` slot carries the month chosen in `cbMes`, replacing
        // whatever the property held.
        if (auto *mes = findChild<QComboBox *>(QStringLiteral("cbMes")); mes && m_tela == u"TFRelD200_QuadroA")
            a.TipoQuadro = mes->currentText();
        m_abertos.append(a);
        return Rejected;
    }

private:
    QString m_tela;
    QList<Aberto> &m_abertos;
};

// Writes a file of the test's template folders, creating the folder first and replacing earlier
// content. The assertion inside leaves this function alone: on failure the test is marked failed,
// but its body goes on.
void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is flushed and the file closed when `f` goes out of scope, so it is complete
    // before the caller presses any button.
    f.write(conteudo);
}

// The registered forms record what the launcher hands them.
class Lancador277 : public LauncherTest
{
protected:
    // The exercise goes to the base fixture first, then the forms are registered and the window
    // opens last, because a model row without a registered class is listed disabled. The factories
    // capture `this` and write to `abertos`, so they can be used only while the fixture lives.
    explicit Lancador277(int ano = 2024)
        : LauncherTest(ano)
    {
        core::registraTela(QStringLiteral("TFrmModeloCancRestos_D277"),
            [this]() -> std::unique_ptr<QWidget> { return std::make_unique<Modelo39Registrado>(abertos); });
        // A class left out of these names stays unknown to the launcher. `TFrmModelo2_D277` is
        // one, which is why the first test finds row 1 disabled.
        for (const QString &nome : { QStringLiteral("TFrmModelo25_D277"), QStringLiteral("TFrmModelo26_D277"),
                 QStringLiteral("TFrmModelo30_D277"), QStringLiteral("TFAnexo_IX"), QStringLiteral("TFRelD200_QuadroA"),
                 QStringLiteral("TdmModelo20_D277"), QStringLiteral("TdmModelo33_D277"),
                 QStringLiteral("TdmModelo35_QIV_D277"), QStringLiteral("TFAnexo_Pagamentos") })
            core::registraTela(nome,
                [this, nome]() -> std::unique_ptr<QWidget> { return std::make_unique<FormPorNome>(nome, abertos); });
        abreTela();
    }
    // Closes the window before the members go. `tela` is declared ahead of the lists, so by
    // default it would be destroyed after them, while its `abreDocumento` still refers to them.
    ~Lancador277() override { tela.reset(); }

    // Tests call this again after changing the registry or the session's user, so that the
    // launcher is built anew under the changed conditions. The new window starts with its own
    // default period, entity and selection.
    void abreTela()
    {
        tela = std::make_unique<TfrmQZ_ANEXOS>(*core::dm());
        // Takes the place of the desktop: the path is noted even when the answer is false. The
        // test for an empty `semAplicativo` is needed because each string ends with the empty
        // string, which would make all documents count as unopenable. With ".xlsx",
        // MODELO07_2019.xlsx gives false and a .doc gives true.
        tela->abreDocumento = [this](const QString &arquivo) {
            abertosNoEscritorio.append(arquivo);
            return semAplicativo.isEmpty() || !arquivo.endsWith(semAplicativo);
        };
        tela->resize(1366, 700);
        // The window must be shown, since the tests aim their clicks at the rectangles of visible
        // rows.
        tela->show();
    }

    // Decides between the two exercise lists. With `TsOutros` in front it would answer the 2025
    // list, so call it while an exercise tab is the current one.
    QTreeWidget *listaAtiva() const
    {
        return tela->PcPrincipal->currentWidget() == tela->ts277_2024 ? tela->List277_2024 : tela->List277_2025;
    }

    // Selects a row of a list (-1: clicks below the rows) as the user does.
    void clica(QTreeWidget *lista, int linha)
    {
        // The page of the tab is the list's grandparent, and this holds for `ListOutros` as well.
        // The page comes to the front and its events are processed before the click, so that the
        // rows have their final places when the position is computed.
        tela->PcPrincipal->setCurrentWidget(lista->parentWidget()->parentWidget());
        QCoreApplication::processEvents();
        LauncherTest::clica(lista, linha);
    }

    // Selects the row of the shown list and presses its "Imprimir".
    void imprime(int linha)
    {
        // The list is determined before `clica` touches the tabs, and each exercise tab has its
        // own print button, so list and button are picked together.
        QTreeWidget *lista = listaAtiva();
        QPushButton *botao = lista == tela->List277_2024 ? tela->BtnImprimir277_2019 : tela->BtnImprimir277_2025;
        clica(lista, linha);
        QTest::mouseClick(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Replaced as a whole by `abreTela`; pointers to its lists or buttons taken earlier are
    // dangling after that call.
    std::unique_ptr<TfrmQZ_ANEXOS> tela;
    QList<Aberto> abertos;
    // Paths the launcher asked the desktop to open, in order, refused ones included.
    QStringList abertosNoEscritorio;
    QString semAplicativo; // the desktop has no application for files of this ending
};

// The year has to come through the constructor: the base opens the window while it is being built,
// so a test body would be too late to change the exercise.
class Lancador277_2025 : public Lancador277
{
protected:
    Lancador277_2025()
        : Lancador277(2025)
    {
    }
};

} // namespace

// Checks the state right after opening, before any click. The row positions fixed here for 2024
// are the ones the later tests press: 26 is MODELO 21 and 52 is MODELO 39, the last of 53.
TEST_F(Lancador277, ShowsTheExercisesTabTheOthersAndEntitiesOfItsDatabase)
{
    QTabWidget *abas = tela->PcPrincipal;
    EXPECT_EQ(abas->currentWidget(), tela->ts277_2024);
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(tela->ts277_2025)));
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(tela->TsOutros)));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Anexos - Deliberação KAVO-QZ Nº 200/96"));
    QTreeWidget *lista = tela->List277_2024;
    ASSERT_EQ(lista->topLevelItemCount(), 53);
    EXPECT_EQ(lista->topLevelItem(11)->text(0), QStringLiteral("MODELO 6"));
    // Rows of models this build does not have stay listed, disabled; templates and registered models can be chosen.
    EXPECT_FALSE(lista->topLevelItem(1)->flags() & Qt::ItemIsEnabled); // MODELO 2, not registered here
    EXPECT_TRUE(lista->topLevelItem(26)->flags() & Qt::ItemIsEnabled); // MODELO 21, registered
    EXPECT_FALSE(lista->topLevelItem(34)->flags() & Qt::ItemIsEnabled); // MODELO 28
    EXPECT_TRUE(lista->topLevelItem(52)->flags() & Qt::ItemIsEnabled); // MODELO 39
    EXPECT_TRUE(lista->topLevelItem(0)->flags() & Qt::ItemIsEnabled); // a template
    EXPECT_EQ(lista->topLevelItem(0)->background(0).color(), QColor(0xE9, 0xF3, 0xE9));
    EXPECT_EQ(lista->topLevelItem(1)->background(0).color(), QColor(Qt::white));
    // The rows' pictures of the screen's list: 0 a report (MODELO 2), 3 a document (MODELO 3 A), 5 a spreadsheet
    // (MODELO 1), each its own.
    for (const auto &[linha, imagem] : { std::pair { 1, 0 }, std::pair { 4, 3 }, std::pair { 0, 5 } }) {
        // Compared as images because pixmaps have no comparison of content; 16 by 16 is the size
        // asked of the icon.
        EXPECT_EQ(
            lista->topLevelItem(linha)->icon(0).pixmap(16, 16).toImage(), tela->ImageList1->picture(imagem).toImage())
            << linha;
    }
    // Without these two checks the loop above would also pass if the pictures were all the same.
    EXPECT_NE(tela->ImageList1->picture(0).toImage(), tela->ImageList1->picture(3).toImage());
    EXPECT_NE(tela->ImageList1->picture(3).toImage(), tela->ImageList1->picture(5).toImage());
    EXPECT_EQ(tela->ListOutros->topLevelItemCount(), 3);
    EXPECT_EQ(tela->ListOutros->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(tela->RzBitBtn1->isHidden());
    EXPECT_TRUE(tela->CbMesMun->isHidden());

    QStringList itens;
    for (int i = 0; i < tela->CboEnt->count(); ++i)
        itens.append(tela->CboEnt->itemText(i));
    // In this database an entry's index equals its entity code, so later tests can write
    // `setCurrentIndex(2)` to mean entity 2. The consolidated body comes first, with code 0.
    EXPECT_EQ(itens,
        QStringList(
            { QStringLiteral("00 - CONSOLIDADO"), QStringLiteral("01 - PREFEITURA"), QStringLiteral("02 - CAMARA") }));
    EXPECT_EQ(tela->CODEMP, 0);
    EXPECT_EQ(tela->AnoATUAL, QStringLiteral("2024"));
    EXPECT_EQ(tela->DtInicio->DateText(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(tela->DtFim->DateText(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(tela->Retorna_Entidade(QStringLiteral("CIDADE"), 0), QStringLiteral("CIDADE 1"));
    EXPECT_EQ(tela->Retorna_Entidade(QStringLiteral("NOME"), 1), QStringLiteral("PREFEITURA"));
}

// The same launcher in exercise 2025: the other tab is shown, with 59 rows instead of 53, and row
// 4 leads to a different document.
TEST_F(Lancador277_2025, From2025TheLaterTabWithItsOwnTemplates)
{
    EXPECT_EQ(tela->PcPrincipal->currentWidget(), tela->ts277_2025);
    EXPECT_FALSE(tela->PcPrincipal->isTabVisible(tela->PcPrincipal->indexOf(tela->ts277_2024)));
    ASSERT_EQ(tela->List277_2025->topLevelItemCount(), 59);
    EXPECT_EQ(tela->List277_2025->topLevelItem(57)->text(0), QStringLiteral("MODELO 41"));

    // "MODELO 3 A" is the 2025 document in this tab.
    grava(installation.tabdefFolder() + QStringLiteral("qz/Delib_277_2019/MODELO03A_2025.docx"), "doc");
    imprime(4);
    // The copy goes to a folder beside the templates, named with the entity's code in two digits
    // and a space before the slash: entity 0 gives "_ENT00 ". The space is part of the name and
    // has to be kept in expected paths.
    EXPECT_EQ(abertosNoEscritorio,
        QStringList({ installation.tabdefFolder() + QStringLiteral("qz/Delib_277_2019_ENT00 /MODELO03A_2025.docx") }));
    // Enter on the selected row opens it too.
    abertosNoEscritorio.clear();
    clica(tela->List277_2025, 4);
    QTest::keyClick(tela->List277_2025, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(abertosNoEscritorio.size(), 1);
}

// Follows the values from the launcher's controls into the opened forms and the session. The
// counts of `abertos` build on each other, so a step inserted in the middle shifts the ones after
// it.
TEST_F(Lancador277, AReportRowOpensItsModelWithTheLaunchersContext)
{
    // The three flags are the left, centre and right signatures of entity 0, as the recorded
    // `esq`, `cen` and `dir` show. With signatures defined, the question about missing ones does
    // not come up.
    define(QStringLiteral("0"), true, false, true);
    // From this one date come the month "06", index 5 of the zero-based month box, the
    // "30.06.2024" of `DataDez` and the written-out date after the city's name.
    tela->DtFim->setDateText(QStringLiteral("30/06/2024"));
    imprime(52);
    ASSERT_EQ(abertos.size(), 1) << ultimaMensagem().toStdString();
    Aberto a = abertos.first();
    EXPECT_EQ(a.tela, QStringLiteral("TFrmModeloCancRestos_D277"));
    EXPECT_EQ(a.CodEmp, 0);
    EXPECT_EQ(a.DtInicio, QStringLiteral("01/01/2024"));
    EXPECT_EQ(a.DtFim, QStringLiteral("30/06/2024"));
    EXPECT_EQ(a.DataRef, QStringLiteral("CIDADE 1/RJ, 30 de junho de 2024."));
    // The deliberation's text belongs to the row and not to the exercise: this row gives
    // "277_2023" and row 27, in the same window, "277_2018".
    EXPECT_EQ(a.Delib, QStringLiteral("277_2023"));
    EXPECT_TRUE(a.esq && !a.cen && a.dir);
    EXPECT_EQ(a.RgAssinaturas, 1);
    EXPECT_EQ(tela->MesRef, QStringLiteral("06"));
    EXPECT_EQ(tela->DataJan, QStringLiteral("01.01.2024"));
    EXPECT_EQ(tela->DataDez, QStringLiteral("30.06.2024"));
    EXPECT_EQ(tela->CbMesMun->currentIndex(), 5);
    // The session keeps two spellings of the period after a launcher action: dots for the SQL
    // dates and slashes for the report dates. Code that reads one in place of the other gets a
    // different text.
    EXPECT_EQ(core::DataFinalSQL, QStringLiteral("30.06.2024"));
    EXPECT_EQ(core::DataInicialRel, QStringLiteral("01/01/2024"));

    // A form of another module gets the values as properties; its date shows only for the main quadro.
    imprime(27);
    ASSERT_EQ(abertos.size(), 2);
    a = abertos.last();
    EXPECT_EQ(a.tela, QStringLiteral("TFrmModelo25_D277"));
    EXPECT_EQ(a.Delib, QStringLiteral("277_2018"));
    EXPECT_EQ(a.TipoQuadro, QStringLiteral("Q1"));
    EXPECT_FALSE(a.dataVisivel);
    imprime(26);
    EXPECT_EQ(abertos.last().TipoQuadro, QStringLiteral("Q0"));
    EXPECT_TRUE(abertos.last().dataVisivel);
    // Enter on the selected row opens it as "Imprimir" does.
    clica(tela->List277_2024, 27);
    QTest::keyClick(tela->List277_2024, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(abertos.size(), 4);
    EXPECT_EQ(abertos.last().TipoQuadro, QStringLiteral("Q1"));
    // Takes back the entry made by Enter, and the double-click's is removed below in the same way,
    // so the count returns to 3 for the signature checks.
    abertos.removeLast();
    // A double click on a row opens it once, as "Imprimir" does.
    clica(tela->List277_2024, 26);
    const QPoint linha26 = tela->List277_2024->visualItemRect(tela->List277_2024->topLevelItem(26)).center();
    QTest::mouseDClick(tela->List277_2024->viewport(), Qt::LeftButton, {}, linha26);
    QTest::mouseRelease(tela->List277_2024->viewport(), Qt::LeftButton, {}, linha26);
    QCoreApplication::processEvents();
    ASSERT_EQ(abertos.size(), 4);
    EXPECT_EQ(abertos.last().TipoQuadro, QStringLiteral("Q0"));
    abertos.removeLast();

    // An entity without signatures: "Yes" opens the definition instead, "No" the model without signatures.
    tela->CboEnt->setCurrentIndex(2);
    // The answer is queued before the press, because the question is put and answered while
    // `imprime` is still running.
    installation.dialogs.queueAnswer(Button::Yes);
    imprime(52);
    // The definition was opened for entity 2 and the count of models stays at 3: "Yes" replaces
    // the printing and does not come before it.
    EXPECT_EQ(definicoes, QStringList({ QStringLiteral("2") }));
    EXPECT_EQ(abertos.size(), 3);
    installation.dialogs.queueAnswer(Button::No);
    imprime(52);
    ASSERT_EQ(abertos.size(), 4);
    EXPECT_EQ(abertos.last().CodEmp, 2);
    // After "No" the three signature positions arrive as false, so the model has nothing to place
    // there.
    EXPECT_FALSE(abertos.last().esq || abertos.last().cen || abertos.last().dir);
    // With the fixed block nothing is asked.
    const int mensagens = int(installation.dialogs.messages().size());
    // Item 0 is the fixed block; the earlier presses ran with item 1. The entity still has no
    // signatures, so the unchanged number of messages comes from this choice.
    tela->RgAssinaturas->setItemIndex(0);
    imprime(52);
    ASSERT_EQ(abertos.size(), 5);
    EXPECT_EQ(abertos.last().RgAssinaturas, 0);
    EXPECT_EQ(int(installation.dialogs.messages().size()), mensagens);
}

// Checks the conditions in the order the launcher meets them: initial date, final date, chosen
// row, then the user's right to the module.
TEST_F(Lancador277, MissingPeriodRowOrModuleRightStopsTheAction)
{
    tela->DtInicio->setDateValue(QDate());
    imprime(52);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha a Referência Inicial!"));
    tela->DtInicio->setDateText(QStringLiteral("01/01/2024"));
    // The initial date is put back first, otherwise its own message would come again and hide the
    // one about the final date.
    tela->DtFim->setDateValue(QDate());
    imprime(52);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha a Referência Final!"));
    tela->DtFim->setDateText(QStringLiteral("31/10/2024"));

    // No row: the period is taken, nothing is said or opened.
    const int mensagens = int(installation.dialogs.messages().size());
    imprime(-1);
    EXPECT_EQ(int(installation.dialogs.messages().size()), mensagens);
    // The session already has the new end of the period although no row was chosen: the dates are
    // stored before the row is looked at.
    EXPECT_EQ(core::DataFinalRel, QStringLiteral("31/10/2024"));

    // Signatures are defined beforehand so that the question about them cannot stand in for the
    // permission messages expected below.
    define(QStringLiteral("0"), true, true, true);
    // The user stays in the session until the end of the test, and the window is built again under
    // it.
    const SessionUser ana({ .login = QStringLiteral("ANA") });
    abreTela();
    for (const auto &[linha, mensagem] :
        { std::pair { 52, QStringLiteral("Usuário não tem permissão no módulo Contas") },
            std::pair { 26, QStringLiteral("Usuário não tem permissão no módulo Contas") },
            std::pair { 29, QStringLiteral("Usuário não tem permissão no módulo Patrimônio") },
            std::pair { 33, QStringLiteral("Usuário não tem permissão nos módulos Patrimônio ou Daridor") } }) {
        SCOPED_TRACE(linha);
        imprime(linha);
        EXPECT_EQ(ultimaMensagem(), mensagem);
    }
    EXPECT_EQ(installation.dialogs.messages().last().caption, QStringLiteral("Aviso"));
    // None of the four refused rows reached a form's `exec`, so the right is checked before the
    // model opens.
    EXPECT_TRUE(abertos.isEmpty());
    // Modelos 16, 30 and 33 and the older annexes ask for no module right.
    for (const int linha : { 21, 36, 46 })
        imprime(linha);
    // In this list the click on the row is itself the command; there is no print button to press.
    clica(tela->ListOutros, 0);
    QStringList telas;
    for (const Aberto &a : abertos)
        telas << a.tela;
    EXPECT_EQ(telas,
        QStringList({ QStringLiteral("TdmModelo20_D277"), QStringLiteral("TdmModelo33_D277"),
            QStringLiteral("TdmModelo35_QIV_D277"), QStringLiteral("TFAnexo_IX") }));
}

// Follows a template from the shared folder to the entity's copy and on to the desktop, then
// breaks each stage in turn. `abertosNoEscritorio` stays at 2 through the failures, which shows
// that a failed copy is not opened.
TEST_F(Lancador277, TemplateRowsHandTheEntityItsCopy)
{
    const QString td = installation.tabdefFolder();
    grava(td + QStringLiteral("qz/Delib_277_2019/MODELO07_2019.xlsx"), "modelo");
    tela->CboEnt->setCurrentIndex(1);
    imprime(12);
    // Index 1 is entity 1, so the shared "Delib_277_2019" folder becomes "Delib_277_2019_ENT01 "
    // in the copy's path.
    ASSERT_EQ(abertosNoEscritorio.size(), 1);
    EXPECT_EQ(abertosNoEscritorio.first(), td + QStringLiteral("qz/Delib_277_2019_ENT01 /MODELO07_2019.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(abertosNoEscritorio.first()));

    // A template the folder lacks: the message, nothing opened.
    imprime(13);
    EXPECT_EQ(ultimaMensagem(),
        QStringLiteral("Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"MIRU - Auxiliares (Tabdef)\"!"));
    EXPECT_EQ(installation.dialogs.messages().last().caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(abertosNoEscritorio.size(), 1);

    // The transfer term gets the entity's keeper of the assets before it opens.
    platform::sheet::NewWorkbook termo;
    // The template holds just the label "Nome:". The copy has to read "Nome: ANA GUARDA" in the
    // same cell, so the name is added after the label and does not replace it.
    termo.setText(35, 1, QStringLiteral("Nome:"));
    termo.save(td + QStringLiteral("qz/Delib_277_2019/MODELO19_2019.xlsx"));
    reports::infra::DefinicaoAssinatura d;
    d[0] = { true, QStringLiteral("ANA GUARDA"), {}, {}, QStringLiteral("501"), 6 };
    // Stored under "1", the entity chosen in `CboEnt`; under another code the term would have no
    // keeper to take.
    reports::infra::dmAssinatura_KAVOQZ().GravaDefinicao(QStringLiteral("1"), d);
    imprime(24);
    ASSERT_EQ(abertosNoEscritorio.size(), 2);
    EXPECT_EQ(platform::sheet::TemplateWorkbook(abertosNoEscritorio.last()).value(35, 1).content(),
        QStringLiteral("Nome: ANA GUARDA"));

    // A term that is no workbook: the program's handler gives the workbook's error, nothing opened.
    const QString copia = td + QStringLiteral("qz/Delib_277_2019_ENT01 /MODELO19_2019.xlsx");
    // Removes the good copy made by the previous press, so that the broken template is what this
    // one has to work from.
    QFile::remove(copia);
    grava(td + QStringLiteral("qz/Delib_277_2019/MODELO19_2019.xlsx"), "não é planilha");
    // An exception that leaves the click is passed to the program's own handler, whose message is
    // what the next check reads.
    try {
        imprime(24);
    } catch (...) {
        core::handleUncaughtException(std::current_exception());
    }
    EXPECT_EQ(ultimaMensagem(),
        QStringLiteral("O seguinte erro ocorreu...\rErro:O arquivo ") + copia
            + QStringLiteral(" não é uma planilha .xlsx."));
    EXPECT_EQ(abertosNoEscritorio.size(), 2);
    // The template is made valid again, so that the failures that follow can only come from the
    // entity's folder.
    termo.save(td + QStringLiteral("qz/Delib_277_2019/MODELO19_2019.xlsx"));

    // A folder where the copy cannot be made: said plainly with its reason, nothing opened.
    grava(td + QStringLiteral("qz/Delib_277_2019_ENT02 "), "não é pasta");
    // A plain file now holds the name the folder needs. Entity 2 receives the same definition, so
    // the signed term is tried under the same conditions as it was for entity 1.
    reports::infra::dmAssinatura_KAVOQZ().GravaDefinicao(QStringLiteral("2"), d);
    tela->CboEnt->setCurrentIndex(2);
    const QString pastaFalha = td + QStringLiteral("qz/Delib_277_2019_ENT02 /");
    // The three rows stand for the three kinds of template, and all must give the same message,
    // differing only in the file's name.
    for (const int linha : { 24, 12, 4 }) { // the signed term, a spreadsheet, a document
        SCOPED_TRACE(linha);
        grava(td + QStringLiteral("qz/Delib_277_2019/MODELO03A_2019.doc"), "doc");
        imprime(linha);
        EXPECT_EQ(ultimaMensagem(),
            QStringLiteral("Não foi possível copiar o modelo para a pasta da entidade: ") + pastaFalha
                + (linha == 24        ? u"MODELO19_2019.xlsx"_qs
                        : linha == 12 ? u"MODELO07_2019.xlsx"_qs
                                      : u"MODELO03A_2019.doc"_qs)
                + QStringLiteral("\r\rMotivo: o caminho não é uma pasta."));
    }
    EXPECT_EQ(abertosNoEscritorio.size(), 2);

    // A copy the desktop cannot open: where it is.
    semAplicativo = QStringLiteral(".xlsx");
    // Back to entity 1, whose folder works: the copy succeeds and only the opening is refused, so
    // the message has to tell the user where the file lies.
    tela->CboEnt->setCurrentIndex(1);
    imprime(12);
    EXPECT_EQ(ultimaMensagem(),
        QStringLiteral("A cópia do modelo da entidade está em: ") + td
            + QStringLiteral(
                "qz/Delib_277_2019_ENT01 /MODELO07_2019.xlsx\r\rNão foi possível abri-la: nenhum programa está "
                "associado a este tipo de arquivo."));
}

// Covers the list of older annexes, where one click opens a form. The difficulty is that a
// double-click also contains a click and must not open the annex twice.
TEST_F(Lancador277, TheOlderAnnexesOpenAndAreMarked)
{
    define(QStringLiteral("0"), true, true, true);
    tela->DtFim->setDateText(QStringLiteral("31/03/2024"));
    // A double-click opens the annex once; Enter on the selected row opens it again.
    tela->PcPrincipal->setCurrentWidget(tela->TsOutros);
    QTreeWidget *outros = tela->ListOutros;
    // The events of a double-click: press, release, double-click, release.
    const QPoint ponto = outros->visualItemRect(outros->topLevelItem(1)).center();
    QTest::mouseClick(outros->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(outros->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseRelease(outros->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::processEvents();
    // The first press and release have already opened the annex, so the double-click event and its
    // release must add nothing.
    EXPECT_EQ(abertos.size(), 1);
    abertos.clear();
    // Works on the current row, which is still row 1 from the clicks before.
    QTest::keyClick(outros, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.last().tela, QStringLiteral("TFAnexo_Pagamentos"));
    // A double-click whose last release went to the annex it opened does not swallow the next click.
    abertos.clear();
    // Sent without the closing release. The click after it is a new request and must give an entry
    // of its own.
    QTest::mouseDClick(outros->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseClick(outros->viewport(), Qt::LeftButton, {}, ponto);
    QCoreApplication::processEvents();
    EXPECT_EQ(abertos.size(), 1);
    abertos.clear();

    clica(tela->ListOutros, 2);
    ASSERT_EQ(abertos.size(), 1) << ultimaMensagem().toStdString();
    EXPECT_EQ(abertos.first().tela, QStringLiteral("TFRelD200_QuadroA"));
    // Quadro A gets the month of the period's end.
    EXPECT_EQ(abertos.first().TipoQuadro, QStringLiteral("3"));
    // The mark goes to the annex just opened; row 0, which was not clicked in this test, stays
    // without one.
    EXPECT_EQ(tela->ListOutros->topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(tela->ListOutros->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // A click below the rows gives a message here, while in the exercise lists the print button
    // stays silent when no row is chosen.
    clica(tela->ListOutros, -1);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Relátorio Não Disponível!"));
}

TEST_F(Lancador277, LayoutButtonsAndTheHiddenListFile)
{
    // "MODELO 27" edits its layouts on its own screen: the button runs the print action.
    define(QStringLiteral("0"), true, true, true);
    // Row 33 is handled by `TFrmModelo30_D277`; its recorder shows that the layout button opened
    // the model's screen.
    clica(tela->List277_2024, 33);
    QTest::mouseClick(tela->BtnLayout, Qt::LeftButton);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.first().tela, QStringLiteral("TFrmModelo30_D277"));
    // A template row has no layout.
    clica(tela->List277_2024, 0);
    QTest::mouseClick(tela->BtnLayout, Qt::LeftButton);
    EXPECT_EQ(abertos.size(), 1);

    // The button is hidden from the user, so it is triggered with `click()`; a mouse click needs a
    // visible widget. It writes the list to a file.
    tela->RzBitBtn1->click();
    platform::data::ClientDataSet lista;
    lista.loadFromFile(core::RetornaCaminho(QStringLiteral("D")) + QStringLiteral("277_17.XML"));
    // 53 records, the same number as the rows of the 2024 tab.
    EXPECT_EQ(lista.recordCount(), 53);
}

// "Alterar Layout" on a model row of an entity without signatures asks once, then opens the model's layouts.
TEST_F(Lancador277, TheLayoutButtonAsksForTheSignaturesOnce)
{
    // Replaces the recorders with the real screens, because the layout path needs a form that has
    // layouts. The window is opened again so that its rows match the new registry.
    core::limpaRegistroTelas();
    registerScreens277();
    abreTela();
    tela->CboEnt->setCurrentIndex(2);
    tela->CboEntChange();
    // Drops whatever was asked up to here, so that the captions collected at the end belong to the
    // layout button.
    installation.dialogs.clear();
    QString chave;
    // Stands in for the layout designer: it keeps the form's key and returns, so no designer
    // window opens.
    reports::infra::TdmRelatorios::gerenciador
        = [&](reports::infra::TdmRelatorios &, const QString &formulario, platform::report::Report &,
              platform::report::Report &) { chave = formulario; };
    clica(tela->List277_2024, 27);
    installation.dialogs.queueAnswer(Button::No);
    QTest::mouseClick(tela->BtnLayout, Qt::LeftButton);
    // The hook is static and captured `chave` by reference, so it must not survive this test.
    reports::infra::TdmRelatorios::gerenciador = nullptr;
    EXPECT_FALSE(chave.isEmpty());
    QStringList perguntas;
    for (const auto &m : installation.dialogs.messages())
        perguntas << m.caption;
    // Comparing the whole list catches a second question as well. The key that was set shows that
    // "No" went on to the layouts and did not cancel them.
    EXPECT_EQ(perguntas, QStringList { QStringLiteral("Definir Assinaturas?") });
}

// With access limited to entity 2 the list loses the consolidated entry and the launcher starts on
// that entity.
TEST_F(Lancador277, AUserLimitedToSomeEntitiesGetsNoConsolidation)
{
    // `SENHA_EMPRESA` holds the user's code in encrypted form, so the row is written with the
    // cipher of "7" while the session user carries the plain "7".
    const QString cifrado = TAkCriptografa().TextToCriptoBin(QStringLiteral("7"));
    installation.load(QStringLiteral("INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, "
                                     "'%1', 2); COMMIT;")
                          .arg(cifrado));
    const SessionUser usuario({ .codigo = QStringLiteral("7"), .login = QStringLiteral("ANA") });
    abreTela();
    ASSERT_EQ(tela->CboEnt->count(), 1);
    EXPECT_EQ(tela->CboEnt->itemText(0), QStringLiteral("02 - CAMARA"));
    // Here index 0 is entity 2: `CODEMP` comes from the entry's code and not from its position.
    EXPECT_EQ(tela->CODEMP, 2);
}

TEST_F(Lancador277, QuadroAPrintsOnlyForAUserWhoMaySeeEveryEntity)
{
    QStringList impressos;
    // Receives the report in place of the printer and notes its reference line, so one entry means
    // one print.
    reports::infra::TdmModelo::dispositivo = [&impressos](platform::report::Report &relatorio) {
        impressos.append(relatorio.layout().text(QStringLiteral("lblReferencia")));
    };
    TFRelD200_QuadroA quadro;
    QTest::mouseClick(quadro.btnOK, Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"));
    // Index 1 is February, as the period expected at the end shows.
    quadro.cbMes->setCurrentIndex(1);
    const SessionUser usuario({ .login = QStringLiteral("ANA") });
    QTest::mouseClick(quadro.btnOK, Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!"));
    EXPECT_TRUE(impressos.isEmpty());
    {
        // Becomes the session's user for this block alone, on top of ANA. The form stays the same,
        // so the user is looked up at each press and not when the form is created.
        const SessionUser master({ .nome = QStringLiteral("MASTER") });
        QTest::mouseClick(quadro.btnOK, Qt::LeftButton);
    }
    reports::infra::TdmModelo::dispositivo = nullptr;
    // The period's end follows the calendar of the exercise: February 2024 closes on the 29th.
    EXPECT_EQ(impressos, QStringList { QStringLiteral("REFERÊNTE AO PERÍODO DE 01/02/2024 ATÉ 29/02/2024") })
        << ultimaMensagem().toStdString();
}

// Runs the real screens from the row to the finished report, then takes Modelo 2's options form on
// its own.
TEST_F(Lancador277, TheRegisteredModelsOfThisModulePrintFromTheirRows)
{
    QStringList impressos;
    reports::infra::TdmModelo::dispositivo = [&impressos](platform::report::Report &relatorio) {
        const platform::report::Layout &l = relatorio.layout();
        // Four texts are joined so that one comparison covers layout, title, deliberation and
        // entity. An empty label leaves its place blank, as in the first result, which ends in
        // "|".
        impressos.append(relatorio.name() + u'|' + l.text(QStringLiteral("lblTit")) + u'|'
            + l.text(QStringLiteral("lblDelib277")) + u'|' + l.text(QStringLiteral("lblEntidade")));
    };
    // The order counts: clear, register the real screens, put the recording signature form in for
    // "TFDefineAssina", and only then open the window over the finished registry.
    core::limpaRegistroTelas();
    registerScreens277();
    core::registraTela(QStringLiteral("TFDefineAssina"),
        [this]() -> std::unique_ptr<QWidget> { return std::make_unique<DefinicaoRegistrada>(definicoes); });
    abreTela();
    define(QStringLiteral("0"), false, true, true);
    EXPECT_TRUE(tela->List277_2024->topLevelItem(21)->flags() & Qt::ItemIsEnabled);
    // Modelos 21 to 33 register with the rest of the deliberation.
    EXPECT_TRUE(tela->List277_2024->topLevelItem(26)->flags() & Qt::ItemIsEnabled);
    imprime(21);
    ASSERT_EQ(impressos.size(), 1) << ultimaMensagem().toStdString();
    EXPECT_EQ(impressos.first(),
        QStringLiteral(
            "Relatorio|DEMONSTRATIVO DAS SUBVENÇÕES E AUXÍLIOS|Modelo 16 da Deliberação KAVO-QZ nº 277/17|"));

    // Modelo 2's options: an account is needed unless every account prints, and the date.
    installation.load(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES "
                                     "(-1, 1, 2, '104', '0009', '99-9', '111110601'); COMMIT;"));
    // The form is created without the launcher, so the test sets by hand what a row would hand
    // over, and does so before `show`, after which the visible options are checked.
    TFrmModelo2_D277 form;
    form.TipoQuadro = QStringLiteral("Q0");
    form.Delib = QStringLiteral("277_2018");
    form.show();
    EXPECT_FALSE(form.CkContasZeradas->isHidden());
    EXPECT_EQ(form.DataFIM->DateText(), QStringLiteral("31/12/2024"));
    form.BtnImprimirClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Conta precisa ser Informada. Pesquise uma Conta!"));
    form.edConta->setText(QStringLiteral("0009"));
    // Called directly in place of leaving the field. Account 0009 is the row inserted above, so
    // entity 2 and "99-9" must appear beside it.
    form.contaDigitada(false);
    EXPECT_EQ(form.lblEmpresa->text(), QStringLiteral("Cód. Entidade: 2"));
    EXPECT_EQ(form.edContaC->text(), QStringLiteral("99-9"));
    // With the account in place, the date becomes the missing item; in the first press the
    // account's message came although the date was filled.
    form.DataFIM->setDateValue(QDate());
    form.BtnImprimirClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Data precisa ser Informada."));
    form.DataFIM->setDateText(QStringLiteral("31/12/2024"));
    form.BtnImprimirClick();
    ASSERT_EQ(impressos.size(), 2);
    // The header is the chosen account's entity (registry without "T": the client record).
    EXPECT_EQ(impressos.last(),
        QStringLiteral("Relatorio|MODELO 2 - QUADRO AUXILIAR DAS DISPONIBILIDADES FINANCEIRAS|Modelo 2 da Deliberação "
                       "KAVO-QZ nº 277/17|CLIENTE 1"));
    TFrmModelo2_D277 quadro;
    // "Q2" on the same form hides the zero-balance option and leads to another layout,
    // "RelQuadroII_2018" instead of "Relatorio".
    quadro.TipoQuadro = QStringLiteral("Q2");
    quadro.Delib = QStringLiteral("277_2018");
    quadro.show();
    EXPECT_TRUE(quadro.CkContasZeradas->isHidden());
    // With all accounts chosen the empty account field is accepted, so no lookup is needed before
    // printing.
    quadro.CkTodas->setChecked(true);
    quadro.BtnImprimirClick();
    ASSERT_EQ(impressos.size(), 3);
    EXPECT_TRUE(impressos.last().startsWith(QStringLiteral("RelQuadroII_2018|MODELO 2 - QUADRO II - CRÉDITOS")));
    reports::infra::TdmModelo::dispositivo = nullptr;
}

// Modelo 2's balances are those of the launcher's end date; the form's "Conciliação até a data" goes to the
// layout's own data only: a movement after the form's date still counts.
TEST_F(Lancador277, Modelo2BalancesAreTheLaunchersEndDates)
{
    // The movement of 321.45 on 10 September lies between the form's date, 30 June, and the
    // launcher's end date, 31 December. It therefore tells which of the two dates limits the
    // balance.
    installation.load(QStringLiteral(
        "INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, BANCO, CONTA, CONTAC, BALCO) VALUES "
        "(-1, 1, 2, '104', '0009', '99-9', '111110601');"
        "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DATA, CREDI, DTCONCILIA) VALUES (-1, 1, '0009', '2024-09-10', "
        "321.45, '2024-09-10'); COMMIT;"));
    // No launcher row is pressed here, so the session's period is set by hand in the spelling each
    // variable has.
    core::DataInicialSQL = QStringLiteral("01.01.2024");
    core::DataFinalSQL = QStringLiteral("31.12.2024");
    core::DataFinalRel = QStringLiteral("31/12/2024");
    QStringList impresso;
    // The report is rendered inside the hook and its texts are kept, because the form's data may
    // be closed once the print call returns.
    reports::infra::TdmModelo::dispositivo = [&impresso](platform::report::Report &relatorio) {
        for (const platform::report::Page &pagina : relatorio.render().pages)
            impresso += pagina.texts();
    };
    TFrmModelo2_D277 form;
    form.TipoQuadro = QStringLiteral("Q0");
    form.Delib = QStringLiteral("277_2018");
    form.show();
    form.edConta->setText(QStringLiteral("0009"));
    form.contaDigitada(false);
    form.DataFIM->setDateText(QStringLiteral("30/06/2024"));
    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    reports::infra::TdmModelo::dispositivo = nullptr;
    // If the balance stopped at the form's 30 June, the September amount would be missing from the
    // printed texts.
    EXPECT_TRUE(impresso.contains(QStringLiteral("321,45"))) << impresso.join(u'|').toStdString();
}

// Takes the Anexo IX form from its opening values through the account lookup to a print, including
// the refusal when a date is missing.
TEST_F(Lancador277, AnexoIXNeedsBothDatesAndShowsTheAccountsFundSource)
{
    // Account 0001 of entity 1 exists twice, under `DB` 2 and `DB` 1. The expected "1.500.0000" is
    // the one of `DB` 1, so the lookup has to filter by database and not just by entity and
    // number.
    installation.load(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, RECUR) VALUES (-1, 2, 1, "
                                     "'0001', 'OUTRA BASE'); INSERT INTO DESCON (PK_DESCON, DB, EMPRESA, CONTA, RECUR) "
                                     "VALUES (-2, 1, 1, '0001', '1.500.0000'); COMMIT;"));
    tela->CboEnt->setCurrentIndex(1);
    tela->CboEntChange();
    // Emptied so that the value checked below must have been set while the form was being created.
    core::EmpresaSelecionada.clear();
    TFAnexo_IX anexo;
    EXPECT_EQ(anexo.DtInicio->DateText(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(core::EmpresaSelecionada, QStringLiteral("1"));
    anexo.edConta->setText(QStringLiteral("0001"));
    anexo.edContaExit();
    EXPECT_EQ(anexo.lblConta->text(), QStringLiteral("1.500.0000"));
    // The apostrophe must pass through the lookup as ordinary text. No account matches, and the
    // fund source of the previous account has to disappear from the label.
    anexo.edConta->setText(QStringLiteral("9'9"));
    anexo.edContaExit();
    EXPECT_TRUE(anexo.lblConta->text().isEmpty());
    anexo.DtFim->setDateValue(QDate());
    QStringList impressos;
    reports::infra::TdmModelo::dispositivo = [&impressos](platform::report::Report &r) { impressos.append(r.name()); };
    anexo.BtnImprimirClick();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("A Data Inicial e Final, devem ser devidamente preenchidas..."));
    EXPECT_TRUE(impressos.isEmpty());
    anexo.DtFim->setDateText(QStringLiteral("31/03/2024"));
    // The unknown account is taken out of the field so that it plays no part in the print.
    anexo.edConta->clear();
    anexo.ckDiscriminacao->setChecked(true);
    anexo.BtnImprimirClick();
    reports::infra::TdmModelo::dispositivo = nullptr;
    EXPECT_EQ(impressos, QStringList { QStringLiteral("RelatorioDiscriminacao") });
    // This form stores the report's end date with dots, where the launcher's own action leaves it
    // with slashes.
    EXPECT_EQ(core::DataFinalRel, QStringLiteral("31.03.2024"));
}

// Opens the layouts of Modelo 39 for an entity without cancellations: the designer must still be
// offered the fields, though there are no rows.
TEST_F(Lancador277, TheLayoutDesignerOfModelo39SeesTheFieldsOfItsCancellations)
{
    TFrmModeloCancRestos_D277 form;
    form.CodEmp = 1;
    form.DtInicio = QStringLiteral("01/01/2024");
    form.DtFim = QStringLiteral("31/12/2024");
    QString chave;
    QStringList campos;
    bool vazio = false;
    reports::infra::TdmRelatorios::gerenciador = [&](reports::infra::TdmRelatorios &, const QString &formulario,
                                                     platform::report::Report &relatorio, platform::report::Report &) {
        chave = formulario;
        // A missing or closed dataset leaves `campos` empty and `vazio` false, so the checks below
        // fail with a readable difference.
        platform::data::Dataset *cds = relatorio.pipelines().find(QStringLiteral("Cancelados"));
        if (!cds || !cds->active())
            return;
        vazio = cds->isEmpty();
        for (int i = 0; i < cds->fieldCount(); ++i)
            campos.append(cds->field(i).fieldName());
    };
    QTest::mouseClick(form.BtnLayout, Qt::LeftButton);
    reports::infra::TdmRelatorios::gerenciador = nullptr;
    // Entity 1 has no signatures: asked, and Enter goes on without them.
    const QStringList mensagens = installation.dialogs.newTexts();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(
        mensagens.front().startsWith(QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"1\"")));
    EXPECT_EQ(chave, QStringLiteral("DMMODELOCANCRESTOS_D277"));
    EXPECT_TRUE(vazio);
    // The comparison includes the order, so moving a field in the query changes the result as much
    // as removing one.
    EXPECT_EQ(campos,
        QStringList(
            { QStringLiteral("NUMEROCANCELAMENTO"), QStringLiteral("NUMEROEMPENHO"), QStringLiteral("JUSTIFICATIVA"),
                QStringLiteral("VALOR_ORIG"), QStringLiteral("FORNECEDORNOME"), QStringLiteral("VALOR_CANCELADO") }));
}

// On the smallest screen the program serves (1366x768, under a window manager) the launcher, a maximized child
// window of the main window, shows each of its tabs whole.
TEST_F(Lancador277, TheLauncherIsShownWholeOnTheSmallestScreen)
{
    // The measurement is made only under a window manager; otherwise this part is passed over. The
    // expected empty list means no control is cut off.
    if (underWindowManager()) {
        EXPECT_EQ(cutOffAsChildWindow(*tela, tela->PcPrincipal), QStringList());
    }
    alsoUnderWindowManager();
}

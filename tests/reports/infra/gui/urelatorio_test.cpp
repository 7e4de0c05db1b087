/*
 * Drives the layout manager TFRelatorio through its buttons and menu actions, then checks the
 * stored rows, the dialog texts and what a report prints. The fixture feeds the manager's name
 * question from a scripted queue and opens the manager on one report under one form key. Where a
 * click opens the modal designer, a zero-delay timer queued beforehand does the designer's work,
 * because that click returns only when the designer closes. The pick list and the lost commit
 * cases run outside the fixture, the latter with a server and an installation for each outcome.
 */
#include "firebirdserver.h"
#include "frozencommit.h"
#include "installation.h"
#include "storedlayoutsfixture.h"
#include "testsupport.h"
#include "testthread.h"
#include "windowmanager.h"

#include "reports/infra/gui/urelatorio.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/gravacaoincerta.h"
#include "platform/data/clientdataset.h"
#include "platform/db/transaction.h"
#include "platform/report/gui/layoutdesigner.h"
#include "platform/report/gui/reportviewer.h"
#include "platform/report/layoutformat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <QScreen>

#include <gtest/gtest.h>

using namespace reports::infra;
using namespace platform::report;
using platform::ui::Button;

namespace {

// Tests put names in answers before the action that asks for them and read back from prompts how
// often, and with which text, the manager asked.
class LayoutManager : public StoredLayoutsFixture
{
protected:
    LayoutManager()
    {
        // Records the question first, so prompts also counts those that end in a cancel. An empty
        // queue returns false like a cancel, so a question no test foresaw ends the action instead
        // of waiting for input.
        TFRelatorio::perguntaTexto = [this](const QString &, const QString &prompt, QString &valor) {
            prompts.append(prompt);
            if (answers.isEmpty())
                return false;
            const QString answer = answers.takeFirst();
            // The marker is taken off the queue like any other answer, and valor stays untouched.
            // A blank text is passed on as a real answer, which leaves judging it to the manager.
            if (answer == u"<cancel>")
                return false;
            valor = answer;
            return true;
        };
    }

    // The key and both report pointers are set before show(), and the tests count on the list
    // being filled when this returns, so rows must be stored before the call. The manager points
    // at the fixture's report, which outlives it because the tests hold the manager in a local
    // variable.
    std::unique_ptr<TFRelatorio> openManager()
    {
        auto manager = std::make_unique<TFRelatorio>(dmRelatorios());
        manager->Formulario = formKey;
        manager->Relatorio = &report;
        manager->Rel_Original = &report;
        manager->show();
        return manager;
    }

    QStringList rows()
    {
        QStringList result;
        for (const LayoutArmazenado &row : dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).todos())
            result.append(row.NOME);
        return result;
    }

    // The title tells layouts apart: "EMBUTIDO" is the one built into the report, while stored
    // rows carry others such as "MEU". Reading ppTitulo therefore shows which layout is in effect.
    Report report { QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("EMBUTIDO")) };
    QStringList answers;
    QStringList prompts;
};

} // namespace

// Follows one edit the whole way: a default row is selected, changed in the designer, saved, and
// then loaded by a second report that never saw the manager.
TEST_F(LayoutManager, AComponentMovedInTheDesignerIsSavedAndPrintedFromThen)
{
    storeRow(1, QStringLiteral("Meu layout"), writeLayout(layoutWithTitle(QStringLiteral("MEU"))), QStringLiteral("S"));
    auto manager = openManager();
    ASSERT_EQ(manager->lista()->topLevelItemCount(), 1);
    ASSERT_TRUE(manager->selecionaLinha(0));
    EXPECT_EQ(manager->visualizador()->pageCount(), 1);

    // A failed ASSERT in the lambda only leaves the lambda, and a timer that never fired would
    // check nothing, so the flag is tested after the click returns.
    bool designerSeen = false;
    // Must be queued before BtnAlterarClick(): that call stays inside the designer's modal event
    // loop, and it is this loop that fires the timer.
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<LayoutDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        designerSeen = true;
        EXPECT_TRUE(designer->select(QStringLiteral("ppTitulo")));
        // The rectangle is left, top, width, height, so the title goes to 30 from the left and 2
        // from the top.
        designer->setSelectedGeometry(QRectF(30, 2, 100, 5));
        QCoreApplication::processEvents();
        QTest::mouseClick(designer->findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    });
    // The question about saving comes up inside BtnAlterarClick(), so its answer has to be waiting
    // already.
    installation.dialogs.queueAnswer(Button::Yes);
    manager->BtnAlterarClick();
    EXPECT_TRUE(designerSeen);
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { u"Deseja Salvar as Alterações feitas no Relatório Selecionado?"_qs });

    // A new report starts from the built-in title, so "MEU" and the new position can only come
    // from the stored row, not from the report edited in memory.
    Report fresh(QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("EMBUTIDO")));
    dmRelatorios().CarregarLayoutPadrao({ &fresh }, formKey, fresh);
    const Document document = fresh.render();
    // Without this flag a page lacking ppTitulo would go through the loop with nothing checked and
    // pass.
    bool found = false;
    for (const PageItem &item : document.pages[0].items) {
        if (item.component == u"ppTitulo") {
            found = true;
            EXPECT_EQ(item.text, u"MEU");
            // The position set in the designer comes back with 6.35 added on both axes: 30 becomes
            // 36.35 here, and 2 becomes 8.35 below.
            EXPECT_DOUBLE_EQ(item.rect.left(), 6.35 + 30);
            EXPECT_DOUBLE_EQ(item.rect.top(), 6.35 + 2);
        }
    }
    EXPECT_TRUE(found);
}

// The designer lists the fields of the report's pipelines; a double-click puts one in the selected component.
TEST_F(LayoutManager, TheDesignerListsTheFieldsOfTheReportsData)
{
    platform::data::ClientDataSet itens(QStringLiteral("cdsItens"));
    // The order in which the definitions are appended is the order expected in the designer's
    // tree, so VALOR is the second child there.
    for (const char *nome : { "CONTA", "VALOR" }) {
        platform::data::FieldDef campo;
        campo.name = QString::fromLatin1(nome);
        campo.type = platform::data::FieldType::String;
        campo.size = 10;
        itens.fieldDefs().append(campo);
    }
    itens.createDataset();
    // The designer shows the name given here, not that of the data set: the entries read
    // "Itens.CONTA" and not "cdsItens.CONTA".
    report.pipelines().add(QStringLiteral("Itens"), itens);
    storeRow(1, QStringLiteral("Meu layout"), writeLayout(layoutWithTitle(QStringLiteral("MEU"))), QStringLiteral("S"));
    auto manager = openManager();
    ASSERT_TRUE(manager->selecionaLinha(0));

    // Filled inside the timer while the designer is open, and compared only after the modal call
    // has returned.
    QStringList listados;
    QString campo;
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<LayoutDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        auto *campos = designer->findChild<QTreeWidget *>(QStringLiteral("tvCampos"));
        ASSERT_NE(campos, nullptr);
        for (int i = 0; i < campos->topLevelItemCount(); ++i) {
            QTreeWidgetItem *pipeline = campos->topLevelItem(i);
            for (int j = 0; j < pipeline->childCount(); ++j)
                listados << pipeline->text(0) + u'.' + pipeline->child(j)->text(0);
        }
        // The double-click acts on the selected component, so the title has to be selected before
        // the field is clicked.
        EXPECT_TRUE(designer->select(QStringLiteral("ppTitulo")));
        // The second field is used, so that a designer which simply took the first one would give
        // "Itens.CONTA" and fail.
        QTreeWidgetItem *valor = campos->topLevelItem(0)->child(1);
        // Scrolling comes before the rectangle is asked for: visualItemRect() answers in viewport
        // coordinates, which change when the tree scrolls, and the click needs a point that is in
        // view.
        campos->scrollToItem(valor);
        const QPoint ponto = campos->visualItemRect(valor).center();
        // Mouse events of an item view go to its viewport, and the point above is relative to it,
        // so the tree widget itself is not the target.
        QTest::mouseClick(campos->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(campos->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
        const Component *titulo = designer->layout().component(QStringLiteral("ppTitulo"));
        campo = titulo->pipeline + u'.' + titulo->field;
        // The binding is read while the designer still exists; reject() then ends the modal loop
        // in which BtnAlterarClick() is waiting.
        designer->reject();
    });
    // Meets the question that leaving a changed layout can raise, this time declining to save.
    installation.dialogs.queueAnswer(Button::No);
    manager->BtnAlterarClick();
    EXPECT_EQ(listados, QStringList({ u"Itens.CONTA"_qs, u"Itens.VALOR"_qs }));
    EXPECT_EQ(campo, u"Itens.VALOR"_qs);
}

// The manager and its frame stay on the screen; under a window manager too, on a 1366x768 screen.
TEST_F(LayoutManager, TheManagerOpensWholeOnTheScreen)
{
    const auto manager = openManager();
    QCoreApplication::processEvents();
    if (underWindowManager()) {
        // The frame is known once the window manager has taken the window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager->frameGeometry() != manager->geometry(); }, 5000));
        // A frame that differs from the window only tells that the window manager took it, not
        // that it has its final place, so the position gets another half second to settle.
        QTest::qWait(500);
        // Pins the screen size this pass is meant for; on a larger screen the check below would
        // prove little.
        EXPECT_EQ(manager->screen()->availableGeometry().size(), QSize(1366, 768));
    }
    // The available area leaves out panels and docks, and frameGeometry() includes the title bar
    // and borders, so contains() fails if even the frame sticks out on one side.
    const QRect area = manager->screen()->availableGeometry();
    const QRect janela = manager->frameGeometry();
    EXPECT_TRUE(area.contains(janela)) << janela.width() << "x" << janela.height() << "+" << janela.x() << "+"
                                       << janela.y() << " on " << area.width() << "x" << area.height();
    alsoUnderWindowManager();
}

// Two halves on one manager: a save without changes stays silent and "Ok" reports success, then a
// refused rename makes the same "Ok" report a failure.
TEST_F(LayoutManager, AnUnchangedLayoutAsksNothingAndOkReportsAChangeTheDatabaseRefused)
{
    storeRow(1, QStringLiteral("Meu layout"), writeLayout(layoutWithTitle(QStringLiteral("MEU"))));
    auto manager = openManager();
    manager->selecionaLinha(0);
    // Saves at once without touching the layout. The timer is queued first for the same reason as
    // in the other designer tests.
    QTimer::singleShot(0, [] {
        auto *designer = qobject_cast<LayoutDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        QTest::mouseClick(designer->findChild<QPushButton *>(QStringLiteral("btnSalvar")), Qt::LeftButton);
    });
    manager->BtnAlterarClick();
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
    manager->BtnOKClick();
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Informações salvas com sucesso!"_qs });

    // Drops the success message, so that what is read next belongs to the rename.
    installation.dialogs.clear();
    answers = { QString(70, u'N') }; // NOME holds 60 characters
    manager->Renomear1Click();
    // The database's refusal.
    const QStringList recusa = installation.dialogs.newTexts();
    // The single entry is asserted before front() is read, and it shows that the refusal is told
    // once.
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa.front().startsWith(u"Ocorreram Problemas...")) << recusa.front().toStdString();
    // The manager remembers the refusal from the earlier action: "Ok" itself changes nothing here,
    // yet it must not claim success.
    manager->BtnOKClick();
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { u"Ocorreu algum erro! O layout não foi salvo!"_qs });
    EXPECT_EQ(rows(), QStringList { u"Meu layout"_qs });
}

// Editing, deleting and renaming a protected row each end in a message, and copying is the way
// out, giving a row that is free to change.
TEST_F(LayoutManager, ProtectedLayoutsMayOnlyBeCopied)
{
    const QByteArray delivered = writeLayout(layoutWithTitle(QStringLiteral("ENTREGUE")));
    // The last argument sets the protection, which the check on protegido further down reads back.
    storeRow(1, QStringLiteral("Entregue"), delivered, QStringLiteral("N"), formKey, true);
    auto manager = openManager();
    manager->selecionaLinha(0);
    // No timer and no answers are prepared for these three calls, because each should stop at its
    // message before opening the designer or asking anything.
    manager->BtnAlterarClick();
    manager->BtnExcluirClick();
    manager->Renomear1Click();
    const QStringList texts = installation.dialogs.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(u"Esse Relatório não Pode Sofrer Alteração\r"));
    EXPECT_TRUE(texts[0].endsWith(u"Clique em \"Opções\" >> \"Copiar\" e Salve com outro nome!"));
    EXPECT_TRUE(texts[1].startsWith(u"Esse Relatório não Pode ser Excluído\r"));
    EXPECT_TRUE(texts[2].startsWith(u"Esse Relatório não Pode Sofre Alteração\r"));
    // Renaming did not get as far as asking for a name, so the protection is checked before the
    // question.
    EXPECT_TRUE(prompts.isEmpty());

    answers = { QStringLiteral("Minha cópia") };
    manager->Copiar1Click();
    // Read from the table again after the copy; the original comes first and the copy second.
    const QList<LayoutArmazenado> all = dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).todos();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0].protegido);
    EXPECT_EQ(all[1].NOME, u"Minha cópia");
    EXPECT_FALSE(all[1].protegido);
    // The copy holds the very bytes of the original under a code of its own, so copying does not
    // rewrite the layout.
    EXPECT_EQ(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).layout(all[1].CODIGO), delivered);
}

// Starts from an empty list, so the only layout available to store is the one the report was built
// with.
TEST_F(LayoutManager, AddingAsksForANameUntilOneIsGivenAndStoresTheLayoutTheReportHolds)
{
    auto manager = openManager();
    // "Ok" has nothing to apply before "Incluir".
    auto *ok = manager->findChild<QPushButton *>(QStringLiteral("BtnOK"));
    EXPECT_FALSE(ok->isEnabled());
    // The three blanks are refused with a message and the name is asked for again, so one click
    // uses up both answers and leaves two prompts.
    answers = { QStringLiteral("   "), QStringLiteral("Novo") };
    // A real click on the button, so its connection to the action is tested too, not just the
    // action.
    QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("BtnNovo")), Qt::LeftButton);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(installation.dialogs.texts(), QStringList { u"Nome de Relatório Inválido"_qs });
    EXPECT_EQ(prompts, QStringList({ u"Nome do Relatório"_qs, u"Nome do Relatório"_qs }));
    EXPECT_EQ(rows(), QStringList { u"Novo"_qs });
    const LayoutArmazenado row = dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).todos().first();
    // No row was selected, so the stored layout must be the report's own, recognised by its title.
    EXPECT_EQ(readLayout(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).layout(row.CODIGO))
                  .text(QStringLiteral("ppTitulo")),
        u"EMBUTIDO");
    // A layout just added is not a default until someone marks it.
    EXPECT_EQ(row.PADRAO, u"N");

    installation.dialogs.clear();
    // Cancelling differs from a blank name: it is not asked again, the user is told, and no row is
    // added.
    answers = { QStringLiteral("<cancel>") };
    manager->BtnNovoClick();
    EXPECT_EQ(
        installation.dialogs.texts(), QStringList { u"Você clicou em \"Cancelar\". O Relatório não foi Salvo"_qs });
    EXPECT_EQ(rows(), QStringList { u"Novo"_qs });
}

// Marking a second default leaves the first in place, while going back to the original layout
// clears both in one step after a confirmation.
TEST_F(LayoutManager, DefaultsAreMarkedOneByOneAndClearedTogether)
{
    storeRow(1, QStringLiteral("A"), writeLayout(layoutWithTitle(QStringLiteral("A"))));
    storeRow(2, QStringLiteral("B"), writeLayout(layoutWithTitle(QStringLiteral("B"))));
    auto manager = openManager();
    // Every layout with its image; the one previewed with its own.
    const auto imagem
        = [&manager](int row) { return manager->lista()->topLevelItem(row)->icon(0).pixmap(16).toImage(); };
    // Two null images compare equal, so without this the comparison on the next line could pass
    // with no icons at all.
    ASSERT_FALSE(imagem(0).isNull());
    EXPECT_EQ(imagem(0), imagem(1));
    // With two rows, 1 - row is the other one: 0 gives 1 and 1 gives 0. Each pass previews a row,
    // compares its icon with the other's and marks it as default.
    for (int row : { 0, 1 }) {
        manager->selecionaLinha(row);
        EXPECT_NE(imagem(row), imagem(1 - row)) << row;
        manager->BtnPadraoClick();
    }
    // Both are still marked after the loop, so marking B did not unmark A.
    EXPECT_EQ(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).padroes().size(), 2);
    // Enter on the question keeps them: it preselects "Não".
    manager->btnOriginalClick();
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { u"Tem certeza que deseja voltar o Layout Original ?"_qs });
    EXPECT_EQ(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).padroes().size(), 2);
    // Only an explicit Yes clears the marks; the same click without a queued answer left both
    // above.
    installation.dialogs.queueAnswer(Button::Yes);
    manager->btnOriginalClick();
    EXPECT_TRUE(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).padroes().isEmpty());
    EXPECT_EQ(installation.dialogs.texts().last(),
        u"Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."_qs);
}

// A row in another format keeps its place in the list, but it reaches neither the preview, the
// designer nor the report.
TEST_F(LayoutManager, ForeignLayoutsAreListedButNeitherShownNorEdited)
{
    // The length is given by hand and must follow the text: 4 leading bytes, a blank and the 12
    // characters of "outro layout" make 17.
    const QByteArray foreign("\x01\x02\x03\x04 outro layout", 17);
    storeRow(1, QStringLiteral("Antigo"), foreign);
    auto manager = openManager();
    ASSERT_EQ(manager->lista()->topLevelItemCount(), 1);
    manager->selecionaLinha(0);
    EXPECT_EQ(manager->visualizador()->pageCount(), 0);
    EXPECT_TRUE(manager->statusText().contains(u"outro formato"));
    // No timer waits here, so a designer that opened by mistake would have nobody to close it.
    manager->BtnAlterarClick();
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts()[0].contains(u"não pode ser exibido nem alterado"));
    // Selecting the row left the report with its own layout, and the line below checks that the
    // stored bytes did not change either.
    EXPECT_EQ(report.layout().text(QStringLiteral("ppTitulo")), u"EMBUTIDO");
    EXPECT_EQ(dmRelatorios().tabela(formKey, QStringLiteral("RELATORIO")).layout(1), foreign);
}

TEST_F(LayoutManager, FilesAreNamedWithoutSymbolsAndOnlyOurLayoutsAreLoadedFromDisk)
{
    // Only the brackets and the slash go; blanks stay, so "3 (31/12)" becomes "3 3112".
    EXPECT_EQ(TFRelatorio::RetiraSimbolos(QStringLiteral("Modelo 3 (31/12)")), u"Modelo 3 3112");
    EXPECT_EQ(TFRelatorio::RetiraSimbolos(QStringLiteral(",.:/*-´\"()[]{}|x")), u"x");

    storeRow(1, QStringLiteral("Modelo 3 (31/12)"), writeLayout(layoutWithTitle(QStringLiteral("M3"))));
    auto manager = openManager();
    manager->selecionaLinha(0);
    QTemporaryDir folder;
    QString suggested;
    // Takes the place of the file dialog: notes the suggested name and accepts it inside the
    // temporary folder.
    TFRelatorio::escolheArquivoSalvar = [&](QWidget *, const QString &sugestao) {
        suggested = sugestao;
        return folder.filePath(sugestao);
    };
    manager->SalvarArquivo1Click();
    EXPECT_EQ(suggested, u"Modelo 3 3112.RTM");
    // The file holds the same bytes that were stored, so saving to disk converts nothing.
    EXPECT_EQ(readFile(folder.filePath(suggested)), writeLayout(layoutWithTitle(QStringLiteral("M3"))));

    writeFile(folder.filePath(QStringLiteral("velho.RTM")), QByteArray("\x01\x02\x03\x04 bytes", 10));
    TFRelatorio::escolheArquivoAbrir = [&](QWidget *) { return folder.filePath(QStringLiteral("velho.RTM")); };
    // A name is ready even though the file should be refused, so a missing row cannot be explained
    // by a cancelled question.
    answers = { QStringLiteral("Do arquivo") };
    manager->CarregarArquivo1Click();
    EXPECT_EQ(rows(), QStringList { u"Modelo 3 (31/12)"_qs });
    EXPECT_TRUE(installation.dialogs.texts().last().contains(u"outro formato"));

    // Loads the file written above, which makes saving and loading a round trip.
    TFRelatorio::escolheArquivoAbrir = [&](QWidget *) { return folder.filePath(suggested); };
    // Assigned anew and not appended, so an answer left over from the refused file cannot shift
    // the queue.
    answers = { QStringLiteral("Do arquivo") };
    manager->CarregarArquivo1Click();
    EXPECT_EQ(rows(), QStringList({ u"Do arquivo"_qs, u"Modelo 3 (31/12)"_qs }));
}

// Both ways out, reject() and the window's close event, are blocked while nothing is selected;
// once a row is, reject() counts as accepting it.
TEST(LayoutPickList, CannotCloseWithoutAChoice)
{
    TFRelatorioImp pick;
    LayoutArmazenado a;
    a.NOME = QStringLiteral("A");
    LayoutArmazenado b;
    b.NOME = QStringLiteral("B");
    pick.preenche({ a, b });
    pick.show();
    // QDialog calls reject() on Esc, so this stands for a user trying to leave the list with the
    // keyboard.
    pick.reject();
    EXPECT_TRUE(pick.isVisible());
    QCloseEvent close;
    QCoreApplication::sendEvent(&pick, &close);
    // A close event that is not accepted leaves the window open.
    EXPECT_FALSE(close.isAccepted());
    pick.lista()->topLevelItem(1)->setSelected(true);
    pick.reject();
    EXPECT_FALSE(pick.isVisible());
    EXPECT_EQ(pick.result(), QDialog::Accepted);
    // The index counts from 0 in the order given to preenche(), so 1 is "B".
    EXPECT_EQ(pick.escolhido(), 1);
}

// A layout added or deleted whose commit loses its answer, each outcome forced in its own case: told as possibly
// stored (deleted), the list read again shows what the server holds; while the server stays away the list keeps
// what it showed and the message says to check it once the server answers. "Ok" does not tell it as saved.
TEST(LayoutManagerLostCommit, AnAddOrADeleteWhoseAnswerIsLostIsToldAsPossiblyStoredAndTheListShowsWhatTheServerHolds)
{
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    if (!testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    using Answer = testsupport::LostCommitAnswer::Answer;
    // In name order, as the query below returns them. This is why "Novo" stands between the two in
    // the list expected after the add.
    const QStringList antes { u"Meu layout"_qs, u"Outro"_qs };
    // Each action is run against each outcome. exclusao picks the wording of the message, and
    // depois gives the names expected if the commit did reach the database.
    const struct
    {
        const char *nome;
        std::function<void(TFRelatorio &, ExerciseInstallation &)> acao;
        bool exclusao;
        QStringList depois;
    } acoes[] {
        { "add", [](TFRelatorio &gerenciador, ExerciseInstallation &) { gerenciador.BtnNovoClick(); }, false,
            { u"Meu layout"_qs, u"Novo"_qs, u"Outro"_qs } },
        { "delete",
            [](TFRelatorio &gerenciador, ExerciseInstallation &installation) {
                // The second row, not the first.
                ASSERT_TRUE(gerenciador.selecionaLinha(1));
                // Confirms the deletion; the question is asked inside the click below.
                installation.dialogs.queueAnswer(Button::Yes);
                gerenciador.BtnExcluirClick();
            },
            true, { u"Meu layout"_qs } },
    };
    // The hook is static and shared with other tests, so it is put back on every way out,
    // including a failed ASSERT in the middle of the loop.
    const auto pergunta = TFRelatorio::perguntaTexto;
    const QScopeGuard devolve([&pergunta] { TFRelatorio::perguntaTexto = pergunta; });
    for (const auto &acao : acoes)
        for (const auto &desfecho : testsupport::lostCommitOutcomes) {
            SCOPED_TRACE(std::string(acao.nome) + ", " + desfecho.nome);
            // The list can be read again only while the server answers, and the expected message
            // differs accordingly.
            const bool relidos = !desfecho.servidorLonge;
            const QString mensagem
                = acao.exclusao ? core::mensagemExclusaoIncerta(relidos) : core::mensagemGravacaoIncerta(relidos);
            // Each case gets its own folder, server and installation, so one outcome leaves
            // nothing behind for the next. Locals go in reverse order: the context and the
            // installation before parada, the folder last.
            QTemporaryDir pasta;
            const auto servidor = testsupport::FirebirdServer::start(pasta.filePath(QStringLiteral("server")));
            const testsupport::StopOnExit parada(servidor);
            ExerciseInstallation installation(2026, serverIni(servidor.address()));
            // arg(1) fills the code first, then the two-argument arg() fills name and form key
            // together. LAYOUT stays NULL because only the names matter here.
            const QString linha = QStringLiteral(
                "INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, "
                "COMPONENTE) VALUES (0, %1, '%2', 1, 46000.5, NULL, '%3', 'N', 'RELATORIO');\n");
            installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (9123);")
                + clientRecordSql(1, QStringLiteral("2026")) + linha.arg(1).arg(u"Meu layout"_qs, formKey)
                + linha.arg(2).arg(u"Outro"_qs, formKey));
            core::ApplicationContext context;
            context.create({ QStringLiteral("kavoqz") });
            // The program's bounds on a server's answer, a fifth as long: a server that stays away is given up on
            // after 7 s.
            testsupport::reopenWithShortAnswerBounds(core::dm()->Conexao);

            Report relatorio { QStringLiteral("Relatorio"), layoutWithTitle(QStringLiteral("EMBUTIDO")) };
            // Answers every question with the same name; of the two actions only the add depends
            // on it.
            TFRelatorio::perguntaTexto = [](const QString &, const QString &, QString &valor) {
                valor = QStringLiteral("Novo");
                return true;
            };
            TFRelatorio gerenciador(dmRelatorios());
            gerenciador.Formulario = formKey;
            gerenciador.Relatorio = &relatorio;
            gerenciador.Rel_Original = &relatorio;
            gerenciador.show();
            ASSERT_EQ(gerenciador.lista()->topLevelItemCount(), 2);

            {
                // The loss is armed for this one action only. The block ends before the direct
                // reading further down, which needs a server that answers.
                testsupport::AwayAtLoss longe(servidor, desfecho.servidorLonge);
                testsupport::LostCommitAnswer perdida(desfecho.resposta, longe.atLoss());
                acao.acao(gerenciador, installation);
                // Exactly one commit: trying again after a lost answer could store a second
                // "Novo".
                EXPECT_EQ(perdida.commits(), 1);
            }
            ASSERT_FALSE(installation.dialogs.texts().isEmpty());
            // The last text is compared because the delete also leaves its confirmation question
            // in the list.
            EXPECT_EQ(installation.dialogs.texts().last(), mensagem);
            EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
            // A connection apart from the program's own, so it sees just what was really
            // committed. The database is named as server address, colon and path.
            platform::db::ConnectionParams outra = installation.database().params();
            outra.database = servidor.address() + u':' + installation.database().path();
            platform::db::Connection leitura(outra);
            QStringList guardados;
            for (const platform::db::Row &row :
                leitura.select(QStringLiteral("SELECT NOME FROM RB_RELATORIOS WHERE PASTA = 0 ORDER BY NOME, CODIGO")))
                guardados << row.front().toString();
            // Only a commit stored before its answer was lost leaves the new state; in the other
            // outcomes the two original rows remain.
            EXPECT_EQ(guardados, desfecho.resposta == Answer::StoredThenLost ? acao.depois : antes);
            // Read again, the list shows what the server holds; away, it keeps the rows it showed.
            QStringList listados;
            for (int indice = 0; indice < gerenciador.lista()->topLevelItemCount(); ++indice)
                listados << gerenciador.lista()->topLevelItem(indice)->text(0);
            EXPECT_EQ(listados, desfecho.servidorLonge ? antes : guardados);

            gerenciador.BtnOKClick();
            // "Ok" uses the wording for an uncertain save even after the delete, unlike the
            // message checked above.
            EXPECT_EQ(installation.dialogs.newTexts(), QStringList { core::mensagemGravacaoIncerta(relidos) });
        }
}

/*
 * Types into the cells of the TFSIGFISEntidade grid as a user would and checks the messages shown,
 * the values stored in TABEMPRESA and the look of the column titles. A value goes from the cell's
 * editor to the model when Enter commits it, and from there to the table when BtnOK is clicked;
 * valores() then reads the table back. Text that its mask or the calendar refuses never gets that
 * far: the cell stays open until Escape drops the text. Most tests read messages from
 * installation.dialogs, while one installs CaixasComFoco, whose boxes really take the focus away
 * from the open cell.
 */
#include "recordingdialogs.h"
#include "sigfisentidadeteste.h"

#include "cliquegrade.h"
#include "relationships/gui/graderelacionamento.h"
#include "relationships/gui/usigfisentidade.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records every message and shows it, as the Qt boxes do, in a modal box that takes the focus while it is up.
class CaixasComFoco : public testsupport::RecordingDialogs
{
public:
    // Counts the boxes that really held the focus. clear() is not overridden here, so a test that
    // reuses the object sets this back to 0 itself.
    int caixasComFoco = 0;

protected:
    // Uses show() and close() instead of a blocking exec(), so the test goes on without anyone
    // pressing Ok. The cell still loses the focus and gets its window back, which is when a second
    // refusal of the same text could arise. The base class then records the message and supplies
    // the answer.
    platform::ui::Button present(const platform::ui::Message &mensagem) override
    {
        // Taken before the box is shown, because from then on the active window is the box itself.
        QWidget *janela = QApplication::activeWindow();
        QMessageBox caixa(QMessageBox::Critical, mensagem.caption, mensagem.text, QMessageBox::Ok);
        caixa.setWindowModality(Qt::ApplicationModal);
        caixa.show();
        caixa.activateWindow();
        // Both conditions count: a box that is active but leaves the focus in the cell would not
        // put the refusal to the test.
        if (QTest::qWaitForWindowActive(&caixa) && caixa.isAncestorOf(QApplication::focusWidget()))
            ++caixasComFoco;
        caixa.close();
        // The window under the box is active again, as the window manager makes it.
        if (janela) {
            janela->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        }
        return RecordingDialogs::present(mensagem);
    }
};

} // namespace

TEST_F(EntidadeTest, TheScreensEditsGoToTheEntityClickedOneAfterTheOther)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    // Row 1 is the entity stored as DB 2, EMPRESA 2. The grid lists two of the table's three
    // records; the one of DB 1 is not among them.
    ASSERT_TRUE(digitaNaCelula(*tela.DBGrid1, 1, QStringLiteral("CODAUDESP"), QStringLiteral("202")));
    // The next edit goes to the row edited, not to the first one.
    ASSERT_TRUE(digitaNaCelula(
        *tela.DBGrid1, tela.DBGrid1->currentIndex().row(), QStringLiteral("NOME_AUTORID"), QStringLiteral("ANA")));
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    // COALESCE keeps the line readable, since joining a NULL with || makes the whole result NULL.
    // One click on BtnOK stores both edits, hence 2:2:202:ANA, and the other two records stay as
    // they were.
    EXPECT_EQ(valores(QStringLiteral("SELECT DB || ':' || EMPRESA || ':' || COALESCE(CODAUDESP, '') || ':' ||"
                                     " COALESCE(NOME_AUTORID, '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:1:7:"), QStringLiteral("2:1::"), QStringLiteral("2:2:202:ANA") }));
}

TEST_F(EntidadeTest, TheMandateStartIsTypedThroughTheDateMask)
{
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    relationships::GradeRelacionamento &grade = *tela.DBGrid1;
    const int coluna = grade.coluna(QStringLiteral("INIMANDATO_AUTORIDADE"));
    ASSERT_GE(coluna, 0);
    // The second entity, not the first.
    const QRect celula = grade.visualRect(grade.model()->index(1, coluna));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, celula.center());
    // Finds the editor as the grid's line edit descendant, so it has to come after the double
    // click that creates it.
    auto *editor = grade.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Each 9 takes one digit and the slashes are fixed, so the digits alone are typed; the
    // underscore after the semicolon marks the blanks.
    EXPECT_EQ(editor->inputMask(), QStringLiteral("99/99/9999;_"));
    editor->selectAll();
    // Day first: 01022025 fills the mask as 01/02/2025 and is stored as 2025-02-01.
    QTest::keyClicks(editor, QStringLiteral("01022025"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text on its next turn of the event loop.
    QCoreApplication::processEvents();
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(valores(QStringLiteral("SELECT PK_TABEMPRESA || ':' || COALESCE(CAST(INIMANDATO_AUTORIDADE AS "
                                     "VARCHAR(10)), '') FROM TABEMPRESA ORDER BY PK_TABEMPRESA")),
        (QStringList { QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:2025-02-01") }));
}

// A mask partly filled cannot be stored: the message says so and the cell stays open with what was typed. A date
// whose mask is emptied is stored as no date.
TEST_F(EntidadeTest, APartlyTypedMaskIsRefusedInTheCellAndAnEmptiedDateIsCleared)
{
    // Both fields start with a value, so that a refused edit which was stored or which wiped the
    // field would show in the table.
    installation.load(QStringLiteral("UPDATE TABEMPRESA SET INIMANDATO_AUTORIDADE = '2025-01-01', CPF_AUTORID = "
                                     "'123.456.789-09' WHERE PK_TABEMPRESA = 3; COMMIT;"));
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    relationships::GradeRelacionamento &grade = *tela.DBGrid1;
    const QString gravadas = QStringLiteral(
        "SELECT PK_TABEMPRESA || ':' || COALESCE(CAST(INIMANDATO_AUTORIDADE AS VARCHAR(10)), '') || ':' || "
        "COALESCE(CPF_AUTORID, '') FROM TABEMPRESA WHERE DB = 2 ORDER BY PK_TABEMPRESA");

    struct Caso
    {
        const char *campo;
        const char *digitado;
        // The whole mask as displayed, with its fixed characters and blanks. The date shows blanks
        // as underscores and the CPF as spaces: 1234 gives 123.4 followed by the empty rest of the
        // mask.
        const char *noEditor;
    };
    for (const Caso &caso :
        { Caso { "INIMANDATO_AUTORIDADE", "0102", "01/02/____" }, Caso { "CPF_AUTORID", "1234", "123.4  .   -  " } }) {
        SCOPED_TRACE(caso.campo);
        installation.dialogs.clear();
        // The helper's true means that the text could be typed, not that the cell accepted it; the
        // refusal is checked through the message and the open editor.
        ASSERT_TRUE(digitaNaCelula(grade, 1, QString::fromLatin1(caso.campo), QString::fromLatin1(caso.digitado)));
        QCoreApplication::processEvents();
        ASSERT_EQ(installation.dialogs.texts().size(), 1);
        EXPECT_TRUE(installation.dialogs.texts().front().contains(QStringLiteral("não está completo")));
        const QModelIndex celula = grade.model()->index(1, grade.coluna(QString::fromLatin1(caso.campo)));
        // indexWidget() also returns the editor open on a cell, so null here would mean that the
        // cell had closed and the typed text was gone.
        auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->displayText(), QString::fromLatin1(caso.noEditor));
        // Leaving the cell for another row: the same message, and the cell open again with what was typed.
        clicaCelula(grade, 0, grade.coluna(QStringLiteral("NOME")));
        QCoreApplication::processEvents();
        // The list was not cleared after Enter, so it holds two messages: the one from Enter and
        // the one from leaving the cell.
        const QStringList vistas = installation.dialogs.texts();
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_EQ(vistas.at(1), vistas.at(0));
        // Looked up again, because the editor seen before the click may have been closed and
        // replaced by a new one.
        editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->displayText(), QString::fromLatin1(caso.noEditor));
        // Escape gives up the refused text. The save after the loop therefore finds the values
        // loaded at the start, 2025-01-01 and the full CPF.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(
        valores(gravadas), (QStringList { QStringLiteral("2::"), QStringLiteral("3:2025-01-01:123.456.789-09") }));

    // Emptied: every digit of the date deleted.
    const QModelIndex data = grade.model()->index(1, grade.coluna(QStringLiteral("INIMANDATO_AUTORIDADE")));
    clicaCelula(grade, 1, data.column());
    grade.edit(data);
    auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(data));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // With everything selected, one Delete empties all positions and leaves just the mask. Unlike
    // a half-filled one, this is accepted without a message and stored as NULL, while the CPF
    // beside it keeps its value.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    EXPECT_EQ(valores(gravadas), (QStringList { QStringLiteral("2::"), QStringLiteral("3::123.456.789-09") }));
}

// With boxes that take the focus from the cell: Enter in a partly typed mask says so once, and a date the calendar
// has not is told in Portuguese with the column's title; the cell stays open with what was typed.
TEST_F(EntidadeTest, EachRefusalOfACellIsOneBoxThatNamesTheColumn)
{
    // Declared before the ScopedDialogs that refers to it and before the screen, so it is
    // destroyed last and outlives both.
    CaixasComFoco caixas;
    platform::ui::ScopedDialogs instaladas(caixas);
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    tela.show();
    tela.activateWindow();
    // The focus checks below need an active window, and present() gives activity back to the
    // window that had it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    relationships::GradeRelacionamento &grade = *tela.DBGrid1;
    struct Caso
    {
        const char *campo;
        const char *digitado;
        QString mensagem;
        const char *noEditor;
    };
    // The first two cases stop at the mask, and their message quotes the text without its trailing
    // blanks. The third fills all eight digits, so the mask is satisfied and the calendar refuses
    // 31 February; its message uses the column's title instead of the field's name.
    for (const Caso &caso : { Caso { "INIMANDATO_AUTORIDADE", "0102",
                                  u"\"01/02/____\" não está completo: complete o valor ou apague-o."_s, "01/02/____" },
             Caso { "CPF_AUTORID", "1234", u"\"123.4  .   -\" não está completo: complete o valor ou apague-o."_s,
                 "123.4  .   -  " },
             Caso { "INIMANDATO_AUTORIDADE", "31022025",
                 u"Data inválida em \"Início Mandato Autoridade\": 31/02/2025"_s, "31/02/2025" } }) {
        SCOPED_TRACE(caso.digitado);
        caixas.clear();
        caixas.caixasComFoco = 0;
        const QModelIndex celula = grade.model()->index(1, grade.coluna(QString::fromLatin1(caso.campo)));
        grade.setFocus();
        clicaCelula(grade, 1, celula.column());
        grade.edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(caso.digitado));
        QTest::keyClick(editor, Qt::Key_Return);
        // The first turn runs the commit that Enter queued, and the second gives a chance to
        // anything that one left behind. A repeated refusal would so be recorded before exactly
        // one is demanded.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(caixas.texts(), QStringList { caso.mensagem });
        EXPECT_EQ(caixas.caixasComFoco, 1);
        editor = qobject_cast<QLineEdit *>(grade.indexWidget(celula));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->displayText(), QString::fromLatin1(caso.noEditor));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    // Drops the last refusal, so that the list compared next holds the save's message alone.
    caixas.clear();
    QTest::mouseClick(tela.BtnOK, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList { QStringLiteral("Alteração Salva Com Sucesso!") });
    // A lone colon means that both fields are still empty: none of the three refused texts was
    // stored.
    EXPECT_EQ(valores(QStringLiteral("SELECT COALESCE(CAST(INIMANDATO_AUTORIDADE AS VARCHAR(10)), '') || ':' || "
                                     "COALESCE(CPF_AUTORID, '') FROM TABEMPRESA WHERE PK_TABEMPRESA = 3")),
        QStringList { u":"_s });
}

// Only the court code's title stands out: bold and underlined on white.
TEST_F(EntidadeTest, TheCourtCodesTitleStandsOut)
{
    // The screen is never shown, since the titles' look is read from the model's header data.
    relationships::TFSIGFISEntidade tela(*core::dm(), *core::DmFD());
    const QAbstractItemModel &modelo = *tela.DBGrid1->model();
    for (int coluna = 0; coluna < modelo.columnCount(); ++coluna) {
        const bool codigo = modelo.headerData(coluna, Qt::Horizontal).toString() == QStringLiteral("Código SIGIFS");
        const QVariant fonte = modelo.headerData(coluna, Qt::Horizontal, Qt::FontRole);
        SCOPED_TRACE(modelo.headerData(coluna, Qt::Horizontal).toString().toStdString());
        // Compared with codigo in every column, so the check fails both when the court code's
        // title lacks the style and when another title has it. The isValid() test covers columns
        // that give no font of their own.
        EXPECT_EQ(fonte.isValid() && fonte.value<QFont>().bold() && fonte.value<QFont>().underline(), codigo);
        EXPECT_EQ(
            modelo.headerData(coluna, Qt::Horizontal, Qt::BackgroundRole).value<QColor>() == QColor(Qt::white), codigo);
    }
    // The header's own font stays plain, so the bold can come only from that one column's font
    // role.
    EXPECT_FALSE(tela.DBGrid1->horizontalHeader()->font().bold());
}

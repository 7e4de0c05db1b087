/*
 * Drives the TfrmDateDesdis screen through its own widgets and checks what a user would see and
 * what ends up stored. Each test builds the screen on the fixture's dm, acts on it with QTest,
 * then reads the grid's model, the recorded dialogs, the painted pixels or the rows that
 * gravadas() returns. Changes to the data or to the user's level come before the screen is built,
 * so that it opens with them in place. An edit in the grid reaches the stored rows in two steps:
 * Enter hands it to the model, and BtnSalvar saves it.
 */
#include "datedesdisteste.h"
#include "screenfit.h"
#include "windowmanager.h"

#include "controls/balloonhint.h"
#include "relationships/gui/udatedesdis.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

TEST_F(DateDesdisTest, TheCatecTypedOnTheScreenMatchesItsFilledPositions)
{
    relationships::TfrmDateDesdis tela(dm);
    tela.show();
    // Typed keys go in at the cursor, so it is put back to 0 to make the first digit land in the
    // first position of the box on each search.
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
    // One of the two records found by 339 drops out here: the further digits 030 narrow the same
    // search.
    EXPECT_EQ(pesquisa(u"339030"_qs), 1);
}

TEST_F(DateDesdisTest, OnlyAnAdministratorMayChangeDates)
{
    // Set before the screen exists, because the refusal and the disabled buttons are expected from
    // opening it alone, with nothing clicked.
    const SessionUser usuarioComum({ .nivel = u"2"_qs });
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
    // A title that is not found gives -1, for which the model returns an invalid index with empty
    // data, so the text checks fail instead of reading another column.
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
    // visualRect() is in viewport coordinates, so the events go to the viewport. The click makes
    // the cell current and the double click opens its editor, which takes the focus.
    QTest::mouseClick(tela.Grid->viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseDClick(tela.Grid->viewport(), Qt::LeftButton, {}, area.center());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"15032026"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter only queues the commit of the editor's text; without this turn of the event loop the
    // cell would still hold the old date.
    QCoreApplication::processEvents();
    EXPECT_EQ(celula.data().toString(), u"15/03/2026"_qs);
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());

    tela.BtnSalvar->click();
    EXPECT_EQ(installation.dialogs.newTexts(), QStringList { u"Informações Salvas Com Sucesso!"_qs });
    // Only the record edited on row 1 moved to 15/03; the other four keep 01/01.
    EXPECT_EQ(gravadas(),
        (QStringList { u"1|1|01/01"_qs, u"2|1|01/01"_qs, u"2|2|15/03"_qs, u"2|3|01/01"_qs, u"2|4|01/01"_qs }));
}

// The one cue for a record that will never be sent: its empty reference date is painted light red.
TEST_F(DateDesdisTest, ARecordWithoutReferenceDateIsPaintedRed)
{
    installation.load(u"UPDATE DESDIS SET DT_INSERIR = NULL WHERE PK_DESDIS = 12; COMMIT;"_qs);
    relationships::TfrmDateDesdis tela(dm);
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    const QAbstractItemModel *modelo = tela.Grid->model();
    int data = -1;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (modelo->headerData(c, Qt::Horizontal).toString() == u"DT_INSERIR")
            data = c;
    }
    ASSERT_GE(data, 0);
    // Ties row 2 of the grid to the record changed above before its colour is judged.
    ASSERT_EQ(modelo->index(2, 0).data().toString(), u"3"_qs);
    // The colour is read from what the grid really paints, not from a model role. The cell's
    // coordinates match the image's pixels at a device pixel ratio of 1.
    const QImage grade = tela.Grid->viewport()->grab().toImage();
    const auto cor = [&](int linha) {
        const QRect area = tela.Grid->visualRect(modelo->index(linha, data));
        return grade.pixelColor(area.left() + 2, area.center().y());
    };
    EXPECT_EQ(cor(2), QColor(0xFF, 0x80, 0x80));
    // The row above has a date and serves as the control: red must not be the colour of the whole
    // column.
    EXPECT_NE(cor(1), QColor(0xFF, 0x80, 0x80));
}

// The supplementation button's two-line hint shows as a balloon, kept 7 seconds, while the screen exists.
TEST_F(DateDesdisTest, HintsShowAsBalloonsKeptSevenSeconds)
{
    {
        // The inner block destroys the screen before balloonInstalled() is checked, since the
        // balloon must go with it.
        relationships::TfrmDateDesdis tela(dm);
        tela.show();
        QApplication::setActiveWindow(&tela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
        EXPECT_EQ(controls::applicationhints::hintHidePause(), 7000);
        if (underWindowManager()) {
            EXPECT_EQ(cutOff(tela), QStringList());
        }
        const QPoint meio = tela.BtnSuplementacao->rect().center();
        QCursor::setPos(tela.BtnSuplementacao->mapToGlobal(meio));
        // A click on the dialog's margin first: the pointer's state is this window's, whatever ran before.
        QTest::mouseClick(&tela, Qt::LeftButton, {}, QPoint(1, 1));
        // Two moves to different points, so that the button sees the pointer really travel before
        // it rests at the centre.
        QTest::mouseMove(tela.BtnSuplementacao, meio - QPoint(2, 2));
        QTest::mouseMove(tela.BtnSuplementacao, meio);
        controls::TAkHintBalloonWindow *balao = controls::TAkHintBalloon::window();
        // The hint appears after a delay, so it is awaited for up to 3 seconds.
        ASSERT_TRUE(QTest::qWaitFor([balao] { return balao->isVisible(); }, 3000));
        EXPECT_EQ(balao->lines(),
            (QStringList { u"Atualizar DT_INSERIR das fichas com a data da primeira suplementação de cada ficha?"_qs,
                u"Apenas fichas dotação = 0 e data da primeira suplementação menor que o DT_INSERIR."_qs }));
    }
    EXPECT_FALSE(controls::TAkHintBalloon::balloonInstalled());
    alsoUnderWindowManager();
}

/*
 * Drives the restos screen through its widgets, with clicks, keys and signals, and checks what the
 * widgets show, what the filter holds and what reaches the report. The tests build the screen on
 * the session data module that the fixture's constructor has set up. Two hooks take over where the
 * screen would wait for a person or a device: TdmEmpRestos::dispositivo receives the prepared
 * report, and executaPesquisa receives a look-up dialog and answers whether a row was chosen. The
 * first is shared by the whole class, so a test that sets it must reset it; the second belongs to
 * one screen.
 */
#include "restospagarfixture.h"
#include "screenfit.h"
#include "windowmanager.h"

#include "reports/analysis/restos/gui/uemp_resto.h"

#include "core/gui/lookups/localiza.h"

#include "checkbox.h"
#include "dateedit.h"
#include "radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <QAbstractItemView>

#include <gtest/gtest.h>

using namespace reports::analysis;
using namespace Qt::StringLiterals;
using restostest::RestosPagar;

TEST_F(RestosPagar, ScreenLevelChoosersOfferWhatNoOtherLevelHolds)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    ASSERT_TRUE(tela.pnAgrupar->isVisible());
    EXPECT_FALSE(tela.checkempenhos->isVisible());
    // The arrays count from 0, so index 0 is level 1. A list is filled before its choice is set,
    // because a non-editable combo box ignores a text it does not hold.
    tela.CarregaOpcoesAgrupamento(0);
    EXPECT_EQ(tela.CboAgrupa[0]->itemText(0), QString());
    // The extra entry is the empty one at the top, which stands for no grouping at this level.
    EXPECT_EQ(tela.CboAgrupa[0]->count(), opcoesAgrupamento().size() + 1);
    tela.CboAgrupa[0]->setCurrentText(u"Entidade"_s);
    EXPECT_TRUE(tela.CboAgrupa[1]->isVisible());
    tela.CarregaOpcoesAgrupamento(1);
    // Level 1 holds "Entidade", so level 2 must not offer it again; findText answers -1 for a
    // missing entry.
    EXPECT_EQ(tela.CboAgrupa[1]->findText(u"Entidade"_s), -1);
    tela.CboAgrupa[1]->setCurrentText(u"Fornecedor"_s);
    tela.CarregaOpcoesAgrupamento(2);
    tela.CboAgrupa[2]->setCurrentText(u"Ficha"_s);
    EXPECT_TRUE(tela.CboAgrupa[3]->isVisible());
    // The empty entry at level 2 empties levels 2 to 6 and hides 3 to 6.
    tela.CboAgrupa[1]->setCurrentIndex(0);
    EXPECT_EQ(tela.CboAgrupa[1]->currentText(), QString());
    EXPECT_EQ(tela.CboAgrupa[2]->currentText(), QString());
    EXPECT_FALSE(tela.CboAgrupa[2]->isVisible());
    EXPECT_FALSE(tela.CboAgrupa[3]->isVisible());
    // Emptying level 2 must leave the level above it in the filter.
    EXPECT_EQ(tela.filtroTela().agrupamento[0], u"Entidade"_s);
    // The button clears from level 1 down, where the empty entry above cleared from level 2.
    QTest::mouseClick(tela.btngrupo, Qt::LeftButton);
    EXPECT_EQ(tela.CboAgrupa[0]->currentText(), QString());
    EXPECT_FALSE(tela.CboAgrupa[1]->isVisible());
}

// A key typed on a closed level list opens it, filled, on the first choice the key begins.
TEST_F(RestosPagar, ScreenLevelListsOpenOnTyping)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    if (underWindowManager()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        EXPECT_EQ(cutOff(tela), QStringList());
    }
    ComboNivel &nivel = *tela.CboAgrupa[0];
    nivel.setFocus();
    QTest::keyClick(&nivel, Qt::Key_F);
    ASSERT_TRUE(nivel.view()->isVisible());
    EXPECT_TRUE(tela.screen()->availableGeometry().contains(nivel.view()->window()->frameGeometry()));
    // No call to CarregaOpcoesAgrupamento comes before the key here, so a full count shows that
    // opening the list filled it.
    EXPECT_EQ(nivel.count(), opcoesAgrupamento().size() + 1);
    EXPECT_TRUE(nivel.view()->currentIndex().data().toString().startsWith(u'F'))
        << nivel.view()->currentIndex().data().toString().toStdString();
    nivel.hidePopup();
    alsoUnderWindowManager();
}

TEST_F(RestosPagar, ScreenPrintsWithItsButtonsDisabledAndRefusesTheDynamicLayoutEdit)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    tela.evdata->setDateText(u"30/06/2026"_s);
    tela.CarregaOpcoesAgrupamento(0);
    tela.CboAgrupa[0]->setCurrentText(u"Entidade"_s);
    // Starts as true so that the check below also fails when the report never reaches the hook.
    bool habilitados = true;
    QStringList somas;
    // The hook captures locals by reference, so it must not outlive this test. It runs while the
    // click on the print button is still being handled, the moment at which the buttons have to be
    // disabled.
    TdmEmpRestos::dispositivo = [&](platform::report::Report &r) {
        habilitados = tela.btnImprimir->isEnabled() || tela.btnCancelar->isEnabled() || tela.btnLayout->isEnabled();
        somas = r.render().pages[0].textsOf(u"n1PAGOPFEV"_s);
    };
    QTest::mouseClick(tela.btnImprimir, Qt::LeftButton);
    TdmEmpRestos::dispositivo = nullptr;
    EXPECT_FALSE(habilitados);
    EXPECT_TRUE(tela.btnImprimir->isEnabled());
    // One text per entity header: entity 1 has no processed payment in February, and entity 2 has
    // the 300,00 paid on 910.
    EXPECT_EQ(somas, QStringList({ u"0,00"_s, u"300,00"_s }));

    // Drops earlier messages so that the count below covers the layout click alone.
    installation.dialogs.clear();
    QTest::mouseClick(tela.btnLayout, Qt::LeftButton);
    ASSERT_EQ(installation.dialogs.messages().size(), 1);
    EXPECT_EQ(installation.dialogs.messages()[0].caption, u"Importante"_s);
    EXPECT_EQ(installation.dialogs.messages()[0].text,
        u"Por motivos técnicos este modelo de relatório não está diponível para alteração de layout."_s);
}

TEST_F(RestosPagar, ScreenFieldRules)
{
    TFRMEMPRESTOS tela(*core::dm());
    QStringList pesquisas;
    // Records the class of the dialog instead of running it, which would block the test. Answering
    // false means that no row was chosen, so the fields keep what the screen itself put there.
    tela.executaPesquisa = [&](QDialog &d) {
        pesquisas.append(QString::fromLatin1(d.metaObject()->className()));
        return false;
    };
    tela.show();
    // The scope's panels, also after a click on the intra-budget choice.
    tela.REntidade->button(1)->click();
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_FALSE(tela.pnGrupo->isVisible());
    tela.rgIntraOnc->button(2)->click();
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_FALSE(tela.pnGrupo->isVisible());
    tela.REntidade->button(2)->click();
    EXPECT_FALSE(tela.pnEntidade->isVisible());
    EXPECT_TRUE(tela.pnGrupo->isVisible());
    tela.REntidade->button(1)->click();
    // An entity code shows its name; one the table lacks clears it and opens the look-up; letters are not typed.
    tela.editempresa->setFocus();
    // The "x" is refused by the field, so Return looks up "2".
    QTest::keyClicks(tela.editempresa, u"2x"_s);
    QTest::keyClick(tela.editempresa, Qt::Key_Return);
    EXPECT_EQ(tela.editempresa->text(), u"2"_s);
    EXPECT_EQ(tela.lblEmpresa->text(), u"FUNDO DE SAUDE"_s);
    // The fixture holds entities 1 and 2, so 7 has no row to name.
    tela.editempresa->setText(u"7"_s);
    // setText does not emit editingFinished, which typing and leaving the field would, so the test
    // emits it.
    Q_EMIT tela.editempresa->editingFinished();
    EXPECT_EQ(tela.lblEmpresa->text(), QString());
    // A single entry also shows that the valid code 2 opened no look-up.
    EXPECT_EQ(pesquisas, QStringList { u"core::TFrmPesquisaEmpresa"_s });
    // A bank account checks "Exibir só Pagamentos"; clearing it unchecks.
    tela.edConta->setText(u"0001"_s);
    Q_EMIT tela.edConta->editingFinished();
    EXPECT_TRUE(tela.chkSoPagamentos->isChecked());
    tela.edConta->clear();
    Q_EMIT tela.edConta->editingFinished();
    EXPECT_FALSE(tela.chkSoPagamentos->isChecked());
}

TEST_F(RestosPagar, ScreenOpensOnTheEntityChosenInMultiEntityMode)
{
    core::MultiEntidade = true;
    core::EmpresaSelecionada = u"2"_s;
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    // These globals outlive the test, so they are put back as soon as the screen has opened;
    // otherwise later tests in the same run would open on entity 2.
    core::MultiEntidade = false;
    core::EmpresaSelecionada.clear();
    EXPECT_EQ(tela.REntidade->itemIndex(), 1);
    EXPECT_TRUE(tela.pnEntidade->isVisible());
    EXPECT_EQ(tela.editempresa->text(), u"2"_s);
    EXPECT_EQ(tela.lblEmpresa->text(), u"FUNDO DE SAUDE"_s);
    EXPECT_TRUE(tela.windowTitle().startsWith(u"Contas ("_s));
}

// The screen opens in "De:" with its mask selected; a second click past the mask and the typed date still fills it.
// Typed into the empty "Até:" after a click into the middle of its mask, the date fills it from its first position.
// Under a window manager too.
TEST_F(RestosPagar, ADateTypedAfterASecondClickFillsTheMaskFromItsStart)
{
    TFRMEMPRESTOS tela(*core::dm());
    tela.show();
    QApplication::setActiveWindow(&tela);
    // A null date leaves the mask of "Até:" empty, the state the second case starts from.
    tela.DATAFINAL->setDateValue(QDate());
    const struct
    {
        controls::TAkDateEdit *edicao;
        bool noMeio;
        QString digitado;
        QDate data;
    } casos[] {
        { tela.DATAINICIAL, false, u"01012026"_s, QDate(2026, 1, 1) },
        { tela.DATAFINAL, true, u"31122026"_s, QDate(2026, 12, 31) },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        controls::TAkDateEdit *edicao = caso.edicao;
        edicao->setFocus(Qt::TabFocusReason);
        const int largura = edicao->fontMetrics().horizontalAdvance(edicao->displayText());
        // The width is that of the whole mask as displayed, blanks included. The first case clicks
        // 12 pixels past its end, the second just right of its middle.
        const QPoint ponto(caso.noMeio ? largura / 2 + 2 : largura + 12, edicao->height() / 2);
        QTest::mouseClick(edicao, Qt::LeftButton, {}, ponto);
        QTest::mouseClick(edicao, Qt::LeftButton, {}, ponto);
        if (caso.noMeio) {
            // Proves that the click did move the cursor into the mask; with the cursor still at
            // the start, the typed date would fill it correctly for the wrong reason.
            ASSERT_GT(edicao->cursorPosition(), 2);
        }
        QTest::keyClicks(edicao, caso.digitado);
        // Tab leaves the field, so the value is read after editing has ended.
        QTest::keyClick(edicao, Qt::Key_Tab);
        EXPECT_EQ(edicao->DateValue(), caso.data);
    }
    alsoUnderWindowManager();
}

// The fund-source look-ups list the rows of the session's database as they open and after a search.
TEST_F(RestosPagar, FundSourceLookUpsListTheSessionsDatabase)
{
    // Group 9 and detail 55 exist in database 2 alone, and detail 56 in database 1. A list that
    // ignores the database would therefore show 9 or 55.
    installation.load(uR"(
INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (-9, 2, '9', 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-1, 2, 55, 'OUTRA BASE');
INSERT INTO FONRO (PK_FONRO, DB, FONRO, NOME) VALUES (-2, 1, 56, 'DETALHE');
COMMIT;
)"_s);
    TFRMEMPRESTOS tela(*core::dm());
    QList<QStringList> listas; // each look-up's codes as it opens and after "Pesquisar"
    QString escolhido;
    tela.executaPesquisa = [&](QDialog &d) {
        // The cast is to a reference, so a dialog of another class throws instead of passing
        // unnoticed.
        auto &pesquisa = dynamic_cast<core::Tfrmpesquisa &>(d);
        const auto codigos = [&pesquisa] {
            QStringList c;
            for (pesquisa.query1.first(); !pesquisa.query1.eof(); pesquisa.query1.next())
                c << pesquisa.query1.field(2).asString();
            // Sorted so that the comparison does not depend on the order of the query. The walk
            // also leaves query1 past its last row, and the row to take is chosen by the click on
            // the grid further down.
            c.sort();
            return c;
        };
        d.show();
        listas << codigos();
        for (QPushButton *botao : d.findChildren<QPushButton *>()) {
            if (botao->text() == u"&Pesquisar"_s)
                QTest::mouseClick(botao, Qt::LeftButton);
        }
        listas << codigos();
        // The second row of the list, clicked.
        auto *grade = d.findChild<QTableView *>();
        // Column 2 is the code, the same column that codigos reads. With the single row of the
        // detail look-up below, index 1 is invalid and the text is empty; that part compares the
        // lists alone.
        escolhido = grade->model()->index(1, 2).data().toString();
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 0)).center());
        return true;
    };
    tela.show();
    QLineEdit *grupo = tela.edFonteConta[1];
    QTest::mouseClick(grupo->parentWidget()->findChild<QToolButton *>(), Qt::LeftButton);
    // Two equal lists, one on opening and one after the search: the fixture's groups 1 and 2,
    // without 9.
    EXPECT_EQ(listas, QList<QStringList>({ { u"1"_s, u"2"_s }, { u"1"_s, u"2"_s } }));
    // Without this, an empty field would match an empty choice in the next check.
    EXPECT_FALSE(escolhido.isEmpty());
    EXPECT_EQ(grupo->text(), escolhido);

    // A detail code of another database only is not the session's: its look-up opens on the session's rows.
    listas.clear();
    tela.edFonteFicha[3]->setText(u"55"_s);
    Q_EMIT tela.edFonteFicha[3]->editingFinished();
    // Had 55 been accepted as a known code, no look-up would have opened and the list would be
    // empty.
    EXPECT_EQ(listas, QList<QStringList>({ { u"56"_s }, { u"56"_s } }));
}

/*
 * Drives the comparison screens, the liabilities screen and the chart-of-accounts look-up through
 * their widgets, with real clicks and keys where the handling matters. The fixture fills a small
 * database, signs a user in and replaces RelatorioAnalitico::dispositivo, so a print ends in
 * fields of the fixture that the tests read afterwards. Modal windows block the click that opens
 * them, so their part of a test is queued on a timer before the click. Messages are collected in
 * installation.dialogs and compared by text.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/analysis/comparativos/gui/comparisonscreens.h"
#include "reports/analysis/comparativos/gui/painelescopo.h"
#include "reports/analysis/comparativos/gui/ucompdespesaagrupada.h"
#include "reports/analysis/comparativos/gui/ucompreceitaagrupada.h"
#include "reports/analysis/comparativos/gui/ulocalizapcasp.h"
#include "reports/analysis/comparativos/gui/upassivofonte.h"
#include "reports/analysis/comparativos/relatorioanalitico.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/mainwindow/frmprincipalqz.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "dateedit.h"
#include "dbgridconsulta.h"
#include "radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace reports::analysis;

namespace {

// Entities 1 and 2 of the session's database 1; one revenue allocation of each, liabilities of entity 1; the user
// is MASTER unless a test says otherwise. Prints go to a recorder instead of the preview.
class TelasComparativos : public ::testing::Test
{
protected:
    // The order matters: the rows are loaded, the context is created over them, and the user is
    // signed in last.
    TelasComparativos()
    {
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")) + QStringLiteral(R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-1, 1, 1, 'PREFEITURA', 'T');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-2, 1, 2, 'CAMARA', 'T');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-1, 1, 10, 1, '1112.50.0.1.00', '1', '0001', 1000, 'N', 'A');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, TOTOR, EXTRA, TIPO) VALUES (-2, 1, 12, 2, '1321.00.0.1.00', '2', '0002', 200, 'S', 'B');
INSERT INTO RECEIT (PK_RECEIT, DB, FICHA, DTREC, VAREC) VALUES (-1, 1, 10, '2026-03-10', 250.50);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, CFPRO, DOTAC) VALUES (-1, 1, 20, 1, 'N', '04', '04.122.0001.2001.0000', 10000);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FUNCAO, CFPRO, DOTAC) VALUES (-2, 1, 21, 1, 'N', '04', '12.361.0002.2002.0000', 700);
INSERT INTO TABFUNCAO (PK_TABFUNCAO, DB, FUNCAO, NOME) VALUES (-1, 1, '04', 'ADMINISTRACAO');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (-1, 1, '21881', '21881', 'CONSIGNACOES', 'F', 'S');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (-2, 1, '218810100', '21881', 'INSS RETIDO', 'F', 'A');
INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, IDENTIFICADOR_SUP_FINAN, TIPO) VALUES (-3, 1, '218810200', '21881', 'IRRF RETIDO', 'F', 'A');
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI) VALUES (-1, 1, '218810100', 1, '2026-01-05', 0, 30);
INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, UG, DATAE, DEBIT, CREDI) VALUES (-2, 1, '218810200', 1, '2026-01-05', 0, 45);
)"));
        context.create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .nome = QStringLiteral("MASTER") });
        // Stands in for the output device and keeps what a test needs once the print is over. It
        // captures this, so it must not outlive the fixture; the destructor takes it away again.
        RelatorioAnalitico::dispositivo = [this](platform::report::Report &relatorio) {
            // Counted before anything else, so that a test can tell a refused print, which leaves
            // it at zero, from a printed one.
            ++impressoes;
            // The screen's buttons while the report is shown.
            if (QWidget *tela = telaAtual ? telaAtual : QApplication::activeModalWidget()) {
                botoesAtivos.clear();
                // Each button is noted as its name followed by "+" when enabled and "-" when not.
                // The state has to be taken here, because the screen enables its buttons again
                // before the click returns to the test.
                for (QPushButton *b : tela->findChildren<QPushButton *>())
                    botoesAtivos << (b->objectName() + (b->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")));
            }
            // The rendered document is kept in the fixture, since the tests read its pages after
            // the click has returned.
            documento = relatorio.render();
            titulo = relatorio.title();
            nomeDocumento = relatorio.documentName();
        };
    }
    // The device is shared by the whole program and would otherwise keep a function that points to
    // a destroyed fixture.
    ~TelasComparativos() override { RelatorioAnalitico::dispositivo = nullptr; }

    // With KAVO_SCREENSHOT set, the screen as the user sees it, saved there for a look.
    static void fotografa(QWidget &tela, const QString &nome)
    {
        // An unset or empty variable means no picture, so ordinary runs write no files.
        const QString pasta = qEnvironmentVariable("KAVO_SCREENSHOT");
        if (!pasta.isEmpty())
            tela.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }
    static void periodo(TFrmCompAgrupada &tela)
    {
        tela.DATAINICIAL->setDateValue(QDate(2026, 3, 1));
        tela.DATAFINAL->setDateValue(QDate(2026, 3, 31));
    }
    static void escolheCampo(TFrmCompAgrupada &tela, const QString &legenda)
    {
        // The caption must match in full; a partial match for "Ficha" or "Fonte" could select
        // another field.
        const QList<QListWidgetItem *> itens = tela.List_Origem->findItems(legenda, Qt::MatchExactly);
        // An ASSERT in a helper leaves only the helper. The test itself carries on, with the
        // failure recorded and the field not chosen.
        ASSERT_EQ(itens.size(), 1);
        const QRect rect = tela.List_Origem->visualItemRect(itens.first());
        // The click selects the item and SpeedButton6 then moves the selection across, as a user
        // would do it. List positions are relative to the viewport, so the click goes there and
        // not to the list itself.
        QTest::mouseClick(tela.List_Origem->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    }
    static void escopo(PainelEscopo &painel, int indice, const QString &codigo)
    {
        // The index picks the scope: 0 is consolidated, 1 an entity, 2 a group. The option is
        // clicked before the code is filled in, because the choice decides which box is shown. For
        // 0 the callers pass an empty code, which simply clears the group box.
        painel.REntidade->button(indice)->click();
        QLineEdit *caixa = indice == 1 ? painel.editempresa : painel.edgrupo;
        caixa->setText(codigo);
    }

    ExerciseInstallation installation;
    core::ApplicationContext context;
    // Declared after the context, so the signed-in user is removed before the context goes. It is
    // optional because it can be built only after the context has been created in the
    // constructor's body.
    std::optional<SessionUser> usuario;
    // Points to a screen owned by the running test. While it is null, the recorder looks at the
    // active modal window.
    QWidget *telaAtual = nullptr;
    int impressoes = 0;
    QStringList botoesAtivos;
    platform::report::Document documento;
    QString titulo; // the preview's title
    QString nomeDocumento; // the name its PDF is proposed under
};

} // namespace

// Opens each registered screen from the main window's button and checks its class, which ties the
// button's caption to the right screen.
TEST_F(TelasComparativos, TheMainWindowsButtonsOpenTheRegisteredScreens)
{
    // The registry is shared between tests, so it is emptied before registering and again at the
    // end; otherwise screens of another test could answer for these buttons.
    core::limpaRegistroTelas();
    registerScreensComparisons();
    AmbientePrincipal ambiente;
    ambiente.variaveis = QProcessEnvironment();
    TFrmPrincipalQZ janela(*core::dm(), std::move(ambiente));
    struct Caso
    {
        const char16_t *botao;
        bool (*daClasse)(QObject *);
    };
    const Caso casos[] = {
        { u"Comparativo Receitas", [](QObject *t) { return qobject_cast<TFrmCompReceitaAgrupada *>(t) != nullptr; } },
        { u"Comparativo Despesas", [](QObject *t) { return qobject_cast<TFrmCompDespesaAgrupada *>(t) != nullptr; } },
        { u"Passivo por Fonte", [](QObject *t) { return qobject_cast<TFrmPassivoFonte *>(t) != nullptr; } },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.botao).toStdString());
        // The screen the click opens, closed as soon as it shows.
        bool aberta = false;
        // Queued before the click, because a modal screen runs its own event loop and the click
        // does not return until it is closed. The timer fires inside that loop, looks at the
        // screen and closes it.
        QTimer::singleShot(0, [&] {
            QWidget *tela = QApplication::activeModalWidget();
            aberta = tela && caso.daClasse(tela);
            if (tela)
                tela->close();
        });
        QAbstractButton *botao = janela.botao(QString::fromUtf16(caso.botao));
        ASSERT_NE(botao, nullptr);
        botao->click();
        EXPECT_TRUE(aberta);
    }
    core::limpaRegistroTelas();
    RelatorioAnalitico::dispositivo = nullptr;
}

// Follows the choice of fields into the title, the list and the printed page. The title changes
// with each step, so the order of the choices below is part of the test.
TEST_F(TelasComparativos, RevenueScreenGroupsByTheChosenFieldsAndPrintsWithItsButtonsDisabled)
{
    TFrmCompReceitaAgrupada tela(*core::dm());
    telaAtual = &tela;
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
    EXPECT_EQ(tela.List_Origem->count(), 6);
    EXPECT_EQ(tela.ENS->count(), 2);
    periodo(tela);
    escolheCampo(tela, QStringLiteral("Fonte Grupo"));
    EXPECT_EQ(tela.edtit->text(), QStringLiteral("Comparativo da Receita por Fonte Grupo"));
    escolheCampo(tela, QStringLiteral("Ficha"));
    escolheCampo(tela, QStringLiteral("Fonte Código"));
    // The fourth field is refused: the message appears and the target list stays at three.
    escolheCampo(tela, QStringLiteral("Código Receita"));
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList { QStringLiteral("Quantidade máxima de campos para agrupamento já atingida!") });
    EXPECT_EQ(tela.List_Destino->count(), 3);
    // Removing the second field leaves the last one in the title.
    QTest::mouseClick(tela.List_Destino->viewport(), Qt::LeftButton, {},
        tela.List_Destino->visualItemRect(tela.List_Destino->item(1)).center());
    // Item 1 is the second one, "Ficha", since list rows count from zero. "Fonte Grupo" and "Fonte
    // Código" remain, which is what the printed group 2-0002 is made of.
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(tela.edtit->text(), QStringLiteral("Comparativo Anual da Receita por Fonte Código"));
    // Only the allocation type B; the untouched revenue-code box narrows nothing.
    tela.ENS->item(1)->setCheckState(Qt::Checked);
    // Type B belongs to allocation 12 of entity 2, so the scope must be consolidated for it to be
    // printed.
    escopo(*tela.escopo, 0, {});
    fotografa(tela, QStringLiteral("receita"));
    QTest::mouseClick(tela.BtnImprimir, Qt::LeftButton);
    // Stops the test here if nothing was printed, because the lines below read the first page. The
    // collected messages are shown, as they usually tell why a print was refused.
    ASSERT_EQ(impressoes, 1) << installation.dialogs.texts().join(u'\n').toStdString();
    // Three buttons have to be disabled while the report is out, which keeps the user from
    // starting a second print. The checks at the end make sure that they come back.
    EXPECT_EQ(botoesAtivos.filter(QStringLiteral("-")).size(), 3) << botoesAtivos.join(u' ').toStdString();
    EXPECT_EQ(documento.pages.at(0).textsOf(QStringLiteral("ppDBText1")), QStringList { QStringLiteral("2-0002") });
    EXPECT_EQ(documento.pages.at(0).textsOf(QStringLiteral("ppDesc")),
        QStringList { QStringLiteral("Fonte Grupo + Fonte Código") });
    // The page prints the user's title; the preview is the comparison's, its PDF named with the period.
    EXPECT_EQ(documento.pages.at(0).textsOf(QStringLiteral("TITA")),
        QStringList { QStringLiteral("Comparativo Anual da Receita por Fonte Código") });
    EXPECT_EQ(titulo, QStringLiteral("COMPARATIVO DA RECEITA"));
    // The middle part of the name, between the title and the period, is left open here; the
    // expenditure test checks a complete name.
    EXPECT_TRUE(nomeDocumento.startsWith(u"COMPARATIVO DA RECEITA - "));
    EXPECT_TRUE(nomeDocumento.endsWith(u" - 01/03/2026 a 31/03/2026")) << nomeDocumento.toStdString();
    EXPECT_TRUE(tela.BtnImprimir->isEnabled());
    EXPECT_TRUE(tela.btnCancelar->isEnabled());
}

// Signs in a user for whom the fixture grants no entity and tries both a consolidated print and
// one for entity 2, on two screens. Each attempt has to end in a message and no print.
TEST_F(TelasComparativos, AScopeTheUserMayNotSeePrintsNothing)
{
    // Hides the fixture's user of the same name for the rest of this test, so the screens run as
    // this one and not as MASTER.
    const SessionUser usuario({ .codigo = QStringLiteral("5"), .nome = QStringLiteral("ANA") });
    struct Caso
    {
        int indice;
        QString codigo;
        QString aviso;
    };
    for (const Caso &caso :
        { Caso { 0, {}, QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!") },
            Caso { 1, QStringLiteral("2"), QStringLiteral("O Usuário não tem permissão de acesso à entidade 2!") } }) {
        installation.dialogs.clear();
        TFrmCompDespesaAgrupada despesa(*core::dm());
        despesa.show();
        // The period and the field are filled in correctly, so the permission is the only thing
        // left that can stop the print. The same goes for the date of the liabilities screen
        // below.
        periodo(despesa);
        escolheCampo(despesa, QStringLiteral("Função"));
        escopo(*despesa.escopo, caso.indice, caso.codigo);
        QTest::mouseClick(despesa.BtnImprimir, Qt::LeftButton);
        TFrmPassivoFonte passivo(*core::dm());
        passivo.show();
        passivo.DataFim->setDateValue(QDate(2026, 3, 31));
        escopo(*passivo.escopo, caso.indice, caso.codigo);
        QTest::mouseClick(passivo.BtnImprimir, Qt::LeftButton);
        // One message from each screen, with the same wording. The first in the list is the
        // expenditure screen's, whose caption is checked next.
        EXPECT_EQ(installation.dialogs.texts(), QStringList({ caso.aviso, caso.aviso }));
        // The expenditure comparison titles its warning.
        EXPECT_EQ(installation.dialogs.messages().first().caption, QStringLiteral("Sem permissão de entidade!"));
    }
    EXPECT_EQ(impressoes, 0);
}

// Checks the screen's defaults, then prints with the functional box as the only narrowing filter
// inside entity 1.
TEST_F(TelasComparativos, ExpenditureScreenPrintsTheChosenKinds)
{
    TFrmCompDespesaAgrupada tela(*core::dm());
    telaAtual = &tela;
    tela.show();
    EXPECT_EQ(tela.List_Origem->count(), 21);
    EXPECT_TRUE(tela.ORC->isChecked());
    EXPECT_FALSE(tela.RESTOS->isChecked());
    periodo(tela);
    escolheCampo(tela, QStringLiteral("Função"));
    EXPECT_EQ(tela.edtit->text(), QStringLiteral("Comparativo Anual da despesa por Função"));
    // Typed as keys so that the text passes through the box's input mask. Both allocations belong
    // to function 04, but the classification of allocation 21 begins with 12. Its 700 must
    // disappear from the total, which would be 10.700,00 without this filter.
    QTest::keyClicks(tela.editfuncional, QStringLiteral("04"));
    escopo(*tela.escopo, 1, QStringLiteral("1"));
    // Setting the text from code does not count as leaving the box, so the handler for leaving it
    // is called by hand.
    tela.escopo->editempresaExit();
    fotografa(tela, QStringLiteral("despesa"));
    QTest::mouseClick(tela.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(impressoes, 1);
    EXPECT_EQ(
        documento.pages.at(0).textsOf(QStringLiteral("ppDBMemo1")), QStringList { QStringLiteral("ADMINISTRACAO") });
    EXPECT_EQ(
        documento.pages.at(0).textsOf(QStringLiteral("vTotDOTACATUAL")), QStringList { QStringLiteral("10.000,00") });
    EXPECT_EQ(titulo, QStringLiteral("COMPARATIVO DA DESPESA"));
    EXPECT_EQ(nomeDocumento, QStringLiteral("COMPARATIVO DA DESPESA - PREFEITURA - 01/03/2026 a 31/03/2026"));
}

// Takes the screen through a refused print, the choice of an account in the modal look-up and a
// print for that account.
TEST_F(TelasComparativos, LiabilitiesScreenRefusesAnEmptyDateAndTakesTheAccountPickedInTheLookUp)
{
    TFrmPassivoFonte tela(*core::dm());
    telaAtual = &tela;
    tela.show();
    escopo(*tela.escopo, 0, {});
    QTest::mouseClick(tela.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(installation.dialogs.texts(), QStringList { QStringLiteral("Informe a Data do Período!") });
    EXPECT_EQ(impressoes, 0);

    // The look-up opens on the accounts of the typed prefix; the second row is picked.
    tela.EdContaContabil->setText(QStringLiteral("2188"));
    QStringList listadas;
    // Queued before the click on SpeedButton1, which returns only when the look-up is closed.
    // Everything in this function runs while the look-up is open, and the OK click at its end lets
    // the test go on.
    QTimer::singleShot(0, [&] {
        auto *localiza = qobject_cast<TFrmLocalizaPCASP *>(QApplication::activeModalWidget());
        ASSERT_TRUE(localiza);
        auto &q = localiza->Query1;
        // Reads the look-up's own query, so the list holds what was found for the prefix before a
        // row is picked.
        for (q.first(); !q.eof(); q.next())
            listadas << q.fieldValue(QStringLiteral("BALCO")).toString();
        // The boxes open wide enough for a whole code, some words and an entity code.
        for (const auto &[box, texto] : { std::pair { localiza->editcodigo, u"0.0.0.0.0.00.00.00.00.00.00"_qs },
                 std::pair { localiza->Editnome, QString(30, u'x') },
                 std::pair { localiza->editempresa, u"0000"_qs } }) {
            QStyleOptionFrame opcao;
            opcao.initFrom(box);
            opcao.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, box);
            // Takes the width inside the frame and subtracts 2 pixels on each side for the margin
            // that a line edit keeps around its text. Comparing the outer width would accept a box
            // that still cuts off the last character.
            const int livre = box->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, box).width() - 2 * 2;
            EXPECT_GE(livre, box->fontMetrics().horizontalAdvance(texto)) << box->objectName().toStdString();
        }
        // Model rows count from zero, so row 2 is account 218810200, listed after 21881 and
        // 218810100.
        const QRect linha = localiza->gridpesquisa->visualRect(localiza->gridpesquisa->model()->index(2, 0));
        QTest::mouseClick(localiza->gridpesquisa->viewport(), Qt::LeftButton, {}, linha.center());
        localiza->resize(1000, 500);
        fotografa(*localiza, QStringLiteral("localiza"));
        QTest::mouseClick(localiza->botaoOk(), Qt::LeftButton);
    });
    QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(
        listadas, QStringList({ QStringLiteral("21881"), QStringLiteral("218810100"), QStringLiteral("218810200") }));
    EXPECT_EQ(tela.EdContaContabil->text(), QStringLiteral("218810200"));

    tela.DataFim->setDateValue(QDate(2026, 3, 31));
    fotografa(tela, QStringLiteral("passivo"));
    QTest::mouseClick(tela.BtnImprimir, Qt::LeftButton);
    ASSERT_EQ(impressoes, 1);
    EXPECT_EQ(botoesAtivos.filter(QStringLiteral("-")).size(), 3) << botoesAtivos.join(u' ').toStdString();
    // Only the picked account is printed, with its credit of 45. The other account's 30 would
    // raise the sum to 75,00 if the filter were lost.
    EXPECT_EQ(documento.pages.at(0).textsOf(QStringLiteral("txtBalco")), QStringList { QStringLiteral("218810200") });
    EXPECT_EQ(documento.pages.at(0).textsOf(QStringLiteral("vSomaUG")), QStringList { QStringLiteral("45,00") });
    EXPECT_EQ(titulo, QStringLiteral("PASSIVO FINANCEIRO POR FONTE DE RECURSO"));
    EXPECT_TRUE(nomeDocumento.startsWith(u"PASSIVO FINANCEIRO POR FONTE DE RECURSO - "));
    EXPECT_TRUE(nomeDocumento.endsWith(u" - 31/03/2026")) << nomeDocumento.toStdString();
}

// Each screen opens on "Entidade" with the entity box to type in; "Consolidado" hides it.
TEST_F(TelasComparativos, TheScreensOpenOnEntidadeWithItsBox)
{
    TFrmCompReceitaAgrupada receita(*core::dm());
    TFrmCompDespesaAgrupada despesa(*core::dm());
    TFrmPassivoFonte passivo(*core::dm());
    for (QDialog *tela : std::initializer_list<QDialog *> { &receita, &despesa, &passivo }) {
        tela->show();
        auto *painel = tela->findChild<PainelEscopo *>();
        // The panel is used right below, so a screen without one must stop the test here.
        ASSERT_TRUE(painel);
        EXPECT_EQ(painel->indice(), 1);
        EXPECT_TRUE(painel->editempresa->isVisible());
        EXPECT_FALSE(painel->edgrupo->isVisible());
        QTest::mouseClick(painel->editempresa, Qt::LeftButton);
        QTest::keyClicks(painel->editempresa, QStringLiteral("2"));
        EXPECT_EQ(painel->entidade(), QStringLiteral("2"));
        QAbstractButton *consolidado = painel->REntidade->button(0);
        // Aims at the indicator, 6 pixels from the left edge. A radio button reacts on its
        // indicator and label only, and its centre can lie beyond them when the button is
        // stretched.
        QTest::mouseClick(consolidado, Qt::LeftButton, {}, QPoint(6, consolidado->height() / 2));
        EXPECT_FALSE(painel->editempresa->isVisible());
    }
}

// The application code is checked as a prefix when the user leaves a box. A prefix that matches
// passes silently; one that matches nothing gives a message and opens the look-up.
TEST_F(TelasComparativos, AnApplicationCodeNoneBeginsWithIsToldAndTheLookUpOpens)
{
    installation.load(QStringLiteral(R"(
INSERT INTO VINGRUPO (PK_VINGRUPO, DB, VINGRUPO, VINGRUPONOME) VALUES (-1, 1, '01', 'LIVRES');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 1, '01', '001', 'GERAL');
COMMIT;
)"));
    TFrmCompDespesaAgrupada tela(*core::dm());
    telaAtual = &tela;
    tela.show();
    // Every look-up that opens is counted and closed.
    int pesquisas = 0;
    // A repeating timer, because the look-ups open while the test is still inside a call and more
    // than one is expected. It rejects each one so that the blocked call can return.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (auto *pesquisa = qobject_cast<core::TFrmPesquisaVinculo *>(QApplication::activeModalWidget())) {
            ++pesquisas;
            pesquisa->reject();
        }
    });
    fecha.start(20);
    // Typing alone does not run the check, which belongs to leaving the box. The signal is sent by
    // hand, since the focus does not move here.
    const auto digita = [&](QLineEdit *caixa, const QString &texto) {
        caixa->clear();
        QTest::keyClicks(caixa, texto);
        // The user leaves the box.
        Q_EMIT caixa->editingFinished();
        QApplication::processEvents();
    };
    digita(tela.edVingrupo, QStringLiteral("01"));
    // "00" is a beginning of code 001 in group 01, so neither a message nor a look-up may follow.
    digita(tela.EdVinCodigo, QStringLiteral("00"));
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
    EXPECT_EQ(pesquisas, 0);

    digita(tela.EdVinCodigo, QStringLiteral("9"));
    digita(tela.edVingrupo, QStringLiteral("02"));
    // With a code in the box the message names the group and the code; for the unknown group it
    // names the group alone. The texts are compared letter by letter.
    EXPECT_EQ(installation.dialogs.texts(),
        QStringList(
            { QStringLiteral("Não existem vinculos iniciando com grupo \"01\" and subgrupo iniciando com \"9\""),
                QStringLiteral("Não existem vinculos iniciando com 02") }));
    EXPECT_EQ(pesquisas, 2);
}

// Leaving the entity box opens the entity look-up only for a code no entity has, not for one whose name is empty.
TEST_F(TelasComparativos, ChartOfAccountsLookUpTakesAnEntityWithAnEmptyName)
{
    installation.load(QStringLiteral(
        "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES (-9, 1, 7, '', 'T'); COMMIT;"));
    TFrmLocalizaPCASP localiza(*core::dm());
    localiza.show();
    // Entity 7 exists with an empty name, entity 9 does not exist. Testing the name for emptiness
    // would treat them alike and open the look-up for both.
    for (const auto &[codigo, abre] : { std::pair { QStringLiteral("7"), false }, { QStringLiteral("9"), true } }) {
        bool aberta = false;
        QTimer::singleShot(0, [&] {
            if (QWidget *pesquisa = QApplication::activeModalWidget()) {
                aberta = true;
                pesquisa->close();
            }
        });
        localiza.editempresa->setText(codigo);
        localiza.editempresaExit();
        // When no look-up opens, nothing has run the queued timer yet. It has to fire here, while
        // the flag it refers to still exists.
        QApplication::processEvents();
        EXPECT_EQ(aberta, abre) << codigo.toStdString();
    }
}

// Synthetic accounts red on a pale blue and the selected row white on dark blue; each activation lists the chart
// again from the database.
TEST_F(TelasComparativos, ChartOfAccountsLookUpColoursSyntheticAccountsAndListsAgainOnEachActivation)
{
    TFrmLocalizaPCASP localiza(*core::dm());
    localiza.resize(1000, 500);
    localiza.show();
    // The window is made active first, since activation is what makes the look-up list the chart,
    // and the second half of the test depends on it happening again.
    QApplication::setActiveWindow(&localiza);
    auto *grade = localiza.gridpesquisa;
    ASSERT_EQ(grade->model()->rowCount(), 3);
    // Selects the third row, so that the picture taken next shows a synthetic, an ordinary and a
    // selected row side by side.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(2, 0)).center());
    const QImage imagem = grade->viewport()->grab().toImage();
    // Samples one pixel inside the top left corner of a cell in column 2, where the background
    // shows and no letter is likely to be hit.
    const auto fundo = [&](int linha) {
        const QRect celula = grade->visualRect(grade->model()->index(linha, 2));
        return imagem.pixelColor(celula.left() + 1, celula.top() + 1);
    };
    EXPECT_EQ(fundo(0), QColor(0xD9, 0xEC, 0xEC)); // 21881, synthetic
    EXPECT_EQ(fundo(1), QColor(247, 247, 239)); // an analytic account on its stripe
    EXPECT_EQ(fundo(2), QColor(0x00, 0x40, 0x80)); // the selected row

    // A search narrows the list; coming back to the look-up lists every account again, a new one included.
    localiza.Editnome->setText(QStringLiteral("INSS"));
    QTest::mouseClick(localiza.btnprocura, Qt::LeftButton);
    EXPECT_EQ(grade->model()->rowCount(), 1);
    installation.load(QStringLiteral("INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, N4, TITCO, TIPO) VALUES (-4, "
                                     "1, '218810300', '21881', 'ISS RETIDO', 'A'); COMMIT;"));
    QWidget outra;
    outra.show();
    // Activating a window that is already active changes nothing, so another window takes over
    // first and the look-up is then activated anew.
    QApplication::setActiveWindow(&outra);
    QApplication::setActiveWindow(&localiza);
    // Three accounts from the fixture and the new one. The name box still holds "INSS", so the
    // fresh list must not be narrowed by the earlier search.
    EXPECT_EQ(grade->model()->rowCount(), 4);
}

/*
 * Drives the launcher that lists the models, and the Modelo 10 form on its own. A recording form
 * is registered under the class name of a real one, so when the launcher opens a row and fills its
 * fields, the recorder copies them into a list and returns without a modal loop. Tests click rows,
 * then read that list, the recorded dialogs or the definitions asked for. The registry has to be
 * filled before the launcher is built, since its rows reflect what is registered. The tests on
 * printing and layouts replace static hooks and put them back themselves.
 */
#include "launcherfixture.h"
#include "sessionuser.h"

#include "reports/d285/gui/umodelo10_d285.h"
#include "reports/d285/gui/uqz_anexos_285.h"
#include "reports/infra/gui/udefineassina.h"
#include "reports/infra/gui/urelatorio.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "core/text/akcriptografa.h"
#include "dateedit.h"
#include "platform/report/gui/reportviewer.h"
#include "radiogroup.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace reports::d285;
using platform::ui::Button;

namespace {

// What the launcher handed to the model form it opened.
struct Aberto
{
    // -1 differs from the valid entity 0, and the same holds for the signature choice below, so a
    // value that was not handed over shows up in a comparison.
    int CodEmp = -1;
    QString DtInicio, DtFim, DataRef, Delib, titulo;
    bool esq = false, cen = false, dir = false;
    int RgAssinaturas = -1;
};

// Derives from a real model form and so has the public fields the launcher fills. It writes into a
// list owned by the fixture, which must outlive it.
class FormRegistrado : public TFrmModelo10_D285
{
public:
    explicit FormRegistrado(QList<Aberto> &abertos)
        : m_abertos(abertos)
    {
    }
    int exec() override
    {
        // The fields are read at this moment, so the launcher has to set them before exec(). The
        // values are matched by position and must follow the order of the members of Aberto.
        m_abertos.append({ CodEmp, DtInicio, DtFim, DataRef, Delib, PnTitulo->text(), RegiaoESQ, RegiaoCEN, RegiaoDIR,
            RgAssinaturas });
        return Rejected;
    }

private:
    QList<Aberto> &m_abertos;
};

// One commitment of entity 2; the registered model form records what the launcher hands it.
class Lancador : public LauncherTest
{
protected:
    // The commitment names no entity itself; its FICHA 10 is the one that the DESDIS row gives to
    // entity 2.
    explicit Lancador(int ano = 2024)
        : LauncherTest(ano, QStringLiteral(R"(
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (-1, 1, 10, 2, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM) VALUES (-1, 1, 1, 10, '2024-03-01', 10);
)"))
    {
        // Comes before the launcher is created: a row whose class is not registered is shown
        // disabled.
        core::registraTela(QStringLiteral("TFrmModelo10_D285"),
            [this]() -> std::unique_ptr<QWidget> { return std::make_unique<FormRegistrado>(abertos); });
        tela = std::make_unique<TFrmAnexos285>(*core::dm());
        tela->show();
    }
    // Destroys the launcher while the list it reports into still exists. By member order alone the
    // list, declared after it, would go first.
    ~Lancador() override { tela.reset(); }

    // Clicks a row of the shown list (-1: below the rows) as the user does.
    void clica(int linha) { LauncherTest::clica(tela->listaAtiva(), linha); }

    std::unique_ptr<TFrmAnexos285> tela;
    QList<Aberto> abertos;
};

class Lancador2025 : public Lancador
{
protected:
    Lancador2025()
        : Lancador(2025)
    {
    }
};

} // namespace

TEST_F(Lancador, ShowsTheExercisesListEntitiesOfItsDatabaseAndTheYear)
{
    EXPECT_EQ(tela->PcPrincipal->currentWidget(), tela->Ts285_2024);
    EXPECT_FALSE(tela->PcPrincipal->isTabVisible(tela->PcPrincipal->indexOf(tela->Ts285_2025)));
    EXPECT_EQ(tela->PcPrincipal->tabText(tela->PcPrincipal->currentIndex()),
        QStringLiteral("Deliberação KAVO-QZ Nº 285/18 - Port. 015/2024"));
    QTreeWidget *lista = tela->List285_2024;
    ASSERT_EQ(lista->topLevelItemCount(), 21);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/2024"));
    EXPECT_EQ(lista->topLevelItem(9)->text(0), QStringLiteral("MODELO 4 - SIMPLIFICADO"));
    // Only the models this build has can be chosen.
    EXPECT_TRUE(lista->topLevelItem(2)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(lista->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
    // Neighbouring rows alternate between a tinted and a white background.
    EXPECT_EQ(lista->topLevelItem(0)->background(0).color(), QColor(0xE9, 0xF3, 0xE9));
    EXPECT_EQ(lista->topLevelItem(1)->background(0).color(), QColor(Qt::white));
    // Every row with the report image and the mark of a model not opened.
    for (int i : { 0, 2, 20 }) {
        EXPECT_FALSE(lista->topLevelItem(i)->icon(0).isNull()) << i;
        EXPECT_EQ(lista->topLevelItem(i)->checkState(0), Qt::Unchecked) << i;
    }

    QStringList itens;
    for (int i = 0; i < tela->CboEnt->count(); ++i)
        itens.append(tela->CboEnt->itemText(i));
    EXPECT_EQ(itens,
        QStringList(
            { QStringLiteral("00 - CONSOLIDADO"), QStringLiteral("01 - PREFEITURA"), QStringLiteral("02 - CAMARA") }));
    EXPECT_EQ(tela->CodEmp, 0);
    EXPECT_EQ(tela->DtInicio->DateText(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(tela->DtFim->DateText(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(tela->RgAssinaturas->itemIndex(), 1);
}

TEST_F(Lancador2025, OtherExercisesShowTheLaterList)
{
    EXPECT_EQ(tela->PcPrincipal->currentWidget(), tela->Ts285_2025);
    EXPECT_FALSE(tela->PcPrincipal->isTabVisible(tela->PcPrincipal->indexOf(tela->Ts285_2024)));
    // Index 20 is read from the 2025 list, where MODELO 11 stands; in the 2024 list that place
    // belongs to MODELO 10.
    EXPECT_EQ(tela->List285_2025->topLevelItem(20)->text(0), QStringLiteral("MODELO 11"));
}

TEST_F(Lancador, RowOpensItsModelWithPeriodEntityAndSignatureFlags)
{
    // The three flags are left, centre and right. With the centre one off, a mix-up between it and
    // either side is noticed.
    define(QStringLiteral("0"), true, false, true);
    clica(2);
    ASSERT_EQ(abertos.size(), 1) << ultimaMensagem().toStdString();
    const Aberto &a = abertos.first();
    EXPECT_EQ(a.CodEmp, 0);
    EXPECT_EQ(a.DtInicio, QStringLiteral("01/01/2024"));
    EXPECT_EQ(a.DtFim, QStringLiteral("31/12/2024"));
    EXPECT_EQ(a.DataRef, QStringLiteral("CIDADE 1/RJ, 31 de dezembro de 2024."));
    EXPECT_EQ(a.Delib, QStringLiteral("285_2022"));
    // The recorder is a Modelo 10 form whose own title reads "Modelo 10", so this text can only
    // have come from the row that was clicked.
    EXPECT_EQ(a.titulo, QStringLiteral("MODELO 03"));
    EXPECT_TRUE(a.esq);
    EXPECT_FALSE(a.cen);
    EXPECT_TRUE(a.dir);
    EXPECT_EQ(a.RgAssinaturas, 1);
    // Opening a model also writes the period to the session's globals, in the dotted and the
    // slashed spelling.
    EXPECT_EQ(core::DataInicialSQL, QStringLiteral("01.01.2024"));
    EXPECT_EQ(core::DataFinalRel, QStringLiteral("31/12/2024"));
    // Enter on the selected row opens it again.
    QTest::keyClick(tela->listaAtiva(), Qt::Key_Return);
    // Lets whatever the key press queued run before the openings are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(abertos.last().titulo, QStringLiteral("MODELO 03"));
    // Drops the opening made with Enter, so the counts 1 and 2 below speak of entity 2's two
    // attempts.
    abertos.removeLast();

    // An entity without a definition: "Yes" opens the definition screen instead, "No" the model without signatures.
    tela->CboEnt->setCurrentIndex(2);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the handler is called
    // directly.
    tela->CboEntChange();
    EXPECT_EQ(tela->CodEmp, 2);
    tela->RgAssinaturas->setItemIndex(0);
    installation.dialogs.queueAnswer(Button::Yes);
    clica(2);
    EXPECT_EQ(definicoes, QStringList({ QStringLiteral("2") }));
    // Still 1: answering "Yes" asked for the definition of entity 2 and opened no model.
    EXPECT_EQ(abertos.size(), 1);
    installation.dialogs.queueAnswer(Button::No);
    clica(2);
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(abertos.last().CodEmp, 2);
    EXPECT_FALSE(abertos.last().esq || abertos.last().cen || abertos.last().dir);
    EXPECT_EQ(abertos.last().RgAssinaturas, 0);
}

TEST_F(Lancador, MissingPeriodRowOrRightStopsBeforeAnyModelOpens)
{
    // With signatures defined for the consolidation, no question about them gets in the way of the
    // messages expected below.
    define(QStringLiteral("0"), true, true, true);
    tela->DtInicio->setDateValue(QDate());
    clica(2);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha a Referência Inicial!"));
    // Each refused value is restored before the next one is broken, so every message has a single
    // cause.
    tela->DtInicio->setDateText(QStringLiteral("01/01/2024"));
    tela->DtFim->setDateValue(QDate());
    clica(2);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Escolha a Referência Final!"));
    tela->DtFim->setDateText(QStringLiteral("30/06/2024"));

    clica(-1);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Relátorio Não Disponível!"));
    // A model this build does not have.
    clica(0);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Relátorio Não Disponível!"));

    // The session belongs to ANA from here to the end of the test. Row 2, opened by the fixture's
    // user elsewhere, is now refused.
    const SessionUser ana({ .login = QStringLiteral("ANA") });
    clica(2);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Usuário não tem permissão no módulo Contas"));

    // The other models need no module right.
    for (const QString &classe : { QStringLiteral("TFrmModelo04_Detalhe_D285_2023"),
             QStringLiteral("TFrmModeloBensPatrimoniaisImoveis_D285_2024") })
        core::registraTela(
            classe, [this]() -> std::unique_ptr<QWidget> { return std::make_unique<FormRegistrado>(abertos); });
    // Built anew because the launcher of the fixture was created before these two classes were
    // registered.
    tela = std::make_unique<TFrmAnexos285>(*core::dm());
    tela->show();
    clica(3);
    // Pins the model behind row 20, so a change in the list fails here and not as a puzzling count
    // below.
    ASSERT_EQ(tela->linhas(tela->listaAtiva()).at(20).MODELO, QStringLiteral("MODELO 10"));
    clica(20);
    EXPECT_EQ(abertos.size(), 2) << ultimaMensagem().toStdString();
}

TEST_F(Lancador, ModelFormPrintsThroughAFreshDataModuleAndEditsItsLayoutKey)
{
    QStringList impressos;
    // Keeps four texts of the layout, joined by "|", in place of a printed page; one string then
    // checks the title, the period, the reference date and the entity name.
    reports::infra::TdmModelo::dispositivo = [&impressos](platform::report::Report &relatorio) {
        const platform::report::Layout &layout = relatorio.layout();
        impressos.append(layout.text(QStringLiteral("lblTit")) + u'|' + layout.text(QStringLiteral("LReferencia1"))
            + u'|' + layout.text(QStringLiteral("ppDtFinal2")) + u'|' + layout.text(QStringLiteral("ppEntidade2")));
    };
    QString chave;
    reports::infra::TdmRelatorios::gerenciador
        = [&chave](reports::infra::TdmRelatorios &, const QString &formulario, platform::report::Report &relatorio,
              platform::report::Report &) { chave = formulario + u'/' + relatorio.name(); };

    TFrmModelo10_D285 form;
    EXPECT_EQ(form.PnTitulo->text(), QStringLiteral("Modelo 10"));
    EXPECT_TRUE(form.RgParidade->isHidden());
    form.CodEmp = 2;
    // Not a calendar date, so the database refuses the statement and the error leaves the click
    // handler before the print hook is reached.
    form.DtInicio = QStringLiteral("99/99/2024");
    form.DtFim = QStringLiteral("31/12/2024");
    form.DataRef = QStringLiteral("CIDADE 1/RJ, 31 de dezembro de 2024.");
    form.Delib = QStringLiteral("285_2019");
    // A statement the database refuses ends the print with nothing printed; the form prints again afterwards.
    EXPECT_ANY_THROW(form.BtnImprimirClick());
    EXPECT_TRUE(impressos.isEmpty());
    // The same form object prints now, which shows that the failed attempt left nothing behind in
    // it.
    form.DtInicio = QStringLiteral("01/01/2024");
    form.BtnImprimirClick();
    EXPECT_EQ(impressos,
        QStringList({ QStringLiteral("MODELO 10 - QUADRO EVIDENCIANDO A CONSOLIDAÇÃO DOS DEMONSTRATIVOS CONTÁBEIS|"
                                     "Período: 01/01/2024 até 31/12/2024|CIDADE 1/RJ, 31 de dezembro de 2024.|"
                                     "CLIENTE 1") }));

    installation.dialogs.queueAnswer(Button::No);
    form.BtnLayoutClick();
    EXPECT_EQ(chave, QStringLiteral("DMMODELO10_D285/Relatorio"));
    // Both hooks refer to locals of this test and have to be removed before those go out of scope.
    reports::infra::TdmModelo::dispositivo = nullptr;
    reports::infra::TdmRelatorios::gerenciador = nullptr;
}

TEST_F(Lancador, AUserLimitedToSomeEntitiesSeesOnlyThoseWithoutTheConsolidation)
{
    // The rights tables hold the user's code encrypted, so the rows inserted below need it in that
    // form to match user 7.
    const QString cifrado = TAkCriptografa().TextToCriptoBin(QStringLiteral("7"));
    // The text is pasted between quotes in the SQL, where an apostrophe would end the literal
    // early.
    ASSERT_FALSE(cifrado.contains(u'\''));
    // Database 2's rights of the same user to entity 1 and its own entity 2 are not the session's.
    installation.load(QStringLiteral("INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, "
                                     "'%1', 2);"
                                     "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-2, 2, "
                                     "'%1', 1);"
                                     "INSERT INTO PERMISSAO (PK_PERMISSAO, DB, CODIGO, MODULO, OPCAO) VALUES (-1, 2, "
                                     "'%1', 'CONTAS_ENT', '1');"
                                     "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME, TIPO) VALUES "
                                     "(-4, 2, 2, 'OUTRA CAMARA', 'N', 2); COMMIT;")
                          .arg(cifrado));
    const SessionUser usuario({ .codigo = QStringLiteral("7"), .login = QStringLiteral("ANA") });
    // The user's rights are read for a new launcher; the one from the fixture was filled for
    // another user.
    tela = std::make_unique<TFrmAnexos285>(*core::dm());
    tela->show();
    // One entry where the unrestricted list has three; the consolidation is gone too, so the
    // launcher starts on entity 2 instead of 0.
    ASSERT_EQ(tela->CboEnt->count(), 1);
    EXPECT_EQ(tela->CboEnt->itemText(0), QStringLiteral("02 - CAMARA"));
    EXPECT_EQ(tela->CodEmp, 2);
}

TEST_F(Lancador, TheLayoutManagerOverModelo3ShowsItsFirstPageWithTheDataClosed)
{
    QString status;
    int paginas = 0;
    QStringList titulos;
    // Runs the real layout manager on the report it is given. Results are copied to the test's
    // locals because the manager is destroyed when the hook returns.
    reports::infra::TdmRelatorios::gerenciador
        = [&](reports::infra::TdmRelatorios &dm, const QString &formulario, platform::report::Report &relatorio,
              platform::report::Report &original) {
              reports::infra::TFRelatorio gerenciador(dm);
              gerenciador.Formulario = formulario;
              gerenciador.Relatorio = &relatorio;
              gerenciador.Rel_Original = &original;
              gerenciador.show();
              // "Incluir" stores the built-in layout; selecting it previews it.
              const auto pergunta = reports::infra::TFRelatorio::perguntaTexto;
              // Answers in place of the user: the name goes out through valor, and true stands for
              // a confirmed prompt.
              reports::infra::TFRelatorio::perguntaTexto = [](const QString &, const QString &, QString &valor) {
                  valor = QStringLiteral("Meu Modelo 3");
                  return true;
              };
              gerenciador.BtnNovoClick();
              QTreeWidget *lista = gerenciador.lista();
              // An item view receives its mouse events on the viewport, so the click goes there,
              // at the centre of the first row.
              QTest::mouseClick(
                  lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->topLevelItem(0)).center());
              paginas = gerenciador.visualizador()->pageCount();
              status = gerenciador.statusText();
              const platform::report::Document *documento = gerenciador.visualizador()->document();
              // Without a preview there is no document; titulos then stays empty and the
              // comparison fails without reading a null pointer.
              if (documento)
                  titulos = documento->pages[0].textsOf(QStringLiteral("lblCol") + QStringLiteral("EMPENHADO"));
              reports::infra::TFRelatorio::perguntaTexto = pergunta;
          };
    // Entity 1 has its signatures defined, so the layout button raises no question. The last
    // check, that no dialog was shown, depends on it.
    define(QStringLiteral("1"), true, true, true);
    TFrmModelo10_D285 form;
    form.CodEmp = 1;
    form.BtnLayoutClick();
    reports::infra::TdmRelatorios::gerenciador = nullptr;
    // The first page is laid out although no data is open, and its column title comes from the
    // layout.
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(status, u"Página 1 de 1");
    EXPECT_EQ(titulos, QStringList { u"Anexo 8 - Despesa"_qs });
    EXPECT_TRUE(installation.dialogs.messages().isEmpty()) << ultimaMensagem().toStdString();
}

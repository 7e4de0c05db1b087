/*
 * Runs stored report layouts through their whole life against a test installation. A table pairs a
 * label with a factory, and calling the factory builds a data module and lists its reports with
 * their layout keys. The single test walks that table report by report: it drives the layout
 * manager form and the modal designer as a user would, then builds a second module through the
 * same factory and checks that the stored default reaches its print. Rows are deleted after each
 * report, so one round does not see the layouts of the one before.
 */
#include "storedlayoutsfixture.h"

#include "reports/analysis/comparativos/udmcompdespesaagrupada.h"
#include "reports/analysis/comparativos/udmcompreceitaagrupada.h"
#include "reports/analysis/comparativos/udmpassivofonte.h"
#include "reports/analysis/educacao/udmdespesaseducacao.h"
#include "reports/analysis/restos/udmemprestos.h"
#include "reports/d277/anexos277.h"
#include "reports/d277/modelos21a33/udmmodelo25_d277.h"
#include "reports/d277/modelos21a33/udmmodelo26_d277.h"
#include "reports/d277/modelos21a33/udmmodelo29_d277.h"
#include "reports/d277/modelos21a33/udmmodelo30_d277.h"
#include "reports/d277/modelos21a33/udmmodelo31_d277.h"
#include "reports/d277/modelos21a33/udmmodelo33_d277.h"
#include "reports/d277/udmd200.h"
#include "reports/d277/udmmodelo20_d277.h"
#include "reports/d277/udmmodelo2_d277.h"
#include "reports/d277/udmmodelocancrestos_d277.h"
#include "reports/d285/udmmodelo04_d285_2023.h"
#include "reports/d285/udmmodelo09_d285.h"
#include "reports/d285/udmmodelo10_d285.h"
#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/d285/udmmodelocancrestos_d285.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/d285/udmmodelodispfinanceiras_d285_2023.h"
#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/d285/udmmodeloroyaltiespresal_d285_2023.h"
#include "reports/infra/gui/urelatorio.h"
#include "reports/infra/udmdefineassina.h"
#include "reports/infra/udmrelatorios.h"

#include "core/app/applicationcontext.h"
#include "platform/report/gui/layoutdesigner.h"
#include "platform/report/layoutformat.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::report;
using namespace Qt::StringLiterals;
using platform::ui::Button;

namespace {

// The reports a data module offers to the layout manager, each with its form key; the module lives in `dono`.
struct Relatorios
{
    // Type-erased owner: the pointer made by make_shared still destroys the real module type. The
    // Report pointers below are raw and do not keep the module alive, so this struct must outlive
    // their use.
    std::shared_ptr<void> dono;
    QList<std::pair<Report *, QString>> relatorios;
};

using Fabrica = std::function<Relatorios()>;

// Builds a factory for modules that list their own reports and keys. Nothing is constructed until
// the factory is called, which lets the table be filled at static initialisation, before the test
// has set up what core::dm() returns. Extra arguments are captured by value and handed to the
// constructor on each call; a context passed through std::cref is therefore shared, not copied,
// and must outlive the factory.
template <typename Modulo, typename... Args> Fabrica modelo(Args... args)
{
    return [args...] {
        auto modulo = std::make_shared<Modulo>(*core::dm(), reports::infra::dmAssinatura_KAVOQZ(), args...);
        Relatorios r { modulo, {} };
        for (const reports::infra::TdmModelo::RelatorioModelo &atual : modulo->relatorios())
            r.relatorios.append({ atual.relatorio, atual.chaveLayout });
        return r;
    };
}

// Variant for modules with a single public Relatorio and a key of their own. The report pointer
// points inside the module, so the module travels with it in the returned struct.
template <typename Modulo> Fabrica analitico()
{
    return [] {
        auto modulo = std::make_shared<Modulo>(*core::dm());
        return Relatorios { modulo, { { &modulo->Relatorio, modulo->chaveLayout() } } };
    };
}

// Must stay above the table: the factories there keep references to it, and objects in one source
// file are initialised in order of definition.
const reports::d277::ContextoAnexos277 lancador277;

// Every model of both launchers and every analysis report whose layouts may be stored.
const std::vector<std::pair<const char *, Fabrica>> casos {
    { "Modelo 1 (285)", modelo<reports::d285::TdmModelo09_D285>() },
    { "Modelo 3 (285)", modelo<reports::d285::TdmModelo10_D285>() },
    { "Modelo 4 (285)", modelo<reports::d285::TdmModelo04_D285_2023>() },
    { "Modelo 4 detalhe (285)", modelo<reports::d285::TdmModelo04_Detalhe_D285_2023>() },
    { "Modelo 5 (285)", modelo<reports::d285::TdmModeloDispFinanceiras_D285_2023>() },
    { "Royalties (285)", modelo<reports::d285::TdmRecursosRoyaltiesPreSal_D285_2023>() },
    { "Bens imóveis (285)", modelo<reports::d285::TdmModeloBensPatrimoniaisImoveis_D285_2024>() },
    { "Consórcios (285)", modelo<reports::d285::TdmModeloRepassesConsorcios_D285_2025>() },
    { "Cancelamento de restos (285)", modelo<reports::d285::TDmModeloCancRestos_D285>() },
    { "Cessão Onerosa 2024 (285)", modelo<reports::d285::TdmCessaoOnerosa_D285_2024>() },
    { "Cessão Onerosa 2025 (285)", modelo<reports::d285::TdmCessaoOnerosa_D285_2025>() },
    { "Modelo 2 (277)", modelo<reports::d277::TdmModelo2_D277>(std::cref(lancador277)) },
    { "Modelo 16 (277)", modelo<reports::d277::TdmModelo20_D277>(std::cref(lancador277)) },
    { "Cancelamento de restos (277)", modelo<reports::d277::TDmModeloCancRestos_D277>() },
    { "Anexo IX (200)", modelo<reports::d277::TdmD200_AnexoIX>(std::cref(lancador277)) },
    { "Pagamentos da educação (200)", modelo<reports::d277::TdmD200_Quadro>(std::cref(lancador277)) },
    { "Quadro A (200)", modelo<reports::d277::TdmD200_QuadroA>(std::cref(lancador277)) },
    { "Modelo 25 (277)", modelo<reports::d277::TdmModelo25_D277>() },
    { "Modelo 26 (277)", modelo<reports::d277::TdmModelo26_D277>() },
    { "Modelo 27 (277)", modelo<reports::d277::TdmModelo27_D277>() },
    { "Modelo 29 (277)", modelo<reports::d277::TdmModelo29_D277>() },
    { "Modelo 30 (277)", modelo<reports::d277::TdmModelo30_D277>() },
    { "Modelo 31 (277)", modelo<reports::d277::TdmModelo31_D277>() },
    { "Modelo 33 (277)", modelo<reports::d277::TdmModelo33_D277>() },
    { "Modelo 33 Quadro I (277)", modelo<reports::d277::TdmModelo33_QI_D277>() },
    { "Modelo 33 Quadro IV (277)", modelo<reports::d277::TdmModelo33_QIV_D277>() },
    { "Modelo 35 (277)", modelo<reports::d277::TdmModelo35_D277>() },
    { "Modelo 35 Quadro I (277)", modelo<reports::d277::TdmModelo35_QI_D277>() },
    { "Modelo 35 Quadro IV (277)", modelo<reports::d277::TdmModelo35_QIV_D277>() },
    { "Passivo por fonte", analitico<reports::analysis::TDmPassivoFonte>() },
    { "Comparativo da despesa", analitico<reports::analysis::TDmCompDespesaAgrupada>() },
    { "Comparativo da receita", analitico<reports::analysis::TDmCompReceitaAgrupada>() },
    { "Despesas com educação",
        [] {
            // Built by hand because the key is given here as a literal, where analitico() would
            // ask the module for it.
            auto modulo = std::make_shared<reports::analysis::TDmDespesasEducacao>(*core::dm());
            return Relatorios { modulo, { { &modulo->Relatorio, u"DmDespesasEducacao"_s } } };
        } },
    { "Restos a pagar",
        [] {
            auto modulo = std::make_shared<reports::analysis::TdmEmpRestos>(*core::dm());
            Relatorios r { modulo, {} };
            // These reports all share one key, so a layout left behind by one could turn up under
            // the next.
            for (Report *relatorio : modulo->relatoriosFixos())
                r.relatorios.append({ relatorio, u"FRMEMPRESTOS"_s });
            return r;
        } },
};

// A visible component of the page header or the title: what the designer moves.
QString componenteMovivel(const Layout &layout)
{
    // The page header is searched before the title and the first match wins. With a hidden header,
    // its components are passed over and the first visible, named, non-region component of the
    // title is returned.
    for (const Band *band : { &layout.pageHeader, &layout.title }) {
        for (const Component &component : band->components) {
            if (band->visible && component.visible && !component.name.isEmpty()
                && component.type != ComponentType::Region)
                return component.name;
        }
    }
    // Empty means that neither band has a candidate.
    return {};
}

// Replaces the form's text prompt with one that accepts at once and supplies a fixed layout name,
// so adding a layout does not wait for input. The hook is static and outlives the test, hence the
// reset in the destructor.
class LayoutsArmazenados : public StoredLayoutsFixture
{
protected:
    LayoutsArmazenados()
    {
        reports::infra::TFRelatorio::perguntaTexto = [](const QString &, const QString &, QString &valor) {
            valor = u"Meu layout"_s;
            return true;
        };
    }
    ~LayoutsArmazenados() override { reports::infra::TFRelatorio::perguntaTexto = nullptr; }
};

} // namespace

// Each report's layout is added ("Incluir"), edited in the designer (a component moved), saved, made the default
// and printed with it from a fresh instance of its data module.
TEST_F(LayoutsArmazenados, EveryReportsLayoutIsAddedEditedMadeTheDefaultAndPrinted)
{
    for (const auto &[nome, cria] : casos) {
        const Relatorios modulo = cria();
        for (qsizetype indice = 0; indice < modulo.relatorios.size(); ++indice) {
            const auto [relatorio, chave] = modulo.relatorios.at(indice);
            // Adds the case label and report name to failure messages, since the loop gives them
            // no other context.
            SCOPED_TRACE(std::string(nome) + " / " + relatorio->name().toStdString());
            const QString movido = componenteMovivel(relatorio->layout());
            const Component *original = relatorio->layout().component(movido);
            const bool movivel = original != nullptr;
            // The target is copied as a value before the designer runs, so later checks do not
            // depend on the original component. A rectangle at x 10, y 5 goes to x 11, y 5 with
            // its size unchanged.
            const QRectF destino = movivel ? original->rect.translated(1, 0) : QRectF();

            reports::infra::TFRelatorio gerenciador(reports::infra::dmRelatorios());
            gerenciador.Formulario = chave.toUpper();
            gerenciador.Relatorio = relatorio;
            gerenciador.Rel_Original = relatorio;
            gerenciador.show();
            gerenciador.BtnNovoClick();
            // Exactly one row is expected because the table was emptied after the previous report.
            // A failed ASSERT here leaves the whole test, so the remaining reports are not tried.
            ASSERT_EQ(gerenciador.lista()->topLevelItemCount(), 1);
            ASSERT_TRUE(gerenciador.selecionaLinha(0));

            bool designerAberto = false;
            // Queued before the edit button is clicked, because that click blocks in the modal
            // designer; the timer fires inside the designer's event loop. Capturing locals by
            // reference works since they live until the click has returned.
            QTimer::singleShot(0, [&] {
                auto *designer = qobject_cast<LayoutDesigner *>(QApplication::activeModalWidget());
                // Inside the lambda, a failed ASSERT only leaves the lambda. The flag set after it
                // lets the test body confirm that the designer was reached.
                ASSERT_NE(designer, nullptr);
                designerAberto = true;
                // A failed select is not reported here; it shows later, when the reloaded
                // component is not at the target.
                if (movivel && designer->select(movido))
                    designer->setSelectedGeometry(destino);
                QCoreApplication::processEvents();
                designer->findChild<QPushButton *>(u"btnSalvar"_s)->click();
            });
            // The answer has to be waiting before the click, as the save question is asked while
            // that call is still running.
            installation.dialogs.queueAnswer(Button::Yes);
            gerenciador.BtnAlterarClick();
            EXPECT_TRUE(designerAberto);
            EXPECT_EQ(installation.dialogs.texts(),
                QStringList { u"Deseja Salvar as Alterações feitas no Relatório Selecionado?"_s });
            // Forgets the save question, so that the check after printing sees only messages
            // raised from here on.
            installation.dialogs.clear();
            gerenciador.BtnPadraoClick();
            gerenciador.close();

            // A fresh module loads the stored default for its print: the moved component where the designer left it,
            // the pages drawn (its data closed).
            const Relatorios novo = cria();
            // The same index finds the same report because the factory lists them in the same
            // order each time. The reference is valid while the new module lives, to the end of
            // this round.
            Report &impresso = *novo.relatorios.at(indice).first;
            reports::infra::dmRelatorios().CarregarLayoutPadrao({ &impresso }, chave, impresso);
            if (movivel) {
                const Component *lido = impresso.layout().component(movido);
                ASSERT_NE(lido, nullptr);
                EXPECT_EQ(lido->rect, destino);
            }
            EXPECT_FALSE(impresso.renderLayout().pages.empty());
            // The streamed part is evaluated only when the expectation fails, so last() is not
            // called on an empty list.
            EXPECT_TRUE(installation.dialogs.texts().isEmpty()) << installation.dialogs.texts().last().toStdString();

            // Clears the whole table, not just this key, so that the next report's manager again
            // lists a single layout.
            installation.ownerConnection()->execute(u"DELETE FROM RB_RELATORIOS"_s);
        }
    }
}

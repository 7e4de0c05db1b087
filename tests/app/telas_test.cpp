#include "exercisedatabase.h"

#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "relationships/gui/uparametros.h"
#include "reports/analysis/comparativos/gui/ucompreceitaagrupada.h"
#include "reports/analysis/educacao/gui/udespesaseducacao.h"
#include "reports/analysis/restos/gui/uemp_resto.h"
#include "reports/d277/gui/uqz_anexos.h"
#include "reports/d277/modelos/gui/modelos277gui.h"
#include "reports/d285/gui/telasmodelosd285.h"
#include "reports/d285/gui/umodelosbalancetes285.h"
#include "reports/d285/gui/uqz_anexos_285.h"
#include "reports/infra/gui/frmmodelo.h"
#include "reports/infra/gui/urelatorio.h"
#include "sigfis/txt2019/gui/udelib248.h"
#include "sigfis/txt2019/gui/ugeraarquivotxt2019.h"
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// A 1366x768 display. The main window, maximized under a title bar of about 30 pixels, leaves its child windows
// the display less its group bar (230 wide), header (71 high) and status bar (about 22 high); a dialog has the
// display less its title bar.
const QSize areaDasFilhas(1366 - 230, 768 - 30 - 71 - 22);
const QSize areaDosDialogos(1366, 768 - 30);

QString fixtureScript(const QString &folder, const QString &name)
{
    QFile script(testsupport::fixturesDir() + u'/' + folder + u'/' + name);
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

// The demo installation: its exercise database, reference database and court tables, the master user.
class Telas : public ::testing::Test
{
protected:
    Telas()
    {
        const QStringList scripts = QDir(testsupport::fixturesDir() + QStringLiteral("/demo"))
                                        .entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
        for (const QString &script : scripts)
            installation.load(fixtureScript(QStringLiteral("demo"), script));
        const testsupport::TestDatabase &referencia = installation.addReferenceDatabase();
        const QStringList referencias = QDir(testsupport::fixturesDir() + QStringLiteral("/demo-reference"))
                                            .entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
        for (const QString &script : referencias)
            referencia.load(fixtureScript(QStringLiteral("demo-reference"), script));
        const QDir tabelas(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF"));
        for (const QString &tabela : tabelas.entryList(QDir::Files)) {
            QFile::remove(installation.tabdefFolder() + tabela);
            QFile::copy(tabelas.filePath(tabela), installation.tabdefFolder() + tabela);
        }
        // The screens' shared modules hang on the main window; its own screen is measured elsewhere.
        context.create({ QStringLiteral("kavoqz") }, [](core::Tdm &) { return std::make_unique<QObject>(); });
        core::dm()->CadCli->refreshConnection(1);
        core::UsuarioLogin = QStringLiteral("MASTER");
        core::UsuarioCodigo = QStringLiteral("1");
        core::limpaRegistroTelas();
        // As the program registers them.
        reports::infra::instalaTelasLayout();
        reports::d285::instalaTelasAnexos285();
        reports::d285::instalaTelasBalancetes285();
        reports::d285::instalaTelasModelosD285();
        reports::d277::instalaTelasAnexos277();
        reports::d277::instalaModelosDelib277();
        sigfis::xml2026::instalaTelaGerador2026();
        sigfis::xml2024::instalaTelaGerador2024();
        sigfis::txt2019::instalaTelaGerador2019();
        sigfis::txt2019::instalaTelaDelib248();
        relationships::instalaTelasRelacionamento();
        reports::analysis::instalaTelasComparativos();
        reports::analysis::instalaTelaRestosPagar();
        reports::analysis::instalaTelaDespesasEducacao();
    }
    ~Telas() override
    {
        core::limpaRegistroTelas();
        core::UsuarioLogin.clear();
        core::UsuarioCodigo.clear();
    }

    ExerciseInstallation installation { QDate::currentDate().year() };
    core::ApplicationContext context;
};

// The screens the main window opens as child windows.
QStringList filhas()
{
    QStringList classes;
    for (const core::BotaoPrincipal &botao : core::botoesPrincipal()) {
        if (botao.abertura == core::Abertura::FilhaMDI)
            classes += botao.telas;
    }
    return classes;
}

TEST_F(Telas, EveryScreenFitsA1366x768Display)
{
    const QStringList classes = core::telasRegistradas();
    ASSERT_GE(classes.size(), 10);
    for (const QString &classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        std::unique_ptr<QWidget> tela = core::criaTela(classe);
        // The annexes of the Deliberation-277 launcher open only from it.
        std::unique_ptr<QWidget> lancador;
        if (!tela) {
            lancador = core::criaTela(QStringLiteral("TfrmQZ_ANEXOS"));
            tela = core::criaTela(classe);
        }
        ASSERT_NE(tela, nullptr);
        // A model's option form gets the exercise and an entity from its launcher.
        if (auto *modelo = qobject_cast<reports::infra::TFrmModelo *>(tela.get())) {
            const QString ano = QString::number(QDate::currentDate().year());
            modelo->CodEmp = 1;
            modelo->DtInicio = QStringLiteral("01/01/") + ano;
            modelo->DtFim = QStringLiteral("31/12/") + ano;
            modelo->DataRef = modelo->DtFim;
        }
        if (filhas().contains(classe)) {
            // Maximized in the child area, title bar and all.
            QMdiArea area;
            area.resize(areaDasFilhas);
            QMdiSubWindow *janela = area.addSubWindow(tela.release());
            area.show();
            janela->showMaximized();
            QCoreApplication::processEvents();
            const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
            EXPECT_LE(minimo.width(), areaDasFilhas.width());
            EXPECT_LE(minimo.height(), areaDasFilhas.height());
            continue;
        }
        tela->show();
        QCoreApplication::processEvents();
        const QSize minimo = tela->minimumSizeHint().expandedTo(tela->minimumSize());
        EXPECT_LE(minimo.width(), areaDosDialogos.width());
        EXPECT_LE(minimo.height(), areaDosDialogos.height());
        EXPECT_LE(tela->width(), areaDosDialogos.width());
        EXPECT_LE(tela->height(), areaDosDialogos.height());
        tela->close();
    }
}

} // namespace

#include "exercisedatabase.h"
#include "sessionuser.h"

#include "app/programscreens.h"
#include "core/app/applicationcontext.h"
#include "core/app/principalregras.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "platform/data/clientdataset.h"
#include "platform/db/connection.h"
#include "relationships/gui/uparametros.h"
#include "relationships/udmunidademedida.h"
#include "reports/analysis/comparativos/gui/comparisonscreens.h"
#include "reports/analysis/educacao/gui/udespesaseducacao.h"
#include "reports/analysis/restos/gui/uemp_resto.h"
#include "reports/d277/anexos277.h"
#include "reports/d277/gui/screens277.h"
#include "reports/d285/anexos285.h"
#include "reports/d285/gui/screens285.h"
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
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>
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
        referencia = &installation.addReferenceDatabase();
        const QStringList referencias = QDir(testsupport::fixturesDir() + QStringLiteral("/demo-reference"))
                                            .entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name);
        for (const QString &script : referencias)
            referencia->load(fixtureScript(QStringLiteral("demo-reference"), script));
        // As the demo installs them: the lists of 2026 taken as those of the exercise's year.
        const QDir tabelas(testsupport::fixturesDir() + QStringLiteral("/demo/TABDEF"));
        const QByteArray ano = " ANO=\"" + QByteArray::number(QDate::currentDate().year()) + '"';
        for (const QString &tabela : tabelas.entryList(QDir::Files)) {
            QFile origem(tabelas.filePath(tabela));
            QFile destino(installation.tabdefFolder() + tabela);
            EXPECT_TRUE(origem.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
            destino.write(origem.readAll().replace(" ANO=\"2026\"", ano));
        }
        // The screens' shared modules hang on the main window; its own screen is measured elsewhere.
        context.create({ QStringLiteral("kavoqz") }, [](core::Tdm &) { return std::make_unique<QObject>(); });
        core::dm()->CadCli->refreshConnection(1);
        usuario.emplace(SessionUser::Fields { .codigo = QStringLiteral("1"), .login = QStringLiteral("MASTER") });
        core::limpaRegistroTelas();
        app::registerProgramScreens();
    }
    ~Telas() override { core::limpaRegistroTelas(); }

    ExerciseInstallation installation { QDate::currentDate().year() };
    const testsupport::TestDatabase *referencia = nullptr;
    core::ApplicationContext context;
    std::optional<SessionUser> usuario;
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
    // The demo session is no administrator: the budget-dates screen opens read-only and says so.
    const QHash<QString, QStringList> mensagens { { QStringLiteral("TfrmDateDesdis"),
        { QStringLiteral("O Usuário não ter permissão para editar registro!\nNecessário usuário nível 1 "
                         "(Administrador).") } } };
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
        EXPECT_EQ(installation.dialogs.newTexts(), mensagens.value(classe));
    }
}

// A form's own data module, as its print makes it.
struct DataModuleOf : reports::infra::TFrmModelo
{
    static QString className(reports::infra::TFrmModelo &form)
    {
        const std::unique_ptr<reports::infra::TdmModelo> module = (form.*(&DataModuleOf::criaDataModule))();
        int status = 0;
        char *name = abi::__cxa_demangle(typeid(*module).name(), nullptr, nullptr, &status);
        const QString demangled = QString::fromLatin1(name);
        std::free(name);
        return demangled.section(QStringLiteral("::"), -1);
    }
};

// Every model of the launchers' indexes opens the screen registered under the index's name, of the index's class,
// and a model form prints through the index's data module.
TEST_F(Telas, TheLaunchersIndexesNameTheirScreensAndDataModules)
{
    const std::unique_ptr<QWidget> lancador = core::criaTela(QStringLiteral("TfrmQZ_ANEXOS"));
    ASSERT_NE(lancador, nullptr);
    for (const reports::infra::LauncherEntry &modelo :
        reports::d285::launcherIndex285() + reports::d277::launcherIndex277()) {
        SCOPED_TRACE(modelo.caption.toStdString());
        const std::unique_ptr<QWidget> tela = core::criaTela(modelo.screen());
        ASSERT_NE(tela, nullptr) << modelo.screen().toStdString();
        if (modelo.form.isEmpty())
            continue;
        EXPECT_EQ(QString::fromLatin1(tela->metaObject()->className()).section(QStringLiteral("::"), -1), modelo.form);
        if (auto *form = qobject_cast<reports::infra::TFrmModelo *>(tela.get())) {
            EXPECT_EQ(DataModuleOf::className(*form), modelo.dataModule);
        }
    }
}

// Where the court lists the codes of a relationship.
enum class Lista { Tabdef, Referencia, Fixa };

struct Relacao
{
    const char *nome;
    const char *relacionados; // the related codes the demo database holds
    Lista lista;
    const char *origem; // the court-table file, or the SQL of the listed codes
    QStringList fixa = {};
    bool porDigitos = false; // compared by their digits
};

QString digitos(QString codigo)
{
    codigo.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return codigo;
}

// Each relationship screen of the demo shows related codes, and each of them is in the court's list.
TEST_F(Telas, TheDemoRelationshipsHoldCodesOfTheCourtLists)
{
    const QString ano = QString::number(QDate::currentDate().year());
    const QList<Relacao> relacoes = {
        { "fonte de recurso", "SELECT FONCODIGOKAVO FROM FONCODIGO", Lista::Tabdef, "FONTE_RECURSO_QZ_2013.XML", {},
            true },
        { "receita", "SELECT COD_KAVO FROM RECDIS", Lista::Tabdef, "ESP_RECEITA_QZ_2013.XML" },
        { "plano de contas", "SELECT CODIGO_KAVO FROM CONPLA_KAVO", Lista::Tabdef, "PLANO_CONTAS_QZ_2013.XML" },
        { "natureza da despesa", "SELECT COD_KAVO FROM TABCATEC", Lista::Tabdef, "QZ_DESPESA_2024.XML" },
        { "MSC plano", "SELECT CONTA_MATRIZ FROM CONPLA_KAVO_MATRIZ", Lista::Referencia,
            "SELECT CONTA FROM PLANO_KAVO WHERE UF = 'ZZ' AND ANO = :ANO" },
        { "MSC receita", "SELECT CONTA_MATRIZ FROM RECTAB", Lista::Referencia,
            "SELECT CODRE FROM TABRECEITA WHERE UF = 'ZZ' AND ANO = :ANO" },
        { "MSC despesa", "SELECT CONTA_MATRIZ FROM TABCATEC", Lista::Referencia,
            "SELECT CATEC FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO" },
        { "MSC entidade", "SELECT CONTA_MATRIZ FROM TABEMPRESA", Lista::Referencia,
            "SELECT ORGAO FROM ORGAO_STN WHERE ANO_INICIO <= :ANO AND (ANO_FIM IS NULL OR ANO_FIM >= :ANO)" },
        { "MSC função", "SELECT CONTA_MATRIZ FROM TABFUNCAOSUBFUNCAO", Lista::Referencia,
            "SELECT FS FROM FS_STN WHERE ANO_INICIO <= :ANO AND (ANO_FIM IS NULL OR ANO_FIM >= :ANO)" },
        { "unidade de medida PPA", "SELECT SIGLA_KAVO FROM PPA_CADUNIMEDIDA", Lista::Fixa, "",
            relationships::TDmUnidadeMedidaPPA::opcoesKavo() },
        { "unidade de medida", "SELECT SIGLA_KAVO FROM CADUNIMEDIDA", Lista::Fixa, "",
            relationships::TDmUnidadeMedida::opcoesKavo() },
    };
    const std::unique_ptr<platform::db::Connection> exercicio = installation.ownerConnection();
    platform::db::Connection referencias(referencia->params());
    const auto codigos = [](const platform::db::Rows &linhas) {
        QStringList lidos;
        for (const platform::db::Row &linha : linhas) {
            if (!linha.at(0).toString().trimmed().isEmpty())
                lidos << linha.at(0).toString();
        }
        return lidos;
    };
    for (const Relacao &relacao : relacoes) {
        SCOPED_TRACE(relacao.nome);
        QStringList listados = relacao.fixa;
        if (relacao.lista == Lista::Tabdef) {
            platform::data::ClientDataSet tabela;
            tabela.loadFromFile(installation.tabdefFolder() + QString::fromUtf8(relacao.origem));
            for (tabela.first(); !tabela.eof(); tabela.next()) {
                if (tabela.fieldByName(QStringLiteral("ANO")).asString() == ano)
                    listados << tabela.fieldByName(QStringLiteral("CODIGO")).asString();
            }
        } else if (relacao.lista == Lista::Referencia) {
            listados
                = codigos(referencias.select(QString::fromUtf8(relacao.origem), { { QStringLiteral("ANO"), ano } }));
        }
        if (relacao.porDigitos)
            std::transform(listados.begin(), listados.end(), listados.begin(), digitos);
        const QStringList relacionados = codigos(exercicio->select(QString::fromUtf8(relacao.relacionados)));
        EXPECT_FALSE(relacionados.isEmpty());
        for (const QString &codigo : relacionados)
            EXPECT_TRUE(listados.contains(relacao.porDigitos ? digitos(codigo) : codigo)) << codigo.toStdString();
    }
}

} // namespace

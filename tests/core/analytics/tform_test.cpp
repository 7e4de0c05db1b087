/*
 * Checks that showing a form reports a page view with the form's class name and puts the length
 * limit on its application-code edit. The fixture writes an ini file in a temporary folder,
 * installs that folder as the host environment, creates the process-wide analytics service and
 * points it at a recording server; the tests then show forms and read what arrived. Hits run in
 * the background, so mostra and TearDown wait until runningCount() is zero.
 */
#include "recordinghttpserver.h"
#include "sessionuser.h"

#include "core/analytics/googleanalytics.h"
#include "core/analytics/invoker.h"
#include "core/app/googleanalytics.h"
#include "core/config/configuracao.h"
#include "core/data/sessao.h"
#include "core/gui/intercept/tform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Forms of the tests; the names of the first two are on the exclusion list or differ from one only in case.
class TFrmFundo3 : public Intercept::TForm
{
};
class Tfrmaguarde : public Intercept::TForm
{
};
class TFrmTesteVista : public Intercept::TForm
{
public:
    int mostrado = 0;

protected:
    void FormShow() override { ++mostrado; }
};

class TFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ambiente.programFolder = m_pasta.filePath(QStringLiteral("MIRU_8/"));
        QDir().mkpath(m_ambiente.programFolder);
        escreveIni("G-ABCDE12345", "S");
        // The folder and the ini exist before the environment is installed, and the service is
        // created after it because its configuration file is named by core::miruIniFileName().
        m_escopo = std::make_unique<core::ScopedHostEnvironment>(m_ambiente);

        // The process-wide service of these tests: always online, sending to the test's own server.
        TGoogleAnalyticsEnvironment ambiente;
        ambiente.configurationFile = core::miruIniFileName();
        ambiente.isOnline = [] { return true; };
        TGoogleAnalytics::New(QStringLiteral("G-ABCDE12345"), QString(), ambiente);
        m_usuario.emplace(SessionUser::Fields { .login = QStringLiteral("JOAO") });
        apontaPara(m_servidor);
    }

    void TearDown() override
    {
        // A hit still running would carry over into the next test, as the count and the service
        // belong to the process.
        EXPECT_TRUE(QTest::qWaitFor([] { return TGoogleAnalyticsInvoker::runningCount() == 0; }, 15000));
    }

    void escreveIni(const QByteArray &id, const QByteArray &ativo)
    {
        QFile ini(m_ambiente.programFolder + QStringLiteral("MIRU.INI"));
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write("[MIRU]\r\nAno=2026\r\n[KAVOQZ]\r\nANALYTICS_ID_MEDICAO=" + id + "\r\nANALYTICS_ATIVO=" + ativo
            + "\r\n[analytics]\r\ncidade=Lages\r\nestado=SC\r\npais=Brasil\r\nfirst_open=N\r\n");
    }

    static void apontaPara(const RecordingHttpServer &servidor)
    {
        core::RetornaGoogleAnalytics()->URL(servidor.collectUrl());
    }

    // Shows and closes a form; the page views it queued have all ended afterwards.
    static void mostra(Intercept::TForm &form)
    {
        form.show();
        form.close();
        // ASSERT needs a function returning void, and its failure leaves only mostra, not the
        // calling test.
        ASSERT_TRUE(QTest::qWaitFor([] { return TGoogleAnalyticsInvoker::runningCount() == 0; }, 15000));
    }

    QStringList paginas() const
    {
        QStringList resultado;
        for (const auto &pedido : m_servidor.requests()) {
            EXPECT_EQ(pedido.parameter(QStringLiteral("dl")), pedido.parameter(QStringLiteral("dt")));
            resultado.append(pedido.parameter(QStringLiteral("dl")));
        }
        return resultado;
    }

    QTemporaryDir m_pasta;
    core::HostEnvironment m_ambiente;
    std::unique_ptr<core::ScopedHostEnvironment> m_escopo;
    RecordingHttpServer m_servidor;
    std::optional<SessionUser> m_usuario;
};

TEST_F(TFormTest, EveryShowOfAFormReportsItsClassUnlessExcluded)
{
    TFrmTesteVista vista;
    TFrmFundo3 fundo;
    Tfrmaguarde aguarde;
    EXPECT_EQ(vista.className(), QStringLiteral("TFrmTesteVista"));
    mostra(vista);
    mostra(vista);
    mostra(fundo);
    mostra(aguarde);
    ASSERT_TRUE(m_servidor.waitForRequests(3));
    // Gives a hit of the excluded TFrmFundo3 a last chance to be recorded: four shows must give
    // three page views.
    QCoreApplication::processEvents();
    QStringList vistas = paginas();
    vistas.sort();
    // 'F' sorts before 'f', so the two TFrmTesteVista entries come ahead of Tfrmaguarde.
    EXPECT_EQ(vistas, (QStringList { u"TFrmTesteVista"_qs, u"TFrmTesteVista"_qs, u"Tfrmaguarde"_qs }));
    EXPECT_EQ(vista.mostrado, 2);
    EXPECT_EQ(m_servidor.requests().first().parameter(QStringLiteral("uid")), QStringLiteral("JOAO"));
}

TEST_F(TFormTest, NoPageViewWhenSwitchedOffWithoutIdentifierOrForTheMaster)
{
    TFrmTesteVista vista;
    escreveIni("G-ABCDE12345", "N");
    EXPECT_NO_THROW(mostra(vista));
    escreveIni("", "S");
    EXPECT_NO_THROW(mostra(vista));
    escreveIni("G-ABCDE12345", "S");
    core::UsuarioLogin = QStringLiteral("MASTER");
    mostra(vista);
    core::UsuarioLogin.clear();
    // The fourth show has no login at all, which must be as silent as the master's.
    mostra(vista);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_servidor.requests().isEmpty());
    EXPECT_EQ(vista.mostrado, 4);
}

TEST_F(TFormTest, AFormShowsAtOnceWhileTheServerDoesNotAnswer)
{
    RecordingHttpServer mudo(RecordingHttpServer::Answer::Silent);
    apontaPara(mudo);
    TFrmTesteVista vista;
    QElapsedTimer relogio;
    relogio.start();
    vista.show();
    // The answer never comes, so a show that waited for it could not end within this limit.
    EXPECT_LT(relogio.elapsed(), 200);
    EXPECT_TRUE(vista.isVisible());
    ASSERT_TRUE(mudo.waitForRequests(1));
    vista.close();
    EXPECT_EQ(TGoogleAnalyticsInvoker::runningCount(), 1); // the hit still waits for its answer
    // The service outlives this test, so it is turned away from mudo before that server is
    // destroyed. The destructor of mudo then aborts the open socket, which lets the wait in
    // TearDown reach zero.
    apontaPara(m_servidor);
}

TEST_F(TFormTest, ApplicationCodeEditLimitedOnEveryShow)
{
    struct Componente
    {
        const char *nome;
        bool editavel;
    };
    struct Caso
    {
        const char *descricao;
        std::vector<Componente> componentes;
        const char *limitado; // the edit that gets the limit, none when empty
    };
    // The first row creates EDVINCOD before EDTVC and still expects EDTVC, so the order of the
    // searched names decides, not the order of creation. In the third row the QLabel EDITVINCCOD
    // is the match, and the search must not go on to the QLineEdit.
    const Caso casos[] = {
        { "first name found wins", { { "EDVINCOD", true }, { "EDTVC", true } }, "EDTVC" },
        { "names without regard to case", { { "edvincodigo", true } }, "edvincodigo" },
        { "first match lacks the property: no limit", { { "EDTVC", true }, { "EDITVINCCOD", false } }, "" },
        { "no application-code edit", { { "EDTOUTRO", true } }, "" },
    };
    for (const Caso &caso : casos) {
        TFrmTesteVista vista;
        QWidget *painel = new QWidget(&vista);
        for (const Componente &componente : caso.componentes) {
            QWidget *widget = componente.editavel ? static_cast<QWidget *>(new QLineEdit(painel)) : new QLabel(painel);
            widget->setObjectName(QString::fromLatin1(componente.nome));
            if (auto *edit = qobject_cast<QLineEdit *>(widget))
                edit->setMaxLength(10);
        }
        // The limit is put back to 10 after each check, so the second round proves that a later
        // show sets 4 again.
        for (int vez = 0; vez < 2; ++vez) {
            mostra(vista);
            for (QLineEdit *edit : vista.findChildren<QLineEdit *>()) {
                const bool limitado = edit->objectName() == QString::fromLatin1(caso.limitado);
                EXPECT_EQ(edit->maxLength(), limitado ? 4 : 10)
                    << caso.descricao << " " << edit->objectName().toStdString();
                edit->setMaxLength(10);
            }
        }
    }
}

} // namespace

/*
 * Drives the education spending screen through its own widgets and checks the dates it derives,
 * its button states and the messages it shows. A fixture loads a database for the wanted exercise,
 * opens a session and creates the screen through the registry. The static print hook hands each
 * report to the fixture in place of a device, so what happens in the middle of a run can be
 * recorded and checked once the click returns.
 */
#include "exercisedatabase.h"
#include "sessionuser.h"

#include "reports/analysis/educacao/gui/udespesaseducacao.h"

#include "core/app/applicationcontext.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/sessao.h"
#include "core/gui/mainwindow/registrotelas.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace reports::analysis;

namespace {

// The screen over an exercise database of database number 1, opened as the main window's button opens it.
class TelaEducacao : public ::testing::Test
{
protected:
    // Call it at the start of a test: until then the screen is null. The order matters: the
    // context connects to the installed database, and the screen must be registered before it can
    // be created by name.
    void abre(int ano, const QString &usuario = QStringLiteral("MASTER"))
    {
        installation = std::make_unique<ExerciseInstallation>(ano);
        installation->load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QString::number(ano))
            + QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, MNOME) VALUES "
                             "(-1, 1, 1, 'PREFEITURA', 'T');"));
        context = std::make_unique<core::ApplicationContext>();
        context->create({ QStringLiteral("kavoqz") });
        core::dm()->CadCli->refreshConnection(1);
        sessao.reset();
        sessao.emplace(SessionUser::Fields { .nome = usuario });
        registerScreensEducationSpending();
        // The hook is static and captures this fixture, so it outlives the test unless the
        // destructor clears it.
        TDmDespesasEducacao::dispositivo = [this](platform::report::Report &relatorio) { imprimiu(relatorio); };
        std::unique_ptr<QWidget> criada = core::criaTela(QStringLiteral("TFrmDespesasEducacao"));
        // The registry returns a plain widget; ownership passes to the typed pointer here.
        tela.reset(qobject_cast<TFrmDespesasEducacao *>(criada.release()));
        ASSERT_TRUE(tela);
        tela->show();
    }
    // The screen goes first, while the session, context and database it was opened on still exist.
    ~TelaEducacao() override
    {
        tela.reset();
        TDmDespesasEducacao::dispositivo = nullptr;
        core::limpaRegistroTelas();
    }

    // During the print: what the screen offers, and what a second press of its buttons does.
    void imprimiu(platform::report::Report &relatorio)
    {
        titulos.append(relatorio.layout().text(QStringLiteral("TITA")));
        // Recorded during the run, because the buttons are enabled again by the time the click
        // returns.
        botoesDuranteImpressao = { tela->BtnImprimir->isEnabled(), tela->btncancel->isEnabled() };
        // Called directly, since a disabled button would swallow a click. A nested print would add
        // a second title.
        tela->BtnImprimirClick();
        tela->reject();
        abertaDuranteImpressao = tela->isVisible();
    }

    // Months count from 1 and combo rows from 0: April, 4, is row 3.
    void escolhe(int mes) { tela->cboMes->setCurrentIndex(mes - 1); }

    // Members are destroyed in reverse order, so the database outlasts the context, session and
    // screen.
    std::unique_ptr<ExerciseInstallation> installation;
    std::unique_ptr<core::ApplicationContext> context;
    std::optional<SessionUser> sessao;
    std::unique_ptr<TFrmDespesasEducacao> tela;
    QStringList titulos;
    QList<bool> botoesDuranteImpressao;
    bool abertaDuranteImpressao = false;
};

} // namespace

TEST_F(TelaEducacao, OpensOnJanuaryAndGivesEachMonthItsDays)
{
    abre(2024);
    EXPECT_EQ(tela->cboMes->currentText(), QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(tela->SDtIni, QStringLiteral("'01.01.2024'"));
    EXPECT_EQ(tela->SDtFim, QStringLiteral("'31.01.2024'"));
    EXPECT_TRUE(tela->windowTitle().startsWith(QStringLiteral("Contas (")));
    EXPECT_FALSE(tela->BtnLayout->isVisible());
    escolhe(2);
    // 2024 is a leap year, so day 29 shows that the month's end follows the open exercise.
    EXPECT_EQ(tela->SDtFim, QStringLiteral("'29.02.2024'"));
    escolhe(12);
    EXPECT_EQ(tela->SDtIni, QStringLiteral("'01.12.2024'"));
    EXPECT_EQ(tela->SDtFim, QStringLiteral("'31.12.2024'"));
}

TEST_F(TelaEducacao, APrintKeepsTheButtonsOffUntilItEnds)
{
    abre(2024);
    escolhe(4);
    QTest::mouseClick(tela->BtnImprimir, Qt::LeftButton);
    // One print, of the chosen month; the second press and the cancel during the run did nothing.
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_TRUE(titulos.first().endsWith(QStringLiteral("PERÍODO: 04 - Abril")));
    EXPECT_EQ(botoesDuranteImpressao, QList<bool>({ false, false }));
    EXPECT_TRUE(abertaDuranteImpressao);
    EXPECT_TRUE(tela->BtnImprimir->isEnabled());
    EXPECT_TRUE(tela->btncancel->isEnabled());
    EXPECT_FALSE(tela->FdmDespesasEducacao);
    EXPECT_TRUE(installation->dialogs.texts().isEmpty()) << installation->dialogs.texts().join(u'\n').toStdString();
    // Cancel closes the screen without a run.
    QTest::mouseClick(tela->btncancel, Qt::LeftButton);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), QDialog::Rejected);
    EXPECT_EQ(titulos.size(), 1);
}

TEST_F(TelaEducacao, RefusedRunsShowTheirMessageAndPrintNothing)
{
    struct Case
    {
        int ano;
        QString usuario;
        // 0 stands for no month selected.
        int mes;
        QString mensagem;
    };
    const QList<Case> cases {
        // Every entity is summed: the consolidated permission is needed.
        { 2024, QStringLiteral("ANA"), 3,
            QStringLiteral("O Usuário não tem permissão de acesso a todas as unidades!") },
        { 2020, QStringLiteral("MASTER"), 3,
            QStringLiteral("O relatório de despesas com educação só está disponível a partir do exercício de 2021 "
                           "(exercício aberto: 2020).") },
        { 2024, QStringLiteral("MASTER"), 0, QStringLiteral("Selecione o mês!") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Torn down from the screen to the database before reopening, because abre builds the new
        // installation before its assignment would release the old one.
        tela.reset();
        context.reset();
        installation.reset();
        abre(c.ano, c.usuario);
        if (c.mes == 0)
            tela->cboMes->setCurrentIndex(-1);
        else
            escolhe(c.mes);
        QTest::mouseClick(tela->BtnImprimir, Qt::LeftButton);
        // The dialogs belong to this case's new installation, so earlier messages cannot appear;
        // titulos carries over, so one print in any case would show.
        EXPECT_EQ(installation->dialogs.texts(), QStringList { c.mensagem });
        EXPECT_TRUE(titulos.isEmpty());
        EXPECT_TRUE(tela->BtnImprimir->isEnabled());
    }
}

#include "screenfit.h"
#include "sessionuser.h"
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"
#include "windowmanager.h"

#include "gerador2024.h"
#include "geradorteste.h"
#include "telageradorteste.h"

#include "core/data/sessao.h"
#include "core/gui/overlays/aguarde.h"
#include "core/text/akcriptografa.h"
#include "platform/os/inifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;
using sigfis::xml2024::TfrmGeraArquivoXML2024;

namespace {

using testsupport::colunasVisiveis;
using testsupport::legenda;

class TelaGerador2024 : public Gerador2024<GeradorTeste>
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        sessao.emplace(SessionUser::Fields { .login = u"MASTER"_s });
    }
    void TearDown() override
    {
        tela.reset();
        GeradorTeste::TearDown();
    }

    TfrmGeraArquivoXML2024 &abre()
    {
        tela = std::make_unique<TfrmGeraArquivoXML2024>(*core::dm(), *core::DmFD());
        tela->escolhePasta = [](const QString &) { return QString(); };
        tela->show();
        QCoreApplication::processEvents();
        return *tela;
    }

    QStringList lista() const
    {
        QStringList nomes;
        for (int i = 0; i < tela->fileListPage().list()->count(); ++i)
            nomes << tela->fileListPage().list()->item(i)->text();
        return nomes;
    }

    // The user each test logs in as goes with it.
    std::optional<SessionUser> sessao;
    std::unique_ptr<TfrmGeraArquivoXML2024> tela;
};

// The plan files are a group of their own, kept in the settings as CKPPA.
TEST_F(TelaGerador2024, ThePlanFilesAreAGroupOfTheirOwn)
{
    {
        platform::os::IniFile ini(TfrmGeraArquivoXML2024::arquivoINI());
        ini.writeString(u"PCEQZ"_s, u"CKCONTABIL"_s, u"False"_s);
        ini.writeString(u"PCEQZ"_s, u"CKPPA"_s, u"False"_s);
    }
    TfrmGeraArquivoXML2024 &t = abre();
    EXPECT_EQ(t.objectName(), u"TfrmGeraArquivoXML2024"_s);
    EXPECT_EQ(t.title()->text(), u"Gerador XML -  2026"_s);
    ASSERT_NE(t.ckPPA, nullptr);
    EXPECT_EQ(t.ckOrcamento->text(), u"Orçamento"_s);
    EXPECT_EQ(lista(),
        QStringList({ u"RemessaAcaoOrcamentaria.XML"_s, u"RemessaDotacao.XML"_s, u"RemessaOrgao.XML"_s,
            u"RemessaPrevisaoDeReceita.XML"_s, u"RemessaPrograma.XML"_s, u"RemessaUnidadeOrcamentaria.XML"_s }));

    t.ckPPA->setChecked(true);
    EXPECT_EQ(lista().size(), 8);
    EXPECT_TRUE(lista().contains(u"RemessaPPAProgramaIndicador.XML"_s));
    t.ckOrcamento->setChecked(false);
    EXPECT_EQ(lista(), QStringList({ u"RemessaPPAPrograma.XML"_s, u"RemessaPPAProgramaIndicador.XML"_s }));
    t.ckContabil->setChecked(true);
    EXPECT_EQ(lista().size(), 39);
    t.close();

    const auto lida = sigfis::LeConfiguracaoGerador(platform::os::IniFile(TfrmGeraArquivoXML2024::arquivoINI()));
    EXPECT_EQ(lida.CKPPA, std::optional<bool>(true));
    EXPECT_FALSE(lida.CKORCAMENTO);
}

// The generation tab has no heading of its own (the 2026 screen's names its layout).
TEST_F(TelaGerador2024, TheGenerationTabHasNoHeading)
{
    TfrmGeraArquivoXML2024 &t = abre();
    for (const QLabel *rotulo : t.TabGeracao->findChildren<QLabel *>())
        EXPECT_FALSE(rotulo->text().startsWith(u"Gerador de Arquivos"_s)) << rotulo->text().toStdString();
}

// During a run the wait window has no caption, and a stop leaves the hidden "Imprimir" disabled until the run is
// over.
TEST_F(TelaGerador2024, AStopDuringARunEnablesImprimirOnlyAfterIt)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    TfrmGeraArquivoXML2024 &t = abre();
    QDir().mkpath(saida());
    t.inputs().period->setCurrentIndex(1);
    t.inputs().name->setText(u"ANA"_s);
    t.inputs().cpf->setText(u"12345678901"_s);
    t.inputs().folder->setText(saida());
    t.inputs().entity->setText(u"1"_s);
    t.inputs().unit->setText(u"1001"_s);
    bool parou = false;
    QString legenda = u"(nenhuma)"_s;
    bool imprimirDurante = true;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &t, [&] {
        if (!t.executando() || t.DMGeraXML().NomeARQ.isEmpty() || parou)
            return;
        parou = true;
        vigia.stop();
        for (Tfrmaguarde *aguarde : t.findChildren<Tfrmaguarde *>()) {
            if (aguarde->isVisible())
                legenda = aguarde->lblCaption->text();
        }
        t.stopButton()->click();
        imprimirDurante = t.errorPage().printButton()->isEnabled();
    });
    vigia.start(0);
    t.btnGeraArq->click();

    ASSERT_TRUE(parou);
    EXPECT_EQ(legenda, QString());
    EXPECT_FALSE(imprimirDurante);
    EXPECT_FALSE(t.executando());
    EXPECT_TRUE(t.errorPage().printButton()->isEnabled());
}

// A restricted user whose settings name an entity they may not use is refused even when the managing unit is one
// of theirs.
TEST_F(TelaGerador2024, ARestrictedUserIsRecheckedAtTheStartOfARun)
{
    TAkCriptografa crip;
    carrega(u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-1, 1, '%1', 'CAIO', '%2');"
            "INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, '%1', 2); COMMIT;"_s.arg(
                crip.TextToCriptoBin(u"7"_s), crip.TextToCriptoBin(u"SNN"_s)));
    const SessionUser usuario({ .codigo = u"7"_s, .codigoCripto = crip.TextToCriptoBin(u"7"_s), .login = u"CAIO"_s });

    TfrmGeraArquivoXML2024 &t = abre();
    QDir().mkpath(saida());
    t.inputs().period->setCurrentIndex(1);
    t.inputs().name->setText(u"ANA"_s);
    t.inputs().cpf->setText(u"12345678901"_s);
    t.inputs().folder->setText(saida());
    t.inputs().entity->setText(u"1"_s);
    t.inputs().unit->setText(u"1002"_s);
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(), QStringList({ u"A Entidade Contábil informada não está liberada para o usuário!"_s }));
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

// The fund-code look-up reads the session's database: the other database's row comes first with another code.
TEST_F(TelaGerador2024, TheCourtFundCodeOfAFundCode)
{
    carrega(u"INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGOKAVO) VALUES (1, 2, '1500', '999');"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGOKAVO) VALUES (2, 1, '1500', '100');"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGOKAVO) VALUES (3, 2, '1600', '999');"
            "COMMIT;"_s);
    TfrmGeraArquivoXML2024 &t = abre();
    EXPECT_EQ(t.DEVOLVE_FONTE(u"1500"_s), u"100"_s);
    EXPECT_EQ(t.DEVOLVE_FONTE(u"1600"_s), u"0"_s);
    EXPECT_EQ(t.DEVOLVE_FONTE(u"15'0"_s), u"0"_s);
}

} // namespace

// On the smallest screen the program serves (1366x768, under a window manager) the screen, a maximized child window
// of the main window, shows each of its pages whole, the error list's included.
TEST_F(TelaGerador2024, TheScreenAndItsErrorListAreShownWholeOnTheSmallestScreen)
{
    if (underWindowManager()) {
        TfrmGeraArquivoXML2024 &t = abre();
        QTabWidget *paginas = pagesShowing(t, t.errorPage().grid());
        ASSERT_NE(paginas, nullptr);
        EXPECT_EQ(cutOffAsChildWindow(t, paginas), QStringList());
    }
    alsoUnderWindowManager();
}

// From the screen's opening the status grid shows its four columns, the name titled "Arquivo", under the legend.
TEST_F(TelaGerador2024, TheStatusGridShowsItsFourColumnsFromTheStartAndTheLegendInItsOrder)
{
    auto &t = abre();
    EXPECT_EQ(colunasVisiveis(*t.GridArquivos), QStringList({ u"Icon"_s, u"Arquivo"_s, u"Data"_s, u"Tamanho"_s }));
    EXPECT_EQ(legenda(t),
        QStringList({ u"Dados incorretos no arquivo"_s, u"Gerado com Sucesso"_s, u"Nenhuma Informação Encontrada"_s,
            u"Preenchendo Arquivo"_s }));
}

// The demo installation's rows, dated in the current year.
class TelaGerador2024Demo : public TelaGerador2024
{
protected:
    void carregaSessao() override { carregaDemonstracao(); }
    int exercicio() const override { return QDate::currentDate().year(); }
};

// A month run whose files report problems ends with both progress bars full, also when its first file with rows
// came after the overall bar had passed its maximum (the demo's February: the budget files are empty; the
// commitments report the entity's missing expense authorizer).
TEST_F(TelaGerador2024Demo, ARunThatFoundErrorsEndsWithTheProgressBarsFull)
{
    carrega(u"UPDATE TABEMPRESA SET CPF_ORDENA = NULL WHERE EMPRESA = 1; COMMIT;"_s);
    TfrmGeraArquivoXML2024 &t = abre();
    QDir().mkpath(saida());
    t.inputs().period->setCurrentIndex(t.inputs().period->findText(u"02 - Fevereiro"_s));
    t.inputs().name->setText(u"ANA"_s);
    t.inputs().cpf->setText(u"12345678901"_s);
    t.inputs().folder->setText(saida());
    t.inputs().entity->setText(u"1"_s);
    t.inputs().unit->setText(u"1001"_s);
    t.btnGeraArq->click();

    EXPECT_EQ(dialogs.texts(),
        QStringList(
            { u"Geração concluída!"_s, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s }));
    EXPECT_EQ(t.GTodos->maximum(), 10);
    EXPECT_EQ(t.GTodos->value(), 10);
    EXPECT_GT(t.GParte->maximum(), 0);
    EXPECT_EQ(t.GParte->value(), t.GParte->maximum());
}

/*
 * Runs the TXT generator screen through its buttons, lists and keys and checks what the user is
 * left with: files, messages, saved settings, the status list and the error list. A typical test
 * writes the court tables and the database rows first, then opens the screen, fills the inputs and
 * clicks generate. The click returns only when the run has ended, so a test that acts during a run
 * queues a zero-delay timer before it. Closing the screen saves its settings to an INI file that
 * the next opening reads, and the logged-in user decides which file groups are offered.
 */
#include "screenfit.h"
#include "sessionuser.h"
#include "sigfis/txt2019/gui/uerros.h"
#include "sigfis/txt2019/gui/ugeraarquivotxt2019.h"
#include "sigfis/xml2024/gui/ugeraarquivoxml2024.h"
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"
#include "windowmanager.h"

#include "mdiframe.h"
#include "scopedenvironment.h"
#include "txtteste.h"

#include "controls/dateedit.h"
#include "core/config/configuracao.h"
#include "core/data/sessao.h"
#include "core/permissions/dmpermissao.h"
#include "core/text/akcriptografa.h"
#include "platform/os/inifile.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using sigfis::txt2019::TfrmGeraArquivoTXT2019;

namespace {

// Holds one screen at a time, built on the base fixture's generator object, which outlives the
// screen. That is why a test can read MesesGerados after a run, or open a second screen over the
// results of the first.
class TelaTxt : public TxtTeste
{
protected:
    void SetUp() override
    {
        TxtTeste::SetUp();
        // The user has to be logged in before abre() builds a screen, since the file groups are
        // already settled by the rights when it returns.
        sessao.emplace(SessionUser::Fields { .login = u"MASTER"_s });
    }
    void TearDown() override
    {
        // The screen refers to the data module and to the generator of the base fixture, so it is
        // destroyed before they are taken down.
        tela.reset();
        TxtTeste::TearDown();
    }

    TfrmGeraArquivoTXT2019 &abre()
    {
        // The earlier screen is destroyed before the new one is built, so a reference from a
        // previous abre() must not be used after this call. A test that wants its settings kept
        // closes it first.
        tela.reset();
        tela = std::make_unique<TfrmGeraArquivoTXT2019>(*core::dm(), *txt2019);
        // The three hooks keep the test from waiting on a user or starting a program: the folder
        // choice comes back empty, and the list and the editor call are kept as text for the test
        // to compare.
        tela->escolhePasta = [](const QString &) { return QString(); };
        tela->mostraLista = [this](const QString &texto) { lista = texto; };
        tela->iniciaEditor = [this](const QString &programa, const QString &arquivo) {
            editor = programa + u" | "_s + arquivo;
            return true;
        };
        tela->show();
        QCoreApplication::processEvents();
        return *tela;
    }

    // Every choice a run needs: entity 1, managing unit 1001, February, the output folder.
    void preenche()
    {
        // The folder is created here, so a test that finds it empty afterwards knows the run wrote
        // nothing into it.
        QDir().mkpath(saida());
        // Positions count from 0, so 1 is "02 - Fevereiro", the month in the folder names and
        // messages the tests expect.
        tela->inputs().period->setCurrentIndex(1);
        tela->inputs().name->setText(u"ANA"_s);
        tela->inputs().cpf->setText(u"12345678909"_s);
        tela->inputs().folder->setText(saida());
        tela->inputs().entity->setText(u"1"_s);
        tela->inputs().unit->setText(u"1001"_s);
    }

    // The screen ready for the every-month run over a database with one budget line.
    TfrmGeraArquivoTXT2019 &abreParaTodosOsMeses()
    {
        tabelasDoSigfis();
        carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '1', '1');"
                "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'GABINETE');"
                "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER) VALUES (1, 1, 1, 1, '02');"
                "COMMIT;"_s);
        TfrmGeraArquivoTXT2019 &t = abre();
        preenche();
        // This comes after preenche(), which would set the period back to February. Position 12 is
        // the thirteenth entry, the one after the twelve months.
        t.inputs().period->setCurrentIndex(12);
        return t;
    }

    // A run is refused when these tables are not found, as RefusesWithoutTheCourtTables shows. One
    // row for 2026 in each is enough to get past that check.
    void tabelasDoSigfis()
    {
        for (const char *arquivo :
            { "FONTE_RECURSO_QZ_2013.XML", "ESP_DESPESA_QZ_2013.XML", "ESP_RECEITA_QZ_2013.XML" })
            gravaTabela(QString::fromLatin1(arquivo), { { "2026", "1", "1" } });
    }

    // Counts over the list as it stands now: entries of a group that is switched off are not in
    // it, so they count neither as checked nor as unchecked.
    int marcados() const
    {
        int quantidade = 0;
        for (int i = 0; i < tela->fileListPage().list()->count(); ++i)
            quantidade += tela->fileListPage().list()->item(i)->checkState() == Qt::Checked ? 1 : 0;
        return quantidade;
    }

    // The user each test logs in as goes with it.
    std::optional<SessionUser> sessao;
    // Null after a test has handed the screen to another owner, by a move or by release(), until
    // the next abre(). The reset in TearDown then does nothing, so the screen is not deleted
    // twice.
    std::unique_ptr<TfrmGeraArquivoTXT2019> tela;
    QString lista;
    QString editor;
};

TEST_F(TelaTxt, OpensFromItsSettingsAndKeepsThemOnClose)
{
    {
        // The scope ends the writer before the screen opens and reads the same file.
        platform::os::IniFile ini(TfrmGeraArquivoTXT2019::arquivoINI());
        ini.writeString(u"PCEQZ"_s, u"NOME"_s, u"ANA"_s);
        ini.writeString(u"PCEQZ"_s, u"COMBOMES"_s, u"12"_s);
        ini.writeString(u"PCEQZ"_s, u"CKFINAN"_s, u"False"_s);
        // This key holds "-1" for a checked box where the group keys hold True or False. The close
        // below must write it back in the same form.
        ini.writeString(u"PCEQZ"_s, u"CKPARTIR01"_s, u"-1"_s);
        ini.writeString(u"PCEQZ"_s, u"CKORCAMENTO"_s, u"False"_s);
    }
    TfrmGeraArquivoTXT2019 &t = abre();
    EXPECT_EQ(t.title()->text(), u"S I G F I S  -  2026"_s);
    EXPECT_EQ(t.inputs().period->currentText(), u"13 - Até o mês finalizado"_s);
    EXPECT_TRUE(t.inputs().actsFromJanuary->isChecked());
    EXPECT_FALSE(t.Grupos[1]->isChecked());
    // Without the financial group: 26 of the 52 entries; the payroll entry of the works group stays unchecked.
    EXPECT_EQ(t.fileListPage().list()->count(), 26);
    EXPECT_EQ(marcados(), 25);
    // The box starts checked, so the first click clears every entry and the second checks them
    // again. It comes back to 25 and not 26 because checking all leaves the payroll entry out.
    t.fileListPage().checkAllBox()->click();
    EXPECT_EQ(marcados(), 0);
    t.fileListPage().checkAllBox()->click();
    EXPECT_EQ(marcados(), 25);

    // Switching the group on rebuilds the list at once, without reopening the screen: 26 entries
    // become 52.
    t.Grupos[1]->setChecked(true);
    EXPECT_EQ(t.fileListPage().list()->count(), 52);
    t.close();
    platform::os::IniFile ini(TfrmGeraArquivoTXT2019::arquivoINI());
    EXPECT_EQ(ini.readString(u"PCEQZ"_s, u"CKFINAN"_s), u"True"_s);
    EXPECT_EQ(ini.readString(u"PCEQZ"_s, u"CKPARTIR01"_s), u"-1"_s);
    // The XML generators' own group boxes are left as they were.
    EXPECT_EQ(ini.readString(u"PCEQZ"_s, u"CKORCAMENTO"_s), u"False"_s);
}

TEST_F(TelaTxt, TheRightsDecideTheFileGroups)
{
    TAkCriptografa crip;
    // Both the user's code and the rights are stored encrypted, and the session below is given the
    // same encrypted code as the row.
    carrega(
        u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-1, 1, '%1', 'BIA', '%2'); COMMIT;"_s.arg(
            crip.TextToCriptoBin(u"5"_s), crip.TextToCriptoBin(u"NSN"_s)));
    // Logs in over the MASTER user of SetUp and has to stay alive to the end of the test. Created
    // after abre(), it would come too late for the file groups.
    const SessionUser usuario({ .codigo = u"5"_s, .codigoCripto = crip.TextToCriptoBin(u"5"_s), .login = u"BIA"_s });
    TfrmGeraArquivoTXT2019 &t = abre();
    // DARIDOR only: the legal acts and the adjudications.
    for (int grupo = 0; grupo < 4; ++grupo)
        EXPECT_FALSE(t.Grupos[grupo]->isEnabled()) << grupo;
    EXPECT_TRUE(t.Grupos[4]->isChecked());
    EXPECT_TRUE(t.Grupos[5]->isChecked());
    EXPECT_EQ(t.fileListPage().list()->count(), 15);
}

// Each screen offers its own list of periods; the one saved is restored by its code, never by its place.
TEST_F(TelaTxt, ThePeriodSavedByOneGeneratorScreenIsTheOneTheNextOffers)
{
    enum class Tela { Xml2026, Xml2024, Txt };
    const auto abreTela = [this](Tela qual) -> std::unique_ptr<QWidget> {
        if (qual == Tela::Txt) {
            abre();
            // The screen is opened through the fixture to get its hooks, then handed to the caller
            // as a plain widget. This leaves tela null, so the next abre() does not destroy a
            // screen the caller still holds.
            return std::move(tela);
        }
        std::unique_ptr<QWidget> gerador;
        if (qual == Tela::Xml2026)
            gerador = std::make_unique<sigfis::xml2026::TfrmGeraArquivoXML2026>(*core::dm(), *core::DmFD());
        else
            gerador = std::make_unique<sigfis::xml2024::TfrmGeraArquivoXML2024>(*core::dm(), *core::DmFD());
        gerador->show();
        QCoreApplication::processEvents();
        return gerador;
    };
    const struct
    {
        Tela salva;
        QString escolhido;
        Tela abre;
        QString oferecido;
    } casos[] = {
        { Tela::Xml2026, u"01 - Janeiro"_s, Tela::Txt, u"01 - Janeiro"_s },
        { Tela::Txt, u"03 - Março"_s, Tela::Xml2026, u"03 - Março"_s },
        { Tela::Txt, u"13 - Até o mês finalizado"_s, Tela::Xml2024, u"13 - Até o mês finalizado"_s },
        { Tela::Xml2024, u"12 - Dezembro"_s, Tela::Txt, u"12 - Dezembro"_s },
        { Tela::Xml2026, u"OR - Orçamento"_s, Tela::Xml2024, u"OR - Orçamento"_s },
        // A period the other list does not hold leaves the choice to the user.
        { Tela::Xml2026, u"00 - Abertura"_s, Tela::Txt, QString() },
    };
    for (const auto &caso : casos) {
        const std::string nome = caso.escolhido.toStdString();
        std::unique_ptr<QWidget> primeira = abreTela(caso.salva);
        // The three screens are held here as QWidget, so the combo box is reached by its object
        // name, which they share.
        auto *mes = primeira->findChild<QComboBox *>(u"cboMes"_s);
        ASSERT_NE(mes, nullptr) << nome;
        // findText gives -1 for a text the list does not hold, which would clear the choice. The
        // assertion after it stops the test there instead of saving an empty period.
        mes->setCurrentIndex(mes->findText(caso.escolhido));
        ASSERT_EQ(mes->currentText(), caso.escolhido) << nome;
        // Closing is what saves the period. The first screen is then destroyed, so the second can
        // have learned of it only from the settings.
        primeira->close();
        primeira.reset();

        std::unique_ptr<QWidget> segunda = abreTela(caso.abre);
        EXPECT_EQ(segunda->findChild<QComboBox *>(u"cboMes"_s)->currentText(), caso.oferecido) << nome;
        segunda->close();
    }
}

// A session without the rights keeps the file groups disabled and unchecked; they are not its choice to save.
TEST_F(TelaTxt, ASessionWithoutRightsLeavesTheSettingsAsTheyWere)
{
    abre();
    preenche();
    // With one group unchecked the saved file differs from one with every group checked, so a
    // later close that wrote the groups afresh would show up in the comparison.
    tela->Grupos[2]->setChecked(false);
    tela->close();
    QFile arquivo(TfrmGeraArquivoTXT2019::arquivoINI());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray salvo = arquivo.readAll();
    arquivo.close();

    // Emptying the two globals leaves a session without a user, while the sessao object itself
    // stays in place. The screen opened next has no rights to go by.
    core::UsuarioLogin.clear();
    core::UsuarioCodigo.clear();
    abre();
    for (QCheckBox *grupo : tela->Grupos)
        EXPECT_FALSE(grupo->isChecked());
    tela->close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The whole text is compared, not single keys, so a key that was added, dropped or moved fails
    // the test as well.
    EXPECT_EQ(QString::fromLatin1(arquivo.readAll()), QString::fromLatin1(salvo));
}

TEST_F(TelaTxt, RefusesWithoutTheCourtTables)
{
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    t.BtnGeraArq->click();
    // The count is asserted and not just expected, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts().first().startsWith(u"Não Foi Localizado o Arquivo de Parâmetros \"FONTE DE RECURSO\"!"_s));
    // The refusal comes before any output: not even the folder of the month is created.
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

TEST_F(TelaTxt, RunsTheMonthListsTheFilesAndOpensOneInTheEditor)
{
    tabelasDoSigfis();
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '1', '1');"
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'GABINETE');"
            "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER) VALUES (1, 1, 1, 1, '02');"
            "COMMIT;"_s);
    {
        platform::os::IniFile miru(core::RetornaPastaConfiguracao(u"MIRU.INI"_s) + u"MIRU.INI"_s);
        // The editor comes from this setting. The path need not exist, since the fixture's hook
        // receives it and starts nothing.
        miru.writeString(u"KAVOQZ"_s, u"BLOCO_NOTAS"_s, u"/usr/bin/editor"_s);
    }
    TfrmGeraArquivoTXT2019 &t = abre();
    // The tester listens to the status list's model during the whole run and, in Fatal mode,
    // aborts as soon as the model breaks the rules, for example by inserting rows without
    // announcing them.
    QAbstractItemModelTester modelo(t.LstArqs->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    preenche();
    // The click clears the list, and the loop then checks one entry, so the run produces a single
    // file and row 0 of the status list can only be that one.
    t.fileListPage().checkAllBox()->click();
    for (int i = 0; i < t.fileListPage().list()->count(); ++i) {
        if (t.fileListPage().list()->item(i)->text() == u"ORGAO.TXT")
            t.fileListPage().list()->item(i)->setCheckState(Qt::Checked);
    }
    t.BtnGeraArq->click();
    ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.texts().first().startsWith(u"Operação Concluida com Sucesso!"_s));
    EXPECT_TRUE(t.BtnImportar->isEnabled());
    // Outside debug mode the SQL page is hidden and the run leaves it empty.
    EXPECT_TRUE(t.sqlMemo()->toPlainText().isEmpty());

    t.BtnImportar->click();
    // The list text pairs the file's name, with blanks before it, with the label of its step,
    // split by a bar.
    EXPECT_TRUE(lista.contains(u"           Orgao.txt|01. Orçamento/Órgão\n"_s)) << lista.toStdString();
    t.LstArqsDblClick(0);
    // The path is the output folder, a folder named after the month, and the file name as written
    // on disk, "Orgao.txt", where the choice list shows "ORGAO.TXT".
    EXPECT_EQ(editor, u"/usr/bin/editor | "_s + saida() + u"MENSAL (02 - Fevereiro)/Orgao.txt"_s);
}

// The status list follows the file being written: a list of more files than it can show ends at the last one.
TEST_F(TelaTxt, TheStatusListScrollsToTheFileBeingWritten)
{
    tabelasDoSigfis();
    // Only the other database's chart has court codes: this one's relationship is still empty.
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 2, '1', '1'); COMMIT;"_s);
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    // Each item is set directly because the check-all box would leave the payroll entry out.
    for (int i = 0; i < t.fileListPage().list()->count(); ++i)
        t.fileListPage().list()->item(i)->setCheckState(Qt::Checked);
    // Four row heights for the whole widget, its heading included, leave room for fewer than four
    // full rows. With more than eight files, asserted below, the first and the last can't be in
    // view together.
    t.LstArqs->setFixedHeight(t.LstArqs->verticalHeader()->defaultSectionSize() * 4);
    t.BtnGeraArq->click();
    // Every file over tables without their relationships: the run says what they lack, and ends.
    const QStringList mensagens = dialogs.newTexts();
    ASSERT_EQ(mensagens.size(), 4) << mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(mensagens.at(0).startsWith(u"Correlação do Plano de Contas desatualizado!"_s));
    EXPECT_TRUE(mensagens.at(1).startsWith(u"É necessário gerar as sequências de Conciliação."_s));
    EXPECT_TRUE(mensagens.at(2).startsWith(u"É necessário gerar as sequências de Regularização."_s));
    EXPECT_TRUE(mensagens.at(3).startsWith(u"Operação Concluida com Sucesso!"_s));

    const QAbstractItemModel &lista = *t.LstArqs->model();
    ASSERT_GT(lista.rowCount(), 8);
    // A cell in a hidden column has an empty rectangle, which intersects nothing. Measured there,
    // the last row would seem out of view and the first row would pass by accident.
    int coluna = 0;
    while (t.LstArqs->isColumnHidden(coluna))
        ++coluna;
    const QRect ultima = t.LstArqs->visualRect(lista.index(lista.rowCount() - 1, coluna));
    EXPECT_TRUE(t.LstArqs->viewport()->rect().intersects(ultima));
    // The first row has to be out of view too, or a list that never scrolled could pass.
    EXPECT_FALSE(t.LstArqs->viewport()->rect().intersects(t.LstArqs->visualRect(lista.index(0, coluna))));
}

TEST_F(TelaTxt, AMonthAfterTheDiaryLockIsReportedAsNotGenerated)
{
    tabelasDoSigfis();
    // The lock '01' closes the diary at the end of January, 31/01/2026 in the message, so the
    // February chosen by preenche() falls after it.
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '1', '1');"
            "UPDATE TABEMPRESA SET TRAVADIARIO = '01' WHERE EMPRESA = 1 AND DB = 1; COMMIT;"_s);
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    t.BtnGeraArq->click();
    // The whole list is compared: the notice stands alone, with no success message after it.
    EXPECT_EQ(dialogs.texts(),
        QStringList { u"O mês 02 - Fevereiro não foi gerado: o Diário da entidade está travado em 31/01/2026."_s });
}

TEST_F(TelaTxt, TheSpreadsheetsAskNeitherTheResponsibleNorTheFilesAndSayWhatTheMonthHeld)
{
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    // What is left is the period, the entity and the output folder, which is all the spreadsheets
    // ask for. The same blanks are there for both clicks below.
    t.inputs().name->clear();
    t.inputs().cpf->clear();
    t.inputs().unit->clear();
    t.fileListPage().checkAllBox()->click();
    t.BtnGeraXLS->click();
    EXPECT_EQ(dialogs.texts(), QStringList { u"Sem dados de Licitações e Dispensas para exportar!"_s });
    // A run that found nothing to export must still give the button back, since the second half of
    // the test clicks it again.
    EXPECT_TRUE(t.BtnGeraXLS->isEnabled());

    dialogs.clear();
    // The rows describe one process of February 2026, adjudicated on the 1st and approved on the
    // 2nd, with its item tied to the entity through the cost centre. Its modality 'INE9' does not
    // count among the bids, so that part still reports no data while the other one is exported.
    carrega(u"INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, DB, CODCCUSTO, DESTINO, EMPRESA) VALUES (1, 1, 'CC1', '01', 1);"
            "INSERT INTO CADLIC (PK_CADLIC, DB, NUMLIC, PROCLIC, MODLIC, DTADJ, DTHOM, EMPRESA)"
            " VALUES (1, 1, 1, '004/2026', 'INE9', '01.02.2026', '02.02.2026', 1);"
            "INSERT INTO CADPRO (PK_CADPRO, DB, NUMLIC, CODIF, ITEMP, CODCCUSTO) VALUES (1, 1, 1, 10, 1, 'CC1');"
            "COMMIT;"_s);
    // The screen was not reopened, so this click has to read the database afresh to see the new
    // rows.
    t.BtnGeraXLS->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ u"Sem dados de Licitações para exportar!"_s,
            u"Arquivos .XLS (EXCEL) Gerados Com Sucesso!\n\nArquivos Gerados em: "_s + saida() }));
}

// A stop in January ends the every-month run: February is not started, and the screen shows no outcome.
TEST_F(TelaTxt, CancelEndsTheWholeRunWithoutAnOutcome)
{
    TfrmGeraArquivoTXT2019 &t = abreParaTodosOsMeses();
    // Pressed while the first file's rows are read, under the wait window: the stop button answers, the run's
    // options do not.
    QTimer::singleShot(0, &t, [&t] {
        EXPECT_EQ(t.stopButton()->text(), u"Cancelar"_s);
        // The click is judged against the state just before it, so the check does not depend on
        // how the box happened to be set.
        const bool cheio = t.inputs().onlyFilled->isChecked();
        QTest::mouseClick(t.inputs().onlyFilled, Qt::LeftButton);
        EXPECT_EQ(t.inputs().onlyFilled->isChecked(), cheio);
        QTest::mouseClick(t.stopButton(), Qt::LeftButton);
        // Until the run has ended the generate buttons stay off: a click there would do nothing.
        EXPECT_FALSE(t.BtnGeraArq->isEnabled());
        EXPECT_FALSE(t.BtnGeraXLS->isEnabled());
    });
    t.BtnGeraArq->click();
    // Neither success nor failure is announced, as the user who pressed the button knows why the
    // run ended.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    // January is listed although it was stopped part way. What shows that the loop over the months
    // ended is the absence of February, here and as a folder.
    EXPECT_EQ(txt2019->MesesGerados, QStringList { u"01 - Janeiro"_s });
    EXPECT_FALSE(QDir(saida() + u"MENSAL (02 - Fevereiro)"_s).exists());
    // The same button cancels during a run and closes outside one, so after the stop it has to
    // read "Fechar" again, with the screen still open.
    EXPECT_EQ(t.stopButton()->text(), u"Fechar"_s);
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(t.BtnGeraArq->isEnabled());
}

// Closing the screen during a run stops the run, and the screen closes once it has stopped.
TEST_F(TelaTxt, ClosingDuringARunStopsItAndThenCloses)
{
    TfrmGeraArquivoTXT2019 &t = abreParaTodosOsMeses();
    // Starts as true so that the test fails if the timer never fires during the run.
    bool fechouDuranteExecucao = true;
    // close() returns false while the run goes on: the screen refuses the close for now, remembers
    // it and asks the run to stop.
    QTimer::singleShot(0, &t, [&] { fechouDuranteExecucao = t.close(); });
    t.BtnGeraArq->click();
    EXPECT_FALSE(fechouDuranteExecucao);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(txt2019->MesesGerados, QStringList { u"01 - Janeiro"_s });
    // The remembered close is carried out by the event loop once the run is over, so the events
    // are processed before looking.
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.isVisible());
}

// In the main window's workspace the same holds for the close button of the screen's frame, under the wait window.
TEST_F(TelaTxt, ClosingItsFrameDuringARunStopsItAndThenCloses)
{
    TfrmGeraArquivoTXT2019 &t = abreParaTodosOsMeses();
    QMdiArea area;
    area.resize(1000, 700);
    // The frame owns the screen from here on, which is why the fixture gives it up with release().
    // The reference t stays good until the frame is deleted.
    QMdiSubWindow *moldura = area.addSubWindow(tela.release());
    // With this attribute a frame that really closes is also deleted, so the guarded pointer below
    // turning null is the proof of the close.
    moldura->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    moldura->showMaximized();
    const QPointer<QMdiSubWindow> aberta(moldura);
    bool abertaDuranteExecucao = false;
    QTimer::singleShot(0, &t, [&] {
        clickFrameCloseButton(*moldura);
        // Deferred deletions would otherwise wait for a later turn of the loop. Delivering them
        // now makes a frame closed too early vanish here, during the run, where the next line
        // notices it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The guarded pointer is tested first, because moldura would dangle if the frame had been
        // deleted.
        abertaDuranteExecucao = aberta && moldura->isVisible();
    });
    t.BtnGeraArq->click();
    EXPECT_TRUE(abertaDuranteExecucao);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(txt2019->MesesGerados, QStringList { u"01 - Janeiro"_s });
    QCoreApplication::processEvents();
    // The close comes with the events processed above, and the deletion it asks for has to be
    // delivered on its own. After this t is gone and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}

TEST_F(TelaTxt, NoFileCheckedNamesThisScreensTab)
{
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    t.fileListPage().checkAllBox()->click();
    t.BtnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList { u"Nenhum arquivo foi marcado para gerar!\nMarque os arquivos na aba \"Escolha os TXTs\"."_s });
    // Besides naming the tab, the screen brings it to the front, and the tab's title has to match
    // the words of the message.
    EXPECT_EQ(t.pages()->currentWidget(), &t.fileListPage());
    EXPECT_EQ(t.pages()->tabText(t.pages()->currentIndex()), u"Escolha os TXTs"_s);
}

// Enter and Down go to the next input, Up to the previous one.
TEST_F(TelaTxt, KeysMoveBetweenTheInputs)
{
    TfrmGeraArquivoTXT2019 &t = abre();
    // focusWidget() reports the focus of the active window only, so the screen is made active
    // before the keys are sent.
    QApplication::setActiveWindow(&t);
    t.inputs().name->setFocus();
    QTest::keyClick(t.inputs().name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.inputs().cpf);
    QTest::keyClick(t.inputs().cpf, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), t.inputs().name);
    QTest::keyClick(t.inputs().name, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), t.inputs().cpf);
}

// The error grid draws the kind of each entry as a picture and shows the cell a key moved to; a screen opened again
// starts with an empty status list and keeps the error list.
TEST_F(TelaTxt, TheErrorsShowPicturesAndAReopenedScreenAnEmptyStatusList)
{
    tabelasDoSigfis();
    // A revenue line and its funding source make FONTE.TXT come out with an error, and that is
    // what fills the error grid here.
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '1', '1');"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 1, '0100', 'ORDINARIOS');"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONCODIGO, TOTOR, EXTRA) VALUES "
            "(1, 1, 1, 1, '1112', '0100', 100, 'N');"
            "COMMIT;"_s);
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    t.fileListPage().checkAllBox()->click();
    for (int i = 0; i < t.fileListPage().list()->count(); ++i) {
        if (t.fileListPage().list()->item(i)->text() == u"FONTE.TXT")
            t.fileListPage().list()->item(i)->setCheckState(Qt::Checked);
    }
    t.BtnGeraArq->click();
    ASSERT_EQ(
        dialogs.texts(), QStringList { u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s });
    ASSERT_GE(t.errorPage().grid()->model()->rowCount(), 1);
    int status = -1;
    // The column is looked up by its heading, "...", so the test does not depend on its place in
    // the model.
    for (int coluna = 0; coluna < t.errorPage().grid()->model()->columnCount(); ++coluna) {
        if (t.errorPage().grid()->model()->headerData(coluna, Qt::Horizontal).toString() == u"...")
            status = coluna;
    }
    ASSERT_GE(status, 0);
    // The picture leads the row, the sequence after it.
    const QHeaderView &titulos = *t.errorPage().grid()->horizontalHeader();
    // logicalIndex(0) is the model column drawn first. The header may show sections in another
    // order than the model's, so a fixed column number would not tell what the user sees.
    EXPECT_EQ(titulos.logicalIndex(0), status);
    EXPECT_EQ(t.errorPage().grid()->model()->headerData(titulos.logicalIndex(1), Qt::Horizontal).toString(), u"SEQ"_s);
    const QModelIndex celula = t.errorPage().grid()->model()->index(0, status);
    EXPECT_EQ(celula.data().toString(), u"E"_s);
    if (auto *delegado = qobject_cast<QStyledItemDelegate *>(t.errorPage().grid()->itemDelegateForColumn(status))) {
        // The model still holds the letter "E". The delegate returns no text for it, so the letter
        // is not drawn along with the picture.
        EXPECT_TRUE(delegado->displayText(celula.data(), QLocale()).isEmpty());
        // The cell is drawn with the errors' picture: it is not blank.
        QImage imagem(40, 24, QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        {
            // The painter has to be gone before the image is read, which is why it has a scope of
            // its own.
            QPainter pintor(&imagem);
            QStyleOptionViewItem opcao;
            opcao.rect = imagem.rect();
            delegado->paint(&pintor, opcao, celula);
        }
        // The image is 40 by 24 and was filled with white, so a pixel at (12, 12), halfway down,
        // can have another colour only if the delegate drew there.
        EXPECT_NE(imagem.pixelColor(12, 12), QColor(Qt::white));
    } else {
        ADD_FAILURE() << "the kind is drawn as its letter";
    }
    // Starting in the first column leaves room to move right. The text box is then compared with
    // the cell the key reached, and checked not to be empty so that two blanks can't pass as
    // equal.
    t.errorPage().grid()->setCurrentIndex(t.errorPage().grid()->model()->index(0, 0));
    QTest::keyClick(t.errorPage().grid(), Qt::Key_Right);
    EXPECT_EQ(t.errorPage().cell()->toPlainText(), t.errorPage().grid()->currentIndex().data().toString());
    EXPECT_FALSE(t.errorPage().cell()->toPlainText().isEmpty());

    EXPECT_EQ(t.LstArqs->model()->rowCount(), 1);
    t.close();
    TfrmGeraArquivoTXT2019 &outra = abre();
    // Both screens share one generator object. The status list belongs to a single screen's run
    // and starts empty, while the errors survive the screen that produced them.
    EXPECT_EQ(outra.LstArqs->model()->rowCount(), 0);
    EXPECT_GE(outra.errorPage().grid()->model()->rowCount(), 1);
}

// The error filter offers the files of this run only: a run without errors leaves "TODOS" alone.
TEST_F(TelaTxt, TheErrorFilterOffersOnlyThisRunsFiles)
{
    tabelasDoSigfis();
    carrega(u"INSERT INTO CONPLA_KAVO (PK_CONPLA_KAVO, DB, BALCO, CODIGO_KAVO) VALUES (1, 1, '1', '1');"
            "INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (1, 1, '02', '01', 'GABINETE');"
            "INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA, PODER) VALUES (1, 1, 1, 1, '02');"
            "INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 1, '0100', 'ORDINARIOS');"
            "INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, CODRE, FONCODIGO, TOTOR, EXTRA) VALUES "
            "(1, 1, 1, 1, '1112', '0100', 100, 'N');"
            "COMMIT;"_s);
    TfrmGeraArquivoTXT2019 &t = abre();
    preenche();
    t.fileListPage().checkAllBox()->click();
    // Sets every entry one way or the other, so the file of the earlier run does not stay checked
    // for the next one.
    const auto marcaSo = [&t](const QString &arquivo) {
        for (int i = 0; i < t.fileListPage().list()->count(); ++i) {
            QListWidgetItem *item = t.fileListPage().list()->item(i);
            item->setCheckState(item->text() == arquivo ? Qt::Checked : Qt::Unchecked);
        }
    };
    const auto escolhas = [&t] {
        QStringList textos;
        for (int i = 0; i < t.errorPage().files()->count(); ++i)
            textos << t.errorPage().files()->itemText(i);
        return textos;
    };
    marcaSo(u"FONTE.TXT"_s);
    t.BtnGeraArq->click();
    ASSERT_EQ(escolhas().size(), 2) << escolhas().join(u", "_s).toStdString();
    EXPECT_EQ(
        dialogs.newTexts(), QStringList { u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s });
    t.errorPage().files()->setCurrentIndex(1);

    marcaSo(u"ORGAO.TXT"_s);
    t.BtnGeraArq->click();
    const QStringList novas = dialogs.newTexts();
    ASSERT_EQ(novas.size(), 1) << novas.join(u'\n').toStdString();
    EXPECT_TRUE(novas.front().startsWith(u"Operação Concluida com Sucesso!"_s)) << novas.front().toStdString();
    EXPECT_EQ(escolhas(), QStringList { u"TODOS"_s });
    EXPECT_EQ(t.errorPage().files()->currentText(), u"TODOS"_s);
}

// The installation's debug switch file (a setting) shows the SQL page and the debug folder in the home folder.
TEST_F(TelaTxt, TheInstallationsDebugSwitchFile)
{
    TfrmGeraArquivoTXT2019 &normal = abre();
    EXPECT_FALSE(normal.pages()->isTabVisible(normal.pages()->indexOf(normal.sqlPage())));
    normal.close();

    QTemporaryDir pasta, casa;
    // HOME points to a temporary folder while this object lives, so the debug folder is not
    // created in the real home of whoever runs the tests.
    const testsupport::ScopedEnvironmentVariable home("HOME", QFile::encodeName(casa.path()));
    const QString chave = pasta.filePath(u"kavo_debug.config"_s);
    QFile arquivo(chave);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The file stays empty: its being there is what turns debug mode on, and it must exist before
    // the screen is opened.
    arquivo.close();
    {
        platform::os::IniFile miru(core::RetornaPastaConfiguracao(u"MIRU.INI"_s) + u"MIRU.INI"_s);
        miru.writeString(u"KAVOQZ"_s, u"ARQUIVO_DEBUG"_s, chave);
    }
    TfrmGeraArquivoTXT2019 &t = abre();
    EXPECT_TRUE(t.pages()->isTabVisible(t.pages()->indexOf(t.sqlPage())));
    EXPECT_EQ(t.inputs().folder->text(), casa.path() + u"/KAVO_QZ/"_s);
    // The screen does not just propose the folder but creates it, as the test itself never does.
    EXPECT_TRUE(QFileInfo(t.inputs().folder->text()).isDir());
}

// The printed list of files: every page numbered "Pag. xx de yy", long lines wrapped, "F I M" after the last line.
TEST(TextoImpresso, PagesAreNumberedAndTheLastEndsWithFim)
{
    sigfis::txt2019::TFrmErros janela;
    // The window takes its printed title from this property: with 2 it is "SEQUENCIA DE
    // IMPORTAÇÃO", checked further down.
    janela.setProperty("Tag", 2);
    QStringList linhas;
    for (int i = 1; i <= 9; ++i)
        linhas << u"linha %1"_s.arg(i);
    // At 10 characters a line these 25 wrap into 10, 10 and 5, so the text counts 9 + 3 = 12
    // printed lines.
    linhas << QString(25, u'x');
    janela.Memo->setPlainText(linhas.join(u'\n'));

    // The arguments are characters per line and lines per page. Twelve lines at 5 a page give
    // pages of 5, 5 and 2, and the last one has room for the closing mark.
    const auto paginas = janela.paginasImpressao(10, 5);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_EQ(paginas.at(0).numero, u"Pag. 01 de 03"_s);
    EXPECT_EQ(paginas.at(2).numero, u"Pag. 03 de 03"_s);
    EXPECT_EQ(
        paginas.at(0).linhas, (QStringList { u"linha 1"_s, u"linha 2"_s, u"linha 3"_s, u"linha 4"_s, u"linha 5"_s }));
    EXPECT_EQ(paginas.at(2).linhas, (QStringList { u"xxxxxxxxxx"_s, u"xxxxx"_s }));
    EXPECT_FALSE(paginas.at(1).fim);
    EXPECT_TRUE(paginas.at(2).fim);
    // A full last page: "F I M" goes on a page of its own.
    const auto cheia = janela.paginasImpressao(10, 4);
    ASSERT_EQ(cheia.size(), 4);
    EXPECT_EQ(cheia.at(2).linhas, (QStringList { u"linha 9"_s, u"xxxxxxxxxx"_s, u"xxxxxxxxxx"_s, u"xxxxx"_s }));
    EXPECT_FALSE(cheia.at(2).fim);
    EXPECT_TRUE(cheia.at(3).linhas.isEmpty());
    EXPECT_TRUE(cheia.at(3).fim);
    EXPECT_EQ(cheia.at(3).numero, u"Pag. 04 de 04"_s);
    EXPECT_EQ(janela.tituloImpressao(), u"SEQUENCIA DE IMPORTAÇÃO"_s);

    // Printed, one device page per page.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"lista.pdf"_s);
    {
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setResolution(300);
        // 300 short lines are more than two A4 pages can be expected to hold, whatever font the
        // machine has, so the test asks for at least three pages and not for an exact number.
        janela.Memo->setPlainText(QStringList(300, u"linha"_s).join(u'\n'));
        janela.imprime(escritor);
    }
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = arquivo.readAll();
    // The line break in the pattern keeps the "/Type /Pages" node of the page tree from being
    // counted as a page.
    EXPECT_GE(conteudo.count("/Type /Page\n"), 3) << conteudo.left(200).toStdString();
}

} // namespace

// On the smallest screen the program serves (1366x768, under a window manager) the screen, a maximized child window
// of the main window, shows each of its pages whole, the error list's included.
TEST_F(TelaTxt, TheScreenAndItsErrorListAreShownWholeOnTheSmallestScreen)
{
    // The sizes mean something only when a window manager is running, so without one this block is
    // skipped and only the call at the end is made.
    if (underWindowManager()) {
        TfrmGeraArquivoTXT2019 &t = abre();
        // The error grid serves as the landmark for finding the tab widget that holds it. A null
        // result means that no page shows the grid, and nothing could be measured.
        QTabWidget *paginas = pagesShowing(t, t.errorPage().grid());
        ASSERT_NE(paginas, nullptr);
        EXPECT_EQ(cutOffAsChildWindow(t, paginas), QStringList());
    }
    alsoUnderWindowManager();
}

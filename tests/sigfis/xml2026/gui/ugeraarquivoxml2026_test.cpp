/*
 * Drives the 2026 generator screen through its own widgets and checks what the user would meet:
 * message texts, visible pages, the saved settings and the files in the output folder. A test
 * loads its rows, opens the screen with abre(), fills the inputs by preenche() or by hand, and
 * then clicks btnGeraArq or calls a handler directly. Messages are read from the inherited dialogs
 * object. Rows and user globals that decide the rights have to be in place before abre(). The
 * look-ups are replaced by stubs that count their calls and act as if the user had cancelled.
 */
#include "screenfit.h"
#include "sessionuser.h"
#include "sigfis/xml2026/gui/ugeraarquivoxml2026.h"
#include "windowmanager.h"

#include "failingdevice.h"
#include "geradorteste.h"
#include "scopedenvironment.h"
#include "telageradorteste.h"

#include "controls/dateedit.h"
#include "core/data/sessao.h"
#include "core/gui/lookups/localiza.h"
#include "core/gui/overlays/aguarde.h"
#include "core/text/akcriptografa.h"
#include "platform/os/inifile.h"
#include "sigfis/frame/logerros.h"

#include <QApplication>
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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using sigfis::xml2026::TfrmGeraArquivoXML2026;

namespace {

using testsupport::colunasVisiveis;
using testsupport::legenda;

// Holds one screen at a time. preenche() and marcados() dereference tela, so abre() must have run
// before either of them.
class TelaGerador : public GeradorTeste
{
protected:
    void SetUp() override
    {
        GeradorTeste::SetUp();
        // The session is built after the base fixture is ready; being an optional, it stays empty
        // until this point.
        sessao.emplace(SessionUser::Fields { .login = u"MASTER"_s });
    }
    void TearDown() override
    {
        // The screen was built on core::dm() and core::DmFD(), so it goes before the base fixture
        // is torn down.
        tela.reset();
        GeradorTeste::TearDown();
    }

    TfrmGeraArquivoXML2026 &abre()
    {
        // The new screen is complete before the assignment destroys the one before it. A reference
        // kept from an earlier abre() dangles afterwards, so a test that opens twice has to take
        // the new one.
        tela = std::make_unique<TfrmGeraArquivoXML2026>(*core::dm(), *core::DmFD());
        // With an empty localizaEmpresa the screen runs a real modal dialog, which would block an
        // unattended test. The stub returns false, as a cancelled search does, and leaves the data
        // set pointer untouched.
        tela->localizaEmpresa = [this](platform::data::Dataset *&) {
            ++localizacoes;
            return false;
        };
        tela->localizaDestino = [this](QString &, QString &) {
            ++localizacoes;
            return false;
        };
        // An empty string stands for a folder dialog closed without a choice.
        tela->escolhePasta = [this](const QString &) {
            ++localizacoes;
            return QString();
        };
        tela->show();
        // Delivers the events posted by show(), so that layout and visibility are settled before a
        // test looks at the widgets.
        QCoreApplication::processEvents();
        return *tela;
    }

    // Every choice a run needs, for entity 1 and the period "OR".
    void preenche(const QString &pasta)
    {
        // The combo's index is not the month: month m stands at index m + 1. Index 4 reads "03 -
        // Março" in the settings test, and index 14 is period 13 in the closing-entries test.
        tela->inputs().period->setCurrentIndex(1);
        tela->inputs().name->setText(u"ANA"_s);
        tela->inputs().cpf->setText(u"12345678901"_s);
        tela->inputs().folder->setText(pasta);
        tela->inputs().entity->setText(u"1"_s);
        tela->inputs().unit->setText(u"1001"_s);
    }

    // Stores a user and makes it the current one. The row holds the code and the rights encrypted,
    // and UsuarioCodigoCripto gets the same encrypted code, so that rows keyed by it can be
    // matched. Call it before abre(), since a screen already open belongs to the earlier user.
    void usuario(const QString &codigo, const QString &login, const QString &permissoes)
    {
        TAkCriptografa crip;
        // One arg() call with three values replaces the markers in a single pass, so a "%2" that
        // happened to occur in the encrypted code would not be taken for a marker.
        carrega(
            u"INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, PERMISSAO) VALUES (-1, 1, '%1', '%2', '%3'); COMMIT;"_s
                .arg(crip.TextToCriptoBin(codigo), login, crip.TextToCriptoBin(permissoes)));
        core::UsuarioCodigo = codigo;
        core::UsuarioCodigoCripto = crip.TextToCriptoBin(codigo);
        core::UsuarioLogin = login;
    }

    // Counts the items that are fully checked; a partially checked one would not count.
    int marcados() const
    {
        int quantidade = 0;
        for (int i = 0; i < tela->fileListPage().list()->count(); ++i)
            quantidade += tela->fileListPage().list()->item(i)->checkState() == Qt::Checked ? 1 : 0;
        return quantidade;
    }

    // The user each test logs in as goes with it.
    std::optional<SessionUser> sessao;
    std::unique_ptr<TfrmGeraArquivoXML2026> tela;
    // Shared by the three stubs and not reset by abre(), so an expected number is the sum of the
    // look-ups since the test began.
    int localizacoes = 0;
};

TEST_F(TelaGerador, OpensFromItsSettingsAndKeepsThemOnClose)
{
    {
        // The inner block ends the writer's life before the screen reads the same file.
        platform::os::IniFile ini(TfrmGeraArquivoXML2026::arquivoINI());
        ini.writeString(u"PCEQZ"_s, u"NOME"_s, u"ANA"_s);
        // Stored as the combo's index, so 4 comes back as "03 - Março" and not as April.
        ini.writeString(u"PCEQZ"_s, u"COMBOMES"_s, u"4"_s);
        ini.writeString(u"PCEQZ"_s, u"COD_ENT"_s, u"1"_s);
        // With the budget group unticked its files are missing from the list, which therefore
        // starts at 37 entries.
        ini.writeString(u"PCEQZ"_s, u"CKORCAMENTO"_s, u"False"_s);
        ini.writeString(u"PCEQZ"_s, u"DATA"_s, u"02/01/2025"_s);
    }
    TfrmGeraArquivoXML2026 &t = abre();
    EXPECT_EQ(t.title()->text(), u"Gerador XML -  2026"_s);
    EXPECT_EQ(t.windowTitle(), u"Gerar Arquivos para o SIGFIS"_s);
    EXPECT_EQ(t.inputs().name->text(), u"ANA"_s);
    EXPECT_EQ(t.inputs().period->currentText(), u"03 - Março"_s);
    EXPECT_EQ(t.inputs().startDate->DateText(), u"02/01/2025"_s);
    EXPECT_FALSE(t.ckOrcamento->isChecked());
    EXPECT_EQ(t.fileListPage().list()->count(), 37);
    EXPECT_EQ(marcados(), 37);
    // The error and SQL pages exist from the start but keep their tabs hidden; a failed run shows
    // the first, debug mode the second.
    EXPECT_FALSE(t.pages()->isTabVisible(t.pages()->indexOf(&t.errorPage())));
    EXPECT_FALSE(t.pages()->isTabVisible(t.pages()->indexOf(t.sqlPage())));

    // Ticking the group refills the list at once: 37 + 8 budget files = 45.
    t.ckOrcamento->setChecked(true);
    EXPECT_EQ(t.fileListPage().list()->count(), 45);
    t.inputs().cpf->setText(u"98765432100"_s);
    // The file is read back after close(): the new CPF and the ticked group must be in it, and the
    // untouched period index and date must have survived the round trip.
    t.close();

    const sigfis::ConfiguracaoGerador lida
        = sigfis::LeConfiguracaoGerador(platform::os::IniFile(TfrmGeraArquivoXML2026::arquivoINI()));
    EXPECT_EQ(lida.CPF, u"98765432100"_s);
    EXPECT_EQ(lida.COMBOMES, 4);
    EXPECT_EQ(lida.DATA, u"02/01/2025"_s);
    EXPECT_TRUE(lida.CKORCAMENTO);
}

// Opens one screen per case and compares the file list, the state of the groups and the
// explanation beside them. Of the two users, "NNN" gets no files and "SNN" gets all 45.
TEST_F(TelaGerador, TheAccountingRightDecidesTheFileGroups)
{
    const struct
    {
        QString login, permissoes;
        int arquivos;
        bool habilitados;
        QString porque;
    } casos[] = { { u"ANA"_s, u"NNN"_s, 0, false, u"O usuário ANA não tem permissão para gerar estes arquivos."_s },
        { u"BIA"_s, u"SNN"_s, 45, true, QString() },
        // The program started by hand.
        { QString(), QString(), 0, false,
            u"Sessão sem usuário: abra o programa pelo sistema de contabilidade para gerar os arquivos."_s } };
    // Each user gets a code of its own, 5 for ANA and 6 for BIA, so the row left by the earlier
    // case does not match the later one.
    int codigo = 5;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.login.toStdString());
        // No row is added here; the three globals are emptied, although the rows of ANA and BIA
        // are still in the table.
        if (caso.login.isEmpty()) {
            core::UsuarioCodigo.clear();
            core::UsuarioCodigoCripto.clear();
            core::UsuarioLogin.clear();
        } else {
            usuario(QString::number(codigo++), caso.login, caso.permissoes);
        }
        TfrmGeraArquivoXML2026 &t = abre();
        EXPECT_EQ(t.fileListPage().list()->count(), caso.arquivos);
        EXPECT_EQ(t.ckContabil->isEnabled(), caso.habilitados);
        EXPECT_EQ(t.ckOrcamento->isChecked(), caso.habilitados);
        // Why no group can be chosen, beside the groups.
        auto *porque = t.findChild<QLabel *>(u"lblSemPermissao"_s);
        // Stops the test before the null pointer would be used.
        ASSERT_NE(porque, nullptr);
        // isHidden() tells whether the label itself was hidden; isVisible() would also be false
        // because of a parent or a tab that is not in front.
        EXPECT_EQ(porque->isHidden(), caso.porque.isEmpty());
        if (!caso.porque.isEmpty()) {
            EXPECT_EQ(porque->text(), caso.porque);
            // "Gerar" says the same, not to mark files on a list that has none.
            QDir().mkpath(saida());
            // All other inputs are valid and the folder exists, so the missing right is the only
            // reason left to refuse.
            preenche(saida());
            dialogs.clear();
            t.btnGeraArq->click();
            EXPECT_EQ(dialogs.texts(), QStringList { caso.porque });
            // Contrast with the refusal for an unmarked list, which does bring the file list to
            // the front.
            EXPECT_NE(t.pages()->currentWidget(), &t.fileListPage());
        }
    }
}

// A session without the rights keeps the file groups disabled and unchecked; they are not its choice to save.
TEST_F(TelaGerador, ASessionWithoutRightsLeavesTheSettingsAsTheyWere)
{
    abre();
    preenche(saida());
    // The first session leaves a mix of ticked and unticked groups in the file. If the second
    // session saved its own all-unticked groups, the bytes would differ.
    tela->ckOrcamento->setChecked(false);
    tela->close();
    QFile arquivo(TfrmGeraArquivoXML2026::arquivoINI());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray salvo = arquivo.readAll();
    arquivo.close();

    // Takes effect in the screen that the next abre() builds; the closed one still belongs to the
    // first session.
    usuario(u"5"_s, u"ANA"_s, u"NNN"_s);
    abre();
    EXPECT_FALSE(tela->ckContabil->isChecked());
    tela->close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so this compares the files byte by byte and still
    // prints readable text on failure.
    EXPECT_EQ(QString::fromLatin1(arquivo.readAll()), QString::fromLatin1(salvo));
}

TEST_F(TelaGerador, RefusalsWriteNothingAndFocusTheControl)
{
    TfrmGeraArquivoXML2026 &t = abre();
    t.inputs().name->clear();
    // Nothing has been filled in yet, but a single message is expected: the check stops at the
    // first missing input, which is the period.
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(), QStringList({ u"Escolha o Mês de Referência!"_s }));
    EXPECT_EQ(dialogs.messages().first().caption, u"Atenção"_s);
    // A refused run must not have saved the settings either.
    EXPECT_FALSE(QFile::exists(TfrmGeraArquivoXML2026::arquivoINI()));

    // A folder that does not exist opens the folder dialog.
    preenche(saida() + u"nao/existe/"_s);
    dialogs.clear();
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(), QStringList({ u"Local onde o Arquivo será gerado Inexistente!"_s }));
    // The refusal for the period opened no look-up, so this is the first one counted.
    EXPECT_EQ(localizacoes, 1);

    // With nothing marked the run is refused instead of ending "with success".
    QDir().mkpath(saida());
    t.inputs().folder->setText(saida());
    // The list opens with its files ticked, so one click on the box leaves none of them marked.
    t.fileListPage().checkAllBox()->click();
    dialogs.clear();
    t.btnGeraArq->click();
    // Has to hold before first() is called, which needs a list that is not empty.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(u"Nenhum arquivo foi marcado para gerar!"_s));
    EXPECT_EQ(t.pages()->currentWidget(), &t.fileListPage());
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

TEST_F(TelaGerador, AFolderThatCannotBeWrittenIsRefusedAsSuch)
{
    // Mounting needs rights that the test run may not have; in that case the test is skipped and
    // does not fail.
    testsupport::SmallFileSystem somenteLeitura(64 * 1024, true);
    if (!somenteLeitura.mounted())
        GTEST_SKIP() << "a read-only file system cannot be mounted here (needs root)";
    TfrmGeraArquivoXML2026 &t = abre();
    preenche(somenteLeitura.path());
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ u"Não é possível gravar no Local onde o Arquivo será gerado: sistema de arquivos somente para "
                      "leitura!"_s }));
    EXPECT_EQ(localizacoes, 1); // the folder dialog, to choose another one
    // active() is asked first, so recordCount() is reached only on an open data set. Either way no
    // file may have been started.
    EXPECT_FALSE(t.DMGeraXML().mtbGerando().active() && t.DMGeraXML().mtbGerando().recordCount() > 0);
}

TEST_F(TelaGerador, AWriterThatFailsShowsTheErrorLogWithItsEntry)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    preenche(saida());
    {
        // The court file fails; its partial text is kept.
        testsupport::ScopedWriteFailure cheio(100, u"/RemessaDotacao.xml"_s, 1);
        // Called directly and not through click(): an exception must not pass through Qt's signal
        // delivery, and here EXPECT_THROW can catch it. The simulated write failure ends with the
        // block, before the screen is examined.
        EXPECT_THROW(t.btnGeraArqClick(), platform::os::FileWriteError);
    }
    EXPECT_TRUE(t.pages()->isTabVisible(t.pages()->indexOf(&t.errorPage())));
    EXPECT_EQ(t.pages()->currentWidget(), &t.errorPage());
    EXPECT_TRUE(t.errorPage().printButton()->isVisible());
    EXPECT_TRUE(t.errorPage().printButton()->isEnabled());
    QAbstractItemModel &linhas = *t.errorPage().grid()->model();
    // The loop below reads row 0, so the row has to exist.
    ASSERT_EQ(linhas.rowCount(), 1);
    // The cells are joined into one text, so the check does not depend on which column names the
    // file.
    QStringList textos;
    for (int coluna = 0; coluna < linhas.columnCount(); ++coluna)
        textos << linhas.index(0, coluna).data().toString();
    // The partial text is kept under the added ".incompleto", and the log entry has to give that
    // full path.
    EXPECT_TRUE(textos.join(u'|').contains(saida() + u"RemessaDotacao.xml.incompleto"_s))
        << textos.join(u'|').toStdString();
    // The button must come back even though the handler was left by an exception; otherwise no
    // second run could be started.
    EXPECT_TRUE(t.btnGeraArq->isEnabled());
}

TEST_F(TelaGerador, AUserLimitedToSomeEntitiesRunsOnlyForTheirManagingUnits)
{
    // The right to generate is granted ("SNN"), so the refusal below can only come from the entity
    // limit.
    usuario(u"7"_s, u"CAIO"_s, u"SNN"_s);
    // The user's encrypted code is tied to entity 2 alone, while preenche() types unit 1001, which
    // belongs to entity 1.
    carrega(u"INSERT INTO SENHA_EMPRESA (PK_SENHA_EMPRESA, DB, CODIGO, EMPRESA) VALUES (-1, 1, '%1', 2); COMMIT;"_s.arg(
        core::UsuarioCodigoCripto));
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    preenche(saida());
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList(
            { u"A Unidade Gestora informada não pertence a uma Entidade Contábil liberada para o usuário!"_s }));
    EXPECT_TRUE(QDir(saida()).isEmpty());
}

TEST_F(TelaGerador, EntityAndDestinationFillTheScreen)
{
    // Database 2 gets a different mayor and a destination with the same code, so a query without
    // the DB filter would put 'OUTRO' or 'OUTRA BASE' on the screen. Clearing CODAUDESP leaves
    // entity 2 without a managing unit.
    carrega(u"UPDATE TABEMPRESA SET NOME_AUTORID = 'OUTRO', CPF_AUTORID = '999' WHERE DB = 2;"
            "UPDATE TABEMPRESA SET NOME_AUTORID = 'PREFEITO', CPF_AUTORID = '123.456.789-01', "
            "INIMANDATO_AUTORIDADE = '2025-01-01' WHERE DB = 1 AND EMPRESA = 1;"
            "UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE DB = 1 AND EMPRESA = 2;"
            "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (1, 2, '000000005', 'OUTRA BASE', 1);"
            "INSERT INTO DESTINO (PK_DESTINO, DB, COD, DESTI, EMPRESA) VALUES (2, 1, '000000005', 'ALMOXARIFADO', 1);"
            "COMMIT;"_s);
    TfrmGeraArquivoXML2026 &t = abre();
    // Filled in before the entity, so that the empty destination checked below proves that
    // changing the entity clears it.
    t.inputs().destination->setText(u"123"_s);
    t.inputs().entity->setText(u"1"_s);
    // setText() does not move the focus, so the exit handler is called by hand.
    t.EdEmpresaExit();
    EXPECT_EQ(t.inputs().entityName->text(), u"PREFEITURA MUNICIPAL"_s);
    EXPECT_EQ(t.inputs().name->text(), u"PREFEITO"_s);
    // The stored '123.456.789-01' loses its punctuation on the way to the screen.
    EXPECT_EQ(t.inputs().cpf->text(), u"12345678901"_s);
    EXPECT_EQ(t.inputs().startDate->DateText(), u"01/01/2025"_s);
    EXPECT_EQ(t.inputs().unit->text(), u"1001"_s);
    EXPECT_TRUE(t.inputs().destination->text().isEmpty());

    t.inputs().destination->setText(u"000000005"_s);
    t.EdDestinoExit();
    EXPECT_EQ(t.inputs().destinationName->text(), u"ALMOXARIFADO"_s);
    // No destination has this code, so leaving the edit opens the look-up, the first one counted
    // in this test.
    t.inputs().destination->setText(u"000000006"_s);
    t.EdDestinoExit();
    EXPECT_EQ(localizacoes, 1);

    // An entity without managing unit keeps the typed one and warns.
    t.inputs().entity->setText(u"2"_s);
    t.EdEmpresaExit();
    EXPECT_EQ(t.inputs().unit->text(), u"1001"_s);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().text, sigfis::AvisoUnidadeGestora());

    // A code that names no entity clears the edit and opens the look-up.
    for (const QString &codigo : { u"9"_s, u"1a"_s }) {
        // "9" is a number without an entity. "1a" begins like the existing entity 1 and must not
        // be accepted as it.
        t.inputs().entity->setText(codigo);
        t.EdEmpresaExit();
        EXPECT_TRUE(t.inputs().entity->text().isEmpty());
    }
    // One look-up for the destination and two for the entity codes.
    EXPECT_EQ(localizacoes, 3);
}

TEST_F(TelaGerador, TheEntityLookUpListsTheSessionsEntities)
{
    TfrmGeraArquivoXML2026 &t = abre();
    // Removes the stub, so this test meets the real dialog.
    t.localizaEmpresa = {};
    QStringList nomes;
    // Queued now and fired inside the dialog's own event loop, because EdEmpresaExit() does not
    // return while the dialog is open.
    QTimer::singleShot(0, [&nomes] {
        auto *pesquisa = qobject_cast<core::TFrmPesquisaEmpresa *>(QApplication::activeModalWidget());
        // ASSERT_NE returns from the lambda alone; nomes then stays empty and the comparison at
        // the end fails as well.
        ASSERT_NE(pesquisa, nullptr);
        for (pesquisa->cdsLocEmpresa.first(); !pesquisa->cdsLocEmpresa.eof(); pesquisa->cdsLocEmpresa.next())
            nomes << pesquisa->cdsLocEmpresa.fieldByName(u"NOME"_s).asString();
        // Ends the modal loop, which lets EdEmpresaExit() return to the test.
        pesquisa->reject();
    });
    // A code that names no entity opens the look-up.
    t.inputs().entity->setText(u"9"_s);
    t.EdEmpresaExit();
    EXPECT_EQ(nomes, QStringList({ u"CAMARA MUNICIPAL"_s, u"PREFEITURA MUNICIPAL"_s }));
}

TEST_F(TelaGerador, ARunFromTheScreenWritesTheFiles)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    // Typed without its final separator: the files still go into the folder.
    QString pasta = saida();
    // saida() ends with a separator. The message expected below shows it again, so the screen has
    // to put it back.
    pasta.chop(1);
    preenche(pasta);
    t.btnGeraArq->click();

    EXPECT_EQ(dialogs.texts(),
        QStringList(
            { u"Geração concluída!"_s, u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + saida() }));
    for (const char *nome : { "RemessaDotacao.xml", "RemessaOrgao.xml", "RemessaPrograma.xml",
             "RemessaAcaoOrcamentaria.xml", "RemessaUnidadeOrcamentaria.xml", "RemessaPPAPrograma.xml" })
        EXPECT_TRUE(existe(QString::fromLatin1(nome))) << nome;
    // After a run the stop button serves to close the screen, and its caption changes with it.
    EXPECT_EQ(t.stopButton()->text(), u"Fechar"_s);
    EXPECT_TRUE(t.btnGeraArq->isEnabled());
    EXPECT_FALSE(t.errorPage().printButton()->isVisible());
    EXPECT_EQ(t.GTodos->value(), t.GTodos->maximum());
    // At least one status row for each of the six files checked above; further files may be listed
    // too.
    EXPECT_GE(t.DMGeraXML().mtbGerando().recordCount(), 6);
}

TEST_F(TelaGerador, ClosingDuringARunStopsItAfterTheFileAndClosesThen)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    preenche(saida());
    // Starts as true, so the test also fails if the watcher never meets the expected file.
    bool fechouDurante = true;
    QTimer vigia;
    // click() returns only after the run, so this timer can fire in the meantime only because the
    // run processes events. With interval 0 it looks at the current file on each such turn.
    QObject::connect(&vigia, &QTimer::timeout, &t, [&] {
        if (t.DMGeraXML().NomeARQ == u"REMESSADOTACAO.XML") {
            vigia.stop();
            // close() is refused while the run is active and returns false, but the request is
            // remembered.
            fechouDurante = t.close();
        }
    });
    vigia.start(0);
    t.btnGeraArq->click();

    EXPECT_FALSE(fechouDurante);
    EXPECT_FALSE(t.executando());
    EXPECT_TRUE(existe(u"RemessaDotacao.xml"_s));
    EXPECT_FALSE(existe(u"RemessaPrograma.xml"_s));
    EXPECT_FALSE(dialogs.texts().contains(u"Geração concluída!"_s));
    // The postponed close reaches the window through the event loop, so it needs this turn before
    // visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(t.isVisible());
}

TEST_F(TelaGerador, PeriodThirteenNeedsTheClosingEntriesOfThisDatabase)
{
    // Database 2's closing entries for entity 1 come first: they do not close database 1's journal.
    carrega(u"INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, IE, UG) VALUES (1, 2, '1', 33, 1);"
            "INSERT INTO DESDIS (PK_DESDIS, DB, EMPRESA) VALUES (50, 1, 1);"
            "COMMIT;"_s);
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    preenche(saida());
    // Index 14 selects period 13.
    t.inputs().period->setCurrentIndex(14);
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ u"Não foram encontrados Lançamentos de Finalização!\nFinalize o Diário antes de gerar a "
                      "remessa 13."_s,
            u"Não foram encontrados Lançamentos de Finalização para Entidade: 1\nUnidade Gestora: 1001.\nFinalize o "
            "Diário antes de gerar a remessa 13."_s }));
    EXPECT_TRUE(QDir(saida()).isEmpty());

    carrega(u"INSERT INTO CONDIA_KAVO (PK_CONDIA_KAVO, DB, BALCO, IE, UG) VALUES (2, 1, '1', 34, 1); COMMIT;"_s);
    dialogs.clear();
    // Called directly with the managing unit, so that its answer and its silence are checked
    // without starting a run.
    EXPECT_TRUE(t.DMGeraXML().VerificaSeExisteEncerramento(u"1001"_s));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The switch file in the installation's second folder turns debug mode on; the files then go to a folder in the
// user's home.
TEST_F(TelaGerador, DebugModeWritesIntoTheUsersHome)
{
    QTemporaryDir casa, pastaDebug;
    // Sends the user's home to a temporary folder. Being declared after casa, the variable is
    // restored before that folder is deleted.
    const testsupport::ScopedEnvironmentVariable home("HOME", QFile::encodeName(casa.path()));
    {
        platform::os::IniFile ini(TfrmGeraArquivoXML2026::arquivoINI());
        ini.writeString(u"PCEQZ"_s, u"CAMINHO"_s, saida());
    }
    // The file stays empty: its presence is enough to switch debug mode on.
    QFile(pastaDebug.filePath(u"kavo_debug.config"_s)).open(QIODevice::WriteOnly);

    // A pointer and not a reference, because the second abre() below destroys this screen and t
    // has to move to the new one.
    TfrmGeraArquivoXML2026 *t = &abre();
    EXPECT_EQ(t->inputs().folder->text(), saida());
    // The switch file already exists, but MIRU.INI does not yet name its folder, so the screen
    // still opens in normal mode.
    EXPECT_FALSE(t->pages()->isTabVisible(t->pages()->indexOf(t->sqlPage())));

    // Append keeps what the fixture has already written to MIRU.INI.
    QFile ini(instalacao.path() + u"/MIRU.INI"_s);
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(("[KAVOQZ]\r\nARQUIVO_DEBUG=" + pastaDebug.path() + "\r\n").toUtf8());
    ini.close();
    t = &abre();
    // In debug mode the folder in the user's home wins over the CAMINHO stored in the settings.
    EXPECT_EQ(t->inputs().folder->text(), casa.path() + u"/KAVO_QZ/"_s);
    EXPECT_TRUE(t->pages()->isTabVisible(t->pages()->indexOf(t->sqlPage())));

    // The folder is made for the run, which a missing folder would refuse.
    carrega(QString::fromUtf8(orcamentoMinimo));
    preenche(casa.path() + u"/KAVO_QZ/"_s);
    dialogs.clear();
    t->btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList({ u"Geração concluída!"_s,
            u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + casa.path() + u"/KAVO_QZ/"_s }));
    EXPECT_TRUE(QFileInfo::exists(casa.path() + u"/KAVO_QZ/RemessaDotacao.xml"_s));
}

// A journal locked on a date before the exercise refuses the run; the other database's lock of the same entity,
// inside the exercise, comes first and does not count.
TEST_F(TelaGerador, AJournalLockedBeforeTheExerciseRefusesTheRun)
{
    carrega(QString::fromUtf8(orcamentoMinimo));
    carrega(u"UPDATE TABEMPRESA SET TRAVADIARIO = '31/03/2026' WHERE DB = 2 AND EMPRESA = 1;"
            "UPDATE TABEMPRESA SET TRAVADIARIO = '31/12/2025' WHERE DB = 1 AND EMPRESA = 1;"
            "COMMIT;"_s);
    TfrmGeraArquivoXML2026 &t = abre();
    QDir().mkpath(saida());
    preenche(saida());
    t.btnGeraArq->click();
    EXPECT_EQ(dialogs.texts(),
        QStringList(
            { u"A Data da Trava do Diário está fora do exercício atual.\nData da Trava Diário: 31/12/2025"_s }));
    EXPECT_TRUE(QDir(saida()).isEmpty());

    carrega(u"UPDATE TABEMPRESA SET TRAVADIARIO = '28/02/2026' WHERE DB = 1 AND EMPRESA = 1; COMMIT;"_s);
    // The same screen is used again, so the lock date must be read anew for each run.
    t.btnGeraArq->click();
    // The list was not cleared after the refusal; newTexts() has to leave out the message already
    // read above.
    EXPECT_EQ(dialogs.newTexts(),
        QStringList(
            { u"Geração concluída!"_s, u"Operação Concluida com Sucesso!\n\nArquivos Gerados em: "_s + saida() }));
    EXPECT_TRUE(existe(u"RemessaDotacao.xml"_s));
}

} // namespace

TEST_F(TelaGerador, TheErrorListSortsOnATitleClickAndItsMemoFollowsTheKeys)
{
    TfrmGeraArquivoXML2026 &t = abre();
    platform::data::ClientDataSet &erros = t.DMGeraXML().cdsXMLErros();
    sigfis::criaListaErros(erros, 256);
    // The entries go in with RemessaOrgao first and RemessaDotacao second, the reverse of
    // alphabetical order, so sorting by TIPO visibly swaps them.
    sigfis::registraErro(erros, 256, 1, false, u"RemessaOrgao"_s, u"2"_s, u"B"_s, u"b"_s);
    sigfis::registraErro(erros, 256, 2, false, u"RemessaDotacao"_s, u"1"_s, u"A"_s, u"a"_s);
    QTableView &grade = *t.errorPage().grid();
    // Tab widgets can be nested. In each one the page that contains the grid is brought to the
    // front, since mouse and keys need a visible grid.
    for (QTabWidget *abas : t.findChildren<QTabWidget *>()) {
        for (int aba = 0; aba < abas->count(); ++aba) {
            if (abas->widget(aba)->isAncestorOf(&grade))
                abas->setCurrentIndex(aba);
        }
    }
    QCoreApplication::processEvents();
    QStringList titulos; // as the columns stand on the screen
    // Walks the screen positions and maps each to its model column, because the header may show
    // the columns in another order than the model.
    for (int posicao = 0; posicao < grade.horizontalHeader()->count(); ++posicao)
        titulos
            << grade.model()->headerData(grade.horizontalHeader()->logicalIndex(posicao), Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({ u"..."_s, u"SEQ"_s, u"TIPO"_s, u"CHAVE"_s, u"ERRO"_s, u"SOLUÇÃO"_s }));
    int tipo = -1;
    for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna) {
        if (grade.model()->headerData(coluna, Qt::Horizontal).toString() == u"TIPO")
            tipo = coluna;
    }
    ASSERT_GE(tipo, 0);
    // The middle of the title is clicked; near its edges the header would take the press for a
    // column resize.
    const QRect titulo(grade.horizontalHeader()->sectionViewportPosition(tipo), 0,
        grade.horizontalHeader()->sectionSize(tipo), grade.horizontalHeader()->height());
    QTest::mouseClick(grade.horizontalHeader()->viewport(), Qt::LeftButton, {}, titulo.center());
    EXPECT_EQ(grade.model()->index(0, tipo).data().toString(), u"RemessaDotacao"_s);

    grade.setFocus();
    // Row 0 is RemessaDotacao after the sort. One step down reaches RemessaOrgao, and the memo has
    // to show it without a mouse click.
    grade.setCurrentIndex(grade.model()->index(0, tipo));
    QTest::keyClick(&grade, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.errorPage().cell()->toPlainText(), u"RemessaOrgao"_s);
    alsoUnderWindowManager();
}

// "Imprimir" keeps the wait window up under the preview and closes it with the preview.
TEST_F(TelaGerador, ThePrintsWaitWindowStaysUntilThePreviewIsClosed)
{
    TfrmGeraArquivoXML2026 &t = abre();
    platform::data::ClientDataSet &erros = t.DMGeraXML().cdsXMLErros();
    sigfis::criaListaErros(erros, 256);
    sigfis::registraErro(erros, 256, 1, false, u"RemessaOrgao"_s, u"2"_s, u"B"_s, u"b"_s);
    t.inputs().entity->setText(u"1"_s);
    const auto aguardeVisivel = [&t] {
        for (Tfrmaguarde *aguarde : t.findChildren<Tfrmaguarde *>()) {
            if (aguarde->isVisible())
                return true;
        }
        return false;
    };
    bool previa = false;
    bool aguardeNaPrevia = false;
    QTimer vigia;
    // Polls until a modal widget other than the screen itself appears and takes that for the
    // preview. The wait window is examined before the preview is closed, because it must still be
    // up at that moment.
    QObject::connect(&vigia, &QTimer::timeout, &t, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == &t)
            return;
        vigia.stop();
        previa = true;
        aguardeNaPrevia = aguardeVisivel();
        modal->close();
    });
    vigia.start(10);
    // No run has failed here, so the button is enabled by hand.
    t.errorPage().printButton()->setEnabled(true);
    t.errorPage().printButton()->click();

    // Without a preview the two checks below would say nothing. The collected messages are printed
    // to tell why it did not open.
    ASSERT_TRUE(previa) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(aguardeNaPrevia);
    EXPECT_FALSE(aguardeVisivel());
}

// On the smallest screen the program serves (1366x768, under a window manager) the screen, a maximized child window
// of the main window, shows each of its pages whole, the error list's included.
TEST_F(TelaGerador, TheScreenAndItsErrorListAreShownWholeOnTheSmallestScreen)
{
    // The measurement means something only under a window manager, so a plain run skips this
    // block.
    if (underWindowManager()) {
        TfrmGeraArquivoXML2026 &t = abre();
        QTabWidget *paginas = pagesShowing(t, t.errorPage().grid());
        ASSERT_NE(paginas, nullptr);
        // An empty list means that no page has a cut-off part.
        EXPECT_EQ(cutOffAsChildWindow(t, paginas), QStringList());
    }
    alsoUnderWindowManager();
}

// From the screen's opening the status grid shows its four columns, the name titled "Arquivo", under the legend.
TEST_F(TelaGerador, TheStatusGridShowsItsFourColumnsFromTheStartAndTheLegendInItsOrder)
{
    auto &t = abre();
    // Checked straight after opening, before any run has filled the grid.
    EXPECT_EQ(colunasVisiveis(*t.GridArquivos), QStringList({ u"Icon"_s, u"Arquivo"_s, u"Data"_s, u"Tamanho"_s }));
    EXPECT_EQ(legenda(t),
        QStringList({ u"Gerado com Sucesso"_s, u"Dados incorretos no arquivo"_s, u"Preenchendo Arquivo"_s,
            u"Nenhuma Informação Encontrada"_s }));
}

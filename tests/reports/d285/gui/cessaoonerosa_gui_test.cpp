/*
 * Exercises the Cessão Onerosa registration, its printed model and two other report models through
 * the real screens, with mouse clicks and grid edits. Each test that touches data first builds an
 * Entidades285, because the screens and models work on the core::dm() it sets up. Results are
 * checked in three places: the grids, the dialogs recorded by the installation, and the stored
 * documents read back from the database. The last test runs on a Firebird server of its own and
 * stops it halfway.
 */
#include "entidades285.h"

#include "reports/d285/cessaoonerosa.h"
#include "reports/d285/gui/screens285.h"
#include "reports/d285/gui/ucadcessaoonerosa_delib285.h"
#include "reports/d285/gui/umodelocessaoonerosa_d285.h"
#include "reports/d285/udmmodelocessaoonerosa_d285.h"
#include "reports/infra/modelo.h"

#include "reports/d285/udmmodelobenspatrimoniaisimoveis_d285_2024.h"
#include "reports/d285/udmmodelorepassesconsorcios_d285_2025.h"
#include "reports/infra/udmdefineassina.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/xmlforfiles.h"
#include "core/errors/appexception.h"
#include "core/gui/mainwindow/registrotelas.h"
#include "platform/os/inifile.h"
#include "platform/ui/datasettablemodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "firebirdserver.h"

#include <gtest/gtest.h>

using namespace reports::d285;
using platform::ui::Button;

namespace {

// Loads the stored document into a new dataset, so it shows what was saved and not what a screen
// still holds. Each row becomes one line with the fields joined by a space; an empty field
// therefore leaves two spaces in a row, as in "1 B 2  0".
QStringList documento(const QString &arquivo, const QStringList &campos)
{
    Intercept::Tclientdataset::TClientDataSet cds;
    core::TdmdXmlForFiles(core::dm()).LoadXmlDb(cds, arquivo);
    QStringList linhas;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList l;
        for (const QString &c : campos)
            l.append(cds.fieldValue(c).toString());
        linhas.append(l.join(u' '));
    }
    return linhas;
}

// The column of a field in a grid; -1 when it is not shown.
int coluna(QTableView *grade, const QString &campo)
{
    // A grid with another kind of model makes the cast null, which ends the loop at once and gives
    // -1, the same answer as for a hidden field.
    auto *modelo = qobject_cast<platform::ui::DatasetTableModel *>(grade->model());
    for (int c = 0; modelo && c < modelo->columnCount(); ++c) {
        if (modelo->field(c) && modelo->field(c)->fieldName() == campo)
            return c;
    }
    return -1;
}

// Writes through the grid's model with the edit role, as a cell editor does, after making the cell
// current. The assertion leaves only this helper: the calling test is marked as failed but goes
// on.
void digita(QTableView *grade, int linha, const QString &campo, const QVariant &valor)
{
    const QModelIndex indice = grade->model()->index(linha, coluna(grade, campo));
    grade->setCurrentIndex(indice);
    ASSERT_TRUE(grade->model()->setData(indice, valor, Qt::EditRole)) << campo.toStdString();
}

// Both databases hold group A, code 1, under different names. A lookup that ignored the database
// could bring back OUTRA BASE, so the name shown tells which row was used.
const QString vinculos = QStringLiteral(R"(
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-1, 2, 'A', '1', 'OUTRA BASE');
INSERT INTO VINCODIGO (PK_VINCODIGO, DB, VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (-2, 1, 'A', '1', 'CESSAO ONEROSA');
)");

} // namespace

TEST(CadastroCessaoOnerosa, ASecondEntityRegistersItsRowAndLinesThroughTheScreen)
{
    Entidades285 base(vinculos, 2026);
    {
        // Entity 1 is stored first, without a screen, so that the later save of entity 2 has a
        // neighbour's row to preserve. Its pair B/2 is not in VINCODIGO, which is why its name
        // stays empty in the document.
        TCadastroCessaoOnerosa primeira(*core::dm(), 2025);
        primeira.setEntidade(u"1"_qs);
        primeira.CarregarCadastro();
        primeira.CdsReceitas.edit();
        primeira.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"B"_qs);
        primeira.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"2"_qs);
        primeira.SalvarReceitas();
    }
    TFrmCadCessaoOnerosa_Delib285_2025 tela;
    tela.setEntidade(u"2"_qs);
    tela.lblEntidadeNome->setText(u"02 - CAMARA"_qs);
    tela.DtInicioPontos = u"01.01.2026"_qs;
    tela.DtFimPontos = u"31.12.2026"_qs;
    tela.show();
    ASSERT_TRUE(tela.FormShow());
    // The receipts row of entity 1 must not appear here. Receipts start with no row, while
    // expenses start with three ready lines, groups 30, 31 and 32.
    EXPECT_EQ(tela.GridReceitas->model()->rowCount(), 0);
    EXPECT_EQ(tela.GridDespesas->model()->rowCount(), 3);
    EXPECT_FALSE(tela.BtnSalvarRec->isEnabled());
    EXPECT_EQ(tela.GridDespesas->model()->columnCount(), 19); // the description and 18 years
    // The years count back from the exercise of the database, not from the model year in the
    // caption: 2026 - 5 = 2021.
    EXPECT_EQ(tela.GridDespesas->model()->headerData(coluna(tela.GridDespesas, u"EMP_ANO_ANT5"_qs), Qt::Horizontal),
        QVariant(u"Empenhado 2021"_qs));
    EXPECT_EQ(coluna(tela.GridReceitas, u"EMPRESA"_qs), -1);
    // The caption names the model year; every receipts title shows whole.
    EXPECT_EQ(tela.windowTitle(), u"Cessão Onerosa - Modelo 2025"_qs);
    // Each section must fit its title plus 8 pixels, and all of them together must still fit the
    // viewport, so widening one column can break the second check.
    QHeaderView *cabecalho = tela.GridReceitas->horizontalHeader();
    for (int c = 0; c < tela.GridReceitas->model()->columnCount(); ++c) {
        const QString titulo = tela.GridReceitas->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(cabecalho->sectionSize(c), cabecalho->fontMetrics().horizontalAdvance(titulo) + 8)
            << titulo.toStdString();
    }
    EXPECT_LE(cabecalho->length(), tela.GridReceitas->viewport()->width());

    // With nothing registered for the entity, the edit button also creates the row: the count goes
    // from 0 to 1.
    QTest::mouseClick(tela.BtnAlterarRec, Qt::LeftButton);
    EXPECT_EQ(tela.GridReceitas->model()->rowCount(), 1);
    digita(tela.GridReceitas, 0, u"VINGRUPO"_qs, u"A"_qs);
    QTest::mouseClick(tela.BtnSalvarRec, Qt::LeftButton);
    // Only the group is filled in, so the save is refused with a single dialog whose two messages
    // are joined by a carriage return. The save button stays enabled so that the row can be
    // completed.
    EXPECT_EQ(base.installation.dialogs.newTexts(),
        QStringList { cessaoonerosa::mensagemIncompleto + u'\r' + cessaoonerosa::mensagemVinculo });
    EXPECT_TRUE(tela.BtnSalvarRec->isEnabled());
    digita(tela.GridReceitas, 0, u"VINCODIGO"_qs, u"1"_qs);
    // Typing the code completes the pair A/1 and the name is filled in at once, before any save,
    // from the row of database 1.
    EXPECT_EQ(tela.GridReceitas->model()->index(0, coluna(tela.GridReceitas, u"VINCODIGONOME"_qs)).data(),
        QVariant(u"CESSAO ONEROSA"_qs));
    // The value is typed with a decimal comma and read back from the document as 150.25.
    digita(tela.GridReceitas, 0, u"SALDO_2019"_qs, u"150,25"_qs);
    QTest::mouseClick(tela.BtnSalvarRec, Qt::LeftButton);
    EXPECT_EQ(base.installation.dialogs.newTexts(), QStringList { u"Salvo com Sucesso!"_qs });
    EXPECT_FALSE(tela.BtnSalvarRec->isEnabled());
    // Both entities share one document for the model year. Saving entity 2 must add its row and
    // leave that of entity 1 as it was.
    EXPECT_EQ(documento(cessaoonerosa::arquivoReceitas(2025),
                  { u"EMPRESA"_qs, u"VINGRUPO"_qs, u"VINCODIGO"_qs, u"VINCODIGONOME"_qs, u"SALDO_2019"_qs }),
        QStringList({ u"1 B 2  0"_qs, u"2 A 1 CESSAO ONEROSA 150.25"_qs }));

    // The second expense line, edited in the grid, is the only one that changes.
    QTest::mouseClick(tela.BtnAlterarDesp, Qt::LeftButton);
    // Grid row 1 is group 31, as the stored lines below show. Entity 1 has no lines there because
    // only its receipts were saved.
    digita(tela.GridDespesas, 1, u"LIQ_ANO_ANT3"_qs, u"42"_qs);
    QTest::mouseClick(tela.BtnSalvarDesp, Qt::LeftButton);
    EXPECT_EQ(base.installation.dialogs.newTexts(), QStringList { u"Salvo com Sucesso!"_qs });
    EXPECT_EQ(documento(cessaoonerosa::arquivoDespesas(2025), { u"EMPRESA"_qs, u"GRUPO"_qs, u"LIQ_ANO_ANT3"_qs }),
        QStringList({ u"2 30 0"_qs, u"2 31 42"_qs, u"2 32 0"_qs }));

    // Loading asks first and needs a period of the exercise.
    tela.DtInicioPontos = u"01.01.2025"_qs;
    // The period check comes before the question: no answer is queued, and the refusal is the only
    // message.
    QTest::mouseClick(tela.BtnCarregarDesp, Qt::LeftButton);
    EXPECT_EQ(
        base.installation.dialogs.newTexts(), QStringList { u"O período deve estar dentro do exercício 2026."_qs });
    tela.DtInicioPontos = u"01.01.2026"_qs;
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    base.installation.dialogs.queueAnswer(Button::Yes);
    QTest::mouseClick(tela.BtnCarregarDesp, Qt::LeftButton);
    // Only the 2026 database exists here. The five earlier years cannot be opened, yet the load
    // finishes and names them in its closing message instead of failing.
    EXPECT_EQ(base.installation.dialogs.newTexts(),
        QStringList { cessaoonerosa::mensagemCarregado
            + u"\rNão foi possível abrir a base de dados de 2025, 2024, 2023, 2022, 2021: os valores desses exercícios "
              "não foram carregados."_qs });
    EXPECT_TRUE(tela.BtnSalvarDesp->isEnabled());
    // ANT3 is 2026 - 3 = 2023, one of the years that could not be opened, so the 42 typed earlier
    // must survive the load. The grid shows it with two decimals.
    EXPECT_EQ(tela.GridDespesas->model()->index(1, coluna(tela.GridDespesas, u"LIQ_ANO_ANT3"_qs)).data(),
        QVariant(u"42,00"_qs));
}

TEST(CadastroCessaoOnerosa, ASaveOverRowsAnotherUserChangedIsRefusedOnTheScreen)
{
    Entidades285 base(vinculos, 2026);
    TFrmCadCessaoOnerosa_Delib285_2025 tela;
    tela.abrePara({ 1, u"01 - PREFEITURA"_qs, true, u"01.01.2026"_qs, u"31.12.2026"_qs });
    tela.show();
    ASSERT_TRUE(tela.FormShow());
    // Another workstation, on a connection of its own, stores the entity's row after the screen read it.
    {
        // A second data module has its own connection and must be created and pointed at database
        // 1 by hand, which the fixture did only for core::dm().
        core::Tdm outra;
        outra.DataModuleCreate();
        outra.CadCli->refreshConnection(1);
        TCadastroCessaoOnerosa cadastro(outra, 2025);
        cadastro.setEntidade(u"1"_qs);
        cadastro.CarregarCadastro();
        cadastro.editaReceita();
        cadastro.CdsReceitas.fieldByName(u"VINGRUPO"_qs).setValue(u"B"_qs);
        cadastro.CdsReceitas.fieldByName(u"VINCODIGO"_qs).setValue(u"2"_qs);
        cadastro.SalvarReceitas();
    }
    QTest::mouseClick(tela.BtnAlterarRec, Qt::LeftButton);
    digita(tela.GridReceitas, 0, u"VINGRUPO"_qs, u"A"_qs);
    digita(tela.GridReceitas, 0, u"VINCODIGO"_qs, u"1"_qs);
    // Drops whatever was shown up to here, so that texts() below holds only the answer to the
    // save.
    base.installation.dialogs.clear();
    QTest::mouseClick(tela.BtnSalvarRec, Qt::LeftButton);
    EXPECT_EQ(base.installation.dialogs.texts(), QStringList { cessaoonerosa::mensagemAlterado });
    // The refused row stays open for editing, and the document keeps the other workstation's B/2
    // instead of the A/1 typed here.
    EXPECT_TRUE(tela.BtnSalvarRec->isEnabled());
    EXPECT_EQ(documento(cessaoonerosa::arquivoReceitas(2025), { u"EMPRESA"_qs, u"VINGRUPO"_qs, u"VINCODIGO"_qs }),
        QStringList({ u"1 B 2"_qs }));
}

TEST(CadastroCessaoOnerosa, AnUnreadableDocumentIsToldAndTheScreenCloses)
{
    Entidades285 base(QString(), 2026);
    // Stores bytes that are not XML under the name of the 2024 document. The row goes in before
    // the screen exists, so the first read already meets it.
    core::dm()->Conexao.ExecSQL(
        QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) values (-1, :N, :A, 1)"),
        { { u"N"_qs, platform::data::Value(u"CAD_CESSAO_ONEROSA_DELIB285_2024.XML"_qs) },
            { u"A"_qs, platform::data::Value(QByteArray("nothing")) } });
    TFrmCadCessaoOnerosa_Delib285_2024 tela;
    tela.setEntidade(u"1"_qs);
    EXPECT_FALSE(tela.FormShow());
    // Stops the test when no dialog was shown, because last() on an empty list is undefined.
    ASSERT_FALSE(base.installation.dialogs.messages().isEmpty());
    EXPECT_EQ(
        base.installation.dialogs.messages().last().text, u"Não foi possível abrir o cadastro de Cessão Onerosa."_qs);
    EXPECT_FALSE(base.installation.dialogs.messages().last().detail.isEmpty());
}

TEST(ModeloCessaoOnerosa, PrintWithoutRegistrationIsToldAndTheScreensAreRegistered)
{
    Entidades285 base(QString(), 2026);
    // Starts from an empty registry, so the names found can come only from registerScreens285().
    // It is emptied again afterwards to leave nothing to later tests.
    core::limpaRegistroTelas();
    registerScreens285();
    for (const char *classe : { "TFrmRecursosRoyaltiesPreSal_D285_2023", "TFrmModeloCessaoOnerosa_D285_2024",
             "TFrmModeloCessaoOnerosa_D285_2025", "TFrmModeloBensPatrimoniaisImoveis_D285_2024",
             "TFrmModeloRepassesConsorcios_D285_2025", "TFrmCadCessaoOnerosa_Delib285_2024",
             "TFrmCadCessaoOnerosa_Delib285_2025" })
        EXPECT_TRUE(core::telaRegistrada(QString::fromLatin1(classe))) << classe;
    core::limpaRegistroTelas();

    int impressos = 0;
    // The device is a static shared by all models, and this lambda holds a reference to a local
    // counter. It must be reset before the test ends, or a later print would write to a dead
    // variable.
    reports::infra::TdmModelo::dispositivo = [&impressos](platform::report::Report &) { ++impressos; };
    TFrmModeloCessaoOnerosa_D285_2025 form;
    Entidades285::parametrosPadrao(form, 1, u"2026"_qs);
    form.lblEntNome = u"01 - PREFEITURA"_qs;
    form.show();

    QTest::mouseClick(form.BtnImprimir, Qt::LeftButton);
    EXPECT_EQ(base.installation.dialogs.messages().last().text, cessaoonerosa::mensagemIncompleto);
    EXPECT_EQ(impressos, 0);
    reports::infra::TdmModelo::dispositivo = nullptr;

    // Its "Cessão Onerosa" button opens the registration of its year for the form's entity and period.
    QStringList aberto;
    // The screen opens modally, so the click below does not return until it closes. The timer is
    // queued beforehand and fires inside the modal loop, where it copies the fields and rejects
    // the screen. If another window is active, the list stays empty and the comparison fails.
    QTimer::singleShot(0, [&aberto] {
        if (auto *tela = qobject_cast<TFrmCadCessaoOnerosa_Delib285_2025 *>(QApplication::activeModalWidget())) {
            aberto = QStringList { tela->Entidade(), tela->lblEntidadeNome->text(), tela->lblCodEntidade->text(),
                tela->DtInicioPontos, tela->DtFimPontos };
            tela->reject();
        }
    });
    QTest::mouseClick(form.BtnCessaoOnerosa, Qt::LeftButton);
    EXPECT_EQ(aberto, QStringList({ u"1"_qs, u"01 - PREFEITURA"_qs, u"1"_qs, u"01.01.2026"_qs, u"31.12.2026"_qs }));
}

TEST(ModelosDepuracao, TheDebugSettingPutsTheStatementsOnTheClipboard)
{
    Entidades285 base(QString(), 2026);
    // Closes the data after each run, so that the same model can be prepared again; imoveis goes
    // through here twice.
    const auto imprime = [](reports::infra::TdmModelo &modelo) {
        Entidades285::parametrosPadrao(modelo.parametros, 1);
        modelo.Prepara();
        modelo.fechaDados();
    };
    // A known text on the clipboard shows that a run without the setting leaves it alone.
    QGuiApplication::clipboard()->setText(u"antes"_qs);
    TdmModeloBensPatrimoniaisImoveis_D285_2024 imoveis(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    imprime(imoveis);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"antes"_qs);

    QTemporaryDir pasta;
    const QString chave = pasta.filePath(u"kavo_debug.config"_qs);
    QFile arquivo(chave);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    {
        // The inner scope ends the INI object before the next run needs the setting. The model
        // already built must pick it up, so the setting cannot be read only at construction.
        platform::os::IniFile miru(core::RetornaPastaConfiguracao(u"MIRU.INI"_qs) + u"MIRU.INI"_qs);
        miru.writeString(u"KAVOQZ"_qs, u"ARQUIVO_DEBUG"_qs, chave);
    }
    imprime(imoveis);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), imoveis.montaSQL());
    TdmModeloRepassesConsorcios_D285_2025 consorcios(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
    imprime(consorcios);
    // This model has two statements, so the clipboard must begin with the first and also contain
    // the second; equality with one of them would not hold.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(consorcios.montaSQL()));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(consorcios.montaSQL2()));
}

TEST(CadastroCessaoOnerosa, AStoppedServerIsTheProgramsConnectionMessageWithTheDatabasesTextAsDetails)
{
    if (!testsupport::FirebirdServer::available())
        GTEST_SKIP() << "the Firebird server is not installed";
    // With an external test server configured, this test is skipped, since it has to stop the
    // server it uses.
    if (!testsupport::testServerAddress().isEmpty())
        GTEST_SKIP() << "starts a server of its own: runs once, in the embedded pass";
    const QString falha = u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_qs;
    const AberturaCessaoOnerosa abertura { 1, u"01 - PREFEITURA"_qs, true, u"01.01.2026"_qs, u"31.12.2026"_qs };
    using Tela = TFrmCadCessaoOnerosa_Delib285_2025;
    // What the user does on a screen opened while the server ran (antes) and, once it stopped, what meets the
    // stopped server (depois), with the questions asked before the failure.
    struct Caso
    {
        const char *nome;
        std::function<void(Tela &)> antes;
        std::function<void(Tela &)> depois;
        QStringList perguntas;
    };
    // The lambdas keep a reference to abertura, which is declared before the list and so outlives
    // it. An empty antes means there is nothing to do before the stop.
    const QList<Caso> casos {
        { "load", {}, [](Tela &tela) { QTest::mouseClick(tela.BtnCarregarRec, Qt::LeftButton); },
            { u"Deseja realmente carregar os valores?"_qs } },
        { "print", {},
            [](Tela &) {
                TdmCessaoOnerosa_D285_2025 modelo(*core::dm(), reports::infra::dmAssinatura_KAVOQZ());
                Entidades285::parametrosPadrao(modelo.parametros, 1, u"2026"_qs);
                modelo.Imprimir();
            },
            {} },
        // Another registration screen opened afterwards: told, and closed.
        { "open", {},
            [&abertura](Tela &) {
                Tela outra;
                outra.abrePara(abertura);
                outra.show();
                // Closing may need some turns of the event loop. The limit of ten lets a screen
                // that stays open fail the check below instead of hanging the test.
                for (int i = 0; i < 10 && outra.isVisible(); ++i)
                    QCoreApplication::processEvents();
                EXPECT_FALSE(outra.isVisible());
            },
            {} },
        // The edited receipts row stays in edit, so the user can save again.
        { "save",
            [](Tela &tela) {
                QTest::mouseClick(tela.BtnAlterarRec, Qt::LeftButton);
                digita(tela.GridReceitas, 0, u"SALDO_2019"_qs, u"10"_qs);
            },
            [](Tela &tela) {
                QTest::mouseClick(tela.BtnSalvarRec, Qt::LeftButton);
                EXPECT_TRUE(tela.BtnSalvarRec->isEnabled());
            },
            {} },
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case needs a new server, since the previous one was stopped. The declaration order
        // matters: on leaving, also through a failed assertion, the screen and the fixture go
        // first, then the server stops, and its folder is removed last.
        QTemporaryDir pasta;
        const auto servidor = testsupport::FirebirdServer::start(pasta.filePath(u"server"_qs));
        const testsupport::StopOnExit parada(servidor);
        Entidades285 base(vinculos, 2026, serverIni(servidor.address()));
        // Proves that the session really goes through this server; otherwise stopping it would
        // have no effect on the cases.
        ASSERT_TRUE(core::dm()->Conexao.Params.value(u"Database"_qs).startsWith(servidor.address()));
        Tela tela;
        tela.abrePara(abertura);
        tela.show();
        ASSERT_TRUE(tela.FormShow());
        // Saves a valid row while the server still runs, so every case starts from a registered
        // entity and a connection that has worked.
        QTest::mouseClick(tela.BtnAlterarRec, Qt::LeftButton);
        digita(tela.GridReceitas, 0, u"VINGRUPO"_qs, u"A"_qs);
        digita(tela.GridReceitas, 0, u"VINCODIGO"_qs, u"1"_qs);
        QTest::mouseClick(tela.BtnSalvarRec, Qt::LeftButton);
        if (caso.antes)
            caso.antes(tela);

        servidor.stop();
        // The success of that save is the only message so far: stopping the server shows nothing
        // until something uses the connection.
        EXPECT_EQ(base.installation.dialogs.newTexts(), QStringList { u"Salvo com Sucesso!"_qs });
        // From here the recorded messages belong to the case alone. The queued Yes answers the
        // question of the load case.
        base.installation.dialogs.clear();
        base.installation.dialogs.queueAnswer(Button::Yes);
        // What reaches the event loop goes to the program's handler.
        try {
            caso.depois(tela);
        } catch (...) {
            core::handleUncaughtException(std::current_exception());
        }
        QList<platform::ui::Message> mensagens = base.installation.dialogs.messages();
        // Takes the expected questions off the front in order, so that only failure messages
        // remain for the loop below.
        for (const QString &pergunta : caso.perguntas) {
            ASSERT_FALSE(mensagens.isEmpty());
            EXPECT_EQ(mensagens.takeFirst().text, pergunta);
        }
        // The failure and the failed renewal of the connection.
        ASSERT_FALSE(mensagens.isEmpty());
        for (const platform::ui::Message &mensagem : std::as_const(mensagens)) {
            EXPECT_EQ(mensagem.text, falha);
            EXPECT_FALSE(mensagem.detail.isEmpty());
            // The detail must add something to the fixed message, so it may not be a mere piece of
            // it.
            EXPECT_FALSE(falha.contains(mensagem.detail));
            // The database's own text, not the store's wording around it.
            EXPECT_FALSE(mensagem.detail.startsWith(u"Não foi possível"_qs)) << mensagem.detail.toStdString();
        }
    }
}

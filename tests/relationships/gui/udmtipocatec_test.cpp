#include "firebirdserver.h"
#include "frozencommit.h"
#include "screenfit.h"
#include "servidorproprio.h"
#include "testsupport.h"
#include "tipocatecteste.h"
#include "windowmanager.h"

#include "cliquegrade.h"
#include "core/data/gravacaoincerta.h"
#include "relationships/gui/utipocatec.h"
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

TEST_F(TipoCatecTest, TheScreenFiltersByTheMaskedCategoryAndTakesTheCourtListsCode)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QAbstractItemModel &modelo = *tela.DBG->model();
    EXPECT_EQ(modelo.rowCount(), 2);
    // The nature missing from the court list is written in red.
    const int catec = tela.DBG->horizontalHeader()->logicalIndex(1);
    EXPECT_EQ(modelo.headerData(catec, Qt::Horizontal).toString(), QStringLiteral("Despesa MIRU"));
    EXPECT_EQ(modelo.index(1, catec).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(modelo.index(0, catec).data(Qt::ForegroundRole).isValid());

    QTest::keyClicks(tela.EdCategoria, QStringLiteral("339030"));
    EXPECT_EQ(relationships::textoCategoria(*tela.EdCategoria), QStringLiteral("3.3.90.30.  "));
    EXPECT_EQ(modelo.rowCount(), 2);
    QTest::keyClicks(tela.EdCategoria, QStringLiteral("02"));
    EXPECT_EQ(modelo.rowCount(), 1);

    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_TRUE(tela.PnTipo->isVisible());
    tela.modulo().CDSXML.last();
    tela.escolheCodigoDaLista();
    EXPECT_EQ(gravado(11), QStringLiteral("33903099"));
    // A code of the court list leaves the nature red, the code itself in black on the window colour.
    ASSERT_EQ(modelo.rowCount(), 1);
    EXPECT_EQ(modelo.index(0, catec).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    const int codigo = tela.DBG->horizontalHeader()->logicalIndex(0);
    EXPECT_EQ(modelo.index(0, codigo).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(modelo.index(0, codigo).data(Qt::BackgroundRole).isValid());
    QTest::keyClick(tela.DBG, Qt::Key_F3);
    EXPECT_FALSE(tela.PnTipo->isVisible());
    EXPECT_TRUE(installation.dialogs.texts().isEmpty());
}

// A click anywhere in an empty category box types from its start.
TEST_F(TipoCatecTest, TheCategoryTypedAfterAClickFillsTheMaskFromItsStart)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTest::keyClick(tela.DBG, Qt::Key_F3);
    ASSERT_TRUE(tela.PnTipo->isVisible());
    if (underWindowManager()) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tela));
        EXPECT_EQ(cutOff(tela), QStringList());
    }
    for (QLineEdit *caixa : { tela.EdCategoriaXML, tela.EdCategoria }) {
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(caixa->width() - 4, caixa->height() / 2));
        QTest::keyClicks(caixa, QStringLiteral("339030"));
        EXPECT_EQ(relationships::textoCategoria(*caixa), QStringLiteral("3.3.90.30.  "));
        // And a click past the typed digits (not a double click) goes on after them.
        QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(caixa->width() - 16, caixa->height() / 2));
        QTest::keyClicks(caixa, QStringLiteral("99"));
        EXPECT_EQ(relationships::textoCategoria(*caixa), QStringLiteral("3.3.90.30.99"));
    }
    EXPECT_EQ(tela.gridpesquisa->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBG->model()->rowCount(), 0);
    alsoUnderWindowManager();
}

TEST_F(TipoCatecTest, TheCodeTypedAndTheCodePickedGoToTheRowEdited)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 2);
    const QString natureza = grade.model()->index(1, colunaDoCampo(grade, QStringLiteral("CATEC"))).data().toString();
    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903001")));
    EXPECT_EQ(grade.currentIndex().row(), 1);

    // The next action, a code picked from the court list, goes to the same row.
    QTest::keyClick(&grade, Qt::Key_F3);
    ASSERT_TRUE(tela.PnTipo->isVisible());
    clicaCelula(*tela.gridpesquisa, 1);
    tela.escolheCodigoDaLista();
    const platform::db::Rows gravados = installation.ownerConnection()->select(
        QStringLiteral("SELECT CATEC, COD_KAVO FROM TABCATEC WHERE DB = 2 AND COD_KAVO IS NOT NULL"));
    ASSERT_EQ(gravados.size(), 1u);
    EXPECT_EQ(gravados.front().at(0).toString(), natureza);
    EXPECT_EQ(gravados.front().at(1).toString(), QStringLiteral("33903099"));
}

namespace {

// The screen over that server, its module's connection with the program's bounds on an answer a fifth as long: it
// gives up on a commit to a server that stopped answering after 7 s.
class TipoCatecCongelada : protected ServidorProprio, public TipoCatecTest
{
protected:
    TipoCatecCongelada()
        : TipoCatecTest(ini())
    {
    }

    void SetUp() override
    {
        if (!servidor)
            GTEST_SKIP() << servidor.whyNot();
        // A third nature in use, left out by the search the test makes, and database 1's look-alike of the row
        // edited (loaded before the server opens the database).
        installation.load(QStringLiteral(
            "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME, COD_KAVO) VALUES (2, 1, '3.3.90.30.02', 'OUTRO "
            "BANCO', '88888888');\n"
            "INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (14, 2, '3.3.90.39.01', 'SERVICOS');\n"
            "INSERT INTO DESDIS (PK_DESDIS, DB, CATEC) VALUES (11, 2, '3.3.90.39.01');\n"));
        TipoCatecTest::SetUp();
    }

    void limita() { testsupport::reopenWithShortAnswerBounds(dm.Conexao); }

    // A connection of the test's own through that server.
    platform::db::ConnectionParams outraConexao() const
    {
        platform::db::ConnectionParams outra = installation.database().params();
        outra.database = servidor->address() + u':' + installation.database().path();
        return outra;
    }

    // The court code of a nature as the server holds it.
    QString armazenado(int chave) const
    {
        platform::db::Connection leitura(outraConexao());
        return leitura
            .select(QStringLiteral("SELECT COALESCE(COD_KAVO, '') FROM TABCATEC WHERE PK_TABCATEC = %1").arg(chave))
            .front()
            .front()
            .toString();
    }
};

// What the item views warn of while a test watches: a grid whose rows are rebuilt under its open editor does.
QStringList avisosDasGrades;
QtMessageHandler tratadorAnterior = nullptr;

void guardaAvisoDaGrade(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg && texto.startsWith(QStringLiteral("QAbstractItemView")))
        avisosDasGrades << texto;
    if (tratadorAnterior)
        tratadorAnterior(tipo, contexto, texto);
}

} // namespace

// The court code typed on the second row of a search: told as possibly stored, the rows read again as the server
// holds them on the same row and search, nothing left pending, and the next code on that row saved as usual.
TEST_F(TipoCatecCongelada, ACodeWhoseCommitWasNotConfirmedMayHaveBeenStoredAndTheRowsAreReadAgain)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 3);
    QTest::keyClicks(tela.EdCategoria, QStringLiteral("339030"));
    ASSERT_EQ(grade.model()->rowCount(), 2);
    const int catec = colunaDoCampo(grade, QStringLiteral("CATEC"));
    const int codigo = colunaDoCampo(grade, QStringLiteral("COD_KAVO"));
    ASSERT_EQ(grade.model()->index(1, catec).data().toString(), QStringLiteral("3.3.90.30.02"));
    // Another user's code on the first row, which the screen shows once it reads its rows again.
    platform::db::Connection(outraConexao())
        .execute(QStringLiteral("UPDATE TABCATEC SET COD_KAVO = '33903001' WHERE PK_TABCATEC = 10"));
    ASSERT_EQ(grade.model()->index(0, codigo).data().toString(), QString());
    installation.dialogs.clear();
    limita();

    avisosDasGrades.clear();
    tratadorAnterior = qInstallMessageHandler(guardaAvisoDaGrade);
    {
        const QScopeGuard restaura([] { qInstallMessageHandler(tratadorAnterior); });
        testsupport::freezeAtCommit(*servidor, dm.Conexao,
            [&] { ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903099"))); });
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(avisosDasGrades, QStringList());
    ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(true) });
    EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
    EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
    const QString guardado = armazenado(11);
    EXPECT_TRUE(guardado.isEmpty() || guardado == u"33903099") << guardado.toStdString();
    ASSERT_EQ(grade.model()->rowCount(), 2);
    EXPECT_EQ(grade.model()->index(1, catec).data().toString(), QStringLiteral("3.3.90.30.02"));
    EXPECT_EQ(grade.model()->index(1, codigo).data().toString(), guardado);
    EXPECT_EQ(grade.model()->index(0, codigo).data().toString(), QStringLiteral("33903001"));
    EXPECT_EQ(grade.currentIndex().row(), 1);
    EXPECT_EQ(tela.modulo().CdsCatec.fieldValue(QStringLiteral("PK_TABCATEC")).toInt(), 11);
    EXPECT_EQ(armazenado(2), QStringLiteral("88888888"));
    installation.dialogs.clear();

    ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903001")));
    QCoreApplication::processEvents();
    EXPECT_EQ(installation.dialogs.texts(), QStringList());
    EXPECT_EQ(armazenado(11), QStringLiteral("33903001"));
    EXPECT_EQ(grade.model()->index(1, codigo).data().toString(), QStringLiteral("33903001"));
    EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
}

// The answer to the code's commit is lost, each outcome forced in its own case where the server answers again: the
// rows are read again and show what the server holds, and the message says they were.
TEST_F(TipoCatecCongelada, ACodeWhoseAnswerIsLostShowsWhatTheServerHolds)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 3);
    const int codigo = colunaDoCampo(grade, QStringLiteral("COD_KAVO"));
    const struct
    {
        const char *nome;
        Answer resposta;
        const char *digitado;
        QString armazenado;
    } casos[] {
        { "not stored", Answer::LostUnstored, "33903099", QString() },
        { "stored", Answer::StoredThenLost, "33903001", QStringLiteral("33903001") },
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        installation.dialogs.clear();
        {
            testsupport::LostCommitAnswer perdida(caso.resposta);
            ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QString::fromLatin1(caso.digitado)));
            QCoreApplication::processEvents();
            EXPECT_EQ(perdida.commits(), 1);
        }
        ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(true) });
        EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
        EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
        EXPECT_EQ(armazenado(11), caso.armazenado);
        EXPECT_EQ(grade.model()->index(1, codigo).data().toString(), caso.armazenado);
        EXPECT_EQ(tela.modulo().CdsCatec.fieldValue(QStringLiteral("PK_TABCATEC")).toInt(), 11);
    }
}

// The answer to the code's commit is lost, stored, and the server stays away: the code is taken as sent, so it is
// not pending and the screen keeps it as typed; the message says it may have been stored and to check it once the
// server answers, claiming no re-read. Once the server is back, the next code saves alone and the first is not
// sent again.
TEST_F(TipoCatecCongelada, ACodeWhoseCommitWasLostStaysSentWhileTheServerStaysAway)
{
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 3);
    const int codigo = colunaDoCampo(grade, QStringLiteral("COD_KAVO"));
    installation.dialogs.clear();
    limita();

    bool congelado = false;
    QString mostrado;
    {
        const QScopeGuard descongela([&] {
            if (congelado)
                servidor->thaw();
        });
        {
            testsupport::LostCommitAnswer perdida(testsupport::LostCommitAnswer::Answer::StoredThenLost, [&] {
                servidor->freeze();
                congelado = true;
            });
            ASSERT_TRUE(digitaNaCelula(grade, 1, QStringLiteral("COD_KAVO"), QStringLiteral("33903099")));
            QCoreApplication::processEvents();
            EXPECT_EQ(perdida.commits(), 1);
        }
        mostrado = grade.model()->index(1, codigo).data().toString();
    }
    ASSERT_TRUE(congelado);
    ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(false) });
    EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
    EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
    EXPECT_EQ(mostrado, QStringLiteral("33903099"));
    EXPECT_EQ(armazenado(11), QStringLiteral("33903099"));
    installation.dialogs.clear();

    // Another user's code on the row the lost commit stored: sent again, the first code would overwrite it.
    platform::db::Connection(outraConexao())
        .execute(QStringLiteral("UPDATE TABCATEC SET COD_KAVO = '33903001' WHERE PK_TABCATEC = 11"));
    ASSERT_TRUE(digitaNaCelula(grade, 0, QStringLiteral("COD_KAVO"), QStringLiteral("33903001")));
    QCoreApplication::processEvents();
    EXPECT_EQ(installation.dialogs.texts(), QStringList());
    EXPECT_EQ(armazenado(10), QStringLiteral("33903001"));
    EXPECT_EQ(armazenado(11), QStringLiteral("33903001"));
    EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
}

// The other saves of the screen, a code picked from the court list and an import, whose commit loses its answer,
// each outcome forced in its own case: told as possibly stored and nothing else (the import goes no further, and
// says no success), their rows read again as the server holds them.
TEST_F(TipoCatecCongelada, APickOrAnImportWhoseAnswerIsLostShowsWhatTheServerHoldsAndGoesNoFurther)
{
    using Answer = testsupport::LostCommitAnswer::Answer;
    relationships::TFrmTipoCatec tela(dm);
    tela.show();
    QTableView &grade = *tela.DBG;
    ASSERT_EQ(grade.model()->rowCount(), 3);
    const int codigo = colunaDoCampo(grade, QStringLiteral("COD_KAVO"));

    // A file relating the first and the third nature: the first one's save is the one whose answer is lost.
    QTemporaryDir pastaArquivo;
    const QString arquivo = pastaArquivo.filePath(QStringLiteral("relacionamento.xml"));
    {
        platform::data::ClientDataSet relacao;
        relacao.fieldDefs() = { platform::data::FieldDef { QStringLiteral("DB"), platform::data::FieldType::Integer },
            platform::data::FieldDef { QStringLiteral("CATEC"), platform::data::FieldType::String, 20 },
            platform::data::FieldDef { QStringLiteral("NOME"), platform::data::FieldType::String, 100 },
            platform::data::FieldDef { QStringLiteral("COD_KAVO"), platform::data::FieldType::String, 20 } };
        relacao.createDataset();
        for (const char *natureza : { "3.3.90.30.01", "3.3.90.39.01" })
            relacao.appendRecord({ Value(2), Value(QString::fromLatin1(natureza)), Value(QStringLiteral("NATUREZA")),
                Value(QStringLiteral("33903001")) });
        relacao.mergeChangeLog();
        relacao.saveToFile(arquivo);
    }
    tela.escolheArquivoImportacao = [&] { return arquivo; };

    // Not stored first: the stored case then changes the rows.
    const std::pair<const char *, Answer> desfechos[] { { "not stored", Answer::LostUnstored },
        { "stored", Answer::StoredThenLost } };
    for (const auto &[nome, resposta] : desfechos) {
        SCOPED_TRACE(std::string("pick, ") + nome);
        const bool guardou = resposta == Answer::StoredThenLost;
        clicaCelula(grade, 1);
        // F3 shows the court list, or hides it when it is up.
        if (!tela.PnTipo->isVisible())
            QTest::keyClick(&grade, Qt::Key_F3);
        ASSERT_TRUE(tela.PnTipo->isVisible());
        clicaCelula(*tela.gridpesquisa, 1);
        installation.dialogs.clear();
        {
            testsupport::LostCommitAnswer perdida(resposta);
            const QModelIndex escolha = tela.gridpesquisa->model()->index(1, 0);
            QTest::mouseDClick(
                tela.gridpesquisa->viewport(), Qt::LeftButton, {}, tela.gridpesquisa->visualRect(escolha).center());
            QCoreApplication::processEvents();
            EXPECT_EQ(perdida.commits(), 1);
        }
        ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(true) });
        EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
        EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
        EXPECT_EQ(tela.modulo().CdsCatec.fieldValue(QStringLiteral("PK_TABCATEC")).toInt(), 11);
        EXPECT_EQ(armazenado(11).isEmpty(), !guardou) << armazenado(11).toStdString();
        EXPECT_EQ(grade.model()->index(1, codigo).data().toString(), armazenado(11));
    }
    for (const auto &[nome, resposta] : desfechos) {
        SCOPED_TRACE(std::string("import, ") + nome);
        const bool guardou = resposta == Answer::StoredThenLost;
        installation.dialogs.clear();
        {
            testsupport::LostCommitAnswer perdida(resposta);
            QTest::mouseClick(tela.BtnImportar, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(perdida.commits(), 1);
        }
        ASSERT_EQ(installation.dialogs.texts(), QStringList { core::mensagemGravacaoIncerta(true) });
        EXPECT_FALSE(installation.dialogs.messages().last().detail.isEmpty());
        EXPECT_FALSE(tela.modulo().CdsCatec.updatesPending());
        EXPECT_EQ(armazenado(10), guardou ? QStringLiteral("33903001") : QString());
        EXPECT_EQ(armazenado(14), QString());
        ASSERT_EQ(grade.model()->rowCount(), 3);
        for (const auto &[linha, chave] : { std::pair { 0, 10 }, { 2, 14 } })
            EXPECT_EQ(grade.model()->index(linha, codigo).data().toString(), armazenado(chave)) << chave;
    }
}

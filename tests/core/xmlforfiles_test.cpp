/*
 * Tests the store that keeps datasets as documents in the table XMLFORFILES, one row for each file
 * name. A load or a question about existence looks for the row first and, where there is none,
 * imports the local file into the table and renames it with the prefix _IMPORTADO_. SaveXmlDb and
 * SaveXmlDbVazio write a whole dataset, while AtualizaXmlDb lets a function turn the stored bytes
 * into the new ones. Results are mostly read back through the store or counted through the owner's
 * connection, which sees only committed rows. The lock tests add further connections with short
 * timeouts, so that a held document ends in a refusal.
 */
#include "binarypacketwriter.h"
#include "exercisedatabase.h"

#include "core/data/basedados.h"
#include "core/data/xmlforfiles.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/abort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using core::TdmdXmlForFiles;
using platform::data::ClientDataSet;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;

namespace {

// Gives each test its own installation with client 1 in exercise 2026. Members are destroyed in
// reverse order, so dm goes before the installation whose database it uses.
class XmlForFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These rows have to be there before the data module is created and refreshConnection(1)
        // selects the client.
        installation.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
            + clientRecordSql(1, QStringLiteral("2026")));
        dm.DataModuleCreate();
        dm.CadCli->refreshConnection(1);
        pasta = installation.dataFolder() + QStringLiteral("ARQ2026/");
    }

    // A dataset of parameters with the given codes.
    static void preenche(ClientDataSet &dataset, const QStringList &codigos)
    {
        // Closed first because the tests fill the same dataset again with other codes, and a
        // dataset has to be closed to be created anew. The appended records remain pending in its
        // change log, like a user's edits.
        dataset.close();
        dataset.fieldDefs() = { FieldDef { QStringLiteral("CODIGO"), FieldType::String, 20 } };
        dataset.createDataset();
        for (const QString &codigo : codigos)
            dataset.appendRecord({ Value(codigo) });
    }

    // Gives the same empty list for a closed dataset as for an open one without records, and
    // leaves the cursor at the end.
    static QStringList codigos(ClientDataSet &dataset)
    {
        QStringList result;
        if (!dataset.active())
            return result;
        for (dataset.first(); !dataset.eof(); dataset.next())
            result << dataset.fieldByName(QStringLiteral("CODIGO")).value().toString();
        return result;
    }

    // The packet of a dataset with these codes, as a local file of the old kind holds it.
    static QByteArray pacote(const QStringList &valores)
    {
        ClientDataSet dataset;
        preenche(dataset, valores);
        // The packet is to hold the records as plain data, without the pending inserts that
        // preenche() leaves.
        dataset.mergeChangeLog();
        return dataset.saveToXml();
    }

    // Counts the documents of every database number. It goes through the owner's connection, so a
    // row that is not committed yet does not count.
    int linhas() const
    {
        return installation.ownerConnection()
            ->select(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES"))
            .front()
            .front()
            .toInt();
    }

    ExerciseInstallation installation;
    core::Tdm dm;
    QString pasta;
};

} // namespace

// A document's key is the last part of the path in upper case, and both kinds of slash end a
// folder. So C:\OUTRA\PASTA\Parametros_KAVOQZ_2024.XML finds what was saved as
// parametros_kavoqz_2024.xml in another folder.
TEST_F(XmlForFilesTest, StoredUnderTheFileNameWhateverTheFolderAndCase)
{
    TdmdXmlForFiles store(&dm);
    ClientDataSet salvo;
    preenche(salvo, { QStringLiteral("A"), QStringLiteral("B") });
    store.SaveXmlDb(salvo, pasta + QStringLiteral("parametros_kavoqz_2024.xml"));
    // The save also merges the pending inserts in the caller's own dataset, so it no longer counts
    // as changed.
    EXPECT_EQ(salvo.changeCount(), 0);

    const platform::db::Rows rows
        = installation.ownerConnection()->select(QStringLiteral("SELECT NOMEARQUIVO, DB FROM XMLFORFILES"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at(0).toString(), QStringLiteral("PARAMETROS_KAVOQZ_2024.XML"));
    EXPECT_EQ(rows.front().at(1).toInt(), 1);

    ClientDataSet lido;
    store.LoadXmlDb(lido, QStringLiteral("C:\\OUTRA\\PASTA\\Parametros_KAVOQZ_2024.XML"));
    // The outer parentheses keep the comma of the brace list from splitting the macro's arguments.
    EXPECT_EQ(codigos(lido), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_TRUE(store.XmlDbExiste(installation.dataFolder() + QStringLiteral("x/PARAMETROS_KAVOQZ_2024.XML")));

    // An empty dataset leaves the stored document; the "Vazio" save replaces it.
    ClientDataSet vazio;
    preenche(vazio, {});
    store.SaveXmlDb(vazio, pasta + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML"));
    store.LoadXmlDb(lido, pasta + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML"));
    // Still both codes: SaveXmlDb wrote nothing for a dataset without records. Emptying a document
    // on purpose takes SaveXmlDbVazio.
    EXPECT_EQ(codigos(lido).size(), 2);
    store.SaveXmlDbVazio(vazio, pasta + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML"));
    store.LoadXmlDb(lido, pasta + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML"));
    EXPECT_TRUE(codigos(lido).isEmpty());
    // Emptying wrote over the same row; it neither removed it nor added another.
    EXPECT_EQ(linhas(), 1);

    // Nothing stored and no local file: the caller's dataset stays as it was.
    ClientDataSet intocado;
    preenche(intocado, { QStringLiteral("Z") });
    store.LoadXmlDb(intocado, pasta + QStringLiteral("NAO_HA.XML"));
    EXPECT_EQ(codigos(intocado), QStringList { QStringLiteral("Z") });
    EXPECT_FALSE(store.XmlDbExiste(pasta + QStringLiteral("NAO_HA.XML")));

    EXPECT_TRUE(store.XmlDbDelete(pasta + QStringLiteral("parametros_kavoqz_2024.xml")));
    EXPECT_FALSE(store.XmlDbExiste(pasta + QStringLiteral("PARAMETROS_KAVOQZ_2024.XML")));
}

// A document is found by its name alone. Row 7 of database 2 is read, overwritten and deleted from
// a session on database 1, and the save leaves its key and its DB value as they were.
TEST_F(XmlForFilesTest, OneDocumentForEveryDatabaseNumber)
{
    // Written by a session on database 2; the session here is on database 1.
    installation.load(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                     "VALUES (7, 'PARAMETROS.XML', x'%1', 2);")
                          .arg(QString::fromLatin1(pacote({ QStringLiteral("DA BASE 2") }).toHex())));
    TdmdXmlForFiles store(&dm);

    EXPECT_TRUE(store.XmlDbExiste(pasta + QStringLiteral("PARAMETROS.XML")));
    ClientDataSet dataset;
    store.LoadXmlDb(dataset, pasta + QStringLiteral("PARAMETROS.XML"));
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("DA BASE 2") });

    preenche(dataset, { QStringLiteral("EDITADO") });
    store.SaveXmlDb(dataset, pasta + QStringLiteral("PARAMETROS.XML"));
    const platform::db::Rows rows
        = installation.ownerConnection()->select(QStringLiteral("SELECT PK_XMLFORFILES, DB FROM XMLFORFILES"));
    ASSERT_EQ(rows.size(), 1u); // the same row, not a second one for database 1
    EXPECT_EQ(rows.front().at(0).toInt(), 7);
    EXPECT_EQ(rows.front().at(1).toInt(), 2);
    ClientDataSet lido;
    store.LoadXmlDb(lido, pasta + QStringLiteral("PARAMETROS.XML"));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("EDITADO") });

    EXPECT_TRUE(store.XmlDbDelete(pasta + QStringLiteral("PARAMETROS.XML")));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(XmlForFilesTest, ALocalFileIsImportedOnceAndRenamed)
{
    TdmdXmlForFiles store(&dm);
    writeFile(pasta + QStringLiteral("Config.xml"), pacote({ QStringLiteral("LOCAL") }));

    EXPECT_TRUE(store.XmlDbExiste(pasta + QStringLiteral("CONFIG.XML")));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("Config.xml")));
    // The name keeps its original spelling behind the prefix and the bytes are untouched, so the
    // renamed file still holds all that was imported.
    EXPECT_EQ(readFile(pasta + QStringLiteral("_IMPORTADO_Config.xml")), pacote({ QStringLiteral("LOCAL") }));
    // The file is gone under its old name, so this answer has to come from the stored row.
    EXPECT_TRUE(store.XmlDbExiste(pasta + QStringLiteral("CONFIG.XML")));
    ClientDataSet lido;
    store.LoadXmlDb(lido, pasta + QStringLiteral("config.xml"));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("LOCAL") });
    EXPECT_EQ(linhas(), 1);
}

TEST_F(XmlForFilesTest, LocalFilesInTheBinaryFormAreImportedAndUnreadableOnesKept)
{
    TdmdXmlForFiles store(&dm);
    ClientDataSet origem;
    preenche(origem, { QStringLiteral("BINARIO") });
    origem.mergeChangeLog();
    const QByteArray binario = testsupport::BinaryPacketWriter::of(origem);
    writeFile(pasta + QStringLiteral("GRAFICO.XML"), binario);
    ClientDataSet lido;
    store.LoadXmlDb(lido, pasta + QStringLiteral("GRAFICO.XML"));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("BINARIO") });
    EXPECT_EQ(readFile(pasta + QStringLiteral("_IMPORTADO_GRAFICO.XML")), binario);
    store.SaveXmlDbVazio(lido, pasta + QStringLiteral("GRAFICO.XML")); // saved again in the XML form
    store.LoadXmlDb(lido, pasta + QStringLiteral("GRAFICO.XML"));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("BINARIO") });

    // A cut packet is neither stored nor renamed: it stays as it was, and the error names it.
    const QString cortado = pasta + QStringLiteral("ASSINATURA.XML");
    // Three bytes short of a whole packet: the beginning is still that of a good one, so the
    // damage shows only when the reader runs out of data.
    writeFile(cortado, binario.left(binario.size() - 3));
    // Filled beforehand, so that the check after the error can show that a failed load leaves the
    // caller's records alone.
    preenche(lido, { QStringLiteral("A") });
    try {
        store.LoadXmlDb(lido, cortado);
        // FAIL() returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "an unreadable local file must be reported";
    } catch (const core::XmlStoreError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível ler o arquivo ") + cortado + u':'))
            << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("truncated"))) << error.what();
    }
    EXPECT_EQ(readFile(cortado), binario.left(binario.size() - 3));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("_IMPORTADO_ASSINATURA.XML")));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("A") });
    // The one row is GRAFICO.XML; the cut file added none.
    EXPECT_EQ(linhas(), 1);
}

// A file that cannot be renamed stays beside its stored copy, so the row has to win over the file.
// If a load went back to the file, the edit would be lost and LOCAL would return.
TEST_F(XmlForFilesTest, ALocalFileThatCouldNotBeRenamedNeverOverwritesLaterSaves)
{
    TdmdXmlForFiles store(&dm);
    // Something already holds the imported name: the rename fails.
    QDir(pasta).mkdir(QStringLiteral("_IMPORTADO_CONFIG.XML"));
    // With a file inside, the folder cannot be removed or replaced as an empty one might be.
    writeFile(pasta + QStringLiteral("_IMPORTADO_CONFIG.XML/keep"), "x");
    writeFile(pasta + QStringLiteral("CONFIG.XML"), pacote({ QStringLiteral("LOCAL") }));

    ClientDataSet dataset;
    store.LoadXmlDb(dataset, pasta + QStringLiteral("CONFIG.XML"));
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("LOCAL") });
    ASSERT_TRUE(QFileInfo::exists(pasta + QStringLiteral("CONFIG.XML"))); // the rename failed

    preenche(dataset, { QStringLiteral("EDITADO") });
    store.SaveXmlDb(dataset, pasta + QStringLiteral("CONFIG.XML"));
    store.LoadXmlDb(dataset, pasta + QStringLiteral("CONFIG.XML"));
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("EDITADO") });
    // XmlDbExiste is another way into the import, so one more load follows to show that it did not
    // store the old file again.
    EXPECT_TRUE(store.XmlDbExiste(pasta + QStringLiteral("CONFIG.XML")));
    store.LoadXmlDb(dataset, pasta + QStringLiteral("CONFIG.XML"));
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("EDITADO") });
}

TEST_F(XmlForFilesTest, AFailedSaveIsReportedAndChangesNothing)
{
    TdmdXmlForFiles store(&dm);
    // A name longer than the column's 100 characters cannot be stored.
    const QString longo = pasta + QString(101, u'X') + QStringLiteral(".XML");
    // 101 letters and the extension make 105 characters, five more than fit. The local file bears
    // the same name, so there is something that the failed save must not rename.
    writeFile(longo, pacote({ QStringLiteral("LOCAL") }));
    ClientDataSet dataset;
    preenche(dataset, { QStringLiteral("A") });
    // A refused write is told by the database-error translator, with the database's words, and ends the work.
    EXPECT_THROW(store.SaveXmlDb(dataset, longo), platform::Abort);
    // An ASSERT, because last() below needs a list that is not empty.
    ASSERT_EQ(installation.dialogs.texts().size(), 1);
    EXPECT_TRUE(installation.dialogs.texts().last().startsWith(QStringLiteral("Ocorreram Problemas...\r")));
    EXPECT_TRUE(installation.dialogs.texts().last().contains(QStringLiteral("truncation")))
        << installation.dialogs.texts().last().toStdString();
    EXPECT_TRUE(QFileInfo::exists(longo)); // not renamed: its content is in no stored copy
    // With no row of this name the load turns to the local file, and storing it meets the same
    // limit of the column.
    EXPECT_ANY_THROW(store.LoadXmlDb(dataset, longo));
    EXPECT_TRUE(QFileInfo::exists(longo));
    EXPECT_EQ(linhas(), 0);

    // The database refuses the update of a stored document.
    store.SaveXmlDb(dataset, pasta + QStringLiteral("DOC.XML"));
    // Created after DOC.XML was stored with A. The trigger refuses updates and not inserts, so it
    // is the next save, over the existing row, that fails.
    installation.load(QStringLiteral(
        "CREATE EXCEPTION E_BLOQUEADO 'documento bloqueado';\n"
        "GRANT USAGE ON EXCEPTION E_BLOQUEADO TO PUBLIC;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER XMLFORFILES_BU FOR XMLFORFILES BEFORE UPDATE AS BEGIN EXCEPTION E_BLOQUEADO; END^\n"
        "SET TERM ; ^\n"));
    // This text is no packet, so the load at the end would fail if it took the file rather than
    // the row.
    writeFile(pasta + QStringLiteral("DOC.XML"), "a local file that was never imported");
    preenche(dataset, { QStringLiteral("B") });
    EXPECT_THROW(store.SaveXmlDb(dataset, pasta + QStringLiteral("DOC.XML")), platform::Abort);
    // Two refused saves make two dialogs; the failed load between them is told by its exception
    // alone.
    ASSERT_EQ(installation.dialogs.texts().size(), 2);
    EXPECT_TRUE(installation.dialogs.texts().last().startsWith(QStringLiteral("Ocorreram Problemas...\r")));
    EXPECT_TRUE(installation.dialogs.texts().last().contains(QStringLiteral("documento bloqueado")));
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("DOC.XML")));
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("_IMPORTADO_DOC.XML")));
    ClientDataSet lido;
    store.LoadXmlDb(lido, pasta + QStringLiteral("DOC.XML"));
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("A") });
}

// AtualizaXmlDb gives the function the stored bytes and stores what it returns, keeping other
// writers out from the read to the end of the save. Without that, a version with OUTRA could be
// stored after the read and then be overwritten by one that has never seen it.
TEST_F(XmlForFilesTest, ASessionSavingTheDocumentMeanwhileWaitsForTheMergeAndLosesNothing)
{
    TdmdXmlForFiles store(&dm);
    const QString documento = pasta + QStringLiteral("DOC.XML");
    ClientDataSet dataset;
    preenche(dataset, { QStringLiteral("A") });
    store.SaveXmlDb(dataset, documento);

    // Another session writes the document while this one merges it: it has to wait for this save's end (it gives
    // up after its lock timeout here), and is not silently overwritten by it.
    platform::db::ConnectionParams outra = installation.ownerConnection()->params();
    // The function runs inside the save, so the row cannot become free while it waits; a longer
    // timeout would only make the test slower.
    outra.lockTimeoutSeconds = 1;
    platform::db::Connection sessao(outra);
    bool recusada = false;
    store.AtualizaXmlDb(documento, [&](const std::optional<QByteArray> &armazenado) {
        try {
            sessao.execute(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = :A WHERE NOMEARQUIVO = 'DOC.XML'"),
                { { QStringLiteral("A"), Value(pacote({ QStringLiteral("A"), QStringLiteral("OUTRA") })) } });
        } catch (const platform::db::Error &) {
            recusada = true;
        }
        // The new version is built on the bytes received, here A, and adds ESTA to them. value()
        // throws where nothing is stored, which the save above rules out.
        ClientDataSet lido;
        lido.loadFromXml(armazenado.value(), QStringLiteral("DOC.XML"));
        QStringList atuais = codigos(lido);
        atuais << QStringLiteral("ESTA");
        return pacote(atuais);
    });
    EXPECT_TRUE(recusada);
    ClientDataSet lido;
    store.LoadXmlDb(lido, documento);
    // OUTRA is missing because its session was refused and knows it, not because its work was
    // overwritten unseen.
    EXPECT_EQ(codigos(lido), (QStringList { QStringLiteral("A"), QStringLiteral("ESTA") }));
}

TEST_F(XmlForFilesTest, ADocumentAnotherSessionHoldsIsOneLockWaitThenTheUserIsTold)
{
    TdmdXmlForFiles store(&dm);
    const QString documento = pasta + QStringLiteral("DOC.XML");
    ClientDataSet dataset;
    preenche(dataset, { QStringLiteral("A") });
    store.SaveXmlDb(dataset, documento);

    // The program's connection waits 3 s for a held row here.
    platform::db::ConnectionParams curta = dm.Conexao.params();
    // Three seconds let the limits below tell one wait from two: one ends at about 3 s, within
    // 2000 to 6000 ms, while two take at least 6 s. The connection is opened again so that the new
    // timeout applies.
    curta.lockTimeoutSeconds = 3;
    dm.Conexao.close(platform::db::Connection::PendingWork::Commit);
    dm.Conexao.open(curta);

    // Another workstation's save holds the row and does not end.
    platform::db::Connection sessao(installation.ownerConnection()->params());
    platform::db::Transaction emCurso(sessao);
    emCurso.start();
    platform::db::Statement segura(sessao);
    segura.setTransaction(&emCurso);
    // Writing the column's own value leaves the document as it is but still claims the row, and
    // Firebird holds such a claim until the transaction ends.
    segura.prepare(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = ARQUIVO WHERE NOMEARQUIVO = 'DOC.XML'"));
    segura.execute();

    preenche(dataset, { QStringLiteral("B") });
    QElapsedTimer relogio;
    relogio.start();
    try {
        store.SaveXmlDb(dataset, documento);
        // ADD_FAILURE() lets the test go on to the rollback and the last check, where FAIL() would
        // leave at once.
        ADD_FAILURE() << "saved over a document another session holds";
    } catch (const core::XmlStoreError &erro) {
        // A document in use is told by an XmlStoreError that the caller can show, not by a dialog
        // and platform::Abort as for the refused writes above.
        EXPECT_EQ(erro.message(),
            QStringLiteral("Não foi possível gravar DOC.XML no banco de dados: outro usuário está gravando este "
                           "documento. Tente novamente em instantes."));
    }
    // One lock wait of the connection, not one per attempt.
    EXPECT_GE(relogio.elapsed(), 2000);
    EXPECT_LT(relogio.elapsed(), 6000);
    // The other session changed nothing and is undone, so the A read below can only come from the
    // first save: B was never stored.
    emCurso.rollback();
    ClientDataSet lido;
    store.LoadXmlDb(lido, documento);
    EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("A") });
}

// Another workstation's first save of the same document, while this one is storing its own first copy: it waits
// for this one (its lock wait is 1 s here) and its user is told, instead of a second row of the name; afterwards it
// saves over the one row. The same whether or not the database has a unique key on the name.
TEST_F(XmlForFilesTest, TwoFirstSavesOfADocumentNeverMakeTwoRows)
{
    TdmdXmlForFiles store(&dm);
    core::Tdm outraEstacao;
    platform::db::ConnectionParams semDemora = dm.Conexao.params();
    semDemora.lockTimeoutSeconds = 1;
    // An open connection is all that the second store is given; its data module is neither created
    // nor set to a client.
    outraEstacao.Conexao.open(semDemora);
    TdmdXmlForFiles outroStore(&outraEstacao);
    // The round with the unique key has to come first, because the other drops the constraint from
    // this test's database for good. Each round takes a name of its own, so that both begin
    // without a row.
    for (const bool chaveUnica : { true, false }) {
        SCOPED_TRACE(chaveUnica ? "unique name" : "no key on the name");
        if (!chaveUnica) {
            const auto dono = installation.ownerConnection();
            // The constraint's name is looked up rather than assumed, and trimmed because Firebird
            // pads the names in its system tables with blanks.
            const QString restricao = dono->select(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM "
                                                                  "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                                                                  "'XMLFORFILES' AND RDB$CONSTRAINT_TYPE = 'UNIQUE'"))
                                          .at(0)
                                          .at(0)
                                          .toString();
            dono->execute(QStringLiteral("ALTER TABLE XMLFORFILES DROP CONSTRAINT ") + restricao);
        }
        const QString nome = chaveUnica ? QStringLiteral("NOVO.XML") : QStringLiteral("OUTRO.XML");
        const QString documento = pasta + nome;
        bool recusada = false;
        store.AtualizaXmlDb(documento, [&](const std::optional<QByteArray> &armazenado) {
            // With nothing stored there is no row to hold, so a lock on the document's row cannot
            // be what keeps the other save out. In the second round the unique key cannot be
            // either.
            EXPECT_FALSE(armazenado);
            ClientDataSet dela;
            preenche(dela, { QStringLiteral("OUTRA") });
            try {
                outroStore.SaveXmlDb(dela, documento);
            } catch (const core::XmlStoreError &erro) {
                recusada = true;
                EXPECT_EQ(erro.message(),
                    QStringLiteral("Não foi possível gravar %1 no banco de dados: outro usuário está gravando este "
                                   "documento. Tente novamente em instantes.")
                        .arg(nome));
            }
            return pacote({ QStringLiteral("ESTA") });
        });
        EXPECT_TRUE(recusada);
        // Counted by name, because in the second round the table also holds the document of the
        // first.
        const auto linhasDoNome = [&] {
            return installation.ownerConnection()
                ->select(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = :N"),
                    { { QStringLiteral("N"), Value(nome) } })
                .front()
                .front()
                .toInt();
        };
        EXPECT_EQ(linhasDoNome(), 1);
        ClientDataSet lido;
        store.LoadXmlDb(lido, documento);
        EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("ESTA") });

        ClientDataSet dela;
        preenche(dela, { QStringLiteral("OUTRA") });
        // With the first save ended, the same call that was refused goes through and finds the row
        // to write over.
        outroStore.SaveXmlDb(dela, documento);
        EXPECT_EQ(linhasDoNome(), 1);
        store.LoadXmlDb(lido, documento);
        EXPECT_EQ(codigos(lido), QStringList { QStringLiteral("OUTRA") });
    }
}

// A save must neither commit nor undo what its caller has open. The insert into TAB_INIDB is the
// probe: it is pending during the save and goes with the caller's rollback, while the document
// stays.
TEST_F(XmlForFilesTest, TheStoreKeepsToItsOwnTransaction)
{
    TdmdXmlForFiles store(&dm);
    dm.Conexao.StartTransaction();
    dm.Conexao.ExecSQL(
        QStringLiteral("INSERT INTO TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE) VALUES ('U', 'F', 'S', 'K')"));
    ClientDataSet dataset;
    preenche(dataset, { QStringLiteral("A") });
    store.SaveXmlDb(dataset, pasta + QStringLiteral("DOC.XML"));
    ASSERT_TRUE(dm.Conexao.InTransaction());
    EXPECT_EQ(linhas(), 1); // committed on its own
    dm.Conexao.Rollback();
    EXPECT_EQ(linhas(), 1);
    // Had the save committed the caller's transaction along with its own, this row would have
    // survived the rollback.
    EXPECT_TRUE(installation.ownerConnection()->select(QStringLiteral("SELECT * FROM TAB_INIDB")).empty());
}

// A stored document that cannot be read raises the dataset's DatasetError, whereas an unreadable
// local file is told by an XmlStoreError with its path. In both cases the caller's records stay.
TEST_F(XmlForFilesTest, AStoredDocumentThatIsNoDataPacketIsAClearError)
{
    installation.load(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) VALUES (-1, "
                                     "'RUIM.XML', 'not a packet', 1);"));
    TdmdXmlForFiles store(&dm);
    ClientDataSet dataset;
    preenche(dataset, { QStringLiteral("A") });
    EXPECT_THROW(store.LoadXmlDb(dataset, pasta + QStringLiteral("RUIM.XML")), platform::data::DatasetError);
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("A") });
}

// LOAD_XML_DB with MUDA_CONEXAO reads the previous exercise's store, a local file imported into it; without the
// flag the exercise's own.
TEST_F(XmlForFilesTest, LoadingThroughThePreviousExercisesConnectionReadsItsStore)
{
    // Both exercises get a PARAMETROS.XML with different contents, so the code that is read tells
    // which store answered.
    const testsupport::TestDatabase &anterior = installation.addExercise(2025);
    anterior.load(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (16000);")
        + clientRecordSql(1, QStringLiteral("2025"))
        + QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                         "VALUES (1, 'PARAMETROS.XML', x'%1', 1);")
              .arg(QString::fromLatin1(pacote({ QStringLiteral("DE 2025") }).toHex())));
    installation.load(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                     "VALUES (1, 'PARAMETROS.XML', x'%1', 1);")
                          .arg(QString::fromLatin1(pacote({ QStringLiteral("DE 2026") }).toHex())));
    // Has to succeed before LOAD_XML_DB is called with true, which works through the connection
    // opened here; hence the ASSERT.
    ASSERT_TRUE(dm.AbreConexaoAnoAnterior(QStringLiteral("2025"), QString(), true));

    ClientDataSet dataset;
    dm.LOAD_XML_DB(dataset, pasta + QStringLiteral("PARAMETROS.XML"), true);
    EXPECT_EQ(codigos(dataset), QStringList { QStringLiteral("DE 2025") });
    ClientDataSet doExercicio;
    dm.LOAD_XML_DB(doExercicio, pasta + QStringLiteral("PARAMETROS.XML"), false);
    EXPECT_EQ(codigos(doExercicio), QStringList { QStringLiteral("DE 2026") });

    // The file lies in the folder of 2026 but is stored in the database of 2025: the flag chooses
    // the store, whatever folder the path names.
    writeFile(pasta + QStringLiteral("Config.xml"), pacote({ QStringLiteral("LOCAL") }));
    ClientDataSet importado;
    dm.LOAD_XML_DB(importado, pasta + QStringLiteral("Config.xml"), true);
    EXPECT_EQ(codigos(importado), QStringList { QStringLiteral("LOCAL") });
    // The import left 2026 with its one document, while 2025 now has two, PARAMETROS.XML and the
    // imported one.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(
        dm.ConexaoAnt.select(QStringLiteral("SELECT NOMEARQUIVO FROM XMLFORFILES ORDER BY NOMEARQUIVO")).size(), 2u);
}

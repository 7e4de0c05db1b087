#pragma once

#include "platform/data/clientdataset.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace platform::db {
class Connection;
}

namespace core {

class Tdm;

// A failed write of the document store; the stored document and the local file are as they were. A database
// error behind it stays nested in it (std::nested_exception), so a lost connection is still seen as one.
class XmlStoreError : public std::runtime_error
{
public:
    // `details`: the database's or the system's own words, for the message's details.
    explicit XmlStoreError(const QString &message, const QString &details = {})
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_details(details)
    {
    }
    QString message() const { return m_message; }
    QString details() const { return m_details; }

private:
    QString m_message;
    QString m_details;
};

// A save refused because the stored document changed since the caller read it; nothing was stored.
class XmlStoreChanged : public XmlStoreError
{
public:
    using XmlStoreError::XmlStoreError;
};

// Client-dataset documents that used to be local files, kept as rows of XMLFORFILES under the upper-cased file
// name without its folder, one document for every database number. Callers pass the path where the local file
// used to be: a local file found there is imported once, when the store has no copy of it yet, and then renamed
// with the prefix "_IMPORTADO_". Every write runs in a transaction of the store's own on the central connection, so
// the caller's transaction is never committed or rolled back here.
class TdmdXmlForFiles
{
public:
    // The central data module whose connection the store uses (the current one by default); its session's
    // database number goes into the rows the store creates.
    explicit TdmdXmlForFiles(Tdm *central = nullptr);
    // The same store in another database of the installation (the previous exercise's, for one), reached through
    // `conexao`; the rows it creates still carry the central session's database number.
    TdmdXmlForFiles(Tdm *central, platform::db::Connection &conexao);

    // Stores CDS (after merging its change log) in the XML packet form, every row whatever its filter shows;
    // nothing for a dataset without rows (false). A write the database refused is shown by TrataErroBanco and
    // ends in platform::Abort; any other failed write throws XmlStoreError, and GravacaoIncerta tells a commit
    // the server did not confirm (the document may have been stored).
    bool SaveXmlDb(platform::data::ClientDataSet &CDS, const QString &Arquivo);
    // The same, also for an empty dataset.
    void SaveXmlDbVazio(platform::data::ClientDataSet &CDS, const QString &Arquivo);
    // Fills CDS from the stored document; leaves it as it was when there is none. A stored document that is not
    // a readable data packet raises DatasetError.
    void LoadXmlDb(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool MUDA_CONEXAO = false);
    bool XmlDbExiste(const QString &Arquivo);
    // Rewrites the document with what Mescla makes of the stored packet (nothing when there is none), read and
    // written in one transaction, so that what others stored meanwhile is merged, never overwritten. Throws
    // XmlStoreError when the read, the merge or the write fails; nothing is stored then. A merge that refuses the
    // save throws an XmlStoreError of its own (XmlStoreChanged), which passes as it is. GravacaoIncerta as for
    // SaveXmlDb.
    void AtualizaXmlDb(
        const QString &Arquivo, const std::function<QByteArray(const std::optional<QByteArray> &)> &Mescla);
    // Removes the stored document; false on any error. Local files are left alone.
    bool XmlDbDelete(const QString &Arquivo);

    // Test seam: runs right before each commit of a write (a server that freezes then, for instance). Returns
    // the seam it replaces.
    static std::function<void()> setBeforeCommit(std::function<void()> hook);

    // "PARAMETROS_KAVOQZ_2024.XML" for ".../parametros_kavoqz_2024.xml".
    static QString nomeDocumento(const QString &Arquivo);
    // The folder of Arquivo + "/_IMPORTADO_" + its file name.
    static QString nomeImportado(const QString &Arquivo);

private:
    struct Documento
    {
        qint64 chave = 0;
        QByteArray arquivo;
    };

    std::optional<Documento> localiza(const QString &nome);
    // Writes the row (inserting or replacing) and commits; skipUnchanged leaves an equal row untouched.
    void grava(const QString &nome, const QByteArray &bytes, bool skipUnchanged);
    void grava(const QString &nome, const std::function<QByteArray(const std::optional<QByteArray> &)> &conteudo,
        bool skipUnchanged);
    void gravaUmaVez(platform::db::Connection &conexao, const QString &nome,
        const std::function<QByteArray(const std::optional<QByteArray> &)> &conteudo, bool skipUnchanged);
    void salva(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool skipUnchanged);
    void importaArquivoLocal(const QString &Arquivo);
    static void renomeiaArquivoLocal(const QString &Arquivo);

    Tdm &m_dm;
    platform::db::Connection *m_conexao;
};

} // namespace core

#include "xmlforfiles.h"

#include "basedados.h"
#include "gravacaoincerta.h"

#include "platform/data/datapacket.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/errormessage.h"
#include "platform/os/fileerror.h"
#include "platform/os/pathlookup.h"
#include "sharedmodules.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <utility>

namespace core {

using platform::data::Value;

namespace {

// A document is keyed by its name alone: every workstation and every database number sees the same one. DB
// only records the session that created the row.
const QString selecionaDocumento
    = QStringLiteral("select PK_XMLFORFILES, ARQUIVO from XMLFORFILES where NOMEARQUIVO =:NOME");

Tdm &centralDe(Tdm *central)
{
    if (!central)
        central = dm();
    if (!central)
        throw std::logic_error("The document store needs the central data module");
    return *central;
}

QString nomeDoArquivo(const QString &caminho)
{
    const qsizetype separador = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return caminho.mid(separador + 1);
}

QString pastaDoArquivo(const QString &caminho)
{
    const qsizetype separador = std::max(caminho.lastIndexOf(u'/'), caminho.lastIndexOf(u'\\'));
    return separador < 0 ? QString() : caminho.left(separador);
}

QString localExistente(const QString &Arquivo)
{
    return platform::os::resolveExistingPath(platform::os::toLocalSeparators(Arquivo));
}

std::function<void()> &beforeCommit()
{
    static std::function<void()> hook;
    return hook;
}

void desfaz(platform::db::Transaction &transacao)
{
    if (!transacao.isActive())
        return;
    try {
        transacao.rollback();
    } catch (const std::exception &) {
        // A lost connection takes the uncommitted write with it.
    }
}

} // namespace

TdmdXmlForFiles::TdmdXmlForFiles(Tdm *central)
    : m_dm(centralDe(central))
{
}

std::function<void()> TdmdXmlForFiles::setBeforeCommit(std::function<void()> hook)
{
    return std::exchange(beforeCommit(), std::move(hook));
}

QString TdmdXmlForFiles::nomeDocumento(const QString &Arquivo)
{
    return nomeDoArquivo(Arquivo.toUpper());
}

QString TdmdXmlForFiles::nomeImportado(const QString &Arquivo)
{
    const QString local = platform::os::toLocalSeparators(Arquivo);
    const QString pasta = pastaDoArquivo(local);
    return (pasta.isEmpty() ? QString() : pasta + u'/') + QStringLiteral("_IMPORTADO_") + nomeDoArquivo(local);
}

std::optional<TdmdXmlForFiles::Documento> TdmdXmlForFiles::localiza(const QString &nome)
{
    m_dm.Conexao.ensureOpen();
    const platform::db::Rows rows
        = m_dm.Conexao.select(selecionaDocumento, { { QStringLiteral("NOME"), Value(nome) } });
    if (rows.empty())
        return std::nullopt;
    return Documento { rows.front().at(0).toInt64(), rows.front().at(1).toBytes() };
}

namespace {

// A save that failed: said in Portuguese; the database's words go to the details.
QString naoGravado(const QString &nome)
{
    return QStringLiteral("Não foi possível gravar %1 no banco de dados. Nada foi gravado.").arg(nome);
}

} // namespace

void TdmdXmlForFiles::grava(const QString &nome, const QByteArray &bytes, bool skipUnchanged)
{
    grava(
        nome, [&bytes](const std::optional<QByteArray> &) { return bytes; }, skipUnchanged);
}

void TdmdXmlForFiles::grava(const QString &nome,
    const std::function<QByteArray(const std::optional<QByteArray> &)> &conteudo, bool skipUnchanged)
{
    // Another session that saves the document at the same time waits for this one (a read-merge-write of its
    // own would drop what this one writes): its row is locked before it is read. A save that met the row held
    // waits once (the connection's lock timeout), then tries again on an attachment that does not wait: a
    // session that ended meanwhile left a row to read again; one that still holds it is another user's save in
    // progress, which the user is told. A first save of the document that met another session's first save (the
    // table it holds, or a unique name) reads that one's row the same way. A commit whose answer was lost is not
    // tried again: GravacaoIncerta goes to the caller.
    const auto falha = [&nome](const platform::db::Error &error) {
        // The database's error stays nested: a lost connection is still told as one.
        std::throw_with_nested(XmlStoreError(naoGravado(nome), platform::os::errorMessage(error)));
    };
    using namespace platform::db::errorcodes;
    const auto leDeNovo = [](const platform::db::Error &error) {
        return error.hasErrorCode(updateConflict) || error.hasErrorCode(uniqueKeyViolation)
            || error.hasErrorCode(lockConflict) || error.hasErrorCode(lockTimeout);
    };
    try {
        gravaUmaVez(m_dm.Conexao, nome, conteudo, skipUnchanged);
        return;
    } catch (const GravacaoIncerta &) {
        throw;
    } catch (const platform::db::Error &error) {
        if (!leDeNovo(error))
            falha(error);
    }
    // The attachment as the first attempt opened it.
    platform::db::ConnectionParams semEspera = m_dm.Conexao.params();
    semEspera.lockTimeoutSeconds = -1;
    try {
        platform::db::Connection outra(semEspera);
        gravaUmaVez(outra, nome, conteudo, skipUnchanged);
    } catch (const GravacaoIncerta &) {
        throw;
    } catch (const platform::db::Error &error) {
        // Without a wait, any conflict is a row that an open transaction holds.
        if (error.hasErrorCode(lockConflict) || error.hasErrorCode(lockTimeout) || error.hasErrorCode(updateConflict))
            std::throw_with_nested(XmlStoreError(
                QStringLiteral("Não foi possível gravar %1 no banco de dados: outro usuário está gravando este "
                               "documento. Tente novamente em instantes.")
                    .arg(nome)));
        falha(error);
    }
}

void TdmdXmlForFiles::gravaUmaVez(platform::db::Connection &conexao, const QString &nome,
    const std::function<QByteArray(const std::optional<QByteArray> &)> &conteudo, bool skipUnchanged)
{
    conexao.ensureOpen();
    // A document that has its row is written under that row's lock. One without a row yet is inserted under the
    // table's, taken when the transaction starts, before any row exists: two first saves never make two rows,
    // whether or not a key on the name would refuse the second.
    for (const bool reservada : { false, true }) {
        platform::db::Transaction transacao(conexao);
        try {
            if (reservada)
                transacao.reserveForWrite(QStringLiteral("XMLFORFILES"));
            transacao.start();
            platform::db::Statement localizar(conexao, selecionaDocumento + QStringLiteral(" with lock"));
            localizar.setTransaction(&transacao);
            localizar.execute({ { QStringLiteral("NOME"), Value(nome) } });
            if (localizar.rows().empty() && !reservada) {
                transacao.rollback();
                continue;
            }

            std::optional<QByteArray> armazenado;
            if (!localizar.rows().empty())
                armazenado = localizar.rows().front().at(1).toBytes();
            const QByteArray bytes = conteudo(armazenado);
            platform::db::Statement escrever(conexao);
            escrever.setTransaction(&transacao);
            if (!localizar.rows().empty()) {
                const platform::db::Row &linha = localizar.rows().front();
                if (skipUnchanged && linha.at(1).toBytes() == bytes) {
                    transacao.rollback();
                    return;
                }
                escrever.prepare(
                    QStringLiteral("update XMLFORFILES set ARQUIVO = :ARQUIVO where PK_XMLFORFILES = :PK_XMLFORFILES"));
                escrever.execute(
                    { { QStringLiteral("ARQUIVO"), Value(bytes) }, { QStringLiteral("PK_XMLFORFILES"), linha.at(0) } });
            } else {
                const int db = m_dm.CadCli ? m_dm.CadCli->DB() : -1;
                escrever.prepare(QStringLiteral("insert into XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                                "values (-1, :NOMEARQUIVO, :ARQUIVO, :DB)"));
                escrever.execute({ { QStringLiteral("NOMEARQUIVO"), Value(nome) },
                    { QStringLiteral("ARQUIVO"), Value(bytes) }, { QStringLiteral("DB"), Value(db) } });
            }
            if (const std::function<void()> &hook = beforeCommit())
                hook();
            try {
                transacao.commit();
            } catch (const platform::db::UnconfirmedCommit &perdida) {
                // The server had the commit and did not confirm it: a frozen one applies it when it resumes.
                throw GravacaoIncerta(perdida, false);
            }
            return;
        } catch (const GravacaoIncerta &) {
            throw;
        } catch (const platform::db::Error &) {
            desfaz(transacao);
            throw;
        } catch (const XmlStoreError &) {
            desfaz(transacao);
            throw;
        } catch (const std::exception &error) {
            desfaz(transacao);
            std::throw_with_nested(XmlStoreError(naoGravado(nome), platform::os::errorMessage(error)));
        }
    }
}

void TdmdXmlForFiles::renomeiaArquivoLocal(const QString &Arquivo)
{
    const QString local = localExistente(Arquivo);
    if (QFileInfo::exists(local))
        QFile::rename(local, nomeImportado(local));
}

void TdmdXmlForFiles::importaArquivoLocal(const QString &Arquivo)
{
    const QString local = localExistente(Arquivo);
    if (!QFileInfo(local).isFile())
        return;
    // The stored copy wins once there is one: a local file that could not be renamed after its import is
    // never imported again over later saves.
    const QString nome = nomeDocumento(Arquivo);
    if (localiza(nome))
        return;
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        throw XmlStoreError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(local, platform::os::fileErrorText(file)));
    const QByteArray conteudo = file.readAll();
    // A file that is not a readable packet stays where it is, under its name, and is not stored.
    try {
        platform::data::readDataPacket(conteudo, local);
    } catch (const platform::data::DatasetError &error) {
        throw XmlStoreError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(local, error.message()));
    }
    grava(nome, conteudo, false);
    renomeiaArquivoLocal(local);
}

void TdmdXmlForFiles::salva(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool skipUnchanged)
{
    CDS.mergeChangeLog();
    const QByteArray packet = CDS.saveToXml();
    grava(nomeDocumento(Arquivo), packet, skipUnchanged);
    renomeiaArquivoLocal(Arquivo);
}

bool TdmdXmlForFiles::SaveXmlDb(platform::data::ClientDataSet &CDS, const QString &Arquivo)
{
    // Empty means without rows: a filter that shows none still stores every row (and the changes hidden by it).
    if (!CDS.active() || CDS.store()->rows.empty())
        return false;
    salva(CDS, Arquivo, true);
    return true;
}

void TdmdXmlForFiles::SaveXmlDbVazio(platform::data::ClientDataSet &CDS, const QString &Arquivo)
{
    salva(CDS, Arquivo, false);
}

void TdmdXmlForFiles::LoadXmlDb(platform::data::ClientDataSet &CDS, const QString &Arquivo, bool MUDA_CONEXAO)
{
    importaArquivoLocal(Arquivo);
    const QString nome = nomeDocumento(Arquivo);
    if (const std::optional<Documento> documento = localiza(nome))
        CDS.loadFromXml(documento->arquivo, nome);
}

void TdmdXmlForFiles::AtualizaXmlDb(
    const QString &Arquivo, const std::function<QByteArray(const std::optional<QByteArray> &)> &Mescla)
{
    importaArquivoLocal(Arquivo);
    grava(nomeDocumento(Arquivo), Mescla, true);
    renomeiaArquivoLocal(Arquivo);
}

bool TdmdXmlForFiles::XmlDbExiste(const QString &Arquivo)
{
    importaArquivoLocal(Arquivo);
    const QString nome = nomeDocumento(Arquivo);
    return !nome.isEmpty() && localiza(nome).has_value();
}

bool TdmdXmlForFiles::XmlDbDelete(const QString &Arquivo)
{
    try {
        m_dm.Conexao.ensureOpen();
        platform::db::Transaction transacao(m_dm.Conexao);
        transacao.start();
        platform::db::Statement apagar(
            m_dm.Conexao, QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO =:NOME"));
        apagar.setTransaction(&transacao);
        apagar.execute({ { QStringLiteral("NOME"), Value(nomeDocumento(Arquivo)) } });
        transacao.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace core

/*
 * Handles a commit whose answer never arrived, when nobody can tell whether the data was stored.
 * Screens with queries accept their pending changes, try to read the rows again and get an
 * exception that says whether this worked; other callers pass their own reading function or just
 * show the message. Each path first checks that the server answers, and the outcome picks the
 * second sentence of the message.
 */
#include "gravacaoincerta.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace core {

namespace {

// What the user does next: the rows were read again, or the server does not answer yet.
QString conferencia(bool relidos)
{
    return relidos ? QStringLiteral("Os dados foram lidos novamente; confira-os antes de alterar de novo.")
                   : QStringLiteral("Confira os dados quando ele voltar a responder.");
}

} // namespace

QString mensagemGravacaoIncerta(bool relidos)
{
    return QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de "
                          "confirmá-la. ")
        + conferencia(relidos);
}

QString mensagemExclusaoIncerta(bool relidos)
{
    return QStringLiteral("A exclusão pode ter sido gravada: o servidor deixou de responder antes de confirmá-la. ")
        + conferencia(relidos);
}

// For callers without an engine error at hand: supplies a network error of its own and counts the
// rows as not read again.
GravacaoIncerta::GravacaoIncerta()
    : GravacaoIncerta(
        platform::db::Error(QStringLiteral("o servidor deixou de responder antes de confirmar a gravação"),
            { platform::db::errorcodes::networkError }),
        false)
{
}

GravacaoIncerta::GravacaoIncerta(const platform::db::Error &perdida, bool relidos)
    : UnconfirmedCommit(perdida, mensagemGravacaoIncerta(relidos))
    , m_relidos(relidos)
{
}

void confirmacaoPerdida(const QList<platform::db::Query *> &consultas, const platform::db::Error &perdida)
{
    // Has to finish before the throw, because its result decides the text the exception carries.
    const bool relidos = aceitaEReleConsultas(consultas);
    throw GravacaoIncerta(perdida, relidos);
}

bool aceitaEReleConsultas(const QList<platform::db::Query *> &consultas)
{
    // Done for all queries before the server is contacted, so no change stays pending even when it
    // is out of reach.
    for (platform::db::Query *consulta : consultas)
        consulta->commitUpdates();
    // The first query's connection stands for all, so the list should share one. An empty list
    // gives false.
    platform::db::Connection *conexao = consultas.isEmpty() ? nullptr : consultas.first()->connection();
    // Asked first: rows that cannot be read again stay on the screen as they are.
    if (!conexao || !respondeDeNovo(*conexao))
        return false;
    bool relidos = true;
    for (platform::db::Query *consulta : consultas) {
        try {
            // A query that was not open has nothing to refresh and does not count as a failure.
            if (!consulta->active())
                continue;
            // Remembered before closing, to put the user back on the same position. If it was row
            // 12 and only 10 rows come back, the cursor goes to row 10. The position is a number,
            // not a key, so another record may now stand there.
            const int posicao = consulta->recNo();
            consulta->close();
            consulta->open();
            if (posicao > 0)
                consulta->setRecNo(std::min(posicao, consulta->recordCount()));
        } catch (const std::exception &) {
            // Out of reach again: the message says to check the rows once it answers.
            relidos = false;
        }
    }
    return relidos;
}

// The reading function is not called at all while the server is silent, so it cannot empty the
// screen's rows in that case.
bool releOndeResponde(platform::db::Connection &conexao, const std::function<void()> &releitura)
{
    if (!respondeDeNovo(conexao))
        return false;
    try {
        releitura();
        return true;
    } catch (const std::exception &) {
        // Out of reach again: the message says to check the rows once it answers.
        return false;
    }
}

void avisaGravacaoIncerta(const platform::db::UnconfirmedCommit &perdida, bool relidos)
{
    platform::ui::Dialogs::current().error(QString(), mensagemGravacaoIncerta(relidos), perdida.details());
}

void avisaExclusaoIncerta(const platform::db::UnconfirmedCommit &perdida, bool relidos)
{
    platform::ui::Dialogs::current().error(QString(), mensagemExclusaoIncerta(relidos), perdida.details());
}

// A connection may still look open after the server has gone, so a query on Firebird's one-row
// system table makes the server really answer.
bool respondeDeNovo(platform::db::Connection &conexao)
{
    try {
        conexao.ensureOpen();
        conexao.select(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace core

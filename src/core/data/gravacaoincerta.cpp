#include "gravacaoincerta.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace core {

QString mensagemGravacaoIncerta()
{
    return QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de "
                          "confirmá-la. Os dados foram lidos novamente; confira-os antes de alterar de novo.");
}

QString mensagemExclusaoIncerta()
{
    return QStringLiteral("A exclusão pode ter sido gravada: o servidor deixou de responder antes de confirmá-la. "
                          "Os dados foram lidos novamente; confira-os antes de alterar de novo.");
}

GravacaoIncerta::GravacaoIncerta()
    : GravacaoIncerta(
        platform::db::Error(QStringLiteral("o servidor deixou de responder antes de confirmar a gravação"),
            { platform::db::errorcodes::networkError }))
{
}

GravacaoIncerta::GravacaoIncerta(const platform::db::Error &perdida)
    : UnconfirmedCommit(perdida, mensagemGravacaoIncerta())
{
}

void confirmacaoPerdida(const QList<platform::db::Query *> &consultas, const platform::db::Error &perdida)
{
    aceitaEReleConsultas(consultas);
    throw GravacaoIncerta(perdida);
}

void aceitaEReleConsultas(const QList<platform::db::Query *> &consultas)
{
    for (platform::db::Query *consulta : consultas)
        consulta->commitUpdates();
    platform::db::Connection *conexao = consultas.isEmpty() ? nullptr : consultas.first()->connection();
    // Asked first: rows that cannot be read again stay on the screen as they are.
    if (conexao && respondeDeNovo(*conexao)) {
        for (platform::db::Query *consulta : consultas) {
            try {
                if (!consulta->active())
                    continue;
                const int posicao = consulta->recNo();
                consulta->close();
                consulta->open();
                if (posicao > 0)
                    consulta->setRecNo(std::min(posicao, consulta->recordCount()));
            } catch (const std::exception &) {
                // Out of reach again: the message says to check the rows once it answers.
            }
        }
    }
}

void releOndeResponde(platform::db::Connection &conexao, const std::function<void()> &releitura)
{
    if (!respondeDeNovo(conexao))
        return;
    try {
        releitura();
    } catch (const std::exception &) {
        // Out of reach again: the message says to check the rows once it answers.
    }
}

void avisaGravacaoIncerta(const platform::db::UnconfirmedCommit &perdida)
{
    platform::ui::Dialogs::current().error(QString(), mensagemGravacaoIncerta(), perdida.details());
}

void avisaExclusaoIncerta(const platform::db::UnconfirmedCommit &perdida)
{
    platform::ui::Dialogs::current().error(QString(), mensagemExclusaoIncerta(), perdida.details());
}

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

#include "mirucommit.h"

#include "core/data/gravacaoincerta.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

#include <stdexcept>

std::shared_ptr<IMIRUCommit> TMIRUCommit::New()
{
    static const std::shared_ptr<IMIRUCommit> instance(new TMIRUCommit(PrivateTag {}));
    return instance;
}

TMIRUCommit::TMIRUCommit()
{
    throw std::logic_error(
        QStringLiteral("Não use o constructor da classe diretamente, recupere a instância ativa com %1.New")
            .arg(QStringLiteral("TMIRUCommit"))
            .toStdString());
}

bool TMIRUCommit::SalvarQuery(const QList<platform::db::Query *> &pQuerys, bool pSilent)
{
    if (pQuerys.isEmpty())
        return true;
    platform::db::Connection *connection = pQuerys.first()->connection();
    if (!connection)
        throw platform::db::Error(QStringLiteral("%1: Connection is not defined").arg(pQuerys.first()->name()));

    // Queries that take the dedicated transaction give it back, whatever happens.
    QList<QPair<platform::db::Query *, platform::db::Transaction *>> previous;
    auto restoreTransactions = [&previous] {
        for (const auto &[query, transaction] : previous)
            query->setTransaction(transaction);
    };
    platform::db::Transaction transaction(*connection);
    try {
        transaction.start();
        for (int position = 0; position < pQuerys.size(); ++position) {
            platform::db::Query *query = pQuerys.at(position);
            if (query->changeCount() == 0)
                continue;
            previous.append({ query, query->transaction() });
            query->setTransaction(&transaction);
            if (query->applyUpdates(-1) > 0)
                throw platform::db::Error(QStringLiteral("%1(%2) - ApplyUpdates: Erro: %3")
                                              .arg(query->name())
                                              .arg(position)
                                              .arg(query->rowError()));
        }
        try {
            transaction.commit();
        } catch (const platform::db::UnconfirmedCommit &lost) {
            // May have been stored: the changes are taken as sent and read again, and the caller is told, also
            // when silent (a save that may have been stored is never told as not stored).
            restoreTransactions();
            core::confirmacaoPerdida(pQuerys, lost);
        }
        for (platform::db::Query *query : pQuerys)
            query->commitUpdates();
        restoreTransactions();
        return true;
    } catch (const core::GravacaoIncerta &) {
        throw;
    } catch (...) {
        if (transaction.isActive()) {
            try {
                transaction.rollback();
            } catch (...) {
                // The rollback of a lost connection fails too; the work is not committed either way.
            }
        }
        for (platform::db::Query *query : pQuerys)
            query->cancelUpdates();
        restoreTransactions();
        if (pSilent)
            return false;
        throw;
    }
}

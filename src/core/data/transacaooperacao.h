#pragma once

#include "core/intercept/firedac.h"

#include <QString>

namespace core {

// The transaction of one save: a transaction of its own on the connection, or, when other code already has one
// active there, that transaction with a savepoint, so that the save never commits or rolls back the other
// code's work but still undoes all of its own on failure. Rolled back when destroyed unfinished.
class TransacaoDaOperacao
{
public:
    explicit TransacaoDaOperacao(Intercept::FireDAC::TFDConnection &connection);
    ~TransacaoDaOperacao();
    TransacaoDaOperacao(const TransacaoDaOperacao &) = delete;
    TransacaoDaOperacao &operator=(const TransacaoDaOperacao &) = delete;

    // Commits (own transaction) or keeps the work in the other code's transaction. A commit whose answer was lost
    // raises platform::db::UnconfirmedCommit: the work may have been stored, the caller reads its rows again.
    void commit();
    // Undoes this save's work; errors of a lost connection are ignored (nothing was committed).
    void rollback();
    bool propria() const { return m_own; }

private:
    Intercept::FireDAC::TFDConnection &m_connection;
    bool m_own = false;
    bool m_finished = false;
    QString m_savepoint;
};

} // namespace core

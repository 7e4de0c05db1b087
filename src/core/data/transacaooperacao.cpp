/*
 * Runs a save in its own transaction or under a savepoint of the active one, with m_own choosing
 * the matching statements at the end.
 */
#include "transacaooperacao.h"

namespace core {

TransacaoDaOperacao::TransacaoDaOperacao(Intercept::FireDAC::TFDConnection &connection)
    : m_connection(connection)
{
    if (m_connection.InTransaction()) {
        static int counter = 0;
        // A new number for each object keeps nested saves in one transaction from sharing a
        // savepoint name.
        m_savepoint = QStringLiteral("KAVO_SAVE_%1").arg(++counter);
        m_connection.ExecSQL(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_connection.StartTransaction();
        m_own = true;
    }
}

TransacaoDaOperacao::~TransacaoDaOperacao()
{
    if (!m_finished)
        rollback();
}

void TransacaoDaOperacao::commit()
{
    // Set before the statement runs, so a commit that throws is not followed by a rollback in the
    // destructor.
    m_finished = true;
    if (m_own)
        m_connection.Commit();
    else
        m_connection.ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
}

void TransacaoDaOperacao::rollback()
{
    m_finished = true;
    try {
        if (m_own)
            m_connection.Rollback();
        else if (m_connection.InTransaction())
            m_connection.ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    } catch (const std::exception &) {
        // A lost connection takes the uncommitted work with it.
    }
}

} // namespace core

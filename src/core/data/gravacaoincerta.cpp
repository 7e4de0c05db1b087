#include "gravacaoincerta.h"

#include "platform/db/connection.h"

namespace core {

GravacaoIncerta::GravacaoIncerta()
    : std::runtime_error(QStringLiteral("A gravação pode ter sido armazenada: o servidor deixou de responder antes de "
                                        "confirmá-la. Os dados foram lidos novamente; confira-os antes de alterar de "
                                        "novo.")
                             .toStdString())
{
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

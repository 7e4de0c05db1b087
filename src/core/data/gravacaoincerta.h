#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {
class Connection;
}

namespace core {

// A save whose commit the server did not confirm (it stopped answering, or the connection went): a frozen server
// applies it when it resumes, so it may have been stored. The caller takes what it sent as stored and reads its
// rows again where the server answers.
class GravacaoIncerta : public std::runtime_error
{
public:
    GravacaoIncerta();
    QString message() const { return QString::fromStdString(what()); }
};

// Whether `conexao` answers again after a commit it did not confirm (reopened when it was lost), so that what was
// saved can be read again; false while the server is out of reach.
bool respondeDeNovo(platform::db::Connection &conexao);

} // namespace core

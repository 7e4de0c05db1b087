#pragma once

#include "platform/db/error.h"

#include <QString>

#include <QList>

#include <functional>

namespace platform::db {
class Connection;
class Query;
} // namespace platform::db

namespace core {

// A save whose commit the server did not confirm (it stopped answering, or the connection went): a frozen server
// applies it when it resumes, so it may have been stored. Every commit raises it as platform::db::UnconfirmedCommit;
// this one is raised after the caller took what it sent as stored and read its rows again where the server
// answers (relidos), and says which.
class GravacaoIncerta : public platform::db::UnconfirmedCommit
{
public:
    GravacaoIncerta();
    GravacaoIncerta(const platform::db::Error &perdida, bool relidos);
    bool relidos() const { return m_relidos; }

private:
    bool m_relidos = false;
};

// "A gravação pode ter sido armazenada ..." / "A exclusão pode ter sido gravada ...": the message of a save or a
// delete whose commit the server did not confirm, saying that its screen read its rows again (relidos) or that
// they are to be checked once the server answers.
QString mensagemGravacaoIncerta(bool relidos);
QString mensagemExclusaoIncerta(bool relidos);

// After a commit of the changes of `consultas` that the server did not confirm: accepts their changes (sent again,
// their old values would refuse them as another user's change) and reads their rows again where the server
// answers (rows that cannot be read again stay as they are). Whether every one was read again.
bool aceitaEReleConsultas(const QList<platform::db::Query *> &consultas);
// The same, then throws GravacaoIncerta with the engine's words of `perdida`.
[[noreturn]] void confirmacaoPerdida(const QList<platform::db::Query *> &consultas, const platform::db::Error &perdida);

// After a commit that the server did not confirm: `releitura` reads the screen's rows again where the server
// answers; out of reach, they stay as they are (the message says to check them once it answers). Whether it
// read them.
bool releOndeResponde(platform::db::Connection &conexao, const std::function<void()> &releitura);

// The message of a save or of a delete whose commit the server did not confirm, the engine's words as details.
void avisaGravacaoIncerta(const platform::db::UnconfirmedCommit &perdida, bool relidos);
void avisaExclusaoIncerta(const platform::db::UnconfirmedCommit &perdida, bool relidos);

// Whether `conexao` answers again after a commit it did not confirm (reopened when it was lost), so that what was
// saved can be read again; false while the server is out of reach.
bool respondeDeNovo(platform::db::Connection &conexao);

} // namespace core

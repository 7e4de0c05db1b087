#pragma once

#include "core/data/sessao.h"

#include <QString>

#include <optional>

// The logged-in user of the session for the lifetime of the guard: the fields given are set, and every field of the
// user (code, its enciphered form, login, name, level) is put back as it was when the guard goes, also when an
// assertion ends the test early. The test may change the user again meanwhile.
//
//     const SessionUser usuario({ .codigo = u"5"_s, .nome = u"ANA"_s });
class SessionUser
{
public:
    struct Fields
    {
        std::optional<QString> codigo;
        std::optional<QString> codigoCripto;
        std::optional<QString> login;
        std::optional<QString> nome;
        std::optional<QString> nivel;
    };

    explicit SessionUser(const Fields &fields = {})
    {
        if (fields.codigo)
            core::UsuarioCodigo = *fields.codigo;
        if (fields.codigoCripto)
            core::UsuarioCodigoCripto = *fields.codigoCripto;
        if (fields.login)
            core::UsuarioLogin = *fields.login;
        if (fields.nome)
            core::UsuarioNome = *fields.nome;
        if (fields.nivel)
            core::UsuarioNivel = *fields.nivel;
    }
    ~SessionUser()
    {
        core::UsuarioCodigo = m_saved.codigo.value_or(QString());
        core::UsuarioCodigoCripto = m_saved.codigoCripto.value_or(QString());
        core::UsuarioLogin = m_saved.login.value_or(QString());
        core::UsuarioNome = m_saved.nome.value_or(QString());
        core::UsuarioNivel = m_saved.nivel.value_or(QString());
    }
    SessionUser(const SessionUser &) = delete;
    SessionUser &operator=(const SessionUser &) = delete;

private:
    const Fields m_saved { core::UsuarioCodigo, core::UsuarioCodigoCripto, core::UsuarioLogin, core::UsuarioNome,
        core::UsuarioNivel };
};

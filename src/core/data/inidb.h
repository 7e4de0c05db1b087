#pragma once

#include "core/intercept/firedac.h"

#include <QString>

namespace core {

// Settings kept in the database table TAB_INIDB and addressed like an INI file (file, section, key): per user,
// under the store's user code, or general, under the user code "GERAL". Names are compared as stored. Errors
// are swallowed: a failed read gives an empty text, a failed write false.
class TdmINI
{
public:
    TdmINI();

    // Takes the central connection when the central data module exists.
    void DataModuleCreate();

    Intercept::FireDAC::TFDConnection *Conexao() const { return FConexao; }
    void setConexao(Intercept::FireDAC::TFDConnection *conexao);
    QString CodigoUsuario() const { return FCodigoUsuario; }
    void setCodigoUsuario(const QString &codigo) { FCodigoUsuario = codigo; }

    QString GET_INI(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE);
    bool SET_INI(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE, const QString &VALOR);
    QString GET_INI_GERAL(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE);
    bool SET_INI_GERAL(const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE, const QString &VALOR);

    Intercept::FireDAC::TFDQuery sqlAtualiza { QStringLiteral("sqlAtualiza") };

private:
    QString le(const QString &usuario, const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE);
    bool grava(const QString &usuario, const QString &ARQUIVO, const QString &SECAO, const QString &CHAVE,
        const QString &VALOR);

    Intercept::FireDAC::TFDConnection *FConexao = nullptr;
    QString FCodigoUsuario;
};

} // namespace core

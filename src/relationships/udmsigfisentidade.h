#pragma once

#include "core/intercept/firedac.h"

#include <QString>

#include <memory>

namespace core {
class TDmFD;
class TdmSLogFD;
class Tdm;
} // namespace core

namespace relationships {

// The entities of the session's database number with their managing-unit code (CODAUDESP, by which every
// submission file is filtered) and their highest authority.
class TDmSIGFISEntidade
{
public:
    TDmSIGFISEntidade(core::Tdm &central, core::TDmFD &dmFD);
    ~TDmSIGFISEntidade();

    // On the FireDAC module's exercise connection, cached updates; written back by DB and EMPRESA.
    Intercept::FireDAC::TFDQuery qryEntidade { QStringLiteral("qryEntidade") };

    void IniciaFormEntidade();
    // Saves the changes; AMensagem gets the text to show ("Sucesso" in it for a success), empty for none, and
    // ADetalhe the database's words of a failure. A lost connection passes to the caller.
    void GravaDados(QString &AMensagem, QString *ADetalhe = nullptr);

private:
    void marcaCampos();

    core::Tdm &m_dm;
    core::TDmFD &m_dmFD;
    std::unique_ptr<core::TdmSLogFD> m_log;
    QString m_usuario;
};

// The text of a save that failed (nothing of it is stored); `detalhe`, when given, gets the database's words.
QString mensagemProblemaAoSalvar(const QString &erro, QString *detalhe);

} // namespace relationships

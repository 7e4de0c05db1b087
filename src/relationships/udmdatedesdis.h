#pragma once

#include "core/intercept/firedac.h"

#include <QDate>
#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The reference date (DT_INSERIR) with which each expense allocation of the budget is sent to the court, of the
// session's database number. Changes stay pending until saved; each saved record is audited.
class TDmDateDesdis
{
public:
    explicit TDmDateDesdis(core::Tdm &central);

    // The filter edits' texts.
    QString Catec;
    QString Funcao;
    QString Subfuncao;
    QString Programa;
    QString ProjAtiv;
    QString FonCodigo;
    QString FonteStn;

    Intercept::FireDAC::TFDQuery cdsConta { QStringLiteral("cdsConta") };

    void abre();
    // Only an administrator (level "1") may change dates.
    static bool podeAlterar();
    void FiltraDados();
    // Every listed record gets the date; false (after "Data Inválida!") for an empty date.
    bool AlterarClick(const QDate &AData);
    // Every listed record without initial allocation that has a supplementation gets the date of its first one.
    void AtualizaPorSuplementacao();
    // True when saved; a failed save is rolled back as a whole and stays pending.
    bool GravaDados();
    void CancelaDados();

    static QString mascaraCatecVazia() { return QStringLiteral(". .  .  ."); }

private:
    void aplicaFiltro(bool somenteSemDotacao);

    core::Tdm &m_dm;
    bool m_somenteSemDotacao = false;
};

} // namespace relationships

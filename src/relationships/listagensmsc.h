#pragma once

#include "platform/data/clientdataset.h"

#include <QString>

namespace core {
class Tdm;
}

namespace relationships {

// The national codes of one kind for an exercise, read from the reference database (the revenue fund sources
// from the accounting database), narrowed by code and description; the pick list of the MSC relationship.
class MscCodeList
{
public:
    explicit MscCodeList(core::Tdm &central);

    QString _Exercicio;
    platform::data::ClientDataSet cdsDados { QStringLiteral("cdsDados") };
    // The texts of the code and description edits, and the code edit's mask set by the loader.
    QString codigo;
    QString descricao;
    QString mascaraCodigo;

    void _CarregaPlano();
    void _CarregaReceitas();
    void _CarregaCatec();
    void _CarregaPoderOrgao();
    void _CarregaFucaoSub();
    void _CarregaFonteRec();
    void _CarregaFonteDes();
    void _CarregaFonteConta();
    void _CarregaFonteRestos();

    // Applies the code and description terms to the listing.
    void Pesquisa();
    // Searches the code, shortening it by two characters while nothing shows.
    void PesquisaRegressiva(const QString &ACodigo);
    bool vazia() const { return !cdsDados.active() || cdsDados.isEmpty(); }

private:
    void carrega(bool referencia, const QString &sql, const QString &mascara);
    void carregaFonteStn();
    QString exercicio() const;

    core::Tdm &m_dm;
};

} // namespace relationships

#pragma once

#include "comparativo.h"

namespace reports::analysis {

// The revenue comparison: initial and updated estimates and the revenue collected in the period and up to its
// end, summed by up to three revenue-allocation fields.
class TDmCompReceitaAgrupada : public TDmComparativoAgrupado
{
public:
    explicit TDmCompReceitaAgrupada(core::Tdm &dm);

    // The revenue-code box's text, with its mask literals.
    QString CodRe;

    int maximoCampos() const override { return 3; }
    // The input mask of the revenue-code box: the client record's (a 0 for each digit), else 9999.99.99.99.
    static QString mascaraCodigoReceita(core::Tdm &dm);
    void Criar_CdsRelatorio() override;
    static platform::report::Layout layoutEmbutido();

protected:
    const QList<CampoAgrupamento> &camposAgrupamento() const override;
    QString tituloPreview() const override { return QStringLiteral("COMPARATIVO DA RECEITA"); }
    bool condicoes(QStringList &condicoes, Comando &comando) override;
    void condicoesFinais(QStringList &condicoes, Comando &comando) override;
    QString montaSelect(
        const QString &grupo, const QString &descricao, const QString &juncao, const QString &where) const override;
    void copiaLinha() override;
};

} // namespace reports::analysis

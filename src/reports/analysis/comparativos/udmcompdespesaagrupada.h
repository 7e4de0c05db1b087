#pragma once

#include "comparativo.h"

namespace reports::analysis {

// The expenditure comparison: updated appropriation, amounts committed, liquidated and paid in the period and up
// to its end, what remains to pay and the appropriation not committed, summed by up to four allocation fields.
class TDmCompDespesaAgrupada : public TDmComparativoAgrupado
{
public:
    explicit TDmCompDespesaAgrupada(core::Tdm &dm);

    QString editlocal; // budget-unit code prefix
    QString EditFuncional; // masked texts, with their literals
    QString EditCategoria;
    QString edtCategoriaSTN;
    QString REXERCDE; // the reference years: the exercise at both ends
    QString REXERCATE;
    bool Restos = false;

    int maximoCampos() const override { return 4; }
    void Criar_CdsRelatorio() override;
    static platform::report::Layout layoutEmbutido();

protected:
    const QList<CampoAgrupamento> &camposAgrupamento() const override;
    QString tituloPreview() const override { return QStringLiteral("COMPARATIVO DA DESPESA"); }
    bool condicoes(QStringList &condicoes, Comando &comando) override;
    QString montaSelect(
        const QString &grupo, const QString &descricao, const QString &juncao, const QString &where) const override;
    void ajustaLayoutEmbutido(const QString &ultimaLegenda) override;
    void copiaLinha() override;
};

} // namespace reports::analysis

#pragma once

#include "relatorioanalitico.h"

#include "core/intercept/tclientdataset.h"
#include "platform/data/clientdataset.h"
#include "platform/db/queryprovider.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace reports::analysis {

// A field the user may group by: its caption, the column it names, its expression in the group value, the
// description shown when it is the last chosen field and the join that gives that description.
struct CampoAgrupamento
{
    QString legenda;
    QString coluna;
    QString expressao;
    QString descricao;
    QString juncao;
};

// The allocation types of a distribution table (RECDIS, DESDIS) of the session's database; a missing type is an
// empty text.
QStringList tiposDeFicha(core::Tdm &dm, const QString &tabela);

// The checks of a typed application code in the session's database: whether a VINGRUPO row begins with the
// group, whether a VINCODIGO row begins with the group and the code; and the message when none does.
bool existeVinculoGrupo(core::Tdm &dm, const QString &grupo);
bool existeVinculoCodigo(core::Tdm &dm, const QString &grupo, const QString &codigo);
QString mensagemSemVinculoGrupo(const QString &grupo);
QString mensagemSemVinculoCodigo(const QString &grupo, const QString &codigo);

// The grouped comparisons of the budget execution: the amounts of the allocations summed by a group value that
// the user composes from a few allocation fields, for one entity, an entity group or the consolidated body.
// Each comparison gives its grouping fields, its conditions, its statement and its report dataset.
class TDmComparativoAgrupado : public RelatorioAnalitico
{
public:
    TDmComparativoAgrupado(core::Tdm &dm, QString chaveLayout, platform::report::Layout layoutEmbutido);

    // The filters, copied by the screen; text fields stay empty when the screen's box is blank.
    int REntidade = 0; // 0 consolidated, 1 one entity, 2 an entity group
    QString EditEmpresa;
    QString EdGrupo;
    QString DaFicha;
    QString AteFicha;
    QString EdVingrupo;
    QString EdVincodigo;
    QString EdIduso;
    QString EdFRG;
    QString EdFRC;
    QString DataInicial; // dd/mm/yyyy
    QString DataFinal;
    QString ENS; // a ready condition on the allocation type
    bool Orc = false;
    bool Extra = false;
    QString EdTit;
    QStringList List_Destino; // the captions of the chosen grouping fields, in the order chosen

    // The grouping table: column, description and join of a caption; nothing for an unknown caption.
    QString RetornaNomeLogicoCampo(const QString &legenda) const;
    QString RetornaCampoDesc(const QString &legenda) const;
    QString RetornaInnerDesc(const QString &legenda) const;
    // Every caption, sorted, and how many may be chosen.
    QStringList legendas() const;
    virtual int maximoCampos() const = 0;

    // The statement for the current fields; nothing, after a message, when they do not make one.
    std::optional<Comando> montaComando();
    // Builds and runs the report in one read transaction; false, after a message, when the fields do not allow it.
    bool Prepara();
    // Prepara, then the output.
    void Imprimir();
    // (Re)defines and opens the report dataset.
    virtual void Criar_CdsRelatorio() = 0;

    Intercept::FireDAC::TFDQuery sqlRel { QStringLiteral("sqlRel") };
    platform::db::QueryProvider dspRel { sqlRel };
    Intercept::Tclientdataset::TClientDataSet cdsRel { QStringLiteral("cdsRel") };
    platform::data::ClientDataSet CdsRelatorio { QStringLiteral("CdsRelatorio") };

protected:
    virtual const QList<CampoAgrupamento> &camposAgrupamento() const = 0;
    virtual QString tituloPreview() const = 0;
    // The comparison's own conditions before the group condition, and those after it.
    virtual bool condicoes(QStringList &condicoes, Comando &comando) = 0;
    virtual void condicoesFinais(QStringList &condicoes, Comando &comando) { }
    virtual QString montaSelect(
        const QString &grupo, const QString &descricao, const QString &juncao, const QString &where) const = 0;
    // The last chosen caption, before the stored layout is loaded.
    virtual void ajustaLayoutEmbutido(const QString &ultimaLegenda) { }
    // Appends the current row of cdsRel to the report dataset.
    virtual void copiaLinha() = 0;

    // Shared conditions: the entity of scope 1 (false after the message when there is none), the ficha range on
    // an alias, application group and code prefixes, and the fund-source parts.
    bool condicaoEntidade(QStringList &condicoes, Comando &comando);
    void condicaoFicha(QStringList &condicoes, Comando &comando, const QString &alias);
    void condicaoVinculo(QStringList &condicoes, Comando &comando, const QString &alias);
    void condicaoFontes(QStringList &condicoes, Comando &comando);
    static void parametro(Comando &comando, const QString &nome, const platform::data::Value &valor);

    // The period as dates; invalid when the text is not one.
    QDate inicio() const;
    QDate fim() const;

private:
    bool validaPeriodo();
    const CampoAgrupamento *campoDaLegenda(const QString &legenda) const;
};

} // namespace reports::analysis

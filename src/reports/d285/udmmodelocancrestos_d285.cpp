/*
 * Prints the processed restos a pagar cancelled within a period, one line per commitment, with a
 * total at the end. sql() builds the whole statement; montaSQL() and sqlVazio() differ only in the
 * condition they pass to it. abreCom() hands the text to CdsCanc, binds the period's dates and
 * opens it, and both abreDados() and abreDesenho() go through it. The rows reach the page through
 * the pipeline "Cancelados", a name that the constructor and the subreport in layoutEmbutido()
 * must spell alike.
 */
#include "udmmodelocancrestos_d285.h"

#include "balancetes285.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/empenho.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;
using namespace balancetes;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

// The base constructor takes the layout before any member of this class exists; layoutEmbutido()
// can be called there because it is static.
TDmModeloCancRestos_D285::TDmModeloCancRestos_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("DmModeloCancRestos_D285"), layoutEmbutido())
{
    // Rows flow from SqlCanc through DspCanc, which is built on it, to CdsCanc, the dataset the
    // report reads.
    SqlCanc.setConnection(&dm.Conexao);
    // abreCom() sets its SQL on the client dataset, so the provider has to accept command text
    // from there.
    DspCanc.setAllowCommandText(true);
    CdsCanc.setProvider(&DspCanc);
    adicionaPipeline(QStringLiteral("Cancelados"), CdsCanc);
    rotuloDataRef.clear(); // no place-and-date line
}

QString TDmModeloCancRestos_D285::titulo() const
{
    return QStringLiteral("MODELO 2 - RELAÇÃO DE CANCELAMENTO DE RESTOS A PAGAR PROCESSADOS");
}

QString TDmModeloCancRestos_D285::sql(const QString &condicao) const
{
    // This period supplies the limits on B.DATAE as parameters, and abreCom() binds them from
    // parametros.periodo() again, so both calls must see the same period.
    const core::PeriodFilter periodo = parametros.periodo();
    // The procedure's argument is text.
    const QString fim = periodo.last().toString(u"dd.MM.yyyy"_s);
    // A holds one row per commitment (the procedure returns its events), E is the commitment's first row, B its
    // cancellations: only those of the period count, once each, so that a commitment cancelled in parts prints once
    // with their total.
    // A commitment number of other characters than digits prints as it is; numbers sort by their value.
    return core::fillSlots(
        u"SELECT Q.* FROM (SELECT CAST(TRIM(A.NEMPG) AS VARCHAR(10)) AS NEMPG, CAST(E.ANO_RESTO AS VARCHAR(4)) AS "
        "ANO_RESTO, E.DATAE, "
        "CAST(SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2) AS VARCHAR(2)) AS FUNCAO, "
        "CAST(SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3) AS VARCHAR(3)) AS SUBFUNCAO, "
        "CAST(COALESCE(NULLIF(TRIM(E.FRC), ''), C.FONCODIGO) AS VARCHAR(12)) AS FONTE, "
        "CAST(SUBSTRING(E.CATEC_ANT FROM 8 FOR 2) AS VARCHAR(2)) AS ELEMENTO, "
        "CAST(SUBSTRING(E.PRODU FROM 1 FOR 250) AS VARCHAR(250)) AS PRODU, "
        "CAST(SUM(IIF(C.RPROC IS NULL OR C.RPROC = 'N', -B.VADEM, 0)) AS DOUBLE PRECISION) AS ANULA_NAOPROC, "
        "CAST(SUM(IIF(C.RPROC = 'S', -B.VADEM, 0)) AS DOUBLE PRECISION) AS ANULA_PROC "
        "FROM {commitments} A JOIN DESPES E ON {firstRow} "
        "JOIN DESPES B ON B.PKEMPA = A.PKEMP{db_B} JOIN DESDIS C ON C.FICHA = E.FICHA{db_C} "
        "LEFT JOIN DESFOR D ON D.CODIF = E.CODIF{db_D} "
        "WHERE C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211' AND C.RPROC = 'S'{entity} "
        "AND {period}{database}{condition} "
        "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 HAVING SUM(-B.VADEM) <> 0) Q "
        "ORDER BY IIF(Q.NEMPG SIMILAR TO '[0-9]+', CAST(Q.NEMPG AS BIGINT), NULL) NULLS LAST, 1, 2, 3",
        { { u"commitments",
              core::umaLinhaPorEmpenho(
                  QStringLiteral("CALCULA_SITUACAO_COM_ANULACAO('%1')").arg(fim), QStringLiteral("PKEMP, DB, NEMPG")) },
            { u"firstRow", core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("A")) },
            { u"db_B", sameDatabase(dm, u"B"_s, u"A"_s) }, { u"db_C", sameDatabase(dm, u"C"_s, u"E"_s) },
            { u"db_D", sameDatabase(dm, u"D"_s, u"E"_s) },
            { u"entity",
                FiltroTela.CodEmp != 0 ? QStringLiteral(" AND (C.Empresa = %1) ").arg(FiltroTela.CodEmp) : QString() },
            { u"period", periodo.between(u"B.DATAE"_s) }, { u"database", databaseFilter(dm, u"A"_s) },
            { u"condition", condicao } });
}

QString TDmModeloCancRestos_D285::montaSQL() const
{
    return sql(QString());
}

QString TDmModeloCancRestos_D285::sqlVazio() const
{
    // The extra condition sits inside the inner query, ahead of the grouping, so the columns and
    // their types are those of the real statement.
    return sql(QStringLiteral(" AND A.PKEMP = -1"));
}

// Last step shared by printing and designing. The period is bound in both cases because the empty
// statement holds the same date parameters as the full one.
void TDmModeloCancRestos_D285::abreCom(const QString &sql)
{
    CdsCanc.setCommandText(sql);
    parametros.periodo().bind(CdsCanc.params());
    abre(CdsCanc);
}

void TDmModeloCancRestos_D285::abreDados()
{
    abreCom(montaSQL());
}

void TDmModeloCancRestos_D285::abreDesenho()
{
    abreCom(sqlVazio());
}

// The page width of 297 less two margins of 6.35 leaves 284.3. The main report names no pipeline;
// its detail only carries the subreport, which reads "Cancelados".
Layout TDmModeloCancRestos_D285::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    l.title.height = 30;
    l.title.components = cabecalhoPadrao(largura);
    for (Component &c : l.title.components) {
        if (c.name == u"lblTit")
            c.name = QStringLiteral("LblTit");
    }

    // Columns: commitment, year, function, source, element, amount, reason to detail by hand.
    const QList<QPair<double, double>> col { { 0, 22 }, { 22, 20 }, { 42, 16 }, { 58, 34 }, { 92, 18 }, { 110, 32 },
        { 144, largura - 144 } };
    auto sub = std::make_shared<Layout>();
    sub->name = QStringLiteral("SubCancelados");
    sub->pipeline = QStringLiteral("Cancelados");
    const QStringList titulos { QStringLiteral("Empenho"), QStringLiteral("Ano Empenho"), QStringLiteral("Função"),
        QStringLiteral("Fonte de Recurso"), QStringLiteral("Elemento"), QStringLiteral("Valor Cancelado"),
        QStringLiteral("Detalhar o Motivo do Cancelamento (Outras Situações)") };
    // Headings of up to three lines ("Ano Empenho" takes two in its column, the last heading three).
    sub->title.height = 15;
    // Each heading uses the same offsets as its value in the detail loop below, 1 in from the
    // column's left edge and 2 narrower than the column, so the two stay aligned. Index 5 is the
    // amount, set to the right.
    for (int i = 0; i < titulos.size(); ++i) {
        Component c = rotulo(QStringLiteral("lblCol%1").arg(i + 1), titulos[i],
            { col[i].first + 1, 0.5, col[i].second - 2, 11 }, 8, true, i == 5 ? direita : Qt::AlignLeft | Qt::AlignTop);
        c.wordWrap = true;
        sub->title.components << c;
    }
    sub->title.components << rotulo(
        QStringLiteral("lblMotivo"), QStringLiteral("Motivo do Cancelamento"), { 1, 10.5, 100, 4 }, 8, true)
                          << linha(QStringLiteral("ppLineTitulos"), { 0, 14.5, largura, 0 });
    // The order follows the first six entries of col and titulos; the seventh column has no field.
    const QStringList campos { QStringLiteral("NEMPG"), QStringLiteral("ANO_RESTO"), QStringLiteral("FUNCAO"),
        QStringLiteral("FONTE"), QStringLiteral("ELEMENTO"), QStringLiteral("ANULA_PROC") };
    sub->detail.height = 10;
    for (int i = 0; i < campos.size(); ++i)
        sub->detail.components << campo(QStringLiteral("db") + campos[i], {}, campos[i],
            { col[i].first + 1, 0.5, col[i].second - 2, 4 }, i == 5 ? infra::moneyMask : QString(),
            i == 5 ? direita : Qt::AlignLeft | Qt::AlignTop);
    Component motivo = campo(QStringLiteral("dbPRODU"), {}, QStringLiteral("PRODU"), { 1, 5, largura - 2, 4 });
    motivo.type = ComponentType::Memo;
    motivo.wordWrap = true;
    motivo.stretch = true;
    sub->detail.components << motivo << linha(QStringLiteral("ppLineDetalhe"), { 0, 9.8, largura, 0 });
    // last() is the rule appended just above. It has to move down when the description grows, or
    // it would cross the text.
    sub->detail.components.last().shiftWithBand = true;
    sub->summary.height = 6;
    sub->summary.components << rotulo(
        QStringLiteral("lblTotal"), QStringLiteral("Total dos restos a pagar processados"), { 1, 1, 100, 4 }, 8, true)
                            << soma(QStringLiteral("vTotProc"), QStringLiteral("ANULA_PROC"),
                                   { col[5].first + 1, 1, col[5].second - 2, 4 });
    Component s;
    s.type = ComponentType::Subreport;
    s.name = QStringLiteral("ppSubCancelados");
    s.rect = { 0, 0, largura, 4 };
    s.subreport = sub;
    l.detail.height = 0.1;
    l.detail.components = { s };

    QList<Component> &r = l.summary.components;
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 4, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    r << memo;
    // blocoAssinaturas() both appends its components to r and returns their height, so the removal
    // of ppDtFinal2 has to come after it. The 12 is where the declaration memo ends: top 4 plus
    // height 8.
    l.summary.height = 12 + blocoAssinaturas(r, 12, largura);
    // The model prints no place-and-date line.
    r.removeIf([](const Component &c) { return c.name == u"ppDtFinal2"; });
    return l;
}

} // namespace reports::d285

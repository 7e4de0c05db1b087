/*
 * Prints, on a landscape page, the cancellations of processed commitments carried over from
 * earlier exercises, one detail line per cancellation, with the cancelled total, a declaration and
 * the signatures. A single SQL statement feeds everything: it is set as command text on CdsCanc,
 * passes through DspCanc to SqlCanc, and reaches the layout as the pipeline Cancelados. A real run
 * goes through abreDados, which also fills in the declaration; abreDesenho opens the same columns
 * without rows. Layout and code meet only through component, field and pipeline names held as
 * strings, so a rename has to be made on both sides.
 */
#include "udmmodelocancrestos_d277.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {
}

// layoutEmbutido() runs while the base's arguments are evaluated, before the base and the dataset
// members exist, so it must not touch instance state.
TDmModeloCancRestos_D277::TDmModeloCancRestos_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("DmModeloCancRestos_D277"), layoutEmbutido())
{
    SqlCanc.setConnection(&dm.Conexao);
    // The SQL is set on CdsCanc and not on SqlCanc, so the provider has to accept command text
    // coming from its client dataset.
    DspCanc.setAllowCommandText(true);
    CdsCanc.setProvider(&DspCanc);
    // The name must equal the pipeline set in layoutEmbutido().
    adicionaPipeline(QStringLiteral("Cancelados"), CdsCanc);
}

QString TDmModeloCancRestos_D277::titulo() const
{
    return QStringLiteral("MODELO 39 - RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS CANCELADOS NO EXERCÍCIO");
}

QString TDmModeloCancRestos_D277::textoDeclaracao39(int rgParidade)
{
    // Parity 1 takes the declaration shared with other reports; every other value gets the fixed
    // sentence below.
    if (rgParidade == 1)
        return infra::textoDeclaracao(1);
    return QStringLiteral("Declaro que as informações acima prestadas são verdadeiras e fidedignas.");
}

QString TDmModeloCancRestos_D277::sqlVazio() const
{
    // Wrapping the real query keeps its column names and types in step with montaSQL() while WHERE
    // 1 = 0 drops every row.
    return QStringLiteral("SELECT * FROM (") + montaSQL() + QStringLiteral(") WHERE 1 = 0");
}

void TDmModeloCancRestos_D277::abreDesenho()
{
    CdsCanc.setCommandText(sqlVazio());
    // The period is bound even though no row can come back, because the wrapped query still
    // contains the period condition.
    parametros.periodo().bind(CdsCanc.params());
    abre(CdsCanc);
}

// Cancellations are the negative rows of DESPES; the sign is turned after summing, so rows of -100
// and -50 that agree in all five grouped columns print as one line of 150. The joins are inner, so
// a cancellation whose original commitment or creditor is not found is left out. VALOR_ORIG is
// repeated on each cancellation of the same commitment.
QString TDmModeloCancRestos_D277::montaSQL() const
{
    // The slots db_C, db_E, entity and database directly follow a finished condition, so their
    // text must bring its own leading " AND" or be empty. The period slot comes after a written
    // AND and must always yield a condition.
    return core::fillSlots(
        u"SELECT CAST(B.NEMPG AS VARCHAR(20)) AS NUMEROCANCELAMENTO, "
        "CAST(O.NEMPG || '/' || EXTRACT(YEAR FROM O.DATAE) AS VARCHAR(18)) AS NUMEROEMPENHO, "
        "CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS JUSTIFICATIVA, O.VADEM AS VALOR_ORIG, "
        "CAST(F.NOME AS VARCHAR(50)) AS FORNECEDORNOME, -SUM(B.VADEM) AS VALOR_CANCELADO "
        "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA{db_C} JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA{db_E} "
        "JOIN DESPES O ON {original} JOIN DESFOR F ON F.PK_DESFOR = O.FK_DESFOR "
        "WHERE B.VADEM < 0 AND C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211' AND C.RPROC = 'S'{entity} "
        "AND {period}{database} GROUP BY 1, 2, 3, 4, 5",
        { { u"db_C", infra::sameDatabase(dm, u"C"_s, u"B"_s) }, { u"db_E", infra::sameDatabase(dm, u"E"_s, u"C"_s) },
            { u"original",
                core::primeiraLinhaEmpenho(QStringLiteral("O"), QStringLiteral("B.PKEMPA"), QStringLiteral("B.DB")) },
            { u"entity", filtroEntidade(QStringLiteral("C"), parametros.CodEmp) },
            { u"period", parametros.periodo().between(u"B.DATAE"_s) },
            { u"database", infra::databaseFilter(dm, QStringLiteral("B")) } });
}

void TDmModeloCancRestos_D277::abreDados()
{
    // The layout is built with ppMemo3 empty; its text depends on the parity of this run, so it is
    // set here before the data is opened.
    Relatorio.layout().setText(QStringLiteral("ppMemo3"), textoDeclaracao39(parametros.rgParidade));
    CdsCanc.setCommandText(montaSQL());
    parametros.periodo().bind(CdsCanc.params());
    abre(CdsCanc);
}

Layout TDmModeloCancRestos_D277::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("Cancelados");
    l.page.size = { 297, 210 };
    // 297 less 6.35 on each side gives 284.3, which leaves 84.3 for the last column.
    const double largura = 297 - 2 * 6.35;
    // Column positions: commitment, its value, creditor, cancellation number, cancelled value, reason.
    const QList<std::pair<double, double>> col { { 0, 30 }, { 30, 30 }, { 60, 70 }, { 130, 40 }, { 170, 30 },
        { 200, largura - 200 } };
    const QStringList titulos { QStringLiteral("Empenho"), QStringLiteral("Valor do Empenho"), QStringLiteral("Credor"),
        QStringLiteral("Nota Patrimonial de Cancelamento (Número)"), QStringLiteral("Valor Cancelado"),
        QStringLiteral("Motivo do Cancelamento (especificar)") };
    const double topo = 31;
    l.pageHeader.height = topo + 15;
    l.pageHeader.components = cabecalhoPadrao(largura);
    // This renames the last component of the standard header, so it must come before the headings
    // are appended.
    l.pageHeader.components[l.pageHeader.components.size() - 1].name = QStringLiteral("LblTit");
    for (int i = 0; i < titulos.size(); ++i) {
        // Each heading is inset by 1 on both sides: the column at 30 with width 30 gets a label at
        // 31, 28 wide. The detail fields repeat these positions as literals, so a change in col
        // has to be carried over to them.
        Component c = rotulo(QStringLiteral("lblCol%1").arg(i), titulos[i],
            { col[i].first + 1, topo, col[i].second - 2, 9 }, 8, true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        l.pageHeader.components.append(c);
    }
    l.pageHeader.components.append(rotulo(QStringLiteral("lblBaseLegal"),
        QStringLiteral("Base legal que justifica o cancelamento"), { 1, topo + 9, largura - 2, 4 }, 8, true));
    l.pageHeader.components.append(linha(QStringLiteral("ppLineTit"), { 0, topo, largura, 0 }));
    l.pageHeader.components.append(linha(QStringLiteral("ppLineCab"), { 0, topo + 14, largura, 0 }));

    l.detail.height = 10;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbEmpenho"), {}, QStringLiteral("NUMEROEMPENHO"), { 1, 0.5, 28, 4 }));
    d.append(campo(QStringLiteral("dbValorOrig"), {}, QStringLiteral("VALOR_ORIG"), { 31, 0.5, 28, 4 },
        infra::moneyMask, direita));
    d.append(campo(QStringLiteral("dbCredor"), {}, QStringLiteral("FORNECEDORNOME"), { 61, 0.5, 68, 4 }));
    d.append(campo(QStringLiteral("dbNumeroCanc"), {}, QStringLiteral("NUMEROCANCELAMENTO"), { 131, 0.5, 38, 4 }, {},
        Qt::AlignHCenter | Qt::AlignTop));
    d.append(campo(QStringLiteral("dbValorCanc"), {}, QStringLiteral("VALOR_CANCELADO"), { 171, 0.5, 28, 4 },
        infra::moneyMask, direita));
    // The reason takes a second line across the full width, under the other fields, and stretches
    // when the wrapped text needs more than its 4 of height.
    Component justificativa
        = campo(QStringLiteral("dbJustificativa"), {}, QStringLiteral("JUSTIFICATIVA"), { 1, 5, largura - 2, 4 });
    justificativa.wordWrap = true;
    justificativa.stretch = true;
    d.append(justificativa);
    d.append(linha(QStringLiteral("ppLineDet"), { 0, 9.8, largura, 0 }));

    QList<Component> &s = l.summary.components;
    s.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("Total dos restos a pagar processados cancelados"),
        { 1, 1, 160, 4 }, 8, true));
    // Placed at 171 with width 28, exactly under dbValorCanc. Only the cancelled value is
    // totalled; a sum of VALOR_ORIG would count a commitment once per cancellation.
    Component total;
    total.type = ComponentType::Variable;
    total.name = QStringLiteral("vTotCancelado");
    total.field = QStringLiteral("VALOR_CANCELADO");
    total.mask = infra::moneyMask;
    total.rect = { 171, 1, 28, 4 };
    total.font.size = 8;
    total.font.bold = true;
    total.alignment = direita;
    s.append(total);
    // Left without text here; abreDados finds it by this name.
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 8, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    // The memo ends at 16, so the signatures start at 18; the returned height sizes the band at
    // the end.
    const double altura = blocoAssinaturas(s, 18, largura);
    // The fixed block: the preparer alone, filled in by hand but for the date.
    Component &fixo = blocoFixo(s);
    // The assignment replaces whatever children the block had.
    fixo.children = { rotulo(QStringLiteral("ppFixoElab"), QStringLiteral("Responsável pela Elaboração:"),
                          { 0, 2, 45, 4 }, 8, true),
        linha(QStringLiteral("ppFixoElabLinha"), { 45, 6, 120, 0.3 }),
        rotulo(QStringLiteral("ppFixoElabMat"), QStringLiteral("Matrícula:"), { 170, 2, 18, 4 }),
        linha(QStringLiteral("ppFixoElabMatLinha"), { 188, 6, 60, 0.3 }),
        rotulo(QStringLiteral("ppFixoElabAss"), QStringLiteral("Assinatura:"), { 0, 11, 45, 4 }),
        linha(QStringLiteral("ppFixoElabAssLinha"), { 45, 15, 120, 0.3 }),
        rotulo(QStringLiteral("ppFixoElabData"), QStringLiteral("Data:"), { 170, 11, 18, 4 }),
        campo(QStringLiteral("ppFixoElabDataV"), QStringLiteral("AlteraLayout"), QStringLiteral("DATAFIM"),
            { 188, 11, 60, 4 }) };
    l.summary.height = 18 + altura;
    return l;
}

} // namespace reports::d277

/*
 * Prints three reports: the payments of a period, the payments with their programme, source and
 * object, and the budget credits opened by decree with a summary of the budget. The base class
 * copies the launcher's choices into the parameters and holds the period, which filtroPeriodo
 * turns into the DATA1 and DATA2 parameters of the queries, so the dates must be set before a
 * query is composed. The two payment reports compose their SQL and filter texts in montaConsulta,
 * and abreDados then writes the labels and opens the dataset. The decree report receives its dates
 * directly and composes its two queries in abreDados. Layouts are built in code and meet the data
 * by pipeline name and column name, so renaming a column in a SELECT means renaming it in the
 * layout too.
 */
#include "udmd200.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/empenho.h"
#include "core/data/sessao.h"
#include "core/data/sqlslots.h"
#include "core/helpers/submissiontext.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// Adds a named parameter with its value, so text typed by the user reaches the query as data and
// not as part of the SQL.
void parametro(platform::data::Dataset &cds, const QString &nome, const platform::data::Value &valor)
{
    cds.params().add(nome).value = valor;
}

// A summed variable for the summary band. The field must be a numeric column of the pipeline the
// layout prints; the mask is the one the money columns use.
Component total(const QString &nome, const QString &campo, const QRectF &rect)
{
    Component v;
    v.type = ComponentType::Variable;
    v.name = nome;
    v.field = campo;
    v.calc = platform::report::CalcType::Sum;
    v.mask = infra::moneyMask;
    v.rect = rect;
    v.font.size = 8;
    v.font.bold = true;
    v.alignment = Qt::AlignRight | Qt::AlignTop;
    return v;
}

// The header of the older annexes: logo, date and page, the entity's name, the title, the filter, type and period
// lines.
QList<Component> cabecalho(double largura)
{
    QList<Component> c = layout::cabecalhoPadrao(largura);
    c.removeIf([](const Component &k) { return k.name == u"ppEndereco2" || k.name == u"ppCNPJ2"; });
    for (Component &k : c) {
        if (k.name == u"LReferencia1")
            k.rect.moveTop(6);
        else if (k.name == u"lblTit")
            k.rect.moveTop(12);
    }
    // Created without text: abreDados writes the filter of the current run into it, finding it by
    // this name, and does the same for lblTipo below.
    c.append(layout::rotulo(QStringLiteral("lblFiltro"), {}, { 0, 18, largura, 4 }, 8, false, Qt::AlignHCenter));
    c.append(layout::rotulo(
        QStringLiteral("lblTipo"), QStringLiteral("Orçamentário"), { 0, 22, largura, 4 }, 8, true, Qt::AlignHCenter));
    return c;
}

// The place-and-date line and the three regions, headed as these annexes head them.
double blocoRegioes(QList<Component> &componentes, double topo, double largura)
{
    // The standard block appends its components and returns the height they take, which callers
    // add to their band. The line ppRgAssinaturas is removed afterwards, and the returned height
    // stays as it was. The headings are children of the region components, hence the inner loop.
    const double altura = layout::blocoAssinaturas(componentes, topo, largura);
    componentes.removeIf([](const Component &k) { return k.name == u"ppRgAssinaturas"; });
    for (Component &k : componentes) {
        for (Component &filho : k.children) {
            if (filho.name == u"ppRegionESQ2Tit")
                filho.text = QStringLiteral("Elaborado por");
            else if (filho.name == u"ppRegionDIR2Tit")
                filho.text = QStringLiteral("Visto por");
        }
    }
    return altura;
}

// One column of a report table. Callers fill it by position, so the order of the fields matters;
// alignment and memo may be left out. The width is the whole column, from which colunas takes half
// a unit on each side. With memo the text wraps and the row grows to hold it.
struct Coluna
{
    QString titulo;
    QString campo;
    double largura;
    QString mascara;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool memo = false;
};

// Lays the columns side by side, a title in the page header and a field in the detail for each. x
// is the left edge of the current column: with widths 20 and 22 the third starts at 42, so its
// text starts at 42.5. Components are named lblCol and db plus the field name, so a field may
// appear once per layout, and later code can find them by those names.
void colunas(Layout &l, const QList<Coluna> &cols, double topo, double alturaTitulo = 8)
{
    double x = 0;
    for (const Coluna &c : cols) {
        Component t = layout::rotulo(QStringLiteral("lblCol") + c.campo, c.titulo,
            { x + 0.5, topo, c.largura - 1, alturaTitulo }, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        t.wordWrap = true;
        l.pageHeader.components.append(t);
        Component d = layout::campo(QStringLiteral("db") + c.campo, {}, c.campo, { x + 0.5, 0.5, c.largura - 1, 3.6 },
            c.mascara, c.alinhamento);
        d.font.size = 7;
        // The memo type, word wrap and stretch go together here: a long text continues on further
        // lines instead of being cut at the column's width.
        if (c.memo) {
            d.type = ComponentType::Memo;
            d.wordWrap = true;
            d.stretch = true;
        }
        l.detail.components.append(d);
        x += c.largura;
    }
    // After the loop x is the sum of the widths, so both rules end where the last column ends. For
    // a top of 27 and titles 8 high, they lie at 27 and 35 and the header is 36 high.
    l.pageHeader.components.append(layout::linha(QStringLiteral("ppLineTit"), { 0, topo, x, 0 }));
    l.pageHeader.components.append(layout::linha(QStringLiteral("ppLineCab"), { 0, topo + alturaTitulo, x, 0 }));
    l.pageHeader.height = topo + alturaTitulo + 1;
    l.detail.height = 4.5;
}

} // namespace

TdmD200::TdmD200(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador,
    const QString &chave, Layout layout)
    : TdmModelo(dm, assinaturas, chave, std::move(layout))
    , m_lancador(lancador)
{
    // The period is not among the values copied here: periodoDosTextos or definePeriodo must set
    // it before a report is composed.
    parametros.CodEmp = lancador.CODEMP;
    parametros.DataRef = lancador.DataRef;
    parametros.RegiaoESQ = lancador.RegiaoESQ;
    parametros.RegiaoCEN = lancador.RegiaoCEN;
    parametros.RegiaoDIR = lancador.RegiaoDIR;
    parametros.RgAssinaturas = 1; // the regions by the entity's definition, no fixed block
}

// Returns the text of the type line and puts the matching SQL in condicao, replacing what it held.
// With ckOrca alone and the alias D it gives ORÇAMENTÁRIA and " AND (D.EXTRA = 'N')". The
// condition begins with AND, so it has to follow another one in the WHERE.
QString TdmD200::linhaTipo(bool ckOrca, bool ckExtra, QString &condicao, const QString &alias)
{
    condicao.clear();
    if (ckOrca == ckExtra)
        return {}; // both kinds, or no box ticked: no condition, no type line
    condicao = QStringLiteral(" AND (%1.EXTRA = '%2')").arg(alias, ckOrca ? u"N" : u"S");
    return ckOrca ? QStringLiteral("ORÇAMENTÁRIA") : QStringLiteral("EXTRA ORÇAMENTÁRIA");
}

// Reads the period from the texts in core, in the form dd.MM.yyyy: 01.03.2024 becomes that date
// for the queries and 01/03/2024 for the printed parameters. A text in another form gives an
// invalid date, while its printed form is still filled in.
void TdmD200::periodoDosTextos()
{
    m_inicio = QDate::fromString(core::DataInicialRel, QStringLiteral("dd.MM.yyyy"));
    m_fim = QDate::fromString(core::DataFinalRel, QStringLiteral("dd.MM.yyyy"));
    parametros.DtInicio = QString(core::DataInicialRel).replace(u'.', u'/');
    parametros.DtFim = QString(core::DataFinalRel).replace(u'.', u'/');
}

namespace {

// The first row of the payment's commitment E. The payments carry no database number (they are the session's):
// the commitment is found by its key, and the database clause on E together with the joins of the other tables
// on E.DB keep every row in the commitment's database.
QString primeiraLinhaDoPagamento()
{
    return core::primeiraLinhaEmpenho(QStringLiteral("E"), QStringLiteral("P.PKEMP"), QStringLiteral("E.DB"));
}

} // namespace

// Anexo IX

TdmD200_AnexoIX::TdmD200_AnexoIX(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador)
    : TdmD200(dm, assinaturas, lancador, QStringLiteral("dmD200_AnexoIX"), layoutEmbutido(false))
{
    // A second report over the same data: both layouts name the pipeline DBEmpEmi, so one query
    // serves the two, and the long form adds the description column.
    adicionaRelatorio(
        QStringLiteral("RelatorioDiscriminacao"), QStringLiteral("dmD200_AnexoIX_Discriminacao"), layoutEmbutido(true));
    SqlEmpEmi.setConnection(&dm.Conexao);
    // The SQL is set on the client dataset and travels through the provider to the query, so the
    // provider has to accept command texts from its client.
    DspEmpEmi.setAllowCommandText(true);
    CdsEmpEmi.setProvider(&DspEmpEmi);
    // This name must equal the pipeline set in layoutEmbutido, as it is what ties the layout to
    // the dataset.
    adicionaPipeline(QStringLiteral("DBEmpEmi"), CdsEmpEmi);
}

void TdmD200_AnexoIX::montaConsulta(const QString &edGrupo, const QString &edSubGr, bool ckExtra, bool ckOrca,
    const QString &editvincCod, const QString &editvincpre, const QString &edConta)
{
    // Has to come first: the period bound further down is taken from the dates set here.
    periodoDosTextos();
    const QString grupo = edGrupo.trimmed();
    // Stripped of blanks to learn whether an account was typed; the value searched for and printed
    // is edConta trimmed at the ends, with its inner blanks kept.
    const QString conta = QString(edConta).remove(u' ');
    // For group 01, subgroup 110 and account 123-4 the line reads "VINGRUPO = 01 VINCODIGO = 110 -
    // CONTA BANCÁRIA: 123-4 -". It stays empty when both group and account are blank, and
    // abreDados then hides the label.
    textoFiltro.clear();
    if (!QString(edGrupo).remove(u' ').isEmpty())
        textoFiltro = QStringLiteral("VINGRUPO = ") + grupo + QStringLiteral(" VINCODIGO = ") + edSubGr.trimmed();
    if (!conta.isEmpty())
        textoFiltro += QStringLiteral(" - CONTA BANCÁRIA: ") + edConta.trimmed() + QStringLiteral(" -");
    QString tipo;
    textoTipo = linhaTipo(ckOrca, ckExtra, tipo, QStringLiteral("D"));

    // The dataset outlives one run, and the parameters depend on the filters filled in. Without
    // clearing, one added for an earlier run, such as CONTA, would remain although the new SQL
    // does not mention it.
    CdsEmpEmi.params().clear();
    filtroPeriodo().bind(CdsEmpEmi.params());
    QString condicoes = filtroEntidade(QStringLiteral("D"), parametros.CodEmp) + tipo;
    // The application group always: a blank one keeps the commitments that have a group. Each other filter the
    // user filled in; a blank one adds no condition. All as parameters.
    condicoes += QStringLiteral(" AND (E.VINGRUPO STARTING WITH :GRUPO)");
    parametro(CdsEmpEmi, QStringLiteral("GRUPO"), grupo);
    // Column and parameter names are constants, and the typed value is bound. STARTING WITH
    // matches a prefix: a subgroup of 11 keeps both 110 and 111. The empty test runs on the
    // trimmed text, so a field of blanks counts as not filled in.
    for (const auto &[coluna, nome, valor] :
        { std::tuple { QStringLiteral("E.VINCODIGO"), QStringLiteral("SUBGRUPO"), edSubGr.trimmed() },
            std::tuple { QStringLiteral("E.EVGRUPO"), QStringLiteral("EVGRUPO"), editvincpre.trimmed() },
            std::tuple { QStringLiteral("E.EVCODIGO"), QStringLiteral("EVCODIGO"), editvincCod.trimmed() } }) {
        if (valor.isEmpty())
            continue;
        condicoes += QStringLiteral(" AND (%1 STARTING WITH :%2)").arg(coluna, nome);
        parametro(CdsEmpEmi, nome, valor);
    }
    // The account is computed in the inner SELECT, so it can be compared only in the outer one,
    // where CONTA exists as a column. The CAST gives the parameter a length of its own, 200,
    // instead of that of the 12-character column it is compared with.
    QString contaPagadora;
    if (!conta.isEmpty()) {
        contaPagadora = QStringLiteral(" WHERE CONTA = CAST(:CONTA AS VARCHAR(200))");
        parametro(CdsEmpEmi, QStringLiteral("CONTA"), edConta.trimmed());
    }
    // The subquery takes the first cheque of the payment order. A join would repeat the payment
    // for each of its cheques and inflate the totals. Account and number are read by two copies
    // with the same ORDER BY, so they come from the same cheque. A payment without a cheque gets
    // null in both, and a filter by account leaves it out.
    const QString primeiroCheque = QStringLiteral("(SELECT FIRST 1 %1 FROM CHEQORD C WHERE C.ORDPG = P.ORDPG")
        + sameDatabase(dm, u"C"_s, u"E"_s) + QStringLiteral(" ORDER BY C.PK_CHEQORD)");
    // Payments come from VIEWVAPAG_ORDPG for the bound dates. The test on P.FICHA opens the WHERE
    // so that conditions starting with AND can follow it. DESFOR is joined with LEFT, so a payment
    // whose creditor is not found still prints, with no name. The column aliases are the field
    // names used in layoutEmbutido.
    CdsEmpEmi.setCommandText(core::fillSlots(
        u"SELECT * FROM (SELECT D.EMPRESA, CAST(P.NEMPG AS INTEGER) AS NEMPG, CAST(E.DATAE AS TIMESTAMP) AS DATAE, "
        "P.VAPAG, P.DESCO, P.DTPAG, {account} AS CONTA, {cheque} AS NROCHEQUE, E.PROC, CAST(F.NOME AS VARCHAR(50)) "
        "AS NOME, (SELECT FIRST 1 CAST(O.PRODU AS VARCHAR(1024)) FROM ORDPAG O WHERE O.ORDPG = P.ORDPG{db_O}) "
        "AS DESCRICAO FROM VIEWVAPAG_ORDPG(:DATA1, :DATA2) P JOIN DESPES E ON {commitment} "
        "JOIN DESDIS D ON D.FICHA = P.FICHA{db_D} LEFT JOIN DESFOR F ON F.CODIF = P.CODIF{db_F} "
        "WHERE P.FICHA IS NOT NULL{conditions}{database}) PAGAMENTOS{payingAccount} ORDER BY EMPRESA, NEMPG",
        { { u"account", primeiroCheque.arg(QStringLiteral("CAST(C.CONTA AS VARCHAR(12))")) },
            { u"cheque", primeiroCheque.arg(QStringLiteral("C.CHEQN")) }, { u"db_O", sameDatabase(dm, u"O"_s, u"E"_s) },
            { u"commitment", primeiraLinhaDoPagamento() }, { u"db_D", sameDatabase(dm, u"D"_s, u"E"_s) },
            { u"db_F", sameDatabase(dm, u"F"_s, u"E"_s) }, { u"conditions", condicoes },
            { u"database", databaseFilter(dm, u"E"_s) }, { u"payingAccount", contaPagadora } }));
}

void TdmD200_AnexoIX::Imprime(const QString &edGrupo, const QString &edSubGr, bool ExDiscriminacao, bool ckExtra,
    bool ckOrca, const QString &editvincCod, const QString &editvincpre, const QString &edConta)
{
    // Choice and query are settled before Imprimir, because abreDados composes no SQL: it opens
    // what montaConsulta left in the dataset.
    discriminacao = ExDiscriminacao;
    montaConsulta(edGrupo, edSubGr, ckExtra, ckOrca, editvincCod, editvincpre, edConta);
    Imprimir();
}

void TdmD200_AnexoIX::abreDados()
{
    // Writes to the layout of the report being printed, which may be the short or the long form.
    // Both are built by layoutEmbutido and therefore have these labels.
    Layout &l = relatorioAtual().relatorio->layout();
    l.setText(QStringLiteral("lblFiltro"), textoFiltro);
    l.setVisible(QStringLiteral("lblFiltro"), !textoFiltro.isEmpty());
    l.setText(QStringLiteral("lblTipo"), textoTipo);
    abre(CdsEmpEmi);
}

// Called while the base class is still being constructed, so it must depend on its argument and
// not on members; discriminacao here is the parameter, not the member that Imprime sets.
Layout TdmD200_AnexoIX::layoutEmbutido(bool discriminacao)
{
    Layout l;
    l.name = discriminacao ? QStringLiteral("RelatorioDiscriminacao") : QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBEmpEmi");
    l.page.size = { 279.4, 215.9 }; // Carta, landscape
    const double largura = 279.4 - 2 * 6.35;
    l.pageHeader.components = cabecalho(largura);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
    QList<Coluna> cols { { QStringLiteral("Nº do Empenho"), QStringLiteral("NEMPG"), 20, {}, centro },
        { QStringLiteral("Data do Empenho"), QStringLiteral("DATAE"), 22, QStringLiteral("dd/mm/yyyy"), centro },
        { QStringLiteral("Valor Pago"), QStringLiteral("VAPAG"), 28, infra::moneyMask, direita },
        { QStringLiteral("Descontos"), QStringLiteral("DESCO"), 24, infra::moneyMask, direita },
        { QStringLiteral("Data do Pagamento"), QStringLiteral("DTPAG"), 22, QStringLiteral("dd/mm/yyyy"), centro },
        { QStringLiteral("Conta Pagadora"), QStringLiteral("CONTA"), 26, {}, centro },
        // A long document number wraps in its column: printed whole.
        { QStringLiteral("Nº do Documento"), QStringLiteral("NROCHEQUE"), 22, {}, centro, true } };
    // The seven common columns add up to 164, and 216 with a creditor column of 52. The page
    // leaves 266.7 between margins, so the description gets 50.7 in the long form and the creditor
    // 102.7 in the short one. Changing a common width means changing 164 and 216 as well.
    if (discriminacao) {
        cols.append({ QStringLiteral("Credor"), QStringLiteral("NOME"), 52, {}, Qt::AlignLeft | Qt::AlignTop, true });
        cols.append({ QStringLiteral("Discriminação"), QStringLiteral("DESCRICAO"), largura - 216, {},
            Qt::AlignLeft | Qt::AlignTop, true });
    } else {
        cols.append({ QStringLiteral("Credor"), QStringLiteral("NOME"), largura - 164, {} });
    }
    colunas(l, cols, 27);
    QList<Component> &s = l.summary.components;
    s.append(layout::linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(layout::rotulo(QStringLiteral("lblTotalGeral"), QStringLiteral("Total Geral"), { 1, 1, 40, 4 }, 8, true));
    // Placed under their columns by hand: 20 + 22 puts VAPAG at 42, and its 28 more puts DESCO at
    // 70, each with the half-unit margin. If the columns before them change, these positions must
    // follow.
    s.append(total(QStringLiteral("vTotVAPAG"), QStringLiteral("VAPAG"), { 42.5, 1, 27, 4 }));
    s.append(total(QStringLiteral("vTotDESCO"), QStringLiteral("DESCO"), { 70.5, 1, 23, 4 }));
    // The signatures start at 8, below the total row that ends at 5, and the band grows by the
    // height the block reports.
    l.summary.height = 8 + blocoRegioes(s, 8, largura);
    return l;
}

// Education payments

TdmD200_Quadro::TdmD200_Quadro(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador)
    : TdmD200(dm, assinaturas, lancador, QStringLiteral("dmD200_Quadro"), layoutEmbutido())
{
    SqlPagamentos.setConnection(&dm.Conexao);
    DspPagamentos.setAllowCommandText(true);
    cdsPagamentos.setProvider(&DspPagamentos);
    adicionaPipeline(QStringLiteral("DBPagamentos"), cdsPagamentos);
}

void TdmD200_Quadro::montaConsulta(bool ch12, bool chFUNDEB, bool ckExtra, bool ckOrca)
{
    periodoDosTextos();
    // Zero stands for no choice of entity: neither the condition nor its text is added.
    const int codEmp = parametros.CodEmp;
    textoFiltro = QStringLiteral("Função = 12 ");
    if (codEmp != 0)
        textoFiltro += QStringLiteral(" - Empresa = ") + QString::number(codEmp);
    if (chFUNDEB)
        textoFiltro += QStringLiteral(" - Tipo = \"FM\",\"FO\"");
    // True for the rows the join on FICHA lets through; it is there so that the optional
    // conditions can be appended with AND.
    QString condicoes = QStringLiteral("(D.FICHA IS NOT NULL)");
    if (codEmp != 0)
        condicoes += QStringLiteral(" AND (D.EMPRESA = %1) ").arg(codEmp);
    if (ch12)
        condicoes += QStringLiteral(" AND (D.FUNCAO = 12) ");
    if (chFUNDEB)
        condicoes += QStringLiteral(" AND (UPPER(D.TIPO) IN ('FM', 'FO'))");
    QString tipo;
    textoTipo = linhaTipo(ckOrca, ckExtra, tipo, QStringLiteral("D"));
    cdsPagamentos.params().clear();
    filtroPeriodo().bind(cdsPagamentos.params());
    // The numbers in GROUP BY are positions in the SELECT: the first fourteen columns are grouped
    // and the two sums follow, so a column inserted among them means renumbering. Payments equal
    // in those columns merge: 100 and 50 paid on the same day for one commitment print as 150.
    // Programme, source and link names come by LEFT JOIN, so a missing description drops no
    // payment, whereas a payment without its creditor in DESFOR does not appear.
    cdsPagamentos.setCommandText(core::fillSlots(
        u"SELECT CAST(P.NEMPG AS INTEGER) AS NEMPG, CAST(E.DATAE AS TIMESTAMP) AS DATAE, P.DTPAG, "
        "CAST(F.NOME AS VARCHAR(50)) AS NOME, CAST(E.PRODU AS BLOB SUB_TYPE TEXT) AS PRODU, D.PROGRAMA, "
        "M.NOME AS PROGRAMA_NOME, D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, E.VINGRUPO, "
        "E.VINCODIGO, V.VINCODIGONOME, SUM(E.VADEM) AS VADEM, SUM(P.VAPAG) AS VAPAG "
        "FROM VIEWVAPAG_ORDPG(:DATA1, :DATA2) P JOIN DESPES E ON {commitment} "
        "JOIN DESDIS D ON D.FICHA = P.FICHA{db_D} JOIN DESFOR F ON F.CODIF = P.CODIF{db_F} "
        "LEFT JOIN TABPROGRAMA M ON M.PROGRAMA = D.PROGRAMA{db_M} "
        "LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO{db_G} "
        "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO{db_C} "
        "LEFT JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND V.VINCODIGO = E.VINCODIGO{db_V} "
        "WHERE {conditions}{kind}{database} GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 ORDER BY 1, 2",
        { { u"commitment", primeiraLinhaDoPagamento() }, { u"db_D", sameDatabase(dm, u"D"_s, u"E"_s) },
            { u"db_F", sameDatabase(dm, u"F"_s, u"E"_s) }, { u"db_M", sameDatabase(dm, u"M"_s, u"D"_s) },
            { u"db_G", sameDatabase(dm, u"G"_s, u"D"_s) }, { u"db_C", sameDatabase(dm, u"C"_s, u"D"_s) },
            { u"db_V", sameDatabase(dm, u"V"_s, u"E"_s) }, { u"conditions", condicoes }, { u"kind", tipo },
            { u"database", databaseFilter(dm, u"E"_s) } }));
}

void TdmD200_Quadro::Imprime(bool ch12, bool chFUNDEB, bool ckExtra, bool ckOrca)
{
    montaConsulta(ch12, chFUNDEB, ckExtra, ckOrca);
    Imprimir();
}

void TdmD200_Quadro::abreDados()
{
    // The filter text begins with a fixed part and so is not empty after montaConsulta; the label
    // needs no hiding as in Anexo IX.
    Layout &l = Relatorio.layout();
    l.setText(QStringLiteral("lblFiltro"), textoFiltro);
    l.setText(QStringLiteral("lblTipo"), textoTipo);
    abre(cdsPagamentos);
}

Layout TdmD200_Quadro::layoutEmbutido()
{
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBPagamentos");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.components = cabecalho(largura);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
    // The fixed widths add up to 210 and the object takes the rest, 74.3 of the 284.3 between the
    // margins. Whoever changes a width must change the 210 too, or the table no longer ends at the
    // right margin.
    colunas(l,
        { { QStringLiteral("Nº do Empenho"), QStringLiteral("NEMPG"), 16, {}, centro },
            { QStringLiteral("Data do Empenho"), QStringLiteral("DATAE"), 20, QStringLiteral("dd/mm/yyyy"), centro },
            { QStringLiteral("Favorecido"), QStringLiteral("NOME"), 50, {} },
            { QStringLiteral("Objeto"), QStringLiteral("PRODU"), largura - 210, {}, Qt::AlignLeft | Qt::AlignTop,
                true },
            { QStringLiteral("Programa de Trabalho"), QStringLiteral("PROGRAMA"), 22, {}, centro },
            { QStringLiteral("Fonte"), QStringLiteral("FONCODIGO"), 16, {}, centro },
            { QStringLiteral("Valor Empenhado"), QStringLiteral("VADEM"), 28, infra::moneyMask, direita },
            { QStringLiteral("Data do Pagamento"), QStringLiteral("DTPAG"), 22, QStringLiteral("dd/mm/yyyy"), centro },
            { QStringLiteral("Valor Pago"), QStringLiteral("VAPAG"), 36, infra::moneyMask, direita } },
        27);
    QList<Component> &s = l.summary.components;
    s.append(layout::linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(layout::rotulo(QStringLiteral("lblTotalGeral"), QStringLiteral("Total Geral"), { 1, 1, 40, 4 }, 8, true));
    s.append(total(QStringLiteral("vTotVADEM"), QStringLiteral("VADEM"), { largura - 86.5, 1, 27, 4 }));
    // The last column is 36 wide, so it begins 36 before the right margin; with the half-unit
    // margin on each side that gives 35.5 and a width of 35.
    s.append(total(QStringLiteral("vTotVAPAG"), QStringLiteral("VAPAG"), { largura - 35.5, 1, 35, 4 }));
    l.summary.height = 7;
    // Every page closes with the place and date and the signatures.
    l.pageFooter.height = blocoRegioes(l.pageFooter.components, 1, largura) + 1;
    return l;
}

// Quadro A

TdmD200_QuadroA::TdmD200_QuadroA(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador)
    : TdmD200(dm, assinaturas, lancador, QStringLiteral("dmD200_QuadroA"), layoutEmbutido())
{
    // Two separate chains of query, provider and dataset, wired alike. They are not shared because
    // the decrees stay open for the main table while the summary's dataset is opened for the
    // subreport.
    for (auto [sql, dsp, cds] :
        { std::tuple { &SqlDecreto, &DspDecreto, &cdsDECRETO }, std::tuple { &SqlResumo, &DspResumo, &cdsRESUMO } }) {
        sql->setConnection(&dm.Conexao);
        dsp->setAllowCommandText(true);
        cds->setProvider(dsp);
    }
    adicionaPipeline(QStringLiteral("DBDECRETO"), cdsDECRETO);
    adicionaPipeline(QStringLiteral("DBRESUMO"), cdsRESUMO);
}

// Chooses the period: two valid texts in dd/MM/yyyy win, otherwise the whole month. One valid text
// alone is ignored and the month decides. With neither, both dates come back null, so the caller
// has to test them. The start comes first in the pair, the reverse of the argument order of
// definePeriodo and Imprimir.
std::pair<QDate, QDate> TdmD200_QuadroA::periodo(const QString &inicio, const QString &fim, int mes, int ano)
{
    const auto data
        = [](const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); };
    if (data(inicio).isValid() && data(fim).isValid())
        return { data(inicio), data(fim) };
    if (mes >= 1 && mes <= 12 && ano > 0)
        return { QDate(ano, mes, 1), QDate(ano, mes, core::RetornaUltimoDiaMes(mes, ano)) };
    return {};
}

namespace {
// The credit type of the allocation D: supplementary, special or extraordinary.
const QString tipoCredito = QStringLiteral(
    "CASE WHEN COALESCE(D.DOTAC, 0) <> 0 OR D.CREDITO = 'OR' THEN 'S' WHEN D.CREDITO = 'EX' THEN 'Ex' ELSE 'E' END");
} // namespace

QString TdmD200_QuadroA::sqlDecretos() const
{
    // Turns rows into columns: a posting adds its value where the condition holds and zero
    // elsewhere. The five conditions exclude one another, so no posting is counted in two columns.
    const auto soma = [](const QString &condicao) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN A.VALOR ELSE 0 END)").arg(condicao);
    };
    // The excess of revenue is split by source group: a posting with IE 2, value 1000 and group 05
    // goes to EXCESSO_CONVENIOS. The COALESCE sends a null group to EXCESSO_OUTROS; without it NOT
    // IN would give unknown and the value would be in neither column.
    const QString excesso = QStringLiteral("A.IE = 2 AND A.VALOR > 0 AND ");
    const QString somas
        = QStringLiteral("%1 AS SUPERAVIT, %2 AS EXCESSO_CONVENIOS, %3 AS EXCESSO_OUTROS, "
                         "%4 AS ANULACAO, %5 AS OP_CREDITO")
              .arg(soma(QStringLiteral("A.IE IN (3, 5)")), soma(excesso + QStringLiteral("D.FONGRUPO IN ('02', '05')")),
                  soma(excesso + QStringLiteral("COALESCE(D.FONGRUPO, '') NOT IN ('02', '05')")),
                  soma(QStringLiteral("A.IE = 1 AND A.VALOR > 0")), soma(QStringLiteral("A.IE = 4")));
    // One row per decree and credit type, so a decree with supplementary and special credits
    // prints twice. Both the publication and the posting must fall in the period. The outer SELECT
    // drops rows with zero in the five columns, which it can test by alias. TRIM removes the blank
    // that may pad the one-letter types to two. DECRETONUM serves just for the ordering.
    return core::fillSlots(
        u"SELECT * FROM (SELECT K.LEI, K.DECRETO, K.DATAPUB, CAST(TRIM({credit}) AS VARCHAR(2)) AS TIPO, "
        "{sums}, MIN(K.DECRETONUM) AS DECRETONUM FROM CADDECRETO K "
        "JOIN DESALD A ON A.DECRETO = K.DECRETO{db_A} "
        "JOIN DESDIS D ON D.FICHA = A.FICHA{db_D} "
        "WHERE {publication} AND {posting}{database} "
        "GROUP BY K.LEI, K.DECRETO, K.DATAPUB, 4) DECRETOS "
        "WHERE SUPERAVIT <> 0 OR EXCESSO_CONVENIOS <> 0 OR EXCESSO_OUTROS <> 0 OR ANULACAO <> 0 "
        "OR OP_CREDITO <> 0 ORDER BY DECRETONUM, DECRETO",
        { { u"credit", tipoCredito }, { u"sums", somas }, { u"publication", filtroPeriodo().between(u"K.DATAPUB"_s) },
            { u"posting", filtroPeriodo().between(u"A.DTLAN"_s) }, { u"db_A", sameDatabase(dm, u"A"_s, u"K"_s) },
            { u"db_D", sameDatabase(dm, u"D"_s, u"A"_s) }, { u"database", databaseFilter(dm, u"K"_s) } });
}

// Composes the summary as a UNION of six rows, put in sequence by ORDEM. The credit types use the
// same expression as the decree table, so the two classify an allocation alike.
QString TdmD200_QuadroA::sqlResumo() const
{
    const QString db = databaseFilter(dm, u"D"_s);
    // Ends inside its WHERE, so whoever uses it goes on with AND. The database filter is kept
    // apart and closes each branch.
    const QString alocacao = QStringLiteral("FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA")
        + sameDatabase(dm, u"D"_s, u"A"_s) + QStringLiteral(" WHERE ") + filtroPeriodo().between(u"A.DTLAN"_s);
    // Template of the three credit rows: position, label, type expression and type. COALESCE
    // yields zero when the period has no such credit. Labels are cast to 33 characters, the length
    // of the longest, the one of row (C); a longer label needs a wider CAST in all the branches.
    const QString alteracoes = QStringLiteral("SELECT %1, CAST('%2' AS VARCHAR(33)), COALESCE(SUM(A.VALOR), 0) ")
        + alocacao + QStringLiteral(" AND A.IE >= 1 AND A.VALOR > 0 AND %3 = '%4'") + db;
    const QString recuo = QStringLiteral("        ");
    // The sums have no GROUP BY, so each gives one row even with nothing to add, and RDB$DATABASE
    // supplies the single row of heading (B), whose null adds nothing. The initial budget takes no
    // period. Cancellations come out negative, so adding the column gives the final budget: 1000 +
    // 0 + 200 + 50 - 100 = 1150.
    return QStringLiteral("SELECT DESCRICAO, VALOR FROM (SELECT 1 AS ORDEM, CAST('(A) Orçamento Inicial - LOA' AS "
                          "VARCHAR(33)) AS DESCRICAO, COALESCE(SUM(D.DOTAC), 0) AS VALOR FROM DESDIS D WHERE 1 = 1")
        + db
        + QStringLiteral(
            " UNION ALL SELECT 2, CAST('(B) Alterações' AS VARCHAR(33)), NULL FROM RDB$DATABASE UNION ALL ")
        + alteracoes.arg(
            QStringLiteral("3"), recuo + QStringLiteral("Créditos Extraordinários"), tipoCredito, QStringLiteral("Ex"))
        + QStringLiteral(" UNION ALL ")
        + alteracoes.arg(
            QStringLiteral("4"), recuo + QStringLiteral("Créditos Suplementares"), tipoCredito, QStringLiteral("S"))
        + QStringLiteral(" UNION ALL ")
        + alteracoes.arg(
            QStringLiteral("5"), recuo + QStringLiteral("Créditos Especiais"), tipoCredito, QStringLiteral("E"))
        + QStringLiteral(" UNION ALL SELECT 6, CAST('(C) Anulação de Dotação (deduzir)' AS VARCHAR(33)), "
                         "-COALESCE(SUM(A.VALOR), 0) ")
        + alocacao + QStringLiteral(" AND A.IE = 1 AND A.VALOR > 0") + db + QStringLiteral(") RESUMO ORDER BY ORDEM");
}

// The parameter names must match the :DATA1 and :DATA2 written in the payment queries. It reads
// the dates at the moment of the call, so a filter made before the period is set would carry the
// old one.
core::PeriodFilter TdmD200::filtroPeriodo() const
{
    return core::PeriodFilter(m_inicio, m_fim, QStringLiteral("DATA1"), QStringLiteral("DATA2"));
}

// Takes the end date before the start. Both are QDate, so the compiler does not notice a swap, and
// the pair returned by periodo has them the other way round.
void TdmD200_QuadroA::Imprimir(QDate DtFim, QDate DtIni)
{
    definePeriodo(DtFim, DtIni);
    TdmModelo::Imprimir();
}

// Sets the dates for the queries and their printed texts together, so the heading states the
// period that was searched.
void TdmD200_QuadroA::definePeriodo(QDate DtFim, QDate DtIni)
{
    m_inicio = DtIni;
    m_fim = DtFim;
    parametros.DtInicio = DtIni.toString(QStringLiteral("dd/MM/yyyy"));
    parametros.DtFim = DtFim.toString(QStringLiteral("dd/MM/yyyy"));
}

void TdmD200_QuadroA::abreDados()
{
    Layout &l = Relatorio.layout();
    l.setText(QStringLiteral("lblReferencia"),
        QStringLiteral("REFERÊNTE AO PERÍODO DE ") + parametros.DtInicio + QStringLiteral(" ATÉ ") + parametros.DtFim);
    l.setText(QStringLiteral("lblExercicio"), QStringLiteral("Exercício: ") + m_lancador.AnoATUAL);
    // Both texts are composed here from the current period, so definePeriodo must have run. The
    // parameters are cleared and bound anew, which lets the module print again for other dates.
    for (auto [cds, sql] : { std::pair { &cdsDECRETO, sqlDecretos() }, std::pair { &cdsRESUMO, sqlResumo() } }) {
        cds->params().clear();
        filtroPeriodo().bind(cds->params());
        cds->setCommandText(sql);
        abre(*cds);
    }
    // Comes after the loop because isEmpty depends on the opened decrees. It shows or hides the
    // whole title band that holds the message, and does nothing if the layout has no such label.
    if (platform::report::Band *banda = l.bandOf(QStringLiteral("lblSemDecretos")))
        banda->visible = cdsDECRETO.isEmpty();
}

QString TdmD200_QuadroA::mensagemSemDecretos()
{
    return QStringLiteral("Nenhum decreto de crédito adicional no período.");
}

// The decrees are the main table, and the budget summary is a subreport in the summary band, with
// a pipeline of its own.
Layout TdmD200_QuadroA::layoutEmbutido()
{
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBDECRETO");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.components = layout::cabecalhoPadrao(largura);
    l.pageHeader.components.removeIf([](const Component &k) { return k.name == u"LReferencia1"; });
    l.pageHeader.components.append(layout::rotulo(QStringLiteral("lblExercicio"), {}, { 24, 16, 50, 4 }));
    l.pageHeader.components.append(
        layout::rotulo(QStringLiteral("lblReferencia"), {}, { 80, 16, largura - 130, 4 }, 8, true));
    l.pageHeader.components.append(
        layout::rotulo(QStringLiteral("lblDelib199"), QStringLiteral("Deliberação KAVO-QZ Nº 199"),
            { largura - 50, 22, 50, 6 }, 8, true, Qt::AlignRight | Qt::AlignTop));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
    // Shared by the five value columns, the headings above them and the totals below, which keeps
    // them aligned when it changes. The three columns before them add up to 76, and the fixed ones
    // to 244.
    const double wValor = 30;
    colunas(l,
        { { QStringLiteral("LEI AUTORIZATIVA"), QStringLiteral("LEI"), 28, {}, centro },
            { QStringLiteral("DECRETO Nº"), QStringLiteral("DECRETO"), 22, {}, centro },
            { QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO"), QStringLiteral("DATAPUB"), 26,
                QStringLiteral("dd/mm/yyyy"), centro },
            { QStringLiteral("SUPERÁVIT"), QStringLiteral("SUPERAVIT"), wValor, infra::moneyMask, direita },
            { QStringLiteral("CONVÊNIOS"), QStringLiteral("EXCESSO_CONVENIOS"), wValor, infra::moneyMask, direita },
            { QStringLiteral("OUTROS"), QStringLiteral("EXCESSO_OUTROS"), wValor, infra::moneyMask, direita },
            { QStringLiteral("ANULAÇÃO"), QStringLiteral("ANULACAO"), wValor, infra::moneyMask, direita },
            { QStringLiteral("OPERAÇÕES DE CRÉDITO"), QStringLiteral("OP_CREDITO"), wValor, infra::moneyMask, direita },
            { QStringLiteral("TIPO DE CRÉDITO *"), QStringLiteral("TIPO"), 18, {}, centro },
            { QStringLiteral("EXCEÇÕES PREVISTAS NA LDO (notas explicativa)"), QStringLiteral("EXCECOES"),
                largura - 244, {}, centro } },
        36, 11);
    // The decree query returns no EXCECOES column, so its field is taken out and the column prints
    // its title over blank cells.
    l.detail.components.removeIf([](const Component &k) { return k.name == u"dbEXCECOES"; });
    // The excess of revenue heads its two columns.
    const double xExcesso = 76 + wValor;
    // Lowers the two titles to the lower half of the heading, 41.5 to 47, leaving 36 to 41.3 for
    // the common title. It finds them by the names colunas gave them, so it must run after that
    // call.
    for (Component &k : l.pageHeader.components) {
        if (k.name == u"lblColEXCESSO_CONVENIOS" || k.name == u"lblColEXCESSO_OUTROS")
            k.rect = { k.rect.left(), 41.5, k.rect.width(), 5.5 };
    }
    l.pageHeader.components.append(layout::rotulo(QStringLiteral("lblExcesso"),
        QStringLiteral("EXCESSO DE ARRECADAÇÃO"), { xExcesso + 0.5, 36.3, 2 * wValor - 1, 5 }, 7, true, centro));
    l.pageHeader.components.append(layout::linha(QStringLiteral("ppLineExcesso"), { xExcesso, 41.3, 2 * wValor, 0 }));
    l.pageHeader.components.append(layout::rotulo(
        QStringLiteral("lblFonte"), QStringLiteral("FONTE DE RECURSO"), { 76, 31, 5 * wValor, 4 }, 7, true, centro));
    // Without decrees the report opens with a message and prints blank.
    l.title.height = 10;
    // Hidden from the start; abreDados decides its visibility once the decrees have been read.
    l.title.visible = false;
    l.title.components.append(layout::rotulo(
        QStringLiteral("lblSemDecretos"), mensagemSemDecretos(), { 0, 2, largura, 6 }, 10, true, centro));
    QList<Component> &s = l.summary.components;
    s.append(layout::linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(layout::rotulo(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), { 1, 1, 40, 4 }, 8, true));
    // In the order of the value columns, since the position comes from the index: EXCESSO_OUTROS
    // has index 2, which gives 76.5 + 60 = 136.5, the left edge of its field.
    const QStringList somas { QStringLiteral("SUPERAVIT"), QStringLiteral("EXCESSO_CONVENIOS"),
        QStringLiteral("EXCESSO_OUTROS"), QStringLiteral("ANULACAO"), QStringLiteral("OP_CREDITO") };
    for (int i = 0; i < somas.size(); ++i)
        s.append(total(QStringLiteral("vTot") + somas[i], somas[i], { 76.5 + i * wValor, 1, wValor - 1, 4 }));
    s.append(layout::rotulo(QStringLiteral("lblLegenda"),
        QStringLiteral("* S - Suplementar             E - Especial              Ex - Extraordinário"),
        { 1, 7, largura, 4 }, 7));

    auto resumo = std::make_shared<Layout>();
    resumo->name = QStringLiteral("SubResumo");
    resumo->pipeline = QStringLiteral("DBRESUMO");
    resumo->title.height = 5;
    resumo->title.components
        = { layout::rotulo(QStringLiteral("lblResDescricao"), QStringLiteral("DESCRIÇÃO"), { 0, 0.5, 90, 4 }, 8, true),
              layout::rotulo(
                  QStringLiteral("lblResValor"), QStringLiteral("VALOR (R$)"), { 90, 0.5, 40, 4 }, 8, true, direita) };
    resumo->summary.height = 6;
    // A plain sum serves for A+B-C because the query already returns row (C) with a negative sign.
    resumo->summary.components = { layout::rotulo(QStringLiteral("lblOrcamentoFinalRot"),
                                       QStringLiteral("(D) ORÇAMENTO FINAL APURADO (A+B-C)"), { 0, 1, 90, 4 }, 8, true),
        total(QStringLiteral("vOrcamentoFinal"), QStringLiteral("VALOR"), { 90, 1, 40, 4 }) };
    resumo->detail.height = 4.5;
    resumo->detail.components
        = { layout::campo(QStringLiteral("dbResDescricao"), {}, QStringLiteral("DESCRICAO"), { 0, 0.5, 90, 4 }),
              layout::campo(QStringLiteral("dbResValor"), {}, QStringLiteral("VALOR"), { 90, 0.5, 40, 4 },
                  infra::moneyMask, direita) };
    Component sub;
    sub.type = ComponentType::Subreport;
    sub.name = QStringLiteral("SubRelResumo");
    // Starts below the legend, which ends at 11. The height of 5 is not what the subreport needs:
    // that is worked out below.
    sub.rect = { 0, 13, 130, 5 };
    sub.subreport = resumo;
    s.append(sub);
    // The summary's rows are always six: the signatures follow them once, at the end of the report.
    const double alturaResumo = resumo->title.height + 6 * resumo->detail.height + resumo->summary.height;
    const double topoAssinaturas = sub.rect.top() + alturaResumo + 3;
    l.summary.height = topoAssinaturas + blocoRegioes(s, topoAssinaturas, largura) + 1;
    return l;
}

} // namespace reports::d277

/*
 * Builds the grouped expenditure report: the SQL that reads it, the table it prints from and the
 * built-in page layout. Each grouping field supplies the key, name expression and join that
 * montaSelect puts into the statement, and condicoes turns the filter fields into conditions with
 * parameters. copiaLinha turns a row of cdsRel into a row of CdsRelatorio, whose fields
 * Criar_CdsRelatorio must have defined before. SQL aliases tie the parts together: A is the
 * despesa_nivel row, B the DESDIS row and z the table giving the name. The layout binds to
 * CdsRelatorio by field name, so a renamed field has to change in both.
 */
#include "udmcompdespesaagrupada.h"

#include "reports/infra/modelo.h"

#include "core/helpers/general.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

namespace reports::analysis {

using platform::data::Decimal;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// The nine printed amounts in print order.
const QStringList valores { QStringLiteral("DOTACATUAL"), QStringLiteral("EMPMES"), QStringLiteral("EMPATUAL"),
    QStringLiteral("LIQMES"), QStringLiteral("LIQATUAL"), QStringLiteral("PAGOMES"), QStringLiteral("PAGOATUAL"),
    QStringLiteral("APAGAR"), QStringLiteral("SALDO") };
// The sums of the statement, copied as they come (an empty amount prints nothing).
const QStringList somas { QStringLiteral("DOTAC"), QStringLiteral("ALTDO"), QStringLiteral("EMPMES"),
    QStringLiteral("EMPATUAL"), QStringLiteral("LIQMES"), QStringLiteral("LIQATUAL"), QStringLiteral("PAGOMES"),
    QStringLiteral("PAGOATUAL") };

// The group value holds up to four fields joined by "-": four of the longest (the functional classification, the
// nature, the unit and the action) take 51 characters, more than the 50 a smaller size would allow.
constexpr int tamanhoGrupo = 100;

// An A4 landscape page less 6.35 mm on both sides leaves 284.3. The amounts share what lies right
// of 110, so each column is 174.3 / 9 = 19.37 wide. The 9 must match the size of valores, or the
// last column misses the right edge.
const double largura = 297 - 2 * 6.35;
const double xValores = 110;
const double wValor = (largura - xValores) / 9;

// Fills in the common defaults: without an expression the key is the column on alias b, and
// without a name expression the name is z.NOME. FUNCAO thus gives b.FUNCAO and z.NOME. The SQL
// literal '' is not an empty argument, so a field that passes it keeps a blank name.
CampoAgrupamento campoDespesa(const QString &legenda, const QString &coluna, const QString &expressao,
    const QString &tabela, const QString &juncao)
{
    return { legenda, coluna, expressao.isEmpty() ? QStringLiteral("b.") + coluna : expressao,
        tabela.isEmpty() ? QStringLiteral("z.NOME") : tabela, juncao };
}

Decimal quantia(const platform::data::Dataset &dados, const QString &campo)
{
    return dados.fieldValue(campo).toDecimal(2);
}

// The condition of a masked pattern: untyped positions match any character.
QString padrao(const QString &texto)
{
    // In LIKE, "_" stands for exactly one character, so the length and the dots of the mask stay
    // significant: "10.   ." becomes "10.___.".
    return QString(texto).replace(u' ', u'_');
}

} // namespace

// layoutEmbutido() is static and can therefore run here, before the base part of the object
// exists.
TDmCompDespesaAgrupada::TDmCompDespesaAgrupada(core::Tdm &dm)
    : TDmComparativoAgrupado(dm, QStringLiteral("DmCompDespesaAgrupada"), layoutEmbutido())
{
}

const QList<CampoAgrupamento> &TDmCompDespesaAgrupada::camposAgrupamento() const
{
    // Built once, on the first call, and then shared by reference. Joins must use alias z and may
    // refer to a and b, as montaSelect adds them after both. CODLO holds nested codes: its first 2
    // characters are compared with the poder, the first 4 with poder||orgao and the whole with
    // poder||orgao||unidade. The vincodigo join compares vingrupo too, so equal codes in two
    // groups keep their own names.
    static const QList<CampoAgrupamento> campos {
        campoDespesa(QStringLiteral("Ficha"), QStringLiteral("FICHA"), {}, QStringLiteral("''"), {}),
        campoDespesa(QStringLiteral("Funcional"), QStringLiteral("CFPRO"), {}, {},
            QStringLiteral("left join tabacao z on z.projativ = substring(b.cfpro from 13 for 4)")),
        campoDespesa(QStringLiteral("Natureza"), QStringLiteral("CATEC"), {}, {},
            QStringLiteral("left join tabelemento z on z.elemento = substring(b.catec from 8 for 2)")),
        campoDespesa(QStringLiteral("Poder"), QStringLiteral("PODER"),
            QStringLiteral("substring(b.CODLO from 1 for 2)"), {},
            QStringLiteral("left join tabpoder z on z.poder = substring(b.CODLO from 1 for 2)")),
        campoDespesa(QStringLiteral("Orgão"), QStringLiteral("ORGAO"),
            QStringLiteral("substring(b.CODLO from 1 for 4)"), {},
            QStringLiteral("left join taborgao z on z.poder||z.orgao = substring(b.CODLO from 1 for 4)")),
        campoDespesa(QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), QStringLiteral("b.CODLO"), {},
            QStringLiteral("left join tabunidade z on z.poder||z.orgao||z.unidade = b.CODLO")),
        campoDespesa(QStringLiteral("Função"), QStringLiteral("FUNCAO"), {}, {},
            QStringLiteral("left join tabfuncao z on z.funcao = b.funcao")),
        campoDespesa(QStringLiteral("SubFunção"), QStringLiteral("SUBFUNCAO"), {}, {},
            QStringLiteral("left join tabsubfuncao z on z.subfuncao = b.subfuncao")),
        campoDespesa(QStringLiteral("Programa"), QStringLiteral("PROGRAMA"), {}, {},
            QStringLiteral("left join tabprograma z on z.programa = b.programa")),
        campoDespesa(QStringLiteral("Projeto Atividade"), QStringLiteral("PROJATIV"), {}, {},
            QStringLiteral("left join tabprojativ z on z.projativ = b.projativ")),
        campoDespesa(QStringLiteral("Ação"), QStringLiteral("ACAO"), QStringLiteral("b.PROJATIV||b.ACAO"), {},
            QStringLiteral("left join tabacao z on z.projativ = b.projativ and z.acao = b.acao")),
        campoDespesa(QStringLiteral("Categoria"), QStringLiteral("CATEGORIA"), {}, {},
            QStringLiteral("left join tabcategoria z on z.categoria = b.categoria")),
        campoDespesa(QStringLiteral("Grupo"), QStringLiteral("GRUPO"), {}, {},
            QStringLiteral("left join tabgrupo z on z.grupo = b.grupo")),
        campoDespesa(QStringLiteral("Modalidade"), QStringLiteral("MODALIDADE"), {}, {},
            QStringLiteral("left join tabmodalidade z on z.modalidade = b.modalidade")),
        campoDespesa(QStringLiteral("Elemento"), QStringLiteral("ELEMENTO"), {}, {},
            QStringLiteral("left join tabelemento z on z.elemento = b.elemento")),
        campoDespesa(QStringLiteral("Desdobro"), QStringLiteral("DESDOBRO"), QStringLiteral("B.DESDOBRO"),
            QStringLiteral("(select first 1 d.nome from tabcatec d where d.catec = b.catec order by 1 desc )"), {}),
        campoDespesa(QStringLiteral("Aplicação Grupo"), QStringLiteral("VINGRUPO"), QStringLiteral("A.VINGRUPO"),
            QStringLiteral("z.VINGRUPONOME"), QStringLiteral("left join vingrupo z on z.vingrupo = a.vingrupo")),
        campoDespesa(QStringLiteral("Aplicação Código"), QStringLiteral("VINCODIGO"), QStringLiteral("A.VINCODIGO"),
            QStringLiteral("z.VINCODIGONOME"),
            QStringLiteral("left join vincodigo z on z.vingrupo = a.vingrupo and z.vincodigo = a.vincodigo")),
        campoDespesa(QStringLiteral("Fonte Grupo"), QStringLiteral("FONGRUPO"), {}, QStringLiteral("z.FONGRUPODESC"),
            QStringLiteral("left join fongrupo z on z.fongrupo = b.fongrupo")),
        campoDespesa(QStringLiteral("Fonte Código"), QStringLiteral("FONCODIGO"), {}, QStringLiteral("z.FONCODIGODESC"),
            QStringLiteral("left join foncodigo z on z.FONCODIGO = b.FONCODIGO")),
        campoDespesa(QStringLiteral("Categoria STN"), QStringLiteral("CATEC_STN"), QStringLiteral("A.CATEC_STN"),
            QStringLiteral("''"), {}),
    };
    return campos;
}

bool TDmCompDespesaAgrupada::condicoes(QStringList &lista, Comando &comando)
{
    // Alternatives are joined by OR inside one pair of parentheses, so that they stay one
    // condition beside the others. Orc with Extra gives (b.EXTRA='N' OR (b.BALCO NOT LIKE '3211%'
    // AND b.EXTRA='S' )). With no option set, no condition is added and rows of every type pass.
    QStringList tipos;
    if (Orc)
        tipos << QStringLiteral("b.EXTRA='N'");
    if (Restos)
        tipos << QStringLiteral("(b.BALCO LIKE '3211%' AND b.EXTRA='S' )");
    if (Extra)
        tipos << QStringLiteral("(b.BALCO NOT LIKE '3211%' AND b.EXTRA='S' )");
    if (!tipos.isEmpty())
        lista << u'(' + tipos.join(QStringLiteral(" OR ")) + u')';
    // On failure the method stops here, with the type condition possibly already in lista.
    if (!condicaoEntidade(lista, comando))
        return false;
    // The alias passed must be one that montaSelect declares; here both conditions go against the
    // despesa_nivel row.
    condicaoFicha(lista, comando, QStringLiteral("A"));
    condicaoVinculo(lista, comando, QStringLiteral("A"));
    condicaoFontes(lista, comando);
    // ENS goes in as a finished SQL condition, so it has to use the aliases of montaSelect.
    if (!ENS.isEmpty())
        lista << ENS;
    // A prefix selects a whole branch: "01" takes every unit whose code begins with 01, and "0102"
    // narrows that to one orgão. Trimming keeps stray blanks out of the prefix.
    if (!editlocal.trimmed().isEmpty()) {
        lista << QStringLiteral("b.CODLO STARTING WITH :CODLO");
        parametro(comando, QStringLiteral("CODLO"), editlocal.trimmed());
    }
    // Once trimmed, an untouched mask is reduced to its dots and inner blanks, which is the text
    // compared here. The parameter uses the untrimmed text, because dropping the leading blanks
    // would shift the typed digits to other positions.
    if (!EditFuncional.trimmed().isEmpty() && EditFuncional.trimmed() != u".   .    .    .") {
        lista << QStringLiteral("B.CFPRO LIKE :CFPRO");
        parametro(comando, QStringLiteral("CFPRO"), padrao(EditFuncional));
    }
    if (!EditCategoria.trimmed().isEmpty() && EditCategoria.trimmed() != u". .  .  .") {
        lista << QStringLiteral("A.CATEC LIKE :CATEC");
        parametro(comando, QStringLiteral("CATEC"), padrao(EditCategoria));
    }
    // Three forms count as not filled in: blank, the bare dots, and a text that SubstituiEspacos
    // turns into the empty mask. The pattern ends in "%", so codes longer than the typed text also
    // match, whereas the two patterns above have to fit the whole code.
    if (!edtCategoriaSTN.trimmed().isEmpty() && edtCategoriaSTN.trimmed() != u"...."
        && core::SubstituiEspacos(edtCategoriaSTN) != u"_._.__.__.__") {
        lista << QStringLiteral("A.CATEC_STN LIKE :CATEC_STN");
        parametro(comando, QStringLiteral("CATEC_STN"), padrao(edtCategoriaSTN) + u'%');
    }
    return true;
}

// where is inserted right after the joins, so when not empty it must bring its own leading space
// and the WHERE keyword. grupo appears both in the CAST and in GROUP BY and has to be the same
// expression in the two places.
QString TDmCompDespesaAgrupada::montaSelect(
    const QString &grupo, const QString &descricao, const QString &juncao, const QString &where) const
{
    // A description read by a subquery cannot be grouped by: the group takes the one that sorts last.
    const bool subconsulta = descricao.startsWith(QStringLiteral("(select"), Qt::CaseInsensitive);
    // Rows with one DESDOBRO can have different CATEC values and so several names; MAX keeps the
    // group to a single row. The sameDatabase text must land inside the subquery's WHERE, hence
    // its insertion before " order by". That search is case-sensitive, so the field list has to
    // spell it in lower case.
    const QString nome = subconsulta ? QStringLiteral("MAX(")
            + QString(descricao).replace(QStringLiteral(" order by"),
                infra::sameDatabase(dm, QStringLiteral("d"), QStringLiteral("b")) + QStringLiteral(" order by"))
            + u')'
                                     : descricao;
    // With 100 committed, 80 liquidated and 40 paid, PROCESSADO is 80 - 40 = 40 and NPROCESSADO is
    // (100 - 40) - 40 = 20. Together they make the 60 that copiaLinha computes as APAGAR. The
    // inner joins drop an entry that has no DESDIS or TABEMPRESA row.
    return QStringLiteral("SELECT distinct CAST(") + grupo
        + QStringLiteral(" AS VARCHAR(%1)) AS GRUPO, ").arg(tamanhoGrupo) + nome
        + QStringLiteral(" NOME, SUM(A.DOTAC)DOTAC, SUM(A.ALTDO)ALTDO, SUM(A.EMPMES)EMPMES, SUM(A.EMPATUAL)EMPATUAL, "
                         "SUM(A.LIQMES)LIQMES, SUM(A.LIQATUAL)LIQATUAL, SUM(A.PAGOMES)PAGOMES, "
                         "SUM(A.PAGOATUAL)PAGOATUAL, (SUM(A.LIQATUAL) - SUM(A.PAGOATUAL)) AS PROCESSADO, "
                         "((SUM(A.EMPATUAL) - SUM(A.PAGOATUAL)) - (SUM(A.LIQATUAL) - SUM(A.PAGOATUAL))) AS "
                         "NPROCESSADO FROM despesa_nivel(:DTINI, :DTFIM) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A"))
        + QStringLiteral(" INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = B.EMPRESA")
        + infra::sameDatabase(dm, QStringLiteral("TABEMPRESA"), QStringLiteral("B"))
        + (juncao.isEmpty() ? QString()
                            : u' ' + juncao + infra::sameDatabase(dm, QStringLiteral("z"), QStringLiteral("b")))
        + where + QStringLiteral(" GROUP BY ") + grupo + (subconsulta ? QString() : u',' + descricao)
        + QStringLiteral(" order by 1 ");
}

// Both cases write every position, so choosing another field after "Funcional" restores the narrow
// group column. The name ends at 33 + 76 = 109 or 25 + 81 = 106, in both cases left of the first
// amount at 110. A layout without these component names is left as it is.
void TDmCompDespesaAgrupada::ajustaLayoutEmbutido(const QString &ultimaLegenda)
{
    // The functional classification is longer than the other group values: the name moves right.
    const bool funcional = ultimaLegenda == u"Funcional";
    Layout &layout = Relatorio.layout();
    if (Component *grupo = layout.component(QStringLiteral("ppDBText1")))
        grupo->rect.setWidth(funcional ? 32 : 24);
    if (Component *nome = layout.component(QStringLiteral("ppDBMemo1")))
        nome->rect = { funcional ? 33.0 : 25.0, nome->rect.top(), funcional ? 76.0 : 81.0, nome->rect.height() };
}

// Closing and clearing first lets this run again without doubling the fields. The order GRUPO,
// NOME, APAGAR, SALDO, DOTACATUAL, then somas is a contract with copiaLinha, which appends its
// values by position.
void TDmCompDespesaAgrupada::Criar_CdsRelatorio()
{
    CdsRelatorio.close();
    CdsRelatorio.fieldDefs().clear();
    CdsRelatorio.fieldDefs().append(FieldDef { QStringLiteral("GRUPO"), FieldType::String, tamanhoGrupo });
    CdsRelatorio.fieldDefs().append(FieldDef { QStringLiteral("NOME"), FieldType::String, 255 });
    for (const QString &campo : { QStringLiteral("APAGAR"), QStringLiteral("SALDO"), QStringLiteral("DOTACATUAL") })
        CdsRelatorio.fieldDefs().append(FieldDef { campo, FieldType::Bcd, 0, 18, 2 });
    for (const QString &campo : somas)
        CdsRelatorio.fieldDefs().append(FieldDef { campo, FieldType::Bcd, 0, 18, 2 });
    CdsRelatorio.createDataset();
}

void TDmCompDespesaAgrupada::copiaLinha()
{
    // Updated appropriation, committed and not yet paid, appropriation not committed.
    const Decimal dotacaoAtual = quantia(cdsRel, QStringLiteral("DOTAC")) + quantia(cdsRel, QStringLiteral("ALTDO"));
    // With DOTAC 1000, ALTDO 200, EMPATUAL 700 and PAGOATUAL 400, the row gets DOTACATUAL 1200,
    // APAGAR 700 - 400 = 300 and SALDO 1200 - 700 = 500.
    const Decimal empenhado = quantia(cdsRel, QStringLiteral("EMPATUAL"));
    QList<Value> linha { cdsRel.fieldValue(QStringLiteral("GRUPO")), cdsRel.fieldValue(QStringLiteral("NOME")),
        Value(empenhado - quantia(cdsRel, QStringLiteral("PAGOATUAL"))), Value(dotacaoAtual - empenhado),
        Value(dotacaoAtual) };
    for (const QString &campo : somas)
        linha << cdsRel.fieldValue(campo);
    CdsRelatorio.appendRecord(linha);
}

Layout TDmCompDespesaAgrupada::layoutEmbutido()
{
    using namespace infra::layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBPipeline1");
    l.page.size = { 297, 210 };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;

    QList<Component> &h = l.pageHeader.components;
    l.pageHeader.height = 37;
    h = layoutAnalitico::cabecalho(largura);
    h.append(rotulo(QStringLiteral("ppDesc"), {}, { 0, 31, xValores - 2, 4 }, 8, true));
    // Headings, amounts and totals all take their horizontal place from here, which keeps them
    // aligned. The 1 mm taken off the width separates neighbours: coluna(1, 27, 2) starts at
    // 129.37 and is 37.73 wide.
    const auto coluna = [](int i, double y, int colunas = 1) {
        return QRectF { xValores + i * wValor, y, colunas * wValor - 1, 4 };
    };
    // Runs from 27 to 35 and is aligned to the bottom, so its last line ends level with the second
    // heading row.
    Component dotacao = rotulo(QStringLiteral("lblDotacao"), QStringLiteral("DOTAÇÃO ATUAL"),
        { xValores, 27, wValor - 1, 8 }, 7, true, Qt::AlignRight | Qt::AlignBottom);
    dotacao.wordWrap = true;
    h.append(dotacao);
    const QList<std::pair<QString, QString>> pares { { QStringLiteral("lblEmpenhado"), QStringLiteral("EMPENHADO") },
        { QStringLiteral("lblLiquidado"), QStringLiteral("LIQUIDADO") },
        { QStringLiteral("lblPago"), QStringLiteral("PAGO") } };
    // Pair i covers columns 1 + 2i and 2 + 2i: 1 and 2 for EMPENHADO, 3 and 4 for LIQUIDADO, 5 and
    // 6 for PAGO. valores must keep this order, or amounts print under the wrong heading.
    for (int i = 0; i < pares.size(); ++i) {
        h.append(rotulo(pares[i].first, pares[i].second, coluna(1 + 2 * i, 27, 2), 7, true, centro));
        h.append(rotulo(pares[i].first + QStringLiteral("Periodo"), QStringLiteral("PERÍODO"), coluna(1 + 2 * i, 31), 7,
            true, direita));
        h.append(rotulo(pares[i].first + QStringLiteral("Acumulado"), QStringLiteral("ACUMULADO"),
            coluna(2 + 2 * i, 31), 7, true, direita));
    }
    h.append(rotulo(QStringLiteral("lblAPagar"), QStringLiteral("A PAGAR"), coluna(7, 31), 7, true, direita));
    h.append(rotulo(QStringLiteral("lblSaldo"), QStringLiteral("SALDO"), coluna(8, 31), 7, true, direita));
    h.append(linha(QStringLiteral("ppLine1"), { 0, 36, largura, 0 }));

    l.detail.height = 4;
    // ajustaLayoutEmbutido looks up this component and ppDBMemo1 by name.
    Component grupo = campo(QStringLiteral("ppDBText1"), {}, QStringLiteral("GRUPO"), { 0, 0.2, 24, 3.6 });
    grupo.font.size = 7;
    l.detail.components.append(grupo);
    Component nome = campo(QStringLiteral("ppDBMemo1"), {}, QStringLiteral("NOME"), { 25, 0.2, 81, 3.6 });
    nome.font.size = 7;
    l.detail.components.append(nome);
    for (int i = 0; i < valores.size(); ++i) {
        Component v
            = campo(QStringLiteral("ppDB") + valores[i], {}, valores[i], coluna(i, 0.2), infra::moneyMask, direita);
        v.font.size = 7;
        v.rect.setHeight(3.6);
        l.detail.components.append(v);
    }

    l.summary.height = 7;
    l.summary.components.append(linha(QStringLiteral("ppLine2"), { 0, 0.5, largura, 0 }));
    l.summary.components.append(
        rotulo(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), { 0, 1.5, 40, 4 }, 8, true));
    // The same index i puts each total under its own column.
    for (int i = 0; i < valores.size(); ++i) {
        Component v = layoutAnalitico::soma(QStringLiteral("vTot") + valores[i], valores[i], coluna(i, 1.5));
        v.font.size = 7;
        l.summary.components.append(v);
    }
    return l;
}

} // namespace reports::analysis

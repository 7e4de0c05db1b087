/*
 * Builds the grouped revenue report, from filter conditions and SQL to the printed rows and the
 * built-in layout. montaSelect sums RECEITA_NIVEL by the chosen key and name; copiaLinha then
 * completes the row with a balance that the SQL does not return. The list valores drives the
 * fields of CdsRelatorio, the headings, the amounts and the totals, so its order must agree with
 * the values copiaLinha appends. In the SQL, C is the RECEITA_NIVEL row, B the RECDIS row and a
 * the table giving the name, unlike the expenditure report, where A is the procedure.
 */
#include "udmcompreceitaagrupada.h"

#include "reports/infra/modelo.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/general.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

namespace reports::analysis {

using platform::data::FieldDef;
using platform::data::FieldType;
using platform::data::Value;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// The five amounts in print order, with their headings.
const QList<QPair<QString, QString>> valores {
    { QStringLiteral("ORCADA_INICIAL"), QStringLiteral("ORÇADO INICIAL") },
    { QStringLiteral("ORCADA_ATUAL"), QStringLiteral("ORÇADO ATUAL") },
    { QStringLiteral("MES"), QStringLiteral("MÊS") },
    { QStringLiteral("ACUMULADO"), QStringLiteral("ACUMULADO") },
    { QStringLiteral("TOTAL"), QStringLiteral("SALDO") },
};

// Every revenue key is a plain column of RECDIS, so the expression is derived from the column:
// CODRE gives b.CODRE.
CampoAgrupamento campoReceita(
    const QString &legenda, const QString &coluna, const QString &descricao, const QString &juncao)
{
    return { legenda, coluna, QStringLiteral("b.") + coluna, descricao, juncao };
}

Value valor(const platform::data::Dataset &dados, const QString &campo)
{
    // Turning null into zero here lets copiaLinha subtract without checking its operands.
    const Value v = dados.fieldValue(campo);
    return v.isNull() ? Value(platform::data::Decimal { 0, 2 }) : Value(v.toDecimal(2));
}

} // namespace

// The hook is found by name: the string must equal detail.beforePrint in layoutEmbutido, and
// ppShape1 must be the shape placed there. The counter lives inside the lambda and starts at 0, so
// the first row is plain, the second shaded and the third plain again.
TDmCompReceitaAgrupada::TDmCompReceitaAgrupada(core::Tdm &dm)
    : TDmComparativoAgrupado(dm, QStringLiteral("DmCompReceitaAgrupada"), layoutEmbutido())
{
    // Every other row shaded.
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("ppDetailBand1BeforePrint"), [linha = 0](platform::report::PrintContext &contexto) mutable {
            contexto.setVisible(QStringLiteral("ppShape1"), linha++ % 2 == 1);
        });
}

const QList<CampoAgrupamento> &TDmCompReceitaAgrupada::camposAgrupamento() const
{
    // Joins must use alias a, the one montaSelect passes to sameDatabase, and can refer to b.
    static const QList<CampoAgrupamento> campos {
        campoReceita(QStringLiteral("Ficha"), QStringLiteral("FICHA"), QStringLiteral("''"), {}),
        campoReceita(QStringLiteral("Código Receita"), QStringLiteral("CODRE"), QStringLiteral("A.NOMRE"),
            QStringLiteral("left join rectab a on a.codre = b.codre")),
        campoReceita(QStringLiteral("Aplicação Grupo"), QStringLiteral("VINGRUPO"), QStringLiteral("A.VINGRUPONOME"),
            QStringLiteral("left join vingrupo a on a.vingrupo = b.vingrupo")),
        campoReceita(QStringLiteral("Aplicação Código"), QStringLiteral("VINCODIGO"), QStringLiteral("A.VINCODIGONOME"),
            QStringLiteral("left join vincodigo a on a.vingrupo = b.vingrupo and a.vincodigo = b.vincodigo")),
        campoReceita(QStringLiteral("Fonte Grupo"), QStringLiteral("FONGRUPO"), QStringLiteral("A.FONGRUPODESC"),
            QStringLiteral("left join fongrupo a on a.fongrupo = b.fongrupo")),
        campoReceita(QStringLiteral("Fonte Código"), QStringLiteral("FONCODIGO"), QStringLiteral("A.FONCODIGODESC"),
            QStringLiteral("left join foncodigo a on a.FONCODIGO = b.FONCODIGO")),
    };
    return campos;
}

QString TDmCompReceitaAgrupada::mascaraCodigoReceita(core::Tdm &dm)
{
    // Without a client record, or with a blank mask in it, the default below applies.
    const QString mascara = dm.CadCli ? dm.CadCli->GetCampo(QStringLiteral("MASCARA_RECEITA")).trimmed() : QString();
    // Every position an optional digit, the rest as literals; untyped positions show "_".
    QString qt;
    // The result is a Qt input mask, where letters and some signs have a meaning of their own; the
    // backslash makes every character but 0 a literal. The default becomes 0000\.00\.00\.00;_ and
    // the part after the semicolon sets the blank character.
    for (const QChar c : mascara.isEmpty() ? QStringLiteral("0000.00.00.00") : mascara)
        qt += c == u'0' ? QStringLiteral("0") : QStringLiteral("\\") + c;
    return qt + QStringLiteral(";_");
}

bool TDmCompReceitaAgrupada::condicoes(QStringList &lista, Comando &comando)
{
    if (!condicaoEntidade(lista, comando))
        return false;
    if (!ENS.isEmpty())
        lista << ENS;
    // The entry is tested on the procedure's row, the allocation further down on RECDIS, so the
    // two aliases differ.
    condicaoFicha(lista, comando, QStringLiteral("C"));
    // Equal flags, both on or both off, mean no restriction. Orc alone keeps EXTRA='N' and Extra
    // alone keeps EXTRA='S'.
    if (Orc != Extra)
        lista << (Orc ? QStringLiteral("b.EXTRA='N'") : QStringLiteral("b.EXTRA='S'"));
    condicaoVinculo(lista, comando, QStringLiteral("b"));
    condicaoFontes(lista, comando);
    return true;
}

void TDmCompReceitaAgrupada::condicoesFinais(QStringList &lista, Comando &comando)
{
    // The mask's literals make the box non-blank: an untouched box gives a pattern that every code contains.
    if (CodRe.trimmed().isEmpty())
        return;
    // The exercise is passed on to the formatting of the code, with 0 when there is no client
    // record. "%" on both sides lets the formatted text match anywhere within the code, not just
    // at its start.
    const int ano = dm.CadCli ? dm.CadCli->Exercicio().toInt() : 0;
    lista << QStringLiteral("b.CODRE LIKE :CODRE");
    parametro(comando, QStringLiteral("CODRE"),
        QStringLiteral("%") + core::FormataCodigoReceita(CodRe, ano) + QStringLiteral("%"));
}

// The procedure's ATUAL is renamed ACUMULADO, the name that copiaLinha and valores use. FONRO is
// joined with LEFT JOIN, so revenue without a matching source row still counts. As the name is
// part of GROUP BY, one key with two names would give two rows.
QString TDmCompReceitaAgrupada::montaSelect(
    const QString &grupo, const QString &descricao, const QString &juncao, const QString &where) const
{
    return QStringLiteral("select CAST(") + grupo + QStringLiteral(" AS VARCHAR(100)) AS GRUPO, ") + descricao
        + QStringLiteral(" NOME, SUM(C.ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(C.ORCADA_ATUAL) AS ORCADA_ATUAL, "
                         "SUM(C.MES) AS MES, SUM(C.ATUAL) AS ACUMULADO FROM RECEITA_NIVEL(:DTINI, :DTFIM) C "
                         "INNER JOIN RECDIS B ON B.FICHA = C.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("C"))
        + QStringLiteral(" LEFT JOIN FONRO FR ON FR.FONRO = B.FONRO")
        + infra::sameDatabase(dm, QStringLiteral("FR"), QStringLiteral("B"))
        + (juncao.isEmpty() ? QString()
                            : u' ' + juncao + infra::sameDatabase(dm, QStringLiteral("a"), QStringLiteral("b")))
        + where + QStringLiteral(" GROUP BY ") + grupo + u',' + descricao;
}

// The two texts come first and the amounts follow in the order of valores, the order in which
// copiaLinha appends them.
void TDmCompReceitaAgrupada::Criar_CdsRelatorio()
{
    CdsRelatorio.close();
    CdsRelatorio.fieldDefs().clear();
    CdsRelatorio.fieldDefs().append(FieldDef { QStringLiteral("GRUPO"), FieldType::String, 50 });
    CdsRelatorio.fieldDefs().append(FieldDef { QStringLiteral("NOME"), FieldType::String, 45 });
    for (const auto &[campo, titulo] : valores)
        CdsRelatorio.fieldDefs().append(FieldDef { campo, FieldType::Bcd, 0, 18, 2 });
    CdsRelatorio.createDataset();
}

void TDmCompReceitaAgrupada::copiaLinha()
{
    // An amount without value prints 0,00; the balance is the updated estimate not yet collected.
    const Value atual = valor(cdsRel, QStringLiteral("ORCADA_ATUAL"));
    // With 1000 estimated and 650 collected the balance is 350; collecting 1200 instead gives
    // -200, so the column can be negative.
    const Value acumulado = valor(cdsRel, QStringLiteral("ACUMULADO"));
    CdsRelatorio.appendRecord({ cdsRel.fieldValue(QStringLiteral("GRUPO")), cdsRel.fieldValue(QStringLiteral("NOME")),
        valor(cdsRel, QStringLiteral("ORCADA_INICIAL")), atual, valor(cdsRel, QStringLiteral("MES")), acumulado,
        Value(atual.toDecimal(2) - acumulado.toDecimal(2)) });
}

Layout TDmCompReceitaAgrupada::layoutEmbutido()
{
    using namespace infra::layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBPipeline1");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double wValor = 30;
    // The amounts are set against the right edge: 284.3 - 5 * 30 = 134.3. A further entry in
    // valores moves this start 30 to the left and narrows the name, whose width is xValores - 52.
    const double xValores = largura - valores.size() * wValor;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    l.pageHeader.height = 33;
    l.pageHeader.components = layoutAnalitico::cabecalho(largura);
    l.pageHeader.components.append(rotulo(QStringLiteral("ppDesc"), {}, { 0, 27, xValores - 2, 4 }, 8, true));
    for (int i = 0; i < valores.size(); ++i)
        l.pageHeader.components.append(rotulo(QStringLiteral("lbl") + valores[i].first, valores[i].second,
            { xValores + i * wValor, 27, wValor - 1, 4 }, 8, true, direita));
    l.pageHeader.components.append(linha(QStringLiteral("ppLine1"), { 0, 32, largura, 0 }));

    l.detail.height = 4.5;
    l.detail.beforePrint = QStringLiteral("ppDetailBand1BeforePrint");
    // The shading stretches with the band, so it still covers a row that a long name has made
    // taller.
    Component fundo;
    fundo.type = ComponentType::Shape;
    fundo.name = QStringLiteral("ppShape1");
    fundo.rect = { 0, 0, largura, 4.5 };
    fundo.background = QColor(0xE6, 0xE6, 0xE6);
    fundo.penWidth = 0;
    fundo.stretchWithBand = true;
    l.detail.components.append(fundo);
    l.detail.components.append(campo(QStringLiteral("ppDBText1"), {}, QStringLiteral("GRUPO"), { 0, 0.3, 48, 4 }));
    Component nome = campo(QStringLiteral("ppDBMemo1"), {}, QStringLiteral("NOME"), { 50, 0.3, xValores - 52, 4 });
    nome.type = ComponentType::Memo;
    nome.wordWrap = true;
    nome.stretch = true;
    l.detail.components.append(nome);
    // Numbering from 10 gives ppDBText10 to ppDBText14, clear of ppDBText1, which holds the group.
    for (int i = 0; i < valores.size(); ++i)
        l.detail.components.append(campo(QStringLiteral("ppDBText") + QString::number(10 + i), {}, valores[i].first,
            { xValores + i * wValor, 0.3, wValor - 1, 4 }, infra::moneyMask, direita));

    l.summary.height = 7;
    l.summary.components.append(linha(QStringLiteral("ppLine2"), { 0, 0.5, largura, 0 }));
    l.summary.components.append(
        rotulo(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), { 0, 1.5, 40, 4 }, 8, true));
    // The total of TOTAL adds up the row balances, which equals total updated estimate less total
    // collected.
    for (int i = 0; i < valores.size(); ++i)
        l.summary.components.append(layoutAnalitico::soma(QStringLiteral("vTot") + valores[i].first, valores[i].first,
            { xValores + i * wValor, 1.5, wValor - 1, 4 }));
    return l;
}

} // namespace reports::analysis

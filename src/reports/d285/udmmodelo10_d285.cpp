/*
 * Builds and opens a table that sets five amounts side by side for each entity, with totals and
 * signatures below. montaSQL gathers the amounts from four sources into one row per entity;
 * abreDados gives that statement to the client dataset, binds the period and opens it. The layout
 * reads the dataset through the pipeline PipeRel. The first strings of colunas tie the two halves
 * together: they are field names of the statement and also parts of the component names, so a
 * renamed column has to change in both places.
 */
#include "udmmodelo10_d285.h"

#include "core/data/basedados.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

namespace reports::d285 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// The five amounts in print order, with their column headings.
const QList<QPair<QString, QString>> colunas {
    { QStringLiteral("EMPENHADO"), QStringLiteral("Anexo 8 - Despesa") },
    { QStringLiteral("RECEITA"), QStringLiteral("Anexo 10 - Receita Arrecadada") },
    { QStringLiteral("LIQUIDADO"), QStringLiteral("Anexo 11 - Despesa Realizada") },
    { QStringLiteral("ATIVO"), QStringLiteral("Balanço Patrimonial - Ativo Financeiro") },
    { QStringLiteral("PASSIVO"), QStringLiteral("Balanço Patrimonial - Passivo Financeiro") },
};

} // namespace

// layoutEmbutido runs in the base initialiser, before the dataset members of this class are
// constructed, so it must stay independent of them. The pipeline name registered here has to equal
// l.pipeline in the layout.
TdmModelo10_D285::TdmModelo10_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo10_D285"), layoutEmbutido())
{
    SqlRel.setConnection(&dm.Conexao);
    // abreDados sends its statement as the command text of CdsRel, which the provider accepts only
    // with this option on.
    DspRel.setAllowCommandText(true);
    CdsRel.setProvider(&DspRel);
    adicionaPipeline(QStringLiteral("PipeRel"), CdsRel);
}

QString TdmModelo10_D285::titulo() const
{
    // Only the exact value 285_2022 gives MODELO 3; any other value, an empty one included, gives
    // MODELO 10.
    return (parametros.Delib == u"285_2022" ? QStringLiteral("MODELO 3") : QStringLiteral("MODELO 10"))
        + QStringLiteral(" - QUADRO EVIDENCIANDO A CONSOLIDAÇÃO DOS DEMONSTRATIVOS CONTÁBEIS");
}

// Each of the four parts fills its own amounts and puts 0 in the others, and the outer SELECT adds
// them up per entity. An entity with 500 of revenue and 700 of assets comes in as (0, 0, 500, 0,
// 0) and (0, 0, 0, 700, 0) and leaves as (0, 0, 500, 700, 0). Joining the sources directly would
// multiply their rows and inflate the sums. An entity found in just one part is still listed.
QString TdmModelo10_D285::montaSQL() const
{
    // The filter names the alias ENT, so every part has to join TABEMPRESA under that alias.
    const QString e = filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp);
    const core::PeriodFilter periodo = parametros.periodo();
    const QString contas = QStringLiteral(
        "FROM CONDIA_KAVO A JOIN CONPLA_KAVO B ON B.BALCO = A.BALCO%1 JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.UG%2 ")
                               .arg(infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A")),
                                   infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("A")));
    // The flag on the CONDIA_KAVO row wins; the one in the account plan serves only where the
    // first is null. With both null the comparison is not true.
    const QString financeiro = QStringLiteral("COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F'");
    QStringList partes;
    // UNION ALL matches columns by position, so the other parts and the TABELA column list must
    // follow the order set here. It may differ from the print order because the layout reads
    // fields by name. The casts type the zeros as amounts with two decimals.
    partes << QStringLiteral("SELECT DF.EMPRESA, ENT.NOME, SUM(A.VADEM) AS EMPENHADO, SUM(A.VADEM) AS LIQUIDADO, "
                             "CAST(0 AS NUMERIC(15,2)) AS RECEITA, CAST(0 AS NUMERIC(15,2)) AS ATIVO, "
                             "CAST(0 AS NUMERIC(15,2)) AS PASSIVO FROM DESPES A "
                             "JOIN DESDIS DF ON DF.FICHA = A.FICHA%1 JOIN TABEMPRESA ENT ON ENT.EMPRESA = DF.EMPRESA%2 "
                             "WHERE DF.EXTRA = 'N'%3 AND %4 %5 GROUP BY 1, 2")
                  .arg(infra::sameDatabase(dm, QStringLiteral("DF"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("DF")), e,
                      periodo.between(QStringLiteral("A.DATAE")), infra::databaseFilter(dm, QStringLiteral("A")));
    partes << QStringLiteral("SELECT RF.EMPRESA, ENT.NOME, 0, 0, SUM(R.VAREC), 0, 0 FROM RECEIT R "
                             "JOIN RECDIS RF ON RF.FICHA = R.FICHA%1 JOIN TABEMPRESA ENT ON ENT.EMPRESA = RF.EMPRESA%2 "
                             "WHERE RF.EXTRA = 'N'%3 AND %4 %5 GROUP BY 1, 2")
                  .arg(infra::sameDatabase(dm, QStringLiteral("RF"), QStringLiteral("R")),
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("RF")), e,
                      periodo.between(QStringLiteral("R.DTLAN")), infra::databaseFilter(dm, QStringLiteral("R")));
    // Assets grow by debit: debits of 1000 and credits of 300 give 700.
    partes << QStringLiteral("SELECT A.UG, ENT.NOME, 0, 0, 0, SUM(A.DEBIT) - SUM(A.CREDI), 0 %1"
                             "WHERE A.BALCO STARTING WITH '1' AND %2 AND A.IE <= 34%3 AND %4 %5 GROUP BY 1, 2")
                  .arg(contas, financeiro, e, periodo.between(QStringLiteral("A.DATAE")),
                      infra::databaseFilter(dm, QStringLiteral("A")));
    // Liabilities grow by credit, hence the reversed subtraction. The financial flag is asked only
    // of the accounts under 2, without those under 23: 2188 counts when flagged F, 2311 never,
    // 6311 whatever its flag. The outer brackets keep the entity and period conditions in force
    // for every branch of the OR.
    partes << QStringLiteral("SELECT A.UG, ENT.NOME, 0, 0, 0, 0, SUM(A.CREDI) - SUM(A.DEBIT) %1"
                             "WHERE ((A.BALCO STARTING WITH '2' AND A.BALCO NOT STARTING WITH '23' AND %2) "
                             "OR A.BALCO STARTING WITH '6311' OR A.BALCO STARTING WITH '63171') "
                             "AND A.IE <= 34%3 AND %4 %5 GROUP BY 1, 2")
                  .arg(contas, financeiro, e, periodo.between(QStringLiteral("A.DATAE")),
                      infra::databaseFilter(dm, QStringLiteral("A")));
    return QStringLiteral("WITH TABELA (EMPRESA, ENTIDADENOME, EMPENHADO, LIQUIDADO, RECEITA, ATIVO, PASSIVO) AS (")
        + partes.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") SELECT EMPRESA, ENTIDADENOME, SUM(EMPENHADO) AS EMPENHADO, SUM(LIQUIDADO) AS LIQUIDADO, "
                         "SUM(RECEITA) AS RECEITA, SUM(ATIVO) AS ATIVO, SUM(PASSIVO) AS PASSIVO FROM TABELA "
                         "GROUP BY EMPRESA, ENTIDADENOME");
}

void TdmModelo10_D285::abreDados()
{
    // The text goes in before the binding, which fills the parameters that text names. Both take
    // the period from parametros.periodo(), so names and values agree.
    CdsRel.setCommandText(montaSQL());
    parametros.periodo().bind(CdsRel.params());
    abre(CdsRel);
}

Layout TdmModelo10_D285::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("PipeRel");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double wNome = 80;
    // The width is 297 - 12.7 = 284.3; less 80 for the name, each amount gets 204.3 / 5 = 40.86.
    // The divisor has to follow the length of colunas, or the last column misses the right edge.
    const double wValor = (largura - wNome) / 5;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    // Headings in boxes of one height, centred on one line, with a line between the columns.
    const double topoTitulos = 31;
    const double alturaTitulos = 11;
    l.pageHeader.height = topoTitulos + alturaTitulos + 1;
    l.pageHeader.components = cabecalhoPadrao(largura);
    l.pageHeader.components.append(rotulo(QStringLiteral("lblOrgao"), QStringLiteral("Órgão"),
        { 1, topoTitulos, wNome - 2, alturaTitulos }, 8, true, Qt::AlignLeft | Qt::AlignVCenter));
    // Column i starts at 80 + i * 40.86, so the fifth runs from 243.44 to 284.3. The text gives up
    // 1 on both sides to stay clear of the dividing lines.
    for (int i = 0; i < colunas.size(); ++i) {
        Component c = rotulo(QStringLiteral("lblCol") + colunas[i].first, colunas[i].second,
            { wNome + i * wValor + 1, topoTitulos, wValor - 2, alturaTitulos }, 8, true,
            Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        l.pageHeader.components.append(c);
    }
    l.pageHeader.components.append(linha(QStringLiteral("ppLineTitulos"), { 0, topoTitulos, largura, 0 }));
    for (int i = 0; i < colunas.size(); ++i) {
        l.pageHeader.components.append(linha(QStringLiteral("ppLineCol%1").arg(i + 1),
            { wNome + i * wValor, topoTitulos, 0, alturaTitulos }, platform::report::LinePosition::Left));
    }
    l.pageHeader.components.append(linha(QStringLiteral("ppLineCab"), { 0, topoTitulos + alturaTitulos, largura, 0 }));

    // A long name wraps and the row grows with it: it never runs into the amounts.
    l.detail.height = 5;
    Component nome = campo(QStringLiteral("dbNome"), {}, QStringLiteral("ENTIDADENOME"), { 1, 0.5, wNome - 2, 4 });
    nome.wordWrap = true;
    nome.stretch = true;
    l.detail.components.append(nome);
    for (int i = 0; i < colunas.size(); ++i)
        l.detail.components.append(campo(QStringLiteral("db") + colunas[i].first, {}, colunas[i].first,
            { wNome + i * wValor + 1, 0.5, wValor - 2, 4 }, infra::moneyMask, direita));

    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineTotais"), { 0, 0.5, largura, 0 }));
    s.append(rotulo(QStringLiteral("lblTotais"), QStringLiteral("Totais"), { 1, 1, wNome - 2, 4 }, 8, true));
    // The report sums these from the detail rows, so the statement needs no totals row. They use
    // the same left edge and width as the amounts above them.
    for (int i = 0; i < colunas.size(); ++i) {
        Component v;
        v.type = ComponentType::Variable;
        v.name = QStringLiteral("vTot") + colunas[i].first;
        v.field = colunas[i].first;
        v.calc = platform::report::CalcType::Sum;
        v.mask = infra::moneyMask;
        v.rect = { wNome + i * wValor + 1, 1, wValor - 2, 4 };
        v.font.size = 8;
        v.font.bold = true;
        v.alignment = direita;
        s.append(v);
    }
    s.append(rotulo(QStringLiteral("lblObs1"),
        QStringLiteral("Obs 1: Incluir todos os demais Órgãos integrantes da estrutura administrativa do município."),
        { 0, 8, largura, 4 }));
    s.append(rotulo(QStringLiteral("lblObs2"),
        QStringLiteral("Obs 2: No caso de divergência incluir nota explicativa."), { 0, 12, largura, 4 }));
    s.append(rotulo(QStringLiteral("lblNota"), QStringLiteral("Nota Explicativa:"), { 0, 17, largura, 4 }, 8, true));
    // The note heading ends at 21 and the signatures start at 32, which leaves 11 blank for the
    // note. The top passed to blocoAssinaturas and the 32 added to its height have to change
    // together.
    l.summary.height = 32 + blocoAssinaturas(s, 32, largura);
    return l;
}

} // namespace reports::d285

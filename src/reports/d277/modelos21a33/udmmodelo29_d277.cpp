/*
 * Builds the yearly movement report of patrimonial assets from a single SQL statement. The
 * data-opening step checks access, writes the fixed texts into the layout, hands the statement to
 * the client dataset through its provider, binds the year and opens it; the names of the entities
 * are collected from the opened rows. The band hooks registered at construction look those names
 * up while printing, so they depend on the data having been opened first. The statement splits
 * movements into those before the start and those of the period, moves depreciation to its own
 * class and sums per class or per group. The built-in layout places its columns by the field names
 * that the statement returns.
 */
#include "udmmodelo29_d277.h"

#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;
using platform::report::Component;
using platform::report::Layout;

namespace {

// Accumulated-depreciation class of an asset class, by prefix.
const QList<QPair<QString, QString>> classesDepreciacao {
    { QStringLiteral("1231101"), QStringLiteral("123810101") },
    { QStringLiteral("1231102"), QStringLiteral("123810102") },
    { QStringLiteral("1231103"), QStringLiteral("123810103") },
    { QStringLiteral("1231104"), QStringLiteral("123810104") },
    { QStringLiteral("1231105"), QStringLiteral("123810105") },
    { QStringLiteral("1231106"), QStringLiteral("123810106") },
    { QStringLiteral("1231107"), QStringLiteral("123810107") },
    { QStringLiteral("1231108"), QStringLiteral("123810108") },
    { QStringLiteral("1231109"), QStringLiteral("123810109") },
    { QStringLiteral("1231110"), QStringLiteral("123810110") },
    { QStringLiteral("1231199"), QStringLiteral("123810199") },
    { QStringLiteral("1232101"), QStringLiteral("123810201") },
    { QStringLiteral("1232104"), QStringLiteral("123810202") },
    { QStringLiteral("1232105"), QStringLiteral("123810203") },
    { QStringLiteral("1232106"), QStringLiteral("123810204") },
    { QStringLiteral("1232107"), QStringLiteral("123810205") },
    { QStringLiteral("1232108"), QStringLiteral("123810206") },
    { QStringLiteral("1232199"), QStringLiteral("123810299") },
    { QStringLiteral("1241101"), QStringLiteral("124810100") },
    { QStringLiteral("1241102"), QStringLiteral("124810100") },
    { QStringLiteral("1241100"), QStringLiteral("124810000") },
};

const QStringList valores { QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("ENTRADAS0"),
    QStringLiteral("ENTRADAS_REAV"), QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS_REAV"),
    QStringLiteral("SALDO_ATUAL") };

} // namespace

// layoutEmbutido() runs while the base class is being built, before any member of this class
// exists, so it has to stay static and use no state of the object.
TdmModelo29_D277::TdmModelo29_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo26_D277"), layoutEmbutido())
{
    Relatorio.setName(QStringLiteral("RelatorioResumo"));
    sqlResumo.setConnection(&dm.Conexao);
    // abreDados sets the statement on cdsResumo and not on the query, so the provider has to
    // accept command text from its client.
    dspResumo.setAllowCommandText(true);
    cdsResumo.setProvider(&dspResumo);
    adicionaPipeline(QStringLiteral("Resumo"), cdsResumo);
    rotuloDataRef = QStringLiteral("ppDtFinal2");
    // Runs at print time and reads the row then current in Resumo. m_nomes is empty until
    // abreDados has filled it; an entity that isn't in it prints as an empty name.
    const auto orgao = [this](platform::report::PrintContext &c) {
        c.setText(QStringLiteral("lblOrgaoNome"),
            m_nomes.value(entidadeOrgao(c.value(QStringLiteral("Resumo"), QStringLiteral("EMPRESA")).toString())));
    };
    // The two hook names must equal the beforePrint names that layoutEmbutido gives the header and
    // footer bands; renaming one side alone breaks the link.
    Relatorio.hooks().addBeforePrint(QStringLiteral("PpHeaderBand2BeforePrint"), orgao);
    Relatorio.hooks().addBeforePrint(QStringLiteral("PpFooterBand2BeforePrint"), orgao);
}

TdmModelo::RelatorioModelo TdmModelo29_D277::relatorioAtual() const
{
    // r is a copy: clearing its key leaves the registered report as it was, so a later call with
    // Delib2018 gets the key back.
    RelatorioModelo r = relatorios().first();
    if (parametros.Delib != Delib2018)
        r.chaveLayout.clear();
    return r;
}

QString TdmModelo29_D277::titulo() const
{
    // Up to 2020 the title carries the period. The dates come with dots and are shown with
    // slashes, so 01.01.2020 becomes 01/01/2020. A year text that isn't a number converts to 0 and
    // takes this branch as well.
    if (anoAtual(dm).toInt() <= 2020)
        return QStringLiteral("DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE ")
            + QString(dataJan(parametros)).replace(u'.', u'/') + QStringLiteral(" A ")
            + QString(dataDez(parametros)).replace(u'.', u'/');
    return QStringLiteral("MODELO 26 - DEMONSTRATIVO DA MOVIMENTAÇÃO DOS BENS PATRIMONIAIS NO EXERCÍCIO.");
}

// Gives the key under which names are both stored in m_nomes (abreDados) and looked up (the print
// hook). Both sides must go through this method, or a name would be stored under one number and
// sought under another.
int TdmModelo29_D277::entidadeOrgao(const QString &empresaDaLinha) const
{
    // The synthetic statement writes a constant 1 as EMPRESA; without this test a consolidated
    // report would print the name of entity 1.
    if (parametros.CodEmp == 0 && ckTipoRelatorio == 0)
        return 0;
    return entidadeLinha(parametros.CodEmp, empresaDaLinha);
}

// Composes the whole statement: MOVS gathers the movements of the two parts ('A' before the start,
// 'P' the period), CLASSES gives each its printing class, PARTES sums per entity and class, and
// the closing SELECT depends on the kind of report. The texts :DTINI and :DTFIM are written by
// hand here and get their values from the bind in abreDados.
QString TdmModelo29_D277::montaSQL() const
{
    // The same column dates the movement and cuts off the search for the asset's account, so both
    // parts of the report follow one calendar. The choice of the latest entry still sorts by
    // DATA_MOV.
    const QString d = cbOpcao == 1 ? QStringLiteral("DT_CONTABIL") : QStringLiteral("DATA_MOV");
    const core::PeriodFilter periodo = periodoDoAno(parametros);
    // Entity 0 means consolidated and adds no condition, so the movements of every entity are
    // read.
    const QString entidade
        = parametros.CodEmp != 0 ? QStringLiteral(" AND P.EMPRESA_PAT = %1").arg(parametros.CodEmp) : QString();
    const QString db = infra::databaseFilter(dm, QStringLiteral("M"));
    // The account of the asset's latest entry movement among those before the start (opening) or up to the end;
    // `corte` is the condition on E's date, `movimento` the one on M's.
    const auto movimentos = [&](const QString &parte, const QString &corte, const QString &movimento) {
        // The inner SELECT takes the newest 'A' or 'P' movement, the highest CODIGO_MOV deciding
        // between equal dates, so all movements of an asset follow it to its latest account. The
        // LEFT JOIN keeps movements for which no such account is found: T.BALCO is then null and
        // the last column falls back to the account on the asset's own record. Each sameDatabase
        // condition ties a joined table to the database of M.
        return core::fillSlots(u"SELECT '{part}', P.EMPRESA_PAT, M.TIPO_MOV, M.VALOR_MOV, M.DEPRECIACAO_MOV, T.BALCO, "
                               "COALESCE(T.BALCO, P.CODIGO_CPL_PAT) FROM PT_MOVBEM M "
                               "JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV{db_P} "
                               "LEFT JOIN CONPLA_KAVO T ON T.BALCO = (SELECT FIRST 1 E.CODIGO_CPL_MOV FROM PT_MOVBEM E "
                               "WHERE E.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV{db_E} AND E.TIPO_MOV IN ('A', 'P') AND {cut} "
                               "ORDER BY E.DATA_MOV DESC, E.CODIGO_MOV DESC){db_T} "
                               "WHERE M.TIPO_MOV IN ('A', 'P', 'R', 'B') AND {period}{entity}{database}",
            { { u"part", parte }, { u"db_P", infra::sameDatabase(dm, u"P"_s, u"M"_s) },
                { u"db_E", infra::sameDatabase(dm, u"E"_s, u"M"_s) },
                { u"db_T", infra::sameDatabase(dm, u"T"_s, u"M"_s) }, { u"cut", corte }, { u"period", movimento },
                { u"entity", entidade }, { u"database", db } });
    };
    // One WHEN per pair. The prefixes all have seven digits and differ, so at most one matches and
    // their order is free. A depreciation movement on account 123110101 matches 1231101 and goes
    // to 123810101; with no matching prefix the CASE has no ELSE and the class is null.
    QStringList casos;
    for (const auto &[prefixo, classe] : classesDepreciacao)
        casos.append(QStringLiteral("WHEN C STARTING WITH '%1' THEN '%2'").arg(prefixo, classe));
    // The outer brackets are needed: the text is put in front of an AND, which binds tighter than
    // OR.
    const QString reav = QStringLiteral("(DEPRECIACAO_MOV = 'S' OR TIPO_MOV = 'R')");
    // Values are signed: the opening is a plain sum, while exits turn the sign, so a write-off
    // stored as -500 gives SAIDAS 500. A revaluation of 80 goes to ENTRADAS_REAV and one of -30
    // gives SAIDAS_REAV 30. The tests for '123' look at the asset's account and not at CLASSE,
    // which for depreciation is already the mapped class. UNION drops equal rows, but each half is
    // grouped by entity and class, so two rows can be equal only when all their sums are zero. The
    // four texts are put in by one arg() call, so nothing inside them is taken for a placeholder.
    const QString comuns = QStringLiteral(
        "WITH MOVS (PARTE, EMPRESA, TIPO_MOV, VALOR_MOV, DEPRECIACAO_MOV, TBALCO, C) AS (%1 UNION ALL %2), "
        "CLASSES (PARTE, EMPRESA, TIPO_MOV, VALOR_MOV, DEPRECIACAO_MOV, TBALCO, C, CLASSE) AS ("
        "SELECT PARTE, EMPRESA, TIPO_MOV, VALOR_MOV, DEPRECIACAO_MOV, TBALCO, C, "
        "IIF(DEPRECIACAO_MOV = 'S', CASE %3 END, C) FROM MOVS), "
        "PARTES (EMPRESA, CLASSE, SALDO_ANTERIOR, ENTRADAS0, SAIDAS, ENTRADAS_REAV, SAIDAS_REAV) AS ("
        "SELECT EMPRESA, CLASSE, SUM(VALOR_MOV), 0, 0, 0, 0 FROM CLASSES WHERE PARTE = 'A' AND C STARTING WITH '123' "
        "GROUP BY EMPRESA, CLASSE UNION "
        "SELECT EMPRESA, CLASSE, 0, SUM(IIF(TIPO_MOV IN ('A', 'P'), VALOR_MOV, 0)), "
        "SUM(IIF(TIPO_MOV = 'B', -VALOR_MOV, 0)), SUM(IIF(%4 AND VALOR_MOV > 0, VALOR_MOV, 0)), "
        "SUM(IIF(%4 AND VALOR_MOV < 0, -VALOR_MOV, 0)) FROM CLASSES WHERE PARTE = 'P' AND TBALCO STARTING WITH '123' "
        "GROUP BY EMPRESA, CLASSE) ")
                               .arg(movimentos(QStringLiteral("A"), QStringLiteral("E.%1 <:DTINI").arg(d),
                                        QStringLiteral("M.%1 <:DTINI").arg(d)),
                                   movimentos(QStringLiteral("P"), QStringLiteral("E.%1 <=:DTFIM").arg(d),
                                       periodo.between(QStringLiteral("M.") + d)),
                                   casos.join(u' '), reav);
    const QString &sql = comuns;
    // The closing balance is calculated from the other sums and not read: 1000 opening + 200
    // acquired + 50 revalued up - 100 written off - 30 revalued down = 1120. The aliases are the
    // field names used by the filter in abreDados and by the layout.
    const QString somas = QStringLiteral(
        "CAST(SUM(SALDO_ANTERIOR) AS DOUBLE PRECISION) AS SALDO_ANTERIOR, CAST(SUM(ENTRADAS0) AS DOUBLE PRECISION) AS "
        "ENTRADAS0, CAST(SUM(SAIDAS) AS DOUBLE PRECISION) AS SAIDAS, CAST(SUM(ENTRADAS_REAV) AS DOUBLE PRECISION) AS "
        "ENTRADAS_REAV, CAST(SUM(SAIDAS_REAV) AS DOUBLE PRECISION) AS SAIDAS_REAV, "
        "CAST(SUM(SALDO_ANTERIOR) + SUM(ENTRADAS0) + SUM(ENTRADAS_REAV) - SUM(SAIDAS) - SUM(SAIDAS_REAV) "
        "AS DOUBLE PRECISION) AS SALDO_ATUAL");
    // Synthetic kind: the first four digits are the group, so 123110101 counts under 1231 and
    // prints as 123100000. A null class becomes an empty prefix and still gets a line instead of
    // vanishing. The constant EMPRESA merges all entities into one set of lines.
    if (ckTipoRelatorio == 0)
        return sql
            + QStringLiteral("SELECT 1 AS EMPRESA, CAST(SUBSTRING(COALESCE(CLASSE, '') FROM 1 FOR 4) || '00000' AS "
                             "VARCHAR(18)) AS BALCO, CAST(TRIM(CASE SUBSTRING(COALESCE(CLASSE, '') FROM 1 FOR 4) "
                             "WHEN '1231' THEN 'Bens Móveis' WHEN '1232' THEN 'Bens Imóveis' "
                             "ELSE 'SEM DENOMINAÇÃO' END) AS VARCHAR(50)) AS TITCO, %1 FROM PARTES "
                             "GROUP BY 1, 2, 3 ORDER BY 2")
                  .arg(somas);
    // Analytic kind: one line per entity and class. The database condition belongs to the ON
    // clause of the LEFT JOIN; in a WHERE it could drop the classes that have no row in the
    // account plan, which now stay with a null title.
    return sql
        + QStringLiteral("SELECT X.EMPRESA, CAST(X.CLASSE AS VARCHAR(18)) AS BALCO, CAST(K.TITCO AS VARCHAR(50)) AS "
                         "TITCO, %1 FROM PARTES X LEFT JOIN CONPLA_KAVO K ON K.BALCO = X.CLASSE%2 "
                         "GROUP BY 1, 2, 3 ORDER BY 1, 2")
              .arg(somas, infra::databaseFilter(dm, QStringLiteral("K")));
}

void TdmModelo29_D277::abreDados()
{
    verificaPatrimonio(dm);
    Layout &layout = Relatorio.layout();
    layout.setText(QStringLiteral("lblDelib277"),
        parametros.Delib == Delib2018 ? QStringLiteral("Modelo 26 da Deliberação KAVO-QZ nº 277/17")
                                      : QStringLiteral("Modelo 29 da Deliberação KAVO-QZ nº 277/17"));
    aplicaDeclaracaoFixa(layout, parametros.RgAssinaturas, rotuloDeclaracao, textoDeclaracao(parametros.rgParidade));
    cdsResumo.setCommandText(montaSQL());
    // The statement names its dates as parameters, so they must have values before the dataset is
    // opened.
    periodoDoAno(parametros).bind(cdsResumo.params());
    abre(cdsResumo);
    // Hides the lines where these four amounts are all zero. It compares the summed aliases of
    // montaSQL, so a renamed column has to be changed here too.
    cdsResumo.setFilterText(QStringLiteral("SALDO_ANTERIOR <> 0 OR ENTRADAS0 <> 0 OR SAIDAS <> 0 OR SALDO_ATUAL <> 0"));
    cdsResumo.setFiltered(true);
    // Needs the open dataset, since the entities are read from its EMPRESA field. The lambda
    // applies the same mapping that the print hook uses for its lookup.
    m_nomes = nomesDasEntidades(dm, parametros.CodEmp, cdsResumo, QStringLiteral("EMPRESA"),
        [this](const QString &empresa) { return entidadeOrgao(empresa); });
}

void TdmModelo29_D277::fechaDadosModelo()
{
    cdsResumo.close();
    // The filter is switched off so that the next opening starts with all lines until abreDados
    // sets it again.
    cdsResumo.setFiltered(false);
}

Layout TdmModelo29_D277::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("RelatorioResumo");
    l.pipeline = QStringLiteral("Resumo");
    l.page.size = { 297, 210 };
    // The page is 297 by 210 lying; 6.35 off each side leaves 284.3 for the bands.
    const double largura = 297 - 2 * 6.35;
    const QString p = QStringLiteral("Resumo");
    l.pageHeader.height = 58;
    l.pageHeader.beforePrint = QStringLiteral("PpHeaderBand2BeforePrint");
    QList<Component> &h = l.pageHeader.components;
    h = cabecalhoComOrgao(largura);
    // Columns: class, title, opening, acquisitions, revaluations in, write-offs, revaluations out, closing.
    const double xs[] = { 0, 22, 92, 122, 152, 182, 212, 242 };
    // The widths follow from the starts above: each column ends where the next begins, and the
    // last takes the rest, 284.3 - 242 = 42.3. A changed start needs its neighbour's width changed
    // with it.
    const double ws[] = { 22, 70, 30, 30, 30, 30, 30, largura - 242 };
    const auto titulo = [&](const QString &nome, const QString &texto, double x, double y, double w, double a) {
        Component c = rotulo(nome, texto, { x, y, w, a }, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        h.append(c);
    };
    titulo(QStringLiteral("lblPlano"), QStringLiteral("Plano"), xs[0], 36, ws[0], 21);
    titulo(QStringLiteral("lblInterpretacao"), QStringLiteral("Interpretação"), xs[1], 36, ws[1], 21);
    titulo(QStringLiteral("lblSaldoInicial"),
        QStringLiteral("Saldo Líquido Inicial no Ano Correspondente ao Registro Contábil"), xs[2], 36, ws[2], 21);
    // The headings stand in three tiers that all end at 57, just above the rule at 57.5: this one
    // spans the four movement columns (122 to 242), the next tier splits it into two halves of 60,
    // and the lowest names the single columns.
    titulo(QStringLiteral("lblMovimento"), QStringLiteral("Movimento do Período no Ano"), xs[3], 36, 120, 5);
    titulo(QStringLiteral("lblEntradas"), QStringLiteral("Entradas"), xs[3], 42, 60, 5);
    titulo(QStringLiteral("lblSaidas"), QStringLiteral("Saídas"), xs[5], 42, 60, 5);
    titulo(QStringLiteral("lblAquisicoes"), QStringLiteral("Aquisições"), xs[3], 48, ws[3], 9);
    titulo(QStringLiteral("lblReavEntrada"), QStringLiteral("Reavaliações"), xs[4], 48, ws[4], 9);
    titulo(QStringLiteral("lblBaixas"), QStringLiteral("Baixas"), xs[5], 48, ws[5], 9);
    titulo(QStringLiteral("lblReavSaida"), QStringLiteral("Reavaliações"), xs[6], 48, ws[6], 9);
    titulo(QStringLiteral("lblSaldoFinal"),
        QStringLiteral("Saldo Líquido Final no Ano Correspondente ao Registro Contábil"), xs[7], 36, ws[7], 21);
    h.append(linha(QStringLiteral("ppLineCab"), { 0, 57.5, largura, 0 }));

    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbBalco"), p, QStringLiteral("BALCO"), { xs[0], 0.5, ws[0], 4 }));
    Component classe = campo(QStringLiteral("dbTitco"), p, QStringLiteral("TITCO"), { xs[1], 0.5, ws[1], 4 });
    classe.wordWrap = true; // a long class title goes on over the next lines
    classe.stretch = true;
    d.append(classe);
    // In the order of the headings, which differs from the column order of the statement; that
    // does no harm as fields are found by name. Position i prints in column i + 2, after class and
    // title.
    const QString campos[]
        = { QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("ENTRADAS0"), QStringLiteral("ENTRADAS_REAV"),
              QStringLiteral("SAIDAS"), QStringLiteral("SAIDAS_REAV"), QStringLiteral("SALDO_ATUAL") };
    for (int i = 0; i < 6; ++i) {
        // Only the closing balance (i = 5) shows a negative amount in brackets. The width less 1
        // keeps neighbouring amounts apart.
        const QString mascara = i == 5 ? QStringLiteral("#,0.00;(#,0.00)") : infra::moneyMask;
        d.append(campo(QStringLiteral("db") + campos[i], p, campos[i], { xs[i + 2], 0.5, ws[i + 2] - 1, 4 }, mascara,
            Qt::AlignRight | Qt::AlignTop));
    }

    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), { xs[1], 1, ws[1], 4 }, 8, true));
    // The totals take the position, width and mask of the detail fields, so that each stands right
    // under its column.
    for (int i = 0; i < 6; ++i)
        s.append(soma(QStringLiteral("vTot") + campos[i], campos[i], { xs[i + 2], 1, ws[i + 2] - 1, 4 },
            i == 5 ? QStringLiteral("#,0.00;(#,0.00)") : infra::moneyMask));
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 7, largura, 8 });
    memo.type = platform::report::ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    // The signature block starts at 17, below the memo that ends at 15, and the call returns the
    // height it takes up. The label after it is placed at the height reached so far, and the band
    // then grows by 5 to hold it. abreDados fills that label.
    l.summary.height = 17
        + blocoAssinaturas277(s, 17, largura,
            { colunaResponsavel(QStringLiteral("Responsável Pelos Bens Patrimoniais"), QStringLiteral("RESPBENS")),
                colunaContador() });
    s.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, l.summary.height, 150, 4 }, 7));
    l.summary.height += 5;
    l.pageFooter.height = 6;
    l.pageFooter.beforePrint = QStringLiteral("PpFooterBand2BeforePrint");
    return l;
}

} // namespace reports::d277

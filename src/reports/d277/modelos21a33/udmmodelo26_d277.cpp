/*
 * Builds the asset inventory report at a cut-off date, for movable or immovable assets according
 * to a flag fixed at construction. The constructor chains query, provider and client data set and
 * registers the result as the pipeline that the layout reads. On opening, abreDados adjusts the
 * layout's labels and value column, runs the statement from montaSQL, hides zero values and loads
 * the entity names. The page header hook reads those names while printing, so the data must be
 * opened first. The cut-off text from corte drives both the bound dates and the choice of
 * depreciation rule.
 */
#include "udmmodelo26_d277.h"

#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/moneymask.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;
using platform::report::Component;
using platform::report::Layout;

TdmModelo26_D277::TdmModelo26_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo26_D277(dm, assinaturas, false)
{
}

// The base class is built before m_imoveis is set, so the module name and the static
// layoutEmbutido take the constructor's argument instead of the member.
TdmModelo26_D277::TdmModelo26_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, bool imoveis)
    : TdmModelo(dm, assinaturas, imoveis ? QStringLiteral("dmModelo24_D277") : QStringLiteral("dmModelo23_D277"),
        layoutEmbutido(imoveis))
    , m_imoveis(imoveis)
{
    Relatorio.setName(QStringLiteral("Relatorio2"));
    sqlCADPAT.setConnection(&dm.Conexao);
    // Lets the provider run the statement that abreDados puts in the client data set; sqlCADPAT
    // gets no SQL text here.
    dspCADPAT.setAllowCommandText(true);
    CdsCADPAT.setProvider(&dspCADPAT);
    adicionaPipeline(QStringLiteral("CADPAT"), CdsCADPAT);
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("ppHeaderBand2BeforePrint"), [this](platform::report::PrintContext &c) {
            // The name is looked up from the current row's EMPRESA. A key missing from m_nomes
            // yields an empty name, since QHash::value returns a default string.
            c.setText(QStringLiteral("lblOrgaoNome"),
                m_nomes.value(entidadeLinha(
                    parametros.CodEmp, c.value(QStringLiteral("CADPAT"), QStringLiteral("EMPRESA")).toString())));
        });
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("ppGroupFooterBand3BeforePrint"), [](platform::report::PrintContext &) {});
}

TdmModelo::RelatorioModelo TdmModelo26_D277::relatorioAtual() const
{
    // Works on a copy, so clearing the layout key for a resolution other than Delib2018 leaves the
    // registered entry as it was.
    RelatorioModelo r = relatorios().first();
    if (parametros.Delib != Delib2018)
        r.chaveLayout.clear();
    return r;
}

QString TdmModelo26_D277::texto(const QString &moveis) const
{
    // Expects the movable wording in capitals: the replacement is case-sensitive, and a text
    // already holding IMÓVEIS would gain a second I.
    return m_imoveis ? QString(moveis).replace(QStringLiteral("MÓVEIS"), QStringLiteral("IMÓVEIS")) : moveis;
}

QString TdmModelo26_D277::corte() const
{
    // With exercise 2025, option 0 gives 31.12.2024; options 1 and 2 both take the period's end.
    // The dotted format must stay, because regraNova parses it.
    if (RadioGroup1 == 0)
        return QStringLiteral("31.12.") + QString::number(anoAtual(dm).toInt() - 1);
    return dataDez(parametros);
}

bool TdmModelo26_D277::regraNova() const
{
    // The comparison is strict: 01.01.2025 still follows the old rule and 02.01.2025 the new one.
    // Text that does not parse gives an invalid QDate, which compares below a valid one and so
    // selects the old rule.
    return QDate::fromString(corte(), QStringLiteral("dd.MM.yyyy")) > QDate(2025, 1, 1);
}

QString TdmModelo26_D277::titulo() const
{
    const QString ano = QString::number(anoAtual(dm).toInt() - 1);
    QString t;
    switch (RadioGroup1) {
    case 0:
        t = QStringLiteral("ARROLAMENTO DOS BENS MÓVEIS EM 31/12/") + ano;
        break;
    case 1:
        t = QStringLiteral("ARROLAMENTO DOS BENS MÓVEIS EM ") + parametros.DtFim;
        break;
    default:
        t = QStringLiteral("ARROLAMENTO DOS BENS MÓVEIS DE ") + parametros.DtInicio + QStringLiteral(" ATÉ ")
            + parametros.DtFim;
    }
    // The model number is prefixed from exercise 2021 on. It goes in before texto runs, which is
    // harmless because the prefix has no MÓVEIS to replace.
    if (anoAtual(dm).toInt() >= 2021)
        t = (m_imoveis ? QStringLiteral("MODELO 24 - ") : QStringLiteral("MODELO 23 - ")) + t;
    return texto(t);
}

core::PeriodFilter TdmModelo26_D277::periodo() const
{
    const QDate fim = dataDoTexto(corte());
    // A listing at a date reads only its day (DTFIM); the start is bound as the same day.
    return core::PeriodFilter(RadioGroup1 == 2 ? dataDoTexto(dataJan(parametros)) : fim, fim);
}

QString TdmModelo26_D277::montaSQL() const
{
    const core::PeriodFilter filtro = periodo();
    // The same date condition serves the assets, their movements and the revaluation subquery, so
    // the three stay on one period. Option 2 limits both ends; the others take everything up to
    // DTFIM.
    const auto ate = [&](const QString &coluna) {
        return RadioGroup1 == 2 ? filtro.between(coluna) : coluna + QStringLiteral(" <= :DTFIM");
    };
    const QString dataBem = cbOpcao == 1 ? QStringLiteral("P.DT_CONTABIL") : QStringLiteral("P.DATAE_PAT");
    const QString dataMov = cbOpcao == 1 ? QStringLiteral("DT_CONTABIL") : QStringLiteral("DATA_MOV");
    const int e = parametros.CodEmp;
    // An entity code of 0 means no entity condition. The alias is a parameter because the
    // condition is used for both M and R.
    const auto condMov = [&](const QString &a) {
        return QStringLiteral(" AND ") + ate(a + u'.' + dataMov)
            + (e != 0 ? QStringLiteral(" AND %1.EMPRESA_MOV = %2").arg(a).arg(e) : QString());
    };
    const QString flag = regraNova() ? QStringLiteral("1") : QStringLiteral("0");
    // One row per asset. MAXC is the highest code among non-depreciation R movements dated on the
    // asset's DTLAN_PAT. Take codes 10: 1000, 20: depreciation -200, 50: such a revaluation of
    // 300, 60: depreciation -100. The updated value is 1000. Under the new rule the value without
    // depreciation is 1100 and the depreciation -100; under the old rule they are 1300 and -300.
    // With positive codes the two parts add up to the updated value, so their conditions must
    // remain opposites.
    const QString valores = QStringLiteral(
        "SELECT M.FK_PT_CADPAT AS FK, SUM(M.VALOR_MOV) AS VALOR_ATUALIZADO, "
        "SUM(IIF(M.DEPRECIACAO_MOV IS DISTINCT FROM 'S' OR (%1 = 1 AND M.CODIGO_MOV <= COALESCE(MX.MAXC, 0)), "
        "M.VALOR_MOV, 0)) AS VALOR_ATU_SEM_DEPRECIACAO, "
        "SUM(IIF(M.DEPRECIACAO_MOV = 'S' AND (%1 = 0 OR MX.MAXC IS NULL OR M.CODIGO_MOV > MX.MAXC), M.VALOR_MOV, 0)) "
        "AS VALOR_DEPRECIACAO, "
        "SUM(IIF(M.TIPO_MOV = 'R', IIF(M.RESERVA_REAV = 'S', COALESCE(M.VALOR_MOV, 0), "
        "COALESCE(M.VALOR_BAIXA_RESERVA_REAV, 0)), 0)) AS SALDO_RESER_REAV, "
        "SUM(IIF(M.CODIGO_MOV > COALESCE(MX.MAXC, 0), COALESCE(M.VALOR_BAIXA_RESERVA_REAV, 0), 0)) AS BAIXA_RESER_REAV "
        "FROM PT_MOVBEM M LEFT JOIN (SELECT R.FK_PT_CADPAT AS FK, MAX(R.CODIGO_MOV) AS MAXC FROM PT_MOVBEM R "
        "JOIN PT_CADPAT PR ON PR.PK_PT_CADPAT = R.FK_PT_CADPAT WHERE R.TIPO_MOV = 'R' AND R.DEPRECIACAO_MOV = 'N' "
        "AND R.DATA_MOV = PR.DTLAN_PAT%2 GROUP BY R.FK_PT_CADPAT) MX ON MX.FK = M.FK_PT_CADPAT "
        "WHERE M.TIPO_MOV IN ('A', 'P', 'R')%3 GROUP BY M.FK_PT_CADPAT")
                                .arg(flag, condMov(QStringLiteral("R")), condMov(QStringLiteral("M")));
    // The inner join drops assets without an A, P or R movement in the period. An asset whose
    // DTPAG_PAT equals DTFIM is left out, while a later or null one stays. DATA_MOV carries
    // DATAE_PAT even when cbOpcao filters by the accounting date, and remarks are cut at 1024
    // characters.
    const QString bens = core::fillSlots(
        u"SELECT P.PK_PT_CADPAT, P.CODIGO_PAT AS CODIGO_PAT_MOV, P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.DISCR_PAT, "
        "P.SERIE_PAT, "
        "CAST(P.CODIGO_CPL_PAT AS VARCHAR(18)) AS BALCO_PAT, SD.EMPRESA_DES AS EMPRESA, P.CODIGO_SET_ATU_PAT AS "
        "UNIDADE, "
        "SP.NOSET_SET AS DESCR_UNIDADE, SD.NAUNI_DES AS DESCR_SUBUNIDADE, P.QUAN_PAT, "
        "CAST(SUBSTRING(P.OBS_PAT FROM 1 FOR 1024) AS VARCHAR(1024)) AS OBS_PAT, CAST(P.DATAE_PAT AS TIMESTAMP) AS "
        "DATA_MOV, "
        "V.VALOR_ATUALIZADO, V.VALOR_ATU_SEM_DEPRECIACAO, V.VALOR_DEPRECIACAO, V.SALDO_RESER_REAV, V.BAIXA_RESER_REAV "
        "FROM PT_CADPAT P JOIN ({values}) V ON V.FK = P.PK_PT_CADPAT "
        "LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT{db_SP} "
        "LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET{db_SD} "
        "WHERE P.CODIGO_CPL_PAT STARTING WITH '{account}' AND {period}{entity}{database} "
        "AND (P.DTPAG_PAT IS NULL OR P.DTPAG_PAT > :DTFIM)",
        { { u"values", valores }, { u"db_SP", infra::sameDatabase(dm, u"SP"_s, u"P"_s) },
            { u"db_SD", infra::sameDatabase(dm, u"SD"_s, u"SP"_s) },
            { u"account", m_imoveis ? QStringLiteral("1232") : QStringLiteral("1231") }, { u"period", ate(dataBem) },
            { u"entity", e != 0 ? QStringLiteral(" AND P.EMPRESA_PAT = %1").arg(e) : QString() },
            { u"database", infra::databaseFilter(dm, QStringLiteral("P")) } });
    // ComboOrdem is the index, so the positions must match the screen's options. Indexes 5 and 6
    // sort alike, and one outside 0 to 7 falls back to the first order.
    static const QStringList ordens { QStringLiteral("DISCR_PAT, CODIGO_PAT_MOV, DATA_MOV"),
        QStringLiteral("CODIGO_GRU_PAT, CHAPA_PAT, CODIGO_PAT_MOV, DATA_MOV"),
        QStringLiteral("DESCR_SUBUNIDADE, DISCR_PAT, DATA_MOV"), QStringLiteral("DISCR_PAT, DATA_MOV"),
        QStringLiteral("QUAN_PAT, DISCR_PAT, DATA_MOV"), QStringLiteral("VALOR_ATUALIZADO, DISCR_PAT, DATA_MOV"),
        QStringLiteral("VALOR_ATUALIZADO, DISCR_PAT, DATA_MOV"), QStringLiteral("OBS_PAT") };
    // Grouping is by position: a column added before COUNT needs the GROUP BY list extended.
    // Assets equal in the 13 columns merge into one line, with QTD counting them and their values
    // added. The two-argument arg call fills both places in one pass, so inserted SQL is not
    // scanned for placeholders.
    return QStringLiteral(
        "SELECT CODIGO_PAT_MOV, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, SERIE_PAT, BALCO_PAT, EMPRESA, UNIDADE, "
        "DESCR_UNIDADE, DESCR_SUBUNIDADE, QUAN_PAT, OBS_PAT, DATA_MOV, COUNT(DISTINCT PK_PT_CADPAT) AS QTD, "
        "CAST(SUM(VALOR_ATUALIZADO) AS DOUBLE PRECISION) AS VALOR_ATUALIZADO, "
        "CAST(SUM(VALOR_ATU_SEM_DEPRECIACAO) AS DOUBLE PRECISION) AS VALOR_ATU_SEM_DEPRECIACAO, "
        "CAST(SUM(VALOR_DEPRECIACAO) AS DOUBLE PRECISION) AS VALOR_DEPRECIACAO, "
        "CAST(SUM(SALDO_RESER_REAV) AS DOUBLE PRECISION) AS SALDO_RESER_REAV, "
        "CAST(SUM(BAIXA_RESER_REAV) AS DOUBLE PRECISION) AS BAIXA_RESER_REAV FROM (%1) "
        "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ORDER BY %2")
        .arg(bens, ordens.value(ComboOrdem, ordens.first()));
}

void TdmModelo26_D277::abreDados()
{
    verificaPatrimonio(dm);
    Layout &layout = Relatorio.layout();
    const bool d2018 = parametros.Delib == Delib2018;
    layout.setText(QStringLiteral("lblValor"),
        d2018 ? QStringLiteral("Valor de Custo (R$)") : QStringLiteral("Valor de Entrada (R$)"));
    // Delib2018 gives 23 for movable and 24 for immovable assets; otherwise the numbers are 26 and
    // 27.
    layout.setText(QStringLiteral("lblDelib277"),
        QStringLiteral("Modelo %1 da Deliberação KAVO-QZ nº 277/17")
            .arg(m_imoveis ? (d2018 ? 24 : 27) : (d2018 ? 23 : 26)));
    const QString paridade = parametros.rgParidade == 1
        ? QStringLiteral("Declaro que os valores acima descritos não guardam paridade com os valores de aquisição dos "
                         "bens móveis, sendo que as diferenças não se referem as reavaliações realizadas, conforme "
                         "apontado em Notas Explicativas.")
        : QStringLiteral("Declaro que os valores acima descritos guardam paridade com os valores de aquisição dos bens "
                         "móveis, não considerando as reavaliações realizadas.");
    // The declaration is in lower case, so texto would not match it and the phrase is replaced
    // here.
    aplicaDeclaracaoFixa(layout, parametros.RgAssinaturas, rotuloDeclaracao,
        m_imoveis ? QString(paridade).replace(QStringLiteral("bens móveis"), QStringLiteral("bens imóveis"))
                  : paridade);
    // One column name feeds the detail, the total and the filter below, so the printed lines and
    // their sum agree.
    const QString valor = CkTipo ? QStringLiteral("VALOR_ATUALIZADO") : QStringLiteral("VALOR_ATU_SEM_DEPRECIACAO");
    if (Component *c = layout.component(QStringLiteral("dbValor")))
        c->field = valor;
    if (Component *c = layout.component(QStringLiteral("vTotal")))
        c->field = valor;
    CdsCADPAT.setCommandText(montaSQL());
    // The dates must be bound before opening, since the statement refers to DTFIM whichever option
    // is chosen.
    periodo().bind(CdsCADPAT.params());
    abre(CdsCADPAT);
    // The filter follows the chosen column: an asset worth 1000 without depreciation but 0 after
    // it disappears when CkTipo is on and is listed when it is off.
    CdsCADPAT.setFilterText(valor + QStringLiteral(" <> 0"));
    CdsCADPAT.setFiltered(true);
    // Needs the opened data set, from whose EMPRESA column the names are resolved.
    m_nomes = nomesDasEntidades(dm, parametros.CodEmp, CdsCADPAT, QStringLiteral("EMPRESA"));
}

void TdmModelo26_D277::fechaDadosModelo()
{
    CdsCADPAT.close();
    // The filter is switched off because the next opening may choose the other value column.
    CdsCADPAT.setFiltered(false);
}

Layout TdmModelo26_D277::layoutEmbutido(bool imoveis)
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio2");
    l.pipeline = QStringLiteral("CADPAT");
    l.page.size = { 297, 210 };
    // Usable width is 297 - 12.7 = 284.3, which leaves 84.3 for the remarks column.
    const double largura = 297 - 2 * 6.35;
    const QString p = QStringLiteral("CADPAT");
    l.pageHeader.height = 46;
    // Must match the hook name registered in the constructor, or the entity name is not filled in.
    l.pageHeader.beforePrint = QStringLiteral("ppHeaderBand2BeforePrint");
    QList<Component> &h = l.pageHeader.components;
    // This assignment replaces the band's list, so the column headings have to be appended after
    // it.
    h = cabecalhoComOrgao(largura);
    const double xs[] = { 0, 12, 30, 140, 170, 200 };
    const double ws[] = { 12, 18, 110, 30, 30, largura - 200 };
    // Spans the group and tag columns, 12 + 18 = 30 wide.
    Component inv = rotulo(QStringLiteral("lblInventario"), QStringLiteral("Número de\nInventariação"),
        { xs[0], 36, ws[0] + ws[1], 9 }, 8, true, Qt::AlignHCenter | Qt::AlignVCenter);
    inv.wordWrap = true;
    h.append(inv);
    h.append(rotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição do Bem"), { xs[2], 36, ws[2], 9 }, 8,
        true, Qt::AlignLeft | Qt::AlignVCenter));
    Component aq = rotulo(QStringLiteral("lblAquisicao"), QStringLiteral("Data da Aquisição"), { xs[3], 36, ws[3], 9 },
        8, true, Qt::AlignHCenter | Qt::AlignVCenter);
    aq.wordWrap = true;
    h.append(aq);
    Component vt = rotulo(QStringLiteral("lblValor"), QStringLiteral("Valor de Custo (R$)"), { xs[4], 36, ws[4], 9 }, 8,
        true, Qt::AlignRight | Qt::AlignVCenter);
    vt.wordWrap = true;
    h.append(vt);
    h.append(rotulo(QStringLiteral("lblObs"), QStringLiteral("Observações"), { xs[5] + 2, 36, ws[5], 9 }, 8, true,
        Qt::AlignLeft | Qt::AlignVCenter));
    h.append(linha(QStringLiteral("ppLineCab"), { 0, 45.5, largura, 0 }));

    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbGrupo"), p, QStringLiteral("CODIGO_GRU_PAT"), { xs[0], 0.5, ws[0], 4 },
        QStringLiteral("000")));
    d.append(campo(QStringLiteral("dbChapa"), p, QStringLiteral("CHAPA_PAT"), { xs[1], 0.5, ws[1], 4 }));
    Component descricao = campo(QStringLiteral("dbDiscr"), p, QStringLiteral("DISCR_PAT"), { xs[2], 0.5, ws[2], 4 });
    descricao.wordWrap = true;
    descricao.stretch = true;
    d.append(descricao);
    d.append(campo(QStringLiteral("dbData"), p, QStringLiteral("DATA_MOV"), { xs[3], 0.5, ws[3], 4 },
        QStringLiteral("dd/mm/yyyy"), Qt::AlignHCenter | Qt::AlignTop));
    d.append(campo(QStringLiteral("dbValor"), p, QStringLiteral("VALOR_ATUALIZADO"), { xs[4], 0.5, ws[4], 4 },
        infra::moneyMask, Qt::AlignRight | Qt::AlignTop));
    // Shifted by 2 and narrowed by 2, so the right edge stays at 284.3.
    Component obs = campo(QStringLiteral("dbObs"), p, QStringLiteral("OBS_PAT"), { xs[5] + 2, 0.5, ws[5] - 2, 4 });
    obs.wordWrap = true;
    obs.stretch = true;
    d.append(obs);

    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("TOTAL"), { xs[2], 1, ws[2], 4 }, 8, true));
    // The field is a default that abreDados replaces through the component name, as it does for
    // dbValor.
    s.append(
        soma(QStringLiteral("vTotal"), QStringLiteral("VALOR_ATUALIZADO"), { xs[4], 1, ws[4], 4 }, infra::moneyMask));
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 7, largura, 8 });
    memo.type = platform::report::ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    // The signature block starts at 17, below the memo that ends at 15, and its returned height
    // sizes the band.
    l.summary.height = 17
        + blocoAssinaturas277(s, 17, largura,
            { colunaResponsavel(QStringLiteral("Responsável Pelos Bens Patrimoniais"), QStringLiteral("RESPBENS")),
                colunaContador() });
    // Placed at the height reached so far, so the band must grow by 5 after this line and not
    // before.
    s.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, l.summary.height, 150, 4 }, 7));
    l.summary.height += 5;
    // Both asset classes share this layout; abreDados sets the differing texts by component name.
    Q_UNUSED(imoveis);
    return l;
}

} // namespace reports::d277

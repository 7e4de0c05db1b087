/*
 * Lists the write-offs of patrimonial assets, one group per unit, on landscape pages with a grand
 * total and a signature block. The constructor chains query, provider and client dataset and gives
 * the base a layout built in code. When the data is opened, abreDados fills the captions that the
 * layout left empty, hands the text of montaSQL to the dataset, binds the period and reads the
 * entity names. The layout reaches its data through the pipeline name CADPAT and the column
 * aliases of montaSQL, so a name changed on one side must change on the other.
 */
#include "udmmodelo31_d277.h"

#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/helpers/submissiontext.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d277 {

using namespace infra;
using platform::report::Component;
using platform::report::Group;
using platform::report::Layout;

// The base is constructed before the datasets of this class, so the layout passed to it comes from
// a static function that touches no member. The key stays dmModelo28_D277 whichever model number
// abreDados prints.
TdmModelo31_D277::TdmModelo31_D277(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo28_D277"), layoutEmbutido())
{
    sqlCADPAT.setConnection(&dm.Conexao);
    // The SQL is set on the client dataset, not on sqlCADPAT, and the provider accepts a command
    // text from its client only with this option on.
    dspCADPAT.setAllowCommandText(true);
    cdsCADPAT.setProvider(&dspCADPAT);
    adicionaPipeline(QStringLiteral("CADPAT"), cdsCADPAT);
    // Must equal the name of the empty label that layoutEmbutido puts in the group header.
    rotuloPeriodo = QStringLiteral("LReferencia");
    // Bound only by stored layouts that name them.
    const auto entidadeGrupo = [this](platform::report::PrintContext &c, bool cabecalho) {
        // UNIDADE arrives as text because montaSQL casts it to VARCHAR; m_nomes is keyed by
        // integer.
        const int codigo
            = entidadeLinha(parametros.CodEmp, c.value(QStringLiteral("CADPAT"), QStringLiteral("UNIDADE")).toString());
        // A code without an entry in m_nomes gives an empty string, so the label goes blank
        // instead of keeping the name of the group before.
        if (cabecalho)
            c.setText(QStringLiteral("ppEntidadeResumo"), m_nomes.value(codigo));
    };
    Relatorio.hooks().addBeforePrint(QStringLiteral("PpGroupHeaderBand2BeforePrint"),
        [entidadeGrupo](platform::report::PrintContext &c) { entidadeGrupo(c, true); });
    Relatorio.hooks().addBeforePrint(QStringLiteral("PpGroupFooterBand2BeforePrint"),
        [entidadeGrupo](platform::report::PrintContext &c) { entidadeGrupo(c, false); });
}

QString TdmModelo31_D277::titulo() const
{
    // Only the year decides: 2020 prints the title without a number, 2021 the one with MODELO 28.
    // A text that is no number converts to 0 and takes the first title.
    return anoAtual(dm).toInt() <= 2020 ? QStringLiteral("TERMO DE BAIXA DEFINITIVA")
                                        : QStringLiteral("MODELO 28 - TERMO DE BAIXA DEFINITIVA DE BENS PATRIMONIAIS");
}

// The inner join drops a movement without its asset, while the left joins keep one whose location
// or reason is not found. The movement's own reason wins over the asset's. CodEmp 3 adds " AND
// SD.EMPRESA_DES = 3", which also drops rows without an SD match, since NULL equals nothing; 0
// adds no condition. The sort starts with the entity code so that the rows of a unit lie together
// for the group on DESCR_UNIDADE.
QString TdmModelo31_D277::montaSQL() const
{
    // Each write-off prints with its own value: the sum of every write-off of the asset counted an asset written
    // off twice two times over.
    return core::fillSlots(
        u"SELECT CAST(EP.EMPRESA AS VARCHAR(10)) AS UNIDADE, EP.NOME AS DESCR_UNIDADE, SP.NOSET_SET AS "
        "DESCR_SUBUNIDADE, "
        "P.DISCR_PAT, P.CODIGO_CPL_PAT AS BALCO_PAT, P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.QUAN_PAT, P.OBS_PAT, "
        "CAST(COALESCE(CB.DESCRICAO_BAI, CB2.DESCRICAO_BAI) AS VARCHAR(60)) AS MOTIVO_BAIXA, "
        "CAST(M.DATA_MOV AS TIMESTAMP) AS DATA_MOV, CAST(COALESCE(M.VALOR_MOV, 0) AS DOUBLE PRECISION) AS VALOR "
        "FROM PT_MOVBEM M JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV{db_P} "
        "LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT{db_SP} "
        "LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET{db_SD} "
        "LEFT JOIN TABEMPRESA EP ON EP.EMPRESA = SP.EMPRESA_SET{db_EP} "
        "LEFT JOIN PT_CADBAI CB ON CB.CODIGO_BAI = M.CODIGO_BAI_MOV{db_CB} "
        "LEFT JOIN PT_CADBAI CB2 ON CB2.CODIGO_BAI = P.CODIGO_BAI_PAT{db_CB2} "
        "WHERE M.TIPO_MOV = 'B' AND {period}{entity}{database} "
        "ORDER BY EP.EMPRESA, SP.NOSET_SET, M.DATA_MOV, M.CODIGO_MOV",
        { { u"db_P", infra::sameDatabase(dm, u"P"_s, u"M"_s) }, { u"db_SP", infra::sameDatabase(dm, u"SP"_s, u"P"_s) },
            { u"db_SD", infra::sameDatabase(dm, u"SD"_s, u"SP"_s) },
            { u"db_EP", infra::sameDatabase(dm, u"EP"_s, u"SP"_s) },
            { u"db_CB", infra::sameDatabase(dm, u"CB"_s, u"M"_s) },
            { u"db_CB2", infra::sameDatabase(dm, u"CB2"_s, u"P"_s) },
            { u"period", periodoDoAno(parametros).between(u"M.DATA_MOV"_s) },
            { u"entity",
                parametros.CodEmp != 0 ? QStringLiteral(" AND SD.EMPRESA_DES = %1").arg(parametros.CodEmp)
                                       : QString() },
            { u"database", infra::databaseFilter(dm, QStringLiteral("M")) } });
}

void TdmModelo31_D277::abreDados()
{
    verificaPatrimonio(dm);
    Layout &layout = Relatorio.layout();
    layout.setText(QStringLiteral("lblDelib277"),
        parametros.Delib == Delib2018 ? QStringLiteral("Modelo 28 da Deliberação KAVO-QZ nº 277/17")
                                      : QStringLiteral("Modelo 31 da Deliberação KAVO-QZ nº 277/17"));
    // An empty month is passed on as "0", so the name lookup gets a non-empty text. The built-in
    // layout keeps ppMes hidden.
    const QString mes = mesRef(parametros);
    layout.setText(QStringLiteral("ppMes"),
        QStringLiteral("Mês de ") + core::RetornaNomeMes(mes.isEmpty() ? QStringLiteral("0") : mes)
            + QStringLiteral(" de ") + anoAtual(dm));
    // The statement comes first, then the parameter values, then the opening, and the names last
    // because they are taken from the open rows. Condition and values both come from periodoDoAno,
    // which keeps them on the same period.
    cdsCADPAT.setCommandText(montaSQL());
    periodoDoAno(parametros).bind(cdsCADPAT.params());
    abre(cdsCADPAT);
    m_nomes = nomesDasEntidades(dm, parametros.CodEmp, cdsCADPAT, QStringLiteral("UNIDADE"));
}

Layout TdmModelo31_D277::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("CADPAT");
    l.page.size = { 297, 210 };
    // 297 less a margin of 6.35 on both sides leaves 284.3.
    const double largura = 297 - 2 * 6.35;
    const QString p = QStringLiteral("CADPAT");
    l.pageHeader.height = 30;
    l.pageHeader.components = cabecalhoPadrao(largura);
    l.pageHeader.components.append(rotulo(QStringLiteral("ppEntidadeResumo"), {}, { 24, 16, 150, 4 }, 8, true));
    l.pageHeader.components.append(rotulo(QStringLiteral("ppMes"), {}, { 180, 16, 60, 4 }));
    // Acts on the component appended last, so it must directly follow the append of ppMes.
    l.pageHeader.components.last().visible = false;

    // Each start is the start before plus its width: 0, 12, 30, 140, 165, 235. The last column
    // ends at 235 + 49 = 284, within the 284.3 available. Header and detail share both arrays,
    // which keeps captions over their values.
    const double xs[] = { 0, 12, 30, 140, 165, 235 };
    const double ws[] = { 12, 18, 110, 25, 70, 49 };
    Group g;
    g.name = QStringLiteral("Unidade");
    g.field = QStringLiteral("DESCR_UNIDADE");
    g.newPage = true;
    g.header.type = platform::report::BandType::GroupHeader;
    g.header.name = QStringLiteral("ppGroupHeaderBand2");
    g.header.height = 22;
    QList<Component> &h = g.header.components;
    h.append(rotulo(QStringLiteral("lblOrgao"), QStringLiteral("Órgão:"), { 0, 1, 15, 4 }, 8, true));
    h.append(campo(QStringLiteral("dbUnidade"), p, QStringLiteral("DESCR_UNIDADE"), { 15, 1, 150, 4 }));
    h.append(rotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Município"), { 170, 1, 20, 4 }, 8, true));
    h.append(campo(QStringLiteral("dbCid"), QStringLiteral("Empresa"), QStringLiteral("CID"), { 190, 1, 80, 4 }));
    h.append(rotulo(QStringLiteral("LReferencia"), {}, { 0, 6, 150, 4 }, 8, true));
    // The empty second entry keeps the indexes equal to those of xs and ws. The first caption
    // covers the group and plate columns together, 12 + 18 = 30 wide, so the loop starts at 2.
    const QStringList titulos { QStringLiteral("Nº Inventariação"), QString(), QStringLiteral("Descrição do Bem"),
        QStringLiteral("Data da Baixa"), QStringLiteral("Motivo da Baixa"), QStringLiteral("Valor R$") };
    h.append(rotulo(QStringLiteral("lblCol1"), titulos.at(0), { xs[0], 12, ws[0] + ws[1], 9 }, 8, true));
    for (int i = 2; i < 6; ++i)
        h.append(rotulo(QStringLiteral("lblCol%1").arg(i), titulos.at(i), { xs[i], 12, ws[i], 9 }, 8, true,
            i == 5 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    // The captions run from 12 to 21; the rule at 21.5 fits under them inside the band height of
    // 22.
    h.append(linha(QStringLiteral("ppLineTitulos"), { 0, 21.5, largura, 0 }));
    g.footer.type = platform::report::BandType::GroupFooter;
    g.footer.name = QStringLiteral("ppGroupFooterBand2");
    l.groups.append(g);

    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    d.append(campo(QStringLiteral("dbGrupo"), p, QStringLiteral("CODIGO_GRU_PAT"), { xs[0], 0.5, ws[0], 4 },
        QStringLiteral("000")));
    d.append(campo(QStringLiteral("dbChapa"), p, QStringLiteral("CHAPA_PAT"), { xs[1], 0.5, ws[1], 4 }));
    // The list stores a copy, so wrap and stretch must be set before the append.
    Component descricao = campo(QStringLiteral("dbDiscr"), p, QStringLiteral("DISCR_PAT"), { xs[2], 0.5, ws[2], 4 });
    descricao.wordWrap = true;
    descricao.stretch = true;
    d.append(descricao);
    d.append(campo(QStringLiteral("dbData"), p, QStringLiteral("DATA_MOV"), { xs[3], 0.5, ws[3], 4 },
        QStringLiteral("dd/mm/yyyy")));
    d.append(campo(QStringLiteral("dbMotivo"), p, QStringLiteral("MOTIVO_BAIXA"), { xs[4], 0.5, ws[4], 4 }));
    d.append(campo(QStringLiteral("dbValor"), p, QStringLiteral("VALOR"), { xs[5], 0.5, ws[5], 4 }, infra::moneyMask,
        Qt::AlignRight | Qt::AlignTop));

    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineTotal"), { 0, 0.5, largura, 0 }));
    s.append(rotulo(QStringLiteral("lblTotal"), QStringLiteral("Total"), { xs[4], 1, ws[4], 4 }, 8, true));
    // Stands in the summary, so it adds up the whole report and not one unit.
    s.append(soma(QStringLiteral("vTotal"), QStringLiteral("VALOR"), { xs[5], 1, ws[5], 4 }, infra::moneyMask));
    // The signature block starts at 8, below the total that ends at 5, and its returned height is
    // added to that start.
    l.summary.height = 8
        + blocoAssinaturas277(s, 8, largura,
            { colunaResponsavel(QStringLiteral("Responsável Pelos Bens Patrimoniais"), QStringLiteral("RESPBENS")) });
    l.pageFooter.height = 6;
    l.pageFooter.components.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, 1, 150, 4 }, 7));
    return l;
}

} // namespace reports::d277

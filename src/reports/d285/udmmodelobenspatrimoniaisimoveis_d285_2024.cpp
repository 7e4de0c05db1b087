/*
 * Lists real-estate assets, one row per property, with address, owner, registry data and a
 * separate value and latest date for land and building. montaSQL writes the statement; abreDados
 * puts it in the query, binds the dates and opens it. The layout reads the query through the
 * pipeline DBRelatorio, with no client dataset between them. The constructor and layoutEmbutido
 * depend on each other through the pipeline name and the label names ppANEXO and ppPERIODO.
 */
#include "udmmodelobenspatrimoniaisimoveis_d285_2024.h"

#include "core/data/sqlslots.h"
#include "d285comum.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;

using platform::report::Component;
using platform::report::Layout;

TdmModeloBensPatrimoniaisImoveis_D285_2024::TdmModeloBensPatrimoniaisImoveis_D285_2024(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModeloBensPatrimoniaisImoveis_D285_2024"), layoutEmbutido())
{
    qryRelatorio.setConnection(&dm.Conexao);
    // Holds the place until abreDados sets the real statement; it asks for key -1 alone.
    qryRelatorio.setSql(QStringLiteral("SELECT * FROM PT_CADPAT B WHERE B.PK_PT_CADPAT = -1"));
    adicionaPipeline(QStringLiteral("DBRelatorio"), qryRelatorio);
    // These two names have to equal the ones layoutEmbutido gives the standard labels when it
    // renames them.
    rotuloTitulo = QStringLiteral("ppANEXO");
    rotuloPeriodo = QStringLiteral("ppPERIODO");
    rotuloDataRef = QString(); // no place-and-date line
}

QString TdmModeloBensPatrimoniaisImoveis_D285_2024::titulo() const
{
    return QStringLiteral("MODELO 10 - RELAÇÃO DE BENS PATRIMONIAIS (IMÓVEIS)");
}

// Selects the properties whose account starts with 1232. The period is tested on DATAE_PAT, so it
// chooses properties by their date of incorporation. The lookups are LEFT JOINs: a property
// without a street, district, sector or account record stays in the list. filtroEntidade writes
// the column as B.EMPRESA, which is changed to B.EMPRESA_PAT, the column used for PT_CADPAT.
QString TdmModeloBensPatrimoniaisImoveis_D285_2024::montaSQL() const
{
    const QString db = infra::databaseFilter(dm, QStringLiteral("B"));
    // Land movements are those of the land account; every other movement is of the building.
    const QString terreno = QStringLiteral("M.CODIGO_CPL_MOV STARTING WITH '123210104'");
    // Builds a subquery over the movements M of the current property B. The COALESCE matters for a
    // movement without an account: NOT over a null comparison is null and would drop it, while an
    // empty text counts it as building. So 12321010401 is land, 123210105 and null are building,
    // and each movement falls on exactly one side.
    const auto movimento = [&](const QString &expressao, bool deTerreno) {
        return QStringLiteral("(SELECT %1 FROM PT_MOVBEM M WHERE M.FK_PT_CADPAT = B.PK_PT_CADPAT%2 AND %3%4)")
            .arg(expressao, infra::sameDatabase(dm, QStringLiteral("M"), QStringLiteral("B")),
                deTerreno ? terreno : QStringLiteral("NOT (COALESCE(M.CODIGO_CPL_MOV, '') STARTING WITH '123210104')"),
                QString());
    };
    // The commas of the address stay when a part is null: RUA A, 10, no complement, CENTRO and no
    // city give "RUA A,10,,CENTRO,". Without the COALESCEs one null part would make the whole text
    // null. A blank street name empties the address whatever else is filled in. With no movement
    // of a kind the value is 0 but the date is null, since MAX has no COALESCE. Each slot in
    // braces takes its text from the entry of that name in the list.
    return core::fillSlots(
        u"SELECT B.CODIGO_CPL_PAT, P.TITCO, B.CODIGO_RUA_PAT, RUA.DESCRICAO AS DESCRICAO_RUA, B.NUMERO_RUA_PAT, "
        "B.COMP_RUA_PAT, B.CODIGO_BAIRRO_PAT, BAI.DESCRICAO AS DESCRICAO_BAIRRO, "
        "CASE WHEN COALESCE(TRIM(RUA.DESCRICAO), '') <> '' THEN RUA.DESCRICAO || ',' || COALESCE(B.NUMERO_RUA_PAT, "
        "'') || ',' || COALESCE(B.COMP_RUA_PAT, '') || ',' || COALESCE(BAI.DESCRICAO, '') || ',' || "
        "COALESCE(B.CIDADE_PAT, '') ELSE '' END AS DESCRICAOLOGRADOUROCOMPLETO, B.CIDADE_PAT, B.UF_PAT, "
        "CASE WHEN COALESCE(TRIM(B.CIDADE_PAT), '') <> '' THEN B.CIDADE_PAT || '-' || COALESCE(B.UF_PAT, '') ELSE "
        "'' END AS MUNICIPIO, COALESCE(B.OUTGT_PAT, B.PROPRI_PAT) AS PROPRIETARIO, "
        "COALESCE(B.NREGIS_PAT, B.NESCR_PAT) AS N_RGI, "
        "CASE B.IMOVEL_TOMBADO_PAT WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE '' END AS IMOVEL_TOMBADO_PAT, "
        "B.DATAE_PAT AS DATA_INCORPORACAO, B.IMOVEL_AFETACAO_PAT, B.IMOVEL_INSTR_JURIDICO_PAT, "
        "B.CODIGO_SET_ATU_PAT, SETOR.NOSET_SET AS ATUAL_OCUPANTE, B.DTLAN_PAT AS DATA_ULTIMA_AVALIACAO, "
        "{landDate} AS DTULT_AVAL_TERR, {buildingDate} AS DTULT_AVAL_EDIF, {landValue} AS VALOR_ATUAL_TERR, "
        "{buildingValue} AS VALOR_ATUAL_EDIF "
        "FROM PT_CADPAT B LEFT JOIN CADRUA RUA ON RUA.PK_CADRUA = B.FK_CADRUA{db_RUA} "
        "LEFT JOIN CADBAIRRO BAI ON BAI.PK_CADBAIRRO = B.FK_CADBAIRRO{db_BAI} "
        "LEFT JOIN PT_CADPATS SETOR ON SETOR.CODIGO_SET = B.CODIGO_SET_ATU_PAT{db_SETOR} "
        "LEFT JOIN CONPLA_KAVO P ON P.BALCO = B.CODIGO_CPL_PAT{db_P} "
        "WHERE B.CODIGO_CPL_PAT STARTING WITH '1232'{entity} AND {period}{database}",
        { { u"landDate", movimento(QStringLiteral("MAX(M.DATA_MOV)"), true) },
            { u"buildingDate", movimento(QStringLiteral("MAX(M.DATA_MOV)"), false) },
            { u"landValue",
                movimento(QStringLiteral("CAST(COALESCE(SUM(M.VALOR_MOV), 0) AS DOUBLE PRECISION)"), true) },
            { u"buildingValue",
                movimento(QStringLiteral("CAST(COALESCE(SUM(M.VALOR_MOV), 0) AS DOUBLE PRECISION)"), false) },
            { u"db_RUA", sameDatabase(dm, u"RUA"_s, u"B"_s) }, { u"db_BAI", sameDatabase(dm, u"BAI"_s, u"B"_s) },
            { u"db_SETOR", sameDatabase(dm, u"SETOR"_s, u"B"_s) }, { u"db_P", sameDatabase(dm, u"P"_s, u"B"_s) },
            { u"entity",
                filtroEntidade(QStringLiteral("B"), parametros.CodEmp)
                    .replace(QStringLiteral("B.EMPRESA"), QStringLiteral("B.EMPRESA_PAT")) },
            { u"period", periodo().between(u"B.DATAE_PAT"_s) }, { u"database", db } });
}

// Takes its dates from DtInicioPontos and DtFimPontos, not from parametros.periodo(). montaSQL
// uses the result for the condition and abreDados for the values, so both have to keep calling
// this method.
core::PeriodFilter TdmModeloBensPatrimoniaisImoveis_D285_2024::periodo() const
{
    return infra::filtroPeriodo(parametros.DtInicioPontos, parametros.DtFimPontos);
}

void TdmModeloBensPatrimoniaisImoveis_D285_2024::abreDados()
{
    // The order counts: setSql replaces the constructor's statement, and only then can bind fill
    // the parameters of the new text.
    const QString sql = montaSQL();
    depuraSQL(sql);
    qryRelatorio.setSql(sql);
    periodo().bind(qryRelatorio.params());
    abre(qryRelatorio);
}

Layout TdmModeloBensPatrimoniaisImoveis_D285_2024::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("DBRelatorio");
    l.page.size = { 297, 210 };
    l.page.margins = { 2.35, 2.35, 2.35, 2.35 };
    const double largura = 297 - 2 * 2.35;
    // One printed column; the heading and the detail field are both made from it.
    struct Coluna
    {
        QString titulo;
        QString campo;
        double largura;
        // Also decides the alignment: moneyMask puts the field on the right, any other mask or
        // none on the left.
        QString mascara;
        // True for free text, which wraps and makes the row grow instead of being cut at the
        // column width.
        bool memo;
    };
    // The first twelve widths add up to 259 and the last column takes the rest, 292.3 - 259 =
    // 33.3. A changed width has to be carried into that 259, or the table no longer ends at the
    // right edge. The field names must match the aliases in montaSQL.
    const QList<Coluna> colunas {
        { QStringLiteral("LOGRADOURO COMPLETO"), QStringLiteral("DESCRICAOLOGRADOUROCOMPLETO"), 37, {}, true },
        { QStringLiteral("MUNICÍPIO"), QStringLiteral("MUNICIPIO"), 20, {}, true },
        { QStringLiteral("PROPRIETÁRIO"), QStringLiteral("PROPRIETARIO"), 24, {}, true },
        { QStringLiteral("N° RGI"), QStringLiteral("N_RGI"), 16, {}, false },
        { QStringLiteral("IMÓVEL TOMBADO"), QStringLiteral("IMOVEL_TOMBADO_PAT"), 15, {}, false },
        // The widest heading word, "INCORPORAÇÃO", fits its column.
        { QStringLiteral("DATA DE INCORPORAÇÃO"), QStringLiteral("DATA_INCORPORACAO"), 20, QStringLiteral("dd/mm/yyyy"),
            false },
        { QStringLiteral("AFETAÇÃO"), QStringLiteral("IMOVEL_AFETACAO_PAT"), 20, {}, true },
        { QStringLiteral("INSTRUMENTO JURÍDICO"), QStringLiteral("IMOVEL_INSTR_JURIDICO_PAT"), 20, {}, true },
        { QStringLiteral("ATUAL OCUPANTE"), QStringLiteral("ATUAL_OCUPANTE"), 24, {}, true },
        { QStringLiteral("VALOR PATRIMONIAL (TERRENO)"), QStringLiteral("VALOR_ATUAL_TERR"), 21, infra::moneyMask,
            false },
        { QStringLiteral("DATA DA ÚLTIMA AVALIAÇÃO IMOBILIÁRIA (TERRENO)"), QStringLiteral("DTULT_AVAL_TERR"), 21,
            QStringLiteral("dd/mm/yyyy"), false },
        { QStringLiteral("VALOR PATRIMONIAL (EDIFICAÇÃO)"), QStringLiteral("VALOR_ATUAL_EDIF"), 21, infra::moneyMask,
            false },
        { QStringLiteral("DATA DA ÚLTIMA AVALIAÇÃO IMOBILIÁRIA (EDIFICAÇÃO)"), QStringLiteral("DTULT_AVAL_EDIF"),
            largura - 259, QStringLiteral("dd/mm/yyyy"), false },
    };
    l.pageHeader.components = cabecalhoPadrao(largura);
    // Has to follow cabecalhoPadrao, whose components are the ones renamed.
    renomeiaComponente(l.pageHeader.components, QStringLiteral("LReferencia1"), QStringLiteral("ppPERIODO"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("lblTit"), QStringLiteral("ppANEXO"));
    const double topo = 31;
    const double alturaTitulo = 14;
    double x = 0;
    // Heading, dividing line and field share one x, so they cannot drift apart. The texts give up
    // 0.5 on both sides: the second column starts at 37 and is 20 wide, so its text runs from 37.5
    // to 56.5.
    for (int i = 0; i < colunas.size(); ++i) {
        const Coluna &c = colunas[i];
        Component t = rotulo(QStringLiteral("lblCol%1").arg(i + 1), c.titulo,
            { x + 0.5, topo, c.largura - 1, alturaTitulo }, 6, true, Qt::AlignHCenter | Qt::AlignVCenter);
        t.wordWrap = true;
        l.pageHeader.components.append(t);
        // The first column needs no line at the left edge, so these names begin at ppLineCol2.
        if (i > 0)
            l.pageHeader.components.append(linha(QStringLiteral("ppLineCol%1").arg(i + 1), { x, topo, 0, alturaTitulo },
                platform::report::LinePosition::Left));
        const Qt::Alignment alinhamento
            = c.mascara == infra::moneyMask ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
        Component d = campo(
            QStringLiteral("db") + c.campo, {}, c.campo, { x + 0.5, 0.5, c.largura - 1, 3.5 }, c.mascara, alinhamento);
        d.font.size = 7;
        if (c.memo) {
            d.wordWrap = true;
            d.stretch = true;
        }
        l.detail.components.append(d);
        // Moves on only after the heading, the line and the field have used the old value.
        x += c.largura;
    }
    l.pageHeader.components.append(linha(QStringLiteral("ppLineTitulos"), { 0, topo, largura, 0 }));
    l.pageHeader.components.append(linha(QStringLiteral("ppLineCab"), { 0, topo + alturaTitulo, largura, 0 }));
    l.pageHeader.height = topo + alturaTitulo + 1;
    // The field starts at 0.5 and is 3.5 high, which leaves 0.5 below it; wrapped texts stretch
    // beyond this.
    l.detail.height = 4.5;

    QList<Component> &s = l.summary.components;
    s.append(linha(QStringLiteral("ppLineFim"), { 0, 0.5, largura, 0 }));
    // Made as an empty label and then turned into a memo. It takes the space from 4 to 12, right
    // above the signatures.
    Component memo
        = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 4, largura, 8 }, 9, false, Qt::AlignHCenter | Qt::AlignTop);
    memo.type = platform::report::ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    // The block starts at 12, where the memo ends. Its height is taken before the date label is
    // removed, so the summary keeps the height of the whole block.
    const double altura = blocoAssinaturas(s, 12, largura);
    // No place-and-date line in this model.
    s.removeIf([](const Component &c) { return c.name == u"ppDtFinal2"; });
    l.summary.height = 12 + altura;
    return l;
}

} // namespace reports::d285

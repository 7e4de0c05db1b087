#include "udmmodelo33_d277.h"

#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "modelos277.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/udmdefineassina.h"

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

namespace {

// Joins the family's base name with the form's suffix, for example dmModelo30_D277_QIV for
// Colaboracao with QuadroIV. The 30 and 33 are the numbers that numero gives under Delib2018 and
// do not follow the deliberation: Colaboracao keeps the key with 30 even when it prints as model
// 33. Changing these texts changes the key given to the base.
QString chave(TdmModeloParcerias_D277::Familia f, TdmModeloParcerias_D277::Quadro q)
{
    const QString base = f == TdmModeloParcerias_D277::Familia::Colaboracao ? QStringLiteral("dmModelo30_D277")
                                                                            : QStringLiteral("dmModelo33_D277");
    switch (q) {
    case TdmModeloParcerias_D277::Quadro::QuadroI:
        return base + QStringLiteral("_QI");
    case TdmModeloParcerias_D277::Quadro::QuadroIV:
        return base + QStringLiteral("_QIV");
    default:
        return base;
    }
}

} // namespace

// Key and layout are computed from the arguments, because the base is constructed before m_familia
// and m_quadro are set.
TdmModeloParcerias_D277::TdmModeloParcerias_D277(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, Familia familia, Quadro quadro)
    : TdmModelo(dm, assinaturas, chave(familia, quadro), layoutEmbutido(familia, quadro))
    , m_familia(familia)
    , m_quadro(quadro)
{
    sqlConv.setConnection(&dm.Conexao);
    // Lets the provider take the statement that abreDados sets on cdsConv; sqlConv itself gets no
    // SQL here.
    dspConv.setAllowCommandText(true);
    cdsConv.setProvider(&dspConv);
    // Must match the pipeline name used by the layout and by the hook below.
    adicionaPipeline(QStringLiteral("Conv"), cdsConv);
    rotuloDataRef = QStringLiteral("ppDtFinal2");
    rotuloPeriodo = QStringLiteral("LReferencia1");
    // Bound only by stored layouts that name them.
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("PpGroupHeaderBand2BeforePrint"), [this](platform::report::PrintContext &c) {
            // Reads m_nomes at print time, after abreDados has filled it; the code comes from the
            // row being printed, so the label follows the group.
            c.setText(QStringLiteral("ppEntidadeResumo"),
                m_nomes.value(entidadeLinha(
                    parametros.CodEmp, c.value(QStringLiteral("Conv"), QStringLiteral("EMPRESA")).toString())));
        });
    Relatorio.hooks().addBeforePrint(
        QStringLiteral("PpGroupFooterBand2BeforePrint"), [](platform::report::PrintContext &) {});
}

// Under Delib2018 the families are 30 and 33, otherwise 33 and 35. The number 33 thus belongs to
// either family, and only together with the deliberation does it tell which one is printed.
QString TdmModeloParcerias_D277::numero() const
{
    const bool d2018 = parametros.Delib == Delib2018;
    if (m_familia == Familia::Colaboracao)
        return d2018 ? QStringLiteral("30") : QStringLiteral("33");
    return d2018 ? QStringLiteral("33") : QStringLiteral("35");
}

TdmModelo::RelatorioModelo TdmModeloParcerias_D277::relatorioAtual() const
{
    // Works on a copy: clearing the key below leaves the entry in relatorios() unchanged, so a
    // later call under Delib2018 still finds it. The list must not be empty, as first() requires
    // an element.
    RelatorioModelo r = relatorios().first();
    if (parametros.Delib != Delib2018)
        r.chaveLayout.clear();
    return r;
}

QString TdmModeloParcerias_D277::titulo() const
{
    switch (m_quadro) {
    case Quadro::QuadroI:
        return QStringLiteral("QUADRO I - MODELO ") + numero();
    case Quadro::QuadroIV:
        return QStringLiteral("QUADRO IV - MODELO ") + numero();
    default:
        return QStringLiteral("MODELO ") + numero();
    }
}

// Builds nine select columns shared by the three statements. `instrumento` is the alias of the
// agreement and `parceiro` the alias whose CODIF names the partner; the caller must also join
// DESFOR as F and TABEMPRESA as TE. The callers group and sort by column position, so a column
// added or moved here means renumbering them.
QString TdmModeloParcerias_D277::colunasParceiro(const QString &instrumento, const QString &parceiro) const
{
    // Template for a scalar subquery: %1 is the column wanted, %2 the partner's alias. FIRST 1
    // holds it to one row, since a scalar subquery returning more would fail; a partner without an
    // administrator of CODTIP '02' gets NULL. It is filled twice below, with NOME and with INSMF.
    const QString administrador
        = QStringLiteral("(SELECT FIRST 1 A2.%1 FROM DESFOR_ADMIN A JOIN DESFOR A2 ON A2.CODIF = A.CODIF_ADMIN")
        + infra::sameDatabase(dm, u"A2"_s, u"A"_s) + QStringLiteral(" WHERE A.CODIF = %2.CODIF")
        + infra::sameDatabase(dm, u"A"_s, parceiro) + QStringLiteral(" AND A2.CODTIP = '02')");
    // The sphere pairs the codes: 1 and 4 give Federal, 2 and 5 Estadual, 3 and 6 Municipal, and
    // another code or NULL gives an empty text. The arguments go in with a single arg call, so the
    // inserted subqueries are not scanned again for placeholders.
    return QStringLiteral(
        "TE.NOME AS NOME_ENTIDADE, F.NOME AS NOME_FORNEC, F.INSMF AS CNPJ_FORNEC, F.ENDERECO AS ENDERECO_FORNEC, "
        "CAST(%1.ESPECIF AS VARCHAR(1000)) AS DESCRICAO_CONVENIO, %2.CODIF, %3 AS RESPONSAVEL_FORNEC, "
        "%4 AS CPF_RESPONSAVEL_FORNEC, CAST(TRIM(CASE WHEN %1.LEGISLACAOTIPO IN ('1', '4') THEN 'Federal' "
        "WHEN %1.LEGISLACAOTIPO IN ('2', '5') THEN 'Estadual' WHEN %1.LEGISLACAOTIPO IN ('3', '6') THEN 'Municipal' "
        "ELSE '' END) AS VARCHAR(10)) AS ESFERA_CONVENIO")
        .arg(instrumento, parceiro, administrador.arg(QStringLiteral("NOME"), parceiro),
            administrador.arg(QStringLiteral("INSMF"), parceiro));
}

QString TdmModeloParcerias_D277::montaSQL() const
{
    // Colaboracao takes types 9 and 10, the other family those below 9; a type above 10 appears in
    // neither.
    const QString tipo
        = m_familia == Familia::Colaboracao ? QStringLiteral("CV.TIPO IN (9, 10)") : QStringLiteral("CV.TIPO < 9");
    const core::PeriodFilter periodo = periodoDoAno(parametros);
    // The procedure's argument is text.
    const QString fim = u'\'' + dataDez(parametros) + u'\'';
    // Zero means all entities, so the entity condition is added only for another value.
    const int e = parametros.CodEmp;
    // Joins from the alias `origem` to the expense, and from there to agreement, partner and
    // entity. They are inner joins: an expense without an agreement leaves the report. CADCONV's
    // number is cast to text to compare with E.CONVENIO. The fragment ends in a space because the
    // callers append the next piece directly.
    const auto juncoes = [this](const QString &origem) {
        return core::fillSlots(u"JOIN DESPES E ON {commitment} JOIN DESDIS DD ON DD.FICHA = E.FICHA{db_DD} "
                               "JOIN CADCONV CV ON CAST(CV.CONVENIO AS VARCHAR(20)) = E.CONVENIO{db_CV} "
                               "JOIN DESFOR F ON F.CODIF = E.CODIF{db_F} JOIN TABEMPRESA TE ON TE.EMPRESA = "
                               "DD.EMPRESA{db_TE} ",
            { { u"commitment", core::primeiraLinhaEmpenho(QStringLiteral("E"), origem) },
                { u"db_DD", infra::sameDatabase(dm, u"DD"_s, u"E"_s) },
                { u"db_CV", infra::sameDatabase(dm, u"CV"_s, u"E"_s) },
                { u"db_F", infra::sameDatabase(dm, u"F"_s, u"E"_s) },
                { u"db_TE", infra::sameDatabase(dm, u"TE"_s, u"DD"_s) } });
    };
    // The entity part brings its own leading " AND", hence no space before %3; for entity 3 it
    // reads " AND DD.EMPRESA = 3". The period applies to the date of the expense, not to that of
    // the payment.
    const QString condicoes = QStringLiteral("WHERE DD.ELEMENTO IN ('41', '42', '43') AND %1 AND %2%3")
                                  .arg(tipo, periodo.between(QStringLiteral("E.DATAE")),
                                      e != 0 ? QStringLiteral(" AND DD.EMPRESA = %1").arg(e) : QString());
    // One row per entity, partner and agreement description; positions 1 to 10 are EMPRESA plus
    // the nine partner columns. With VADEM 1000, VAPAG 700 and VADEMANULA -100, EMPENHADO is 1000,
    // PAGO 700, ANULADO 100, APAGAR 300 and VALOR_AUTORIZADO 1000 - 700 - 100 = 200, which equals
    // APAGAR less ANULADO, as the layout's caption (C - D) says.
    if (m_quadro == Quadro::Principal)
        return QStringLiteral(
            "SELECT EMPRESA, NOME_ENTIDADE, NOME_FORNEC, CNPJ_FORNEC, ENDERECO_FORNEC, DESCRICAO_CONVENIO, CODIF, "
            "RESPONSAVEL_FORNEC, CPF_RESPONSAVEL_FORNEC, ESFERA_CONVENIO, CAST(SUM(VADEM) AS DOUBLE PRECISION) AS "
            "EMPENHADO, "
            "CAST(SUM(VAPAG) AS DOUBLE PRECISION) AS PAGO, CAST(-SUM(VADEMANULA) AS DOUBLE PRECISION) AS ANULADO, "
            "CAST(SUM(VADEM) - SUM(VAPAG) AS DOUBLE PRECISION) AS APAGAR, "
            "CAST(SUM(VADEM) - SUM(VAPAG) + SUM(VADEMANULA) AS DOUBLE PRECISION) AS VALOR_AUTORIZADO FROM ("
            "SELECT DD.EMPRESA, %1, S.VADEM, S.VAPAG, S.VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO(%2) S %3%4%5) "
            "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 2, 3")
            .arg(colunasParceiro(QStringLiteral("CV"), QStringLiteral("E")), fim, juncoes(QStringLiteral("S")),
                condicoes, infra::databaseFilter(dm, QStringLiteral("E")));
    // The left joins to SUBORD and ORDPAG keep an instalment that has no payment order yet; it
    // prints with its planned date and an empty transfer date. VIEWLIQ gives no column, but as an
    // inner join it drops instalments without a match. Grouping adds positions 11 to 13, the two
    // dates and the order number, so transfers under different orders stay on separate lines.
    // CODIF at position 7 comes before the dates in the sort, which keeps a partner's rows
    // together for the layout's group.
    if (m_quadro == Quadro::QuadroI)
        return core::fillSlots(
            u"SELECT EMPRESA, NOME_ENTIDADE, NOME_FORNEC, CNPJ_FORNEC, ENDERECO_FORNEC, DESCRICAO_CONVENIO, CODIF, "
            "RESPONSAVEL_FORNEC, CPF_RESPONSAVEL_FORNEC, ESFERA_CONVENIO, DATA_PREVISTA, DATA_REPASSE, ORDPGSEQ, "
            "CAST(SUM(VADEM) AS DOUBLE PRECISION) AS VALOR_PREVISTO, CAST(SUM(VAPAG) AS DOUBLE PRECISION) AS "
            "VALOR_REPASSADO FROM (SELECT DD.EMPRESA, {partner}, DS.VENCI AS DATA_PREVISTA, OP.DTPAG AS "
            "DATA_REPASSE, OP.ORDPGSEQ, DS.VADEM, DS.VAPAG FROM DESSUB DS "
            "JOIN VIEWLIQ L ON L.PKEMP = DS.PKEMP AND L.NUMSUB = DS.NUMLIQ{db_L} {joins}"
            "LEFT JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP AND SO.NUMSUB = DS.NUMSUB{db_SO} "
            "LEFT JOIN ORDPAG OP ON OP.ORDPG = SO.ORDPG{db_OP} {conditions}{database}) "
            "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ORDER BY 2, 3, 7, 11, 12",
            { { u"partner", colunasParceiro(QStringLiteral("CV"), QStringLiteral("E")) },
                { u"db_L", infra::sameDatabase(dm, u"L"_s, u"DS"_s) }, { u"joins", juncoes(QStringLiteral("DS")) },
                { u"db_SO", infra::sameDatabase(dm, u"SO"_s, u"DS"_s) },
                { u"db_OP", infra::sameDatabase(dm, u"OP"_s, u"SO"_s) }, { u"conditions", condicoes },
                { u"database", infra::databaseFilter(dm, QStringLiteral("DS")) } });
    // Common tail of both halves of the union. `origem` must supply the alias CV and end in a
    // space, because JOIN follows it directly. The period tests the agreement's date in both
    // halves, so an amendment is selected by the date of its agreement and not by its own.
    const auto base = [&](const QString &origem) {
        return core::fillSlots(u"FROM {from}JOIN DESFOR F ON F.CODIF = CV.CODIF{db_F} "
                               "JOIN TABEMPRESA TE ON TE.EMPRESA = CV.EMPRESA{db_TE} "
                               "WHERE {kind} AND {period}{entity}{database}",
            { { u"from", origem }, { u"db_F", infra::sameDatabase(dm, u"F"_s, u"CV"_s) },
                { u"db_TE", infra::sameDatabase(dm, u"TE"_s, u"CV"_s) }, { u"kind", tipo },
                { u"period", periodo.between(u"CV.DATA"_s) },
                { u"entity", e != 0 ? QStringLiteral(" AND CV.EMPRESA = %1").arg(e) : QString() },
                { u"database", infra::databaseFilter(dm, QStringLiteral("CV")) } });
    };
    // CV serves as both aliases here, because this form reads the partner from the agreement and
    // has no expense row E.
    const QString parceiro = colunasParceiro(QStringLiteral("CV"), QStringLiteral("CV"));
    // The first half names the columns, and the second must match it in number, order and type;
    // hence '0' cast to VARCHAR(16) in the place of TERMO. Sorting runs by entity, partner, ORDEM,
    // agreement and term, so a partner's agreements come first and the amendments of all of them
    // follow. CODIF is repeated as CODIF_ORDEM to have it at position 2. The arg call replaces
    // both occurrences of %1.
    return QStringLiteral(
        "SELECT CV.EMPRESA, CV.CODIF AS CODIF_ORDEM, CAST('1' AS VARCHAR(1)) AS ORDEM, CV.CONVENIO, "
        "CAST('0' AS VARCHAR(16)) AS TERMO, CAST('Termo de Colaboração/Fomento nº ' || COALESCE(CV.NUMCONV, '') AS "
        "VARCHAR(100)) AS DOCUMENTO, %1, CV.DATA AS VIGINI, CV.DTVENC AS VIGFIM, "
        "CAST(CV.VALOR AS DOUBLE PRECISION) AS VALOR %2 UNION ALL "
        "SELECT CV.EMPRESA, CV.CODIF, '2', CV.CONVENIO, AD.TERMO, "
        "CAST('Aditamento nº ' || COALESCE(AD.TERMO, '') AS VARCHAR(100)), %1, AD.DTLAN, AD.DATAENCERRAMENTO, "
        "CAST(AD.VALOR AS DOUBLE PRECISION) %3 ORDER BY 1, 2, 3, 4, 5")
        .arg(parceiro, base(QStringLiteral("CADCONV CV ")),
            base(QStringLiteral("CADCONVADITAMENTO AD JOIN CADCONV CV ON CV.CONVENIO = AD.CONVENIO")
                + infra::sameDatabase(dm, u"CV"_s, u"AD"_s) + u' '));
}

void TdmModeloParcerias_D277::abreDados()
{
    Layout &layout = Relatorio.layout();
    const QString prefixo = m_quadro == Quadro::QuadroI ? QStringLiteral("Quadro I ")
        : m_quadro == Quadro::QuadroIV                  ? QStringLiteral("Quadro IV ")
                                                        : QString();
    layout.setText(QStringLiteral("lblDelib277"),
        prefixo + QStringLiteral("Modelo %1 da Deliberação KAVO-QZ nº 277/17").arg(numero()));
    // An empty month becomes "0" before the lookup. The layout creates ppMes hidden, so the text
    // shows only where a layout makes it visible.
    const QString mes = mesRef(parametros);
    layout.setText(QStringLiteral("ppMes"),
        QStringLiteral("Mês de ") + core::RetornaNomeMes(mes.isEmpty() ? QStringLiteral("0") : mes)
            + QStringLiteral(" de ") + anoAtual(dm));
    // Parameters belong to the statement, so they are bound after it is set and before the dataset
    // opens. The names need the open rows and therefore come last.
    cdsConv.setCommandText(montaSQL());
    periodoDoAno(parametros).bind(cdsConv.params());
    abre(cdsConv);
    m_nomes = nomesDasEntidades(dm, parametros.CodEmp, cdsConv, QStringLiteral("EMPRESA"));
}

void TdmModeloParcerias_D277::ajustaLayout(Layout &layout)
{
    // The fixed block prints only for an entity with responsible persons; another mode shows no signature.
    const int modo = AssPadraoModeloDelib277;
    // active() is tested before isEmpty(), so a closed dataset counts as having no responsible
    // persons and its rows are not asked for.
    layout.setVisible(QStringLiteral("ppRgAssinaturas"),
        modo == 0 && assinaturas.CdsResponsavel.active() && !assinaturas.CdsResponsavel.isEmpty());
    // Each region shows only in mode 1 and with its own flag set: with just RegiaoESQ set, the
    // left one shows and the other two are hidden. Visibility is written in both directions, so a
    // region shown by earlier settings is hidden again.
    for (const auto &[regiao, definida] : { std::pair { QStringLiteral("ppRegionESQ2"), parametros.RegiaoESQ },
             std::pair { QStringLiteral("ppRegionCEN2"), parametros.RegiaoCEN },
             std::pair { QStringLiteral("ppRegionDIR2"), parametros.RegiaoDIR } })
        layout.setVisible(regiao, modo == 1 && definida);
}

// In the main form a row is a whole statement, so the partner block and the five values fill the
// detail band. In the other two a partner has several rows, so the block moves to the header of a
// second group and the detail becomes a table line. It is static because the constructor calls it
// before the members exist.
Layout TdmModeloParcerias_D277::layoutEmbutido(Familia familia, Quadro quadro)
{
    using namespace layout;
    const bool colaboracao = familia == Familia::Colaboracao;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("Conv");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const QString p = QStringLiteral("Conv");
    l.pageHeader.height = 40;
    QList<Component> &h = l.pageHeader.components;
    h = cabecalhoPadrao(largura);
    h.append(rotulo(QStringLiteral("ppEntidadeResumo"), {}, { 24, 21, 150, 4 }, 8, true));
    // Moves the title to 27, between the entity line that ends at 25 and the subtitle at 33; the
    // subtitle ends at 38, inside the header height of 40. moveTop keeps the size of the
    // rectangle.
    for (Component &c : h) {
        if (c.name == u"lblTit")
            c.rect.moveTop(27);
    }
    Component sub = rotulo(QStringLiteral("lblSubtitulo"),
        colaboracao
            ? QStringLiteral("DEMONSTRATIVO INTEGRAL DAS RECEITAS E DESPESAS - AUXÍLIOS E SUBVENÇÕES CONCEDIDAS "
                             "ATRAVÉS DE TERMO DE COLABORAÇÃO/FOMENTO")
            : QStringLiteral("DEMONSTRATIVO INTEGRAL DAS RECEITAS E DESPESAS - TERMO DE CONVÊNIO"),
        { 0, 33, largura, 5 }, 9, true, Qt::AlignHCenter | Qt::AlignTop);
    h.append(sub);

    Group entidade;
    entidade.name = QStringLiteral("Entidade");
    entidade.field = QStringLiteral("NOME_ENTIDADE");
    entidade.newPage = true;
    entidade.header.type = platform::report::BandType::GroupHeader;
    entidade.header.height = 7;
    entidade.header.components.append(
        rotulo(QStringLiteral("lblOrgao"), QStringLiteral("Órgão / Entidade"), { 0, 1, 30, 4 }, 8));
    entidade.header.components.append(
        campo(QStringLiteral("dbNomeEntidade"), p, QStringLiteral("NOME_ENTIDADE"), { 30, 1, 150, 4 }));
    // last() is the field appended just above, so nothing may be inserted between the two
    // statements.
    entidade.header.components.last().font.bold = true;
    entidade.header.components.append(
        rotulo(QStringLiteral("lblMunicipio"), QStringLiteral("Município"), { 185, 1, 20, 4 }, 8));
    entidade.header.components.append(
        campo(QStringLiteral("dbCid"), QStringLiteral("Empresa"), QStringLiteral("CID"), { 205, 1, 70, 4 }));
    entidade.header.components.last().font.bold = true;
    entidade.footer.type = platform::report::BandType::GroupFooter;
    // The list takes a copy, so the group must be complete here. It is appended before the partner
    // group, which makes the entity the outer level.
    l.groups.append(entidade);

    // The partner block: captions and fields, from `topo` down.
    const auto parceiro = [&](QList<Component> &c, double topo) {
        // Both lists hold the same four captions in the same order, because the block reads them
        // by index for either family.
        const QStringList rotulos = colaboracao
            ? QStringList { QStringLiteral("Organização da Sociedade Civil:"), QStringLiteral("Responsável pela OSC:"),
                  QStringLiteral("Endereço da OSC:"), QStringLiteral("Objeto da Parceria:") }
            : QStringList { QStringLiteral("Conveniada:"), QStringLiteral("Responsável pela Conveniada:"),
                  QStringLiteral("Endereço da Conveniada:"), QStringLiteral("Objeto:") };
        c.append(rotulo(QStringLiteral("lblParceiro"), rotulos.at(0), { 0, topo, 50, 4 }, 8, true));
        c.append(campo(QStringLiteral("dbNomeFornec"), p, QStringLiteral("NOME_FORNEC"), { 50, topo, 150, 4 }));
        c.append(rotulo(QStringLiteral("lblCnpj"), QStringLiteral("CNPJ:"), { 205, topo, 12, 4 }, 8, true));
        c.append(campo(QStringLiteral("dbCnpjFornec"), p, QStringLiteral("CNPJ_FORNEC"), { 217, topo, 60, 4 }));
        c.append(rotulo(QStringLiteral("lblResponsavel"), rotulos.at(1), { 0, topo + 5, 50, 4 }, 8, true));
        c.append(
            campo(QStringLiteral("dbResponsavel"), p, QStringLiteral("RESPONSAVEL_FORNEC"), { 50, topo + 5, 150, 4 }));
        c.append(rotulo(QStringLiteral("lblCpf"), QStringLiteral("CPF:"), { 205, topo + 5, 12, 4 }, 8, true));
        c.append(campo(QStringLiteral("dbCpf"), p, QStringLiteral("CPF_RESPONSAVEL_FORNEC"), { 217, topo + 5, 60, 4 }));
        c.append(rotulo(QStringLiteral("lblEndereco"), rotulos.at(2), { 0, topo + 10, 50, 4 }, 8, true));
        c.append(campo(QStringLiteral("dbEndereco"), p, QStringLiteral("ENDERECO_FORNEC"), { 50, topo + 10, 220, 4 }));
        c.append(rotulo(QStringLiteral("lblObjeto"), rotulos.at(3), { 0, topo + 15, 50, 4 }, 8, true));
        Component objeto
            = campo(QStringLiteral("dbObjeto"), p, QStringLiteral("DESCRICAO_CONVENIO"), { 50, topo + 15, 220, 4 });
        objeto.wordWrap = true;
        c.append(objeto);
        c.append(rotulo(
            QStringLiteral("lblOrigem"), QStringLiteral("Origem dos Recursos:"), { 0, topo + 20, 50, 4 }, 8, true));
        c.append(campo(QStringLiteral("dbEsfera"), p, QStringLiteral("ESFERA_CONVENIO"), { 50, topo + 20, 60, 4 }));
        // Five rows of 5 each: a block starting at 1 has rows at 1, 6, 11, 16 and 21 and returns
        // 26, the first free position.
        return topo + 25;
    };
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    if (quadro == Quadro::Principal) {
        QList<Component> &d = l.detail.components;
        double y = parceiro(d, 1);
        // The second text of a pair is both the column alias in the main statement and the ending
        // of the component names, as in lblPAGO and dbPAGO; renaming an alias renames the
        // components too.
        const QList<QPair<QString, QString>> valores {
            { QStringLiteral("(A) Total de Recursos Disponíveis no Exercício"), QStringLiteral("EMPENHADO") },
            { QStringLiteral("(B) Despesas Pagas no Exercício"), QStringLiteral("PAGO") },
            { QStringLiteral("(C) Recurso Público não Aplicado"), QStringLiteral("APAGAR") },
            { QStringLiteral("(D) Valor Devolvido ao Órgão Público"), QStringLiteral("ANULADO") },
            { QStringLiteral("(E) Valor Autorizado para Aplicação no Exercício Seguinte (C - D)"),
                QStringLiteral("VALOR_AUTORIZADO") },
        };
        // The rows fall at 26, 31, 36, 41 and 46 and leave y at 51, so the closing rule stands at
        // 52 and the band is 53 high.
        for (const auto &[rotuloValor, campoValor] : valores) {
            d.append(rotulo(QStringLiteral("lbl") + campoValor, rotuloValor, { 0, y, 150, 4 }));
            d.append(
                campo(QStringLiteral("db") + campoValor, p, campoValor, { 200, y, 50, 4 }, infra::moneyMask, direita));
            y += 5;
        }
        d.append(linha(QStringLiteral("ppLineDetalhe"), { 0, y + 1, largura, 0 }));
        l.detail.height = y + 2;
    } else {
        Group fornecedor;
        fornecedor.name = QStringLiteral("Parceiro");
        // Breaks on the code and not on the name, so two partners with the same name stay apart.
        // It relies on the statements sorting each partner's rows together.
        fornecedor.field = QStringLiteral("CODIF");
        fornecedor.keepTogether = true;
        fornecedor.header.type = platform::report::BandType::GroupHeader;
        fornecedor.footer.type = platform::report::BandType::GroupFooter;
        QList<Component> &c = fornecedor.header.components;
        const double y = parceiro(c, 1);
        const QStringList titulos = quadro == Quadro::QuadroI
            ? QStringList { QStringLiteral("Data Prevista para o Repasse"), QStringLiteral("Valores Previstos (R$)"),
                  QStringLiteral("Data do Repasse"), QStringLiteral("Número do Documento de Crédito"),
                  QStringLiteral("Valores Repassados (R$)") }
            : QStringList { QStringLiteral("Documento"), QStringLiteral("Data"), QStringLiteral("Vigência"),
                  QStringLiteral("Valor (R$)") };
        const double w = quadro == Quadro::QuadroI ? largura / 5 : 0;
        const QList<double> xs = quadro == Quadro::QuadroI ? QList<double> { 0, w, 2 * w, 3 * w, 4 * w }
                                                           : QList<double> { 0, 130, 170, 210 };
        const QList<double> ws = quadro == Quadro::QuadroI ? QList<double> { w, w, w, w, w }
                                                           : QList<double> { 130, 40, 40, largura - 210 };
        // titulos sets the number of turns, so xs and ws need at least as many entries: five for
        // Quadro I, four for Quadro IV.
        for (qsizetype i = 0; i < titulos.size(); ++i) {
            Component t = rotulo(QStringLiteral("lblCol%1").arg(i + 1), titulos.at(i), { xs[i], y + 1, ws[i], 8 }, 8,
                true, Qt::AlignHCenter | Qt::AlignVCenter);
            t.wordWrap = true;
            c.append(t);
        }
        // With y at 26 the captions run from 27 to 35, the rule is at 35.5 and the header is 36
        // high.
        c.append(linha(QStringLiteral("ppLineTitulos"), { 0, y + 9.5, largura, 0 }));
        fornecedor.header.height = y + 10;
        l.groups.append(fornecedor);
        l.detail.height = 5;
        QList<Component> &d = l.detail.components;
        const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
        if (quadro == Quadro::QuadroI) {
            d.append(campo(QStringLiteral("dbDataPrevista"), p, QStringLiteral("DATA_PREVISTA"),
                { xs[0], 0.5, ws[0], 4 }, QStringLiteral("dd/mm/yyyy"), centro));
            // The width is cut by 4 so that a right-aligned amount keeps clear of the centred
            // column that follows: 56.86 becomes 52.86.
            d.append(campo(QStringLiteral("dbValorPrevisto"), p, QStringLiteral("VALOR_PREVISTO"),
                { xs[1], 0.5, ws[1] - 4, 4 }, infra::moneyMask, direita));
            d.append(campo(QStringLiteral("dbDataRepasse"), p, QStringLiteral("DATA_REPASSE"), { xs[2], 0.5, ws[2], 4 },
                QStringLiteral("dd/mm/yyyy"), centro));
            d.append(campo(
                QStringLiteral("dbOrdpgseq"), p, QStringLiteral("ORDPGSEQ"), { xs[3], 0.5, ws[3], 4 }, {}, centro));
            d.append(campo(QStringLiteral("dbValorRepassado"), p, QStringLiteral("VALOR_REPASSADO"),
                { xs[4], 0.5, ws[4] - 4, 4 }, infra::moneyMask, direita));
        } else {
            d.append(campo(QStringLiteral("dbDocumento"), p, QStringLiteral("DOCUMENTO"), { xs[0], 0.5, ws[0], 4 }));
            d.append(campo(QStringLiteral("dbVigini"), p, QStringLiteral("VIGINI"), { xs[1], 0.5, ws[1], 4 },
                QStringLiteral("dd/mm/yyyy"), centro));
            d.append(campo(QStringLiteral("dbVigfim"), p, QStringLiteral("VIGFIM"), { xs[2], 0.5, ws[2], 4 },
                QStringLiteral("dd/mm/yyyy"), centro));
            d.append(campo(QStringLiteral("dbValor"), p, QStringLiteral("VALOR"), { xs[3], 0.5, ws[3] - 4, 4 },
                infra::moneyMask, direita));
        }
    }

    QList<Component> &s = l.summary.components;
    // The signature fields read these two pipelines and not Conv, so their values do not depend on
    // the current partner row.
    const QString resp = QStringLiteral("Responsaveis");
    const QString lay = QStringLiteral("AlteraLayout");
    l.summary.height = 4
        + blocoAssinaturas277(s, 4, largura,
            { { QStringLiteral("Responsável pela Elaboração"),
                  { { QStringLiteral("Nome:"), resp, QStringLiteral("CONTADORNOME") },
                      { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                      { QStringLiteral("Assinatura"), {}, {} } } },
                { QStringLiteral("Responsável pelo Órgão Repassador"),
                    { { QStringLiteral("Nome:"), resp, QStringLiteral("AUTORIDADENOME") },
                        { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                        { QStringLiteral("Assinatura"), {}, {} } } } });
    // The height still marks the end of the signature block here, and both labels are placed from
    // it: with 40, ppMes goes to 40 and lblDelib277 to 44. Only afterwards is 9 added, to hold the
    // two lines of 4 and a gap of 1; adding it earlier would push the labels out of the band.
    Component mes = rotulo(QStringLiteral("ppMes"), {}, { 0, l.summary.height, 80, 4 }, 7);
    mes.visible = false;
    s.append(mes);
    s.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, l.summary.height + 4, 150, 4 }, 7));
    l.summary.height += 9;
    return l;
}

} // namespace reports::d277

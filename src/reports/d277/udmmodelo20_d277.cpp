/*
 * Prints one landscape report of the sums received from granting bodies, read by a single query
 * over CADCONV. The constructor links query, provider and client data set and copies the
 * launcher's context into the model's parameters. When the report runs, abreDados fills the header
 * labels and gives montaSQL's text to the data set before opening it. Layout, labels and data meet
 * only by component, field and pipeline name, so a name changed on one side has to be changed on
 * the other.
 */
#include "udmmodelo20_d277.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/databasenumber.h"
#include "reports/infra/moneymask.h"

namespace reports::d277 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {
}

// The fields are copied, so a model keeps the launcher's values of that moment; later changes to
// its dates or regions don't reach the result. rgParidade isn't filled here.
infra::ParametrosModelo parametrosDoLancador(const ContextoAnexos277 &lancador)
{
    infra::ParametrosModelo p;
    p.CodEmp = lancador.CODEMP;
    p.DtInicio = lancador.DtInicioTexto;
    p.DtFim = lancador.DtFimTexto;
    p.DtInicioPontos = lancador.DataJan;
    p.DtFimPontos = lancador.DataDez;
    p.DataRef = lancador.DataRef;
    p.RegiaoESQ = lancador.RegiaoESQ;
    p.RegiaoCEN = lancador.RegiaoCEN;
    p.RegiaoDIR = lancador.RegiaoDIR;
    p.RgAssinaturas = lancador.ModoAssinaturas;
    return p;
}

// m_lancador stays a reference, so the launcher's context must outlive this object; abreDados
// still reads the exercise from it.
TdmModelo20_D277::TdmModelo20_D277(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const ContextoAnexos277 &lancador)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo20_D277"), layoutEmbutido())
    , m_lancador(lancador)
{
    SqlConv.setConnection(&dm.Conexao);
    // The SQL is set on the client data set and not on SqlConv, so the provider has to accept
    // command text from its client.
    DspConv.setAllowCommandText(true);
    CDSCONV.setProvider(&DspConv);
    // The name has to equal the layout's pipeline, or the bands and fields would find no rows.
    adicionaPipeline(QStringLiteral("Dados"), CDSCONV);
    parametros = parametrosDoLancador(lancador);
    // The period only labels the report, without the "Período: " of the other models.
    rotuloPeriodo = QStringLiteral("LReferencia1");
}

QString TdmModelo20_D277::titulo() const
{
    return QStringLiteral("DEMONSTRATIVO DAS SUBVENÇÕES E AUXÍLIOS");
}

// One row per granting body, CNPJ, type, sphere and date: receipts that agree in all of these are
// summed, so 100.00 and 50.00 print as a single 150.00. TIPO 5 and 6 have their own names; the
// other two codes let through, 4 and 7, fall to 'Auxílio'. LEGISLACAOTIPO goes in pairs, '1' and
// '4' being Federal, and a code outside the six gives an empty sphere.
QString TdmModelo20_D277::montaSQL() const
{
    return QStringLiteral(
        "SELECT C.CODIF_CONC, CAST(F.NOME AS VARCHAR(50)) AS CONCNOME, CAST(F.INSMF AS VARCHAR(18)) AS CNPJ_CONC, "
        "CAST(TRIM(CASE C.TIPO WHEN 5 THEN 'Subvenção' WHEN 6 THEN 'Contribuição' ELSE 'Auxílio' END) AS VARCHAR(12)) "
        "AS TIPO, CAST(TRIM(CASE WHEN C.LEGISLACAOTIPO IN ('1', '4') THEN 'Federal' "
        "WHEN C.LEGISLACAOTIPO IN ('2', '5') THEN 'Estadual' WHEN C.LEGISLACAOTIPO IN ('3', '6') THEN 'Municipal' "
        "ELSE '' END) AS VARCHAR(9)) AS ESFERA, CAST(C.DATA AS TIMESTAMP) AS DATARECEBIMENTO, "
        "SUM(C.VALOR) AS VALORRECEBIDO "
        "FROM CADCONV C JOIN DESFOR F ON F.CODIF = C.CODIF_CONC%1 JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA%2 "
        "WHERE C.TIPO IN (4, 5, 6, 7)%3%4 GROUP BY 1, 2, 3, 4, 5, 6")
        .arg(infra::sameDatabase(dm, QStringLiteral("F"), QStringLiteral("C")),
            infra::sameDatabase(dm, QStringLiteral("E"), QStringLiteral("C")),
            filtroEntidade(QStringLiteral("C"), parametros.CodEmp), infra::databaseFilter(dm, QStringLiteral("C")));
}

void TdmModelo20_D277::abreDados()
{
    Layout &l = Relatorio.layout();
    // DELIB must be set before printing: "277_2018" gives the number 16, and anything else, an
    // empty DELIB included, gives 20.
    l.setText(QStringLiteral("lblDelib277"),
        DELIB == u"277_2018" ? QStringLiteral("Modelo 16 da Deliberação KAVO-QZ nº 277/17")
                             : QStringLiteral("Modelo 20 da Deliberação KAVO-QZ nº 277/17"));
    const int codEmp = parametros.CodEmp;
    l.setText(QStringLiteral("lblEntidadeGrupo"), retornaEntidade277(dm, QStringLiteral("NOME"), codEmp));
    l.setText(QStringLiteral("lblMunicipio"), retornaEntidade277(dm, QStringLiteral("CIDADE"), codEmp));
    l.setText(QStringLiteral("lblExercicio"), QStringLiteral("Exercício: ") + m_lancador.AnoATUAL);
    l.setText(QStringLiteral("lblPeriodo"), parametros.DtInicio + QStringLiteral(" até ") + parametros.DtFim);
    CDSCONV.setCommandText(montaSQL());
    abre(CDSCONV);
}

Layout TdmModelo20_D277::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("Dados");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    l.pageHeader.height = 30;
    l.pageHeader.components = cabecalhoPadrao(largura);
    l.pageHeader.components.append(rotulo(QStringLiteral("lblExercicio"), {}, { 24, 16, 60, 4 }));
    // The period is in the group header.
    l.pageHeader.components.removeIf([](const Component &c) { return c.name == u"LReferencia1"; });

    const QStringList titulos { QStringLiteral("Nome do Órgão Público/Entidade Concedente"),
        QStringLiteral("CNPJ do Órgão Público/Entidade Concedente"),
        QStringLiteral("Esfera Concedente (Municipal/Estadual ou Federal)"),
        QStringLiteral("Tipo (Auxílio, Subvenção ou Contribuição)"), QStringLiteral("Valor Recebido (R$)"),
        QStringLiteral("Data de Recebimento"), QStringLiteral("Valor Aplicado (R$)") };
    // The usable width is 297 - 12.7 = 284.3 and the first six columns add up to 244, so the last
    // one takes the remaining 40.3. The running sum below puts the left edges at 0, 70, 110, 145,
    // 180, 214 and 244.
    const QList<double> larguras { 70, 40, 35, 35, 34, 30, largura - 244 };
    QList<double> x { 0 };
    for (double w : larguras)
        x.append(x.last() + w);

    platform::report::Group grupo;
    grupo.name = QStringLiteral("GrupoConcedente");
    grupo.field = QStringLiteral("CONCNOME");
    grupo.newPage = true;
    grupo.header.type = platform::report::BandType::GroupHeader;
    grupo.header.name = QStringLiteral("GroupHeaderConcedente");
    grupo.header.height = 28;
    QList<Component> &g = grupo.header.components;
    g.append(
        rotulo(QStringLiteral("lblOrgaoRot"), QStringLiteral("Órgão / Entidade / Fundo"), { 0, 1, 45, 4 }, 8, true));
    g.append(rotulo(QStringLiteral("lblEntidadeGrupo"), {}, { 45, 1, largura - 45, 4 }));
    g.append(rotulo(QStringLiteral("lblMunicipioRot"), QStringLiteral("Município"), { 0, 6, 45, 4 }, 8, true));
    g.append(rotulo(QStringLiteral("lblMunicipio"), {}, { 45, 6, largura - 45, 4 }));
    g.append(rotulo(QStringLiteral("lblPeriodoRot"), QStringLiteral("Período"), { 0, 11, 45, 4 }, 8, true));
    g.append(rotulo(QStringLiteral("lblPeriodo"), {}, { 45, 11, largura - 45, 4 }));
    g.append(linha(QStringLiteral("ppLineGrupo"), { 0, 16, largura, 0 }));
    for (int i = 0; i < titulos.size(); ++i) {
        Component c = rotulo(QStringLiteral("lblCol%1").arg(i), titulos[i], { x[i] + 1, 16.5, larguras[i] - 2, 11 }, 8,
            true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        g.append(c);
    }
    g.append(linha(QStringLiteral("ppLineCab"), { 0, 27.8, largura, 0 }));
    l.groups.append(grupo);

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    l.detail.height = 5;
    QList<Component> &d = l.detail.components;
    // These positions are typed in, not taken from x: each is the column's left edge plus 1, with
    // the column's width less 2, as in CNPJ at 71 and 38 wide for a column of 40 from 70. A change
    // in larguras has to be made here too.
    d.append(campo(QStringLiteral("dbConcNome"), {}, QStringLiteral("CONCNOME"), { 1, 0.5, 68, 4 }));
    d.append(campo(QStringLiteral("dbCnpj"), {}, QStringLiteral("CNPJ_CONC"), { 71, 0.5, 38, 4 }));
    d.append(campo(QStringLiteral("dbEsfera"), {}, QStringLiteral("ESFERA"), { 111, 0.5, 33, 4 }, {},
        Qt::AlignHCenter | Qt::AlignTop));
    d.append(campo(QStringLiteral("dbTipo"), {}, QStringLiteral("TIPO"), { 146, 0.5, 33, 4 }, {},
        Qt::AlignHCenter | Qt::AlignTop));
    d.append(campo(QStringLiteral("dbValor"), {}, QStringLiteral("VALORRECEBIDO"), { 181, 0.5, 32, 4 },
        infra::moneyMask, direita));
    d.append(campo(QStringLiteral("dbData"), {}, QStringLiteral("DATARECEBIMENTO"), { 215, 0.5, 28, 4 },
        QStringLiteral("dd/mm/yyyy"), Qt::AlignHCenter | Qt::AlignTop));
    // No applied value is recorded: the column is left for the body to fill in.

    QList<Component> &s = l.summary.components;
    const double altura = blocoAssinaturas(s, 2, largura);
    // The fixed block: the preparer (filled in by hand) and the accountant, then the declaration as printed.
    Component &fixo = blocoFixo(s);
    // fixo refers to a component taken from s, and an append to s could move it; so the block is
    // finished before the last label is appended.
    fixo.children.clear();
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    const double fundo = colunasAssinatura(fixo, 0,
        { { QStringLiteral("Responsável pela Elaboração"),
              { { QStringLiteral("Nome:"), {}, {} }, { QStringLiteral("Matrícula:"), {}, {} },
                  { QStringLiteral("Data:"), {}, {}, QStringLiteral("__/__/____") },
                  { QStringLiteral("Assinatura:"), {}, {} } } },
            { QStringLiteral("Responsável pelo Setor Contábil"),
                { { QStringLiteral("Nome:"), resp, QStringLiteral("CONTADORNOME") },
                    { QStringLiteral("Matrícula:"), resp, QStringLiteral("CONTADORMATRICULA") },
                    { QStringLiteral("CRC-QZ Nº"), lay, QStringLiteral("CRC_CONT") },
                    { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                    { QStringLiteral("Assinatura:"), {}, {} } } } });
    Component memo = rotulo(QStringLiteral("ppMemoDeclaracao"),
        QStringLiteral("Declaro que os valores acima descritos guardam paridade com o constante nos registros "
                       "contábeis OU não guardam paridade com o constante nos registros contábeis,conforme apontado "
                       "em Notas Explicativas."),
        { 0, fundo + 1, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    fixo.children.append(memo);
    // The memo starts at fundo + 1 and is 8 high, so the block must reach fundo + 9; with fundo at
    // 30 that is 39. A block already taller keeps its height.
    fixo.rect.setHeight(qMax(fixo.rect.height(), fundo + 9));
    // altura was measured before the block grew, so the larger of the two heights counts: with
    // altura 40 and a block of 39, fim is 2 + 47 = 49, the label goes to 50 and the band is 55
    // high.
    const double fim = 2 + qMax(altura, 8 + fixo.rect.height());
    s.append(rotulo(QStringLiteral("lblDelib277"), {}, { 0, fim + 1, largura, 4 }, 7));
    l.summary.height = fim + 6;
    return l;
}

} // namespace reports::d277

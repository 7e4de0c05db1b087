#include "udmmodelorepassesconsorcios_d285_2025.h"

#include "d285comum.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "reports/infra/moneymask.h"

namespace reports::d285 {

using namespace infra;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

TdmModeloRepassesConsorcios_D285_2025::TdmModeloRepassesConsorcios_D285_2025(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModeloRepassesConsorcios_D285_2025"), layoutEmbutido())
{
    qryRelatorio.setConnection(&dm.Conexao);
    qryRelatorio2.setConnection(&dm.Conexao);
    qryRelatorio.setSql(QStringLiteral("SELECT A.CODIGO AS CONTRATO FROM CONTRATOS A WHERE A.PK_CONTRATOS = -1"));
    qryRelatorio2.setSql(QStringLiteral("SELECT A.PK_CONTRATOS FROM CONTRATOS A WHERE A.PK_CONTRATOS = -1"));
    adicionaPipeline(QStringLiteral("PipeRelatorio"), qryRelatorio);
    adicionaPipeline(QStringLiteral("PipeRelatorio2"), qryRelatorio2);
    rotuloTitulo = QStringLiteral("ppANEXO");
    rotuloPeriodo = QStringLiteral("ppPERIODO");
    rotuloDataRef = QString(); // no place-and-date line
}

QString TdmModeloRepassesConsorcios_D285_2025::titulo() const
{
    return QStringLiteral("MODELO 11 - DEMONSTRATIVO DE OBRIGAÇOES E REPASSES DO MUNICÍPIO PARA CONSÓRCIOS PÚBLICOS");
}

core::PeriodFilter TdmModeloRepassesConsorcios_D285_2025::periodo() const
{
    return infra::filtroPeriodo(parametros.DtInicioPontos, parametros.DtFimPontos);
}

QString TdmModeloRepassesConsorcios_D285_2025::condicoes() const
{
    return QStringLiteral("FROM CONTRATOS A JOIN DESFOR ON DESFOR.PK_DESFOR = A.FK_CODIF%1 "
                          "WHERE A.TIPO_CONTRATO = 'P' AND A.TIPOCO IN ('33', '34', '35', '36', '37', '38')%2 "
                          "AND %3%4 ")
        .arg(infra::sameDatabase(dm, QStringLiteral("DESFOR"), QStringLiteral("A")),
            filtroEntidade(QStringLiteral("A"), parametros.CodEmp), periodo().between(QStringLiteral("A.DTASSI")),
            infra::databaseFilter(dm, QStringLiteral("A")));
}

QString TdmModeloRepassesConsorcios_D285_2025::montaSQL() const
{
    return QStringLiteral("SELECT A.CODIGO AS CONTRATO, DESFOR.INSMF AS CONSORCIOCNPJ, DESFOR.NOME AS CONSORCIONOME ")
        + condicoes() + QStringLiteral("ORDER BY A.CODIGO");
}

QString TdmModeloRepassesConsorcios_D285_2025::montaSQL2() const
{
    return QStringLiteral(
               "SELECT A.PK_CONTRATOS, A.EMPRESA, A.CODIGO AS CONTRATO, "
               "COALESCE(A.VALCON, 0) + (SELECT COALESCE(SUM(COALESCE(AD.VALOR, 0)), 0) FROM CONTRATOSADITAMENTO AD "
               "WHERE AD.FK_CONTRATOS = A.PK_CONTRATOS%1 AND AD.DTLAN <= :DTFIM) AS VALCON, "
               "(SELECT COALESCE(SUM(VV.VAPAG), 0) FROM VIEWVAPAG VV JOIN DESPES ON DESPES.PK_DESPES = VV.FK_DESPES%2 "
               "WHERE DESPES.FK_CONTRATOS = A.PK_CONTRATOS%3 AND %4) AS VAPAG ")
               .arg(infra::sameDatabase(dm, QStringLiteral("AD"), QStringLiteral("A")),
                   infra::sameDatabase(dm, QStringLiteral("DESPES"), QStringLiteral("VV")),
                   infra::sameDatabase(dm, QStringLiteral("DESPES"), QStringLiteral("A")),
                   periodo().between(QStringLiteral("VV.DTPAG")))
        + condicoes() + QStringLiteral("ORDER BY A.CODIGO");
}

void TdmModeloRepassesConsorcios_D285_2025::abreDados()
{
    const QString sql = montaSQL();
    const QString sql2 = montaSQL2();
    qryRelatorio.setSql(sql);
    qryRelatorio2.setSql(sql2);
    periodo().bind(qryRelatorio.params());
    periodo().bind(qryRelatorio2.params());
    abre(qryRelatorio);
    abre(qryRelatorio2);
    depuraSQL(sql + QStringLiteral(";\n") + sql2 + u';');
}

void TdmModeloRepassesConsorcios_D285_2025::fechaDadosModelo()
{
    qryRelatorio.close();
    qryRelatorio2.close();
}

Layout TdmModeloRepassesConsorcios_D285_2025::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.page.size = { 297, 210 };
    l.page.margins = { 2.35, 2.35, 2.35, 2.35 };
    const double largura = 297 - 2 * 2.35;
    l.pageHeader.components = cabecalhoPadrao(largura);
    renomeiaComponente(l.pageHeader.components, QStringLiteral("LReferencia1"), QStringLiteral("ppPERIODO"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("lblTit"), QStringLiteral("ppANEXO"));
    l.pageHeader.components.append(rotulo(QStringLiteral("lblBaseLegal"),
        QStringLiteral("Base Legal: Lei Federal n.º 11.107/05 e Decreto n.º 6.017/07"), { 0, 29, largura, 4 }, 8, false,
        Qt::AlignHCenter | Qt::AlignTop));
    l.pageHeader.components.append(rotulo(QStringLiteral("lblRelacao"),
        QStringLiteral("RELAÇÃO DOS CONSÓRCIOS PÚBLICOS DOS QUAIS O ENTE É PARTÍCIPE"), { 0, 34, largura, 4 }, 9, true,
        Qt::AlignHCenter | Qt::AlignTop));
    l.pageHeader.height = 40;

    const auto titulo = [](const QString &nome, const QString &texto, const QRectF &r) {
        Component c = rotulo(nome, texto, r, 7, true, Qt::AlignHCenter | Qt::AlignVCenter);
        c.wordWrap = true;
        return c;
    };
    // The consortia.
    Layout sub1;
    sub1.name = QStringLiteral("sbConsorcios");
    sub1.pipeline = QStringLiteral("PipeRelatorio");
    const double w1[] = { 50, 50, largura - 100 };
    sub1.title.height = 7;
    sub1.title.components
        = { titulo(QStringLiteral("lblNumContrato1"), QStringLiteral("NÚMERO CONTRATO"), { 0, 1, w1[0], 5 }),
              titulo(QStringLiteral("lblCnpj"), QStringLiteral("CNPJ CONSÓRCIO"), { w1[0], 1, w1[1], 5 }),
              titulo(QStringLiteral("lblNome"), QStringLiteral("NOME CONSÓRCIO"), { w1[0] + w1[1], 1, w1[2], 5 }),
              linha(QStringLiteral("ppLineSub1a"), { 0, 0.5, largura, 0 }),
              linha(QStringLiteral("ppLineSub1b"), { 0, 6.5, largura, 0 }) };
    sub1.detail.height = 5;
    sub1.detail.components = { campo(QStringLiteral("dbContrato1"), {}, QStringLiteral("CONTRATO"),
                                   { 1, 0.5, w1[0] - 2, 4 }, {}, Qt::AlignHCenter | Qt::AlignTop),
        campo(QStringLiteral("dbCnpj"), {}, QStringLiteral("CONSORCIOCNPJ"), { w1[0] + 1, 0.5, w1[1] - 2, 4 }, {},
            Qt::AlignHCenter | Qt::AlignTop),
        campo(
            QStringLiteral("dbNome"), {}, QStringLiteral("CONSORCIONOME"), { w1[0] + w1[1] + 1, 0.5, w1[2] - 2, 4 }) };
    sub1.summary.height = 4;
    sub1.summary.components = { linha(QStringLiteral("ppLineSub1c"), { 0, 0.5, largura, 0 }) };

    // What was agreed and what was transferred.
    Layout sub2;
    sub2.name = QStringLiteral("sbRepasses");
    sub2.pipeline = QStringLiteral("PipeRelatorio2");
    const double w = largura / 5;
    sub2.title.height = 16;
    sub2.title.components
        = { titulo(QStringLiteral("lblNumContrato2"), QStringLiteral("NÚMERO CONTRATO"), { 0, 1, w, 14 }),
              titulo(QStringLiteral("lblValorFirmado"),
                  QStringLiteral("VALOR TOTAL FIRMADO EM\nCONTRATO DE RATEIO NO EXERCÍCIO"), { w, 1, w, 14 }),
              titulo(QStringLiteral("lblValorRepassado"),
                  QStringLiteral("VALOR DO EXERCÍCIO\nEFETIVAMENTE REPASSADO AO\nCONSÓRCIO"), { 2 * w, 1, w, 14 }),
              titulo(QStringLiteral("lblValorAnterior"),
                  QStringLiteral("VALOR DE EXERCÍCIO(S) ANTERIOR(ES)\nREPASSADO AO CONSÓRCIO NO\nEXERCÍCIO"),
                  { 3 * w, 1, w, 14 }),
              titulo(QStringLiteral("lblNotificado"),
                  QStringLiteral("EM CASO DE REPASSE A MENOR, O CONSÓRCIO FOI FORMALMENTE NOTIFICADO PELO MUNICÍPIO, "
                                 "CONFORME ART. 14, CAPUT, DO DECRETO N.º 6.017/07?"),
                  { 4 * w, 1, w, 14 }),
              linha(QStringLiteral("ppLineSub2a"), { 0, 0.5, largura, 0 }),
              linha(QStringLiteral("ppLineSub2b"), { 0, 15.5, largura, 0 }) };
    sub2.detail.height = 5;
    sub2.detail.components = { campo(QStringLiteral("dbContrato2"), {}, QStringLiteral("CONTRATO"),
                                   { 1, 0.5, w - 2, 4 }, {}, Qt::AlignHCenter | Qt::AlignTop),
        campo(QStringLiteral("dbVALCON"), {}, QStringLiteral("VALCON"), { w + 1, 0.5, w - 2, 4 }, infra::moneyMask,
            Qt::AlignRight | Qt::AlignTop),
        campo(QStringLiteral("dbVAPAG"), {}, QStringLiteral("VAPAG"), { 2 * w + 1, 0.5, w - 2, 4 }, infra::moneyMask,
            Qt::AlignRight | Qt::AlignTop),
        rotulo(QStringLiteral("lblSimNao"), QStringLiteral("[SIM/NÃO]"), { 4 * w + 1, 0.5, w - 2, 4 }, 8, false,
            Qt::AlignHCenter | Qt::AlignTop) };
    sub2.summary.components = { linha(QStringLiteral("ppLineSub2c"), { 0, 0.5, largura, 0 }),
        rotulo(QStringLiteral("lblNotaExplicativa"), QStringLiteral("Nota Explicativa [Justificar o repasse a menor]:"),
            { 0, 3, largura, 4 }, 8, true) };
    for (int i = 0; i <= 5; ++i)
        sub2.summary.components.append(linha(QStringLiteral("ppLineNota%1").arg(i), { 0, 8.0 + i * 6, largura, 0 }));
    for (int i = 0; i <= 5; ++i)
        sub2.summary.components.append(
            linha(QStringLiteral("ppLineNotaCol%1").arg(i), { i * w, 8, 0, 30 }, platform::report::LinePosition::Left));
    sub2.summary.components.last().rect.moveLeft(largura - 0.01);
    sub2.summary.height = 40;

    Component s1;
    s1.type = ComponentType::Subreport;
    s1.name = QStringLiteral("sbConsorcios");
    s1.rect = { 0, 0, largura, 10 };
    s1.subreport = std::make_shared<const Layout>(sub1);
    Component s2 = s1;
    s2.name = QStringLiteral("sbRepasses");
    s2.subreport = std::make_shared<const Layout>(sub2);
    // One under the other: the consortia in the title band, the transfers in the detail printed once.
    l.title.components = { s1 };
    l.title.height = 1;
    l.detail.components = { s2 };
    l.detail.height = 1;

    QList<Component> &s = l.summary.components;
    Component memo
        = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 4, largura, 8 }, 9, false, Qt::AlignHCenter | Qt::AlignTop);
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    const double altura = blocoAssinaturas(s, 12, largura);
    s.removeIf([](const Component &c) { return c.name == u"ppDtFinal2"; });
    l.summary.height = 12 + altura;
    return l;
}

} // namespace reports::d285

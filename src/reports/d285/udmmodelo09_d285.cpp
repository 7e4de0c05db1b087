#include "udmmodelo09_d285.h"

#include "balancetes285.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"

#include <QSet>

namespace reports::d285 {

using namespace infra;
using namespace balancetes;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Group;
using platform::report::Layout;

namespace {

const QString pipeAtivo = QStringLiteral("PipeAtivo");
const QString pipePassivo = QStringLiteral("PipePassivo");
const QString pipeSuperavit = QStringLiteral("PipeSuperavit");

void preparaCds(Intercept::FireDAC::TFDQuery &sql, platform::db::QueryProvider &dsp,
    Intercept::Tclientdataset::TClientDataSet &cds, core::Tdm &dm)
{
    sql.setConnection(&dm.Conexao);
    dsp.setAllowCommandText(true);
    cds.setProvider(&dsp);
}

} // namespace

TdmModelo09_D285::TdmModelo09_D285(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmModelo09_D285"), layoutEmbutido())
{
    preparaCds(SqlRel, DspRel, CdsRel, dm);
    preparaCds(SqlAtivo, DspAtivo, CdsAtivo, dm);
    preparaCds(SqlPassivo, DspPassivo, CdsPassivo, dm);
    preparaCds(SqlSuperavit, DspSuperavit, CdsSuperavit, dm);
    adicionaPipeline(QStringLiteral("PipeRel"), CdsRel);
    adicionaPipeline(pipeAtivo, CdsAtivo);
    adicionaPipeline(pipePassivo, CdsPassivo);
    adicionaPipeline(pipeSuperavit, CdsSuperavit);
    rotuloDataRef = QStringLiteral("DtFinal2");
    soCentroDireita = true;
    // Each source's page shows its own balances, obligations and totals.
    Relatorio.hooks().addBeforePrint(QStringLiteral("FiltraFonte"), [this](platform::report::PrintContext &contexto) {
        filtraFonte(contexto.value(QStringLiteral("PipeRel"), QStringLiteral("FONTE")).toString());
    });
}

QString TdmModelo09_D285::titulo() const
{
    if (parametros.Delib == u"285_2022")
        return QStringLiteral("MODELO 1 - BALANCETE CONTÁBIL DE VERIFICAÇÃO EM 31/12/")
            + QString::number(exercicio(dm));
    if (exercicio(dm) == 2021)
        return QStringLiteral("MODELO 9 - BALANCETE CONTÁBIL");
    return QStringLiteral("QUADRO B - MODELO 9 - BALANCETE CONTÁBIL");
}

QString TdmModelo09_D285::fonte(const QString &alias) const
{
    return alias + (exercicio(dm) >= 2024 ? QStringLiteral(".FONTE_STN") : QStringLiteral(".FONCODIGO"));
}

QString TdmModelo09_D285::fonteEmpenho() const
{
    return exercicio(dm) >= 2024 ? QStringLiteral("COALESCE(A.FONTE_STN, DESDIS.FONTE_STN)")
                                 : QStringLiteral("COALESCE(A.FRC, DESDIS.FONCODIGO)");
}

namespace {

// The bank balances per source and court account code, groups not summed.
QString corpoAtivo(core::Tdm &dm, const QString &fonteD, const QString &e, const QString &f)
{
    return QStringLiteral("SELECT CAST(COALESCE(%1, '-1') AS VARCHAR(10)) AS FONTE, "
                          "CAST(D.BALCO_KAVO AS VARCHAR(30)) AS BALCO, "
                          "SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS ATIVO "
                          "FROM DESCON_DETALHE D JOIN DESCON ON DESCON.PK_DESCON = D.FK_DESCON%2 "
                          "JOIN ORDCAI O ON O.FK_DESCON_DETALHE = D.PK_DESCON_DETALHE%3 "
                          "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA%4 "
                          "WHERE O.DTLAN <= '%5'%6%7 GROUP BY 1, 2")
        .arg(fonteD, infra::sameDatabase(dm, QStringLiteral("DESCON"), QStringLiteral("D")),
            infra::sameDatabase(dm, QStringLiteral("O"), QStringLiteral("D")),
            infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("DESCON")), f, e,
            infra::databaseFilter(dm, QStringLiteral("D")));
}

} // namespace

QString TdmModelo09_D285::sqlAtivo() const
{
    return corpoAtivo(dm, fonte(QStringLiteral("D")), filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp),
               dataSQL(parametros.DtFim))
        + QStringLiteral(" HAVING SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) <> 0 ORDER BY 1, 2");
}

namespace {

// The obligations, one row per commitment part or extra-budget record: TIPO, FONTE, BALCO, TIPONOME and the five
// amounts. A commitment's unliquidated and liquidated parts are reported each under its own kind.
QString corpoPassivo(core::Tdm &dm, const QString &fonteEmpenho, const QString &fonteExtra, const QString &e,
    const QString &i, const QString &f)
{
    const QString valor = QStringLiteral("CAST(%1 AS NUMERIC(18,2))");
    const QString zero = valor.arg(0);
    const QString orcamento = QStringLiteral("DESDIS.EXTRA = 'N'");
    const QString balco
        = QStringLiteral("CAST(IIF(COALESCE(NULLIF(TRIM(DESDIS.BALCO_KAVO), ''), "
                         "NULLIF(TRIM(A.BALCO_CREDITO), ''), NULLIF(TRIM(A.BALCO_DEBITO), '')) "
                         "STARTING WITH '1', '211110101', COALESCE(NULLIF(TRIM(DESDIS.BALCO_KAVO), ''), "
                         "NULLIF(TRIM(A.BALCO_CREDITO), ''), NULLIF(TRIM(A.BALCO_DEBITO), ''))) "
                         "AS VARCHAR(30))");
    const QString empenhos = QStringLiteral(
        "FROM CALCULA_APAGAR('%1') C JOIN DESPES A ON A.PK_DESPES = C.PK_DESPES%2 "
        "JOIN DESDIS ON DESDIS.PK_DESDIS = A.FK_DESDIS%3 JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESDIS.EMPRESA%4 "
        "WHERE (DESDIS.EXTRA = 'N' OR (DESDIS.EXTRA = 'S' AND DESDIS.BALCO STARTING WITH '3211'))%5%6")
                                 .arg(f, infra::sameDatabase(dm, QStringLiteral("A"), QStringLiteral("C")),
                                     infra::sameDatabase(dm, QStringLiteral("DESDIS"), QStringLiteral("A")),
                                     infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("DESDIS")), e,
                                     infra::databaseFilter(dm, QStringLiteral("C")));
    const QString fonte = QStringLiteral("CAST(COALESCE(%1, '-1') AS VARCHAR(10))");
    // The procedure's rows are the balance of the record in the session's database: all of them are summed.
    const QString saldoExtra = QStringLiteral("COALESCE((SELECT SUM(SX.SALDO) FROM SALDO_EXTRA_DATA_FICHA("
                                              "DESDIS.FICHA_EXTRA, DESDIS.EMPRESA, '%1', '%2') SX), 0)")
                                   .arg(i, f);
    QStringList partes;
    partes << QStringLiteral(
        "SELECT IIF(%1, 3, 5) AS TIPO, %2 AS FONTE, %3 AS BALCO, "
        "CAST(TRIM(IIF(%1, 'EMPENHOS DO EXERCÍCIO NÃO LIQUIDADOS', 'RESTOS A PAGAR NÃO PROCESSADOS')) "
        "AS VARCHAR(60)) AS TIPONOME, %4 AS EXTRA, %5 AS RP_ALIQUIDAR, %4 AS RP_LIQUIDADO, "
        "%6 AS A_LIQUIDAR, %4 AS LIQUIDADO %7 AND C.NPROCESSADO <> 0")
                  .arg(orcamento, fonte.arg(fonteEmpenho), balco, zero,
                      valor.arg(QStringLiteral("IIF(%1, 0, C.NPROCESSADO)").arg(orcamento)),
                      valor.arg(QStringLiteral("IIF(%1, C.NPROCESSADO, 0)").arg(orcamento)), empenhos);
    partes << QStringLiteral("SELECT IIF(%1, 4, 6), %2, %3, "
                             "CAST(TRIM(IIF(%1, 'EMPENHOS DO EXERCÍCIO LIQUIDADOS', 'RESTOS A PAGAR PROCESSADOS')) "
                             "AS VARCHAR(60)), %4, %4, %5, %4, %6 %7 AND C.PROCESSADO <> 0")
                  .arg(orcamento, fonte.arg(fonteEmpenho), balco, zero,
                      valor.arg(QStringLiteral("IIF(%1, 0, C.PROCESSADO)").arg(orcamento)),
                      valor.arg(QStringLiteral("IIF(%1, C.PROCESSADO, 0)").arg(orcamento)), empenhos);
    partes << QStringLiteral(
        "SELECT IIF(EXTRA.BALCO_KAVO STARTING WITH '2188', 1, 2), %1, "
        "CAST(EXTRA.BALCO_KAVO AS VARCHAR(30)), "
        "CAST(TRIM(IIF(EXTRA.BALCO_KAVO STARTING WITH '2188', 'CONSIGNAÇÕES', 'CRÉDITOS A RECEBER')) "
        "AS VARCHAR(60)), %2, %3, %3, %3, %3 "
        "FROM DESDIS JOIN EXTRA ON EXTRA.PK_EXTRA = DESDIS.FK_EXTRA "
        "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESDIS.EMPRESA%4 "
        "WHERE (EXTRA.BALCO_KAVO STARTING WITH '2188' OR EXTRA.BALCO_KAVO STARTING WITH '113')%5%6")
                  .arg(fonte.arg(fonteExtra), valor.arg(saldoExtra), zero,
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("DESDIS")), e,
                      infra::databaseFilter(dm, QStringLiteral("DESDIS")));
    return partes.join(QStringLiteral(" UNION ALL "));
}

const QString somaObrigacoes = QStringLiteral("SUM(EXTRA + RP_ALIQUIDAR + RP_LIQUIDADO + A_LIQUIDAR + LIQUIDADO)");

} // namespace

QString TdmModelo09_D285::sqlPassivo() const
{
    return QStringLiteral("SELECT TIPO, FONTE, BALCO, TIPONOME, %1 AS PASSIVO FROM (%2) FIN "
                          "GROUP BY TIPO, FONTE, BALCO, TIPONOME HAVING %1 <> 0 ORDER BY 2, 1, 3")
        .arg(somaObrigacoes,
            corpoPassivo(dm, fonteEmpenho(), fonte(QStringLiteral("EXTRA")),
                filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp), dataSQL(parametros.DtInicio),
                dataSQL(parametros.DtFim)));
}

QString TdmModelo09_D285::sqlSuperavit() const
{
    const QString e = filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp);
    // The obligations' total never exceeds the assets' by what the two "TOTAL" lines show: both print the
    // assets, and the surplus (negative: a deficit) is what the assets leave over the obligations.
    return QStringLiteral("SELECT FONTE, SUM(SALDO) AS ATIVO, SUM(SALDO) AS PASSIVO, "
                          "SUM(SALDO) - SUM(OBRIGACOES) AS SUPERAVIT FROM ("
                          "SELECT FONTE, ATIVO AS SALDO, CAST(0 AS NUMERIC(18,2)) AS OBRIGACOES FROM (%1) ATV "
                          "UNION ALL SELECT FONTE, CAST(0 AS NUMERIC(18,2)), "
                          "EXTRA + RP_ALIQUIDAR + RP_LIQUIDADO + A_LIQUIDAR + LIQUIDADO FROM (%2) FIN) T "
                          "GROUP BY FONTE ORDER BY FONTE")
        .arg(corpoAtivo(dm, fonte(QStringLiteral("D")), e, dataSQL(parametros.DtFim)),
            corpoPassivo(dm, fonteEmpenho(), fonte(QStringLiteral("EXTRA")), e, dataSQL(parametros.DtInicio),
                dataSQL(parametros.DtFim)));
}

QString TdmModelo09_D285::sqlFontes() const
{
    const QString e = filtroEntidade(QStringLiteral("ENT"), parametros.CodEmp);
    const QString periodo
        = QStringLiteral(" BETWEEN '%1' AND '%2'").arg(dataSQL(parametros.DtInicio), dataSQL(parametros.DtFim));
    const QString fonteDe = QStringLiteral("CAST(COALESCE(%1, '-1') AS VARCHAR(10)) AS FONTE");
    QStringList partes;
    partes << QStringLiteral("SELECT DISTINCT %1, DESCON.CONTAC FROM CONDIA_KAVO A "
                             "JOIN CONPLA_KAVO B ON B.BALCO = A.BALCO%2 JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.UG%3 "
                             "LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD%4 "
                             "LEFT JOIN DESCON ON DESCON.PK_DESCON = DD.FK_DESCON%5 "
                             "WHERE (A.BALCO STARTING WITH '1' OR A.BALCO STARTING WITH '2') "
                             "AND COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) = 'F' AND A.DATAE%6%7%8")
                  .arg(fonteDe.arg(fonte(QStringLiteral("A"))),
                      infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("DD"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("DESCON"), QStringLiteral("DD")), periodo, e,
                      infra::databaseFilter(dm, QStringLiteral("A")));
    partes << QStringLiteral("SELECT DISTINCT %1, DESCON.CONTAC FROM ORDCAI O "
                             "JOIN DESCON_DETALHE A ON A.CONTA = O.CONTA AND A.CONTAD = O.CONTAD%2 "
                             "JOIN DESCON ON DESCON.PK_DESCON = A.FK_DESCON%3 "
                             "JOIN CONPLA_KAVO B ON B.BALCO = A.BALCO_KAVO%4 "
                             "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA%5 WHERE O.DTLAN%6%7%8")
                  .arg(fonteDe.arg(fonte(QStringLiteral("A"))),
                      infra::sameDatabase(dm, QStringLiteral("A"), QStringLiteral("O")),
                      infra::sameDatabase(dm, QStringLiteral("DESCON"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A")),
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("DESCON")), periodo, e,
                      infra::databaseFilter(dm, QStringLiteral("O")));
    partes << QStringLiteral("SELECT DISTINCT %1, DESCON.CONTAC FROM ORDCAI O "
                             "JOIN ORDCRE OC ON OC.ORDCRE = O.ORDCRE%2 JOIN RECEIT R ON R.FK_ORDCRE = OC.PK_ORDCRE "
                             "JOIN RECDIS RF ON RF.FICHA = R.FICHA%3 JOIN EXTRA EX ON EX.EXTRA = RF.FICHA_EXTRA%4 "
                             "JOIN TABEMPRESA ENT ON ENT.EMPRESA = EX.EMPRESA%5 "
                             "JOIN CONPLA_KAVO CP ON CP.BALCO = EX.BALCO_KAVO%6 "
                             "LEFT JOIN DESCON_DETALHE DD ON DD.CONTA = O.CONTA AND DD.CONTAD = O.CONTAD%7 "
                             "LEFT JOIN DESCON ON DESCON.PK_DESCON = DD.FK_DESCON%8 WHERE O.DTLAN%9%10%11")
                  .arg(fonteDe.arg(fonte(QStringLiteral("RF"))),
                      infra::sameDatabase(dm, QStringLiteral("OC"), QStringLiteral("O")),
                      infra::sameDatabase(dm, QStringLiteral("RF"), QStringLiteral("R")),
                      infra::sameDatabase(dm, QStringLiteral("EX"), QStringLiteral("RF")),
                      infra::sameDatabase(dm, QStringLiteral("ENT"), QStringLiteral("EX")),
                      infra::sameDatabase(dm, QStringLiteral("CP"), QStringLiteral("EX")),
                      infra::sameDatabase(dm, QStringLiteral("DD"), QStringLiteral("O")),
                      infra::sameDatabase(dm, QStringLiteral("DESCON"), QStringLiteral("DD")), periodo, e)
                  .arg(infra::databaseFilter(dm, QStringLiteral("O")));
    return QStringLiteral("SELECT T.FONTE, COALESCE(CAST(SUBSTRING(LIST(DISTINCT T.CONTAC, ', ') FROM 1 FOR 5000) "
                          "AS VARCHAR(5000)), 'NÃO DEFINIDO') AS CONTAS FROM (%1) T GROUP BY T.FONTE ORDER BY T.FONTE")
        .arg(partes.join(QStringLiteral(" UNION ")));
}

void TdmModelo09_D285::abreDados()
{
    CdsAtivo.setCommandText(sqlAtivo());
    abre(CdsAtivo);
    CdsPassivo.setCommandText(sqlPassivo());
    abre(CdsPassivo);
    CdsSuperavit.setCommandText(sqlSuperavit());
    abre(CdsSuperavit);
    CdsRel.setCommandText(sqlFontes());
    abre(CdsRel);
    // A source with movements but neither balance nor obligations still totals 0,00 on its page.
    QSet<QString> comTotais;
    for (int i = 0; i < CdsSuperavit.fieldCount(); ++i)
        CdsSuperavit.field(i).setReadOnly(false);
    for (CdsSuperavit.first(); !CdsSuperavit.eof(); CdsSuperavit.next())
        comTotais.insert(CdsSuperavit.fieldValue(QStringLiteral("FONTE")).toString());
    for (CdsRel.first(); !CdsRel.eof(); CdsRel.next()) {
        const QString f = CdsRel.fieldValue(QStringLiteral("FONTE")).toString();
        if (!comTotais.contains(f)) {
            CdsSuperavit.appendRecord({ f, platform::data::Decimal { 0, 2 }, platform::data::Decimal { 0, 2 },
                platform::data::Decimal { 0, 2 } });
            comTotais.insert(f);
        }
    }
    CdsRel.first();
}

void TdmModelo09_D285::filtraFonte(const QString &fonte)
{
    // The balances and obligations are linked to the source by their subreports; the totals are read from the
    // source's own row.
    if (fonte.trimmed().isEmpty()) {
        CdsSuperavit.setFiltered(false);
        return;
    }
    CdsSuperavit.setFilterText(QStringLiteral("FONTE = ") + literal(fonte));
    CdsSuperavit.setFiltered(true);
}

void TdmModelo09_D285::fechaDadosModelo()
{
    filtraFonte(QString());
    CdsRel.close();
    CdsAtivo.close();
    CdsPassivo.close();
    CdsSuperavit.close();
}

Layout TdmModelo09_D285::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.pipeline = QStringLiteral("PipeRel");
    l.page.size = { 210, 297 };
    const double largura = 210 - 2 * 6.35;
    const double metade = largura / 2;
    const double wValor = 32;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    l.pageHeader.height = 30;
    l.pageHeader.components = cabecalhoPadrao(largura);

    Group fonte;
    fonte.name = QStringLiteral("GrupoFonte");
    fonte.field = QStringLiteral("FONTE");
    fonte.newPage = true;
    fonte.reprintHeader = true; // a source that runs onto another page is named and headed there too
    fonte.beforePrint = QStringLiteral("FiltraFonte");
    QList<Component> &h = fonte.header.components;
    h << rotulo(QStringLiteral("lblFonteRot"), QStringLiteral("Fonte de Recursos:"), { 0, 0, 30, 4 }, 8, true)
      << campo(QStringLiteral("dbFonte"), {}, QStringLiteral("FONTE"), { 30, 0, 60, 4 })
      << rotulo(QStringLiteral("lblContasRot"), QStringLiteral("Contas Vinculadas:"), { 0, 5, 30, 4 }, 8, true);
    Component contas = campo(QStringLiteral("dbContas"), {}, QStringLiteral("CONTAS"), { 30, 5, largura - 30, 4 });
    contas.type = ComponentType::Memo;
    contas.wordWrap = true;
    contas.stretch = true;
    h << contas;
    const double t = 11;
    h << linha(QStringLiteral("ppLineTopo"), { 0, t, largura, 0 })
      << rotulo(QStringLiteral("lblAtivoFin"), QStringLiteral("ATIVO FINANCEIRO"), { 0, t + 1, metade, 4 }, 9, true,
             Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblPassivoFin"), QStringLiteral("PASSIVO FINANCEIRO"), { metade, t + 1, metade, 4 }, 9,
             true, Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblDisponib"), QStringLiteral("DISPONIBILIDADES (2)"),
             { 1, t + 6, metade - wValor - 2, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresA"), QStringLiteral("VALORES"), { metade - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << rotulo(QStringLiteral("lblObrigacoes"), QStringLiteral("OBRIGAÇÕES (3)"),
             { metade + 1, t + 6, metade - wValor - 2, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresP"), QStringLiteral("VALORES"), { largura - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << linha(QStringLiteral("ppLineTitulos"), { 0, t + 11, largura, 0 })
      << linha(QStringLiteral("ppLineMeio"), { metade, t, 0, 11 }, platform::report::LinePosition::Left);
    fonte.header.height = t + 12;

    // The balances beside the obligations, each list as long as it is.
    auto ativo = std::make_shared<Layout>();
    ativo->name = QStringLiteral("SubAtivo");
    ativo->pipeline = pipeAtivo;
    ativo->detail.height = 4.5;
    ativo->detail.components
        = { campo(QStringLiteral("dbBalcoAtivo"), {}, QStringLiteral("BALCO"), { 1, 0.3, metade - wValor - 2, 4 }),
              campo(QStringLiteral("dbAtivo"), {}, QStringLiteral("ATIVO"), { metade - wValor - 1, 0.3, wValor, 4 },
                  mascaraValor, direita) };
    auto passivo = std::make_shared<Layout>();
    passivo->name = QStringLiteral("SubPassivo");
    passivo->pipeline = pipePassivo;
    Group tipo;
    tipo.name = QStringLiteral("GrupoTipo");
    tipo.field = QStringLiteral("TIPO");
    tipo.header.height = 5;
    tipo.header.components = {
        negrito(
            campo(QStringLiteral("dbTipoNome"), {}, QStringLiteral("TIPONOME"), { 1, 0.5, metade - wValor - 2, 4 })),
        soma(QStringLiteral("vTotTipo"), QStringLiteral("PASSIVO"), { metade - wValor - 1, 0.5, wValor, 4 }, tipo.name)
    };
    passivo->groups = { tipo };
    passivo->detail.height = 4.5;
    passivo->detail.components
        = { campo(QStringLiteral("dbBalcoPassivo"), {}, QStringLiteral("BALCO"), { 4, 0.3, metade - wValor - 5, 4 }),
              campo(QStringLiteral("dbPassivo"), {}, QStringLiteral("PASSIVO"), { metade - wValor - 1, 0.3, wValor, 4 },
                  mascaraValor, direita) };
    Component subAtivo;
    subAtivo.type = ComponentType::Subreport;
    subAtivo.name = QStringLiteral("ppSubAtivo");
    subAtivo.rect = { 0, 0, metade, 4 };
    subAtivo.subreport = ativo;
    subAtivo.masterField = QStringLiteral("FONTE");
    subAtivo.linkField = QStringLiteral("FONTE");
    Component subPassivo = subAtivo;
    subPassivo.name = QStringLiteral("ppSubPassivo");
    subPassivo.rect = { metade, 0, metade, 4 };
    subPassivo.subreport = passivo;
    l.detail.height = 0.1;
    l.detail.components = { subAtivo, subPassivo };

    QList<Component> &r = fonte.footer.components;
    r << linha(QStringLiteral("ppLineTotais"), { 0, 1, largura, 0 })
      << rotulo(QStringLiteral("lblTotalAtivo"), QStringLiteral("TOTAL:"), { 1, 2, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbTotalAtivo"), pipeSuperavit, QStringLiteral("ATIVO"),
             { metade - wValor - 1, 2, wValor, 4 }, mascaraValor, direita))
      << rotulo(QStringLiteral("lblTotalPassivo"), QStringLiteral("TOTAL:"), { metade + 1, 2, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbTotalPassivo"), pipeSuperavit, QStringLiteral("PASSIVO"),
             { largura - wValor - 1, 2, wValor, 4 }, mascaraValor, direita))
      << rotulo(QStringLiteral("lblSuperavit"), QStringLiteral("SUPERÁVIT:"), { metade + 1, 7, 30, 4 }, 8, true)
      << negrito(campo(QStringLiteral("dbSuperavit"), pipeSuperavit, QStringLiteral("SUPERAVIT"),
             { largura - wValor - 1, 7, wValor, 4 }, mascaraValor, direita));
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 14, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    r << memo;
    fonte.footer.height = 24 + blocoAssinaturas(r, 24, largura);
    renomeia(r, QStringLiteral("ppDtFinal2"), QStringLiteral("DtFinal2"));
    // Only the centre and right signatures of the definition print here.
    for (Component &c : r) {
        if (c.name == u"ppRegionESQ2")
            c.visible = false;
    }
    l.groups = { fonte };
    return l;
}

} // namespace reports::d285

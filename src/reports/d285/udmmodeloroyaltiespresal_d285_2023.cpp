#include "udmmodeloroyaltiespresal_d285_2023.h"

#include "core/data/empenho.h"
#include "core/data/sqlslots.h"
#include "d285comum.h"
#include "reports/infra/databasenumber.h"

#include "core/data/basedados.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;

using platform::data::FieldType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

const QString saude = QStringLiteral("Aplicação de Recursos (Royalties Pré-Sal) na Saúde");
const QString educacao = QStringLiteral("Aplicação de Recursos (Royalties Pré-Sal) na Educação");

struct LinhaDespesa
{
    int GRUPO;
    int GRUPO2;
    QString DESCRICAO;
    QString DESCRICAO2;
    QString fonte;
    // "1": personnel only; "N": every other group; empty: no restriction.
    QString natureza;
};

const QList<LinhaDespesa> &linhasDespesa()
{
    static const QList<LinhaDespesa> linhas {
        { 1, 10, saude, QStringLiteral("Pessoal"), QStringLiteral("635"), QStringLiteral("1") },
        { 1, 11, saude, QStringLiteral("Outras"), QStringLiteral("635"), QStringLiteral("N") },
        { 1, 12, saude, QStringLiteral("Total"), QStringLiteral("635"), QString() },
        { 2, 13, educacao, QStringLiteral("Pessoal"), QStringLiteral("573"), QStringLiteral("1") },
        { 2, 14, educacao, QStringLiteral("Outras"), QStringLiteral("573"), QStringLiteral("N") },
        { 2, 15, educacao, QStringLiteral("Total"), QStringLiteral("573"), QString() },
    };
    return linhas;
}

} // namespace

TdmRecursosRoyaltiesPreSal_D285_2023::TdmRecursosRoyaltiesPreSal_D285_2023(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmRecursosRoyalties_D285_SAL2023"), layoutEmbutido())
{
    Relatorio.setName(QStringLiteral("RelatorioPreSal"));
    SqlRel.setConnection(&dm.Conexao);
    DspRel.setAllowCommandText(true);
    CdsRel.setProvider(&DspRel);
    CdsDespesaPreSal.fieldDefs() = { campoDef(QStringLiteral("GRUPO"), FieldType::Integer),
        campoDef(QStringLiteral("GRUPO2"), FieldType::Integer),
        campoDef(QStringLiteral("DESCRICAO"), FieldType::String, 100),
        campoDef(QStringLiteral("DESCRICAO2"), FieldType::String, 100),
        campoDef(QStringLiteral("EMPENHADO"), FieldType::Currency),
        campoDef(QStringLiteral("LIQUIDADO"), FieldType::Currency),
        campoDef(QStringLiteral("PAGO"), FieldType::Currency) };
    CdsReceitaPreSal.fieldDefs() = { campoDef(QStringLiteral("GRUPO"), FieldType::Integer),
        campoDef(QStringLiteral("DESCRICAO"), FieldType::String, 100),
        campoDef(QStringLiteral("VALOR_RECEBIDO"), FieldType::Currency) };
    adicionaPipeline(QStringLiteral("PipeDespesaPreSal"), CdsDespesaPreSal);
    adicionaPipeline(QStringLiteral("PipeReceitaPreSal"), CdsReceitaPreSal);
    rotuloDataRef = QStringLiteral("DtFinal2");
    rotuloAssinaturaFixa = QStringLiteral("ppRgAssinaturasSAL");
    // Empty until a print fills them: the layout designer sees their fields.
    MontaDespesaPreSal();
    MontaReceitaPreSal();
}

QString TdmRecursosRoyaltiesPreSal_D285_2023::titulo() const
{
    return QStringLiteral("MODELO 6 - DEMONSTRATIVO DE APLICAÇÃO DE RECURSOS DOS ROYALTIES PRÉ-SAL");
}

void TdmRecursosRoyaltiesPreSal_D285_2023::MontaDespesaPreSal()
{
    CdsDespesaPreSal.close();
    CdsDespesaPreSal.createDataset();
}

void TdmRecursosRoyaltiesPreSal_D285_2023::MontaReceitaPreSal()
{
    CdsReceitaPreSal.close();
    CdsReceitaPreSal.createDataset();
}

QStringList TdmRecursosRoyaltiesPreSal_D285_2023::sqlDespesa(int GRUPO2) const
{
    const LinhaDespesa *linha = nullptr;
    for (const LinhaDespesa &l : linhasDespesa()) {
        if (l.GRUPO2 == GRUPO2)
            linha = &l;
    }
    if (!linha)
        return {};
    QString condicoes = QStringLiteral(" B.EXTRA = 'N' AND SUBSTRING(COALESCE(A.FONTE_STN, B.FONTE_STN) FROM 3 FOR 3) "
                                       "= '%1'")
                            .arg(linha->fonte);
    if (linha->natureza == u"1")
        condicoes += QStringLiteral(" AND B.GRUPO = '1'");
    else if (linha->natureza == u"N")
        condicoes += QStringLiteral(" AND COALESCE(B.GRUPO, '') <> '1'");
    condicoes += filtroEntidade(QStringLiteral("B"), parametros.CodEmp);
    const core::PeriodFilter periodo = parametros.periodo();
    const QString despesa = QStringLiteral("JOIN DESDIS B ON B.FICHA = A.FICHA")
        + infra::sameDatabase(dm, QStringLiteral("B"), QStringLiteral("A"));
    return {
        QStringLiteral("SELECT COALESCE(SUM(A.VADEM), 0) AS VALOR FROM DESPES A %1 WHERE%2 AND %3%4")
            .arg(despesa, condicoes, periodo.between(QStringLiteral("A.DATAE")),
                infra::databaseFilter(dm, QStringLiteral("A"))),
        QStringLiteral("SELECT COALESCE(SUM(V.VADEM), 0) AS VALOR FROM VIEWLIQ V JOIN DESPES A ON %1 "
                       "%2 WHERE%3 AND %4%5")
            .arg(core::primeiraLinhaEmpenho(QStringLiteral("A"), QStringLiteral("V")), despesa, condicoes,
                periodo.between(QStringLiteral("V.DATAE")), infra::databaseFilter(dm, QStringLiteral("V"))),
        core::fillSlots(u"SELECT COALESCE(SUM(VP.VAPAG), 0) AS VALOR FROM VIEWVAPAG VP "
                        "JOIN DESSUB P ON P.PKEMP = VP.PKEMP AND P.NUMSUB = VP.NUMSUB{db_P} "
                        "JOIN VIEWLIQ V ON V.PKEMP = P.PKEMP AND V.NUMSUB = P.NUMLIQ{db_V} "
                        "JOIN DESPES A ON {commitment} {allocation} WHERE{condition} AND {period}{database}",
            { { u"db_P", sameDatabase(dm, u"P"_s, u"VP"_s) }, { u"db_V", sameDatabase(dm, u"V"_s, u"P"_s) },
                { u"commitment", core::primeiraLinhaEmpenho(QStringLiteral("A"), QStringLiteral("V")) },
                { u"allocation", despesa }, { u"condition", condicoes }, { u"period", periodo.between(u"VP.DTPAG"_s) },
                { u"database", infra::databaseFilter(dm, QStringLiteral("A")) } }),
    };
}

QString TdmRecursosRoyaltiesPreSal_D285_2023::sqlReceita() const
{
    const QString db = infra::databaseFilter(dm, QStringLiteral("A"));
    return QStringLiteral("SELECT COALESCE(SUM(A.VAREC), 0) AS VALOR FROM RECEIT A JOIN RECDIS R ON R.PK_RECDIS = "
                          "A.FK_FICHA%1 WHERE R.EXTRA = 'N' AND (R.FONTE_STN CONTAINING '573' OR R.FONTE_STN "
                          "CONTAINING '635')%2 AND %3%4")
        .arg(infra::sameDatabase(dm, QStringLiteral("R"), QStringLiteral("A")),
            filtroEntidade(QStringLiteral("R"), parametros.CodEmp),
            parametros.periodo().between(QStringLiteral("A.DTREC")), db);
}

platform::data::Value TdmRecursosRoyaltiesPreSal_D285_2023::valor(const QString &sql)
{
    CdsRel.close();
    CdsRel.setCommandText(sql);
    parametros.periodo().bind(CdsRel.params());
    CdsRel.open();
    const platform::data::Value v = CdsRel.fieldValue(QStringLiteral("VALOR"));
    CdsRel.close();
    return v.isNull() ? platform::data::Value(0) : v;
}

void TdmRecursosRoyaltiesPreSal_D285_2023::abreDados()
{
    parametros.DtInicioPontos = dataSQL(parametros.DtInicio);
    parametros.DtFimPontos = dataSQL(parametros.DtFim);
    MontaDespesaPreSal();
    for (const LinhaDespesa &l : linhasDespesa()) {
        const QStringList sql = sqlDespesa(l.GRUPO2);
        CdsDespesaPreSal.appendRecord(
            { l.GRUPO, l.GRUPO2, l.DESCRICAO, l.DESCRICAO2, valor(sql.at(0)), valor(sql.at(1)), valor(sql.at(2)) });
    }
    CdsDespesaPreSal.setIndexFieldNames(QStringLiteral("GRUPO;GRUPO2"));
    CdsDespesaPreSal.first();
    MontaReceitaPreSal();
    CdsReceitaPreSal.appendRecord(
        { 1, QStringLiteral("VALOR RECEBIDO EM ") + (dm.CadCli ? dm.CadCli->Exercicio() : parametros.DtFim.right(4)),
            valor(sqlReceita()) });
    CdsReceitaPreSal.first();
}

void TdmRecursosRoyaltiesPreSal_D285_2023::fechaDadosModelo()
{
    CdsRel.close();
    CdsDespesaPreSal.close();
    CdsReceitaPreSal.close();
}

Layout TdmRecursosRoyaltiesPreSal_D285_2023::layoutEmbutido()
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("RelatorioPreSal");
    l.pipeline = QStringLiteral("PipeReceitaPreSal");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    l.pageHeader.height = 30;
    l.pageHeader.components = cabecalhoPadrao(largura);

    // The receipt, framed, and under it the expenditure by area.
    Component moldura;
    moldura.type = ComponentType::Shape;
    moldura.name = QStringLiteral("ppShapeRecebido");
    moldura.rect = { 0, 1, largura, 7 };
    l.detail.components.append(moldura);
    l.detail.components.append(campo(QStringLiteral("dbDescricaoRecebido"), QStringLiteral("PipeReceitaPreSal"),
        QStringLiteral("DESCRICAO"), { 2, 2.5, 150, 4 }));
    l.detail.components.append(
        rotulo(QStringLiteral("lblValorRecebido"), QStringLiteral("Valor R$"), { largura - 80, 2.5, 20, 4 }, 8, true));
    l.detail.components.append(campo(QStringLiteral("dbValorRecebido"), QStringLiteral("PipeReceitaPreSal"),
        QStringLiteral("VALOR_RECEBIDO"), { largura - 60, 2.5, 58, 4 }, infra::moneyMask, direita));

    const double wDesc = largura - 3 * 55;
    Layout sub;
    sub.name = QStringLiteral("sbDespesaPreSal");
    sub.pipeline = QStringLiteral("PipeDespesaPreSal");
    sub.title.height = 8;
    const QStringList titulos { QStringLiteral("DESPESA EMPENHADA"), QStringLiteral("DESPESA LIQUIDADA"),
        QStringLiteral("DESPESA PAGA") };
    sub.title.components.append(
        rotulo(QStringLiteral("lblDespesas"), QStringLiteral("DESPESAS"), { 2, 2, wDesc - 4, 5 }, 9, true));
    for (int i = 0; i < 3; ++i)
        sub.title.components.append(rotulo(QStringLiteral("lblTitDespesa%1").arg(i + 1), titulos[i],
            { wDesc + i * 55, 2, 53, 5 }, 9, true, Qt::AlignRight | Qt::AlignVCenter));
    sub.title.components.append(linha(QStringLiteral("ppLineTitDespesa"), { 0, 7.5, largura, 0 }));
    platform::report::Group grupo;
    grupo.name = QStringLiteral("GrupoArea");
    grupo.field = QStringLiteral("GRUPO");
    grupo.header.type = platform::report::BandType::GroupHeader;
    grupo.header.height = 6;
    grupo.header.components.append(
        campo(QStringLiteral("dbDescricaoArea"), {}, QStringLiteral("DESCRICAO"), { 2, 1, wDesc + 100, 4.5 }));
    grupo.header.components.last().font.bold = true;
    grupo.footer.type = platform::report::BandType::GroupFooter;
    sub.groups.append(grupo);
    sub.detail.height = 5;
    sub.detail.components.append(
        campo(QStringLiteral("dbDescricao2"), {}, QStringLiteral("DESCRICAO2"), { 8, 0.5, wDesc - 10, 4 }));
    const QStringList campos { QStringLiteral("EMPENHADO"), QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO") };
    for (int i = 0; i < 3; ++i)
        sub.detail.components.append(campo(QStringLiteral("db") + campos[i], {}, campos[i],
            { wDesc + i * 55, 0.5, 53, 4 }, infra::moneyMask, direita));
    sub.summary.height = 1;
    sub.summary.components.append(linha(QStringLiteral("ppLineFimDespesa"), { 0, 0.5, largura, 0 }));
    Component subreport;
    subreport.type = ComponentType::Subreport;
    subreport.name = QStringLiteral("sbDespesaPreSal");
    subreport.rect = { 0, 10, largura, 10 };
    subreport.subreport = std::make_shared<const Layout>(sub);
    l.detail.components.append(subreport);
    l.detail.height = 21;

    QList<Component> &s = l.summary.components;
    Component memo
        = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 4, largura, 8 }, 9, false, Qt::AlignHCenter | Qt::AlignTop);
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    const double altura = blocoAssinaturas(s, 14, largura);
    renomeiaComponente(s, QStringLiteral("ppDtFinal2"), QStringLiteral("DtFinal2"));
    renomeiaComponente(s, QStringLiteral("ppRgAssinaturas"), QStringLiteral("ppRgAssinaturasSAL"));
    l.summary.height = 14 + altura;
    return l;
}

} // namespace reports::d285

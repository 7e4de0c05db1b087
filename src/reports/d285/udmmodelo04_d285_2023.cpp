#include "udmmodelo04_d285_2023.h"

#include "balancetes285.h"
#include "core/data/sqlslots.h"
#include "reports/infra/databasenumber.h"

#include "core/config/configuracao.h"
#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "core/data/xmlforfiles.h"
#include "platform/data/clientdataset.h"
#include "platform/report/displayformat.h"
#include "reports/infra/moneymask.h"

using namespace Qt::StringLiterals;

namespace reports::d285 {

using namespace infra;
using namespace balancetes;

using platform::data::Currency;
using platform::data::FieldDef;
using platform::data::FieldType;
using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

const QString incompleto = QStringLiteral("Cadastro de Aplicação de Recursos de Cessão Onerosa Incompleto!");

// The groups of obligations in print order.
const QList<QPair<int, QString>> gruposPassivo {
    { 1, QStringLiteral("RESTOS A PAGAR DE EXERCÍCIOS ANTERIORES") },
    { 2, QStringLiteral("CONSIGNAÇÕES") },
    { 3, QStringLiteral("RESTOS A PAGAR PROCESSADOS DO EXERCÍCIO") },
    { 4, QStringLiteral("RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO") },
    { 5, QStringLiteral("OUTRAS OBRIGAÇÕES") },
};

// The areas' check labels (label, text), in area order.
const QList<QPair<QString, QString>> rotulosArea {
    { QStringLiteral("lblMDE"), QStringLiteral("Educação MDE") },
    { QStringLiteral("lblFUNDEB"), QStringLiteral("Fundeb") },
    { QStringLiteral("lblSaude"), QStringLiteral("Saúde") },
    { QStringLiteral("lbl12858_Educacao"), QStringLiteral("Educação Lei 12.858/13") },
    { QStringLiteral("lbl12858_Saude"), QStringLiteral("Saúde Lei 12.858/13") },
    { QStringLiteral("lbl13885"), QStringLiteral("Lei 13.885/19") },
};

} // namespace

const QList<QPair<QString, QString>> &areaLabels()
{
    return rotulosArea;
}

QString nomeArea(int area)
{
    return area >= 0 && area < rotulosArea.size() ? rotulosArea[area].second : QString();
}

QString arquivoCadastroCessaoOnerosa()
{
    return QStringLiteral("CAD_CESSAO_ONEROSA_DELIB285_2024.XML");
}

VinculoCessaoOnerosa vinculoCessaoOnerosa(core::Tdm &dm, int CodEmp)
{
    core::TdmdXmlForFiles documentos(&dm);
    const QString arquivo = core::RetornaCaminho(QStringLiteral("D")) + arquivoCadastroCessaoOnerosa();
    if (!documentos.XmlDbExiste(arquivo))
        throw CadastroCessaoOnerosaIncompleto(incompleto);
    platform::data::ClientDataSet cadastro(QStringLiteral("CdsCadCessaoOnerosa"));
    documentos.LoadXmlDb(cadastro, arquivo);
    const int db = dm.CadCli ? dm.CadCli->GetDB() : -1;
    VinculoCessaoOnerosa vinculo;
    if (cadastro.active()) {
        for (cadastro.first(); !cadastro.eof(); cadastro.next()) {
            const platform::data::Field *campoDB = cadastro.findField(QStringLiteral("DB"));
            if (cadastro.fieldValue(QStringLiteral("EMPRESA")).toInt() != CodEmp
                || (campoDB && campoDB->value().toInt() != db))
                continue;
            vinculo.VINGRUPO = cadastro.fieldValue(QStringLiteral("VINGRUPO")).toString().trimmed();
            vinculo.VINCODIGO = cadastro.fieldValue(QStringLiteral("VINCODIGO")).toString().trimmed();
            break;
        }
    }
    if (vinculo.VINGRUPO.isEmpty() || vinculo.VINCODIGO.isEmpty())
        throw CadastroCessaoOnerosaIncompleto(
            incompleto + u'\r' + QStringLiteral("Digite o Vínculo Grupo e Vínculo Código."));
    return vinculo;
}

QString filtroFonteArea(int area, const QString &x, const QString &y, bool fonte721)
{
    const QString fonte = QStringLiteral("SUBSTRING(COALESCE(%1.FONTE_STN, %2.FONTE_STN) FROM 3 FOR 3)").arg(x, y);
    const QString complemento = QStringLiteral("COALESCE(%1.COMPFR_STN, %2.COMPFR_STN)").arg(x, y);
    switch (area) {
    case AreaMDE:
        return QStringLiteral("(%1 IN ('500', '502') AND %2 = '1001')").arg(fonte, complemento);
    case AreaFundeb:
        return QStringLiteral("(%1 IN ('540', '541', '542', '543') AND COALESCE(%2, '0') IN ('0', '1070'))")
            .arg(fonte, complemento);
    case AreaSaude:
        return QStringLiteral("(%1 IN ('500', '502') AND %2 = '1002')").arg(fonte, complemento);
    case AreaEducacao12858:
        return QStringLiteral("(%1 = '573')").arg(fonte);
    case AreaSaude12858:
        return QStringLiteral("(%1 = '635')").arg(fonte);
    default:
        return QStringLiteral("((COALESCE(%1.VINGRUPO, %2.VINGRUPO) = :VINGRUPO "
                              "AND COALESCE(%1.VINCODIGO, %2.VINCODIGO) = :VINCODIGO)%3)")
            .arg(x, y, fonte721 ? QStringLiteral(" OR %1 = '721'").arg(fonte) : QString());
    }
}

TdmModelo04_D285_2023::TdmModelo04_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo04_D285_2023(dm, assinaturas, QStringLiteral("dmModelo04_D285_2023"), layoutEmbutido(false), false)
{
}

TdmModelo04_D285_2023::TdmModelo04_D285_2023(
    core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas, const QString &chave, Layout layout, bool detalhado)
    : TdmModelo(dm, assinaturas, chave, std::move(layout))
    , m_detalhado(detalhado)
{
    for (auto [sql, dsp, cds] :
        { std::tuple { &SqlAtivo, &DspAtivo, &CdsAtivo }, std::tuple { &SqlPass, &DspPass, &CdsPass } }) {
        sql->setConnection(&dm.Conexao);
        dsp->setAllowCommandText(true);
        cds->setProvider(dsp);
    }
    adicionaPipeline(QStringLiteral("PipeAtivo"), CdsAtivo);
    adicionaPipeline(QStringLiteral("PipePassivo"), CdsPassivo);
    rotuloDataRef = QStringLiteral("DtFinal2");
    // The two totals print equal: the surplus under the obligations or the deficit under the assets.
    Relatorio.hooks().addBeforePrint(QStringLiteral("CalculaTotais"), [this](platform::report::PrintContext &c) {
        const Currency zero;
        Currency deficit, superavit, ativo, passivo;
        if (FtotalAtivo >= FtotalPassivo) {
            superavit = FtotalAtivo - FtotalPassivo;
            passivo = FtotalPassivo + superavit;
            ativo = FtotalAtivo;
            deficit = zero;
        } else {
            deficit = FtotalPassivo - FtotalAtivo;
            superavit = zero;
            ativo = FtotalAtivo + deficit;
            passivo = FtotalPassivo;
        }
        const auto texto = [](Currency v) { return platform::report::formatNumber(v.toDecimal(), infra::moneyMask); };
        c.setText(QStringLiteral("varDeficit"), texto(deficit));
        c.setText(QStringLiteral("varSuperavit"), texto(superavit));
        c.setText(QStringLiteral("varAtivo"), texto(ativo));
        c.setText(QStringLiteral("varPassivo"), texto(passivo));
    });
}

TdmModelo04_Detalhe_D285_2023::TdmModelo04_Detalhe_D285_2023(core::Tdm &dm, infra::TdmAssinatura_KAVOQZ &assinaturas)
    : TdmModelo04_D285_2023(dm, assinaturas, QStringLiteral("dmModelo04_Detalhe_D285_2023"), layoutEmbutido(true), true)
{
}

QString TdmModelo04_D285_2023::titulo() const
{
    return QStringLiteral("MODELO 04 - BALANCETE CONTÁBIL BALANCETE CONTÁBIL DE VERIFICAÇÃO EM ") + FiltroTela.DtFim;
}

QString TdmModelo04_Detalhe_D285_2023::tituloArea(int area, const VinculoCessaoOnerosa &vinculo)
{
    const QString cr(u'\r');
    switch (area) {
    case AreaMDE:
        return QStringLiteral("Balancete MDE") + cr + QStringLiteral("Função 12 - Educação") + cr
            + QStringLiteral("Fontes 500 e 502: Impostos e Transferências de Impostos");
    case AreaFundeb:
        return QStringLiteral("Balancete Fundeb") + cr + QStringLiteral("Função 12 - Educação") + cr
            + QStringLiteral("Fontes 540, 541, 542 e 543: Transferências Fundeb ");
    case AreaSaude:
        return QStringLiteral("Balancete do Fundo Municipal de Saúde") + cr + QStringLiteral("Função 10 - Saúde") + cr
            + QStringLiteral("Fontes 500 e 502: Impostos e Transferência de Impostos");
    case AreaEducacao12858:
        return QStringLiteral("Balancete Recursos da Lei 12.858/2013") + cr + QStringLiteral("Função 12 - Educação")
            + cr
            + QStringLiteral("Fontes 573: Royalties e Participação Especial de Petróleo e Gás Natural Vinculados à "
                             "Educação - Lei nº 12.858/2013");
    case AreaSaude12858:
        return QStringLiteral("Balancete Recursos da Lei 12.858/2013") + cr + QStringLiteral("Função 10 - Saúde") + cr
            + QStringLiteral("Fontes 635: Royalties e Participação Especial de Petróleo e Gás Natural vinculados à "
                             "Saúde - Lei nº 12.858/2013");
    default:
        return QStringLiteral("Balancete Recursos da Lei 13.885/2019 ") + cr + QStringLiteral("Fontes 721 e ")
            + vinculo.VINGRUPO + u'-' + vinculo.VINCODIGO
            + QStringLiteral(": Bônus de Subscrição oriundos de contratos da Cessão Onerosa");
    }
}

TdmModelo04_D285_2023::TFiltrarFontes TdmModelo04_D285_2023::filtros() const
{
    const int area = FiltroTela.rgTipoRelatorio;
    TFiltrarFontes f;
    f.FiltrarAtivo
        = QStringLiteral(" AND ") + filtroFonteArea(area, QStringLiteral("D"), QStringLiteral("D"), m_detalhado);
    if (area == AreaMDE)
        f.FiltrarAtivo += QStringLiteral(" AND DESCON.TIPO = 'ED'");
    else if (area == AreaFundeb)
        f.FiltrarAtivo += QStringLiteral(" AND DESCON.TIPO IN ('FU', 'FA')");
    else if (area == AreaSaude)
        f.FiltrarAtivo += QStringLiteral(" AND DESCON.TIPO = 'SD'");
    f.FiltrarPassivo = QStringLiteral(" AND ")
        + filtroFonteArea(area, QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), m_detalhado);
    f.FiltrarPassivo2
        = QStringLiteral(" AND ") + filtroFonteArea(area, QStringLiteral("A"), QStringLiteral("DESDIS"), m_detalhado);
    return f;
}

QString TdmModelo04_D285_2023::sqlAtivo() const
{
    return core::fillSlots(u"SELECT DESCON.BANCO, DESCON.AGENCIA, DESCON.CONTA, DESCON.CONTAC, "
                           "SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS ATIVO "
                           "FROM DESCON_DETALHE D JOIN DESCON ON D.CONTA = DESCON.CONTA{db_DESCON} "
                           "JOIN ORDCAI O ON O.CONTA = D.CONTA AND O.CONTAD = D.CONTAD{db_O} "
                           "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA{db_ENT} "
                           "WHERE O.DTLAN <= :DTFIM{area}{database}{entity} GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3",
        { { u"db_DESCON", sameDatabase(dm, u"DESCON"_s, u"D"_s) }, { u"db_O", sameDatabase(dm, u"O"_s, u"D"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESCON"_s) }, { u"area", filtros().FiltrarAtivo },
            { u"database", databaseFilter(dm, u"D"_s) },
            { u"entity", filtroEntidade(QStringLiteral("ENT"), FiltroTela.CodEmp) } });
}

QString TdmModelo04_D285_2023::sqlConsignacoes() const
{
    return core::fillSlots(
        u"SELECT CAST(DESDIS.BALCO_KAVO AS VARCHAR(30)) AS BALCO_KAVO, "
        "SUM(COALESCE((SELECT SUM(SX.SALDO) FROM SALDO_EXTRA_DATA_FICHA(DESDIS.FICHA_EXTRA, "
        "DESDIS.EMPRESA, :DTINI, :DTFIM) SX), 0)) AS EXTRAP FROM DESDIS "
        "JOIN EXTRA ON DESDIS.FICHA_EXTRA = EXTRA.EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA{db_EXTRA} "
        "JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESDIS.EMPRESA{db_ENT} "
        "WHERE DESDIS.EXTRA = 'S' AND EXTRA.BALCO_KAVO STARTING WITH '2188'{area}{database}{entity} "
        "GROUP BY 1",
        { { u"db_EXTRA", sameDatabase(dm, u"EXTRA"_s, u"DESDIS"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESDIS"_s) }, { u"area", filtros().FiltrarPassivo },
            { u"database", databaseFilter(dm, u"DESDIS"_s) },
            { u"entity", filtroEntidade(QStringLiteral("ENT"), FiltroTela.CodEmp) } });
}

QString TdmModelo04_D285_2023::sqlEmpenhos() const
{
    const QString soma = QStringLiteral("CAST(SUM(IIF(%1, C.%2, 0)) AS NUMERIC(14,2))");
    const QString orcamento = QStringLiteral("DESDIS.EXTRA = 'N'");
    const QString restos = QStringLiteral("DESDIS.BALCO STARTING WITH '3211'");
    // A commitment is read once, by its first row.
    return core::fillSlots(
        u"SELECT {exercise} AS A_LIQUIDAR, {exerciseLiquidated} AS LIQUIDADO, {restos} AS RP_ALIQUIDAR, "
        "{restosLiquidated} AS RP_LIQUIDADO "
        "FROM CALCULA_APAGAR(:DTFIM) C JOIN DESPES A ON A.PK_DESPES = C.PK_DESPES{db_A} "
        "JOIN DESDIS ON DESDIS.FICHA = A.FICHA{db_DESDIS} JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
        "DESDIS.EMPRESA{db_ENT} WHERE DESDIS.FICHA IS NOT NULL{area}{database}{entity}",
        { { u"exercise", soma.arg(orcamento, QStringLiteral("NPROCESSADO")) },
            { u"exerciseLiquidated", soma.arg(orcamento, QStringLiteral("PROCESSADO")) },
            { u"restos", soma.arg(restos, QStringLiteral("NPROCESSADO")) },
            { u"restosLiquidated", soma.arg(restos, QStringLiteral("PROCESSADO")) },
            { u"db_A", sameDatabase(dm, u"A"_s, u"C"_s) }, { u"db_DESDIS", sameDatabase(dm, u"DESDIS"_s, u"A"_s) },
            { u"db_ENT", sameDatabase(dm, u"ENT"_s, u"DESDIS"_s) }, { u"area", filtros().FiltrarPassivo2 },
            { u"database", databaseFilter(dm, u"C"_s) },
            { u"entity", filtroEntidade(QStringLiteral("ENT"), FiltroTela.CodEmp) } });
}

void TdmModelo04_D285_2023::CriaGruposPassivo()
{
    CdsPassivo.close();
    CdsPassivo.fieldDefs() = {
        FieldDef { QStringLiteral("GRUPO"), FieldType::Integer },
        FieldDef { QStringLiteral("GRUPONOME"), FieldType::String, 60 },
        FieldDef { QStringLiteral("VALOR"), FieldType::Currency },
    };
    CdsPassivo.createDataset();
    for (const auto &[grupo, nome] : gruposPassivo)
        CdsPassivo.appendRecord({ grupo, nome, platform::data::Value() });
    CdsPassivo.setIndexFieldNames(QStringLiteral("GRUPO"));
    CdsPassivo.first();
}

void TdmModelo04_D285_2023::defineValor(int grupo, Currency valor)
{
    if (!CdsPassivo.locate(QStringLiteral("GRUPO"), { grupo }))
        return;
    CdsPassivo.edit();
    CdsPassivo.fieldByName(QStringLiteral("VALOR")).setAsCurrency(valor);
    CdsPassivo.post();
    FtotalPassivo = FtotalPassivo + valor;
}

void TdmModelo04_D285_2023::abreComVinculo(Intercept::Tclientdataset::TClientDataSet &cds, const QString &sql)
{
    cds.close();
    cds.setCommandText(sql);
    cds.params().clear();
    FiltroTela.periodo().bind(cds.params());
    if (FiltroTela.rgTipoRelatorio == AreaCessaoOnerosa) {
        cds.params().add(QStringLiteral("VINGRUPO"), FieldType::String).value = vinculo.VINGRUPO;
        cds.params().add(QStringLiteral("VINCODIGO"), FieldType::String).value = vinculo.VINCODIGO;
    }
    abre(cds);
}

void TdmModelo04_D285_2023::abreDados()
{
    const int area = FiltroTela.rgTipoRelatorio;
    FtotalAtivo = Currency();
    FtotalPassivo = Currency();
    if (area == AreaCessaoOnerosa)
        vinculo = vinculoCessaoOnerosa(dm, FiltroTela.CodEmp);
    Layout &layout = relatorioAtual().relatorio->layout();
    if (m_detalhado) {
        layout.setText(QStringLiteral("lblTitulo"), TdmModelo04_Detalhe_D285_2023::tituloArea(area, vinculo));
    } else {
        for (int i = 0; i < rotulosArea.size(); ++i)
            layout.setText(rotulosArea[i].first,
                (i == area ? QStringLiteral("( X ) ") : QStringLiteral("(   ) ")) + rotulosArea[i].second);
    }

    abreComVinculo(CdsAtivo, sqlAtivo());
    for (CdsAtivo.first(); !CdsAtivo.eof(); CdsAtivo.next())
        FtotalAtivo = FtotalAtivo + CdsAtivo.fieldValue(QStringLiteral("ATIVO")).toCurrency();
    CdsAtivo.first();

    CriaGruposPassivo();
    // Every consignment account of the area counts.
    abreComVinculo(CdsPass, sqlConsignacoes());
    Currency consignacoes;
    for (CdsPass.first(); !CdsPass.eof(); CdsPass.next())
        consignacoes = consignacoes + CdsPass.fieldValue(QStringLiteral("EXTRAP")).toCurrency();
    defineValor(2, consignacoes);
    abreComVinculo(CdsPass, sqlEmpenhos());
    const auto valor = [this](const QString &campo) { return CdsPass.fieldValue(campo).toCurrency(); };
    defineValor(1, valor(QStringLiteral("RP_ALIQUIDAR")) + valor(QStringLiteral("RP_LIQUIDADO")));
    defineValor(3, valor(QStringLiteral("LIQUIDADO")));
    defineValor(4, valor(QStringLiteral("A_LIQUIDAR")));
    defineValor(5, Currency());
    CdsPass.close();
    CdsPassivo.first();
}

void TdmModelo04_D285_2023::fechaDadosModelo()
{
    CdsAtivo.close();
    CdsPass.close();
    CdsPassivo.close();
}

Layout TdmModelo04_D285_2023::layoutEmbutido(bool detalhado)
{
    using namespace layout;
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const double metade = largura / 2;
    const double wValor = 36;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    QList<Component> &h = l.pageHeader.components;
    h = cabecalhoPadrao(largura);
    double t = 29;
    if (detalhado) {
        Component titulo
            = rotulo(QStringLiteral("lblTitulo"), {}, { 0, t, largura, 13 }, 9, true, Qt::AlignHCenter | Qt::AlignTop);
        titulo.type = ComponentType::Memo;
        titulo.wordWrap = true;
        h << titulo;
        t += 14;
    } else {
        h << rotulo(
            QStringLiteral("lblReferente"), QStringLiteral("Balancete Referente à/ao:"), { 0, t, 40, 4 }, 8, true);
        const double w = (largura - 40) / 3;
        for (int i = 0; i < rotulosArea.size(); ++i)
            h << rotulo(rotulosArea[i].first, QStringLiteral("(   ) ") + rotulosArea[i].second,
                { 40 + (i % 3) * w, t + (i / 3) * 4.5, w, 4 });
        t += 10;
    }
    h << linha(QStringLiteral("ppLineTopo"), { 0, t, largura, 0 })
      << rotulo(QStringLiteral("lblAtivoFin"), QStringLiteral("ATIVO FINANCEIRO"), { 0, t + 1, metade, 4 }, 9, true,
             Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblPassivoFin"), QStringLiteral("PASSIVO FINANCEIRO"), { metade, t + 1, metade, 4 }, 9,
             true, Qt::AlignHCenter | Qt::AlignTop)
      << rotulo(QStringLiteral("lblDisponib"), QStringLiteral("DISPONIBILIDADES"), { 1, t + 6, 60, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresA"), QStringLiteral("VALORES"), { metade - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << rotulo(QStringLiteral("lblObrigacoes"), QStringLiteral("OBRIGAÇÕES"), { metade + 1, t + 6, 60, 4 }, 8, true)
      << rotulo(QStringLiteral("lblValoresP"), QStringLiteral("VALORES"), { largura - wValor - 1, t + 6, wValor, 4 }, 8,
             true, direita)
      << linha(QStringLiteral("ppLineTitulos"), { 0, t + 11, largura, 0 })
      << linha(QStringLiteral("ppLineMeio"), { metade, t, 0, 11 }, platform::report::LinePosition::Left);
    l.pageHeader.height = t + 12;

    auto ativo = std::make_shared<Layout>();
    ativo->name = QStringLiteral("SubAtivo");
    ativo->pipeline = QStringLiteral("PipeAtivo");
    ativo->detail.height = 4.5;
    ativo->detail.components = { campo(QStringLiteral("dbBanco"), {}, QStringLiteral("BANCO"), { 1, 0.3, 14, 4 }),
        campo(QStringLiteral("dbAgencia"), {}, QStringLiteral("AGENCIA"), { 16, 0.3, 22, 4 }),
        campo(QStringLiteral("dbContac"), {}, QStringLiteral("CONTAC"), { 39, 0.3, metade - wValor - 41, 4 }),
        campo(QStringLiteral("dbAtivo"), {}, QStringLiteral("ATIVO"), { metade - wValor - 1, 0.3, wValor, 4 },
            infra::moneyMask, direita) };
    auto passivo = std::make_shared<Layout>();
    passivo->name = QStringLiteral("SubPassivo");
    passivo->pipeline = QStringLiteral("PipePassivo");
    passivo->detail.height = 4.5;
    passivo->detail.components
        = { campo(QStringLiteral("dbGrupoNome"), {}, QStringLiteral("GRUPONOME"), { 1, 0.3, metade - wValor - 3, 4 }),
              campo(QStringLiteral("dbValor"), {}, QStringLiteral("VALOR"), { metade - wValor - 1, 0.3, wValor, 4 },
                  infra::moneyMask, direita) };
    Component subAtivo;
    subAtivo.type = ComponentType::Subreport;
    subAtivo.name = QStringLiteral("ppSubAtivo");
    subAtivo.rect = { 0, 0, metade, 4 };
    subAtivo.subreport = ativo;
    Component subPassivo = subAtivo;
    subPassivo.name = QStringLiteral("ppSubPassivo");
    subPassivo.rect = { metade, 0, metade, 4 };
    subPassivo.subreport = passivo;
    l.detail.height = 0.1;
    l.detail.components = { subAtivo, subPassivo };

    QList<Component> &r = l.summary.components;
    l.summary.beforePrint = QStringLiteral("CalculaTotais");
    r << linha(QStringLiteral("ppLineTotais"), { 0, 1, largura, 0 })
      << rotulo(QStringLiteral("lblDeficit"), QStringLiteral("DÉFICIT:"), { 1, 2, 30, 4 }, 8, true)
      << rotulo(QStringLiteral("varDeficit"), {}, { metade - wValor - 1, 2, wValor, 4 }, 8, true, direita)
      << rotulo(QStringLiteral("lblSuperavit"), QStringLiteral("SUPERÁVIT:"), { metade + 1, 2, 30, 4 }, 8, true)
      << rotulo(QStringLiteral("varSuperavit"), {}, { largura - wValor - 1, 2, wValor, 4 }, 8, true, direita)
      << rotulo(QStringLiteral("lblTotalAtivo"), QStringLiteral("TOTAL:"), { 1, 7, 30, 4 }, 8, true)
      << rotulo(QStringLiteral("varAtivo"), {}, { metade - wValor - 1, 7, wValor, 4 }, 8, true, direita)
      << rotulo(QStringLiteral("lblTotalPassivo"), QStringLiteral("TOTAL:"), { metade + 1, 7, 30, 4 }, 8, true)
      << rotulo(QStringLiteral("varPassivo"), {}, { largura - wValor - 1, 7, wValor, 4 }, 8, true, direita);
    Component memo = rotulo(QStringLiteral("ppMemo3"), {}, { 0, 13, largura, 8 });
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    r << memo;
    l.summary.height = 22 + blocoAssinaturas(r, 22, largura);
    renomeia(r, QStringLiteral("ppDtFinal2"), QStringLiteral("DtFinal2"));
    return l;
}

} // namespace reports::d285

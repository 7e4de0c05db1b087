/*
 * Prints Modelo 7 from two documents kept per model year, one with receipts and one with
 * expenditure. The constructor fixes the model year, which becomes part of pipeline and label
 * names; layoutEmbutido() builds the same names on its own, so the two must agree. When printing,
 * abreDados() loads each document into its dataset, filters it to the entity and database in use,
 * and then replaces the captions of the value columns with real years. A missing document or an
 * incomplete receipts record ends the print with ImpressaoInterrompida.
 */
#include "udmmodelocessaoonerosa_d285.h"

#include "cessaoonerosa.h"
#include "d285comum.h"

#include "core/data/basedados.h"
#include "core/data/xmlforfiles.h"
#include "reports/infra/moneymask.h"

namespace reports::d285 {

using namespace infra;
using namespace cessaoonerosa;

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;

namespace {

// The year label of a value column: "EmpAnoAnt4_2024", "EmpAnoAnt_2024", "EmpAtual_2024" ...
QString rotuloAno(const QString &bloco, int anosAtras, int anoModelo)
{
    // layoutEmbutido() names the column headings with this function and abreDados() finds them
    // again through it, so the scheme can be changed here without touching either.
    const QString ano = QString::number(anoModelo);
    if (anosAtras == 0)
        return bloco + QStringLiteral("Atual_") + ano;
    // One year back carries no digit, unlike two or more: "LiqAnoAnt_2024" but "LiqAnoAnt2_2024".
    if (anosAtras == 1)
        return bloco + QStringLiteral("AnoAnt_") + ano;
    return bloco + QStringLiteral("AnoAnt%1_").arg(anosAtras) + ano;
}

// First the prefix of the heading labels, then the prefix that campoAno() receives for the dataset
// fields. The order has to match cabecalhos in layoutEmbutido(), which pairs the two lists by
// index.
const QList<QPair<QString, QString>> blocos { { QStringLiteral("Emp"), QStringLiteral("EMP") },
    { QStringLiteral("Liq"), QStringLiteral("LIQ") }, { QStringLiteral("Pago"), QStringLiteral("PAGO") } };

// The fixed signature block, one part under the other: each part's caption, then its left lines beside its right
// lines (a caption with a field of the signature pipelines, or alone to be filled in by hand), then the lines
// under both. Returns the components; `altura` receives their height.
QList<Component> blocoFixoCessao(double largura, double &altura)
{
    using namespace infra::layout;
    // One caption with an optional value beside it. An empty campo means that only the caption is
    // printed.
    struct Linha
    {
        QString rotulo;
        QString pipeline;
        QString campo;
    };
    // nome is the bold caption's component name and also the prefix of the names of the lines
    // below it, so it must differ between parts.
    struct Parte
    {
        QString nome;
        QString titulo;
        QList<Linha> esquerda;
        QList<Linha> direita;
        QList<Linha> abaixo;
    };
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    const QList<Parte> partes {
        { QStringLiteral("ppFixoElab"), QStringLiteral("Responsável pela Elaboração"),
            { { QStringLiteral("Nome:"), {}, {} }, { QStringLiteral("Matrícula:"), {}, {} } },
            { { QStringLiteral("Cargo:"), {}, {} }, { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                { QStringLiteral("Assinatura:"), {}, {} } },
            {} },
        { QStringLiteral("ppFixoCont"), QStringLiteral("Responsável pelo Setor Contábil:"),
            { { QStringLiteral("Nome:"), resp, QStringLiteral("CONTADORNOME") },
                { QStringLiteral("Matrícula:"), resp, QStringLiteral("CONTADORMATRICULA") } },
            { { QStringLiteral("CRC-QZ Nº"), lay, QStringLiteral("CRC_CONT") },
                { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") },
                { QStringLiteral("Assinatura:"), {}, {} } },
            {} },
        { QStringLiteral("ppFixoPref"), QStringLiteral("Prefeito Municipal:"),
            { { QStringLiteral("Nome:"), resp, QStringLiteral("PREFEITONOME") } },
            { { QStringLiteral("Data:"), lay, QStringLiteral("DATAFIM") } },
            { { QStringLiteral("Assinatura:"), {}, {} } } },
    };
    // The right lines start at half the width. A value begins 20 after its caption and is meio -
    // 24 wide, which leaves a gap of 4 before the next half.
    const double meio = largura / 2;
    QList<Component> componentes;
    double y = 0;
    for (const Parte &parte : partes) {
        componentes.append(rotulo(parte.nome, parte.titulo, { 0, y, meio, 4 }, 8, true));
        // Stacks the lines of one list from topo downwards, 4 apart, and returns the position
        // under the last one. An empty list returns topo unchanged, so a part without lines
        // underneath takes no extra room.
        const auto linhas = [&](const QList<Linha> &lista, const QString &lado, double x, double topo) {
            double yl = topo;
            for (qsizetype i = 0; i < lista.size(); ++i) {
                const QString nome = parte.nome + lado + QString::number(i + 1);
                componentes.append(rotulo(nome, lista[i].rotulo, { x, yl, 20, 4 }));
                if (!lista[i].campo.isEmpty())
                    componentes.append(
                        campo(nome + u'V', lista[i].pipeline, lista[i].campo, { x + 20, yl, meio - 24, 4 }));
                yl += 4;
            }
            return yl;
        };
        // The longer side decides where the part goes on. For the first part the two left lines
        // end at 12 and the three right lines at 16, so fim is 16.
        const double fim = qMax(linhas(parte.esquerda, QStringLiteral("Esq"), 0, y + 4),
            linhas(parte.direita, QStringLiteral("Dir"), meio, y + 4));
        // The 2 separates the parts. With the lists above, y becomes 18 after the first part, 36
        // after the second and 50 after the third, and 50 is the height returned.
        y = linhas(parte.abaixo, QStringLiteral("Abaixo"), 0, fim) + 2;
    }
    altura = y;
    return componentes;
}

} // namespace

// The base constructor needs the finished layout before m_anoModelo is set, which is why
// layoutEmbutido() is static and takes the year as an argument.
TdmCessaoOnerosa_D285::TdmCessaoOnerosa_D285(core::Tdm &dm, TdmAssinatura_KAVOQZ &assinaturas, int anoModelo)
    : TdmModelo(dm, assinaturas, QStringLiteral("dmCessaoOnerosa_D285_%1").arg(anoModelo), layoutEmbutido(anoModelo))
    , m_anoModelo(anoModelo)
    , m_xml(std::make_unique<core::TdmdXmlForFiles>(&dm))
{
    const QString ano = QString::number(anoModelo);
    adicionaPipeline(QStringLiteral("PipeReceitaCessaoOnerosa") + ano, CdsReceita);
    adicionaPipeline(QStringLiteral("PipeDespesaCessaoOnerosa") + ano, CdsDespesa);
    // These names point the base class at components of the layout. They differ from the standard
    // ones, so each must equal a name given by the renames in layoutEmbutido(), or the memo named
    // there.
    rotuloTitulo = QStringLiteral("lblTituloCessao");
    rotuloDeclaracao = QStringLiteral("Memo") + ano;
    rotuloDataRef = QStringLiteral("DtFinal4");
    rotuloPeriodo = QStringLiteral("LReferencia4");
    rotuloEntidade = QStringLiteral("Entidade4");
    rotuloEndereco = QStringLiteral("Endereco4");
    rotuloCNPJ = QStringLiteral("CNPJ4");
    rotuloAssinaturaFixa = QStringLiteral("ppRgAssinaturasONE_") + ano;
    rotulosRegioes = { QStringLiteral("ppRegionESQ4"), QStringLiteral("ppRegionCEN4"), QStringLiteral("ppRegionDIR4") };
    // This has to stay in the body: it reads m_anoModelo, which is set in the initializer list.
    criaDadosVazios();
}

// Defined here and not in the header because destroying the unique_ptr needs the complete
// TdmdXmlForFiles, which the header only declares.
TdmCessaoOnerosa_D285::~TdmCessaoOnerosa_D285() = default;

QString TdmCessaoOnerosa_D285::titulo() const
{
    // layoutEmbutido() writes the same wording into the header, so a change of title belongs in
    // both places.
    return QStringLiteral("MODELO 7 - DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA");
}

// Gives both datasets their fields without loading a document. Each is closed and its filter
// lifted before its fields are defined and the empty dataset is created; the expenditure fields
// depend on the model year.
void TdmCessaoOnerosa_D285::criaDadosVazios()
{
    CdsReceita.close();
    CdsReceita.setFiltered(false);
    CdsReceita.fieldDefs() = camposReceitas();
    CdsReceita.createDataset();
    CdsDespesa.close();
    CdsDespesa.setFiltered(false);
    CdsDespesa.fieldDefs() = camposDespesas(m_anoModelo);
    CdsDespesa.createDataset();
}

void TdmCessaoOnerosa_D285::abreDados()
{
    const int db = dm.CadCli ? dm.CadCli->DB() : -1;
    // A document may hold several entities and databases; the filter keeps one pair, for example
    // "EMPRESA = 3 AND DB = 1". Without CadCli the database is taken as -1.
    const QString filtro = QStringLiteral("EMPRESA = %1 AND DB = %2").arg(parametros.CodEmp).arg(db);
    const QString receitas = arquivoReceitas(m_anoModelo);
    if (!m_xml->XmlDbExiste(receitas))
        throw ImpressaoInterrompida(mensagemIncompleto);
    // The old filter is lifted before loading and the new one set afterwards, so the whole
    // document is read first and narrowed to the entity later.
    CdsReceita.setFiltered(false);
    CdsReceita.close();
    m_xml->LoadXmlDb(CdsReceita, receitas);
    CdsReceita.setFilterText(filtro);
    CdsReceita.setFiltered(true);
    CdsReceita.first();
    // A record counts as complete only with both VINGRUPO and VINCODIGO filled in; blanks alone do
    // not count. isEmpty() comes first, so the fields are read only when there is a row.
    if (CdsReceita.isEmpty() || CdsReceita.fieldValue(QStringLiteral("VINGRUPO")).toString().trimmed().isEmpty()
        || CdsReceita.fieldValue(QStringLiteral("VINCODIGO")).toString().trimmed().isEmpty())
        throw ImpressaoInterrompida(mensagemIncompleto + u'\r' + mensagemVinculo);
    // For the expenditure only a missing document stops the print; a filter that leaves no rows
    // does not.
    const QString despesas = arquivoDespesas(m_anoModelo);
    if (!m_xml->XmlDbExiste(despesas))
        throw ImpressaoInterrompida(mensagemIncompleto);
    CdsDespesa.setFiltered(false);
    CdsDespesa.close();
    m_xml->LoadXmlDb(CdsDespesa, despesas);
    CdsDespesa.setFilterText(filtro);
    CdsDespesa.setFiltered(true);
    CdsDespesa.first();

    platform::report::Layout &layout = relatorioAtual().relatorio->layout();
    const QString exercicio = dm.CadCli ? dm.CadCli->Exercicio().trimmed() : QString();
    // Without an exercise the headings keep the field names that layoutEmbutido() gave them as
    // captions.
    if (!exercicio.isEmpty()) {
        for (const auto &bloco : blocos) {
            // The upper bound is included, matching the anosAnteriores() + 1 columns of the
            // layout. With exercise 2024, a column four years back is headed 2020.
            for (int atras = 0; atras <= anosAnteriores(m_anoModelo); ++atras)
                defineTexto(
                    layout, rotuloAno(bloco.first, atras, m_anoModelo), QString::number(exercicio.toInt() - atras));
        }
    }
}

// The filters stay on after closing; abreDados() and criaDadosVazios() lift them before they load
// or create anything.
void TdmCessaoOnerosa_D285::fechaDadosModelo()
{
    CdsReceita.close();
    CdsDespesa.close();
}

Layout TdmCessaoOnerosa_D285::layoutEmbutido(int anoModelo)
{
    using namespace layout;
    const QString ano = QString::number(anoModelo);
    Layout l;
    l.name = QStringLiteral("Relatorio");
    l.page.size = { 297, 210 };
    const double largura = 297 - 2 * 6.35;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;

    l.pageHeader.components = cabecalhoPadrao(largura);
    // The constructor's labels end in 4, so the standard header components are renamed to match.
    renomeiaComponente(l.pageHeader.components, QStringLiteral("ppEntidade2"), QStringLiteral("Entidade4"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("ppEndereco2"), QStringLiteral("Endereco4"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("ppCNPJ2"), QStringLiteral("CNPJ4"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("LReferencia1"), QStringLiteral("LReferencia4"));
    renomeiaComponente(l.pageHeader.components, QStringLiteral("lblTit"), QStringLiteral("lblTituloCessao"));
    // The text goes to the last header component by position, so anything appended to the header
    // before this point would receive it instead.
    l.pageHeader.components.last().text
        = QStringLiteral("MODELO 7 - DEMONSTRATIVO DA APLICAÇÃO DE RECUROS DE CESSÃO ONEROSA");
    for (Component &c : l.pageHeader.components) {
        if (c.name == u"LReferencia4")
            c.font.bold = true;
    }
    l.pageHeader.height = 30;

    // The receipts of the entity.
    Layout receitas;
    receitas.name = QStringLiteral("sbReceitaCessaoOnerosa");
    receitas.pipeline = QStringLiteral("PipeReceitaCessaoOnerosa") + ano;
    receitas.detail.height = 11;
    receitas.detail.components = { rotulo(QStringLiteral("lblSaldo2019"), QStringLiteral("SALDO EM 31/12/2019"),
                                       { largura - 130, 1, 80, 4 }, 8, true, direita),
        campo(QStringLiteral("dbSaldo2019"), {}, QStringLiteral("SALDO_2019"), { largura - 48, 1, 48, 4 },
            infra::moneyMask, direita),
        rotulo(QStringLiteral("lblRecebido"), QStringLiteral("VALOR RECEBIDO NO EXERCÍCIO ATUAL"),
            { largura - 130, 6, 80, 4 }, 8, true, direita),
        campo(QStringLiteral("dbRecebido"), {}, QStringLiteral("VALOR_RECEBIDO_ANO_ATUAL"), { largura - 48, 6, 48, 4 },
            infra::moneyMask, direita) };

    // The expenditure lines, each block from the oldest year to the current one.
    Layout despesas;
    despesas.name = QStringLiteral("sbDespesaOnerosa");
    despesas.pipeline = QStringLiteral("PipeDespesaCessaoOnerosa") + ano;
    // The current year has a column too, hence the + 1.
    const int anos = anosAnteriores(anoModelo) + 1;
    const double wDesc = 32;
    // What the description column leaves is shared by three blocks of anos columns each. With five
    // years that is (284.3 - 32) / 15, or 16.82 per column.
    const double wValor = (largura - wDesc) / (3 * anos);
    const QStringList cabecalhos { QStringLiteral("EMPENHADA"), QStringLiteral("LIQUIDADA"), QStringLiteral("PAGA") };
    despesas.title.height = 19;
    despesas.title.components.append(
        rotulo(QStringLiteral("lblAplicacao"), QStringLiteral("APLICAÇÃO DE RECURSOS DE CESSÃO ONEROSA"),
            { 0, 2, largura, 5 }, 9, true, Qt::AlignHCenter | Qt::AlignTop));
    despesas.title.components.append(linha(QStringLiteral("ppLineDesp1"), { 0, 8, largura, 0 }));
    despesas.title.components.append(
        rotulo(QStringLiteral("lblDespesas"), QStringLiteral("DESPESAS"), { 0, 8, wDesc, 10 }, 8, true, centro));
    despesas.detail.height = 5;
    despesas.detail.components.append(
        campo(QStringLiteral("dbDescricao"), {}, QStringLiteral("DESCRICAO"), { 1, 0.5, wDesc - 2, 4 }));
    for (int b = 0; b < 3; ++b) {
        const double x0 = wDesc + b * anos * wValor;
        despesas.title.components.append(rotulo(
            QStringLiteral("lblBloco%1").arg(b + 1), cabecalhos[b], { x0, 8.5, anos * wValor, 4.5 }, 8, true, centro));
        despesas.title.components.append(
            linha(QStringLiteral("ppLineBloco%1").arg(b + 1), { x0, 8, 0, 11 }, platform::report::LinePosition::Left));
        for (int i = 0; i < anos; ++i) {
            // Turns the column position into years back, so the oldest comes first: with five
            // columns, position 0 gives 4 and position 4 gives 0.
            const int atras = anos - 1 - i;
            const double x = x0 + i * wValor;
            despesas.title.components.append(rotulo(rotuloAno(blocos[b].first, atras, anoModelo),
                campoAno(blocos[b].second, atras), { x, 13.5, wValor, 4.5 }, 6.5, true, centro));
            // The value reads the same field whose name serves as the heading's first caption,
            // which keeps heading and value on the same year.
            Component v = campo(QStringLiteral("db") + campoAno(blocos[b].second, atras), {},
                campoAno(blocos[b].second, atras), { x + 0.3, 0.5, wValor - 0.6, 4 }, infra::moneyMask, direita);
            v.font.size = 6.5;
            despesas.detail.components.append(v);
        }
    }
    despesas.title.components.append(linha(QStringLiteral("ppLineDesp2"), { wDesc, 13, largura - wDesc, 0 }));
    despesas.title.components.append(linha(QStringLiteral("ppLineDesp3"), { 0, 18.5, largura, 0 }));
    despesas.summary.height = 1;
    despesas.summary.components.append(linha(QStringLiteral("ppLineDesp4"), { 0, 0.5, largura, 0 }));

    Component sub;
    sub.type = ComponentType::Subreport;
    sub.name = QStringLiteral("sbReceitaCessaoOnerosa");
    sub.rect = { 0, 0, largura, 10 };
    // The sub-layout is copied here, so later changes to receitas would not reach the report.
    sub.subreport = std::make_shared<const Layout>(receitas);
    l.title.components = { sub };
    l.title.height = 1;
    // The assignment above stored a copy of sub, so the same variable can be pointed at the
    // expenditure without changing the receipts in the title.
    sub.name = QStringLiteral("sbDespesaOnerosa");
    sub.subreport = std::make_shared<const Layout>(despesas);
    l.detail.components = { sub };
    l.detail.height = 1;

    QList<Component> &s = l.summary.components;
    Component memo
        = rotulo(QStringLiteral("Memo") + ano, {}, { 0, 4, largura, 8 }, 9, false, Qt::AlignHCenter | Qt::AlignTop);
    memo.type = ComponentType::Memo;
    memo.wordWrap = true;
    s.append(memo);
    const double altura = blocoAssinaturas(s, 12, largura);
    // These renames must follow blocoAssinaturas(), which adds the components, and must precede
    // the loop below, which looks for the block by its new name.
    renomeiaComponente(s, QStringLiteral("ppDtFinal2"), QStringLiteral("DtFinal4"));
    renomeiaComponente(s, QStringLiteral("ppRegionESQ2"), QStringLiteral("ppRegionESQ4"));
    renomeiaComponente(s, QStringLiteral("ppRegionCEN2"), QStringLiteral("ppRegionCEN4"));
    renomeiaComponente(s, QStringLiteral("ppRegionDIR2"), QStringLiteral("ppRegionDIR4"));
    renomeiaComponente(s, QStringLiteral("ppRgAssinaturas"), QStringLiteral("ppRgAssinaturasONE_") + ano);
    // This model's fixed block runs top to bottom: who prepared it (with the office), the accountant, the mayor.
    double fixoAltura = 0;
    for (Component &c : s) {
        if (c.name == QStringLiteral("ppRgAssinaturasONE_") + ano) {
            // Replaces the standard contents of the block and then sets its height to what the new
            // parts need.
            c.children = blocoFixoCessao(c.rect.width(), fixoAltura);
            c.rect.setHeight(fixoAltura);
        }
    }
    // The larger of the two heights counts, so neither the standard signatures nor the fixed block
    // is cut. A fixed block of 50 asks for 59, giving a summary of at least 71.
    l.summary.height = 12 + qMax(altura, 8 + fixoAltura + 1);
    return l;
}

} // namespace reports::d285

/*
 * Runs the print of a report model in fixed steps and builds the component blocks that built-in
 * layouts share. Imprimir calls Prepara, which fills the signature data, loads the stored layout,
 * opens the datasets and writes texts and visibility into that layout; the report then goes to
 * `dispositivo`, and the data is closed on success and on error alike. The reports of a module are
 * given the same datasets as pipelines. The functions of `layout` only assemble components in
 * memory, and Prepara later finds them by name.
 */
#include "modelo.h"

#include "reports/infra/databasenumber.h"
#include "udmdefineassina.h"
#include "udmrelatorios.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"

#include <QLocale>

#include <stdexcept>

namespace reports::infra {

using platform::report::Component;
using platform::report::ComponentType;
using platform::report::Layout;
using platform::report::Report;

// Swaps the separators without parsing: "05/03/2024" becomes "05.03.2024", and text that is no
// date passes through with its slashes changed. The copy is needed because replace works in place.
QString dataSQL(const QString &data)
{
    return QString(data).replace(u'/', u'.');
}

QDate dataDoTexto(const QString &data)
{
    const QString texto = data.trimmed();
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
    // A text in the right pattern but off the calendar, such as "31/02/2024", ends here too. The
    // message quotes the text as it was given, before trimming.
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("'%1' não é uma data válida").arg(data).toStdString());
    return d;
}

// Either text failing to parse throws before a filter exists. The order of the two dates is not
// checked here.
core::PeriodFilter filtroPeriodo(const QString &inicio, const QString &fim)
{
    return core::PeriodFilter(dataDoTexto(inicio), dataDoTexto(fim));
}

QString filtroEntidade(const QString &alias, int CodEmp)
{
    if (CodEmp == 0)
        return {};
    // The blanks at both ends let callers append the result straight to a condition: alias "D"
    // with code 3 gives " AND (D.EMPRESA = 3) ". The dot is fixed, so the alias may not be empty.
    return QStringLiteral(" AND (%1.EMPRESA = %2) ").arg(alias).arg(CodEmp);
}

QString textoDeclaracao(int rgParidade)
{
    if (rgParidade == 1)
        return QStringLiteral("Declaro que os valores acima descrito não guardam paridade com o constante nos "
                              "registros contábeis, conforme apontado em Notas Explicativas.");
    return QStringLiteral("Declaro que os valores acima descritos guardam paridade com o constante nos registros "
                          "contábeis.");
}

QString textoPeriodo(const QString &DtInicio, const QString &DtFim)
{
    return QStringLiteral("Período: ") + DtInicio + QStringLiteral(" até ") + DtFim;
}

QString nomeDocumento(const QString &titulo, const QString &complemento, const QString &entidade,
    const QString &DtInicio, const QString &DtFim)
{
    const QString inicio = DtInicio.trimmed();
    const QString fim = DtFim.trimmed();
    // A one-day period, or one without a start, is named by its end alone; "01/01/2024" and
    // "31/01/2024" give "01/01/2024 a 31/01/2024".
    const QString periodo = inicio.isEmpty() || inicio == fim ? fim : inicio + QStringLiteral(" a ") + fim;
    // The title holds the first place even when empty, because the loop compares each part with
    // it; an empty one is removed before joining. With the title "Balanço Anexo 1", the complement
    // "anexo 1" is dropped, since the comparison ignores case.
    QStringList partes { titulo.simplified() };
    // A part the title already says is not repeated.
    for (const QString &parte : { complemento.simplified(), entidade.simplified(), periodo })
        if (!parte.isEmpty() && !partes.first().contains(parte, Qt::CaseInsensitive))
            partes.append(parte);
    if (partes.first().isEmpty())
        partes.removeFirst();
    return partes.join(QStringLiteral(" - "));
}

QString entidadeDocumento(core::Tdm &dm, int CodEmp)
{
    return CodEmp == 0 ? QStringLiteral("CONSOLIDADO") : dm.Retorna_Entidade(QStringLiteral("NOME"), CodEmp);
}

QString textoDataRef(const QString &cidade, const QString &estado, QDate fim)
{
    // The month name comes from a fixed Brazilian locale, so the line does not change with the
    // machine's settings: 5 March 2024 ends in "05 de março de 2024."
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return cidade + u'/' + estado + QStringLiteral(", ") + fim.toString(QStringLiteral("dd")) + QStringLiteral(" de ")
        + local.monthName(fim.month(), QLocale::LongFormat) + QStringLiteral(" de ")
        + fim.toString(QStringLiteral("yyyy")) + u'.';
}

void aplicaAssinaturas(
    Layout &layout, int RgAssinaturas, bool RegiaoESQ, bool RegiaoCEN, bool RegiaoDIR, bool soCentroDireita)
{
    // The fixed block and the regions exclude each other: mode 0 shows the block and hides the
    // regions, and any other mode hides the block and shows the regions whose flag is set. Prepara
    // applies the same rule through its configurable component names, so a change of the rule
    // concerns both places.
    const bool dinamica = RgAssinaturas != 0;
    layout.setVisible(QStringLiteral("ppRgAssinaturas"), !dinamica);
    if (!soCentroDireita)
        layout.setVisible(QStringLiteral("ppRegionESQ2"), dinamica && RegiaoESQ);
    layout.setVisible(QStringLiteral("ppRegionCEN2"), dinamica && RegiaoCEN);
    layout.setVisible(QStringLiteral("ppRegionDIR2"), dinamica && RegiaoDIR);
}

// One output shared by all models. While it is empty, Imprimir still prepares the report and
// closes the data, but sends nothing.
std::function<void(platform::report::Report &)> TdmModelo::dispositivo;

TdmModelo::TdmModelo(core::Tdm &dm, TdmAssinatura_KAVOQZ &assinaturas, QString chaveLayout, Layout layoutEmbutido)
    : Relatorio(QStringLiteral("Relatorio"), std::move(layoutEmbutido))
    , dm(dm)
    , assinaturas(assinaturas)
{
    qrLogo.setConnection(&dm.Conexao);
    // Only a starting statement: Prepara replaces it with one limited to the session's database
    // before the query is opened.
    qrLogo.setSql(QStringLiteral("select * from logo"));
    // The main report has to be the first entry, since relatorioAtual returns that one unless a
    // model overrides it.
    m_relatorios.append({ std::move(chaveLayout), &Relatorio });
    publicaPadrao(Relatorio);
    assinaturas.CriaCdsAlteraLayout();
}

// Layout components name their pipeline as text, so these names are part of the stored layouts.
// `Empresa` reads CdsCli and `Cli` reads CdsEmpresa; exchanging them would change what existing
// layouts print.
void TdmModelo::publicaPadrao(Report &relatorio)
{
    relatorio.pipelines().add(QStringLiteral("DBLogo"), qrLogo);
    relatorio.pipelines().add(QStringLiteral("Empresa"), dm.CdsCli);
    relatorio.pipelines().add(QStringLiteral("Cli"), dm.CdsEmpresa);
    assinaturas.publica(relatorio.pipelines());
}

Report &TdmModelo::adicionaRelatorio(const QString &nome, const QString &chaveLayout, Layout layoutEmbutido)
{
    Report &relatorio = m_outros.emplace_back(nome, std::move(layoutEmbutido));
    publicaPadrao(relatorio);
    // Takes over the pipelines the main report has gained so far, so a report added after
    // adicionaPipeline gets the model's data as well. The standard ones were just published and
    // are skipped.
    for (const QString &pipeline : Relatorio.pipelines().names()) {
        if (!relatorio.pipelines().find(pipeline))
            relatorio.pipelines().add(pipeline, *Relatorio.pipelines().find(pipeline));
    }
    m_relatorios.append({ chaveLayout, &relatorio });
    return relatorio;
}

// Reaches the reports registered up to now; those added later copy the pipeline from the main
// report.
void TdmModelo::adicionaPipeline(const QString &nome, platform::data::Dataset &dataset)
{
    for (const RelatorioModelo &r : std::as_const(m_relatorios))
        r.relatorio->pipelines().add(nome, dataset);
}

// Closing first makes a dataset left open by an earlier Prepara read its rows again, with the
// current SQL and parameters.
void TdmModelo::abre(platform::data::Dataset &dataset)
{
    dataset.close();
    dataset.open();
}

void TdmModelo::Prepara()
{
    const platform::db::ReadTransactionScope leituras(dm.Conexao); // the print reads in one transaction
    const ParametrosModelo &p = parametros;
    // Asked once, so that the layout key and the report used below belong together even where a
    // model chooses by its parameters.
    const RelatorioModelo atual = relatorioAtual();
    Report &relatorio = *atual.relatorio;
    // The layout data is filled anew for each print, while the two signature datasets below are
    // opened only when inactive and so keep their rows from one print to the next.
    assinaturas.PreencheCdsAlteraLayout(codigoAssinatura(), p.DtFim);
    if (!assinaturas.CdsResponsavel.active()) {
        assinaturas.CdsResponsavel.params().setValue(QStringLiteral("EMPRESA"), 0);
        assinaturas.CdsResponsavel.open();
    }
    if (!assinaturas.CdsAssinatura.active())
        assinaturas.VerificaAssinatura(QString::number(p.CodEmp), 0);
    QList<Report *> donos;
    for (const RelatorioModelo &r : std::as_const(m_relatorios))
        donos.append(r.relatorio);
    dmRelatorios().CarregarLayoutPadrao(donos, atual.chaveLayout, relatorio);

    // Texts and visibility are set only after the stored layout is loaded; set earlier, they could
    // be lost with the layout it replaces.
    Layout &layout = relatorio.layout();
    layout.setText(rotuloTitulo, titulo());
    // A model without a declaration leaves that component as the layout has it.
    if (temDeclaracao())
        layout.setText(rotuloDeclaracao, textoDeclaracao(p.rgParidade));
    // The session's database only: the table holds a logo per database number.
    qrLogo.setSql(QStringLiteral("select * from logo") + infra::databaseFilter(dm, QString(), QStringLiteral("WHERE")));
    abre(qrLogo);
    // The body's logo prints only where its row says so.
    const platform::data::Field *mostra = qrLogo.findField(QStringLiteral("MOSTRA"));
    // The order of the tests matters: without a MOSTRA column there is no field to ask, and
    // without a row there is no value. Blanks around the value are ignored, but a lowercase "s"
    // hides the logo.
    layout.setVisible(
        QStringLiteral("ppDBImage1"), mostra && !qrLogo.isEmpty() && mostra->asString().trimmed() == u"S");
    // Belongs to the session's data module, not to this print: it is opened when needed and
    // fechaDados leaves it open.
    if (!dm.CdsCli.active())
        dm.CdsCli.open();
    // The model's data is opened with the layout already loaded. Header, signature and period
    // texts are written after this call and would overwrite the same labels set in it; a model's
    // own changes to them belong in ajustaLayout.
    abreDados();
    layout.setText(rotuloEntidade, dm.Retorna_Entidade(QStringLiteral("NOME"), p.CodEmp));
    layout.setText(rotuloEndereco, dm.Retorna_Entidade(QStringLiteral("ENDERECO"), p.CodEmp));
    layout.setText(rotuloCNPJ, dm.Retorna_Entidade(QStringLiteral("CNPJ"), p.CodEmp));
    layout.setText(rotuloDataRef, p.DataRef);
    // `rotulosRegioes` must hold three names in the order left, centre, right, because they are
    // taken by position.
    const bool dinamica = p.RgAssinaturas != 0;
    layout.setVisible(rotuloAssinaturaFixa, !dinamica);
    if (!soCentroDireita)
        layout.setVisible(rotulosRegioes.at(0), dinamica && p.RegiaoESQ);
    layout.setVisible(rotulosRegioes.at(1), dinamica && p.RegiaoCEN);
    layout.setVisible(rotulosRegioes.at(2), dinamica && p.RegiaoDIR);
    layout.setText(rotuloPeriodo, textoPeriodo(p.DtInicio, p.DtFim));
    ajustaLayout(layout);
    // Read back after ajustaLayout, so a title changed there also reaches the report's title and
    // the document name. A blank label falls back to titulo(). setTitle has to come before
    // setDocumentName, which builds on the title.
    const QString impresso = layout.text(rotuloTitulo).trimmed();
    relatorio.setTitle(impresso.isEmpty() ? titulo() : impresso);
    relatorio.setDocumentName(
        nomeDocumento(relatorio.title(), complementoNome(), entidadeDocumento(dm, p.CodEmp), p.DtInicio, p.DtFim));
}

// Also runs when Prepara failed halfway, so a model's fechaDadosModelo must cope with datasets
// that were never opened. The signature datasets stay open for the next print.
void TdmModelo::fechaDados()
{
    fechaDadosModelo();
    qrLogo.close();
}

void TdmModelo::Imprimir()
{
    // The output runs while the datasets are open but after the read transaction scope of Prepara
    // has ended, and it must be done with the data when it returns. The bare rethrow keeps the
    // type of the original exception for the caller.
    try {
        Prepara();
        if (dispositivo)
            dispositivo(*relatorioAtual().relatorio);
    } catch (...) {
        fechaDados();
        throw;
    }
    fechaDados();
}

namespace layout {

Component rotulo(const QString &nome, const QString &texto, const QRectF &rect, double tamanho, bool negrito,
    Qt::Alignment alinhamento)
{
    Component c;
    c.type = ComponentType::Label;
    c.name = nome;
    c.text = texto;
    c.rect = rect;
    c.font.size = tamanho;
    c.font.bold = negrito;
    c.alignment = alinhamento;
    return c;
}

// Pipeline and field are stored as plain names and not checked here, so a misspelt one goes
// unnoticed while the layout is built.
Component campo(const QString &nome, const QString &pipeline, const QString &nomeCampo, const QRectF &rect,
    const QString &mascara, Qt::Alignment alinhamento)
{
    Component c;
    c.type = ComponentType::DataText;
    c.name = nome;
    c.pipeline = pipeline;
    c.field = nomeCampo;
    c.rect = rect;
    c.mask = mascara;
    // Fixed at the default size of rotulo, so that a caption and the value beside it match.
    c.font.size = 8;
    c.alignment = alinhamento;
    return c;
}

QList<Component> cabecalhoPadrao(double largura)
{
    Component logo;
    logo.type = ComponentType::Image;
    logo.name = QStringLiteral("ppDBImage1");
    logo.pipeline = QStringLiteral("DBLogo");
    logo.field = QStringLiteral("LOGO");
    logo.rect = { 0, 0, 20, 20 };
    Component data;
    data.type = ComponentType::SystemVariable;
    data.name = QStringLiteral("ppSystemVariable2");
    data.systemVariable = platform::report::SystemVariableType::Date;
    data.mask = QStringLiteral("dd/mm/yyyy");
    data.rect = { largura - 40, 0, 40, 4 };
    data.font.size = 7;
    data.alignment = Qt::AlignRight | Qt::AlignTop;
    // Copied from the date to share its column, font and alignment; the date mask must be cleared,
    // and the top moves to 4, right below the 4 mm date line.
    Component pagina = data;
    pagina.name = QStringLiteral("ppSystemVariable1");
    pagina.systemVariable = platform::report::SystemVariableType::PageNumberOfCount;
    pagina.mask.clear();
    pagina.rect.moveTop(4);
    // The labels start 4 mm right of the logo and end 6 mm before the date column: with `largura`
    // 190 they span 24 to 144 and the date 150 to 190. The width must therefore exceed 70. Their
    // texts are empty because Prepara fills them by name.
    return { logo, data, pagina, rotulo(QStringLiteral("ppEntidade2"), {}, { 24, 0, largura - 70, 5 }, 11, true),
        rotulo(QStringLiteral("ppEndereco2"), {}, { 24, 6, largura - 70, 4 }),
        rotulo(QStringLiteral("ppCNPJ2"), {}, { 24, 11, largura - 70, 4 }),
        rotulo(QStringLiteral("LReferencia1"), {}, { 24, 16, largura - 70, 4 }),
        rotulo(QStringLiteral("lblTit"), {}, { 0, 22, largura, 6 }, 10, true, Qt::AlignHCenter | Qt::AlignTop) };
}

Component linha(const QString &nome, const QRectF &rect, platform::report::LinePosition posicao)
{
    Component l;
    l.type = ComponentType::Line;
    l.name = nome;
    l.rect = rect;
    l.linePosition = posicao;
    return l;
}

namespace {

Component regiao(const QString &nome, const QRectF &rect, QList<Component> filhos)
{
    Component r;
    r.type = ComponentType::Region;
    r.name = nome;
    r.rect = rect;
    r.penWidth = 0;
    r.children = std::move(filhos);
    return r;
}

// One dynamic region: heading, line, name, office, CPF and registration of one side of the definition.
Component regiaoDinamica(const QString &nome, const QString &cabecalho, const QString &lado, double x, double w)
{
    // `lado` completes the column names, so "ESQUERDA" reads NOME_ESQUERDA, CARGO_ESQUERDA and so
    // on, while `nome` as a prefix keeps the component names of the three regions distinct.
    // Positions are relative to the region; the gap between the heading, ending at 4, and the line
    // at 10 is the room to sign.
    const QString p = QStringLiteral("Assinatura_KAVOQZ");
    return regiao(nome, { x, 0, w, 30 },
        { rotulo(nome + QStringLiteral("Tit"), cabecalho, { 0, 0, w, 4 }, 8, true, Qt::AlignHCenter | Qt::AlignTop),
            linha(nome + QStringLiteral("Linha"), { 4, 10, w - 8, 0.3 }),
            campo(nome + QStringLiteral("Nome"), p, QStringLiteral("NOME_") + lado, { 0, 11, w, 4 }, {},
                Qt::AlignHCenter | Qt::AlignTop),
            campo(nome + QStringLiteral("Cargo"), p, QStringLiteral("CARGO_") + lado, { 0, 15, w, 4 }, {},
                Qt::AlignHCenter | Qt::AlignTop),
            rotulo(nome + QStringLiteral("CpfRot"), QStringLiteral("CPF:"), { 0, 19, 18, 4 }),
            campo(nome + QStringLiteral("Cpf"), p, QStringLiteral("CPF_") + lado, { 18, 19, w - 18, 4 }),
            rotulo(nome + QStringLiteral("MatRot"), QStringLiteral("Matrícula:"), { 0, 23, 18, 4 }),
            campo(nome + QStringLiteral("Mat"), p, QStringLiteral("MATRICULA_") + lado, { 18, 23, w - 18, 4 }) });
}

} // namespace

double blocoAssinaturas(QList<Component> &componentes, double topo, double largura)
{
    componentes.append(
        rotulo(QStringLiteral("ppDtFinal2"), {}, { 0, topo, largura, 5 }, 9, false, Qt::AlignHCenter | Qt::AlignTop));
    // Three equal columns: a `largura` of 180 puts the regions at 0, 60 and 120. They start 8 mm
    // below `topo`, leaving 3 mm under the 5 mm place-and-date label.
    const double w = largura / 3;
    const double y = topo + 8;
    for (auto [nome, cabecalho, lado, i] :
        { std::tuple { QStringLiteral("ppRegionESQ2"), QStringLiteral("Visto por"), QStringLiteral("ESQUERDA"), 0 },
            std::tuple { QStringLiteral("ppRegionCEN2"), QStringLiteral("Conferido por"), QStringLiteral("CENTRO"), 1 },
            std::tuple {
                QStringLiteral("ppRegionDIR2"), QStringLiteral("Elaborado por"), QStringLiteral("DIREITA"), 2 } }) {
        Component r = regiaoDinamica(nome, cabecalho, lado, i * w, w);
        // regiaoDinamica places its region at the top, so it is moved down here; moveTop keeps the
        // height, and the children follow since their positions are relative.
        r.rect.moveTop(y);
        componentes.append(r);
    }
    const QString lay = QStringLiteral("AlteraLayout");
    const QString resp = QStringLiteral("Responsaveis");
    // Takes the same 30 mm band as the three regions together, which works because only one of the
    // two modes is shown. Its columns use the same width `w`, with offsets `w` and `2 * w` inside
    // the block.
    Component fixo = regiao(QStringLiteral("ppRgAssinaturas"), { 0, y, largura, 30 },
        { rotulo(QStringLiteral("ppFixoElab"), QStringLiteral("Responsável pela Elaboração"), { 0, 0, w, 4 }, 8, true),
            rotulo(QStringLiteral("ppFixoElabNome"), QStringLiteral("Nome:"), { 0, 5, w, 4 }),
            rotulo(QStringLiteral("ppFixoElabMat"), QStringLiteral("Matrícula:"), { 0, 9, w, 4 }),
            rotulo(QStringLiteral("ppFixoElabData"), QStringLiteral("Data:"), { 0, 13, 12, 4 }),
            campo(QStringLiteral("ppFixoElabDataV"), lay, QStringLiteral("DATAFIM"), { 12, 13, w - 12, 4 }),
            rotulo(QStringLiteral("ppFixoElabAss"), QStringLiteral("Assinatura:"), { 0, 17, w, 4 }),
            rotulo(QStringLiteral("ppFixoCont"), QStringLiteral("Responsável pelo Setor Contábil:"), { w, 0, w, 4 }, 8,
                true),
            rotulo(QStringLiteral("ppFixoContNome"), QStringLiteral("Nome:"), { w, 5, 12, 4 }),
            campo(QStringLiteral("ppFixoContNomeV"), resp, QStringLiteral("CONTADORNOME"), { w + 12, 5, w - 12, 4 }),
            rotulo(QStringLiteral("ppFixoContCargo"), QStringLiteral("Cargo:"), { w, 9, w, 4 }),
            rotulo(QStringLiteral("ppFixoContCrc"), QStringLiteral("CRC-QZ Nº"), { w, 13, 18, 4 }),
            campo(QStringLiteral("ppFixoContCrcV"), lay, QStringLiteral("CRC_CONT"), { w + 18, 13, w - 18, 4 }),
            rotulo(QStringLiteral("ppFixoContMat"), QStringLiteral("Matrícula:"), { w, 17, 16, 4 }),
            campo(
                QStringLiteral("ppFixoContMatV"), resp, QStringLiteral("CONTADORMATRICULA"), { w + 16, 17, w - 16, 4 }),
            rotulo(QStringLiteral("ppFixoContData"), QStringLiteral("Data:"), { w, 21, 12, 4 }),
            campo(QStringLiteral("ppFixoContDataV"), lay, QStringLiteral("DATAFIM"), { w + 12, 21, w - 12, 4 }),
            rotulo(QStringLiteral("ppFixoContAss"), QStringLiteral("Assinatura:"), { w, 25, w, 4 }),
            rotulo(QStringLiteral("ppFixoPref"), QStringLiteral("Prefeito Municipal:"), { 2 * w, 0, w, 4 }, 8, true),
            rotulo(QStringLiteral("ppFixoPrefNome"), QStringLiteral("Nome:"), { 2 * w, 5, 12, 4 }),
            campo(
                QStringLiteral("ppFixoPrefNomeV"), resp, QStringLiteral("PREFEITONOME"), { 2 * w + 12, 5, w - 12, 4 }),
            rotulo(QStringLiteral("ppFixoPrefData"), QStringLiteral("Data:"), { 2 * w, 9, 12, 4 }),
            campo(QStringLiteral("ppFixoPrefDataV"), lay, QStringLiteral("DATAFIM"), { 2 * w + 12, 9, w - 12, 4 }),
            rotulo(QStringLiteral("ppFixoPrefAss"), QStringLiteral("Assinatura:"), { 2 * w, 13, w, 4 }) });
    // The print shows the fixed block or the regions in one place; the layout starts as the dynamic mode prints.
    fixo.visible = false;
    // The list receives a copy, so later changes to the block have to go through blocoFixo.
    componentes.append(fixo);
    // The 8 mm offset, the 30 mm band and 1 mm to spare. The sum is fixed: a change to those
    // heights must be repeated here, and growth by a later colunasAssinatura is not included.
    return 8 + 31;
}

double colunasAssinatura(Component &fixo, double topo, const QList<ColunaAssinatura> &colunas)
{
    // The lower bound of 1 avoids a division by zero for an empty list, which adds no component
    // and returns `topo` + 6.
    const double w = fixo.rect.width() / qMax<qsizetype>(1, colunas.size());
    // Every column's signature line and caption at one height: below the column of the most lines.
    qsizetype linhas = 0;
    for (const ColunaAssinatura &coluna : colunas)
        linhas = qMax(linhas, coluna.linhas.size());
    // Each line takes 4 mm. Columns of 3 and 5 lines from `topo` 0 give 20 for both, so their
    // signature lines lie at 21, their captions at 21.5, and the returned bottom is 26.
    const double assinatura = topo + 4 * double(linhas);
    const double fundo = assinatura + 6;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const ColunaAssinatura &coluna = colunas.at(i);
        // Leaves a 2 mm margin on each side of the values: in a column 90 wide, the first one has
        // captions at 2 and values from 22 to 88.
        const double x = i * w + 2;
        // Names count from 1, as in "ppFixo2Rot3" for the third line of the second column. A
        // second call on the same block would produce the same names again.
        const QString base = QStringLiteral("ppFixo%1").arg(i + 1);
        double y = topo;
        for (qsizetype j = 0; j < coluna.linhas.size(); ++j) {
            const LinhaAssinatura &l = coluna.linhas.at(j);
            fixo.children.append(rotulo(base + QStringLiteral("Rot%1").arg(j + 1), l.rotulo, { x, y, 20, 4 }));
            const QRectF valor { x + 20, y, w - 24, 4 };
            // A field wins over a fixed text when a line has both; with neither, only the caption
            // is added.
            if (!l.campo.isEmpty())
                fixo.children.append(campo(base + QStringLiteral("Campo%1").arg(j + 1), l.pipeline, l.campo, valor));
            else if (!l.texto.isEmpty())
                fixo.children.append(rotulo(base + QStringLiteral("Campo%1").arg(j + 1), l.texto, valor));
            y += 4;
        }
        fixo.children.append(linha(base + QStringLiteral("Linha"), { x, assinatura + 1, w - 6, 0.3 }));
        fixo.children.append(rotulo(base + QStringLiteral("Tit"), coluna.titulo, { x, assinatura + 1.5, w - 6, 4 }, 8,
            true, Qt::AlignHCenter | Qt::AlignTop));
    }
    // The block grows but does not shrink: at a height of 30, a bottom of 26 leaves it unchanged
    // and one of 38 raises it to 38.
    fixo.rect.setHeight(qMax(fixo.rect.height(), fundo));
    return fundo;
}

// Needs a list that blocoAssinaturas has already filled; the assertion checks this in debug builds
// only. The reference points into the list, so it must not be used after further components are
// appended.
Component &blocoFixo(QList<Component> &componentes)
{
    auto fixo = std::find_if(
        componentes.begin(), componentes.end(), [](const Component &c) { return c.name == u"ppRgAssinaturas"; });
    Q_ASSERT(fixo != componentes.end());
    return *fixo;
}

} // namespace layout

} // namespace reports::infra

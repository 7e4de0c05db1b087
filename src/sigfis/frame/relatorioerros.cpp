#include "relatorioerros.h"

namespace sigfis {

using namespace platform::report;

namespace {

constexpr double largura = 210 - 2 * 6.35;

Component memo(const QString &nome, const QString &coluna, double topo, const QColor &cor)
{
    Component componente = textComponent(ComponentType::Memo, nome, QRectF(2, topo, largura - 4, 3.5), 8);
    componente.field = coluna;
    componente.font.family = QStringLiteral("Tahoma");
    componente.font.color = cor;
    componente.wordWrap = true;
    componente.stretch = true;
    return componente;
}

} // namespace

Layout layoutRelatorioErros(const QString &pipeline)
{
    Layout layout;
    layout.name = QStringLiteral("Relatorio");
    layout.pipeline = pipeline;

    Component paginas
        = textComponent(ComponentType::SystemVariable, QStringLiteral("ppPagina"), QRectF(largura - 40, 0, 40, 4), 8);
    paginas.systemVariable = SystemVariableType::PageNumberOfCount;
    paginas.alignment = Qt::AlignRight | Qt::AlignTop;
    Component titulo = labelComponent(QStringLiteral("ppTituloRelatorio"),
        QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"), QRectF(0, 20, largura, 5), 10, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    const Component linha = lineComponent(QStringLiteral("ppLinhaCabecalho"), 26, largura);
    layout.pageHeader = { BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 28, true,
        { labelComponent(QStringLiteral("ppTitulo"), QString(), QRectF(0, 0, largura - 42, 6), 12, true),
            labelComponent(QStringLiteral("ppEndereco"), QString(), QRectF(0, 6.5, largura - 42, 4), 8),
            labelComponent(QStringLiteral("ppCGC"), QString(), QRectF(0, 10.5, largura - 42, 4), 8),
            labelComponent(QStringLiteral("ppExercicio"), QString(), QRectF(0, 14.5, largura - 42, 4), 8), titulo,
            paginas, linha } };

    Group tipo;
    tipo.name = QStringLiteral("ppGroupTipo");
    tipo.field = QStringLiteral("TIPO");
    tipo.keepTogether = true;
    tipo.header = { BandType::GroupHeader, QStringLiteral("ppGroupHeaderTipo"), 0 };
    tipo.footer = { BandType::GroupFooter, QStringLiteral("ppGroupFooterTipo"), 0 };

    Group id;
    id.name = QStringLiteral("ppGroupID");
    id.field = QStringLiteral("ID");
    id.keepTogether = true;
    Component sombra;
    sombra.type = ComponentType::Shape;
    sombra.name = QStringLiteral("ppSombraID");
    sombra.rect = QRectF(0, 0.5, largura, 5);
    sombra.background = QColor(225, 225, 225);
    sombra.penWidth = 0;
    id.header = { BandType::GroupHeader, QStringLiteral("ppGroupHeaderID"), 6.5, true,
        { sombra, labelComponent(QStringLiteral("ppRotuloTipo"), QStringLiteral("Tipo:"), QRectF(1, 1, 10, 4), 9, true),
            fieldComponent(QStringLiteral("ppTIPO"), QStringLiteral("TIPO"), QRectF(11, 1, 95, 4), 9),
            labelComponent(QStringLiteral("ppRotuloID"), QStringLiteral("ID:"), QRectF(108, 1, 7, 4), 9, true),
            fieldComponent(QStringLiteral("ppID"), QStringLiteral("ID"), QRectF(115, 1, largura - 116, 4), 9) } };
    id.footer = { BandType::GroupFooter, QStringLiteral("ppGroupFooterID"), 1 };
    layout.groups = { tipo, id };

    // Word-wrapped, full-justified error (colour 13209, dark orange) and the solution below it.
    Component erro = memo(QStringLiteral("ppERRO"), QStringLiteral("ERRO"), 0.5, QColor(0x99, 0x33, 0x00));
    erro.alignment = Qt::AlignJustify | Qt::AlignTop;
    Component solucao = memo(QStringLiteral("ppSOLUCAO"), QStringLiteral("SOLUCAO"), 4.5, Qt::blue);
    layout.detail = { BandType::Detail, QStringLiteral("ppDetailBand1"), 8.5, true, { erro, solucao } };

    layout.pageFooter = { BandType::PageFooter, QStringLiteral("ppFooterBand1"), 3, true,
        { lineComponent(QStringLiteral("ppLinhaRodape"), 0, largura) } };
    return layout;
}

} // namespace sigfis

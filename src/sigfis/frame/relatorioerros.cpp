/*
 * Builds the layout of the printed error list: a grey band with type and ID above two wrapped text
 * blocks, the error and its solution. The function assembles the parts and hands them to
 * errorListLayout, with ID passed as the name for the grouping and record columns.
 */
#include "relatorioerros.h"

#include "platform/report/listheader.h"

namespace sigfis {

using namespace platform::report;

namespace {

// 210 less a 6.35 margin on both sides leaves 197.3, from which the widths below are derived.
constexpr double largura = 210 - 2 * 6.35;

// Keeps 2 free on either side and sets stretch, since the texts may wrap past the 3.5 given as
// height.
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
    Component sombra;
    sombra.type = ComponentType::Shape;
    sombra.name = QStringLiteral("ppSombraID");
    sombra.rect = QRectF(0, 0.5, largura, 5);
    sombra.background = QColor(225, 225, 225);
    sombra.penWidth = 0;
    // Word-wrapped, full-justified error (colour 13209, dark orange) and the solution below it.
    Component erro = memo(QStringLiteral("ppERRO"), QStringLiteral("ERRO"), 0.5, QColor(0x99, 0x33, 0x00));
    erro.alignment = Qt::AlignJustify | Qt::AlignTop;
    // The error spans 0.5 to 4.0 unstretched, so 4.5 leaves a gap of 0.5.
    Component solucao = memo(QStringLiteral("ppSOLUCAO"), QStringLiteral("SOLUCAO"), 4.5, Qt::blue);
    // The ID field starts at 115 and is 81.3 wide, ending 1 short of the band's edge.
    return errorListLayout(QStringLiteral("Relatorio"), pipeline,
        { QStringLiteral("ppTitulo"), QStringLiteral("ppEndereco"), QStringLiteral("ppCGC"),
            QStringLiteral("ppExercicio") },
        QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGFIS"), QStringLiteral("ID"), QStringLiteral("ID"),
        { sombra, labelComponent(QStringLiteral("ppRotuloTipo"), QStringLiteral("Tipo:"), QRectF(1, 1, 10, 4), 9, true),
            fieldComponent(QStringLiteral("ppTIPO"), QStringLiteral("TIPO"), QRectF(11, 1, 95, 4), 9),
            labelComponent(QStringLiteral("ppRotuloID"), QStringLiteral("ID:"), QRectF(108, 1, 7, 4), 9, true),
            fieldComponent(QStringLiteral("ppID"), QStringLiteral("ID"), QRectF(115, 1, largura - 116, 4), 9) },
        { erro, solucao });
}

} // namespace sigfis

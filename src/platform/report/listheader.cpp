#include "platform/report/listheader.h"

namespace platform::report {

namespace {

constexpr double largura = 210 - 2 * 6.35;

} // namespace

Band listPageHeader(const QStringList &lineNames, const QString &title)
{
    Component paginas
        = textComponent(ComponentType::SystemVariable, QStringLiteral("ppPagina"), QRectF(largura - 40, 0, 40, 4), 8);
    paginas.systemVariable = SystemVariableType::PageNumberOfCount;
    paginas.alignment = Qt::AlignRight | Qt::AlignTop;
    Component titulo = labelComponent(QStringLiteral("ppTituloRelatorio"), title, QRectF(0, 20, largura, 5), 10, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    Band band { BandType::PageHeader, QStringLiteral("ppHeaderBand1"), 28, true, {} };
    for (qsizetype i = 0; i < lineNames.size(); ++i) {
        band.components.append(i == 0
                ? labelComponent(lineNames.at(i), QString(), QRectF(0, 0, largura - 42, 6), 12, true)
                : labelComponent(lineNames.at(i), QString(), QRectF(0, 2.5 + 4 * double(i), largura - 42, 4), 8));
    }
    band.components << titulo << paginas << lineComponent(QStringLiteral("ppLinhaCabecalho"), 26, largura);
    return band;
}

Band ruleFooter()
{
    return { BandType::PageFooter, QStringLiteral("ppFooterBand1"), 3, true,
        { lineComponent(QStringLiteral("ppLinhaRodape"), 0, largura) } };
}

} // namespace platform::report

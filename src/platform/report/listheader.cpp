/*
 * Builds the parts that portrait A4 list reports have in common, as plain layout values that a
 * caller may still change. errorListLayout() puts together a whole error list: it takes the page
 * header from listPageHeader() and the footer from ruleFooter(), and places the caller's
 * components in the key group's header and the detail band. Positions and sizes are in
 * millimetres.
 */
#include "platform/report/listheader.h"

namespace platform::report {

namespace {

// The usable width: the 210 mm of A4 less 6.35 mm on both sides, 197.3 mm.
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
        // The first line fills 0 to 6 mm; the next ones start at 6.5, 10.5 and 14.5 mm, so a
        // fourth ends at 18.5, just above the title at 20. A fifth would run into the title.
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

Layout errorListLayout(const QString &name, const QString &pipeline, const QStringList &lineNames, const QString &title,
    const QString &keyField, const QString &keySuffix, const QList<Component> &keyHeader,
    const QList<Component> &detail)
{
    Layout layout;
    layout.name = name;
    layout.pipeline = pipeline;
    layout.pageHeader = listPageHeader(lineNames, title);

    Group tipo;
    tipo.name = QStringLiteral("ppGroupTipo");
    tipo.field = QStringLiteral("TIPO");
    tipo.keepTogether = true;
    tipo.header = { BandType::GroupHeader, QStringLiteral("ppGroupHeaderTipo"), 0 };
    tipo.footer = { BandType::GroupFooter, QStringLiteral("ppGroupFooterTipo"), 0 };

    Group chave;
    chave.name = QStringLiteral("ppGroup") + keySuffix;
    chave.field = keyField;
    chave.keepTogether = true;
    chave.header = { BandType::GroupHeader, QStringLiteral("ppGroupHeader") + keySuffix, 6.5, true, keyHeader };
    chave.footer = { BandType::GroupFooter, QStringLiteral("ppGroupFooter") + keySuffix, 1 };
    // Outermost group first: TIPO encloses the key group.
    layout.groups = { tipo, chave };

    layout.detail = { BandType::Detail, QStringLiteral("ppDetailBand1"), 8.5, true, detail };
    layout.pageFooter = ruleFooter();
    return layout;
}

} // namespace platform::report

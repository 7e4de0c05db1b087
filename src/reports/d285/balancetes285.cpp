/*
 * Helpers for report building: session exercise, SQL text literals, and components that sum, turn
 * bold or change name. They keep no state.
 */
#include "balancetes285.h"

#include "core/data/basedados.h"
#include "core/data/cadcli.h"
#include "reports/infra/moneymask.h"

namespace reports::d285::balancetes {

using platform::report::Component;

int exercicio(core::Tdm &dm)
{
    return dm.CadCli ? dm.CadCli->Exercicio().toInt() : 0;
}

QString literal(const QString &texto)
{
    // Works on a copy, so the caller's text stays as it was: d'água becomes 'd''água'.
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

Component soma(const QString &nome, const QString &campo, const QRectF &rect, const QString &grupo, bool emNegrito)
{
    Component v;
    v.type = platform::report::ComponentType::Variable;
    v.name = nome;
    v.field = campo;
    v.calc = platform::report::CalcType::Sum;
    v.mask = infra::moneyMask;
    v.rect = rect;
    v.resetGroup = grupo;
    v.font.size = 8;
    v.font.bold = emNegrito;
    v.alignment = Qt::AlignRight | Qt::AlignTop;
    return v;
}

Component negrito(Component c)
{
    c.font.bold = true;
    return c;
}

void renomeia(QList<Component> &componentes, const QString &de, const QString &para)
{
    // Ignores case and renames every match; without a match the list stays unchanged.
    for (Component &c : componentes) {
        if (c.name.compare(de, Qt::CaseInsensitive) == 0)
            c.name = para;
    }
}

} // namespace reports::d285::balancetes

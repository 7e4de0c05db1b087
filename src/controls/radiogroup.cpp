/*
 * Builds radio buttons whose ids in m_group are the item positions, so itemIndex, setItemIndex and
 * the clicked signal share one index.
 */
#include "radiogroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace controls {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *grade = new QGridLayout(this);
    const int colunas = std::max(columns, 1);
    // Rounded up: 5 items in 2 columns give 3 rows, items 0 to 2 in the first column.
    const int linhas = (int(items.size()) + colunas - 1) / colunas;
    for (int i = 0; i < items.size(); ++i) {
        auto *botao = new QRadioButton(items.at(i), this);
        m_group.addButton(botao, i);
        // Items run down each column first.
        grade->addWidget(botao, i % std::max(linhas, 1), i / std::max(linhas, 1));
    }
    connect(&m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const
{
    return m_group.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *botao = m_group.button(index)) {
        botao->setChecked(true);
        return;
    }
    // An exclusive group won't let its checked button be unchecked, so exclusivity is lifted while
    // all are cleared.
    m_group.setExclusive(false);
    for (QAbstractButton *botao : m_group.buttons())
        botao->setChecked(false);
    m_group.setExclusive(true);
}

} // namespace controls

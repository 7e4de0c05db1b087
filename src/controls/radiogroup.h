#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace controls {

// A titled group of radio buttons, one per item, laid out in columns; the chosen item is its index (-1: none).
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &title, const QStringList &items, int columns = 1, QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const { return int(m_group.buttons().size()); }
    QAbstractButton *button(int index) const { return m_group.button(index); }

Q_SIGNALS:
    // The user clicked an item.
    void clicked(int index);

private:
    QButtonGroup m_group;
};

} // namespace controls

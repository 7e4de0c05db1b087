#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QLabel;
class QFrame;

namespace controls {

class DateEditBase;

// The seven by seven day grid of the calendar pop-up: a header row of day names, then six weeks from the Sunday
// on or before the 1st of the month.
class CalendarGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cellWidth = 25;
    static constexpr int cellHeight = 15;

    explicit CalendarGrid(QWidget *parent);

    // Fills the 42 cells for the month of `active` and selects its cell.
    void fill(const QDate &active);
    QDate cellDate(int index) const { return m_dates.at(index); }
    QDate selectedDate() const { return m_dates.at(m_selected); }
    // The cell (0..41) under a point of the grid, -1 on the header row or outside.
    int cellAt(const QPoint &point) const;
    QRect cellRect(int index) const;

Q_SIGNALS:
    void cellSelected(const QDate &date);
    void accepted();
    void escaped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void select(int index);

    std::array<QDate, 42> m_dates;
    int m_selected = 0;
    int m_month = 0;
};

// The horizontal up-down of the calendar's title: left arrow -1, right arrow +1, with the keyboard modifiers
// of the click.
class CalendarUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarUpDown(QWidget *parent);

Q_SIGNALS:
    void stepped(int step, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

// The calendar pop-up of the date edits: month title with up-down and close button over the day grid. One
// instance per edit kind serves every edit of that kind for the rest of the program.
class TFrmDateEdCal : public QDialog
{
    Q_OBJECT

public:
    // The shared pop-up of the plain date edits (created on first use).
    static TFrmDateEdCal &instance();

    // Opens the pop-up under (or over) the edit for its date, or today when it is empty.
    void popup(DateEditBase *owner, bool modal);
    QDate activeDate() const { return FActiveDate; }
    DateEditBase *owner() const { return FOnwerEdt; }

    QLabel *PanMonth;
    CalendarUpDown *UpDownMonth;
    QWidget *BtnClose;
    CalendarGrid *StrGrid;

    explicit TFrmDateEdCal(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setActiveDate(const QDate &date);
    void step(int amount, Qt::KeyboardModifiers modifiers);
    void cellSelected(const QDate &date);
    void acceptDate();
    void paintTitle(bool active);

    QFrame *PanBack;
    QDate FActiveDate;
    bool FChangingCel = false;
    QPointer<DateEditBase> FOnwerEdt;
};

// The pop-up of the data-aware date edits (modeless, shared by all of them).
class TFrmDBDateEdCal : public TFrmDateEdCal
{
    Q_OBJECT

public:
    static TFrmDBDateEdCal &instance();
};

} // namespace controls

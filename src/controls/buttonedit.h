#pragma once

#include <QLineEdit>
#include <QPointer>

namespace controls {

class EditButton;

// What the date and numeric edits share: the pop-up button at the right edge (shown or not, enabled or not,
// "C" presses it), the editing state that begins when the control is entered and ends when it is left with an
// accepted text, Enter and Esc handed on to the dialog, and the painting of the text when not editing.
class ButtonEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool ShowButton READ ShowButton WRITE setShowButton)
    Q_PROPERTY(bool EnabledBtn READ EnabledBtn WRITE setEnabledBtn)
    Q_PROPERTY(QString HintBtn READ HintBtn WRITE setHintBtn)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)

public:
    bool ShowButton() const { return FShowButton; }
    void setShowButton(bool show);
    bool EnabledBtn() const { return m_enabledBtn; }
    void setEnabledBtn(bool enabled);
    QString HintBtn() const { return FHintBtn; }
    void setHintBtn(const QString &hint);
    QPixmap Glyph() const;
    // A null pixmap reloads the built-in glyph.
    void setGlyph(const QPixmap &glyph);

    EditButton *button() const { return FButton; }
    // True between entering the control and leaving it with an accepted text.
    bool isEditing() const { return FFocused; }
    // The text painted when the control is not editing.
    virtual QString paintedText() const = 0;

Q_SIGNALS:
    // When connected, the button runs it instead of opening the pop-up.
    void OnBtnClick();
    void OnChange();
    void OnEnter();
    void OnExit();

protected:
    ButtonEdit(EditButton *button, QWidget *parent);

    // The pop-up of the control.
    virtual void openPopup() = 0;
    // Whether the button may act (a data-aware edit also needs its field).
    virtual bool buttonActive() const { return m_enabledBtn; }
    // Runs before and after the line edit's own entry handling when the control is entered.
    virtual void beforeEnter() { }
    virtual void afterEnter() { }
    // Leaving the control: false keeps the focus (the text was refused).
    virtual bool leave() = 0;
    // Enter and Esc: handed on to the window (its default and cancel buttons) unless accepted here.
    virtual void returnOrEscape(QKeyEvent *event);
    // Every other key, after "C".
    virtual void filterKey(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }
    virtual QColor disabledTextColor() const;

    // The width that shows `text` whole in the painted and in the editing state, the button included.
    int widthForText(const QString &text) const;
    // Selects all and takes the focus back after a refused exit.
    void takeFocusBack();
    void setEditing(bool editing);
    void clickButton();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    EditButton *FButton;
    QWidget *FWinBack;
    bool FShowButton = false;
    QString FHintBtn;
    bool FFocused = false;

private:
    void layoutButton();

    bool m_enabledBtn = true;
    bool m_selectOnClick = false;
    bool m_takingFocusBack = false;
};

} // namespace controls

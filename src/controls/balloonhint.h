#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace controls {

// The application's hint timing: the pause before a hint shows and how long it stays (milliseconds).
namespace applicationhints {
int hintPause();
void setHintPause(int milliseconds);
int hintHidePause();
void setHintHidePause(int milliseconds);
} // namespace applicationhints

class TAkHintBalloonWindow;

// Replaces the application's hint window by a speech balloon while it exists: a rounded box with a tail that
// points at the mouse cursor, in the component's colour and font, "&" (`LineSeparator`) starting a new line.
// The last one created is the current balloon component whose settings every balloon uses.
class TAkHintBalloon : public QObject
{
    Q_OBJECT

public:
    explicit TAkHintBalloon(QObject *owner = nullptr);
    ~TAkHintBalloon() override;

    QColor Color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QFont Font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    QColor FontColor() const { return m_fontColor; }
    void setFontColor(const QColor &color) { m_fontColor = color; }
    // How long a hint stays shown; a different value also becomes the application's hide pause.
    int HintPause() const { return m_hintPause; }
    void setHintPause(int milliseconds);
    // The pause before a hint shows; a different value also becomes the application's hint pause.
    int HintTime() const { return m_hintTime; }
    void setHintTime(int milliseconds);
    QChar LineSeparator() const { return m_lineSeparator; }
    void setLineSeparator(QChar separator) { m_lineSeparator = separator; }

    // The current balloon component, if any.
    static TAkHintBalloon *current();
    // Whether balloons replace the standard hints now.
    static bool balloonInstalled();
    // The application's balloon window (created on first use while balloons are installed).
    static TAkHintBalloonWindow *window();

private:
    QColor m_color;
    QFont m_font;
    QColor m_fontColor;
    int m_hintPause = 5000;
    int m_hintTime = 500;
    QChar m_lineSeparator = u'&';
    bool FOldHintWindow = false; // whether balloons were installed before this component
};

// The frameless, shaped balloon window.
class TAkHintBalloonWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TAkHintBalloonWindow(QWidget *parent = nullptr);

    // Shows the balloon for `hint` near the rectangle the hint machinery proposes (only its top-left is used).
    void ActivateHint(const QRect &rect, const QString &hint);
    // Whether the window under the mouse cursor is the drop-down list of a combo or look-up box.
    static bool CursorSobreLista();

    bool isShowing() const { return FShowing; }
    QStringList lines() const { return FLines; }
    int horizontalDirection() const { return FDH; }
    int verticalDirection() const { return FDV; }
    const QImage &balloonImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void QuebraLinhas(const QString &hint);
    void CalculaRetangulo(const QRect &rect);
    void DesenhaBalao();
    void CriaRegiao();

    int FDV = 1;
    int FDH = 1;
    QStringList FLines;
    bool FShowing = false;
    QImage m_image;
};

} // namespace controls

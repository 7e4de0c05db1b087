#pragma once

#include "fontface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class QImage;

namespace platform::report {

// Layouts measure and place text at this resolution on every output.
constexpr int measuringDpi = 1200;

// A device at the measuring resolution.
const QImage &measuringDevice();

// Glyphs of one face placed along a baseline, in pixels of the measuring resolution from the line's start.
struct ShapedRun
{
    const FontFace *face = nullptr;
    double pixelSize = 0;
    std::vector<quint32> glyphs;
    std::vector<double> x;
    std::vector<double> y; // below the baseline; empty when every glyph sits on it
};

// One line of text as Qt lays it out: its runs, its advance and the width its alignment uses.
struct ShapedLine
{
    std::vector<ShapedRun> runs;
    double advance = 0;
    double naturalWidth = 0; // the advance plus the overhang of a last glyph that reaches past it
    bool exact = true; // false: glyphs do not map one to one to characters (ligatures, other scripts)
};

// Measures and shapes text in one font at the measuring resolution, as QFontMetricsF and QTextLayout do, but
// from per-character advances and per-pair kerning asked of Qt once: reports print the same characters in tens of
// thousands of different strings. Text beyond plain Latin, and pairs that Qt joins into a ligature, go through
// Qt's own layout, cached by text.
class TextShaper
{
public:
    explicit TextShaper(const QFont &font);
    ~TextShaper();
    TextShaper(const TextShaper &) = delete;
    TextShaper &operator=(const TextShaper &) = delete;

    // The shaper of a font, shared by every thread and kept until the application ends. A shaper may be used from
    // several threads at once; it asks Qt under a lock, and keeps nothing of Qt's that belongs to a thread: what it
    // measured and shaped is plain data, its faces FontFace.
    static TextShaper &of(const QFont &font);

    const QFont &font() const { return m_font; }
    // The face of the font's plain text; null when Qt gives the font none.
    const FontFace *primaryFace() const { return m_primary; }
    // The metrics' values, asked once.
    double lineSpacing() const { return m_lineSpacing; }
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double leading() const { return m_leading; }
    double maxWidth() const { return m_maxWidth; }
    double lineWidth() const { return m_lineWidth; }
    double underlinePos() const { return m_underlinePos; }
    double strikeOutPos() const { return m_strikeOutPos; }

    // The advance of a one-line text, equal to QFontMetricsF::horizontalAdvance at the measuring resolution.
    double width(QStringView text);
    // The glyphs of a one-line text. For plain text the result's runs use the primary face only.
    void shape(QStringView text, ShapedLine &line);

private:
    enum class State : quint8 { Unknown, Plain, Complex };
    struct Char
    {
        quint32 glyph = 0;
        double advance = 0;
        double overhang = 0;
        std::atomic<State> state { State::Unknown }; // set last: the other members are final once it is known
    };
    using Block = std::array<Char, 256>;

    const Char &charInfo(char16_t c);
    const Char *knownChar(char16_t c);
    double knownKerning(char16_t a, char16_t b);
    // The kerning between two plain characters; NaN when Qt shapes them otherwise than as two glyphs.
    double kerning(char16_t a, char16_t b);
    double probePair(char16_t a, char16_t b);
    bool shapePlain(QStringView text, ShapedLine &line);
    ShapedLine complex(QStringView text);
    double complexWidth(QStringView text);

    QFont m_font;
    QFontMetricsF m_metrics;
    const FontFace *m_primary = nullptr;
    double m_primarySize = 0;
    double m_lineSpacing = 0;
    double m_ascent = 0;
    double m_descent = 0;
    double m_leading = 0;
    double m_maxWidth = 0;
    double m_lineWidth = 0;
    double m_underlinePos = 0;
    double m_strikeOutPos = 0;
    std::recursive_mutex m_mutex; // held while Qt is asked
    std::array<std::atomic<Block *>, 256> m_chars {};
    std::unique_ptr<std::atomic<float>[]> m_latinPairs; // 256 x 256, pairs of Latin-1 characters
    QHash<quint32, double> m_otherPairs;
    QHash<QString, ShapedLine> m_complex;
};

} // namespace platform::report

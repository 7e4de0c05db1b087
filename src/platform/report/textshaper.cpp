#include "textshaper.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace platform::report {

namespace {

constexpr double millimetresPerInch = 25.4;
constexpr float unknownPair = -1e30f;
constexpr qsizetype complexCacheLimit = 4096;

// Characters that Qt shapes one glyph each, with at most kerning between neighbours, in the Latin fonts the
// layouts use: Latin, punctuation, currency and letter-like symbols; no controls, marks or invisible characters.
bool maybePlain(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD)
        return false;
    return c < 0x0300 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20CF)
        || (c >= 0x2100 && c <= 0x214F);
}

// One line of a text laid out by Qt at the measuring resolution.
struct QtLine
{
    QList<QGlyphRun> runs;
    double advance = 0;
    double naturalWidth = 0;
    double baseline = 0; // glyph runs place their glyphs from the layout's top
};

QtLine layOut(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font, &measuringDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QtLine result;
    result.runs = layout.glyphRuns();
    result.advance = line.isValid() ? line.horizontalAdvance() : 0;
    result.naturalWidth = line.isValid() ? line.naturalTextWidth() : 0;
    result.baseline = line.isValid() ? line.y() + line.ascent() : 0;
    return result;
}

// Each thread has its own font engines, and a raw font is valid on its own thread only: a face is known by what it
// is, not by its engine.
bool sameFace(const QRawFont &raw, const FontFace *face, double pixelSize)
{
    return face && raw.pixelSize() == pixelSize && face->is(raw);
}

} // namespace

const QImage &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(measuringDpi / millimetresPerInch * 1000);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

TextShaper::TextShaper(const QFont &font)
    : m_font(font, &measuringDevice()) // a font of its own: copies of one font must not be resolved on two threads
    , m_metrics(m_font, &measuringDevice())
    , m_lineSpacing(m_metrics.lineSpacing())
    , m_ascent(m_metrics.ascent())
    , m_descent(m_metrics.descent())
    , m_leading(m_metrics.leading())
    , m_maxWidth(m_metrics.maxWidth())
    , m_lineWidth(m_metrics.lineWidth())
    , m_underlinePos(m_metrics.underlinePos())
    , m_strikeOutPos(m_metrics.strikeOutPos())
    , m_latinPairs(new std::atomic<float>[256 * 256])
{
    for (int i = 0; i < 256 * 256; ++i)
        m_latinPairs[i].store(unknownPair, std::memory_order_relaxed);
    const QtLine probe = layOut(QStringLiteral("0"), m_font);
    if (!probe.runs.isEmpty()) {
        const QRawFont raw = probe.runs.first().rawFont();
        m_primary = &FontFace::of(raw);
        m_primarySize = raw.pixelSize();
    }
}

TextShaper::~TextShaper()
{
    for (auto &block : m_chars)
        delete block.load();
}

namespace {

struct Shapers
{
    std::mutex mutex;
    QHash<QString, std::shared_ptr<TextShaper>> byFont;
};

Shapers &shapers()
{
    static Shapers shared;
    return shared;
}

} // namespace

TextShaper &TextShaper::of(const QFont &font)
{
    Shapers &all = shapers();
    const QString key = font.key() + u'/' + QString::number(int(font.hintingPreference()));
    const std::lock_guard lock(all.mutex);
    auto found = all.byFont.find(key);
    if (found == all.byFont.end()) {
        if (all.byFont.isEmpty()) // fonts go before the application that made them
            qAddPostRoutine([] {
                const std::lock_guard lock(shapers().mutex);
                shapers().byFont.clear();
            });
        found = all.byFont.insert(key, std::make_shared<TextShaper>(font));
    }
    return **found;
}

const TextShaper::Char &TextShaper::charInfo(char16_t c)
{
    std::atomic<Block *> &slot = m_chars[c >> 8];
    if (Block *block = slot.load(std::memory_order_acquire)) {
        const Char &info = (*block)[c & 0xFF];
        if (info.state.load(std::memory_order_acquire) != State::Unknown)
            return info;
    }
    const std::lock_guard lock(m_mutex);
    Block *block = slot.load(std::memory_order_relaxed);
    if (!block) {
        block = new Block();
        slot.store(block, std::memory_order_release);
    }
    Char &info = (*block)[c & 0xFF];
    if (info.state.load(std::memory_order_relaxed) != State::Unknown)
        return info;
    State state = State::Complex;
    if (maybePlain(c) && m_primary) {
        const QtLine probe = layOut(QString(QChar(c)), m_font);
        if (probe.runs.size() == 1 && probe.runs.first().glyphIndexes().size() == 1
            && sameFace(probe.runs.first().rawFont(), m_primary, m_primarySize)) {
            info.glyph = probe.runs.first().glyphIndexes().first();
            if (!m_primary->hasTrueTypeOutlines())
                m_primary->keepOutlines(probe.runs.first().rawFont(), &info.glyph, 1);
            info.advance = probe.advance;
            info.overhang = qMax(0.0, probe.naturalWidth - probe.advance);
            state = State::Plain;
        }
    }
    info.state.store(state, std::memory_order_release);
    return info;
}

double TextShaper::probePair(char16_t a, char16_t b)
{
    const QChar pair[2] = { QChar(a), QChar(b) };
    const QtLine probe = layOut(QString(pair, 2), m_font);
    if (probe.runs.size() != 1 || !sameFace(probe.runs.first().rawFont(), m_primary, m_primarySize))
        return std::numeric_limits<double>::quiet_NaN();
    const QList<quint32> glyphs = probe.runs.first().glyphIndexes();
    if (glyphs.size() != 2 || glyphs[0] != charInfo(a).glyph || glyphs[1] != charInfo(b).glyph)
        return std::numeric_limits<double>::quiet_NaN();
    return probe.runs.first().positions()[1].x() - charInfo(a).advance;
}

double TextShaper::kerning(char16_t a, char16_t b)
{
    if (a < 256 && b < 256) {
        std::atomic<float> &known = m_latinPairs[std::size_t(a) * 256 + b];
        float kern = known.load(std::memory_order_acquire);
        if (kern != unknownPair)
            return kern;
        const std::lock_guard lock(m_mutex);
        kern = known.load(std::memory_order_relaxed);
        if (kern == unknownPair) {
            kern = float(probePair(a, b));
            known.store(kern, std::memory_order_release);
        }
        return kern;
    }
    const std::lock_guard lock(m_mutex);
    const quint32 key = (quint32(a) << 16) | b;
    auto found = m_otherPairs.constFind(key);
    if (found == m_otherPairs.constEnd())
        found = m_otherPairs.insert(key, probePair(a, b));
    return *found;
}

// Every text of a report is measured and shaped: the characters and pairs already known are read here, without
// a call.
inline const TextShaper::Char *TextShaper::knownChar(char16_t c)
{
    const Block *block = m_chars[c >> 8].load(std::memory_order_acquire);
    const Char *info = block ? &(*block)[c & 0xFF] : nullptr;
    if (!info || info->state.load(std::memory_order_acquire) == State::Unknown)
        info = &charInfo(c);
    return info;
}

inline double TextShaper::knownKerning(char16_t a, char16_t b)
{
    if (a < 256 && b < 256) {
        const float known = m_latinPairs[std::size_t(a) * 256 + b].load(std::memory_order_acquire);
        if (known != unknownPair)
            return double(known);
    }
    return kerning(a, b);
}

double TextShaper::width(QStringView text)
{
    double total = 0;
    char16_t previous = 0;
    const QChar *characters = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = characters[i].unicode();
        const Char *info = knownChar(c);
        if (info->state.load(std::memory_order_acquire) != State::Plain)
            return complexWidth(text);
        total += info->advance;
        if (i > 0) {
            const double kern = knownKerning(previous, c);
            if (std::isnan(kern))
                return complexWidth(text);
            total += kern;
        }
        previous = c;
    }
    return total;
}

void TextShaper::shape(QStringView text, ShapedLine &line)
{
    if (!shapePlain(text, line))
        line = complex(text);
}

// Shapes a plain text from the cached advances and kerning; false when the text is not plain.
bool TextShaper::shapePlain(QStringView text, ShapedLine &line)
{
    line.runs.resize(1);
    ShapedRun &run = line.runs.front();
    run.face = m_primary;
    run.pixelSize = m_primarySize;
    run.glyphs.clear();
    run.x.clear();
    run.y.clear();
    double x = 0;
    char16_t previous = 0;
    const Char *info = nullptr;
    run.glyphs.reserve(std::size_t(text.size()));
    run.x.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        info = knownChar(c);
        if (info->state.load(std::memory_order_acquire) != State::Plain)
            return false;
        if (i > 0) {
            const double kern = knownKerning(previous, c);
            if (std::isnan(kern))
                return false;
            x += kern;
        }
        run.glyphs.push_back(info->glyph);
        run.x.push_back(x);
        x += info->advance;
        previous = c;
    }
    line.advance = x;
    line.naturalWidth = info ? x + info->overhang : 0;
    line.exact = true;
    return true;
}

double TextShaper::complexWidth(QStringView text)
{
    const std::lock_guard lock(m_mutex);
    return m_metrics.horizontalAdvance(text.toString());
}

ShapedLine TextShaper::complex(QStringView text)
{
    const std::lock_guard lock(m_mutex);
    const QString key = text.toString();
    auto found = m_complex.constFind(key);
    if (found != m_complex.constEnd())
        return *found;
    if (m_complex.size() >= complexCacheLimit)
        m_complex.clear();
    const QtLine laid = layOut(key, m_font);
    ShapedLine line;
    for (const QGlyphRun &glyphRun : laid.runs) {
        ShapedRun run;
        const QRawFont raw = glyphRun.rawFont();
        run.face = &FontFace::of(raw);
        run.pixelSize = raw.pixelSize();
        const QList<quint32> glyphs = glyphRun.glyphIndexes();
        const QList<QPointF> positions = glyphRun.positions();
        run.glyphs.assign(glyphs.begin(), glyphs.end());
        if (!run.face->hasTrueTypeOutlines())
            run.face->keepOutlines(raw, glyphs.constData(), glyphs.size());
        bool raised = false;
        for (const QPointF &position : positions) {
            run.x.push_back(position.x());
            run.y.push_back(position.y() - laid.baseline);
            raised = raised || std::abs(run.y.back()) > 1e-6;
        }
        if (!raised)
            run.y.clear();
        line.runs.push_back(std::move(run));
    }
    line.advance = laid.advance;
    line.naturalWidth = laid.naturalWidth;
    line.exact = false;
    return *m_complex.insert(key, std::move(line));
}

} // namespace platform::report

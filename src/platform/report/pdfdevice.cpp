/*
 * Turns QPainter drawing and whole texts into a PDF 1.4 file on a QIODevice. PdfDevice is a thin
 * front for PdfEngine, which writes shapes and images as page operators at once but only records
 * texts, in segments that keep the drawing order. Finished pages go in batches to the thread pool,
 * where PageText shapes their texts and compresses the contents; the drawing thread writes the
 * results in page order. Fonts, shared resources and the object table come last, as they depend on
 * what the pages used. Callers use newPage() between pages and finish() once, after the painting.
 */
#include "pdfdevice.h"

#include "fonts.h"
#include "fontsubset.h"
#include "pdfclip.h"
#include "pdffaces.h"
#include "textshaper.h"

#include "platform/os/atomicfile.h"
#include "platform/os/fileerror.h"

#include <QColorSpace>
#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QThread>
#include <QThreadPool>

#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::report {

namespace {

// Drawing is kept in device pixels with y growing downwards; PDF wants points with y growing
// upwards. Coordinates are converted when written, as x * pointsPerPixel and page height - y *
// pointsPerPixel.
constexpr double pointsPerPixel = 72.0 / measuringDpi;
constexpr double pixelsPerMillimetre = measuringDpi / 25.4;
// Output gathers in memory and goes to the device in pieces of at least 1 MiB (1,048,576 bytes),
// apart from the last.
constexpr qsizetype flushSize = 1 << 20;

// A number as PDF writes it: at most three decimals, no trailing zeros.
template <typename Buffer> void appendNumber(Buffer &out, double value)
{
    // Rounds half away from zero to whole thousandths and writes the digits from the integer, so
    // no exponent or locale gets in: 1.25 becomes 1250 and is written 1.25, while -0.0004 becomes
    // 0 and is written without a sign.
    qint64 thousandths = qint64(value * 1000 + (value < 0 ? -0.5 : 0.5));
    char buffer[32];
    char *end = buffer;
    if (thousandths < 0) {
        *end++ = '-';
        thousandths = -thousandths;
    }
    end = std::to_chars(end, buffer + sizeof buffer, thousandths / 1000).ptr;
    if (const int fraction = int(thousandths % 1000)) {
        *end++ = '.';
        *end++ = char('0' + fraction / 100);
        if (fraction % 100) {
            *end++ = char('0' + fraction / 10 % 10);
            if (fraction % 10)
                *end++ = char('0' + fraction % 10);
        }
    }
    out.append(buffer, end - buffer);
}

template <typename Buffer> void appendNumbers(Buffer &out, std::initializer_list<double> values)
{
    for (double value : values) {
        appendNumber(out, value);
        out += ' ';
    }
}

// Writes the low 16 bits, so a glyph or code unit must be below 0x10000: 0x1F4 gives 01F4.
template <typename Buffer> void appendHex4(Buffer &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4]
        = { digits[(value >> 12) & 0xF], digits[(value >> 8) & 0xF], digits[(value >> 4) & 0xF], digits[value & 0xF] };
    out.append(hex, 4);
}

void put(std::string &out, const QByteArray &text)
{
    out.append(text.constData(), std::size_t(text.size()));
}

void appendUtf16(QByteArray &out, const QString &text)
{
    // A character beyond U+FFFF is two code units in a QString and so comes out as eight digits,
    // its surrogate pair.
    for (QChar c : text)
        appendHex4(out, c.unicode());
}

// A text string: UTF-16 with its byte order mark, in hexadecimal.
QByteArray textString(const QString &text)
{
    QByteArray out("<FEFF");
    appendUtf16(out, text);
    out.append('>');
    return out;
}

QByteArray colourOperands(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    QByteArray out;
    appendNumbers(out, { rgb.redF(), rgb.greenF(), rgb.blueF() });
    return out;
}

// A zlib stream (after Qt's four bytes of length): the fastest level, as the pages of a long report are written
// while the user waits.
QByteArray compressed(QByteArrayView data)
{
    QByteArray result = qCompress(reinterpret_cast<const uchar *>(data.data()), qsizetype(data.size()), 1);
    result.remove(0, 4);
    return result;
}

QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

struct EmbeddedImage
{
    // The QImage cache key of an image embedded whole; 0 for a cropped one, which is not reused.
    qint64 key = 0;
    QByteArray resource;
};

// Goes from the thread that shapes a page to the drawing thread, which merges it into the face's
// glyphs. The face belongs to the engine's registry.
struct GlyphUse
{
    EmbeddedFace *face;
    quint32 glyph;
    char16_t character; // 0: not known
};

// A page's contents as written, compressed, and the glyphs they use.
struct PageContent
{
    QByteArray body;
    std::vector<GlyphUse> glyphs;
};

// A text to draw: in a rectangle with alignment flags, as QPainter::drawText(rect, flags, text) draws it, or from
// a point on its baseline.
struct TextOp
{
    QRectF rect; // device pixels; a baseline text starts at the top left corner
    int flags = 0;
    bool onBaseline = false;
    QString text;
    const QFont *font = nullptr; // one of the engine's fonts, kept while pages are written
    QColor colour;
};

// Contents already written, then texts drawn over them.
struct Segment
{
    std::string raw;
    std::vector<TextOp> texts;
};

// Writes one page's segments, shaping its texts: on any thread.
class PageText
{
public:
    PageText(FaceRegistry &faces, double pageHeight)
        : m_registry(faces)
        , m_pageHeight(pageHeight)
    {
    }

    // To be called once per PageText: it appends to m_content and moves the glyph list out.
    // Segments are taken in drawing order, which keeps later shapes over earlier texts.
    PageContent write(const std::vector<Segment> &segments)
    {
        std::size_t size = 0;
        for (const Segment &segment : segments)
            size += segment.raw.size() + segment.texts.size() * 64;
        m_content.reserve(size);
        for (const Segment &segment : segments) {
            if (!segment.raw.empty()) {
                // The raw contents hold path and state operators that PDF does not allow between
                // BT and ET.
                leaveText();
                m_content += segment.raw;
                m_fill.clear(); // the contents may have set the colour
            }
            for (const TextOp &text : segment.texts)
                draw(text);
        }
        leaveText();
        return { compressed(QByteArrayView(m_content.data(), qsizetype(m_content.size()))), std::move(m_glyphs) };
    }

private:
    void draw(const TextOp &op)
    {
        const auto [shaper, asked] = shapersOf(*op.font);
        if (op.onBaseline) {
            shaper->shape(op.text, m_line);
            fitLine(*shaper, *asked, op.text);
            drawLine(*shaper, m_line, op.text, op.rect.left(), op.rect.top(), op.colour);
            return;
        }
        // Lines stand where the asked font puts them, whatever face writes their glyphs.
        const QRectF &rect = op.rect;
        const double lineHeight = asked->ascent() + asked->descent();
        shaper->shape(op.text, m_line);
        // Exact means one glyph per character; then the shaping just done is final and the
        // splitting below is skipped.
        if (m_line.exact) { // a plain text has no line breaks
            fitLine(*shaper, *asked, op.text);
            const double top = verticalOffset(rect, op.flags, lineHeight);
            drawLine(*shaper, m_line, op.text, rect.left() + horizontalOffset(rect, op.flags, m_line.naturalWidth),
                top + asked->ascent(), op.colour);
            return;
        }
        // As QPainter::drawText: a carriage return is a space, a line feed starts a line.
        const QStringList lines = QString(op.text).replace(u'\r', u' ').split(u'\n');
        // Leading stands between lines and not after the last: three lines of 12 with a leading of
        // 2 are 3 * 12 + 2 * 2 = 40 high.
        const double height = double(lines.size()) * lineHeight + double(lines.size() - 1) * asked->leading();
        double top = verticalOffset(rect, op.flags, height);
        for (const QString &line : lines) {
            shaper->shape(line, m_line);
            fitLine(*shaper, *asked, line);
            drawLine(*shaper, m_line, line, rect.left() + horizontalOffset(rect, op.flags, m_line.naturalWidth),
                top + asked->ascent(), op.colour);
            top += lineHeight + asked->leading();
        }
    }

    // A line written with a substitute face is stretched to the width the asked font gives it, so that it fills
    // the place the layout measured for it.
    void fitLine(TextShaper &shaper, TextShaper &asked, QStringView text)
    {
        // drawLine() and the methods it calls read m_stretch, so every line must pass through here
        // before it is drawn, even one that keeps its width.
        m_stretch = 1;
        if (&shaper == &asked || m_line.advance <= 0)
            return;
        const double wanted = asked.width(text);
        if (wanted <= 0)
            return;
        // With 110 wanted and 100 shaped the scale is 1.1, and a glyph at 50 moves to 55. The
        // positions are scaled here; the glyph shapes are widened later, by the text matrix or by
        // fillOutlines().
        m_stretch = wanted / m_line.advance;
        for (ShapedRun &run : m_line.runs) {
            for (double &x : run.x)
                x *= m_stretch;
        }
        m_line.advance *= m_stretch;
        m_line.naturalWidth *= m_stretch;
    }

    static double verticalOffset(const QRectF &rect, int flags, double height)
    {
        if (flags & Qt::AlignBottom)
            return rect.top() + rect.height() - height;
        if (flags & Qt::AlignVCenter)
            return rect.top() + (rect.height() - height) / 2;
        return rect.top();
    }

    static double horizontalOffset(const QRectF &rect, int flags, double width)
    {
        if (flags & Qt::AlignRight)
            return rect.width() - width;
        if (flags & Qt::AlignHCenter)
            return (rect.width() - width) / 2;
        return 0;
    }

    // The shaper of the face that writes the font's texts, and the font's own.
    std::pair<TextShaper *, TextShaper *> shapersOf(const QFont &font)
    {
        // Comparing addresses is enough: the engine keeps one QFont per distinct font and does not
        // move it. The list stays short, as a print uses few fonts.
        for (const auto &[known, shapers] : m_shapers) {
            if (known == &font)
                return shapers;
        }
        const std::pair shapers(&TextShaper::of(m_registry.writable(font)), &TextShaper::of(font));
        m_shapers.emplace_back(&font, shapers);
        return shapers;
    }

    EmbeddedFace &faceOf(const FontFace &face)
    {
        for (auto &[known, embedded] : m_faces) {
            if (known == &face)
                return *embedded;
        }
        EmbeddedFace *embedded = m_registry.find(face);
        m_faces.emplace_back(&face, embedded);
        return *embedded;
    }

    // Records a glyph of a face as used on this page; states are the page's states of the face's glyphs.
    void use(std::vector<quint8> &states, EmbeddedFace &face, quint32 glyph, const QChar *character)
    {
        if (glyph >= states.size())
            states.resize(std::max<std::size_t>(glyph + 1, 256), EmbeddedFace::Unused);
        quint8 &state = states[glyph];
        // States go from Unused to Used to Mapped. A glyph first met without its character is
        // reported again once the character is known, so a page lists it twice at most.
        if (state == EmbeddedFace::Mapped || (state == EmbeddedFace::Used && !character))
            return;
        state = character ? EmbeddedFace::Mapped : EmbeddedFace::Used;
        m_glyphs.push_back({ &face, glyph, character ? character->unicode() : char16_t(0) });
    }

    void setFill(const QColor &colour)
    {
        // An empty m_fill means the colour in force is unknown, so it is written even if it equals
        // the last one.
        if (!m_fill.isEmpty() && colour == m_fillColour)
            return;
        m_fillColour = colour;
        m_fill = colourOperands(colour);
        put(m_content, m_fill);
        m_content += "rg\n";
    }

    void leaveText()
    {
        if (!m_inText)
            return;
        m_content += "ET\n";
        m_inText = false;
    }

    void drawLine(TextShaper &shaper, const ShapedLine &line, const QString &text, double x, double baseline,
        const QColor &colour)
    {
        if (line.runs.empty() && !shaper.font().underline() && !shaper.font().strikeOut())
            return;
        // A line that is not one glyph per character carries its text once, around all of its runs.
        const bool marked = !line.exact && !text.isEmpty();
        bool spanOpen = false;
        for (const ShapedRun &run : line.runs) {
            if (run.glyphs.empty())
                continue;
            EmbeddedFace &face = faceOf(*run.face);
            if (marked && !spanOpen) {
                leaveText(); // the span holds whole text objects
                put(m_content, "/Span<</ActualText" + textString(text) + ">>BDC\n");
                spanOpen = true;
            }
            if (!face.metrics.valid) {
                fillOutlines(run, x, baseline, colour); // a fallback face PDF cannot embed as TrueType
                continue;
            }
            if (!m_inText) {
                m_content += "BT\n";
                m_inText = true;
                // Forgetting the face makes the font be set again in each text object, because
                // contents in between may have restored an older graphics state.
                m_textFace = nullptr;
            }
            setFill(colour);
            const double pixelSize = run.pixelSize;
            if (&face != m_textFace || pixelSize != m_textSize) {
                m_textFace = &face;
                m_textSize = pixelSize;
                m_content += '/';
                put(m_content, face.resource);
                m_content += ' ';
                appendNumber(m_content, pixelSize * pointsPerPixel);
                m_content += " Tf\n";
            }
            // Without vertical offsets the whole run shares one baseline and fits one TJ;
            // otherwise each glyph gets a text matrix of its own. In a marked line glyph i need
            // not stand for character i, so no characters are passed and the span's ActualText
            // speaks for them.
            if (run.y.empty())
                writeGlyphs(face, run, 0, run.glyphs.size(), x, baseline, marked ? nullptr : &text);
            else {
                for (std::size_t i = 0; i < run.glyphs.size(); ++i)
                    writeGlyphs(face, run, i, i + 1, x, baseline + run.y[i], nullptr);
            }
        }
        // ET comes before EMC, so that the span and the text object nest properly.
        if (spanOpen) {
            leaveText();
            m_content += "EMC\n";
        }
        decorate(shaper, line, x, baseline, colour);
    }

    // The glyphs of a run as filled outlines, outside any text object.
    void fillOutlines(const ShapedRun &run, double x, double baseline, const QColor &colour)
    {
        leaveText();
        setFill(colour);
        QPainterPath outlines;
        // fitLine() has scaled the glyph positions but not their shapes, so the outlines are
        // widened here, before they are moved into place.
        const QTransform stretch = QTransform::fromScale(m_stretch, 1);
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            const QPointF origin(x + run.x[i], baseline + (run.y.empty() ? 0 : run.y[i]));
            outlines.addPath(stretch.map(run.face->outline(run.pixelSize, run.glyphs[i])).translated(origin));
        }
        if (outlines.isEmpty())
            return;
        const auto at = [&](double px, double py) {
            appendNumbers(m_content, { px * pointsPerPixel, m_pageHeight - py * pointsPerPixel });
        };
        for (int i = 0; i < outlines.elementCount(); ++i) {
            const QPainterPath::Element element = outlines.elementAt(i);
            switch (element.type) {
            case QPainterPath::MoveToElement:
                at(element.x, element.y);
                m_content += "m\n";
                break;
            case QPainterPath::LineToElement:
                at(element.x, element.y);
                m_content += "l\n";
                break;
            case QPainterPath::CurveToElement:
                at(element.x, element.y);
                // Qt stores a cubic curve as three elements, this one and two data elements, and
                // PDF's c operator takes the three points together; the index then skips the two.
                at(outlines.elementAt(i + 1).x, outlines.elementAt(i + 1).y);
                at(outlines.elementAt(i + 2).x, outlines.elementAt(i + 2).y);
                m_content += "c\n";
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
        // Filling closes open contours by itself, so no h is written. f applies the nonzero
        // winding rule.
        m_content += "f\n";
    }

    // Glyphs begin..end of a run in one TJ, moved where the font's widths alone would not put them.
    void writeGlyphs(EmbeddedFace &face, const ShapedRun &run, std::size_t begin, std::size_t end, double x,
        double baseline, const QString *text)
    {
        const double pixelSize = run.pixelSize;
        const double start = x + run.x[begin];
        // The text matrix: horizontal scale, no skew, vertical scale 1, then the start of the
        // first glyph in points. Later glyphs are placed relative to it.
        appendNumber(m_content, m_stretch);
        m_content += " 0 0 1 ";
        appendNumbers(m_content, { start * pointsPerPixel, m_pageHeight - baseline * pointsPerPixel });
        m_content += "Tm[<";
        double pen = start;
        const double advanceScale = pixelSize * m_stretch / 1000;
        std::vector<quint8> &states = m_used[&face];
        for (std::size_t i = begin; i < end; ++i) {
            const double wanted = x + run.x[i];
            const double shift = wanted - pen;
            // pen is where a viewer will stand after the glyphs so far. Differences up to 0.05
            // pixel are left alone, but pen is not corrected for them, so small ones add up and
            // are made good together once they pass the limit.
            if (std::abs(shift) > 0.05) {
                m_content += '>';
                // TJ subtracts its numbers, in thousandths of the font size: at 20 pixels without
                // stretch advanceScale is 0.02, and a shift of 1 pixel to the right is written
                // -50.
                appendNumber(m_content, -shift / advanceScale);
                m_content += '<';
                pen = wanted;
            }
            const quint32 glyph = run.glyphs[i];
            appendHex4(m_content, glyph);
            use(states, face, glyph, text && qsizetype(i) < text->size() ? text->constData() + i : nullptr);
            // Must be the width that writeFont() puts in the W array, since the viewer advances by
            // that one.
            pen += face.width(glyph) * advanceScale;
        }
        m_content += ">]TJ\n";
    }

    // Underline and strike-out, as filled bars in the text's colour.
    void decorate(TextShaper &shaper, const ShapedLine &line, double x, double baseline, const QColor &colour)
    {
        const QFont &font = shaper.font();
        if (!font.underline() && !font.strikeOut())
            return;
        const double thickness = qMax(1.0, shaper.lineWidth());
        leaveText();
        setFill(colour);
        // top is measured downwards, while re takes the lower left corner, hence the thickness
        // added before the flip. The length is the advance after fitLine(), so the bar matches a
        // stretched line.
        auto bar = [&](double top) {
            appendNumbers(m_content,
                { x * pointsPerPixel, m_pageHeight - (top + thickness) * pointsPerPixel, line.advance * pointsPerPixel,
                    thickness * pointsPerPixel });
            m_content += "re f\n";
        };
        if (font.underline())
            bar(baseline + shaper.underlinePos());
        if (font.strikeOut())
            bar(baseline - shaper.strikeOutPos());
    }

    FaceRegistry &m_registry;
    double m_pageHeight;
    std::string m_content;
    bool m_inText = false;
    QByteArray m_fill;
    QColor m_fillColour;
    const EmbeddedFace *m_textFace = nullptr;
    double m_textSize = 0;
    std::vector<std::pair<const QFont *, std::pair<TextShaper *, TextShaper *>>> m_shapers; // the engine's fonts
    double m_stretch = 1; // horizontal scale of the line being written
    std::vector<std::pair<const FontFace *, EmbeddedFace *>> m_faces;
    // Per face, the state of each glyph on this page, so that m_glyphs lists a glyph again only
    // when its character becomes known.
    std::unordered_map<const EmbeddedFace *, std::vector<quint8>> m_used;
    std::vector<GlyphUse> m_glyphs;
    ShapedLine m_line;
};

} // namespace

// The thread that draws also does the writing; tasks on the pool get the pages moved to them and
// share the face registry and the kept fonts. The output must outlive the engine. Ending the
// painter does not complete the file: finish() does, after the last page.
class PdfEngine : public QPaintEngine
{
public:
    // What the engine draws itself: paths, pens and brushes of one colour, images with their alpha channel, clips,
    // and affine transforms of all of them (transformed text as outlines). QPainter emulates the rest (opacity,
    // gradients, patterns, perspective).
    static constexpr PaintEngineFeatures features = PrimitiveTransform | PixmapTransform | PainterPaths | AlphaBlend
        | MaskedBrush | Antialiasing | PaintOutsidePaintEvent;

    PdfEngine(QIODevice &output, const QSizeF &pageSize, const PdfOptions &options)
        : QPaintEngine(features)
        , m_output(output)
        , m_options(options)
    {
        const QSizeF points = QPageSize(pageSize, QPageSize::Millimeter).sizePoints();
        m_pageWidth = points.width();
        m_pageHeight = points.height();
        // The second line is a comment of bytes above 0x7F, by which transfer programs recognise
        // the file as binary.
        m_out.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        // Object 0 heads the free list of the cross-reference table, so real objects count from 1.
        // The page tree and the resources are reserved now because every page refers to them,
        // though finish() writes them after the pages.
        m_offsets.push_back(0);
        m_catalog = reserve();
        m_pageTree = reserve();
        m_resources = reserve();
    }

    ~PdfEngine() override
    {
        // Pages still being written on other threads use this engine's faces.
        for (PendingStreams &pending : m_pending)
            pending.contents.wait();
    }

    // QPaintEngine.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return m_failure.isEmpty(); }
    Type type() const override { return Type(User + 32); }

    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        // Before updateClip(), which maps the new clip by m_transform.
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            updateClip(state, flags);
    }

    void drawLines(const QLineF *lines, int count) override
    {
        if (m_pen.style() == Qt::NoPen)
            return;
        // Pen operators may not stand between the building and the painting of a path, so they go
        // first. The lines then form one path with a subpath each, painted by a single S.
        setStroke();
        for (int i = 0; i < count; ++i) {
            point(m_transform.map(lines[i].p1()));
            content() += "m ";
            point(m_transform.map(lines[i].p2()));
            content() += "l\n";
        }
        content() += "S\n";
    }

    void drawRects(const QRectF *rects, int count) override
    {
        // The re operator knows upright rectangles only, so rotated or sheared ones are drawn as
        // paths.
        if (m_transform.isRotating()) {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
            return;
        }
        // Writes the pen and fill settings at once and returns the operator that must follow the
        // path, so this call comes before the path is built. Empty means that nothing paints, and
        // then no path may be written either.
        const QByteArray operation = paintOperation(false);
        if (operation.isEmpty())
            return;
        for (int i = 0; i < count; ++i) {
            const QRectF rect = m_transform.mapRect(rects[i]);
            appendNumbers(content(),
                { rect.left() * pointsPerPixel, m_pageHeight - rect.bottom() * pointsPerPixel,
                    rect.width() * pointsPerPixel, rect.height() * pointsPerPixel });
            content() += "re\n";
        }
        put(content(), operation);
    }

    void drawPath(const QPainterPath &path) override
    {
        const QByteArray operation = paintOperation(path.fillRule() == Qt::OddEvenFill);
        if (operation.isEmpty() || path.isEmpty())
            return;
        writePath(path, m_transform);
        put(content(), operation);
    }

    // The path's segments, mapped by the transform.
    void writePath(const QPainterPath &path, const QTransform &transform = {})
    {
        // start and last tell whether a subpath returns to its first point; then h closes it, so
        // that the stroke joins there instead of ending in two caps. Callers must not pass a path
        // without elements: both points would be equal and h would stand alone.
        QPointF start;
        QPointF last;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            const QPointF at = transform.map(QPointF(element.x, element.y));
            switch (element.type) {
            case QPainterPath::MoveToElement:
                if (i > 0 && last == start)
                    content() += "h\n";
                point(at);
                content() += "m\n";
                start = at;
                break;
            case QPainterPath::LineToElement:
                point(at);
                content() += "l\n";
                break;
            case QPainterPath::CurveToElement:
                point(at);
                point(transform.map(QPointF(path.elementAt(i + 1).x, path.elementAt(i + 1).y)));
                point(transform.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y)));
                content() += "c\n";
                last = transform.map(QPointF(path.elementAt(i + 2).x, path.elementAt(i + 2).y));
                i += 2;
                // The curve's end is already in last; falling through would replace it with the
                // first control point.
                continue;
            case QPainterPath::CurveToDataElement:
                break;
            }
            last = at;
        }
        if (last == start)
            content() += "h\n";
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
            return;
        QPainterPath path;
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // An open line has no inside. drawPath() paints with the members, so the brush is
            // taken away for the call and put back, as the painter sends it again only when it
            // changes.
            const QBrush brush = m_brush;
            m_brush = Qt::NoBrush;
            drawPath(path);
            m_brush = brush;
            return;
        }
        path.closeSubpath();
        drawPath(path);
    }

    void drawPixmap(const QRectF &rect, const QPixmap &pixmap, const QRectF &source) override
    {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }

    void drawImage(const QRectF &rect, const QImage &image, const QRectF &source, Qt::ImageConversionFlags) override
    {
        if (image.isNull())
            return;
        // An image used whole keeps its cache key, by which imageResource() finds it again and
        // embeds it once. A part is cut out to whole pixels and embedded as an image of its own.
        const QImage part = source.toAlignedRect() == image.rect() ? image : image.copy(source.toAlignedRect());
        const QByteArray resource = imageResource(part, source.toAlignedRect() == image.rect());
        // The image's unit square onto the rectangle's corners as the transform places them (rotated too).
        const auto pdfPoint = [this](const QPointF &at) {
            return QPointF(at.x() * pointsPerPixel, m_pageHeight - at.y() * pointsPerPixel);
        };
        const QPointF origin = pdfPoint(m_transform.map(rect.bottomLeft()));
        const QPointF right = pdfPoint(m_transform.map(rect.bottomRight())) - origin;
        const QPointF up = pdfPoint(m_transform.map(rect.topLeft())) - origin;
        content() += "q ";
        // The matrix takes (0,0), (1,0) and (0,1) to the lower left, lower right and upper left
        // corners: an upright image of 100 by 50 points at (20,30) gives 100 0 0 50 20 30. q and Q
        // keep it from affecting what follows.
        appendNumbers(content(), { right.x(), right.y(), up.x(), up.y(), origin.x(), origin.y() });
        content() += "cm /";
        put(content(), resource);
        content() += " Do Q\n";
    }

    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        if (m_transform.type() > QTransform::TxTranslate) {
            // Rotated or scaled: the glyphs' outlines in the pen's colour.
            QPainterPath outlines;
            outlines.addText(position, item.font(), item.text());
            const QPen pen = m_pen;
            const QBrush brush = m_brush;
            m_brush = pen.color();
            m_pen = Qt::NoPen;
            drawPath(outlines);
            m_pen = pen;
            m_brush = brush;
            return;
        }
        const QPointF at = m_transform.map(position);
        addText({ QRectF(at, QSizeF()), 0, true, item.text(), &keptFont(item.font()), m_pen.color() });
    }

    // Texts given whole.
    void drawText(const QRectF &rect, int flags, const QString &text, const QFont &font, const QColor &colour)
    {
        // rect is in device pixels already: the painter's transform is not applied here, so the
        // caller has to add its shift.
        addText({ rect, flags, false, text, &keptFont(font), colour });
    }

    void newPage()
    {
        finishPage();
        m_pageStarted = true;
        checkWritten();
        // finishPage() closed the saved state that held the clip, and a PDF page starts with a
        // fresh graphics state.
        if (m_clip.active())
            setClip(m_clip.path()); // the clip goes on over the next page
    }

    void finish()
    {
        finishPage();
        // The last batch may hold fewer pages than usual. Writing what is pending waits for its
        // threads and gathers the glyphs used, and the fonts cannot be cut down to those glyphs
        // before that is done.
        startBatch();
        while (!m_pending.empty())
            writePending();
        writeFonts();
        writeResources();
        writePageTree();
        const int info = writeInfo();
        // PDF/A asks for XMP metadata and an output intent. 0 means left out, as no real object
        // has that number.
        const int metadata = m_options.archival ? writeMetadata() : 0;
        const int intent = m_options.archival ? writeOutputIntent() : 0;
        startObject(m_catalog);
        m_out.append("<</Type/Catalog/Pages " + reference(m_pageTree));
        if (metadata)
            m_out.append("/Metadata " + reference(metadata));
        if (intent)
            m_out.append("/OutputIntents[" + reference(intent) + "]");
        m_out.append(">>\nendobj\n");
        // Every reserved object must have been started by now, or its -1 would end up in the
        // table. The position counts the bytes already flushed and those still in m_out.
        const qint64 xref = m_written + m_out.size();
        m_out.append("xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n");
        // Entries are exactly 20 bytes, the line end included, because readers find them by
        // position: offset 1234 becomes 0000001234 00000 n, a space and a newline.
        for (std::size_t i = 1; i < m_offsets.size(); ++i)
            m_out.append(QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n");
        // Both halves of the ID are equal in a newly made file; the time, the title and the file's
        // length so far set it apart from others.
        const QByteArray id = QCryptographicHash::hash(QByteArray::number(QDateTime::currentMSecsSinceEpoch())
                + m_options.title.toUtf8() + QByteArray::number(xref),
            QCryptographicHash::Md5)
                                  .toHex();
        m_out.append("trailer\n<</Size " + QByteArray::number(qsizetype(m_offsets.size())) + "/Root "
            + reference(m_catalog) + "/Info " + reference(info) + "/ID[<" + id + "><" + id + ">]>>\nstartxref\n"
            + QByteArray::number(xref) + "\n%%EOF\n");
        flush(true);
        checkWritten();
    }

    QList<FontSubstitution> substitutions() const { return m_faces.substitutions(); }

private:
    // Objects.
    int reserve()
    {
        // Gives out a number before the object exists, so that objects can refer to each other in
        // either direction. -1 marks it as not yet written; startObject() puts the real position
        // there.
        m_offsets.push_back(-1);
        return int(m_offsets.size()) - 1;
    }

    static QByteArray reference(int object) { return QByteArray::number(object) + " 0 R"; }

    void startObject(int object)
    {
        // An object must be ended before another is started, which is why streams and sub-objects
        // are written ahead of the dictionary that refers to them. The position is taken before
        // the object's first byte is added.
        m_offsets[std::size_t(object)] = m_written + m_out.size();
        m_out.append(QByteArray::number(object) + " 0 obj\n");
    }

    void writeStream(int object, const QByteArray &dictionary, QByteArrayView data, bool compress = true)
    {
        writeStreamObject(object, dictionary, compress ? compressed(data) : data.toByteArray(), compress);
    }

    void writeStreamObject(int object, const QByteArray &dictionary, const QByteArray &body, bool compressed)
    {
        startObject(object);
        m_out.append("<<" + dictionary + "/Length " + QByteArray::number(body.size())
            + (compressed ? "/Filter/FlateDecode" : "") + ">>\nstream\n");
        m_out.append(body);
        m_out.append("\nendstream\nendobj\n");
        flush(false);
    }

    // The texts of a few pages at a time are shaped and their contents compressed on other threads while the next
    // pages are drawn; the contents are written in page order.
    void writeContents(int object, std::vector<Segment> segments)
    {
        m_batch.push_back({ object, std::move(segments) });
        if (m_batch.size() >= pagesPerBatch)
            startBatch();
        // Finished batches are written at once, from the front, so page order holds. Waiting
        // happens only when too many are queued: a pool of 8 threads allows max(8, 16) = 16, and
        // the 17th makes this thread wait for the oldest.
        while (!m_pending.empty()
            && (m_pending.size() > m_maximumPending
                || m_pending.front().contents.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
            writePending();
    }

    void startBatch()
    {
        if (m_batch.empty())
            return;
        // The object numbers stay on the drawing thread, in page order, to be matched with the
        // results. The task below is held by a shared pointer because a packaged_task cannot be
        // copied, while the function given to the pool must be copyable.
        std::vector<int> objects;
        for (const PageSegments &page : m_batch)
            objects.push_back(page.object);
        // The segments go on the thread that wrote them, so that the drawing thread does not free them.
        auto task = std::make_shared<std::packaged_task<std::vector<PageContent>()>>(
            [batch = std::move(m_batch), faces = &m_faces, height = m_pageHeight]() mutable {
                std::vector<PageContent> contents;
                contents.reserve(batch.size());
                for (PageSegments &page : batch) {
                    contents.push_back(PageText(*faces, height).write(page.segments));
                    std::vector<Segment>().swap(page.segments);
                }
                return contents;
            });
        // A moved-from vector is left in an unspecified state, so it is emptied explicitly before
        // the next page is added.
        m_batch.clear();
        m_pending.push_back({ std::move(objects), task->get_future() });
        QThreadPool *pool = QThreadPool::globalInstance();
        if (pool->contains(QThread::currentThread()))
            (*task)(); // a print on a pool thread must not wait for the pool
        else
            pool->start([task] { (*task)(); });
    }

    void writePending()
    {
        PendingStreams &pending = m_pending.front();
        // Waits for the batch if it is still running and rethrows here an exception its thread
        // met.
        const std::vector<PageContent> contents = pending.contents.get();
        for (std::size_t page = 0; page < contents.size(); ++page) {
            for (const GlyphUse &use : contents[page].glyphs) {
                // A face gets an object number when its first glyph turns up; one still at 0 at
                // the end is left out of the resources and not written. Threads only report
                // glyphs, and merging them here leaves the changes to the faces' glyph tables to
                // the drawing thread.
                if (!use.face->object)
                    use.face->object = reserve();
                const QChar character(use.character);
                use.face->use(use.glyph, use.character ? &character : nullptr);
            }
            writeStreamObject(pending.objects[page], {}, contents[page].body, true);
        }
        m_pending.pop_front();
    }

    // The font a text is drawn with, kept for the threads that write the pages: the few fonts of a print once each.
    const QFont &keptFont(const QFont &font)
    {
        // A font sharing its data with one met before is found without comparing attributes. The
        // copies held here keep that shared data alive, so its address cannot pass to another
        // font.
        for (const auto &[copy, kept] : m_fontCopies) {
            if (copy.isCopyOf(font))
                return *kept;
        }
        const QFont *kept = nullptr;
        for (const QFont &known : m_fonts) {
            if (!kept && known == font)
                kept = &known;
        }
        if (!kept)
            kept = &m_fonts.emplace_back(font);
        // Past 64 entries new copies are not remembered; such fonts are then compared in full with
        // the kept ones at each text.
        if (m_fontCopies.size() < maximumFontCopies)
            m_fontCopies.emplace_back(font, kept);
        return *kept;
    }

    // Where the engine writes the page's contents: after the texts given so far.
    std::string &content()
    {
        // A line, two texts and another line make two segments: the first with a line and both
        // texts, the second with a line. The reference returned must not be kept over addText() or
        // finishPage(), after which a new segment may be begun.
        if (m_segments.empty() || !m_segments.back().texts.empty())
            m_segments.emplace_back();
        return m_segments.back().raw;
    }

    void addText(TextOp text)
    {
        if (m_segments.empty())
            m_segments.emplace_back();
        std::vector<TextOp> &texts = m_segments.back().texts;
        if (texts.empty())
            texts.reserve(m_textsPerPage);
        texts.push_back(std::move(text));
        m_textsPerPage = std::max(m_textsPerPage, texts.size());
        m_fill.clear(); // texts set their own colour
    }

    // A write the output refuses ends the writing; the painting goes on without effect and newPage() or finish()
    // reports it (an exception must not pass through QPainter).
    void flush(bool all)
    {
        if (!all && m_out.size() < flushSize)
            return;
        if (m_failure.isEmpty() && m_output.write(m_out) != m_out.size()) {
            // The system's reason in Portuguese ("disco cheio" for a device that gives none).
            m_failure = platform::os::fileErrorText(m_output);
        }
        // Counted and dropped even after a refusal, so that a failed print does not pile up its
        // output in memory.
        m_written += m_out.size();
        m_out.clear();
    }

    void checkWritten() const
    {
        if (!m_failure.isEmpty())
            throw platform::os::FileWriteError(QStringLiteral("Não foi possível gravar o PDF: %1").arg(m_failure));
    }

    // Clipping: the clip in device pixels, set in a saved graphics state that the next change restores.
    void updateClip(const QPaintEngineState &state, DirtyFlags flags)
    {
        const bool wasClipped = m_clip.active();
        m_clip.update(state, flags, m_transform);
        // A PDF clip can only be narrowed, so a changed one needs the state from before the clip
        // back. m_clip holds the whole clip in force and not just the last change, so writing it
        // anew is enough.
        if (wasClipped)
            restoreState();
        if (m_clip.active())
            setClip(m_clip.path());
    }

    void setClip(const QPainterPath &clip)
    {
        content() += "q\n";
        if (clip.isEmpty())
            content() += "0 0 0 0 re\n"; // nothing shows
        else
            writePath(clip);
        content() += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }

    // Back to the state before the clip: the colours and the line as PDF's defaults or what was set before it.
    void restoreState()
    {
        content() += "Q\n";
        // Empty and -1 match no real colour or pen, so the next shape writes its settings again
        // whatever they are.
        m_fill.clear();
        m_stroke.clear();
        m_lineWidth = -1;
        m_cap = -1;
        m_join = -1;
        m_dashed = true; // written again on the next stroke
    }

    // Pages.
    void finishPage()
    {
        if (!m_pageStarted)
            return;
        if (m_clip.active())
            content() += "Q\n";
        // The page's contents get their number now and are written when their thread is done; the
        // page object can refer to them ahead.
        const int contents = reserve();
        writeContents(contents, std::move(m_segments));
        m_segments.clear();
        const int page = reserve();
        startObject(page);
        m_out.append("<</Type/Page/Parent " + reference(m_pageTree) + "/MediaBox[0 0 ");
        appendNumbers(m_out, { m_pageWidth, m_pageHeight });
        m_out.append("]/Resources " + reference(m_resources) + "/Contents " + reference(contents) + ">>\nendobj\n");
        m_pages.push_back(page);
        m_pageStarted = false;
        m_fill.clear();
        m_stroke.clear();
        m_lineWidth = -1;
    }

    void writePageTree()
    {
        startObject(m_pageTree);
        m_out.append("<</Type/Pages/Count " + QByteArray::number(qsizetype(m_pages.size())) + "/Kids[");
        for (int page : m_pages)
            m_out.append(reference(page) + " ");
        m_out.append("]>>\nendobj\n");
    }

    void writeResources()
    {
        startObject(m_resources);
        m_out.append("<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<");
        for (const auto &face : m_faces.all()) {
            if (face->object)
                m_out.append("/" + face->resource + " " + reference(face->object));
        }
        m_out.append(">>/XObject<<");
        for (const auto &[resource, object] : m_imageObjects)
            m_out.append("/" + resource + " " + reference(object));
        m_out.append(">>>>\nendobj\n");
    }

    int writeInfo()
    {
        const int info = reserve();
        startObject(info);
        // The time is UTC, hence the Z. The XMP metadata uses the same m_created, as PDF/A wants
        // both dates to agree.
        m_out.append("<</Title " + textString(m_options.title) + "/Author " + textString(m_options.author)
            + "/CreationDate(D:" + m_created.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)>>\nendobj\n");
        return info;
    }

    int writeMetadata()
    {
        const QByteArray created = m_created.toString(Qt::ISODate).toLatin1();
        const QByteArray xmp = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
                               "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">"
            + xmlEscaped(m_options.title) + "</rdf:li></rdf:Alt></dc:title>\n<dc:creator><rdf:Seq><rdf:li>"
            + xmlEscaped(m_options.author) + "</rdf:li></rdf:Seq></dc:creator>\n<xmp:CreateDate>" + created
            + "</xmp:CreateDate>\n<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
              "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
        const int metadata = reserve();
        // Not compressed: PDF/A-1 forbids filters on the metadata stream, so that tools can find
        // it as plain text.
        writeStream(metadata, "/Type/Metadata/Subtype/XML", xmp, false);
        return metadata;
    }

    int writeOutputIntent()
    {
        const int profile = reserve();
        writeStream(profile, "/N 3", QColorSpace(QColorSpace::SRgb).iccProfile());
        const int intent = reserve();
        startObject(intent);
        m_out.append("<</Type/OutputIntent/S/GTS_PDFA1/OutputConditionIdentifier(sRGB IEC61966-2.1)"
                     "/Info(sRGB IEC61966-2.1)/DestOutputProfile "
            + reference(profile) + ">>\nendobj\n");
        return intent;
    }

    // Drawing state.
    void point(const QPointF &at)
    {
        appendNumbers(content(), { at.x() * pointsPerPixel, m_pageHeight - at.y() * pointsPerPixel });
    }

    void setFill(const QColor &colour)
    {
        if (!m_fill.isEmpty() && colour == m_fillColour)
            return;
        m_fillColour = colour;
        const QByteArray operands = colourOperands(colour);
        if (operands == m_fill)
            return;
        m_fill = operands;
        put(content(), operands);
        content() += "rg\n";
    }

    void setStroke()
    {
        const QByteArray operands = colourOperands(m_pen.color());
        if (operands != m_stroke) {
            m_stroke = operands;
            put(content(), operands);
            content() += "RG\n";
        }
        // A cosmetic pen has the same thickness whatever the scale; width 0 is, in PDF, the
        // thinnest line the output can show.
        const double width = m_pen.isCosmetic() ? 0 : m_pen.widthF() * pointsPerPixel;
        if (width != m_lineWidth) {
            m_lineWidth = width;
            appendNumber(content(), width);
            content() += " w\n";
        }
        // PDF's numbers: caps 0 butt, 1 round, 2 square; joins 0 mitre, 1 round, 2 bevel. Both
        // operators are written if either value changed.
        const int cap = m_pen.capStyle() == Qt::FlatCap ? 0 : m_pen.capStyle() == Qt::RoundCap ? 1 : 2;
        const int join = m_pen.joinStyle() == Qt::RoundJoin ? 1 : m_pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
        if (cap != m_cap || join != m_join) {
            m_cap = cap;
            m_join = join;
            put(content(), QByteArray::number(cap) + " J " + QByteArray::number(join) + " j\n");
        }
        const bool dashed = m_pen.style() != Qt::SolidLine;
        // Also written when the last stroke was dashed and this one is not: the empty array brings
        // the solid line back.
        if (dashed || m_dashed) {
            m_dashed = dashed;
            content() += "[";
            if (dashed) {
                // Qt gives dash lengths in pen widths, and a pen under one pixel counts as one: a
                // pen 2 pixels wide with the pattern 4, 2 gives dashes of 8 pixels and gaps of 4,
                // written in points.
                const double unit = qMax(m_pen.widthF(), 1.0) * pointsPerPixel;
                for (double dash : m_pen.dashPattern())
                    appendNumbers(content(), { dash * unit });
            }
            content() += "] 0 d\n";
        }
    }

    // The operator that paints the path just built with the pen and brush; empty when neither paints.
    QByteArray paintOperation(bool oddEven)
    {
        const bool stroke = m_pen.style() != Qt::NoPen;
        const bool fill = m_brush.style() != Qt::NoBrush;
        if (!stroke && !fill)
            return {};
        if (stroke)
            setStroke();
        if (fill)
            setFill(m_brush.color());
        // The star selects the even-odd rule for the fill; B fills first and then strokes, so the
        // outline lies on top.
        if (stroke && fill)
            return oddEven ? "B*\n" : "B\n";
        return stroke ? "S\n" : oddEven ? "f*\n" : "f\n";
    }

    QByteArray imageResource(const QImage &image, bool whole)
    {
        // A cut-out part is a fresh copy with a fresh cache key, so looking it up would be
        // pointless; key 0 skips the search and matches no later image.
        const qint64 key = whole ? image.cacheKey() : 0;
        if (key) {
            for (const EmbeddedImage &known : m_images) {
                if (known.key == key)
                    return known.resource;
            }
        }
        const bool alpha = image.hasAlphaChannel();
        QImage rgb;
        // PDF/A-1 allows no transparency, so in an archival file the image is blended onto white
        // instead of carrying a soft mask.
        if (alpha && m_options.archival) {
            rgb = QImage(image.size(), QImage::Format_RGB888);
            rgb.fill(Qt::white);
            QPainter painter(&rgb);
            painter.drawImage(0, 0, image);
        } else {
            rgb = image.convertToFormat(QImage::Format_RGB888);
        }
        QByteArray pixels;
        pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
        for (int y = 0; y < rgb.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
        const QByteArray size = "/Width " + QByteArray::number(rgb.width()) + "/Height "
            + QByteArray::number(rgb.height()) + "/BitsPerComponent 8";
        QByteArray mask;
        if (alpha && !m_options.archival) {
            const QImage alphaImage = image.convertToFormat(QImage::Format_Alpha8);
            QByteArray levels;
            for (int y = 0; y < alphaImage.height(); ++y)
                levels.append(reinterpret_cast<const char *>(alphaImage.constScanLine(y)), alphaImage.width());
            const int maskObject = reserve();
            writeStream(maskObject, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", levels);
            mask = "/SMask " + reference(maskObject);
        }
        const int object = reserve();
        writeStream(object, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB" + mask, pixels);
        EmbeddedImage embedded { key, "Im" + QByteArray::number(qsizetype(m_imageObjects.size()) + 1) };
        m_imageObjects.emplace_back(embedded.resource, object);
        m_images.push_back(embedded);
        return embedded.resource;
    }

    // Fonts, once every page has said which glyphs it uses.
    void writeFonts()
    {
        for (const auto &face : m_faces.all()) {
            if (face->object)
                writeFont(*face);
        }
    }

    void writeFont(const EmbeddedFace &face)
    {
        std::vector<quint32> glyphs;
        // Glyphs come out in ascending order, which the W array below relies on to find runs of
        // neighbours.
        for (std::size_t glyph = 0; glyph < face.used.size(); ++glyph) {
            if (face.used[glyph] != EmbeddedFace::Unused)
                glyphs.push_back(quint32(glyph));
        }
        const TrueTypeFace &metrics = face.metrics;
        const QByteArray program = subsetTrueType(*face.face, glyphs);
        QByteArray tag;
        const QByteArray digest = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char *>(glyphs.data()), qsizetype(glyphs.size() * sizeof(quint32))),
            QCryptographicHash::Md5);
        // Six capital letters and a plus sign mark a font as a subset. They come from a digest of
        // the glyph list, so that different subsets of one font get different names in practice: a
        // digest byte of 27 gives 27 % 26 = 1, the letter B.
        for (int i = 0; i < 6; ++i)
            tag.append(char('A' + quint8(digest[i]) % 26));
        const QByteArray name = "/" + tag + "+" + metrics.postScriptName;
        // PDF states font measures in thousandths of the em: with 2048 units per em an ascent of
        // 1854 is written 905.273.
        const double scale = 1000.0 / metrics.unitsPerEm;

        const int fontFile = reserve();
        writeStream(fontFile, "/Length1 " + QByteArray::number(program.size()), program);
        const int cidSet = reserve();
        // One bit per glyph, the highest bit of a byte first: glyph 10 sets bit 0x80 >> 2 = 0x20
        // of byte 1.
        QByteArray bits((qsizetype(face.used.size()) + 7) / 8 + 1, '\0');
        bits[0] = char(0x80); // the undefined glyph
        for (quint32 glyph : glyphs)
            bits[glyph / 8] = char(quint8(bits[glyph / 8]) | (0x80 >> (glyph % 8)));
        writeStream(cidSet, {}, bits);
        const int descriptor = reserve();
        startObject(descriptor);
        m_out.append("<</Type/FontDescriptor/FontName" + name + "/Flags 4/FontBBox[");
        appendNumbers(m_out,
            { metrics.box.left() * scale, metrics.box.top() * scale, metrics.box.right() * scale,
                metrics.box.bottom() * scale });
        m_out.append("]/ItalicAngle ");
        appendNumbers(m_out, { metrics.italicAngle });
        m_out.append("/Ascent ");
        appendNumbers(m_out, { metrics.ascent * scale });
        m_out.append("/Descent ");
        appendNumbers(m_out, { metrics.descent * scale });
        m_out.append("/CapHeight ");
        appendNumbers(m_out, { metrics.capHeight * scale });
        m_out.append("/StemV 80/FontFile2 " + reference(fontFile) + "/CIDSet " + reference(cidSet) + ">>\nendobj\n");

        const int cidFont = reserve();
        startObject(cidFont);
        // Identity-H together with CIDToGIDMap Identity makes the four digits in the page contents
        // glyph numbers of the embedded program itself, so the subset must keep the numbering of
        // the full font.
        m_out.append("<</Type/Font/Subtype/CIDFontType2/BaseFont" + name
            + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor "
            + reference(descriptor) + "/CIDToGIDMap/Identity/W[");
        // Neighbouring glyphs share one entry: glyphs 5, 6, 7 and 20 give 5[three widths]20[one
        // width]. The widths are those writeGlyphs() counted with.
        for (std::size_t i = 0; i < glyphs.size();) {
            std::size_t end = i + 1;
            while (end < glyphs.size() && glyphs[end] == glyphs[end - 1] + 1)
                ++end;
            m_out.append(QByteArray::number(glyphs[i]) + "[");
            for (std::size_t j = i; j < end; ++j)
                appendNumbers(m_out, { face.width(glyphs[j]) });
            m_out.append("]");
            i = end;
        }
        m_out.append("]>>\nendobj\n");

        const int toUnicode = reserve();
        // Maps glyph numbers back to characters, which is what lets a viewer search and copy the
        // text.
        QByteArray cmap = "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CIDSystemInfo<</Registry(Adobe)"
                          "/Ordering(UCS)/Supplement 0>>def/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
                          "1 begincodespacerange<0000><FFFF>endcodespacerange\n";
        std::vector<std::pair<quint32, QString>> mapped(face.characters.begin(), face.characters.end());
        // A bfchar block may hold 100 entries at most: 250 glyphs make blocks of 100, 100 and 50.
        for (std::size_t i = 0; i < mapped.size(); i += 100) {
            const std::size_t end = std::min(mapped.size(), i + 100);
            cmap.append(QByteArray::number(qsizetype(end - i)) + " beginbfchar\n");
            for (std::size_t j = i; j < end; ++j) {
                cmap.append('<');
                appendHex4(cmap, mapped[j].first);
                cmap.append("><");
                appendUtf16(cmap, mapped[j].second);
                cmap.append(">\n");
            }
            cmap.append("endbfchar\n");
        }
        cmap.append("endcmap CMapName currentdict/CMap defineresource pop end end");
        writeStream(toUnicode, {}, cmap);

        startObject(face.object);
        m_out.append("<</Type/Font/Subtype/Type0/BaseFont" + name + "/Encoding/Identity-H/DescendantFonts["
            + reference(cidFont) + "]/ToUnicode " + reference(toUnicode) + ">>\nendobj\n");
        flush(false);
    }

    QIODevice &m_output;
    PdfOptions m_options;
    QDateTime m_created = QDateTime::currentDateTimeUtc();
    double m_pageWidth = 0; // points
    double m_pageHeight = 0;
    // Bytes not yet given to the output. m_written counts those before them, so m_written +
    // m_out.size() is the current position in the file.
    QByteArray m_out;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets; // per object
    int m_catalog = 0;
    int m_pageTree = 0;
    int m_resources = 0;
    std::vector<int> m_pages;
    std::vector<Segment> m_segments; // of the page being drawn
    struct PageSegments
    {
        int object; // of the page's contents
        std::vector<Segment> segments;
    };
    static constexpr std::size_t pagesPerBatch = 8;
    std::vector<PageSegments> m_batch; // pages drawn and not yet given to a thread
    struct PendingStreams
    {
        std::vector<int> objects;
        std::future<std::vector<PageContent>> contents;
    };
    // Batches given to threads and not yet written: enough for every thread of the pool to have one while the
    // oldest is finished, and memory stays bounded.
    const std::size_t m_maximumPending = std::size_t(std::max(8, 2 * QThreadPool::globalInstance()->maxThreadCount()));
    std::deque<PendingStreams> m_pending;
    std::deque<QFont> m_fonts; // of the texts drawn; a deque keeps them where they are as it grows
    // Fonts met, each with the equal one kept: the texts of one component share their font's data.
    std::vector<std::pair<QFont, const QFont *>> m_fontCopies;
    static constexpr std::size_t maximumFontCopies = 64;
    FaceRegistry m_faces;
    std::size_t m_textsPerPage = 64;
    // True from the start: the first page is open without newPage().
    bool m_pageStarted = true;

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    // From here to m_dashed: what the contents have set last, so that setFill() and setStroke()
    // can leave out what is already in force. Empty or -1 means not known.
    QByteArray m_fill;
    QColor m_fillColour;
    QByteArray m_stroke;
    double m_lineWidth = -1;
    int m_cap = -1;
    int m_join = -1;
    bool m_dashed = false;

    PdfClip m_clip;
    QString m_failure; // why the output refused a write

    std::vector<EmbeddedImage> m_images;
    std::vector<std::pair<QByteArray, int>> m_imageObjects;
};

PdfDevice::PdfDevice(QIODevice &output, const QSizeF &pageSize, const PdfOptions &options)
    : m_engine(std::make_unique<PdfEngine>(output, pageSize, options))
    , m_pageSize(pageSize)
{
}

// Defined here because destroying the unique_ptr needs the full PdfEngine.
PdfDevice::~PdfDevice() = default;

QPaintEngine *PdfDevice::paintEngine() const
{
    return m_engine.get();
}

void PdfDevice::newPage()
{
    m_engine->newPage();
}

void PdfDevice::finish()
{
    m_engine->finish();
}

QList<FontSubstitution> PdfDevice::substitutions() const
{
    return m_engine->substitutions();
}

void PdfDevice::drawText(const QRectF &rect, int flags, const QString &text, const QFont &font, const QColor &color)
{
    m_engine->drawText(rect, flags, text, font, color);
}

int PdfDevice::metric(PaintDeviceMetric metric) const
{
    // Logical and physical resolution are the same, so one pixel has one size for layout and for
    // output. Were measuringDpi 600, a width of 210 mm would give 210 * 600 / 25.4 = 4960.6,
    // rounded to 4961 pixels.
    switch (metric) {
    case PdmWidth:
        return qRound(m_pageSize.width() * pixelsPerMillimetre);
    case PdmHeight:
        return qRound(m_pageSize.height() * pixelsPerMillimetre);
    case PdmWidthMM:
        return qRound(m_pageSize.width());
    case PdmHeightMM:
        return qRound(m_pageSize.height());
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return measuringDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace platform::report

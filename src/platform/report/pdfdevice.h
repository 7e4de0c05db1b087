#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QIODevice;

namespace platform::report {

struct PdfOptions
{
    QString title;
    QString author;
    bool archival = false; // PDF/A-1b
};

// A font whose face a PDF cannot embed (no TrueType outlines) and the family its texts were written with.
struct FontSubstitution
{
    QString family; // as the text asked for it; empty when it named none
    QString substitute;

    friend bool operator==(const FontSubstitution &, const FontSubstitution &) = default;
};

class PdfEngine;

// A paint device that writes a compact PDF as it is painted: texts with subsets of their TrueType fonts embedded,
// lines, shapes and images, one page after another at the measuring resolution. Texts can also be given whole
// (drawText), which spares QPainter's layout of every string. A text whose font has no TrueType outlines (a CFF
// or Type 1 face) is written with a packaged face that has them, each line stretched to the width and set at the
// height the asked font gives it, so that it keeps its place in the layout (substitutions() names them); glyphs of
// another face that cannot be embedded are drawn as outlines. The engine clips and transforms; opacity, gradients,
// patterns and perspective are left to QPainter's emulation. A write the output refuses makes newPage() and finish()
// throw platform::os::FileWriteError.
class PdfDevice : public QPaintDevice
{
public:
    PdfDevice(QIODevice &output, const QSizeF &pageSize, const PdfOptions &options); // page size in millimetres
    ~PdfDevice() override;

    QPaintEngine *paintEngine() const override;
    void newPage();
    // Writes what remains (fonts, page tree, trailer); after the painter on it has ended.
    void finish();
    // The fonts written with another family so far, each once, by family.
    QList<FontSubstitution> substitutions() const;

    // Draws a text where QPainter::drawText(rect, flags, text) draws it with this font and colour; the rectangle in
    // device pixels, whatever transform a painter on the device has.
    void drawText(const QRectF &rect, int flags, const QString &text, const QFont &font, const QColor &color);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PdfEngine> m_engine;
    QSizeF m_pageSize;
};

} // namespace platform::report

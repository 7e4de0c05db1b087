/*
 * Draws laid-out pages with QPainter and writes whole documents as PDF. drawPage() does the
 * drawing for both outputs: pagePicture() runs it on a QPicture and writePdf() on a PdfDevice, and
 * it turns millimetres into dots of the target. Texts take a shortcut on a PdfDevice, which
 * receives them whole, while justified texts and shapes go through the painter. The writePdf()
 * that takes a path runs the other one into memory first, and the substitutions it returns can be
 * passed to fontSubstitutionNotice().
 */
#include "painter.h"

#include "layout.h"
#include "textshaper.h"

#include "platform/os/atomicfile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>

namespace platform::report {

namespace {

QRectF scaled(const QRectF &rect, double factor)
{
    return QRectF(rect.x() * factor, rect.y() * factor, rect.width() * factor, rect.height() * factor);
}

// Spreads the words of a line over the whole width.
void drawJustified(QPainter &painter, const QRectF &rect, const QString &text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    const QFontMetricsF metrics(painter.font(), painter.device());
    double used = 0;
    for (const QString &word : words)
        used += metrics.horizontalAdvance(word);
    // One word has no gap to widen and words that fill the width leave no space to spread, so both
    // cases are drawn from the left, unclipped.
    if (words.size() < 2 || used >= rect.width()) {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        return;
    }
    // What is left of the width is shared among the gaps: three words of 70 dots in all on a line
    // of 100 leave two gaps of 15.
    const double gap = (rect.width() - used) / double(words.size() - 1);
    double x = rect.left();
    const double baseline = rect.top() + metrics.ascent();
    for (const QString &word : words) {
        painter.drawText(QPointF(x, baseline), word);
        x += metrics.horizontalAdvance(word) + gap;
    }
}

QPen penFor(const PageItem &item, double dotsPerMillimetre)
{
    // No width or no colour means no outline; a QPen of width 0 would still draw a thin line.
    if (item.penWidth <= 0 || !item.color.isValid())
        return Qt::NoPen;
    QPen pen(item.color);
    pen.setWidthF(item.penWidth * dotsPerMillimetre);
    return pen;
}

} // namespace

void drawPage(QPainter &painter, const Page &page, double dotsPerMillimetre)
{
    // Our own PDF device takes whole texts, without QPainter laying each one out.
    auto *pdf
        = painter.transform().type() <= QTransform::TxTranslate ? dynamic_cast<PdfDevice *>(painter.device()) : nullptr;
    const QPointF shift(painter.transform().dx(), painter.transform().dy()); // the device takes device pixels
    for (const PageItem &item : page.items) {
        const QRectF rect = scaled(item.rect, dotsPerMillimetre);
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (pdf && !item.justify) {
                pdf->drawText(rect.translated(shift), item.flags, item.text, item.font, item.color);
                break;
            }
            if (painter.font() != item.font)
                painter.setFont(item.font);
            // Colour and style decide whether the pen can stay: a width left by an earlier line
            // has no effect on text.
            if (painter.pen().color() != item.color || painter.pen().style() != Qt::SolidLine)
                painter.setPen(item.color);
            if (item.justify)
                drawJustified(painter, rect, item.text);
            else
                painter.drawText(rect, item.flags, item.text);
            break;
        case PageItem::Kind::Line:
            painter.setPen(penFor(item, dotsPerMillimetre));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::RoundRect:
        case PageItem::Kind::Ellipse:
            painter.setPen(penFor(item, dotsPerMillimetre));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.kind == PageItem::Kind::Ellipse)
                painter.drawEllipse(rect);
            else if (item.kind == PageItem::Kind::RoundRect)
                painter.drawRoundedRect(rect, 2 * dotsPerMillimetre, 2 * dotsPerMillimetre);
            else
                painter.drawRect(rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PageItem::Kind::Image:
            painter.drawImage(rect, item.image);
            break;
        }
    }
}

QPicture pagePicture(const Page &page)
{
    QPicture picture;
    QPainter painter(&picture);
    // The picture's own resolution gives the scale: at 96 dpi, 25.4 mm become 96 dots.
    drawPage(painter, page, picture.logicalDpiX() / 25.4);
    painter.end();
    return picture;
}

QList<FontSubstitution> writePdf(const Document &document, QIODevice &device, const PdfOptions &options)
{
    PdfDevice pdf(device, document.pageSize, options);
    QPainter painter(&pdf);
    const double dotsPerMillimetre = measuringDpi / 25.4;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        // The device starts with its first page open, so a new one is begun between pages only; a
        // document without pages still gives one blank page.
        if (i > 0)
            pdf.newPage();
        drawPage(painter, document.pages[i], dotsPerMillimetre);
    }
    painter.end();
    // The painter ends before finish() completes the file, and the substitutions are read last,
    // because the faces are chosen while the page texts are shaped and finish() waits for that.
    pdf.finish();
    return pdf.substitutions();
}

QList<FontSubstitution> writePdf(const Document &document, const QString &path, const PdfOptions &options)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QList<FontSubstitution> substitutions = writePdf(document, pdf, options);
    // By now the whole PDF is in memory, so a failure while drawing has not touched the file.
    platform::os::writeAtomically(path, pdf.data(), QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"));
    return substitutions;
}

QString fontSubstitutionNotice(const QList<FontSubstitution> &substitutions)
{
    if (substitutions.isEmpty())
        return {};
    QStringList lines;
    for (const FontSubstitution &substitution : substitutions) {
        const QString family = substitution.family.isEmpty() ? QStringLiteral("(sem nome)")
                                                             : QStringLiteral("\"%1\"").arg(substitution.family);
        lines.append(QStringLiteral("- %1 por \"%2\"").arg(family, substitution.substitute));
    }
    return QStringLiteral("O PDF foi gravado, mas estas fontes não podem ser incorporadas a ele e foram "
                          "substituídas:\n")
        + lines.join(u'\n');
}

} // namespace platform::report

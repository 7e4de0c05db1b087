#pragma once

#include "document.h"
#include "pdfdevice.h"

#include <QPicture>
#include <QString>

class QPainter;
class QIODevice;

namespace platform::report {

// Draws a page on any device; the painter's own transform (a zoom) applies on top.
void drawPage(QPainter &painter, const Page &page, double dotsPerMillimetre);

// The page as a picture at the picture's resolution.
QPicture pagePicture(const Page &page);

// Writes every page to a PDF on the device (one PDF page per page, the document's page size); returns the fonts
// written with another family (PdfDevice). platform::os::FileWriteError when the device refuses a write.
QList<FontSubstitution> writePdf(const Document &document, QIODevice &device, const PdfOptions &options = {});
// Writes the PDF to a file in one operation; platform::os::FileWriteError when it cannot be written (an earlier
// file under that name stays as it was).
QList<FontSubstitution> writePdf(const Document &document, const QString &path, const PdfOptions &options = {});

// What the user is told of the substitutions of a PDF just written; empty when there were none.
QString fontSubstitutionNotice(const QList<FontSubstitution> &substitutions);

} // namespace platform::report

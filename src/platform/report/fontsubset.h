#pragma once

#include <QByteArray>
#include <QRectF>

#include <vector>

namespace platform::report {

class FontFace;

// What a PDF needs to know of a TrueType face, read from its tables.
struct TrueTypeFace
{
    QByteArray postScriptName;
    int unitsPerEm = 1000;
    std::vector<quint16> advances; // per glyph, in font units
    QRectF box; // font units, y up
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    double italicAngle = 0;
    bool valid = false;

    static TrueTypeFace read(const FontFace &face);
    quint16 advance(quint32 glyph) const
    {
        return advances.empty() ? 0 : advances[glyph < advances.size() ? glyph : advances.size() - 1];
    }
};

// The face as a TrueType font holding only the outlines of the given glyphs (and of the parts they are made of);
// glyph numbers are kept. Empty when the face has no TrueType outlines.
QByteArray subsetTrueType(const FontFace &face, const std::vector<quint32> &glyphs);

} // namespace platform::report

#pragma once

#include "fontsubset.h"
#include "pdfdevice.h"

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The faces a PDF embeds and the substitution of a font whose face it cannot embed (an internal part of the PDF
// device).
namespace platform::report {

class FontFace;

// One face embedded in the file: the glyphs used and the characters they show.
struct EmbeddedFace
{
    const FontFace *face = nullptr;
    TrueTypeFace metrics;
    QByteArray resource; // "F1" ...
    int object = 0; // the Type0 font
    enum Use : quint8 { Unused, Used, Mapped }; // mapped: the character it shows is known
    std::vector<quint8> used; // per glyph
    std::map<quint32, QString> characters;

    void use(quint32 glyph, const QChar *character)
    {
        if (glyph >= used.size())
            used.resize(std::max<std::size_t>(glyph + 1, used.size() * 2), Unused);
        if (used[glyph] == Mapped)
            return;
        used[glyph] = Used;
        if (character) {
            characters.emplace(glyph, QString(*character));
            used[glyph] = Mapped;
        }
    }
    // Advance in thousandths of the text size, as the widths array gives it.
    std::vector<double> widths; // per glyph, in thousandths of the text size, as the widths array gives them

    void measure()
    {
        widths.resize(metrics.advances.size());
        for (std::size_t glyph = 0; glyph < widths.size(); ++glyph)
            widths[glyph] = std::round(double(metrics.advances[glyph]) * 1000000.0 / metrics.unitsPerEm) / 1000.0;
    }
    double width(quint32 glyph) const
    {
        return widths.empty() ? 0 : widths[glyph < widths.size() ? glyph : widths.size() - 1];
    }
};

// The faces embedded in a file, found from any thread.
class FaceRegistry
{
public:
    EmbeddedFace *find(const FontFace &face);

    // Every face; once no page is being written any more.
    const std::vector<std::unique_ptr<EmbeddedFace>> &all() const { return m_faces; }

    // The font texts asked in `font` are written with: the font itself when its face can be embedded, else the
    // first packaged family offered for it whose face can (kept as a substitution).
    QFont writable(const QFont &font);

    QList<FontSubstitution> substitutions() const;

private:
    bool embeddable(const FontFace *face) { return face && find(*face)->metrics.valid; }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<EmbeddedFace>> m_faces;
    mutable std::mutex m_substitutionMutex;
    std::vector<std::pair<QFont, QFont>> m_writable;
    QList<FontSubstitution> m_substitutions;
};

} // namespace platform::report

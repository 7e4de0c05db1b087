#pragma once

#include <QByteArray>
#include <QFont>
#include <QPainterPath>
#include <QString>

#include <array>
#include <map>
#include <mutex>
#include <utility>

class QRawFont;

namespace platform::report {

// A face as plain data copied from Qt: its name, the tables a PDF reads and, for a face without TrueType outlines,
// the outlines of the glyphs shaped with it. A QRawFont belongs to the thread that made it and its engine goes with
// that thread's font cache; a FontFace is shared by every thread and kept until the application ends.
class FontFace
{
public:
    // The face of a raw font, one object for all of its sizes. Called on the raw font's own thread.
    static const FontFace &of(const QRawFont &raw);

    explicit FontFace(const QRawFont &raw);
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    const QString &familyName() const { return m_family; }
    const QString &styleName() const { return m_style; }
    int weight() const { return m_weight; }
    QFont::Style style() const { return m_slant; }
    // Whether a raw font (of any thread) is of this face.
    bool is(const QRawFont &raw) const;

    // One of the tables a PDF reads (head, hhea, hmtx, maxp, loca, glyf, OS/2, post, name, cvt, fpgm, prep); empty
    // when the face has none.
    QByteArray table(const char *tag) const;
    bool hasTrueTypeOutlines() const { return m_trueType; }

    // Keeps the outlines of glyphs of the raw font (of this face) for outline(); only for a face without TrueType
    // outlines, which a PDF draws as filled paths. Called on the raw font's own thread.
    void keepOutlines(const QRawFont &raw, const quint32 *glyphs, qsizetype count) const;
    // A kept outline, in pixels of the size it was kept at; empty when not kept.
    QPainterPath outline(double pixelSize, quint32 glyph) const;

private:
    static constexpr int tableCount = 12;

    QString m_family;
    QString m_style;
    int m_weight = 0;
    QFont::Style m_slant = QFont::StyleNormal;
    std::array<QByteArray, tableCount> m_tables;
    bool m_trueType = false;
    mutable std::mutex m_mutex;
    mutable std::map<std::pair<double, quint32>, QPainterPath> m_outlines;
};

} // namespace platform::report

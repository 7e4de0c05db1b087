#include "fontsubset.h"

#include "fontface.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <set>

namespace platform::report {

namespace {

quint16 u16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16(quint8(data.at(at)) << 8 | quint8(data.at(at + 1)));
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void put16(QByteArray &data, quint16 value)
{
    const char bytes[2] = { char(value >> 8), char(value) };
    data.append(bytes, 2);
}

void put32(QByteArray &data, quint32 value)
{
    const char bytes[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    data.append(bytes, 4);
}

quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < data.size() ? quint8(data[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// The PostScript name (name 6) from the name table, in the Windows or the Macintosh form.
QByteArray nameOfFace(const QByteArray &name)
{
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        if (u16(name, record + 6) != 6)
            continue;
        const int platform = u16(name, record);
        const QByteArray raw = name.mid(strings + u16(name, record + 10), u16(name, record + 8));
        QByteArray result;
        if (platform == 3 || platform == 0) {
            for (qsizetype at = 0; at + 1 < raw.size(); at += 2)
                result.append(char(u16(raw, at) & 0x7F));
        } else {
            result = raw;
        }
        QByteArray clean;
        for (char c : result) {
            if (c > 32 && c < 127 && !QByteArrayView("[](){}<>/%#").contains(c))
                clean.append(c);
        }
        if (!clean.isEmpty())
            return clean;
    }
    return {};
}

// Offsets of every glyph's outline in glyf (numGlyphs + 1 of them).
std::vector<quint32> glyphOffsets(const QByteArray &loca, bool longOffsets, int glyphCount)
{
    std::vector<quint32> offsets(std::size_t(glyphCount) + 1);
    for (int i = 0; i <= glyphCount; ++i)
        offsets[std::size_t(i)] = longOffsets ? u32(loca, qsizetype(i) * 4) : quint32(u16(loca, qsizetype(i) * 2)) * 2;
    return offsets;
}

// Adds the glyphs a composite glyph is made of.
void addComponents(const QByteArray &glyf, const std::vector<quint32> &offsets, quint32 glyph, std::set<quint32> &kept)
{
    const quint32 begin = offsets[glyph];
    const quint32 end = offsets[glyph + 1];
    if (end <= begin || s16(glyf, begin) >= 0)
        return;
    qsizetype at = begin + 10;
    for (;;) {
        const quint16 flags = u16(glyf, at);
        const quint32 component = u16(glyf, at + 2);
        at += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8)
            at += 2;
        else if (flags & 0x40)
            at += 4;
        else if (flags & 0x80)
            at += 8;
        if (component + 1 < offsets.size() && kept.insert(component).second)
            addComponents(glyf, offsets, component, kept);
        if (!(flags & 0x20) || at >= end)
            break;
    }
}

} // namespace

TrueTypeFace TrueTypeFace::read(const FontFace &face)
{
    TrueTypeFace result;
    const QByteArray head = face.table("head");
    const QByteArray hhea = face.table("hhea");
    const QByteArray hmtx = face.table("hmtx");
    const QByteArray maxp = face.table("maxp");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || face.table("glyf").isEmpty())
        return result;
    result.unitsPerEm = qMax(16, int(u16(head, 18)));
    result.box = QRectF(QPointF(s16(head, 36), s16(head, 38)), QPointF(s16(head, 40), s16(head, 42)));
    result.ascent = s16(hhea, 4);
    result.descent = s16(hhea, 6);
    const int glyphCount = u16(maxp, 4);
    const int metricCount = qMax(1, int(u16(hhea, 34)));
    result.advances.resize(std::size_t(glyphCount));
    for (int i = 0; i < glyphCount; ++i)
        result.advances[std::size_t(i)] = u16(hmtx, qsizetype(qMin(i, metricCount - 1)) * 4);
    const QByteArray os2 = face.table("OS/2");
    result.capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) : result.ascent;
    const QByteArray post = face.table("post");
    result.italicAngle = post.size() >= 8 ? double(qint32(u32(post, 4))) / 65536.0 : 0;
    result.postScriptName = nameOfFace(face.table("name"));
    if (result.postScriptName.isEmpty())
        result.postScriptName = QString(face.familyName() + face.styleName()).remove(u' ').toLatin1();
    result.valid = glyphCount > 0;
    return result;
}

QByteArray subsetTrueType(const FontFace &face, const std::vector<quint32> &glyphs)
{
    QByteArray head = face.table("head");
    const QByteArray maxp = face.table("maxp");
    const QByteArray loca = face.table("loca");
    const QByteArray glyf = face.table("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
        return {};
    const int glyphCount = u16(maxp, 4);
    const std::vector<quint32> offsets = glyphOffsets(loca, s16(head, 50) != 0, glyphCount);
    std::set<quint32> kept { 0 };
    for (quint32 glyph : glyphs) {
        if (glyph < quint32(glyphCount) && kept.insert(glyph).second)
            addComponents(glyf, offsets, glyph, kept);
    }
    QByteArray newGlyf;
    QByteArray newLoca;
    for (quint32 glyph = 0; glyph < quint32(glyphCount); ++glyph) {
        put32(newLoca, quint32(newGlyf.size()));
        const quint32 begin = offsets[glyph];
        const quint32 end = qMin(offsets[glyph + 1], quint32(glyf.size()));
        if (kept.count(glyph) && end > begin) {
            newGlyf.append(glyf.constData() + begin, end - begin);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    put32(newLoca, quint32(newGlyf.size()));
    qToBigEndian<quint32>(0, head.data() + 8); // checkSumAdjustment, set below
    qToBigEndian<qint16>(1, head.data() + 50); // long offsets

    std::map<QByteArray, QByteArray> tables { { "head", head }, { "maxp", maxp }, { "loca", newLoca },
        { "glyf", newGlyf } };
    for (const char *tag : { "hhea", "hmtx", "cvt ", "fpgm", "prep" }) {
        const QByteArray table = face.table(tag);
        if (!table.isEmpty())
            tables[tag] = table;
    }
    const int count = int(tables.size());
    int power = 1;
    int log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint16(count));
    put16(font, quint16(power * 16));
    put16(font, quint16(log));
    put16(font, quint16(count * 16 - power * 16));
    quint32 offset = quint32(12 + count * 16);
    QByteArray body;
    qsizetype headAt = 0;
    for (const auto &[tag, table] : tables) {
        font.append(tag);
        put32(font, checksum(table));
        put32(font, offset + quint32(body.size()));
        put32(font, quint32(table.size()));
        if (tag == "head")
            headAt = offset + body.size();
        body.append(table);
        while (body.size() % 4)
            body.append('\0');
    }
    font.append(body);
    qToBigEndian<quint32>(0xB1B0AFBAu - checksum(font), font.data() + headAt + 8);
    return font;
}

} // namespace platform::report

#include "fontface.h"

#include "fontsubset.h"

#include <QRawFont>

#include <cstring>
#include <memory>
#include <vector>

namespace platform::report {

namespace {

constexpr const char *tableTags[]
    = { "head", "hhea", "hmtx", "maxp", "loca", "glyf", "OS/2", "post", "name", "cvt ", "fpgm", "prep" };

int tableIndex(const char *tag)
{
    for (int i = 0; i < int(std::size(tableTags)); ++i) {
        if (std::strcmp(tableTags[i], tag) == 0)
            return i;
    }
    return -1;
}

struct Faces
{
    std::mutex mutex;
    std::vector<std::unique_ptr<FontFace>> all;
};

Faces &faces()
{
    static Faces shared;
    return shared;
}

} // namespace

FontFace::FontFace(const QRawFont &raw)
    : m_family(raw.familyName())
    , m_style(raw.styleName())
    , m_weight(raw.weight())
    , m_slant(raw.style())
{
    static_assert(std::size(tableTags) == tableCount);
    for (int i = 0; i < tableCount; ++i)
        m_tables[std::size_t(i)] = raw.fontTable(tableTags[i]);
    m_trueType = TrueTypeFace::read(*this).valid;
}

const FontFace &FontFace::of(const QRawFont &raw)
{
    Faces &shared = faces();
    const std::lock_guard lock(shared.mutex);
    for (const auto &face : shared.all) {
        if (face->is(raw))
            return *face;
    }
    shared.all.push_back(std::make_unique<FontFace>(raw));
    return *shared.all.back();
}

bool FontFace::is(const QRawFont &raw) const
{
    return raw.familyName() == m_family && raw.styleName() == m_style && raw.weight() == m_weight
        && raw.style() == m_slant;
}

QByteArray FontFace::table(const char *tag) const
{
    const int index = tableIndex(tag);
    Q_ASSERT(index >= 0);
    return index >= 0 ? m_tables[std::size_t(index)] : QByteArray();
}

void FontFace::keepOutlines(const QRawFont &raw, const quint32 *glyphs, qsizetype count) const
{
    const double pixelSize = raw.pixelSize();
    const std::lock_guard lock(m_mutex);
    for (qsizetype i = 0; i < count; ++i) {
        const auto key = std::pair(pixelSize, glyphs[i]);
        if (!m_outlines.count(key))
            m_outlines.emplace(key, raw.pathForGlyph(glyphs[i]));
    }
}

QPainterPath FontFace::outline(double pixelSize, quint32 glyph) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_outlines.find(std::pair(pixelSize, glyph));
    return found == m_outlines.end() ? QPainterPath() : found->second;
}

} // namespace platform::report

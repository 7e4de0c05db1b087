#include "pdffaces.h"

#include "fontface.h"
#include "fonts.h"
#include "textshaper.h"

#include <QCryptographicHash>

#include <algorithm>

namespace platform::report {

EmbeddedFace *FaceRegistry::find(const FontFace &face)
{
    const std::lock_guard lock(m_mutex);
    for (auto &known : m_faces) {
        if (known->face == &face)
            return known.get();
    }
    auto embedded = std::make_unique<EmbeddedFace>();
    embedded->face = &face;
    embedded->metrics = TrueTypeFace::read(face);
    embedded->measure();
    // Named after the face, so that the names do not depend on which thread met it first.
    const QByteArray key = face.familyName().toUtf8() + '/' + face.styleName().toUtf8() + '/'
        + QByteArray::number(face.weight()) + '/' + QByteArray::number(int(face.style()));
    embedded->resource = "F" + QCryptographicHash::hash(key, QCryptographicHash::Md5).toHex().left(8);
    for (const auto &known : m_faces) {
        if (known->resource == embedded->resource)
            embedded->resource += QByteArray::number(qsizetype(m_faces.size()));
    }
    m_faces.push_back(std::move(embedded));
    return m_faces.back().get();
}

QFont FaceRegistry::writable(const QFont &font)
{
    {
        const std::lock_guard lock(m_substitutionMutex);
        for (const auto &[known, writable] : m_writable) {
            if (known == font)
                return writable;
        }
    }
    QFont result = font;
    const FontFace *face = TextShaper::of(font).primaryFace();
    if (!embeddable(face)) {
        for (const QString &family : embeddableSubstitutes(face)) {
            QFont candidate = font;
            candidate.setFamilies({ family });
            if (embeddable(TextShaper::of(candidate).primaryFace())) {
                result = candidate;
                break;
            }
        }
    }
    const std::lock_guard lock(m_substitutionMutex);
    m_writable.emplace_back(font, result);
    if (result != font) {
        const FontSubstitution substitution { font.family(), result.family() };
        if (!m_substitutions.contains(substitution))
            m_substitutions.append(substitution);
    }
    return result;
}

QList<FontSubstitution> FaceRegistry::substitutions() const
{
    const std::lock_guard lock(m_substitutionMutex);
    QList<FontSubstitution> sorted = m_substitutions;
    std::sort(sorted.begin(), sorted.end(), [](const FontSubstitution &a, const FontSubstitution &b) {
        return std::pair(a.family, a.substitute) < std::pair(b.family, b.substitute);
    });
    return sorted;
}

} // namespace platform::report

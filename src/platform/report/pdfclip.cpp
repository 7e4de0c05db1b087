/*
 * Follows the clip changes a painter reports and keeps their result as one path in device pixels,
 * so that the engine can write the clip anew when it needs to. Switching clipping off alone leaves
 * the path in place, ready for when it is switched on again.
 */
#include "pdfclip.h"

#include <QTransform>

namespace platform::report {

void PdfClip::update(const QPaintEngineState &state, QPaintEngine::DirtyFlags flags, const QTransform &transform)
{
    QPainterPath clip = m_clip;
    bool clipped = m_clipped;
    if (flags & QPaintEngine::DirtyClipEnabled)
        clipped = state.isClipEnabled();
    if (flags & (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion)) {
        QPainterPath given;
        if (flags & QPaintEngine::DirtyClipPath)
            given = state.clipPath();
        else
            given.addRegion(state.clipRegion());
        given = transform.map(given);
        switch (state.clipOperation()) {
        case Qt::NoClip:
            clipped = false;
            clip = QPainterPath();
            break;
        case Qt::ReplaceClip:
            clipped = true;
            clip = given;
            break;
        case Qt::IntersectClip:
            // Without a clip in force there is nothing to intersect with, so the new path stands
            // alone.
            clip = m_clipped ? clip.intersected(given) : given;
            clipped = true;
            break;
        }
    }
    m_clip = clip;
    m_clipped = clipped;
}

} // namespace platform::report

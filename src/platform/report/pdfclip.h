#pragma once

#include <QPaintEngine>
#include <QPainterPath>

class QTransform;

namespace platform::report {

// The clip the PDF engine paints within, in device pixels, as the painter's clip changes leave it (an internal
// part of the PDF device).
class PdfClip
{
public:
    // The clip after the state's changes; `transform` maps the painter's clip to device pixels.
    void update(const QPaintEngineState &state, QPaintEngine::DirtyFlags flags, const QTransform &transform);
    bool active() const { return m_clipped; }
    const QPainterPath &path() const { return m_clip; }

private:
    QPainterPath m_clip; // device pixels
    bool m_clipped = false;
};

} // namespace platform::report

#pragma once
// A bokeh depth of field for the render benchmarks' volumes.

#include "platform/render/PostProcessing.h"

namespace zup::bench {

inline DepthOfField& bokehLens(VolumeProfile& p, float focusDistance, float aperture, float focalLength) {
    DepthOfField& d = p.depthOfField.emplace();
    d.mode.override(DepthOfFieldMode::Bokeh);
    d.focusDistance.override(focusDistance);
    d.aperture.override(aperture);
    d.focalLength.override(focalLength);
    return d;
}

}  // namespace zup::bench

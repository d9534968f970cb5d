/*
 * Works out the ambient light a surface receives from the way its normal points, scaled by the
 * ambient intensity.
 */
#include "platform/render/RenderSettings.h"

namespace zup {

Color RenderSettings::ambientFor(float normalY) const {
    Color c = ambientLight;
    // Other modes, Skybox included, keep ambientLight. With the default colours, normalY 0.5 gives
    // 0.15 per channel, halfway from equator 0.1 to sky 0.2.
    if (ambientMode == AmbientMode::Trilight) {
        c = normalY >= 0 ? Color::lerp(ambientEquatorColor, ambientSkyColor, normalY)
                         : Color::lerp(ambientEquatorColor, ambientGroundColor, -normalY);
    }
    return c * ambientIntensity;
}

}  // namespace zup

#pragma once
// Small helpers the show camera's path, record studio and its panel share.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/input/Input.h"

namespace zup::game::sinema {

/// One decimal, as the panels show seconds ("2.5").
inline std::string satuDesimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

/// An angle folded into -180..180 degrees.
inline float bungkus180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

/// A press that began this frame: the mouse button or the first finger.
inline bool tekanBaru() {
    const Input& in = Input::shared();
    if (in.getMouseButtonDown(0)) return true;
    const auto& t = in.touches();
    return !t.empty() && t[0].phase == TouchPhase::Began;
}

}  // namespace zup::game::sinema

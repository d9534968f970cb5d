#pragma once
// The graphics tunables the garage's showroom reads: loaded once from the
// built-in resource "GrafikZUP" (a JSON object of these fields), else the
// defaults below.
#include <string>

namespace zup::game {

struct GrafikZUPConfig {
    bool pakaiGarasiShowroom = true;
    std::string sceneGarasi = "SCENEBARU";
    int resolusiProbeGarasi = 256;
    float terangPanelStudio = 1.6f;
    float smoothnessLantaiGarasi = 0.65f;
    int tierMinimumRim = 1;
    float terangRimLight = 3;

    /// The cached configuration (read on the first call).
    static const GrafikZUPConfig& Muat();
    /// Fields found in the text override the defaults; a malformed text gives the defaults.
    static GrafikZUPConfig DariJson(const std::string& json);
    /// Forgets the cached configuration (tests).
    static void Lupakan();
};

}  // namespace zup::game

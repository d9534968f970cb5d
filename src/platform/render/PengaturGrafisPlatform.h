#pragma once
// The platform's own graphics-settings component: it keeps a chosen quality
// level under the integer preferences "QualitySetting" and "Quality" and never
// applies one above the start-up limit the game hands it.
#include <optional>

namespace zup {

class PengaturGrafisPlatform {
public:
    static constexpr const char* KUNCI_SETTING = "QualitySetting";
    static constexpr const char* KUNCI_QUALITY = "Quality";

    /// The highest level this component may apply from its own saved setting.
    static void setBatasAwal(int level);
    static std::optional<int> batasAwal();
    /// The level this component would apply from its saved setting: the stored one within the
    /// limit, none when nothing is stored.
    static std::optional<int> levelTersimpan();
    /// Forgets the limit (tests).
    static void reset();
};

}  // namespace zup

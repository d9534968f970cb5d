#pragma once
// The light build switch: the build is light when the resource "ZupLiteInfo"
// exists. Its remote files live in a "LITE/" folder beside the normal ones.

#include <string>
#include <string_view>

namespace zup::game {

class ZupLite {
public:
    static constexpr const char* PENANDA = "ZupLiteInfo";
    static constexpr const char* FOLDER = "LITE/";

    /// True in the light build; read once and cached.
    static bool Aktif();
    /// In the light build the address of the light copy of a remote file
    /// (".../motors.json" -> ".../LITE/motors.json"); otherwise unchanged.
    static std::string Link(std::string_view alamat);
    /// The rewrite itself, whatever the build (already light addresses stay as they are).
    static std::string LinkLite(std::string_view alamat);
    /// Forgets the cached answer (tests).
    static void reset();
};

}  // namespace zup::game

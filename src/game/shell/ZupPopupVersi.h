#pragma once
// Stops joining a friend whose game version differs: shows a popup over
// everything, titled "VERSI GAME BEDA", saying which side has to update.
// The comparison itself belongs to the online subsystem, which registers it.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace zup {
class Font;
}

namespace zup::game {

/// How a friend's matchmaking version compares with ours.
enum class HasilBandingVersi { Sama, TemanLebihLama, TemanLebihBaru, TidakDikenal };

class ZupPopupVersi : public Behaviour {
public:
    static constexpr const char* JUDUL = "VERSI GAME BEDA";

    /// Compares a friend's version text with ours (the online subsystem's version check).
    static inline std::function<HasilBandingVersi(const std::string& versiTeman)> BandingTeman;
    /// Our own version text, for the log line.
    static inline std::function<std::string()> VersiKita;

    /// True (logged, popup shown) when the friend's version is not the same as ours;
    /// false and nothing shown otherwise, and while no comparison is registered.
    static bool CegahKalauBeda(const std::string& versiTeman, const std::string& namaTeman, std::shared_ptr<Font> font);
    /// The popup's message for a result ("Temanmu" for an empty name).
    static std::string Pesan(HasilBandingVersi hasil, const std::string& namaTeman);

    void Tutup();
};

}  // namespace zup::game

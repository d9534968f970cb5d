#pragma once
// The matchmaking version: clients of different builds never meet in a room.
// "zup-" + the app's version code; the service knows the full version, that
// text joined to the client's own version "2.47".

#include <optional>
#include <string>

namespace zup::game {

class VersiMabar {
public:
    enum class HasilBanding { Sama = 0, TemanLebihLama = 1, TemanLebihBaru = 2, Beda = 3 };

    static constexpr const char* VERSI_KLIEN = "2.47";

    /// The game's own version is used (the launcher's switch copies its setting in).
    static inline bool Aktif = true;
    /// A forced version; when not empty it is the version.
    static inline std::string Paksa;
    /// The computed version, made once per run.
    static inline std::optional<std::string> _cache;

    static std::string GameVersion();
    /// The version code as decimal text, or "v" + the version name when it cannot be read.
    static std::string KodeVersi();
    static std::string AppVersionLengkap();
    /// Puts the version into the room client; called right after each connect call.
    static void TerapkanSetelahConnect();
    static HasilBanding BandingTeman(const std::optional<std::string>& versiTeman);
    /// The number after the last "-"; -1 for none, junk or an overflow.
    static int AngkaVersi(const std::optional<std::string>& versi);
    /// Forgets the computed version (tests).
    static void reset();
};

}  // namespace zup::game

#pragma once
// What the race asks of features that come later, each answering "nothing yet": the
// race extras (switched off) and the finish presentation. Their own issues
// fill these in.

#include <functional>
#include <utility>

namespace zup {
class Camera;
}

namespace zup::game {

/// The race extras; switched off until they exist, so their finish photo offers no mission.
struct ZupBalapSeru {
    static inline bool FITUR_AKTIF = false;
    static inline bool FOTO_AKTIF = false;
    /// Saves the last finish photo to the gallery, then tells whether it worked.
    static void SimpanFotoTerakhir(std::function<void(bool)> selesai) {
        if (simpanFotoTerakhir) simpanFotoTerakhir(std::move(selesai));
        else if (selesai) selesai(false);
    }
    /// This finish photo is already in the gallery.
    static bool FotoSudahDisimpan() { return fotoSudahDisimpan && fotoSudahDisimpan(); }
    static inline std::function<void(std::function<void(bool)>)> simpanFotoTerakhir;
    static inline std::function<bool()> fotoSudahDisimpan;
    /// Another race camera holds the view; the extras' own finish camera stays away.
    static inline bool KameraDiambilAlih = false;
    /// Takes the finish photo through a camera for the player's place; nothing until the extras exist.
    static void AmbilFotoDari(Camera* cam, int tempat) {
        if (ambilFotoDari) ambilFotoDari(cam, tempat);
    }
    static inline std::function<void(Camera*, int)> ambilFotoDari;
};


}  // namespace zup::game

#pragma once
// Tap limits that hold on any screen: a tap may travel up to 3 mm and last up
// to half a second, however small the configured pixel and time limits are.
// Shared by the placement editor and the stripped-body editor.
namespace zup::game {

struct TapJari {
    static inline bool Aktif = true;

    /// Unscaled clock when on, else the game clock (seconds).
    static float Waktu();
    /// The larger of px and 3 mm on this screen (dpi below 1: the shorter side / 2.7 stands in).
    static float AmbangPiksel(float px);
    static float AmbangPiksel(float px, float dpi, float sisiPendek);
    /// The larger of the given seconds and 0.5.
    static float AmbangWaktu(float detik);
};

}  // namespace zup::game

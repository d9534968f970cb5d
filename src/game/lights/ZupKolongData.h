#pragma once
// The underglow's mode and colours: the local player's (the mode in the
// preference store, the primary colour in the lamp manager, the secondary one
// the LED strip colour bought in the garage), packed into the room's player
// properties "kl" and "kl2" and read back for other players' bikes, and the
// colour shown at a given time in each of the four modes.
#include <array>
#include <cstdint>
#include <string>

#include "platform/math/Color.h"

namespace zup {
class NetClient;
struct NetPlayer;
}  // namespace zup

namespace zup::game {

class MotorLightManager;

class ZupKolongData {
public:
    static constexpr const char* KUNCI_MODE = "LIGHT_KolongMode";
    static constexpr const char* PROP_1 = "kl";
    static constexpr const char* PROP_2 = "kl2";
    static constexpr int JUMLAH_MODE = 4;
    /// Mode names, index = mode number; also the lobby row's button labels.
    static const std::array<const char*, JUMLAH_MODE> NamaMode;

    struct Setelan {
        Color warna1{0, 0.5f, 1, 1};
        Color warna2 = Color::white();
        int32_t mode = 0;
    };

    /// The stored mode clamped to 0..3.
    static int Mode();
    /// Stores the mode (clamped) and writes the preference file at once.
    static void SetMode(int mode);

    /// The colour saved under key + "_R"/"_G"/"_B" with alpha 1, or the default.
    static Color Simpanan(const std::string& key, const Color& bawaan);
    /// This phone's settings; the primary colour is the lamp manager's when there is one.
    static Setelan Lokal(const MotorLightManager* lampu);

    /// 24-bit packing, each component clamped to 0..1, times 255, truncated.
    static int32_t Rgb(const Color& c);
    static Color DariRgb(int32_t v);

    /// Publishes "kl" and "kl2" in one update when they differ from the last pair; outside a
    /// room the last pair is forgotten so the next room hears them again.
    static void KirimMabar(const Setelan& s, NetClient* klien);
    /// Another player's settings; a missing "kl" keeps mode 0 and the lamp manager's colour.
    static Setelan DariPemain(const NetPlayer* pemain, const MotorLightManager* lampu);
    /// The colour shown at time t (seconds), brightest channel scaled to 1.
    static Color WarnaSekarang(const Setelan& s, float t);

    /// The pair last published (-1 before any).
    static int32_t Kirim1() { return kirim1_; }
    static int32_t Kirim2() { return kirim2_; }
    /// How many property updates were sent (tests).
    static int JumlahKirim() { return jumlahKirim_; }
    static void Reset();

private:
    static inline int32_t kirim1_ = -1;
    static inline int32_t kirim2_ = -1;
    static inline int jumlahKirim_ = 0;
};

}  // namespace zup::game

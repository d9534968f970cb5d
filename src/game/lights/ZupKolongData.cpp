/*
 * Reads underglow settings from the preference store or from a player's room properties, packs
 * them into two integers for the room and works out the colour to show at a given time. Settings
 * built by Lokal go out through KirimMabar, DariPemain unpacks the same layout on the receiving
 * side, and WarnaSekarang turns either result into a colour. The last pair sent is static, so all
 * callers in the process share one memory of what the room has heard.
 */
#include "game/lights/ZupKolongData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/lights/MotorLightManager.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

namespace {

constexpr Color kPrimerBawaan{0, 0.5f, 1, 1};

// Truncates instead of rounding: 0.5 gives 127.5 and so 127, while 1 gives exactly 255.
int32_t bait(float v) { return static_cast<int32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

float frac(float v) { return v - std::floor(v); }

// The three keys of a saved colour, built once: the glows read them four times a second.
struct KunciWarna {
    std::string r, g, b;
    explicit KunciWarna(const std::string& k) : r(k + "_R"), g(k + "_G"), b(k + "_B") {}
    Color baca(const Color& bawaan) const {
        const PreferenceStore& p = PreferenceStore::shared();
        // The red key alone decides whether a colour was saved; if only green or blue is missing,
        // that channel falls back to the default's.
        if (!p.hasKey(r)) return bawaan;
        return Color{p.getFloat(r, bawaan.r), p.getFloat(g, bawaan.g), p.getFloat(b, bawaan.b), 1};
    }
};

}  // namespace

const std::array<const char*, ZupKolongData::JUMLAH_MODE> ZupKolongData::NamaMode = {"STATIS", "FLIP-FLOP", "RGB",
                                                                                     "NAPAS"};

// Clamping on read keeps the result a valid index into NamaMode: a stored 7 reads as 3, a negative
// value as 0.
int ZupKolongData::Mode() { return std::clamp(PreferenceStore::shared().getInt(KUNCI_MODE, 0), 0, 3); }

void ZupKolongData::SetMode(int mode) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(KUNCI_MODE, std::clamp(mode, 0, 3));
    // A mode pick is kept at once, not with the next batched save.
    p.save();
}

Color ZupKolongData::Simpanan(const std::string& key, const Color& bawaan) { return KunciWarna(key).baca(bawaan); }

ZupKolongData::Setelan ZupKolongData::Lokal(const MotorLightManager* lampu) {
    Setelan s;
    s.mode = Mode();
    // Only the key strings are kept between calls; the stored colour values are read afresh each
    // time.
    static const KunciWarna primer(MotorLightManager::KUNCI_WARNA_KOLONG);
    static const KunciWarna sekunder("LIGHT_KolongAnimColor");
    s.warna1 = lampu ? lampu->kolongColor : primer.baca(kPrimerBawaan);
    s.warna2 = sekunder.baca(Color::white());
    return s;
}

int32_t ZupKolongData::Rgb(const Color& c) { return bait(c.r) | (bait(c.g) << 8) | (bait(c.b) << 16); }

Color ZupKolongData::DariRgb(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return Color{static_cast<float>(u & 0xFF) / 255.0f, static_cast<float>((u >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((u >> 16) & 0xFF) / 255.0f, 1};
}

void ZupKolongData::KirimMabar(const Setelan& s, NetClient* klien) {
    if (!klien || !klien->inRoom() || !klien->localPlayer()) {
        kirim1_ = kirim2_ = -1;
        return;
    }
    const auto mode = static_cast<uint32_t>(std::clamp(s.mode, 0, 3));
    // Mode sits above the 24 colour bits: mode 2 with colour (0, 0.5, 1) packs to 0x02FF7F00.
    // Since mode is at most 3, a real value can never equal the -1 that means nothing sent.
    const int32_t kl = static_cast<int32_t>(static_cast<uint32_t>(Rgb(s.warna1)) | (mode << 24));
    const int32_t kl2 = Rgb(s.warna2);
    if (kl == kirim1_ && kl2 == kirim2_) return;
    kirim1_ = kl;
    kirim2_ = kl2;
    NetTable t;
    t[PROP_1] = NetValue(kl);
    t[PROP_2] = NetValue(kl2);
    // Counts attempts, so an update that setLocalPlayerProperties refuses is included.
    ++jumlahKirim_;
    if (!klien->setLocalPlayerProperties(t)) {
        // Tried again at the next refresh.
        kirim1_ = kirim2_ = -1;
        Log::warning("[KolongGlow] warna kolong gagal dikirim");
        return;
    }
    char teks[64];
    std::snprintf(teks, sizeof teks, "[KolongGlow] ke room: kl 0x%08X kl2 0x%08X", static_cast<unsigned>(kl),
                  static_cast<unsigned>(kl2));
    Log::info(teks);
}

ZupKolongData::Setelan ZupKolongData::DariPemain(const NetPlayer* pemain, const MotorLightManager* lampu) {
    Setelan s;
    s.warna1 = lampu ? lampu->kolongColor : kPrimerBawaan;
    s.warna2 = Color::white();
    s.mode = 0;
    if (!pemain) return s;
    const NetTable& p = pemain->customProperties;
    // A property that is absent or not an integer leaves the defaults set above. Modes above 3 are
    // cut to 3, because the value comes from another player's client and the mode later indexes
    // NamaMode.
    if (auto it = p.find(PROP_1); it != p.end()) {
        if (const auto v = it->second.asInt()) {
            s.mode = std::min<int32_t>(static_cast<int32_t>((static_cast<uint32_t>(*v) >> 24) & 0xF), 3);
            s.warna1 = DariRgb(*v);
        }
    }
    if (auto it = p.find(PROP_2); it != p.end())
        if (const auto v = it->second.asInt()) s.warna2 = DariRgb(*v);
    return s;
}

Color ZupKolongData::WarnaSekarang(const Setelan& s, float t) {
    Color c = s.warna1;
    c.a = 1;
    switch (s.mode) {
        // Mode 3 swings alpha between 0.35 and 1, about once every 2.6 seconds, so the glow dims
        // but never goes out.
        case 3: c.a = (std::sin(2.4f * t) * 0.5f + 0.5f) * 0.65f + 0.35f; break;
        case 2: c = Color::hsvToRgb(frac(0.22f * t), 1, 1); c.a = 1; break;
        case 1:
            // Each colour holds for about 0.45 seconds: at t = 0.5, 2.2 * t is 1.1, so warna2
            // shows.
            c = std::fmod(2.2f * t, 2.0f) < 1 ? s.warna1 : s.warna2;
            c.a = 1;
            break;
        default: break;
    }
    // Only the colour channels are scaled, so the alpha of mode 3 survives: (0.2, 0.1, 0) becomes
    // (1, 0.5, 0). Near-black is left alone to avoid dividing by zero.
    const float m = std::max({c.r, c.g, c.b});
    if (m > 0.001f) {
        c.r /= m;
        c.g /= m;
        c.b /= m;
    }
    return c;
}

void ZupKolongData::Reset() {
    kirim1_ = kirim2_ = -1;
    jumlahKirim_ = 0;
}

}  // namespace zup::game

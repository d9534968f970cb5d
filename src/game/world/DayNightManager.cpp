/*
 * Applies a time of day to the sun, ambient light and sky, either at once through ApplyInstant or
 * with a fade through SetWaktu. SetWaktu captures the current look as the start and the preset as
 * the goal, and update() blends between them until the progress reaches 1. The sky is not blended:
 * it changes when the fade begins. SetWaktu also stores the choice, which awake() reads back,
 * while ApplyInstant leaves the stored choice alone.
 */
#include "game/world/DayNightManager.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr const char* TAG = "[DAYNIGHT] ";

std::string teksWarna(const Color& c) {
    char s[80];
    std::snprintf(s, sizeof s, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return s;
}

std::string teksSudut(const Vector3& v) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return s;
}

std::string dua(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

// The return after the switch covers values outside the enumerators.
std::string namaModeAmbient(AmbientMode m) {
    switch (m) {
    case AmbientMode::Flat: return "Flat";
    case AmbientMode::Trilight: return "Trilight";
    case AmbientMode::Skybox: return "Skybox";
    }
    return "Flat";
}

// Blends alpha as well and does not clamp t; update() passes values from 0 to 1.
Color campur(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The engine's own environment is read every frame, so there is nothing to
// recompute after a change of sky or ambient.
void segarkanLingkungan() {}

}  // namespace

std::string NamaWaktu(WaktuHari w) {
    switch (w) {
    case WaktuHari::Siang: return "Siang";
    case WaktuHari::Malam: return "Malam";
    case WaktuHari::Sore: return "Sore";
    }
    return std::to_string(static_cast<int>(w));
}

// The first manager becomes Instance and applies the stored time without a fade. A later one only
// marks itself and destroys its object, leaving the lighting and the preference untouched.
void DayNightManager::awake() {
    if (DayNightManager* lain = Instance.get(); lain && lain != this) {
        // The flag keeps update() idle for as long as this duplicate still exists.
        tamu_ = true;
        destroy(&gameObject());
        return;
    }
    Instance = this;
    Log::info(std::string(TAG) + "Init: light=" + (directionalLight ? "ada" : "NULL") +
              " skyboxSiang=" + (skyboxSiang ? "ada" : "NULL") + " skyboxSore=" + (skyboxSore ? "ada" : "NULL") +
              " skyboxMalam=" + (skyboxMalam ? "ada" : "NULL"));
    PreferenceStore& prefs = PreferenceStore::shared();
    if (prefs.hasKey(PREFS_KEY)) {
        waktuSekarang = BacaWaktuTersimpan();
    } else {
        waktuSekarang = WaktuHari::Siang;
        // A first run stores day explicitly, so the key exists from then on.
        prefs.setInt(PREFS_KEY, 0);
    }
    Log::info(std::string(TAG) + "Loaded mode: " + NamaWaktu(waktuSekarang));
    ApplyInstant(waktuSekarang);
}

void DayNightManager::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (Instance.get() == this) Instance.reset();
}

// Stored numbers outside 0 to 2 fall back to day with a warning; the bad number stays stored until
// the next SetWaktu.
WaktuHari DayNightManager::BacaWaktuTersimpan() const {
    const int v = PreferenceStore::shared().getInt(PREFS_KEY, 0);
    if (v >= 0 && v <= 2) return static_cast<WaktuHari>(v);
    Log::warning(std::string(TAG) + "Nilai tersimpan '" + std::to_string(v) + "' ga dikenal → fallback SIANG.");
    return WaktuHari::Siang;
}

// Values other than Sore and Malam get the day preset, so the outputs are always filled.
void DayNightManager::AmbilPreset(WaktuHari waktu, float& intensity, Color& lightColor, Color& ambient,
                                  Vector3& rotasi) const {
    if (waktu == WaktuHari::Sore) {
        intensity = intensitySore, lightColor = lightColorSore, ambient = ambientColorSore, rotasi = rotasiSore;
    } else if (waktu == WaktuHari::Malam) {
        intensity = intensityMalam, lightColor = lightColorMalam, ambient = ambientColorMalam, rotasi = rotasiMalam;
    } else {
        intensity = intensitySiang, lightColor = lightColorSiang, ambient = ambientColorSiang, rotasi = rotasiSiang;
    }
}

// The hook gets the colour first; only when it is unset or answers false is the environment forced
// to flat mode. The fade calls this each frame.
void DayNightManager::TerapkanAmbient(const Color& warna) {
    if (AturAmbient && AturAmbient(warna)) return;
    RenderSettings& env = RenderSystem::environment();
    env.ambientMode = AmbientMode::Flat;
    env.ambientLight = warna;
}

// An empty evening slot borrows the day sky. Night has no such substitute: with its slot empty the
// current sky stays and a warning is logged.
void DayNightManager::TerapkanSkybox(WaktuHari waktu) {
    std::shared_ptr<Material> langit;
    if (waktu == WaktuHari::Sore) langit = skyboxSore ? skyboxSore : skyboxSiang;
    else if (waktu == WaktuHari::Malam) langit = skyboxMalam;
    else langit = skyboxSiang;
    if (!langit) {
        Log::warning(std::string(TAG) + "Skybox TIDAK diganti — slot buat " + NamaWaktu(waktu) + " kosong.");
        return;
    }
    RenderSystem::environment().skybox = langit;
    Log::info(std::string(TAG) + "Skybox → " + NamaWaktu(waktu) + " (" + langit->name() + ")");
}

void DayNightManager::ApplyInstant(WaktuHari waktu) {
    waktuSekarang = waktu;
    Log::info(std::string(TAG) + "ApplyInstant(" + NamaWaktu(waktu) + ")");
    float inten = 1;
    Color warna, ambient;
    Vector3 rot;
    AmbilPreset(waktu, inten, warna, ambient, rot);
    // A missing light is logged but does not stop the ambient and sky from changing.
    if (Light* l = directionalLight.get()) {
        l->intensity = inten;
        l->color = warna;
        l->transform().setRotation(Quaternion::euler(rot));
        Log::info(std::string(TAG) + "Light applied: intensity=" + dua(inten) + " color=" + teksWarna(warna));
    } else {
        Log::error(std::string(TAG) + "ApplyInstant: directionalLight NULL!");
    }
    TerapkanAmbient(ambient);
    // Read after the change, so the log shows what is really in the environment, including what
    // the hook set.
    const RenderSettings& env = RenderSystem::environment();
    Log::info(std::string(TAG) + "Ambient: mode=" + namaModeAmbient(env.ambientMode) +
              " color=" + teksWarna(env.ambientMode == AmbientMode::Flat ? env.ambientLight : env.ambientSkyColor));
    TerapkanSkybox(waktu);
    // Cancels a fade in progress, or the next update() would pull the light back towards the old
    // goal.
    sedangTransisi = false;
    transisiProgress = 1;
    segarkanLingkungan();
    Log::info(std::string(TAG) + "ApplyInstant DONE. Skybox=" + (env.skybox ? env.skybox->name() : std::string("NULL")));
}

// Can be called in the middle of a fade: the start values come from the light as it is now, not
// from the old preset, so the new fade begins without a jump.
void DayNightManager::SetWaktu(WaktuHari waktu) {
    Log::info(std::string(TAG) + "SetWaktu(" + NamaWaktu(waktu) + ") START");
    waktuSekarang = waktu;
    PreferenceStore::shared().setInt(PREFS_KEY, static_cast<int>(waktu));
    if (Light* l = directionalLight.get()) {
        fromIntensity = l->intensity;
        fromLightColor = l->color;
        fromRotasi = l->transform().rotation();
        Log::info(std::string(TAG) + "Current light: intensity=" + dua(fromIntensity) + " color=" +
                  teksWarna(fromLightColor) + " rot=" + teksSudut(fromRotasi.eulerAngles()));
    } else {
        Log::error(std::string(TAG) + "directionalLight NULL! Gak bisa ubah lighting!");
    }
    const RenderSettings& env = RenderSystem::environment();
    // The mode tells which field holds the visible colour: flat mode uses ambientLight, the others
    // are represented by the sky colour.
    fromAmbient = env.ambientMode == AmbientMode::Flat ? env.ambientLight : env.ambientSkyColor;
    Vector3 rot;
    AmbilPreset(waktu, toIntensity, toLightColor, toAmbient, rot);
    toRotasi = Quaternion::euler(rot);
    Log::info(std::string(TAG) + "Target: intensity=" + dua(toIntensity) + " color=" + teksWarna(toLightColor) +
              " ambient=" + teksWarna(toAmbient));
    TerapkanSkybox(waktu);
    segarkanLingkungan();
    transisiProgress = 0;
    sedangTransisi = true;
    char durasi[32];
    std::snprintf(durasi, sizeof durasi, "%g", durasiTransisi);
    Log::info(std::string(TAG) + "Transisi dimulai → " + NamaWaktu(waktu) + " (" + durasi + "s)");
}

void DayNightManager::update() {
    if (tamu_ || !sedangTransisi) return;
    Light* l = directionalLight.get();
    if (!l) return;
    // A duration of zero or less finishes the fade in a single frame and avoids dividing by zero.
    transisiProgress += durasiTransisi > 0 ? Time::deltaTime() / durasiTransisi : 1.0f;
    const float t = std::clamp(transisiProgress, 0.0f, 1.0f);
    // Eases in and out: t = 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5. Fading from
    // intensity 1 to 0.62, the light is then at about 0.94 and 0.81.
    const float e = t * t * (3 - 2 * t);
    l->intensity = fromIntensity + (toIntensity - fromIntensity) * e;
    l->color = campur(fromLightColor, toLightColor, e);
    l->transform().setRotation(Quaternion::slerp(fromRotasi, toRotasi, e));
    TerapkanAmbient(campur(fromAmbient, toAmbient, e));
    // Checked after applying, so the last frame lands on the goal with e = 1.
    if (t >= 1) sedangTransisi = false;
}

// Rejects bad numbers before the cast, since SetWaktu would store them and AmbilPreset would treat
// them as day.
void DayNightManager::SetWaktuByIndex(int index) {
    if (index < 0 || index > 2) {
        Log::warning(std::string(TAG) + "SetWaktuByIndex(" + std::to_string(index) +
                     ") ga dikenal — dilewatin. (0=siang, 1=malam, 2=sore)");
        return;
    }
    SetWaktu(static_cast<WaktuHari>(index));
}

// Takes the first directional light found and keeps it in directionalLight, so later calls return
// at once.
bool DayNightManager::PastikanAdaLight() {
    if (directionalLight) return true;
    Log::error(std::string(TAG) + "DIRECTIONAL LIGHT BELUM DI-ASSIGN! Nyari sendiri di scene...");
    for (Light* l : findObjectsOfType<Light>(false)) {
        if (l->type != LightType::Directional) continue;
        directionalLight = l;
        Log::info(std::string(TAG) + "Auto-found directional light: " + l->gameObject().name());
        return true;
    }
    Log::error(std::string(TAG) + "Gak ada Directional Light di scene! Skip toggle.");
    return false;
}

// Evening is not reported because TerapkanSkybox falls back to the day sky for it.
void DayNightManager::PeringatanSkybox() const {
    if (!skyboxSiang) Log::warning(std::string(TAG) + "Skybox Siang belum di-assign!");
    if (!skyboxMalam) Log::warning(std::string(TAG) + "Skybox Malam belum di-assign!");
}

void DayNightManager::ToggleDayNight() {
    // The cycle is day, evening, night, day, which in stored numbers is 0, 2, 1, 0; adding one to
    // the value would give another order.
    const WaktuHari berikut = waktuSekarang == WaktuHari::Siang  ? WaktuHari::Sore
                              : waktuSekarang == WaktuHari::Sore ? WaktuHari::Malam
                                                                 : WaktuHari::Siang;
    Log::info(std::string(TAG) + "ToggleDayNight: " + NamaWaktu(waktuSekarang) + " → " + NamaWaktu(berikut));
    // Without a light it stops here, before SetWaktu, so the current time and the stored choice
    // stay as they were.
    if (!PastikanAdaLight()) return;
    PeringatanSkybox();
    SetWaktu(berikut);
}

}  // namespace zup::game

/*
 * Drives a bike's lamps from a small set of flags. start() finds the lamps, settles whose copy
 * this is and loads the saved switches. From then on update() works out the signal and brake flags
 * from input on the owner's copy, while onReadStream() fills the flags on another player's. Both
 * kinds of copy share the rest of update(), which packs what should be visible into one byte and
 * touches lights and materials only when that byte changes. The toggles just set flags, so they
 * wait for update() to reach the lamps.
 */
#include "game/lights/MotorLightManager.h"

#include <cstdio>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/KolongAnimator.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

constexpr Color kGelap{0, 0, 0, 1};

// Looks at direct children only, by exact name, and gives null when none matches.
Transform* anakLangsung(Transform& t, const char* nama) {
    for (size_t i = 0; i < t.childCount(); ++i)
        if (t.getChild(i)->gameObject().name() == nama) return t.getChild(i);
    return nullptr;
}

}  // namespace

void MotorLightManager::awake() {
    // What a copy of another player starts from (and goes back to when a view turns out remote).
    awal_ = {headlightOn, kolongOn, seinColor, headlightColor, kolongColor};
}

void MotorLightManager::start() {
    bikeController = getComponentInParent<RodalajuBikeController>(true);
    propBlock_.clear();
    CariLampu();
    if (Light* l = lampuUtama.get(); l && l->type == LightType::Spot) l->spotAngle = headlightSpotAngle;
    hasSetupHelper = getComponentInChildren<LightSetupHelper>(true) != nullptr;
    mulai_ = true;
    // Has to come before the preferences are read: if the bike already belongs to another player,
    // this clears isLocalPlayer and the switches saved on this phone stay off that bike.
    IkutiView();
    // IkutiView() returns early when the copy is local, because isLocalPlayer starts as true, so
    // the owner's first load happens here.
    if (isLocalPlayer) BacaSimpanan();
    const KolongAnimator* strip = getComponent<KolongAnimator>();
    Log::info("[MotorLight] " + NamaMotor() + ": " + std::to_string(JumlahLampu()) +
              " lampu, " + std::to_string(strip ? strip->SegmenDitemukan() : 0) + " segmen");
    if (isLocalPlayer)
        Log::info("[MotorLight] " + NamaMotor() + ": lampu utama " + (headlightOn ? "nyala" : "mati") + ", kolong " +
                  (kolongOn ? "nyala" : "mati"));
}

std::string MotorLightManager::NamaMotor() const {
    const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    return mm && !mm->motorIDString.empty() ? mm->motorIDString : gameObject().name();
}

void MotorLightManager::CariLampu() {
    Transform* wadah = anakLangsung(transform(), "LIGHTS");
    // The container may also be a sibling of this object, so the parent's children are tried
    // second.
    if (!wadah && transform().parent()) wadah = anakLangsung(*transform().parent(), "LIGHTS");
    if (!wadah) return;
    const auto ambil = [wadah](const char* nama, Ref<Light>& light, Ref<MeshRenderer>& mesh) {
        Transform* t = anakLangsung(*wadah, nama);
        if (!t) return;
        // Only an empty reference is filled, so a lamp assigned beforehand wins over the one found
        // by name.
        if (!light) light = t->gameObject().getComponent<Light>();
        if (!mesh) mesh = t->gameObject().getComponent<MeshRenderer>();
    };
    ambil("Lampu_Utama_Depan", lampuUtama, meshUtama);
    ambil("Lampu_Utama_Glow", lampuUtamaGlow, meshUtamaGlow);
    ambil("Lampu_Sein_KiriDepan", seinKiriDepan, meshSeinKiriDepan);
    ambil("Lampu_Sein_KananDepan", seinKananDepan, meshSeinKananDepan);
    ambil("Lampu_Sein_KiriBelakang", seinKiriBelakang, meshSeinKiriBelakang);
    ambil("Lampu_Sein_KananBelakang", seinKananBelakang, meshSeinKananBelakang);
    ambil("Lampu_Rem_Belakang", lampuRem, meshRem);
    ambil("Lampu_Kolong", lampuKolong, meshKolong);
}

int MotorLightManager::JumlahLampu() const {
    // A light and its mesh count as one lamp: a headlight with both and a brake lamp with only a
    // mesh give 2.
    const bool ada[] = {lampuUtama || meshUtama,
                        lampuUtamaGlow || meshUtamaGlow,
                        seinKiriDepan || meshSeinKiriDepan,
                        seinKananDepan || meshSeinKananDepan,
                        seinKiriBelakang || meshSeinKiriBelakang,
                        seinKananBelakang || meshSeinKananBelakang,
                        lampuRem || meshRem,
                        lampuKolong || meshKolong};
    int n = 0;
    for (bool b : ada) n += b ? 1 : 0;
    return n;
}

void MotorLightManager::BacaSimpanan() {
    const PreferenceStore& p = PreferenceStore::shared();
    // With nothing saved, the headlight starts on and the underglow off.
    headlightOn = p.getInt(KUNCI_HEADLIGHT, 1) == 1;
    kolongOn = p.getInt(KUNCI_KOLONG, 0) == 1;
    seinColor = LoadColor(KUNCI_WARNA_SEIN, seinColor);
    headlightColor = LoadColor(KUNCI_WARNA_HEADLIGHT, headlightColor);
    kolongColor = LoadColor(KUNCI_WARNA_KOLONG, kolongColor);
}

// Views are bound to bikes after their components start, and a client can leave its room:
// whose copy this is is read again every frame.
void MotorLightManager::IkutiView() {
    BikeNetView* v = binding_.refresh(gameObject(), this);
    // A copy is local when it has no view, when the view's id is 0 or when it is out of a room;
    // otherwise ownership decides. For a null view the first part is already true, so v->isMine()
    // is not reached.
    const bool lokal = !(v && v->viewId() != 0 && v->connectedInRoom()) || v->isMine();
    if (lokal == isLocalPlayer) return;
    isLocalPlayer = lokal;
    if (lokal) {
        BacaSimpanan();
    } else {
        // Another player's bike: the switches and colours are the template's until the byte says otherwise.
        headlightOn = awal_.headlightOn;
        kolongOn = awal_.kolongOn;
        seinColor = awal_.sein;
        headlightColor = awal_.headlight;
        kolongColor = awal_.kolong;
        // The local rider's signals must not linger on a remote bike; the sync flags stay off
        // until TerimaLampByte() sets them.
        hazardOn = seinKiriManual = seinKananManual = false;
        syncSeinKiri = syncSeinKanan = syncBraking = false;
    }
    ForceRefresh();
}

void MotorLightManager::onDestroy() { binding_.release(this); }

void MotorLightManager::onStreamViewGone(const BikeNetView& view) {
    binding_.forget(view);
}

void MotorLightManager::update() {
    if (!mulai_ || hasSetupHelper) return;
    IkutiView();
    // At the default rate of 2 the state flips every 0.5 s, so a full blink takes 1 s. Subtracting
    // 1 rather than zeroing the timer keeps the remainder, so uneven frames do not slow the
    // rhythm.
    blinkTimer += Time::deltaTime() * seinBlinkRate;
    if (blinkTimer >= 1) {
        blinkTimer -= 1;
        blinkState = !blinkState;
    }
    // Skipped on another player's copy, where it would overwrite the flags received from the
    // owner.
    if (isLocalPlayer) {
        const RodalajuBikeController* c = bikeController.get();
        const bool braking = c && c->bikeInput.HandBrake > 0.1f;
        // Positive means right. Inputs of 0.5 right and 0.1 left give 0.4, above the default
        // threshold of 0.3, so the right signal comes on. Without a controller the value is 0.
        const float steer = c ? c->bikeInput.SteeringRight - c->bikeInput.SteeringLeft : 0.0f;
        if (hazardOn) {
            syncSeinKiri = syncSeinKanan = true;
        } else {
            syncSeinKiri = seinKiriManual || steer < -seinAutoThreshold;
            syncSeinKanan = seinKananManual || steer > seinAutoThreshold;
        }
        syncBraking = braking;
    }
    const bool kiri = syncSeinKiri && blinkState, kanan = syncSeinKanan && blinkState;
    // The function is tested first because calling an empty std::function throws. With a night
    // intensity of 0 the flag stays off, so nightfall changes nothing.
    const bool gelap = HariGelap && HariGelap() && headlightIntensityMalam > 0;
    // Uses the signals after blinking, so an active signal changes the value at each flip.
    // Headlight and brake by day give 8 + 4 = 12. The highest possible value is 63, which is why
    // 255 in prevStatePacked forces an apply. The bit order is not that of LampByte().
    const uint8_t packed = static_cast<uint8_t>((kiri ? 1 : 0) | (kanan ? 2 : 0) | (syncBraking ? 4 : 0) |
                                                (headlightOn ? 8 : 0) | (kolongOn ? 16 : 0) | (gelap ? 32 : 0));
    if (packed == prevStatePacked) return;
    prevStatePacked = packed;
    ++terapan_;
    Terapkan(seinKiriDepan.get(), meshSeinKiriDepan.get(), kiri, seinColor, seinIntensity, seinRange);
    Terapkan(seinKiriBelakang.get(), meshSeinKiriBelakang.get(), kiri, seinColor, seinIntensity, seinRange);
    Terapkan(seinKananDepan.get(), meshSeinKananDepan.get(), kanan, seinColor, seinIntensity, seinRange);
    Terapkan(seinKananBelakang.get(), meshSeinKananBelakang.get(), kanan, seinColor, seinIntensity, seinRange);
    Terapkan(lampuRem.get(), meshRem.get(), syncBraking, remColor, remIntensity, remRange);
    Terapkan(lampuUtama.get(), meshUtama.get(), headlightOn, headlightColor,
             gelap ? headlightIntensityMalam : headlightIntensity,
             gelap && headlightRangeMalam > 0 ? headlightRangeMalam : headlightRange);
    Terapkan(lampuUtamaGlow.get(), meshUtamaGlow.get(), headlightOn, headlightColor, headlightGlowIntensity,
             headlightGlowRange);
    Terapkan(lampuKolong.get(), meshKolong.get(), kolongOn, kolongColor, kolongIntensity, kolongRange);
}

void MotorLightManager::Terapkan(Light* light, MeshRenderer* mesh, bool on, const Color& warna, float intensitas,
                                 float jarak) {
    if (light) {
        if (light->enabled() != on) light->setEnabled(on);
        if (on) {
            light->color = warna;
            light->intensity = intensitas;
            light->range = jarak;
        }
    }
    if (mesh && mesh->enabled) {
        // propBlock_ is shared by all the lamps, so the mesh's own block is read first; otherwise
        // values left from the previous lamp would be written to this one.
        mesh->getPropertyBlock(propBlock_);
        // Intensity scales the glow: a signal colour of 1, 0.6, 0 at intensity 80 becomes 80, 48,
        // 0.
        propBlock_.setColor(EmissionColor, on ? warna * intensitas : kGelap);
        mesh->setPropertyBlock(propBlock_);
    }
}

uint8_t MotorLightManager::LampByte() const {
    // The signal flags go out without the blink phase. Headlight and left signal give 1 + 4 = 5.
    return static_cast<uint8_t>((headlightOn ? 1 : 0) | (kolongOn ? 2 : 0) | (syncSeinKiri ? 4 : 0) |
                                (syncSeinKanan ? 8 : 0) | (syncBraking ? 16 : 0));
}

void MotorLightManager::TerimaLampByte(uint8_t b) {
    headlightOn = (b & 1) != 0;
    kolongOn = (b & 2) != 0;
    syncSeinKiri = (b & 4) != 0;
    syncSeinKanan = (b & 8) != 0;
    syncBraking = (b & 16) != 0;
}

void MotorLightManager::onWriteStream(NetStreamWriter& stream) { stream.sendNext(LampByte()); }

void MotorLightManager::onReadStream(NetStreamReader& stream) {
    // Taken from the stream before the checks, matching the one value onWriteStream() sends, so a
    // dropped value does not shift later reads.
    const auto b = stream.receiveNext().asByte();
    // The owner's own copy never follows the room; a value that is no byte is no lamp state.
    if (!b || isLocalPlayer) return;
    const uint8_t lama = LampByte();
    TerimaLampByte(*b);
    if (LampByte() != lama) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", LampByte());
        Log::info("[MotorLight] " + NamaMotor() + " dari room: lampu " + hex);
    }
}

void MotorLightManager::SimpanSaklar(const char* key, bool on) {
    PreferenceStore::shared().setInt(key, on ? 1 : 0);
    ZupSimpanPrefs::Minta();
}

void MotorLightManager::ToggleHeadlight() { SetHeadlightOn(!headlightOn); }
void MotorLightManager::ToggleKolong() { SetKolongOn(!kolongOn); }

void MotorLightManager::SetHeadlightOn(bool on) {
    if (!isLocalPlayer) return;
    headlightOn = on;
    SimpanSaklar(KUNCI_HEADLIGHT, on);
}

void MotorLightManager::SetKolongOn(bool on) {
    if (!isLocalPlayer) return;
    kolongOn = on;
    SimpanSaklar(KUNCI_KOLONG, on);
}

// Turning hazard on drops both manual signals, so turning it off again leaves neither of them set.
void MotorLightManager::ToggleHazard() {
    if (!isLocalPlayer) return;
    hazardOn = !hazardOn;
    if (hazardOn) seinKiriManual = seinKananManual = false;
}

// Hazard and the two manual signals exclude one another: with hazard on, one press leaves just the
// left signal set, and a second press clears it.
void MotorLightManager::ToggleSeinKiri() {
    if (!isLocalPlayer) return;
    seinKiriManual = !seinKiriManual;
    if (seinKiriManual) seinKananManual = hazardOn = false;
}

void MotorLightManager::ToggleSeinKanan() {
    if (!isLocalPlayer) return;
    seinKananManual = !seinKananManual;
    if (seinKananManual) seinKiriManual = hazardOn = false;
}

void MotorLightManager::SetKolongColor(const Color& c) {
    if (!isLocalPlayer) return;
    kolongColor = c;
    SaveColor(KUNCI_WARNA_KOLONG, c);
}

void MotorLightManager::SaveColor(const std::string& key, const Color& c) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat(key + "_R", c.r);
    p.setFloat(key + "_G", c.g);
    p.setFloat(key + "_B", c.b);
    ZupSimpanPrefs::Minta();
}

// The red key alone decides whether a colour was saved; green and blue each have their own
// fallback.
Color MotorLightManager::LoadColor(const std::string& key, const Color& fallback) {
    const PreferenceStore& p = PreferenceStore::shared();
    if (!p.hasKey(key + "_R")) return fallback;
    return Color{p.getFloat(key + "_R", fallback.r), p.getFloat(key + "_G", fallback.g),
                 p.getFloat(key + "_B", fallback.b), 1};
}

}  // namespace zup::game

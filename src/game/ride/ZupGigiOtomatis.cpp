/*
 * Picks gears for a manual bike from speed, throttle, brakes and the engine's own request, and
 * runs the HUD buttons for shifting by hand. Tick accumulates hold times in the bike's status and
 * shifts through Pasang, which starts a pause before the next ordinary shift. The cached switch
 * joins the two sides: while it is on Tick may act, and ManualGearHUD hides the buttons.
 */
#include "game/ride/ZupGigiOtomatis.h"

#include <algorithm>
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup {

namespace {
// Negative means not read yet; otherwise 0 for off and 1 for on.
int aktifCache = -1;
}

bool ZupGigiOtomatis::Aktif() {
    if (aktifCache < 0) aktifCache = PreferenceStore::shared().getInt(KUNCI_PREF, 1) == 1 ? 1 : 0;
    return aktifCache == 1;
}

void ZupGigiOtomatis::setAktif(bool on) {
    aktifCache = on ? 1 : 0;
    PreferenceStore::shared().setInt(KUNCI_PREF, aktifCache);
    PreferenceStore::shared().save();
}

void ZupGigiOtomatis::lupakan() { aktifCache = -1; }

void ZupGigiOtomatis::Pasang(RodalajuBikeController& bike, ZupGigiOtomatisStatus& status, int gear) {
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds even
    // when the bike has no gears.
    gear = std::clamp(gear, 1, std::max(bike.GetGearCount(), 1));
    // Leaves before the timers are touched, so asking for the current gear does not start a new
    // pause.
    if (gear == bike.currentGear) return;
    bike.currentGear = gear;
    if (bike.bikeAudio.gearShiftSound) bike.setCurrntGearProperty(gear);
    status.tahanLaju = 0;
    status.tahanMinta = 0;
    status.jeda = 0.5f;
}

void ZupGigiOtomatis::Tick(RodalajuBikeController& bike, ZupGigiOtomatisStatus& st) {
    if (!Aktif()) return;
    // Ownership is decided once and kept in the status; a hook installed later is not asked for
    // this bike.
    if (st.pemain < 0) {
        const auto& hook = RideHooks::shared().motorPemain;
        st.pemain = (hook ? hook(bike) : defaultMotorPemain(bike)) ? 1 : 0;
    }
    if (st.pemain == 0) return;
    const int n = bike.GetGearCount();
    if (n == 0) return;
    const float dt = Time::fixedDeltaTime();
    if (st.jeda > 0) st.jeda -= dt;
    const BikeInput& in = bike.bikeInput;
    const bool braking = in.Reverse > 0.05f || in.HandBrake > 0.05f;
    const float v = bike.localBikeVelocity.z;
    // Neutral, or a forward speed below 1 in a higher gear, goes straight to first without waiting
    // for the pause.
    if (bike.currentGear == 0 || (v < 1 && bike.currentGear != 1)) {
        Pasang(bike, st, 1);
        st.tahanMinta = st.tahanLaju = 0;
        return;
    }
    if (!bike.bikeIsGrounded || bike.isDoingBurnout) {
        // Clearing both holds makes an upshift build up again from zero after a landing or
        // burnout.
        st.tahanMinta = st.tahanLaju = 0;
        return;
    }
    if (bike.currentGear < n) {
        const float cap = bike.GearSpeedCap();
        const float ratio = cap > 0.01f ? v / cap : 0.0f;
        if (in.Accelerate > 0.3f) {
            const auto& advisor = RideHooks::shared().engineShouldShiftUp;
            const bool asks = advisor && advisor(bike);
            st.tahanMinta = asks ? st.tahanMinta + dt : 0;
            st.tahanLaju = ratio >= 0.97f ? st.tahanLaju + dt : 0;
        } else {
            st.tahanMinta = st.tahanLaju = 0;
        }
        // Any one of three signs is enough once the pause is over: the engine asking for 0.15 s,
        // 97 % of the gear's cap for 0.35 s, or more than 102 % at once. With a cap of 20 that
        // means 19.4 held, or anything above 20.4. The last one needs no throttle.
        if ((st.tahanMinta >= 0.15f || ratio > 1.02f || st.tahanLaju >= 0.35f) && st.jeda <= 0) {
            Pasang(bike, st, bike.currentGear + 1);
            return;
        }
    } else {
        st.tahanMinta = st.tahanLaju = 0;
    }
    if (bike.currentGear <= 1 || st.jeda > 0) return;
    const float entry = bike.GearEntrySpeed();
    // For an entry speed of 10 the gear drops below 8, or already below 9.2 when braking with the
    // throttle released. Staying under the entry speed keeps a slight slowdown after an upshift
    // from undoing it.
    const float k = braking && in.Accelerate < 0.1f ? 0.92f : 0.8f;
    if (entry > 0.01f && v < k * entry) Pasang(bike, st, bike.currentGear - 1);
}

RodalajuBikeController* BikeGearButton::ResolveLocalBike() {
    if (const auto& hook = RideHooks::shared().playerBike) {
        if (GameObject* bike = hook())
            if (auto* c = bike->getComponentInChildren<RodalajuBikeController>(true)) return c;
    }
    for (GameObject* go : GameObject::findGameObjectsWithTag("PlayerMotor")) {
        // Copies of other players' bikes can carry the same tag, so they are skipped when the hook
        // can tell them apart.
        if (const auto& remote = RideHooks::shared().isRemoteCopy; remote && remote(*go)) continue;
        if (auto* c = go->getComponentInChildren<RodalajuBikeController>(true)) return c;
    }
    return nullptr;
}

void BikeGearButton::DoShift() {
    RodalajuBikeController* bike = ResolveLocalBike();
    if (!bike) {
        Log::warning("🏍️ [BikeGearButton] Controller motor lokal ga ketemu — klik diabaikan.");
        return;
    }
    if (direction == Dir::Down) {
        bike->ShiftDown();
    } else {
        bike->ShiftUp();
    }
}

bool ManualGearHUD::Evaluate() {
    const RodalajuBikeController* bike = BikeGearButton::ResolveLocalBike();
    return bike && bike->manualTransmission && !ZupGigiOtomatis::Aktif();
}

void ManualGearHUD::Apply(bool visible, bool force) {
    if (!force && visible == lastVisible_) return;
    lastVisible_ = visible;
    GameObject* target = content.get();
    if (target && target != &gameObject()) {
        target->setActive(visible);
        return;
    }
    // This object stays active so it keeps checking.
    Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) t.getChild(i)->gameObject().setActive(visible);
}

// Forced because lastVisible_ already starts as false; an unforced call would return early and
// leave the buttons as they were.
void ManualGearHUD::awake() { Apply(false, true); }

void ManualGearHUD::onEnable() {
    timer_ = 0;
    Apply(Evaluate(), false);
}

void ManualGearHUD::update() {
    timer_ += Time::unscaledDeltaTime();
    if (timer_ < checkInterval) return;
    timer_ = 0;
    Apply(Evaluate(), false);
}

}  // namespace zup

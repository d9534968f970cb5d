/*
 * Runs the parcel job as a cycle driven by a countdown and by the delivery points. When the wait
 * in update runs out, SpawnPickupPoint offers a parcel; a DeliveryPoint then calls StartDelivery
 * and later CompleteDelivery, which starts the next wait, as CancelDelivery does. The shared state
 * is isOnDelivery with the pickup and drop-off indices, where -1 means no point. The points read
 * that state rather than being sent it, so a change to it must be followed by
 * NotifyDeliveryPoints. The panel references are handed over by DeliveryUI and may still be empty,
 * so the display code checks them.
 */
#include "game/world/DeliveryManager.h"

#include <algorithm>
#include <cmath>

#include "game/shell/GameplayManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/world/DeliveryIndicator.h"
#include "game/world/DeliveryPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Seconds before the first offer, and again before the first offer after a pause.
constexpr float JEDA_AWAL = 3;
// Seconds the completion popup stays before update shrinks it.
constexpr float TAMPIL_POPUP = 3;

void tulis(Text* t, const std::string& isi) {
    if (t) t->setText(isi);
}

// Grows an object's scale from 0 to 1 (ease-out-back), the panel's and the popup's entrance.
void tumbuh(GameObject& go) {
    Transform& t = go.transform();
    // Ends a tween still running on this transform, so that a shrink and a growth do not drive the
    // same scale together.
    TweenEngine::shared().kill(&t);
    t.setLocalScale(Vector3{});
    Transform* tp = &t;
    TweenEngine::shared()
        .toVector3(tp, [tp] { return tp->localScale(); }, [tp](Vector3 v) { tp->setLocalScale(v); }, Vector3::one(), 0.3f)
        ->setEase(Ease::OutBack);
}

// Shrinks to 0 (ease-in-back) and then hides; at once for an object without a layout rectangle.
void susut(GameObject& go) {
    Transform& t = go.transform();
    TweenEngine::shared().kill(&t);
    if (!RectTransform::find(go)) {
        go.setActive(false);
        return;
    }
    Transform* tp = &t;
    // The object may be gone by the time the tween ends, so the callback holds a Ref and tests it
    // instead of keeping a plain pointer.
    Ref<GameObject> ref = &go;
    TweenEngine::shared()
        .toVector3(tp, [tp] { return tp->localScale(); }, [tp](Vector3 v) { tp->setLocalScale(v); }, Vector3{}, 0.2f)
        ->setEase(Ease::InBack)
        .onComplete([ref] {
            if (GameObject* g = ref.get()) g->setActive(false);
        });
}

}  // namespace

void DeliveryManager::awake() {
    // Only one manager may run. A second one removes its whole object, including other components
    // on it, and leaves Instance with the first.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    // Only the base and the cap rise; the rate per metre stays. With the default rate of 50, a 500
    // m trip pays 100000 + 25000 = 125000 here, against 5000 + 25000 = 30000 with the default
    // base.
    if (RebaseAktif && RebaseAktif()) {
        baseReward = 100000;
        maxReward = 1000000;
    }
}

void DeliveryManager::onDestroy() {
    // The panel tweens hold plain pointers to these transforms, so they are stopped when the
    // manager goes.
    if (deliveryHUDPanel) TweenEngine::shared().kill(&deliveryHUDPanel->transform());
    if (completionPopup) TweenEngine::shared().kill(&completionPopup->transform());
    // A duplicate destroyed in awake must not clear the reference to the manager that remains.
    if (Instance.get() == this) Instance = nullptr;
}

void DeliveryManager::start() {
    // A map without an authored list takes its scene's points, each at its own index.
    if (deliveryPoints.empty())
        for (DeliveryPoint* p : findObjectsOfType<DeliveryPoint>(true)) {
            // Skips negative indices and limits the list to 1001 entries, so one stray index
            // cannot make it huge. Points with indices 0 and 2 give a list of three whose middle
            // entry is empty; of two points sharing an index, the later one found is kept.
            if (p->pointIndex < 0 || p->pointIndex > 1000) continue;
            if (int(deliveryPoints.size()) <= p->pointIndex) deliveryPoints.resize(size_t(p->pointIndex) + 1);
            deliveryPoints[size_t(p->pointIndex)] = &p->transform();
        }
    totalDeliveriesCompleted = PreferenceStore::shared().getInt(PREFS_TOTAL_DELIVERIES, 0);
    if (GameObject* p = deliveryHUDPanel.get()) p->setActive(false);
    if (GameObject* p = completionPopup.get()) p->setActive(false);
    // With fewer than two points no trip is possible: _mulai stays false, and update then never
    // counts down to an offer.
    if (deliveryPoints.size() < 2) {
        Log::warning("[DeliveryManager] Butuh minimal 2 delivery points! Pengiriman tidak dimulai.");
        return;
    }
    _mulai = true;
    _tunggu = JEDA_AWAL;
}

// Gives none for an index outside the list, which covers the -1 that stands for no point, and for
// an empty entry.
Transform* DeliveryManager::titik(int index) const {
    if (index < 0 || index >= int(deliveryPoints.size())) return nullptr;
    return deliveryPoints[size_t(index)].get();
}

// Draws again while the result equals the index to avoid. Passing -1 accepts the first draw. The
// limit of 50 tries guarantees an end, at the price that the last draw is returned even if it
// matches.
int DeliveryManager::undiSelain(int hindari) const {
    const int n = int(deliveryPoints.size());
    int pilih = 0;
    for (int i = 0; i < 50; ++i) {
        pilih = Random::shared().range(0, n);
        if (pilih != hindari) break;
    }
    return pilih;
}

GameObject* DeliveryManager::buatPenanda(GameObject* templat, int index, const std::string& label,
                                         Ref<DeliveryIndicator>& indikator) {
    Transform* t = titik(index);
    // Without a template or a point nothing is made and indikator is left as it was; the callers
    // clear it through hapusPenanda first.
    if (!templat || !t) return nullptr;
    GameObject* penanda = instantiate(*templat, t->position() + Vector3{0, markerHeight, 0}, Quaternion::identity());
    // Switched on explicitly, so the marker shows whatever active state the template was copied
    // with.
    penanda->setActive(true);
    indikator = penanda->getComponent<DeliveryIndicator>();
    if (DeliveryIndicator* d = indikator.get()) {
        d->SetTarget(t);
        d->SetLabel(label);
    }
    return penanda;
}

void DeliveryManager::hapusPenanda(Ref<GameObject>& penanda, Ref<DeliveryIndicator>& indikator) {
    if (GameObject* g = penanda.get()) destroy(g);
    penanda = nullptr;
    indikator = nullptr;
}

void DeliveryManager::SpawnPickupPoint() {
    if (deliveryPoints.size() < 2) return;
    // CompleteDelivery leaves currentDropoffIndex on the point just reached, so the draw avoids
    // offering the next parcel where the rider already stands. After a cancel it is -1 and any
    // point may come up.
    currentPickupIndex = undiSelain(currentDropoffIndex);
    hapusPenanda(activePickupMarker, pickupIndicator);
    activePickupMarker = buatPenanda(pickupMarkerPrefab.get(), currentPickupIndex, "AMBIL PAKET", pickupIndicator);
    NotifyDeliveryPoints();
    Transform* t = titik(currentPickupIndex);
    Log::info(TextFormat::format("[DeliveryManager] Pickup point spawned di index {0}: {1}", currentPickupIndex,
                                 t ? t->gameObject().name() : std::string("-")));
}

// Call this after the indices and isOnDelivery are set; called earlier, the points would keep
// roles and effects from the old state.
void DeliveryManager::NotifyDeliveryPoints() {
    for (DeliveryPoint* p : findObjectsOfType<DeliveryPoint>(true)) p->UpdateState();
}

void DeliveryManager::StartDelivery(int pickupIndex) {
    // Ignores an entry during a trip, at a point other than the offered one, or at a point without
    // a transform.
    if (isOnDelivery || pickupIndex != currentPickupIndex || !titik(pickupIndex)) return;
    // A refusal comes before any state changes, so the parcel stays on offer and can be picked up
    // by entering again later.
    if (BolehMulai && !BolehMulai()) {
        Log::info("[DeliveryManager] Lagi balapan — paket belum diambil.");
        return;
    }
    isOnDelivery = true;
    // Forces the first distance to be written even if it rounds to the same metre as the last one
    // of the previous trip.
    cachedDisplayDistance = -1;
    hapusPenanda(activePickupMarker, pickupIndicator);
    currentDropoffIndex = undiSelain(currentPickupIndex);
    Transform* dari = titik(currentPickupIndex);
    Transform* ke = titik(currentDropoffIndex);
    // Measured once and stored, so the pay previewed on the panel and the pay on arrival come from
    // the same length, whatever route is ridden.
    deliveryDistance = dari && ke ? (ke->position() - dari->position()).magnitude() : 0;
    hapusPenanda(activeDestinationMarker, destinationIndicator);
    activeDestinationMarker = buatPenanda(destinationMarkerPrefab.get(), currentDropoffIndex, "TUJUAN", destinationIndicator);
    NotifyDeliveryPoints();
    const int upah = CalculateReward(deliveryDistance);
    ShowDeliveryHUD(upah);
    Log::info(TextFormat::format("[DeliveryManager] Delivery started! Pickup: {0} → Dropoff: {1} | Jarak: {2:F0}m | Reward: Rp {3:N0}",
                                 currentPickupIndex, currentDropoffIndex, deliveryDistance, upah));
}

// Pay is the base plus the rate times the distance, rounded and then capped. With the defaults,
// 300 m gives 5000 + 15000 = 20000, while 2500 m gives 130000 and is cut to 100000. A maxReward
// below 1 means no cap. The sum is held as a double and clamped to the int range because
// converting a larger value would be undefined.
int DeliveryManager::CalculateReward(float distance) const {
    const float perJarak = float(rewardPerMeter) * distance;
    double upah = std::nearbyint(double(baseReward) + double(perJarak));
    if (maxReward >= 1) upah = std::min(upah, double(maxReward));
    return int(std::clamp(upah, -2147483648.0, 2147483647.0));
}

void DeliveryManager::CompleteDelivery() {
    if (!isOnDelivery) return;
    // Cleared before paying, so a repeated call for the same arrival returns at the check above
    // and pays nothing.
    isOnDelivery = false;
    const int upah = CalculateReward(deliveryDistance);
    if (BayarKoin) BayarKoin(upah);
    ++totalDeliveriesCompleted;
    PreferenceStore::shared().setInt(PREFS_TOTAL_DELIVERIES, totalDeliveriesCompleted);
    ZupSimpanPrefs::Minta();
    hapusPenanda(activeDestinationMarker, destinationIndicator);
    if (Rayakan) Rayakan();
    // No point holds a role until the next parcel is offered: an entry during the cooldown starts nothing.
    currentPickupIndex = -1;
    HideDeliveryHUD();
    ShowCompletionPopup(upah);
    NotifyDeliveryPoints();
    Log::info(TextFormat::format("[DeliveryManager] Delivery complete! Reward: Rp {0:N0} | Total deliveries: {1}", upah,
                                 totalDeliveriesCompleted));
    _tunggu = cooldownAfterDelivery;
}

void DeliveryManager::CancelDelivery() {
    if (!isOnDelivery) return;
    isOnDelivery = false;
    // Unlike after a completed trip, the drop-off is forgotten too, so the next draw has no point
    // to avoid.
    currentDropoffIndex = -1;
    currentPickupIndex = -1;
    hapusPenanda(activeDestinationMarker, destinationIndicator);
    HideDeliveryHUD();
    NotifyDeliveryPoints();
    Log::info("[DeliveryManager] Delivery cancelled!");
    _tunggu = cooldownAfterDelivery;
}

std::string DeliveryManager::TeksJarak(float meter) {
    if (meter >= 1000) return TextFormat::format("{0:F1} km", meter / 1000);
    return TextFormat::format("{0:F0} m", meter);
}

Transform* DeliveryManager::GetPlayerTransform() const {
    GameplayManager* gm = GameplayManager::Instance.get();
    GameObject* motor = gm ? gm->playerMotorObject.get() : nullptr;
    return motor ? &motor->transform() : nullptr;
}

void DeliveryManager::perbaruiJarak() {
    Transform* ke = titik(currentDropoffIndex);
    Transform* motor = GetPlayerTransform();
    // Leaves before touching the cache when no text is linked, so the distance is still written
    // once the panel arrives.
    if (!ke || !motor || !distanceText) return;
    const float d = (ke->position() - motor->position()).magnitude();
    const int bulat = int(std::nearbyint(d));
    // Rewrites the text only when the whole metre changes: 412.3 followed by 412.4 both round to
    // 412 and cost nothing.
    if (bulat == cachedDisplayDistance) return;
    cachedDisplayDistance = bulat;
    tulis(distanceText.get(), TeksJarak(d));
}

void DeliveryManager::ShowDeliveryHUD(int previewReward) {
    if (GameObject* p = deliveryHUDPanel.get()) {
        p->setActive(true);
        tumbuh(*p);
    }
    tulis(statusText.get(), "Antar Paket ke Tujuan");
    tulis(rewardText.get(), TextFormat::format("Rp {0:N0}", previewReward));
}

void DeliveryManager::HideDeliveryHUD() {
    if (GameObject* p = deliveryHUDPanel.get()) susut(*p);
}

void DeliveryManager::ShowCompletionPopup(int reward) {
    GameObject* p = completionPopup.get();
    if (!p) return;
    p->setActive(true);
    tulis(completionRewardText.get(), TextFormat::format("Pengiriman Selesai!\n+Rp {0:N0}", reward));
    tumbuh(*p);
    Transform* tp = &p->transform();
    // The punch is added after tumbuh, which would otherwise kill it, and is delayed by the 0.3 s
    // that the growth takes.
    TweenEngine::shared()
        .punch(tp, [tp] { return tp->localScale(); }, [tp](Vector3 v) { tp->setLocalScale(v); }, Vector3::one() * 0.1f, 0.3f, 5, 1)
        ->setDelay(0.3f);
    _tutupPopup = TAMPIL_POPUP;
}

// A race on the map: the trip in hand is called off, the offered parcel withdrawn, and the
// first offer comes after the usual wait once free riding resumes.
void DeliveryManager::berhentiSementara() {
    // update calls this on every paused frame. CancelDelivery also resets the pickup index, so the
    // block below is for a parcel merely on offer, and later frames only renew the wait.
    if (isOnDelivery) CancelDelivery();
    if (currentPickupIndex >= 0) {
        hapusPenanda(activePickupMarker, pickupIndicator);
        currentPickupIndex = -1;
        NotifyDeliveryPoints();
    }
    // Must follow CancelDelivery, which sets the longer or shorter cooldown in the same field.
    if (_mulai) _tunggu = JEDA_AWAL;
}

void DeliveryManager::update() {
    const float dt = Time::deltaTime();
    // Both timers use a value below 0 for "off", so crossing zero acts once and the timer then
    // rests until it is set again. This one runs ahead of the pause check, so an open popup still
    // closes during a race.
    if (_tutupPopup >= 0) {
        _tutupPopup -= dt;
        if (_tutupPopup < 0)
            if (GameObject* p = completionPopup.get()) susut(*p);
    }
    if (BolehJalan && !BolehJalan()) {
        berhentiSementara();
        return;
    }
    if (_mulai && _tunggu >= 0) {
        _tunggu -= dt;
        if (_tunggu < 0) SpawnPickupPoint();
    }
    if (isOnDelivery && currentDropoffIndex >= 0) perbaruiJarak();
}

}  // namespace zup::game

/*
 * Runs the garage carousel: picks the opening bike, replaces the one on show, and sells bikes for
 * in-game money. Next, previous and direct jumps go through GantiKe, which either starts GantiCo
 * to load in the background or calls ShowMotor at once; both ways end in ShowMotor, which builds
 * the bike and finishes with CheckOwnership to choose between the riding and buying panels.
 * _tujuGanti holds the pending target and _tiketGanti numbers the requests, so a newer request
 * makes an older routine stop. Ownership, the last index and the selected bike live in the
 * preference store, and features around the garage are reached through the optional hooks in
 * kait().
 */
#include "game/garage/controller/GarageManager.h"

#include <cmath>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/RaceAnimatedButton.h"
#include "game/shell/ZupJejak.h"
#include "game/shell/ZupPaket.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupProfil.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

}  // namespace

// One hook set shared by all garages and built on first use, so hooks can be assigned before a
// garage exists and outlive it. A hook may be empty, so callers test it before the call.
GarageKait& GarageManager::kait() {
    static GarageKait k;
    return k;
}

// Price 0 counts as owned without any stored record; otherwise the bike's MOTOR_OWNED_ key must
// hold exactly 1. A null bike is not owned.
bool MotorOwnership::IsOwnedPermanent(const MotorModManager* motor) {
    if (!motor) return false;
    if (motor->motorPrice == 0) return true;
    return prefs().getInt(std::string(GarageManager::AWALAN_PUNYA) + motor->motorIDString, 0) == 1;
}

GarageManager::GarageManager() = default;

float GarageManager::sekarang() const { return Time::unscaledTime(); }

RodalajuBikeController* GarageManager::arcade() const { return _lobbyArcade.get(); }

void GarageManager::awake() {
    Instance = this;
    // The listener keeps a Ref and tests it on each call instead of using a raw this, because the
    // callback comes from outside the garage's own lifecycle.
    Ref<GarageManager> self = this;
    lowMemoryId_ = Device::addLowMemoryListener([self] {
        if (GarageManager* g = self.get()) g->OnLowMemory();
    });
}

void GarageManager::onDestroy() {
    Device::removeLowMemoryListener(lowMemoryId_);
    // Cleared only while it still points here: a garage that woke later has already put itself in
    // Instance and must stay registered.
    if (Instance.get() == this) Instance.reset();
}

// Subscribes to limited-bike updates for as long as the garage is enabled; onDisable hands the
// returned id back to end the subscription.
void GarageManager::onEnable() {
    GarageKait& k = kait();
    if (k.limitedLangganan) {
        Ref<GarageManager> self = this;
        limitedId_ = k.limitedLangganan([self] {
            if (GarageManager* g = self.get()) g->AutoRefreshUI();
        });
    }
}

void GarageManager::onDisable() {
    // A pending switch is dropped: its routine ends at the next ticket check.
    _tujuGanti = -1;
    ++_tiketGanti;
    // The flag is static and the stopped routine may never reach the line that resets it, so it is
    // cleared here. Left on, it would block the low-RAM cleanup in later switches.
    _lagiBersihGanti = false;
    // Id 0 stands for no subscription, which is also the state when the hook was not set in
    // onEnable.
    if (limitedId_ != 0 && kait().limitedBerhenti) kait().limitedBerhenti(limitedId_);
    limitedId_ = 0;
}

void GarageManager::start() {
    // Must be read before ShowMotor runs: that call stores KUNCI_INDEX, and from then on
    // IsAkunBaru returns false.
    const bool akunBaru = pemainBaruBukaMotorMurah && IsAkunBaru();
    BeriMotorGratis();
    currentIndex = prefs().getInt(KUNCI_INDEX, 0);
    if (akunBaru) {
        const std::string id = motorPemainBaruID.empty() ? motorGratisID : motorPemainBaruID;
        const int idx = IndexMotorByID(id);
        if (idx < 0) {
            Log::warning("[Garage] 🆕 Akun baru, tapi motor '" + id +
                         "' ga ketemu di daftar garasi → pakai index lama.");
        } else {
            currentIndex = idx;
            Log::info(TextFormat::format(Culture::invariant(), "[Garage] 🆕 Akun baru → garasi dibuka di '{0}' (index {1}).",
                                         id, idx));
        }
    }
    // A stored index can be out of range for the current list: 7 with five entries falls back to
    // 0. With an empty list the index is 0 too, and ShowMotor then stops without a bike.
    if (currentIndex >= MotorCount() || currentIndex < 0) currentIndex = 0;
    if (GameObject* m = modButtonsArea.get()) m->setActive(false);
    ShowMotor(currentIndex);
}

// The name list wins whenever it has entries, the same test as LazyMode, so the count belongs to
// the list that the other methods index.
int GarageManager::MotorCount() const {
    if (!motorPrefabNames.empty()) return static_cast<int>(motorPrefabNames.size());
    return static_cast<int>(motorPrefabs.size());
}

// A stored index or selection already rules out a new account. After that, any owned catalogue
// bike does too, except the free one, whose key BeriMotorGratis writes without a purchase. An
// empty catalogue counts as new.
bool GarageManager::IsAkunBaru() const {
    if (prefs().hasKey(KUNCI_INDEX) || prefs().hasKey(KUNCI_TERPILIH)) return false;
    const MotorIDDatabase& db = MotorIDDatabase::Instance();
    if (db.entries.empty()) return true;
    for (const auto& e : db.entries) {
        if (e.motorID.empty()) continue;
        if (fiturMotorGratis && e.motorID == motorGratisID) continue;
        if (prefs().getInt(std::string(AWALAN_PUNYA) + e.motorID, 0) == 1) return false;
    }
    return true;
}

// Writes the same ownership key as a purchase, so the rest of the garage needs no special case for
// the free bike. The key also marks the gift as done, which makes repeated calls harmless.
void GarageManager::BeriMotorGratis() {
    if (!fiturMotorGratis || motorGratisID.empty()) return;
    const std::string key = std::string(AWALAN_PUNYA) + motorGratisID;
    if (prefs().getInt(key, 0) == 1) return;
    prefs().setInt(key, 1);
    ZupSimpanPrefs::Minta();
    Log::info("[Garage] 🆓 Motor gratis '" + motorGratisID + "' dikasih → " + key + "=1");
}

// Outside lazy mode the id is read from each template, loading them in turn until one matches. In
// lazy mode only names are compared, so no bike template gets loaded for the search.
int GarageManager::IndexMotorByID(const std::string& motorId) const {
    if (motorId.empty()) return -1;
    if (!LazyMode()) {
        for (size_t i = 0; i < motorPrefabs.size(); ++i) {
            const GameObject* t = Resources::loadTemplate(motorPrefabs[i]);
            const MotorModManager* mm = t ? t->getComponent<MotorModManager>() : nullptr;
            if (mm && mm->motorIDString == motorId) return static_cast<int>(i);
        }
        return -1;
    }
    std::string nama;
    if (const MotorIDDatabase::Entry* e = MotorIDDatabase::Cari(motorId)) nama = e->prefabName;
    // Without a catalogue name the prefab name is built from the id: "Scoopy2017" is searched as
    // "RDL_Scoopy2017".
    if (nama.empty()) nama = "RDL_" + motorId;
    for (size_t i = 0; i < motorPrefabNames.size(); ++i)
        if (motorPrefabNames[i] == nama) return static_cast<int>(i);
    return -1;
}

GameObject* GarageManager::ResolveMotorPrefab(int index) const {
    if (index < 0 || index >= MotorCount()) return nullptr;
    if (!LazyMode()) return Resources::loadTemplate(motorPrefabs[index]);
    const std::string& nama = motorPrefabNames[index];
    GameObject* t = Resources::loadTemplate("MotorPrefabs/" + nama);
    if (!t)
        Log::error("[Garage] ⚡ LAZY GAGAL: template 'MotorPrefabs/" + nama + "' tidak ada (index " +
                   std::to_string(index) + ")");
    return t;
}

std::string GarageManager::GetMotorIDFromPrefab(const GameObject& templat) {
    const MotorModManager* mm = templat.getComponent<MotorModManager>();
    if (mm && !mm->motorIDString.empty()) return mm->motorIDString;
    return templat.name();
}

// Replaces the bike in a fixed order: undo previews, remove the old object, build the new one,
// reset the pose state, activate, then tell the other features. The hooks come last because they
// may read currentActiveMotor, which must already be the new bike.
void GarageManager::ShowMotor(int index) {
    ZupProfil::Sampel sampel(ZupProfil::ShowMotor.get());
    ZupJejak::Tanda("ShowMotor " + std::to_string(index));
    if (_lobbyColsTahan) LepasTahanCollider();
    // Another bike coming: a preview running on this one is put back on this one first.
    if (MotorModManager* lamaMm = currentActiveMotor.get(); lamaMm && kait().sebelumGanti) {
        // Looks the template up directly, since ResolveMotorPrefab would log a missing one here
        // and again below.
        const GameObject* baruT = index >= 0 && index < MotorCount()
                                      ? Resources::loadTemplate(LazyMode() ? "MotorPrefabs/" + motorPrefabNames[index]
                                                                           : motorPrefabs[index])
                                      : nullptr;
        // Showing the same bike id again skips the hook; another id, or a template that cannot be
        // found, calls it with the old id.
        if (!baruT || GetMotorIDFromPrefab(*baruT) != lamaMm->motorIDString) kait().sebelumGanti(lamaMm->motorIDString);
    }
    if (GameObject* lama = currentMotorObject.get()) {
        // The old bike is hidden at once and destroyed a frame later, which keeps its teardown out
        // of the frame that builds the new one. The delay needs an active garage to run the
        // routine; otherwise it is destroyed directly.
        if (TundaHapusMotorLama && isActiveAndEnabled()) {
            lama->setActive(false);
            startRoutine(HapusMotorLamaNanti(lama));
        } else {
            destroy(lama);
        }
    }
    currentMotorObject.reset();
    currentActiveMotor.reset();
    _lobbyArcade.reset();
    GameObject* templat = MotorCount() < 1 ? nullptr : ResolveMotorPrefab(index);
    // By now the old bike is gone and the references are empty, so a missing template leaves the
    // garage with nothing on show. CheckOwnership and the buying code return early in that state.
    if (!templat) return;
    ZupJejak::Tanda("ShowMotor: bikin motor " + templat->name());
    const Vector3 posisi = spawnPoint ? spawnPoint->position() : Vector3{};
    GameObject* baru = instantiate(*templat, posisi, Quaternion::identity());
    // Features that look for the bike on show by name find it.
    baru->setName("MotorLobi");
    const std::string id = GetMotorIDFromPrefab(*templat);
    const std::string kunciRotasi = AWALAN_ROTASI + id;
    // The yaw is stored per bike id and is applied only while PutarKameraAktif is off; with it on,
    // or with nothing stored, the bike starts unrotated.
    if (!prefs().hasKey(kunciRotasi) || GarageCamera::PutarKameraAktif) {
        baru->transform().setRotation(Quaternion::identity());
    } else {
        const float yaw = prefs().getFloat(kunciRotasi, 0);
        baru->transform().setRotation(Quaternion::euler(0, yaw, 0));
        Log::info(TextFormat::format(Culture::invariant(), "[Garage] Loaded rotation {0}° for {1}", yaw, id));
    }
    ZupJejak::Tanda("ShowMotor: motor jadi");
    currentMotorObject = baru;
    currentActiveMotor = baru->getComponent<MotorModManager>();
    _lobbyArcade = baru->getComponent<RodalajuBikeController>();
    // Still from the first frame; the turntable keeps it frozen after. Keys ride only riding scenes' bikes.
    if (RodalajuBikeController* c = arcade()) c->SetPhysicsFrozen(true);
    if (auto* input = baru->getComponent<BikeInputProvider>()) input->setEnabled(false);
    _lobbyVersiRadius = arcade() ? arcade()->VersiRadius() : -1;
    _lobbyRadiusAkhirPada = -1;
    // Pose data left from the previous bike is dropped before this one is activated, because saved
    // transforms and flags such as _poseRigAsal describe the old object.
    PoseFoto = -1;
    _poseAda = false;
    _poseGantiTunda = false;
    _poseRigAsal.clear();
    resetLobbyState();
    baru->setActive(true);
    if (Text* t = motorNameText.get()) t->setText(currentActiveMotor ? currentActiveMotor->motorName : std::string{});
    // Browsing is remembered for unowned bikes as well. KUNCI_TERPILIH is different: within this
    // call it changes only through CheckOwnership, when the bike is owned.
    prefs().setInt(KUNCI_INDEX, index);
    ZupSimpanPrefs::Minta();
    GarageKait& k = kait();
    if (k.onCloseCategory) k.onCloseCategory();
    if (k.generateCategoryButtons) k.generateCategoryButtons();
    if (k.updateRotatorState) k.updateRotatorState();
    if (k.trackGarageVisit) {
        k.trackGarageVisit();
        Log::info("🚗 TRACKING VISIT GARAGE");
    }
    if (k.velgOnMotorChanged) k.velgOnMotorChanged();
    if (k.heightOnMotorChanged) k.heightOnMotorChanged();
    ZupJejak::Tanda("ShowMotor: cek punya");
    CheckOwnership();
    ScheduleMemoryCleanup();
    ZupJejak::Tanda("ShowMotor kelar");
}

void GarageManager::SetMotorVisible(bool visible) {
    if (GameObject* m = currentMotorObject.get()) m->setActive(visible);
}

// A part with an empty compatibility list fits every bike. With no bike on show the id is empty,
// so normally only those universal parts come back. The pointers are borrowed from the database
// and must not outlive its items.
std::vector<const ModPartData*> GarageManager::GetAvailableParts(const PartDatabase* database) const {
    std::vector<const ModPartData*> out;
    if (!database) return out;
    const MotorModManager* m = currentActiveMotor.get();
    const std::string id = m ? m->motorIDString : std::string{};
    for (const auto& p : database->items) {
        if (!p) continue;
        const auto& ids = p->compatibleBikeIds;
        if (ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(p.get());
    }
    return out;
}

// --- Switching ---------------------------------------------------------------

void GarageManager::NextMotor() {
    const int n = MotorCount();
    if (n == 0) return;
    // Counts from the pending target, so quick taps add up while loading. With five bikes and
    // index 2 on show, two taps aim at 3 and then 4, and a third wraps to 0.
    const int dasar = _tujuGanti >= 0 ? _tujuGanti : currentIndex;
    int tujuan = dasar + 1;
    if (tujuan == n) tujuan = 0;
    GantiKe(tujuan);
}

void GarageManager::PrevMotor() {
    const int n = MotorCount();
    if (n == 0) return;
    const int dasar = _tujuGanti >= 0 ? _tujuGanti : currentIndex;
    int tujuan = dasar - 1;
    // Stepping back from 0 wraps to the last entry, for example 4 of five.
    if (tujuan < 0) tujuan = n - 1;
    GantiKe(tujuan);
}

// On the background path currentIndex stays on the bike still visible until GantiCo finishes; only
// _tujuGanti knows the target. The direct path also raises the ticket, so that a routine still
// loading cannot later replace the bike shown here.
void GarageManager::GantiKe(int index) {
    if (GantiMotorHalus && LazyMode() && isActiveAndEnabled() && currentMotorObject) {
        _tujuGanti = index;
        ++_tiketGanti;
        startRoutine(GantiCo(index, _tiketGanti));
        return;
    }
    _tujuGanti = -1;
    currentIndex = index;
    ++_tiketGanti;
    ShowMotor(index);
}

void GarageManager::ShowMotorAt(int index) {
    if (index < 0 || index >= MotorCount()) return;
    // Asking for the current index while another switch is pending goes through GantiKe, which
    // replaces that target. With nothing pending, the same index rebuilds the bike immediately.
    if (index != currentIndex || LagiGantiMotor()) {
        GantiKe(index);
        return;
    }
    _tujuGanti = -1;
    currentIndex = index;
    ++_tiketGanti;
    ShowMotor(index);
}

// Preloads the bike template and its saved parts, then calls ShowMotor. After each wait the ticket
// is compared, and a routine overtaken by a newer request ends without touching the index or the
// bike.
Routine GarageManager::GantiCo(int index, int tiket) {
    const double mulai = Time::realtimeSinceStartupAsDouble();
    auto lewat = [mulai] { return Time::realtimeSinceStartupAsDouble() - mulai; };
    auto basi = [this, tiket] { return _tiketGanti != tiket; };
    const std::string nama = motorPrefabNames[index];
    ZupJejak::Tanda("ganti motor ke " + nama + " (muat di latar)");
    if (Text* t = motorNameText.get()) t->setText("Memuat...");
    // Lets go of the assets held for the previous switch before any cleanup below, since held ones
    // would still count as in use.
    _tahanGanti.clear();

    const auto ram = Device::systemMemoryMB();
    // Cleans first only on phones with a known RAM size up to RamKecilMB, and only after at least
    // one finished switch since the last cleanup. On a 4096 MB phone the first switch skips it and
    // the second does it. A size of 0 skips it.
    if (ram > 0 && ram <= static_cast<uint64_t>(RamKecilMB) && _gantiSejakBersih >= 1 && !_lagiBersihGanti) {
        _lagiBersihGanti = true;
        _gantiSejakBersih = 0;
        ZupJejak::Tanda("ganti motor: buang sisa motor lama dari memori");
        // Through the memory cleaner, so it merges with other requests and waits for a calm screen.
        mintaBersih("ganti motor", false);
        co_await nextFrame();
        // Reset before the ticket check, so that an overtaken routine does not leave the shared
        // flag on.
        _lagiBersihGanti = false;
        if (basi()) co_return;
    }

    // The 25-second limit runs from the start of the routine and covers both waits together: a
    // template that takes 20 seconds leaves 5 for the parts. When it runs out, the switch goes on
    // and ShowMotor asks for the template itself.
    std::shared_ptr<ResourceRequest> muat = Resources::loadTemplateAsync("MotorPrefabs/" + nama);
    while (!muat->isDone() && lewat() < 25.0) co_await nextFrame();
    if (basi()) co_return;

    std::vector<std::shared_ptr<ZupPaketMuat>> muatPaket;
    std::vector<std::shared_ptr<ResourceRequest>> muatPart;
    if (auto aset = muat->asset()) {
        // Holding the loaded assets until the next switch keeps them in memory, so a cleanup
        // cannot drop them between this load and their use in ShowMotor.
        _tahanGanti.push_back(aset);
        auto* templat = std::dynamic_pointer_cast<TemplateAsset>(aset) ? std::static_pointer_cast<TemplateAsset>(aset)->root()
                                                                      : nullptr;
        const MotorModManager* mm = templat ? templat->getComponent<MotorModManager>() : nullptr;
        if (mm && PartPrefabLoader::ModeLazy()) {
            std::vector<std::string> jalur;
            mm->KumpulJalurTersimpan(jalur);
            for (const std::string& j : jalur) {
                // Each saved part is first requested from the packs; when that gives no request,
                // it is loaded as an ordinary resource.
                if (auto p = ZupPaket::MuatPeganganAsync(j)) {
                    muatPaket.push_back(std::move(p));
                } else {
                    muatPart.push_back(Resources::loadAsync<TextAsset>(j));
                }
            }
            ZupJejak::Tanda("ganti motor: " + std::to_string(muatPaket.size() + muatPart.size()) + " part dimuat di latar");
        }
    }
    auto semuaSelesai = [&] {
        for (auto& p : muatPaket)
            if (!p->isDone()) return false;
        for (auto& r : muatPart)
            if (!r->isDone()) return false;
        return true;
    };
    while (!semuaSelesai() && lewat() < 25.0) co_await nextFrame();
    if (basi()) co_return;
    for (auto& p : muatPaket)
        if (auto a = ZupPaket::HasilAsync(p)) _tahanGanti.push_back(a);
    for (auto& r : muatPart)
        if (auto a = r->asset()) _tahanGanti.push_back(a);
    ZupJejak::Tanda("ganti motor: latar kelar " + std::to_string(std::lrint(lewat() * 1000.0)) + " ms, munculin");
    co_await nextFrame();
    // Checked once more because a tap during the extra frame may have started a newer switch.
    if (basi()) co_return;
    // The pending target is cleared before the bike is shown, so LagiGantiMotor is already false
    // for whatever ShowMotor calls, and the next tap counts from currentIndex.
    _tujuGanti = -1;
    ++_gantiSejakBersih;
    currentIndex = index;
    ShowMotor(index);
}

// Takes a Ref because the object may already be gone when the next frame comes, for instance after
// a scene change.
Routine GarageManager::HapusMotorLamaNanti(Ref<GameObject> lama) {
    co_await nextFrame();
    if (GameObject* m = lama.get()) destroy(m);
}

void GarageManager::ScheduleMemoryCleanup() {
    if (!LazyMode() || unloadEveryNSwitches < 1) return;
    // Counts shown bikes, including the first one of the scene: with the default of 4, the fourth
    // call schedules a cleanup and counting restarts. Values below 1 turn this off.
    if (++_switchCounter < unloadEveryNSwitches) return;
    _switchCounter = 0;
    // A cleanup still waiting is replaced, so the delay starts again instead of two running side
    // by side.
    if (_unloadCo) stopRoutine(_unloadCo);
    _unloadCo = startRoutine(UnloadDelayed());
}

Routine GarageManager::UnloadDelayed() {
    // Waiting 1.5 seconds moves the cleanup away from the work of showing the bike and past the
    // one-frame delayed removal of the old one.
    co_await waitSeconds(1.5f);
    mintaBersih("ganti motor", false);
    Log::info("[Garage] ⚡ RAM cleanup: asset motor lama di-release.");
    _unloadCo = {};
}

void GarageManager::OnLowMemory() {
    Log::warning("[Garage] ⚠️ Android low memory! Force release asset nganggur.");
    mintaBersih("memori HP hampir habis", true);
}

void GarageManager::mintaBersih(const std::string& alasan, bool mendesak) {
    // An installed cleaner receives the reason and urgency and decides how to act. Without one,
    // unused assets are unloaded directly and both arguments have no effect.
    if (kait().bersihMemori) {
        kait().bersihMemori(alasan, mendesak);
        return;
    }
    Resources::unloadUnusedAssets();
}

// --- Buying --------------------------------------------------------------------

void GarageManager::CheckOwnership() {
    MotorModManager* m = currentActiveMotor.get();
    if (!m) return;
    if (MotorOwnership::IsOwnedPermanent(m)) {
        if (GameObject* area = modButtonsArea.get()) {
            area->setActive(true);
            // The button area starts at scale zero and grows to full size in 0.3 seconds; the
            // tween reaches it through a Ref because the panel may disappear during the animation.
            area->transform().setLocalScale(Vector3{});
            Ref<Transform> t = &area->transform();
            auto tw = TweenEngine::shared().toVector3(
                area, [t] { return t ? t->localScale() : Vector3{}; },
                [t](Vector3 v) {
                    if (Transform* x = t.get()) x->setLocalScale(v);
                },
                Vector3{1, 1, 1}, 0.3f);
            if (tw) tw->setEase(Ease::OutBack);
        }
        if (RaceAnimatedButton* r = raceMenuUI.get()) r->SetMenuActive(true);
        prefs().setString(KUNCI_TERPILIH, m->motorIDString);
        ZupSimpanPrefs::Minta();
        if (GameObject* b = buyPanel.get()) b->setActive(false);
    } else {
        if (GameObject* area = modButtonsArea.get()) area->setActive(false);
        if (RaceAnimatedButton* r = raceMenuUI.get()) r->SetMenuActive(false);
        if (GameObject* b = buyPanel.get()) b->setActive(true);
        // Uses the same price conversion as BuyCurrentMotor, so the amount on the panel matches
        // the one asked for in the confirmation.
        if (Text* t = priceText.get())
            t->setText(formatMoney(static_cast<int64_t>(EkonomiRebase::HargaInt(m->motorPrice))));
    }
    if (kait().limitedUIRefresh) kait().limitedUIRefresh(m->motorIDString);
}

// A limited bike that is still locked stops here with the remaining time. Otherwise the id, name
// and price are copied into the confirmation, and nothing is charged until the player accepts.
void GarageManager::BuyCurrentMotor() {
    MotorModManager* m = currentActiveMotor.get();
    if (!m) return;
    const std::string id = m->motorIDString;
    GarageKait& k = kait();
    if (k.limitedTerkunci && k.limitedTerkunci(id)) {
        const std::chrono::seconds sisa = k.limitedSisaWaktu ? k.limitedSisaWaktu(id) : std::chrono::seconds{0};
        const int64_t total = sisa.count();
        // Splits the seconds into whole units and drops the rest: 93780 seconds give 1d 2h 3m, and
        // anything under a minute shows as 0d 0h 0m.
        const int64_t hari = total / 86400;
        const int64_t jam = (total % 86400) / 3600;
        const int64_t menit = (total % 3600) / 60;
        const std::string pesan = TextFormat::format(Culture::invariant(), "Motor masih limited! Unlock dalam {0}d {1}h {2}m",
                                                     hari, jam, menit);
        if (GlobalUIManager* g = GlobalUIManager::Instance.get()) {
            g->ShowErrorMessage(pesan);
        } else {
            Log::warning("[Garage] " + pesan);
        }
        return;
    }
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    if (!g) return;
    const int64_t harga = EkonomiRebase::HargaInt(m->motorPrice);
    const std::string nama = m->motorName;
    Ref<GarageManager> self = this;
    // The accept acts on the bike the confirmation was opened for, even if a switch ends meanwhile.
    g->ShowPurchaseConfirmation(nama, harga, nullptr, [self, id, nama, harga] {
        if (GarageManager* gm = self.get()) gm->ProcessBuyingMotor(id, nama, harga);
    });
}

// Ownership is written only after the money has been taken, so a failed payment leaves no record.
// A missing economy manager is treated like too little money and shows the same message.
void GarageManager::ProcessBuyingMotor(const std::string& motorId, const std::string& namaMotor, int64_t harga) {
    EconomyManager* eco = EconomyManager::Instance.get();
    AudioManager* audio = AudioManager::Instance.get();
    if (!eco || !eco->TrySpendMoney(harga)) {
        if (audio) audio->PlaySFX(AudioID::Buy_Fail);
        if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage("Duit kurang bos!");
        return;
    }
    prefs().setInt(std::string(AWALAN_PUNYA) + motorId, 1);
    ZupSimpanPrefs::Minta();
    if (audio) audio->PlaySFX(AudioID::Buy_Success);
    // Refreshes the panels for the bike now on show, which may differ from motorId if the player
    // switched while the confirmation was open.
    CheckOwnership();
    if (kait().misiModifMotor) kait().misiModifMotor();
    Log::info("🏍️ TRACKING MODIF MOTOR: Beli " + namaMotor);
    if (kait().generateCategoryButtons) kait().generateCategoryButtons();
}

// Runs from the limited-bike subscription, when a lock may have changed without any switch of
// bikes.
void GarageManager::AutoRefreshUI() {
    Log::info("🔄 [Garage] Data JSON baru masuk, refresh UI Lock!");
    CheckOwnership();
}

void GarageManager::GoToTestRide() {
    MotorModManager* m = currentActiveMotor.get();
    if (!m) {
        Log::error("Gak ada motor yang dipilih woy!");
        return;
    }
    // The choice is stored and a save requested before the scene change, because this garage and
    // its currentActiveMotor belong to the lobby scene.
    prefs().setString(KUNCI_TERPILIH, m->motorIDString);
    ZupSimpanPrefs::Minta();
    ZupPindahScene::Muat("SCENEGAMEPLAY");
}

// --- Per frame -------------------------------------------------------------------

void GarageManager::update() { lobbyPerFrame(); }

void GarageManager::lateUpdate() { lobbyAfterFrame(); }

}  // namespace zup::game

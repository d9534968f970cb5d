/*
 * Keeps a set of hidden panel ids per bike and switches the bike's panels on or off by it. The set
 * is filled from the bike's file through ApplyTrondolData or from the room through
 * ApplyTrondolFromNetwork, and both then start a short loop that switches hidden panels off again.
 * MotorOrang separates the two sources, so another player's bike is not loaded from a local file
 * by start or by a reload. The file path follows from bikeID and has to be worked out again
 * whenever the id changes.
 */
#include "game/chassis/TrondolGameplayLoader.h"

#include <algorithm>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolManager.h"
#include "game/chassis/TrondolPart.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/paint/MotorLiveryLoader.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

const std::string TAG = "[Trondol-Loader]";

bool diDaftar(const std::set<std::string>& s, const std::string& id) { return s.count(id) > 0; }

}  // namespace

std::string TrondolGameplayLoader::JalurUntuk(const std::string& id) {
    auto p = TrondolBerkas::Jalur(id, TAG);
    return p ? p->string() : std::string();
}

// The seat and panels without a livery marker pass before the part manager is looked at, so they
// show even when motor is null. For the other slots the saved livery's key must exist; its value
// is not read.
bool TrondolGameplayLoader::BolehTampil(const TrondolPart& panel, const MotorModManager* motor) {
    const LiveryPart* livery = panel.getComponent<LiveryPart>();
    if (!livery || livery->type == LiveryType::Jok) return true;
    if (!motor) return false;
    return PreferenceStore::shared().hasKey(GarageLiveryManager::KunciLivery(motor, livery->type));
}

std::vector<TrondolPart*> TrondolGameplayLoader::Panel() const { return getComponentsInChildren<TrondolPart>(true); }

void TrondolGameplayLoader::awake() {
    // Comes before the path is built, because it may replace bikeID.
    if (IkutMotorIDString) SamakanIDDenganMotor();
    saveFilePath = JalurUntuk(bikeID);
}

void TrondolGameplayLoader::start() {
    isInGarage = CariGarasiCepat ? static_cast<bool>(GarageManager::Instance)
                                 : !findObjectsOfType<GarageManager>(true).empty();
    // A list already received from the room is this copy's truth, whatever this phone keeps.
    if (dariJaringan_) return;
    // Another player's copy waits for the room's list; until then only its colliders are switched
    // off and its panels stay as they are.
    if (MotorOrang()) {
        SetCollidersState(false);
        return;
    }
    ApplyTrondolData();
}

void TrondolGameplayLoader::ApplyTrondolData() {
    if (bikeID.empty() || bikeID == ID_BAWAAN)
        Log::warning(TAG + " " + gameObject().name() + " belum punya bikeID (\"" + bikeID +
                     "\"): panelnya berbagi berkas dengan motor lain");
    TrondolBerkas::Isi isi;
    if (!saveFilePath.empty()) {
        isi = TrondolBerkas::Baca(saveFilePath);
        if (!isi.ok) {
            Log::warning(TAG + " ❌ Gagal parse " + saveFilePath + ": " + isi.error);
            // An unreadable file counts as an empty list, so the panels are still set by
            // BolehTampil alone.
            isi.ids.clear();
        }
    }
    _hiddenIDs = std::set<std::string>(isi.ids.begin(), isi.ids.end());
    const MotorModManager* motor = getComponent<MotorModManager>();
    const std::vector<TrondolPart*> panel = Panel();
    for (TrondolPart* p : panel) {
        const bool tampil = !diDaftar(_hiddenIDs, p->PartID()) && BolehTampil(*p, motor);
        p->gameObject().setActive(tampil);
    }
    // Must follow the loop above: SetCollidersState skips panels that are off, so one just
    // switched on would otherwise keep its old collider state.
    SetCollidersState(isInGarage);
    Log::info(TAG + " " + bikeID + ": file " + (isi.ada ? "ada" : "tidak ada") + ", " +
              std::to_string(_hiddenIDs.size()) + " hidden, " + std::to_string(panel.size()) + " panel, collider " +
              (isInGarage ? "ON" : "OFF") + ", " + saveFilePath);
    StartReassertLoop();
}

void TrondolGameplayLoader::SetCollidersState(bool nyala) {
    for (TrondolPart* p : Panel()) {
        if (!p->gameObject().activeSelf()) continue;
        for (ColliderComponent* c : p->getComponents<ColliderComponent>()) c->setEnabled(nyala);
    }
}

void TrondolGameplayLoader::ApplyTrondolFromNetwork(const std::string& teks) {
    if (teks.empty()) return;
    // The size is checked before parsing, so an oversized text costs no parse; exactly 16 * 1024 =
    // 16384 bytes still passes.
    if (teks.size() > TrondolBerkas::kBatasBytes) {
        Log::warning(TAG + " daftar trondol dari room kebesaran (" + std::to_string(teks.size()) + " byte), diabaikan");
        return;
    }
    // The bare array is wrapped in an object so that Urai can read it. This first parse is needed
    // to tell null from an empty list, since Urai returns no ids for both: "null" leaves the bike
    // untouched, while "[]" clears the hidden set.
    auto json = JsonValue::parse("{\"hiddenIDs\":" + teks + "}");
    const JsonValue* list = json && json->isObject() ? json->find("hiddenIDs") : nullptr;
    if (!json) {
        Log::warning("Trondol network apply gagal: JSON rusak");
        return;
    }
    if (!list || list->isNull()) return;
    std::string error;
    auto ids = TrondolBerkas::Urai("{\"hiddenIDs\":" + teks + "}", error);
    if (!ids) {
        Log::warning("Trondol network apply gagal: " + error);
        return;
    }
    // Counted after Urai has dropped repeats: 300 copies of one id count as 1, and 257 different
    // ids are refused.
    if (ids->size() > TrondolBerkas::kBatasId) {
        Log::warning(TAG + " daftar trondol dari room kebanyakan (" + std::to_string(ids->size()) + " id), diabaikan");
        return;
    }
    // Set only once the list has passed every check. If this happens before start, start then
    // leaves the panels alone instead of loading the local file; a refused list does not block
    // that load.
    dariJaringan_ = true;
    _hiddenIDs = std::set<std::string>(ids->begin(), ids->end());
    // A panel that is not hidden but carries a LiveryPart is not switched on here; it is left to
    // the livery loader called after the loop.
    for (TrondolPart* p : Panel()) {
        if (diDaftar(_hiddenIDs, p->PartID())) p->gameObject().setActive(false);
        else if (!p->getComponent<LiveryPart>()) p->gameObject().setActive(true);
    }
    if (auto* livery = getComponent<MotorLiveryLoader>()) livery->ReapplyNetworkLiveries();
    StartReassertLoop();
    std::string daftar;
    for (const auto& id : _hiddenIDs) daftar += (daftar.empty() ? "" : ", ") + id;
    Log::info(TAG + " " + bikeID + " dari room: " + std::to_string(_hiddenIDs.size()) + " hidden: " + daftar);
}

// An empty set starts nothing and does not stop a loop already running; that loop ends itself at
// its next tick. Otherwise the old loop is replaced, so the full run of ticks begins again.
void TrondolGameplayLoader::StartReassertLoop() {
    if (_hiddenIDs.empty()) return;
    if (_reassertRoutine.isRunning()) stopRoutine(_reassertRoutine);
    _reassertRoutine = startRoutine(reassert());
}

// Five ticks of 0.3 s cover 1.5 s. Panels are looked up and the set is read afresh at each tick,
// so parts fitted meanwhile and ids added or removed meanwhile count. It only switches panels off;
// a panel no longer hidden is not switched back on.
Routine TrondolGameplayLoader::reassert() {
    for (int tick = 1; tick <= kTickReassert; ++tick) {
        co_await waitSeconds(kJedaReassert);
        if (_hiddenIDs.empty()) co_return;
        int mati = 0;
        for (TrondolPart* p : Panel()) {
            if (p->gameObject().activeSelf() && diDaftar(_hiddenIDs, p->PartID())) {
                p->gameObject().setActive(false);
                ++mati;
            }
        }
        if (mati > 0)
            Log::info(TAG + " reassert " + std::to_string(tick) + "/" + std::to_string(kTickReassert) + ": " +
                      std::to_string(mati) + " panel dimatikan lagi");
    }
    _reassertRoutine = {};
}

// The walk up stops at the first panel found, and that one alone decides: an object under panel
// "b" inside a hidden panel "a" gives false unless "b" is hidden too.
bool TrondolGameplayLoader::IsGameObjectTrondoled(const GameObject* objek) const {
    if (!objek || _hiddenIDs.empty()) return false;
    for (const Transform* t = &objek->transform(); t; t = t->parent())
        if (const TrondolPart* p = t->gameObject().getComponent<TrondolPart>()) return diDaftar(_hiddenIDs, p->PartID());
    return false;
}

void TrondolGameplayLoader::TambahHidden(const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (!id.empty()) _hiddenIDs.insert(id);
    StartReassertLoop();
}

// Only stops the loop from hiding these ids again. Showing the panels and saving the list are left
// to the caller.
void TrondolGameplayLoader::KurangiHidden(const std::vector<std::string>& ids) {
    for (const auto& id : ids)
        if (!id.empty()) _hiddenIDs.erase(id);
}

// False as well for a bike with no view, without a view id or outside a room, so offline bikes
// count as the player's own.
bool TrondolGameplayLoader::MotorOrang() const {
    const BikeNetView* view = BikeNetView::of(gameObject());
    return view && view->viewId() > 0 && view->connectedInRoom() && !view->isMine();
}

void TrondolGameplayLoader::MuatUlangDariFile() {
    if (MotorOrang()) return;
    // ApplyTrondolData reads saveFilePath, which may still belong to an earlier bikeID.
    saveFilePath = JalurUntuk(bikeID);
    ApplyTrondolData();
}

int TrondolGameplayLoader::SegerinSemuaLokal() {
    if (!SEGERIN_ABIS_RESTORE) return 0;
    int n = 0;
    for (TrondolGameplayLoader* l : findObjectsOfType<TrondolGameplayLoader>(true)) {
        // Checked here too, although MuatUlangDariFile returns by itself, so that skipped bikes
        // are not counted in n.
        if (l->MotorOrang()) continue;
        l->MuatUlangDariFile();
        ++n;
    }
    if (TrondolManager* m = TrondolManager::Instance.get(); m && m->isTrondolMode) m->MuatUlangDaftar();
    Log::info(TAG + " segerin abis restore: " + std::to_string(n) + " motor dimuat ulang");
    return n;
}

void TrondolGameplayLoader::SamakanIDDenganMotor() {
    if (!IkutMotorIDString) return;
    const MotorModManager* motor = getComponent<MotorModManager>();
    if (!motor) motor = getComponentInParent<MotorModManager>(true);
    if (!motor || motor->motorIDString.empty() || motor->motorIDString == bikeID) return;
    const std::string baru = motor->motorIDString;
    auto jalurLama = TrondolBerkas::Jalur(bikeID, TAG);
    auto jalurBaru = TrondolBerkas::Jalur(baru, TAG);
    // Ids are copied only when the new id has no file yet, so a list already saved under it is
    // never overwritten. The old file is left in place.
    if (jalurLama && jalurBaru && !Files::exists(*jalurBaru) && Files::exists(*jalurLama)) {
        TrondolBerkas::Isi lama = TrondolBerkas::Baca(*jalurLama);
        std::string error = lama.error;
        bool ok = lama.ok;
        std::vector<std::string> ids;
        if (ok) {
            // The old file may be shared by several bikes, so only ids of this bike's own panels
            // go over: with panels "a" and "b", the list "a", "x", "b" becomes "a", "b" in the
            // same order.
            std::set<std::string> milik;
            for (TrondolPart* p : Panel()) milik.insert(p->PartID());
            for (const auto& id : lama.ids)
                if (milik.count(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
            ok = TrondolBerkas::Tulis(*jalurBaru, ids, error);
        }
        if (ok)
            Log::info(TAG + " migrasi " + bikeID + " -> " + baru + ": " + std::to_string(ids.size()) + " id disalin");
        else
            Log::warning(TAG + " migrasi " + bikeID + " -> " + baru + " gagal: " + error +
                         " (tetap pakai ID baru, file lama aman)");
    } else if (!jalurLama || !jalurBaru) {
        Log::warning(TAG + " migrasi " + bikeID + " -> " + baru + " gagal: id bukan nama berkas" +
                     " (tetap pakai ID baru, file lama aman)");
    }
    // The new id is taken even if the copy failed; the caller must then rebuild saveFilePath, as
    // awake does.
    bikeID = baru;
}

}  // namespace zup::game

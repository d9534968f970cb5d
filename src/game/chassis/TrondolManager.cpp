/*
 * Runs the mode in which panels of the garage bike are taken off and put back. Entering collects
 * the bike's panels by id, applies the saved list, stops whatever could move the bike or the
 * camera and swaps the interface; leaving undoes the freezing and gives the camera its old place.
 * Two members carry the state: allPartsMap holds the panels found on the bike, hiddenPartsList the
 * ids that are off and get saved. An edit goes through the same stages: switch the panels, change
 * the list, write the file, rebuild the rows. The freeze steps record what they changed, so each
 * must be paired with its unfreeze before it runs again.
 */
#include "game/chassis/TrondolManager.h"

#include <algorithm>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/chassis/TrondolOtomatis.h"
#include "game/chassis/TrondolPart.h"
#include "game/chassis/TrondolUIItem.h"
#include "game/chassis/ZupBarisTrondol.h"
#include "game/chassis/ZupSpanduk.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RideBody.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const std::string TAG = "[Trondol] ";

// Picks the components that could move the bike while it is edited. The listed names must match
// exactly, while the last test takes whole families: "AimConstraint" and "ArmIK" match, "IKTarget"
// does not.
bool namaDiBekukan(const std::string& t) {
    static const char* daftar[] = {"SimpleRotator",      "MotorRotateButton",   "RotatorNetworkSync",
                                   "AnimationNetworkSync", "MotorHeightAdjuster", "NetTransformView",
                                   "NetRigidbodyView",   "TransformView",       "RigidbodyView",
                                   "Animator"};
    for (const char* d : daftar)
        if (t == d) return true;
    return t.find("Constraint") != std::string::npos || (t.size() >= 2 && t.ends_with("IK"));
}

// Matches by type name the scripts that would fight the editor for the camera. It is applied again
// to every candidate before switching it off, so candidates may be gathered loosely.
bool kameraSampingan(const std::string& t) {
    return t == "CinematicCam" || t == "CameraSpeedEffect" || t == "FreeOrbitCamera" || t == "FreeFlyCamera" ||
           t == "GarageCamera";
}

void aktifkan(GameObject* go, bool aktif) {
    if (go) go->setActive(aktif);
}

}  // namespace

void TrondolManager::awake() {
    claimSingleton(Instance, this);
    // A camera that was assigned beforehand is kept.
    if (!cam) cam = Camera::main();
    if (Camera* c = cam.get()) {
        // All three start equal, so lateUpdate sees no gap and leaves the camera alone until the
        // mode is first toggled.
        currentFOV = targetFOV = normalFOV;
        _camTargetPos = c->transform().position();
    }
}

void TrondolManager::onDestroy() {
    // Clears the shared pointer only while it still names this editor, so a newer one that has
    // claimed it is not wiped out.
    if (Instance.get() == this) Instance.reset();
}

void TrondolManager::start() {
    aktifkan(normalUIGroup.get(), true);
    aktifkan(panelMulai.get(), true);
    aktifkan(trondolUIGroup.get(), false);
}

TrondolGameplayLoader* TrondolManager::CurrentLoader() const { return _currentLoader.get(); }

// The part manager may sit on the loader's object or above it. Null is a normal result without a
// loader, and callers pass it on.
MotorModManager* TrondolManager::motorSaatIni() const {
    TrondolGameplayLoader* l = _currentLoader.get();
    if (!l) return nullptr;
    if (auto* m = l->getComponent<MotorModManager>()) return m;
    return l->getComponentInParent<MotorModManager>(true);
}

// The garage's own record wins, and the scene is searched only when it yields no loader. With
// several local bikes the first one found is used and a warning logged. In the mode lateUpdate
// calls this each frame to notice a change of bike.
TrondolGameplayLoader* TrondolManager::GetLocalLoader() const {
    if (GarageManager* g = GarageManager::Instance.get())
        if (MotorModManager* m = g->currentActiveMotor.get()) {
            if (auto* l = m->getComponent<TrondolGameplayLoader>()) return l;
            if (auto* l = m->getComponentInChildren<TrondolGameplayLoader>(true)) return l;
        }
    const auto semua = findObjectsOfType<TrondolGameplayLoader>(true);
    std::vector<TrondolGameplayLoader*> lokal;
    for (TrondolGameplayLoader* l : semua)
        if (BikeNetView::isLocal(l->gameObject())) lokal.push_back(l);
    if (!lokal.empty()) {
        if (lokal.size() > 1) Log::warning(TAG + std::to_string(lokal.size()) + " motor lokal, dipakai yang pertama");
        return lokal.front();
    }
    Log::warning(TAG + "motor lokal tidak ketemu (" + std::to_string(semua.size()) + " loader di scene)");
    return nullptr;
}

void TrondolManager::ToggleTrondolMode() {
    // Second chance for a camera that did not exist yet in awake. The garage script is looked up
    // with it, but one already assigned is not replaced.
    if (!cam) {
        cam = Camera::main();
        if (!cam)
            if (GameObject* g = GameObject::find("Main Camera")) cam = g->getComponent<Camera>();
        if (Camera* k = cam.get(); k && !garageCamScript) garageCamScript = k->getComponent<GarageCamera>();
    }
    Camera* c = cam.get();
    if (!isTrondolMode) {
        isTrondolMode = true;
        // Comes first because it sets _currentLoader, which freezing and the pivot then work on.
        InitializeMotorData();
        targetFOV = trondolFOV;
        FreezeMotor();
        // Must run before the camera is detached below: it looks for scripts under the camera's
        // parent, and after setParent there is none to search.
        FreezeCameraSideEffects();
        CacheMotorPivot();
        if (c) {
            Transform& t = c->transform();
            _camOriginPos = t.position();
            _camOriginRot = t.rotation();
            _camOriginParent = t.parent();
            _camTargetPos = _camOriginPos;
            // Detached with its world pose kept, so a moving parent no longer carries the camera
            // along.
            t.setParent(nullptr, true);
            // Reads the orbit from where the camera stands now, so the view starts there and not
            // at the default angles; it needs the pivot cached above.
            InitOrbitFromCurrentCamera();
            if (_pivotCached) t.lookAt(_motorPivot, Vector3::up());
        }
        aktifkan(normalUIGroup.get(), false);
        aktifkan(panelMulai.get(), false);
        aktifkan(trondolUIGroup.get(), true);
        for (auto& p : panelsToHideDuringTrondol) aktifkan(p.get(), false);
        if (GarageCamera* g = garageCamScript.get()) g->setEnabled(false);
        Log::info(TAG + "mode trondol ON: " + currentBikeID);
        return;
    }
    isTrondolMode = false;
    // The view does not snap back: lateUpdate goes on easing the field of view after the mode
    // ends, until it is within 0.1 of this target.
    targetFOV = normalFOV;
    if (c && _camOriginPos != Vector3{}) {
        Transform& t = c->transform();
        t.setParent(_camOriginParent.get(), true);
        // The pose was stored in world space, so it is written after the parent is back.
        t.setPositionAndRotation(_camOriginPos, _camOriginRot);
        _camTargetPos = _camOriginPos;
    }
    UnfreezeMotor();
    UnfreezeCameraSideEffects();
    aktifkan(normalUIGroup.get(), true);
    aktifkan(panelMulai.get(), true);
    aktifkan(trondolUIGroup.get(), false);
    for (auto& p : panelsToHideDuringTrondol) aktifkan(p.get(), true);
    if (GarageCamera* g = garageCamScript.get()) g->setEnabled(true);
    Log::info(TAG + "mode trondol OFF: " + currentBikeID);
}

// Rebuilds the panel map and the hidden list from the bike and its file. Both are emptied first,
// so without a loader the list on screen is cleared too and does not show the last bike's rows.
void TrondolManager::InitializeMotorData() {
    allPartsMap.clear();
    hiddenPartsList.clear();
    TrondolGameplayLoader* l = GetLocalLoader();
    _currentLoader = l;
    if (!l) {
        RefreshUI();
        return;
    }
    currentBikeID = l->bikeID;
    saveFilePath = TrondolGameplayLoader::JalurUntuk(currentBikeID);
    int dibagi = 0;
    for (TrondolPart* p : l->Panel()) {
        // Panels that share an id land in one entry and are switched together; the check keeps a
        // panel from being entered twice.
        auto& daftar = allPartsMap[p->PartID()];
        if (std::none_of(daftar.begin(), daftar.end(), [&](const Ref<TrondolPart>& r) { return r.get() == p; }))
            daftar.push_back(p);
    }
    std::string bersama;
    // dibagi counts the shared ids and also decides the comma: with "a" on two panels, "b" on one
    // and "c" on three, the text becomes "a x2, c x3" and the count 2.
    for (const auto& [id, daftar] : allPartsMap)
        if (daftar.size() > 1) bersama += (dibagi++ ? ", " : "") + id + " x" + std::to_string(daftar.size());
    if (dibagi) Log::info(TAG + "id dipakai beberapa panel (disembunyikan bareng): " + bersama);
    Log::info(TAG + currentBikeID + ": " + std::to_string(allPartsMap.size()) + " id panel");
    // Needs the finished map, since it looks up the panels of every saved id.
    LoadState();
    RefreshUI();
}

void TrondolManager::LoadState() {
    if (saveFilePath.empty()) return;
    TrondolBerkas::Isi isi = TrondolBerkas::Baca(saveFilePath);
    if (!isi.ok) {
        Log::warning(TAG + "gagal baca " + saveFilePath + ": " + isi.error + ", dianggap kosong");
        return;
    }
    // Ids without a panel on this bike stay in the list. They are saved again with the rest and
    // get a row, from which RestorePart can drop them.
    hiddenPartsList = isi.ids;
    for (const auto& id : hiddenPartsList) {
        auto it = allPartsMap.find(id);
        if (it == allPartsMap.end()) continue;
        for (auto& p : it->second)
            if (TrondolPart* panel = p.get()) panel->gameObject().setActive(false);
    }
}

// Does nothing outside the mode, because entering it reads the file afresh anyway.
void TrondolManager::MuatUlangDaftar() {
    if (isTrondolMode) InitializeMotorData();
}

bool TrondolManager::IsHidden(const std::string& id) const {
    // An empty id is never hidden, even if the list held one.
    return !id.empty() && std::find(hiddenPartsList.begin(), hiddenPartsList.end(), id) != hiddenPartsList.end();
}

// Changes the scene only; the list and the file are up to the caller. Off is a plain setActive,
// but on goes through TrondolOtomatis with the bike's part manager, and a panel may still be off
// afterwards, as RestorePart checks.
void TrondolManager::SetPartVisibility(const std::string& id, bool tampil) {
    auto it = allPartsMap.find(id);
    if (it == allPartsMap.end()) return;
    MotorModManager* motor = motorSaatIni();
    for (auto& p : it->second) {
        TrondolPart* panel = p.get();
        if (!panel) continue;
        if (tampil) TrondolOtomatis::NyalakanPart(panel, motor);
        else panel->gameObject().setActive(false);
    }
}

void TrondolManager::HidePart(const std::string& id) {
    if (!allPartsMap.count(id)) return;
    SetPartVisibility(id, false);
    // Hiding an id twice leaves one entry, so there is one row and one line to save.
    if (!IsHidden(id)) hiddenPartsList.push_back(id);
    Log::info(TAG + currentBikeID + " lepas panel " + id);
    SaveState();
    RefreshUI();
}

// Writes the whole list, not a change to it, and does nothing while no bike has set a path. The
// cloud hook is optional and runs only after the local write succeeded.
void TrondolManager::SaveState() {
    if (saveFilePath.empty()) return;
    std::string error;
    if (!TrondolBerkas::Tulis(saveFilePath, hiddenPartsList, error)) {
        Log::warning(TAG + "gagal simpan " + saveFilePath + ": " + error);
        return;
    }
    if (TrondolOtomatis::simpanCloud) TrondolOtomatis::simpanCloud();
}

// Decides whether the "put all back" row is shown. A listed id is enough; otherwise it looks for a
// panel that is off although the loader's rule would let it show, so panels switched off without
// an entry count too.
bool TrondolManager::AdaPartMati() const {
    if (!hiddenPartsList.empty()) return true;
    const MotorModManager* motor = motorSaatIni();
    for (const auto& [id, daftar] : allPartsMap)
        for (const auto& p : daftar)
            if (TrondolPart* panel = p.get();
                panel && !panel->gameObject().activeSelf() && TrondolGameplayLoader::BolehTampil(*panel, motor))
                return true;
    return false;
}

void TrondolManager::RefreshUI() {
    Transform* wadah = uiListContainer.get();
    if (!wadah) return;
    // Goes from the last child down, because destroyImmediate shortens the list at once and a
    // rising index would skip every other row.
    for (size_t i = wadah->childCount(); i-- > 0;) destroyImmediate(&wadah->getChild(i)->gameObject());
    GameObject* templat = uiItemPrefab.get();
    if (!templat) return;
    Ref<TrondolManager> self = this;
    if (AdaPartMati()) {
        GameObject* baris = instantiate(*templat, wadah);
        baris->setName("PasangSemua");
        baris->setActive(true);
        // This row carries a fixed caption and no part name, so the name tidier is switched off on
        // it.
        if (auto* b = baris->getComponent<ZupBarisTrondol>()) b->setEnabled(false);
        if (auto* item = baris->getComponent<TrondolUIItem>()) {
            if (Text* t = item->partNameText.get()) t->setText(ZupBahasa::T("PASANG SEMUA PART"));
            if (Button* tombol = item->restoreButton.get()) {
                // The clone may bring the template's handler along; it is removed so that a click
                // means only "put all back".
                tombol->onClick().removeAllListeners();
                tombol->onClick().addListener([self] {
                    if (TrondolManager* m = self.get()) m->PasangSemua();
                });
            }
        }
    }
    // Rows follow the list's order, so the panel taken off last stands at the bottom.
    for (const auto& id : hiddenPartsList) {
        GameObject* baris = instantiate(*templat, wadah);
        baris->setName("Baris_" + id);
        baris->setActive(true);
        if (auto* item = baris->getComponent<TrondolUIItem>()) item->Setup(id, this);
    }
}

void TrondolManager::RestorePart(const std::string& id) {
    if (allPartsMap.count(id)) {
        SetPartVisibility(id, true);
        // Reads the panels back instead of trusting the call above. With a shared id one panel
        // that stayed dark is enough for the notice; the id leaves the list all the same.
        bool masihMati = false;
        for (auto& p : allPartsMap[id])
            if (TrondolPart* panel = p.get(); panel && !panel->gameObject().activeSelf()) masihMati = true;
        if (masihMati)
            ZupSpanduk::Peringatan(ZupBahasa::T("Part ini striping, baru muncul kalau kamu pasang LIVERY-nya."), 4);
        Log::info(TAG + currentBikeID + " pasang lagi panel " + id);
    } else {
        Log::info(TAG + currentBikeID + " panel " + id + " tidak ada di motor, cuma entrinya yang dibuang");
    }
    hiddenPartsList.erase(std::remove(hiddenPartsList.begin(), hiddenPartsList.end(), id), hiddenPartsList.end());
    SaveState();
    RefreshUI();
}

void TrondolManager::PasangSemua() {
    MotorModManager* motor = motorSaatIni();
    // Walks every panel on the bike and not just the listed ids, so those that are off without an
    // entry are offered back as well.
    for (auto& [id, daftar] : allPartsMap)
        for (auto& p : daftar) TrondolOtomatis::NyalakanPart(p.get(), motor);
    // Copied before clearing, because the loader is told below which ids to drop from its own
    // record.
    const std::vector<std::string> tadi = hiddenPartsList;
    hiddenPartsList.clear();
    SaveState();
    if (TrondolGameplayLoader* l = _currentLoader.get()) l->KurangiHidden(tadi);
    Log::info(TAG + currentBikeID + " semua part dipasang lagi (" + std::to_string(tadi.size()) + ")");
    ZupSpanduk::Peringatan(ZupBahasa::T("Semua part udah dipasang lagi."), 3);
    RefreshUI();
}

// Swaps the edited bike without leaving the mode. Saving comes first, while path and list still
// belong to the old bike, and unfreezing must come before FreezeMotor, which empties the records
// of what to give back. The pivot and the orbit are then taken anew for the new bike.
void TrondolManager::ReinitializeForCurrentMotor(TrondolGameplayLoader* baru) {
    Log::info(TAG + "ganti motor " + currentBikeID + " -> " + (baru ? baru->bikeID : std::string("?")));
    SaveState();
    UnfreezeMotor();
    _currentLoader = baru;
    FreezeMotor();
    InitializeMotorData();
    CacheMotorPivot();
    InitOrbitFromCurrentCamera();
}

void TrondolManager::FreezeMotor() {
    _disabledMotorBehaviours.clear();
    _kinematicRigidbodies.clear();
    TrondolGameplayLoader* l = _currentLoader ? _currentLoader.get() : GetLocalLoader();
    if (!l) return;
    for (Behaviour* b : l->getComponentsInChildren<Behaviour>(true)) {
        // Components that were already off are not recorded, so unfreezing cannot switch on
        // something that was off before.
        if (b == this || !b->enabled() || !namaDiBekukan(b->typeName())) continue;
        b->setEnabled(false);
        _disabledMotorBehaviours.emplace_back(b);
    }
    for (RideBody* rb : l->getComponentsInChildren<RideBody>(true)) {
        // The old kinematic flag is kept with each body, since some may have been kinematic
        // already. The speeds are dropped and not stored.
        _kinematicRigidbodies.emplace_back(rb, rb->isKinematic());
        rb->setVelocity({});
        rb->setAngularVelocity({});
        rb->setKinematic(true);
    }
    if (!_disabledMotorBehaviours.empty() || !_kinematicRigidbodies.empty()) {
        std::string nama;
        for (auto& b : _disabledMotorBehaviours)
            if (Behaviour* x = b.get(); x && nama.find(x->typeName()) == std::string::npos) nama += " " + x->typeName();
        Log::info(TAG + "motor dibekukan: " + std::to_string(_disabledMotorBehaviours.size()) + " komponen," + nama +
                  ", " + std::to_string(_kinematicRigidbodies.size()) + " rigidbody");
    }
}

// Entries whose object has gone meanwhile are skipped. The lists end empty, so a second call
// changes nothing.
void TrondolManager::UnfreezeMotor() {
    for (auto& b : _disabledMotorBehaviours)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    for (auto& [rb, lama] : _kinematicRigidbodies)
        if (RideBody* x = rb.get()) x->setKinematic(lama);
    _disabledMotorBehaviours.clear();
    _kinematicRigidbodies.clear();
}

void TrondolManager::FreezeCameraSideEffects() {
    _disabledCameraScripts.clear();
    _disabledAnimators.clear();
    Camera* c = cam.get();
    std::vector<Behaviour*> calon;
    if (c) {
        for (Behaviour* b : c->gameObject().getComponents<Behaviour>()) calon.push_back(b);
        if (Transform* induk = c->transform().parent())
            for (Behaviour* b : induk->gameObject().getComponentsInChildren<Behaviour>(true)) calon.push_back(b);
    }
    // Free cameras elsewhere in the scene are taken too, but a GarageCamera counts only on the
    // camera itself or under its parent.
    for (Behaviour* b : findObjectsOfType<Behaviour>(true))
        if (kameraSampingan(b->typeName()) && b->typeName() != "GarageCamera") calon.push_back(b);
    for (Behaviour* b : calon) {
        if (b == this || !b->enabled() || !kameraSampingan(b->typeName())) continue;
        if (std::any_of(_disabledCameraScripts.begin(), _disabledCameraScripts.end(),
                        [&](const Ref<Behaviour>& r) { return r.get() == b; }))
            continue;
        b->setEnabled(false);
        _disabledCameraScripts.emplace_back(b);
    }
    // Animators are not among the side-effect names, so the one on the camera's own object is
    // handled apart; those on other objects keep running.
    if (c)
        for (Behaviour* b : c->gameObject().getComponents<Behaviour>())
            if (b->typeName() == "Animator" && b->enabled()) {
                b->setEnabled(false);
                _disabledAnimators.emplace_back(b);
            }
    std::string nama;
    for (auto& b : _disabledCameraScripts)
        if (Behaviour* x = b.get()) nama += " " + x->typeName();
    Log::info(TAG + "efek kamera dibekukan: " +
              std::to_string(_disabledCameraScripts.size() + _disabledAnimators.size()) + nama + " (kamera " +
              (c ? c->gameObject().name() : std::string("-")) + ")");
}

void TrondolManager::UnfreezeCameraSideEffects() {
    for (auto& b : _disabledCameraScripts)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    for (auto& b : _disabledAnimators)
        if (Behaviour* x = b.get()) x->setEnabled(true);
    _disabledCameraScripts.clear();
    _disabledAnimators.clear();
}

}  // namespace zup::game

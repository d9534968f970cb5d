/*
 * Answers whose bike or view an object is, and hides the rider's head area for the handlebar view.
 * The ownership tests all rest on the BikeNetView found for an object and on the room hook of
 * GameplayManager, and they lean towards "local": no room, no view or a view id of 0 never makes
 * an object another player's. The head hiding keeps its own record per rider, so hiding and
 * showing must come in pairs for the same object.
 */
#include "game/camera/CameraServices.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "game/ride/BikeAI.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

BikeNetView* viewOf(const GameObject& object) { return BikeNetView::of(object); }

// Renderers switched off per rider object, by instance id.
std::unordered_map<int, std::vector<Ref<MeshRenderer>>>& disembunyikan() {
    static std::unordered_map<int, std::vector<Ref<MeshRenderer>>> m;
    return m;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t = suffix;
    // The length test comes first because the subtraction would wrap around for a name shorter
    // than the suffix. "Budi_Mata" has 9 characters and "_Mata" 5, so the comparison starts at 4.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool wadahKepala(const std::string& nama) {
    static const char* wadah[] = {"Wadah_Atasan", "Wadah_Muka", "Wadah_Topi", "Wadah_Rambut", "Wadah_Helm", "Wadah_Kacamata"};
    for (const char* w : wadah)
        if (nama == w) return true;
    return false;
}

bool badanKepala(const std::string& nama) {
    static const char* akhir[] = {"_Badan", "_Kepala", "_Mata", "_Leher", "_Perut", "_Pinggul"};
    for (const char* a : akhir)
        if (endsWith(nama, a)) return true;
    return false;
}

bool diBawahWadah(Transform& t, Transform& root) {
    // Starts at the object itself and stops before the rider's root, so the root's own name is
    // never tested and containers above it do not count.
    for (Transform* p = &t; p && p != &root; p = p->parent())
        if (wadahKepala(p->gameObject().name())) return true;
    return false;
}

}  // namespace

bool CameraServices::diRoom() {
    const auto& k = GameplayManager::kait();
    return k.diRoom && k.diRoom();
}

// Not the opposite of viewLokalAda: for an object without a view both are false. A view with id 0
// counts as local even when isMine says no.
bool CameraServices::viewOrangLain(const GameObject& object) {
    const BikeNetView* v = viewOf(object);
    return v && v->viewId() > 0 && !v->isMine();
}

bool CameraServices::viewLokalAda(const GameObject& object) {
    const BikeNetView* v = viewOf(object);
    return v && (v->viewId() == 0 || v->isMine());
}

bool CameraServices::motorLokal(const GameObject& object) {
    if (!diRoom()) return true;
    return !viewOrangLain(object);
}

RodalajuBikeController* CameraServices::ResolveLocalBike() {
    if (GameplayManager* gm = GameplayManager::Instance.get()) {
        // A spawned bike without a controller does not end the search; the tagged bikes are tried
        // next, and null is returned when none of them has one.
        if (GameObject* m = gm->playerMotorObject.get())
            if (auto* c = m->getComponentInChildren<RodalajuBikeController>()) return c;
    }
    for (GameObject* go : GameObject::findGameObjectsWithTag(GameplayManager::TAG_MOTOR)) {
        if (viewOrangLain(*go)) continue;
        if (auto* c = go->getComponentInChildren<RodalajuBikeController>()) return c;
    }
    return nullptr;
}

bool CameraServices::MotorPemain(const GameObject* object) {
    if (!object) return false;
    // An AI rider's bike is not the player's, but the autopilot riding the player's own bike
    // (tagged as it) leaves it the player's: its crash is followed as any other.
    if (object->getComponentInParent<BikeAI>(true) && !object->transform().root().gameObject().compareTag(GameplayManager::TAG_MOTOR))
        return false;
    if (!diRoom()) return true;
    return !viewOrangLain(*object);
}

// Clears the three look hooks only; the ragdoll events and the record of hidden renderers stay as
// they are.
void CameraServices::reset() {
    SetHideForFpv = nullptr;
    CariAvatarUtama = nullptr;
    DummyRider = nullptr;
}

Event<GameObject&, GameObject&>& RagdollEvents::onRagdollActivated() {
    static Event<GameObject&, GameObject&> e;
    return e;
}

Event<GameObject&>& RagdollEvents::onBikeReEnabled() {
    static Event<GameObject&> e;
    return e;
}

// The record's entry for the rider is the hidden state itself, so asking twice for the same state
// does nothing. The entry is made even if no renderer matches, which still counts as hidden.
void SembunyikanKepalaFpv(GameObject& rider, bool hide) {
    auto& semua = disembunyikan();
    const int id = rider.instanceId();
    const bool tersembunyi = semua.count(id) > 0;
    if (hide == tersembunyi) return;
    if (!hide) {
        for (auto& r : semua[id])
            if (MeshRenderer* m = r.get()) m->enabled = true;
        semua.erase(id);
        return;
    }
    std::vector<Ref<MeshRenderer>>& daftar = semua[id];
    for (MeshRenderer* m : rider.getComponentsInChildren<MeshRenderer>(true)) {
        // A renderer that is already off is not recorded; otherwise showing the head again would
        // switch on something that was hidden for another reason.
        if (!m->enabled) continue;
        const std::string& nama = m->gameObject().name();
        if (!diBawahWadah(m->transform(), rider.transform()) && !badanKepala(nama)) continue;
        m->enabled = false;
        daftar.push_back(m);
    }
}

}  // namespace zup::game

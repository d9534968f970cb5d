#include "game/netsync/BalapKlonAman.h"

#include <array>
#include <string_view>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/ColliderPartAman.h"
#include "game/mount/BikeInteraction.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace zup::game {

// The network side, loaders that read the player's saved setup, the input reader and the
// bike hub (with the walking push that hangs on it).
bool BalapKlonAman::BukanUntukAI(const std::string& tipe) {
    static constexpr std::array<std::string_view, 5> persis = {"BikeInputProvider", "BikeInteraction", "TuntunMotor",
                                                                "BikeNetView", "BikeNetworkSetup"};
    for (std::string_view p : persis)
        if (tipe == p) return true;
    return tipe.ends_with("Loader") || tipe.ends_with("NetworkSync") || tipe.ends_with("NetView") ||
           tipe.starts_with("Net") || tipe.ends_with("SyncView");
}

void BalapKlonAman::LepasTandaPemain(GameObject& go) {
    if (go.tag() == "PlayerMotor" || go.tag() == "Player") go.setTag("Untagged");
    for (size_t i = 0; i < go.transform().childCount(); ++i) LepasTandaPemain(go.transform().getChild(i)->gameObject());
}

BalapKait& BalapKait::kait() {
    static BalapKait k;
    return k;
}

std::optional<PembalapAIDaftar> PembalapAIDaftar::Muat() {
    if (BalapKait::kait().muatDaftar) return BalapKait::kait().muatDaftar();
    return std::nullopt;
}

bool BalapKait::AdaDirektur() { return BalapKait::kait().adaDirektur && BalapKait::kait().adaDirektur(); }

void BalapKait::LepasBeku(RodalajuBikeController* c, RideBody* rb) {
    if (!rb && c) rb = c->bikeReferences.BikeRb.get();
    // The part colliders are made safe before the body turns dynamic.
    if (rb) ColliderPartAman::SebelumDinamis(rb);
    if (c) {
        c->SetPhysicsFrozen(false);
    } else if (rb) {
        rb->setKinematic(false);
    }
}

BalapKlonAman::Hasil BalapKlonAman::Buat(const GameObject& templat, const Vector3& pos, const Quaternion& rot,
                                        const std::string& nama) {
    if (BalapKait::kait().buat) return BalapKait::kait().buat(templat, pos, rot, nama);
    Hasil h;
    // Built under an inactive holder, so nothing of the copy wakes before it is stripped.
    GameObject* tahan = GameObject::create("AI_tahan");
    tahan->setActive(false);
    GameObject* go = instantiate(templat, pos, rot, &tahan->transform());
    if (!go) {
        destroyImmediate(tahan);
        return h;
    }
    go->setName("AI_" + nama);
    h.bike = go->getComponentInChildren<RodalajuBikeController>(true);
    if (!h.bike) {
        destroyImmediate(tahan);
        return h;
    }
    h.go = go;
    if (BikeInteraction* bi = go->getComponentInChildren<BikeInteraction>(true)) {
        for (const Ref<GameObject>* m : {&bi->sideStandModel, &bi->centerStandModel, &bi->standModel, &bi->karpetModel})
            if (GameObject* g = m->get()) g->setActive(false);
        h.riderObj = bi->dummyMannequin;
        if (!h.riderObj && BikeInteraction::kait.pengendaraRig) h.riderObj = BikeInteraction::kait.pengendaraRig(*go);
    }
    if (!h.riderObj)
        if (Transform* t = go->transform().findDeep("Dummy_Mannequin")) h.riderObj = &t->gameObject();
    // Components that need another go after it: a few passes.
    for (int pass = 0; pass < 3; ++pass) {
        bool sisa = false;
        for (Component* c : go->getComponentsInChildren<Component>(true)) {
            if (!BukanUntukAI(c->typeName())) continue;
            if (destroyImmediate(c))
                ++h.dibuang;
            else
                sisa = true;
        }
        if (!sisa) break;
    }
    LepasTandaPemain(*go);
    // The clone's rider is nobody's own: the player's pose buttons stay with his rider.
    for (BikerPoseSystem* p : go->getComponentsInChildren<BikerPoseSystem>(true)) p->bukanPemain = true;
    if (GameObject* r = h.riderObj.get()) {
        r->setActive(true);
        if (auto* a = r->getComponentInChildren<AvatarCustomizer>(true)) {
            a->lewatiMuatSimpanan = true;
            h.rider = a;
        }
    }
    return h;
}

void BalapKlonAman::Aktifkan(Hasil& h) {
    GameObject* go = h.go.get();
    if (!go) return;
    Transform* tahan = go->transform().parent();
    go->transform().setParent(nullptr, true);
    if (tahan && tahan->gameObject().name() == "AI_tahan") destroy(&tahan->gameObject());
    go->setActive(true);
    RodalajuBikeController* c = h.bike.get();
    if (!c) return;
    c->setEnabled(true);
    c->StartBike();
    c->SetEngineAudioOn(true);
    c->SetPhysicsFrozen(true);
}

void BalapKlonAman::Pakaikan(Hasil& h, const PembalapAIDaftar::Profil& p) {
    if (BalapKait::kait().pakaikan) {
        BalapKait::kait().pakaikan(h, p);
        return;
    }
    // Looks come with the races' roster; a profile is only a name until then.
    Log::info("[Balap] " + (h.go ? h.go->name() : std::string("-")) + " memakai profil " + p.nama);
}

}  // namespace zup::game

// Passengers in a crash: the bike's crash component throws the rider off; the
// seated passengers fly off with him as ragdolls that meet the ground but not
// the wreck, the rider or each other, and sit again once the bike is back.
#include <string>

#include "game/pillion/BoncenganIK.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/pillion/BoncenganRagdoll.h"
#include "game/pose/RagdollActivator.h"
#include "game/ride/RideBody.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

constexpr const char* kTag = "[BoncenganKursi] ";

// Appends to the list without clearing it, so SaatJatuh can gather the colliders of several roots
// in one vector; a null object adds nothing.
void koliderDi(GameObject* go, bool termasukMati, std::vector<ColliderComponent*>& out) {
    if (!go) return;
    for (ColliderComponent* c : go->getComponentsInChildren<ColliderComponent>(termasukMati)) out.push_back(c);
}

}  // namespace

BoncenganRagdoll* BoncenganKursi::Ragdoll(int i) const {
    return i >= 0 && i < JUMLAH ? _ragdoll[size_t(i)].get() : nullptr;
}

// The crash component is held as a plain Component, so each use casts it back; the result is null
// while nothing is hooked, and callers have to test it.
RagdollActivator* BoncenganKursi::crash() const { return dynamic_cast<RagdollActivator*>(_ra.get()); }

void BoncenganKursi::KaitJatuh() {
    // A set _ra means the events are already hooked, so a repeated call cannot subscribe the
    // handlers twice.
    if (_ra || _garasi || Remote() || !BoncenganRagdoll::FITUR_AKTIF) return;
    RagdollActivator* ra = getComponentInChildren<RagdollActivator>(true);
    if (!ra) ra = getComponentInParent<RagdollActivator>(true);
    if (!ra) return;
    _ra = static_cast<Component*>(ra);
    // The handlers capture a Ref rather than the bare pointer and test it on every call, so an
    // event raised after this component is gone does nothing.
    Ref<BoncenganKursi> self = this;
    _aksiJatuh = ra->onRagdollActivated.add([self] {
        if (BoncenganKursi* k = self.get()) k->SaatJatuh();
    });
    _aksiBangkit = ra->onBikeReEnabled.add([self] {
        if (BoncenganKursi* k = self.get()) k->SaatBangkit();
    });
}

// The handlers are removed only while the crash component still exists, but the tokens and _ra are
// cleared either way, which lets KaitJatuh hook again later.
void BoncenganKursi::LepasKaitJatuh() {
    if (RagdollActivator* ra = crash()) {
        ra->onRagdollActivated.remove(_aksiJatuh);
        ra->onBikeReEnabled.remove(_aksiBangkit);
    }
    _aksiJatuh = {};
    _aksiBangkit = {};
    _ra = nullptr;
}

std::optional<BoncenganKursi::CacheRenderer> BoncenganKursi::AmbilCacheRenderer() const {
    const RagdollActivator* ra = crash();
    if (!ra) return std::nullopt;
    CacheRenderer c;
    c.pemilik = ra->cachedRendererOwners();
    c.renderer = ra->cachedRenderers();
    c.nyala = ra->cachedRendererEnabled();
    return c;
}

void BoncenganKursi::TampilkanLagi(GameObject& figur, const std::optional<CacheRenderer>& cache) {
    const Transform& akar = figur.transform();
    // The three lists are parallel, one index per renderer, so they are used only when their
    // lengths agree. Each renderer under the figure then gets back its state from before the
    // crash, and one that was off stays off. Without usable lists, the fallback below switches on
    // every renderer the search finds.
    if (cache && cache->pemilik.size() == cache->renderer.size() && cache->renderer.size() == cache->nyala.size()) {
        for (size_t i = 0; i < cache->renderer.size(); ++i) {
            // A renderer whose owner is gone is not read.
            Component* p = cache->pemilik[i].get();
            if (!p || !cache->renderer[i]) continue;
            if (&p->transform() != &akar && !p->transform().isChildOf(akar)) continue;
            cache->renderer[i]->enabled = cache->nyala[i];
        }
        return;
    }
    for (MeshRenderer* r : figur.getComponentsInChildren<MeshRenderer>(false)) r->enabled = true;
    for (SkinnedMeshRenderer* r : figur.getComponentsInChildren<SkinnedMeshRenderer>(false)) r->enabled = true;
}

void BoncenganKursi::SaatJatuh() {
    Transform* dasar = _mount.get();
    if (!BoncenganRagdoll::FITUR_AKTIF || _garasi || Remote() || !dasar) return;
    // 1.
    _jatuh = true;
    SembunyikanTombol();
    // 2. The bike's speed, unless the crash froze it.
    Vector3 v;
    std::vector<ColliderComponent*> abaikan;
    if (RideBody* rb = dasar->gameObject().getComponentInParent<RideBody>()) {
        // A kinematic body leaves v at zero, which makes the rider's ragdoll supply the speed
        // further down.
        if (!rb->isKinematic()) v = rb->velocity();
        koliderDi(&rb->gameObject(), false, abaikan);
    } else if (Rigidbody* b = dasar->gameObject().getComponentInParent<Rigidbody>()) {
        if (!b->body().isKinematic()) v = b->body().velocity();
        koliderDi(&b->gameObject(), false, abaikan);
    }
    // The wreck stands in for the hidden bike: the passengers pass through it too.
    RagdollActivator* ra = crash();
    if (ra) koliderDi(ra->bikeRagdollInstance.get(), false, abaikan);
    // 3. The rider's ragdoll gives the speed and the layer.
    int layer = -1;
    if (GameObject* rider = ra ? ra->characterRagdollInstance.get() : nullptr) {
        if (Rigidbody* b = rider->getComponentInChildren<Rigidbody>()) {
            // The limit is on the squared length, so it means a speed of 0.1: a bike at 0.05 gives
            // 0.0025 and takes the rider's velocity, one at 0.2 gives 0.04 and keeps its own.
            if (v.sqrMagnitude() < 0.01f) v = b->body().velocity();
            layer = b->gameObject().layer();
        }
        koliderDi(rider, true, abaikan);
    }
    // 4.
    const std::optional<CacheRenderer> cache = AmbilCacheRenderer();
    // 5.
    const Vector3 u = dasar->up(), r = dasar->right(), f = dasar->forward();
    Random& acak = Random::shared();
    int n = 0;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t k = size_t(i);
        GameObject* figur = _penumpang[k].get();
        // Empty seats and passengers who have already got off are left alone.
        if (!figur || _turun[k]) continue;
        if (BoncenganIK* ik = _ik[k].get()) ik->Matikan();
        const float du = acak.range(1.5f, 3.0f);
        const float dr = acak.range(-1.5f, 1.5f);
        const float df = acak.range(0.0f, 1.0f);
        // The push is relative to the seat base: always upward, to either side, and backward or
        // not at all. Draws of 2, -1 and 0.5 give two up, one to the left and half a unit back.
        const Vector3 dorong = u * du + r * dr - f * df;
        BoncenganRagdoll* rag = BoncenganRagdoll::Lempar(figur, v, dorong, layer);
        // A figure that could not be thrown gets no ragdoll entry, so it is not counted here and
        // SaatBangkit passes over it.
        if (!rag) continue;
        _ragdoll[k] = rag;
        TampilkanLagi(*figur, cache);
        rag->AbaikanTabrakan(abaikan);
        ++n;
    }
    // 6.
    for (int i = 0; i < JUMLAH; ++i)
        for (int j = i + 1; j < JUMLAH; ++j) {
            // Starting j at i + 1 handles each pair once, six pairs for four seats, and never sets
            // a ragdoll against itself.
            BoncenganRagdoll* a = _ragdoll[size_t(i)].get();
            BoncenganRagdoll* b = _ragdoll[size_t(j)].get();
            if (a && b) a->AbaikanTabrakan(b->DaftarKolider());
        }
    // 7.
    if (n > 0) {
        SegarkanBarang();
        Log::info(std::string(kTag) + "💥 " + std::to_string(n) + " penumpang terlempar.");
    }
}

void BoncenganKursi::SaatBangkit() {
    _jatuh = false;
    int n = 0;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t k = size_t(i);
        BoncenganRagdoll* rag = _ragdoll[k].get();
        if (!rag) continue;
        // The ragdoll is undone and its entry dropped before Dudukkan seats the figure.
        rag->Pulihkan();
        _ragdoll[k] = nullptr;
        // A ragdoll is taken apart even if its passenger has since gone or is marked as off the
        // bike; only the seating is skipped.
        if (_penumpang[k] && !_turun[k]) {
            Dudukkan(i);
            ++n;
        }
    }
    if (n > 0) Log::info(std::string(kTag) + _motorID + " bangkit: " + std::to_string(n) + " penumpang duduk lagi.");
    SegarkanBarang();
    SegarkanIK();
    if (_terapkanSetelahBangkit) {
        // The flag is cleared before the call, so a request set again during Terapkan is kept for
        // the next recovery.
        _terapkanSetelahBangkit = false;
        Terapkan();
    }
}

}  // namespace zup::game

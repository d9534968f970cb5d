/*
 * Swaps a bike's headlight between its stock look and that of a fitted BiledModif. Ambil and Lepas
 * both end in Terapkan, which undoes the previous hiding before it applies the new state, so
 * calling it with null means stock. The stock rings and lens are recorded once, and _ekstra holds
 * the meshes that were hidden by name.
 */
#include "game/lights/BiledBawaan.h"

#include <algorithm>

#include "game/catalogue/MotorModManager.h"
#include "game/lights/BiledModif.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void BiledBawaan::Siapkan() {
    // The record has to be taken before Terapkan first overwrites the animator's fields; a later
    // run would store a part's rings as the stock ones.
    if (_siap) return;
    _siap = true;
    _anim = gameObject().getComponentInChildren<LampuDepanAnimator>(true);
    if (LampuDepanAnimator* a = _anim.get()) {
        _cincinKiri0 = a->kiri.cincin;
        _lensaKiri0 = a->kiri.lensa;
        _cincinKanan0 = a->kanan.cincin;
        _lensaKanan0 = a->kanan.lensa;
    }
}

void BiledBawaan::Ambil(BiledModif* part) {
    Siapkan();
    _pemilik = part;
    Terapkan(part);
}

void BiledBawaan::Lepas(BiledModif* part) {
    // A part displaced by a later one stops here, so removing it leaves the current owner's
    // headlight alone.
    if (!part || _pemilik.get() != part) return;
    _pemilik = nullptr;
    Terapkan(nullptr);
}

void BiledBawaan::Terapkan(BiledModif* p) {
    // The old owner's meshes come back first, because SembunyiNama skips disabled renderers and
    // would not record them for the new owner.
    for (const auto& r : _ekstra)
        if (MeshRenderer* m = r.get()) m->enabled = true;
    _ekstra.clear();
    const bool kiri = p && p->gantiKiri;
    const bool kanan = p && p->gantiKanan;
    if (kiri) SembunyiNama(p->bawaanKiri);
    if (kanan) SembunyiNama(p->bawaanKanan);
    if (kiri && kanan) SembunyiNama(p->bawaanDuaSisi);
    Tampil(_cincinKiri0, _lensaKiri0, !kiri);
    Tampil(_cincinKanan0, _lensaKanan0, !kanan);
    Lapor(p, kiri, kanan);
    LampuDepanAnimator* a = _anim.get();
    if (!a) return;
    a->MatiinSemua();
    a->kiri.cincin = kiri ? p->cincinKiri : _cincinKiri0;
    a->kiri.lensa = kiri ? p->lensaKiri : _lensaKiri0;
    a->kanan.cincin = kanan ? p->cincinKanan : _cincinKanan0;
    a->kanan.lensa = kanan ? p->lensaKanan : _lensaKanan0;
}

// Who owns the headlight now; a bike going away puts nothing back worth telling.
void BiledBawaan::Lapor(const BiledModif* p, bool kiri, bool kanan) const {
    if (gameObject().isDestroyPending()) return;
    const MotorModManager* mm = getComponent<MotorModManager>();
    const std::string motor = mm && !mm->motorIDString.empty() ? mm->motorIDString : gameObject().name();
    if (!p) {
        Log::info("[Biled] " + motor + ": lampu depan bawaan");
        return;
    }
    Log::info("[Biled] " + motor + ": lampu depan dari " + p->gameObject().name() + " (ganti" + (kiri ? " kiri" : "") +
              (kanan ? " kanan" : "") + ")");
}

void BiledBawaan::SembunyiNama(const std::vector<std::string>& nama) {
    if (nama.empty()) return;
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        // Only meshes switched off by this call enter _ekstra, so one that was already off is not
        // turned on by the undo.
        if (!r->enabled) continue;
        if (std::find(nama.begin(), nama.end(), r->gameObject().name()) == nama.end()) continue;
        if (r->getComponentInParent<BiledModif>(true)) continue;  // a part's own mesh
        r->enabled = false;
        _ekstra.emplace_back(r);
    }
}

void BiledBawaan::Tampil(const std::vector<Ref<MeshRenderer>>& cincin, const Ref<MeshRenderer>& lensa, bool nyala) {
    for (const auto& c : cincin)
        if (MeshRenderer* m = c.get(); m && m->enabled != nyala) m->enabled = nyala;
    if (MeshRenderer* m = lensa.get(); m && m->enabled != nyala) m->enabled = nyala;
}

}  // namespace zup::game

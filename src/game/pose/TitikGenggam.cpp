/*
 * Computes a world offset for each hand that the riding animation can add to its hand targets.
 * Enabling the component registers it with the BikerAnimationController on the same object, and
 * Koreksi then works on demand: Siapkan finds the hand bones and their local grip points once,
 * PerbaruiKeadaan refreshes the skeleton scale and body thickness at most every half second, and
 * both parts are turned by the target's rotation and summed. The two hands share the cached scale,
 * thickness and timers.
 */
#include "game/pose/TitikGenggam.h"

#include <string_view>

#include "game/pose/BikerAnimationController.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/PustakaPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {
bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void TitikGenggam::onEnable() {
    if (!pustaka) pustaka = PustakaPose::Muat();
    if (!_bac) _bac = getComponent<BikerAnimationController>();
    if (_bac) _bac->titikGenggam = this;
    _cekBerikut = 0;
}

void TitikGenggam::onDisable() {
    // The link is cleared only while it still points here, so another instance that registered
    // later keeps its place.
    if (_bac && _bac->titikGenggam.get() == this) _bac->titikGenggam = nullptr;
}

Vector3 TitikGenggam::HitungGrip(const Transform& tangan, float faktor) {
    Vector3 jumlah;
    int n = 0;
    for (size_t i = 0; i < tangan.childCount(); ++i) {
        const Transform* c = tangan.getChild(i);
        const std::string& nama = c->gameObject().name();
        // Matching the end of the name lets the bones carry any prefix. Missing roots are left out
        // of the mean: two found at z 0.08 and 0.10 with factor 0.6 give 0.054, and none at all
        // gives zero, the hand bone's own origin.
        if (endsWith(nama, "Index1") || endsWith(nama, "Middle1") || endsWith(nama, "Ring1") || endsWith(nama, "Pinky1")) {
            jumlah += c->localPosition();
            ++n;
        }
    }
    return n ? jumlah / static_cast<float>(n) * faktor : Vector3{};
}

bool TitikGenggam::Siapkan() {
    if (_siap) return true;
    if (_gagal) return false;
    BikerRigReferences* refs = getComponent<BikerRigReferences>();
    if (!refs) refs = getComponentInChildren<BikerRigReferences>(true);
    if (refs && refs->LeftHandRig && refs->RightHandRig && refs->LeftHandRig->tip && refs->RightHandRig->tip) {
        _tanganKiri = refs->LeftHandRig->tip;
        _tanganKanan = refs->RightHandRig->tip;
        const float maju = pustaka ? pustaka->majuGenggam : 0.6f;
        _gripKiri = HitungGrip(*_tanganKiri, maju);
        _gripKanan = HitungGrip(*_tanganKanan, maju);
        _kerangka = nullptr;
        // The parent of the hips bone is read as the holder of the skeleton's scale. With no such
        // ancestor it stays null and the scale counts as 1.
        for (Transform* t = _tanganKiri.get(); t; t = t->parent()) {
            if (endsWith(t->gameObject().name(), "Hips")) {
                _kerangka = t->parent();
                break;
            }
        }
        _siap = true;
        return true;
    }
    // A failed search is remembered, so later calls return at once without looking again.
    _gagal = true;
    return false;
}

void TitikGenggam::CariBadan() {
    _cariSmrBerikut = Time::unscaledTime() + 2;
    for (SkinnedMeshRenderer* r : getComponentsInChildren<SkinnedMeshRenderer>(false)) {
        if (!r->isRendering() || !r->mesh) continue;
        if (r->mesh->blendShapeIndex("Gemuk") >= 0 || r->mesh->blendShapeIndex("Lengan_Besar") >= 0) {
            _smr = r;
            return;
        }
    }
}

void TitikGenggam::PerbaruiKeadaan() {
    if (Time::unscaledTime() < _cekBerikut) return;
    _cekBerikut = Time::unscaledTime() + 0.5f;
    float acuan = pustaka ? pustaka->skalaKerangkaAcuan : 1.0f;
    if (acuan <= 0.0001f) acuan = 1;
    // The floor of 0.1 keeps the 1 / _k in Koreksi finite.
    _k = _kerangka ? std::max(_kerangka->localScale().x / acuan, 0.1f) : 1.0f;
    _tebal = 0;
    if (!pustaka || (pustaka->tebalPerGemuk <= 0 && pustaka->tebalPerLengan <= 0)) return;
    // Blend shape indices belong to one mesh, so they are looked up again whenever the renderer's
    // mesh changes. The search for a renderer itself runs at most every two seconds.
    if (!_smr || !_smr->mesh || _smr->mesh.get() != _mesh) {
        if (!_smr && Time::unscaledTime() >= _cariSmrBerikut) CariBadan();
        _mesh = _smr ? _smr->mesh.get() : nullptr;
        _iGemuk = _mesh ? _mesh->blendShapeIndex("Gemuk") : -1;
        _iLengan = _mesh ? _mesh->blendShapeIndex("Lengan_Besar") : -1;
    }
    if (!_smr) return;
    if (_iGemuk >= 0) _tebal += _smr->blendShapeWeight(_iGemuk) / 100 * pustaka->tebalPerGemuk;
    if (_iLengan >= 0) _tebal += _smr->blendShapeWeight(_iLengan) / 100 * pustaka->tebalPerLengan;
}

Vector3 TitikGenggam::Koreksi(bool kiri, const Quaternion& rot) {
    if (!pustaka || !pustaka->koreksiGenggam || !Siapkan()) return {};
    PerbaruiKeadaan();
    Transform* tangan = kiri ? _tanganKiri.get() : _tanganKanan.get();
    if (!tangan) return {};
    Vector3 hasil;
    if (std::fabs(_k - 1) > 0.0005f) {
        const Vector3 grip = kiri ? _gripKiri : _gripKanan;
        // Pulls the target back by the extra reach that scaling gave the palm. With _k 1.25, a
        // hand scale of 1.25 and a grip 0.1 from the wrist, the palm sits 0.125 away and the shift
        // is 0.1 * 1.25 * (1 - 0.8) = 0.025, which leaves the reach of 0.1 the grip has at the
        // reference scale.
        hasil = -(rot * (grip * (tangan->lossyScale().x * (1 - 1 / _k))));
    }
    const Vector3 arah = kiri ? pustaka->arahTebalKiri : pustaka->arahTebalKanan;
    if (_tebal > 0 && arah.sqrMagnitude() > 1e-6f) {
        const float len = arah.magnitude();
        const Vector3 unit = len <= 0.00001f ? Vector3{} : arah / len;
        hasil += rot * (unit * _tebal);
    }
    return hasil;
}

Vector3 TitikGenggam::PosisiGenggam(bool kiri) {
    if (!Siapkan()) return transform().position();
    Transform* tangan = kiri ? _tanganKiri.get() : _tanganKanan.get();
    if (!tangan) return transform().position();
    return tangan->transformPoint(kiri ? _gripKiri : _gripKanan);
}

}  // namespace zup::game

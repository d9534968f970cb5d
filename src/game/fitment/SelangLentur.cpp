// The hose model: ready test, registration, handles with their rings, the
// placement editor's and file's seams, and what a remote copy may not do.
#include "game/fitment/SelangLentur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/catalogue/FitmentPart.h"
#include "game/fitment/FitmentManager.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

// A base point whose hose reference is empty gets the turn-only label, since the free-base label
// needs a live hose to ask. Points 1 to 5 show their own index, so point 3 reads "Lekuk 3".
std::string SelangLenturTitik::NamaTitik() const {
    if (indeks == 0) {
        const SelangLentur* s = selang.get();
        return s && s->PangkalBebas() ? "Leher mesin" : "Pangkal (cuma putar)";
    }
    if (indeks == SelangLentur::I_KEPALA) return "Kepala";
    return "Lekuk " + std::to_string(indeks);
}

// The point marker decides first: a part that carries one gets its hose's answer even when that is
// false, and only parts without a marker are tested as a pipe root.
bool SelangLenturTitik::SelaluSimpan(const FitmentPart& p) {
    if (const auto* t = p.gameObject().getComponent<SelangLenturTitik>()) {
        const SelangLentur* s = t->selang.get();
        return s && s->IkutSimpan();
    }
    return SelangLentur::AkarSelaluSimpan(p);
}

std::string SelangLenturTitik::NamaTampil(const FitmentPart& p) {
    if (const auto* t = p.gameObject().getComponent<SelangLenturTitik>()) {
        if (const SelangLentur* s = t->selang.get()) return s->namaTampil + " \xC2\xB7 " + t->NamaTitik();
        return {};
    }
    if (const auto* s = p.gameObject().getComponent<SelangLentur>(); s && s->PartAkar() == &p)
        return s->namaTampil + " \xC2\xB7 1 PIPA";
    return {};
}

// The ring copies are dropped together with the sources they were made from, so the next
// BahanCincin call builds new ones. A hose that is already enabled gets back into the list only
// through onEnable.
void SelangLentur::BersihStatik() {
    s_semua.clear();
    s_mesh.clear();
    s_modeDibaca = false;
    s_modeUtuh = false;
    s_cincinPeg.reset();
    s_cincinPangkal.reset();
    s_sumberPeg.reset();
    s_sumberPangkal.reset();
}

FitmentPart* SelangLentur::PartTitik(int i) const {
    return i >= 0 && i < N_TITIK ? _fp[static_cast<size_t>(i)].get() : nullptr;
}

// Everything awake indexes by point must have exactly seven entries. The size tests are written as
// "greater than zero", which also turns down NaN.
bool SelangLentur::DataSah() const {
    if (titik.size() != N_TITIK) return false;
    for (const auto& t : titik)
        if (!t) return false;
    return posBawaan.size() == N_TITIK && rotBawaan.size() == N_TITIK && skalaBawaan > 0 && batasJarak > 0 &&
           panjangBawaan > 0;
}

// The instance id sits above the low 16 bits and the layer fills them: id 5, layer 2 gives 5 *
// 65536 + 2 = 327682. Going through uint32_t first keeps a negative id from spreading its sign
// into the top bits. onDestroy must build the same key that awake registered with.
uint64_t SelangLentur::Kunci(int lapis) const {
    return (static_cast<uint64_t>(static_cast<uint32_t>(gameObject().instanceId())) << 16) |
           (static_cast<uint64_t>(lapis) & 0xFFFF);
}

void SelangLentur::awake() {
    // Returning here leaves _siap false, and that flag makes lateUpdate, AturPegangan and the
    // editor hooks pass this hose by, so its authored mesh stays in place.
    if (!DataSah()) {
        Log::warning("[SelangLentur] '" + gameObject().name() +
                     "' datanya ga lengkap \xE2\x86\x92 selang bawaan (statis). Jalanin Tools \xE2\x86\x92 ZUP \xE2\x86\x92 "
                     "Selang Lentur \xE2\x80\x94 Pasang di Radiator.");
        return;
    }
    for (size_t i = 0; i < N_TITIK; ++i) {
        GameObject* g = titik[i].get();
        _fp[i] = g->getComponent<FitmentPart>();
        _mr[i] = g->getComponent<MeshRenderer>();
        _mf[i] = g->getComponent<MeshFilter>();
        if (MeshRenderer* r = _mr[i].get()) r->enabled = false;
    }
    // Needs _fp[0] from the loop above. An existing part on the root is reused, so the root does
    // not end up with two.
    if (Pipa() && _fp[0]) {
        FitmentPart* akar = gameObject().getComponent<FitmentPart>();
        if (!akar) akar = gameObject().addComponent<FitmentPart>();
        _fpAkar = akar;
    }
    // Remembered so that onDestroy can hand the filters their authored meshes back.
    if (MeshFilter* f = mfSelang.get()) _asliSelang = f->sharedMesh;
    _asliSarung.assign(mfSarung.size(), nullptr);
    _hSarung.assign(mfSarung.size(), Hasil{});
    _bersama.assign(mfSarung.size(), nullptr);
    for (size_t a = 0; a < mfSarung.size(); ++a) {
        MeshFilter* f = mfSarung[a].get();
        if (!f) continue;
        const SelangLenturBentuk::Lapis* l = bentuk ? bentuk->LapisSarung(static_cast<int>(a)) : nullptr;
        // A layer covering only part of a mesh is registered as shared, because other hoses may
        // bend other vertices of it. Its _asliSarung entry stays null, so onDestroy lets go of it
        // through Lepas instead of resetting the filter directly.
        if (l && l->Sebagian()) _bersama[a] = Daftar(*f, Kunci(static_cast<int>(a)));
        else _asliSarung[a] = f->sharedMesh;
    }
    // Gives 0 to 3 and spreads the idle checks of many hoses over four frames. With id 6 the
    // offset is 2, so lateUpdate checks on frames 2, 6, 10 and so on.
    _geserFrame = gameObject().instanceId() & 3;
    if (!badanTembus && !namaBadanTembus.empty())
        if (Transform* t = transform().root().findDeep(namaBadanTembus)) badanTembus = &t->gameObject();
    if (ikutKepala.empty())
        for (const std::string& n : namaIkutKepala)
            if (Transform* t = transform().findDeep(n)) ikutKepala.emplace_back(&t->gameObject());
    // The default line: base, the default bends, head.
    int k = 0;
    std::array<Vector3, N_TITIK> q{};
    // Packs the used points without gaps: with lekukBawaan 3 the points 0, 1, 2, 3 and 6 are taken
    // and k ends at 5.
    for (int i = 0; i < N_TITIK; ++i)
        if (i == 0 || i == I_KEPALA || (i <= lekukBawaan && i < I_KEPALA)) q[static_cast<size_t>(k++)] = posBawaan[static_cast<size_t>(i)];
    SelangLenturKurva::Bangun(q.data(), k, _kurvaB, rotBawaan[0] * Vector3::forward(),
                              rotBawaan[I_KEPALA] * Vector3::forward(), rotBawaan[0] * Vector3::up());
    _adaKurvaB = std::isfinite(_kurvaB.panjang) && _kurvaB.panjang > 0;
    // Stores each follower's pose relative to the end frame of the default curve, with scale left
    // out. An empty reference still adds an entry to all three lists, so their indices keep
    // matching ikutKepala.
    if (_adaKurvaB && !ikutKepala.empty()) {
        const Matrix4x4 ujung = BingkaiUjung(_kurvaB, 0).inverse();
        for (const auto& r : ikutKepala) {
            const Transform* t = r ? &r->transform() : nullptr;
            _ikutAsalPos.push_back(t ? t->localPosition() : Vector3{});
            _ikutAsalRot.push_back(t ? t->localRotation() : Quaternion::identity());
            _ikutRel.push_back(t ? ujung * KeLokal(t->parent()).inverse() *
                                       Matrix4x4::trs(t->localPosition(), t->localRotation(), Vector3::one())
                                 : Matrix4x4::identity());
        }
    }
    // Set last, because the other methods take it as proof that the caches and the default curve
    // have been handled.
    _siap = true;
}

// The hose joins the list even when it is not ready, which is why the loops over s_semua test
// _siap themselves. If the manager does not yet count the base part as local, the question is put
// off to the next lateUpdate.
void SelangLentur::onEnable() {
    if (std::find(s_semua.begin(), s_semua.end(), this) == s_semua.end()) s_semua.push_back(this);
    FitmentManager* fm = FitmentManager::Instance.get();
    if (!_siap || !fm || !fm->ModeAktif() || !_fp[0]) return;
    if (fm->PartLokal(_fp[0].get())) AturPegangan(true);
    else _cekLokal = true;
}

void SelangLentur::start() {}

// Asks the manager to refresh its local parts only when the first answer is no, then takes the
// second answer as final.
bool SelangLentur::cekLokalSekarang() {
    FitmentManager* fm = FitmentManager::Instance.get();
    FitmentPart* pangkal = _fp[0].get();
    if (!fm || !fm->ModeAktif() || !pangkal) return false;
    if (!fm->PartLokal(pangkal)) fm->SegarkanPartLokal();
    return fm->PartLokal(pangkal);
}

void SelangLentur::lateUpdate() {
    if (!_siap) return;
    if (_cekLokal) {
        _cekLokal = false;
        if (cekLokalSekarang()) AturPegangan(true);
    }
    if (_pegangan) {
        const FitmentManager* fm = FitmentManager::Instance.get();
        if (fm && fm->ModeAktif()) PerbaruiCincin();
        else AturPegangan(false);
    }
    // With handles showing, the hose is checked each frame so that dragging looks immediate;
    // otherwise one frame in four is enough.
    if (!_pegangan && (Time::frameCount() + _geserFrame) % 4 != 0) return;
    // Latches a root move, so that SebelumSimpan still learns of it if the root is back at its
    // default by then.
    if (_fpAkar && !_akarPernahUbah && AkarDiubah()) _akarPernahUbah = true;
    Periksa(false);
}

void SelangLentur::onDisable() {
    std::erase(s_semua, this);
    if (_pegangan) AturPegangan(false);
}

// The authored meshes go back on the filters before the generated ones are released, and shared
// layers are let go with the same keys awake used.
void SelangLentur::onDestroy() {
    std::erase(s_semua, this);
    if (MeshFilter* f = mfSelang.get(); f && _asliSelang) f->sharedMesh = _asliSelang;
    for (size_t a = 0; a < mfSarung.size() && a < _asliSarung.size(); ++a)
        if (MeshFilter* f = mfSarung[a].get(); f && _asliSarung[a]) f->sharedMesh = _asliSarung[a];
    for (size_t a = 0; a < _bersama.size(); ++a)
        if (_bersama[a]) Lepas(*_bersama[a], Kunci(static_cast<int>(a)), bentuk ? bentuk->LapisSarung(static_cast<int>(a)) : nullptr);
    _bersama.clear();
    // Generated meshes go with their last holder.
    _hSelang = {};
    _hSarung.clear();
    _meshTabung.reset();
    _meshPegangan.reset();
}

// The limits are on squared lengths, so 1e-10 means a difference of 0.00001 in position, angles or
// scale.
bool SelangLentur::AkarDiubah() const {
    const FitmentPart* p = _fpAkar.get();
    if (!p) return false;
    const Transform& t = p->transform();
    return (t.localPosition() - p->defaultPos).sqrMagnitude() >= 1e-10f ||
           (t.localEulerAngles() - p->defaultRot).sqrMagnitude() >= 1e-10f ||
           (t.localScale() - p->defaultScale).sqrMagnitude() >= 1e-10f;
}

void SelangLentur::AturPegangan(bool nyala) {
    if (!_siap) return;
    _pegangan = nyala;
    if (nyala) {
        Periksa(true);
        SiapinMeshPegangan();
    }
    // Runs in both directions, as it also hides the balls when handles are switched off.
    aturTampilPegangan();
}

void SelangLentur::aturTampilPegangan() {
    const bool utuh = PipaUtuh();
    for (int i = 0; i < N_TITIK; ++i) {
        const auto k = static_cast<size_t>(i);
        MeshRenderer* r = _mr[k].get();
        if (!r) continue;
        const bool mau = _pegangan && TitikNyala(i) && !utuh;
        // The renderer's own state is compared as well as the cached one, so a ball switched
        // elsewhere is put right on the next call.
        if (mau != _pegNyala[k] || mau != r->enabled) {
            r->enabled = mau;
            _pegNyala[k] = mau;
        }
    }
}

void SelangLentur::SiapinMeshPegangan() {
    float s = 1;
    if (GameObject* g = titik.empty() ? nullptr : titik[0].get()) s = std::fabs(g->transform().lossyScale().x);
    // A zero, NaN or infinite scale falls back to 1, which keeps the division below finite.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    const float r = std::max(1.7f * jari, 0.012f / s);
    _jariPegDunia = s * r;
    // The mesh is rebuilt only when the radius moves by more than a tenth: from 0.020 to 0.0215
    // keeps the old ball, 0.0225 makes a new one.
    if (!_meshPegangan || std::fabs(r - _jariPegLokal) > 0.1f * _jariPegLokal) {
        _meshPegangan = BuatBola(r, 10, 7);
        _meshPegangan->setName(gameObject().name() + "_Pegangan");
        _jariPegLokal = r;
    }
    for (size_t i = 0; i < N_TITIK; ++i) {
        if (MeshFilter* f = _mf[i].get()) f->sharedMesh = _meshPegangan;
        MeshRenderer* mr = _mr[i].get();
        // A material already on the renderer is kept, so a ring put there by PerbaruiCincin
        // survives a repeat call.
        if (!mr || mr->sharedMaterial()) continue;
        const auto& bahan = i == 0 && bahanPeganganPangkal ? bahanPeganganPangkal : bahanPegangan;
        if (bahan) mr->setSharedMaterial(bahan);
    }
}

// Builds a sphere from rows of latitude, using the unit direction as normal. The first and last
// columns share positions but carry u = 0 and u = 1, so the texture closes cleanly. With 10 by 7
// segments that makes 11 * 8 = 88 vertices and 420 indices.
std::shared_ptr<Mesh> SelangLentur::BuatBola(float r, int bujur, int lintang) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> tri;
    const size_t jumlah = static_cast<size_t>((bujur + 1) * (lintang + 1));
    v.reserve(jumlah);
    n.reserve(jumlah);
    uv.reserve(jumlah);
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i <= lintang; ++i) {
        const float th = static_cast<float>(i) * pi / static_cast<float>(lintang);
        for (int j = 0; j <= bujur; ++j) {
            const float ph = static_cast<float>(j) * 2 * pi / static_cast<float>(bujur);
            const Vector3 d{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
            v.push_back(d * r);
            n.push_back(d);
            uv.push_back({static_cast<float>(j) / static_cast<float>(bujur), static_cast<float>(i) / static_cast<float>(lintang)});
        }
    }
    tri.reserve(static_cast<size_t>(6 * bujur * lintang));
    for (int i = 0; i < lintang; ++i)
        for (int k = 0; k < bujur; ++k) {
            const auto a = static_cast<uint32_t>(i * (bujur + 1) + k), b = a + 1,
                       c = a + static_cast<uint32_t>(bujur) + 1, d = c + 1;
            tri.insert(tri.end(), {a, b, c, b, d, c});
        }
    auto m = std::make_shared<Mesh>("Bola");
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUv(0, std::move(uv));
    m->setTriangles(std::move(tri), 0);
    m->recalculateBounds();
    return m;
}

// Swaps a material only when a point's selected state changes, so calling it each frame costs
// little.
void SelangLentur::PerbaruiCincin() {
    const FitmentManager* fm = FitmentManager::Instance.get();
    for (int i = 0; i < N_TITIK; ++i) {
        const auto k = static_cast<size_t>(i);
        MeshRenderer* r = _mr[k].get();
        if (!r) continue;
        const bool dipilih = BOLA_CINCIN && fm && fm->Terpilih(_fp[k].get());
        if (dipilih == _pegCincin[k]) continue;
        const bool pangkal = i == 0 && bahanPeganganPangkal;
        const std::shared_ptr<Material>& sumber = pangkal ? bahanPeganganPangkal : bahanPegangan;
        std::shared_ptr<Material> m = dipilih ? BahanCincin(sumber, pangkal) : sumber;
        // Leaving before the state is recorded means the swap is tried again on the next call,
        // once a material is there.
        if (!m) continue;
        _pegCincin[k] = dipilih;
        r->setSharedMaterial(std::move(m));
    }
}

// Sets the ring property on a copy, leaving the source untouched for unselected points. One copy
// per kind is cached and made anew when a different source arrives. A source without the property
// is returned as it is.
std::shared_ptr<Material> SelangLentur::BahanCincin(const std::shared_ptr<Material>& sumber, bool pangkal) {
    if (!sumber || !sumber->hasProperty(CincinID)) return sumber;
    std::shared_ptr<Material>& salinan = pangkal ? s_cincinPangkal : s_cincinPeg;
    std::shared_ptr<Material>& asal = pangkal ? s_sumberPangkal : s_sumberPeg;
    if (!salinan || asal != sumber) {
        salinan = std::make_shared<Material>(*sumber);
        salinan->setName(sumber->name() + "_Cincin");
        salinan->setFloat(CincinID, 1);
        asal = sumber;
    }
    return salinan;
}

void SelangLentur::SaatFitment(bool buka) {
    if (pastikanPanel) pastikanPanel(buka);
    FitmentManager* fm = FitmentManager::Instance.get();
    for (size_t i = s_semua.size(); i-- > 0;) {
        // Walks backwards and tests the index again, because the calls made for one hose may
        // shorten the list.
        if (i >= s_semua.size()) continue;
        SelangLentur* s = s_semua[i];
        if (!s) {
            s_semua.erase(s_semua.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!s->_siap) continue;
        FitmentPart* pangkal = s->_fp[0].get();
        const bool nyala = buka && fm && pangkal && fm->PartLokal(pangkal) && s->isActiveAndEnabled();
        if (nyala) s->AturPegangan(true);
        else if (s->_pegangan) s->AturPegangan(false);
    }
}

// Works on a copy of the list and handles only hoses whose base part is among the parts being
// saved. The forced check comes first, so the default test below sees the current shape.
void SelangLentur::SebelumSimpan(const std::vector<FitmentPart*>& parts) {
    for (SelangLentur* s : std::vector<SelangLentur*>(s_semua)) {
        if (!s || !s->_siap || !s->_fp[0]) continue;
        if (std::find(parts.begin(), parts.end(), s->_fp[0].get()) == parts.end()) continue;
        s->Periksa(true);
        // A hose that is back at its default is written once more if it had been changed, and the
        // flag is then cleared so later saves can leave it out.
        if (s->MasihBawaan()) {
            s->_ikutSimpan = s->_pernahUbah;
            s->_pernahUbah = false;
        } else {
            s->_ikutSimpan = true;
        }
        if (s->_fpAkar) {
            const bool berubah = s->AkarDiubah();
            // Root moved, then reset: the first save stores true and keeps the latch, the second
            // still writes because of the latch and clears it, and the third leaves the root out
            // unless it moved again.
            s->_akarIkutSimpan = berubah || s->_akarPernahUbah;
            s->_akarPernahUbah = berubah;
        }
    }
}

// Outside a room, or with no network view, a hose with a base part may write. In a room it may do
// so only with a view id of zero or below, or when the view is the player's own.
bool SelangLentur::BolehTulis() const {
    if (!_fp[0]) return false;
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || !v->connectedInRoom()) return true;
    return v->viewId() <= 0 || v->isMine();
}

// A point marker settles the answer, even when its hose reference is empty. A root matches only
// through the very part kept in _fpAkar, so another part on the same object yields null.
SelangLentur* SelangLentur::DariPart(const FitmentPart* p) {
    if (!p) return nullptr;
    if (const auto* t = p->gameObject().getComponent<SelangLenturTitik>()) return t->selang.get();
    if (auto* s = p->gameObject().getComponent<SelangLentur>(); s && s->_fpAkar.get() == p) return s;
    return nullptr;
}

// Reads the flag that SebelumSimpan set, so that call must come before the file asks about each
// root.
bool SelangLentur::AkarSelaluSimpan(const FitmentPart& p) {
    const auto* s = p.gameObject().getComponent<SelangLentur>();
    return s && s->_fpAkar.get() == &p && s->_akarIkutSimpan;
}

MeshFilter* SelangLentur::MeshTabungFilter() const { return mfSelang.get(); }

}  // namespace zup::game

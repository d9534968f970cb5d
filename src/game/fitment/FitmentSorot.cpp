/*
 * Keeps a list of selected parts, each with the mesh and renderer pairs found under it, and turns
 * it into mesh draws each time Gambar is called. Tambah gathers the pairs once, while Gambar reads
 * mesh, matrix and visibility afresh, so a moved part needs no update. Three materials of one
 * shader do the work in queue order: the mask marks the silhouette in the stencil, then shifted
 * copies draw the lines outside it. Siap builds the materials at the first draw that needs them,
 * and Bersihkan drops them with the list.
 */
#include "game/fitment/FitmentSorot.h"

#include <algorithm>

#include "game/catalogue/FitmentPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {

// The order matters: loops that stop at 4 use just the straight directions, and the diagonals come
// last. D is 1/√2, so a diagonal shift is as long as a straight one.
const std::array<Vector4, 8> FitmentSorot::ARAH = {
    Vector4{1, 0, 0, 0}, Vector4{-1, 0, 0, 0}, Vector4{0, 1, 0, 0},  Vector4{0, -1, 0, 0},
    Vector4{D, D, 0, 0}, Vector4{-D, D, 0, 0}, Vector4{D, -D, 0, 0}, Vector4{-D, -D, 0, 0}};

FitmentSorot::FitmentSorot() { buf_.reserve(32); }

float FitmentSorot::sekarang() const { return jam ? jam() : Time::unscaledTime(); }

std::shared_ptr<Material> FitmentSorot::BuatMaterial(const Shader* shader, const std::string& nama, int queue, int zTest,
                                                     int stencilComp, int colorMask, bool berwarna) {
    auto m = std::make_shared<Material>(shader);
    m->setName("ZUP_FitmentSorot " + nama + " (runtime)");
    m->setRenderQueue(queue);
    m->setFloat("_ZTest", static_cast<float>(zTest));
    m->setFloat("_StencilComp", static_cast<float>(stencilComp));
    // For the mask, berwarna is false: the colorMask argument is ignored and 0 is set, so it
    // leaves a mark but no colour.
    m->setFloat("_ColorMask", berwarna ? static_cast<float>(colorMask) : 0.0f);
    // The mask marks the silhouette with 1; the lines draw where it is not marked.
    m->setFloat("_Stencil", 1);
    m->setFloat("_StencilOp", berwarna ? 0.0f : 2.0f);
    m->setFloat("_ZWrite", 0);
    return m;
}

bool FitmentSorot::Siap() {
    if (mask_ && garis_ && tembus_) return true;
    if (gagal_) return false;
    const bool ada = [] {
        const auto nama = Shader::names();
        return std::find(nama.begin(), nama.end(), "ZUP/FitmentSorot") != nama.end();
    }();
    const Shader* s = ada ? Shader::find("ZUP/FitmentSorot") : nullptr;
    if (!s || !(didukung ? didukung(*s) : s->supported())) {
        // The failure is remembered, so the warning is logged once and later frames give up at the
        // top of Siap. Bersihkan does not reset it.
        gagal_ = true;
        Log::warning("[Fitment] Shader ZUP/FitmentSorot ga ada / ga didukung \xE2\x86\x92 pakai sorotan lama.");
        return false;
    }
    mpb_.clear();
    // The queues 3050, 3051 and 3052 put the mask first, as the lines test the mark it leaves. The
    // two line materials differ only in name, queue and depth test.
    mask_ = BuatMaterial(s, "Mask", QUEUE_MASK, 8, 8, 0, false);
    garis_ = BuatMaterial(s, "Garis", QUEUE_GARIS, 4, 6, 15, true);
    tembus_ = BuatMaterial(s, "Tembus", QUEUE_TEMBUS, 5, 6, 15, true);
    return true;
}

bool FitmentSorot::MilikPartLain(const Transform* t, const Transform* akar) {
    if (!t) return false;
    if (akar && bagianPipaUtuh && bagianPipaUtuh(*t, *akar)) return false;
    // Climbs from t and stops before akar, whose own FitmentPart must not count. A mesh below
    // another FitmentPart inside akar gives true and is left out; one with none in between gives
    // false. With a null akar the climb goes on to the top.
    for (const Transform* c = t; c && c != akar; c = c->parent())
        if (c->gameObject().getComponent<FitmentPart>()) return true;
    return false;
}

int FitmentSorot::Cari(const FitmentPart* part) const {
    for (size_t i = 0; i < daftar_.size(); ++i)
        if (daftar_[i].part.get() == part) return static_cast<int>(i);
    return -1;
}

void FitmentSorot::Tambah(FitmentPart* part) {
    // Adding a listed part again changes nothing, so its flash does not restart. Meshes attached
    // to it later are not picked up until it is removed and added again.
    if (!part || Cari(part) >= 0) return;
    Data d;
    d.part = part;
    d.potong.reserve(2);
    d.waktuMasuk = sekarang();
    buf_ = part->gameObject().getComponentsInChildren<MeshFilter>(true);
    for (MeshFilter* mf : buf_) {
        if (!mf || MilikPartLain(&mf->transform(), &part->transform())) continue;
        MeshRenderer* r = mf->gameObject().getComponent<MeshRenderer>();
        if (!r) continue;
        d.potong.push_back({mf, r});
    }
    buf_.clear();
    daftar_.push_back(std::move(d));
}

void FitmentSorot::Buang(FitmentPart* part) {
    const int i = Cari(part);
    if (i >= 0) daftar_.erase(daftar_.begin() + i);
}

bool FitmentSorot::PunyaRenderer(const MeshRenderer* r) const {
    // Needed because an entry whose renderer is gone also yields null and would otherwise match.
    if (!r) return false;
    for (const Data& d : daftar_)
        for (const Potong& p : d.potong)
            if (p.r.get() == r) return true;
    return false;
}

void FitmentSorot::gambar(const std::shared_ptr<Mesh>& mesh, int sub, const Matrix4x4& m,
                          const std::shared_ptr<Material>& mat, const MaterialPropertyBlock* blok, int layer,
                          Camera* cam) const {
    if (gambarkan) gambarkan(mesh, sub, m, mat, blok, layer, cam);
    else RenderSystem::drawMesh(mesh, sub, m, mat, blok, layer, cam);
}

void FitmentSorot::Gambar(Camera* cam, const FitmentPart* utama, float alpha) {
    // Siap is tested last, so no material is built while there is nothing to draw.
    if (!cam || alpha <= 0.001f || daftar_.empty() || !Siap()) return;
    const float now = sekarang();
    const size_t n = daftar_.size();
    for (const Data& d : daftar_) {
        const FitmentPart* part = d.part.get();
        if (!part) continue;
        const bool primer = part == utama || n == 1;
        const Color c = primer ? warnaUtama : warnaLain;
        const float t = (now - d.waktuMasuk) / DURASI_KEDIP;
        // k falls from 1 to 0 over DURASI_KEDIP. Halfway, at 0.15 s, k is 0.5: the colour goes
        // 0.225 of the way to white and a width of 4 becomes 5.6. It starts at 0.45 and 7.2. A
        // clock behind waktuMasuk counts as the start.
        const float k = t < 0 ? 1.0f : 1.0f - std::min(t, 1.0f);
        const float w = std::clamp(k * 0.45f, 0.0f, 1.0f);
        const Color garis{kuat * (c.r + (1 - c.r) * w), kuat * (c.g + (1 - c.g) * w), kuat * (c.b + (1 - c.b) * w),
                          c.a * alpha};
        const float lebarGaris = lebar * (1 + 0.8f * k);
        // Limits the draws for big selections. Each sub-mesh normally costs 1 mask, 8 line and up
        // to 4 hidden-line draws, 13 in all; with five parts selected, those other than utama drop
        // to 1 + 4 = 5.
        const bool hemat = !primer && static_cast<int>(n) > batasHemat;
        const int arah = hemat ? 4 : 8;
        const float alphaTembusan = c.a * alpha * alphaTembus;
        const bool adaTembus = !hemat && alphaTembusan > 0.01f;
        for (const Potong& p : d.potong) {
            const MeshFilter* mf = p.mf.get();
            const MeshRenderer* r = p.r.get();
            // Checked at each draw, since a renderer can be switched off or destroyed after Tambah
            // stored it.
            if (!mf || !r || !r->enabled || !r->gameObject().activeInHierarchy() || r->staticBatching) continue;
            const std::shared_ptr<Mesh>& mesh = mf->sharedMesh;
            if (!mesh || mesh->subMeshCount() == 0) continue;
            const Matrix4x4& m = r->transform().localToWorldMatrix();
            const int layer = r->gameObject().layer();
            for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
                gambar(mesh, sub, m, mask_, nullptr, layer, cam);
                mpb_.setColor("_Warna", garis);
                mpb_.setFloat("_Lebar", lebarGaris);
                for (int i = 0; i < arah; ++i) {
                    mpb_.setVector("_Arah", ARAH[static_cast<size_t>(i)]);
                    gambar(mesh, sub, m, garis_, &mpb_, layer, cam);
                }
                if (!adaTembus) continue;
                // The block still holds the flash values, so colour and width are set again: the
                // hidden line neither whitens nor widens. For warnaLain at alpha 1 its opacity is
                // 0.55 * 0.35, about 0.19.
                mpb_.setColor("_Warna", Color{kuat * c.r, kuat * c.g, kuat * c.b, alphaTembusan});
                mpb_.setFloat("_Lebar", lebar);
                for (int i = 0; i < 4; ++i) {
                    mpb_.setVector("_Arah", ARAH[static_cast<size_t>(i)]);
                    gambar(mesh, sub, m, tembus_, &mpb_, layer, cam);
                }
            }
        }
    }
}

void FitmentSorot::Bersihkan() {
    daftar_.clear();
    Hapus(mask_);
    Hapus(garis_);
    Hapus(tembus_);
}

}  // namespace zup::game

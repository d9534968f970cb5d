/*
 * Turns a workshop design into objects under a root transform. Susun is the way in: it clears what
 * the last build left, then walks the design, and each valid piece becomes either a copy of a
 * template or a set of boxes gathered in a buffer for its colour. After the walk, each used buffer
 * becomes one mesh, so the number of meshes follows the colours and not the pieces. Colliders and
 * name boards are made during the walk. Colour materials and the font are static and shared by all
 * builders, while meshes and picture materials belong to one builder.
 */
#include "game/bengkel/ZupBengkelBangun.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/math/Bounds.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/StringUtil.h"
#include "platform/uidraw/WorldText.h"

namespace zup::game {

// Steps from a cell's centre to its edges, indexed by sisi. A cell is 2 wide, so a step of 1 lands
// on the edge. The order has to keep pace with the turn of sisi * 90 degrees in Susun.
const std::array<Vector3, 4> ZupBengkelBangun::ArahSisi = {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1},
                                                           Vector3{-1, 0, 0}};
const std::array<Vector3, 6> ZupBengkelBangun::Muka = {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{0, 1, 0},
                                                       Vector3{0, -1, 0}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}};
// One in-plane axis for the normal at the same index in Muka. Each must be a unit axis square to
// that normal, since TambahKotak gets the third axis from their cross product.
const std::array<Vector3, 6> ZupBengkelBangun::MukaU = {Vector3{-1, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 0, 0},
                                                        Vector3{1, 0, 0},  Vector3{0, 0, 1}, Vector3{0, 0, -1}};

ZupBengkelBangun::Kotak ZupBengkelBangun::B(float cx, float cy, float cz, float sx, float sy, float sz) {
    return {{cx, cy, cz}, {sx * 0.5f, sy * 0.5f, sz * 0.5f}};
}

const std::vector<ZupBengkelBangun::Kotak>& ZupBengkelBangun::KotakJenis(int jenis) {
    // Indexed by kind, in metres-like units from the cell floor, 3 to a storey. The window wall
    // (2) shows the pattern: sill up to 1, lintel from 2.3 to 3, jambs from 0.75 to 1 on both
    // sides, which leaves a hole 1.5 wide and 1.3 high.
    static const std::array<std::vector<Kotak>, 9> tabel = {{
        {B(0, 0.05f, 0, 2, 0.1f, 2)},
        {B(0, 1.5f, 0, 2, 3, 0.15f)},
        {B(0, 0.5f, 0, 2, 1, 0.15f), B(0, 2.65f, 0, 2, 0.7f, 0.15f), B(-0.875f, 1.65f, 0, 0.25f, 1.3f, 0.15f),
         B(0.875f, 1.65f, 0, 0.25f, 1.3f, 0.15f)},
        {B(-0.8f, 1.5f, 0, 0.4f, 3, 0.15f), B(0.8f, 1.5f, 0, 0.4f, 3, 0.15f), B(0, 2.65f, 0, 1.2f, 0.7f, 0.15f)},
        {B(-0.95f, 1.5f, 0, 0.1f, 3, 0.18f), B(0.95f, 1.5f, 0, 0.1f, 3, 0.18f), B(0, 2.75f, 0, 1.8f, 0.5f, 0.18f)},
        {B(0, 1.5f, 0, 0.25f, 3, 0.25f)},
        {B(0, 3.08f, 0, 2.1f, 0.15f, 2.1f)},
        {B(0, 3.45f, 0, 2.1f, 0.12f, 2.25f)},
        {B(0, 3.5f, 0, 2, 0.8f, 0.1f)},
    }};
    return tabel[static_cast<size_t>(std::clamp(jenis, 0, 8))];
}

// The sloped roof (7) and the name board (8) get no collider boxes when built as plain pieces.
bool ZupBengkelBangun::JenisPadat(int jenis) { return jenis >= 0 && jenis <= 6; }

Vector3 ZupBengkelBangun::PosPetak(int x, int z, int lantai) {
    // Centres the 8 x 6 grid on the root: x runs from -7 to 7 and z from -5 to 5 in steps of 2,
    // and a storey adds 3.
    return {(x - 4 + 0.5f) * 2, lantai * 3.0f, (z - 3 + 0.5f) * 2};
}

void ZupBengkelBangun::TambahKotak(Tampung& b, const Vector3& pusat, const Vector3& ukuran, const Quaternion& arah) {
    const Vector3 h = ukuran * 0.5f;
    for (size_t f = 0; f < 6; ++f) {
        // With w as the cross product of n and u, both triangles below wind the same way about n
        // on all six faces, whichever u the table gives.
        const Vector3 n = Muka[f], u = MukaU[f], w = Vector3::cross(n, u);
        // Taken before the four corners go in, so the indices stay right when the buffer already
        // holds other boxes. Corners are not shared between faces, because each face needs its own
        // flat normal: 24 vertices a box.
        const auto s = static_cast<uint32_t>(b.v.size());
        const Vector3 sudut[4] = {n - u - w, n + u - w, n + u + w, n - u + w};
        for (const Vector3& c : sudut) {
            b.v.push_back(pusat + arah * Vector3{c.x * h.x, c.y * h.y, c.z * h.z});
            b.n.push_back(arah * n);
        }
        b.t.insert(b.t.end(), {s, s + 1, s + 2, s, s + 2, s + 3});
    }
}

// Measured in the object's own frame, from the filters' meshes and the transforms as they are
// now: a fresh copy's renderers hold neither mesh nor place until first drawn (an empty box at
// the world's origin), and a box joined in world axes and turned back would be skewed for a
// workshop turned on its plot.
void ZupBengkelBangun::KotakDariRenderer(GameObject& go) {
    const Matrix4x4 keLokal = go.transform().worldToLocalMatrix();
    std::optional<Bounds> b;
    for (const MeshRenderer* r : go.getComponentsInChildren<MeshRenderer>(true)) {
        const MeshFilter* f = r->getComponent<MeshFilter>();
        if (!f || !f->sharedMesh) continue;
        const Bounds lokal = transformBounds(f->sharedMesh->bounds(), keLokal * r->transform().localToWorldMatrix());
        if (b) b->encapsulate(lokal);
        else b = lokal;
    }
    // Without a single mesh there is nothing to measure, so the object gets no collider.
    if (!b) return;
    auto* box = go.addComponent<BoxCollider>();
    const Vector3 s = b->size();
    box->setCenter(b->center);
    box->setSize({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::shared_ptr<Material> ZupBengkelBangun::Bahan(int warna) {
    const size_t i = static_cast<size_t>(std::clamp(warna, 0, static_cast<int>(_bahan.size()) - 1));
    // Made on first use and then kept for every later build, so a change to one of these materials
    // shows on all workshops using that colour.
    if (_bahan[i]) return _bahan[i];
    const Shader* s = Shader::find("Lit");
    if (!s) s = Shader::find("Standard");
    auto m = std::make_shared<Material>();
    if (s) m->setShader(s);
    m->setName("BengkelWarna" + std::to_string(i));
    const Color32& p = ZupBengkelData::Palet[i];
    const Color c{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
    if (m->hasProperty("_BaseColor")) m->setColor("_BaseColor", c);
    else m->setColor(c);
    if (m->hasProperty("_Smoothness")) m->setFloat("_Smoothness", 0.15f);
    _bahan[i] = m;
    return m;
}

Vector2 ZupBengkelBangun::UkuranGambar(int lebarPx, int tinggiPx, float lebarPapan) {
    // A picture without height counts as 2.4 times as wide as high.
    const float a = tinggiPx < 1 ? 2.4f : static_cast<float>(lebarPx) / static_cast<float>(tinggiPx);
    const float w = std::clamp(lebarPapan, 1.0f, 8.0f);
    // The cap lowers the height alone. At width 4, a 512 x 256 picture gives 4 x 2, while a square
    // one would be 4 high and is held to 2.5.
    return {w, std::min(w / std::max(a, 0.1f), 2.5f)};
}

// Weighted brightness on a scale of 0 to 255. Palette yellow (245, 197, 24) comes to about 192 and
// takes dark text; red (176, 58, 46) comes to about 92 and takes white.
bool ZupBengkelBangun::TeksGelap(const Color32& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 140; }

void ZupBengkelBangun::GambarPapan(Transform& akar, const Vector3& pos, const Quaternion& rot,
                                   std::shared_ptr<Texture2D> gambar, float lebarPapan) {
    if (!gambar) return;
    const Shader* s = Shader::find("Unlit");
    if (!s) s = Shader::find("Lit");
    if (!s) return;
    std::shared_ptr<Material> m;
    // All boards of one build share the material made for the first, and with it that first
    // picture. A new picture shows only after BuangBahanGambar, which Susun calls before each
    // build.
    if (!_bahanGambar.empty()) {
        m = _bahanGambar.front();
    } else {
        m = std::make_shared<Material>();
        m->setShader(s);
        m->setName("BengkelPapanGambar");
        if (m->hasProperty("_BaseMap")) m->setTexture("_BaseMap", gambar);
        m->setMainTexture(gambar);
        if (m->hasProperty("_Cull")) m->setFloat("_Cull", 0);
        _bahanGambar.push_back(m);
    }
    GameObject* q = GameObject::create("Bk_gambar", &akar);
    q->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
    auto* r = q->addComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    r->shadowCastingMode = ShadowCastingMode::Off;
    const Vector2 u = UkuranGambar(gambar->width(), gambar->height(), lebarPapan);
    // The lower edge sits at 3.1 whatever the height: a picture 2 high has its centre at 4.1. The
    // offset 0.03 would lie inside the plain board, whose face is at 0.05, but Susun leaves that
    // board out when there is a picture.
    q->transform().setLocalPositionAndRotation(pos + rot * Vector3{0, u.y / 2 + 3.1f, 0.03f},
                                               rot * Quaternion::euler(0, 180, 0));
    q->transform().setLocalScale({u.x, u.y, 1});
}

void ZupBengkelBangun::TulisanPapan(Transform& akar, const Vector3& pos, const Quaternion& rot,
                                    const std::string& nama, int warna) {
    if (!_font) _font = ZupTemaUI::FontJudul();
    GameObject* go = GameObject::create("Bk_tulisan", &akar);
    // The plain board's face is at 0.05, so 0.06 keeps the text just in front of it.
    go->transform().setLocalPositionAndRotation(pos + rot * Vector3{0, 3.5f, 0.06f}, rot * Quaternion::euler(0, 180, 0));
    auto* t = go->addComponent<WorldText>();
    if (_font) t->setFont(_font);
    const std::string teks = StringUtil::toUpperInvariant(nama.empty() ? std::string("BENGKEL") : nama);
    t->setText(teks);
    t->setBoxSize({1.85f, 0.65f});
    // The box holds the text: shrink it for long names, between 0.5 and 6.
    const float n = static_cast<float>(std::max<size_t>(teks.size(), 1));
    // The seven letters of BENGKEL give 1.85 / 0.42, about 4.4; five or fewer reach the upper
    // limit. The length is in bytes, so letters outside ASCII count more than once.
    t->setFontSize(std::clamp(1.85f / (0.06f * n), 0.5f, 6.0f));
    const Color32& p = ZupBengkelData::Palet[static_cast<size_t>(std::clamp(warna, 0, 7))];
    t->setColor(TeksGelap(p) ? Color{27 / 255.0f, 30 / 255.0f, 35 / 255.0f, 1} : Color::white());
}

void ZupBengkelBangun::BuangBahanGambar() { _bahanGambar.clear(); }

void ZupBengkelBangun::onDestroy() {
    // Drops only what this builder holds. The static materials and font stay for the others.
    _mesh.clear();
    BuangBahanGambar();
}

ZupBengkelBangun* ZupBengkelBangun::Susun(Transform& akar, const ZupBengkelData::Rancangan* r, bool pakaiCollider,
                                          std::shared_ptr<Texture2D> papan) {
    GameObject& go = akar.gameObject();
    ZupBengkelBangun* self = go.getComponent<ZupBengkelBangun>();
    if (!self) self = go.addComponent<ZupBengkelBangun>();
    // Backwards, since destroying a child shifts those after it. The name prefix is the only mark
    // of a built object, so anything Susun creates directly under the root must carry it or it
    // outlives the next build.
    for (size_t i = akar.childCount(); i-- > 0;) {
        Transform* c = akar.getChild(i);
        if (c->gameObject().name().starts_with("Bk_")) destroyImmediate(&c->gameObject());
    }
    self->_mesh.clear();
    self->BuangBahanGambar();
    // A null design therefore just clears the root.
    if (!r) return self;
    std::array<std::optional<Tampung>, 8> ember;
    for (const ZupBengkelData::Potong& p : r->isi) {
        // The array lookups by sisi and warna below rely on this check for their range.
        if (!p.Sah()) continue;
        Vector3 pos = PosPetak(p.x, p.z, p.lantai);
        const int j = p.J();
        Quaternion rot = Quaternion::identity();
        Quaternion miring = Quaternion::identity();
        const bool sisi = j == 1 || j == 2 || j == 3 || j == 4 || j == 8;
        // Pieces on a side move from the cell's centre to its edge and turn to face it. In cell
        // (0, 0) on the ground, side 1 goes from (-7, 0, -5) to (-6, 0, -5).
        if (sisi) {
            pos = pos + ArahSisi[static_cast<size_t>(p.sisi)];
            rot = Quaternion::euler(0, p.sisi * 90.0f, 0);
        } else if (j == 7) {
            rot = Quaternion::euler(0, p.sisi * 90.0f, 0);
            // Kept apart from rot so that it tilts the box about its own centre without moving
            // that centre. Template copies get rot alone.
            miring = Quaternion::euler(MiringAtap, 0, 0);
        }
        // An unknown or empty template name gives null, and the piece is then built from the plain
        // boxes of its kind.
        if (GameObject* t = ZupBengkelData::Prefab(p.prefab)) {
            GameObject* salin = instantiate(*t, &akar);
            salin->setName("Bk_" + t->name());
            salin->transform().setLocalPositionAndRotation(pos, rot);
            const auto cs = salin->getComponentsInChildren<ColliderComponent>(true);
            if (pakaiCollider) {
                // A template's own colliders win; a box is measured only when it has none,
                // whatever its kind.
                if (cs.empty()) KotakDariRenderer(*salin);
            } else {
                for (ColliderComponent* c : cs) c->setEnabled(false);
            }
            continue;
        }
        const bool papanGambar = j == 8 && papan;
        const auto& kotak = KotakJenis(j);
        if (!papanGambar) {
            auto& b = ember[static_cast<size_t>(p.warna)];
            if (!b) b.emplace();
            for (const Kotak& k : kotak) TambahKotak(*b, pos + rot * k.pusat, k.setengah * 2, rot * miring);
        }
        // One object carries the place and turn, so its boxes can use the table's values as they
        // are. The tilt is not needed here, as the only tilted kind is not solid.
        if (pakaiCollider && JenisPadat(j)) {
            GameObject* c = GameObject::create("Bk_c", &akar);
            c->transform().setLocalPositionAndRotation(pos, rot);
            for (const Kotak& k : kotak) {
                auto* box = c->addComponent<BoxCollider>();
                box->setCenter(k.pusat);
                box->setSize(k.setengah * 2);
            }
        }
        if (j == 8) {
            if (papan) self->GambarPapan(akar, pos, rot, papan, r->lebarPapan);
            else TulisanPapan(akar, pos, rot, r->nama, p.warna);
        }
    }
    for (size_t i = 0; i < ember.size(); ++i) {
        if (!ember[i] || ember[i]->v.empty()) continue;
        Tampung& b = *ember[i];
        auto mesh = std::make_shared<Mesh>("BengkelWarna" + std::to_string(i));
        // Sixteen-bit indices reach only 65535. At 24 vertices a box, the switch comes at 2709
        // boxes of one colour. The count must be read before the moves below empty the buffer.
        if (b.v.size() > 65000) mesh->setIndexFormat(IndexFormat::UInt32);
        mesh->setVertices(std::move(b.v));
        mesh->setNormals(std::move(b.n));
        mesh->setTriangles(std::move(b.t), 0);
        mesh->recalculateBounds();
        self->_mesh.push_back(mesh);
        GameObject* m = GameObject::create("Bk_mesh" + std::to_string(i), &akar);
        m->addComponent<MeshFilter>()->sharedMesh = mesh;
        m->addComponent<MeshRenderer>()->setSharedMaterial(Bahan(static_cast<int>(i)));
    }
    return self;
}

}  // namespace zup::game

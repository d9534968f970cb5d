/*
 * Animates the cloth part of a flag by rewriting the vertices of a private mesh copy. Siapkan
 * finds the cloth submesh by its material name, stores the rest positions and a depth for each
 * cloth vertex, and swaps the copy into the filter. Each frame Langkah advances a wave clock and
 * computes positions from the rest shape, so errors don't build up. Without a prepared mesh it
 * does nothing.
 */
#include "game/decor/BenderaKibar.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Core.h"
#include "platform/math/Random.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RendererVisibility.h"

namespace zup::game {

void BenderaKibar::Siapkan(MeshFilter* filter, MeshRenderer* r, MeshRenderer* rKembar, const std::string& awalan) {
    r_ = r;
    rKembar_ = rKembar;
    // Once the mesh exists, a repeat call only refreshes the two renderer references; copying
    // again would take the waving mesh as the rest shape.
    if (mesh_ || !filter || !r) return;
    const std::shared_ptr<Mesh> sumber = filter->sharedMesh;
    if (!sumber || !sumber->isReadable()) {
        setEnabled(false);
        return;
    }
    int slot = -1;
    const auto& mats = r->sharedMaterials();
    for (int i = 0; i < static_cast<int>(mats.size()) && i < sumber->subMeshCount(); ++i)
        if (mats[static_cast<size_t>(i)] && mats[static_cast<size_t>(i)]->name().starts_with(awalan)) {
            slot = i;
            break;
        }
    if (slot < 0) {
        setEnabled(false);
        return;
    }
    // The source mesh may be shared by other objects, so the deformation goes into a copy.
    mesh_ = std::make_shared<Mesh>(*sumber);
    mesh_->setName(sumber->name() + "_Kibar");
    mesh_->markDynamic();
    dasar_ = mesh_->vertices();
    v_ = dasar_;
    // Triangles share vertices; the set leaves each index once, so no vertex is moved twice per
    // frame.
    std::set<uint32_t> unik(mesh_->indices(slot).begin(), mesh_->indices(slot).end());
    float atas = -1e30f, bawah = 1e30f;
    for (uint32_t i : unik) {
        if (i >= dasar_.size()) continue;
        idx_.push_back(static_cast<int>(i));
        atas = std::max(atas, dasar_[i].y);
        bawah = std::min(bawah, dasar_[i].y);
    }
    // Depth is 0 at the top edge and 1 at the bottom. With cloth from y 0.5 down to 0.1, a vertex
    // at 0.2 gets 0.3 / 0.4 = 0.75. The lower limit on the divisor covers flat cloth.
    for (int i : idx_) d_.push_back((atas - dasar_[static_cast<size_t>(i)].y) / std::max(atas - bawah, 0.0001f));
    Bounds b = mesh_->bounds();
    // The margin covers the widest swing in Posisi: 0.012 * 1.35, about 0.016 in x, and about
    // 0.004 in y, so the bounds needn't be recomputed each frame.
    b.extents += Vector3{0.02f, 0.005f, 0.005f};
    mesh_->setBounds(b);
    filter->sharedMesh = mesh_;
    rb_ = gameObject().getComponentInParent<Rigidbody>(true);
    // A random phase keeps several flags from waving in step.
    fase_ = Random::shared().value() * DUA_PI;
}

void BenderaKibar::GantiKembaran(MeshRenderer* r) { rKembar_ = r; }

// Two sine waves of different pace run down the cloth. Both offsets scale with d, so the top edge
// (d = 0) stays fixed to its pole.
Vector3 BenderaKibar::Posisi(const Vector3& p, float d, float t, float fase, float s) {
    const float e = std::sin(fase + (1.4f * d - t) * DUA_PI) + 0.35f * std::sin(0.7f * fase + (2.9f * d - 1.6f * t) * DUA_PI);
    const float a = 0.007f + 0.005f * s;
    return {p.x + a * d * e, p.y + 0.25f * a * d * d * (e * e - 0.5f), p.z};
}

bool BenderaKibar::Terlihat() const {
    const MeshRenderer* r = r_.get();
    const MeshRenderer* k = rKembar_.get();
    return (r && RendererVisibility::seen(*r)) || (k && RendererVisibility::seen(*k));
}

void BenderaKibar::Langkah(float dt) {
    if (!Aktif || !mesh_ || !Terlihat()) return;
    // While no camera is known, the lookup runs at most every half second; until one is found, the
    // distance limit doesn't apply.
    if (!cam_ && Time::unscaledTime() >= cariCam_) {
        cariCam_ = Time::unscaledTime() + 0.5f;
        if (Camera* c = Camera::main()) cam_ = &c->transform();
    }
    if (Transform* c = cam_.get(); c && Vector3::distance(c->position(), transform().position()) > JarakMaks) return;
    float s = 0;
    if (Rigidbody* rb = rb_.get()) s = std::min(rb->body().velocity().magnitude() / KECEPATAN_PENUH, 1.0f);
    // The clock adds up scaled steps, so a change of speed alters the pace without making the wave
    // jump. At 12.5 units per second s is 0.5 and the clock runs at 2.7.
    t_ += dt * Laju(s);
    for (size_t k = 0; k < idx_.size(); ++k) {
        const size_t i = static_cast<size_t>(idx_[k]);
        v_[i] = Posisi(dasar_[i], d_[k], t_, fase_, s);
    }
    mesh_->setVertices(v_);
    mesh_->recalculateNormals();
}

void BenderaKibar::update() { Langkah(Time::deltaTime()); }

void BenderaKibar::onDestroy() { mesh_.reset(); }

}  // namespace zup::game

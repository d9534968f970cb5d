// The instrument pod of a template without glass: a shell, a bezel ring and a
// flat face built from the pod's outline numbers, a window mask of the same
// outline, and the pod made a bike part (placed, stripped and painted as the
// speedometer cover). Equal pods share their meshes and mask.
#include <algorithm>
#include <cmath>

#include "game/catalogue/FitmentPart.h"
#include "game/chassis/TrondolPart.h"
#include "game/lights/SpeedoLCDBar.h"
#include "game/paint/PaintablePart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

// Static, so all instances share it. The array order is shell, bezel, face, as MeshPod returns it
// and BuatPod indexes it.
std::map<std::string, std::array<std::shared_ptr<Mesh>, 3>> SpeedoLCDBar::_cachePod;
// Kept apart from the meshes because a pod whose maskJendela is already set never asks for a mask.
std::map<std::string, std::shared_ptr<Sprite>> SpeedoLCDBar::_cacheMaskPod;

namespace {

constexpr float kRad = 3.14159265358979f / 180.0f;

Vector3 v3(Vector2 p, float z) { return {p.x, p.y, z}; }

}  // namespace

// Drops only the caches' own references; pods already built hold shared pointers and keep their
// meshes. The next BuatPod makes fresh ones.
void SpeedoLCDBar::LupakanCachePod() {
    _cachePod.clear();
    _cacheMaskPod.clear();
}

// hadap is a rough direction the triangle must face. If the cross product of its edges points away
// from it, b and c swap, so callers may pass corners in either order. For (0,0,0), (1,0,0),
// (0,1,0) the cross product is +z, so a hint of -z swaps them.
void SpeedoLCDBar::MB::Tri(Vector3 a, Vector3 b, Vector3 c, const Vector3& hadap) {
    if (Vector3::dot(hadap, Vector3::cross(b - a, c - a)) < 0) std::swap(b, c);
    // Each triangle adds three vertices of its own, even where corners coincide. Nothing is
    // shared, so the recalculated normals give flat facets with hard edges.
    const auto n = static_cast<uint32_t>(v.size());
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
    t.insert(t.end(), {n, n + 1, n + 2});
}

// Corners must follow the rim of the quad in order, since it is split along the diagonal a-c. Both
// halves get the same hint and are oriented separately.
void SpeedoLCDBar::MB::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                            const Vector3& hadap) {
    Tri(a, b, c, hadap);
    Tri(a, c, d, hadap);
}

std::shared_ptr<Mesh> SpeedoLCDBar::MB::Jadi(const std::string& nama) const {
    auto m = std::make_shared<Mesh>(nama);
    m->setVertices(v);
    m->setTriangles(t);
    // Normals and bounds are derived from the vertices and triangles, so these must be set first.
    // JadikanPartPod later reads the bounds to size the collider.
    m->recalculateNormals();
    m->recalculateBounds();
    return m;
}

// Only what shapes the mesh goes into the key; position, rotation and materials stay out, so pods
// differing in those still share. The invariant culture keeps the text the same under any locale,
// and sizes equal to four decimals count as equal.
std::string SpeedoLCDBar::KunciPod() const {
    const Culture& c = Culture::invariant();
    return std::to_string(podBentuk) + "_" + NumberFormat::format(podUkuran.x, "F4", c) + "_" +
           NumberFormat::format(podUkuran.y, "F4", c) + "_" + NumberFormat::format(podTebal, "F4", c);
}

// Corners run counter-clockwise from the angle mulai, the order DiDalam relies on. With n = 8 and
// mulai = 22.5 the corners fall at 22.5, 67.5 and so on, which gives the octagon level top and
// bottom sides.
SpeedoLCDBar::Lobus SpeedoLCDBar::Poligon(Vector2 c, float rx, float ry, int n, float mulai) {
    Lobus out;
    for (int i = 0; i < n; ++i) {
        const float a = (static_cast<float>(i) * 360.0f / static_cast<float>(n) + mulai) * kRad;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

bool SpeedoLCDBar::DiDalam(const Lobus& l, Vector2 p) {
    const size_t n = l.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = l[i], b = l[(i + 1) % n];
        // A negative cross product means p lies right of the edge, so outside. This holds only for
        // convex outlines listed counter-clockwise; points exactly on an edge count as inside.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

// Returns the pod outline as convex pieces centred on the origin, each counter-clockwise, because
// DiDalam can test only such pieces. The pieces may overlap.
std::vector<SpeedoLCDBar::Lobus> SpeedoLCDBar::LobusPod() const {
    const float W = podUkuran.x, H = podUkuran.y;
    if (podBentuk == 1 || podBentuk == 3) {
        // The radius is limited by both sides, and e moves the centres out until the lobes touch
        // the ends: W = 0.2 and H = 0.08 give r = 0.04, e = 0.06 and a reach of 0.1.
        const float r = std::min(W / 4, H / 2), e = W / 2 - r;
        const int n = podBentuk == 1 ? 36 : 8;
        const float mulai = podBentuk == 1 ? 0.0f : 22.5f;
        // The bridge between the lobes must stay third: MeshPod recognises it by index 2.
        return {Poligon({-e, 0}, r, r, n, mulai), Poligon({e, 0}, r, r, n, mulai),
                Lobus{{-e, -0.6f * r}, {e, -0.6f * r}, {e, 0.6f * r}, {-e, 0.6f * r}}};
    }
    if (podBentuk == 2) {
        const float f = 0.22f * std::min(W, H);
        // Corner centres in the order lower right, upper right, upper left, lower left, matching
        // the arcs below, which start at -90, 0, 90 and 180 degrees.
        const Vector2 pusat[4] = {{W / 2 - f, f - H / 2}, {W / 2 - f, H / 2 - f}, {f - W / 2, H / 2 - f},
                                  {f - W / 2, f - H / 2}};
        Lobus l;
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 6; ++j) {
                // Six points 18 degrees apart cover a full quarter turn, so k = 0 runs from -90 to
                // 0. The straight sides come from joining one arc's end to the next one's start.
                const float a = (static_cast<float>(k) * 90.0f - 90.0f + static_cast<float>(j) * 18.0f) * kRad;
                l.push_back({pusat[k].x + f * std::cos(a), pusat[k].y + f * std::sin(a)});
            }
        return {l};
    }
    if (podBentuk == 4) return {Lobus{{-0.39f * W, -H / 2}, {0.39f * W, -H / 2}, {W / 2, H / 2}, {-W / 2, H / 2}}};
    return {Poligon({0, 0}, W / 2, H / 2, 40, 0)};
}

std::array<std::shared_ptr<Mesh>, 3> SpeedoLCDBar::MeshPod(const std::vector<Lobus>& lobus) const {
    const float W = podUkuran.x, H = podUkuran.y;
    // The face lies at z = 0 and looks toward -z. The bezel stands in front of it at z0 and the
    // back lies at t; a thickness of 0.02 puts the bezel at -0.0024.
    const float t = std::max(podTebal, 0.005f), tumbuh = 0.06f * std::min(W, H), z0 = -0.12f * t;
    const bool jembatan = podBentuk == 1 || podBentuk == 3;
    MB badan, bingkai, muka;
    for (size_t li = 0; li < lobus.size(); ++li) {
        const Lobus& p = lobus[li];
        const size_t n = p.size();
        if (n < 3) continue;
        const bool tanpaBingkai = jembatan && li == 2;
        // The bridge gets no bezel, and its shell starts behind the face plane instead of in front
        // of it.
        const float rim = tanpaBingkai ? 0.18f * t : z0;
        Vector2 c{0, 0};
        for (const Vector2& q : p) c = c + q;
        c = c * (1.0f / static_cast<float>(n));
        std::vector<Vector2> luar(n), dalam(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector2 d = p[i] - c;
            // Moves the point away from the centroid by exactly tumbuh, whatever its distance. The
            // floor avoids a division by zero for a point on the centroid.
            luar[i] = c + d * (1 + tumbuh / std::max(d.magnitude(), 0.000001f));
            dalam[i] = c + (luar[i] - c) * 0.8f;
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const float dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
            // A fan around the centroid, which works because each piece is convex.
            muka.Tri(v3(c, 0), v3(p[i], 0), v3(p[j], 0), {0, 0, -1});
            if (!tanpaBingkai) {
                bingkai.Quad(v3(p[i], z0), v3(p[j], z0), v3(luar[j], rim), v3(luar[i], rim), {0, 0, -1});
                // Inner wall of the bezel, from its front down to the face. For a
                // counter-clockwise edge (-dy, dx) points inward, the side from which this wall is
                // seen.
                bingkai.Quad(v3(p[i], z0), v3(p[j], z0), v3(p[j], 0), v3(p[i], 0), {-dy, dx, 0});
            }
            badan.Quad(v3(luar[i], rim), v3(luar[j], rim), v3(dalam[j], t), v3(dalam[i], t), {dy, -dx, -0.2f});
            badan.Tri(v3(c, t), v3(dalam[i], t), v3(dalam[j], t), {0, 0, 1});
        }
    }
    return {badan.Jadi(NAMA_POD_BADAN), bingkai.Jadi("SpeedoPod_Bingkai"), muka.Jadi("SpeedoPod_Muka")};
}

std::shared_ptr<Sprite> SpeedoLCDBar::MaskPod(const std::vector<Lobus>& lobus) const {
    const float W = podUkuran.x, H = podUkuran.y;
    constexpr int lebar = 256;
    const float tinggiF = Mathf::roundHalfEven(256.0f * H / std::max(W, 0.000001f));
    // Written as a negated test so that a NaN also ends at 32. A pod twice as wide as high gives
    // 128 rows.
    const int tinggi = !(tinggiF >= 32) ? 32 : tinggiF > 512 ? 512 : static_cast<int>(tinggiF);
    // Starts all white and opaque; the loop then writes only the fourth byte, the alpha.
    std::vector<uint8_t> px(static_cast<size_t>(lebar) * static_cast<size_t>(tinggi) * 4, 255);
    for (int y = 0; y < tinggi; ++y)
        for (int x = 0; x < lebar; ++x) {
            int n = 0;
            // Four samples per pixel soften the edge: 0 to 4 hits give alpha 0, 63, 127, 191 or
            // 255.
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    const Vector2 q{((static_cast<float>(x) + ox) / lebar - 0.5f) * W,
                                    ((static_cast<float>(y) + oy) / static_cast<float>(tinggi) - 0.5f) * H};
                    // any_of counts a sample once even where a lobe and the bridge overlap, so n
                    // never exceeds 4.
                    n += std::any_of(lobus.begin(), lobus.end(), [&](const Lobus& l) { return DiDalam(l, q); }) ? 1 : 0;
                }
            px[(static_cast<size_t>(y) * lebar + static_cast<size_t>(x)) * 4 + 3] = static_cast<uint8_t>(255 * n / 4);
        }
    return Sprite::fromTexture(UiTexture::create(lebar, tinggi, std::move(px), "SpeedoPod_Mask"), 100);
}

GameObject* SpeedoLCDBar::AnakPod(Transform& induk, const std::string& nama, const std::shared_ptr<Mesh>& mesh,
                                  const std::shared_ptr<Material>& mat) const {
    GameObject* go = GameObject::create(nama, &induk);
    go->setLayer(gameObject().layer());
    go->addComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = go->addComponent<MeshRenderer>();
    if (mat) r->setSharedMaterial(mat);
    r->shadowCastingMode = ShadowCastingMode::Off;
    return go;
}

// Fits one box around the shell and everything under it, so BuatPod calls this after the bezel and
// glass have been attached.
void SpeedoLCDBar::JadikanPartPod(GameObject& badan) {
    bool ada = false;
    Vector3 lo{}, hi{};
    for (const MeshFilter* mf : badan.getComponentsInChildren<MeshFilter>(true)) {
        if (!mf->sharedMesh) continue;
        const Bounds b = mf->sharedMesh->bounds();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign per axis: i = 5 gives +x, -y, +z, and 0..7
            // covers all eight corners.
            const Vector3 s{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                            b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                            b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
            // Through world space into the shell's own space, the one the collider's centre and
            // size are given in.
            const Vector3 q = badan.transform().inverseTransformPoint(mf->transform().transformPoint(s));
            lo = ada ? Vector3::min(lo, q) : q;
            hi = ada ? Vector3::max(hi, q) : q;
            ada = true;
        }
    }
    if (ada) {
        auto* box = badan.addComponent<BoxCollider>();
        box->setCenter((lo + hi) * 0.5f);
        const Vector3 uk = hi - lo;
        // A minimum of 0.004 per axis keeps a flat pod from getting a box without thickness.
        box->setSize({std::max(uk.x, 0.004f), std::max(uk.y, 0.004f), std::max(uk.z, 0.004f)});
        // Takes the trigger setting from the first other part that has a collider, so the pod
        // behaves like its neighbours.
        for (const FitmentPart* f : getComponentsInChildren<FitmentPart>(true)) {
            const ColliderComponent* lain = f->gameObject().getComponent<ColliderComponent>();
            if (!lain || lain == box) continue;
            box->setTrigger(lain->isTrigger());
            break;
        }
    }
    badan.addComponent<FitmentPart>();
    badan.addComponent<TrondolPart>();
    auto* cat = badan.addComponent<PaintablePart>();
    cat->partType = PaintType::CoverSpeedo;
    // Just the shell's own renderer is handed over; the bezel and glass have separate ones and
    // aren't registered for paint here.
    cat->meshRenderer = badan.getComponent<MeshRenderer>();
}

// Builds the pod once and returns its glass object, on which the display can be placed.
GameObject* SpeedoLCDBar::BuatPod() {
    // A pod that still exists is reused: the call only looks up its glass and gives null if that
    // child is gone.
    if (GameObject* p = _pod.get()) {
        Transform* kaca = CariAnak(&p->transform(), NAMA_POD_KACA);
        return kaca ? &kaca->gameObject() : nullptr;
    }
    Transform* gantung = podInduk.empty() ? nullptr : CariJalur(&transform(), podInduk);
    GameObject* pod = GameObject::create("SpeedoPod", &transform());
    pod->setLayer(gameObject().layer());
    pod->transform().setLocalPosition(podPos);
    pod->transform().setLocalRotation(Quaternion::euler(podEuler.x, podEuler.y, podEuler.z));
    pod->transform().setLocalScale({1, 1, 1});
    // The pose was set under this transform, so the pod moves to its hanging parent with its world
    // pose kept. podPos and podEuler therefore stay relative to this object whichever parent is
    // chosen.
    if (gantung && gantung != &transform()) pod->transform().setParent(gantung, true);
    _pod = pod;

    const std::string kunci = KunciPod();
    const std::vector<Lobus> lobus = LobusPod();
    auto it = _cachePod.find(kunci);
    // An entry whose first mesh is null counts as missing and is rebuilt.
    if (it == _cachePod.end() || !it->second[0]) it = _cachePod.insert_or_assign(kunci, MeshPod(lobus)).first;
    const auto meshes = it->second;
    GameObject* badan = AnakPod(pod->transform(), NAMA_POD_BADAN, meshes[0], podMaterial);
    AnakPod(badan->transform(), "SpeedoPod_Bingkai", meshes[1], podMaterialBingkai ? podMaterialBingkai : podMaterial);
    GameObject* kaca = AnakPod(badan->transform(), NAMA_POD_KACA, meshes[2], materialLatar);
    JadikanPartPod(*badan);

    // From here the built pod supplies the glass name, pose and size, taken from the same numbers
    // that placed it.
    namaKaca = NAMA_POD_KACA;
    poseSiap = true;
    posePos = podPos;
    poseRot = Quaternion::euler(podEuler.x, podEuler.y, podEuler.z);
    poseUkuran = podUkuran;
    // A mask that is already set wins; otherwise pods with the same key share one, drawn on first
    // use.
    if (!maskJendela) {
        auto& m = _cacheMaskPod[kunci];
        if (!m) m = MaskPod(lobus);
        maskJendela = m;
    }
    return kaca;
}

}  // namespace zup::game

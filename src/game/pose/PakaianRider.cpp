/*
 * Builds the rider's cape, scarf and ponytail as small skinned meshes and hangs them on bones of
 * the figure. Pasang looks up the spine, neck and head bones, creates chains of new bones under
 * them, and has kulit skin each set of chains into one mesh on an item object under the figure.
 * The sway components then go on those items, and the grip finger pose goes on the figure itself.
 * The bones live under the skeleton while the meshes live under the figure, so the cloth follows
 * the body through its bones.
 */
#include "game/pose/PakaianRider.h"

#include <string>
#include <vector>

#include "game/pose/JubahAyun.h"
#include "game/pose/KainGerak.h"
#include "game/pose/PoseJari.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

Transform* tulang(Transform& t, const char* nama, const Vector3& lokal) {
    GameObject* go = GameObject::create(nama, &t);
    go->transform().setLocalPosition(lokal);
    return &go->transform();
}

/// A flat strip along each bone of a chain, sharing its lower half with the next bone.
void kulit(GameObject& item, const std::vector<std::vector<Transform*>>& rantai, const Color& warna, float lebar,
           float tebal) {
    SkinnedMeshBuilder b(item.transform());
    auto kubus = MeshPrimitives::cube();
    for (const auto& r : rantai)
        for (size_t i = 0; i < r.size(); ++i) {
            // The last bone has no successor to measure to, so its segment repeats its own offset
            // from its parent. The strip thus runs one step past the last bone.
            const Vector3 ke = i + 1 < r.size() ? r[i + 1]->localPosition() : r[i]->localPosition();
            const float panjang = ke.magnitude();
            SkinnedPiece p;
            p.mesh = kubus;
            p.bone = r[i];
            p.blendBone = i + 1 < r.size() ? r[i + 1] : nullptr;
            p.color = warna;
            // The piece's +y runs down the segment, so its far half blends into the next bone.
            const Quaternion arah = Quaternion::fromToRotation(Vector3::up(), ke.sqrMagnitude() > 1e-8f ? ke : Vector3::down());
            // The cube is centred halfway to the next bone and stretched to the segment's length.
            // A cape step of (0, -0.17, -0.015) gives a piece about 0.171 long, centred at (0,
            // -0.085, -0.0075) from its bone.
            p.placement = Matrix4x4::trs(ke * 0.5f, arah, {lebar, panjang, tebal});
            b.add(std::move(p));
        }
    auto hasil = b.build(item.name());
    // Without a mesh the item stays an empty object with no renderer.
    if (!hasil.mesh) return;
    auto* r = item.addComponent<SkinnedMeshRenderer>();
    SkinnedMeshes::attach(*r, hasil.mesh, hasil.bones);
    r->setSharedMaterials(hasil.materials);
    r->fixedLocalBounds = hasil.mesh->bounds();
    r->fixedLocalBounds.extents += Vector3{0.6f, 0.6f, 0.6f};  // room to swing
}

// Each bone is the child of the one before it, so turning one carries the rest of the chain along.
// The names count from 0: "Kuncir" with n = 3 gives Kuncir0, Kuncir1 and Kuncir2. Only the first
// bone sits at mulai, the others at langkah from their parent.
std::vector<Transform*> rantai(Transform& induk, const std::string& awalan, int n, const Vector3& mulai, const Vector3& langkah) {
    std::vector<Transform*> out;
    Transform* t = tulang(induk, (awalan + "0").c_str(), mulai);
    out.push_back(t);
    for (int i = 1; i < n; ++i) {
        t = tulang(*t, (awalan + std::to_string(i)).c_str(), langkah);
        out.push_back(t);
    }
    return out;
}

}  // namespace

bool PakaianRider::Pasang(GameObject& figur) {
    Transform& f = figur.transform();
    Transform* dada = f.findDeep("mixamorig:Spine2");
    Transform* leher = f.findDeep("mixamorig:Neck");
    Transform* kepala = f.findDeep("mixamorig:Head");
    // All checks come before the first object is created, so a refusal leaves the figure
    // unchanged. The cape item doubles as the mark of a dressed figure; renaming it in one place
    // only would let a second call dress the figure twice.
    if (!dada || !leher || !kepala || f.findDeep("Item_Jubah")) return false;

    // Cape: three columns hung from an anchor inside the upper back, so each column's outward
    // direction points backwards and the cape swings back about a sideways hinge.
    GameObject* jubah = GameObject::create("Item_Jubah", &f);
    Transform* jangkar = tulang(*dada, "JubahJangkar", {0, 0.14f, 0});
    const Vector3 turun{0, -0.17f, -0.015f};
    std::vector<std::vector<Transform*>> kolom = {
        rantai(*jangkar, "JubahL", 2, {-0.11f, 0, -0.12f}, turun),
        rantai(*jangkar, "Jubah", 3, {0, 0, -0.13f}, turun),
        rantai(*jangkar, "JubahR", 2, {0.11f, 0, -0.12f}, turun),
    };
    kulit(*jubah, kolom, Color{0.75f, 0.1f, 0.12f, 1}, 0.13f, 0.012f);
    jubah->addComponent<JubahAyun>();

    GameObject* syal = GameObject::create("Item_Syal", &f);
    kulit(*syal, {rantai(*leher, "Syal", 4, {0.03f, 0.03f, -0.07f}, {0.01f, -0.05f, -0.09f})}, Color{0.98f, 0.8f, 0.15f, 1},
          0.06f, 0.01f);
    syal->addComponent<KainGerak>()->jenis = JenisKain::Syal;

    GameObject* rambut = GameObject::create("Item_Rambut", &f);
    kulit(*rambut, {rantai(*kepala, "Kuncir", 3, {0, 0.14f, -0.1f}, {0, -0.07f, -0.03f})}, Color{0.12f, 0.08f, 0.05f, 1},
          0.05f, 0.04f);
    rambut->addComponent<KainGerak>()->jenis = JenisKain::Rambut;

    // The grip pose is optional: without its data the figure is still dressed and the result is
    // still true.
    if (auto data = PoseJariData::Muat(PoseJariData::GENGGAM)) {
        auto* jari = figur.addComponent<PoseJari>();
        jari->data = data;
    }
    return true;
}

}  // namespace zup::game

/*
 * Registers the two zone components of the gallon job with SceneUi. Each registered callback reads
 * the size text, gives the object a trigger box and a coloured ground pad, then adds the zone
 * behaviour itself. The two registrations differ only in that behaviour and the pad colour.
 */
#include "game/world/GalonInstall.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "game/world/GalonDepot.h"
#include "game/world/GalonTujuan.h"
#include "platform/core/GameObject.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"

namespace zup::game {
namespace {

// "w,h,d" in metres; 8 × 4 × 8 when absent or malformed.
Vector3 ukuran(const std::string& teks) {
    std::vector<float> v;
    size_t awal = 0;
    while (awal < teks.size()) {
        const size_t akhir = std::min(teks.find(',', awal), teks.size());
        float f = 0;
        // An empty field, a leading space, zero or a negative number drops the whole text for the
        // default, not just that field.
        if (std::from_chars(teks.data() + awal, teks.data() + akhir, f).ec != std::errc() || !(f > 0)) return {8, 4, 8};
        v.push_back(f);
        awal = akhir + 1;
    }
    // "6,3,10" gives {6, 3, 10}, while "6,3" has only two values and gives the default.
    return v.size() == 3 ? Vector3{v[0], v[1], v[2]} : Vector3{8, 4, 8};
}

void zona(GameObject& o, const std::string& teks, const Color& warna) {
    const Vector3 u = ukuran(teks);
    auto* box = o.addComponent<BoxCollider>();
    box->setSize(u);
    // Half the height up, so the box stands on the object: height 4 puts the centre at 2.
    box->setCenter({0, u.y / 2, 0});
    box->setTrigger(true);
    static const std::shared_ptr<Mesh> kubus = MeshPrimitives::create(PrimitiveType::Cube);
    GameObject* pad = GameObject::create("Tanda", &o.transform());
    pad->transform().setLocalPosition({0, 0.03f, 0});
    pad->transform().setLocalScale({u.x, 0.04f, u.z});
    pad->addComponent<MeshFilter>()->sharedMesh = kubus;
    auto mat = std::make_shared<Material>();
    mat->setName("Galon/" + o.name());
    mat->setColor("_Color", warna);
    pad->addComponent<MeshRenderer>()->setSharedMaterial(mat);
}

template <class T>
void pasang(const char* jenis, Color warna) {
    SceneUi::registerComponent(jenis, [warna](GameObject& o, const std::string& teks) {
        const bool aktif = o.activeSelf();
        // The object stays inactive until collider and behaviour are both on it, then returns to
        // its earlier state.
        o.setActive(false);
        zona(o, teks, warna);
        o.addComponent<T>();
        o.setActive(aktif);
    });
}

}  // namespace

void installGalon() {
    pasang<GalonDepot>("GalonDepot", Color{0.1f, 0.45f, 0.95f, 1});
    pasang<GalonTujuan>("GalonTujuan", Color{0.2f, 0.85f, 0.9f, 1});
}

}  // namespace zup::game

/*
 * Registers the two marker templates and the builders for the scene components "DeliveryManager"
 * and "DeliveryPoint". installDelivery only stores these recipes; the objects are made when a
 * template is loaded or a scene asks for a component. Each component builder switches its object
 * off, adds and fills the components, then restores the earlier active state. The manager receives
 * both templates here and its panel from the DeliveryUI added beside it. The points get hidden
 * ground discs, which DeliveryPoint shows according to its role.
 */
#include "game/world/DeliveryInstall.h"

#include <charconv>
#include <memory>
#include <string>

#include "game/world/DeliveryIndicator.h"
#include "game/world/DeliveryManager.h"
#include "game/world/DeliveryPoint.h"
#include "game/world/DeliveryUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/scenedata/SceneUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Canvas units per metre of the markers: a 320-unit card is 6.4 m wide at scale 1.
constexpr float SKALA_KANVAS = 0.02f;

// Creates a bold, centred text stretched between two anchors, inset 8 units at the sides and 4
// above and below. On the 170-unit card the label's span from 0.45 to 1 is 93.5 units high,
// leaving 85.5 for the text.
Text* teks(Transform& induk, const char* nama, Vector2 aMin, Vector2 aMax, float ukuran, const Color& warna) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors(aMin, aMax);
    rt->setOffsetMin({8, 4});
    rt->setOffsetMax({-8, -4});
    auto* t = rt->gameObject().addComponent<Text>();
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(warna);
    t->setAlignment(TextAlignment::Center);
    return t;
}

// A card on a world canvas below the marker's root, which the marker moves and scales.
void bangunPenanda(GameObject& akar, const Color& warna) {
    auto* ind = akar.addComponent<DeliveryIndicator>();
    RectTransform* kanvas = RectTransform::create("Kanvas", &akar.transform());
    kanvas->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    kanvas->setSizeDelta({320, 170});
    kanvas->transform().setLocalScale(Vector3::one() * SKALA_KANVAS);
    // The coloured card fills the canvas and is created ahead of the two texts that lie on it.
    RectTransform* ikon = RectTransform::create("Ikon", &kanvas->transform());
    ikon->setAnchors({0, 0}, {1, 1});
    ikon->setOffsetMin({0, 0});
    ikon->setOffsetMax({0, 0});
    auto* img = ikon->gameObject().addComponent<Image>();
    img->setColor(warna);
    ind->iconImage = img;
    ind->labelText = teks(kanvas->transform(), "Label", {0, 0.45f}, {1, 1}, 52, Color::white());
    ind->distanceText = teks(kanvas->transform(), "Jarak", {0, 0}, {1, 0.45f}, 40, Color{1, 0.92f, 0.02f, 1});
    ind->distanceText->setText("");
}

// A flat glowing disc on the ground that shows a point's role.
GameObject* efek(GameObject& titik, const char* nama, const Color& warna, float jari) {
    // One cylinder mesh serves every disc, while each disc gets a material of its own so that the
    // two roles can differ in colour.
    static const std::shared_ptr<Mesh> silinder = MeshPrimitives::create(PrimitiveType::Cylinder);
    GameObject* go = GameObject::create(nama, &titik.transform());
    go->transform().setLocalPosition({0, 0.05f, 0});
    // The scale is a diameter: a radius of 4 gives 8 along x and z. It is independent of
    // DeliveryPoint::triggerRadius, so changing one does not change the other.
    go->transform().setLocalScale({jari * 2, 0.05f, jari * 2});
    go->addComponent<MeshFilter>()->sharedMesh = silinder;
    auto mat = std::make_shared<Material>();
    mat->setName(std::string("Paket/") + nama);
    mat->setColor("_Color", warna);
    go->addComponent<MeshRenderer>()->setSharedMaterial(mat);
    // Stays hidden until DeliveryPoint::tampilkanEfek finds that the point holds the matching
    // role.
    go->setActive(false);
    return go;
}

}  // namespace

void installDelivery() {
    // A template already registered under the name is kept, so calling this again does not replace
    // it.
    if (!Resources::hasTemplate(TEMPLATE_PENANDA_AMBIL))
        Resources::registerTemplate(TEMPLATE_PENANDA_AMBIL,
                                    [](GameObject& akar) { bangunPenanda(akar, Color{0.95f, 0.55f, 0.05f, 0.85f}); });
    if (!Resources::hasTemplate(TEMPLATE_PENANDA_TUJUAN))
        Resources::registerTemplate(TEMPLATE_PENANDA_TUJUAN,
                                    [](GameObject& akar) { bangunPenanda(akar, Color{0.1f, 0.6f, 0.2f, 0.85f}); });
    // The manager with its code-built panel; the scene's points are its list.
    SceneUi::registerComponent("DeliveryManager", [](GameObject& o, const std::string&) {
        // The object is inactive while it is being filled, so the manager does not become active
        // before its marker prefabs are set. An object that was inactive beforehand stays so.
        const bool aktif = o.activeSelf();
        o.setActive(false);
        auto* m = o.addComponent<DeliveryManager>();
        m->pickupMarkerPrefab = Resources::loadTemplate(TEMPLATE_PENANDA_AMBIL);
        m->destinationMarkerPrefab = Resources::loadTemplate(TEMPLATE_PENANDA_TUJUAN);
        o.addComponent<DeliveryUI>();
        o.setActive(aktif);
    });
    // The argument is the point's index in the manager's list.
    SceneUi::registerComponent("DeliveryPoint", [](GameObject& o, const std::string& indeks) {
        const bool aktif = o.activeSelf();
        o.setActive(false);
        auto* p = o.addComponent<DeliveryPoint>();
        int i = 0;
        // from_chars leaves i untouched when no number can be read, so such an argument gives
        // index 0. "7" gives 7, and "-3" gives -3, which DeliveryManager::start leaves out of its
        // list.
        std::from_chars(indeks.data(), indeks.data() + indeks.size(), i);
        p->pointIndex = i;
        o.addComponent<SphereCollider>();
        p->pickupEffect = efek(o, "EfekAmbil", Color{1, 0.6f, 0.05f, 1}, 4);
        p->dropoffEffect = efek(o, "EfekTujuan", Color{0.15f, 0.85f, 0.25f, 1}, 4);
        o.setActive(aktif);
    });
}

}  // namespace zup::game

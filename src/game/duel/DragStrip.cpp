#include "game/duel/DragStrip.h"

#include <memory>
#include <string>

#include "game/duel/DragStripFinishTrigger.h"
#include "game/duel/RaceStartLight.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

std::shared_ptr<Material> bahan(Color warna, Color cahaya = Color::black()) {
    auto m = std::make_shared<Material>();
    m->setColor("_Color", warna);
    m->setColor("_EmissionColor", cahaya);
    return m;
}

GameObject* balok(Transform& induk, const std::string& nama, Vector3 pos, Vector3 ukuran, std::shared_ptr<Material> m,
                  std::shared_ptr<Mesh> mesh = MeshPrimitives::cube()) {
    GameObject* g = GameObject::create(nama, &induk);
    g->addComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    g->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
    g->transform().setLocalPosition(pos);
    g->transform().setLocalScale(ukuran);
    return g;
}

GameObject* titik(Transform& induk, const std::string& nama, Vector3 pos) {
    GameObject* g = GameObject::create(nama, &induk);
    g->transform().setLocalPosition(pos);
    return g;
}

// Lit lamps over dark lenses: the light shows its colour by switching the lit ones.
void lampuStart(Transform& akar) {
    GameObject* tiang = GameObject::create("LampuStartDrag", &akar);
    tiang->setActive(false);
    // Ahead on the right, its lamps toward the riders.
    tiang->transform().setLocalPosition({6.5f, 0, 9});
    Transform& t = tiang->transform();
    const auto gelap = bahan(Color{0.08f, 0.08f, 0.09f, 1});
    balok(t, "Tiang", {0, 1.6f, 0}, {0.2f, 3.2f, 0.2f}, gelap);
    balok(t, "Kotak", {0, 3.4f, 0}, {0.7f, 2.0f, 0.45f}, gelap);
    auto* l = tiang->addComponent<RaceStartLight>();
    l->mode = RaceStartLight::LightMode::SetActive;
    l->respondToRace = false;
    struct Lamp {
        const char* nama;
        float y;
        Color warna;
    };
    GameObject* lampu[3]{};
    int i = 0;
    for (const Lamp& x : {Lamp{"LampuMerah", 4.05f, {1, 0.08f, 0.05f, 1}}, Lamp{"LampuKuning", 3.4f, {1, 0.8f, 0.05f, 1}},
                          Lamp{"LampuHijau", 2.75f, {0.1f, 1, 0.2f, 1}}}) {
        balok(t, std::string(x.nama) + "Lensa", {0, x.y, -0.2f}, {0.42f, 0.42f, 0.1f},
              bahan(Color{x.warna.r * 0.18f, x.warna.g * 0.18f, x.warna.b * 0.18f, 1}), MeshPrimitives::sphere(12, 8));
        lampu[i++] = balok(t, x.nama, {0, x.y, -0.26f}, {0.44f, 0.44f, 0.1f}, bahan(x.warna, x.warna * 2.5f),
                           MeshPrimitives::sphere(12, 8));
    }
    l->lampMerah = lampu[0];
    l->lampKuning = lampu[1];
    l->lampHijau = lampu[2];
    tiang->setActive(true);
}

void bangun(GameObject& akar) {
    Transform& t = akar.transform();
    const float L = DragStrip::Panjang, ujung = L + 40;
    const auto aspal = bahan(Color{0.16f, 0.16f, 0.17f, 1});
    const auto putih = bahan(Color{0.92f, 0.92f, 0.9f, 1});
    balok(t, "Aspal", {0, 0.015f, ujung / 2 - 20}, {10, 0.03f, ujung}, aspal);
    balok(t, "GarisTengah", {0, 0.035f, ujung / 2 - 20}, {0.18f, 0.01f, ujung}, putih);
    for (float x : {-4.8f, 4.8f}) balok(t, "GarisTepi", {x, 0.035f, ujung / 2 - 20}, {0.15f, 0.01f, ujung}, putih);
    balok(t, "GarisStart", {0, 0.036f, 0}, {10, 0.012f, 0.5f}, putih);
    // A chequered finish line.
    const auto hitam = bahan(Color{0.05f, 0.05f, 0.05f, 1});
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 2; ++j)
            balok(t, "GarisFinish", {-4.5f + i, 0.036f, L - 0.25f + j * 0.5f}, {1, 0.012f, 0.5f}, (i + j) % 2 ? hitam : putih);
    const auto merah = bahan(Color{0.78f, 0.1f, 0.08f, 1});
    for (float x : {-5.6f, 5.6f}) balok(t, "TiangFinish", {x, 2.5f, L}, {0.3f, 5, 0.3f}, merah);
    balok(t, "SpandukFinish", {0, 5.2f, L}, {11.5f, 1.2f, 0.15f}, merah);

    titik(t, "DragLaneA", {-DragStrip::JarakLajur, 0.6f, 2});
    titik(t, "DragLaneB", {DragStrip::JarakLajur, 0.6f, 2});
    // Beside the start, facing down the strip, clear of both lanes.
    titik(t, "TitikKumpulDuel", {-12, 0.6f, 2});

    // The box reaches far past the line: a fast bike moves a metre per physics step.
    GameObject* finish = GameObject::create("DragFinish", &t);
    finish->transform().setLocalPosition({0, 3, L + 15});
    auto* box = finish->addComponent<BoxCollider>();
    box->setSize({12, 6, 30});
    box->setTrigger(true);
    finish->addComponent<DragStripFinishTrigger>();
    lampuStart(t);
}

}  // namespace

void DragStrip::DaftarkanTemplat() { Resources::registerTemplate(Template, [](GameObject& akar) { bangun(akar); }); }

}  // namespace zup::game

/*
 * Assembles a drag strip from boxes under one marker object: tarmac, painted lines, finish posts
 * and banner, marker points, the finish trigger and the start light. Everything is placed in the
 * marker's local space, with the start line at z = 0 and the race running toward +z, so moving or
 * turning the marker carries the whole strip along. The lane and finish objects are looked up by
 * name, so their names must stay as they are.
 */
#include "game/duel/DragStrip.h"

#include <memory>
#include <string>

#include "game/duel/DragStripFinishTrigger.h"
#include "game/duel/RaceStartLight.h"
#include "game/duel/StrukturMesh.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"

namespace zup::game {

namespace {

using struktur::bahan;
using struktur::balok;

GameObject* titik(Transform& induk, const std::string& nama, Vector3 pos) {
    GameObject* g = GameObject::create(nama, &induk);
    g->transform().setLocalPosition(pos);
    return g;
}

}  // namespace

void DragStrip::Bangun(GameObject& akar) {
    Transform& t = akar.transform();
    // The tarmac runs on 20 m at both ends: a length of 440 centred on z = 200 covers -20 to 420.
    const float L = DragStrip::Panjang, ujung = L + 40;
    const auto aspal = bahan(Color{0.16f, 0.16f, 0.17f, 1});
    const auto putih = bahan(Color{0.92f, 0.92f, 0.9f, 1});
    balok(t, "Aspal", {0, 0.015f, ujung / 2 - 20}, {10, 0.03f, ujung}, aspal);
    balok(t, "GarisTengah", {0, 0.035f, ujung / 2 - 20}, {0.18f, 0.01f, ujung}, putih);
    for (float x : {-4.8f, 4.8f}) balok(t, "GarisTepi", {x, 0.035f, ujung / 2 - 20}, {0.15f, 0.01f, ujung}, putih);
    balok(t, "GarisStart", {0, 0.036f, 0}, {10, 0.012f, 0.5f}, putih);
    // A chequered finish line.
    const auto hitam = bahan(Color{0.05f, 0.05f, 0.05f, 1});
    // Ten 1 m tiles fill the 10 m width, and the two rows, centred on 399.75 and 400.25, meet
    // exactly on the 400 m line.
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
    // Centred 15 m past the line with a depth of 30, the box begins at z = 400 and ends at 430, so
    // its front face is the finish line.
    finish->transform().setLocalPosition({0, 3, L + 15});
    auto* box = finish->addComponent<BoxCollider>();
    box->setSize({12, 6, 30});
    box->setTrigger(true);
    finish->addComponent<DragStripFinishTrigger>();
    RaceStartLight::BangunTiang(&t, "LampuStartDrag", {6.5f, 0, 9}, false, true);
}

void DragStrip::DaftarkanTemplat() { Resources::registerTemplate(Template, [](GameObject& akar) { Bangun(akar); }); }

}  // namespace zup::game

/*
 * Builds the five race objects out of simple blocks, each by a function that fills the root object
 * handed to it. DaftarkanTemplat ties these functions to their names in Resources and has to run
 * before an object is made by one of those names. Two of them carry race logic: the finish line
 * holds the trigger that reports crossings, and the timer board holds the RaceTimer that those
 * reports go to.
 */
#include "game/duel/RaceCreatorContent.h"

#include "game/duel/MabarFinishTrigger.h"
#include "game/duel/RaceStartLight.h"
#include "game/duel/RaceTimer.h"
#include "game/duel/StrukturMesh.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using struktur::bahan;
using struktur::balok;

const Color kMerah{0.78f, 0.1f, 0.08f, 1}, kPutih{0.92f, 0.92f, 0.9f, 1}, kGelap{0.08f, 0.08f, 0.09f, 1};

void startRace(GameObject& akar) { RaceStartLight::BangunTiang(&akar.transform(), "Lampu", {0, 0, 0}, true, false); }

// A banner across the road over a box the riders pass; deep enough that a fast bike cannot skip it.
void finishRace(GameObject& akar) {
    Transform& t = akar.transform();
    // Posts 0.3 wide at 5.6 reach out to 5.75, which is half of the banner's 11.5, so their outer
    // sides line up.
    for (float x : {-5.6f, 5.6f}) balok(t, "Tiang", {x, 2.5f, 0}, {0.3f, 5, 0.3f}, bahan(kMerah));
    balok(t, "Spanduk", {0, 5.2f, 0}, {11.5f, 1.2f, 0.15f}, bahan(kPutih));
    GameObject* garis = GameObject::create("Garis", &t);
    // The box is centred here, so with its size of 12 x 5 x 8 it covers x -6 to 6, y 0 to 5 and z
    // 0 to 8: it begins at the banner and lies wholly on the +z side.
    garis->transform().setLocalPosition({0, 2.5f, 4});
    auto* box = garis->addComponent<BoxCollider>();
    box->setSize({12, 5, 8});
    // A trigger reports the bike without stopping it.
    box->setTrigger(true);
    garis->addComponent<MabarFinishTrigger>();
}

void timerHud(GameObject& akar) {
    Transform& t = akar.transform();
    for (float x : {-1.8f, 1.8f}) balok(t, "Tiang", {x, 1.5f, 0}, {0.15f, 3, 0.15f}, bahan(kGelap));
    balok(t, "Papan", {0, 3.4f, 0}, {4.2f, 1.4f, 0.12f}, bahan(kGelap));
    // One face on each side of the board, each turned so its digits read left to right from its
    // own side (a canvas reads along its +x, so the face on the -z side keeps its rotation).
    auto muka = [&](const std::string& nama, float z, float yaw) {
        RectTransform* kanvas = RectTransform::create(nama, &t);
        kanvas->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
        kanvas->setSizeDelta({400, 120});
        kanvas->transform().setLocalPosition({0, 3.4f, z});
        // Scales 400 x 120 canvas units down to 4 x 1.2, which leaves a rim of 0.1 around the 4.2
        // x 1.4 board.
        kanvas->transform().setLocalScale(Vector3::one() * 0.01f);
        kanvas->transform().setLocalRotation(Quaternion::euler(0, yaw, 0));
        RectTransform* rt = RectTransform::create("TeksWaktu", &kanvas->transform());
        rt->setAnchors({0, 0}, {1, 1});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
        auto* teks = rt->gameObject().addComponent<Text>();
        teks->setFontSize(90);
        teks->setFontStyle(FontStyles::Bold);
        teks->setColor(Color{1, 0.85f, 0.2f, 1});
        teks->setAlignment(TextAlignment::Center);
        teks->setRaycastTarget(false);
        return teks;
    };
    // The board is 0.12 thick, so its surfaces lie at 0.06; at 0.08 each face floats 0.02 in front
    // and does not flicker against it.
    Text* depan = muka("Kanvas", -0.08f, 0);
    Text* belakang = muka("KanvasBelakang", 0.08f, 180);
    auto* timer = akar.addComponent<RaceTimer>();
    // Both texts belong to the one timer, so the two sides of the board have a single source.
    timer->timerText = depan;
    timer->timerTextBelakang = belakang;
}

void cone(GameObject& akar) {
    Transform& t = akar.transform();
    balok(t, "Kerucut", {0, 0.35f, 0}, {0.35f, 0.35f, 0.35f}, bahan(Color{1, 0.45f, 0.05f, 1}), MeshPrimitives::cylinder(16));
    // Slightly wider than the body (0.37 against 0.35), or the band would be buried inside it.
    balok(t, "Pita", {0, 0.45f, 0}, {0.37f, 0.06f, 0.37f}, bahan(kPutih), MeshPrimitives::cylinder(16));
    balok(t, "Alas", {0, 0.02f, 0}, {0.6f, 0.04f, 0.6f}, bahan(Color{1, 0.45f, 0.05f, 1}));
}

void spanduk(GameObject& akar) {
    Transform& t = akar.transform();
    for (float x : {-2, 2}) balok(t, "Tiang", {float(x), 1.3f, 0}, {0.1f, 2.6f, 0.1f}, bahan(kGelap));
    balok(t, "Kain", {0, 1.9f, 0}, {3.9f, 1.0f, 0.04f}, bahan(Color{0.1f, 0.35f, 0.85f, 1}));
    // Thicker than the cloth (0.05 against 0.04) so that it shows on both sides; it covers the
    // cloth's lower edge at 1.4.
    balok(t, "Pinggir", {0, 1.43f, 0}, {3.9f, 0.08f, 0.05f}, bahan(kPutih));
}

}  // namespace

void RaceCreatorContent::DaftarkanTemplat() {
    Resources::registerTemplate(StartRace, startRace);
    Resources::registerTemplate(FinishRace, finishRace);
    Resources::registerTemplate(RaceTimerHUD, timerHud);
    Resources::registerTemplate(ConeBalap, cone);
    Resources::registerTemplate(SpandukBalap, spanduk);
}

}  // namespace zup::game

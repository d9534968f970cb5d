/*
 * Shows the player's bike speed as a number and a bar, plus the gear for a manual transmission.
 * The texts and the bar come from named children, from a canvas built here, or from fields already
 * set. update() first checks that its target still belongs to the player's current bike, then
 * eases displaySpeed towards the measured speed and draws both number and bar from that eased
 * value. While no body is found, the display keeps its last state.
 */
#include "game/hud/widgets/SpeedometerUI.h"

#include <algorithm>
#include <cmath>

#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

// Offsets are measured from the anchors, so the anchors are set first. SpeedBarBG spans the 200
// wide container with offsets 8 and -8, which leaves 184.
RectTransform* anak(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->transform().setParent(&induk, false);
    rt->setAnchors(aMin, aMax);
    rt->setOffsetMin(oMin);
    rt->setOffsetMax(oMax);
    return rt;
}

std::string isiFormat(std::string f, int a, int b) {
    // Replaces every occurrence of both keys: "{0}/{1}" with 3 and 6 gives "3/6". Searching on
    // from at + 1 skips nothing, since the inserted number has at least one character and contains
    // no brace.
    for (auto [kunci, nilai] : {std::pair{std::string("{0}"), a}, std::pair{std::string("{1}"), b}})
        for (size_t at = f.find(kunci); at != std::string::npos; at = f.find(kunci, at + 1))
            f.replace(at, kunci.size(), std::to_string(nilai));
    return f;
}

}  // namespace

void SpeedometerUI::awake() { Instance = this; }

void SpeedometerUI::GenerateUI() {
    RectTransform* kanvas = RectTransform::create("SpeedometerCanvas", &transform());
    kanvas->transform().setParent(&transform(), false);
    auto* c = kanvas->gameObject().addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(30);
    auto* scaler = kanvas->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    // Sizes and offsets below are in units of a 1920 by 1080 screen and scale with the real one.
    scaler->setReferenceResolution({1920, 1080});
    kanvas->gameObject().addComponent<GraphicRaycaster>();

    RectTransform* wadah = RectTransform::create("SpeedContainer", &kanvas->transform());
    wadah->transform().setParent(&kanvas->transform(), false);
    // Anchor and pivot both sit at the bottom centre, so the container's lower edge stays 30 units
    // above the screen's.
    wadah->setAnchors({0.5f, 0}, {0.5f, 0});
    wadah->setPivot({0.5f, 0});
    wadah->setAnchoredPosition({0, 30});
    wadah->setSizeDelta({200, 120});
    wadah->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(Color{0, 0, 0, 0.5f}));

    Text* angka = anak(wadah->transform(), "SpeedText", {0, 0.3f}, {1, 1}, {5, 0}, {-5, -5})->gameObject().addComponent<Text>();
    angka->setText("0");
    angka->setFontSize(56);
    angka->setFontStyle(FontStyles::Bold);
    angka->setColor(ZupTemaUI::Teks(Color::white()));
    angka->setAlignment(TextAlignment::Center);
    angka->setAutoSize(false);
    ZupTemaUI::GayaTeks(angka, PeranTeks::Angka);
    speedText = angka;

    Text* satuan = anak(wadah->transform(), "UnitText", {0, 0.15f}, {1, 0.35f}, {5, 0}, {-5, 0})->gameObject().addComponent<Text>();
    satuan->setText("km/h");
    satuan->setFontSize(16);
    satuan->setColor(ZupTemaUI::Redup(Color{0.7f, 0.7f, 0.7f, 1}));
    ZupTemaUI::GayaTeks(satuan, PeranTeks::Keterangan);
    satuan->setAlignment(TextAlignment::Center);
    unitText = satuan;

    RectTransform* bg = anak(wadah->transform(), "SpeedBarBG", {0, 0}, {1, 0.12f}, {8, 4}, {-8, 0});
    bg->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Kartu(Color{0.2f, 0.2f, 0.2f, 0.8f}));
    // The rect covers the whole background; how much of it is drawn depends on the fill amount,
    // which starts at 0.
    RectTransform* isi = anak(bg->transform(), "SpeedBarFill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image* fill = isi->gameObject().addComponent<Image>();
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    speedBarFill = fill;
}

// The child names must match exactly. A missing child leaves a null reference, and the code that
// uses it then skips that part.
void SpeedometerUI::ambilAnak() {
    const auto teks = [this](const char* nama) -> Text* {
        Transform* t = transform().find(nama);
        return t ? t->gameObject().getComponent<Text>() : nullptr;
    };
    speedText = teks("Text");
    unitText = teks("Text (1)");
    gearText = teks("Text (2)");
    if (Transform* bar = transform().find("SpeedBar"))
        if (Image* img = bar->gameObject().getComponent<Image>()) {
            // The fill amount has an effect just for the Filled type, so the type is set here
            // whatever the scene gave the image.
            img->setType(ImageType::Filled);
            img->setFillMethod(FillMethod::Horizontal);
            img->setFillAmount(0);
            speedBarFill = img;
        }
}

void SpeedometerUI::start() {
    // With both options on, the generated speed text, unit text and bar replace the children's,
    // while the gear text found among the children stays in use.
    if (pakaiAnak_) ambilAnak();
    if (autoGenerate) GenerateUI();
    if (Text* u = unitText.get()) {
        u->setText(unitLabel);
        u->setEnabled(true);
        u->gameObject().setActive(true);
    } else {
        Log::warning("[Speedo] unitText BELUM di-assign di Inspector \xE2\x86\x92 label satuan ga bakal muncul.");
    }
    if (Text* g = gearText.get()) {
        g->gameObject().setActive(false);
        // Must agree with the hidden state set above, because UpdateGearText() switches the object
        // just when this flag changes.
        lastGearVisible = false;
    }
}

void SpeedometerUI::FindPlayerMotor() {
    GameplayManager* gm = GameplayManager::Instance.get();
    GameObject* motor = gm ? gm->playerMotorObject.get() : nullptr;
    // Without a player bike the old targets are kept.
    if (!motor) return;
    RodalajuBikeController* bike = motor->getComponent<RodalajuBikeController>();
    if (!bike) bike = motor->getComponentInChildren<RodalajuBikeController>(true);
    targetBike = bike;
    RideBody* rb = motor->getComponent<RideBody>();
    // When the bike's object carries no body itself, the one its controller refers to is used. If
    // that is null too, update() searches again in the next frame.
    if (!rb && bike) rb = bike->bikeReferences.BikeRb.get();
    targetRb = rb;
}

// White turns to yellow over the first half and yellow to red over the second: 0.25 is midway
// between white and yellow, 0.75 midway between yellow and red. Both halves give yellow at 0.5, so
// there is no jump.
Color SpeedometerUI::WarnaBar(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const Color kuning{1, 0.92156863f, 0.015686275f, 1};
    if (t < 0.5f) return Color::lerp(Color::white(), kuning, 2 * t);
    return Color::lerp(kuning, Color{1, 0.2f, 0.1f, 1}, 2 * (t - 0.5f));
}

float SpeedometerUI::isiBar() const {
    const Image* f = speedBarFill.get();
    return f ? f->fillAmount() : 0.0f;
}

void SpeedometerUI::UpdateGearText() {
    Text* g = gearText.get();
    if (!g) return;
    const RodalajuBikeController* bike = targetBike.get();
    const bool tampil = bike && bike->manualTransmission;
    if (tampil != lastGearVisible) {
        g->gameObject().setActive(tampil);
        lastGearVisible = tampil;
    }
    if (!tampil) return;
    const int gigi = bike->GetCurrentGear();
    // A gear below 1 is shown as "N" and does not go through the format.
    g->setText(gigi < 1 ? "N" : isiFormat(gearFormat, gigi, bike->GetGearCount()));
}

void SpeedometerUI::update() {
    GameplayManager* gm = GameplayManager::Instance.get();
    GameObject* motor = gm ? gm->playerMotorObject.get() : nullptr;
    RideBody* rb = targetRb.get();
    // Searches again when the body is gone or is neither on nor below the player's current bike,
    // as after a change of bike.
    if (!rb || (motor && &rb->gameObject() != motor && !rb->transform().isChildOf(motor->transform()))) FindPlayerMotor();
    rb = targetRb.get();
    if (!rb) return;
    RodalajuBikeController* bike = targetBike.get();
    // The controller's own velocity is used unscaled; the body's is multiplied, so a factor of 3.6
    // would turn 10 m/s into 36 km/h.
    const float raw = matchDebugSpeed && bike ? bike->localBikeVelocity.magnitude() : rb->velocity().magnitude() * speedMultiplier;
    const float dt = Time::deltaTime();
    // At 0.02 s a frame this closes 20 percent of the gap: from 0 towards 50 it gives 10, then 18.
    // The clamp makes frames of 0.1 s or longer land on the target instead of overshooting.
    displaySpeed += (raw - displaySpeed) * std::clamp(dt * 10, 0.0f, 1.0f);
    // The maximum gets the same factor as the speed, so that their ratio compares equal units.
    if (bike) maxDisplaySpeed = bike->bikeSettings.maxSpeed * (matchDebugSpeed ? 1.0f : speedMultiplier);
    if (Text* s = speedText.get()) s->setText(std::to_string(Mathf::roundToInt(displaySpeed)));
    UpdateGearText();
    // The test for a positive maximum also prevents a division by zero.
    if (Image* f = speedBarFill.get(); f && maxDisplaySpeed > 0) {
        const float t = std::clamp(displaySpeed / maxDisplaySpeed, 0.0f, 1.0f);
        // The bar is eased a second time, while the colour follows t directly and can therefore
        // run ahead of the fill.
        f->setFillAmount(f->fillAmount() + (t - f->fillAmount()) * std::clamp(dt * 8, 0.0f, 1.0f));
        f->setColor(WarnaBar(t));
    }
}

}  // namespace zup::game

#include "game/pose/RiderSceneContent.h"
#include "game/shell/ZupTemaUI.h"

#include <cmath>
#include <memory>
#include <vector>

#include "game/pose/BikerPoseButton.h"
#include "game/pose/ToggleAndSwitchObjects.h"
#include "platform/audio/AudioClip.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTumpukLayar.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

void tombolReset() {
    if (GameObject::find("Canvas_PlayerUI")) return;
    if (!EventSystem::current()) GameObject::create("EventSystem")->addComponent<EventSystem>();
    RectTransform* root = RectTransform::create("Canvas_PlayerUI");
    auto* canvas = root->gameObject().addComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(30);
    auto* scaler = root->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({1920, 1080});
    scaler->setMatchWidthOrHeight(0.5f);
    root->gameObject().addComponent<GraphicRaycaster>();
    RectTransform* b = RectTransform::create("Btn_ResetMotor", &root->transform());
    // About where the riding HUD puts it (the top middle): shown after a crash, it must not
    // land on the HUD's corner buttons in the frame before the HUD places it.
    b->setAnchors({0.455f, 0.705f}, {0.545f, 0.855f});
    b->setOffsetMin({0, 0});
    b->setOffsetMax({0, 0});
    b->gameObject().addComponent<Image>()->setColor({0.85f, 0.2f, 0.15f, 1});
    b->gameObject().addComponent<Button>();
    RectTransform* l = RectTransform::create("Label", &b->transform());
    l->setAnchors({0, 0}, {1, 1});
    l->setOffsetMin({0, 0});
    l->setOffsetMax({0, 0});
    auto* t = l->gameObject().addComponent<Text>();
    t->setText("RESET");
    t->setFontSize(40);
    t->setAlignment(TextAlignment::Center);
    t->setColor(Color::white());
    t->setRaycastTarget(false);
    b->gameObject().setActive(false);
    ZupTumpukLayar::Daftar(b, ZupTumpukLayar::Kolom::Atas, 20);
}

// A dark button: its label takes the panel text colour, light on the dark face.
Button* tombolGelap(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label,
                    const Color& warna, std::function<void()> klik) {
    Button* t = ui::tombol(induk, nama, a, b, label, warna, std::move(klik));
    for (Text* teks : t->gameObject().getComponentsInChildren<Text>(true)) teks->setColor(ZupTemaUI::Teks(Color::white()));
    return t;
}

// The list's faces: dark at rest and a deep green when on, so the light labels read on both.
void warnaiPose(BikerPoseButton& b, const Color& gelap) {
    b.inactiveColor = gelap;
    b.activeColor = Color{0.1f, 0.5f, 0.18f, 1};
}

void panelPose() {
    if (GameObject::find("BikerPoseUI")) return;
    Canvas* kanvas = ui::kanvas("BikerPoseUI", 25);
    Transform& akar = kanvas->transform();
    const Color gelap{0.12f, 0.13f, 0.16f, 0.9f};
    Button* toggle = tombolGelap(akar, "BtnPose", {0.02f, 0.45f}, {0.1f, 0.55f}, ZupBahasa::T("POSE"), gelap, [] {});
    // The controller sits above the panel, so the buttons find it; it wakes once its parts are set.
    RectTransform* ctlRect = ui::kotak(akar, "BikerPosePanel", {0, 0}, {1, 1});
    GameObject* ctl = &ctlRect->gameObject();
    ctl->setActive(false);
    // Right of the style and rev buttons, so the open list covers neither.
    RectTransform* panel = ui::kotak(ctlRect->transform(), "PosePanel", {0.22f, 0.3f}, {0.35f, 0.7f});
    const char* names[] = {"Superman", "Santai", "Nunduk"};
    for (int i = 0; i < 3; ++i) {
        const float top = 1 - static_cast<float>(i) * 0.25f;
        Button* b = tombolGelap(panel->transform(), names[i], {0, top - 0.23f}, {1, top}, ZupBahasa::T(names[i]), gelap, [] {});
        auto* pb = b->gameObject().addComponent<BikerPoseButton>();
        pb->poseName = names[i];
        warnaiPose(*pb, gelap);
    }
    // A hold button: the low pose while the finger stays down.
    Button* tahan = tombolGelap(panel->transform(), "Tahan_Nunduk", {0, 0}, {1, 0.2f}, ZupBahasa::T("Tahan Nunduk"), gelap, [] {});
    auto* hold = tahan->gameObject().addComponent<BikerPoseButton>();
    hold->poseName = "Nunduk";
    hold->mode = BikerPoseButton::ButtonMode::Hold;
    warnaiPose(*hold, gelap);
    auto* c = ctl->addComponent<BikerPosePanelController>();
    c->toggleButton = toggle;
    // The HUD's dark chips around it: dark at rest, the list's green while open.
    c->toggleInactiveColor = gelap;
    c->toggleActiveColor = Color{0.1f, 0.5f, 0.18f, 1};
    c->posePanel = &panel->gameObject();
    ctl->setActive(true);
}

}  // namespace

std::shared_ptr<AudioClip> RiderSceneContent::SuaraGeber() {
    static std::shared_ptr<AudioClip> clip = [] {
        // A second of a revving single: a rough saw wave climbing from 60 to 140 Hz.
        const int rate = 22050;
        std::vector<float> samples(static_cast<size_t>(rate));
        float phase = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            phase = std::fmod(phase + (60 + 80 * t) / rate, 1.0f);
            samples[i] = 0.3f * (2 * phase - 1) * (0.7f + 0.3f * std::sin(t * 90));
        }
        return AudioClip::create("Geber", std::move(samples), 1, rate);
    }();
    return clip;
}

namespace {

void panelPosisi(bool lokal) {
    if (GameObject::find("PosisiUI")) return;
    Canvas* kanvas = ui::kanvas("PosisiUI", 24);
    Transform& akar = kanvas->transform();
    const Color gelap{0.12f, 0.13f, 0.16f, 0.9f};
    // Above the steering pads, which take the bottom fifth of the screen.
    Button* posisi = tombolGelap(akar, "switch_posduduk", {0.02f, 0.26f}, {0.12f, 0.34f}, "Pos Balap", gelap, [] {});
    if (Text* label = posisi->gameObject().getComponentInChildren<Text>(true)) label->gameObject().setName("TextPosDuduk");
    Button* gaya = tombolGelap(akar, "Gaya1", {0.13f, 0.26f}, {0.21f, 0.34f}, ZupBahasa::T("Gaya"), gelap, [] {});
    Button* geber = ui::tombol(akar, "Geber", {0.13f, 0.42f}, {0.21f, 0.5f}, ZupBahasa::T("GEBER"), {0.7f, 0.15f, 0.1f, 0.9f}, [] {});
    (void)gaya;
    (void)geber;
    // The prepared objects: position, style and rev markers beside the switch.
    auto tanda = [&](const char* name, Vector2 lo, Vector2 hi, Color c, const char* isi) {
        Image* img = ui::gambar(akar, name, lo, hi, c);
        img->setRaycastTarget(false);
        ui::teks(img->transform(), "Isi", {0, 0}, {1, 1}, isi, 22, {1, 1, 1, 1})->setRaycastTarget(false);
        return &img->gameObject();
    };
    // In rooms each bike's networked switch takes these buttons instead.
    if (!lokal) return;
    GameObject* ctlObj = GameObject::create("PosisiDuduk");
    ctlObj->setActive(false);
    auto* c = ctlObj->addComponent<ToggleAndSwitchObjects>();
    c->Posisi1 = tanda("Posisi1", {0.02f, 0.35f}, {0.12f, 0.4f}, {0.2f, 0.5f, 0.9f, 0.9f}, "BALAP");
    c->Posisi2 = tanda("Posisi2", {0.02f, 0.35f}, {0.12f, 0.4f}, {0.2f, 0.7f, 0.4f, 0.9f}, "SANTAI");
    c->objectsToToggle = {tanda("Gaya_Santai", {0.13f, 0.35f}, {0.21f, 0.4f}, {0.6f, 0.3f, 0.8f, 0.9f}, "GAYA")};
    c->animations = {{0, {tanda("GeberDiam", {0.13f, 0.51f}, {0.21f, 0.56f}, {0.3f, 0.3f, 0.3f, 0.9f}, "idle")}},
                     {1, {tanda("GeberAktif", {0.13f, 0.51f}, {0.21f, 0.56f}, {0.9f, 0.4f, 0.1f, 0.9f}, "VROOM")}}};
    c->switchSound = RiderSceneContent::SuaraGeber();
    ctlObj->setActive(true);
}

}  // namespace

bool RiderSceneContent::AdalahSceneRiding(std::string_view s) {
    return s == "SCENEGAMEPLAY" || s == "SceneGameplayBandung" || s == "SceneGameplaySirkuit" ||
           s.rfind("InGameMabar", 0) == 0;
}

void RiderSceneContent::Bangun(std::string_view scene) {
    if (!AdalahSceneRiding(scene)) return;
    tombolReset();
    panelPose();
    panelPosisi(scene.rfind("InGameMabar", 0) != 0);
}

}  // namespace zup::game

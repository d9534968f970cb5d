/*
 * Start-up wiring for the bikes' ride height. installChassis registers callbacks with the template
 * builder, the riding hooks, the stand hub, the garage and the spawn code. The bike callbacks look
 * up the MotorHeightAdjuster on the object they are given and give a neutral answer when there is
 * none. PasangCeper puts that component on a bike, either from a template's "ceper" section or by
 * default. A scene-load listener builds the panels, and the two small behaviours here remove
 * themselves once their single job is done.
 */
#include "game/chassis/ChassisInstall.h"

#include <cstdio>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/chassis/BodyFlyUI.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/GarageHeightManager.h"
#include "game/chassis/GarageMountingManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/SuspensiInstall.h"
#include "game/chassis/VelgInstall.h"
#include "game/garage/controller/GarageManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/mount/RiderSystem.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideHooks.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Image.h"

namespace zup::game {
namespace {

// Null means the bike has no ride-height component, so callers test the result before using it.
MotorHeightAdjuster* adjDi(const GameObject& go) { return go.getComponent<MotorHeightAdjuster>(); }

// The fallback applies when the key is absent or asString yields nothing; a string that is present
// but empty is kept as it is.
std::string nama(const JsonValue& v, const char* k, const char* bawaan) {
    const JsonValue* x = v.find(k);
    auto s = x ? x->asString() : std::nullopt;
    return s ? std::string(*s) : std::string(bawaan);
}

// A template's "ceper": the names of the nodes the ride height moves.
bool bacaCeper(GameObject& root, const JsonValue& v, std::string& error) {
    // The comma operator stores the message first and then yields false as the return value.
    if (!v.isObject()) return error = "'ceper' must be an object", false;
    // The temporary strings live until the whole call expression ends, so the c_str() pointers
    // stay valid while PasangCeper runs. They must not be kept after that.
    PasangCeper(root, nama(v, "frontWheel", "FrontWheelParent").c_str(), nama(v, "frontDirtGuard", "Mount_SpakborDepan").c_str(),
                nama(v, "rearWheel", "RearWheelParent").c_str(), nama(v, "swingArm", "SwingArm").c_str());
    return true;
}

// The lobby's two chassis panels and their chips in the modification menu.
class ChassisLobi : public Behaviour {
public:
    // Needs ZupModifUI::Instance to be set by now. There is no retry: without the menu it warns
    // and removes itself before a canvas is created.
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[Height] menu modif tidak ada, panel ceper tidak terpasang");
            destroy(&gameObject());
            return;
        }
        Canvas* kanvas = ui::kanvas("ChassisPanel", 100);
        auto* tinggi = kanvas->gameObject().addComponent<GarageHeightManager>();
        // Bangun has to come before the menu entry below, whose visibility test reads the panel
        // handle that Bangun fills in.
        tinggi->Bangun(kanvas->transform());
        auto* mounting = kanvas->gameObject().addComponent<GarageMountingManager>();
        mounting->Bangun(kanvas->transform());
        // OpenMenu hides what is in panelsToHide and closing shows panelKembali, so both point at
        // the menu screen to bring the player back to where they started.
        for (auto* panels : {&tinggi->panelsToHide, &mounting->panelsToHide}) panels->push_back(menu->screen);
        tinggi->panelKembali = menu->screen;
        mounting->panelKembali = menu->screen;
        // Closed from the menu, a panel goes back without saving, as its KEMBALI does.
        menu->TambahAlatKomponen<GarageHeightManager>(
            "Kaki-kaki", "CEPER", tinggi, &GarageHeightManager::OpenMenu,
            [](const GarageHeightManager& s) { return ZupModifUI::PanelTampil(s.heightPanel.get()); }, &GarageHeightManager::OnBackButtonClicked);
        menu->TambahAlatKomponen<GarageMountingManager>(
            "Kaki-kaki", "MOUNTING", mounting, &GarageMountingManager::OpenMenu,
            [](const GarageMountingManager& s) { return ZupModifUI::PanelTampil(s.mountingPanel.get()); },
            &GarageMountingManager::OnBackButtonClicked);
        menu->SusunEntri();
        // Removes only this helper object. The two managers sit on the canvas object and live on.
        destroy(&gameObject());
    }
};

// The fly panel in the walking controls (its slot "Panel_Terbang"), with the older stand panel.
void bangunPanelTerbang() {
    // The walking controls start hidden: reach them through the rider system.
    RiderSystem* rider = RiderSystem::Instance.get();
    GameObject* akar = rider ? rider->walkingUI.get() : nullptr;
    Transform* panel = akar ? akar->transform().find("Panel_Terbang") : nullptr;
    // A panel was found only if akar exists, so akar is valid in the second test. That test keeps
    // a repeated call from building the controls twice on the same root.
    if (!panel || akar->getComponent<BodyFlyUI>()) return;
    // Counts down so that the remaining indices stay valid as children go. With three children it
    // visits 2, 1 and 0, and the test before the decrement stops the unsigned index from wrapping.
    for (size_t i = panel->childCount(); i-- > 0;) destroy(&panel->getChild(i)->gameObject());
    auto* fly = akar->addComponent<BodyFlyUI>();
    fly->panel = &panel->gameObject();
    RectTransform* saklar = ui::kotak(*panel, "ToggleFly", {0, 0.7f}, {0.3f, 1});
    auto* img = saklar->gameObject().addComponent<Image>();
    img->setColor(ZupTemaUI::Kartu(Color{0.16f, 0.18f, 0.21f, 1}));
    auto* tog = saklar->gameObject().addComponent<Toggle>();
    tog->setTargetGraphic(img);
    fly->toggleFly = tog;
    // The toggle has the top 30% of the panel, this row 0.35 to 0.7 and the speed row the rest.
    // Both steps, 0.05 and 0.5, are whole hundredths, so the rounding in the row's buttons does
    // not alter them.
    const auto lift = chassisui::baris(*panel, "Lift", 0.35f, 0.7f, -1, 5, 0.05f);
    fly->liftSlider = lift.slider;
    fly->liftLabel = lift.label;
    const auto speed = chassisui::baris(*panel, "Speed", 0, 0.35f, 0.5f, 30, 0.5f);
    fly->speedSlider = speed.slider;
    fly->speedLabel = speed.label;
    auto* lama = akar->addComponent<StandTiltUI>();
    lama->paddockPanel = &ui::kotak(akar->transform(), "PanelTiltPaddock", {0.02f, 0.5f}, {0.2f, 0.62f})->gameObject();
    lama->centerPanel = &ui::kotak(akar->transform(), "PanelTiltTengah", {0.02f, 0.5f}, {0.2f, 0.62f})->gameObject();
}

// Three fixed decimals, so 0.25 becomes "0.250". snprintf cuts anything beyond 31 characters and
// still terminates the buffer.
std::string tiga(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Logs the spawned bike's ratios once they are loaded (a frame after its start).
class LaporCeper : public Behaviour {
public:
    // Polls each frame until the adjuster is ready, logs once, then destroys only this component
    // and leaves the bike alone.
    void update() override {
        MotorHeightAdjuster* a = adjDi(gameObject());
        if (!a) {
            destroy(this);
            return;
        }
        if (!a->IsReady()) return;
        const auto* mm = getComponent<MotorModManager>();
        // A bike without a MotorModManager is logged under its object name instead of its ID.
        Log::info("[HEIGHT] " + (mm ? mm->motorIDString : gameObject().name()) + " rasio F=" + tiga(a->DbgFront()) +
                  " R=" + tiga(a->DbgRear()) + " M=" + tiga(a->DbgMount()) + " S=" + tiga(a->DbgSide()) +
                  (a->IsRemote() ? " (jaringan)" : ""));
        destroy(this);
    }
};

}  // namespace

// An adjuster already on the root is returned untouched and the names passed in are ignored. The
// first call therefore decides the binding: once a template's "ceper" section has run, the default
// call from installChassis cannot replace its names.
MotorHeightAdjuster* PasangCeper(GameObject& root, const char* roda, const char* spakbor, const char* rodaBelakang,
                                 const char* lengan) {
    if (auto* a = adjDi(root)) return a;
    auto* a = root.addComponent<MotorHeightAdjuster>();
    Transform& t = root.transform();
    a->frontWheelObject = t.findDeep(roda);
    a->frontDirtGuard = t.findDeep(spakbor);
    a->rearWheelObject = t.findDeep(rodaBelakang);
    a->swingArmObject = t.findDeep(lengan);
    // The component woke before its nodes were bound: take the rest pose again.
    a->awake();
    return a;
}

// Must run only once. The single-slot hooks would just be overwritten, but the template, spawn and
// scene lists would each gain a second callback.
void installChassis() {
    BikeTemplates::TambahBagian("ceper", bacaCeper);
    // Roots without a MotorModManager are skipped here and get an adjuster only through a "ceper"
    // section.
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        if (root.getComponent<MotorModManager>()) PasangCeper(root);
    });

    RideHooks& ride = RideHooks::shared();
    ride.ceperBiasY = [](const Component& c) {
        const MotorHeightAdjuster* a = adjDi(c.gameObject());
        return a ? a->GetCeperBiasY() : 0.0f;
    };
    // An empty result means there is no adjuster. With one, each node still comes from a Ref that
    // may have gone null, so the two pointers need their own checks.
    ride.suspensionNodes = [](const Component& c) -> std::optional<RideHooks::SuspensionNodes> {
        const MotorHeightAdjuster* a = adjDi(c.gameObject());
        if (!a) return std::nullopt;
        return RideHooks::SuspensionNodes{a->frontDirtGuard.get(), a->swingArmObject.get()};
    };

    KaitBike& bike = BikeInteraction::kait;
    bike.setFlyMode = [](GameObject& go, bool on) {
        if (auto* a = adjDi(go)) a->SetFlyMode(on);
    };
    bike.lepasMiringTerbang = [](GameObject& go) {
        if (auto* a = adjDi(go)) a->LepasMiringTerbangSementara();
    };
    bike.ceperLiftY = [](GameObject& go, bool depan) {
        const auto* a = adjDi(go);
        return a ? a->GetCeperLiftY(depan) : 0.0f;
    };
    // Tests only that the component is present; a bike at its normal height answers true as well.
    bike.tanahOlehCeper = [](const GameObject& go) { return adjDi(go) != nullptr; };

    // The hook outlives the lobby's panel, so the manager is looked up at each call and a missing
    // one is ignored.
    GarageManager::kait().heightOnMotorChanged = [] {
        if (auto* h = GarageHeightManager::Instance.get()) h->OnMotorChanged();
    };

    // A bike with an empty ID adds no entry, in line with the garage panel, which refuses to save
    // heights for one.
    GameplayManager::DaftarDataModif(500, "Ceper.Height", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        if (!info.motorId.empty()) entri.push_back(MotorHeightNet::EntriHeight(info.motorId));
    });
    GameplayManager::kait().setelahSpawn.push_back([](GameObject& motor, const std::string&) {
        if (adjDi(motor)) motor.addComponent<LaporCeper>();
    });

    // Stays registered across scene changes. The lobby panels wait for ChassisLobi's start, but
    // the fly panel is built during the event itself, so without a RiderSystem instance at that
    // moment it is silently left out.
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() == ShellScenes::LOBI) {
            GameObject::create("ChassisLobi (otomatis)")->addComponent<ChassisLobi>();
        } else if (ShellScenes::IsGameplay(scene.name())) {
            bangunPanelTerbang();
        }
    });
    installSuspensi();
    installVelg();
}

}  // namespace zup::game

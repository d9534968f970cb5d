/*
 * Connects the rim and tyre code to the rest of the game by filling hooks, so the part manager,
 * garage, spawn and network code call into it. Templates get a VelgWidthAdjuster, and the line-up
 * hook reads its factors together with the rim orientation before handing both to RodaRapi. At
 * spawn, the entries are written into the mod data by one hook and applied to the receiving bike
 * by another. Each load of the lobby scene creates a short-lived object that builds the panel and
 * its menu tool.
 */
#include "game/chassis/VelgInstall.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/chassis/BanIkutVelg.h"
#include "game/chassis/GarageVelgWidthManager.h"
#include "game/chassis/RodaRapi.h"
#include "game/chassis/VelgOrientasi.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "game/chassis/VelgWidthNet.h"
#include "game/garage/controller/GarageManager.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

// Adds the tool to the first rail with that label. A tool already there under the same label is
// kept and the new callback dropped; without a matching rail nothing happens.
void tambahAlat(ZupModifUI& menu, const std::string& rail, const std::string& label, std::function<void()> buka) {
    for (auto& r : menu.railMotor) {
        if (r.label != rail) continue;
        for (const auto& t : r.tools)
            if (t && t->label == label) return;
        auto alat = std::make_shared<ZupModifUI::ToolEntry>();
        alat->label = label;
        alat->onBuka.addListener(std::move(buka));
        r.tools.push_back(std::move(alat));
        return;
    }
}

// The lobby's rim and tyre panel and its chip on "Kaki-kaki".
class VelgLobi : public Behaviour {
public:
    // Runs once and then destroys its own object on both paths. The panel survives because it sits
    // on the canvas object, not on this one.
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[VelgWidth] menu modif tidak ada, panel velg tidak terpasang");
            destroy(&gameObject());
            return;
        }
        Canvas* kanvas = ui::kanvas("VelgPanel", 100);
        auto* panel = kanvas->gameObject().addComponent<GarageVelgWidthManager>();
        panel->Bangun(kanvas->transform());
        // The menu screen is both hidden while the panel is open and named as the screen to return
        // to.
        panel->panelsToHide.push_back(menu->screen);
        panel->panelKembali = menu->screen;
        Ref<GarageVelgWidthManager> p = panel;
        // The callback holds a Ref and checks it on each click, since the panel may be gone by
        // then.
        tambahAlat(*menu, "Kaki-kaki", "VELG", [p] {
            if (auto* s = p.get()) s->OpenMenu();
        });
        // Comes after the tool is added, so the arranged entries include it.
        menu->SusunEntri();
        destroy(&gameObject());
    }
};

// Three fixed decimals with a point in any locale: 0.3 becomes "0.300".
std::string tiga(float v) { return NumberFormat::format(v, "0.000", Culture::invariant()); }

// Logs the spawned bike's wheel radii whenever a line-up gives the controller new ones.
class LaporJari : public Behaviour {
public:
    // Hands out no copy of itself; the spawn hook adds one to each bike that lacks it.
    Component* cloneRaw() const override { return nullptr; }
    void update() override {
        auto* c = getComponent<RodalajuBikeController>();
        if (!c) return;
        // Compares a version number instead of the radii, so a frame without a new line-up costs
        // one check and logs nothing.
        if (c->VersiRadius() == versi_) return;
        versi_ = c->VersiRadius();
        const auto* mm = getComponent<MotorModManager>();
        Log::info("[VelgWidth] " + (mm ? mm->motorIDString : gameObject().name()) + " jari roda depan=" +
                  tiga(c->bikeGeometry.FrontWheelRadius) + " belakang=" + tiga(c->bikeGeometry.RearWheelRadius));
    }

private:
    // Starts below zero so that version 0 already counts as new and the first radii are logged.
    int versi_ = -1;
};

// The part manager's per-side line-up: the side's rim size, thickness and rim orientation.
void rapikanSisi(MotorModManager& mm, bool depan, Transform* roda, GameObject* velg, GameObject* ban,
                 const ModPartData* pv, const ModPartData* pb, float tumpang, float profilMin, float flens) {
    // A bike without the adjuster gets factor 1 for size and thickness, which leaves both
    // unscaled.
    const auto* a = mm.getComponent<VelgWidthAdjuster>();
    const float faktor = a ? (depan ? a->FaktorBesarVelgDepan() : a->FaktorBesarVelgBelakang()) : 1.0f;
    const float tebal = a ? (depan ? a->BanTebalDepan() : a->BanTebalBelakang()) : 1.0f;
    // The orientation is looked up by rim id. Without a rim object or its data the id is empty,
    // and Ambil then returns the default.
    const VelgOrientasi::Isi ori = VelgOrientasi::Ambil(&mm, depan, pv && velg ? pv->id : std::string{});
    RodaRapi::RapikanSisi(roda, velg, pv, ban, pb, tumpang, profilMin, flens, faktor, tebal, ori.balik, ori.putar);
}

}  // namespace

// Plain assignments, so calling this again just sets the same two hooks.
void installVelgKaitRoda() {
    MotorModManager::rodaRapiSisi = rapikanSisi;
    MotorModManager::jariLuarAktifBan = [](GameObject& ban) {
        const auto* b = ban.getComponent<BanIkutVelg>();
        // Zero is the answer for a tyre without BanIkutVelg.
        return b ? b->RLuarAktif() : 0.0f;
    };
}

// Meant to run once: most hooks here are appended to lists, and a second call would make them run
// twice.
void installVelg() {
    installVelgKaitRoda();
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        // Only roots with a part manager qualify, and the second test keeps a template from
        // getting two adjusters.
        if (root.getComponent<MotorModManager>() && !root.getComponent<VelgWidthAdjuster>())
            root.addComponent<VelgWidthAdjuster>();
    });
    GarageManager::kait().velgOnMotorChanged = [] {
        if (auto* v = GarageVelgWidthManager::Instance.get()) v->OnMotorChanged();
    };
    GameplayManager::DaftarDataModif(510, "Velg.VelgWidth", [](const MotorSpawnInfo& info, std::vector<std::string>& entri) {
        VelgWidthNet::Entri(info.motorId, true, entri);
    });
    BikeNetworkSetup::kait().bacaDataModif.push_back(
        [](GameObject& go, const std::string& daftar) { VelgWidthNet::ProsesDaftar(go, daftar); });
    GameplayManager::kait().setelahSpawn.push_back([](GameObject& motor, const std::string&) {
        // Added only where there is a controller to read radii from, and not twice on one bike.
        if (motor.getComponent<RodalajuBikeController>() && !motor.getComponent<LaporJari>())
            motor.addComponent<LaporJari>();
    });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() == ShellScenes::LOBI) GameObject::create("VelgLobi (otomatis)")->addComponent<VelgLobi>();
    });
}

}  // namespace zup::game

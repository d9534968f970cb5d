/*
 * Wires the rider avatar into the game. installAvatar registers the rider template, can queue a
 * clean-up of clothing pictures, and adds a listener that acts when the lobby scene loads: it
 * calls the item database, then spawns the rider, then builds the livery panels. The rider carries
 * two small behaviours; one logs its look, the other moves it beside the bike found by name.
 */
#include "game/avatar/AvatarInstall.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/LiveryPakaianLoader.h"
#include "game/avatar/LiveryPakaianUI.h"
#include "game/avatar/RiderTemplate.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Keeps the lobby rider standing beside the bike on show, clear of it however the
// turntable turns it: the bike's reach from its centre is half the wheelbase and a
// tyre. Placed again whenever another bike comes on show.
class BerdiriDiSamping : public Behaviour {
public:
    void update() override {
        GameObject* motor = GameObject::find("MotorLobi");
        // The bike is looked up on each update, but the rider moves only when the object found
        // differs from the last one. Without a bike it stays put.
        if (!motor || motor == motor_.get()) return;
        motor_ = motor;
        const Vector3 pusat = motor->transform().position();
        float jangkauan = 1.0f;
        if (const auto* b = motor->getComponentInChildren<RodalajuBikeController>(true);
            b && b->bikeReferences.FrontWheel && b->bikeReferences.RearWheel) {
            const Vector3 depan = b->bikeReferences.FrontWheel->position(), belakang = b->bikeReferences.RearWheel->position();
            // When the wheels' midpoint lies off the turning centre, the bike swings wider on one
            // side, so this offset is added to the reach. Height does not count.
            Vector3 geser = (depan + belakang) * 0.5f - pusat;
            geser.y = 0;
            jangkauan = Vector3::distance(depan, belakang) * 0.5f + 0.35f + geser.magnitude();
        }
        // Wheels 1.3 m apart and centred give a reach of 0.65 + 0.35 = 1.0 and a distance of 1.45.
        // The 1.1 floor applies once the reach is under 0.65.
        const float jarak = std::max(1.1f, jangkauan + 0.45f);
        transform().setPosition(pusat + Vector3::right() * jarak);
        Log::info(TextFormat::format(Culture::invariant(), "[Avatar] rider lobi di samping motor: jarak {0:F2} m, jangkauan motor {1:F2} m",
                                     jarak, jangkauan));
    }

private:
    Ref<GameObject> motor_;
};

void laporTampilan(const AvatarCustomizer& a) {
    std::string s;
    for (T t : {T::Helm, T::Atasan, T::Bawahan, T::Sepatu, T::Rambut}) s += " " + std::string(NamaTipe(t)) + "=" + a.ItemTerpakai(t);
    if (auto w = a.WarnaAktif(T::Warna_Kulit)) s += " Warna_Kulit=" + AvatarCustomizer::KodeCustom(w->first, w->second);
    // The body shown: its whole-body model, or the base body.
    s += " Badan=" + (AvatarCustomizer::BadanUtuhAktif(&a) ? a.BadanModel() : std::string("Cowok"));
    Log::info("[Avatar] TAMPIL" + s);
}

// Logs the look on its first update, then removes itself, so a spawned rider is reported once; an
// empty reference logs nothing.
class LaporAwal : public Behaviour {
public:
    Ref<AvatarCustomizer> avatar;
    void update() override {
        if (AvatarCustomizer* a = avatar.get()) laporTampilan(*a);
        destroy(this);
    }
};

void panelLivery() {
    GameObject* kanvas = GameObject::find("MenuZup");
    Transform* induk = kanvas ? &kanvas->transform() : &ui::kanvas("Canvas", 20)->transform();
    // Each panel is built only when its name is absent under the chosen canvas, independently of
    // the other.
    if (!induk->find("ZUP_LiveryBaju")) {
        auto* atas = GameObject::create("AtasanLiveryManagerUI")->addComponent<AtasanLiveryManagerUI>();
        atas->Bangun(*induk);
    }
    if (!induk->find("ZUP_LiveryCelana")) {
        auto* bawah = GameObject::create("BawahanLiveryManagerUI")->addComponent<BawahanLiveryManagerUI>();
        bawah->Bangun(*induk);
    }
}

}  // namespace

GameObject* TampilkanRiderLobi() {
    if (GameObject* lama = GameObject::find("RiderLobi")) destroy(lama);
    // A starting place only: BerdiriDiSamping moves the rider once it finds a bike, but leaves the
    // rotation alone.
    const Vector3 posisi{1.1f, 0, 0};
    const Quaternion rotasi = Quaternion::euler(0, 200, 0);
    GameObject* rider = RiderTemplate::Spawn(posisi, rotasi);
    if (!rider) return nullptr;
    rider->setName("RiderLobi");
    rider->addComponent<LaporAwal>()->avatar = rider->getComponent<AvatarCustomizer>();
    rider->addComponent<BerdiriDiSamping>();
    return rider;
}

void installAvatar(const AvatarOptions& options) {
    RiderTemplate::registerTemplate();
    // Orphan clothing pictures go at every start, before anything could show them; the
    // bike liveries' start-up clean-up does it when installed (options.bersihLivery false).
    if (options.bersihLivery)
        StartupHooks::addBeforeFirstScene([] {
            AtasanLiveryLoader::CleanupOrphanFiles();
            BawahanLiveryLoader::CleanupOrphanFiles();
        });
    // Copied by value because the listener outlives the options reference.
    const bool lobi = options.riderDiLobi;
    SceneManager::sceneLoaded().add([lobi](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        GameDatabaseManager::Pastikan();
        if (lobi) TampilkanRiderLobi();
        panelLivery();
    });
}

}  // namespace zup::game

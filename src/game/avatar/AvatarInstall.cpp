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
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// The lobby rider's keys until the wardrobe dresses it.
class TampilanLobi : public Behaviour {
public:
    Ref<AvatarCustomizer> avatar;

    void update() override {
        AvatarCustomizer* a = avatar.get();
        if (!a) return;
        Input& in = Input::shared();
        if (in.getKeyDown(KeyCode::H)) berikut(*a, T::Helm);
        if (in.getKeyDown(KeyCode::T)) berikut(*a, T::Atasan);
        if (in.getKeyDown(KeyCode::C)) kulitBerikut(*a);
        if (in.getKeyDown(KeyCode::Alpha8)) a->SimpanSlot(1);
        if (in.getKeyDown(KeyCode::Alpha9) && !a->PakaiSlot(1)) Log::info("[Avatar] SLOT 1 kosong");
    }

private:
    static void pakai(AvatarCustomizer& a, T tipe, const std::string& nilai) {
        PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(tipe), nilai);
        ZupSimpanPrefs::Minta();
        a.ApplyPart(tipe);
    }

    static void berikut(AvatarCustomizer& a, T tipe) {
        GameDatabaseManager* db = GameDatabaseManager::Instance.get();
        if (!db) return;
        std::vector<std::string> ids;
        for (const ModPartData* p : db->GetPartsByCategory(tipe))
            if (p) ids.push_back(p->id);
        if (ids.empty()) return;
        std::string sekarang = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(tipe));
        if (sekarang.empty() || sekarang == "DEFAULT") sekarang = a.ItemTerpakai(tipe);
        auto it = std::find(ids.begin(), ids.end(), sekarang);
        const size_t i = it == ids.end() ? 0 : (size_t(it - ids.begin()) + 1) % ids.size();
        pakai(a, tipe, ids[i]);
    }

    static void kulitBerikut(AvatarCustomizer& a) {
        static const Color kWarna[] = {{0.78f, 0.53f, 0.26f, 1}, {0.55f, 0.33f, 0.14f, 1}, {0.95f, 0.76f, 0.49f, 1},
                                       {1.0f, 0.86f, 0.67f, 1}, {0.93f, 0.76f, 0.62f, 1}};
        const std::string sekarang = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(T::Warna_Kulit));
        size_t i = 0;
        for (size_t k = 0; k < std::size(kWarna); ++k)
            if (AvatarCustomizer::KodeCustom(kWarna[k], 0) == sekarang) i = (k + 1) % std::size(kWarna);
        pakai(a, T::Warna_Kulit, AvatarCustomizer::KodeCustom(kWarna[i], 0));
    }
};

// Keeps the lobby rider standing beside the bike on show, clear of it however the
// turntable turns it: the bike's reach from its centre is half the wheelbase and a
// tyre. Placed again whenever another bike comes on show.
class BerdiriDiSamping : public Behaviour {
public:
    void update() override {
        GameObject* motor = GameObject::find("MotorLobi");
        if (!motor || motor == motor_.get()) return;
        motor_ = motor;
        const Vector3 pusat = motor->transform().position();
        float jangkauan = 1.0f;
        if (const auto* b = motor->getComponentInChildren<RodalajuBikeController>(true);
            b && b->bikeReferences.FrontWheel && b->bikeReferences.RearWheel) {
            const Vector3 depan = b->bikeReferences.FrontWheel->position(), belakang = b->bikeReferences.RearWheel->position();
            Vector3 geser = (depan + belakang) * 0.5f - pusat;
            geser.y = 0;
            jangkauan = Vector3::distance(depan, belakang) * 0.5f + 0.35f + geser.magnitude();
        }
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
    Log::info("[Avatar] TAMPIL" + s);
}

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
    const Vector3 posisi{1.1f, 0, 0};
    const Quaternion rotasi = Quaternion::euler(0, 200, 0);
    GameObject* rider = RiderTemplate::Spawn(posisi, rotasi);
    if (!rider) return nullptr;
    rider->setName("RiderLobi");
    auto* kunci = rider->addComponent<TampilanLobi>();
    kunci->avatar = rider->getComponent<AvatarCustomizer>();
    rider->addComponent<LaporAwal>()->avatar = kunci->avatar;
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
    const bool lobi = options.riderDiLobi;
    SceneManager::sceneLoaded().add([lobi](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        GameDatabaseManager::Pastikan();
        if (lobi) TampilkanRiderLobi();
        panelLivery();
    });
}

}  // namespace zup::game

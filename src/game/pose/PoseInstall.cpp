#include "game/pose/PoseInstall.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "game/pose/BikerPoseButton.h"
#include "platform/ui/Button.h"

#include "game/catalogue/BikeTemplates.h"
#include "game/mount/BikeInteraction.h"
#include "game/pose/HubPoseMotor.h"
#include "game/pose/RagdollActivator.h"
#include "game/pose/RagdollReference.h"
#include "game/pose/RiderRig.h"
#include "game/pose/RiderSceneContent.h"
#include "game/pose/SteeringLoader.h"
#include "game/pose/ToggleAndSwitchObjectsNet.h"
#include "game/pose/PoseGenderRider.h"
#include "game/pose/ZupLenganTurun.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/pose/AkarKarakter.h"
#include "game/pose/GayaFeminin.h"
#include "game/pose/IkonEkspresi.h"
#include "game/pose/IkonEkspresiTombol.h"
#include "game/pose/LaporBadan.h"
#include "game/pose/PakaianRider.h"
#include "game/pose/ZupJariSantai.h"
#include "platform/anim/Animator.h"
#include "game/catalogue/MotorPartType.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideScene.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/SceneManager.h"
#include "game/ride/BikeInputProvider.h"
#include "platform/core/GameObject.h"

namespace zup::game {

namespace {

void PasangRagdoll(GameObject& root) {
    auto* bike = root.getComponent<RodalajuBikeController>();
    if (!bike) return;
    auto* ra = root.addComponent<RagdollActivator>();
    ra->bikeController = bike;
    ra->characterRagdollPrefab = RagdollReference::TEMPLATE;
    if (Transform* rider = root.transform().findDeep(RiderRig::NAMA)) ra->characterAnimator = rider;
    bike->bikeReferences.collider = root.getComponent<RideBody>();
    bike->bikeReferences.ragdollActivator = ra;
}

/// Every bike's networked position switch: two prepared seat positions and two rev stages.
void PasangPosisiNet(GameObject& root) {
    Transform* seat = root.transform().findDeep("Jok");
    if (!seat || root.getComponent<ToggleAndSwitchObjectsNet>()) return;
    auto* net = root.addComponent<ToggleAndSwitchObjectsNet>();
    auto node = [&](const char* name) { return GameObject::create(name, seat); };
    net->Posisi1 = node("Posisi1");
    net->Posisi2 = node("Posisi2");
    net->animations = {{{node("GeberDiam")}}, {{node("GeberAktif")}}};
    net->switchSound = RiderSceneContent::SuaraGeber();
}

}  // namespace

/// The body-type riding pose switch of the look feature.
constexpr bool POSE_GENDER_AKTIF = true;

/// The feminine walking style switch of the look feature.
constexpr bool GAYA_FEMININ_AKTIF = true;

namespace {

template <class T>
void tambahSekali(GameObject& model, bool aktif) {
    if (aktif && !model.getComponent<T>()) model.addComponent<T>();
}

bool bolehPembantu(GameObject& model) {
    return model.name().find("Ragdoll") == std::string::npos && model.getComponentInChildren<Animator>(true);
}

/// The player's body type for a figure without a look of its own (the riding figure).
TipeBadan tipeBadanPemain() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* item = db ? db->GetPartByID(AvatarCustomizer::BadanAktifID(), MotorPartType::Badan) : nullptr;
    return item && item->partType == MotorPartType::Badan ? item->tipeBadan : TipeBadan::Cowok;
}

}  // namespace

/// The body helpers on a rider model: not on ragdoll copies, only with an animator, never twice.
void PasangPembantuBadan(GameObject& model) {
    if (!bolehPembantu(model)) return;
    tambahSekali<ZupLenganTurun>(model, ZupLenganTurun::FITUR_AKTIF);
    tambahSekali<ZupJariSantai>(model, ZupJariSantai::FITUR_AKTIF);
    tambahSekali<PoseGenderRider>(model, POSE_GENDER_AKTIF);
    tambahSekali<GayaFeminin>(model, GAYA_FEMININ_AKTIF);
    tambahSekali<LaporBadan>(model, true);
}

/// The look component's hooks: its own switches decide, these add each helper once.
void IsiKaitAvatar() {
    KaitPoseAvatar& k = AvatarCustomizer::kaitPose;
    k.tambahPoseGenderRider = [](GameObject& m) { tambahSekali<PoseGenderRider>(m, POSE_GENDER_AKTIF); };
    k.tambahGayaFeminin = [](GameObject& m) { tambahSekali<GayaFeminin>(m, GAYA_FEMININ_AKTIF); };
    k.tambahLenganTurun = [](GameObject& m) {
        tambahSekali<ZupLenganTurun>(m, ZupLenganTurun::FITUR_AKTIF);
        tambahSekali<LaporBadan>(m, true);
    };
    k.tambahJariSantai = [](GameObject& m) { tambahSekali<ZupJariSantai>(m, ZupJariSantai::FITUR_AKTIF); };
    PoseServices::AdaTampilan = [](const GameObject& m) {
        return m.getComponent<AvatarCustomizer>() != nullptr || m.getComponent<AkarKarakter>() != nullptr;
    };
    PoseServices::TipeBadanAktif = [](const GameObject& m) {
        if (auto* a = m.getComponent<AvatarCustomizer>()) return a->TipeBadanAktif();
        return m.getComponent<AkarKarakter>() ? tipeBadanPemain() : TipeBadan::Cowok;
    };
}

void installPose() {
    static bool done = false;
    if (done) return;
    done = true;
    // The autopilot (a test aid) gets its thrown rider up as a player taps the reset button.
    RideLapReporter::bangunkan = [](GameObject& bike) {
        RagdollActivator* r = bike.getComponentInChildren<RagdollActivator>(true);
        if (!r || !r->isRagdollActivated) return false;
        r->ResetBike();
        return true;
    };
    // The walking HUD puts a pose toggle under its walking root into the left column.
    tetanggaJalan().tombolPose = [](Transform& akar) -> Transform* {
        auto* p = akar.gameObject().getComponentInChildren<BikerPosePanelController>(true);
        Button* b = p ? p->toggleButton.get() : nullptr;
        return b ? &b->transform() : nullptr;
    };
    // While riding the toggle joins the same column, below the chat button.
    tetanggaJalan().tombolPoseNaik = []() -> Transform* {
        GameObject* kanvas = GameObject::find("BikerPoseUI");
        Transform* t = kanvas && kanvas->activeInHierarchy() ? kanvas->transform().find("BtnPose") : nullptr;
        return t && t->gameObject().activeInHierarchy() ? t : nullptr;
    };
    RagdollReference::DaftarkanTemplate();
    HubPoseMotor::Pasang();
    IsiKaitAvatar();
    // The riding figure wears the loose items; a figure without a look component marks its own root.
    RiderRig::ModelDibuat.push_back([](GameObject& model) {
        if (!model.getComponent<AvatarCustomizer>() && !model.getComponent<AkarKarakter>()) model.addComponent<AkarKarakter>();
        PakaianRider::Pasang(model);
        // Until faces drive the expression icons, developer keys do.
        if (!model.getComponent<IkonEkspresiTombol>())
            model.addComponent<IkonEkspresiTombol>()->ikon = model.addComponent<IkonEkspresi>();
    });
    RiderRig::ModelDibuat.push_back(PasangPembantuBadan);
    BikeInteraction::kait.pengendaraRig = [](GameObject& bike) -> GameObject* {
        Transform* t = bike.transform().findDeep(RiderRig::NAMA);
        return t ? &t->gameObject() : nullptr;
    };
    // The garage's close-ups hide the seated rider where he covers the part.
    GarageUIManager::kait().riderDuduk = [](MotorModManager& m) { return m.transform().findDeep(RiderRig::NAMA); };
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        RiderSceneContent::Bangun(scene.name());
        if (scene.name() == RagdollActivator::SCENE_GARASI) GameObject::create("SteeringManager")->addComponent<SteeringManager>();
    });
    // The handlebar chip's right-hand tool opens the grip editor.
    ZupModifUI::AlatKananKhusus.push_back([](MotorPartType tipe) -> std::function<void()> {
        if (tipe != MotorPartType::Stang) return {};
        return [] {
            SteeringManager* m = SteeringManager::Instance.get();
            if (!m) return;
            if (ZupModifUI* ui = ZupModifUI::Instance.get(); ui && ui->screen && m->panelsToHide.empty())
                m->panelsToHide.push_back(ui->screen);
            m->OpenSteeringMode();
        };
    });
    BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
        RiderRig::Pasang(root);
        PasangRagdoll(root);
        if (!root.getComponent<SteeringLoader>()) root.addComponent<SteeringLoader>();
        PasangPosisiNet(root);
        // Keys and touch ride the bike until the riding wiring adds its own provider.
        if (!root.getComponent<BikeInputProvider>()) root.addComponent<BikeInputProvider>();
    });
}

}  // namespace zup::game

#include "app/PenyetelWiring.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModHooks.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolOtomatis.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingHub.h"
#include "game/fitment/PaddockPas.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/PenyetelInstall.h"
#include "game/fitment/UnderBoneBreket.h"
#include "game/fitment/UnderBoneInstall.h"
#include "game/fitment/UnderBoneLintas.h"
#include "game/fitment/ZupAturUnderBone.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/paint/MotorColorLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::app {

using namespace zup::game;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void tegakkan(GameObject& o) {
    if (!o.getComponent<PaddockNoRotate>()) o.addComponent<PaddockNoRotate>();
}

// A stand part whose id names one of the shared stand models.
bool namaStand(const std::string& id) {
    const auto& n = PaddockSetelan::NamaPaddock;
    return id.starts_with("Paddock") && !id.starts_with("PaddockSport") && std::find(n.begin(), n.end(), id) != n.end();
}

// The stand hub takes the stand parts: a stand model under its paddock mount, a sport paddock
// part as its stand, any other stand part puts the paddock away.
void gantiStandar(const KaitPasang& k) {
    if (!k.motor) return;
    auto* hub = k.motor->getComponent<BikeInteraction>();
    if (!hub) return;
    if (k.tipe == MotorPartType::Stand) {
        if (k.part && namaStand(k.part->id) && k.part->AmbilPrefab()) {
            // The slot keeps the part as the saved choice; the hub's copy is the one shown.
            if (GameObject* o = k.objek) o->setActive(false);
            hub->ChangeStandPart(k.part->jalurPrefab, 1);
        } else {
            hub->ChangeStandPart({}, 0);
        }
    } else if (k.tipe == MotorPartType::PaddockSport) {
        GameObject* o = k.slot ? k.slot->currentObject.get() : nullptr;
        if (k.part && o) {
            // One stand at a time: a stand model goes before the sport paddock takes its place.
            GameObject* lama = hub->standModel.get();
            if (lama && lama != o && !PaddockPas::NamaPaddockView(*lama).starts_with("PaddockSport"))
                hub->ChangeStandPart({}, 0);
            // The part id names the stand in the fit table and the settings.
            tegakkan(*o);
            o->getComponent<PaddockNoRotate>()->namaData = k.part->id;
            hub->PakaiPaddockSport(o, k.part->id);
            // Its mount sits in the paddock mount, whose pieces another stand part put away.
            if (Transform* m = o->transform().parent(); m && !m->gameObject().activeSelf()) m->gameObject().setActive(true);
        } else {
            // An empty sport slot forgets only a sport paddock, never the stand model of the stand slot.
            GameObject* lama = hub->standModel.get();
            if (!lama || PaddockPas::NamaPaddockView(*lama).starts_with("PaddockSport"))
                hub->PakaiPaddockSport(nullptr, std::string(MotorModManager::TIDAK_PAKAI));
        }
    }
}

// The garage's underbone, bracket and gear-lever lists, preview backup and notice.
void wireUnderBoneGarasi() {
    GarageUIKait& g = GarageUIManager::kait();
    g.saringLintas = [](MotorPartType t, const std::vector<const ModPartData*>& semua, const std::string& motorId,
                        std::vector<const ModPartData*>& hasil) {
        if (!UnderBoneLintas::Aktif || !UnderBoneLintas::TipeDaftar(t)) return false;
        hasil = UnderBoneLintas::Saring(semua, t, motorId);
        std::string ids;
        for (const ModPartData* d : hasil) ids += (ids.empty() ? "" : ", ") + d->id;
        Log::info("[UnderBoneLintas] daftar " + std::string(NamaTipe(t)) + " " + motorId + ": " + ids);
        return true;
    };
    g.tipeUnderBone = [](MotorPartType t) { return UnderBoneLintas::Tipe(t); };
    g.dariMotorLain = [](const ModPartData& d, const std::string& motorId) {
        return UnderBoneLintas::DariMotorLain(&d, motorId);
    };
    g.cadangkanBreket = [](const std::string& motorId, MotorPartType t) { UnderBoneBreket::Cadangkan(motorId, t); };
    g.kembalikanBreket = [](MotorModManager& m, MotorPartType t) { UnderBoneBreket::Kembalikan(&m, t); };
    g.hapusCadanganBreket = [](const std::string& motorId, MotorPartType t) { UnderBoneBreket::HapusCadangan(motorId, t); };
    g.pulihkanBreketTertinggal = [] { UnderBoneBreket::PulihkanTertinggal(); };
    // The underbone bar's body button: the stripped-body style's pieces in the fitted underbone's way.
    ZupAturUnderBone::Body& b = ZupAturUnderBone::body;
    b.penghalang = [](MotorModManager& m) {
        return TrondolOtomatis::PenghalangAda(&m, TrondolOtomatis::PartTerpasang(&m, MotorPartType::Under_Bone));
    };
    b.semuaTersembunyi = [](MotorModManager& m, const std::vector<std::string>& ids) {
        return TrondolOtomatis::SemuaTersembunyi(&m, ids);
    };
    b.aturBody = [](MotorModManager& m, const std::vector<std::string>& ids, bool sembunyi) {
        return TrondolOtomatis::AturBody(&m, ids, sembunyi);
    };
}

}  // namespace

void wirePenyetel() {
    installPenyetel();
    installUnderBone();
    wireUnderBoneGarasi();
    BushingHub::cat = [](MotorModManager& mm, GameObject& part) {
        if (auto* loader = mm.getComponent<MotorColorLoader>())
            loader->TerapkanUlangPart(&part);
        else
            MotorColorLoader::CatPartDariSimpanan(&part, mm.motorIDString);
    };
    Boshing::motorGarasi = [](const MotorModManager& mm) {
        GarageManager* g = GarageManager::Instance.get();
        return g && g->currentActiveMotor.get() == &mm;
    };
    PaddockSetelan::terapkanUlangPaddock = [](GameObject& motor) {
        if (auto* b = motor.getComponent<BikeInteraction>()) b->TerapkanUlangPaddock();
    };
    BikeInteraction::kait.paddockPas = [](Transform& motor, Transform& mount, GameObject& stand) {
        // Every stand and every piece under the paddock mount stays upright on a pitching bike.
        tegakkan(stand);
        for (size_t i = 0; i < mount.childCount(); ++i) tegakkan(mount.getChild(i)->gameObject());
        PaddockFit fit;
        fit.aturMiring = PaddockPas::Terapkan(&motor, &mount, &stand, fit.angkatDepan, fit.skala);
        return fit;
    };
    // A stand model or a sport paddock chosen for the bike is a paddock to stand on.
    BikeInteraction::kait.punyaPaddock = [](const std::string& motorId) {
        const PreferenceStore& p = PreferenceStore::shared();
        const std::string sport = p.getString(motorId + "_PaddockSport");
        return namaStand(p.getString(motorId + "_Stand")) || (!sport.empty() && sport != MotorModManager::TIDAK_PAKAI);
    };
    BikeInteraction::kait.paddockKakiY = [](GameObject& stand) { return PaddockPas::KakiY(&stand); };
    GarageManager::kait().kakiPaddockY = [](GameObject& stand) { return PaddockPas::KakiY(&stand); };
    GarageManager::kait().kakiPaddockDi = [](GameObject& part) {
        auto* n = part.getComponentInChildren<PaddockNoRotate>(true);
        return n ? PaddockPas::KakiY(&n->gameObject()) : kNaN;
    };
    MotorModHooks::SetelahPasang().Pasang("BikeHub.GantiStandar", gantiStandar);
    MotorModHooks::SetelahTerima().Pasang("BikeHub.GantiStandar", gantiStandar);
}

}  // namespace zup::app

/*
 * Joins the placement loader, the bike, the garage list and the placement editor through
 * callbacks. Placement text leaves through keRoom to the bike's network sync, and single
 * placements come back through fitmentTerapkan into the loader. The lambdas capture nothing and
 * look up their component or instance on each call, so wiring does not depend on a bike or editor
 * existing yet.
 */
#include "app/FitmentWiring.h"

#include "game/chassis/TrondolManager.h"
#include "game/fitment/FitmentData.h"
#include "game/fitment/FitmentManager.h"
#include "game/fitment/FitmentLoader.h"
#include "game/fitment/KnalpotLintas.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/mount/BikeInteraction.h"
#include "platform/core/GameObject.h"

namespace zup::app {

using namespace zup::game;

void wireFitment() {
    FitmentLoader::keRoom = [](GameObject& motor, const std::string& teks) {
        if (auto* b = motor.getComponent<BikeInteraction>()) b->SyncFitmentToNetwork(teks);
    };
    BikeInteraction::kait.fitmentTerapkan = [](GameObject& motor, const std::string& id, const Vector3& pos,
                                               const Vector3& rot, const Vector3& skala, const std::string& sumber) {
        PartData pd{id, pos, rot, skala, sumber, true};
        // The loader's answer is translated into the bike's own enum; any result other than
        // Terpasang or BelumAda is reported as Dibuang.
        switch (FitmentLoader::TerimaEntri(motor, pd)) {
            case FitmentLoader::Terima::Terpasang:
                return KaitBike::HasilPenempatan::Terpasang;
            case FitmentLoader::Terima::BelumAda:
                return KaitBike::HasilPenempatan::BelumAda;
            default:
                return KaitBike::HasilPenempatan::Dibuang;
        }
    };
    BikeInteraction::kait.fitmentReset = [](GameObject& motor) { FitmentLoader::ResetSemua(motor); };
    GarageUIManager::kait().pakaiGrup = [](MotorPartType slot, MotorPartType& grup) {
        return KnalpotLintas::PakaiGrup(slot, grup);
    };
    GarageUIManager::kait().bebasMotor = [](MotorPartType t) { return KnalpotLintas::BebasMotor(t); };
    // The stripped-body editor owns the camera's field of view while it is open.
    FitmentManager::tetangga.trondolMode = [] {
        // Without an instance the mode counts as off.
        TrondolManager* t = TrondolManager::Instance.get();
        return t && t->isTrondolMode;
    };
}

}  // namespace zup::app

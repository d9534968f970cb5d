#include "game/garage/menus/GarageUIManager.h"

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::game {

void GarageUIManager::awake() { Instance = this; }

void GarageUIManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GarageUIManager::FokusKategori(MotorPartType tipe) {
    GarageCamera* kamera = garageCamera.get();
    GarageManager* g = garageManager.get();
    MotorModManager* motor = g ? g->currentActiveMotor.get() : nullptr;
    const ModSlot* slot = motor ? motor->SlotDari(tipe) : nullptr;
    if (!kamera || !slot || !slot->cameraAngle) return;
    Transform* titik = slot->cameraAngle.get();
    kamera->SetFocusPart(titik, slot->mountPoint.get(), &motor->transform(), activeAvatar.get());
    if (Transform* body = slot->tembusBodyAkar.get()) kamera->SembunyikanPenghalang(titik, slot->mountPoint.get(), body);
    if (tipe == MotorPartType::SubFrame) kamera->SembunyikanJok(&motor->transform());
    Log::info("[GarageCamera] fokus " + titik->gameObject().name());
}

void GarageUIManager::KembaliKeLobi() {
    if (GarageCamera* kamera = garageCamera.get()) kamera->ResetView();
}

}  // namespace zup::game

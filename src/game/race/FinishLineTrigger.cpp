#include "game/race/FinishLineTrigger.h"

#include "platform/core/Core.h"
#include "platform/physics/components/BoxCollider.h"

namespace zup::game {

std::vector<FinishLineTrigger*>& FinishLineTrigger::Semua() {
    static std::vector<FinishLineTrigger*> semua;
    return semua;
}

FinishLineTrigger::FinishLineTrigger(const FinishLineTrigger& other)
    : Behaviour(other), PhysicsListener(other), tebalMinimal(other.tebalMinimal), toleransiTinggi(other.toleransiTinggi) {}

void FinishLineTrigger::awake() {}
void FinishLineTrigger::onEnable() {}
void FinishLineTrigger::start() {}
void FinishLineTrigger::onDisable() {}
void FinishLineTrigger::onTriggerEnter(ColliderComponent&) {}
void FinishLineTrigger::TebalkanKeDepan() {}
bool FinishLineTrigger::SegmenMemotong(const Vector3&, const Vector3&) const { return false; }
void FinishLineTrigger::DaftarkanFinish(Transform*, const std::string&) {}

}  // namespace zup::game

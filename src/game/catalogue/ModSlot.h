#pragma once
// One part slot of a bike.
#include <string>

#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorPartType.h"
#include "platform/core/Object.h"

namespace zup {
class GameObject;
class Transform;
}

namespace zup::game {

class MirrorPartLink;

struct ModSlot {
    std::string slotName;
    MotorPartType partType = MotorPartType::ExhaustPipe;
    /// Parent of the installed part; a slot without one fits nothing.
    Ref<Transform> mountPoint;
    /// What the garage camera frames for this slot.
    Ref<Transform> cameraAngle;
    /// Root of the body parts that hide the slot; may be none.
    Ref<Transform> tembusBodyAkar;
    /// Fitted when nothing is saved.
    std::string defaultPartID;

    /// @name Mirrored twin
    ///@{
    bool mirrorKiriKanan = false;
    MirrorAxis sumbuMirror = MirrorAxis::X;
    Ref<Transform> bidangMirror;
    float offsetTengah = 0;
    bool tulisanJanganKebalik = false;
    Ref<Transform> rangkaAcuan;
    Ref<MirrorPartLink> mirrorLink;
    ///@}

    Ref<GameObject> currentObject;
    std::string currentPartID;
};

}  // namespace zup::game

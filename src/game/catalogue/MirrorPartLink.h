#pragma once
// The mirrored twin of a slot's part: a copy reflected through a plane, kept
// in step with the part it mirrors after every frame's updates.
#include <functional>
#include <string>

#include "game/catalogue/ModPartData.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class FitmentPart;

class MirrorPartLink : public Behaviour {
public:
    /// The twin object (none before it exists).
    Ref<GameObject> MirrorPart;
    /// The part the twin mirrors.
    Ref<GameObject> Sumber;
    /// Space of the mirror plane; none leaves the link where it is.
    Ref<Transform> Plane;
    MirrorAxis Axis = MirrorAxis::X;
    float CenterOffset = 0;
    /// When true the per-frame copy leaves each piece's active state alone.
    bool aktifSendiri = false;

    /// X (1, 0, 0), Y (0, 1, 0), Z (0, 0, 1).
    static Vector3 AxisVector(MirrorAxis axis);
    /// Stores the offset and moves the link to axis × 2c; ignored when about the same as now.
    void SetCenterOffset(float c);
    /// Puts the link under the plane at twice the offset along the axis, unrotated and scaled -1
    /// along it, and re-syncs the twin from the mirrored part.
    void Configure(Transform* plane, GameObject* sumber, MirrorAxis axis, float centerOffset);
    /// Copies the mirrored part's poses, shown states and meshes onto the twin.
    void Sinkron();
    void lateUpdate() override;

    /// The piece of the original part that a hit piece of a twin mirrors; none for no object,
    /// no link above it or a piece outside the twin.
    static GameObject* FindOriginal(GameObject* hit);
    /// The placement marker above the piece a hit piece of a twin mirrors; none as FindOriginal.
    static FitmentPart* FindOriginalFitment(GameObject* hit);

    /// Run on every new twin: the features switch off what must not act twice in it
    /// (active shocks) and drop its placement records.
    static inline std::function<void(GameObject& kembar)> saatDiikat;

    /// Makes a twin of the part under a new link object below the plane; none without a part or plane.
    static MirrorPartLink* Buat(GameObject& part, Transform& plane, MirrorAxis axis, float centerOffset,
                                const std::string& nama);
};

}  // namespace zup::game

#pragma once
// Body-type riding pose: for the frame's rig solve, the knee and elbow hints
// and the chest target move by the active body type's small offsets (knees
// in, elbows in and down, chest upright); after the updates they go back.
#include <array>
#include <memory>
#include <string_view>

#include "game/pose/PoseServices.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerRigReferences;



struct PoseGenderData {
    struct Pose {
        float lututKeDalam = 0, lututMaju = 0, lututNaik = 0, sikuKeDalam = 0, sikuTurun = 0, sikuMundur = 0,
              punggungTegak = 0, dadaMundur = 0;
    };
    struct GayaJalan {
        bool aktif = true;
        float lenganRapat = 7, sikuKeluar = 10, pergelangan = 14, kakiRapat = 2.5f, goyangBadan = 3.5f, miringKepala = 1.5f;
    };
    static constexpr std::string_view RESOURCE = "PoseGenderRider";
    GayaJalan gayaCewek;
    bool aktif = true;
    Pose cowok;
    Pose cewek{0.05f, 0, 0, 0.04f, 0.03f, 0, 5, 0};

    const Pose& Untuk(TipeBadan t) const { return t == TipeBadan::Cewek ? cewek : cowok; }
    /// The resource's values (construction values for missing members); null without the resource.
    static std::shared_ptr<PoseGenderData> Muat();
};

class PoseGenderRider : public Behaviour {
public:
    std::shared_ptr<PoseGenderData> data;

    /// Takes every shift back.
    void Lepas();

    /// Before the hints' other writers in both phases.
    int executionOrder() const override { return -7; }
    void awake() override;
    void update() override;
    void lateUpdate() override { Lepas(); }
    void onDisable() override { Lepas(); }

private:
    bool milikKu(const BikerRigReferences& r) const;
    Ref<BikerRigReferences> _rig;
    float _cariLagi = 0;
    std::array<Ref<Transform>, 5> _t;
    std::array<Vector3, 5> _geser{};
    std::array<bool, 5> _dipakai{};
    Ref<Transform> _dada;
    Quaternion _rotDada = Quaternion::identity();
    bool _rotDipakai = false;
};

}  // namespace zup::game

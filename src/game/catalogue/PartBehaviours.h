#pragma once
// Behaviours part templates carry: the frame swap, grip points, the steering
// stabiliser, the swinging keychain and per-bike part depth.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class MotorModManager;

/// On a frame part: while fitted, named bike nodes take the frame's poses; removed, they go back.
/// Each re-posed node then records its new pose as its default (the placement feature's step).
class RangkaGanti : public Behaviour {
public:
    struct Pose {
        std::string node;  ///< a node of the bike, by name
        Vector3 posisi{};
        Vector3 euler{};
    };
    std::vector<Pose> pose;

    /// The placement feature's "record this pose as the default" for a re-posed node.
    static inline std::function<void(Transform&)> ForceRecapture;

    void onEnable() override;
    void onDestroy() override;

private:
    struct Asal {
        Ref<Transform> node;
        Vector3 posisi;
        Quaternion rotasi;
    };
    std::vector<Asal> asal_;
    bool terpasang_ = false;
};

/// On a handlebar part: where the rider's hands hold it.
class GripData : public Behaviour {
public:
    Ref<Transform> gripKiri;
    Ref<Transform> gripKanan;
    /// The grip under the bike (fitted part first); none without one.
    static GripData* Cari(GameObject& bike);
};

/// On a steering part: smooths the steering node's turning so the bars do not twitch.
class StabilSetang : public Behaviour {
public:
    /// How fast the bars follow the steering, per second (higher is stiffer).
    float kekakuan = 12;
    void lateUpdate() override;

private:
    bool ada_ = false;
    Quaternion diam_;
    Quaternion terakhir_;
};

/// A keychain that swings with the bike: a damped pendulum about the node's local X axis.
class GantunganAyun : public Behaviour {
public:
    float panjang = 0.08f;
    float redaman = 3;
    float sudutMaks = 60;
    void start() override;
    void update() override;
    float Sudut() const { return sudut_; }

private:
    Vector3 posTerakhir_{};
    Vector3 kecTerakhir_{};
    float sudut_ = 0;
    float kecSudut_ = 0;
    bool ada_ = false;
};

/// A part that sits deeper or shallower on some bikes: a local offset by bike id, applied once fitted.
class KedalamanPart : public Behaviour {
public:
    struct Entri {
        std::string motorID;
        Vector3 offset{};
    };
    std::vector<Entri> entri;
    void start() override;
};

}  // namespace zup::game

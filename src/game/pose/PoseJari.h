#pragma once
// A finger pose from data: each listed finger bone has an open and a gripping
// rotation. Off the bike the fingers rest slightly closed with a faint idle
// movement; on the bike they close to the grip by per-finger amounts.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace zup::game {

class BikerRigReferences;

struct PoseJariData {
    struct TulangJari {
        std::string namaTulang;
        int jari = 0;
        Quaternion rotasiDiam = Quaternion::identity();
        Quaternion rotasiGenggam = Quaternion::identity();
    };
    float jempol = 1, telunjuk = 1, tengah = 1, manis = 1, kelingking = 1;
    std::vector<TulangJari> tulang;

    float Kepal(int jari) const;
    /// From a JSON text asset: {"jempol", ..., "tulang": [{"namaTulang", "jari", "rotasiDiam": [x,y,z] Euler,
    /// "rotasiGenggam": [x,y,z]}]}; null without the asset or with a text that is not an object.
    static std::shared_ptr<PoseJariData> Muat(const std::string& resource);
    static constexpr const char* GENGGAM = "PoseJariGenggam";
};

class PoseJari : public Behaviour {
public:
    std::shared_ptr<PoseJariData> data;
    float santai = 0.14f;
    float gerak = 0.035f;
    float kecepatanGerak = 1.1f;
    float kecepatanPindah = 7;

    float Bobot() const { return _kepal; }
    size_t JumlahTulang() const { return _tulang.size(); }
    /// Runs after the relaxed fingers, so on a rider the grip pose wins.
    int executionOrder() const override { return 110; }
    void onEnable() override;
    void lateUpdate() override;

private:
    /// Finds the data's bones once per component life.
    void Selesaikan();

    std::vector<Ref<Transform>> _tulang;
    std::vector<PoseJariData::TulangJari> _isi;
    Ref<BikerRigReferences> _rig;
    bool _sudah = false;
    float _cek = 0, _kepal = 0, _acak = 0;
    bool _diMotor = false;
};

}  // namespace zup::game

#pragma once
// A cape of named bone columns ("Jubah" + digit for the centre, or "L"/"C"/"R"
// + digit): each bone follows a target angle about the column's hinge with
// smoothing, plus a travelling wave. Riding blows it back by angles that grow
// with speed; on foot it sways with the stride and lifts when running. The
// outer columns also flap sideways. Lighter than the cloth simulation: no collision.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerRigReferences;

class JubahAyun : public Behaviour {
public:
    struct Rantai {
        std::vector<Ref<Transform>> t;
        std::vector<Quaternion> diam;
        std::vector<float> sudut;
        Vector3 sumbuLokal{}, sampingLokal{};
        Ref<Transform> induk;
        int kolom = 0;
    };

    Vector3 sudutMotor{35, 30, 20};
    float kibarPerKecepatan = 0.5f;
    float kibarMaks = 15;
    float ombakMotor = 7;
    float sudutPerKecepatan = 6;
    float sudutMaksJalan = 35;
    float ayunLangkah = 3;
    float ombakLari = 6;
    float semilirDiam = 1;
    float kibasSamping = 0.5f;
    float kelenturan = 6;

    /// @name Read by tests and diagnostics
    ///@{
    const std::vector<Rantai>& Kolom() const { return _rantai; }
    bool DiMotor() const { return _diMotor; }
    float FaseOmbak() const { return _faseOmbak; }
    /// The riding or walking target angle of bone j of a column of n bones at forward speed a.
    float Sasaran(bool diMotor, int j, int n, float a, float sway = 0) const;
    /// Wave amplitude at forward speed a.
    float Amplitudo(bool diMotor, float a) const;
    ///@}

    void Siapkan();
    void onEnable() override { _adaPosLama = false; }
    void lateUpdate() override;
    /// One swing of dt seconds (the frame's own).
    void Ayun(float dt);

private:
    Ref<Transform> _akar;
    Ref<BikerRigReferences> _rig;
    std::vector<Rantai> _rantai;
    Vector3 _posLama{};
    bool _adaPosLama = false, _siap = false, _diMotor = false;
    float _cek = 0, _fase = 0, _faseOmbak = 0;
};

}  // namespace zup::game

#pragma once
// The fit of a bi-LED part to a bike with a front shield: hides the bike's
// stock lamp, moves the part's signal pieces onto the shield, optionally
// follows the fitted head part (and is not drawn without one), and runs the
// signals in sequence, showing a white running light while they are off.
// Its searches run every half second, so parts that arrive later are met.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace zup {
class MeshRenderer;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorLightManager;

class BiledMioSporty final : public Behaviour {
public:
    std::vector<std::string> sembunyiNama{"lampdepan.001"};
    std::string indukSein = "Body_Tameng";
    std::vector<Ref<GameObject>> seinObjek;
    std::vector<Vector3> seinPos;
    std::vector<Quaternion> seinRot;
    std::vector<Vector3> seinSkala;
    std::vector<Ref<MeshRenderer>> seinKiri, seinKanan;
    Color drlWarna{0.95f, 0.97f, 1, 1};
    float drlIntensitas = 1.6f;
    Color seinWarna{1, 0.45f, 0.02f, 1};
    float seinIntensitas = 5;
    float jedaRunning = 0.035f;
    std::string mountKepala = "Mount_Kepala Motor";
    Matrix4x4 relKepala = Matrix4x4::identity();
    bool ikutKepala = false;
    std::string syaratNama;
    bool matiinObjek = false;

    static inline const std::string EMI = "_EmissionColor";
    static inline const std::string BASE = "_BaseColor";

    Ref<GameObject> _root;
    bool _rootMm = false;
    Ref<MotorLightManager> _mlm;
    MaterialPropertyBlock _mpb;
    std::vector<Ref<MeshRenderer>> _mati;
    std::vector<Ref<GameObject>> _matiGo;
    Ref<Transform> _mk;
    float _cari = 0;
    bool _kiriLama = false, _kananLama = false;
    double _tKiri = 0, _tKanan = 0;
    int _stLama = -1;
    bool _pindah = false;
    int _tampil = -1;
    std::vector<Ref<MeshRenderer>> _rsPart;
    bool _rsDikumpul = false;

    void CekRoot();
    void Sembunyi();
    void Pindah();
    void Warnai(const std::vector<Ref<MeshRenderer>>& rs, int n);
    void Tampil(bool ya);
    static bool PunyaNama(const Transform& t, const std::string& nama);

    void onEnable() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    bool milikSendiri(const Transform& t) const;
    bool tersembunyi(const MeshRenderer* r) const;
    Transform* kepalaTerpasang();
    void ikutiKepala();
};

}  // namespace zup::game

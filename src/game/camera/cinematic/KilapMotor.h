#pragma once
// Polished paint for the show camera: the smoothness raise and shine gate
// the paint shine uses, and the friends' shine, a gloss overlay drawn
// straight onto the nearest other bikes every frame (their objects are never
// touched), bounded in count, reach and pieces by the device tier.
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace zup {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class CinemaLook;

class KilapMotor : public Behaviour {
public:
    static constexpr float KilapKuat = 1, KilapF0 = 0.05f, KilapKilau = 1.3f, KilapTajam = 256, KilapBatasRefl = 1;
    /// Tyres and grips stay matt: the word at the start or after a non-letter, any case.
    static const std::regex& Karet();

    bool fotoKinclong = true;
    float fotoKilap = 0.25f;
    float fotoLapisKilap = 1.0f;
    bool kilapTemen = true;
    int kilapTemenFotoMaks = 8;
    float kilapTemenFotoJarak = 40;
    int kilapTemenSinemaMaks = 3;
    float kilapTemenSinemaJarak = 15;
    int kilapTemenBagianHemat = 24;

    struct LapisTemen {
        Ref<MeshRenderer> r;
        Ref<MeshFilter> mf;
        std::shared_ptr<Mesh> mesh;
        int sub = 0;
        MaterialPropertyBlock mpb;
        float ukuran = 0;
    };
    struct MotorKilap {
        std::vector<LapisTemen> lapis;
        float susunBerikut = 0;
        int batas = -1;
    };

    float Kilap(float s) const;
    static float GerbangKilap(float s);
    static float GerbangKilap(float s, float m);

    void KilapMotorLain();
    bool SiapinMatLapisTemen();
    void CariCalonTemen();
    void SusunKilapTemen(Transform& bike, MotorKilap& record, int limit);
    void GambarKilapTemen(MotorKilap& record);

    int KilapTemenMotor = 0, KilapTemenBagian = 0;
    std::string DiagKilapTemen;
    const std::map<Transform*, MotorKilap>& records() const { return _kilapTemen; }

    void lateUpdate() override;
    int executionOrder() const override { return 902; }

private:
    CinemaLook* look() const;

    std::map<Transform*, MotorKilap> _kilapTemen;
    std::map<Transform*, Ref<Transform>> _hidup;
    std::vector<Ref<Transform>> _calonTemen;
    float _cariTemenBerikut = 0;
    static inline std::shared_ptr<Material> s_matLapisTemen;
    static inline bool s_shaderDicoba = false;
};

}  // namespace zup::game

#pragma once
// The riding scenes' look by the engine's quality level: giant street lamps
// tamed, the sun's day and evening angles, a three-colour ambient, squared
// exponential fog over a view distance that thickens in rain, and the main
// camera's far distance cut to it. What it changes is remembered and given
// back when the effect is switched off; destroying it gives back nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/garage/showroom/GrafikZUPConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/math/Color.h"
#include "platform/render/RenderSettings.h"

namespace zup {
class Camera;
class GameObject;
class Light;
class Texture2D;
class VolumeComponent;
struct VolumeProfile;
}  // namespace zup

namespace zup::game {

class GrafikZUP : public Behaviour {
public:
    struct LampuAsli {
        Ref<Light> l;
        float range = 0;
        bool aktif = true;
    };

    static inline Ref<GrafikZUP> Instance;
    static inline bool MatiPaksaCahaya = false;
    static inline bool MatiPaksaKabut = false;
    static inline bool MatiPaksaLUT = false;
    /// The scene's vehicles that carry the car controller (unset: none yet).
    static inline std::function<std::vector<GameObject*>()> kendaraan;
    /// The lobby look holds this riding scene's post-processing (unset: never).
    static inline std::function<bool(const std::string&)> lobiPegangGameplay;

    /// Registers the scene-load check once; clears the request and the distance factor.
    static void Pasang();
    /// The same check for the scene already loaded.
    static void Awal();
    /// Puts the enhancer in a riding scene loaded on its own.
    static void Dimuat(Scene scene, LoadSceneMode mode);
    static void MintaCekSegera() { _mintaCek = true; }
    static void SetKaliJarak(float k);
    static float KaliJarak() { return _kaliJarak; }
    static void MintaTulisUlangKamera();
    static bool PegangJarakKamera();
    static bool BlobBolehTampil(const Vector3& p);
    static bool AturAmbient(const Color& c);
    /// Rain rounded to steps of 0.05, halves to even.
    static float LangkahHujan(float r);

    int tierSekarang = -1;
    int lampuRaksasaDiubah = 0;
    float jarakPandangSekarang = 0;
    float kekentalanKabut = 0;
    GrafikZUPConfig cfg;

    bool CahayaAktif() const { return _cahayaAktif; }
    bool KabutAktif() const { return _kabutAktif; }
    /// The colour grade's volume, once made.
    VolumeComponent* VolumeLUT() const;
    /// One check as the cycle runs it.
    void Cek(bool paksa);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void CahayaOn();
    void CahayaOff();
    void TulisGradien(const Color& c);
    void TerapkanKabut(bool paksa);
    void KabutOff();
    void TulisKamera(float far);
    void CekLUT();

    static inline bool _mintaCek = false;
    static inline float _kaliJarak = 1;
    static inline Ref<Camera> _camBlob;
    static inline int _frameCamBlob = -1;

    bool _terdaftar = false;
    bool _awal = true;
    std::vector<LampuAsli> _lampuAsli;
    bool _fogAsliDisimpan = false;
    bool _fogAsli = false;
    FogMode _fogModeAsli = FogMode::ExponentialSquared;
    float _fogDensityAsli = 0;
    Color _fogColorAsli;
    bool _rotAsliDisimpan = false;
    Vector3 _rotSiangAsli, _rotSoreAsli;
    float _intMalamAsli = -1;
    std::map<Object*, std::pair<Ref<Camera>, float>> _farAsli;
    bool _cahayaAktif = false, _kabutAktif = false;
    int _tierKabut = -99;
    int _waktuKabut = -99;
    float _hujanKabut = -1, _farKabut = -1;
    Ref<Camera> _kamTerakhir;
    float _farTerakhir = -1;
    float _jedaCek = 0;
    float _jedaMobil = 0;
    Ref<VolumeComponent> _volLUT;
    std::shared_ptr<VolumeProfile> _profLUT;
    std::shared_ptr<Texture2D> _lutTerakhir;
};

}  // namespace zup::game

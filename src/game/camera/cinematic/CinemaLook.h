#pragma once
// The show camera's looks while filming: the "EFEK SINEMA" panel (moods,
// effect chips, colour filter), the filter style volume, the HD look (bloom,
// subject-focused depth of field, edge smoothing, a stronger render quality
// on strong devices) and the studio look switch of photo mode. It sits on
// the show camera's object and runs after it each frame. Scene changes that
// photo mode owns (moods, weather, wet floor, paint shine, contact shadows,
// night lamps) are reached through Foto, which photo mode fills.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/camera/cinematic/FilterFoto.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Image;
class Light;
class Text;
struct VolumeProfile;
class VolumeComponent;
enum class LightType;
}  // namespace zup

namespace zup::game {

class CinematicCam;

class CinemaLook : public Behaviour {
public:
    static constexpr const char* PrefHD = "ZUP_CinemHD";
    static const std::array<const char*, 3> NamaTingkatHD;
    static const std::array<const char*, 5> NamaEfekSinema;
    static const std::array<float, 5> XEfekSinema, LebarEfekSinema;
    static const std::array<const char*, 4> NamaSuasana;

    /// What photo mode does to the scene for a look; every call may be unset.
    struct Foto {
        using Aksi = std::function<void(CinemaLook&)>;
        Aksi simpenCahaya, terapinSuasana, balikinCahaya;
        Aksi terapinKinclong, balikinKinclong, terapinKabut, balikinKabut, terapinHujan, hapusHujan;
        Aksi bikinBayanganKontak, hapusBayanganKontak, bikinLampuMalam, hapusLampuMalam, terapinBasah, hapusBasah;
        /// The mood's time code (0 day, 1 dusk, 2 night); unset: the mood's own, the world's day for "SEKARANG".
        std::function<int(CinemaLook&, int suasana)> waktuSuasana;
        /// The device tier 0..2; unset: 2.
        std::function<int()> tingkatPerangkat;
        /// The night lamps placed for the look (the first aims at the bike, the second follows the camera).
        std::function<std::vector<Light*>(CinemaLook&)> lampuMalam;
        /// The rain object, moved with the camera under the look.
        std::function<Transform*(CinemaLook&)> objekHujan;
    };
    static Foto& foto();

    /// @name Shared with photo mode
    ///@{
    bool _fotoBlur = true, _fotoBasah = false, _gayaHujan = false, _gayaKabut = false;
    bool _fotoBuka = false, _fotoRender = false, _cahayaDisimpen = false;
    int _suasana = 0;
    float fotoBukaanLensa = 2.2f;
    bool _fotoStudio = false, _studioBasahLama = false, _studioBlurLama = true;
    float fotoStudioBukaan = 1.2f, fotoStudioTerang = 1, fotoStudioRedup = 0.6f;
    std::vector<Ref<Light>> _lampuStudio;
    Ref<Image> _btnStudio;
    Ref<Text> _txtStudio;
    ///@}

    /// @name Colour filters and the effects panel
    ///@{
    int _filter = 0;
    int _hdSuasana = 0;
    void EfekSinema();
    void PilihSuasanaSinema(int s);
    void GantiEfekSinema(int i);
    bool EfekSinemaNyala(int i) const;
    void WarnainEfekSinema();
    void HapusPanelEfek();
    void SembunyiPanelEfek();
    bool PanelEfekTerbuka() const;
    const FilterFoto& FilterSekarang() const { return FilterFoto::Di(_filter); }
    void TerapinGaya();
    void HapusGaya();
    bool ModeEfekAktif() const;
    bool HujanEfekNyala() const { return _gayaHujan; }
    /// The photo panel's filter chooser.
    void BikinChipFilter(Transform& bar, Vector2 a, Vector2 b);
    void BikinBarisFilter(Transform& panel);
    void WarnainFilter();
    void BukaTutupFilter();
    void PilihFilter(int i);
    GameObject* gayaVolume() const { return _gayaVolume.get(); }
    GameObject* efekKanvas() const { return _efekKanvas.get(); }
    ///@}

    /// @name HD look
    ///@{
    int hdPaksaTingkat = -1;
    void BacaPrefHD();
    void ToggleHD();
    void NyalainHD();
    void MatikanHD();
    void SegarkanHD();
    void SegarkanLabelHD();
    void BikinVolumeHD();
    void HapusVolumeHD();
    void BoostHD(bool on);
    void SebelumRenderHD();
    void AturLampuMalam(const Vector3& s, const Vector3& c);
    /// The per-frame switch: on while wanted with an active camera, a closed photo panel and a subject.
    void UpdateHD();
    bool HdNyala() const { return _hdNyala; }
    bool HdMau() const { return _hdMau; }
    void setHdMau(bool on) { _hdMau = on; }
    int TingkatHD() const;
    int WaktuSuasana(int suasana);
    bool Boosted() const { return boost_; }
    int hdWaktu() const { return _hdWaktu; }
    GameObject* hdVolume() const { return _hdVolume.get(); }
    VolumeProfile* hdProfil() const { return _hdProfil.get(); }
    ///@}

    /// @name Studio look of photo mode
    ///@{
    void GantiStudio();
    void WarnainStudio();
    /// Photo mode's end of the studio look: removes the lights and restores blur and wet floor.
    void StudioMati();
    Light* LampuStudio(const std::string& nama, LightType type, bool bayangan, const Vector3& posisi, const Vector3& target,
                       const Color& warna, float intensitas, float jangkauan, float sudut, float sudutDalam);
    ///@}

    CinematicCam* cam() const;
    Camera* kamera() const;
    /// The subject's aim point: the bike's centre raised, the zero point without one.
    Vector3 PusatSepeda() const;
    Transform* subjek() const;

    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    int executionOrder() const override { return 901; }

private:
    void bikinPanelEfek();
    int lapisanVolume() const;

    bool _hdMau = false, _hdNyala = false, _hdPrefDibaca = false, _hdLabelDicari = false;
    bool _hdBasah = false, _hdMalam = false, _hdCahaya = false;
    int _hdTingkat = 0, _hdWaktu = 0;
    float _hdKontakBerikut = 0;
    Ref<Transform> _hdMotor;
    Ref<GameObject> _hdVolume, _gayaVolume;
    std::shared_ptr<VolumeProfile> _hdProfil, _gayaProfil;
    bool _hdDof = false;
    bool _hdAcdDisimpen = false, _hdPostLama = false;
    int _hdAaLama = 0, _hdAaQLama = 0;
    bool boost_ = false;
    int _hdMsaaLama = 1;
    std::optional<int> _hdBayanganLama;
    std::optional<bool> _hdLembutLama;
    Ref<Text> _hdLabelTombol;
    int sebelumRenderId_ = 0;

    Ref<GameObject> _efekKanvas, _efekPanel;
    std::array<Ref<Image>, 4> _btnSuasanaE;
    std::array<Ref<Text>, 4> _txtSuasanaE;
    std::array<Ref<Image>, 5> _chipEfekE;
    std::array<Ref<Text>, 5> _txtEfekE;
    Ref<GameObject> _barFilter;
    std::vector<Ref<Image>> _chipFilter;
    std::vector<Ref<Text>> _txtFilter;
    Ref<Image> _chipFilterUtama;
    Ref<Text> _txtFilterUtama;
};

}  // namespace zup::game

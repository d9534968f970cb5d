#pragma once
// The camera side of the record studio: opening and closing it, the orbit rig
// moved with gestures, keyframe, segment, style and undo operations on the
// custom path, automatic durations, hiding the rider, the live preview,
// slow motion, keyframe thumbnails and the offline render at 30 fps to
// "zup_rekam.mp4".
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class MeshRenderer;
class SkinnedMeshRenderer;
class RenderTexture;
}  // namespace zup

namespace zup::game {

class CinematicCam;
class JalurCustom;
class ZupPerekam;
class ZupRekamStudio;
struct TitikC;

class RekamStudio : public Behaviour {
public:
    static constexpr int MaksTitikRekam = 8;
    static constexpr float LensaMin = 12, LensaMax = 75, JarakMin = 0.6f, JarakMax = 30, MiringMaks = 45, SkalaSlow = 0.3f;
    static constexpr const char* KunciRasio = "ZUP_REKAM_RASIO";
    static constexpr const char* KunciDurasi = "ZUP_REKAM_DURASI";
    static constexpr const char* NamaFile = "zup_rekam.mp4";
    static const std::array<int, 4> PilihanDurasi;
    static const std::array<const char*, 6> NamaGaya;
    static const std::array<const char*, 4> NamaRuas;
    enum Ruas { RuasBiasa = 0, RuasPelan = 1, RuasCepat = 2, RuasPotong = 3 };
    /// The camera whose studio is open.
    static inline RekamStudio* StudioRekam = nullptr;
    /// Pillion riders near a bike (their roots), for hiding with the rider; unset: none.
    static inline std::function<std::vector<GameObject*>(Transform& bike, float radius)> PenumpangDekat;
    /// The lobby photo studio's rider switch; unset outside the lobby.
    struct StudioLobi {
        std::function<bool()> riderTampil;
        std::function<void()> gantiRiderDariRekam;
        std::function<bool()> diLobi;
    };
    static StudioLobi& lobi();

    int RekamRasio = 0;
    int RekamDurasi = 20;
    int RekamGaya = 0;

    /// @name Read-only state
    ///@{
    bool RekamBuka() const { return _rk; }
    bool RekamPreview() const { return _rkMain; }
    bool RekamMerender() const { return _rkRender; }
    bool RekamSibuk() const { return _rkMain || _rkRender; }
    float RekamProgres() const { return _rkProgres; }
    float RekamWaktu() const { return _rkT; }
    bool RekamLagiGeser() const;
    int RekamJumlahTitik() const;
    float RekamTotal() const;
    float RekamLensa() const { return _rkFov; }
    float RekamMiring() const { return _rkMiring; }
    bool RekamPemainTampil() const;
    bool RekamBisaBatal() const { return !_rkUndo.empty() && !RekamSibuk(); }
    bool RekamDiLobi() const;
    int RekamRuas(int i) const;
    bool RekamRuasSlow(int i) const;
    void RekamPosisi(int& i, float& u, bool& diem) const;
    RenderTexture* RekamThumb(int i) const;
    ZupRekamStudio* RekamUI() const;
    float Skala() const { return _rkSkala; }
    int undoCount() const { return static_cast<int>(_rkUndo.size()); }
    ///@}

    /// @name Opening and closing
    ///@{
    bool _rkDariTombol = false;
    int _rkModeTadi = 0;
    void MasukRekam();
    void BukaRekam();
    void KeluarRekam();
    void KeluarRekamDalam();
    void UpdateRekam();
    ///@}

    /// @name Operations
    ///@{
    void RekamTambahTitik();
    void RekamGantiTitik(int i);
    void RekamHapusTitik(int i);
    void RekamKeTitik(int i);
    void RekamSetRuas(int i, int kelas);
    void RekamGantiSlow(int i);
    void RekamBatal();
    void RekamSetDurasi(int detik);
    void RekamSetRasio(int r);
    void RekamSetMiring(float derajat);
    void RekamSetLensa(float fov);
    void RekamPilihGaya(int g);
    void RekamMulaiPreview();
    void RekamHentiPreview();
    void RekamGantiPemain();
    void SetPemain(bool tampil);
    void RataDurasi();
    void SimpanUndo();
    ///@}

    /// @name Rig
    ///@{
    void RigDariKamera();
    void TerapRig();
    void GesturRekam();
    void PoseJalur(float t, float step);
    void GeserRig(float yaw, float pitch, float zoomLog);
    ///@}

    /// @name Thumbnails, render and slow motion
    ///@{
    void RenderThumb(int i);
    void SegarkanThumbSemua();
    void RekamMulai();
    void RekamBatalRender();
    void BatalRenderPaksa();
    void PulihRender();
    void MulaiSkala();
    void AturSkala(float t, float step);
    void PulihSkala();
    /// Frames a render of total seconds takes at 30 fps.
    static int JumlahFrame(float total);
    ///@}

    CinematicCam* cam() const;
    JalurCustom* jalur() const;
    void Kabar(const std::string& teks);

    RekamStudio();
    ~RekamStudio() override;
    void onDisable() override;
    int executionOrder() const override { return 904; }

private:
    Routine JalanRender();
    TitikC TitikDariKamera() const;
    int RuasDi(float t) const;
    void segarkanUI();
    static void LepasRT(std::shared_ptr<RenderTexture>& rt);

    bool _rk = false, _rkMain = false, _rkRender = false, _rkBatalRender = false;
    bool _rkUnhideTadi = false, _rkPotretTadi = false;
    float _rkT = 0, _rkMulai = 0, _rkProgres = 0;
    float _rkYaw = 0, _rkPitch = 10, _rkJarak = 4, _rkFov = 40, _rkMiring = 0;
    bool _rkPutar2 = false;
    Vector3 _rkPusat;
    bool _rkGeser = false;
    float _rkGeserSampai = 0;
    std::vector<std::string> _rkUndo;
    std::vector<std::shared_ptr<RenderTexture>> _rkThumb;
    std::vector<Ref<MeshRenderer>> _rkMeshPemain;
    std::vector<Ref<SkinnedMeshRenderer>> _rkSkinPemain;
    bool _rkPemainUmpet = false;
    Ref<ZupRekamStudio> _rkUI;
    std::unique_ptr<ZupPerekam> _rkPerekam;
    RoutineHandle _rkKor{};
    bool _rkKorJalan = false;
    int _rkCaptureTadi = -1;
    float _rkVolTadi = -1, _rkSkalaTadi = -1;
    float _rkSkala = 1;
    int _rkRunLama = -1;
    Quaternion _rkRot = Quaternion::identity();
};

}  // namespace zup::game

#pragma once
// Plays a race recording back on the real bikes: the full replay from the result card
// (pause, restart, speeds, scrubbing, racer and camera choice, HD photo) and the highlight
// reel after the finish (fixed clips with slow motion, cheers and titles). The bikes are
// taken off physics, controllers and AI while it plays and handed back at their last pose.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/race/BalapRekaman.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"

namespace zup {
class Animator;
class RideBody;
class AudioClip;
class AudioSourceComponent;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture2D;
class UiTexture;
struct BaseEventData;
}  // namespace zup

namespace zup::game {

class BalapAI;
class BalapReplayKamera;
class RagdollActivator;

class BalapReplay : public Behaviour {
public:
    static constexpr std::array<float, 4> KECEPATAN = {0.25f, 0.5f, 1, 2};
    static constexpr float IKON_ALFA = 0.35f;
    static constexpr float USAP_MIN = 90;

    struct Klip {
        float t0 = 0;
        float t1 = 0;
        int target = 0;
        float tSlow = -1;
        float slowLebar = 0.7f;
        float slowLaju = 0.4f;
        bool sorak = false;
        std::string judul;
    };

    struct Simpanan {
        BalapRekaman::Jejak* j = nullptr;
        bool bikeOn = false;
        bool kinematik = false;
        bool animNet = false;
        bool aiOn = false;
        Ref<BalapAI> ai;
        Ref<RideBody> rb;
        Ref<RagdollActivator> jatuh;  // a bike crashed after its finish, shown riding meanwhile
        std::vector<Ref<AudioSourceComponent>> audio;
        std::vector<bool> audioMute;
        std::vector<Ref<Animator>> animator;
        std::vector<float> animatorSpeed;
        std::vector<Ref<Behaviour>> tangan;
        std::vector<bool> tanganOn;
    };

    static bool SedangMain() { return _sedangMain; }
    /// Tests stand in for a playing replay without bikes to play.
    static void UjiSedangMain(bool on) { _sedangMain = on; }
    static BalapReplay* Mulai(BalapDirektur* d, BalapRekaman* rek);
    static BalapReplay* MulaiHighlight(BalapDirektur* d, BalapRekaman* rek, const std::vector<Klip>& klip);
    static BalapReplay* Buat(BalapDirektur* d, BalapRekaman* rek, std::vector<Klip> klip);

    /// @name Controls
    ///@{
    void Keluar();
    void Lewati() { Keluar(); }
    void JedaLanjut();
    void DariAwal();
    void GantiKecepatan() { _iKec = (_iKec + 1) % int(KECEPATAN.size()); }
    void GantiTarget();
    void GantiKamera();
    void LompatKe(float u);
    void MasukKlip(int i);
    void Sorak(float volume);
    ///@}

    /// The pose the camera follows (Rotator pivot, else root) and the recorded speed.
    bool PoseDi(int j, Vector3& pos, Quaternion& rot, float& laju);
    bool PoseTarget(Vector3& pos, Quaternion& rot, float& laju) { return PoseDi(_target, pos, rot, laju); }

    /// @name State
    ///@{
    float Waktu() const { return _t; }
    BalapRekaman* Rekaman() const { return _rek.get(); }
    float Durasi() const { return _rek ? _rek->Durasi() : 0; }
    BalapRekaman::Jejak* Target() const;
    int IndeksTarget() const { return _target; }
    float Kecepatan() const { return KECEPATAN[size_t(_iKec)]; }
    float Laju() const { return _laju; }
    bool Highlight() const { return !_klip.empty(); }
    bool Jeda() const { return _jeda; }
    int KlipKe() const { return _klipKe; }
    BalapReplayKamera* Kamera() const;
    const std::vector<Simpanan>& simpanan() const { return _simpan; }
    ///@}

    /// @name Screen (BalapReplayUI.cpp)
    ///@{
    void BangunUI();
    void SegarkanUI();
    void Usap(Vector2 v);
    void SembunyiUI();
    void Seret(BaseEventData& e);
    void Kabar(const std::string& s);
    std::string KabarKamera() const;
    void Jepret();
    void BukaPreview();
    void TutupPreview();
    /// The progress bar's fill fraction.
    float Progres() const;
    /// The tap threshold in screen pixels for a screen height.
    static float AmbangKetuk(float tinggiLayar) { return USAP_MIN * std::max(tinggiLayar / 1080.0f, 0.5f); }
    /// The bar position of a local x on the touch area.
    static float UDariLokal(float x) { return std::clamp((x + 820) / 1640.0f, 0.0f, 1.0f); }
    GameObject* akarUI() const { return _akarUI.get(); }
    bool uiSembunyi() const { return _uiSembunyi; }
    bool sibukFoto() const { return _sibukFoto; }
    int jumlahRender() const { return _jumlahRender; }
    /// Cheers the reel asked for (also when the clip did not load).
    int jumlahSorak() const { return _jumlahSorak; }
    ///@}

    /// One playback step of dt real seconds (the component calls it every frame).
    void Langkah(float dt);

    void update() override;
    void onDestroy() override;

private:
    void Masuk();
    void TulisPose(float dt);
    void SuaraTarget();
    void Potong();
    Routine FotoRoutine();
    GameObject* TombolBawah(Transform* induk, const std::string& label, const Color& warna, float x,
                            std::function<void()> aksi, Text** teks);
    GameObject* TombolAtas(Transform* induk, const std::string& label, const Color& warna, float x, float y,
                           std::function<void()> aksi, Text** teks);

    static inline bool _sedangMain = false;
    static inline BalapReplay* _aktif = nullptr;

    Ref<BalapDirektur> _d;
    Ref<BalapRekaman> _rek;
    std::vector<Simpanan> _simpan;
    Ref<BalapReplayKamera> _kamera;
    Ref<Canvas> _kanvasBalap;
    bool _kanvasBalapAktif = false;
    float _t = 0;
    bool _jeda = false;
    int _target = 0;
    Ref<GameObject> _akarUI;
    Ref<RectTransform> _isiBilah;
    Ref<Text> _teksWaktu, _teksTarget, _teksJeda, _teksKamera;
    std::vector<Klip> _klip;
    int _klipKe = 0;
    float _laju = 1;
    float _logBerikut = 0;
    int _iKec = 2;
    bool _seret = false;
    Ref<RectTransform> _bilahSentuh;
    Ref<CanvasGroup> _panelCG;
    bool _uiSembunyi = false;
    Ref<Text> _teksKec, _teksRender, _teksPreview;
    bool _sibukFoto = false;
    bool _jedaSebelumFoto = false;
    Ref<GameObject> _preview;
    std::shared_ptr<Texture2D> _foto;
    std::shared_ptr<UiTexture> _fotoUi;
    Ref<GameObject> _ikonKamera;
    Ref<Text> _teksKabar;
    float _kabarSejak = -9;
    Vector2 _usapMulai;
    Ref<AudioSourceComponent> _sfx;
    std::shared_ptr<AudioClip> _sorak;
    Ref<Image> _tirai;
    float _tiraiMulai = -9;
    float _alfaTirai = -1, _alfaKabar = -1;
    Ref<Text> _teksJudulKlip;
    int _jumlahRender = 0;
    int _jumlahSorak = 0;
    bool _keluar = false;
};

}  // namespace zup::game

#pragma once
// The race extras of an offline race: the crowd murmur through the count, beeps and
// the GO sound, cheers and banners, a varied opponent pick, the stake before the
// start, and the finish fly-by with its photo. One host object per race scene,
// made on demand by the static entry points and only offline in a race mode.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
class Button;
class Camera;
class DateTime;
class GameObject;
class Image;
class Texture2D;
class Transform;
class UiTexture;
}  // namespace zup

namespace zup::game {

class ZupBalapSeru : public Behaviour {
public:
    /// @name Switches
    ///@{
    static inline bool FITUR_AKTIF = true;
    static inline bool TARUHAN_AKTIF = true;
    static inline bool FOTO_AKTIF = true;
    static inline bool SUARA_AKTIF = true;
    static inline bool KAMERA_FINISH_AKTIF = true;
    static inline bool LAWAN_BANYAK = true;
    ///@}

    /// @name Palette
    ///@{
    static Color Gelap();
    static Color Gelap2();
    static Color Garis();
    static Color Hijau();
    static Color Kuning();
    static Color Abu();
    static Color Merah();
    ///@}

    /// @name Stake
    ///@{
    static constexpr int TaruhanSehari = 5;
    static constexpr std::array<int64_t, 3> NilaiTaruhan = {50'000, 150'000, 300'000};
    static constexpr std::array<const char*, 3> NamaTaruhan = {"KECIL", "SEDANG", "GEDE"};
    static constexpr const char* KunciHari = "TARUHAN_HARI";
    static constexpr const char* KunciJumlah = "TARUHAN_JML";
    static constexpr float TungguPilih = 15;
    ///@}

    /// @name Finish photo
    ///@{
    /// No photo card after a photo (the director's result card shows it instead).
    static inline bool TanpaKartuFoto = false;
    /// Another race camera holds the finish view; no fly-by of ours.
    static inline bool KameraDiambilAlih = false;
    /// Unscaled clock time of the last photo; -1 before any.
    static inline float WaktuFoto = -1;
    /// True while the fly-by runs.
    static bool KameraFinishJalan() { return _kameraJalan; }
    static constexpr int FOTO_W = 1280;
    static constexpr int FOTO_H = 720;
    ///@}

    /// Stands in for the gallery save of SimpanFotoTerakhir when set (result card tests).
    static inline std::function<void(std::function<void(bool)>)> simpanGanti;
    /// Daily-mission progress for a saved finish photo; unset until the missions fill it.
    static inline std::function<void()> laporFotoSimpan;

    /// @name Entry points
    ///@{
    /// The host, made when needed; none when off, in a room or in free ride.
    static ZupBalapSeru* Ambil();
    /// The live host or none (never makes one).
    static ZupBalapSeru* Host() { return _i.get(); }
    static Routine SebelumMulai();
    static void Hitung(int n);
    static void PemainFinish(GameObject* bike, int rank);
    static void PemainKalah();
    static GameObject* PilihLawan(const std::vector<Ref<GameObject>>& templat);
    static void RapikanLawan(GameObject& lawan);
    /// The next pick reads "ZupBalap/DaftarAI" again (tests).
    static void LupakanDaftarAI() {
        _daftarAI.clear();
        _daftarDimuat = false;
        _framePilih = -1;
    }
    ///@}

    /// @name Stake
    ///@{
    static int HariIni();
    static int TaruhanTerpakai();
    static void CatatTaruhan();
    Routine TanyaTaruhan();
    void BayarTaruhan(bool menang);
    void BikinPanelTaruhan(int sisa, int64_t koin);
    int64_t Taruhan() const { return _taruhan; }
    /// A press on the panel: a stake index, or -1 for a race without one.
    void Pilih(int n) { _pilih = n; }
    ///@}

    /// @name Finish photo
    ///@{
    Routine FotoFinish(Ref<GameObject> bike, int rank);
    static void AmbilFotoDari(Camera* cam, int rank);
    /// Renders the camera into a new photo; false (logged) when that fails.
    bool AmbilFoto(Camera& cam, int rank);
    static std::shared_ptr<Texture2D> FotoTerakhir();
    /// The last photo as a UI picture; none without one.
    static std::shared_ptr<UiTexture> FotoTerakhirUi();
    static bool FotoSudahDisimpan();
    static void SimpanFotoTerakhir(std::function<void(bool)> selesai);
    void SimpanFoto();
    /// The side (+1 right, -1 left) the fly-by takes for a base point and direction of travel.
    static int PilihSisi(const Vector3& base, const Vector3& arah, const Transform* bike);
    /// The flattened direction of travel of a bike.
    static Vector3 ArahJalan(GameObject& bike);
    /// "ZUP_Finish_yyyyMMdd_HHmmss.png" for a local time.
    static std::string NamaBerkas(const DateTime& lokal);
    static std::string Album();
    bool Lambat() const { return _lambat; }
    ///@}

    /// @name Sounds and banner
    ///@{
    void Bunyi(const std::shared_ptr<AudioClip>& clip, float volume);
    void Gumam(float sasaran, float detikPudar);
    void Spanduk(const std::string& teks, const Color& warna, float detik);
    const std::string& TeksSpanduk() const;
    AudioSourceComponent* SumberGumam() const;
    float GumamSasaran() const { return _gumamSasaran; }
    static std::shared_ptr<AudioClip> BikinKerumunan(float detik, bool sorak);
    static std::shared_ptr<AudioClip> BikinNada(float hz, float detik);
    ///@}

    /// @name UI kit
    ///@{
    static void Taruh(GameObject& go, Vector2 jangkar, Vector2 pos, Vector2 ukuran);
    static void Penuh(GameObject& go, float tepi);
    /// A one-line label in a short box: the side margins only, so it keeps its size.
    static void TanpaTepiAtasBawah(Text& t);
    Text* Teks(Transform& induk, const std::string& isi, float ukuran, const Color& warna, TextAlignment rata);
    /// A rounded box and its border ("Garis").
    std::pair<Image*, Image*> Kotak(const std::string& nama, Transform& induk, const Color& isi);
    struct TombolIsi {
        Button* tombol = nullptr;
        Image* garis = nullptr;
        Text* label = nullptr;
    };
    TombolIsi Tombol(const std::string& nama, Transform& induk, const std::string& label, const Color& isi,
                     std::function<void()> aksi);
    ///@}

    Transform* Kanvas() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void siapkanSuara();
    void bikinKartuFoto();
    Routine slowMo();
    Routine tanyaLalu();
    Routine fotoAkhirFrame(Ref<Camera> cam, int rank);

    static inline Ref<ZupBalapSeru> _i;
    static inline bool _kameraJalan = false;
    static inline std::vector<std::string> _daftarAI;
    static inline bool _daftarDimuat = false;
    static inline std::vector<std::string> _lawanTerpakai;
    static inline int _framePilih = -1;

    Ref<GameObject> _kanvas;
    Ref<Text> _teksSpanduk;
    float _spandukSampai = 0;
    std::shared_ptr<Font> _font;
    Ref<AudioSourceComponent> _srcGumam;
    Ref<AudioSourceComponent> _srcEfek;
    std::shared_ptr<AudioClip> _bip, _go, _sorak, _kerumunan;
    float _gumamSasaran = 0;
    float _gumamLaju = 1;

    Ref<GameObject> _panelTaruhan;
    Ref<Text> _teksHitung;
    int64_t _taruhan = 0;
    int _pilih = -1;
    bool _tanyaJalan = false;

    std::shared_ptr<Texture2D> _foto;
    std::shared_ptr<UiTexture> _fotoUi;
    bool _fotoTersimpan = false;
    bool _lagiSimpan = false;
    std::function<void(bool)> _setelahSimpan;
    Ref<GameObject> _kartuFoto;
    Ref<Text> _teksSimpan;
    bool _lambat = false;
};

}  // namespace zup::game

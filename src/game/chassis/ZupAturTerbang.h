#pragma once
// The pose drawer of the parked bike, built in code over the fly panel: one
// "ATUR" button opens a drawer that poses the bike in the air (fly view), on
// its paddock or on its centre stand (standard view). Fly and centre-stand
// values apply at once; paddock values are stored when the paddock edit ends.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/chassis/AturPaddockKait.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Font;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class BodyFlyUI;
class MotorHeightAdjuster;
class StandTiltUI;

class ZupAturTerbang : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr float MIRING_DB = 180;
    static constexpr float MIRING_KK = 90;
    static constexpr float GESER = 3;
    static constexpr float LEBAR_LACI = 700;
    static constexpr int MAKS_TAB = 6;

    struct Kontrol {
        std::string label;
        float min = 0, max = 1, step = 0.1f;
        std::function<float()> ambil;
        std::function<void(float)> set;
        std::function<std::string(float)> tulis;
    };
    struct Tab {
        std::string nama;
        bool palet = false;
        std::vector<Kontrol> isi;
        std::function<void()> reset;
    };
    struct Baris {
        Ref<GameObject> root;
        Ref<Text> label, nilai;
        Ref<Slider> slider;
        Ref<Button> kurang, tambah;
        const Kontrol* k = nullptr;
    };

    /// @name Theme colours (theme first, the drawer's own colours otherwise)
    ///@{
    static Color Garis();
    static Color Panel();
    static Color Kartu();
    static Color Rel();
    static Color Aksen();
    static Color TeksAksen();
    static Color TeksH();
    static Color SubH();
    static Color Emas();
    ///@}

    /// @name Number texts (device culture)
    ///@{
    static std::string Meter(float v);
    static std::string Cm(float v);
    static std::string Kali(float v);
    static std::string Derajat(float v);
    ///@}

    /// Installs the drawer on the fly panel; none when switched off, the panel is missing or
    /// building failed (the fly panel is then left as it was).
    static ZupAturTerbang* Pasang(BodyFlyUI& fly);

    void TogglePanel();
    void Buka();
    void Tutup();
    void PilihMode(bool terbang);
    void PilihTab(int index);
    void ResetTab();
    void SaklarTerbang();
    void PilihWarna(int index);
    void Langkah(int baris, int arah);
    void GeserSlider(int baris, float nilai);
    /// Stand state: 0 paddock, 1 centre stand, 2 side stand, -1 none.
    int Jenis() const;
    bool BisaAtur() const;
    void Segarkan();

    /// @name Read by tests and the log
    ///@{
    bool Terbuka() const { return _terbuka; }
    bool ModeTerbang() const { return _modeTerbang; }
    bool PaddockJalan() const { return _pdkAktif; }
    int TabKini() const { return _tab; }
    std::string Judul() const;
    std::string Keterangan() const;
    std::string Petunjuk() const;
    bool PetunjukTampil() const;
    std::string NilaiTeks(int baris) const;
    Slider* SliderBaris(int baris) const;
    GameObject* Laci() const { return _laci.get(); }
    const AturPaddockKait::Isi& PaddockIsi() const { return _pdkIsi; }
    ///@}

    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void Bangun();
    void SiapinData();
    void BangunTombol();
    void BangunLaci();
    void lepas();
    const std::vector<Tab>& DaftarAktif() const;
    void MulaiPaddock();
    void PratinjauPaddock();
    void SelesaiPaddock();
    int IndeksWarna() const;
    void gayaSegmen(Button* b, bool aktif);
    void warnaTombol(Button* b, const Color& latar, const Color& teks);

    RectTransform* Obj(const std::string& nama, Transform* induk);
    RectTransform* BarisH(Transform* induk, const std::string& nama, float tinggi, float jarak);
    Text* Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, int rata);
    Button* Tombol(Transform* induk, const std::string& teks, float ukuranTeks, const Color& latar, float radius,
                   float lebar, float tinggi, std::function<void()> klik);
    Slider* BikinSlider(Transform* induk);
    static std::shared_ptr<Sprite> SprKotak();
    static std::shared_ptr<Sprite> SprBulat();

    Ref<BodyFlyUI> _fly;
    Ref<StandTiltUI> _standLama;
    Ref<BikeInteraction> _bike;
    Ref<MotorHeightAdjuster> _adj;
    Ref<RectTransform> _canvasRT;
    Ref<GameObject> _laci;
    std::shared_ptr<Font> _font;
    float _u = 1;
    bool _siap = false;
    bool _terbuka = false;
    bool _sibukIsi = false;
    bool _modeTerbang = false;
    bool _flyLalu = false;
    int _jenisLalu = -9;
    int _tab = 0;
    Ref<Button> _tombolAtur;
    Ref<Button> _segStd, _segFly, _segTombol;
    Ref<Button> _saklar;
    Ref<Text> _tombolAturTeks, _judul, _keterangan, _saklarTeks, _petunjuk;
    Ref<Image> _saklarBg;
    std::array<Ref<Button>, MAKS_TAB> _tabBtn;
    std::array<Ref<Text>, MAKS_TAB> _tabTeks;
    std::array<Baris, 2> _baris;
    std::vector<Tab> _tabFly, _tabPaddock, _tabTengah;
    Ref<GameObject> _palet;
    std::vector<Ref<Button>> _warnaBtn;
    std::vector<Ref<GameObject>> _warnaTanda;
    bool _pdkAktif = false;
    bool _pdkUbah = false;
    Ref<BikeInteraction> _pdkBike;
    Ref<GameObject> _pdkStand;
    std::string _pdkMotorID, _pdkNama;
    AturPaddockKait::Isi _pdkIsi, _pdkBawaan;
};

}  // namespace zup::game

#pragma once
// The garage panel of the speedometer: the modification menu's "Tampilan" rail
// offers "Speedo", which turns the garage camera to the bike's glass and docks
// a panel of design cards and settings (size, shift, height, colours,
// brightness, rainbow mode). Every change previews live on the dash; SIMPAN
// stores the design and the settings for the bike and asks for a cloud save,
// BATAL or leaving the bike drops the previews.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/fitment/panel/KerangkaPanel.h"
#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Component.h"

namespace zup {
class Image;
class Outline;
class Slider;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class ZupAturSpeedo final : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr bool PIL_DI_BATOK = false;
    static const std::array<const char*, 4> LABEL_TAB;
    static constexpr float LEBAR = 1420, TINGGI = 440, BAWAH = 16, PAD = 16, JARAK = 10;
    static constexpr float LEBAR_KARTU = 218, TINGGI_KARTU = 85;
    static constexpr int KOLOM = 6;
    static constexpr float TINGGI_TOMBOL = 64, LEBAR_BATAL = 150, LEBAR_SIMPAN = 170;
    static constexpr float LEBAR_TAB = 170, TINGGI_TAB = 64, TINGGI_ISI = 312, TINGGI_BARIS = 56, SISI_WARNA = 52;
    static constexpr float LEBAR_PIL = 200, TINGGI_PIL = 60;
    static constexpr const char* LABEL_CHIP = "Speedo";
    static constexpr float ZOOM_SPEEDO = 0.45f;
    static constexpr int AKSI_SPEEDO = 30;

    /// One slider row: the slider, its value text and how the value reads.
    struct Penggeser {
        Ref<Slider> s;
        Ref<Text> nilai;
        std::function<std::string(float)> teks;
    };

    /// @name Value texts of the sliders
    ///@{
    static std::string TeksPersen(float v);
    static std::string TeksGeser(float v);
    static std::string TeksTinggi(float v);
    static std::string TeksKali(float v);
    ///@}

    /// @name Self-install
    ///@{
    static void PasangOtomatis();
    static void PasangDi();
    /// Adds the "Speedo" tool to the menu's display rail unless it is there already.
    static void TambahChipTampilan(ZupModifUI& ui);
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void BukaDariChip();
    SpeedoLCDBar* SpeedoGarasi();
    void Buka();
    void Tutup(bool simpan);
    bool BolehAtur();
    void PilihTab(int tab, bool bunyi);
    void PilihGaya(int gaya);
    void KlikReset();
    void Pratinjau();
    void JagaSesi();

    /// @name What tests and the scripted runs read
    ///@{
    bool Terbuka() const { return _buka; }
    int Pilihan() const { return _pilihan; }
    int Tab() const { return _tab; }
    const SpeedoLCDBar::Setelan& SetelanSunting() const { return _set; }
    const std::string& IdMotor() const { return _motorID; }
    /// Steps a slider as its "-" (arah -1) or "+" (arah 1) button does; 0 Ukuran .. 5 Kecepatan RGB.
    void LangkahSlider(int slider, int arah);
    void PilihWarna(int v);
    void PilihLatar(int v);
    void PilihTampil(int v);
    void PilihRgb(int v);
    bool KartuTampil(int gaya) const;
    ///@}

private:
    bool SiapkanPanel();
    void BangunGaya(Transform& isi);
    void BangunUkuran(Transform& isi);
    void BangunWarna(Transform& isi);
    void BangunRgb(Transform& isi);
    Penggeser BarisSlider(Transform& induk, const std::string& nama, const std::string& label, float min, float maks,
                          float langkah, float SpeedoLCDBar::Setelan::*bidang, std::function<std::string(float)> teks);
    void BarisPalet(Transform& induk, const std::string& nama, const std::string& label, int jumlah,
                    const std::function<Color(int)>& warna, std::vector<Ref<Outline>>& tanda,
                    void (ZupAturSpeedo::*klik)(int));
    void IsiKontrol();
    void SegarkanTanda();
    void KameraKeSpeedo();
    void KameraKembali();
    void Tandai(Image* kotak, Text* teks, bool aktif);

    Ref<ZupModifUI> _ui;
    GayaPanel _gayaPanel;
    PilChip _pilChip;
    Ref<MotorModManager> _mmCache;
    Ref<SpeedoLCDBar> _spCache;
    Ref<GameObject> _panel;
    std::vector<Ref<Image>> _kartu;
    std::vector<Ref<Text>> _kartuTeks;
    bool _buka = false;
    Ref<SpeedoLCDBar> _sp;
    std::string _motorID;
    int _pilihan = 0;
    std::vector<Ref<Image>> _tabImg;
    std::vector<Ref<Text>> _tabTeks;
    std::vector<Ref<GameObject>> _isiTab;
    int _tab = 0;
    SpeedoLCDBar::Setelan _set;
    bool _mengisi = false;
    Penggeser _pSkala, _pGeserX, _pGeserY, _pTerang, _pCepat, _pTinggi;
    std::vector<Ref<Outline>> _tandaWarna, _tandaLatar;
    std::vector<Ref<Image>> _kartuTampil, _kartuRgb;
    std::vector<Ref<Text>> _kartuTampilTeks, _kartuRgbTeks;
    Ref<GameObject> _titikKamera;
    Ref<Transform> _targetLama, _porosLama;
};

}  // namespace zup::game

#pragma once
// The garage's paddock-stand bar: where the stand sits under the bike on
// show, the bike's height and front lift on it, the stand's size, gap and
// turn, and a tint from a fixed palette. Offered through an "ATUR" chip
// beside the selected stand chip while the bike stands on its paddock.
#include <array>
#include <string>
#include <vector>

#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/PanelPenyetel.h"

namespace zup {
class Outline;
}

namespace zup::game {

class BikeInteraction;
class MotorModManager;

class ZupAturPaddock : public PanelPenyetel {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr int J_MAJU = 0, J_KIRI = 1, J_TINGGI = 2, J_MIRING = 3, J_UKURAN = 4, J_RAPAT = 5, J_PUTAR = 6,
                         J_WARNA = 7;
    static constexpr float LEBAR_TAB_PADDOCK = 150, SISI_WARNA = 60, JARAK_WARNA = 6;
    static constexpr int URUTAN_PIL = 30;
    static inline const std::vector<std::string> LABEL_TAB = {"Maju",   "Samping", "Tinggi", "Miring",
                                                              "Ukuran", "Rapat",   "Putar",  "Warna"};
    static constexpr std::array<float, 8> LANGKAH = {0.005f, 0.005f, 0.005f, 0.5f, 0.02f, 0.02f, 5, 0};
    /// Entry 0 is the stand's own colours ("ASLI"); its value is only the swatch's fill.
    static const std::array<Color, 13> PALET;
    static constexpr const char* TEKS_BELUM = "Belum dibeli · setelan tetap tersimpan, terpakai setelah dibeli";

    static void PasangOtomatis();
    static void PasangDi();

    /// Red, green and blue each within 0.01 (alpha ignored).
    static bool SamaWarna(const Color& a, const Color& b);
    /// Whether the stand part is owned on the bike; true when nothing says otherwise.
    static bool SudahDibeli(MotorPartType tipe, const std::string& paddock, const std::string& motorId);

    bool BolehAtur();
    BikeInteraction* BikeGarasi();
    void PilihWarna(int i);

    const PaddockSetelan::Isi& Isi() const { return _isi; }
    bool Bawaan() const { return _bawaan; }
    bool BelumDibeli() const { return _belumDibeli; }
    GameObject* Pil() const;
    /// The swatch whose outline is on; -1 for none.
    int WarnaDitandai() const;

    void update() override;

protected:
    const Bentuk& bentuk() const override;
    const std::vector<std::string>& LabelTab() const override { return LABEL_TAB; }
    float LangkahTab(int j) const override;
    void Rentang(int j, float& min, float& maks) const override;
    float Nilai(int j) const override;
    void SetNilai(int j, float v) override;
    std::string TeksNilai(int j, float v) const override;
    bool Mulai() override;
    void SetelahMulai() override;
    void Pratinjau() override;
    void HapusPratinjau() override { PaddockSetelan::HapusPratinjau(); }
    void TerapkanTersimpan() override;
    void IsiBawaan() override;
    bool SimpanIsi() override;
    bool AdaTarget() const override;
    std::string Tersimpan() const override;
    std::string IdMotor() const override { return _motorID; }
    MotorPartType TipeCadangan() const override { return _tipeChip; }
    bool MasihSah() override;
    void TandaiPilihan() override { TandaiWarna(); }
    void SaatPilihTab() override { Nyala(_grupWarna.get(), _tabAktif == J_WARNA); }
    void SaatDiubah() override { _bawaan = false; }
    void BangunKontrol(Transform& kontrol) override;
    void BangunLuar(RectTransform& panel) override;
    void Lupakan() override;
    void GayakanTeks(Text& t, float ukuran) override;

private:
    GameObject* BuatPil();
    void TandaiWarna();

    PilChip _pil;
    Ref<MotorModManager> _mmCache;
    Ref<BikeInteraction> _biCache;
    Ref<GameObject> _grupWarna;
    std::vector<Ref<Outline>> _tandaWarna;
    Ref<BikeInteraction> _bi;
    Ref<GameObject> _stand;
    std::string _motorID;
    std::string _paddock;
    PaddockSetelan::Isi _isi;
    bool _bawaan = false;
    MotorPartType _tipeChip = MotorPartType::Stand;
    bool _belumDibeli = false;
    Ref<GameObject> _labelBelum;
};

}  // namespace zup::game

#pragma once
// The garage's cargo position bar: where the carried item of the bike on show
// sits, wedged under the opened seat (GANJEL) or carried on it (BONCENG):
// forward, height, sideways, size, three turns and, wedged, the extra seat
// opening. Offered through an "ATUR" chip beside the item's pillion chip;
// SIMPAN stores both placements, every other way out brings back the item's
// mode from before.
#include <array>
#include <string>
#include <vector>

#include "game/fitment/PanelPenyetel.h"
#include "game/pillion/BoncengSetelan.h"

namespace zup::game {

class GanjelJok;
class MotorModManager;

class ZupAturBonceng : public PanelPenyetel {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr int J_MAJU = 0, J_TINGGI = 1, J_SAMPING = 2, J_UKURAN = 3, J_PUTAR = 4, J_MIRING = 5,
                         J_CONDONG = 6, J_JOK = 7;
    static inline const std::vector<std::string> LABEL_TAB = {"Maju", "Tinggi", "Samping", "Ukuran",
                                                              "Putar", "Miring", "Condong", "Jok"};
    static constexpr std::array<float, 8> LANGKAH = {0.005f, 0.005f, 0.005f, 0.02f, 5, 1, 1, 1};
    static constexpr float LEBAR_TAB_BONCENG = 118, LEBAR_MODE = 140;
    static constexpr int URUTAN_PIL = 30;

    static void PasangOtomatis();
    static void PasangDi();
    /// The readout of a tab's value (invariant culture).
    static std::string Teks(int j, float v);
    static void RentangTab(int j, float& min, float& maks);

    /// The item type the bar may open for, or false.
    bool BolehAtur(MotorPartType* tipe = nullptr);
    void PilihMode(bool ganjel, bool bunyi);
    void TampilMode();

    bool EditGanjel() const { return _editGanjel; }
    const BoncengSetelan::Isi& IsiG() const { return _isiG; }
    const BoncengSetelan::Isi& IsiB() const { return _isiB; }
    GameObject* Pil() const { return _pil.pil.get(); }

    void update() override;

protected:
    const Bentuk& bentuk() const override;
    const std::vector<std::string>& LabelTab() const override { return LABEL_TAB; }
    float LangkahTab(int j) const override;
    void Rentang(int j, float& min, float& maks) const override { RentangTab(j, min, maks); }
    float Nilai(int j) const override;
    void SetNilai(int j, float v) override { Medan(j) = v; }
    std::string TeksNilai(int j, float v) const override { return Teks(j, v); }
    bool Mulai() override;
    void Pratinjau() override;
    /// Ends the preview; a close other than SIMPAN first switches the item back to its mode.
    void HapusPratinjau() override;
    void TerapkanTersimpan() override {}
    void IsiBawaan() override { IsiKini() = BoncengSetelan::Polos(); }
    bool SimpanIsi() override;
    bool AdaTarget() const override;
    std::string Tersimpan() const override;
    std::string IdMotor() const override;
    MotorPartType TipeCadangan() const override { return _tipe; }
    bool MasihSah() override;
    void BangunAwalTab(Transform& baris) override;
    void Lupakan() override;
    void SaatDihancurkan() override { _hancur = true; }

private:
    BoncengSetelan::Isi& IsiKini() { return _editGanjel ? _isiG : _isiB; }
    float& Medan(int j);
    GanjelJok* CargoGarasi();

    PilChip _pil;
    Ref<MotorModManager> _mmCache;
    Ref<GanjelJok> _gjCache;
    Ref<GanjelJok> _gj;
    Ref<MotorModManager> _mm;
    MotorPartType _tipe = MotorPartType::BoncengBarang;
    BoncengSetelan::Isi _isiG, _isiB;
    bool _editGanjel = true;
    bool _modeAwal = true;
    bool _tersimpan = false;
    bool _hancur = false;
    std::array<PilihPanel, 2> _mode{};
};

}  // namespace zup::game

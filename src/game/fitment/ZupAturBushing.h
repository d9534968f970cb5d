#pragma once
// The garage's bushing bar: the front or rear bushing of the bike on show,
// shifted out, up and forwards, turned about three axes, sized, locked, and
// (rear only) with the swing arm taken off. Opened through the menu's
// right-hand tool while a bushing chip is selected.
#include <array>
#include <string>
#include <vector>

#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PanelPenyetelMotor.h"

namespace zup::game {

class MotorModManager;

class ZupAturBushing : public PanelPenyetelMotor<BushingSetelan> {
public:
    ZupAturBushing();

    static inline bool FITUR_AKTIF = true;
    static constexpr int J_KUNCI = 7;
    static inline const std::vector<std::string> LABEL_TAB = {"Keluar", "Naik",   "Maju",  "Putar",
                                                              "Miring", "Belok", "Ukuran", "Pengunci"};
    static constexpr std::array<float, 8> LANGKAH = {0.001f, 0.001f, 0.001f, 5, 1, 1, 0.02f, 0};
    /// Indexed by the lock value.
    static inline const std::array<std::string, 5> LABEL_KUNCI = {"Otomatis", "Baut", "Mur + As", "Tanpa", "As saja"};
    static constexpr std::array<int, 5> URUT_KUNCI = {0, 1, 2, 4, 3};
    static constexpr float LEBAR_KUNCI = 150, LEBAR_ARM = 260;
    static constexpr const char* PESAN_KOSONG = "Pasang bushing dulu, baru bisa diatur.";

    static void PasangOtomatis();
    static void PasangDi();

    void PilihKunci(int i);
    void KlikArm();

    const BushingSetelan::Isi& Isi() const { return _isi; }
    GameObject* TombolArm() const;
    Text* TeksArm() const;
    Image* LatarArm() const;
    GameObject* GrupKunci() const;
    const std::vector<Ref<Image>>& TombolKunci() const { return _tombolKunci; }

    void awake() override;

protected:
    const Bentuk& bentuk() const override;
    void Rentang(int j, float& min, float& maks) const override;
    std::string TeksNilai(int j, float v) const override;
    bool Mulai() override;
    void Pratinjau() override;
    void TerapkanTersimpan() override { Terapkan(); }
    void TandaiPilihan() override;
    void SaatPilihTab() override;
    void BangunKontrol(Transform& kontrol) override;
    void BangunLuar(RectTransform& panel) override;

private:
    void Terapkan();
    void TandaiKunci();
    void TandaiArm();

    Ref<GameObject> _grupKunci;
    std::vector<Ref<Image>> _tombolKunci;
    std::vector<Ref<Text>> _teksKunci;
    Ref<GameObject> _tombolArm;
    Ref<Image> _bgArm;
    Ref<Text> _teksArm;
};

}  // namespace zup::game

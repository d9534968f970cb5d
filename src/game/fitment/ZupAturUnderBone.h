#pragma once
// The garage's underbone bar: the underbone, its bracket or the gear lever of
// the bike on show, shifted, turned and sized (a mirrored pair also spread and
// centred), with a body button that takes off or puts back the body pieces in
// the underbone's way. Opened through the menu's right-hand tool.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/fitment/PanelPenyetelMotor.h"
#include "game/fitment/UnderBoneSetelan.h"

namespace zup::game {

class MotorModManager;

class ZupAturUnderBone : public PanelPenyetelMotor<UnderBoneSetelan> {
public:
    ZupAturUnderBone();

    static inline bool FITUR_AKTIF = true;
    static constexpr int J_TENGAH = 7;
    static inline const std::vector<std::string> LABEL_TAB = {"Samping", "Naik",  "Maju",   "Putar",
                                                              "Miring",  "Belok", "Ukuran", "Tengah"};
    static constexpr std::array<float, 8> LANGKAH = {0.002f, 0.002f, 0.002f, 1, 1, 1, 0.02f, 0.002f};
    static constexpr float LEBAR_BODY = 250;

    /// What the stripped-body style answers for the body button; unset: no pieces, nothing hidden,
    /// nothing changed.
    struct Body {
        /// The body pieces the bike's fitted underbone names as in its way and the bike carries.
        std::function<std::vector<std::string>(MotorModManager&)> penghalang;
        std::function<bool(MotorModManager&, const std::vector<std::string>&)> semuaTersembunyi;
        std::function<bool(MotorModManager&, const std::vector<std::string>&, bool sembunyi)> aturBody;
    };
    static inline Body body;

    static void PasangOtomatis();
    static void PasangDi();
    /// The slot's part shows at least one switched-on renderer.
    static bool Terpasang(const ModSlot* slot);
    static bool Cermin(const ModSlot* slot);

    void SegarkanBody();
    void KlikBody();

    const UnderBoneSetelan::Isi& Isi() const { return _isi; }
    GameObject* TombolBody() const;
    Text* TeksBody() const;

    void awake() override;

protected:
    const Bentuk& bentuk() const override;
    void Rentang(int j, float& min, float& maks) const override;
    std::string TeksNilai(int j, float v) const override;
    bool Mulai() override;
    void SetelahMulai() override;
    void Pratinjau() override;
    void TerapkanTersimpan() override;
    void BangunKontrol(Transform& kontrol) override;

private:
    Ref<GameObject> _tombolBody;
    Ref<Image> _bgBody;
    Ref<Text> _teksBody;
    std::vector<std::string> _idsBody;
};

}  // namespace zup::game

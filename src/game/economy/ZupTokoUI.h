#pragma once
// The shop window with tabs: premium cards (0), the diamond tab whose content
// the scene provides (1), the gacha card (2) and the redeem-code entry (4).
// It keeps its last tab between openings and starts hidden.

#include <functional>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zup::game {

class ZupTokoUI : public Behaviour {
public:
    static constexpr int TabPremium = 0;
    static constexpr int TabDiamond = 1;
    static constexpr int TabGacha = 2;
    static constexpr int TabRedeem = 4;

    /// The open window; cleared when that instance is destroyed.
    static inline Ref<ZupTokoUI> Instance;
    /// Shows a tab button as selected or not; unset: the button's image takes the selected colour.
    static inline std::function<void(Button&, bool)> TandaiTab;
    static constexpr Color WARNA_TAB = {1.0f, 0.541f, 0.122f, 1.0f};
    static constexpr Color WARNA_TAB_MATI = {0.129f, 0.157f, 0.2f, 1.0f};

    /// Root of the window; open while active.
    Ref<GameObject> screen;
    Ref<Button> btnKembali;
    Ref<Text> txtKoin, txtDiamond;
    Ref<Button> btnPremium;
    Ref<Text> txtPremium;
    /// Index = tab number.
    std::vector<Ref<Button>> tabButtons;
    std::vector<Ref<GameObject>> tabContents;
    /// The gacha screen.
    Ref<GameObject> gacha;
    Ref<Image> imgGacha;
    Ref<Text> txtGachaNama, txtGachaIsi, txtGachaHarga;
    Ref<Button> btnBukaGacha;
    Ref<InputField> inputKode;
    Ref<Button> btnKlaim;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    /// Opens on a tab; nothing without a screen.
    void Buka(int tab);
    void Tutup();
    bool IsOpen() const;
    /// Selects a tab, clamped to the contents.
    void PilihTab(int tab);
    int tab() const { return tab_; }
    void SegarkanSaldo();
    void SegarkanGacha();
    /// Hides the window and shows the gacha screen.
    void BukaGacha();
    /// Hands the typed code to the redeem manager.
    void Klaim();
    /// Click feedback: the click sound and one click toward the interstitial advert.
    static void Klik();
    void OnBahasaGanti();

private:
    void daftarTeks();
    int tab_ = 0;
    double nextDaftar_ = 0;
    EventToken uang_, token_, bahasa_;
};

}  // namespace zup::game

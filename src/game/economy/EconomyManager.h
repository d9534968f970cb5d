#pragma once
// The scene's money manager: features add and spend coins through it, and it
// shows the balance on its label ("Rp " and the amount grouped in the device's
// culture) with a short colour flash, or a shake after a refused spend.

#include <cstdint>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"


namespace zup::game {

class EconomyManager : public Behaviour {
public:
    static constexpr const char* MONEY_KEY = "PLAYER_MONEY";
    static constexpr int64_t MAX_MONEY = 999'999'999'999'999;
    /// GetMoney's answer for a new player (no stored balance).
    static constexpr int64_t PEMAIN_BARU = -999;
    static constexpr Color WARNA_BAYAR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    /// The most recently created manager (not cleared when it is destroyed).
    static inline Ref<EconomyManager> Instance;
    /// Raised after the balance changes or a spend is refused.
    static inline Event<> OnMoneyChanged;

    /// Where the balance is shown; may be absent.
    Ref<Text> moneyText;
    Color normalColor = Color::white();
    Color profitColor = Color::green();
    Color expenseColor = Color::red();
    /// Balance given to a new player.
    int64_t startingMoney = 50'000;

    void awake() override;
    void start() override;

    /// The coin balance; -999 for a new player (missing or unreadable balance);
    /// negative when a negative number was stored. Migrates an old integer balance.
    int64_t GetMoney() const;
    /// GetMoney clamped to 0..2,147,483,647.
    int32_t GetMoneyInt() const;
    /// Adds coins (negative amounts take them), clamped to 0..MAX_MONEY.
    void AddMoney(int64_t amount);
    void AddMoney(int32_t amount) { AddMoney(int64_t(amount)); }
    /// Shows coins another feature already wrote to the wallet (with its own save):
    /// label, flash, missions, the log line and OnMoneyChanged.
    void TampilkanTambahan(int64_t amount);
    /// Pays through the conversion gate; false when refused, short of coins or
    /// the amount is negative (nothing changes then).
    bool TrySpendMoney(int64_t amount);
    bool TrySpendMoney(int32_t amount) { return TrySpendMoney(int64_t(amount)); }
    /// Pays without the gate (the brawl revive); same refusals otherwise.
    bool TrySpendMoneyTanpaGerbang(int64_t amount);
    /// Stores clamp(amount, 0, MAX_MONEY) and shows it; raises nothing.
    void SetMoney(int64_t amount);
    /// SetMoney, then OnMoneyChanged (the conversion).
    void SetMoneyKonversi(int64_t amount);
    /// Shows a balance on the label.
    void UpdateUI(int64_t currentMoney);
    void UpdateUI(int32_t currentMoney) { UpdateUI(int64_t(currentMoney)); }

    /// The balance used in arithmetic: a new player's or unreadable balance counts as 0.
    static int64_t SaldoHitung();
    /// The coin balance as the manager reads it (GetMoney without an instance).
    static int64_t BacaSaldo();

private:
    bool bayar(int64_t amount);
    Routine kilat(Color warna);
    Routine goyang();
};

}  // namespace zup::game

/*
 * Keeps the coin balance in ZupWallet and reflects changes on a label. Nothing is cached here:
 * additions and payments read the stored balance through SaldoHitung, compute a clamped result,
 * write it back, then repaint, flash and raise OnMoneyChanged. The value -999 marks a new player,
 * and awake replaces it with the starting money. Because -999 can also be a real stored number,
 * the code asks TryGetKoin whether a number exists before treating it as the marker.
 */
#include "game/economy/EconomyManager.h"

#include <algorithm>
#include <limits>
#include <random>

#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

int64_t clampMoney(int64_t v) { return std::clamp<int64_t>(v, 0, EconomyManager::MAX_MONEY); }

int64_t tambahJenuh(int64_t a, int64_t b) {
    int64_t out = 0;
    // Overflow needs two operands of the same sign, so the sign of b tells which limit was passed.
    // Adding the int64 maximum to 50,000 gives the maximum, which clampMoney then cuts to
    // MAX_MONEY.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

float acak() {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(gen);
}

}  // namespace

int64_t EconomyManager::BacaSaldo() {
    if (auto v = ZupWallet::TryGetKoin()) return *v;  // also migrates an old integer
    PreferenceStore& p = PreferenceStore::shared();
    if (!p.hasKey(MONEY_KEY)) return PEMAIN_BARU;
    // The key exists but holds no number: an empty text is an existing balance
    // of 0, anything else is unreadable and counts as a new player.
    if (!p.getString(MONEY_KEY, "").empty()) return PEMAIN_BARU;
    ZupWallet::SetKoin(0, true);
    Log::info("[EconomyManager] MIGRASI int→long: 0 → 0");
    return 0;
}

int64_t EconomyManager::SaldoHitung() {
    const int64_t m = BacaSaldo();
    // A stored -999 is a real debt and stays -999 in sums; the marker with no number behind it
    // becomes 0.
    return m == PEMAIN_BARU && !ZupWallet::TryGetKoin() ? 0 : m;
}

int64_t EconomyManager::GetMoney() const { return BacaSaldo(); }

int32_t EconomyManager::GetMoneyInt() const {
    // Clamped before the cast, which could not hold larger values: 3,000,000,000 comes out as
    // 2,147,483,647, and the new-player marker as 0.
    return int32_t(std::clamp<int64_t>(GetMoney(), 0, std::numeric_limits<int32_t>::max()));
}

void EconomyManager::awake() {
    Instance = this;
    const int64_t m = GetMoney();
    if (m == PEMAIN_BARU && !ZupWallet::TryGetKoin()) {
        EkonomiRebase::TandaiAkunBaru();
        const int64_t awal = clampMoney(startingMoney);
        ZupWallet::SetKoin(awal, true);
        UpdateUI(awal);
    } else if (m < 0) {
        // Also reached by a stored -999, since TryGetKoin then has a value.
        Log::warning(TextFormat::format("[EconomyManager] DUIT MINUS DETECTED: {0:N0} → kompensasi 200.000.000!", m));
        const int64_t ganti = clampMoney(EkonomiRebase::KompensasiMinus(200'000'000));
        ZupWallet::SetKoin(ganti, true);
        UpdateUI(ganti);
    } else {
        UpdateUI(m);
    }
}

void EconomyManager::start() { UpdateUI(std::max<int64_t>(0, GetMoney())); }

void EconomyManager::AddMoney(int64_t amount) {
    // A new player's sentinel never enters the sum.
    const int64_t m = SaldoHitung();
    EkonomiRebase::CatatKoinBaru(amount);
    const int64_t n = clampMoney(tambahJenuh(m, amount));
    ZupWallet::SetKoin(n, true);
    UpdateUI(n);
    startRoutine(kilat(profitColor));
    if (auto& lapor = EkonomiKait::kait().laporKoinMisi) {
        // The mission hook takes 32 bits. A reward of 3,000,000,000 can reach the balance in full
        // but is reported as 2,147,483,647.
        const int64_t misi = std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        lapor(int32_t(misi));
    }
    Log::info(TextFormat::format("[EconomyManager] +{0:N0} | Total: {1:N0}", amount, n));
    OnMoneyChanged();
}

// Neither SetKoin nor CatatKoinBaru is called here, as the coins are already in the wallet; adding
// them again would pay twice.
void EconomyManager::TampilkanTambahan(int64_t amount) {
    const int64_t n = SaldoHitung();
    UpdateUI(n);
    startRoutine(kilat(profitColor));
    if (auto& lapor = EkonomiKait::kait().laporKoinMisi) {
        lapor(int32_t(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    }
    Log::info(TextFormat::format("[EconomyManager] +{0:N0} | Total: {1:N0}", amount, n));
    OnMoneyChanged();
}

bool EconomyManager::TrySpendMoney(int64_t amount) {
    // The gate applies from one coin up, so a free item goes straight to bayar. A refusal here
    // leaves without a shake, a flash or an event.
    if (amount >= 1 && !EkonomiRebase::BolehLanjut()) return false;
    return bayar(amount);
}

bool EconomyManager::TrySpendMoneyTanpaGerbang(int64_t amount) { return bayar(amount); }

bool EconomyManager::bayar(int64_t amount) {
    // A negative price would pay the player.
    if (amount < 0) {
        Log::warning(TextFormat::format("[EconomyManager] bayar {0} ditolak: jumlah negatif", amount));
        return false;
    }
    const int64_t b = SaldoHitung();
    // An exact match is enough: 50,000 coins buy an item of 50,000 and leave 0.
    if (b >= amount) {
        const int64_t n = clampMoney(b - amount);
        ZupWallet::SetKoin(n, true);
        UpdateUI(n);
        startRoutine(kilat(WARNA_BAYAR));
        OnMoneyChanged();
        return true;
    }
    Log::info("Duit kurang!");
    startRoutine(goyang());
    startRoutine(kilat(expenseColor));
    OnMoneyChanged();
    return false;
}

void EconomyManager::SetMoney(int64_t amount) {
    const int64_t n = clampMoney(amount);
    ZupWallet::SetKoin(n, true);
    UpdateUI(n);
}

void EconomyManager::SetMoneyKonversi(int64_t amount) {
    SetMoney(amount);
    OnMoneyChanged();
}

void EconomyManager::UpdateUI(int64_t currentMoney) {
    if (Text* t = moneyText.get()) t->setText(formatMoney(currentMoney, Culture::current()));
}

Routine EconomyManager::kilat(Color warna) {
    if (!moneyText) co_return;
    moneyText->setColor(warna);
    co_await waitSeconds(0.5f);
    // The label may be destroyed during the half second, so it is looked up again.
    if (Text* t = moneyText.get()) t->setColor(normalColor);
}

Routine EconomyManager::goyang() {
    if (!moneyText) co_return;
    // Offsets are taken from this saved position, not from the previous frame's, so the shake does
    // not drift and the last line can put the label back.
    const Vector3 asal = moneyText->transform().localPosition();
    float waktu = 0;
    while (waktu < 0.3f) {
        Text* t = moneyText.get();
        if (!t) co_return;
        t->transform().setLocalPosition(asal + Vector3(acak() * 10.0f, acak() * 10.0f, 0));
        waktu += Time::deltaTime();
        co_await nextFrame();
    }
    if (Text* t = moneyText.get()) t->transform().setLocalPosition(asal);
}

}  // namespace zup::game

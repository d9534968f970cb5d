// The conversion state, the spending gate and the cloud and backend hooks.

#include "game/economy/EkonomiRebase.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/ZupPopupKonversi.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ShellClock.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Sums of balances saturate, as the wallet's add does: a huge balance must
// never wrap into a small or negative one.
int64_t tambahJenuh(int64_t a, int64_t b) {
    int64_t out = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b alone picks
    // the limit.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

int64_t kurangJenuh(int64_t a, int64_t b) {
    int64_t out = 0;
    // Subtraction overflows only when the signs differ, so a negative b means the true result lies
    // above the maximum.
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// Up to this old-scale amount RumusSaldo returns the balance unchanged, so converting takes
// nothing from the player. Hitung pays its bonus only above it.
constexpr int64_t kBatasOtomatis = 30'000'000;
constexpr int64_t kDetikHari = 86'400;

// Caches the stored version for SudahKonversi. Code that writes or deletes KUNCI_VERSI must update
// this as well, or the two disagree until the next start.
int32_t& versiCache() {
    static int32_t v = -1;  // -1: not read yet
    return v;
}

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Amounts are stored as decimal text. A missing or unreadable entry gives no value, which
// PastikanSnapshot tells apart from a stored 0.
std::optional<int64_t> baca64(const char* key) { return NumberParse::parseInt64(prefs().getString(key, "")); }

int64_t koinBaruTersimpan() { return baca64(EkonomiRebase::KUNCI_KOIN_BARU).value_or(0); }

}  // namespace

// ---- state ----

int32_t EkonomiRebase::VersiLokal() { return prefs().getInt(KUNCI_VERSI, 0); }

bool EkonomiRebase::SudahKonversi() {
    if (versiCache() < 0) versiCache() = VersiLokal();
    return versiCache() > 1;
}

int32_t EkonomiRebase::VersiAman() { return SudahKonversi() ? 2 : 0; }

bool EkonomiRebase::PerluKunci() { return Aktif() && !SudahKonversi(); }

bool EkonomiRebase::PunyaLencana() { return prefs().getInt(KUNCI_LENCANA, 0) == 1; }

// Only the presence of KUNCI_PERNAH counts, since its value may be a balance or just 1.
bool EkonomiRebase::PernahKonversi() {
    return prefs().hasKey(KUNCI_PERNAH) || !prefs().getString(KUNCI_HASIL, "").empty();
}

bool EkonomiRebase::AkunBaru() { return prefs().getInt(KUNCI_AKUN_BARU, 0) == 1; }

bool EkonomiRebase::ServerBilangSudah() { return prefs().getInt(KUNCI_SERVER, 0) == 1; }

// The server mark or the new-account mark qualifies at any balance. Otherwise the smaller of
// snapshot and old-scale balance decides: with a snapshot of 50,000,000 and 20,000,000 left after
// spending, 20,000,000 qualifies.
bool EkonomiRebase::CalonOtomatis() {
    if (!PerluKunci()) return false;
    if (ServerBilangSudah() || AkunBaru()) return true;
    const int64_t lama = SaldoLamaSekarang();
    return std::min(AmbilSnapshot(lama), lama) <= kBatasOtomatis;
}

void EkonomiRebase::ResetStatic() { versiCache() = -1; }

// ---- balances ----

int64_t EkonomiRebase::SaldoSekarang() {
    if (EconomyManager* m = EconomyManager::Instance.get()) return std::max<int64_t>(0, m->GetMoney());
    return std::max<int64_t>(0, ZupWallet::GetKoin());
}

// Spending can leave less than was recorded as new, so the balance caps the record. With 8,000,000
// recorded and 5,000,000 left, all 5,000,000 count as new and SaldoLamaSekarang gives 0.
int64_t EkonomiRebase::KoinBaru() {
    const int64_t stored = koinBaruTersimpan();
    if (stored < 1) return 0;
    return std::min(stored, SaldoSekarang());
}

int64_t EkonomiRebase::SaldoLamaSekarang() { return std::max<int64_t>(0, SaldoSekarang() - KoinBaru()); }

int64_t EkonomiRebase::AmbilSnapshot(int64_t fallback) { return baca64(KUNCI_SNAPSHOT).value_or(fallback); }

int64_t EkonomiRebase::WaktuMulai() {
    const int64_t v = baca64(KUNCI_WAKTU).value_or(0);
    return v > 0 ? v : 0;
}

int64_t EkonomiRebase::UnixSekarang() { return Clock::current()->unixSeconds(); }

// ---- conversion ----

void EkonomiRebase::CatatKoinBaru(int64_t jumlah) {
    // Coins recorded here escape the bracket formula, because Hitung adds them at full value.
    if (jumlah < 1 || !Aktif() || SudahKonversi()) return;
    int64_t total = 0;
    if (__builtin_add_overflow(koinBaruTersimpan(), jumlah, &total)) total = std::numeric_limits<int64_t>::max();
    prefs().setString(KUNCI_KOIN_BARU, std::to_string(total));
    ZupSimpanPrefs::Minta();
}

void EkonomiRebase::TandaiAkunBaru() {
    if (!Aktif() || SudahKonversi()) return;
    prefs().setInt(KUNCI_AKUN_BARU, 1);
    ZupSimpanPrefs::Minta();
}

void EkonomiRebase::PastikanSnapshot() {
    // Once converted, the balance is on the new scale and would make a false old-scale snapshot.
    if (!Aktif() || SudahKonversi()) return;
    if (!baca64(KUNCI_SNAPSHOT)) {
        const int64_t snapshot = SaldoLamaSekarang();
        prefs().setString(KUNCI_SNAPSHOT, std::to_string(snapshot));
        Log::info(TextFormat::format("💱 [EkonomiRebase] Snapshot saldo lama dicatat: {0:N0} (koin baru {1:N0} dipisah)",
                                     snapshot, KoinBaru()));
    }
    // Written only while empty, since a later start would lengthen the bonus period.
    if (prefs().getString(KUNCI_WAKTU, "").empty()) prefs().setString(KUNCI_WAKTU, std::to_string(UnixSekarang()));
    ZupSimpanPrefs::Minta();
}

// Splits the balance into an old part, limited by the snapshot, and a remainder kept at full
// value. With a snapshot of 50,000,000, a balance of 52,000,000 and 2,000,000 recorded as new, the
// old part is 50,000,000. RumusSaldo turns it into 30,000,000, and with the early bonus the total
// is 2,000,000 + 30,000,000 + 5,000,000 = 37,000,000. The call may store the snapshot and start
// time, so it is not read-only.
EkonomiRebase::Rincian EkonomiRebase::Hitung() {
    PastikanSnapshot();
    Rincian r;
    const int64_t sekarang = SaldoSekarang();
    const int64_t lama = SaldoLamaSekarang();
    r.saldoLama = std::max<int64_t>(0, std::min(AmbilSnapshot(lama), lama));
    r.tambahanSetelah = std::max<int64_t>(0, kurangJenuh(sekarang, r.saldoLama));
    const bool baru = AkunBaru();
    // A new account's coins are already on the new scale, so they pass one to one up to the cap.
    r.hasilRumus = baru ? std::min<int64_t>(r.saldoLama, 300'000'000) : RumusSaldo(r.saldoLama);
    const int64_t mulai = WaktuMulai();
    if (mulai == 0) {
        r.sisaHariBonus = 14;
    } else {
        // Only full days count: after 13 days and 23 hours one day remains, after 14 days none. A
        // clock set before the start counts as day 0.
        const int64_t hari = std::max<int64_t>(0, kurangJenuh(UnixSekarang(), mulai)) / kDetikHari;
        r.sisaHariBonus = int32_t(std::max<int64_t>(0, 14 - hari));
    }
    // An earlier conversion, known locally or reported by the server, rules out a second bonus.
    const bool dapatBonus = !baru && r.saldoLama > kBatasOtomatis && !PernahKonversi();
    r.bonus = dapatBonus ? (r.sisaHariBonus > 0 ? 5'000'000 : 2'000'000) : 0;
    r.bonusAwal = dapatBonus && r.sisaHariBonus > 0;
    r.lencana = !baru && r.saldoLama >= 1'000'000'000;
    r.saldoBaru = tambahJenuh(tambahJenuh(r.tambahanSetelah, r.hasilRumus), r.bonus);
    return r;
}

void EkonomiRebase::TandaiKonversi() {
    prefs().setInt(KUNCI_VERSI, 2);
    versiCache() = 2;
}

// Hitung must come first: it fills the breakdown even when the answer is false, and it needs the
// unconverted state and the recorded new coins, which the steps below change or delete. The
// converted mark is set before the balance, so whoever reacts to the new balance already sees the
// converted state.
bool EkonomiRebase::Konversi(Rincian& hasil) {
    hasil = Hitung();
    if (!Aktif() || SudahKonversi() || !CloudSiapKonversi()) return false;
    TandaiKonversi();
    if (!prefs().hasKey(KUNCI_PERNAH)) prefs().setString(KUNCI_PERNAH, std::to_string(hasil.saldoBaru));
    if (hasil.lencana) prefs().setInt(KUNCI_LENCANA, 1);
    // Stored as old balance, new balance and Unix time, separated by bars.
    prefs().setString(KUNCI_HASIL, std::to_string(hasil.saldoLama) + "|" + std::to_string(hasil.saldoBaru) + "|" +
                                       std::to_string(UnixSekarang()));
    prefs().deleteKey(KUNCI_KOIN_BARU);
    prefs().deleteKey(KUNCI_TARUHAN_DUEL);
    prefs().deleteKey(KUNCI_HADIAH_HARI_INI);
    if (EconomyManager* m = EconomyManager::Instance.get()) {
        m->SetMoneyKonversi(hasil.saldoBaru);
    } else {
        // Without a running manager the wallet is written directly, so the change event has to be
        // raised here.
        ZupWallet::SetKoin(hasil.saldoBaru, true);
        EconomyManager::OnMoneyChanged();
    }
    // Saved at once, so a kill right after leaves a consistent converted state.
    prefs().save();
    Log::info(TextFormat::format(
        "💱 [EkonomiRebase] KONVERSI: lama {0:N0} → rumus {1:N0} + tambahan {2:N0} + bonus {3:N0} = {4:N0}{5}",
        hasil.saldoLama, hasil.hasilRumus, hasil.tambahanSetelah, hasil.bonus, hasil.saldoBaru,
        hasil.lencana ? " (lencana)" : ""));
    if (EkonomiKait::adaCloud() && EkonomiKait::kait().cloudSimpanSekarang) EkonomiKait::kait().cloudSimpanSekarang();
    return true;
}

// Waits for the cloud check, because a restore could still change the balance or show that the
// account has converted. The wait is bounded: at 50 seconds a signed-out player may convert, while
// a signed-in one waits until the check is done or 120 seconds have passed.
bool EkonomiRebase::CloudSiapKonversi() {
    if (!EkonomiKait::adaCloud()) return true;
    const EkonomiKait& k = EkonomiKait::kait();
    if (k.cloudSudahDicek && k.cloudSudahDicek()) return true;
    const double detik = ShellClock::realSeconds();
    if (detik > 120.0) return true;
    const bool login = k.cloudLogin && k.cloudLogin();
    return !login && detik > 45.0;
}

bool EkonomiRebase::CobaKonversiOtomatis() {
    if (!CalonOtomatis() || !CloudSiapKonversi()) return false;
    Rincian r;
    if (!Konversi(r)) return false;
    Log::info(TextFormat::format("💱 [EkonomiRebase] Konversi OTOMATIS (tanpa popup): {0:N0} → {1:N0}", r.saldoLama,
                                 r.saldoBaru));
    return true;
}

// Tries the silent conversion first, so a player who qualifies can go on spending in the same
// call. If that fails, a candidate sees the sync popup and everyone else the lock popup.
bool EkonomiRebase::BolehLanjut() {
    if (!PerluKunci()) return true;
    if (CobaKonversiOtomatis()) return true;
    if (CalonOtomatis()) {
        ZupPopupKonversi::TampilSinkron();
    } else {
        ZupPopupKonversi::TampilKunci();
    }
    return false;
}

// ---- cloud and backend ----

void EkonomiRebase::TambahJikaAda(std::vector<EquippedPair>& daftar, const char* key, const std::string& value) {
    if (!value.empty()) daftar.push_back({key, value});
}

// Empty values are left out by TambahJikaAda, so a missing pair means there is nothing to report.
// New coins travel only before the conversion, as they have no use after it.
void EkonomiRebase::Pack(std::vector<EquippedPair>* daftar) {
    if (!daftar) return;
    const int64_t mulai = WaktuMulai();
    TambahJikaAda(*daftar, KUNCI_VERSI, SudahKonversi() ? "2" : "");
    TambahJikaAda(*daftar, KUNCI_WAKTU, mulai >= 1 ? std::to_string(mulai) : "");
    TambahJikaAda(*daftar, KUNCI_LENCANA, PunyaLencana() ? "1" : "");
    TambahJikaAda(*daftar, KUNCI_HASIL, prefs().getString(KUNCI_HASIL, ""));
    const auto snapshot = baca64(KUNCI_SNAPSHOT);
    TambahJikaAda(*daftar, CLOUD_SNAPSHOT, snapshot ? std::to_string(*snapshot) : "");
    if (!SudahKonversi()) {
        const int64_t baru = KoinBaru();
        TambahJikaAda(*daftar, CLOUD_KOIN_BARU, baru >= 1 ? std::to_string(baru) : "");
    }
}

// Merges one pair so that an older save cannot undo local progress: the version and badge are only
// ever set, the new-coin record only grows, and a local snapshot is kept. Only the stored result
// is overwritten. The balance itself is not touched here.
void EkonomiRebase::TerapkanDariCloud(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    const auto angka = NumberParse::parseInt64(value);
    if (key == KUNCI_VERSI) {
        if (angka && *angka > 1 && !SudahKonversi()) TandaiKonversi();
    } else if (key == KUNCI_LENCANA) {
        if (value == "1") prefs().setInt(KUNCI_LENCANA, 1);
    } else if (key == KUNCI_WAKTU) {
        // The earliest start wins.
        const int64_t lokal = WaktuMulai();
        if (angka && *angka >= 1 && (lokal == 0 || lokal > *angka)) prefs().setString(KUNCI_WAKTU, std::to_string(*angka));
    } else if (key == KUNCI_HASIL) {
        prefs().setString(KUNCI_HASIL, value);
        if (!prefs().hasKey(KUNCI_PERNAH)) prefs().setString(KUNCI_PERNAH, "1");
    } else if (key == CLOUD_KOIN_BARU) {
        if (!SudahKonversi() && angka && *angka > koinBaruTersimpan())
            prefs().setString(KUNCI_KOIN_BARU, std::to_string(*angka));
    } else if (key == CLOUD_SNAPSHOT) {
        if (!SudahKonversi() && !baca64(KUNCI_SNAPSHOT) && angka && *angka >= 0)
            prefs().setString(KUNCI_SNAPSHOT, std::to_string(*angka));
    }
}

// Brings the cloud balance and the device to one scale. A converted cloud marks this device
// converted and its amount stays as it is. On a converted device an old-scale amount is rewritten
// in place without bonus: 1,000,000,000 becomes 73,000,000 and earns the badge. If neither side
// has converted, nothing changes.
bool EkonomiRebase::SamakanSkalaCloud(int32_t versiCloud, int64_t& uangCloud) {
    if (versiCloud <= 1 && !Aktif() && !SudahKonversi()) return false;
    if (versiCloud >= 2 && !SudahKonversi()) {
        TandaiKonversi();
        Log::warning(TextFormat::format(
            "💱 [EkonomiRebase] Cloud sudah konversi (v{0}) → HP ini ikut, saldo cloud {1:N0} dipakai apa adanya.",
            versiCloud, uangCloud));
        return true;
    }
    if (!SudahKonversi() || versiCloud >= 2) return false;
    const int64_t lama = uangCloud;
    uangCloud = RumusSaldo(lama);
    if (lama > 999'999'999) prefs().setInt(KUNCI_LENCANA, 1);
    Log::warning(TextFormat::format("💱 [EkonomiRebase] Cloud masih skala lama ({0:N0}) → disamakan ke skala baru {1:N0}.",
                                    lama, uangCloud));
    return false;
}

// A converted device refuses an old-scale save, except for its first restore.
bool EkonomiRebase::TolakCloudSkalaLama(int32_t versiCloud, bool belumPernahRestore) {
    return versiCloud <= 1 && SudahKonversi() && !belumPernahRestore;
}

// Raises the snapshot to the restored balance. With a snapshot of 10,000,000 and 500,000,000
// restored, Hitung would otherwise treat 490,000,000 old coins as additions at full value. Without
// a snapshot nothing is needed, as PastikanSnapshot takes one later.
void EkonomiRebase::SetelahRestoreSaldo(int64_t uang) {
    if (SudahKonversi()) return;
    if (auto snapshot = baca64(KUNCI_SNAPSHOT))
        prefs().setString(KUNCI_SNAPSHOT, std::to_string(std::max(*snapshot, uang)));
}

// Hitung then applies the bracket formula again, and bonus and badge become possible.
void EkonomiRebase::CabutAkunBaru() { prefs().deleteKey(KUNCI_AKUN_BARU); }

void EkonomiRebase::TandaiDariServer() {
    if (ServerBilangSudah()) return;
    prefs().setInt(KUNCI_SERVER, 1);
    // This entry makes PernahKonversi true, which is what withholds the bonus.
    if (!prefs().hasKey(KUNCI_PERNAH)) prefs().setString(KUNCI_PERNAH, "1");
    ZupSimpanPrefs::Minta();
    Log::info("💱 [EkonomiRebase] Server: akun ini sudah pernah konversi → konversi ulang tanpa bonus, otomatis.");
}

void EkonomiRebase::ResetUntukGantiAkun() {
    for (const char* key : {KUNCI_VERSI, KUNCI_WAKTU, KUNCI_LENCANA, KUNCI_HASIL, KUNCI_SNAPSHOT, KUNCI_PERNAH,
                            KUNCI_SERVER, KUNCI_AKUN_BARU, KUNCI_KOIN_BARU})
        prefs().deleteKey(key);
    // Without this, SudahKonversi would keep answering for the previous account.
    versiCache() = -1;
    prefs().save();
    Log::info("👤 [EKONOMI] Status konversi akun lama dihapus (pindah akun).");
}

}  // namespace zup::game

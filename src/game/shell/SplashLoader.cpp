/*
 * Runs the start-up sequence as one coroutine, started by start(), that awaits each stage before
 * it begins the next. Other code joins in beforehand by registering steps in a static table or by
 * setting the static hooks, and resetLangkah() clears both. Every stage reports through Lapor,
 * which stores the values and passes them to the splash screen and the event. A failed sign-in
 * does not stop the sequence, but a menu scene that cannot be loaded ends it.
 */
#include "game/shell/SplashLoader.h"

#include <map>
#include <memory>

#include "game/shell/ShellClock.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupPaket.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/device/Device.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

struct LangkahTerdaftar {
    std::string nama;
    SplashLoader::Langkah langkah;
};

// Held in a function-local static, so the table exists on first use, even when a step is
// registered during static initialisation.
std::map<SplashLoader::Tahap, std::vector<LangkahTerdaftar>>& daftar() {
    static std::map<SplashLoader::Tahap, std::vector<LangkahTerdaftar>> d;
    return d;
}

}  // namespace

void SplashLoader::TambahLangkah(Tahap tahap, std::string nama, Langkah langkah) {
    daftar()[tahap].push_back(LangkahTerdaftar{std::move(nama), std::move(langkah)});
}

void SplashLoader::resetLangkah() {
    daftar().clear();
    MuatDariCloud = nullptr;
    BersihMemori = nullptr;
    OnMulaiMuatMenu.clear();
    OnKemajuan.clear();
    CHIP_LEMAH.clear();
}

bool SplashLoader::PerangkatLemah(std::uint64_t memoriMB, const std::string& namaProsesor) {
    // A reading of 0 counts as unknown and skips the memory test. The limit itself is not weak:
    // 4499 returns true here, while 4500 goes on to the chip names.
    if (memoriMB > 0 && memoriMB < BATAS_MEMORI_MB) return true;
    for (const auto& chip : CHIP_LEMAH)
        if (!chip.empty() && StringUtil::containsIgnoreCase(namaProsesor, chip)) return true;
    return false;
}

void SplashLoader::start() {
    Device::setKeepScreenAwake(true);  // the screen stays lit through the whole game
    startRoutine(jalankan());
}

void SplashLoader::Lapor(float f, const std::string& teks) {
    // Both fields are stored before the callbacks run, so a handler that reads kemajuan() or
    // status() sees the new values.
    kemajuan_ = std::clamp(f, 0.0f, 1.0f);
    status_ = teks;
    if (tampilkan) tampilkan(kemajuan_, status_);
    OnKemajuan(kemajuan_, status_);
}

void SplashLoader::LaporKategori(const std::string& kategori) {
    if (tampilkanKategori) tampilkanKategori(kategori);
}

Routine SplashLoader::langkahTahap(Tahap tahap) {
    // Copy: a step may register more steps.
    const auto langkah = daftar()[tahap];
    for (const auto& l : langkah) {
        if (!l.langkah) continue;
        Log::info("[Splash] langkah: " + l.nama);
        Routine r = l.langkah(*this);
        co_await std::move(r);
    }
}

Routine SplashLoader::masuk() {
    GamesServices& gs = GamesServices::shared();
    if (!gs.isActivated()) gs.activate(false);
    // Shared with the callback, so an answer that arrives after the timeout still has a valid
    // place to write to, even when this routine has ended.
    auto hasil = std::make_shared<std::optional<SignInStatus>>();
    gs.signInSilently([hasil](SignInStatus s) { *hasil = s; });
    // The wait ends on an answer or after five real seconds, whichever comes first, so a silent
    // service cannot hold up the start.
    const double batas = ShellClock::realSeconds() + TUNGGU_MASUK_DETIK;
    co_await waitUntil([h = hasil.get(), batas] { return h->has_value() || ShellClock::realSeconds() >= batas; });
    if (!hasil->has_value() || **hasil != SignInStatus::Success) {
        Log::warning(std::string("[Splash] masuk otomatis gagal: ") +
                     (hasil->has_value() ? statusName(**hasil) : "waktu habis"));
        co_return;
    }
    Log::info("[Splash] masuk sebagai " + gs.displayName());
    // Reached only after a successful sign-in. An unset loader and one that returns false give the
    // same message, and the progress stays where it was.
    if (!MuatDariCloud || !MuatDariCloud()) Lapor(kemajuan_, PESAN_TANPA_CLOUD);
}

Routine SplashLoader::jalankan() {
    Lapor(0.05f, ZupBahasa::T("Memeriksa perangkat..."));
    co_await nextFrame();
    {
        Routine r = langkahTahap(Tahap::Perangkat);
        co_await std::move(r);
    }

    PreferenceStore& prefs = PreferenceStore::shared();
    const std::uint64_t memori = Device::systemMemoryMB();
    const std::string prosesor = Device::processorName();
    if (PerangkatLemah(memori, prosesor)) {
        Log::info("[Splash] perangkat lemah (" + std::to_string(memori) + " MB, " + prosesor +
                  "): masuk akun dan muat cloud ditunda ke lobi");
        // The flag is saved at once, so it is on disk before the heavier loading stages begin.
        prefs.setInt(KUNCI_AUTH_TUNDA, 1);
        prefs.save();
    } else {
        // Tests for the key first, so a save is requested only when there was something to delete.
        if (prefs.hasKey(KUNCI_AUTH_TUNDA)) {
            prefs.deleteKey(KUNCI_AUTH_TUNDA);
            ZupSimpanPrefs::Minta();
        }
        Lapor(0.2f, ZupBahasa::T("Masuk akun..."));
        Routine r = masuk();
        co_await std::move(r);
    }

    Lapor(0.4f, ZupBahasa::T("Menyiapkan aset..."));
    {
        // Pack progress fills the stretch from 0.4 to 0.6, so a pack stage that is half done shows
        // as 0.5.
        Routine r = ZupPaket::Siapkan([this](float f, const std::string& teks) { Lapor(0.4f + 0.2f * f, teks); });
        co_await std::move(r);
    }
    {
        Routine r = langkahTahap(Tahap::SetelahPaket);
        co_await std::move(r);
    }

    Lapor(0.65f, ZupBahasa::T("Membersihkan memori..."));
    if (BersihMemori) {
        Routine r = BersihMemori(*this);
        co_await std::move(r);
    } else {
        Resources::unloadUnusedAssets();
        co_await nextFrame();
    }

    Lapor(0.7f, ZupBahasa::T("Memuat menu..."));
    // Raised before the load begins, so handlers can react while the old scene is still untouched.
    OnMulaiMuatMenu();
    auto op = SceneManager::loadSceneAsync(namaSceneMenu);
    if (!op || !op->succeeded()) {
        Log::error("[Splash] scene menu tidak ada: " + namaSceneMenu);
        // Ends without setting selesai_, so a caller that polls selesai() sees false and the
        // splash stays on screen.
        co_return;
    }
    op->setAllowSceneActivation(false);
    co_await waitUntil([o = op.get(), this] {
        // While activation is held, loading stops at 0.9, so that value counts as complete: 0.45
        // is half and shows as 0.8, and 0.9 shows as 0.9. The current status text is passed again
        // unchanged.
        Lapor(0.7f + 0.2f * std::min(o->progress() / 0.9f, 1.0f), status_);
        return o->progress() >= 0.9f;
    });
    {
        Routine r = langkahTahap(Tahap::SebelumAktifkanMenu);
        co_await std::move(r);
    }
    Lapor(1.0f, ZupBahasa::T("Siap!"));
    // Set before activation is allowed, because the scene change may remove this component.
    selesai_ = true;
    op->setAllowSceneActivation(true);
}

}  // namespace zup::game

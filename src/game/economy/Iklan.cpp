/*
 * Runs every advert through one shared state and one start/finish pair. A request boots the engine
 * if needed, checks its rules, and then MulaiTampil freezes the game and hands out a ticket that
 * the player's completion must bring back. Completion, player error and watchdog all end in
 * SelesaiTampil, which restores the game, and the ticket decides which of them may answer the
 * caller. Scene loads and returns from the background feed the same path, while banners keep
 * separate state and never freeze the game. The forced-advert history, daily count and session
 * number live in preferences and so outlast a restart.
 */
#include "game/economy/Iklan.h"

#include <exception>

#include "game/economy/IklanStatistik.h"
#include "game/economy/IklanTombol.h"
#include "game/economy/PemutarIklan.h"
#include "game/shell/ShellClock.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/audio/AudioEngine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game::AturIklan {
namespace {

// Start value for the "last time" fields. The clock counts from start-up, so at second 10 the gap
// comes out as 100009 s and ordinary waiting rules already count as met.
constexpr double kLama = -99999.0;

struct Keadaan {
    bool boot = false;
    bool sedangTampil = false;
    double waktuBoot = 0;
    double terakhirPaksa = kLama, terakhirTutup = kLama, terakhirInterstitial = kLama, terakhirAppOpen = kLama;
    // Starts at 0 rather than kLama, so the first scene advert also has to wait until
    // iklanSceneJedaDetik seconds of the clock have passed.
    double terakhirIklanScene = 0;
    int frameResume = -1;
    // Negative means that no departure to the background is recorded.
    double waktuKeBackground = -1;
    double mulaiTampil = 0;
    JenisIklan jenisTampil = JenisIklan::Interstitial;
    std::string slotTampil;
    float timeScaleSebelum = 1.0f;
    bool audioPauseSebelum = false;
    std::string sceneAktif;
    bool bannerTampil = false;
    std::string bannerKunci;
    bool adaBannerKunci = false;
    std::vector<int64_t> riwayatPaksa;
    int sesiKe = 1;
    std::unique_ptr<IPemutarIklan> pemutar;
    EventToken sceneToken;
    bool adaSceneToken = false;
    // Each show has a ticket; a close for an older ticket is late and ignored.
    int tiket = 0;
    // What the watchdog answers when it ends the current show.
    std::function<void()> jawabWatchdog;
};

Keadaan& k() {
    static Keadaan s;
    return s;
}

AdMediation*& mediasiDipakai() {
    static AdMediation* m = nullptr;
    return m;
}

// An unset hook means no, so without hooks nobody is exempt and forced adverts are not switched
// off.
bool tanya(const std::function<bool()>& kait) {
    if (!kait) return false;
    try {
        return kait();
    } catch (...) {
        return false;  // a throwing hook counts as false
    }
}

// Swallows whatever a listener throws. MulaiTampil raises its event when the game is already
// frozen but the ticket is not yet issued, so an escaping exception would leave the show half
// started.
template <class... A>
void naikkan(const Event<A...>& e, A... args) {
    try {
        e(args...);
    } catch (...) {
    }
}

std::string hariIni() { return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant()); }

void simpanRiwayat() {
    std::vector<std::string> bagian;
    for (int64_t t : k().riwayatPaksa) bagian.push_back(std::to_string(t));
    PreferenceStore::shared().setString(Iklan::KUNCI_RIWAYAT, StringUtil::join(bagian, ","));
    ZupSimpanPrefs::Minta();
}

// Parts that are not numbers are skipped, so empty or damaged text gives a shorter history instead
// of an error.
void muatRiwayat() {
    k().riwayatPaksa.clear();
    const std::string teks = PreferenceStore::shared().getString(Iklan::KUNCI_RIWAYAT);
    for (const std::string& bagian : StringUtil::split(teks, ",")) {
        if (auto n = NumberParse::parseInt64(StringUtil::trim(bagian))) k().riwayatPaksa.push_back(*n);
    }
}

bool berisi(const std::vector<std::string>& daftar, const std::string& nama) {
    for (const auto& s : daftar)
        if (s == nama) return true;
    return false;
}

std::string alasanJendela(const IklanConfig& c) {
    return "batas " + std::to_string(c.maxIklanPaksaPerJendela) + "x/" + teksAngka(c.jendelaMenit) + " menit";
}

void tambahHarian() {
    // JumlahHariIni() gives 0 when the stored date is not today, so the first counted advert of a
    // day writes the new date with a count of 1.
    PreferenceStore::shared().setString(Iklan::KUNCI_HARIAN, hariIni() + "|" + std::to_string(Iklan::JumlahHariIni() + 1));
    ZupSimpanPrefs::Minta();
}

}  // namespace

// ---------------------------------------------------------------- state

IklanConfig& Iklan::Config() { return IklanConfig::Muat(); }

double Iklan::Sekarang() { return ShellClock::realSeconds(); }

bool Iklan::SedangTampil() { return k().sedangTampil; }
bool Iklan::BannerTampil() { return k().bannerTampil; }
int Iklan::SesiKe() { return k().sesiKe; }
const std::string& Iklan::SceneAktif() { return k().sceneAktif; }

AdMediation& Iklan::Mediasi() {
    AdMediation* m = mediasiDipakai();
    return m ? *m : SimulatedAdMediation::shared();
}

// Null goes back to the shared simulated mediation. A player that already exists is not rebuilt by
// this call; P() looks at the mediation only when it has to make one.
void Iklan::AturMediasi(AdMediation* mediasi) { mediasiDipakai() = mediasi; }

IPemutarIklan& Iklan::P() {
    auto& p = k().pemutar;
    // A factory that returns null is treated like an unset one, and the next line falls back to
    // the mediation player.
    if (!p) p = BuatPemutar ? BuatPemutar() : nullptr;
    if (!p) p = std::make_unique<PemutarMediasi>(Mediasi());
    return *p;
}

void Iklan::Log(const std::string& teks) { LogDebugMentah("[AturIklan] " + teks); }

void Iklan::LogDebugMentah(const std::string& teks) {
    if (BuildPengembangan && Config().logDebug) zup::Log::info(teks);
}

void Iklan::reset() {
    // The handler has to be removed while its token is still known; the next line wipes the token,
    // and the old handler would stay registered.
    if (k().adaSceneToken) SceneManager::sceneLoaded().remove(k().sceneToken);
    k() = Keadaan{};
    IklanConfig::ResetCache();
    PemutarMediasi::ResetStatic();
    CekBebasIklanTambahan = {};
    CekIklanPaksaDimatikan = {};
    LaporMisiIklan = {};
    BuatPemutar = {};
    ModeTesAktif = false;
    BuildPengembangan = true;
    OnIklanTampil.clear();
    OnIklanTutup.clear();
    OnIklanDiblok.clear();
}

// ---------------------------------------------------------------- boot

void Iklan::PastikanBoot() {
    if (!k().boot) Boot();
}

void Iklan::Boot() {
    Keadaan& s = k();
    if (s.adaSceneToken) SceneManager::sceneLoaded().remove(s.sceneToken);
    // Set before the remaining steps, so that a call reaching PastikanBoot() during the boot does
    // not start a second one.
    s.boot = true;
    s.sedangTampil = false;
    s.waktuBoot = Sekarang();
    s.adaBannerKunci = false;
    s.bannerKunci.clear();
    s.terakhirPaksa = s.terakhirTutup = s.terakhirInterstitial = s.terakhirAppOpen = kLama;
    s.terakhirIklanScene = 0;
    s.frameResume = -1;
    s.waktuKeBackground = -1;
    s.bannerTampil = false;
    s.riwayatPaksa.clear();
    IklanConfig::ResetCache();
    PemutarMediasi::ResetStatic();
    // Dropping the player makes the next P() call build a new one from the current factory or
    // mediation.
    s.pemutar.reset();
    muatRiwayat();
    s.sceneToken = SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) { SaatSceneDimuat(scene, mode); });
    s.adaSceneToken = true;
    IklanStatistik::CatatSesi();
    PreferenceStore& prefs = PreferenceStore::shared();
    // The first boot reads 0 and becomes session 1; the gate compares this number with the
    // advert-free early sessions.
    s.sesiKe = prefs.getInt(KUNCI_SESI, 0) + 1;
    prefs.setInt(KUNCI_SESI, s.sesiKe);
    ZupSimpanPrefs::Minta();
    if (Config().pakaiRunnerPermanen) IklanRunner::Buat();
}

void Iklan::Init() {
    PastikanBoot();
    try {
        // Reached again before banner changes and scene adverts, not just once. A failure is only
        // logged, and the caller goes on to its own checks.
        P().Init();
    } catch (const std::exception& e) {
        zup::Log::warning(std::string("[AturIklan] Init SDK gagal: ") + e.what());
    }
}

// ---------------------------------------------------------------- the gate

bool Iklan::BolehIklanPaksa(std::string& alasan, bool cekKetersediaan, bool ikutHitungan, bool untukRewarded) {
    PastikanBoot();
    // Comes before the sedangTampil test below, so a show that has outlived its limit is ended
    // here instead of refusing this request.
    CekWatchdog();
    IklanConfig& c = Config();
    const Keadaan& s = k();
    const double now = Sekarang();
    alasan.clear();
    // The first reason found wins, and these refusals hold in test mode too. For a rewarded advert
    // only the remote switch is passed over.
    if (!c.iklanAktif) alasan = "iklan dimatikan";
    else if (!untukRewarded && PaksaDimatikan()) alasan = "iklan paksa dimatikan (saklar jarak jauh)";
    else if (BebasIklanPaksa()) alasan = ALASAN_BEBAS;
    else if (s.sedangTampil) alasan = "iklan lain sedang tampil";
    else if (berisi(c.sceneTanpaIklanPaksa, s.sceneAktif)) alasan = "scene bebas iklan paksa";
    if (alasan.empty() && !ModeTes()) {
        // With sesiAwalTanpaIklanPaksa at 2, sessions 1 and 2 are refused and session 3 is the
        // first that can pass.
        if (s.sesiKe <= c.sesiAwalTanpaIklanPaksa) alasan = "sesi awal pemain baru (bebas iklan paksa)";
        else if (now - s.waktuBoot < c.bebasIklanAwalDetik) alasan = "masih masa bebas iklan awal";
        else if (now - s.terakhirPaksa < c.jedaMinimalDetik) alasan = "jeda antar iklan belum lewat";
        else if (now - s.terakhirTutup < 5.0) alasan = "baru tutup iklan";
        else if (ikutHitungan) {
            // A cap below 1 means no cap. With a cap of 3, three adverts in the window already
            // refuse the fourth, since 3 >= 3.
            if (c.maxIklanPaksaPerJendela >= 1 && JumlahDalamJendela() >= c.maxIklanPaksaPerJendela)
                alasan = alasanJendela(c);
            else if (c.maxIklanPaksaPerHari >= 1 && JumlahHariIni() >= c.maxIklanPaksaPerHari)
                alasan = "batas harian";
        }
    }
    // Readiness is asked last, so the player is not touched for a request the rules refuse. A
    // player that throws counts as not ready.
    if (alasan.empty() && cekKetersediaan) {
        bool siap = false;
        try {
            siap = P().InterstitialSiap();
        } catch (...) {
        }
        if (!siap) alasan = "iklan belum siap (loading)";
    }
    return alasan.empty();
}

// ---------------------------------------------------------------- clicks

void Iklan::KlikSlot(const std::string& slotId) {
    PastikanBoot();
    IklanConfig& c = Config();
    AturanSlot* slot = c.CariSlot(slotId);
    if (!slot) {
        Log("Slot '" + slotId + "' tidak ada di config → diabaikan.");
        return;
    }
    // AcuanHitung picks the slot whose id, threshold and counter are used, so clicks on one slot
    // can count towards another. Both slots must be active for the click to count.
    AturanSlot& acuan = c.AcuanHitung(*slot);
    IklanStatistik::CatatKlik(acuan.id);
    // The click is already in the statistics at this point, but these exits leave the counter
    // towards the next advert unchanged.
    if (!slot->aktif || slot->jenis != JenisIklan::Interstitial || !c.iklanAktif || BebasIklanPaksa() ||
        PaksaDimatikan() || !acuan.aktif)
        return;
    // At least two clicks are needed, even if the config says 0 or 1. With 3, the first two clicks
    // store 1 and 2, and the third asks the gate.
    const int perlu = std::max(2, acuan.klikPerIklan);
    PreferenceStore& prefs = PreferenceStore::shared();
    const std::string kunci = acuan.KunciKlik();
    // The id and key are copied up front, and the slot is not used after the gate, whose watchdog
    // may run callbacks from elsewhere.
    const std::string id = acuan.id;
    const int sejauh = prefs.getInt(kunci, 0);
    if (sejauh + 1 < perlu) {
        prefs.setInt(kunci, sejauh + 1);
        ZupSimpanPrefs::Minta();
        return;
    }
    std::string alasan;
    if (BolehIklanPaksa(alasan, true, true, false)) {
        prefs.setInt(kunci, 0);
        ZupSimpanPrefs::Minta();
        TampilInterstitialSekarang(id, true);
    } else {
        // Held at the threshold: the next click asks the gate again.
        prefs.setInt(kunci, perlu);
        ZupSimpanPrefs::Minta();
        Blok(id, alasan);
    }
}

void Iklan::KlikLama(bool instant) { KlikSlot(instant ? IklanConfig::SLOT_LAMA_INSTANT : IklanConfig::SLOT_LAMA_INTERVAL); }

// ---------------------------------------------------------------- shows

int Iklan::MulaiTampil(JenisIklan jenis, const std::string& slotId, std::function<void()> jawabWatchdog) {
    Keadaan& s = k();
    // Set before the event below, so a listener that asks for another advert finds this one
    // running.
    s.sedangTampil = true;
    s.slotTampil = slotId;
    s.mulaiTampil = Sekarang();
    s.jenisTampil = jenis;
    s.jawabWatchdog = std::move(jawabWatchdog);
    // The old time scale and audio state must be read before the freeze; read afterwards they
    // would be 0 and paused, and the close would restore the freeze.
    s.timeScaleSebelum = Time::timeScale();
    AudioListener& audio = AudioEngine::shared().listener();
    s.audioPauseSebelum = audio.paused();
    Time::setTimeScale(0.0f);
    audio.setPaused(true);
    IklanStatistik::CatatTampil(jenis, slotId);
    Log(std::string("▶ ") + namaJenis(jenis) + " [" + slotId + "]");
    naikkan(OnIklanTampil, jenis, slotId);
    // If show 1 is ended by the watchdog and show 2 gets ticket 2, a late close carrying ticket 1
    // no longer matches and cannot end show 2.
    return ++s.tiket;
}

void Iklan::SelesaiTampil() {
    Keadaan& s = k();
    if (!s.sedangTampil) return;  // a late second close does no harm
    // Cleared first, so a nested call from a listener returns at the check above.
    s.sedangTampil = false;
    s.jawabWatchdog = {};
    // Starts the five-second rest that both the gate and the app-open rules keep after any close.
    s.terakhirTutup = Sekarang();
    // A saved 0.5 comes back as 0.5, but a saved 0 comes back as 1, so time runs after the close
    // even if it stood still before the show.
    Time::setTimeScale(s.timeScaleSebelum > 0.0f ? s.timeScaleSebelum : 1.0f);
    AudioEngine::shared().listener().setPaused(s.audioPauseSebelum);
    IklanStatistik::Simpan();
    naikkan(OnIklanTutup, s.jenisTampil, s.slotTampil);
}

// True goes only to the completion that really ended the show, so callers answer or record results
// only on true.
bool Iklan::AkhirDariPemutar(int tiket) {
    if (!k().sedangTampil || tiket != k().tiket) return false;
    SelesaiTampil();
    return true;
}

void Iklan::TampilInterstitialSekarang(const std::string& slotId, bool ikutHitungan, std::function<void()> selesai) {
    // Counted before the player is called, so an attempt that then throws still uses up the caps
    // and starts the gap timer.
    CatatIklanPaksa(ikutHitungan);
    k().terakhirInterstitial = Sekarang();
    // One answer for the caller, from the close or from the watchdog.
    auto jawab = std::make_shared<std::function<void()>>(std::move(selesai));
    // All copies of this lambda share one stored callback. It is moved out and emptied before it
    // runs, so a second call, even from inside the callback, finds nothing to do.
    auto jawabSekali = [jawab] {
        auto f = std::move(*jawab);
        *jawab = {};
        if (f) f();
    };
    // The ticket must exist before the player is called, because the completion captures it and
    // may come during the call itself.
    const int tiket = MulaiTampil(JenisIklan::Interstitial, slotId, jawabSekali);
    try {
        P().TampilInterstitial([tiket, jawabSekali] {
            if (AkhirDariPemutar(tiket)) jawabSekali();
        });
    } catch (const std::exception& e) {
        zup::Log::warning(std::string("[AturIklan] Interstitial error: ") + e.what());
        // If the player completed before it threw, the ticket check fails here and the caller is
        // not answered twice.
        if (AkhirDariPemutar(tiket)) jawabSekali();
    }
}

// Each early exit below must go through jawabSekali, because the caller waits for an answer even
// when nothing is shown.
void Iklan::TampilRewarded(const std::string& slotIdMasuk, Jawab selesai) {
    PastikanBoot();
    const std::string id = slotIdMasuk.empty() ? IklanConfig::SLOT_RW_UMUM : slotIdMasuk;
    auto jawab = std::make_shared<Jawab>(std::move(selesai));
    auto jawabSekali = [jawab](bool ditonton) {
        auto f = std::move(*jawab);
        *jawab = {};
        if (f) f(ditonton);
    };
    IklanConfig& c = Config();
    AturanSlot& slot = c.PastikanSlotKode(id, JenisIklan::Rewarded);
    IklanStatistik::CatatKlik(id);
    if (!slot.aktif) {
        // A switched-off slot can still grant the reward: the caller then gets true with no
        // advert, no impression and no mission report.
        const bool gratis = slot.jikaMatiBeriHadiah;
        Log("Rewarded [" + id + "] dimatikan → hadiah " + (gratis ? "GRATIS" : "batal"));
        jawabSekali(gratis);
        return;
    }
    if (!c.iklanAktif) {
        jawabSekali(false);
        return;
    }
    CekWatchdog();
    if (k().sedangTampil) {
        Blok(id, "iklan lain sedang tampil");
        jawabSekali(false);
        return;
    }
    if (c.rewardedIkutHitungan) {
        std::string alasan;
        // Availability is left out here because the gate asks about interstitials; rewarded
        // readiness is checked separately below.
        if (!BolehIklanPaksa(alasan, false, true, true)) {
            Blok(id, alasan);
            jawabSekali(false);
            return;
        }
    }
    bool siap = false;
    try {
        siap = P().RewardedSiap();
    } catch (...) {
    }
    if (!siap) {
        Blok(id, "rewarded belum siap (loading)");
        jawabSekali(false);
        return;
    }
    if (c.rewardedIkutHitungan) CatatIklanPaksa(true);
    // If the watchdog ends the show, the caller gets false, so a lost close never grants the
    // reward.
    const int tiket = MulaiTampil(JenisIklan::Rewarded, id, [jawabSekali] { jawabSekali(false); });
    try {
        P().TampilRewarded([tiket, id, jawabSekali](bool ditonton) {
            if (!AkhirDariPemutar(tiket)) return;  // late: the watchdog already answered
            IklanStatistik::CatatRewarded(id, ditonton);
            IklanStatistik::Simpan();
            if (ditonton && LaporMisiIklan) LaporMisiIklan();
            jawabSekali(ditonton);
        });
    } catch (const std::exception& e) {
        zup::Log::warning(std::string("[AturIklan] Rewarded error: ") + e.what());
        if (AkhirDariPemutar(tiket)) jawabSekali(false);
    }
}

bool Iklan::RewardedSiap() {
    // True means only that the player has an advert. TampilRewarded can still refuse for the slot,
    // a running show or, where rewarded adverts are counted, the gate.
    PastikanBoot();
    if (!Config().iklanAktif) return false;
    try {
        return P().RewardedSiap();
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------- background and return

void Iklan::SaatPause(bool pause) {
    PastikanBoot();
    Keadaan& s = k();
    if (pause) {
        s.waktuKeBackground = Sekarang();
        IklanStatistik::Simpan();
        return;
    }
    const int frame = Time::frameCount();
    if (s.frameResume == frame) return;  // two forwarders in one frame count once
    s.frameResume = frame;
    // Leaving at second 100 and returning at 130 gives 30 s away; a return without a recorded
    // departure counts as 0 s.
    const double lama = s.waktuKeBackground < 0 ? 0.0 : Sekarang() - s.waktuKeBackground;
    s.waktuKeBackground = -1;
    CobaAppOpen(float(lama));
}

void Iklan::CobaAppOpen(float lamaDiLuar) {
    // Applies its own list of rules instead of calling the gate. Only the two caps report a
    // refusal through Blok; the other exits are silent.
    IklanConfig& c = Config();
    Keadaan& s = k();
    const AturanSlot* slot = c.CariSlot(IklanConfig::SLOT_APP_OPEN);
    if (!c.appOpenAktif || (slot && !slot->aktif) || lamaDiLuar < c.appOpenMinimalDiLuarDetik) return;
    CekWatchdog();
    if (s.sedangTampil) return;
    const double now = Sekarang();
    // Unlike the gate's timing rules, these two waits also hold in test mode: 5 s after any close
    // and 20 s after the last interstitial began.
    if (now - s.terakhirTutup < 5.0) return;
    if (now - s.terakhirInterstitial < 20.0) return;
    if (!ModeTes() && now - s.terakhirAppOpen < c.appOpenJedaDetik) return;
    if (!c.iklanAktif || BebasIklanPaksa() || PaksaDimatikan()) return;
    if (berisi(c.sceneTanpaIklanPaksa, s.sceneAktif)) return;
    if (!ModeTes() && s.sesiKe <= c.sesiAwalTanpaIklanPaksa) return;
    if (!ModeTes() && now - s.waktuBoot < c.bebasIklanAwalDetik) return;
    if (c.appOpenIkutHitungan && !ModeTes()) {
        if (c.maxIklanPaksaPerJendela >= 1 && JumlahDalamJendela() >= c.maxIklanPaksaPerJendela) {
            Blok(IklanConfig::SLOT_APP_OPEN, alasanJendela(c));
            return;
        }
        if (c.maxIklanPaksaPerHari >= 1 && JumlahHariIni() >= c.maxIklanPaksaPerHari) {
            Blok(IklanConfig::SLOT_APP_OPEN, "batas harian");
            return;
        }
    }
    bool siap = false;
    try {
        siap = P().AppOpenSiap();
    } catch (...) {
    }
    if (!siap) return;
    s.terakhirAppOpen = now;
    // Adds to the same history and daily count as forced adverts but leaves terakhirPaksa alone,
    // so the gate's minimum gap does not start here.
    if (c.appOpenIkutHitungan) {
        s.riwayatPaksa.push_back(UnixLokal());
        simpanRiwayat();
        tambahHarian();
    }
    // Nobody waits for an app-open result, so the watchdog has nothing to answer and only restores
    // the game.
    const int tiket = MulaiTampil(JenisIklan::AppOpen, IklanConfig::SLOT_APP_OPEN, {});
    try {
        P().TampilAppOpen([tiket] { AkhirDariPemutar(tiket); });
    } catch (const std::exception& e) {
        zup::Log::warning(std::string("[AturIklan] AppOpen error: ") + e.what());
        AkhirDariPemutar(tiket);
    }
}

// ---------------------------------------------------------------- scenes and banners

void Iklan::SaatSceneDimuat(Scene scene, LoadSceneMode mode) {
    Keadaan& s = k();
    // A scene loaded on top of another does not become the active one unless none is known yet.
    if (mode == LoadSceneMode::Single || s.sceneAktif.empty()) s.sceneAktif = scene.name();
    try {
        PengikatTombol::PasangDiScene(scene);
    } catch (const std::exception& e) {
        zup::Log::warning("[AturIklan] Pasang tombol gagal di " + scene.name() + ": " + e.what());
    }
    // Buttons are attached after every load, but banners and the entry advert follow only a load
    // that replaces the scene.
    if (mode != LoadSceneMode::Single) return;
    TerapkanBannerScene();
    CobaIklanScene(scene.name());
}

void Iklan::TerapkanBannerScene() {
    IklanConfig& c = Config();
    Keadaan& s = k();
    const AturanBannerScene* aturan = nullptr;
    for (const auto& b : c.bannerPerScene) {
        // The first rule for the scene wins; later ones with the same name are ignored.
        if (b.scene == s.sceneAktif) {
            aturan = &b;
            break;
        }
    }
    const AturanSlot* slot = c.CariSlot(IklanConfig::SLOT_BANNER);
    const bool mau = c.iklanAktif && c.bannerAktif && aturan && aturan->tampil && (!slot || slot->aktif) && !BebasBanner();
    if (mau) {
        const std::string kunci = aturan->Kunci();
        // The same key on a visible banner means nothing changed, so the player is not called
        // again.
        if (s.bannerTampil && s.adaBannerKunci && s.bannerKunci == kunci) return;
        // The rule pointer leads into the config's list, so the player gets a copy that does not
        // depend on that list staying unchanged during Init().
        const AturanBannerScene salinan = *aturan;
        try {
            Init();
            P().TampilBanner(salinan);
        } catch (const std::exception& e) {
            zup::Log::warning(std::string("[AturIklan] Banner error: ") + e.what());
            // The recorded banner state stays as it was, so the next call tries again.
            return;
        }
        // Counted only when going from hidden to shown; swapping one banner for another adds no
        // impression.
        if (!s.bannerTampil) IklanStatistik::CatatTampil(JenisIklan::Banner, IklanConfig::SLOT_BANNER);
        s.bannerKunci = kunci;
        s.adaBannerKunci = true;
        s.bannerTampil = true;
    } else if (s.bannerTampil) {
        try {
            P().SembunyiBanner();
        } catch (...) {
        }
        // The state is cleared even if hiding threw, so a later scene that wants a banner asks the
        // player for it again.
        s.adaBannerKunci = false;
        s.bannerKunci.clear();
        s.bannerTampil = false;
    }
}

void Iklan::CobaIklanScene(const std::string& namaScene) {
    IklanConfig& c = Config();
    if (!c.iklanSceneAktif || !berisi(c.sceneIklanSaatMasuk, namaScene)) return;
    const AturanSlot* slot = c.CariSlot(IklanConfig::SLOT_PINDAH_SCENE);
    if (slot && !slot->aktif) return;
    // The gate would refuse these cases too, but leaving here keeps them out of the refusal
    // statistics.
    if (BebasIklanPaksa() || PaksaDimatikan()) return;
    if (!ModeTes() && Sekarang() - k().terakhirIklanScene <= c.iklanSceneJedaDetik) return;
    Init();
    std::string alasan;
    if (BolehIklanPaksa(alasan, true, true, false)) {
        // Written only when the gate agrees, so a refused entry does not restart the wait between
        // scene adverts.
        k().terakhirIklanScene = Sekarang();
        TampilInterstitialSekarang(IklanConfig::SLOT_PINDAH_SCENE, true);
    } else {
        Blok(IklanConfig::SLOT_PINDAH_SCENE, alasan);
    }
}

// ---------------------------------------------------------------- watchdog and refusals

void Iklan::CekWatchdog() {
    Keadaan& s = k();
    // A show is ended only past the limit: at exactly 90 s it still runs.
    if (!s.sedangTampil || Sekarang() - s.mulaiTampil <= BATAS_WATCHDOG) return;
    zup::Log::warning(std::string("[AturIklan] Watchdog: callback tutup iklan tidak datang (") + namaJenis(s.jenisTampil) +
                      " " + s.slotTampil + ") → status direset.");
    // Taken out first because SelesaiTampil() empties the field. The answer runs last, when the
    // game is restored and the callback may already start another show.
    auto jawab = std::move(s.jawabWatchdog);
    SelesaiTampil();
    if (jawab) jawab();
}

void Iklan::Blok(const std::string& slotId, const std::string& alasan) {
    IklanStatistik::CatatBlok(slotId, alasan);
    Log("⛔ " + slotId + " diblok: " + alasan);
    naikkan(OnIklanDiblok, slotId, alasan);
}

// ---------------------------------------------------------------- window and daily count

int Iklan::JumlahDalamJendela() {
    // With a window of 10 minutes the cut-off is 600 s ago; an entry exactly 600 s old still
    // counts, one of 601 s is dropped. The pruning touches memory only, not the stored text.
    const int64_t batas = UnixLokal() - int64_t(double(Config().jendelaMenit) * 60.0);
    auto& r = k().riwayatPaksa;
    std::erase_if(r, [batas](int64_t t) { return t < batas; });
    return int(r.size());
}

int Iklan::JumlahHariIni() {
    const std::string teks = PreferenceStore::shared().getString(KUNCI_HARIAN);
    const size_t bar = teks.find('|');
    if (bar == std::string::npos || teks.substr(0, bar) != hariIni()) return 0;
    // A count that cannot be read is taken as 0.
    return NumberParse::parseInt32(teks.substr(bar + 1)).value_or(0);
}

void Iklan::CatatIklanPaksa(bool ikutHitungan) {
    // The gap timer restarts even for an advert that is not counted towards the caps.
    k().terakhirPaksa = Sekarang();
    if (!ikutHitungan) return;
    k().riwayatPaksa.push_back(UnixLokal());
    // Called for its pruning, not its result, so that the text saved next holds no entries older
    // than the window.
    JumlahDalamJendela();
    simpanRiwayat();
    tambahHarian();
}

// ---------------------------------------------------------------- exemptions

bool Iklan::CreatorDll() { return tanya(CekBebasIklanTambahan); }
bool Iklan::BebasIklanPaksa() { return CreatorDll(); }
bool Iklan::BebasBanner() { return CreatorDll(); }
bool Iklan::PaksaDimatikan() { return tanya(CekIklanPaksaDimatikan); }
int64_t Iklan::UnixLokal() { return Clock::current()->unixSeconds(); }

// Looks only at the switches and the exemption. Timing, caps, scene and readiness can still
// refuse, so true is no promise of an advert.
bool Iklan::IklanPaksaBisaMuncul() { return Config().iklanAktif && !BebasIklanPaksa() && !PaksaDimatikan(); }

// ---------------------------------------------------------------- runner

void IklanRunner::Buat() {
    // Repeated boots keep the existing runner, which survives scene loads.
    if (_instance) return;
    GameObject* go = GameObject::create("[AturIklan Runner]");
    go->setHidden(true);
    dontDestroyOnLoad(go);
    go->addComponent<IklanRunner>();
}

void IklanRunner::awake() { claimSingleton(_instance, this); }

void IklanRunner::onDestroy() {
    // Only the registered runner clears the reference, so destroying another copy does not make
    // Buat() create one more.
    if (_instance.get() == this) _instance.reset();
}

void IklanRunner::onApplicationPause(bool paused) {
    PreferenceStore::shared().save();
    Iklan::SaatPause(paused);
}

}  // namespace zup::game::AturIklan

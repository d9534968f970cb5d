#pragma once
// The advert rules engine every advert passes: click-slot interstitials, the
// scene-entry interstitial, the app-open advert on return, rewarded adverts
// and banners. It decides (the gate), shows through the advert player,
// freezes the game (time scale 0, audio paused) while an advert is on screen,
// and records clicks, impressions and refusals. Timers use real seconds; the
// window history and the daily count use the device clock (Clock::current).
//
// A show whose close never comes is ended by the watchdog 90 s after it
// started (checked every frame while an advert is on screen, and at every
// request); the watchdog answers the waiting caller once (rewarded: not
// watched) and a late completion then does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/IklanConfig.h"
#include "platform/core/Core.h"

namespace zup {
class AdMediation;
}

namespace zup::game::AturIklan {

class IPemutarIklan;

class Iklan {
public:
    using Jawab = std::function<void(bool ditonton)>;

    static constexpr double BATAS_WATCHDOG = 90.0;
    static constexpr const char* KUNCI_SESI = "AI_JUMLAH_SESI";
    static constexpr const char* KUNCI_RIWAYAT = "AI_RIWAYAT_PAKSA";
    static constexpr const char* KUNCI_HARIAN = "AI_PAKSA_HARIAN";
    static constexpr const char* ALASAN_BEBAS = "pemain bebas iklan (kreator)";

    /// @name Build and hooks
    ///@{
    /// A development build writes the debug lines and may use "/iklan".
    static inline bool BuildPengembangan = true;
    /// Test mode (tests only): skips the timing rules and caps.
    static inline bool ModeTesAktif = false;
    /// Makes the advert player on first use; unset: the mediation player.
    static inline std::function<std::unique_ptr<IPemutarIklan>()> BuatPemutar;
    /// An extra exemption from forced adverts and banners (the creator test).
    static inline std::function<bool()> CekBebasIklanTambahan;
    /// The remote switch that turns forced adverts off.
    static inline std::function<bool()> CekIklanPaksaDimatikan;
    /// Reports a watched rewarded advert to the missions; unset: no missions.
    static inline std::function<void()> LaporMisiIklan;
    ///@}

    /// @name Events (for tooling)
    ///@{
    static inline Event<JenisIklan, std::string> OnIklanTampil;
    static inline Event<JenisIklan, std::string> OnIklanTutup;
    static inline Event<std::string, std::string> OnIklanDiblok;
    ///@}

    /// @name Entry points
    ///@{
    static void Init();
    static void KlikSlot(const std::string& slotId);
    /// A click of the old entry points: "lama_instant" or "lama_interval".
    static void KlikLama(bool instant);
    static bool RewardedSiap();
    /// Shows a rewarded advert for the slot; answers exactly once.
    static void TampilRewarded(const std::string& slotId, Jawab selesai);
    /// The app went to the background (true) or came back (false).
    static void SaatPause(bool pause);
    static bool IklanPaksaBisaMuncul();
    ///@}

    /// @name The rules (also for tests)
    ///@{
    static void PastikanBoot();
    /// The gate; `alasan` is the refusal reason, empty when allowed.
    static bool BolehIklanPaksa(std::string& alasan, bool cekKetersediaan, bool ikutHitungan, bool untukRewarded);
    static void TampilInterstitialSekarang(const std::string& slotId, bool ikutHitungan,
                                           std::function<void()> selesai = {});
    static void CobaAppOpen(float lamaDiLuar);
    static void SaatSceneDimuat(Scene scene, LoadSceneMode mode);
    static void TerapkanBannerScene();
    static void CobaIklanScene(const std::string& namaScene);
    static void CekWatchdog();
    static void Blok(const std::string& slotId, const std::string& alasan);
    static int JumlahDalamJendela();
    static int JumlahHariIni();
    static void CatatIklanPaksa(bool ikutHitungan);
    static bool BebasIklanPaksa();
    static bool BebasBanner();
    static bool CreatorDll();
    static bool PaksaDimatikan();
    static int64_t UnixLokal();
    ///@}

    /// @name State
    ///@{
    static IPemutarIklan& P();
    static IklanConfig& Config();
    static bool ModeTes() { return ModeTesAktif; }
    /// Real seconds since start-up.
    static double Sekarang();
    static bool SedangTampil();
    static bool BannerTampil();
    static int SesiKe();
    static const std::string& SceneAktif();
    /// The mediation the mediation player and the trace use (the shared simulated one unless set).
    static AdMediation& Mediasi();
    static void AturMediasi(AdMediation* mediasi);
    ///@}

    /// Writes "[AturIklan] " + text when debug lines are on.
    static void Log(const std::string& teks);
    /// Writes the text as it is when debug lines are on.
    static void LogDebugMentah(const std::string& teks);

    /// Forgets everything, as before the first boot (tests).
    static void reset();

private:
    static void Boot();
    static int MulaiTampil(JenisIklan jenis, const std::string& slotId, std::function<void()> jawabWatchdog);
    static void SelesaiTampil();
    static bool AkhirDariPemutar(int tiket);
};

/// Forwards the app's pause and return to the engine where no AdsManager does.
class IklanRunner : public Behaviour {
public:
    static inline Ref<IklanRunner> _instance;
    static void Buat();
    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace zup::game::AturIklan

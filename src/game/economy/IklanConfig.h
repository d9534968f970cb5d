#pragma once
// The advert rules' settings: the master switch, the limits of forced
// adverts, app-open, scene-entry and banner settings, the advert icon of
// buttons, planning values and the slot table. Read once per boot from the
// resource "AturIklanConfig" (our JSON), with the six built-in slots added
// when missing; rewarded slots asked for by code are added on demand.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace zup {
class Sprite;
}

namespace zup::game::AturIklan {

enum class JenisIklan { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };
enum class SumberSlot { TombolBaru = 0, TombolLama = 1, Kode = 2, TombolPrefab = 3 };
enum class BannerPosisi {
    Bawah = 0,
    Atas = 1,
    KiriAtas = 2,
    KananAtas = 3,
    KiriBawah = 4,
    KananBawah = 5,
    Tengah = 6,
    TengahKiri = 7,
    TengahKanan = 8,
    Custom = 9
};

/// "Interstitial", "Rewarded", "AppOpen", "Banner".
const char* namaJenis(JenisIklan jenis);
const char* namaPosisi(BannerPosisi posisi);
/// A float as its default text ("30", "0.5").
std::string teksAngka(float v);

struct AturanSlot {
    std::string id;
    std::string nama;
    SumberSlot sumber = SumberSlot::TombolBaru;
    JenisIklan jenis = JenisIklan::Interstitial;
    std::string scene;
    /// Root object name, then "/" and the path below it.
    std::string pathObjek;
    bool aktif = true;
    /// Clicks per interstitial; below 2 counts as 2.
    int klikPerIklan = 3;
    bool jikaMatiBeriHadiah = false;
    std::string kunciSimpan;
    std::string ikutSlot;
    bool tampilIkon = false;
    float perkiraanPerSesi = 5.0f;
    std::string catatan;
    bool bawaan = false;

    /// The click counter's preference key.
    std::string KunciKlik() const;
};

struct PosisiDp {
    int x = 0;
    int y = 0;
};

struct AturanBannerScene {
    std::string scene;
    bool tampil = true;
    BannerPosisi posisi = BannerPosisi::Bawah;
    PosisiDp posisiCustomDp;
    bool adaptif = false;

    /// Layout key, e.g. "Bawah|0,0|False"; equal keys show the same banner.
    std::string Kunci() const;
};

class IklanConfig {
public:
    static constexpr const char* NAMA_RESOURCE = "AturIklanConfig";
    static constexpr const char* SLOT_LAMA_INTERVAL = "lama_interval";
    static constexpr const char* SLOT_LAMA_INSTANT = "lama_instant";
    static constexpr const char* SLOT_APP_OPEN = "app_open";
    static constexpr const char* SLOT_PINDAH_SCENE = "pindah_scene";
    static constexpr const char* SLOT_RW_UMUM = "rw_umum";
    static constexpr const char* SLOT_BANNER = "banner";
    static constexpr int VERSI_TERBARU = 2;
    /// The one advert icon the game draws, as the configuration names it.
    static constexpr const char* IKON_BAWAAN = "IkonIklan";

    std::string nama = "AturIklanConfig";

    int versiConfig = 0;
    bool iklanAktif = true;
    bool simulasiDiEditor = false;
    bool modeTesDiEditor = true;
    bool logDebug = true;
    int maxIklanPaksaPerJendela = 5;
    float jendelaMenit = 30.0f;
    float jedaMinimalDetik = 90.0f;
    float bebasIklanAwalDetik = 0.0f;
    int sesiAwalTanpaIklanPaksa = 0;
    int maxIklanPaksaPerHari = 0;
    bool rewardedIkutHitungan = false;
    std::vector<std::string> sceneTanpaIklanPaksa = {"SCENEGAMEPLAY",      "SceneGameplayBandung", "SceneGameplaySirkuit",
                                                     "InGameMabar",        "InGameMabarBandung",   "InGameMabarSirkuit",
                                                     "Mabar-Launcher"};
    bool appOpenAktif = true;
    float appOpenJedaDetik = 90.0f;
    bool appOpenIkutHitungan = true;
    float appOpenMinimalDiLuarDetik = 0.0f;
    bool iklanSceneAktif = true;
    float iklanSceneJedaDetik = 120.0f;
    std::vector<std::string> sceneIklanSaatMasuk = {"SCENEBARU"};
    bool bannerAktif = false;
    std::vector<AturanBannerScene> bannerPerScene;
    bool pakaiRunnerPermanen = false;
    /// @name Planning values (nothing at run time reads them)
    ///@{
    float ecpmInterstitialUSD = 2.0f, ecpmRewardedUSD = 6.0f, ecpmAppOpenUSD = 1.5f, ecpmBannerUSD = 0.15f;
    float kursIDR = 16000.0f;
    float simDurasiSesiMenit = 25.0f, simSesiPerHari = 2.0f;
    int simDAU = 1000;
    float simMasukSceneIklanPerSesi = 3.0f, simAppOpenPerSesi = 0.5f, simBannerRefreshDetik = 30.0f,
          simPorsiWaktuDiSceneBanner = 0.5f, simPersenBebasIklan = 0.02f;
    ///@}
    /// The advert icon of buttons; none hides every icon.
    std::shared_ptr<Sprite> ikonIklan;
    float ikonUkuran = 48.0f;
    Vector2 ikonGeser{-4.0f, -4.0f};
    bool ikonSembunyiSaatBebasIklan = true;
    std::vector<AturanSlot> slots;

    /// @name The shared configuration
    ///@{
    /// The loaded configuration (loaded on first use after a reset).
    static IklanConfig& Muat();
    /// Drops the loaded configuration; the next Muat loads afresh.
    static void ResetCache();
    /// Overlays fields from a JSON object onto the loaded configuration; a
    /// wrong-typed or non-finite value keeps its field. Bad JSON is logged.
    static void TerapkanJsonRemote(std::string_view json);
    ///@}

    /// Overlays fields from JSON onto this configuration; false when the text is not a JSON object.
    bool TimpaDariJson(std::string_view json);

    /// @name Slots
    ///@{
    /// The first slot with the id, through the index; none for an empty id.
    AturanSlot* CariSlot(const std::string& id);
    AturanSlot* CariSlotLinear(const std::string& id);
    /// The first scene-button slot at that scene and path.
    AturanSlot* CariSlotTombol(const std::string& scene, const std::string& path);
    /// The slot whose counter `slot` uses: its interstitial `ikutSlot`, else itself.
    AturanSlot& AcuanHitung(AturanSlot& slot);
    /// The slot with the id, created (code source, 1 click, on) when missing.
    AturanSlot& PastikanSlotKode(const std::string& id, JenisIklan jenis);
    /// Adds the missing built-in slots in their order; true when any was added.
    bool PastikanSlotBawaan();
    bool Bawaan(const std::string& id, const std::string& nama, JenisIklan jenis, int klik, const std::string& kunci,
                const std::string& catatan);
    void BangunUlangIndex();
    ///@}

private:
    std::map<std::string, size_t> indexId_;
    bool adaIndex_ = false;
};

}  // namespace zup::game::AturIklan

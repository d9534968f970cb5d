/*
 * At awake the phone's figures become a score, the score selects a category, and the category is
 * written to the engine's settings. kategoriTerpilih holds that choice, and the guard, the
 * clean-up test and the manual setter all work on it. One frame after start the guard lowers the
 * quality level if it stands above the category's. Clean-up comes as a routine and as a blocking
 * call; with CleanupLembut on, routines on the same instance share _sedangCleanup so that they
 * don't overlap.
 */
#include "game/graphics/OptimasiKentang.h"

#include <algorithm>
#include <cmath>

#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/graphics/SimulasiHP.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "game/shell/GCLembut.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Memori.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/PengaturGrafisPlatform.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// The invariant culture keeps number formatting the same whatever language the phone is set to.
std::string fmt(std::string_view pola, auto&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<decltype(args)>(args)...);
}

bool berisiSalah(const std::string& teks, std::initializer_list<const char*> daftar) {
    for (const char* d : daftar)
        if (teks.find(d) != std::string::npos) return true;
    return false;
}

// Keeps the running mark honest when a clean-up routine is stopped part-way.
struct TandaCleanup {
    bool& tanda;
    explicit TandaCleanup(bool& t) : tanda(t) { tanda = true; }
    // Requests waiting in CleanupMemoryAsync loop until this flag falls. The destructor clears it
    // on a normal end and also when the coroutine is destroyed at a co_await.
    ~TandaCleanup() { tanda = false; }
};

}  // namespace

void OptimasiKentang::log(const std::string& baris) const {
    if (tampilkanLogDeteksi) Log::info(baris);
}

// --- Lifecycle ----------------------------------------------------------------------

void OptimasiKentang::awake() {
    Instance = this;
    sceneSendiri_ = gameObject().scene().name();
    if (gunakanDeteksiOtomatis) {
        DeteksiSpekKomprehensif();
        TerapkanSettingBerdasarKategori();
        // Read after the category is applied, so the limit passed on reflects the level set by the
        // step above.
        PengaturGrafisPlatform::setBatasAwal(QualityLevel::current());
    }
    if (autoCleanupOnSceneLoad) {
        dengarScene_ = ScopedHandler<Scene, LoadSceneMode>(SceneManager::sceneLoaded(), [this](Scene scene, LoadSceneMode) {
            // In gentle mode the scene this object was created in and the one with build index 0
            // get no clean-up when they load.
            if (CleanupLembut && (scene.name() == sceneSendiri_ || scene.buildIndex() == 0)) return;
            startRoutine(bersihSetelahMuat());
        });
    }
}

void OptimasiKentang::start() {
    if (gunakanDeteksiOtomatis) startRoutine(jagaOverride());
}

void OptimasiKentang::onDestroy() {
    // The handler captures this, so it must be gone before the object is.
    dengarScene_.release();
    if (Instance == this) Instance = nullptr;
}

Routine OptimasiKentang::bersihSetelahMuat() {
    co_await nextFrame();
    // Gentle mode lets 30 more frames pass, about half a second at 60 frames per second, so that
    // the clean-up doesn't fall on the first frames of the new scene.
    if (CleanupLembut)
        for (int i = 0; i < 30; ++i) co_await nextFrame();
    Routine r = CleanupMemoryAsync(false);
    co_await std::move(r);
}

// --- Scoring ------------------------------------------------------------------------

void OptimasiKentang::DeteksiSpekKomprehensif() {
    const int ramMB = SimulasiHP::RamMB();
    // Phones report somewhat less memory than their nominal size, so the newer rule rounds: 3700
    // MB is 3.61 and counts as 4 GB, where the division gives 3. That one step decides between a
    // cap of 60 and one of 30 below.
    const int ramGB = pakaiAturanTierV2 ? static_cast<int>(Mathf::roundHalfEven(static_cast<float>(ramMB) / 1024.0f))
                                        : ramMB / 1024;
    const int gpuGB = SimulasiHP::MemoriGPUMB() / 1024;
    const std::string cpu = SimulasiHP::NamaCPU();
    const int core = SimulasiHP::JumlahCore();
    const int mhz = SimulasiHP::FrekuensiMHz();
    const std::string gpu = SimulasiHP::NamaGPU();
    const std::string vendor = SimulasiHP::VendorGPU();
    const int shader = SimulasiHP::ShaderLevel();
    const int lebar = SimulasiHP::LayarLebar();
    const int tinggi = SimulasiHP::LayarTinggi();
    const float suhu = GetBatteryTemperature();

    const float skorRam = HitungSkorRAM(ramGB);
    const float skorGpu = HitungSkorGPU(gpuGB, gpu, vendor, shader);
    const float skorCpu = HitungSkorCPU(core, mhz, cpu);
    // The graphics chip weighs most. Scores of 50 for memory, 65 for graphics and 60 for the
    // processor give 15 + 26 + 18 = 59.
    int skor = static_cast<int>(Mathf::roundHalfEven(skorRam * 0.3f + skorGpu * 0.4f + skorCpu * 0.3f));

    const float batasPanas = pakaiAturanTierV2 ? suhuPanasC : batasBatteryThermal * 50.0f;
    // Heat cuts the score before the caps are looked at, so a hot phone isn't reduced a second
    // time from its cap: 59 becomes 41, and a cap of 60 then changes nothing.
    if (suhu > batasPanas) {
        skor = static_cast<int>(Mathf::roundHalfEven(static_cast<float>(skor) * 0.7f));
        Log::warning("\u26A0\uFE0F HP PANAS! Performa diturunkan 30%");
    }

    // The chip lists below are in lower case, so the names have to be as well.
    const std::string cpuKecil = StringUtil::toLowerInvariant(cpu);
    const std::string gpuKecil = StringUtil::toLowerInvariant(gpu);
    const bool chipsetLemah =
        berisiSalah(cpuKecil, {"g35", "g37", "p35", "p22", "snapdragon 460", "snapdragon 450", "snapdragon 4 gen",
                               "unisoc t610", "sc9863", "sc7731"}) ||
        berisiSalah(gpuKecil, {"ge8320", "ge8322", "g31", "g51"});

    // The caps 30, 60 and 75 are the upper limits of the first three categories in
    // KategoriUntukSkor, so each one fixes the best category still reachable. A weak chipset
    // matters only at 4 GB; 6 GB or more sets no cap here.
    int batas = 100;
    std::string alasan;
    if (ramGB <= 3) {
        batas = 30;
        alasan = "RAM \u2264 3GB \u2192 force VeryLow pipeline";
    } else if (ramGB == 4 && chipsetLemah) {
        batas = 30;
        alasan = "Weak chipset (" + cpu + "/" + gpu + ") + RAM \u2264 4GB \u2192 force VeryLow";
    } else if (ramGB == 4) {
        batas = 60;
        alasan = "RAM \u2264 4GB \u2192 cap di Low pipeline";
    } else if (ramGB == 5) {
        batas = 75;
        alasan = "RAM \u2264 5GB \u2192 cap di Medium pipeline";
    }

    if (pakaiAturanTierV2) {
        std::string keluarga;
        const int kelas = BatasTierGPU(gpu, vendor, keluarga);
        kelasGPUTerdeteksi = keluarga + " \u2192 maks tier " + std::to_string(kelas);
        // Class 6 has no cap of its own. For the others the lower of the two caps wins, so a good
        // chip can't lift the limit set by memory: 3 GB with a class 3 chip stays at 30.
        if (kelas >= 1 && kelas <= 5) {
            const int batasKelas = SkorMaksTier(kelas);
            if (batasKelas < batas) {
                batas = batasKelas;
                alasan = fmt("Kelas GPU {0} ({1}) \u2192 maks tier {2}", keluarga, gpu, kelas);
            }
        }
    }
    // The cap only lowers. A score of 88 with a cap of 75 becomes 75, while a score of 50 stays
    // 50.
    if (batas < skor) {
        Log::warning(fmt("\U0001F6E1\uFE0F [SAFETY-NET] Score di-cap dari {0} \u2192 {1} | Reason: {2}", skor, batas, alasan));
        skor = batas;
    }
    skorPerforma = skor;
    // This stores a copy, so later changes to the performa fields don't reach the chosen category
    // until it is selected again.
    kategoriTerpilih = KategoriUntukSkor(skor);

    if (!tampilkanLogDeteksi) return;
    Log::info("=== \U0001F50D HASIL AUTO DETEKSI SPEK ===");
    Log::info(fmt("RAM: {0}GB | Skor: {1}", ramGB, skorRam));
    Log::info(fmt("CPU: {0} ({1} Core @ {2}MHz) | Skor: {3}", cpu, core, mhz, skorCpu));
    Log::info(fmt("GPU: {0} ({1}GB) | Skor: {2}", gpu, gpuGB, skorGpu));
    Log::info(fmt("Resolusi: {0}x{1} ({2:F1}MP)", lebar, tinggi, static_cast<double>(lebar) * tinggi / 1000000.0));
    if (pakaiAturanTierV2) Log::info("Kelas GPU (v2): " + kelasGPUTerdeteksi);
    Log::info(fmt("SKOR TOTAL: {0}", skorPerforma));
    Log::info("KATEGORI: " + kategoriTerpilih->namaKategori);
    Log::info("===================================");
}

const OptimasiKentang::KategoriPerforma& OptimasiKentang::KategoriUntukSkor(int skor) const {
    // Each limit belongs to the lower category: 60 selects performaSedang, 61 performaTinggi.
    if (skor <= 30) return performaRendah;
    if (skor <= 60) return performaSedang;
    if (skor <= 75) return performaTinggi;
    if (skor <= 85) return performaSultan;
    if (skor <= 93) return performaPremium;
    return performaUltra;
}

// --- Applying -----------------------------------------------------------------------

int OptimasiKentang::LevelUntuk(const KategoriPerforma& kategori, int jumlahLevel) {
    // Without a level the upper bound below would be -1, under the lower bound, which std::clamp
    // doesn't allow. With three levels, prioritas 6 gives level 2.
    if (jumlahLevel <= 0) return 0;
    return std::clamp(kategori.prioritas - 1, 0, jumlahLevel - 1);
}

float OptimasiKentang::JarakPemainLainUntuk(const KategoriPerforma* kategori) {
    if (!kategori) return 120;
    // A distance set in the category goes before the table, which runs from 60 m at prioritas 1 to
    // 120 m for 5 and above.
    if (kategori->jarakPemainLain > 0) return kategori->jarakPemainLain;
    switch (kategori->prioritas) {
        case 1: return 60;
        case 2: return 75;
        case 3: return 90;
        case 4: return 105;
        default: return 120;
    }
}

void OptimasiKentang::TerapkanSettingBerdasarKategori() {
    if (!kategoriTerpilih) {
        Log::error("[OPTIMASI] Kategori performa tidak terdefinisi!");
        return;
    }
    const KategoriPerforma& k = *kategoriTerpilih;
    QualitySettings& q = RenderSystem::quality();
    FrameLoop::setTargetFrameRate(k.targetFrameRate);
    q.vSyncCount = 0;
    const int level = LevelUntuk(k, QualityLevel::kLevels);
    // The level goes in before the single switches, so the category's own values are the last ones
    // written.
    QualityLevel::set(level);

    q.textureMipLimit = k.textureQuality;
    q.msaaSamples = k.aktifkanAntiAliasing ? 2 : 1;
    q.anisotropicFiltering = k.anisotropicFiltering;
    q.shadows = k.aktifkanShadow ? ShadowQuality::All : ShadowQuality::Disable;
    if (k.aktifkanFiturMewah) {
        q.skinWeights = 4;
        q.lodBias = 1.0f;
        q.particleRaycastBudget = 64;
    } else {
        // These four are written only in this branch; the other one leaves them as they stand.
        q.softParticles = false;
        q.softVegetation = false;
        q.realtimeReflectionProbes = false;
        q.billboardsFaceCameraPosition = false;
        q.skinWeights = 2;
        q.lodBias = 0.7f;
        q.particleRaycastBudget = 16;
    }
    q.maximumLodLevel = 0;

    if (jarakPemainIkutTier) {
        // Both distances are static and so shared by all riders. A prioritas 2 category without
        // its own distance gives 75 m for hiding and 30 m for detail.
        RemoteRenderOptimizer::CullDistance = JarakPemainLainUntuk(&k);
        RemoteRenderOptimizer::DetailDistance = k.prioritas < 2 ? 25.0f : k.prioritas == 2 ? 30.0f : 35.0f;
        log(fmt("[OPTIMASI] Jarak sembunyi pemain lain = {0} m", RemoteRenderOptimizer::CullDistance));
    }
    log(fmt("[OPTIMASI] Menerapkan: {0} (QualityLevel={1}/{2})", k.namaKategori, level, QualityLevel::kLevels));
    log(fmt("[OPTIMASI] FPS={0} | Resolusi={1:P0} | Tex={2} | Shadow={3} | AA={4}", FrameLoop::targetFrameRate(),
            k.resolusiScale, k.textureQuality, k.aktifkanShadow ? "ON" : "OFF", k.aktifkanAntiAliasing ? "ON" : "OFF"));
}

void OptimasiKentang::SetKategoriManual(const KategoriPerforma* kategori) {
    if (!kategori) return;
    // The copy means the caller's category needn't outlive this call. skorPerforma keeps the
    // detected score.
    kategoriTerpilih = *kategori;
    TerapkanSettingBerdasarKategori();
}

Routine OptimasiKentang::jagaOverride() {
    // The frame in between lets start-up code that changes the quality level run first, so the
    // check sees its result.
    co_await nextFrame();
    TurunkanKalauDiatas();
}

void OptimasiKentang::TurunkanKalauDiatas() {
    // A level the player's menu controls is left alone, even when it lies above the category's.
    if (ZupMenuGrafik::MenuPegangGrafik() || !kategoriTerpilih) return;
    const int level = LevelUntuk(*kategoriTerpilih, QualityLevel::kLevels);
    const int sekarang = QualityLevel::current();
    if (sekarang <= level) return;
    QualityLevel::set(level);
    PreferenceStore& prefs = PreferenceStore::shared();
    // The stored level is lowered too, or a later read of it could bring the higher one back. Keys
    // that don't exist yet are not created.
    for (const char* kunci : {PengaturGrafisPlatform::KUNCI_SETTING, PengaturGrafisPlatform::KUNCI_QUALITY})
        if (prefs.hasKey(kunci)) prefs.setInt(kunci, level);
    ZupSimpanPrefs::Minta();
    Log::warning(fmt("\U0001F6E1\uFE0F [ANTI-OVERRIDE] Quality di-override oleh plugin lain ({0}). ", sekarang) +
                 fmt("Force back ke hardware-safe tier {0} ({1})", level, kategoriTerpilih->namaKategori));
}

// --- Memory clean-up ----------------------------------------------------------------

bool OptimasiKentang::ShouldCleanup() const {
    if (forceAggressiveCleanup) return true;
    // With the default threshold, 4096 MB cleans up whatever the category. 8192 MB does so only
    // without a category or with prioritas 1 or 2.
    if (SimulasiHP::RamMB() < cleanupRamThresholdMB) return true;
    return !kategoriTerpilih || kategoriTerpilih->prioritas < 3;
}

Routine OptimasiKentang::CleanupMemoryAsync(bool force) {
    if (!force && !ShouldCleanup()) {
        log("[OptimasiKentang] Skip cleanup async (HP kuat)");
        co_return;
    }
    // This also holds for a forced request: it waits for the running clean-up and returns without
    // doing one itself.
    if (CleanupLembut && _sedangCleanup) {
        // One clean-up at a time: this request rides on the running one.
        while (_sedangCleanup) co_await nextFrame();
        co_return;
    }
    log("[OptimasiKentang] \U0001F9F9 Cleanup memory async...");
    // Set after the wait and before the first co_await below, so another request can't slip in
    // between the check and the mark.
    TandaCleanup tanda(_sedangCleanup);
    // Our unload is done when it returns: nothing to wait for before collecting.
    Resources::unloadUnusedAssets();
    if (CleanupLembut) {
        // The gentle collector is awaited, so it can spread over several frames; the other branch
        // collects within this one.
        Routine r = GCLembut::Kumpulkan(1'000'000);
        co_await std::move(r);
    } else {
        Memori::kumpulkan();
    }
    co_await nextFrame();
    log("[OptimasiKentang] \u2705 Cleanup done");
}

void OptimasiKentang::CleanupMemory(bool force) {
    if (!force && !ShouldCleanup()) {
        log("[OptimasiKentang] Skip cleanup (HP kuat / di atas threshold)");
        return;
    }
    // Everything here is finished on return, so the caller's frame bears the whole cost.
    // _sedangCleanup is neither checked nor set.
    log("[OptimasiKentang] \U0001F9F9 Cleanup memory (sync)...");
    Resources::unloadUnusedAssets();
    Memori::kumpulkan();
}

}  // namespace zup::game

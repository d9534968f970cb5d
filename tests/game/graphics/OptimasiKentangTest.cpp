/*
 * Checks how memory, graphics chip, processor and battery heat become a score, and how the score
 * picks a category whose settings reach the engine. A scorer scores and applies as it is made, so
 * tests that look at a score describe the phone first. Results are read from the scorer's fields,
 * from global engine state and from the captured log, which is cleared where earlier lines would
 * blur a check. Other tests cover the guard against raised quality, the memory cleanup and the
 * chip and battery readers.
 */
#include <vector>

#include "GraphicsFixture.h"
#include "game/graphics/GraphicsInstall.h"
#include "game/race/BalapPenonton.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Memori.h"

namespace zup::game::test {
namespace {

using Kategori = OptimasiKentang::KategoriPerforma;

// A flagship chip and processor, so only memory decides: 0.3 x memory score + 70.
constexpr const char* kChipAtas = "Adreno (TM) 740";
constexpr const char* kCpuAtas = "Qualcomm Snapdragon 8 Gen 3";

struct KasusMemori {
    int mb;
    bool v2;
    const char* cpu;
    const char* ramLine;
    int skor;
};

TEST_F(GraphicsTest, MemoryIsRoundedHalfToEvenAndCapsTheScore) {
    // Memory in GB is mb / 1024: 3.5 becomes 4, 2.5 becomes 2 and 5.5 becomes 6. With 70 points
    // from chip and processor, 4GB gives 0.3 x 50 + 70 = 85 before its cap, and 6GB gives 0.3 x 70
    // + 70 = 91.
    const std::vector<KasusMemori> kasus = {
        {3584, true, kCpuAtas, "RAM: 4GB | Skor: 50", 60},                    // 85 capped at 60
        {3584, true, "Qualcomm Snapdragon 450", "RAM: 4GB | Skor: 50", 30},   // weak chipset
        {3584, false, kCpuAtas, "RAM: 3GB | Skor: 30", 30},                   // older rules truncate
        {2560, true, kCpuAtas, "RAM: 2GB | Skor: 10", 30},
        {5632, true, kCpuAtas, "RAM: 6GB | Skor: 70", 91},                    // no memory cap
    };
    for (const KasusMemori& k : kasus) {
        SCOPED_TRACE(std::to_string(k.mb) + (k.v2 ? " v2 " : " v1 ") + k.cpu);
        phone(k.mb, kChipAtas, k.cpu, 8, 3200);
        OptimasiKentang& s = scorer();
        s.pakaiAturanTierV2 = k.v2;
        // Making the scorer already scored this phone before the rule set was chosen, so the log
        // is emptied and the lines checked come from the second scoring.
        log.clear();
        s.DeteksiSpekKomprehensif();
        EXPECT_NE(log.find(k.ramLine), std::string::npos) << log;
        EXPECT_EQ(s.skorPerforma, k.skor) << log;
        destroyImmediate(&s.gameObject());
    }
}

TEST_F(GraphicsTest, TheReasonOfEachCapIsLogged) {
    phone(3584, kChipAtas, "Qualcomm Snapdragon 450", 8, 3200);
    scorer();
    EXPECT_NE(log.find("Reason: Weak chipset (Qualcomm Snapdragon 450/Adreno (TM) 740) + RAM \u2264 4GB \u2192 force VeryLow"),
              std::string::npos)
        << log;

    // 30 + 30 + 0.4 x 70 = 88 on a class-3 chip.
    log.clear();
    phone(16384, "Mali-G710", kCpuAtas, 8, 3200);
    OptimasiKentang& s = scorer("Kedua");
    // Class 3 allows 75 at most. Uncapped, 88 would fall in the PREMIUM band, two categories above
    // the one chosen here.
    EXPECT_EQ(s.skorPerforma, 75);
    EXPECT_EQ(s.kategoriTerpilih, s.performaTinggi);
    EXPECT_NE(log.find("\U0001F6E1\uFE0F [SAFETY-NET] Score di-cap dari 88 \u2192 75 | Reason: Kelas GPU Mali atas (Mali-G710) "
                       "\u2192 maks tier 3"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Kelas GPU (v2): Mali atas \u2192 maks tier 3"), std::string::npos);
}

TEST_F(GraphicsTest, FiveGigabytesWithAClassTwoChipCapAtSixty) {
    phone(5120, "Adreno (TM) 619", kCpuAtas, 8, 3200);
    OptimasiKentang& s = scorer();
    // 5120 MB is exactly 5 GB, so rounding plays no part; 60 is the last score of the MENENGAH
    // band.
    EXPECT_EQ(s.skorPerforma, 60);
    EXPECT_EQ(s.kategoriTerpilih, s.performaSedang);
}

TEST_F(GraphicsTest, AHotBatteryCutsTheScoreOnlyAboveTheLimit) {
    // 0.3 x 85 + 0.4 x 95 + 0.3 x 32 = 73.1 on an uncapped class-6 chip.
    for (auto [celsius, skor] : {std::pair{42.0f, 73}, std::pair{42.1f, 51}}) {
        SCOPED_TRACE(celsius);
        phone(8192, "Adreno (TM) 730", "Uji", 1, 1000, 0, 0, celsius);
        log.clear();
        OptimasiKentang& s = scorer();
        // The limit itself is still cool: 42.0 keeps 73, while 42.1 takes 30% off, and 73 x 0.7 =
        // 51.1 becomes 51.
        EXPECT_EQ(s.skorPerforma, skor) << log;
        EXPECT_EQ(count("\u26A0\uFE0F HP PANAS! Performa diturunkan 30%"), skor == 51 ? 1 : 0);
        destroyImmediate(&s.gameObject());
    }
}

TEST_F(GraphicsTest, ScoresSelectTheirCategories) {
    OptimasiKentang& s = scorer();
    // The pairs straddle each boundary. The edges 30, 60, 75, 85 and 93 belong to the lower band,
    // so a score capped at one of them stays in that band.
    const std::vector<std::pair<int, const char*>> kasus = {
        {30, "KENTANG"}, {31, "MENENGAH"}, {60, "MENENGAH"}, {61, "HIGH"},    {75, "HIGH"},
        {76, "SULTAN"},  {85, "SULTAN"},   {86, "PREMIUM"},  {93, "PREMIUM"}, {94, "ULTRA"}};
    for (auto [skor, nama] : kasus)
        EXPECT_NE(s.KategoriUntukSkor(skor).namaKategori.find(nama), std::string::npos) << skor;
}

TEST_F(GraphicsTest, ApplyingACategorySetsTheEngineSwitches) {
    OptimasiKentang& s = scorer();
    s.SetKategoriManual(&s.performaRendah);
    // A reference to the live settings, so the later expectations read what each new category
    // wrote.
    QualitySettings& q = RenderSystem::quality();
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);
    EXPECT_EQ(QualityLevel::current(), 0);
    EXPECT_EQ(q.textureMipLimit, 2);
    EXPECT_EQ(q.msaaSamples, 1);
    EXPECT_EQ(q.anisotropicFiltering, AnisotropicFiltering::Disable);
    EXPECT_EQ(q.shadows, ShadowQuality::Disable);
    EXPECT_FALSE(q.softParticles || q.softVegetation || q.realtimeReflectionProbes || q.billboardsFaceCameraPosition);
    EXPECT_EQ(q.skinWeights, 2);
    EXPECT_FLOAT_EQ(q.lodBias, 0.7f);
    EXPECT_EQ(q.particleRaycastBudget, 16);
    EXPECT_EQ(q.renderScale, 1.0f) << "the resolution factor is only reported";
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 60);
    EXPECT_EQ(RemoteRenderOptimizer::DetailDistance, 25);
    EXPECT_NE(log.find("[OPTIMASI] FPS=30 | Resolusi=60 % | Tex=2 | Shadow=OFF | AA=OFF"), std::string::npos) << log;

    s.SetKategoriManual(&s.performaSedang);
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 75);
    EXPECT_EQ(RemoteRenderOptimizer::DetailDistance, 30);

    s.SetKategoriManual(&s.performaSultan);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 60);
    EXPECT_EQ(QualityLevel::current(), 3);
    EXPECT_EQ(q.msaaSamples, 2);
    EXPECT_EQ(q.anisotropicFiltering, AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(q.shadows, ShadowQuality::All);
    EXPECT_EQ(q.skinWeights, 4);
    EXPECT_EQ(q.particleRaycastBudget, 64);
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 105);
    EXPECT_EQ(RemoteRenderOptimizer::DetailDistance, 35);

    // A missing category changes nothing.
    s.SetKategoriManual(nullptr);
    EXPECT_EQ(s.kategoriTerpilih, s.performaSultan);
    // An unset category differs from a null argument: applying it logs a message and leaves the
    // level at 3, as performaSultan set it.
    s.kategoriTerpilih.reset();
    log.clear();
    s.TerapkanSettingBerdasarKategori();
    EXPECT_NE(log.find("[OPTIMASI] Kategori performa tidak terdefinisi!"), std::string::npos);
    EXPECT_EQ(QualityLevel::current(), 3);
}

TEST_F(GraphicsTest, CategoryLevelsAndDistances) {
    OptimasiKentang& s = scorer();
    // The level is held to the last one the engine has: of 3 levels that is 2, of 6 it is 5, and
    // with none the answer is 0, not -1.
    EXPECT_EQ(OptimasiKentang::LevelUntuk(s.performaUltra, 3), 2);
    EXPECT_EQ(OptimasiKentang::LevelUntuk(s.performaUltra, 6), 5);
    EXPECT_EQ(OptimasiKentang::LevelUntuk(s.performaRendah, 0), 0);
    EXPECT_EQ(OptimasiKentang::JarakPemainLainUntuk(nullptr), 120);
    EXPECT_EQ(OptimasiKentang::JarakPemainLainUntuk(&s.performaSultan), 105);
    EXPECT_EQ(OptimasiKentang::JarakPemainLainUntuk(&s.performaUltra), 120);
    Kategori sendiri = s.performaRendah;
    // A distance set on the category itself wins over the 60 that performaRendah otherwise gives.
    sendiri.jarakPemainLain = 42;
    EXPECT_EQ(OptimasiKentang::JarakPemainLainUntuk(&sendiri), 42);
}

TEST_F(GraphicsTest, TheGuardOnlyLowersAndLeavesThePlayersChoiceAlone) {
    phone(2048, "Mali-G52", "Uji", 4, 1800);  // KENTANG: level 0
    // Stored before the scorer exists, so the guard finds a saved choice above level 0 to bring
    // down. QualitySetting stays unset to show that no key is added.
    PreferenceStore::shared().setInt("Quality", 5);
    OptimasiKentang& s = scorer();
    EXPECT_EQ(PengaturGrafisPlatform::batasAwal(), 0);
    QualityLevel::set(4);  // raised by something else before the first frame
    FrameLoop::runFrames(3, 0.02f);
    EXPECT_EQ(QualityLevel::current(), 0);
    EXPECT_EQ(PreferenceStore::shared().getInt("Quality", -1), 0);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("QualitySetting")) << "only keys that exist are rewritten";
    EXPECT_NE(log.find("\U0001F6E1\uFE0F [ANTI-OVERRIDE] Quality di-override oleh plugin lain (4). Force back ke hardware-safe "
                       "tier 0 (\U0001F40C KENTANG (Low-End))"),
              std::string::npos)
        << log;

    // Never raises.
    s.SetKategoriManual(&s.performaUltra);
    QualityLevel::set(1);
    s.TurunkanKalauDiatas();
    EXPECT_EQ(QualityLevel::current(), 1);

    // While the player's menu holds the graphics it stays idle.
    s.SetKategoriManual(&s.performaRendah);
    QualityLevel::set(5);
    ZupMenuGrafik::FITUR_AKTIF = true;
    // The feature switch and a stored choice together make the menu hold the graphics, so both are
    // in place before the guard is tried at level 5.
    PreferenceStore::shared().setString(ZupMenuGrafik::KUNCI, ZupMenuGrafik::DariPreset(1).KeTeks());
    ASSERT_TRUE(ZupMenuGrafik::MenuPegangGrafik());
    s.TurunkanKalauDiatas();
    EXPECT_EQ(QualityLevel::current(), 5);
}

TEST_F(GraphicsTest, TheLastScorerIsTheInstanceUntilItGoes) {
    OptimasiKentang& a = scorer("A");
    EXPECT_EQ(OptimasiKentang::Instance, &a);
    OptimasiKentang& b = scorer("B");
    EXPECT_EQ(OptimasiKentang::Instance, &b);
    // A scorer that goes clears Instance only while it is the current one; the older A must not
    // unhook B.
    destroyImmediate(&a.gameObject());
    EXPECT_EQ(OptimasiKentang::Instance, &b);
    destroyImmediate(&b.gameObject());
    EXPECT_EQ(OptimasiKentang::Instance, nullptr);
}

TEST_F(GraphicsTest, TheRaceReadsItsDeviceTierFromTheChosenCategory) {
    installGraphics();
    // Without a scorer or a scored category the race falls back to tier 2, the same tier that
    // performaTinggi gives.
    EXPECT_EQ(BalapPenonton::TierBalap(), 2);  // no scorer
    OptimasiKentang& s = scorer();
    s.kategoriTerpilih.reset();
    EXPECT_EQ(BalapPenonton::TierBalap(), 2);  // not scored
    s.kategoriTerpilih = s.performaRendah;
    EXPECT_EQ(BalapPenonton::TierBalap(), 0);
    s.kategoriTerpilih = s.performaSedang;
    EXPECT_EQ(BalapPenonton::TierBalap(), 1);
    s.kategoriTerpilih = s.performaTinggi;
    EXPECT_EQ(BalapPenonton::TierBalap(), 2);
    destroyImmediate(&s.gameObject());
    EXPECT_EQ(BalapPenonton::TierBalap(), 2);
}

TEST_F(GraphicsTest, CleanupRunsOnWeakPhonesOnceAtATime) {
    phone(8192, kChipAtas, kCpuAtas, 8, 3200);  // strong phone, category above 2
    OptimasiKentang& s = scorer();
    EXPECT_FALSE(s.ShouldCleanup());
    auto jalankan = [&](bool force) { return s.startRoutine(s.CleanupMemoryAsync(force)); };
    jalankan(false);
    FrameLoop::runFrames(3, 0.02f);
    EXPECT_EQ(count("[OptimasiKentang] Skip cleanup async (HP kuat)"), 1);

    const int sebelum = Memori::jumlahKumpul();
    jalankan(true);
    // The mark is set before another frame runs, so a second start can see it and end without a
    // cleanup of its own. That is why one log line and one collection are counted after two
    // starts.
    EXPECT_TRUE(s._sedangCleanup);
    jalankan(true);  // rides on the running one
    FrameLoop::runFrames(5, 0.02f);
    EXPECT_FALSE(s._sedangCleanup);
    EXPECT_EQ(count("\U0001F9F9 Cleanup memory async..."), 1);
    EXPECT_EQ(count("[OptimasiKentang] \u2705 Cleanup done"), 1);
    EXPECT_EQ(Memori::jumlahKumpul(), sebelum + 1);
    // The fixture set this to -1, so 0 or more shows that the forced cleanup recorded a heap size.
    EXPECT_GE(GCLembut::_heapSesudahPaksa, 0);

    // Stopped part-way, the running mark clears.
    RoutineHandle h = jalankan(true);
    EXPECT_TRUE(s._sedangCleanup);
    s.stopRoutine(h);
    EXPECT_FALSE(s._sedangCleanup);
}

TEST_F(GraphicsTest, ChipClassesAndScores) {
    struct Kelas {
        const char* nama;
        int kelas;
        const char* keluarga;
    };
    // The class is the return value and the family comes back through keluarga. A name that fits
    // no family, even an empty one, gets class 2 and not the lowest.
    const std::vector<Kelas> kasus = {
        {"Adreno (TM) 610", 1, "Adreno bawah"},  {"Adreno (TM) 619", 2, "Adreno menengah"},
        {"Adreno (TM) 740", 6, "Adreno flagship"}, {"Mali-G57 MC2", 1, "Mali-G57 (A15/G99)"},
        {"Mali-G52", 1, "Mali bawah"},           {"Mali-T860", 1, "Mali lama"},
        {"Mali-G710", 3, "Mali atas"},           {"Zup Chip 9000", 2, "GPU tidak dikenal"},
        {"", 2, "GPU tidak dikenal"},
    };
    for (const Kelas& k : kasus) {
        std::string keluarga;
        EXPECT_EQ(OptimasiKentang::BatasTierGPU(k.nama, "", keluarga), k.kelas) << k.nama;
        EXPECT_EQ(keluarga, k.keluarga) << k.nama;
    }
    std::string keluarga;
    // With the switch off the G57 moves from class 1 to 2. It is static, and GraphicsTest::SetUp
    // turns it on again for the next test.
    OptimasiKentang::MaliG57KeKentang = false;
    EXPECT_EQ(OptimasiKentang::BatasTierGPU("Mali-G57 MC2", "", keluarga), 2);
    EXPECT_EQ(OptimasiKentang::BatasTierGPU("Chip", "Imagination Technologies", keluarga), 1);
    // These limits equal the upper edges of the score bands, so a chip class cannot reach the
    // category above its own.
    EXPECT_EQ(OptimasiKentang::SkorMaksTier(1), 30);
    EXPECT_EQ(OptimasiKentang::SkorMaksTier(5), 93);
    EXPECT_EQ(OptimasiKentang::SkorMaksTier(6), 100);

    OptimasiKentang& s = scorer();
    EXPECT_EQ(s.HitungSkorGPU(8, "Adreno (TM) 740", "", 50), 100);
    EXPECT_EQ(s.HitungSkorGPU(0, "Mali-G57 MC2", "", 45), 60);
    // The named processor starts at 68 and the unknown one at 30. Each core adds 2, so eight give
    // 16 and two give 4; 2500 MHz adds 10 and 1000 MHz nothing.
    EXPECT_EQ(s.HitungSkorCPU(0, 0, "Qualcomm Snapdragon 778G"), 68);
    EXPECT_EQ(s.HitungSkorCPU(8, 2500, "Qualcomm Snapdragon 778G"), 68 + 16 + 10);
    EXPECT_EQ(s.HitungSkorCPU(2, 1000, "Uji"), 30 + 4);
    // Reads the first number after the key: 57 ends at the blank, so the 2 of mc2 stays out. At
    // most five digits are taken, and a missing key or number gives 0.
    EXPECT_EQ(OptimasiKentang::AngkaSetelah("mali-g57 mc2", "mali"), 57);
    EXPECT_EQ(OptimasiKentang::AngkaSetelah("kunci 1234567", "kunci"), 12345);
    EXPECT_EQ(OptimasiKentang::AngkaSetelah("tanpa angka", "tanpa"), 0);
    EXPECT_EQ(OptimasiKentang::AngkaSetelah("apa saja", "kunci"), 0);
}

TEST_F(GraphicsTest, BatteryReadingsComeFromTheStickyBroadcast) {
    // Readings are in tenths of a degree, so 421 is 42.1. A reading of -1 is answered with 25,
    // well under the heat limit, so it does not cut the score.
    EXPECT_EQ(OptimasiKentang::SuhuDariExtra(-1), 25.0f);
    EXPECT_FLOAT_EQ(OptimasiKentang::SuhuDariExtra(421), 42.1f);

    phone(4096, "Uji", "Uji", 4, 2000, 0, 0, 42.1f);
    EXPECT_FLOAT_EQ(OptimasiKentang::GetBatteryTemperature(), 42.1f);
    DeviceSettings d = Device::settings();
    d.batteryLevelPercent = 50;
    Device::setSettings(d);
    EXPECT_FLOAT_EQ(OptimasiKentang::GetBatteryLevel(), 0.5f);
    // A level of -1 is taken as a full battery, not as an empty one, while 50 percent becomes the
    // fraction 0.5.
    d.batteryLevelPercent = -1;
    Device::setSettings(d);
    EXPECT_FLOAT_EQ(OptimasiKentang::GetBatteryLevel(), 1.0f);

    // A bridge without the filter class fails the reading: 25 °C and a full battery, with warnings.
    AndroidBridge::shared().registerConstructor("android.content.IntentFilter", {});
    log.clear();
    EXPECT_EQ(OptimasiKentang::GetBatteryTemperature(), 25.0f);
    EXPECT_EQ(OptimasiKentang::GetBatteryLevel(), 1.0f);
    EXPECT_NE(log.find("Gagal membaca temperatur baterai: java.lang.ClassNotFoundException"), std::string::npos) << log;
    EXPECT_NE(log.find("Gagal membaca level baterai: java.lang.ClassNotFoundException"), std::string::npos) << log;
}

}  // namespace
}  // namespace zup::game::test

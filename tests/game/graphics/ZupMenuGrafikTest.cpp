/*
 * Checks the settings themselves: reading and writing the text record, finding a recommended
 * preset, mapping a base to engine quality, lowering step by step, and applying a choice to the
 * engine and the scene. A choice comes from DariPreset or DariTeks, goes through Terapkan or
 * Simpan, and is then the static choice in use that Dipakai returns. Init clears that state before
 * and after each test, and the switches and hooks are set again after it. The preference store is
 * a second source, read for the saved record and for the recommendation when no scorer is there.
 */
#include <vector>

#include "GraphicsFixture.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "platform/render/scene/Light.h"

namespace zup::game::test {
namespace {

using Setelan = ZupMenuGrafik::Setelan;

class MenuGrafikTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ZupMenuGrafik::Init();
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::GRAFIK_AWAL_AKTIF = true;
        ZupMenuGrafik::mintaLadderHitungUlang = nullptr;
        ZupMenuGrafik::bayanganTerapkanUlang = nullptr;
        ZupMenuGrafik::bayanganAdaDiScene = nullptr;
        ZupMenuGrafik::Versi = 0;
    }
    void TearDown() override {
        ZupMenuGrafik::Init();
        GraphicsTest::TearDown();
    }
    /// A scorer whose category has this tier.
    static void tier(int prioritas) {
        OptimasiKentang& k = scorer();
        // Works on a copy, so only the chosen category gets the new tier and performaRendah keeps
        // its own.
        OptimasiKentang::KategoriPerforma c = k.performaRendah;
        c.prioritas = prioritas;
        k.kategoriTerpilih = c;
    }
};

TEST_F(MenuGrafikTest, TheRecordIsReadStrictlyAndClamped) {
    // The record starts with version, preset, base, frame rate, style, resolution and shadows, and
    // ends with the automatic lowering flag. Each value between version and flag is out of range
    // here, so the results show the limits: a frame rate of 200 comes down to 120 and a resolution
    // of 10 goes up to 50.
    auto s = Setelan::DariTeks("2|9|9|200|9|10|9|9|9|1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->preset, 4);
    EXPECT_EQ(s->dasar, 3);
    EXPECT_EQ(s->fps, 120);
    EXPECT_EQ(s->gaya, 3);
    EXPECT_EQ(s->resolusi, 50);
    EXPECT_EQ(s->bayangan, 2);
    EXPECT_EQ(s->jarak, 2);
    EXPECT_EQ(s->efek, 2);
    EXPECT_TRUE(s->autoTurun);
    auto v1 = Setelan::DariTeks("1|0|0|30|1|80|0|0|0|1");
    ASSERT_TRUE(v1);
    EXPECT_FALSE(v1->autoTurun) << "a version 1 record never turns automatic lowering on";
    // Among these are nine fields instead of ten, an unknown version, a letter, a number too big
    // for an int, a leading space and a missing value. The big number refuses the whole record,
    // whereas 200 above was merely clamped.
    for (const char* buruk : {"", "2|0|0|30|1|80|0|0|0", "3|0|0|30|1|80|0|0|0|0", "2|0|0|x|1|80|0|0|0|0",
                              "2|0|0|99999999999|1|80|0|0|0|0", "2|0|0| 30|1|80|0|0|0|0", "2|0|0||1|80|0|0|0|0"})
        EXPECT_FALSE(Setelan::DariTeks(buruk)) << buruk;
    // Extra fields at the end are accepted; too few are not.
    EXPECT_TRUE(Setelan::DariTeks("2|0|0|30|1|80|0|0|0|0|lebih"));
    EXPECT_EQ(ZupMenuGrafik::DariPreset(1).KeTeks(), "2|1|1|45|1|90|0|1|1|0");
    EXPECT_EQ(Setelan::DariTeks(ZupMenuGrafik::DariPreset(3).KeTeks()), ZupMenuGrafik::DariPreset(3));
}

TEST_F(MenuGrafikTest, TheScreenCeilingRoundsAndNeverGoesBelowSixty) {
    // 59.94 rounds to 60, and 50 is lifted to the lower limit of 60.
    for (auto [hz, batas] : std::vector<std::pair<float, int>>{{59.94f, 60}, {50, 60}, {90, 90}, {144, 144}}) {
        DeviceSettings d = Device::settings();
        d.screen.refreshRate = hz;
        Device::setSettings(d);
        EXPECT_EQ(ZupMenuGrafik::MaksFpsLayar(), batas) << hz;
    }
}

TEST_F(MenuGrafikTest, TheRecommendationFollowsTheTierThenTheStoredOneThenMemory) {
    tier(4);
    EXPECT_EQ(ZupMenuGrafik::PresetRekomendasi(), 2);
    EXPECT_EQ(std::string(ZupMenuGrafik::NamaPreset[2]), "Tajam");
    // Asking for the recommendation also stores the tier and the preset, which serve as fallback
    // when no scorer exists.
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupMenuGrafik::KUNCI_TIER, 0), 4);
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupMenuGrafik::KUNCI_REKOM, -1), 2);

    // The scorer, the cached tier and the stored tier must all be gone before the stored preset
    // counts. The 7 written here lies beyond the last preset and comes back as 3.
    destroyImmediate(&OptimasiKentang::Instance->gameObject());
    ZupMenuGrafik::_tierCache = -1;
    PreferenceStore::shared().deleteKey(ZupMenuGrafik::KUNCI_TIER);
    PreferenceStore::shared().setInt(ZupMenuGrafik::KUNCI_REKOM, 7);
    EXPECT_EQ(ZupMenuGrafik::PresetRekomendasi(), 3);
    // Without the stored preset only memory is left to decide, and 5999 MB gives preset 1.
    PreferenceStore::shared().deleteKey(ZupMenuGrafik::KUNCI_REKOM);
    phone(5999, "Uji", "Uji", 4, 2000);
    EXPECT_EQ(ZupMenuGrafik::PresetRekomendasi(), 1);
}

TEST_F(MenuGrafikTest, TheQualityLevelOfABase) {
    tier(4);
    EXPECT_EQ(ZupMenuGrafik::QualityIndex(2), 3) << "the recommended base takes the tier's level";
    EXPECT_EQ(ZupMenuGrafik::QualityIndex(3), 5);
    EXPECT_EQ(ZupMenuGrafik::QualityIndex(0), 0);
    EXPECT_EQ(ZupMenuGrafik::QualityIndex(1), 1);
    phone(3000, "Uji", "Uji", 4, 2000);
    EXPECT_EQ(ZupMenuGrafik::MipUntuk(0), 1);
    EXPECT_EQ(ZupMenuGrafik::MipUntuk(2), 0);
    // The same phone and base give 1 with this switch on and 2 with it off.
    ZupMenuGrafik::GRAFIK_AWAL_AKTIF = false;
    EXPECT_EQ(ZupMenuGrafik::MipUntuk(0), 2);
    EXPECT_FLOAT_EQ(ZupMenuGrafik::LodUntuk(2), 1.5f);
}

TEST_F(MenuGrafikTest, AutomaticStepsLowerResolutionThenEffectsThenShadows) {
    ZupMenuGrafik::Terapkan(ZupMenuGrafik::DariPreset(3));
    std::vector<std::string> langkah;
    // The loop relies on a false return once nothing may go lower. Resolution falls by 15 twice,
    // then effects go from 1 to 0, then shadows.
    while (ZupMenuGrafik::TurunSatuTingkat()) {
        const Setelan s = *ZupMenuGrafik::Dipakai();
        langkah.push_back(std::to_string(s.resolusi) + "/" + std::to_string(s.efek) + "/" + std::to_string(s.bayangan));
    }
    EXPECT_EQ(langkah, (std::vector<std::string>{"85/1/1", "70/1/1", "70/0/1", "70/0/0"}));

    ZupMenuGrafik::Init();
    // Preset 0 starts at resolution 80: the first step gives 65, and the second would give 50 but
    // stops at 60. Its effects and shadows are already 0, so a third step has nothing to take.
    ZupMenuGrafik::Simpan(ZupMenuGrafik::DariPreset(0));
    EXPECT_EQ(ZupMenuGrafik::_turunOtomatisKe, 0);
    ASSERT_TRUE(ZupMenuGrafik::TurunSatuTingkat());
    EXPECT_EQ(ZupMenuGrafik::Dipakai()->resolusi, 65);
    ASSERT_TRUE(ZupMenuGrafik::TurunSatuTingkat());
    EXPECT_EQ(ZupMenuGrafik::Dipakai()->resolusi, 60);
    EXPECT_FALSE(ZupMenuGrafik::TurunSatuTingkat());
    ZupMenuGrafik::Simpan(ZupMenuGrafik::DariPreset(0));
    EXPECT_EQ(ZupMenuGrafik::_turunOtomatisKe, 0) << "saving resets the count";
    EXPECT_EQ(Setelan::DariTeks(PreferenceStore::shared().getString(ZupMenuGrafik::KUNCI)), ZupMenuGrafik::DariPreset(0));
}

TEST_F(MenuGrafikTest, ApplyingSetsTheEngineAndASecondApplicationTouchesNothing) {
    phone(8192, "Uji", "Uji", 4, 2000);
    GameObject* matahari = GameObject::create("Matahari");
    Light* l = matahari->addComponent<Light>();
    // Three different values tell the stages apart: Soft is the light's own, None comes from the
    // choice, Hard is written in between. Putting everything back must find Soft again, not Hard.
    l->shadows = LightShadows::Soft;
    GameObject::create("ZupMenuGrafik_Penjaga")->addComponent<ZupMenuGrafikPenjaga>();
    Setelan s = ZupMenuGrafik::DariPreset(0);
    int berubah = 0;
    // Taken off at the end: a handler left behind would count into this test's gone stack.
    struct Dengar {
        EventToken token;
        ~Dengar() { ZupMenuGrafik::OnBerubah.remove(token); }
    } dengar{ZupMenuGrafik::OnBerubah.add([&] { ++berubah; })};
    ZupMenuGrafik::Terapkan(s);
    QualitySettings& q = RenderSystem::quality();
    EXPECT_EQ(QualityLevel::current(), 0);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(q.renderScale, 0.8f);
    EXPECT_FLOAT_EQ(q.lodBias, 0.7f);
    EXPECT_EQ(l->shadows, LightShadows::None);
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 60);
    EXPECT_EQ(ZupMenuGrafikPenjaga::Ini->_gaya, 1);
    EXPECT_EQ(berubah, 1);

    // The scene changes behind its back; the same choice again leaves all of it alone.
    l->shadows = LightShadows::Hard;
    // 99, 77 and style 3 differ from what the choice sets (30, 60 and 1), so writing any of them
    // again would show.
    FrameLoop::setTargetFrameRate(99);
    RemoteRenderOptimizer::CullDistance = 77;
    ZupMenuGrafikPenjaga::Ini->_gaya = 3;
    const int versi = ZupMenuGrafik::Versi;
    ZupMenuGrafik::Terapkan(s);
    EXPECT_EQ(l->shadows, LightShadows::Hard);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 99);
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 77);
    EXPECT_EQ(ZupMenuGrafikPenjaga::Ini->_gaya, 3);
    EXPECT_EQ(ZupMenuGrafik::Versi, versi);
    // The event fires on the repeat as well, although the version stays the same; a listener
    // cannot take it as proof of a change.
    EXPECT_EQ(berubah, 2);

    // Putting everything back.
    ZupMenuGrafik::BalikinSistemLama();
    EXPECT_FALSE(ZupMenuGrafik::PakaiSetelan());
    EXPECT_EQ(QualityLevel::current(), QualityLevel::kDefault);
    EXPECT_FLOAT_EQ(q.renderScale, 1.0f);
    EXPECT_EQ(l->shadows, LightShadows::Soft);
    EXPECT_EQ(RemoteRenderOptimizer::CullDistance, 120);
    EXPECT_EQ(FrameLoop::targetFrameRate(), -1);
}

TEST_F(MenuGrafikTest, EverySingleLoadGetsAGuardThatAppliesTwoFramesIn) {
    // Written as plain text under the key, so the choice can only come into use if it is read back
    // from the store.
    PreferenceStore::shared().setString(ZupMenuGrafik::KUNCI, "2|0|0|30|1|80|0|0|0|0");
    // The scene builds nothing itself, so the guard found below must have been added by the load.
    SceneManager::registerScene("Peta", [](Scene) {});
    SceneManager::loadScene("Peta");
    ASSERT_NE(ZupMenuGrafikPenjaga::Ini, nullptr);
    // Loading alone applies nothing yet; the three frames that follow cover the guard's wait of
    // two.
    EXPECT_FALSE(ZupMenuGrafik::PakaiSetelan());
    FrameLoop::runFrames(3, 0.02f);
    ASSERT_TRUE(ZupMenuGrafik::PakaiSetelan());
    EXPECT_EQ(FrameLoop::targetFrameRate(), 30);
    EXPECT_NE(log.find("[ZupMenuGrafik] terap dasar 0 fps 30"), std::string::npos) << log;

    // An additive load applies nothing.
    SceneManager::registerScene("Tambahan", [](Scene) {});
    // A marker that differs from the saved 30, so applying the choice again would overwrite it.
    FrameLoop::setTargetFrameRate(99);
    SceneManager::loadScene("Tambahan", LoadSceneMode::Additive);
    FrameLoop::runFrames(3, 0.02f);
    EXPECT_EQ(FrameLoop::targetFrameRate(), 99);
}

}  // namespace
}  // namespace zup::game::test

/*
 * Drives the settings screen, the button that opens it, the banners and the takeover of an older
 * panel through real UI objects found by their paths. A tap changes the screen's draft and starts
 * a preview; SIMPAN stores the draft, while X goes back to what was saved. Some effects come
 * later, such as the quality switch behind the curtain, the end of a toast or the hiding of the
 * button, so the tests let time pass with run before they look. The object paths and label texts
 * are therefore part of what these tests hold fixed.
 */
#include <vector>

#include "GraphicsFixture.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "game/graphics/ZupFilterBawaan.h"
#include "game/graphics/ZupMenuGrafikGantiPanel.h"
#include "game/graphics/ZupMenuGrafikPenjaga.h"
#include "game/graphics/ZupMenuGrafikTombol.h"
#include "game/graphics/ZupMenuGrafikUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using Setelan = ZupMenuGrafik::Setelan;
// Ends in a slash because cari joins the rest of the path directly to it.
constexpr const char* kPanel = "ZUP_MenuGrafikUI/Akar/Panel/";

/// Inactive objects too.
GameObject* obj(const std::string& jalur) { return SceneManager::activeScene().findPath(jalur); }

class LayarGrafikTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ZupMenuGrafik::Init();
        ZupMenuGrafik::FITUR_AKTIF = true;
        ZupMenuGrafik::mintaLadderHitungUlang = nullptr;
        ZupMenuGrafik::bayanganTerapkanUlang = nullptr;
        ZupMenuGrafik::bayanganAdaDiScene = nullptr;
        ZupFilterBawaan::reset();
        FrameLoop::setRealClockFollowsFrames(true);  // the banners and the button count real seconds
    }
    void TearDown() override {
        // The clock setting is global, so it has to be switched off again for the tests that
        // follow.
        FrameLoop::setRealClockFollowsFrames(false);
        ZupMenuGrafik::Init();
        GraphicsTest::TearDown();
    }
    /// A phone with this much memory and screen, recommended by memory alone.
    static void hp(int mb, float hz = 60) {
        phone(mb, "Adreno (TM) 640", "Qualcomm", 8, 2400);
        // Read after phone has set the device, so that only the refresh rate is changed on top of
        // it.
        DeviceSettings d = Device::settings();
        d.screen.refreshRate = hz;
        Device::setSettings(d);
    }
    // The reference returned stays in use after the screen is closed and opened again, as the
    // saving test does.
    static ZupMenuGrafikUI& buka() {
        ZupMenuGrafikUI::Buka();
        return *ZupMenuGrafikUI::Inst();
    }
    static GameObject* cari(const std::string& jalur) { return SceneManager::activeScene().findPath(kPanel + jalur); }
    static Text* label(const std::string& jalur) { return cari(jalur)->getComponentInChildren<Text>(); }
    // Fires the click handlers directly, without a pointer, so a curtain or banner lying over the
    // button does not stop the tap. The path must exist, as the result is used unchecked.
    static void tap(const std::string& jalur) { cari(jalur)->getComponent<Button>()->onClick().invoke(); }
    // Reads the selection from what the player sees: the first card whose background has the
    // colour of a chosen one. Changing that colour in the screen means changing it here too.
    static std::string kartuTerpilih() {
        for (const char* n : ZupMenuGrafik::NamaPreset)
            if (cari(std::string("Tombol_") + n)->getComponent<Image>()->color() == Color::fromColor32({43, 30, 18, 255}))
                return n;
        return "";
    }
};

TEST_F(LayarGrafikTest, ThePresetsLoadAsPublished) {
    struct Kasus {
        int preset;
        ZupMenuGrafikUI::Beban beban;
    };
    // At 120 Hz the screen's ceiling equals the highest frame rate a choice can hold, so it cannot
    // lower these numbers.
    hp(16000, 120);
    for (Kasus k : {Kasus{0, {30, 20, 22}}, Kasus{1, {56, 43, 44}}, Kasus{2, {75, 62, 61}}, Kasus{3, {91, 72, 70}}}) {
        const auto b = ZupMenuGrafikUI::HitungBeban(ZupMenuGrafik::DariPreset(k.preset));
        EXPECT_EQ(b.gpu, k.beban.gpu) << k.preset;
        EXPECT_EQ(b.panas, k.beban.panas) << k.preset;
        EXPECT_EQ(b.baterai, k.beban.baterai) << k.preset;
    }
    // Whole gigabytes, with a half going to the even neighbour: 5632 MB is 5.5 and gives 6, 2560
    // MB is 2.5 and gives 2. 300 MB would round to 0 and is lifted to 1.
    for (auto [mb, gb] : {std::pair{5632, 6}, std::pair{2560, 2}, std::pair{300, 1}, std::pair{4096, 4}})
        EXPECT_EQ(ZupMenuGrafikUI::RamGB(mb), gb) << mb;
}

TEST_F(LayarGrafikTest, FrameRatesAboveTheScreenAreLockedOnlyOnASlowScreen) {
    hp(5000, 60);
    ZupMenuGrafikUI& ui = buka();
    EXPECT_EQ(label("Baris_FPS/Tombol_90")->text(), "90 *");
    EXPECT_EQ(label("Baris_FPS/Tombol_120")->text(), "120 *");
    EXPECT_EQ(label("Baris_FPS/Tombol_120")->color(), ZupTemaUI::Redup(Color::fromColor32({163, 173, 187, 255})));
    EXPECT_EQ(label("Baris_FPS/Tombol_60")->text(), "60");
    const Setelan sebelum = *ui._draft;
    // A locked button still takes the tap, but only to answer with a toast; the draft and the
    // changed flag must stay as they were.
    tap("Baris_FPS/Tombol_90");
    EXPECT_EQ(*ui._draft, sebelum);
    EXPECT_FALSE(ui._berubah);
    EXPECT_EQ(count("toast: Layar HP kamu belum dukung FPS segini"), 1);
    EXPECT_TRUE(obj("ZUP_MenuGrafikToast"));
}

TEST_F(LayarGrafikTest, OnAFastScreenNothingIsLocked) {
    hp(5000, 120);
    buka();
    for (const char* f : {"30", "45", "60", "90", "120"}) EXPECT_EQ(label(std::string("Baris_FPS/Tombol_") + f)->text(), f);
    // 120 equals the screen's ceiling and is not above it, so it is free to choose.
    tap("Baris_FPS/Tombol_120");
    EXPECT_EQ(ZupMenuGrafikUI::Inst()->_draft->fps, 120);
}

TEST_F(LayarGrafikTest, AnOptionMakesTheChoiceCustomAndACardKeepsTheTick) {
    hp(5000);
    ZupMenuGrafikUI& ui = buka();
    // Nothing is saved yet, so the draft opens on the recommendation, which is Seimbang for 5000
    // MB.
    EXPECT_EQ(kartuTerpilih(), "Seimbang");
    tap("Baris_Efek cahaya/Tombol_Penuh");
    EXPECT_EQ(ui._draft->efek, 2);
    EXPECT_EQ(kartuTerpilih(), "Custom");
    // The tick belongs to the draft, not to a card: choosing Hemat replaces the other options but
    // must carry it over.
    ui.FlipAuto();
    tap("Tombol_Hemat");
    EXPECT_EQ(kartuTerpilih(), "Hemat");
    EXPECT_TRUE(ui._draft->autoTurun);
    EXPECT_TRUE(cari("Tombol_Auto/Centang")->activeSelf());
}

TEST_F(LayarGrafikTest, CardsAboveTheRecommendationWarnAndSoDoTheirLoads) {
    hp(5000);  // "Seimbang" recommended
    ZupMenuGrafikUI& ui = buka();
    EXPECT_TRUE(cari("Tombol_Seimbang/Badge")->activeSelf());
    EXPECT_FALSE(cari("Tombol_Hemat/Badge")->activeSelf());
    // Seimbang is preset 1 here, so presets 2 and 3 lie above it and share the warning tag, while
    // Hemat below keeps a tag of its own.
    EXPECT_EQ(cari("Tombol_Tajam/Tag")->getComponent<Text>()->text(), "bisa panas");
    EXPECT_EQ(cari("Tombol_Ultra/Tag")->getComponent<Text>()->text(), "bisa panas");
    EXPECT_EQ(cari("Tombol_Hemat/Tag")->getComponent<Text>()->text(), "baterai awet");
    EXPECT_EQ(ui._teksPeringatan, "");
    // 5000 MB is about 4.88 GB and shows as 5.
    EXPECT_EQ(ui._teksInfo, "Rekomendasi HP kamu: SEIMBANG   |   RAM 5 GB");
    tap("Tombol_Tajam");
    EXPECT_EQ(ui._teksPeringatan, "Di atas rekomendasi HP kamu: bisa panas, boros baterai atau ngelag.");
}

TEST_F(LayarGrafikTest, ASmallPhoneIsWarnedOfMemoryAndHighShadowsOfTheMap) {
    hp(3000);  // "Hemat" recommended
    ZupMenuGrafikUI& ui = buka();
    tap("Tombol_Seimbang");
    // Searched for rather than compared whole, because the warning can hold several sentences at
    // once.
    EXPECT_NE(ui._teksPeringatan.find("RAM HP kamu kecil: bisa keluar sendiri."), std::string::npos) << ui._teksPeringatan;
    tap("Baris_Bayangan/Tombol_Tinggi");
    const std::string w = ui._teksPeringatan;
    // The shadow option makes the choice custom, yet the memory sentence stays, and it has to come
    // first.
    EXPECT_LT(w.find("RAM HP kamu kecil"), w.find("\nBayangan bangunan berlaku penuh setelah pindah map.")) << w;
    EXPECT_EQ(ui._teksInfo, "Rekomendasi HP kamu: HEMAT   |   RAM 3 GB");
}

TEST_F(LayarGrafikTest, QuickTapsMakeOneQualitySwitchAfterTheLastBehindTheCurtain) {
    hp(3000, 120);
    // Puts the engine on the lowest level first, so that the later switch to the level of Ultra is
    // a visible change.
    ZupMenuGrafik::Terapkan(ZupMenuGrafik::DariPreset(0));
    const int awal = QualityLevel::current();
    ZupMenuGrafikUI& ui = buka();
    tap("Tombol_Ultra");
    run(0.2f, 0.05f);
    tap("Tombol_Tajam");
    run(0.2f, 0.05f);
    tap("Tombol_Ultra");
    EXPECT_EQ(QualityLevel::current(), awal) << "never on the tap itself";
    // Each tap starts the wait afresh. By now 0.8 s have passed since the first tap but only 0.4 s
    // since the last, and nothing has switched. At 0.6 s the curtain is up, and by 1.1 s the
    // single switch is done and the curtain gone.
    run(0.4f, 0.05f);
    EXPECT_EQ(ui._jumlahGantiQuality, 0);
    run(0.2f, 0.05f);
    EXPECT_TRUE(obj("ZUP_MenuGrafikUI/Tirai")->activeSelf());
    run(0.5f, 0.05f);
    EXPECT_EQ(ui._jumlahGantiQuality, 1);
    EXPECT_EQ(QualityLevel::current(), ZupMenuGrafik::QualityIndex(3));
    EXPECT_FALSE(obj("ZUP_MenuGrafikUI/Tirai")->activeSelf());
}

TEST_F(LayarGrafikTest, ClosingAPreviewRestoresTheSavedChoiceAndFilter) {
    hp(3000, 120);
    Setelan disimpan = ZupMenuGrafik::DariPreset(0);
    ZupMenuGrafik::Simpan(disimpan);
    ZupFilterBawaan::Simpan(true, "SEPIA");
    ZupMenuGrafikUI& ui = buka();
    EXPECT_EQ(ui._opsiFilter[static_cast<size_t>(ui._filterIdx)], "SEPIA");
    tap("Tombol_Ultra");
    tap("Baris_Filter warna/Tombol_>");
    // The preview already changes the filter in use, so closing has something to undo.
    EXPECT_EQ(ZupFilterBawaan::NamaFilter(), "HANGAT");
    // No time has passed since the tap on Ultra, so its quality switch is still waiting when the
    // screen closes. It must not leave the engine on that level afterwards.
    tap("Tombol_X");
    EXPECT_FALSE(ZupMenuGrafikUI::Terbuka());
    run(0.5f, 0.05f);
    EXPECT_EQ(*ZupMenuGrafik::Dipakai(), disimpan);
    EXPECT_EQ(QualityLevel::current(), ZupMenuGrafik::QualityIndex(0));
    EXPECT_EQ(ZupFilterBawaan::NamaFilter(), "SEPIA");
    EXPECT_EQ(ZupMenuGrafik::Tersimpan(), disimpan);
}

TEST_F(LayarGrafikTest, TheFilterRowWrapsAtBothEnds) {
    hp(5000);
    ZupFilterBawaan::Simpan(false, "PERANG");
    ZupMenuGrafikUI& ui = buka();
    // Entry 0 stands for no filter, so the last index is also the number of real filters, shown
    // after the slash.
    const int akhir = static_cast<int>(ui._opsiFilter.size()) - 1;
    EXPECT_EQ(label("Baris_Filter warna/Tombol_Nama")->text(), "MATI   0/" + std::to_string(akhir));
    // One step back from entry 0 lands on the last filter, and one step forward from there returns
    // to 0.
    tap("Baris_Filter warna/Tombol_<");
    EXPECT_EQ(ui._filterIdx, akhir);
    tap("Baris_Filter warna/Tombol_>");
    EXPECT_EQ(ui._filterIdx, 0);
    // Reset does not go back to the saved state, which was off, but to the built-in filter at
    // place 7.
    ui.Reset();
    EXPECT_EQ(label("Baris_Filter warna/Tombol_Nama")->text(), "PERANG  (bawaan)   7/" + std::to_string(akhir));
}

TEST_F(LayarGrafikTest, SavingStoresTheRecordAndAfterAnAutomaticStepTheSavedChoiceShows) {
    hp(5000, 60);
    ZupMenuGrafikUI& ui = buka();
    tap("Tombol_Hemat");
    tap("Baris_Bayangan/Tombol_Tinggi");
    tap("Tombol_SIMPAN");
    run(0.5f, 0.05f);
    // Preset 4 marks a custom choice, while base 0 still remembers that it began as Hemat. The
    // shadow value 2 is what the second tap changed.
    EXPECT_EQ(PreferenceStore::shared().getString(ZupMenuGrafik::KUNCI), "2|4|0|30|1|80|2|0|0|0");
    EXPECT_EQ(count("toast: Setelan grafik disimpan"), 1);
    EXPECT_FALSE(ZupMenuGrafikUI::Terbuka());

    // Lowers the choice in use but not the stored record, so the two now differ and the screen has
    // to show the stored one.
    ASSERT_TRUE(ZupMenuGrafik::TurunSatuTingkat());
    const int terap = count("[ZupMenuGrafik] terap dasar");
    buka();
    EXPECT_EQ(ui._draft->KeTeks(), "2|4|0|30|1|80|2|0|0|0");
    EXPECT_EQ(count("[ZupMenuGrafik] terap dasar"), terap) << "opening applies nothing";
}

// --- The button --------------------------------------------------------------------------

class TombolGrafikTest : public LayarGrafikTest {
protected:
    // The button hangs under the guard, which acts two frames after a load; three frames are
    // enough for it to appear.
    static void muat(const std::string& scene) {
        SceneManager::registerScene(scene, [](Scene) {});
        SceneManager::loadScene(scene);
        FrameLoop::runFrames(3, 0.02f);
    }
};

TEST_F(TombolGrafikTest, OnlyRidingScenesGetOneButton) {
    hp(5000);
    muat("SCENEBARU");
    EXPECT_EQ(obj("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik"), nullptr);
    muat("InGameMabarBandung");
    ASSERT_TRUE(obj("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol"));
    // A second call on the same guard must not add another button. The count includes inactive
    // objects, so a hidden duplicate would be found as well.
    ZupMenuGrafikTombol::PasangKalauGameplay(ZupMenuGrafikPenjaga::Ini);
    EXPECT_EQ(ZupMenuGrafikPenjaga::Ini->getComponentsInChildren<ZupMenuGrafikTombol>(true).size(), 1u);
    EXPECT_EQ(obj("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol/Teks")->getComponent<Text>()->text(), "GRAFIK");
}

TEST_F(TombolGrafikTest, TheButtonStepsAsideForTheScreenAndTheCameraModes) {
    hp(5000);
    muat("SCENEGAMEPLAY");
    // The pointer is kept for the whole test: the button is only switched off and on, not
    // destroyed and made again.
    GameObject* tombol = obj("ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol");
    ASSERT_TRUE(tombol);
    tombol->getComponent<Button>()->onClick().invoke();
    EXPECT_TRUE(ZupMenuGrafikUI::Terbuka());
    // The button follows on a timer in real seconds, so every change gets 0.6 s before the check.
    run(0.6f);
    EXPECT_FALSE(tombol->activeSelf());
    ZupMenuGrafikUI::Tutup();
    run(0.6f);
    EXPECT_TRUE(tombol->activeSelf());
    CinematicCam::OnCinematicModeChanged().raise(true);
    run(0.6f);
    EXPECT_FALSE(tombol->activeSelf());
    CinematicCam::OnCinematicModeChanged().raise(false);
    run(0.6f);
    EXPECT_TRUE(tombol->activeSelf());
}

// --- Banners and the older panel ---------------------------------------------------------

TEST_F(LayarGrafikTest, TheWarningKeepsToTheMiddleAndASecondReplacesTheFirst) {
    // The modification screen's balance panel ends 376 units left of the centre and its item
    // list starts 307 right of it, under a top bar down to 345 above it: the box stays between.
    for (const char* pesan : {"satu baris", "satu\ndua\ntiga"}) {
        ZupMenuGrafikUI::Peringatan(pesan, 3);
        RectTransform& rt = RectTransform::of(*obj("ZUP_Peringatan/Peringatan"));
        // The box is centred, so half its width is its reach to each side: 300 stays clear of both
        // 376 and 307. The upper edge is the anchor plus half the height, and 340 keeps it under
        // the bar at 345.
        EXPECT_LE(rt.sizeDelta().x / 2, 300) << pesan;
        EXPECT_LE(rt.anchoredPosition().y + rt.sizeDelta().y / 2, 340) << pesan;
        EXPECT_TRUE(obj("ZUP_Peringatan/Peringatan/Teks")->getComponent<Text>()->autoSize()) << pesan;
    }
    EXPECT_EQ(findObjectsOfType<Canvas>().size(), 1u) << "the second replaced the first";
    ZupMenuGrafikUI::Toast("a");
    ZupMenuGrafikUI::Toast("b");
    // Two toasts in one spot would lie on each other: the newer takes the older's place.
    EXPECT_EQ(findObjectsOfType<Canvas>().size(), 2u) << "one toast at a time";
    EXPECT_EQ(obj("ZUP_MenuGrafikToast/Toast/Teks")->getComponent<Text>()->text(), "b");
    // The warning was asked to last 3 s. After 2.7 s only the toast has gone, and after 3.2 s the
    // warning has gone too.
    run(2.7f);
    EXPECT_EQ(obj("ZUP_MenuGrafikToast"), nullptr);
    EXPECT_TRUE(obj("ZUP_Peringatan"));
    run(0.5f);
    EXPECT_EQ(obj("ZUP_Peringatan"), nullptr);
    ZupMenuGrafikUI::Peringatan("", 3);
    ZupMenuGrafikUI::Toast("");
    EXPECT_TRUE(findObjectsOfType<Canvas>().empty());
}

TEST_F(LayarGrafikTest, AnOlderPanelOpensTheScreenInsteadAndSwitchesOff) {
    hp(5000);
    Canvas* c = ui::kanvas("HUD", 0);
    for (const char* induk : {"Kiri", "Kanan"}) {
        RectTransform* rt = RectTransform::create(induk, &c->transform());
        // Both panels start inactive, as an unopened panel would, so the replacement has to find
        // inactive objects. They share a name under different parents, and the log line must count
        // both.
        RectTransform::create("Panel_Grafik", &rt->transform())->gameObject().setActive(false);
    }
    ZupMenuGrafikUI::GantiPanelLama(SceneManager::activeScene());
    EXPECT_EQ(count("[ZupMenuGrafik] Panel_Grafik lama diganti menu GRAFIK baru (2) di scene "), 1) << log;
    // Running it again on the same scene must find nothing new, or a panel would be taken over
    // twice.
    ZupMenuGrafikUI::GantiPanelLama(SceneManager::activeScene());
    EXPECT_EQ(count("Panel_Grafik lama diganti"), 1);

    GameObject* lama = obj("HUD/Kiri/Panel_Grafik");
    // Stands for whatever used to open the old panel. The new screen opens at once, while the old
    // panel stays active for a moment; alpha 0 keeps it from being seen until it is switched off.
    lama->setActive(true);
    EXPECT_TRUE(ZupMenuGrafikUI::Terbuka());
    EXPECT_FLOAT_EQ(lama->getComponent<CanvasGroup>()->alpha(), 0);
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_FALSE(lama->activeSelf());
    // Switching the old panel off must not close the new screen with it.
    EXPECT_TRUE(ZupMenuGrafikUI::Terbuka());
}

}  // namespace
}  // namespace zup::game::test

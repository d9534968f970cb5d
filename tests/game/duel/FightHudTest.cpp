// The brawl's screen side on one client's fighters: the combo counter and its rising sound, the
// special meter's colours, label and pulse, the buttons and meter leaving with the brawl room, the
// world bar of an untouched fighter, and the toasts stacking in their fallback container.
#include "PetarungUji.h"

#include "game/duel/FightBodyTag.h"
#include "game/duel/FightCombo.h"
#include "game/duel/FightHUD.h"
#include "game/duel/FightReward.h"
#include "game/netsync/CanvasNicknameStats.h"
#include "game/netsync/ZupNametagGaya.h"
#include "game/online/PlayerListUI.h"
#include "game/shell/ShellUi.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// Puts the brawl's widgets on one overlay canvas and drives them by hand: a test hangs a widget on
// kanvas_, fills its fields, calls its awake and then lets time pass with jalan. petarung adds a
// fighter for the widget to read, combo a counter with its toast template in place. The template
// made in setup is one inactive card that the toasts are copied from.
class LayarTawuran : public PetarungUji {
protected:
    void SetUp() override {
        siapkan("zup-layar-tawuran");
        kanvas_ = ui::kanvas("FightHUD", 40);
        templat_ = ui::kotak(kanvas_->transform(), "TemplatToast", {0.5f, 1}, {0.5f, 1});
        templat_->gameObject().addComponent<Image>();
        templat_->gameObject().addComponent<CanvasGroup>();
        ui::teks(templat_->transform(), "Teks", {0, 0}, {1, 1}, "", 30, Color{1, 1, 1, 1});
        templat_->gameObject().setActive(false);
    }
    void TearDown() override {
        // Both pointers are static, so they would carry this test's objects into the next one.
        FightCombo::SharedTemplate = nullptr;
        FightCombo::SharedParent = nullptr;
        PetarungUji::TearDown();
    }
    FightController& petarung(int pemilik) {
        // The id and the place come from the number of views so far: with none the fighter gets
        // 1000 at x 0, with one 1001 at x 2, so no two share an id or a spot.
        GameObject& go = badan(1000 + int(views_.size()), pemilik, {float(views_.size()) * 2, 0, 0}, 0);
        go.addComponent<FightHealth>();
        // With the shield on, a client that has no first-seen time stored would start out
        // invincible.
        go.addComponent<FightReward>()->enableNewbieShield = false;
        auto* fc = go.addComponent<FightController>();
        jalan(kDt);
        return *fc;
    }
    FightCombo& combo() {
        auto* c = kanvas_->gameObject().addComponent<FightCombo>();
        c->toastTemplate = &templat_->gameObject();
        // awake comes after the template is set, so it already finds the field filled.
        c->awake();
        return *c;
    }

    Canvas* kanvas_ = nullptr;
    RectTransform* templat_ = nullptr;
};

TEST_F(LayarTawuran, TheComboShowsFromTheSecondHitWithinTwoAndAHalfSecondsAndItsSoundRisesToTwice) {
    FightCombo& c = combo();
    c.AddHit();
    EXPECT_EQ(c.combo(), 1);
    EXPECT_EQ(c.label(), nullptr) << "one hit shows nothing";
    // 2.4 s stays just inside the window, so the next hit continues the count. The 2.6 s further
    // down go past it, and the count must drop by itself, without another hit to trigger it.
    jalan(2.4f);
    c.AddHit();
    ASSERT_NE(c.label(), nullptr);
    EXPECT_EQ(c.label()->text(), "COMBO x2!");
    jalan(2.6f);
    EXPECT_EQ(c.combo(), 0) << "the gap ends it";
    EXPECT_EQ(c.label(), nullptr);
    c.AddHit();
    EXPECT_EQ(c.combo(), 1);

    // The sound's pitch for the count: 0.06 up per hit, 2 at most from the eighteenth on.
    c.ResetCombo();
    // The source and the clip arrive only now; the hits above ran with neither, so the counter has
    // to work without sound.
    c.sfxSource = kanvas_->gameObject().addComponent<AudioSourceComponent>();
    c.comboSfx = AudioClip::create("combo", std::vector<float>(220, 0.1f), 1, 22050);
    // The pitch is 1 + 0.06 × (count − 1): hit 10 gives 1.54, hit 17 gives 1.96, and hit 18 would
    // give 2.02 and is held at 2.
    const std::map<int, float> nada = {{2, 1.06f}, {10, 1.54f}, {17, 1.96f}, {18, 2}, {25, 2}};
    for (int i = 1; i <= 25; ++i) {
        c.AddHit();
        // A tenth of a second between hits is far inside the window, so the count runs through to
        // 25.
        jalan(0.1f);
        if (nada.count(i)) EXPECT_NEAR(c.sfxSource->pitch(), nada.at(i), 1e-4f) << "hit " << i;
    }
    EXPECT_EQ(c.label()->text(), "COMBO x25!");
}

TEST_F(LayarTawuran, AFullMeterTurnsGoldShowsReadyAndPulsesAndTheSpecialTurnsItBackAtOnce) {
    FightController& saya = petarung(kSaya);
    // Nothing hands a fighter to the bar, so the test first makes sure that the local one is the
    // fighter whose meter it sets.
    ASSERT_EQ(FightController::Local.get(), &saya);
    Image* akar = ui::gambar(kanvas_->transform(), "BarSpesial", {0, 0}, {0.2f, 0.05f}, Color{0, 0, 0, 0.7f});
    Image* isi = ui::gambar(akar->transform(), "Isi", {0, 0}, {1, 1}, Color{1, 1, 1, 1});
    GameObject* siap = GameObject::create("Siap", &akar->transform());
    auto* bar = akar->gameObject().addComponent<FightSpecialBar>();
    bar->barRoot = &akar->gameObject();
    // One image serves as both fill and colour target, so the amount and the colour are read from
    // the same object below.
    bar->fillImage = isi;
    bar->colorTarget = isi;
    bar->readyLabel = siap;
    bar->pulseTarget = &akar->transform();
    bar->awake();

    saya.setSpecialMeter(60);
    jalan(kDt);
    // The fill is the meter over 100, so 60 gives 0.6.
    EXPECT_FLOAT_EQ(isi->fillAmount(), 0.6f);
    EXPECT_EQ(isi->color(), bar->colorCharging);
    EXPECT_FALSE(siap->activeSelf());
    EXPECT_EQ(akar->transform().localScale(), Vector3(1, 1, 1));

    saya.setSpecialMeter(100);
    // Both start outside the range of the pulse, so the first frame replaces them.
    float kecil = 9, besar = 0;
    // A single frame could catch the pulse anywhere in its swing, so the extremes are gathered
    // over 50 frames.
    for (int i = 0; i < 50; ++i) {
        jalan(kDt);
        kecil = std::min(kecil, akar->transform().localScale().x);
        besar = std::max(besar, akar->transform().localScale().x);
    }
    EXPECT_EQ(isi->color(), bar->colorReady);
    EXPECT_TRUE(siap->activeSelf());
    EXPECT_GT(besar, 1.1f);
    EXPECT_LT(kecil, 0.9f);
    // Together with the check above 1.1 this pins the peak: the swing gets near 1.12 but not past
    // it, apart from rounding.
    EXPECT_LE(besar, 1.12f + 1e-4f);

    saya.InputSpecial();
    jalan(kDt);
    EXPECT_EQ(isi->color(), bar->colorCharging);
    EXPECT_FALSE(siap->activeSelf());
    // The scale must be back at exactly 1, not left wherever the pulse stood when the meter
    // emptied.
    EXPECT_EQ(akar->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(isi->fillAmount(), 0);
}

TEST_F(LayarTawuran, TheButtonsAndTheMeterGoInTheFrameTheFighterCanNoLongerFight) {
    petarung(kSaya);
    auto* tombol = kanvas_->gameObject().addComponent<FightMobileButtons>();
    GameObject* panel = GameObject::create("PanelTombol", &kanvas_->transform());
    // The panel starts hidden, so finding it active later shows that the buttons component opened
    // it.
    panel->setActive(false);
    tombol->buttonPanel = panel;
    Image* akar = ui::gambar(kanvas_->transform(), "BarSpesial", {0, 0}, {0.2f, 0.05f}, Color{0, 0, 0, 0.7f});
    auto* bar = akar->gameObject().addComponent<FightSpecialBar>();
    bar->barRoot = &akar->gameObject();
    bar->awake();
    // The test adds no group of its own; it expects one on the bar's root after awake. The bar
    // leaves by alpha and raycast blocking, and its root is the very object that carries the
    // component.
    CanvasGroup* cg = akar->gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(cg, nullptr);
    jalan(0.1f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(cg->alpha(), 1);
    EXPECT_TRUE(cg->blocksRaycasts());

    // Knocked out, the fighter gets the knock-out panel: the buttons go until he is up again.
    FightController* fc = FightController::Local.get();
    ASSERT_NE(fc, nullptr);
    fc->health->IsKO = true;
    // Exactly one frame runs here, not a stretch of time, so a reaction that comes a frame late
    // fails.
    FrameLoop::runFrames(1, kDt);
    EXPECT_FALSE(panel->activeSelf());
    fc->health->IsKO = false;
    FrameLoop::runFrames(1, kDt);
    EXPECT_TRUE(panel->activeSelf());

    // The room changes to a calm one: both leave in the next frame.
    room_.name = "tenang";
    // The name and the properties both go, so neither can still mark the room as one for fighting.
    room_.customProperties.clear();
    FrameLoop::runFrames(1, kDt);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(cg->alpha(), 0);
    EXPECT_FALSE(cg->blocksRaycasts());
    EXPECT_LE(tombol->pencarian(), 1) << "the fighter was found once and kept";
}

TEST_F(LayarTawuran, AnUntouchedFighterOutOfFightModeShowsNoWorldBarUntilItsFirstDamage) {
    FightController& lawan = petarung(kLawan);
    RectTransform* rt = ui::kotak(lawan.transform(), "FightWorldBar", {0, 0}, {1, 1});
    Image* latar = ui::gambar(rt->transform(), "Bar", {0, 0}, {1, 1}, Color{0, 0, 0, 1});
    Image* isi = ui::gambar(latar->transform(), "Isi", {0, 0}, {1, 1}, Color{1, 0, 0, 1});
    auto* bar = rt->gameObject().addComponent<FightWorldBar>();
    bar->barRoot = &latar->gameObject();
    bar->hpFillImage = isi;
    bar->alwaysShow = false;
    jalan(kDt);
    EXPECT_FALSE(bar->tampil());
    FightHealth& h = *lawan.health;
    // The handler is called directly with the fighter's owner as sender, carrying 91 HP. No frame
    // runs before the checks, so the bar has to appear and fill to 0.91 on the health change
    // itself.
    h.RPC_SyncHP({NetValue(int32_t(91)), NetValue(false), NetValue(Vector3{})}, NetMessageInfo{kLawan, 0, h.ViewId()});
    EXPECT_TRUE(bar->tampil());
    EXPECT_FLOAT_EQ(isi->fillAmount(), 0.91f);
}

TEST_F(LayarTawuran, ToastsStackUnderTheTopEdgeOfTheirOwnCanvasForThreeAndAHalfSecondsEach) {
    // Only the template is shared and no parent, which sends the toasts to the fallback container.
    FightCombo::SharedTemplate = &templat_->gameObject();
    FightCombo::ShowToast("🥊 KO menang! +Rp 500,000", false);
    jalan(1);
    FightCombo::ShowToast("❌ Uang ga cukup — lobby dalam 5 detik...", true);
    FightCombo::ShowToast("💚 Bangkit lagi!", false);
    Transform& cont = FightCombo::FallbackParent();
    EXPECT_EQ(cont.gameObject().name(), "cont");
    ASSERT_NE(cont.parent(), nullptr);
    EXPECT_EQ(cont.parent()->gameObject().name(), "FightToastCanvas");
    EXPECT_EQ(cont.parent()->gameObject().getComponent<Canvas>()->sortingOrder(), 999);
    EXPECT_EQ(RectTransform::find(cont.gameObject())->anchoredPosition(), Vector2(0, -140));
    ASSERT_EQ(cont.childCount(), 3u);
    // The second toast was shown with true, so it alone has the kBahaya colour.
    const Color warna[] = {FightCombo::kBiasa, FightCombo::kBahaya, FightCombo::kBiasa};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cont.getChild(i)->gameObject().getComponent<Image>()->color(), warna[i]) << i;
        EXPECT_TRUE(cont.getChild(i)->gameObject().activeSelf());
    }
    EXPECT_EQ(cont.getChild(2)->gameObject().getComponentInChildren<Text>()->text(), "💚 Bangkit lagi!");
    // The first toast is now 3.6 s old and gone, the other two only 2.6 s. One more second brings
    // those to 3.6 s as well.
    jalan(2.6f);
    EXPECT_EQ(cont.childCount(), 2u) << "the first went after 3.5 s";
    jalan(1);
    EXPECT_EQ(cont.childCount(), 0u);
}

// In a room the messages go to the player list's notification stack: the knock-out's message
// stands under the combo counter, not over it.
TEST_F(LayarTawuran, TheKnockOutMessageStacksUnderTheComboInTheRoomsNotificationList) {
    PlayerListUI* daftar = PlayerListUI::BangunDiMap();
    ASSERT_NE(daftar, nullptr);
    ASSERT_NE(daftar->notifContainer.get(), nullptr);
    auto* c = kanvas_->gameObject().addComponent<FightCombo>();
    // The counter's own card is used here, not the fixture's plain one, because its height is
    // measured below.
    c->toastTemplate = &FightCombo::BuatTemplat(kanvas_->transform());
    c->awake();
    // Twelve hits must leave a single card whose text is updated: with the knock-out's message the
    // container holds two children, not thirteen.
    for (int i = 0; i < 12; ++i) c->AddHit();
    FightCombo::ShowToast("🥊 KO menang! +Rp 500,000", false);
    // The layout has to be worked out before the corners are read, since no frame has run since
    // the cards were added.
    Canvas::forceUpdateCanvases();
    Transform& wadah = *daftar->notifContainer.get();
    ASSERT_EQ(wadah.childCount(), 2u);
    const auto kotak = [&](size_t i) { return RectTransform::of(wadah.getChild(i)->gameObject()).worldCorners(); };
    // Corner 0 is the lower left and corner 1 the upper left, so their difference in y is the
    // card's height.
    const auto combo = kotak(0), ko = kotak(1);
    EXPECT_EQ(wadah.getChild(0)->gameObject().getComponentInChildren<Text>()->text(), "COMBO x12!");
    EXPECT_GT(combo[1].y - combo[0].y, 30.0f) << "the card keeps its height";
    EXPECT_LE(ko[1].y, combo[0].y + 0.01f) << "the knock-out's card lies below the combo's";
}

// The tag hangs over the head wherever the body is (standing, or lying two metres off after a
// knock-down), and the health bar stands clear above the name plate, away from the ID line under it.
TEST_F(LayarTawuran, TheNameTagAndHealthBarFollowTheBodyAndTheBarStandsAboveTheNamePlate) {
    GameObject& w = badan(1000, kSaya, {5, 0, 5}, 0);
    Transform* kepala = &GameObject::create("mixamorig:Head", &w.transform())->transform();
    Transform* tag = &CanvasNicknameStats::Pasang(w.transform(), 2.15f)->transform();
    Transform* bar = &RectTransform::create("FightWorldBar", &w.transform())->transform();
    // The bar starts at 1.92, lower than the 2.15 given to the tag, so the last check can pass
    // only if the body tag component moves it up.
    bar->setLocalPosition({0, 1.92f, 0});
    w.addComponent<FightBodyTag>();
    // Half heights in metres, because positions are centres: the bar is 12 units at 0.008, so
    // 0.096 high and 0.048 to its edge.
    const float setengahPlat = ZupNametagGaya::TinggiPlat * 2.4f / 2, setengahBar = 12 * 0.008f / 2;
    // Only the head bone moves while the root stays put; a tag tied to the root would be almost
    // two metres off in the second case.
    const struct {
        const char* nama;
        Vector3 kepala;
    } kasus[] = {{"standing", {0, 1.65f, 0}}, {"lying after a knock-down", {0.4f, 0.15f, 1.95f}}};
    for (const auto& k : kasus) {
        kepala->setLocalPosition(k.kepala);
        jalan(kDt);
        const Vector3 h = kepala->position();
        EXPECT_NEAR(tag->position().x, h.x, 0.01f) << k.nama;
        EXPECT_NEAR(tag->position().z, h.z, 0.01f) << k.nama;
        EXPECT_GT(tag->position().y, h.y + 0.3f) << k.nama;
        EXPECT_LT(tag->position().y, h.y + 0.7f) << k.nama;
        EXPECT_NEAR(bar->position().x, h.x, 0.01f) << k.nama;
        // This compares the bar's lower edge with the plate's upper edge, so the two may not even
        // overlap.
        EXPECT_GT(bar->position().y - setengahBar, tag->position().y + setengahPlat) << k.nama << ": above the plate";
    }
}

}  // namespace
}  // namespace zup::game::test

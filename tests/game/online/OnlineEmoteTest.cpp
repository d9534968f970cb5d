// The dances on the shipped figure: two copies of one character joined by a wire that carries
// the owner's calls (the sender's own copy runs them at once), the cooldown, the one-shots and
// moving, the late dance clips, the owner-only guard, the name tag and the menu.
#include <gtest/gtest.h>

#include <map>

#include "game/online/EmoteController.h"
#include "game/online/EmoteNameTag.h"
#include "game/online/EmoteUI.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupPaket.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// The frame step every wait is counted in: 50 frames make one second, so a wait of 0.14 s is 7
// frames.
constexpr float kDt = 0.02f;
const char* const kLoli = "1_Loli God Dance";
const char* const kConan = "06_ConanDance";

/// A character's view on one client: the owner's copy sends to the other copy over the wire.
class KabelView : public BikeNetView {
public:
    // False is the other client's copy; berdua() sets it only on the owner's view.
    bool mine = false;
    int owner = 1;
    KabelView* lawan = nullptr;  ///< the other client's copy
    std::vector<std::string> terkirim;
    int viewId() const override { return 1001; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return owner; }
    // Delivery happens inside the call, so a test may check the other copy right after the owner's
    // call without running a frame. The name is recorded even when no other copy is wired. The
    // owner's own copy gets nothing from here.
    void sendToOthers(const std::string& method, const NetArray& args) override {
        terkirim.push_back(method);
        if (lawan) lawan->deliverCall(method, args, NetMessageInfo{owner, 0, viewId()});
    }
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

class Joget : public ::testing::Test {
protected:
    // The statics outlive a test, so they are put back before any character exists. Tests may
    // therefore compare the refusal count with plain numbers such as 1 or 2. The figure template
    // is registered here because karakter() spawns from it.
    void SetUp() override {
        startGameTest("zup-joget");
        Resources::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        ZupPaket::reset();
        AnimationResources::install();
        TestFigure::registerTemplate();
        PenjagaRPC::reset();
        PenjagaRPC::Aktif = true;
        EmoteController::LocalInstance = nullptr;
        EmoteUI::Instance = nullptr;
        // The search climbs from the object to its root, so a child such as a menu under a
        // character finds that character's view. With no view on the way the result is null, and
        // that is how a character counts as offline here.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            for (const Transform* t = &go.transform(); t; t = t->parent()) {
                const auto it = views_.find(t->gameObject().instanceId());
                if (it != views_.end()) return it->second;
            }
            return nullptr;
        });
        playEmptyScene("UjiJoget");
    }
    void TearDown() override {
        FrameLoop::reset();
        // The lookup holds this fixture by pointer, so it must be gone before the fixture is
        // destroyed.
        BikeNetView::setLookup(nullptr);
        Resources::reset();
    }

    /// A character with its emote controller; with a view when one is given.
    EmoteController& karakter(KabelView* v = nullptr, Vector3 di = {}) {
        // The view is entered under the figure's id before the controller is added, so the
        // controller can find it from its first moment. The one frame afterwards lets its start-up
        // work run before a test uses it.
        GameObject* f = TestFigure::spawn(di);
        EXPECT_NE(f, nullptr);
        if (v) views_[f->instanceId()] = v;
        auto* e = f->addComponent<EmoteController>();
        jalan(kDt);
        return *e;
    }
    /// The owner's copy here and its copy on another client, wired together.
    void berdua() {
        // The wire runs one way: only the owner's view has a partner, and the other copy keeps
        // mine as false. Both views name actor 1 as controller, so calls from the owner's view
        // pass the sender check on the copy.
        milik_.mine = true;
        milik_.lawan = &salinan_;
        a_ = &karakter(&milik_);
        b_ = &karakter(&salinan_, {3, 0, 0});
    }
    // The half rounds to the nearest frame, so 0.7 s becomes 35 frames despite float error. At
    // least one frame runs: jalan(0) still advances by 0.02 s.
    static void jalan(float detik) { FrameLoop::runFrames(std::max(1, int(detik / kDt + 0.5f)), kDt); }
    /// Moves the character at this velocity for a while.
    static void gerak(EmoteController& e, Vector3 v, float detik) {
        for (int i = 0; i < int(detik / kDt + 0.5f); ++i) {
            e.transform().setPosition(e.transform().position() + v * kDt);
            FrameLoop::runFrames(1, kDt);
        }
    }
    // Weight of the layer the emotes play on: 1 while a dance shows, 0 once it has faded out or
    // when nothing was played.
    static float bobot(const EmoteController& e) { return e._animator->layerWeight(e._emoteLayerIndex); }
    static int hitung(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

    // Keyed by the instance id of the figure's root object. The map does not own the views; they
    // are the members below or belong to the test.
    std::map<int, BikeNetView*> views_;
    KabelView milik_, salinan_;
    EmoteController *a_ = nullptr, *b_ = nullptr;
};

// The taps fall at 0, 0.6 and 1.1 s against a cooldown of 1 s: the first starts the dance, the
// second is ignored and the third stops it.
TEST_F(Joget, ASecondTapWithinTheCooldownIsIgnoredThenStopsEveryCopyAndAnotherDanceSwitchesDirectly) {
    berdua();
    // The copy was made second and still did not take over the local instance, because its view is
    // not the local player's.
    EXPECT_EQ(EmoteController::LocalInstance.get(), a_);
    LogCapture log;
    a_->ToggleEmote(kLoli);
    EXPECT_TRUE(log.contains("[EmoteController] ▶ '1_Loli God Dance' | layer[6]='Emote'"));
    EXPECT_TRUE(a_->IsEmoting);
    EXPECT_EQ(b_->CurrentEmote, kLoli);
    EXPECT_FLOAT_EQ(b_->cooldownTersisa(), 0) << "only the owner's copy runs the cooldown";

    jalan(0.6f);
    a_->ToggleEmote(kLoli);
    EXPECT_TRUE(a_->IsEmoting);
    EXPECT_TRUE(b_->IsEmoting);
    jalan(0.5f);
    a_->ToggleEmote(kLoli);
    EXPECT_FALSE(a_->IsEmoting);
    EXPECT_FALSE(b_->IsEmoting);
    jalan(0.4f);
    EXPECT_FLOAT_EQ(bobot(*b_), 0) << "the layer fades out on every copy";

    // Another dance after the cooldown goes straight over the first, with no stop between.
    a_->ToggleEmote(kLoli);
    jalan(1.1f);
    // Earlier calls are dropped from the record, so the comparison below sees only what the switch
    // sends: one start and no stop before it.
    milik_.terkirim.clear();
    a_->ToggleEmote(kConan);
    EXPECT_EQ(milik_.terkirim, std::vector<std::string>{"RPC_Emote"});
    EXPECT_EQ(a_->CurrentEmote, kConan);
    EXPECT_EQ(b_->CurrentEmote, kConan);
}

TEST_F(Joget, AOneShotStopsAfterItsClipOrAfterSevenTenthsWhenTheClipIsUnknown) {
    struct Kasus {
        const char* emote;
        float selesai;  // seconds
    };
    // The dance has no loaded clip to measure, so the 0.7 s fallback applies; Tendang has a clip
    // of 1 s. Each is checked on both sides of its end: 0.6 and 0.74 s for the dance, 0.9 and 1.04
    // s for Tendang.
    for (const Kasus k : {Kasus{kLoli, 0.7f}, Kasus{"Tendang", 1.0f}}) {
        EmoteController& e = karakter();
        e.PlayEmoteOnce(k.emote);
        EXPECT_TRUE(e.oneShot()) << k.emote;
        jalan(k.selesai - 0.1f);
        EXPECT_TRUE(e.IsEmoting) << k.emote;
        jalan(0.14f);
        EXPECT_FALSE(e.IsEmoting) << k.emote;
        destroy(&e.gameObject());
        // A frame lets the destruction finish, so the next case starts without the old character.
        jalan(kDt);
    }
    EmoteController& e = karakter();
    EXPECT_FLOAT_EQ(e.GetClipLength("Tendang"), 1.0f);
    // A negative length means the name is unknown; a real clip of length zero could not be told
    // apart otherwise.
    EXPECT_FLOAT_EQ(e.GetClipLength("Tidak Ada"), -1);
}

// Only horizontal speed counts, along either axis: 0.38 and 0.39 keep the dance, 2 ends it, and a
// fall at 9 leaves it alone. A one-shot also ignores movement for a short time after its start.
TEST_F(Joget, MovingStopsAnEmoteButNotAOneShotInItsGraceNorSlowWalkingNorAFall) {
    struct Kasus {
        const char* nama;
        bool oneShot;
        float tunggu;  // before moving
        Vector3 laju;
        bool tetap;
    };
    const Kasus kasus[] = {
        {"running in the grace", true, 0, {3, 0, 0}, true},
        {"running after the grace", true, 0.34f, {3, 0, 0}, false},
        {"walking at 0.38", false, 0, {0.38f, 0, 0}, true},
        {"walking at 0.39 sideways", false, 0, {0, 0, 0.39f}, true},
        {"falling straight down", false, 0, {0, -9, 0}, true},
        {"running", false, 0, {0, 0, 2}, false},
    };
    for (const Kasus& k : kasus) {
        EmoteController& e = karakter();
        if (k.oneShot) e.PlayEmoteOnce("Tendang", 5);
        else e.PlayEmote(kLoli);
        // A wait of 0 still runs one frame, so the first case moves from 0.02 to 0.12 s and stays
        // in the grace. The second moves from 0.34 to 0.44 s, past it.
        jalan(k.tunggu);
        // One-shots move for only 0.1 s, because a longer run would leave the grace in the first
        // case. Both end well before Tendang's own 1 s, so only the movement can have stopped
        // them.
        gerak(e, k.laju, k.oneShot ? 0.1f : 0.5f);
        EXPECT_EQ(e.IsEmoting, k.tetap) << k.nama;
        destroy(&e.gameObject());
        jalan(kDt);
    }
}

TEST_F(Joget, AStateTheLayerLacksWarnsAndPlaysNothingButTheCooldownRuns) {
    EmoteController& e = karakter();
    LogCapture log;
    e.PlayEmote("Tidak Ada");
    EXPECT_TRUE(log.contains("[EmoteController] State 'Tidak Ada' ga ada di layer 'Emote' — di-skip (anim belum ditambahin?)."));
    EXPECT_FALSE(e.IsEmoting);
    // The refused name has used up the cooldown in full, which is why the valid dance right after
    // it is turned down too.
    EXPECT_FLOAT_EQ(e.cooldownTersisa(), 1);
    e.PlayEmote(kLoli);
    EXPECT_FALSE(e.IsEmoting) << "still cooling down";
    // 51 frames, just past the 1 s cooldown.
    jalan(1.02f);
    e.PlayEmote(kLoli);
    EXPECT_TRUE(e.IsEmoting);
}

TEST_F(Joget, TheFirstPlayLoadsTheDanceAStopDuringTheLoadLeavesItInstalledAndTheNextPlayIsImmediate) {
    EmoteController& e = karakter();
    ASSERT_TRUE(e.aoc());
    EXPECT_EQ(e.aoc()->name(), "ZupFigureAnimator (dance lazy)");
    // The override controller keys a dance by this prefix and the dance's file name; the real clip
    // is installed under that key when it has loaded.
    const std::string lazy = std::string("Lazy_") + kLoli;
    e.PlayEmote(kLoli);
    // The emote counts as playing from the call on, while its clip is still on the way. Other code
    // must not take IsEmoting as proof that the clip is there.
    EXPECT_TRUE(e.IsEmoting);
    EXPECT_FALSE(e.danceTerpasang(lazy)) << "loads asynchronously";
    // Stopping does not cancel the load. When the clip arrives it is installed, but the layer must
    // stay at weight 0 because nobody is dancing any more.
    e.StopEmote();
    jalan(0.3f);
    EXPECT_TRUE(e.danceTerpasang(lazy));
    EXPECT_FLOAT_EQ(bobot(e), 0) << "installed, not played";
    ASSERT_TRUE(e.aoc()->overrideFor(lazy));
    EXPECT_EQ(e.aoc()->overrideFor(lazy)->name(), kLoli);
    // With the 0.3 s above this passes the 1 s cooldown, so the next play is accepted.
    jalan(1.0f);
    e.PlayEmote(kLoli);
    EXPECT_FLOAT_EQ(bobot(e), 1) << "plays within the call";

    // A dance whose clip is missing still counts as playing, with a warning.
    EmoteController& f = karakter();
    // Switches off the gradual load, so the clip is looked up inside PlayEmote and the checks need
    // no frame. The file name differs from the state name in one character, ver. for ver_, and the
    // override key is built from the file name.
    f._muatDanceBertahap = false;
    EXPECT_EQ(EmoteController::NamaFileDance("7_Mother and Children (light dance ver_)"),
              "7_Mother and Children (light dance ver.)");
    f.PlayEmote("7_Mother and Children (light dance ver_)");
    EXPECT_TRUE(f.danceTerpasang("Lazy_7_Mother and Children (light dance ver.)")) << "loaded within the call";
    EXPECT_FLOAT_EQ(bobot(f), 1);
}

TEST_F(Joget, TendangOverADanceEndsItAfterItsOwnLength) {
    EmoteController& e = karakter();
    e.PlayEmote(kLoli);
    jalan(1.1f);
    e.PlayEmoteOnce("Tendang");
    EXPECT_EQ(e.CurrentEmote, "Tendang");
    // Tendang lasts 1 s, so 1.06 s is three frames past its end. The second wait then shows that
    // the dance it replaced stays off.
    jalan(1.06f);
    EXPECT_FALSE(e.IsEmoting);
    jalan(1.0f);
    EXPECT_FALSE(e.IsEmoting) << "the dance does not resume";
    // A dance started while a one-shot runs keeps playing past the one-shot's end.
    e.PlayEmoteOnce("Tendang");
    jalan(1.02f);
    e.PlayEmote(kConan);
    // If the one-shot's end still acted on whatever is playing, it would clear the new dance
    // within this half second.
    jalan(0.5f);
    EXPECT_EQ(e.CurrentEmote, kConan);
}

TEST_F(Joget, OnlyTheCharactersOwnerChangesItsCopies) {
    berdua();
    // Another player (actor 2) sends for the character of actor 1: refused, nothing changes.
    salinan_.deliverCall("RPC_Emote", {NetValue(std::string(kLoli))}, NetMessageInfo{2, 0, 1001});
    EXPECT_FALSE(b_->IsEmoting);
    // SetUp resets the counter, so this is the one refusal of this test so far. The call is handed
    // straight to the copy with actor 2 as the sender, while the view names actor 1 as controller.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 1);
    a_->PlayEmote(kLoli);
    ASSERT_TRUE(b_->IsEmoting);
    salinan_.deliverCall("RPC_StopEmote", {}, NetMessageInfo{2, 0, 1001});
    EXPECT_TRUE(b_->IsEmoting);
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 2);
    // The owner's stop and a non-text name.
    salinan_.deliverCall("RPC_Emote", {NetValue(5)}, NetMessageInfo{1, 0, 1001});
    // A number in place of the name is ignored even from the owner, and the running dance goes on.
    EXPECT_EQ(b_->CurrentEmote, kLoli);
    salinan_.deliverCall("RPC_StopEmote", {}, NetMessageInfo{1, 0, 1001});
    EXPECT_FALSE(b_->IsEmoting);
    // The other copy never starts, counts or watches: it is not the local player's.
    EXPECT_FALSE(b_->IsLocalPlayer());
    EXPECT_TRUE(b_->IsOnline());
}

// A flooding owner: five emote calls of a kind within 5 s are taken, the rest refused with a
// counted line each; a huge, broken name reaches the log cut and clean.
TEST_F(Joget, AnOwnersEmoteFloodIsCutToFiveInFiveSecondsAndAHugeNameIsLoggedShort) {
    berdua();
    double t = 50;
    // The guard's clock is replaced and stands still at 50 s, so all eight calls below fall into
    // one window however long the test takes.
    PenjagaRPC::kait().waktu = [&t] { return t; };
    // The explicit length 2 keeps the zero byte; without it the text would end there. The last
    // byte is not valid UTF-8.
    const std::string nama = std::string(100000, 'x') + std::string("\0\xFF", 2);
    LogCapture log;
    for (int i = 0; i < 8; ++i) salinan_.deliverCall("RPC_Emote", {NetValue(nama)}, NetMessageInfo{1, 0, 1001});
    // Eight calls less the five that are taken. The refused ones never reach the controller, so
    // the missing-state warning below appears five times and not eight.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 3);
    size_t terpanjang = 0;
    int tidakAda = 0;
    for (const LogLine& l : log.lines()) {
        terpanjang = std::max(terpanjang, l.text.size());
        if (l.text.find("ga ada di layer") != std::string::npos) ++tidakAda;
        EXPECT_EQ(l.text.find('\0'), std::string::npos);
    }
    EXPECT_EQ(tidakAda, 5);
    EXPECT_LT(terpanjang, 300u) << "the name is logged cut";
    EXPECT_TRUE(log.contains("[PenjagaRPC] 🛡️ RPC_Emote ditolak: aktor #1 kirim > 5 / 5 dtk"));
    // Another kind has its own count; once the first calls are past 5 s the owner is heard again.
    salinan_.deliverCall("RPC_StopEmote", {}, NetMessageInfo{1, 0, 1001});
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 3);
    // Moves the clock from 50 to 55.1 s, so the five calls at 50 s are outside the 5 s window.
    t += 5.1;
    salinan_.deliverCall("RPC_Emote", {NetValue(std::string(kLoli))}, NetMessageInfo{1, 0, 1001});
    EXPECT_TRUE(b_->IsEmoting);
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 3);
    // The clock hook refers to the local t, so it has to be removed before the test returns.
    PenjagaRPC::kait() = {};
}

// An inactive object cannot run routines, so the load and the fade have to finish inside the call.
// Both are checked without running a frame after the call; a routine started anyway would show up
// as the warning looked for at the end.
TEST_F(Joget, AHiddenCopyFollowsItsOwnersCallsWithoutRoutines) {
    berdua();
    b_->gameObject().setActive(false);  // its owner rides
    LogCapture log;
    a_->PlayEmote(kLoli);
    EXPECT_TRUE(b_->IsEmoting);
    EXPECT_TRUE(b_->danceTerpasang(std::string("Lazy_") + kLoli)) << "loaded within the call";
    jalan(1.02f);
    a_->StopEmote();
    EXPECT_FALSE(b_->IsEmoting);
    EXPECT_FLOAT_EQ(bobot(*b_), 0);
    EXPECT_FALSE(log.contains("cannot start a routine"));
}

TEST_F(Joget, OfflineTheSameTapsGiveTheSameResultsWithNoCalls) {
    // No view is registered for this figure, so it is offline and counts as the local player's
    // own.
    EmoteController& e = karakter();
    EXPECT_FALSE(e.IsOnline());
    EXPECT_TRUE(e.IsLocalPlayer());
    EXPECT_EQ(EmoteController::LocalInstance.get(), &e);
    e.ToggleEmote(kLoli);
    EXPECT_TRUE(e.IsEmoting);
    jalan(1.02f);
    e.ToggleEmote(kLoli);
    EXPECT_FALSE(e.IsEmoting);
    destroy(&e.gameObject());
    jalan(kDt);
    // The static reference empties when its character is destroyed, so users of it must test it
    // first.
    EXPECT_FALSE(EmoteController::LocalInstance);
}

// A space goes before a capital that follows something other than a capital: aB becomes a B, ABC
// stays whole, and the S after the underscore gets one too. Digits and the underscore are kept.
TEST(JogetTag, CleanNameSpacesWordsAtCapitals) {
    const std::pair<const char*, const char*> kasus[] = {
        {"ConanDance", "Conan Dance"}, {"", ""}, {"Tendang", "Tendang"}, {"ABC", "ABC"},
        {"08_ShikanokoDanceChallenge", "08_ Shikanoko Dance Challenge"}, {"aB", "a B"}};
    for (const auto& [masuk, keluar] : kasus) EXPECT_EQ(EmoteNameTag::CleanName(masuk), keluar) << masuk;
}

TEST_F(Joget, ANameTagIsOnePerOwnerReusedFadedAndNotFadedOutTwice) {
    GameObject* owner = GameObject::create("Pemain");
    EmoteNameTag::Hide(owner);  // no tag: nothing
    EmoteNameTag::Show(nullptr, "x");
    EXPECT_EQ(EmoteNameTag::TagOf(owner), nullptr);
    EmoteNameTag::Show(owner, "ConanDance");
    EmoteNameTag* tag = EmoteNameTag::TagOf(owner);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->gameObject().name(), "EmoteTag_Pemain");
    // The tag is a root object of its own, named after its owner, and not a child of it.
    EXPECT_EQ(tag->transform().parent(), nullptr);
    jalan(0.3f);
    EXPECT_FLOAT_EQ(tag->group()->alpha(), 1);
    // The owner stands at the origin, so this is the tag's height above it once the fade-in is
    // over.
    EXPECT_NEAR(tag->transform().position().y, 2.4f, 1e-4f);
    EmoteNameTag::Show(owner, "Tendang");
    EXPECT_EQ(EmoteNameTag::TagOf(owner), tag);
    EXPECT_EQ(tag->label()->text(), "Tendang");
    EmoteNameTag::Hide(owner);
    jalan(0.4f);
    EXPECT_FLOAT_EQ(tag->group()->alpha(), 0);
    // The alpha is set by hand to a value no finished fade leaves. A second fade-out would pull it
    // down to 0, so finding 0.5 later proves that Hide did nothing.
    tag->group()->setAlpha(0.5f);
    EmoteNameTag::Hide(owner);
    jalan(0.4f);
    EXPECT_FLOAT_EQ(tag->group()->alpha(), 0.5f) << "a hidden tag is not faded again";
}

class JogetMenu : public Joget {
protected:
    // The object stays inactive while the list, container and template are filled in, because the
    // menu reads them when it wakes. Adding the component to an active object would start it with
    // these fields unset.
    EmoteUI& menu(std::vector<EmoteUI::EmoteEntry> daftar = EmoteUI::DaftarBawaan(), GameObject* templat = nullptr) {
        GameObject* go = GameObject::create("EmoteMenu");
        go->setActive(false);
        RectTransform* isi = RectTransform::create("Isi", &go->transform());
        auto* m = go->addComponent<EmoteUI>();
        m->emoteList = std::move(daftar);
        m->buttonContainer = &isi->transform();
        m->buttonTemplate = templat;
        go->setActive(true);
        jalan(kDt);
        return *m;
    }
    static Color warna(const EmoteUI::BtnItem& i) { return i.bg->color(); }
};

TEST_F(JogetMenu, TheHighlightFollowsTheLocalDanceAndATapWithoutAControllerOnlyLogs) {
    EmoteUI& m = menu();
    ASSERT_EQ(m.items().size(), 8u);
    EXPECT_EQ(m.items()[0].btn->gameObject().name(), "Btn_1_Loli God Dance");
    EXPECT_EQ(m.items()[4].btn->gameObject().getComponentInChildren<Text>()->text(), "Conan Dance");
    {
        LogCapture log;
        m.items()[0].btn->onClick().invoke();
        EXPECT_TRUE(log.contains("[EmoteUI] Klik '1_Loli God Dance' | Local=NULL"));
    }
    // The character appears after the menu was built; the tap looks up the local controller when
    // it happens, so the same button now works.
    EmoteController& e = karakter();
    m.items()[0].btn->onClick().invoke();
    EXPECT_TRUE(e.IsEmoting);
    EXPECT_EQ(m.currentEmote(), kLoli);
    EXPECT_EQ(warna(m.items()[0]), m.colorActive);
    // The colour is held in two places, the background image and the button's own colour block,
    // and both must change together.
    EXPECT_EQ(m.items()[0].btn->colors().normalColor, m.colorActive);
    EXPECT_EQ(warna(m.items()[1]), m.colorNormal);
    // Waits out the 1 s cooldown, or the next tap would be ignored and the highlight would not
    // move.
    jalan(1.02f);
    m.items()[1].btn->onClick().invoke();
    EXPECT_EQ(warna(m.items()[0]), m.colorNormal);
    EXPECT_EQ(warna(m.items()[1]), m.colorActive);
    jalan(1.02f);
    m.items()[1].btn->onClick().invoke();
    EXPECT_FALSE(e.IsEmoting);
    for (const auto& i : m.items()) EXPECT_EQ(warna(i), m.colorNormal);
    const ColorBlock c = m.warnaTombol(m.colorNormal);
    EXPECT_FLOAT_EQ(c.highlightedColor.r, 0.25f);
    EXPECT_EQ(c.pressedColor, m.colorPressed);
}

TEST_F(JogetMenu, EntriesTemplatesAndTheRebuild) {
    // An empty state name makes no button; an empty label shows the state name.
    EmoteUI& m = menu({{"", "Kosong", nullptr}, {"Tendang", "", nullptr}});
    ASSERT_EQ(m.items().size(), 1u);
    EXPECT_EQ(m.items()[0].btn->gameObject().getComponentInChildren<Text>()->text(), "Tendang");
    destroy(&m.gameObject());
    jalan(kDt);

    // A template without a text or a background: no label, not recoloured.
    GameObject* templat = GameObject::create("Templat");
    RectTransform::create("Tombol", &templat->transform())->gameObject().addComponent<Button>();
    // The template is switched off as a scene object would be; the button made from it must still
    // be found.
    templat->setActive(false);
    EmoteUI& t = menu({{kLoli, "Loli", nullptr}}, templat);
    ASSERT_EQ(t.items().size(), 1u);
    EXPECT_TRUE(t.items()[0].btn);
    EXPECT_FALSE(t.items()[0].bg);
    t.RefreshUI(kLoli);  // no background: nothing to recolour, no crash
    EXPECT_EQ(t.items()[0].btn->colors().normalColor, t.colorActive);

    // The rebuild clears the container, also what the menu did not make.
    Transform* isi = t.buttonContainer.get();
    RectTransform::create("Asing", isi);
    t.BuildButtons();
    // Removed children go away at the end of a frame, so the count is right only after one has
    // run.
    jalan(kDt);
    ASSERT_EQ(isi->childCount(), 1u);
    EXPECT_EQ(isi->getChild(0)->gameObject().name(), "Templat");
    EXPECT_EQ(isi->find("Asing"), nullptr);
}

TEST_F(JogetMenu, ASecondMenuAndAMenuUnderAnotherPlayersCharacterRemoveThemselves) {
    EmoteUI& m = menu();
    // The second menu destroys itself, so this reference must not be read once the frame below has
    // run.
    EmoteUI& kedua = menu();
    jalan(kDt);
    EXPECT_EQ(EmoteUI::Instance.get(), &m);
    (void)kedua;
    EXPECT_EQ(GameObject::find("EmoteMenu"), &m.gameObject());
    GameObject* f = TestFigure::spawn();  // another player's character
    // This view is not the local player's. The menu finds it by climbing to its parent figure and
    // removes itself for that reason, not because a first menu exists alone.
    views_[f->instanceId()] = &salinan_;
    GameObject* u = GameObject::create("MenuDiKarakter", &f->transform());
    u->addComponent<EmoteUI>();
    jalan(kDt);
    EXPECT_EQ(GameObject::find("MenuDiKarakter"), nullptr);
}

}  // namespace
}  // namespace zup::game::test

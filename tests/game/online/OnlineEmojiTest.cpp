// Emoji reactions: the picture's curves and life, the face it sets, what is sent and what a
// receiver takes (only the owner's calls, creator-only numbers only from creators, four at once),
// the HUD panel's cooldown and creator buttons; the chat controls' scene guard.
#include "OnlineLoop.h"
#include "game/online/DetektorAktifChat.h"
#include "game/online/EmojiHUDPanel.h"
#include "game/online/EmojiReactionSystem.h"
#include "game/online/PenjagaRPC.h"
#include "game/pose/EkspresiWajah.h"
#include "game/ride/BikeNetView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {
namespace {

// The character's view: owned by actor 2, the local one or not, recording what it sends.
class ViewKarakter : public BikeNetView {
public:
    // False by default, so the character counts as another player's copy; a test that wants it to
    // be the local player's sets this before calling karakter().
    bool mine = false;
    // The reaction numbers sent, in order, so a test can tell "nothing went out" from "sent but
    // not shown".
    std::vector<int> dikirim;
    int viewId() const override { return 2001; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return 2; }
    int ownerActor() const override { return 2; }
    std::string ownerNickname() const override { return "PEMILIK"; }
    // Records instead of sending. Calls by other names are ignored, and the first argument must
    // hold an integer because it is dereferenced unchecked.
    void sendToOthers(const std::string& m, const NetArray& a) override {
        if (m == EmojiReactionSystem::RPC) dikirim.push_back(*a.at(0).asInt());
    }
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Fixture for the character tests. karakter() builds the player with its face and reaction system,
// gambar() reads back the pictures on show and dari() makes up the sender of a call. Receiver
// tests hand calls straight to the view with deliverCall, so they need no second client.
class Emoji : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        PenjagaRPC::reset();
        PenjagaRPC::Aktif = true;
        // The hooks are static and outlive a test. Without clearing them a creator hook set by one
        // test would let creator-only numbers through in the next.
        EmojiReactionSystem::kait() = {};
        EkspresiWajah::FITUR_AKTIF = true;
        playEmptyScene("UjiEmoji");
    }
    void TearDown() override {
        // The lookup captures the address of a view that is a local of the test body, already
        // destroyed when TearDown runs. It is dropped first, before the base class takes down the
        // rest.
        BikeNetView::setLookup(nullptr);
        EmojiReactionSystem::kait() = {};
        OnlineLoop::TearDown();
    }
    /// A character with its reaction canvas; with a view when `view` is given.
    EmojiReactionSystem& karakter(ViewKarakter* view = nullptr) {
        GameObject* go = GameObject::create("Pemain");
        wajah = go->addComponent<EkspresiWajah>();
        // Installed before PasangDi, so the view can already be found when the reaction system is
        // set up. Objects other than this character get no view.
        if (view) BikeNetView::setLookup([go, view](const GameObject& g) -> BikeNetView* { return &g == go ? view : nullptr; });
        EmojiReactionSystem* e = EmojiReactionSystem::PasangDi(*go);
        jalan(0.04f);
        return *e;
    }
    /// Into the room JALANAN, which the friend made.
    void diRoom() {
        temanBikin("app-1", "JALANAN");
        masukRoom("JALANAN", "AKU");
    }
    // The pictures on show, in child order. They are recognised by the object name "Emoji_Anim",
    // so renaming them in the reaction system would make each count here zero.
    static std::vector<RectTransform*> gambar(EmojiReactionSystem& e) {
        std::vector<RectTransform*> out;
        for (size_t i = 0; i < e.transform().childCount(); ++i)
            if (Transform* c = e.transform().getChild(i); c->gameObject().name() == "Emoji_Anim")
                out.push_back(RectTransform::find(c->gameObject()));
        return out;
    }
    // The first value is the calling actor, which the receiver compares with owner 2; 2001 repeats
    // the view's own id.
    static NetMessageInfo dari(int aktor) { return NetMessageInfo{aktor, 0, 2001}; }
    EkspresiWajah* wajah = nullptr;
};

// The columns are progress through the life, distance risen, size and opacity. The rise fits 3p² -
// 2p³: at 0.8 that is 1.92 - 1.024 = 0.896. Size climbs to 1.1 at 0.15, then falls to 0.85 at 0.5,
// so halfway, at 0.325, it is 0.975. Opacity stays 1 until 0.6 and reaches 0 at 1, giving 0.5 at
// 0.8. The row at 1.2 checks that progress past the end is clamped.
TEST(EmojiKurva, TheReactionRisesSmoothlySwellsThenSettlesAndFadesOverItsLastTwoFifths) {
    EmojiReactionSystem e;
    struct Kasus {
        float p, gerak, skala, alpha;
    } kasus[] = {{0, 0, 0, 1},          {0.075f, 0.0163f, 0.55f, 1}, {0.15f, 0.0607f, 1.1f, 1}, {0.325f, 0.2482f, 0.975f, 1},
                 {0.5f, 0.5f, 0.85f, 1}, {0.8f, 0.896f, 0.85f, 0.5f}, {1, 1, 0.85f, 0},        {1.2f, 1, 0.85f, 0}};
    for (const Kasus& k : kasus) {
        EXPECT_NEAR(EmojiReactionSystem::Gerak(k.p), k.gerak, 1e-3f) << k.p;
        EXPECT_NEAR(e.Skala(k.p), k.skala, 1e-3f) << k.p;
        EXPECT_NEAR(EmojiReactionSystem::Alpha(k.p), k.alpha, 1e-3f) << k.p;
    }
}

// A known word in the name wins over the number, whatever its case: "emoji_0_cry" with 5 gives
// Eks_Nangis. "x" matches no word, so those rows show the number alone deciding, up to 10; 11
// gives no expression.
TEST(EmojiWajah, TheExpressionFollowsThePicturesNameElseItsNumber) {
    const std::pair<std::pair<const char*, int>, const char*> kasus[] = {
        {{"emoji_0_cry", 5}, "Eks_Nangis"},   {{"Scared_Big", 0}, "Eks_Takut"}, {{"HEART", 0}, "Eks_Cinta"},
        {{"emoji_2_laugh", 0}, "Eks_Ketawa"}, {{"sad", 0}, "Eks_Sedih"},        {{"surprise", 0}, "Eks_Kaget"},
        {{"smile", 0}, "Eks_Senyum"},         {{"mad", 0}, "Eks_Marah"},        {{"emojipack_21", 0}, "Eks_Ketawa"},
        {{"emojipack_12", 0}, "Eks_Kedip"},   {{"emojipack_11", 0}, "Eks_Senyum"}, {{"x", 1}, "Eks_Takut"},
        {{"x", 7}, "Eks_Takut"},              {{"x", 8}, "Eks_Ketawa"},          {{"x", 9}, "Eks_Kedip"},
        {{"x", 10}, "Eks_Senyum"},            {{"x", 11}, ""},                   {{"", -1}, ""}};
    for (const auto& [masuk, hasil] : kasus)
        EXPECT_EQ(EkspresiWajah::Pilih(masuk.first, masuk.second), hasil) << masuk.first << " " << masuk.second;
    // The bundled pictures, in their order, give the faces of their numbers.
    const auto g = EmojiReactionSystem::GambarBawaan();
    ASSERT_EQ(g.size(), 11u);
    // Name and number must agree for each bundled picture, so reordering the pictures or renaming
    // one can break this even though Pilih itself is unchanged.
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(g[i]) << i;
        EXPECT_EQ(EkspresiWajah::Pilih(g[i]->name(), i), EkspresiWajah::Pilih("", i)) << g[i]->name();
    }
}

TEST_F(Emoji, OfflineAReactionShowsHereRisesAndEndsAfterItsLifeWhileTheFaceReacts) {
    EmojiReactionSystem& e = karakter();
    // Without a view there is no owner to ask, so the character is taken as the local player's.
    EXPECT_EQ(EmojiReactionSystem::LocalInstance.get(), &e) << "no view: the local player's";
    e.KirimEmoji(2);
    auto g = gambar(e);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0]->sizeDelta(), Vector2(80, 80));
    EXPECT_FALSE(g[0]->gameObject().getComponent<Image>()->raycastTarget());
    EXPECT_EQ(wajah->Sekarang(), "Eks_Ketawa");
    // Half of the 2 s life: the height should be 80 + 120 * 0.5 = 140. The sideways bound uses
    // progress 0.55 rather than 0.5, which leaves room for a frame of overshoot.
    jalan(1.0f);
    const Vector3 p = g[0]->transform().localPosition();
    EXPECT_NEAR(p.y, 80 + 120 * EmojiReactionSystem::Gerak(0.5f), 3);
    EXPECT_LE(std::abs(p.x), 30 * EmojiReactionSystem::Gerak(0.55f));
    jalan(1.1f);
    EXPECT_TRUE(gambar(e).empty());
    // 2.6 s after the send. The face outlasts the picture, which is why the two ends are checked
    // apart.
    jalan(0.5f);
    EXPECT_EQ(wajah->Sekarang(), "") << "the face's 2.5 s are over";
}

TEST_F(Emoji, NumbersOutOfRangeEmptySlotsAndCreatorOnlyOnesSendOrShowNothing) {
    diRoom();
    ViewKarakter view;
    // Set before karakter(), since LocalInstance is checked right after the system is installed.
    view.mine = true;
    EmojiReactionSystem& e = karakter(&view);
    EXPECT_EQ(EmojiReactionSystem::LocalInstance.get(), &e) << "an own view";
    e.emojiSprites[4] = nullptr;
    e.creatorOnlyIndices = {6};
    LogCapture log;
    // With eleven pictures the valid numbers are 0 to 10, so -1 and 11 sit just outside either
    // end.
    e.KirimEmoji(-1);
    e.KirimEmoji(11);
    EXPECT_TRUE(view.dikirim.empty());
    e.KirimEmoji(6);
    EXPECT_TRUE(log.contains("[Emoji] Index 6 khusus creator — skip."));
    EXPECT_TRUE(view.dikirim.empty());
    e.KirimEmoji(4);
    EXPECT_EQ(view.dikirim, std::vector<int>{4}) << "an empty slot still goes out";
    EXPECT_TRUE(gambar(e).empty());
    EXPECT_EQ(wajah->Sekarang(), "") << "and plays no expression";
    // The hook is asked at the time of sending: the same number 6 that was refused above now goes
    // out, with no need to rebuild the character.
    EmojiReactionSystem::kait().kreatorLokal = [] { return true; };
    e.KirimEmoji(6);
    EXPECT_EQ(view.dikirim, (std::vector<int>{4, 6}));
    // One picture, not two: number 4 was sent but had nothing to draw.
    EXPECT_EQ(gambar(e).size(), 1u);
}

TEST_F(Emoji, AReceiverTakesOnlyTheOwnersCallsAndCreatorOnlyNumbersOnlyFromACreator) {
    diRoom();
    ViewKarakter view;
    EmojiReactionSystem& e = karakter(&view);
    EXPECT_NE(EmojiReactionSystem::LocalInstance.get(), &e) << "another player's copy";
    e.creatorOnlyIndices = {6};
    LogCapture log;
    // Number 1 is open to everyone, so the sender's actor is the only reason for this refusal.
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(1))}, dari(3));
    EXPECT_TRUE(gambar(e).empty()) << "actor 3 does not own the character";
    EXPECT_TRUE(log.contains("[PenjagaRPC] 🛡️ RPC_TampilEmoji ditolak"));
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(6))}, dari(2));
    EXPECT_TRUE(gambar(e).empty());
    EXPECT_TRUE(log.contains("[Emoji] RPC index 6 (creator-only) dari non-creator 'PEMILIK' — ditolak."));
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(1))}, dari(2));
    EXPECT_EQ(gambar(e).size(), 1u);
    EXPECT_EQ(wajah->Sekarang(), "Eks_Takut");
    // Here the sender's actor number decides, not kreatorLokal: the receiver judges the player who
    // sent the call, not itself.
    EmojiReactionSystem::kait().kreatorPemain = [](int aktor) { return aktor == 2; };
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(6))}, dari(2));
    EXPECT_EQ(gambar(e).size(), 2u);
    // Actor 2 is the owner and by now a creator, so only the argument's type can stop this call.
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue("6")}, dari(2));
    EXPECT_EQ(gambar(e).size(), 2u) << "a number of the wrong type reads as none";
    EXPECT_TRUE(view.dikirim.empty()) << "a receiver sends nothing on";
}

// A call for a character that is hidden (its owner rides) shows nothing, then or when he gets off.
TEST_F(Emoji, ACallWhileTheCharacterIsHiddenIsNotShownWhenItAppears) {
    ViewKarakter view;
    // Built by hand rather than with karakter(), so no frames run before the character is hidden.
    GameObject* go = GameObject::create("Pemain");
    BikeNetView::setLookup([go, &view](const GameObject& g) -> BikeNetView* { return &g == go ? &view : nullptr; });
    EmojiReactionSystem* e = EmojiReactionSystem::PasangDi(*go);
    go->setActive(false);
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(2))}, dari(2));
    // The call must be used up while hidden. One held back by the view could be delivered on
    // activation and show an old reaction.
    EXPECT_EQ(view.heldCallCount(), 0u);
    go->setActive(true);
    jalan(0.1f);
    EXPECT_TRUE(gambar(*e).empty());
}

// Without the cap each call built a picture and a routine: a flood built thousands on everybody.
TEST_F(Emoji, AFloodOfCallsShowsFourAtOnceAndTheNextOnlyOnceOneEnds) {
    ViewKarakter view;
    EmojiReactionSystem& e = karakter(&view);
    LogCapture log;
    // The remainder keeps each number within 0 to 10, so only the cap can refuse. Four of the
    // fifty calls are shown, 46 dropped.
    for (int i = 0; i < 50; ++i) view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(i % 11))}, dari(2));
    EXPECT_EQ(gambar(e).size(), size_t(EmojiReactionSystem::MAKS_SERENTAK));
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one line for the whole flood";
    EXPECT_EQ(e.JumlahTampil(), 4);
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(3))}, dari(2));
    EXPECT_EQ(gambar(e).size(), 4u);
    // Just past the 2 s life, so all four places are free again.
    jalan(2.1f);
    EXPECT_TRUE(gambar(e).empty());
    view.deliverCall(EmojiReactionSystem::RPC, {NetValue(int32_t(3))}, dari(2));
    EXPECT_EQ(gambar(e).size(), 1u);
    // A hidden character drops its pictures and its count with them.
    e.transform().root().gameObject().setActive(false);
    e.transform().root().gameObject().setActive(true);
    // Checked before any frame runs: a count left at its old value would use up places under the
    // cap for pictures that are gone.
    EXPECT_EQ(e.JumlahTampil(), 0);
    jalan(0.04f);
    EXPECT_TRUE(gambar(e).empty());
}

TEST_F(Emoji, ThePanelRestsItsButtonsForTheCooldownWhileTheFillDrains) {
    EmojiHUDPanel& p = EmojiHUDPanel::Buat();
    jalan(0.04f);
    EXPECT_FALSE(p.panelEmoji->activeSelf());
    ASSERT_EQ(p.tombolEmoji.size(), 11u);
    LogCapture log;
    p.OnKlikEmoji(2);
    EXPECT_TRUE(log.contains("[EmojiHUD] EmojiReactionSystem lokal tidak ditemukan!"));
    // A tap that sends nothing must not lock the buttons.
    EXPECT_FALSE(p._cooldownAktif) << "no character, no cooldown";
    EmojiReactionSystem& e = karakter();
    p.TogglePanel();
    EXPECT_TRUE(p.panelEmoji->activeSelf());
    p.OnKlikEmoji(2);
    EXPECT_EQ(gambar(e).size(), 1u);
    EXPECT_FALSE(p.panelEmoji->activeSelf()) << "closed after a send";
    EXPECT_FLOAT_EQ(p.cooldownFill->fillAmount(), 1);
    for (const auto& b : p.tombolEmoji) EXPECT_FALSE(b->interactable());
    p.OnKlikEmoji(3);
    EXPECT_EQ(gambar(e).size(), 1u) << "nothing during the cooldown";
    // Half of a 2.5 s cooldown, hence a fill of 0.5. The next step brings the total to 2.55 s,
    // just past its end.
    jalan(1.25f);
    EXPECT_NEAR(p.cooldownFill->fillAmount(), 0.5f, 0.03f);
    EXPECT_FALSE(p.tombolEmoji[0]->interactable());
    jalan(1.3f);
    EXPECT_FALSE(p._cooldownAktif);
    EXPECT_FLOAT_EQ(p.cooldownFill->fillAmount(), 0);
    for (const auto& b : p.tombolEmoji) EXPECT_TRUE(b->interactable());
    p.OnKlikEmoji(3);
    EXPECT_TRUE(p._cooldownAktif);
}

TEST_F(Emoji, CreatorOnlyButtonsShowForCreatorsAloneAndRefuseOthersTaps) {
    EmojiHUDPanel& p = EmojiHUDPanel::Buat();
    // 40 lies beyond the eleven buttons; refreshing has to pass over it rather than index the list
    // with it.
    p.creatorOnlyIndices = {9, 10, 40};
    jalan(0.04f);
    karakter();
    p.RefreshTombolCreator();
    EXPECT_FALSE(p.tombolEmoji[9]->gameObject().activeSelf());
    EXPECT_FALSE(p.tombolEmoji[10]->gameObject().activeSelf());
    EXPECT_TRUE(p.tombolEmoji[8]->gameObject().activeSelf());
    LogCapture log;
    // Called directly although the button is hidden, to show that the tap handler does its own
    // creator check.
    p.OnKlikEmoji(9);
    EXPECT_TRUE(log.contains("[EmojiHUD] Emoji index 9 khusus creator!"));
    EXPECT_FALSE(p._cooldownAktif);
    EmojiReactionSystem::kait().kreatorLokal = [] { return true; };
    // Raised after the hook is set, because the panel reads the creator status again on this
    // event. No call to RefreshTombolCreator is needed here.
    EmojiReactionSystem::OnCreatorStatusChanged().raise();
    EXPECT_TRUE(p.tombolEmoji[9]->gameObject().activeSelf());
    p.OnKlikEmoji(9);
    EXPECT_TRUE(p._cooldownAktif);
}

TEST_F(Emoji, TheChatControlsStayOutOfTheFreeRideCityAlone) {
    // Only the exact free-ride name hides the controls; "SceneGameplayBandung" contains the same
    // words and keeps them. The first entry spells out std::pair because the list's element type
    // cannot be deduced from bare braces.
    for (const auto& [scene, tampil] : {std::pair{"SCENEGAMEPLAY", false}, {"SceneGameplayBandung", true},
                                        {"InGameMabar", true}, {"SCENEBARU", true}}) {
        playEmptyScene(scene);
        GameObject* c = GameObject::create("KontrolChat");
        c->addComponent<DetektorAktifChat>();
        // Checked with no frame in between, so the component must act as soon as it is added.
        EXPECT_EQ(c->activeSelf(), tampil) << scene;
        destroyImmediate(c);
    }
}

}  // namespace
}  // namespace zup::game::test

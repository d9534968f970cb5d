// The player list and the scoreboard of an online map over the in-process room service: rows for the
// others only, creators announced once, duel records and the challenge button, friends removed,
// toasts, the parcel panel giving way to the open list; the scoreboard's order, colours, badges, offline row, header texts and score writes.
#include "OnlineLoop.h"
#include "game/online/PlayerListUI.h"
#include "game/online/ScoreboardManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace zup::game::test {
namespace {

// Puts the local client and further NetClients in one room and checks what PlayerListUI and
// ScoreboardManager make of it. A test first calls masuk, which creates the room, and then pemain
// for each other player, who joins it by name. The panels are built on first use by list and
// papan, so where join messages matter the list must exist before the others come in. Toasts are
// checked through the log text gathered in log_. Services the panels ask for, such as duels and
// friends, are static hooks that tests fill with lambdas.
class RoomTools : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        // Each line ends with a newline, so a search cannot match across two messages. The sink
        // captures this fixture and must be removed before it goes away.
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(sink_);
        // The hooks hold lambdas that refer to locals of the finished test, so they are emptied
        // before anything can call them again.
        PlayerListUI::layanan() = {};
        ScoreboardManager::kait() = {};
        // The clients run on the service's network, so they go before the base class tears down.
        for (auto& c : lain_) c.reset();
        lain_.clear();
        OnlineLoop::TearDown();
    }
    NetSettings setelan(const std::string& nick) const {
        NetSettings s;
        s.serverAddress = "loop";
        s.appId = "app-1";
        s.region = "asia";
        s.appVersion = VersiMabar::AppVersionLengkap();
        s.nickname = nick;
        return s;
    }
    /// Another player in the room, pumped with the frames.
    NetClient& pemain(const std::string& nick, const NetTable& properti = {}, const std::string& room = "RUANG") {
        // Held by pointer, so the returned reference stays valid when the vector grows with later
        // players.
        lain_.push_back(std::make_unique<NetClient>(svc_->network(), clock_));
        NetClient* c = lain_.back().get();
        const size_t i = lain_.size() - 1;
        // The hook captures the index and not the client: it stays registered after TearDown has
        // emptied the vector, and the two checks then make it do nothing.
        FrameLoop::addHook(FrameHook::FrameStart, [this, i] {
            if (i < lain_.size() && lain_[i]) lain_[i]->service();
        });
        // Set before connecting, so the player already has these properties on entering the room.
        // The test of a player who enters as a creator depends on this.
        if (!properti.empty()) c->setLocalPlayerProperties(properti);
        c->connect(setelan(nick));
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function
        // and this one returns a reference.
        EXPECT_TRUE(sampai([c] { return c->state() == ClientState::ConnectedToMaster; }));
        c->joinRoom(room);
        EXPECT_TRUE(sampai([c] { return c->inRoom(); }));
        // Time for the local client to hear of the newcomer and for the panels to react before the
        // caller looks.
        jalan(0.2f);
        return *c;
    }
    // The local client creates the room and so starts as its master client; the host badge and
    // score reset tests build on that. A failed ASSERT leaves only this helper, and the test
    // itself goes on.
    void masuk(const std::string& nick, const std::string& room = "RUANG") {
        k().connect(setelan(nick));
        ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
        RoomOptions o;
        // Friend checks go by the other players' user ids, so the room is asked to publish them.
        o.publishUserId = true;
        k().createRoom(room, o);
        ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    }
    // Builds the list when there is none, then runs a few frames so that it has started. Calling
    // it without opening the list is enough to have joins announced.
    PlayerListUI& list() {
        if (!PlayerListUI::Instance) {
            PlayerListUI::BangunDiMap();
            jalan(0.05f);
        }
        return *PlayerListUI::Instance;
    }
    ScoreboardManager& papan() {
        if (!ScoreboardManager::Instance) {
            ScoreboardManager::BangunDiMap();
            jalan(0.05f);
        }
        return *ScoreboardManager::Instance;
    }
    std::vector<std::string> baris() {
        std::vector<std::string> n;
        Transform* isi = list().playerListContent.get();
        for (size_t i = 0; i < isi->childCount(); ++i)
            if (!isi->getChild(i)->gameObject().isDestroyPending()) n.push_back(isi->getChild(i)->gameObject().name());
        return n;
    }
    // Rows are found by object name, which keeps the raw nickname, tags included. A refresh may
    // replace the rows, so fetch the pointer again after a change.
    GameObject* barisDari(const std::string& nick) {
        Transform* t = list().playerListContent->find("Pemain " + nick);
        return t ? &t->gameObject() : nullptr;
    }
    static std::string teks(GameObject* g, const std::string& anak) {
        Transform* t = g ? g->transform().find(anak) : nullptr;
        Text* x = t ? t->gameObject().getComponent<Text>() : nullptr;
        return x ? x->text() : "<none>";
    }
    static std::string besar(std::string s) {
        // The cast matters: toupper is undefined for negative values, which a plain char can hold.
        for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    }
    size_t hitung(const std::string& s) const {
        size_t n = 0;
        for (size_t i = log_.find(s); i != std::string::npos; i = log_.find(s, i + 1)) ++n;
        return n;
    }

    std::string log_;
    int sink_ = -1;
    std::vector<std::unique_ptr<NetClient>> lain_;
};

TEST_F(RoomTools, TheListShowsTheOthersOnlyWithRecordsAndAnnouncesWhoComesAndGoes) {
    masuk("AKU");
    // Opened before anyone else joins: the local player alone gives an empty list.
    list().OpenPlayerList();
    EXPECT_TRUE(baris().empty());
    NetClient& budi = pemain("BUDI");
    EXPECT_NE(log_.find("[PlayerListUI] toast: ✅ BUDI joined"), std::string::npos) << log_;
    pemain("<color=red>CICI");
    EXPECT_EQ(baris().size(), 2u);
    EXPECT_EQ(barisDari("AKU"), nullptr);
    GameObject* b = barisDari("BUDI");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(teks(b, "TxtStatus"), "In Room");
    EXPECT_EQ(teks(b, "TxtWinLoss"), "0W/0L");
    // With no duel record service set, the record falls back to zeros and the log says why.
    EXPECT_NE(log_.find("[PlayerListUI] 🏷️ W/L badge: BUDI → '0W/0L' (tracker=NULL)"), std::string::npos);
    // The host badge follows the master client: the local player here, so no other row has it.
    EXPECT_FALSE(b->transform().find("ImgHostBadge")->gameObject().activeSelf());
    // Another player's tags stay text inside our rows.
    GameObject* c = barisDari("<color=red>CICI");
    ASSERT_NE(c, nullptr);
    // A zero-width space after the bracket breaks the tag, so the text component draws it instead
    // of colouring the row.
    EXPECT_EQ(teks(c, "TxtPlayerName"), "<\u200Bcolor=red>CICI");
    budi.leaveRoom();
    // Three were in the room, so two remain, and one of those is the local player: a single row
    // stays.
    ASSERT_TRUE(sampai([this] { return k().room()->playerCount() == 2; }));
    jalan(0.1f);
    EXPECT_NE(log_.find("[PlayerListUI] toast: ❌ BUDI left"), std::string::npos);
    EXPECT_EQ(baris().size(), 1u);
    // Toasts go after 3.5 s.
    EXPECT_GT(list().notifContainer->childCount(), 0u);
    jalan(PlayerListUI::LamaToast + 0.2f);
    EXPECT_EQ(list().notifContainer->childCount(), 0u);
}

TEST_F(RoomTools, ACreatorIsAnnouncedOnceWithAChatLineInsteadOfTheJoinToast) {
    masuk("AKU");
    std::vector<std::string> chat;
    // Having the property at all makes a creator here; its value does not matter.
    PlayerListUI::layanan().kreator = [](const NetPlayer& p) { return p.customProperties.count("creatorTier") > 0; };
    PlayerListUI::layanan().chatSistem = [&](const std::string& m, const std::string& w) { chat.push_back(w + " " + m); };
    // Built now, so that it hears the joins that follow; it stays closed, as the announcements do
    // not need it open.
    list();
    NetClient& dewi = pemain("DEWI");
    EXPECT_NE(log_.find("[PlayerListUI] toast: ✅ DEWI joined"), std::string::npos);
    dewi.setLocalPlayerProperties({{"creatorTier", NetValue(int32_t(1))}});
    jalan(0.2f);
    // A second change of the property, from 1 to 2, must not announce the same player again.
    dewi.setLocalPlayerProperties({{"creatorTier", NetValue(int32_t(2))}});
    jalan(0.2f);
    // The toast has the plain name while the chat line wraps it in bold tags, so this counts
    // toasts alone.
    EXPECT_EQ(hitung("🎬 Creator DEWI masuk room!"), 1u) << log_;
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0], "#FFD700 🎬 Creator <b>DEWI</b> masuk room! 👋");
    // One who enters as a creator: the creator toast, not the join toast.
    pemain("EKO", {{"creatorTier", NetValue(int32_t(1))}});
    EXPECT_EQ(log_.find("EKO joined"), std::string::npos);
    EXPECT_EQ(hitung("🎬 Creator EKO masuk room!"), 1u);
    list().OpenPlayerList();
    GameObject* b = barisDari("EKO");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(teks(b, "TxtPlayerName"), "<color=#FFD700><b>EKO</b></color>");
    EXPECT_EQ(teks(b, "TxtStatus"), "<color=#FFD700>CREATOR</color> • In Room");
    EXPECT_TRUE(b->transform().find("ImgCreatorBadge")->gameObject().activeSelf());
}

TEST_F(RoomTools, TheParcelPanelGivesWayWhileTheListIsOpen) {
    masuk("AKU");
    // The parcel job's canvas sorts over the list's modal: it would lie over the rows.
    GameObject* paket = GameObject::create("DeliveryCanvas");
    paket->addComponent<Canvas>()->setSortingOrder(100);
    // Without a CanvasGroup the panel counts as visible. With one it must be both drawn and
    // pressable, so a panel that is transparent but still catches presses counts as hidden here.
    const auto tampak = [&] {
        const CanvasGroup* g = paket->getComponent<CanvasGroup>();
        return !g || (g->alpha() > 0 && g->blocksRaycasts());
    };
    list().OpenPlayerList();
    jalan(0.05f);
    EXPECT_FALSE(tampak());
    list().ClosePlayerList();
    jalan(0.05f);
    EXPECT_TRUE(tampak());
    list().OpenPlayerList();
    jalan(0.05f);
    // Destroyed without ClosePlayerList and checked without a frame in between: the list has to
    // give the panel back during its own destruction.
    destroyImmediate(&PlayerListUI::Instance->gameObject());
    EXPECT_TRUE(tampak()) << "a list gone while open gives the panel back";
}

TEST_F(RoomTools, DuelsAndFriendsShowInTheRowsAndThePopup) {
    masuk("AKU");
    NetClient& budi = pemain("BUDI");
    // Ids are kept in upper case, and both hooks raise what they are given, so a difference in
    // letter case cannot hide a friend.
    std::set<std::string> teman = {besar(budi.userId())};
    bool idle = true;
    PlayerListUI::Layanan& l = PlayerListUI::layanan();
    l.rekorDuel = [](const NetPlayer&) { return std::string("3W/1L"); };
    l.lagiDuel = [](const NetPlayer& p) { return p.customProperties.count("inDuel") > 0; };
    l.duelIdle = [&] { return idle; };
    l.temankah = [&](const std::string& id) { return teman.count(besar(id)) > 0; };
    l.hapusTeman = [&](const std::string& id) { teman.erase(besar(id)); };
    list().OpenPlayerList();
    GameObject* b = barisDari("BUDI");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(teks(b, "TxtWinLoss"), "3W/1L");
    EXPECT_TRUE(b->transform().find("ImgFriendBadge")->gameObject().activeSelf());
    // A player in a duel: the sword before his record, the challenge shown but not pressable.
    budi.setLocalPlayerProperties({{"inDuel", NetValue(true)}});
    jalan(0.2f);
    // Fetched again, since the property change refreshes the list and the earlier row may be gone.
    b = barisDari("BUDI");
    EXPECT_EQ(teks(b, "TxtWinLoss"), "⚔️ 3W/1L");
    b->getComponent<Button>()->press();
    ASSERT_TRUE(list().popupPlayerAction->activeSelf());
    // Guards the next comparison, which two empty ids would also pass.
    ASSERT_FALSE(budi.userId().empty());
    EXPECT_EQ(list().selectedPlayerId, besar(budi.userId()));
    EXPECT_TRUE(list().btnTantangDrag->gameObject().activeSelf());
    EXPECT_FALSE(list().btnTantangDrag->interactable());
    EXPECT_FALSE(list().btnAddFriend->gameObject().activeSelf());
    EXPECT_TRUE(list().btnRemoveFriend->gameObject().activeSelf());
    // Out of his duel, but ours is not idle: still not pressable.
    budi.setLocalPlayerProperties({{"inDuel", NetValue()}});
    jalan(0.2f);
    idle = false;
    // Changing the local flag sends no event; showing the popup again makes it read the new state.
    list().ShowPopupAction(*k().player(budi.localActor()));
    EXPECT_FALSE(list().btnTantangDrag->interactable());
    idle = true;
    list().ShowPopupAction(*k().player(budi.localActor()));
    EXPECT_TRUE(list().btnTantangDrag->interactable());
    // Without a stake panel the challenge tells so.
    list().OnTantangDragClicked();
    EXPECT_NE(log_.find("⚠️ Panel Taruhan belum di-setup di scene! Cek Console buat detail."), std::string::npos);
    // The first press used up the selection, so the second finds no player and only logs. That is
    // why the popup is shown again before the friend is removed.
    list().OnTantangDragClicked();
    EXPECT_NE(log_.find("[PlayerListUI] selectedPlayer NULL — tombol kepencet sebelum pilih player."), std::string::npos);
    // Removing the friend: the toast, and the badge gone after the refresh.
    list().ShowPopupAction(*k().player(budi.localActor()));
    list().OnRemoveFriendClicked();
    EXPECT_NE(log_.find("❌ Removed BUDI from friends"), std::string::npos);
    EXPECT_TRUE(teman.empty());
    jalan(0.05f);
    EXPECT_FALSE(barisDari("BUDI")->transform().find("ImgFriendBadge")->gameObject().activeSelf());
    // Duel answers.
    list().OnChallengeResponse(*k().player(budi.localActor()), false, "");
    list().OnChallengeResponse(*k().player(budi.localActor()), false, "Lagi sibuk");
    list().OnChallengeResponse(*k().player(budi.localActor()), true, "");
    EXPECT_NE(log_.find("toast: ❌ BUDI: Ditolak"), std::string::npos);
    EXPECT_NE(log_.find("toast: ❌ BUDI: Lagi sibuk"), std::string::npos);
    EXPECT_NE(log_.find("toast: ✅ BUDI accepted! Duel starting..."), std::string::npos);
}

TEST_F(RoomTools, FriendRequestResultsHaveTheirToasts) {
    masuk("AKU");
    NetClient& budi = pemain("BUDI");
    PlayerListUI::HasilPermintaan hasil{};
    PlayerListUI::layanan().temankah = [](const std::string&) { return false; };
    // Returns the shared variable by reference capture, so each round of the loop changes the
    // answer without setting the hook again.
    PlayerListUI::layanan().kirimPermintaan = [&](const NetPlayer&) { return hasil; };
    const std::pair<PlayerListUI::HasilPermintaan, const char*> kasus[] = {
        {PlayerListUI::HasilPermintaan::Success, "📨 Friend request terkirim ke BUDI"},
        {PlayerListUI::HasilPermintaan::AlreadyFriend, "✅ Lo udah temenan sama BUDI"},
        {PlayerListUI::HasilPermintaan::ListFull, "⚠️ Friend list penuh! Hapus dulu yang lain."},
        {PlayerListUI::HasilPermintaan::SelfTarget, "⚠️ Ga bisa add diri sendiri ya bego 😂"},
        {PlayerListUI::HasilPermintaan::InvalidTarget, "⚠️ Gagal kirim friend request"},
    };
    for (const auto& [h, pesan] : kasus) {
        hasil = h;
        // Needed in each round, because sending the request closes the popup. The log keeps
        // growing, but the five messages differ, so no case can pass on an earlier one's toast.
        list().ShowPopupAction(*k().player(budi.localActor()));
        list().OnAddFriendClicked();
        EXPECT_NE(log_.find(std::string("[PlayerListUI] toast: ") + pesan), std::string::npos) << pesan;
        EXPECT_FALSE(list().popupPlayerAction->activeSelf());
    }
}

TEST_F(RoomTools, TheScoreboardRanksByScoreThenStreakWithColoursAndBadges) {
    masuk("AKU");
    NetClient& budi = pemain("BUDI");
    // No nickname: the scoreboard has to make one from the actor number.
    NetClient& cici = pemain("");
    // Two players tie at 50 points so that the streak decides, 30 before 7. The rank indexes 9 and
    // -2 lie outside the sprite list on purpose, and the third player's streak is text instead of
    // a number.
    k().setLocalPlayerProperties({{"score", NetValue(int32_t(50))}, {"streak", NetValue(int32_t(7))}, {"rankIdx", NetValue(int32_t(9))}});
    budi.setLocalPlayerProperties({{"score", NetValue(int32_t(50))}, {"streak", NetValue(int32_t(30))}, {"rankIdx", NetValue(int32_t(-2))}});
    cici.setLocalPlayerProperties({{"score", NetValue(int32_t(1200))}, {"streak", NetValue("banyak")}});
    jalan(0.3f);
    ScoreboardManager& s = papan();
    s.Refresh();
    ASSERT_EQ(s.Data().size(), 3u);
    EXPECT_EQ(s.Data()[0].nickname, "Player" + std::to_string(cici.localActor()));
    EXPECT_EQ(s.Data()[1].nickname, "BUDI");  // equal score, longer streak
    EXPECT_EQ(s.Data()[2].nickname, "AKU");
    EXPECT_EQ(s.Data()[0].streak, 1);  // not a number: the fallback
    EXPECT_EQ(s.headerRoomText->text(), "Room: RUANG  |  3 pemain");
    struct Baris {
        int i;
        const char* posisi;
        Color api;
        bool medali;
    };
    const ScoreboardEntry& e0 = *s.entries[0];
    // Rows follow the ranking, so their streaks are 1, 30 and 7: cold, legend and red. Together
    // with the WarnaStreak checks below, 2 is still cold while 3 and 6 are orange.
    const Baris kasus[] = {{0, "#1", e0.colorDingin, true}, {1, "#2", e0.colorLegend, true}, {2, "#3", e0.colorMerah, true}};
    for (const Baris& b : kasus) {
        const ScoreboardEntry& e = *s.entries[size_t(b.i)];
        EXPECT_TRUE(e.gameObject().activeSelf()) << b.i;
        EXPECT_EQ(e.rankNumberText->text(), b.posisi);
        EXPECT_EQ(e.fireIcon->color(), b.api) << b.i;
        EXPECT_EQ(e.streakText->color(), b.api) << b.i;
        ASSERT_TRUE(e.medalGold && e.medalSilver && e.medalBronze);
        EXPECT_TRUE(e.medalImage->gameObject().activeSelf()) << b.i;
        EXPECT_NE(e.medalImage->sprite(), nullptr) << b.i;
    }
    EXPECT_EQ(e0.WarnaStreak(3), e0.colorOranye);
    EXPECT_EQ(e0.WarnaStreak(6), e0.colorOranye);
    EXPECT_EQ(e0.WarnaStreak(2), e0.colorDingin);
    EXPECT_EQ(s.entries[0]->scoreText->text(), "1,200");
    // The local row in bold green; rank 9 clamps to the last sprite, -2 to the first.
    EXPECT_EQ(s.entries[2]->nicknameText->text(), "<b>AKU</b>");
    EXPECT_EQ(s.entries[2]->nicknameText->color(), (Color{0.3f, 1, 0.5f, 1}));
    EXPECT_EQ(s.entries[2]->rankBadge->sprite(), s.rankSprites.back());
    EXPECT_EQ(s.entries[1]->rankBadge->sprite(), s.rankSprites.front());
    // Three players, so the fourth row is hidden and not left with old text.
    EXPECT_FALSE(s.entries[3]->gameObject().activeSelf());
    // Fewer row objects than players: the top ones only.
    s.entries.resize(2);
    s.Refresh();
    EXPECT_EQ(s.entries[1]->nicknameText->text(), "BUDI");
}

TEST_F(RoomTools, ScoresSaturateOnlyTheMasterResetsAndOfflineShowsOneRow) {
    PreferenceStore::shared().setString("PlayerName", "JOKO");
    PreferenceStore::shared().setInt("ZUP_Streak", 4);
    // The stored 7300 seconds pass the 7200 limit, so the offline row gets rank 1.
    ScoreboardManager::kait().hitungRank = [](float detik) { return detik >= 7200 ? 1 : 0; };
    PreferenceStore::shared().setFloat("ZUP_TotalSecs", 7300);
    ScoreboardManager& s = papan();
    s.Refresh();
    ASSERT_EQ(s.Data().size(), 1u);
    EXPECT_EQ(s.Data()[0].nickname, "JOKO");
    EXPECT_EQ(s.Data()[0].score, 0);
    EXPECT_EQ(s.Data()[0].streak, 4);
    EXPECT_EQ(s.Data()[0].rankIdx, 1);
    EXPECT_EQ(s.headerRoomText->text(), "Mode Offline");
    s.AddScore(5);  // offline: nothing
    EXPECT_EQ(s.lastUpdateText->text(), "Baru saja");
    // The refresh due at 3 s comes, then none for 10 s.
    s.refreshInterval = 10;
    jalan(9.3f);
    EXPECT_EQ(s.lastUpdateText->text(), "6s lalu");

    // The same scoreboard goes from offline to a room without being built again.
    masuk("AKU");
    NetClient& budi = pemain("BUDI");
    // The largest 32-bit value: adding 1 must stay there instead of wrapping to a negative score.
    // Taking 5 off afterwards gives 2147483642, so the stored number is still exact.
    s.SetScore(2147483647);
    jalan(0.2f);
    s.AddScore(1);
    jalan(0.2f);
    const NetValue* v = &k().localPlayer()->customProperties.at("score");
    EXPECT_EQ(v->asInt(), 2147483647);
    s.AddScore(-5);
    jalan(0.2f);
    EXPECT_EQ(k().localPlayer()->customProperties.at("score").asInt(), 2147483642);
    // The lower end holds as well. The smallest int is written as a subtraction because 2147483648
    // does not fit an int literal.
    EXPECT_EQ(ScoreboardManager::TambahJenuh(-2147483647 - 1, -1), -2147483647 - 1);
    // Not the master client: nothing changes.
    budi.setLocalPlayerProperties({{"score", NetValue(int32_t(9))}});
    jalan(0.2f);
    k().setMasterClient(budi.localActor());
    ASSERT_TRUE(sampai([this] { return !k().isMasterClient(); }));
    s.ResetSemuaSkor();
    jalan(0.2f);
    EXPECT_EQ(k().player(budi.localActor())->customProperties.at("score").asInt(), 9);
    // Only the current master can be expected to hand the role back, so this call comes from the
    // other client.
    budi.setMasterClient(k().localActor());
    ASSERT_TRUE(sampai([this] { return k().isMasterClient(); }));
    // As master the same call now clears both scores, the local player's own included.
    s.ResetSemuaSkor();
    jalan(0.2f);
    EXPECT_EQ(k().player(budi.localActor())->customProperties.at("score").asInt(), 0);
    EXPECT_EQ(k().localPlayer()->customProperties.at("score").asInt(), 0);
}

}  // namespace
}  // namespace zup::game::test

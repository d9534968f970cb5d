// Friends and presence: the stored friend list and requests, the chat bridge's
// texts and its reconnect series, presence and invitations over the in-process
// room service's chat channel.
#include "OnlineLoop.h"

#include "game/online/ChatBridge.h"
#include "game/online/FriendListUI.h"
#include "game/online/FriendManager.h"
#include "game/online/FriendRowUI.h"
#include "game/shell/ZupPopupVersi.h"
#include "platform/device/Clipboard.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiLayoutCheck.h"
#include "platform/ui/UiScreen.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/PlayerCodeManager.h"
#include "platform/log/Log.h"
#include "platform/net/ChatClient.h"
#include "platform/text/StringUtil.h"

namespace zup::game::test {
namespace {

/// A link that never answers: the connect stays pending.
class Gantung : public NetTransport {
public:
    // Sends are swallowed and poll adds no events, so a client on this link sees neither success
    // nor failure.
    void send(const Bytes&, NetChannel) override {}
    void poll(std::vector<NetTransportEvent>&) override {}
    void disconnect() override {}
};

/// The game's connector with chat links that can fail or hang.
class ChatConnector : public NetConnector {
public:
    // Normal passes the open on to the real connector, Gagal returns a link that has already
    // failed, and Gantung returns one that stays silent. The mode is read at each open, so a test
    // can change it between attempts.
    enum class Mode { Normal, Gagal, Gantung };
    explicit ChatConnector(NetConnector& inner) : inner_(inner) {}
    Mode mode = Mode::Normal;
    std::vector<double> dibuka;
    std::unique_ptr<NetTransport> open(const std::string& address) override {
        // Each attempt is noted before the mode is looked at, so failed and hanging ones count
        // too. The reconnect tests read the waits from the gaps between these times.
        dibuka.push_back(Time::realtimeSinceStartupAsDouble());
        if (mode == Mode::Gagal) return failedTransport(DisconnectCause::ExceptionOnConnect);
        if (mode == Mode::Gantung) return std::make_unique<Gantung>();
        return inner_.open(address);
    }

private:
    // Only a reference: the service that owns the inner connector must live as long as this object
    // is used.
    NetConnector& inner_;
};

class Friends : public OnlineLoop {
protected:
    // The service comes first, since the connector wraps its network. The player's code is stored
    // before Pastikan runs, so the game uses AAA111 rather than a code of its own. The bridge's
    // static settings are put back because an earlier test may have changed them.
    void SetUp() override {
        ServerSettings s;
        s.appIds = {"app-1", "app-2", "chat-1"};
        mulai(s);
        chat_ = std::make_unique<ChatConnector>(svc_->network());
        KlienMabar::pakaiConnector(chat_.get(), &clock_);
        ZupAlamat::Atur("mabar_chat_appid", "chat-1");
        PreferenceStore::shared().setString(PlayerCodeManager::PREFS_KEY, "AAA111");
        PlayerCodeManager::Pastikan();
        PenjagaRPC::Aktif = true;
        ChatBridge::SambungUlangOtomatis = true;
        ChatBridge::VersiUndanganTerakhir.clear();
    }
    void TearDown() override {
        // The managers go first, while the service and connector they use still exist. The
        // connector is freed last because the game was given only a plain pointer to it.
        if (ChatBridge* b = ChatBridge::Instance.get()) destroyImmediate(&b->gameObject());
        if (FriendManager* f = FriendManager::Instance.get()) destroyImmediate(&f->gameObject());
        if (PlayerCodeManager* p = PlayerCodeManager::Instance.get()) destroyImmediate(&p->gameObject());
        OnlineLoop::TearDown();
        chat_.reset();
    }
    FriendManager& fm() {
        // Made on first use, so a test can prepare the stored texts beforehand. After the manager
        // is destroyed, the next call builds a new one that reads the store again.
        if (!FriendManager::Instance) GameObject::create("FriendManager")->addComponent<FriendManager>();
        return *FriendManager::Instance;
    }
    ChatBridge& bridge() {
        // Made on first use, so a test sets the connector's mode before this call to decide how
        // the first connect goes.
        if (!ChatBridge::Instance) GameObject::create("ChatBridge")->addComponent<ChatBridge>();
        return *ChatBridge::Instance;
    }
    static NetPlayer pemain(int aktor, const std::string& id, const std::string& nick) {
        NetPlayer p;
        p.actorNumber = aktor;
        p.userId = id;
        p.nickname = nick;
        return p;
    }
    /// A second player's chat client on the same service.
    std::unique_ptr<ChatClient> chatTeman(const std::string& id, ChatClientListener* l) {
        // Connects straight to the service's network and not through chat_, so the modes and the
        // recorded attempts concern the game's own bridge alone. The test has to call service()
        // itself to move this client along.
        auto c = std::make_unique<ChatClient>(svc_->network(), clock_);
        c->setListener(l);
        ChatSettings s;
        s.serverAddress = "loop";
        s.appId = "chat-1";
        s.appVersion = ChatBridge::CHAT_VERSION;
        s.region = "asia";
        s.userId = id;
        c->connect(s);
        return c;
    }
    std::unique_ptr<ChatConnector> chat_;
};

TEST_F(Friends, AddingByCodeNormalisesRefusesSelfDuplicatesAndTheFiftyFirst) {
    FriendManager& f = fm();
    // Spaces are trimmed and letters raised before the code is stored. With no nickname given, the
    // code itself stands in as a placeholder.
    EXPECT_TRUE(f.AddFriendByCode("  bcd234 ", ""));
    ASSERT_EQ(f.GetFriends().size(), 1u);
    EXPECT_EQ(f.GetFriends()[0].photonUserId, "BCD234");
    EXPECT_EQ(f.GetFriends()[0].nickname, "BCD234");
    EXPECT_EQ(f.GetFriends()[0].addedDate.size(), 16u) << "yyyy-MM-dd HH:mm";
    EXPECT_NE(PreferenceStore::shared().getString(FriendManager::KEY_FRIENDS).find("\"photonUserId\":\"BCD234\""),
              std::string::npos);
    struct Kasus {
        const char* kode;
        bool hasil;
    };
    // In order: empty, the player's own code in lower case, a duplicate, the same duplicate before
    // trimming, and a new code. Comparing happens after normalising, which is why the lower-case
    // forms are refused.
    for (const Kasus& c : {Kasus{"", false}, Kasus{"aaa111", false}, Kasus{"BCD234", false}, Kasus{"bcd234 ", false},
                           Kasus{"XYZ999", true}})
        EXPECT_EQ(f.AddFriendByCode(c.kode, "Nama"), c.hasil) << c.kode;
    // Starts from the two friends already there and adds Q10002 to Q10049, which makes exactly 50.
    for (int i = int(f.GetFriends().size()); i < 50; ++i)
        ASSERT_TRUE(f.AddFriendByCode("Q" + std::to_string(10000 + i), ""));
    EXPECT_FALSE(f.AddFriendByCode("ZZZ000", "")) << "the 51st";
    // An accepted request still adds beyond the limit.
    FriendRequest r{"ZZZ000", "Zaki", "2026-01-01 10:00"};
    f.GetPendingRequests().push_back(r);
    // The pointer leads into the pending list, and accepting removes that entry, so it must not be
    // used afterwards.
    f.AcceptRequest(&f.GetPendingRequests()[0]);
    EXPECT_EQ(f.GetFriends().size(), 51u);
    EXPECT_EQ(f.GetRequestCount(), 0);
    NetPlayer tamu = pemain(5, "YYY000", "Yuni");
    // Marks actor 5 as asked. Without this the acceptance would be refused, whatever the size of
    // the list.
    f._aktorDiminta.insert(5);
    f.RPC_FriendRequestAccepted("YYY000", "Yuni", &tamu);
    EXPECT_EQ(f.GetFriends().size(), 52u);
}

TEST_F(Friends, RequestsAreGuardedDeduplicatedAndCappedAtFifty) {
    FriendManager& f = fm();
    f.AddFriendByCode("FRN001", "");
    int diterima = 0;
    ScopedHandler<> s(FriendManager::OnFriendRequestReceived(), [&] { ++diterima; });
    NetPlayer budi = pemain(2, "BUD123", "Budi");
    // The id may differ from the sender's in case only. In the nickname a zero-width space after
    // the bracket breaks up the tag, and the line break becomes a space.
    f.RPC_ReceiveFriendRequest("bud123", "Bu<b>di\n", &budi);
    ASSERT_EQ(f.GetRequestCount(), 1);
    EXPECT_EQ(f.GetPendingRequests()[0].fromUserId, "BUD123");
    EXPECT_EQ(f.GetPendingRequests()[0].fromNickname, "Bu<\u200Bb>di ");
    f.RPC_ReceiveFriendRequest("BUD123", "Budi", &budi);  // again while pending
    NetPlayer teman = pemain(3, "FRN001", "Fren");
    f.RPC_ReceiveFriendRequest("FRN001", "Fren", &teman);  // already a friend
    // Taken here so that only refusals from this point on are compared.
    const int ditolak = PenjagaRPC::JumlahDitolak;
    // The id in the call must be the sender's own: LAIN99 comes from the player BUD123, so it is
    // refused and counted.
    f.RPC_ReceiveFriendRequest("LAIN99", "Budi", &budi);  // an id not his
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, ditolak + 1);
    EXPECT_EQ(f.GetRequestCount(), 1);
    EXPECT_EQ(diterima, 1);
    // 49 more requests join the one pending, which makes 50. Each comes from its own player with a
    // matching id, so none is turned down by the sender check.
    for (int i = 1; i < 50; ++i) {
        NetPlayer p = pemain(10 + i, "R" + std::to_string(10000 + i), "P");
        f.RPC_ReceiveFriendRequest(p.userId, "P", &p);
    }
    ASSERT_EQ(f.GetRequestCount(), 50);
    NetPlayer p51 = pemain(99, "R99999", "P");
    f.RPC_ReceiveFriendRequest("R99999", "P", &p51);
    EXPECT_EQ(f.GetRequestCount(), 50) << "the 51st pending is refused";
    // One for the foreign id and one for the request over the limit; the 49 in between added none.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, ditolak + 2);
    // Stored and read back by a new manager.
    destroyImmediate(&f.gameObject());
    // The new manager has only the stored text to go by, so a full list here shows that the
    // requests were saved as they came in.
    EXPECT_EQ(fm().GetRequestCount(), 50);
    fm().DeclineRequest(&fm().GetPendingRequests()[0]);
    EXPECT_EQ(fm().GetRequestCount(), 49);
}

// An acceptance counts only if a request went out before, known either from this run's set of
// actors or from the stored list of ids. Otherwise any player could add himself as a friend.
TEST_F(Friends, AcceptancesNeedARequestAndOnlyFillAFriendsPlaceholderNickname) {
    FriendManager& f = fm();
    NetPlayer asing = pemain(4, "ASG111", "Asing");
    const int ditolak = PenjagaRPC::JumlahDitolak;
    f.RPC_FriendRequestAccepted("ASG111", "Asing", &asing);
    EXPECT_TRUE(f.GetFriends().empty()) << "never asked";
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, ditolak + 1);
    // Asked in an earlier run: the stored sent list counts.
    f.CatatPermintaanTerkirim("asg111", 77);
    // Empties this run's set, as after a restart, so only the stored list can vouch for the
    // request. It was noted in lower case and still matches.
    f._aktorDiminta.clear();
    f.RPC_FriendRequestAccepted("ASG111", "Asing", &asing);
    ASSERT_EQ(f.GetFriends().size(), 1u);
    EXPECT_EQ(f.GetFriends()[0].nickname, "Asing");
    // A friend's acceptance fills a placeholder only.
    f.AddFriendByCode("PLC222", "");
    NetPlayer plc = pemain(6, "PLC222", "Placido");
    f.RPC_FriendRequestAccepted("PLC222", "Placido", &plc);
    // The stored nickname was equal to the code, so it was a placeholder and gets replaced. The
    // next acceptance brings another name and changes nothing, because a real one is now there.
    EXPECT_EQ(f.GetFriends()[1].nickname, "Placido");
    f.RPC_FriendRequestAccepted("PLC222", "Lain", &plc);
    EXPECT_EQ(f.GetFriends()[1].nickname, "Placido");
    EXPECT_EQ(f.GetFriends().size(), 2u);
}

TEST_F(Friends, TheSentListKeepsTheThirtyNewestAndMovesAReaskedIdLast) {
    FriendManager& f = fm();
    // S10000 to S10031 are 32 ids, so the two oldest fall out and S10002 becomes the first.
    for (int i = 0; i < 32; ++i) f.CatatPermintaanTerkirim("S" + std::to_string(10000 + i), i);
    // The id is trimmed and raised before the comparison, so it is recognised as S10005. It moves
    // from its old place to the end and the length stays 30.
    f.CatatPermintaanTerkirim(" s10005", 40);
    const std::vector<std::string> v = StringUtil::split(
        PreferenceStore::shared().getString(FriendManager::K_PERMINTAAN_TERKIRIM), "|", SplitOptions::RemoveEmpty);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v.front(), "S10002");
    EXPECT_EQ(v.back(), "S10005");
    EXPECT_EQ(std::count(v.begin(), v.end(), "S10005"), 1);
}

TEST_F(Friends, RemoveComparesExactlyAndCleanupDropsNonCodes) {
    FriendManager& f = fm();
    f.AddFriendByCode("ABC123", "A");
    // Put into the list directly, because AddFriendByCode would raise the letters.
    f.GetFriends().push_back({"abc124", "lower", ""});
    // Removal does not normalise its argument, unlike adding. A caller has to pass the id as it is
    // stored.
    f.RemoveFriend("abc123");
    EXPECT_EQ(f.GetFriends().size(), 2u) << "another case removes nothing";
    f.RemoveFriend("ABC123");
    ASSERT_EQ(f.GetFriends().size(), 1u);
    f.GetFriends().push_back({"NAMA-PANJANG", "x", ""});
    f.GetFriends().push_back({"", "y", ""});
    // The long name and the empty id go. The check is about the form of the code and not its case,
    // so abc124 is kept.
    EXPECT_EQ(f.CleanupNonCodeFriends(), 2);
    EXPECT_EQ(f.GetFriends().size(), 1u) << "a lower-case six-character code stays";
}

TEST_F(Friends, AnUnreadableStoredListLoadsEmptyAndStaysUntilTheListChanges) {
    // Cut off in the middle of a value, as an interrupted write would leave it.
    const std::string rusak = "{\"friends\":[{\"photonUserId\":\"ABC1";
    PreferenceStore::shared().setString(FriendManager::KEY_FRIENDS, rusak);
    PreferenceStore::shared().setString(FriendManager::KEY_REQUESTS, "not json");
    FriendManager& f = fm();
    EXPECT_TRUE(f.GetFriends().empty());
    EXPECT_EQ(f.GetRequestCount(), 0);
    // Loading must not write the empty list back, or a text that might still be recovered would be
    // lost at start-up. The first real change replaces it.
    EXPECT_EQ(PreferenceStore::shared().getString(FriendManager::KEY_FRIENDS), rusak);
    f.AddFriendByCode("NEW111", "");
    // Reads the stored text back to show that it is whole again after the change.
    EXPECT_EQ(fromJson(PreferenceStore::shared().getString(FriendManager::KEY_FRIENDS), f.friendList), true);
    // A cloud restore of a good text reloads it.
    PreferenceStore::shared().setString(FriendManager::KEY_FRIENDS,
                                        "{\"friends\":[{\"photonUserId\":\"CLD111\",\"nickname\":\"C\",\"addedDate\":\"\"}]}");
    int n = 0;
    ScopedHandler<> s(FriendManager::OnFriendListChanged(), [&] { ++n; });
    f.ReloadFromCloud();
    ASSERT_EQ(f.GetFriends().size(), 1u);
    EXPECT_EQ(f.GetFriends()[0].photonUserId, "CLD111");
    // The reload replaces the whole list and tells its listeners once, so an open list can redraw.
    EXPECT_EQ(n, 1);
}

// The number of parts decides what each one means. One part is a nickname, two say nothing, three
// start with the room, and from four on the order is nickname, room, app, map and version. An
// empty or absent map becomes InGameMabar.
TEST_F(Friends, PresenceTextsReadByTheirNumberOfParts) {
    struct Kasus {
        std::optional<std::string> teks;
        FriendStatus mau;
    };
    const std::vector<Kasus> kasus = {
        {std::nullopt, {false, "", "", "", "InGameMabar", "", 0}},
        {"Budi", {false, "Budi", "", "", "InGameMabar", "", 0}},
        {"Budi|R1", {false, "", "", "", "InGameMabar", "", 0}},
        {"R1|app-1|", {false, "", "R1", "app-1", "InGameMabar", "", 0}},
        {"Budi|R1|app-1|Bandung", {false, "Budi", "R1", "app-1", "Bandung", "", 0}},
        {"Budi|R1|app-1||zup-47", {false, "Budi", "R1", "app-1", "InGameMabar", "zup-47", 0}},
        {"Bu|di|R1|app-1|Peta|zup-47", {false, "Bu", "di", "R1", "app-1", "Peta", 0}},
    };
    for (const Kasus& k : kasus) {
        // A missing text is passed as a null pointer and not as an empty value, so both ways of
        // having no text are told apart here.
        const NetValue v = k.teks ? NetValue(*k.teks) : NetValue();
        // In the last case the bar inside the nickname shifts everything by one: Bu is the
        // nickname, di the room, and Peta ends up as the version. Parts after the fifth are
        // ignored, so a sender must keep bars out of its fields.
        const FriendStatus s = ChatBridge::BacaPayload(k.teks ? &v : nullptr);
        const std::string t = k.teks.value_or("(none)");
        EXPECT_EQ(s.nickname, k.mau.nickname) << t;
        EXPECT_EQ(s.roomName, k.mau.roomName) << t;
        EXPECT_EQ(s.appId, k.mau.appId) << t;
        EXPECT_EQ(s.map, k.mau.map) << t;
        EXPECT_EQ(s.versi, k.mau.versi) << t;
    }
}

// An invitation needs the INVITE word and at least three parts. Shorter old forms still read: the
// app and version stay empty and the map falls back to InGameMabar.
TEST_F(Friends, InvitationTextsAndPlainMessages) {
    EXPECT_FALSE(ChatBridge::BacaUndangan("INVITE|R1"));
    EXPECT_FALSE(ChatBridge::BacaUndangan("halo|R1|Budi"));
    auto u3 = ChatBridge::BacaUndangan("INVITE|R1|Budi");
    ASSERT_TRUE(u3);
    EXPECT_EQ(u3->room, "R1");
    EXPECT_EQ(u3->nickname, "Budi");
    EXPECT_EQ(u3->appId, "");
    EXPECT_EQ(u3->map, "InGameMabar");
    EXPECT_EQ(u3->versi, "");
    auto u6 = ChatBridge::BacaUndangan("INVITE|R1|Budi|app-2|Bandung|zup-9");
    ASSERT_TRUE(u6);
    EXPECT_EQ(u6->appId, "app-2");
    EXPECT_EQ(u6->map, "Bandung");
    EXPECT_EQ(u6->versi, "zup-9");
}

struct Pendengar : ChatClientListener {
    bool nyambung = false;
    std::vector<std::pair<std::string, std::string>> pesan;
    void onConnected() override { nyambung = true; }
    void onPrivateMessage(const std::string& s, const NetValue& m) override {
        // A message that is not text is kept as an empty one, so the count still shows that it
        // came.
        pesan.emplace_back(s, m.asString() ? *m.asString() : "");
    }
};

TEST_F(Friends, PresenceAndInvitationsTravelOverTheChatChannel) {
    // The friend is added before the bridge exists, so the bridge has to pick it up from the
    // stored list when it connects.
    fm().AddFriendByCode("BBB222", "");
    ChatBridge& b = bridge();
    int terhubung = 0;
    ScopedHandler<> sc(ChatBridge::OnChatConnected(), [&] { ++terhubung; });
    ASSERT_TRUE(sampai([&] { return b.IsConnected(); }));
    EXPECT_EQ(terhubung, 1);
    EXPECT_EQ(b.temanTerlacak().count("BBB222"), 1u) << "stored friends are followed at once";
    jalan(0.1f);
    // A followed friend who is not there still has a status, an offline one; null would mean that
    // nothing was heard at all.
    ASSERT_TRUE(b.GetStatus("BBB222"));
    EXPECT_FALSE(b.GetStatus("BBB222")->isOnline);

    Pendengar p;
    auto c = chatTeman("BBB222", &p);
    // The game's frames do not drive this second client, so the condition itself calls service()
    // on each pass.
    ASSERT_TRUE(sampai([&] { c->service(); return p.nyambung; }));
    std::vector<std::string> kode;
    ScopedHandler<std::string, bool, std::string> ss(ChatBridge::OnFriendStatusChanged(),
                         [&](const std::string& k, bool, const std::string&) { kode.push_back(k); });
    c->setOnlineStatus(6, NetValue("Bu<b>di|JALANAN|app-1|InGameMabar|" + VersiMabar::GameVersion()));
    ASSERT_TRUE(sampai([&] {
        c->service();
        // The earlier status is offline, so waiting for code 6 makes sure that the new one has
        // arrived and not just any status.
        const FriendStatus* s = b.GetStatus("BBB222");
        return s && s->rawStatus == 6;
    }));
    const FriendStatus& s = *b.GetStatus("BBB222");
    EXPECT_TRUE(s.isOnline);
    EXPECT_EQ(s.roomName, "JALANAN");
    EXPECT_EQ(s.nickname, "Bu<\u200Bb>di") << "cleaned before it is kept";
    // The stored nickname was only the code, and the presence text fills in the real one, in its
    // cleaned form.
    EXPECT_EQ(fm().GetFriends()[0].nickname, "Bu<\u200Bb>di");
    EXPECT_FALSE(kode.empty());
    // Codes 0 and 1 read as offline; any above as online.
    for (int st : {0, 1, 2, 3, 4, 5, 6}) {
        // The callback is called directly with a code that is no friend, so each number can be
        // tried without a second client.
        b.onStatusUpdate("KODE01", st, false, NetValue());
        EXPECT_EQ(b.GetStatus("KODE01")->isOnline, st > 1) << st;
    }

    // Invitations both ways.
    std::vector<std::string> undangan;
    ScopedHandler<std::string, std::string, std::string, std::string, std::string> si(ChatBridge::OnInviteReceived(),
                         [&](const std::string& k, const std::string& n, const std::string& r, const std::string& a,
                             const std::string& m) { undangan = {k, n, r, a, m}; });
    // The event carries five values: the sender's code, nickname, room, app and map. The version
    // has no place in it and is left in VersiUndanganTerakhir, which a listener reads along with
    // the event.
    c->sendPrivateMessage("AAA111", NetValue("INVITE|R7|Sa<i>ri|app-2|Bandung|zup-3"));
    c->sendPrivateMessage("AAA111", NetValue("halo"));
    ASSERT_TRUE(sampai([&] { c->service(); return !undangan.empty(); }));
    EXPECT_EQ(undangan, (std::vector<std::string>{"BBB222", "Sa<\u200Bi>ri", "R7", "app-2", "Bandung"}));
    EXPECT_EQ(ChatBridge::VersiUndanganTerakhir, "zup-3");
    b.SendInvite("BBB222", "R9", "app-1", "InGameMabar");
    ASSERT_TRUE(sampai([&] { c->service(); return !p.pesan.empty(); }));
    // The receiving side reads the parts by position, so their order here has to match what
    // BacaUndangan expects.
    EXPECT_EQ(p.pesan[0].second, "INVITE|R9|" + b.BuildOnlinePayload() + "|app-1|InGameMabar|" + VersiMabar::GameVersion());
    // Removing the friend stops following; the status stays.
    fm().RemoveFriend("BBB222");
    EXPECT_EQ(b.temanTerlacak().count("BBB222"), 0u);
    EXPECT_TRUE(b.GetStatus("BBB222"));
}

TEST_F(Friends, AnInviteWhileDisconnectedOnlyLogs) {
    // Set before the bridge is made, so its very first connect hangs and the bridge stays
    // unconnected.
    chat_->mode = ChatConnector::Mode::Gantung;
    ChatBridge& b = bridge();
    jalan(0.1f);
    ASSERT_FALSE(b.IsConnected());
    testing::internal::CaptureStderr();
    b.SendInvite("BBB222", "R1", "app-1", "InGameMabar");
    (void)testing::internal::GetCapturedStderr();
    // The one attempt is the bridge's own first connect; the invitation neither opens a link nor
    // waits for one.
    EXPECT_EQ(chat_->dibuka.size(), 1u);
}

TEST_F(Friends, PendingReconnectsComeAfter30_60_120_120Seconds) {
    // The first attempt fails and so starts the series. From then on the links hang, so no failure
    // comes in and each attempt's own timer brings on the next.
    chat_->mode = ChatConnector::Mode::Gagal;
    ChatBridge& b = bridge();
    jalan(0.1f);
    ASSERT_EQ(chat_->dibuka.size(), 1u);
    chat_->mode = ChatConnector::Mode::Gantung;
    // Five opens are the first connect and four retries. The waits add up to 330 s, which fits in
    // the limit of 400.
    ASSERT_TRUE(sampai([&] { return chat_->dibuka.size() == 5; }, 400));
    const auto& t = chat_->dibuka;
    const double mau[] = {30, 60, 120, 120};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(t[i + 1] - t[i], mau[i], 0.1) << i;
    EXPECT_EQ(b.percobaan(), 4);
}

TEST_F(Friends, FailedReconnectsStopAfterSixAndTheFriendPanelStartsAgain) {
    chat_->mode = ChatConnector::Mode::Gagal;
    ChatBridge& b = bridge();
    // A negative time means that no attempt is planned. Six retries at these waits take 30 + 5 ×
    // 120 = 630 s, within the limit of 900.
    ASSERT_TRUE(sampai([&] { return b.percobaan() == 6 && b.waktuSambung() < 0; }, 900));
    // A reference to the live record, so later attempts show up in t without reading it again.
    const auto& t = chat_->dibuka;
    ASSERT_EQ(t.size(), 7u);
    // Each failure replaces the attempt's own schedule with the next doubled delay.
    const double mau[] = {30, 120, 120, 120, 120, 120};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(t[i + 1] - t[i], mau[i], 0.1) << i;
    // Longer than the greatest wait of 120 s, so a planned attempt would have come by now.
    jalan(300);
    EXPECT_EQ(t.size(), 7u) << "stopped";
    chat_->mode = ChatConnector::Mode::Gantung;
    const double buka = Time::realtimeSinceStartupAsDouble();
    // Starts the series afresh: the attempt comes at once, and the next wait is 30 s again and not
    // 120.
    b.CobaLagiKalauPutus();
    ASSERT_EQ(t.size(), 8u) << "at once";
    EXPECT_NEAR(t.back(), buka, 0.05);
    ASSERT_TRUE(sampai([&] { return t.size() == 9; }, 40));
    EXPECT_NEAR(t[8] - t[7], 30, 0.1);
}

TEST_F(Friends, AClientRequestedDisconnectSchedulesNothing) {
    ChatBridge& b = bridge();
    ASSERT_TRUE(sampai([&] { return b.IsConnected(); }));
    b.client()->disconnect();
    ASSERT_TRUE(sampai([&] { return !b.IsConnected(); }));
    EXPECT_LT(b.waktuSambung(), 0);
    // Twice the first wait of 30 s, so a reconnect planned by mistake would have opened a second
    // link.
    jalan(60);
    EXPECT_EQ(chat_->dibuka.size(), 1u);
}

TEST_F(Friends, AReconnectCarriesTheServicesTokenSoTheOldLoginIsReplaced) {
    ChatBridge& b = bridge();
    ASSERT_TRUE(sampai([&] { return b.IsConnected(); }));
    // The old client is dropped without a goodbye; the service still holds its login.
    b.ConnectChat();
    // Asks the bridge and its present client, so the new client must really be logged in.
    ASSERT_TRUE(sampai([&] { return b.IsConnected() && b.client()->isConnected(); }));
}


/// What the other player's client takes on the friends' scene view.
struct Penerima : NetViewHandler {
    // Calls in order of arrival with their arguments, so a test can tell the request from the
    // acceptance that follows.
    std::vector<std::pair<std::string, NetArray>> panggilan;
    void onRpc(const std::string& m, const NetArray& a, const NetMessageInfo&) override { panggilan.emplace_back(m, a); }
};

TEST_F(Friends, ARequestInsideARoomTravelsToOnePlayerAndTheAcceptanceMakesBothFriends) {
    // B makes a room that publishes user ids; A (the game) joins it.
    teman().settings().userId = "BUD123";
    NetSettings ts;
    ts.serverAddress = "loop";
    ts.appId = "app-1";
    ts.appVersion = VersiMabar::AppVersionLengkap();
    ts.userId = "BUD123";
    ts.nickname = "Budi";
    teman().connect(ts);
    ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
    RoomOptions o;
    // Without published ids the players in the room would carry none. FindPlayerById could not
    // find B, and the sender check would have nothing to compare.
    o.publishUserId = true;
    teman().createRoom("TEMU", o);
    ASSERT_TRUE(sampai([this] { return teman().inRoom(); }));
    Penerima b;
    // Registered before A sends anything, so the request finds a receiver.
    teman().registerSceneView(FriendManager::VIEW_ID, &b);
    NetSettings s = ts;
    s.userId = "AAA111";
    s.nickname = "Ani";
    k().connect(s);
    ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
    k().joinRoom("TEMU");
    // Waits for both players to be in A's list, because the lookup below searches it.
    ASSERT_TRUE(sampai([this] { return k().inRoom() && k().room()->players.size() == 2; }));
    FriendManager& f = fm();
    // The code is given in lower case and still finds the player BUD123.
    const NetPlayer* pb = f.FindPlayerById("bud123");
    ASSERT_TRUE(pb);
    EXPECT_EQ(f.SendFriendRequest(k().localPlayer()), FriendManager::AddFriendResult::SelfTarget);
    EXPECT_EQ(f.SendFriendRequest(nullptr), FriendManager::AddFriendResult::InvalidTarget);
    // Sending also records that B was asked, which is what lets his acceptance through further
    // down.
    EXPECT_EQ(f.SendFriendRequest(pb), FriendManager::AddFriendResult::Success);
    ASSERT_TRUE(sampai([&] { return !b.panggilan.empty(); }));
    EXPECT_EQ(b.panggilan[0].first, "RPC_ReceiveFriendRequest");
    NetParams pa{b.panggilan[0].second};
    EXPECT_EQ(*pa.string(0), "AAA111");
    EXPECT_EQ(*pa.string(1), "Ani");

    // A spoofed acceptance (another id than the sender's) is dropped; the real one adds B.
    const int ditolak = PenjagaRPC::JumlahDitolak;
    teman().rpcToPlayer(FriendManager::VIEW_ID, "RPC_FriendRequestAccepted", k().localActor(), {std::string("ZZZ999"), std::string("Palsu")});
    // Sent after the spoofed one by the same client, so once it has worked the other has been
    // handled as well and the count can be compared.
    teman().rpcToPlayer(FriendManager::VIEW_ID, "RPC_FriendRequestAccepted", k().localActor(), {std::string("BUD123"), std::string("Budi")});
    ASSERT_TRUE(sampai([&] { return f.IsFriend("BUD123"); }));
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, ditolak + 1);
    EXPECT_FALSE(f.IsFriend("ZZZ999"));
    EXPECT_EQ(f.GetFriends()[0].nickname, "Budi");

    // B's request the other way: A accepts and B hears of it.
    f.RemoveFriend("BUD123");
    // B was removed just before, since a request from someone who is already a friend adds nothing
    // to the pending list.
    teman().rpcToPlayer(FriendManager::VIEW_ID, "RPC_ReceiveFriendRequest", k().localActor(), {std::string("BUD123"), std::string("Budi")});
    ASSERT_TRUE(sampai([&] { return f.GetRequestCount() == 1; }));
    f.AcceptRequest(&f.GetPendingRequests()[0]);
    EXPECT_TRUE(f.IsFriend("BUD123"));
    EXPECT_EQ(f.GetRequestCount(), 0);
    // The first call was A's request; the second is the acceptance that AcceptRequest sends to the
    // player who asked.
    ASSERT_TRUE(sampai([&] { return b.panggilan.size() == 2; }));
    EXPECT_EQ(b.panggilan[1].first, "RPC_FriendRequestAccepted");
    // The room's nickname replaces the stored one; a real equal one stays.
    f.GetFriends()[0].nickname = "BUD123";
    // The result says whether anything changed: true when the placeholder is replaced, false on
    // the second call, when the names already agree.
    EXPECT_TRUE(f.SyncNicknamesFromRoom());
    EXPECT_EQ(f.GetFriends()[0].nickname, "Budi");
    EXPECT_FALSE(f.SyncNicknamesFromRoom());
    // The handler is a local of this test, so it must be taken off the client before it goes out
    // of scope.
    teman().unbindView(FriendManager::VIEW_ID);
}

class FriendScreen : public Friends {
protected:
    void SetUp() override {
        Friends::SetUp();
        // The chat hangs, so no status arrives by itself; what the rows show comes from the
        // onStatusUpdate calls in the tests.
        chat_->mode = ChatConnector::Mode::Gantung;
        // The rows and the version popup ask through this hook. Each result other than the same
        // version is reported as an older friend, which is enough for these tests.
        ZupPopupVersi::BandingTeman = [](const std::string& v) {
            return VersiMabar::BandingTeman(v) == VersiMabar::HasilBanding::Sama ? HasilBandingVersi::Sama
                                                                                  : HasilBandingVersi::TemanLebihLama;
        };
        // Both managers exist before the panel is built, so it finds them at once.
        fm();
        bridge();
        ui_ = &FriendListUI::Buat();
        jalan(0.1f);
    }
    void TearDown() override {
        // These hooks are static and would otherwise stay set for the next test.
        ZupPopupVersi::BandingTeman = {};
        FriendRowUI::diRoom = {};
        Friends::TearDown();
    }
    std::string baris(int i, const char* bagian) const {
        // The part is found by its object name, so renaming a child of the row breaks this helper.
        // A row number out of range throws.
        return ui_->_rows.at(size_t(i))->gameObject().transform().find(bagian)->gameObject().getComponent<Text>()->text();
    }
    bool tombolTampil(int i, const char* nama) const {
        return ui_->_rows.at(size_t(i))->gameObject().transform().find(nama)->gameObject().activeSelf();
    }
    std::string feedbackJoin() const { return ui_->txtJoinFeedback->text(); }
    FriendListUI* ui_ = nullptr;
};

TEST_F(FriendScreen, AnEmptyListShowsItsTextAndCodesMustHaveSixCharacters) {
    ui_->OpenPanel();
    EXPECT_TRUE(ui_->txtEmpty->activeSelf());
    EXPECT_TRUE(ui_->_rows.empty());
    EXPECT_EQ(ui_->txtMyCode->text(), "Kode kamu: AAA111");
    ui_->CopyMyCode();
    EXPECT_EQ(Clipboard::text(), "AAA111");
    EXPECT_EQ(ui_->txtCopyFeedback->text(), "📋 Tersalin!");
    // The copied notice clears itself after a while; 2.1 s is enough for that.
    jalan(2.1f);
    EXPECT_EQ(ui_->txtCopyFeedback->text(), "");
    ui_->OpenAddFriendPopup();
    // One character short and one too many. The panel checks the length itself, so neither reaches
    // the manager.
    for (const char* kode : {"ABCDE", "ABCDEFG"}) {
        ui_->inputCode->setText(kode);
        ui_->SubmitAddFriend();
        EXPECT_EQ(ui_->txtAddFeedback->text(), "⚠️ Kode harus 6 karakter") << kode;
    }
    EXPECT_TRUE(fm().GetFriends().empty());
    ui_->inputCode->setText(" bbb222 ");
    ui_->SubmitAddFriend();
    EXPECT_EQ(ui_->txtAddFeedback->text(), "✅ Berhasil tambah BBB222");
    // The button is locked while the success text shows, so a second tap cannot send the same code
    // again before the popup closes by itself.
    EXPECT_FALSE(ui_->btnSubmitAdd->interactable());
    jalan(0.9f);
    EXPECT_FALSE(ui_->popupAddFriend->activeSelf());
    ASSERT_EQ(ui_->_rows.size(), 1u);
    EXPECT_FALSE(ui_->txtEmpty->activeSelf());
    // The friend was added without a nickname, so the list holds only the code. The row shows its
    // text for an unknown name instead of passing off the code as one.
    EXPECT_EQ(baris(0, "Nama"), FriendRowUI::TIDAK_DIKENAL);
    EXPECT_EQ(baris(0, "Status"), "Offline");
    ui_->OpenAddFriendPopup();
    ui_->inputCode->setText("BBB222");
    ui_->SubmitAddFriend();
    EXPECT_EQ(ui_->txtAddFeedback->text(), "⚠️ Gagal — kode sudah teman / diri sendiri / list penuh");
    // After a refusal the popup stays in use, so the button must remain open for another try.
    EXPECT_TRUE(ui_->btnSubmitAdd->interactable());
}

TEST_F(FriendScreen, RowsShowPresenceARoomToJoinAndAVersionNote) {
    fm().AddFriendByCode("PRV111", "Priv");
    fm().AddFriendByCode("PUB222", "Pub");
    fm().AddFriendByCode("OLD333", "Lama");
    ui_->OpenPanel();
    ChatBridge& b = bridge();
    const std::string v = VersiMabar::GameVersion();
    // The room part is empty, as for a friend who is online but in no room that can be joined, so
    // the row offers no join button.
    b.onStatusUpdate("PRV111", 6, true, NetValue("Priv||app-1|InGameMabar|" + v));
    b.onStatusUpdate("PUB222", 6, true, NetValue("Pub|JAL<b>AN|app-2|InGameMabar|" + v));
    // The version differs from the game's own, so the row adds its note. The join button opens the
    // popup and leaves no request behind.
    b.onStatusUpdate("OLD333", 6, true, NetValue("Lama|LAMA|app-1|InGameMabar|zup-0"));
    EXPECT_EQ(baris(0, "Status"), "🟢 Online");
    EXPECT_FALSE(tombolTampil(0, "BtnJoin"));
    EXPECT_EQ(baris(1, "Status"), "🎮 di Room: JAL<\u200Bb>AN");
    EXPECT_TRUE(tombolTampil(1, "BtnJoin"));
    EXPECT_EQ(baris(2, "Status"), "🎮 di Room: LAMA" + std::string(FriendRowUI::CATATAN_VERSI));
    EXPECT_FALSE(tombolTampil(1, "BtnInvite")) << "not in a room";
    // The older friend's join opens the version popup instead.
    ui_->_rows[2]->btnJoin->onClick().invoke();
    EXPECT_EQ(feedbackJoin(), "");
    EXPECT_FALSE(RoomJoinRelay::HasRequest());
    // Called directly, because the row hides its button in this case; the method has to check the
    // room itself.
    ui_->OnClickJoin(b.GetStatus("PRV111"), "Priv");
    EXPECT_EQ(feedbackJoin(), "⚠️ Teman lagi ga di room mana-mana");
    LogCapture log;
    ui_->_rows[1]->btnJoin->onClick().invoke();
    EXPECT_TRUE(log.contains("[FriendListUI] 🚪 Nyusul ke room JAL<b>AN... (teman Pub, app app-2"));
    EXPECT_TRUE(RoomJoinRelay::HasRequest());
    // Only the text on screen is cleaned. The request keeps the raw name, since a changed one
    // would no longer match the room.
    EXPECT_EQ(RoomJoinRelay::RoomName(), "JAL<b>AN") << "joined by the name as received";
    EXPECT_EQ(RoomJoinRelay::AppId(), "app-2");
    // The relay is static, so a request left here would reach a later test.
    RoomJoinRelay::Clear();
}

TEST_F(FriendScreen, InvitesAreRefusedWithoutChatOrOutsideARoom) {
    ui_->OnClickInvite("BBB222", "Budi");
    EXPECT_EQ(feedbackJoin(), "⚠️ Chat belum nyambung — coba lagi sebentar");
    chat_->mode = ChatConnector::Mode::Normal;
    // The first connect still hangs from SetUp, and changing the mode affects only links opened
    // from now on, so a new connect is needed.
    bridge().ConnectChat();
    ASSERT_TRUE(sampai([&] { return bridge().IsConnected(); }));
    ui_->OnClickInvite("BBB222", "Budi");
    // The chat is checked before the room: the same click gave the chat warning a moment ago,
    // though the player was in no room then either.
    EXPECT_EQ(feedbackJoin(), "⚠️ Lo harus di room dulu buat ngundang teman");
    jalan(3.1f);
    EXPECT_EQ(feedbackJoin(), "");
}

TEST_F(FriendScreen, RemovingAFriendRebuildsTheRows) {
    fm().AddFriendByCode("BBB222", "Budi");
    fm().AddFriendByCode("CCC333", "Cici");
    ui_->OpenPanel();
    ASSERT_EQ(ui_->_rows.size(), 2u);
    ui_->_rows[0]->btnRemove->onClick().invoke();
    // No frame runs after the click, so the rebuild happens inside the button's own handler, while
    // that button's row is being replaced.
    ASSERT_EQ(ui_->_rows.size(), 1u);
    EXPECT_EQ(ui_->_rows[0]->FriendCode(), "CCC333");
}

TEST_F(FriendScreen, TheListAndTheAddPopupLayOutCleanlyAtThreeSizes) {
    fm().AddFriendByCode("PUB222", "Pemain Dengan Nama Panjang Sekali");
    fm().AddFriendByCode("OLD333", "");
    // Reporting the player as in a room brings out the invite button, so the rows are checked with
    // more in them.
    FriendRowUI::diRoom = [] { return true; };
    ui_->OpenPanel();
    bridge().onStatusUpdate("PUB222", 6, true, NetValue("X|JALANAN RAME BANGET|app-2|InGameMabar|zup-0"));
    for (auto [w, h] : {std::pair{960, 540}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        UiScreen::setSize(w, h);
        // The panel is closed and opened again so that it is laid out for the new size; a short
        // run then lets the layout settle before the check.
        ui_->ClosePanel();
        ui_->OpenPanel();
        jalan(0.05f);
        // Each finding becomes a failure of its own with the size and the screen named, so one bad
        // size does not hide the others.
        for (const auto& f : UiLayoutCheck::run()) ADD_FAILURE() << w << "x" << h << " list: " << f.what << ": " << f.detail;
        ui_->OpenAddFriendPopup();
        jalan(0.05f);
        for (const auto& f : UiLayoutCheck::run()) ADD_FAILURE() << w << "x" << h << " popup: " << f.what << ": " << f.detail;
        ui_->CloseAddFriendPopup();
    }
    // The screen size is shared by all tests, so it is set back to 1280 by 720.
    UiScreen::setSize(1280, 720);
}

}  // namespace
}  // namespace zup::game::test

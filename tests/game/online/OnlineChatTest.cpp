// The room chat over the in-process room service: what a line becomes on the way (filter, cut,
// guard, badge), the send limits, the commands and the countdown call whose shown name is the
// sender's own.
#include "OnlineLoop.h"
#include "game/economy/Iklan.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/online/ChatManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/text/Utf16.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace zup::game::test {
namespace {

class Obrolan : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        ChatManager::reset();
        PenjagaRPC::reset();
        PenjagaRPC::Aktif = true;
        playEmptyScene("UjiObrolan");
    }
    void TearDown() override {
        temanView_.reset();
        ChatManager::reset();
        OnlineLoop::TearDown();
    }
    /// This player and the friend in the room JALANAN, the chat on the room's view, the friend listening.
    ChatManager& diRoom() {
        temanBikin("app-1", "JALANAN");
        teman().setNickname("TEMAN");
        masukRoom("JALANAN", "AKU");
        temanView_ = std::make_unique<NetClientBikeView>(teman(), ChatManager::kViewRoom);
        EXPECT_TRUE(temanView_->bindScene());
        temanView_->addCallHandler("RPC_ReceiveChat", [this](const NetArray& a, const NetMessageInfo&) {
            diterima.push_back(*a.at(0).asString() + ": " + *a.at(1).asString());
        });
        temanView_->addCallHandler("RPC_StartCountdown", [this](const NetArray& a, const NetMessageInfo&) {
            mulaiDiterima.push_back(*a.at(0).asString());
        });
        ChatManager& c = ChatManager::Buat(ChatManager::kViewRoom);
        jalan(0.1f);
        EXPECT_TRUE(c.view());
        return c;
    }
    void kirim(ChatManager& c, const std::string& teks) {
        c.chatInput->setTextWithoutNotify(teks);
        c.SendChat();
    }
    void temanKirim(const std::string& nama, const std::string& teks) {
        teman().rpc(ChatManager::kViewRoom, "RPC_ReceiveChat", RpcTarget::Others, {NetValue(nama), NetValue(teks)});
    }
    std::unique_ptr<NetClientBikeView> temanView_;
    std::vector<std::string> diterima, mulaiDiterima;
};

TEST(ObrolanSaring, BadWordsAreStarredInsideWordsAndTheInputPlaceholderIsKnown) {
    ChatManager c;
    const std::vector<std::pair<std::string, std::string>> saring = {
        {"pantai", "pan***"}, {"ASU", "***"}, {"halo pantai", "halo pan***"},
        {"Anjing goblok!", "****** ******!"}, {"babibabi", "********"}, {"aman saja", "aman saja"}};
    for (const auto& [masuk, keluar] : saring) EXPECT_EQ(c.FilterBadWords(masuk), keluar) << masuk;
    const std::vector<std::pair<std::string, bool>> bawaan = {
        {"Enter your text...", true}, {"enter your text", true}, {"  Enter your text . . ", true},
        {"\u200BEnter your text...", true}, {"Enter your texts", false}, {"Enter your text now", false},
        {"", false}, {"halo", false}};
    for (const auto& [teks, ya] : bawaan) EXPECT_EQ(ChatManager::IsTeksBawaan(teks), ya) << teks;
}

// Capitals whose lower case is longer or shorter in UTF-8 (and bytes that are no UTF-8) sit
// before and after the word: the word is still starred and nothing throws.
TEST(ObrolanSaring, LettersThatChangeLengthWhenLowerCasedLeaveTheWordStarredAndTheLineWhole) {
    ChatManager c;
    const std::string kelvin = "\u212A";  // lower-cases to the one-byte "k"
    const std::vector<std::pair<std::string, std::string>> saring = {
        {"ȺȺȺȺȺȺȺasu", "ȺȺȺȺȺȺȺ***"},
        {"asuȺȺȺȺȺȺȺ", "***ȺȺȺȺȺȺȺ"},
        {"ȾȾ anjing Ⱦ", "ȾȾ ****** Ⱦ"},
        {kelvin + kelvin + kelvin + " babi " + kelvin, kelvin + kelvin + kelvin + " **** " + kelvin},
        {kelvin + "ASU", kelvin + "***"},
        {"Ⱥ" + kelvin + "Tolol" + kelvin + "Ⱥ", "Ⱥ" + kelvin + "*****" + kelvin + "Ⱥ"},
        {"ǅasu ǈ", "ǅ*** ǈ"},
        {"İİİ setan", "İİİ *****"},
    };
    for (const auto& [masuk, keluar] : saring) {
        std::string hasil;
        EXPECT_NO_THROW(hasil = c.FilterBadWords(masuk)) << masuk;
        EXPECT_EQ(hasil, keluar) << masuk;
        EXPECT_TRUE(Utf16::isValidUtf8(hasil)) << masuk;
    }
    // Bytes that are no UTF-8 around a word: it is starred and the bytes are left where they were.
    const std::string rusak = "\xE2\x82" "asu\xFF";
    std::string hasil;
    EXPECT_NO_THROW(hasil = c.FilterBadWords(rusak));
    EXPECT_EQ(hasil, "\xE2\x82" "***\xFF");
}

TEST_F(Obrolan, ALineReachesTheOthersFilteredCutAndLimitedToOneEveryCooldown) {
    ChatManager& c = diRoom();
    kirim(c, "halo pantai");
    ASSERT_TRUE(sampai([this] { return !diterima.empty(); }));
    EXPECT_EQ(diterima[0], "AKU: halo pan***");
    ASSERT_EQ(c.baris().size(), 1u);
    EXPECT_EQ(c.baris()[0], "<color=#FFD700><b>AKU:</b></color> <color=white>halo pan***</color>");
    EXPECT_TRUE(c.chatInput->text().empty());
    EXPECT_TRUE(c.isChatVisible);

    // One second later: dropped, the input cleared all the same.
    jalan(1.0f);
    kirim(c, "kedua");
    EXPECT_TRUE(c.chatInput->text().empty());
    jalan(1.0f);
    EXPECT_EQ(diterima.size(), 1u);
    EXPECT_EQ(c.baris().size(), 1u);

    // 150 characters go out as 100.
    kirim(c, std::string(150, 'x'));
    ASSERT_TRUE(sampai([this] { return diterima.size() == 2; }));
    EXPECT_EQ(diterima[1], "AKU: " + std::string(100, 'x'));

    // The placeholder is never sent.
    jalan(1.6f);
    kirim(c, "Enter your text...");
    jalan(0.3f);
    EXPECT_EQ(diterima.size(), 2u);
    EXPECT_TRUE(c.chatInput->text().empty());

    // The panel hides 7 s after the last line unless the player is typing.
    c.OnInputFocused();
    jalan(7.5f);
    EXPECT_TRUE(c.isChatVisible);
    c.OnInputUnfocused();
    jalan(7.6f);
    EXPECT_FALSE(c.isChatVisible);
}

TEST_F(Obrolan, ReceivedLinesPassTheGuardShowTheSendersOwnNameAndTheCreatorBadge) {
    ChatManager& c = diRoom();
    ChatManager::kait().creatorNick = [](const std::string& n) { return n == "TEMAN"; };
    // The name in the call is ignored; rich text arrives broken; a long message is cut.
    temanKirim("<color=red>ADMIN</color>", "<b>tebal</b> " + std::string(150, 'y'));
    ASSERT_TRUE(sampai([&c] { return !c.baris().empty(); }));
    EXPECT_EQ(c.baris()[0], "<color=#FF9100><b>[CREATOR]</b></color> <color=#FFD700><b>TEMAN:</b></color> <color=#FFF3C2><\u200Bb>tebal<\u200B/b> " +
                                std::string(100 - 13, 'y') + "</color>");
    // The own echo of the same tags is shown as typed, without the badge.
    jalan(1.6f);
    kirim(c, "<b>tebal</b>");
    ASSERT_EQ(c.baris().size(), 2u);
    EXPECT_EQ(c.baris()[1], "<color=#FFD700><b>AKU:</b></color> <color=white><b>tebal</b></color>");

    // A flooding sender: six lines within 5 s, five shown.
    for (int i = 0; i < 6; ++i) temanKirim("x", "baris " + std::to_string(i));
    jalan(0.5f);
    EXPECT_EQ(c.baris().size(), 2u + 4u);  // the first line above counted towards the five
}

// A hostile sender's line with capitals that change length when lower-cased, control bytes and
// bytes that are no UTF-8: the receiver runs on and shows the word starred on a clean line.
TEST_F(Obrolan, AReceivedLineThatUsedToEndTheGameShowsStarredAndClean) {
    ChatManager& c = diRoom();
    temanKirim("x", "ȺȺȺȺȺȺȺasu" + std::string("\0\x1B\xFF", 3));
    temanKirim("x", "\u212A\u212A ANJING \xE2\x82");
    ASSERT_TRUE(sampai([&c] { return c.baris().size() >= 2; }));
    EXPECT_EQ(c.baris()[0], "<color=#FFD700><b>TEMAN:</b></color> <color=white>ȺȺȺȺȺȺȺ***</color>");
    EXPECT_EQ(c.baris()[1], "<color=#FFD700><b>TEMAN:</b></color> <color=white>\u212A\u212A ****** </color>");
    for (const std::string& b : c.baris()) EXPECT_TRUE(Utf16::isValidUtf8(b)) << b;
}

TEST_F(Obrolan, ThirtyLinesAreKeptTheOldestGoingFirst) {
    playEmptyScene("UjiBaris");
    ChatManager& c = ChatManager::Buat(0);
    jalan(0.04f);
    for (int i = 0; i < 31; ++i) c.DisplayMessage("A", std::to_string(i));
    ASSERT_EQ(c.baris().size(), 30u);
    EXPECT_NE(c.baris().front().find(">1</color>"), std::string::npos);
    EXPECT_NE(c.baris().back().find(">30</color>"), std::string::npos);
    EXPECT_EQ(c.chatContent->transform().childCount(), 30);

    // The HUD finds the controls it places through its hook, none once the chat is gone.
    ChatManager::Pasang();
    ZupHudRapi::Obrolan* o = ZupHudRapi::chatManager()();
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->aktif);
    EXPECT_EQ(o->btnOpenChat.get(), &c.btnOpenChat->gameObject());
    EXPECT_EQ(o->chatInput.get(), &c.chatInput->gameObject());
    EXPECT_EQ(o->scrollRect.get(), &c.scrollRect->gameObject());
    EXPECT_TRUE(o->btnSend && o->chatContent);
    destroy(&c.gameObject());
    jalan(0.04f);
    EXPECT_FALSE(ZupHudRapi::chatManager()());
    ZupHudRapi::chatManager() = nullptr;
}

TEST_F(Obrolan, CommandsRunHereLowerCasedAndSendNothing) {
    playEmptyScene("UjiPerintah");
    ChatManager& c = ChatManager::Buat(0);
    jalan(0.04f);
    AturIklan::Iklan::BuildPengembangan = true;
    kirim(c, "/HELP");
    ASSERT_EQ(c.baris().size(), 4u);
    EXPECT_EQ(c.baris()[0], "<color=#88CCFF>[SYSTEM] 📋 Commands:</color>");
    EXPECT_EQ(c.baris()[3],
              "<color=#AAAAAA>[SYSTEM]   /iklan  → daftar iklan terakhir (/iklan lapor = Creative Debugger)</color>");
    kirim(c, "/iklan lapor");
    EXPECT_NE(c.baris().back().find("Mediasi iklan belum siap"), std::string::npos) << c.baris().back();
    kirim(c, "/Dansa");
    EXPECT_EQ(c.baris().back(),
              "<color=#FF6666>[SYSTEM] ❌ Command tidak dikenal: /Dansa. Ketik /help untuk daftar command.</color>");
    // Offline: the countdown refuses, and a plain line is not sent.
    kirim(c, "/start");
    EXPECT_EQ(c.baris().back(), "<color=#FFAA00>[SYSTEM] ⚠️ /start hanya bisa dipakai di mabar online.</color>");
    const size_t n = c.baris().size();
    kirim(c, "halo");
    EXPECT_EQ(c.baris().size(), n);
    EXPECT_TRUE(c.chatInput->text().empty());
    EXPECT_FLOAT_EQ(c.lastSendTime, -99);
}

TEST_F(Obrolan, StartRefusesDuringADuelOrWithoutTheCountdownAndShowsTheSendersOwnName) {
    ChatManager& c = diRoom();
    ChatManager::Kait& k = ChatManager::kait();
    kirim(c, "/start");
    EXPECT_EQ(c.baris().back(), "<color=#FF6666>[SYSTEM] ❌ Script MabarRaceCountdown belum dipasang di scene ini.</color>");
    bool duel = true, jalanHitung = false;
    int mulai = 0;
    k.duelBerjalan = [&duel] { return duel; };
    k.countdown = [] { return 2; };
    k.countdownJalan = [&jalanHitung] { return jalanHitung; };
    k.mulaiCountdown = [&mulai, &jalanHitung] { ++mulai; };
    kirim(c, "/race");
    EXPECT_EQ(c.baris().back(), "<color=#FFAA00>[SYSTEM] ⚠️ /start tidak bisa — ada duel yang sedang berlangsung.</color>");
    duel = false;
    kirim(c, "/go");
    EXPECT_EQ(c.baris().back(), "<color=#88FF88>[SYSTEM] ⚡ Race dimulai oleh <b>AKU</b>!</color>");
    EXPECT_EQ(mulai, 1);
    ASSERT_TRUE(sampai([this] { return !mulaiDiterima.empty(); }));
    EXPECT_EQ(mulaiDiterima[0], "AKU");

    // The friend starts it with rich text for a name: the friend's own nickname is shown.
    teman().rpc(ChatManager::kViewRoom, "RPC_StartCountdown", RpcTarget::Others, {NetValue("<size=200>BOS</size>")});
    ASSERT_TRUE(sampai([&mulai] { return mulai == 2; }));
    EXPECT_EQ(c.baris().back(), "<color=#88FF88>[SYSTEM] ⚡ Race dimulai oleh <b>TEMAN</b>!</color>");
    jalanHitung = true;
    kirim(c, "/start");
    EXPECT_EQ(c.baris().back(), "<color=#FFAA00>[SYSTEM] ⚠️ Countdown sedang berjalan, sabar dulu...</color>");
    EXPECT_EQ(mulai, 2);

    // Thirty starts from the friend while one runs: one line for them, not thirty.
    LogCapture log;
    for (int i = 0; i < 30; ++i)
        teman().rpc(ChatManager::kViewRoom, "RPC_StartCountdown", RpcTarget::Others, {NetValue("TEMAN")});
    ASSERT_TRUE(sampai([&log] { return log.contains("RPC_StartCountdown diabaikan"); }));
    FrameLoop::runFrames(20, 0.02f);
    int baris = 0;
    for (const LogLine& l : log.lines()) baris += l.text.find("RPC_StartCountdown diabaikan") != std::string::npos;
    EXPECT_EQ(baris, 1);
    EXPECT_EQ(mulai, 2);
}

}  // namespace
}  // namespace zup::game::test

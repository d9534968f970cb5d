// The rules of the online side that need no server: versions, player codes, the received-call guard and
// private room names.
#include <gtest/gtest.h>

#include <climits>

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/RoomListUI.h"
#include "game/online/VersiMabar.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/ride/BikeNetView.h"
#include "platform/android/AndroidBridge.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Utf16.h"
#include "../../support/GameTestRoot.h"
#include "server/LoopbackService.h"

namespace zup::game {
namespace {

using H = VersiMabar::HasilBanding;

// The version code and the VersiMabar state are shared by the whole process, so the fixture keeps
// the code it found and puts it back; otherwise a test that sets 147 or 0 would change what later
// tests see.
class VersiTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::startGameTest("zup-online-rules");
        VersiMabar::reset();
        kode_ = AndroidBridge::shared().settings().versionCode;
    }
    void TearDown() override {
        AndroidBridge::shared().settings().versionCode = kode_;
        VersiMabar::reset();
    }
    int32_t kode_ = 1;
};

TEST_F(VersiTest, AFriendsVersionComparesByItsNumber) {
    AndroidBridge::shared().settings().versionCode = 147;
    ASSERT_EQ(VersiMabar::GameVersion(), "zup-147");
    EXPECT_EQ(VersiMabar::AppVersionLengkap(), "zup-147_2.47");
    // Equal text is tested before the numbers: "zup-147 " parses to 147 as well, but its text
    // differs and its number is not lower, so it lands on the newer side. Null and empty text
    // count as an older friend, while text with a dash but no number after it is merely different.
    const std::pair<std::optional<std::string>, H> kasus[] = {
        {"zup-147", H::Sama},          {"zup-140", H::TemanLebihLama}, {"zup-150", H::TemanLebihBaru},
        {"", H::TemanLebihLama},       {std::nullopt, H::TemanLebihLama}, {"zup-v1.2.3", H::Beda},
        {"zup-147 ", H::TemanLebihBaru},  // same number under a different text
    };
    for (const auto& [teman, hasil] : kasus) EXPECT_EQ(VersiMabar::BandingTeman(teman), hasil) << teman.value_or("null");
    // With Aktif off the comparison is skipped: "zup-1" would otherwise be the older version, yet
    // it now counts as the same.
    VersiMabar::Aktif = false;
    EXPECT_EQ(VersiMabar::BandingTeman("zup-1"), H::Sama);
}

// A version code of 0 makes the own version fall back to "zup-v" plus the version name, which has
// no number after its dash. There is then nothing to order by, so a friend is either textually
// equal or different, even when the friend's own text carries a number.
TEST_F(VersiTest, WithoutAVersionCodeTheVersionNamesFormNeverMatchesAnotherVersion) {
    AndroidBridge::shared().settings().versionCode = 0;
    const std::string v = VersiMabar::GameVersion();
    EXPECT_EQ(v, "zup-v" + AndroidBridge::shared().settings().versionName);
    for (const char* teman : {"zup-147", "zup-1", "zup-v9.9"}) EXPECT_EQ(VersiMabar::BandingTeman(teman), H::Beda) << teman;
    EXPECT_EQ(VersiMabar::BandingTeman(v), H::Sama);
}

// Spaces around the number and a plus sign are accepted. The result is -1 when there is no dash,
// nothing after it, a stray character such as the x in "14x", or a value past INT_MAX: 2147483648
// is one too large.
TEST(VersiMabarAngka, TheNumberAfterTheLastDash) {
    const std::pair<std::optional<std::string>, int> kasus[] = {
        {std::nullopt, -1}, {"", -1},      {"zup147", -1},     {"zup-147", 147},      {"zup- 147 ", 147},
        {"zup-+5", 5},      {"zup-", -1},  {"zup-14x", -1},    {"zup-2147483648", -1}, {"a-b-12", 12},
    };
    for (const auto& [v, n] : kasus) EXPECT_EQ(VersiMabar::AngkaVersi(v), n) << v.value_or("null");
}

TEST(PlayerCode, CodesUseTheAlphabetWithoutLookAlikes) {
    // Codes are generated at random, so a sample of 200 is drawn to give a forbidden character a
    // fair chance to show up.
    for (int i = 0; i < 200; ++i) {
        const std::string c = PlayerCodeManager::GenerateCode();
        ASSERT_EQ(c.size(), 6u);
        EXPECT_EQ(c.find_first_of("ILO01"), std::string::npos) << c;
        EXPECT_EQ(c.find_first_not_of(PlayerCodeManager::ALPHABET), std::string::npos) << c;
    }
}

TEST(PlayerCode, AnAdoptedCodeIsTrimmedAndTheSameCodeWritesNothing) {
    test::startGameTest("zup-online-rules");
    PreferenceStore& p = PreferenceStore::shared();
    p.deleteAll();
    // The code has to be stored before the component is created, so that it picks this one up
    // instead of making its own.
    p.setString(PlayerCodeManager::PREFS_KEY, "AAAAAA");
    auto* m = GameObject::create("kode")->addComponent<PlayerCodeManager>();
    ASSERT_EQ(m->MyCode(), "AAAAAA");
    m->AdoptCode("  BCDEF2 \n");
    EXPECT_EQ(m->MyCode(), "BCDEF2");
    EXPECT_EQ(p.getString(PlayerCodeManager::PREFS_KEY), "BCDEF2");
    // The stored value is replaced behind the component's back while it still holds BCDEF2. If
    // adopting the same code or an empty one wrote anything, the marker would be gone; comparing
    // against BCDEF2 could not reveal such a write.
    p.setString(PlayerCodeManager::PREFS_KEY, "marker");
    m->AdoptCode("BCDEF2");
    m->AdoptCode("");
    EXPECT_EQ(p.getString(PlayerCodeManager::PREFS_KEY), "marker");
    destroyImmediate(&m->gameObject());
}

// A view with a fixed owner and controller.
class ViewUji : public BikeNetView {
public:
    ViewUji(int owner, int controller) : owner_(owner), controller_(controller) {}
    // The same id is used in dari() and expected in the refusal line, so the three have to change
    // together.
    int viewId() const override { return 2001; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return controller_; }
    int ownerActor() const override { return owner_; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}

private:
    int owner_, controller_;
};

// PenjagaRPC keeps its counters, switches and hooks in static state, so it is reset on both sides
// of each test. The clock hook captures the fixture itself and must not be called once the fixture
// is gone; TearDown runs while it still exists.
class PenjagaTest : public ::testing::Test {
protected:
    void SetUp() override {
        PenjagaRPC::reset();
        PenjagaRPC::kait().aktorMaster = [] { return 1; };
        PenjagaRPC::kait().namaAktor = [](int a) { return "P" + std::to_string(a); };
        // The hook reads the member at the time of the call, so a test moves time forward, in
        // seconds, just by changing now.
        PenjagaRPC::kait().waktu = [this] { return now; };
    }
    void TearDown() override { PenjagaRPC::reset(); }
    static NetMessageInfo dari(int aktor) { return NetMessageInfo{aktor, 0, 2001}; }
    double now = 100;
};

// Owner 0 stands for a room object, for which the master, actor 1, may speak. In the last view
// actor 3 passes as controller although it is neither owner nor master. A null view or null
// message info leaves nothing to check against, and the call is let through.
TEST_F(PenjagaTest, CallsPassFromTheOwnerTheMasterForRoomObjectsAndTheController) {
    LogCapture log;
    const ViewUji punyaDua(2, 2), punyaRoom(0, 1), dikendalikanTiga(0, 3);
    struct Kasus {
        const BikeNetView* view;
        std::optional<int> pengirim;
        bool lolos;
    } kasus[] = {
        {&punyaDua, 2, true},          {&punyaDua, 3, false},  {&punyaRoom, 1, true}, {&punyaRoom, 4, false},
        {&dikendalikanTiga, 3, true},  {nullptr, 4, true},     {&punyaDua, std::nullopt, true},
    };
    int ditolak = 0;
    for (const Kasus& k : kasus) {
        const NetMessageInfo info = dari(k.pengirim.value_or(0));
        // A null info pointer is a different case from sender 0, so the placeholder built by
        // value_or(0) is not handed over when the case has no sender.
        EXPECT_EQ(PenjagaRPC::DariPemilik(k.view, k.pengirim ? &info : nullptr, "RPC_Uji"), k.lolos)
            << k.pengirim.value_or(0);
        if (!k.lolos) ++ditolak;
    }
    // Two cases are refused, from senders 3 and 4, and both must raise the counter and write a
    // warning.
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, ditolak);
    EXPECT_TRUE(log.contains("[PenjagaRPC] 🛡️ RPC_Uji ditolak: pengirim P3 (#3) bukan pemilik view 2001 (owner #2)"));
    EXPECT_EQ(log.count(LogLevel::Warning), ditolak);
}

TEST_F(PenjagaTest, IntegersAndFlagsAreReadByTheirExactType) {
    const NetValue panjang(int64_t(5000000000)), byte_(uint8_t(200)), pendek(int16_t(-3)), teks("7"), satu(int32_t(1));
    const NetValue negatif(int64_t(-5000000000)), nol;
    // 5000000000 does not fit an int; it is clamped to the nearest end of the range rather than
    // wrapped, and the negative value likewise.
    EXPECT_EQ(PenjagaRPC::AmanInt(&panjang, 9), INT_MAX);
    EXPECT_EQ(PenjagaRPC::AmanInt(&negatif, 9), INT_MIN);
    EXPECT_EQ(PenjagaRPC::AmanInt(&byte_, 9), 200);
    EXPECT_EQ(PenjagaRPC::AmanInt(&pendek, 9), -3);
    // Text is not parsed, even when it reads as a number, so the caller's default 9 comes back, as
    // it does for a null pointer and an empty value.
    EXPECT_EQ(PenjagaRPC::AmanInt(&teks, 9), 9);
    EXPECT_EQ(PenjagaRPC::AmanInt(nullptr, 9), 9);
    EXPECT_EQ(PenjagaRPC::AmanInt(&nol, 9), 9);
    // An integer 1 does not count as true; the default is returned instead.
    EXPECT_FALSE(PenjagaRPC::AmanBool(&satu, false));
    const NetValue benar(true);
    EXPECT_TRUE(PenjagaRPC::AmanBool(&benar, false));
}

TEST_F(PenjagaTest, FiveChatsInFiveSecondsAreShownAndTheSixthIsRefused) {
    LogCapture log;
    for (int i = 0; i < 5; ++i, now += 1) EXPECT_TRUE(PenjagaRPC::ChatBolehMasuk(7)) << i;  // at 100..104
    // The five accepted messages at 100 to 104 are still inside the window, so a sixth is one too
    // many.
    now = 104.5;
    EXPECT_FALSE(PenjagaRPC::ChatBolehMasuk(7));
    EXPECT_TRUE(log.contains("[PenjagaRPC] 🛡️ RPC_ReceiveChat ditolak: aktor #7 kirim > 5 pesan / 5 dtk"));
    now = 105.0;  // the first is exactly 5 s old: kept
    EXPECT_FALSE(PenjagaRPC::ChatBolehMasuk(7));
    // Refused attempts take no place in the window. After the message from 100 drops out, 101 to
    // 104 remain and one more fits; had the tries at 104.5 and 105.0 been recorded, this one would
    // be refused too. The accepted message fills the window again, hence the refusal right after
    // it.
    now = 105.01;  // now it has aged out
    EXPECT_TRUE(PenjagaRPC::ChatBolehMasuk(7));
    EXPECT_FALSE(PenjagaRPC::ChatBolehMasuk(7));
    EXPECT_TRUE(PenjagaRPC::ChatBolehMasuk(8)) << "another sender has its own window";
}

// A flood of refused chat and calls: each sender's first refusal in 5 s gets a line, the rest are
// counted into the sender's next line.
TEST_F(PenjagaTest, RefusalsOfAFloodAreCountedIntoOneLineEveryFewSeconds) {
    LogCapture log;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PenjagaRPC::ChatBolehMasuk(7));
    // The limit here is 5 calls in 60 seconds, counted apart from the chat limit for the same
    // sender.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PenjagaRPC::PanggilanBolehMasuk("RPC_Uji", 7, 5, 60));
    // 57 refusals spread over 1.14 s stay within one 5 s reporting period: the first writes the
    // line and the other 56 are held back for the next one.
    for (int i = 0; i < 57; ++i, now += 0.02) {
        EXPECT_FALSE(PenjagaRPC::ChatBolehMasuk(7));
        EXPECT_FALSE(PenjagaRPC::PanggilanBolehMasuk("RPC_Uji", 7, 5, 60));
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 2);  // one for the chat, one for the calls
    // The clock now stands at 106.14. The chats from 100 have aged out, so five more pass before a
    // refusal, but the calls are still inside their 60 s window and are refused at once. Both
    // refusals come more than 5 s after the last line and so write a new one carrying the 56.
    now += 5;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PenjagaRPC::ChatBolehMasuk(7));
    EXPECT_FALSE(PenjagaRPC::ChatBolehMasuk(7));
    EXPECT_FALSE(PenjagaRPC::PanggilanBolehMasuk("RPC_Uji", 7, 5, 60));
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.contains("RPC_ReceiveChat ditolak: aktor #7 kirim > 5 pesan / 5 dtk, 56 lagi dibuang sebelumnya"));
    EXPECT_TRUE(log.contains("RPC_Uji ditolak: aktor #7 kirim > 5 / 60 dtk, 56 lagi dibuang sebelumnya"));
    // Another sender has its own line.
    for (int i = 0; i < 6; ++i) PenjagaRPC::ChatBolehMasuk(8);
    // Of the six chats from sender 8 five pass and the last is refused, which adds exactly one
    // warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 5);
}

TEST_F(PenjagaTest, The65thSenderEmptiesTheTable) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PenjagaRPC::ChatBolehMasuk(1));
    ASSERT_FALSE(PenjagaRPC::ChatBolehMasuk(1));
    // Sender 1 and senders 2 to 64 fill the table with 64 entries, and 65 makes it empty. The
    // clock stands still throughout, so sender 1 can pass again only because its full window was
    // thrown away, not because it aged.
    for (int a = 2; a <= 65; ++a) ASSERT_TRUE(PenjagaRPC::ChatBolehMasuk(a));
    EXPECT_TRUE(PenjagaRPC::ChatBolehMasuk(1)) << "every sender starts afresh";
}

TEST_F(PenjagaTest, ReceivedTextsAreCutFlattenedAndShowNoTags) {
    EXPECT_EQ(PenjagaRPC::BersihkanTeks(nullptr, 32), "");
    const std::string nick = "ABCDEFGHIJ\nKLMNOPQRSTUVWXYZ0123456789ABCD";  // 40 characters
    // The line break becomes a space and counts towards the limit: 10 letters, the space, 16
    // letters and 5 digits make 32.
    EXPECT_EQ(PenjagaRPC::BersihkanTeks(nick, 32), "ABCDEFGHIJ KLMNOPQRSTUVWXYZ01234");
    // A zero-width space after every "<" keeps the text from being read as a tag while it looks
    // the same to the player.
    EXPECT_EQ(PenjagaRPC::BersihkanTeks("halo <b>tebal</b>", 100), "halo <\u200Bb>tebal<\u200B/b>");
    // "é" is two bytes but one unit, so the limit of 2 still has room for the space that replaces
    // the carriage return. A cut by bytes would end after the letter.
    EXPECT_EQ(PenjagaRPC::BersihkanTeks("é\r\nx", 2), "é ");  // counted in UTF-16 units
    // Switched off, the text comes back as it was, with neither the limit of 1 nor the tag
    // handling applied.
    PenjagaRPC::Aktif = false;
    EXPECT_EQ(PenjagaRPC::BersihkanTeks("<b>", 1), "<b>");
}

TEST_F(PenjagaTest, ControlCharactersAndMalformedBytesNeverReachTheLineOrTheLog) {
    // Carriage returns and line feeds turn into one space each, whereas other control characters
    // vanish, the tab included. Only the escape byte itself goes, so "[31m" stays behind as plain
    // text. The first entry gives its length explicitly because a plain literal would end at the
    // zero byte.
    const std::vector<std::pair<std::string, std::string>> kasus = {
        {std::string("ha\0lo", 5), "halo"},
        {"a\tb\x1B[31mc\x7F", "ab[31mc"},
        {"x\u0085y\u009Fz", "xyz"},                // C1 controls
        {"\xC3(ok\xFF\xFE", "(ok"},                // a cut sequence and bytes no UTF-8 has
        {"\xE2\x82", ""},                            // a letter cut short at the end
        {"\xC0\xAFkata\xED\xA0\x80", "kata"},         // overlong form, lone surrogate
        {"\xEF\xBF\xBDÄ😀", "\xEF\xBF\xBDÄ😀"},          // real letters stay, U+FFFD included
        {"baris\r\nbaru", "baris  baru"},
    };
    for (const auto& [masuk, keluar] : kasus) {
        const std::string bersih = PenjagaRPC::BersihkanTeks(masuk, 100);
        EXPECT_EQ(bersih, keluar) << masuk;
        EXPECT_TRUE(Utf16::isValidUtf8(bersih)) << masuk;
    }
    // Dropped bytes do not use up the cut.
    EXPECT_EQ(PenjagaRPC::BersihkanTeks(std::string(50, '\x01') + "abc", 3), "abc");
}

TEST(RoomPrivat, NamesAndPasswordsMatchWhateverTheCaseAndSpaces) {
    // Names lose the spaces at their ends but keep those inside, while passwords lose inner spaces
    // too, so "raha sia1" and "RAHASIA1" lead to the same room.
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("  rumah zup ", "raha sia1"), ZupRoomPrivat::NamaJaringan("RUMAH ZUP", "RAHASIA1"));
    // Checked with Python's hashlib: sha256("KDB-SEGELR|RUMAH ZUP|RAHASIA1")[:5].
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("RUMAH ZUP", "RAHASIA1"), "RUMAH ZUP\u00A7AB8526D90B");
    EXPECT_EQ(ZupRoomPrivat::RapiNama("ABCDEFGHIJKLMNOPQRSTUVWXY"), "ABCDEFGHIJKLMNOPQRST");
    // The hash is taken from the name after its cut to 20 characters, so names that differ only
    // beyond that point give the same room.
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("ABCDEFGHIJKLMNOPQRSTxxxxx", "p"),
              ZupRoomPrivat::NamaJaringan("ABCDEFGHIJKLMNOPQRSTyyyyy", "p"));
    EXPECT_EQ(ZupRoomPrivat::RapiPw("abcdefghijklmno"), "ABCDEFGHIJKL");
    // The bar separates the hashed parts and the section sign marks the suffix, so neither may
    // survive in a name or password.
    EXPECT_EQ(ZupRoomPrivat::RapiPw("a|b\u00A7c d"), "ABCD");
    EXPECT_EQ(ZupRoomPrivat::RapiNama(" a\u00A7b|c "), "ABC");
    EXPECT_EQ(ZupRoomPrivat::RapiNama(nullptr), "");
}

// A private name needs at least one character before the section sign and ten after it; an empty
// name or a suffix of nine does not qualify.
TEST(RoomPrivat, PrivateNamesAreRecognisedAndShownWithoutTheirSuffix) {
    const std::pair<const char*, bool> kasus[] = {{"A\u00A70123456789", true}, {"\u00A70123456789", false},
                                                  {"A\u00A7012345678", false}, {"AYO BALAP", false}, {"", false}};
    for (auto [nama, privat] : kasus) EXPECT_EQ(ZupRoomPrivat::Privat(std::string(nama)), privat) << nama;
    EXPECT_EQ(ZupRoomPrivat::NamaTampil(std::string("A\u00A70123456789")), "A");
    EXPECT_EQ(ZupRoomPrivat::NamaTampil(std::string("AYO BALAP")), "AYO BALAP");
    EXPECT_EQ(ZupRoomPrivat::NamaTampil(nullptr), "");
}

TEST(RoomPrivat, TheRememberedPasswordIsOnlyForExactlyThatName) {
    ZupRoomPrivat::reset();
    const std::string nama = ZupRoomPrivat::NamaJaringan("Rumah", "kunci 12");
    ZupRoomPrivat::Ingat(nama, "kunci 12");
    // The password is remembered in its tidied form, not as typed.
    EXPECT_EQ(ZupRoomPrivat::PasswordUntuk(nama), std::optional<std::string>("KUNCI12"));
    std::string kecil = nama;
    // The lookup compares the network name exactly: "RuMAH" with the same suffix finds nothing,
    // although typed names are matched without regard to case.
    kecil[1] = 'u';
    EXPECT_EQ(ZupRoomPrivat::PasswordUntuk(kecil), std::nullopt);
    EXPECT_EQ(ZupRoomPrivat::PasswordUntuk(std::string("LAIN")), std::nullopt);
    EXPECT_EQ(ZupRoomPrivat::PasswordUntuk(nullptr), std::nullopt);
    ZupRoomPrivat::reset();
}

TEST(RoomList, RowsKeepTheRoomsNameShowItPlainAndTagTheKind) {
    RoomInfo r;
    r.name = "AYO <b>BALAP";
    r.playerCount = 2;
    r.maxPlayers = 20;
    EXPECT_EQ(RoomListUI::LabelBaris(r), std::string("AYO <\u200Bb>BALAP  (2/20)") + RoomListUI::TAG_SANTAI);
    r.customProperties["Rusuh"] = NetValue(true);
    EXPECT_EQ(RoomListUI::LabelBaris(r), std::string("AYO <\u200Bb>BALAP  (2/20)") + RoomListUI::TAG_RUSUH);
    // The flag must be a real boolean. An integer 1 leaves the room tagged as the calm kind.
    r.customProperties["Rusuh"] = NetValue(int32_t(1));
    EXPECT_NE(RoomListUI::LabelBaris(r).find("[SANTAI]"), std::string::npos);
    // Only the "InGameMabar" prefix is removed; a name without it is shown unchanged.
    EXPECT_EQ(RoomListUI::MapDisplayName("InGameMabarBandung"), "Bandung");
    EXPECT_EQ(RoomListUI::MapDisplayName("InGameMabarSirkuit"), "Sirkuit");
    EXPECT_EQ(RoomListUI::MapDisplayName("PetaLain"), "PetaLain");
}

// A server that relays a non-master's weather, brawl flag, map, server or room flags (an old or
// hostile one): the game's own client drops those and keeps the rest of the change.
TEST(KlienMabarKunci, TheGamesClientDropsTheMastersRoomKeysFromAnyoneElse) {
    ManualNetClock jam;
    jam.set(1000);
    ServerSettings relaiSemua;
    // With no keys reserved for the master, the server passes everything on, which leaves the
    // game's client as the only filter under test.
    relaiSemua.masterOnlyRoomKeys.clear();
    LoopbackService layanan(jam, relaiSemua);
    KlienMabar::pakaiConnector(&layanan.network(), &jam);
    NetClient& game = KlienMabar::klien();
    // A plain client without the game's setup plays the other player, so it can send keys that a
    // non-master should not set.
    NetClient lain(layanan.network(), jam);
    // One step is 20 ms of simulated time: both clients are serviced, then the network delivers. A
    // change has to travel through the server to the other client, so the checks run several steps
    // first.
    auto putar = [&](int n) {
        for (int i = 0; i < n; ++i) {
            jam.advance(0.02);
            game.service();
            lain.service();
            layanan.network().pump();
        }
    };
    // The order matters: the game's client connects and joins first, which makes it the room's
    // master and the first peer in the network's list. The loops give up after 200 steps, 4
    // simulated seconds, instead of hanging.
    for (auto [k, nama] : {std::pair<NetClient*, const char*>{&game, "g"}, {&lain, "l"}}) {
        k->connect(zup::test::testSettings("loopback", nama));
        for (int i = 0; i < 200 && k->state() != ClientState::ConnectedToMaster; ++i) putar(1);
        k->joinOrCreateRoom("r", {});
        for (int i = 0; i < 200 && !k->inRoom(); ++i) putar(1);
    }
    ASSERT_TRUE(game.isMasterClient());
    lain.setRoomProperties({{"WX", NetValue(uint8_t(100))},
                            {"Rusuh", NetValue(true)},
                            {"Map", NetValue("InGameMabarSirkuit")},
                            {"AppID", NetValue("app-2")},
                            {"pintu", NetValue(true)}});
    putar(5);
    for (const char* kunci : {"WX", "Rusuh", "Map", "AppID"})
        EXPECT_FALSE(game.room()->customProperties.count(kunci)) << kunci;
    // This key arrives, which proves that the change was delivered and the four absent keys were
    // dropped one by one rather than lost with the whole message.
    EXPECT_TRUE(game.room()->customProperties.count("pintu"));
    // The room's flags as a server that relays them anyway would send them, from the other player.
    const NetPeerId peerGame = layanan.network().peers().front();
    // The message is put on the network directly, under the other player's actor number, with an
    // empty table of custom properties and the room's own flags in the second table.
    layanan.network().send(peerGame,
                           encodeMessage(NetOp::RoomPropertiesChanged,
                                         {int32_t(lain.localActor()), NetTable{},
                                          NetTable{{"isOpen", false}, {"isVisible", false}, {"maxPlayers", int32_t(2)}}}),
                           NetChannel::Reliable);
    putar(5);
    EXPECT_TRUE(game.room()->isOpen);
    EXPECT_TRUE(game.room()->isVisible);
    EXPECT_NE(game.room()->maxPlayers, 2);
    // The same kinds of change made by the master itself must still take effect, so the filter
    // goes by sender and not by key alone.
    game.setRoomProperties({{"WX", NetValue(uint8_t(30))}});
    game.setRoomMaxPlayers(4);
    putar(5);
    EXPECT_EQ(game.room()->customProperties.at("WX").asInteger(), 30);
    EXPECT_EQ(game.room()->maxPlayers, 4);
    // The game's client outlives this test, but the service and clock are locals, so it has to let
    // go of them before they are destroyed.
    KlienMabar::pakaiConnector(nullptr);
}

}  // namespace
}  // namespace zup::game

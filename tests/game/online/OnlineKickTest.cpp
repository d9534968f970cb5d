// The kick tool's rules: the block list on the phone (exact room names, five newest, a clock set
// back), the host as the lowest active actor, and the user ids kicked in the current room.
#include "OnlineLoop.h"
#include "game/online/ZupKickPemain.h"

namespace zup::game::test {
namespace {

class Kick : public OnlineLoop {
protected:
    void TearDown() override {
        ZupKickPemain::_usir.clear();
        ZupKickPemain::_roomUsir.clear();
        OnlineLoop::TearDown();
    }
    static std::string daftar() { return PreferenceStore::shared().getString(ZupKickPemain::PrefBlokir, ""); }
    static void tulis(const std::string& s) { PreferenceStore::shared().setString(ZupKickPemain::PrefBlokir, s); }
};

TEST_F(Kick, ABlockNamesTheRoomExactlyAndLastsTenMinutes) {
    const int64_t kini = ZupKickPemain::Sekarang();
    ZupKickPemain::CatatBlokirSaya("JALANAN");
    EXPECT_TRUE(ZupKickPemain::MasihDiblokir("JALANAN"));
    for (const char* lain : {"jalanan", "JALANAN2", "", "RAHASIA§abcd"}) EXPECT_FALSE(ZupKickPemain::MasihDiblokir(lain)) << lain;
    const std::string s = daftar();
    ASSERT_EQ(s.rfind("JALANAN\t", 0), 0u) << s;
    const int64_t sampai = std::stoll(s.substr(8));
    EXPECT_GE(sampai, kini + 600);
    EXPECT_LE(sampai, kini + 602);
    // A private room is its name with the password's fingerprint: another password is another room.
    ZupKickPemain::CatatBlokirSaya("RAHASIA§1111");
    EXPECT_TRUE(ZupKickPemain::MasihDiblokir("RAHASIA§1111"));
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("RAHASIA§2222"));
    ZupKickPemain::FITUR_AKTIF = false;
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("JALANAN"));
    ZupKickPemain::FITUR_AKTIF = true;
}

TEST_F(Kick, TheListKeepsTheFiveNewestAndSkipsWhatItCannotRead) {
    for (int i = 1; i <= 6; ++i) ZupKickPemain::CatatBlokirSaya("R" + std::to_string(i));
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("R1"));
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(ZupKickPemain::MasihDiblokir("R" + std::to_string(i))) << i;
    EXPECT_EQ(daftar().rfind("R6\t", 0), 0u);
    // Kicked again from R3: it moves to the front, not twice.
    ZupKickPemain::CatatBlokirSaya("R3");
    const std::string s = daftar();
    EXPECT_EQ(s.rfind("R3\t", 0), 0u);
    EXPECT_EQ(s.find("R3\t", 1), std::string::npos) << s;

    const int64_t kini = ZupKickPemain::Sekarang();
    const std::string jauh = "JAUH\t" + std::to_string(kini + 5000);
    tulis("tanpa tab\n\t123\nRUSAK\tabc\nLEWAT\t" + std::to_string(kini - 1) + "\n" + jauh + "\nNAMA\tDENGAN\tTAB\t" +
          std::to_string(kini + 100));
    // A block further ahead than ten minutes (a clock set back) does not block, but is carried along.
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("JAUH"));
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("LEWAT"));
    EXPECT_FALSE(ZupKickPemain::MasihDiblokir("RUSAK"));
    EXPECT_TRUE(ZupKickPemain::MasihDiblokir("NAMA\tDENGAN\tTAB"));
    ZupKickPemain::CatatBlokirSaya("BARU");
    EXPECT_EQ(daftar(), "BARU\t" + std::to_string(ZupKickPemain::Sekarang() + 600) + "\n" + jauh + "\nNAMA\tDENGAN\tTAB\t" +
                            std::to_string(kini + 100));
}

TEST_F(Kick, TheHostIsTheLowestActiveActorNotTheMasterClient) {
    EXPECT_EQ(ZupKickPemain::AktorHost(), -1);
    EXPECT_FALSE(ZupKickPemain::SayaHost());
    temanBikin("app-1", "HOST");
    masukRoom("HOST");
    const int aktorTeman = teman().localActor();
    EXPECT_EQ(ZupKickPemain::AktorHost(), aktorTeman);
    EXPECT_FALSE(ZupKickPemain::SayaHost());
    // Handing over the master client does not move the host.
    teman().setMasterClient(k().localActor());
    ASSERT_TRUE(sampai([this] { return k().isMasterClient(); }));
    EXPECT_FALSE(ZupKickPemain::SayaHost());
    teman().leaveRoom();
    ASSERT_TRUE(sampai([this] { return ZupKickPemain::AktorHost() == k().localActor(); }));
    EXPECT_TRUE(ZupKickPemain::SayaHost());
}

TEST_F(Kick, KickedUserIdsBelongToTheRoomTheyWereKickedFrom) {
    ZupKickPemain::CatatUsir("u1");  // not in a room: nothing
    EXPECT_TRUE(ZupKickPemain::_usir.empty());
    temanBikin("app-1", "SATU");
    masukRoom("SATU");
    ZupKickPemain::CatatUsir("u1");
    ZupKickPemain::CatatUsir("");
    EXPECT_TRUE(ZupKickPemain::Diusir("u1"));
    EXPECT_FALSE(ZupKickPemain::Diusir("u2"));
    EXPECT_FALSE(ZupKickPemain::Diusir(""));
    ZupKickPemain::_usir["u1"] = Time::realtimeSinceStartup() - 1;
    EXPECT_FALSE(ZupKickPemain::Diusir("u1"));
    ZupKickPemain::CatatUsir("u1");
    k().leaveRoom();
    ASSERT_TRUE(sampai([this] { return !k().inRoom(); }));
    EXPECT_FALSE(ZupKickPemain::Diusir("u1"));
    temanBikin("app-1", "DUA");
    ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
    k().joinRoom("DUA");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_FALSE(ZupKickPemain::Diusir("u1"));
    ZupKickPemain::CatatUsir("u9");
    EXPECT_EQ(ZupKickPemain::_roomUsir, "DUA");
    EXPECT_EQ(ZupKickPemain::_usir.count("u1"), 0u);
}

}  // namespace
}  // namespace zup::game::test

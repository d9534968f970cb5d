// The kick tool in an online map over the in-process room service: only the host's event counts, a
// kicked player blocks the room, is told and goes to the garage; the host cannot kick himself or a
// player who already left, kicks a returning player again and is told of one who does not leave; the
// button hides for other modes; SALIN copies only a remembered private room.
#include "OnlineLoop.h"
#include "game/online/ZupKickPemain.h"
#include "game/online/ZupRoomPrivat.h"
#include "platform/device/Clipboard.h"

namespace zup::game::test {
namespace {

struct Penerima : NetClientListener {
    std::vector<NetEventData> kick;
    void onEvent(const NetEventData& e) override {
        if (e.code == ZupKickPemain::KodeEvent) kick.push_back(e);
    }
};

class KickTool : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        ZupKickPemain::Pasang();
        teman().addListener(&penerima_);
        Clipboard::reset();
        log_.clear();
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(sink_);
        ZupKickPemain::_usir.clear();
        ZupKickPemain::_roomUsir.clear();
        ZupKickPemain::kait() = {};
        ZupRoomPrivat::reset();
        if (teman_) teman().removeListener(&penerima_);
        ketiga_.reset();
        OnlineLoop::TearDown();
    }
    NetSettings setelan() const {
        NetSettings s;
        s.serverAddress = "loop";
        s.appId = "app-1";
        s.region = "asia";
        s.appVersion = VersiMabar::AppVersionLengkap();
        return s;
    }
    /// The game's client in the room, in the online map.
    void masuk(const std::string& room, bool bikin) {
        k().connect(setelan());
        ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
        if (bikin) {
            RoomOptions o;
            o.publishUserId = true;
            k().createRoom(room, o);
        } else {
            k().joinRoom(room);
        }
        ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
        SceneManager::loadScene("InGameMabar");
        jalan(0.6f);
        ASSERT_TRUE(ZupKickPemain::Instance);
    }
    void temanMasuk(const std::string& room) {
        if (!teman().isConnected()) {
            teman().connect(setelan());
            ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
        }
        teman().joinRoom(room);
        ASSERT_TRUE(sampai([this] { return teman().inRoom(); }));
        jalan(0.6f);
    }
    void temanBikinTerbit(const std::string& room) {
        teman().connect(setelan());
        ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
        RoomOptions o;
        o.publishUserId = true;
        teman().createRoom(room, o);
        ASSERT_TRUE(sampai([this] { return teman().inRoom(); }));
    }
    NetClient& ketiga() {
        if (!ketiga_) {
            ketiga_ = std::make_unique<NetClient>(svc_->network(), clock_);
            FrameLoop::addHook(FrameHook::FrameStart, [this] {
                if (ketiga_) ketiga_->service();
            });
        }
        return *ketiga_;
    }
    ZupKickPemain& tool() { return *ZupKickPemain::Instance; }
    const NetPlayer* temanDiSini() { return k().player(teman().localActor()); }

    Penerima penerima_;
    std::string log_;
    int sink_ = -1;
    std::unique_ptr<NetClient> ketiga_;
};

TEST_F(KickTool, OnlyTheLowestActiveActorsKickCountsAndTheKickedPlayerBlocksTellsAndLeaves) {
    temanBikinTerbit("JALAN");
    masuk("JALAN", false);
    // A third player, not the host, sends a kick: refused with the warning.
    NetClient& c = ketiga();
    c.connect(setelan());
    ASSERT_TRUE(sampai([&] { return c.state() == ClientState::ConnectedToMaster; }));
    c.joinRoom("JALAN");
    ASSERT_TRUE(sampai([&] { return c.inRoom() && k().room()->playerCount() == 3; }));
    c.raiseEvent(ZupKickPemain::KodeEvent, NetArray{NetValue(int32_t(k().localActor())), NetValue(k().userId())});
    jalan(0.3f);
    EXPECT_NE(log_.find("[Kick] Event kick dari aktor " + std::to_string(c.localActor()) + " DITOLAK (host = aktor " +
                        std::to_string(teman().localActor()) + ")."),
              std::string::npos)
        << log_;
    EXPECT_FALSE(tool().LagiKeluar());
    // Malformed content from the host: dropped without a word.
    const size_t sebelum = log_.size();
    teman().raiseEvent(ZupKickPemain::KodeEvent, NetArray{NetValue("2"), NetValue("x")});
    teman().raiseEvent(ZupKickPemain::KodeEvent, NetArray{NetValue(int32_t(k().localActor()))});
    teman().raiseEvent(ZupKickPemain::KodeEvent, NetValue(int32_t(k().localActor())));
    jalan(0.3f);
    EXPECT_FALSE(tool().LagiKeluar());
    EXPECT_EQ(log_.find("[Kick]", sebelum), std::string::npos) << log_.substr(sebelum);
    // The host kicks the third player: everyone records his id, only he would leave.
    teman().raiseEvent(ZupKickPemain::KodeEvent, NetArray{NetValue(int32_t(c.localActor())), NetValue(c.userId())});
    jalan(0.3f);
    EXPECT_TRUE(ZupKickPemain::Diusir(c.userId()));
    EXPECT_FALSE(tool().LagiKeluar());
    // Now the game's client.
    teman().raiseEvent(ZupKickPemain::KodeEvent, NetArray{NetValue(int32_t(k().localActor())), NetValue(k().userId())});
    jalan(0.1f);
    EXPECT_NE(log_.find("[Kick] Di-kick host → keluar room."), std::string::npos);
    EXPECT_TRUE(ZupKickPemain::MasihDiblokir("JALAN"));
    GameObject* notis = GameObject::find("ZupKick_Notis");
    ASSERT_NE(notis, nullptr);
    ASSERT_TRUE(sampai([] { return sceneAktif() == ZupKickPemain::GARASI; }, 6));
    EXPECT_FALSE(k().inRoom());
    // The notice came along to the garage and goes by itself.
    EXPECT_NE(GameObject::find("ZupKick_Notis"), nullptr);
    jalan(ZupKickPemain::LamaNotis + 0.5f);
    EXPECT_EQ(GameObject::find("ZupKick_Notis"), nullptr);
}

TEST_F(KickTool, TheHostAsksConfirmsAndNeverKicksHimselfOrAPlayerWhoLeft) {
    masuk("RUMAH", true);
    temanMasuk("RUMAH");
    ASSERT_TRUE(ZupKickPemain::SayaHost());
    EXPECT_TRUE(ZupKickPemain::TombolTampil());
    tool().BukaPanel(true);
    ASSERT_TRUE(tool().PanelTerbuka());
    // The host himself: asked, but nothing is sent.
    tool().TanyaKick(k().localPlayer());
    tool().YaKick();
    jalan(0.2f);
    EXPECT_TRUE(penerima_.kick.empty());
    // The friend's row, asked and cancelled, then confirmed.
    GameObject* baris = GameObject::find("ZupKickPemain (otomatis)/ZupKick_Panel/Kotak/Daftar/Isi/Baris Pemain/BtnKick");
    ASSERT_NE(baris, nullptr);
    baris->getComponent<Button>()->press();
    ASSERT_TRUE(tool().Calon());
    EXPECT_EQ(tool().Calon()->actorNumber, teman().localActor());
    tool().BatalKick();
    EXPECT_FALSE(tool().Calon());
    tool().TanyaKick(temanDiSini());
    tool().YaKick();
    jalan(0.2f);
    ASSERT_EQ(penerima_.kick.size(), 1u);
    const NetArray* isi = penerima_.kick[0].content.asArray();
    ASSERT_TRUE(isi && isi->size() == 2);
    EXPECT_EQ((*isi)[0].asInt(), teman().localActor());
    EXPECT_EQ(*(*isi)[1].asString(), teman().userId());
    EXPECT_TRUE(ZupKickPemain::Diusir(teman().userId()));
    EXPECT_NE(log_.find("[Kick] Pemain dikeluarin dari room."), std::string::npos) << log_;
    // The friend's client ignores it: after 8 s the host is told, once.
    jalan(ZupKickPemain::LamaPantau + 1);
    EXPECT_NE(log_.find("Pemain ga keluar-keluar. Kemungkinan pake APK mod, laporin ke admin."), std::string::npos);
    EXPECT_TRUE(tool().Pantau().empty());
    // Asked, then the friend leaves before the confirmation: nothing more is sent.
    tool().TanyaKick(temanDiSini());
    teman().leaveRoom();
    ASSERT_TRUE(sampai([this] { return k().room()->playerCount() == 1; }));
    tool().YaKick();
    jalan(0.2f);
    EXPECT_EQ(penerima_.kick.size(), 1u);
    jalan(0.6f);
    EXPECT_TRUE(GameObject::find("ZupKickPemain (otomatis)/ZupKick_Panel/Kotak/Kosong")->activeSelf());
}

TEST_F(KickTool, AKickedPlayerWhoComesBackIsKickedAgainByTheHost) {
    masuk("BALIK", true);
    temanMasuk("BALIK");
    tool().KirimKick(*temanDiSini());
    jalan(0.2f);
    ASSERT_EQ(penerima_.kick.size(), 1u);
    teman().leaveRoom();
    ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
    jalan(0.2f);
    temanMasuk("BALIK");
    ASSERT_EQ(penerima_.kick.size(), 2u);
    EXPECT_NE(log_.find("[Kick] Pemain nyoba masuk lagi, dikeluarin lagi."), std::string::npos) << log_;
    // A player never kicked comes in untouched.
    NetClient& c = ketiga();
    c.connect(setelan());
    ASSERT_TRUE(sampai([&] { return c.state() == ClientState::ConnectedToMaster; }));
    c.joinRoom("BALIK");
    ASSERT_TRUE(sampai([&] { return c.inRoom(); }));
    jalan(0.3f);
    EXPECT_EQ(penerima_.kick.size(), 2u);
}

TEST_F(KickTool, OtherModesHideTheButtonAndCloseThePanelWithinHalfASecond) {
    bool bebas = false, fitment = false, sinema = false;
    int dicari = 0;
    ZupKickPemain::kait().kameraBebas = [&] { return bebas; };
    ZupKickPemain::kait().modeFitment = [&] { return fitment; };
    ZupKickPemain::kait().cariSinema = [&] {
        ++dicari;
        return std::vector<std::function<bool()>>{[&] { return sinema; }};
    };
    masuk("MODE", true);
    for (bool* mode : {&bebas, &fitment, &sinema}) {
        ASSERT_TRUE(sampai([] { return ZupKickPemain::TombolTampil(); }, 4));
        tool().BukaPanel(true);
        *mode = true;
        jalan(0.52f);
        EXPECT_FALSE(ZupKickPemain::TombolTampil());
        EXPECT_FALSE(tool().PanelTerbuka());
        *mode = false;
    }
    // The cinematic cameras are searched again only every 3 s.
    const int kali = dicari;
    jalan(1.5f);
    EXPECT_LE(dicari - kali, 1);
    EXPECT_GE(dicari, 2);
}

TEST_F(KickTool, SalinCopiesOnlyARememberedPrivateRoom) {
    const std::string jaringan = ZupRoomPrivat::NamaJaringan("GENG", "RAHASIA1");
    masuk("UMUM", true);
    tool().BukaPanel(true);
    ASSERT_TRUE(tool().PanelTerbuka());
    Transform* t = tool().transform().find("ZupKick_Panel/Kotak/BtnSalin");
    ASSERT_NE(t, nullptr);
    GameObject* salin = &t->gameObject();
    EXPECT_FALSE(salin->activeSelf());
    tool().Salin();
    EXPECT_TRUE(Clipboard::writes().empty());
    k().leaveRoom();
    ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
    ZupRoomPrivat::Ingat(jaringan, "RAHASIA1");
    RoomOptions o;
    o.isVisible = false;
    k().createRoom(jaringan, o);
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    tool().BukaPanel(true);
    EXPECT_TRUE(salin->activeSelf());
    tool().Salin();
    ASSERT_EQ(Clipboard::writes().size(), 1u);
    EXPECT_EQ(Clipboard::text(), "Mabar ZUP - room privat\nNama room: GENG\nPassword: RAHASIA1");
    EXPECT_NE(log_.find("[Kick] Udah disalin. Tempel di WA ya."), std::string::npos);
    // Not remembered: the room line without the password, no copy.
    ZupRoomPrivat::reset();
    tool().IsiInfo();
    EXPECT_FALSE(salin->activeSelf());
    tool().Salin();
    EXPECT_EQ(Clipboard::writes().size(), 1u);
}

}  // namespace
}  // namespace zup::game::test

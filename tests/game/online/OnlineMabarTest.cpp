// The online-play screen and its room flow over the in-process room service: names, limits, the
// advert cycle, the room's map, joins and their failures, server rows and quick join, the room list,
// private rooms.
#include <utility>

#include "OnlineLoop.h"
#include "game/online/MabarKait.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/ZupMabarUI.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ZupBarisMabar.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "support/KreatorUji.h"

namespace zup::game::test {
namespace {

class Mabar : public OnlineLoop {
protected:
    void SetUp() override {
        OnlineLoop::SetUp();
        ZupRoomPrivat::reset();
        lepasKreator();
        CreateAndJoin::iklan = {};
        // No advert service unless a test gives one.
        CreateAndJoin::iklan.siap = [] { return false; };
    }
    void TearDown() override {
        lepasKreator();
        CreateAndJoin::iklan = {};
        ZupRoomPrivat::reset();
        OnlineLoop::TearDown();
    }
    CreateAndJoin& cj() { return *CreateAndJoin::Instance; }
    ZupMabarUI& ui() { return *ZupMabarUI::Instance; }
    std::string fb() { return cj().feedbackText2 ? cj().feedbackText2->text() : "<none>"; }
    void isi(Ref<InputField>& f, const std::string& s) { f->setText(s); }
    /// The launcher on that server's lobby, with no room of ours.
    void lobi(const std::string& app = "app-1") {
        if (k().inRoom()) {
            k().leaveRoom();
            ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
        }
        if (k().isConnected() && k().settings().appId == app) {
            bukaLauncher();
            ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
            jalan(0.1f);
        } else {
            masukLobi(app);
        }
    }
    /// Creates a room through the old flow's create call (creators skip the adverts).
    void bikin(const std::string& nama, const std::string& batas = "10") {
        isi(cj().input_Create, nama);
        isi(cj().inputMaxRoom, batas);
        cj().CreateRoom();
    }
};

TEST_F(Mabar, NamesAndLimitsFollowTheRules) {
    bukaLauncher();
    // Forbidden words match inside words, in any case.
    for (auto [teks, terlarang] : {std::pair{"MASUK", true}, std::pair{"masuk", true}, std::pair{"Anjingan", true},
                                   std::pair{"JALANAN", false}, std::pair{"", false}})
        EXPECT_EQ(cj().ContainsForbiddenWords(teks), terlarang) << teks;
    // Nicknames: at most 10 UTF-16 units, a surrogate pair counting two.
    const struct {
        const char* nick;
        const char* pesan;
    } nicks[] = {{"ABCDEFGHIJ", "✅ Nickname tersimpan: ABCDEFGHIJ"},
                 {"ABCDEFGHIJK", "⚠️ Nickname maksimal 10 karakter."},
                 {"ABCDEFGH😀", "✅ Nickname tersimpan: ABCDEFGH😀"},
                 {"ABCDEFGHI😀", "⚠️ Nickname maksimal 10 karakter."},
                 {"  ", "⚠️ Nickname tidak boleh kosong."},
                 {"masuk", "⚠️ Nickname mengandung kata terlarang."}};
    for (const auto& n : nicks) {
        PreferenceStore::shared().deleteKey("PlayerNickname");
        isi(cj().input_NickName, n.nick);
        cj().SaveNickName();
        EXPECT_EQ(fb(), n.pesan);
        const bool disimpan = std::string(n.pesan).starts_with("✅");
        EXPECT_EQ(PreferenceStore::shared().getString("PlayerNickname", ""), disimpan ? n.nick : "") << n.nick;
    }

    masukLobi("app-1");
    pasangKreator(true);
    for (const char* salah : {"0", "21", "x", ""}) {
        bikin("JALAN", salah);
        EXPECT_EQ(fb(), "⚠️ Max Pemain harus angka antara 1–20.") << salah;
    }
    bikin("MASUK", "5");
    EXPECT_EQ(fb(), "⚠️ Nama room mengandung kata terlarang.");
    for (int batas : {1, 20}) {
        lobi();
        bikin("BATAS" + std::to_string(batas), std::to_string(batas));
        EXPECT_EQ(fb(), "🚀 Membuat room: BATAS" + std::to_string(batas));
        ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
        EXPECT_EQ(k().room()->maxPlayers, batas);
    }
}

TEST_F(Mabar, ThreeAdvertsPerRoomSurviveARestartAndAnyCreatedRoomResetsThem) {
    std::function<void(bool)> tertunda;
    CreateAndJoin::iklan.siap = [] { return true; };
    CreateAndJoin::iklan.tonton = [&](std::function<void(bool)> f) { tertunda = std::move(f); };
    masukLobi("app-1");
    EXPECT_EQ(cj().TeksProgresIklan(), "Nonton 3 iklan untuk Create Room");
    for (int i = 1; i <= 2; ++i) {
        bikin("JALANAN");
        EXPECT_EQ(fb(), "📺 Nonton iklan " + std::to_string(i) + "/3 untuk Create Room...");
        EXPECT_TRUE(cj().isWatchingAd);
        bikin("JALANAN");
        EXPECT_EQ(fb(), "📺 Iklan sedang diputar, tunggu...");
        ASSERT_TRUE(tertunda);
        auto f = std::move(tertunda);
        f(true);
        EXPECT_EQ(fb(), "✅ Iklan " + std::to_string(i) + "/3 selesai. Tekan Create lagi (" + std::to_string(3 - i) + "x).");
    }
    // An advert closed early counts nothing.
    bikin("JALANAN");
    std::exchange(tertunda, {})(false);
    EXPECT_EQ(fb(), "❌ Iklan belum selesai. Coba lagi.");
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsWatched", -1), 2);

    // A restart keeps the count: one more advert creates the room.
    bukaLauncher();
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    EXPECT_EQ(cj().TeksProgresIklan(), "📺 2/3 iklan");
    EXPECT_EQ(ui().ketBikin->text(), "Nonton 1 iklan dulu buat bikin room");
    bikin("JALANAN");
    std::exchange(tertunda, {})(true);
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsCycleDone", -1), 1);
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    jalan(0.1f);
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsWatched", -1), 0);
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsCycleDone", -1), 0);

    // No advert ready: the room is made at once and the count stays as it was until then.
    PreferenceStore::shared().setInt("AdsWatched", 2);
    lobi();
    CreateAndJoin::iklan.siap = [] { return false; };
    bikin("LANGSUNG");
    EXPECT_EQ(cj().adsWatchedForCreate, 2);
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsWatched", -1), 2);
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));

    // A code room resets a count of two as well.
    PreferenceStore::shared().setInt("AdsWatched", 2);
    lobi();
    isi(cj().inputMaxRoom, "4");
    cj().CreatePrivateRoom();
    const std::string kode = cj().input_PrivateRoomCode->text();
    EXPECT_EQ(kode.size(), 5u);
    EXPECT_EQ(fb(), "🔒 Room privat dibuat! Kode: " + kode);
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    jalan(0.1f);
    EXPECT_EQ(PreferenceStore::shared().getInt("AdsWatched", -1), 0);
    EXPECT_FALSE(k().room()->isVisible);
}

TEST_F(Mabar, AJoinedRoomLoadsItsOwnOnlineMapOnly) {
    const struct {
        const char* nama;
        const char* mapRoom;
        const char* scene;
        const char* tersimpan;
    } kasus[] = {{"BDG", "InGameMabarBandung", "InGameMabarBandung", "InGameMabarBandung"},
                 {"TANPA", "", "InGameMabar", "InGameMabar"},
                 // Another player's text never loads an offline map inside a room.
                 {"ANEH", "SCENEGAMEPLAY", "InGameMabar", "InGameMabar"}};
    for (const auto& c : kasus) {
        PreferenceStore::shared().setString("SelectedMap", "InGameMabar");
        temanBikin("app-1", c.nama, c.mapRoom);
        lobi();
        cj().JoinRoomInList(c.nama);
        ASSERT_TRUE(sampai([&] { return sceneAktif() == c.scene && k().inRoom(); })) << c.nama << " " << sceneAktif();
        EXPECT_EQ(PreferenceStore::shared().getString("SelectedMap", ""), c.tersimpan) << c.nama;
    }
}

TEST_F(Mabar, JoinsAndTheirFailures) {
    temanBikin("app-1", "PENUH", "InGameMabar", 1);
    lobi();
    cj().JoinRoomInList("PENUH");
    EXPECT_TRUE(cj().isJoining);
    // A second row pressed during the join does nothing and says nothing.
    cj().JoinRoomInList("LAIN");
    EXPECT_EQ(fb(), "🚪 Bergabung ke: PENUH");
    ASSERT_TRUE(sampai([this] { return !cj().isJoining; }));
    EXPECT_EQ(fb(), "❌ Room sudah penuh! Coba room lain.");
    isi(cj().input_Join, "HILANG");
    cj().JoinRoom();
    EXPECT_EQ(fb(), "🚪 Bergabung ke room: HILANG");
    ASSERT_TRUE(sampai([this] { return !cj().isJoining; }));
    EXPECT_EQ(fb(), "❌ Room tidak ditemukan. Periksa nama atau kode room.\nKalau room temanmu, pastikan versi game kalian "
                    "sama (update di Play Store).");
    // An ordinary failed join opens no private popup.
    EXPECT_FALSE(ui()._popMasuk->activeSelf());

    // A join the client refuses at once (already in a room) leaves nothing outstanding.
    temanBikin("app-1", "SATU");
    lobi();
    // In a room joined by the friend relay (the launcher stays while the map is held back).
    cj().isLoadingLevel = true;
    k().joinRoom("SATU");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    cj().JoinRoomInList("DUA");
    EXPECT_FALSE(cj().isJoining);
    EXPECT_EQ(fb(), "❌ Gagal bergabung (-3): klien belum siap");
    // A create the client refuses is a failure, not "Membuat room".
    pasangKreator(true);
    bikin("DUA");
    EXPECT_EQ(fb(), "❌ Gagal membuat room: klien belum siap");

    // A player kicked from a room a moment ago leaves it again and stays in the launcher.
    ZupKickPemain::CatatBlokirSaya("KICK");
    temanBikin("app-1", "KICK");
    lobi();
    cj().JoinRoomInList("KICK");
    ASSERT_TRUE(sampai([this] { return fb() == "Kamu baru di-kick dari room ini. Coba lagi nanti ya."; }));
    ASSERT_TRUE(sampai([this] { return !k().inRoom(); }));
    jalan(0.2f);
    EXPECT_EQ(sceneAktif(), "Mabar-Launcher");
    EXPECT_FALSE(cj().isJoining);
}

TEST_F(Mabar, ServerRowsQuickJoinAndAServerFoundFull) {
    bukaLauncher();
    ZupMabarUI& u = ui();
    ASSERT_EQ(u._server.size(), 4u);
    EXPECT_EQ(u._layar, ZupMabarUI::Layar::Server);
    // No indicator answers: "Ngecek..." with an empty bar, and quick join takes the first server.
    EXPECT_EQ(u._server[0]->label->text(), "Ngecek...");
    EXPECT_EQ(u._server[0]->isiBar->anchorMax().x, 0);
    EXPECT_EQ(u.PilihMasukCepat(), 0);

    // Populations: the fullest below 10, else the emptiest.
    std::vector<GameObject*> dibuat;
    auto ping = [&](std::vector<int> pemain) {
        for (size_t i = 0; i < 4; ++i) {
            GameObject* go = GameObject::create("Ping");
            dibuat.push_back(go);
            auto* p = go->addComponent<ServerPopulationIndicator>();
            p->Hasil = i < pemain.size() ? ServerPopulationIndicator::HasilPing::Nyala : ServerPopulationIndicator::HasilPing::Offline;
            p->JumlahPemain = i < pemain.size() ? pemain[i] : 0;
            u._ping[i] = p;
        }
    };
    ping({3, 9, 12});
    EXPECT_EQ(u.PilihMasukCepat(), 1);
    ping({12, 15, 25});
    EXPECT_EQ(u.PilihMasukCepat(), 0);
    u.SegarkanBarisServer();
    EXPECT_EQ(u._server[0]->label->text(), "Rame");
    EXPECT_EQ(u._server[3]->label->text(), "Ga kebaca");
    EXPECT_FLOAT_EQ(u._server[0]->isiBar->anchorMax().x, 0.6f);
    for (size_t i = 0; i < 4; ++i) u._ping[i] = {};

    // The user limit ends the try: the server reads full for 60 s and quick join skips it.
    gagal_->gagal.push_back(DisconnectCause::MaxCcuReached);
    u.PencetServer(0, false);
    ASSERT_TRUE(sampai([this] { return ZupMabarUI::NomorKeadaan(k()) == 14; }));
    jalan(0.1f);
    EXPECT_TRUE(u.KeadaanServer(0).penuh);
    EXPECT_EQ(u.toastTeks->text(), "Server 1 ternyata lagi penuh. Pilih server lain ya");
    EXPECT_EQ(u.PilihMasukCepat(), 1);
    u.PencetServer(0, false);
    EXPECT_EQ(u.toastTeks->text(), "Server 1 lagi penuh, pilih yang lain");
    jalan(61);
    EXPECT_FALSE(u.KeadaanServer(0).penuh);

    // Quick join connects; a row pressed while connected does nothing.
    u.MasukCepat();
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    EXPECT_EQ(k().settings().appId, "app-1");
    u.PencetServer(1, false);
    jalan(0.2f);
    EXPECT_EQ(k().settings().appId, "app-1");
    jalan(0.6f);
    EXPECT_EQ(u._layar, ZupMabarUI::Layar::Room);
    EXPECT_EQ(u.judulRoom->text(), "SERVER 1");
    EXPECT_TRUE(u._server[0]->tanda->activeSelf());
    EXPECT_FALSE(u._server[1]->tanda->activeSelf());
}

TEST_F(Mabar, TheRoomListSortsReusesRowsAndReadsMissingProperties) {
    PreferenceStore::shared().setString("SelectedMap", "InGameMabarSirkuit");
    PreferenceStore::shared().setInt("ZUP_MabarJumlah", 1);
    masukLobi("app-1");
    ZupMabarUI& u = ui();
    // The circuit is not offered: the stored choice falls back to the first map.
    EXPECT_EQ(PreferenceStore::shared().getString("SelectedMap", ""), "InGameMabar");
    EXPECT_FALSE(u.tabMap[2]->gameObject().activeSelf());
    EXPECT_EQ(u.teksJumlah->text(), "2");
    for (auto [d, hasil] : {std::pair{-5, 2}, std::pair{30, 20}, std::pair{-1, 19}}) {
        u.UbahJumlah(d);
        EXPECT_EQ(u._jumlah, hasil);
    }
    EXPECT_EQ(PreferenceStore::shared().getInt("ZUP_MabarJumlah", 0), 19);

    // Two rooms: one without "Map" and "Rusuh", one brawl room with two players.
    NetClient lain(svc_->network(), clock_);
    FrameLoop::addHook(FrameHook::FrameStart, [&lain] { lain.service(); });
    NetSettings s;
    s.serverAddress = "loop";
    s.appId = "app-1";
    s.appVersion = VersiMabar::AppVersionLengkap();
    lain.connect(s);
    ASSERT_TRUE(sampai([&] { return lain.state() == ClientState::ConnectedToMaster; }));
    RoomOptions o;
    o.customProperties = {{"AppID", NetValue("app-1")}};
    o.lobbyProperties = {"AppID", "Map", "Rusuh"};
    lain.createRoom("POLOS <b>X</b>", o);
    ASSERT_TRUE(sampai([&] { return lain.inRoom(); }));
    temanBikin("app-1", "TAWUR");
    teman().setRoomProperties({{"Rusuh", NetValue(true)}});
    ASSERT_TRUE(sampai([&] { return u._cocok.size() == 2 && u._barisRoom[1]->tandaTeks->text() == "RUSUH"; }));
    ASSERT_EQ(u._cocok.size(), 2u);
    EXPECT_EQ(u._barisRoom[0]->kunci, "POLOS <b>X</b>");
    EXPECT_EQ(u._barisRoom[0]->gameObject().name(), "Room POLOS <b>X</b>");
    EXPECT_EQ(u._barisRoom[0]->nama->text(), PenjagaRPC::BersihkanTeks("POLOS <b>X</b>", 100));
    EXPECT_NE(u._barisRoom[0]->nama->text(), "POLOS <b>X</b>");
    EXPECT_EQ(u._barisRoom[0]->tandaTeks->text(), "SANTAI");
    EXPECT_EQ(u._barisRoom[1]->tandaTeks->text(), "RUSUH");
    EXPECT_TRUE(u._barisRoom[1]->info->text().ends_with(" pemain"));
    EXPECT_EQ(u.judulDaftar->text(), "ROOM DI MAP ZUP");
    // B's room fills first in the list once it has more players.
    GameObject* a = &u._barisRoom[0]->gameObject();
    lain.leaveRoom();
    ASSERT_TRUE(sampai([&] { return u._cocok.size() == 1; }));
    jalan(0.2f);
    ASSERT_EQ(u._barisRoom.size(), 2u);
    EXPECT_EQ(&u._barisRoom[0]->gameObject(), a);
    EXPECT_TRUE(u._barisRoom[0]->gameObject().activeSelf());
    EXPECT_FALSE(u._barisRoom[1]->gameObject().activeSelf());
    EXPECT_EQ(u._barisRoom[0]->kunci, "TAWUR");
    FrameLoop::reset();
}

TEST_F(Mabar, OldTextsBecomeShortToastsUnlessIgnored) {
    const struct {
        const char* asal;
        bool toast;
        const char* tampil;
    } kasus[] = {{"✅ Room berhasil dibuat!", false, ""},
                 {"📺 2/3 iklan", false, ""},
                 {"✅ Iklan 1/3 selesai. Tekan Create lagi (2x).", true, "Iklan 1/3 selesai. Pencet BIKIN ROOM lagi (2x)."},
                 {"❌ Room sudah penuh! Coba room lain.", true, "Room sudah penuh! Coba room lain."},
                 {"🚪 Bergabung ke: X", false, ""}};
    for (const auto& c : kasus) {
        const std::string r = ZupMabarUI::Rapikan(c.asal);
        EXPECT_EQ(!ZupMabarUI::Abaikan(r), c.toast) << c.asal;
        if (c.toast) {
            EXPECT_EQ(r, c.tampil);
        }
    }
    bukaLauncher();
    cj().SetFeedback("❌ Room sudah ditutup.");
    jalan(0.1f);
    EXPECT_EQ(ui().toastTeks->text(), "Room sudah ditutup.");
    EXPECT_GT(ui().toast->alpha(), 0.5f);
    jalan(4.5f);
    EXPECT_EQ(ui().toast->alpha(), 0);
}

TEST_F(Mabar, PrivateRoomsMeetByNameAndPassword) {
    // Tidying: spaces dropped, 12 characters kept, case and the two signs ignored on both sides.
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("rahasia", "abcd"), ZupRoomPrivat::NamaJaringan("RAHASIA", "ABCD"));
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("RA§HA|SIA", "AB|CD"), ZupRoomPrivat::NamaJaringan("RAHASIA", "ABCD"));
    EXPECT_EQ(ZupRoomPrivat::NamaJaringan("R", "123456789012345"), ZupRoomPrivat::NamaJaringan("R", "123456789012"));
    EXPECT_NE(ZupRoomPrivat::NamaJaringan("R", "1234"), ZupRoomPrivat::NamaJaringan("R", "4321"));

    masukLobi("app-1");
    ZupMabarUI& u = ui();
    EXPECT_EQ(u._chipTeks->text(), "PRIVAT: MATI");
    for (auto [pw, diterima] : {std::pair{"a b", false}, std::pair{" 1 2 3 4 ", true}}) {
        u.BukaBikinPrivat();
        u._inPwBikin->setText(pw);
        u.SimpanPrivat();
        EXPECT_EQ(u._popBikin->activeSelf(), !diterima) << pw;
        EXPECT_EQ(u._galatBikin->text(), diterima ? "" : "Password minimal 4 huruf / angka.");
    }
    EXPECT_EQ(ZupRoomPrivat::PasswordBikin, "1234");
    EXPECT_EQ(u._chipTeks->text(), "PRIVAT: NYALA");
    // The password never shows in the toast.
    EXPECT_EQ(u.toastTeks->text().find("1234"), std::string::npos);
    EXPECT_EQ(u._inPwBikin->contentType(), ContentType::Password);

    // Reopened later, the chip still reads on.
    bukaLauncher();
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    EXPECT_EQ(ui()._chipTeks->text(), "PRIVAT: NYALA");

    // A private room made with the create button is unlisted under its fingerprinted name.
    pasangKreator(true);
    ui().inputNama->setText("RAHASIA");
    ui().BikinRoom();
    EXPECT_EQ(fb(), "🚀 Membuat room: RAHASIA");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_EQ(k().room()->name, ZupRoomPrivat::NamaJaringan("RAHASIA", "1234"));
    EXPECT_FALSE(k().room()->isVisible);

    // Switched off again: the next room is listed under its typed name.
    lobi();
    ui().BukaBikinPrivat();
    EXPECT_EQ(ui()._batalBikinTeks->text(), "MATIIN PRIVAT");
    ui().MatiinPrivat();
    EXPECT_EQ(ui()._chipTeks->text(), "PRIVAT: MATI");
    ui().inputNama->setText("TERBUKA");
    ui().BikinRoom();
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_EQ(k().room()->name, "TERBUKA");
    EXPECT_TRUE(k().room()->isVisible);

    // A friend's room: lower case reaches it; a wrong password reads as a missing room and reopens the popup.
    temanBikin("app-1", ZupRoomPrivat::NamaJaringan("KAMAR", "4321"));
    for (auto [pw, masuk] : {std::pair{"1234", false}, std::pair{"4321", true}}) {
        lobi();
        ui().BukaMasukPrivat();
        ui()._inNamaMasuk->setText("kamar");
        ui()._inPwMasuk->setText(pw);
        ui().MasukPrivat();
        EXPECT_FALSE(ui()._popMasuk->activeSelf());
        if (masuk) {
            ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
            EXPECT_EQ(k().room()->name, ZupRoomPrivat::NamaJaringan("KAMAR", "4321"));
        } else {
            ASSERT_TRUE(sampai([this] { return ui()._popMasuk->activeSelf(); }));
            EXPECT_EQ(ui()._galatMasuk->text(), "Nama room atau password salah.\nCek lagi ya, atau room-nya udah bubar.\n"
                                                "Pastikan versi game kalian sama (update di Play Store).");
        }
    }
}

}  // namespace
}  // namespace zup::game::test

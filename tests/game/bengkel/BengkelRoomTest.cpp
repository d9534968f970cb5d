// The workshop manager on a test scene: its panel, its choices and, in a
// loopback room, the workshops of the other players (raw clients publishing
// what their own manager would), plot conflicts and hostile properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../platform/net/NetTestSupport.h"
#include "../../support/GameTestRoot.h"
#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelBangun.h"
#include "game/bengkel/ZupBengkelData.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/garage/showroom/GrafikZUPConfig.h"
#include "game/shell/GameplayManager.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "platform/uidraw/WorldText.h"
#include "server/LoopbackService.h"

using namespace zup;
using namespace zup::game;
using D = ZupBengkelData;

namespace {

// Builds a small valid design: a lebar by lebar floor of kind 0, one wall of kind 1 and one board
// of kind 8. The default width gives 9 + 1 + 1 = 11 pieces. In each piece the second value is x,
// the sixth the colour and the last a template name, empty for a plain piece.
D::Rancangan rancangan(const std::string& nama, int lebar = 3) {
    D::Rancangan r;
    r.nama = nama;
    for (int x = 0; x < lebar; ++x)
        for (int z = 0; z < lebar; ++z) r.isi.push_back({0, x, z, 0, 0, 1, ""});
    r.isi.push_back({1, 0, 0, 0, 1, 2, ""});
    r.isi.push_back({8, 1, 0, 0, 0, 4, ""});
    return r;
}

// Lays n plots along x in steps of 30 from the origin, so plot 3 stands at x = 90. Plot indices
// start at 0; the texts shown to the player count from 1.
std::vector<D::Kavling> kavling(int n) {
    std::vector<D::Kavling> out;
    for (int i = 0; i < n; ++i) out.push_back({"kota", 30.0f * static_cast<float>(i), 0, 0, 0});
    return out;
}

/// A board picture as the manager stores it: shrunk, encoded, well over 100 bytes.
std::vector<uint8_t> gambar() {
    pixel::Image im;
    im.width = 64;
    im.height = 32;
    im.pixels.resize(64 * 32 * 4);
    // The varying bytes keep neighbouring pixels different. A flat picture would compress to far
    // fewer bytes and could fall under the minimum size that the manager accepts.
    for (size_t i = 0; i < im.pixels.size(); ++i) im.pixels[i] = static_cast<uint8_t>(i * 7 % 251);
    const auto jpg = ZupBengkel::Kecilkan(im);
    // A failed encoding marks the test as failed but lets it go on with an empty picture, because
    // this helper returns a value and cannot use a fatal assertion.
    EXPECT_TRUE(jpg);
    return jpg ? std::vector<uint8_t>(jpg->begin(), jpg->end()) : std::vector<uint8_t>{};
}

/// Counts the properties another player received of each key.
struct Penghitung : NetClientListener {
    // Maps a property key to the number of updates that contained it. The sender is ignored, so
    // updates from several players add up, and tests clear the map before the part they measure.
    // Reading an absent key through [] yields 0.
    std::map<std::string, int> kali;
    void onPlayerPropertiesUpdate(const NetPlayer&, const NetTable& changed) override {
        for (const auto& [k, v] : changed) ++kali[k];
    }
};

// Runs one real manager and several raw clients in a single process, on one hand-driven clock. The
// manager reaches the room only through the hooks set in SetUp, which look up kami each time they
// are called, so a test can pick the client after SetUp has finished.
class BengkelRoom : public ::testing::Test {
protected:
    void SetUp() override {
        game::test::startGameTest("zup-bengkel-room");
        FrameLoop::setRealClockFollowsFrames(true);
        PreferenceStore::shared().deleteAll();
        // Designs saved by an earlier test live in files, so the folder goes as well as the
        // preferences; otherwise they could leak into this test.
        std::filesystem::remove_all(D::Jalur(0).parent_path());
        D::reset();
        D::PakaiKavling(kavling(5));
        ZupBengkel::kait() = {};
        // Both hooks capture the fixture and read kami when called. With kami null the manager has
        // no client and diRoom answers false, which is the offline case.
        ZupBengkel::kait().klien = [this] { return kami; };
        GameplayManager::kait().diRoom = [this] { return kami && kami->inRoom(); };
        RaceSessionData::CurrentMode = GameMode::Freeride;
        layanan = std::make_unique<LoopbackService>(jam);
        auto r = rancangan("BENGKEL B");
        std::filesystem::create_directories(D::Jalur(0).parent_path());
        // Slot 0 holds a design before any manager exists, so a test can call Munculin straight
        // after choosing a plot.
        D::Simpan(0, &r);
        game::test::playEmptyScene();
    }
    // Takes things down from user to used: first the manager, then the hooks that point into this
    // fixture, then the clients, and last the service whose network the clients were built on.
    void TearDown() override {
        if (GameObject* g = bengkel()) destroyImmediate(g);
        ZupBengkel::Instance = {};
        ZupBengkel::kait() = {};
        GameplayManager::kait().diRoom = {};
        klien.clear();
        layanan.reset();
        D::reset();
        FrameLoop::reset();
    }
    // Connects a new client and puts it in the shared room "bengkel". The order of calls matters:
    // the conflict tests count on the earlier caller having the lower actor number. The returned
    // reference stays valid when more clients are added, since the vector holds pointers and not
    // the clients themselves.
    NetClient& sambung(const std::string& nick) {
        klien.push_back(std::make_unique<NetClient>(layanan->network(), jam));
        NetClient& c = *klien.back();
        NetSettings s = zup::test::testSettings("loopback", "u-" + std::to_string(klien.size()));
        s.nickname = nick;
        c.connect(s);
        // Each wait gives up after 100 steps, 2 seconds of simulated time, so a failed connection
        // ends in the expectation below and not in an endless loop.
        for (int i = 0; i < 100 && c.state() != ClientState::ConnectedToMaster; ++i) langkah();
        c.joinOrCreateRoom("bengkel", {});
        for (int i = 0; i < 100 && !c.inRoom(); ++i) langkah();
        EXPECT_TRUE(c.inRoom()) << nick;
        return c;
    }
    /// The manager of this phone, speaking through the client (none: offline).
    ZupBengkel& pasang(NetClient* c) {
        // Set before the component is added, because the hooks hand this client to the manager
        // from its first frame on.
        kami = c;
        GameObject::create(ZupBengkel::NAMA_OBJEK)->addComponent<ZupBengkel>();
        langkah(2);
        return *ZupBengkel::Instance.get();
    }
    // One step is 0.02 s: the clock moves, the clients are serviced, the network is pumped and
    // then the scene runs one frame. As the frame comes last, whatever the manager does in it is
    // serviced and pumped in the next step at the earliest. That is why tests run a few steps
    // after a change before they look.
    void langkah(int n = 1) {
        for (int i = 0; i < n; ++i) {
            jam.advance(0.02);
            for (auto& c : klien) c->service();
            layanan->network().pump();
            FrameLoop::runFrames(1, 0.02f);
        }
    }
    // Publishes under the manager's own two keys. Without bkg the picture key is left out of the
    // table altogether, which differs from sending an empty picture.
    static void terbitkan(NetClient& c, const std::string& bk, std::optional<std::vector<uint8_t>> bkg = {}) {
        NetTable t;
        t[ZupBengkel::Prop] = NetValue(bk);
        if (bkg) t[ZupBengkel::PropGambar] = NetValue(*bkg);
        c.setLocalPlayerProperties(t);
    }
    static GameObject* bengkel() { return GameObject::find(ZupBengkel::NAMA_OBJEK); }
    // Finds an object by its path below the manager, or null when the manager or the path is
    // missing. Tests that read activeSelf() directly from the result rely on the object existing
    // even while it is hidden.
    static GameObject* anak(const std::string& jalur) {
        GameObject* b = bengkel();
        Transform* t = b ? b->transform().find(jalur) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static std::string teks(const std::string& jalur) {
        GameObject* g = anak(jalur);
        Text* t = g ? g->getComponentInChildren<Text>(true) : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    static std::string bkDari(const NetClient& pengamat, int aktor) {
        const NetPlayer* p = pengamat.player(aktor);
        if (!p) return "<none>";
        auto it = p->customProperties.find(ZupBengkel::Prop);
        const std::string* s = it == p->customProperties.end() ? nullptr : it->second.asString();
        return s ? *s : std::string("<none>");
    }

    // The declaration order matters: members are destroyed in reverse, so the clients go before
    // the service and the clock that they were given.
    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::vector<std::unique_ptr<NetClient>> klien;
    // Not owned: points at a client held in klien, or is null when the manager plays offline.
    NetClient* kami = nullptr;
};

}  // namespace

TEST_F(BengkelRoom, AnotherPlayersWorkshopStandsOnItsPlotWithItsBoardAndGoesWhenItLeaves) {
    NetClient& a = sambung("BKLA");
    NetClient& kita = sambung("BKLB");
    ZupBengkel& b = pasang(&kita);
    // A design is saved in slot 0, yet until Munculin is called the manager publishes only an
    // empty text.
    EXPECT_EQ(bkDari(a, kita.localActor()), "");
    terbitkan(a, D::Kemas(3, rancangan("BENGKEL A")), gambar());
    langkah(3);
    const std::string nama = "Bengkel_" + std::to_string(a.localActor());
    GameObject* akar = anak(nama);
    ASSERT_TRUE(akar);
    EXPECT_TRUE(akar->transform().find("Bk_gambar")) << "A's board picture";
    // Plot index 3 times the spacing of 30 puts the root at x = 90, with no offset because the
    // design was never moved.
    EXPECT_EQ(Vector3::distance(akar->transform().position(), {90, 0, 0}), 0.0f);
    ASSERT_EQ(b.Tamu_().size(), 1u);
    EXPECT_TRUE(b.Tamu_().begin()->second.tex);
    std::string pemilik;
    EXPECT_TRUE(b.Dipakai(3, &pemilik));
    EXPECT_EQ(pemilik, "BKLA");
    // Riding, no stake stands over the track; choosing a plot, the free plots' stakes show and
    // the taken one's does not; closing the panel takes them away again.
    langkah(30);
    EXPECT_FALSE(anak("PatokKavling1")->activeSelf());
    b.BukaPanel(true);
    langkah(1);
    // Stakes are named from 1 while panel buttons are named from 0, so PatokKavling4 and Kav3 both
    // belong to plot index 3, the one A has taken.
    EXPECT_FALSE(anak("PatokKavling4")->activeSelf());
    EXPECT_TRUE(anak("PatokKavling1")->activeSelf());
    EXPECT_EQ(teks("ZupBengkel_Panel/Kotak/Kav3"), "KAVLING 4 · dipake BKLA");
    b.BukaPanel(false);
    langkah(1);
    EXPECT_FALSE(anak("PatokKavling1")->activeSelf());

    a.leaveRoom();
    langkah(5);
    // The owner's departure alone must remove the objects and free the plot; A publishes no empty
    // text first.
    EXPECT_FALSE(anak(nama));
    EXPECT_FALSE(b.Dipakai(3));
}

// Riders far down the road must see another player's workshop as they see the map's buildings,
// at the lowest view distance the graphics choice gives; shown late, it stands in their way.
TEST_F(BengkelRoom, AnotherPlayersWorkshopIsDrawnFromAsFarAsTheMapsBuildings) {
    NetClient& a = sambung("BKLA");
    NetClient& kita = sambung("BKLB");
    pasang(&kita);
    GameObject* kam = GameObject::create("Kamera");
    kam->setTag("MainCamera");
    Camera* c = kam->addComponent<Camera>();
    // The smallest configured view distance is the strictest case: what shows here also shows at
    // the larger settings.
    const std::vector<float> pandang = GrafikZUPConfig{}.jarakPandang;
    c->farClipPlane = *std::min_element(pandang.begin(), pandang.end());
    GameObject* gedung = GameObject::create("Gedung");
    gedung->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    gedung->addComponent<MeshRenderer>();
    // The reference building shares plot 3's x and z, so camera, building and workshop keep the
    // same distance in every case.
    gedung->transform().setPosition({90, 2, 0});
    terbitkan(a, D::Kemas(3, rancangan("BENGKEL A")), gambar());
    langkah(3);
    GameObject* akar = anak("Bengkel_" + std::to_string(a.localActor()));
    ASSERT_TRUE(akar);
    struct Jarak {
        float meter;
        bool tampil;
    };
    // The expected values put the far plane between 200 and 260 m. The last case shows that both
    // objects vanish together, and not that the workshop is simply drawn everywhere.
    for (const Jarak j : {Jarak{10, true}, Jarak{100, true}, Jarak{200, true}, Jarak{260, false}}) {
        kam->transform().setPosition({90, 3, -j.meter});
        langkah(20);
        c->syncFromScene();
        MeshRenderer* g = gedung->getComponent<MeshRenderer>();
        g->syncFromScene();
        EXPECT_EQ(g->isVisibleFrom(*c), j.tampil) << j.meter << " m, the building";
        const auto rs = akar->getComponentsInChildren<MeshRenderer>(true);
        ASSERT_GE(rs.size(), 2u) << "its walls and its board";
        for (MeshRenderer* r : rs) {
            r->syncFromScene();
            // The renderer must stay switched on even at 260 m, where only the camera's range may
            // hide it. A distance rule of the workshop's own would fail here.
            EXPECT_TRUE(r->isRendering()) << j.meter << " m, " << r->gameObject().name();
            EXPECT_EQ(r->isVisibleFrom(*c), j.tampil) << j.meter << " m, " << r->gameObject().name();
        }
    }
}

// The clients join in the order A, ours, C, so A has the lowest actor number and C the highest.
// The test first sets our manager against A, then lets it judge between A and C.
TEST_F(BengkelRoom, APlotClaimedTwiceShowsTheLowerActorsWorkshop) {
    NetClient& a = sambung("BKLA");
    NetClient& kita = sambung("BKLB");
    ZupBengkel& b = pasang(&kita);
    NetClient& c = sambung("BKLC");
    // Ours first, then the lower actor claims the same plot: ours is taken back.
    b.PilihKav(3);
    // Shown before A claims anything, so the plot is free and the claim succeeds. Being first does
    // not protect it later.
    b.Munculin();
    langkah(3);
    ASSERT_TRUE(b.Punyaku());
    EXPECT_NE(bkDari(a, kita.localActor()), "");
    terbitkan(a, D::Kemas(3, rancangan("BENGKEL A")));
    langkah(3);
    EXPECT_FALSE(b.Punyaku());
    // Losing the plot clears our claim locally (-1 means no plot) as well as in the room, where
    // the property becomes empty again.
    EXPECT_EQ(b.KavKu(), -1);
    EXPECT_EQ(b.PesanTerakhir(), "Kavling 4 keduluan BKLA. Pilih tanah lain.");
    EXPECT_EQ(bkDari(a, kita.localActor()), "");
    EXPECT_TRUE(anak("Bengkel_" + std::to_string(a.localActor())));

    // Two others on one plot, in either order: the lower actor's stands.
    const std::string bengkelA = "Bengkel_" + std::to_string(a.localActor());
    const std::string bengkelC = "Bengkel_" + std::to_string(c.localActor());
    terbitkan(c, D::Kemas(1, rancangan("BENGKEL C")));
    langkah(3);
    EXPECT_TRUE(anak(bengkelC));
    terbitkan(a, D::Kemas(1, rancangan("BENGKEL A")));
    langkah(3);
    EXPECT_TRUE(anak(bengkelA));
    EXPECT_FALSE(anak(bengkelC));
    // C's new design is a fresh update that arrives after A's, yet the actor number decides and
    // not the time of arrival.
    terbitkan(c, D::Kemas(1, rancangan("BENGKEL C2")));
    langkah(3);
    EXPECT_FALSE(anak(bengkelC));
    // Kept: the loser does not come back when the winner leaves.
    a.leaveRoom();
    langkah(5);
    EXPECT_FALSE(anak(bengkelA));
    EXPECT_FALSE(anak(bengkelC));
}

// The reverse of the previous conflict: our client joins first and so has the lower number. A's
// claim stays in its properties, but this manager builds nothing for it and does not withdraw its
// own.
TEST_F(BengkelRoom, TheLowerActorKeepsItsOwnWorkshopWhenAHigherOneClaimsThePlot) {
    NetClient& kita = sambung("BKLB");
    ZupBengkel& b = pasang(&kita);
    NetClient& a = sambung("BKLA");
    b.PilihKav(0);
    b.Munculin();
    langkah(3);
    terbitkan(a, D::Kemas(0, rancangan("BENGKEL A")));
    langkah(3);
    EXPECT_TRUE(b.Punyaku());
    EXPECT_FALSE(anak("Bengkel_" + std::to_string(a.localActor())));
    EXPECT_NE(bkDari(a, kita.localActor()), "");
}

TEST_F(BengkelRoom, HostilePropertiesBuildNothingAndNicknamesAreCleaned) {
    NetClient& a = sambung("<color=red>X");
    ZupBengkel& b = pasang(&sambung("BKLB"));
    const std::string nama = "Bengkel_" + std::to_string(a.localActor());
    // Each broken design has a single flaw: one places its pieces at x = 9, the other uses colour
    // 8. The text still packs normally, so it has to be refused by the checks on its contents.
    D::Rancangan luar;
    for (int z = 0; z < 3; ++z) luar.isi.push_back({0, 9, z, 0, 0, 1, ""});
    D::Rancangan warna;
    warna.isi.push_back({0, 0, 0, 0, 0, 8, ""});
    const std::string benar = D::Kemas(2, rancangan("A"));
    struct Kasus {
        const char* apa;
        std::string bk;
    };
    // The valid text starts with "2|". Cutting one character and adding "150" gives "150|...",
    // while cutting two and adding "|" gives a text without a plot number. Plot 7 is well formed
    // but the map has only plots 0 to 4. The 9000 letters are all legal Base64, which leaves the
    // length as the fault.
    for (const Kasus& k : {Kasus{"plot 150", "150" + benar.substr(1)}, Kasus{"plot 7 of five", D::Kemas(7, rancangan("A"))},
                           Kasus{"x 9", D::Kemas(2, luar)}, Kasus{"colour 8", D::Kemas(2, warna)},
                           Kasus{"bad Base64", "2|%%%"}, Kasus{"no plot", "|" + benar.substr(2)},
                           Kasus{"too long", "2|" + std::string(9000, 'A')}}) {
        SCOPED_TRACE(k.apa);
        // A readable one first: the unreadable text still takes it away.
        terbitkan(a, benar);
        langkah(3);
        ASSERT_TRUE(anak(nama));
        terbitkan(a, k.bk);
        langkah(3);
        EXPECT_FALSE(anak(nama));
        EXPECT_TRUE(b.Tamu_().empty());
    }
    // Pictures over the limit (the room itself refuses 64 KiB) or too small leave the workshop without one.
    for (size_t n : {size_t{62000}, size_t{99}}) {
        // 62000 bytes is below the room's 65536, so the picture does reach the manager and its own
        // limit must reject it; 99 bytes tests the lower end. The workshop text is good in both
        // cases and must still be built.
        terbitkan(a, D::Kemas(2, rancangan("A", 2)), std::vector<uint8_t>(n, 0xFF));
        langkah(3);
        ASSERT_TRUE(anak(nama)) << n;
        EXPECT_FALSE(anak(nama)->transform().find("Bk_gambar")) << n;
    }
    // The nickname reaches the message and the panel with its markup broken.
    b.PilihKav(2);
    b.Munculin();
    // A zero-width space after the "<" stops the text from being read as a colour tag while it
    // looks the same on screen. No step runs after Munculin, so the refusal must be reported
    // within the call.
    EXPECT_EQ(b.PesanTerakhir(), "Kavling ini lagi dipake <\u200B" "color=red>X.");
    b.BukaPanel(true);
    // The panel goes further and drops the "<" itself; the zero-width space remains in the label.
    EXPECT_EQ(teks("ZupBengkel_Panel/Kotak/Kav2"), "KAVLING 3 · dipake \u200B" "color=red>X");
}

TEST_F(BengkelRoom, ThePictureGoesOutOnlyWhenItChanges) {
    NetClient& a = sambung("BKLA");
    Penghitung hitung;
    a.addListener(&hitung);
    ZupBengkel& b = pasang(&sambung("BKLB"));
    const auto jpg = gambar();
    // The board picture of slot 0 must be on disk before the workshop is shown, so that the first
    // publication carries it.
    ASSERT_TRUE(Files::writeAll(ZupBengkel::JalurPapan(0), std::string(jpg.begin(), jpg.end())));
    // Forgets the updates caused by joining and by the manager's start, so the counts below begin
    // at the first real publication.
    hitung.kali.clear();
    b.PilihKav(1);
    b.Munculin();
    langkah(3);
    EXPECT_EQ(hitung.kali["bk"], 1);
    EXPECT_EQ(hitung.kali["bkg"], 1);
    b.GantiNama("BENGKEL BARU");
    langkah(3);
    EXPECT_EQ(hitung.kali["bk"], 2);
    EXPECT_EQ(hitung.kali["bkg"], 1) << "a new name sends no picture";
    b.LepasGambarPapan();
    langkah(3);
    EXPECT_EQ(hitung.kali["bk"], 3);
    EXPECT_EQ(hitung.kali["bkg"], 2) << "a picture only change sends both";
    // The listener is a local variable while the client lives on until TearDown, so it has to be
    // unregistered before the test returns.
    a.removeListener(&hitung);
}

TEST_F(BengkelRoom, WhereTheWorkshopMayBeShown) {
    struct Kasus {
        GameMode mode;
        bool room, boleh;
    };
    // Out of a room only the mode decides: a 1v1 race forbids the workshop and free riding allows
    // it. Inside a room it is allowed even in the 1v1 mode.
    for (const Kasus& k : {Kasus{GameMode::Race1v1, false, false}, Kasus{GameMode::Freeride, false, true},
                           Kasus{GameMode::Race1v1, true, true}}) {
        RaceSessionData::CurrentMode = k.mode;
        // Captures the case by value, so the hook does not depend on the loop variable after its
        // iteration ends.
        GameplayManager::kait().diRoom = [k] { return k.room; };
        EXPECT_EQ(ZupBengkel::Boleh(), k.boleh) << static_cast<int>(k.mode) << k.room;
    }
}

TEST_F(BengkelRoom, ThePanelListsTwelvePlotsAtMostAndChoosesTheNearestEmptyOne) {
    D::reset();
    D::PakaiKavling(kavling(20));
    // The camera stands on plot 14: the default choice looks at the first twelve only.
    GameObject* cam = GameObject::create("Kamera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({13 * 30.0f, 2, 0});
    ZupBengkel& b = pasang(nullptr);
    b.BukaPanel(true);
    ASSERT_TRUE(b.PanelTerbuka());
    // The camera is at x = 390, directly on index 13. Among indices 0 to 11 the nearest is 11, at
    // x = 330.
    EXPECT_EQ(b.KavPilih(), 11);
    for (int n = 0; n < 12; ++n) EXPECT_TRUE(anak("ZupBengkel_Panel/Kotak/Kav" + std::to_string(n))->activeSelf()) << n;
    EXPECT_FALSE(anak("ZupBengkel_Panel/Kotak/Kav12"));
    // Stored on the phone, the choice of slot; a name in markup shows as plain text, its "<" gone.
    b.PilihSlot(1);
    EXPECT_EQ(PreferenceStore::shared().getInt(ZupBengkel::KunciSlot, -1), 1);
    b.GantiNama("<b>x");
    // The name is put in upper case and loses its "<", so "<b>x" becomes "B>X". The 23 characters
    // compared are the 9 of the opening tag, 3 of the name, 10 of the closing tag and the line
    // break; the rest of the label is not checked.
    EXPECT_EQ(teks("ZupBengkel_Panel/Kotak/Slot1").substr(0, 23), "<noparse>B>X</noparse>\n");
}

TEST_F(BengkelRoom, ThePanelOfAMapWithoutPlotsAndTheLockedBuildButton) {
    ZupBengkel& b = pasang(nullptr);
    b.BukaPanel(true);
    EXPECT_NE(teks("ZupBengkel_Panel/Kotak/Bangun").find("NONTON IKLAN 0/2"), std::string::npos);
    ZupPremiumSewa::CatatIklan("bengkel");
    // The ad is recorded outside the manager, so the open panel has to be refreshed before its
    // counter can be compared.
    b.Segarkan();
    EXPECT_NE(teks("ZupBengkel_Panel/Kotak/Bangun").find("NONTON IKLAN 1/2"), std::string::npos);
    EXPECT_TRUE(anak("ZupBengkel_Panel/Kotak/Muncul")->activeSelf());
    // A design on plot 7 of a five-plot map shows nothing.
    b.PilihKav(6);
    // Index 6 lies outside 0 to 4, and the selection ends up on plot 0, not on an index without a
    // plot.
    EXPECT_EQ(b.KavPilih(), 0);

    // The old manager must be gone and Instance cleared before another is created, since pasang
    // returns Instance and the lookups find the manager by its object name.
    destroyImmediate(bengkel());
    ZupBengkel::Instance = {};
    D::reset();
    D::PakaiKavling({});
    ZupBengkel& kosong = pasang(nullptr);
    kosong.BukaPanel(true);
    // With no plots the panel still opens, but it explains the situation and hides both actions
    // that would need a plot.
    EXPECT_EQ(teks("ZupBengkel_Panel/Kotak/LabelTanah"), "Map ini belum ada tanah buat bengkel.");
    EXPECT_FALSE(anak("ZupBengkel_Panel/Kotak/Bangun")->activeSelf());
    EXPECT_FALSE(anak("ZupBengkel_Panel/Kotak/Muncul")->activeSelf());
}

TEST_F(BengkelRoom, ACinematicCameraHidesTheButtonAndClosesThePanel) {
    bool sinema = false;
    // The hook returns a list of checks, each telling whether a cinematic camera is running. The
    // single check here reads the local flag by reference, so changing the flag is enough to start
    // or end the cinematic.
    ZupBengkel::kait().cariSinema = [&sinema] { return std::vector<std::function<bool()>>{[&sinema] { return sinema; }}; };
    ZupBengkel& b = pasang(nullptr);
    b.BukaPanel(true);
    langkah(2);
    EXPECT_TRUE(ZupBengkel::TombolTampil());
    EXPECT_TRUE(b.PanelTerbuka());
    sinema = true;
    langkah(2);
    EXPECT_FALSE(ZupBengkel::TombolTampil());
    EXPECT_FALSE(b.PanelTerbuka());
    sinema = false;
    langkah(2);
    EXPECT_TRUE(ZupBengkel::TombolTampil());
}

TEST_F(BengkelRoom, TheMeshBuilderMakesOneMeshAColourAndBoxesOnlyWhereSolid) {
    GameObject* tiang = GameObject::create("Tiang_Uji");
    tiang->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    tiang->addComponent<MeshRenderer>();
    tiang->setActive(false);
    D::TambahSumber(tiang);
    D::Rancangan r;
    // Five pieces in two colours: floor and sloped roof share colour 3, wall and board share
    // colour 5, and the last is a copy of the template named in its final field. Hence two meshes
    // are expected and not one for each piece.
    r.isi = {{0, 0, 0, 0, 0, 3, ""}, {1, 0, 0, 0, 1, 5, ""}, {7, 1, 1, 1, 0, 3, ""}, {8, 2, 0, 0, 0, 5, ""},
             {5, 3, 3, 0, 0, 0, "Tiang_Uji"}};
    GameObject* akar = GameObject::create("Akar");
    // No frame runs between the two builds, so the second must get rid of the first one's children
    // at once; removal left to the end of the frame would double the counts.
    ZupBengkelBangun::Susun(akar->transform(), &r, true, nullptr);
    ZupBengkelBangun::Susun(akar->transform(), &r, true, nullptr);
    std::map<std::string, int> anakan;
    for (size_t i = 0; i < akar->transform().childCount(); ++i) ++anakan[akar->transform().getChild(i)->gameObject().name()];
    // Two builds leave one set; the floor and the wall are solid, the sloped roof and the board are not.
    EXPECT_EQ(anakan, (std::map<std::string, int>{
                          {"Bk_mesh3", 1}, {"Bk_mesh5", 1}, {"Bk_c", 2}, {"Bk_tulisan", 1}, {"Bk_Tiang_Uji", 1}}));
    Transform* tulisan = akar->transform().find("Bk_tulisan");
    ASSERT_TRUE(tulisan);
    // No picture is passed to the builder, so the board carries writing. The test sets no name on
    // the design, and the board then reads BENGKEL.
    EXPECT_EQ(tulisan->gameObject().getComponent<WorldText>()->text(), "BENGKEL");
    // A template copy in the room gets one box around its renderers; in the preview none is on.
    Transform* salin = akar->transform().find("Bk_Tiang_Uji");
    ASSERT_TRUE(salin);
    EXPECT_EQ(salin->gameObject().getComponentsInChildren<ColliderComponent>(true).size(), 1u);
    GameObject* pratinjau = GameObject::create("Pratinjau");
    ZupBengkelBangun::Susun(pratinjau->transform(), &r, false, nullptr);
    EXPECT_FALSE(pratinjau->transform().find("Bk_c"));
    // Colliders that came with the template copy may still exist in the preview, but they must be
    // switched off.
    for (auto* c : pratinjau->getComponentsInChildren<ColliderComponent>(true)) EXPECT_FALSE(c->enabled());
}

TEST_F(BengkelRoom, TheBuildScreenWaitsHiddenWithItsControlsAndItemLabels) {
    GameObject* semen = GameObject::create("Lantai_SemenKasar_Dua");
    semen->setActive(false);
    // Registered before the manager is created, so the template is already known when the build
    // screen is made.
    D::TambahSumber(semen);
    ZupBengkel& b = pasang(nullptr);
    ASSERT_TRUE(anak("ZupBengkel_Bangun"));
    EXPECT_FALSE(anak("ZupBengkel_Bangun")->activeSelf());
    for (const char* c : {"AreaKetuk", "Judul", "Petunjuk", "Pesan", "Selesai", "ZumDeket", "ZumJauh", "ZumTengah", "Alat7",
                          "Geser/Arah5", "Potongan/Jenis8", "Potongan/Jendela/Isi"})
        EXPECT_TRUE(anak(std::string("ZupBengkel_Bangun/") + c)) << c;
    EXPECT_EQ(teks("ZupBengkel_Bangun/Potongan/Jenis5"), "TIANG +\nPERABOT");
    b.PilihJenis(0);
    // The floor tab lists the plain piece, then the template with its words apart.
    EXPECT_EQ(teks("ZupBengkel_Bangun/Potongan/Jendela/Isi/Item0"), "POLOS");
    const auto& kat = D::Katalog();
    const auto it = std::find_if(kat.begin(), kat.end(), [](const D::Item& i) { return i.prefab == "Lantai_SemenKasar_Dua"; });
    ASSERT_NE(it, kat.end());
    // The label drops the leading "Lantai", splits "SemenKasar" at the capital and turns the
    // remaining underscore into a line break.
    EXPECT_EQ(ZupBengkel::LabelItem(*it), "SEMEN KASAR\nDUA");
    // List entries are numbered by their position in the whole catalogue, so the offset from its
    // beginning gives the object's name.
    EXPECT_EQ(teks("ZupBengkel_Bangun/Potongan/Jendela/Isi/Item" + std::to_string(it - kat.begin())), "SEMEN KASAR\nDUA");
}

TEST_F(BengkelRoom, EditingPublishesNothingAndSavingPublishesTheMovedDesignOnce) {
    NetClient& a = sambung("BKLA");
    Penghitung hitung;
    a.addListener(&hitung);
    NetClient& kita = sambung("BKLB");
    ZupBengkel& b = pasang(&kita);
    b.PilihKav(2);
    b.Munculin();
    langkah(3);
    hitung.kali.clear();
    b.MulaiBangun();
    ASSERT_TRUE(b.LagiBangun());
    b.GeserKerja(3);
    b.GeserKerja(5);
    b.TekanAlat(6);
    langkah(5);
    EXPECT_EQ(hitung.kali["bk"], 0) << "the edit stays on this phone";
    // While the edit is open the earlier design stays published; other players keep seeing it
    // until the save.
    EXPECT_NE(bkDari(a, kita.localActor()), "");
    b.SelesaiBangun();
    langkah(3);
    EXPECT_EQ(hitung.kali["bk"], 1);
    // Starts at an impossible plot, so the 2 expected below can only have been written by Bongkar.
    int n = -1;
    const auto r = D::Bongkar(bkDari(a, kita.localActor()), n);
    ASSERT_TRUE(r);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(r->putar, 1);
    // Checks the length of the total shift and not its direction: after the edits the design lies
    // 1 unit from its plot's origin and is turned by one step.
    EXPECT_NEAR(std::hypot(r->gx, r->gz), 1.0f, 1e-4f);
    EXPECT_EQ(r->isi.size(), b.Slot(0).isi.size());

    // Emptied and saved: the workshop is taken back from the room.
    b.MulaiBangun();
    // Empties only the working copy. SelesaiBangun then saves it, and since an empty design has
    // nothing to show, one more update with an empty text goes out.
    b.Kerja().isi.clear();
    b.SelesaiBangun();
    langkah(3);
    EXPECT_EQ(hitung.kali["bk"], 2);
    EXPECT_EQ(bkDari(a, kita.localActor()), "");
    a.removeListener(&hitung);
}

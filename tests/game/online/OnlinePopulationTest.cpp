// The server buttons' population over the in-process room service: what each button shows after
// measuring, the colour blend, the shared slots, the wait while the game's client is in use and the
// release of the second client on every path.
#include <algorithm>

#include "OnlineLoop.h"
#include "game/online/ServerPopulationIndicator.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Image.h"

namespace zup::game::test {
namespace {

using H = ServerPopulationIndicator::HasilPing;

// Runs ServerPopulationIndicator against the in-process service, either on the launcher's own
// buttons or on loose indicators that measure when told to. A test prepares rooms or limits,
// starts the measuring, lets frames pass with jalan or sampai, then reads the result, the label
// and the fill. The slot count _activePings and the result table _cache are static and shared by
// the indicators. The cache therefore has to be emptied between tests, or one test's numbers would
// still be there in the next.
class Populasi : public OnlineLoop {
protected:
    void TearDown() override {
        OnlineLoop::TearDown();
        ServerPopulationIndicator::_cache.clear();
    }
    // The index is the child's place in the switcher's container, so the launcher must be open.
    // Waiting lambdas call this afresh on each check instead of keeping a pointer across a scene
    // load.
    static ServerPopulationIndicator* tombol(int i) {
        Transform* w = ServerAppIdSwitcher::Instance->appIDButtonContainer.get();
        return w->getChild(size_t(i))->gameObject().getComponent<ServerPopulationIndicator>();
    }
    static std::string label(const ServerPopulationIndicator* p) { return p->_countText ? p->_countText->text() : "<none>"; }
    static Color isi(const ServerPopulationIndicator* p) { return p->_fillImage ? p->_fillImage->color() : Color{}; }
    /// An indicator on a loose object (no switcher above it) that measures only when asked.
    ServerPopulationIndicator* lepas(const std::string& appId) {
        GameObject* go = GameObject::create("Lepas " + appId);
        auto* p = go->addComponent<ServerPopulationIndicator>();
        // Switched off before the first frames run, so no measurement starts by itself. The app id
        // is written by hand after those frames, since no switcher supplies one.
        p->autoPingOnStart = false;
        jalan(0.1f);
        p->_myAppID = appId;
        return p;
    }
    // Zero slots in use is also true while an indicator still waits for its turn, so callers check
    // Hasil as well.
    bool selesaiSemua() { return ServerPopulationIndicator::_activePings == 0; }
};

TEST_F(Populasi, EachButtonShowsItsServersRoomsOrWhyNot) {
    temanBikin("app-1", "R1");
    bukaLauncher();
    jalan(0.2f);
    // Both conditions are needed: the result has to be in and the measurement has to be over
    // before the counts are compared.
    ASSERT_TRUE(sampai([] { return tombol(0)->Hasil == H::Nyala && !tombol(0)->_isPinging; }, 10));
    ASSERT_TRUE(sampai([] { return tombol(1)->Hasil == H::Nyala && !tombol(1)->_isPinging; }, 10));
    EXPECT_EQ(tombol(0)->JumlahRoom, 1);
    EXPECT_EQ(tombol(0)->JumlahPemain, 1);
    // The count appears only when there are rooms: one room gives the yellow part, while the
    // second server with none reads just "Online".
    EXPECT_EQ(label(tombol(0)),
              "<color=#4DFFB4>Online</color>  <color=#FFE066>●  <b>1</b></color><color=#FFE066> room</color>");
    EXPECT_EQ(tombol(1)->JumlahRoom, 0);
    EXPECT_EQ(label(tombol(1)), "<color=#4DFFB4>● Online</color>");
    EXPECT_EQ(isi(tombol(1)), tombol(1)->colorOnline);
    // Empty slots: "N/A" without measuring.
    for (int i : {2, 3}) {
        EXPECT_EQ(tombol(i)->Hasil, H::Offline);
        EXPECT_EQ(label(tombol(i)), "<color=#888888>● N/A</color>");
        EXPECT_EQ(isi(tombol(i)), tombol(i)->colorOffline);
        EXPECT_FALSE(tombol(i)->_isPinging);
    }
    // Results are kept by app id, not by button.
    EXPECT_EQ(ServerPopulationIndicator::_cache.at("app-1").room, 1);
    // The online screen's rows read the result.
    EXPECT_TRUE(selesaiSemua());
}

TEST_F(Populasi, WithoutASwitcherOrBeyondTheListItReadsChecking) {
    GameObject* go = GameObject::create("Sendiri");
    auto* p = go->addComponent<ServerPopulationIndicator>();
    // The children are added after the component but before its first frame, and the label is
    // still found, so the lookup by name happens once frames run.
    ui::teks(go->transform(), "PopulationCount", {0, 0}, {1, 1}, "", 20, Color{1, 1, 1, 1});
    ui::gambar(go->transform(), "PopulationFill", {0, 0}, {1, 1}, Color{1, 1, 1, 1});
    jalan(0.1f);
    EXPECT_EQ(label(p), "<color=#66B2FF>● Checking...</color>");
    EXPECT_EQ(isi(p), p->colorUnknown);
    EXPECT_EQ(p->Hasil, H::Ngecek);

    bukaLauncher();
    Transform* w = ServerAppIdSwitcher::Instance->appIDButtonContainer.get();
    GameObject* kelima = GameObject::create("Server 5");
    // Parented before the component is added, so from its first frame the indicator stands under a
    // switcher but at a place without a server entry.
    kelima->transform().setParent(w, false);
    auto* q = kelima->addComponent<ServerPopulationIndicator>();
    ui::teks(kelima->transform(), "PopulationCount", {0, 0}, {1, 1}, "", 20, Color{1, 1, 1, 1});
    jalan(0.1f);
    EXPECT_EQ(label(q), "<color=#66B2FF>● Checking...</color>");
    EXPECT_EQ(q->Hasil, H::Ngecek);
}

TEST_F(Populasi, TheFillBlendsFromFewToBusyRooms) {
    ServerPopulationIndicator* p = lepas("app-1");
    struct Kasus {
        int maks, room;
        Color warna;
    };
    const Color on = p->colorOnline, mid = p->colorMid, busy = p->colorBusy;
    GameObject& go = p->gameObject();
    ui::gambar(go.transform(), "PopulationFill", {0, 0}, {1, 1}, Color{});
    // The image is made after the indicator's first frames have passed, so the test hands it over
    // itself.
    p->_fillImage = go.transform().find("PopulationFill")->gameObject().getComponent<Image>();
    // The share of the maximum picks the colour: 10 of 20 is the middle colour, 5 of 20 lies
    // halfway between online and middle, and 35 of 20 stays at busy. A maximum of 0 with one room
    // must also give busy, not a broken division.
    for (const Kasus& k : {Kasus{20, 0, on}, Kasus{20, 10, mid}, Kasus{20, 20, busy}, Kasus{20, 35, busy},
                           Kasus{20, 5, Color::lerp(on, mid, 0.5f)}, Kasus{0, 1, busy}, Kasus{1, 1, busy}}) {
        p->maxRoomsDisplay = k.maks;
        p->ShowRooms(k.room);
        EXPECT_EQ(isi(p), k.warna) << k.maks << " " << k.room;
        EXPECT_EQ(p->Hasil, H::Nyala);
        EXPECT_EQ(p->JumlahRoom, k.room);
    }
}

TEST_F(Populasi, FourMeasureAtOnceAndTheFifthWhenASlotFrees) {
    std::vector<ServerPopulationIndicator*> p;
    // Indicators 0, 2 and 4 share app-1, and 1 and 3 share app-2: the limit counts measurements,
    // not distinct servers.
    for (int i = 0; i < 5; ++i) p.push_back(lepas(i % 2 ? "app-2" : "app-1"));
    for (auto* x : p) x->ManualRefresh();
    jalan(0.1f);
    EXPECT_EQ(ServerPopulationIndicator::_activePings, 4);
    // _isPinging is already true while waiting for a slot; only _pingClient tells that the
    // measuring has begun.
    EXPECT_TRUE(p[4]->_isPinging);
    EXPECT_FALSE(p[4]->_pingClient);
    // Asking again while it measures changes nothing.
    p[0]->ManualRefresh();
    jalan(0.1f);
    EXPECT_LE(ServerPopulationIndicator::_activePings, 4);
    ASSERT_TRUE(sampai([&] { return p[4]->_pingClient != nullptr; }, 6));
    ASSERT_TRUE(sampai([this] { return selesaiSemua() && ServerPopulationIndicator::_activePings == 0; }, 10));
    jalan(0.1f);
    for (auto* x : p) {
        EXPECT_EQ(x->Hasil, H::Nyala);
        EXPECT_FALSE(x->_isPinging);
        EXPECT_FALSE(x->_pingClient);
    }
}

TEST_F(Populasi, NothingMeasuresWhileTheGamesClientIsInUse) {
    ServerPopulationIndicator* p = lepas("app-1");
    NetSettings s;
    s.serverAddress = "loop";
    // A different app id from the one being measured: the wait depends on the game's client being
    // in use, not on which server it uses.
    s.appId = "app-2";
    s.appVersion = VersiMabar::AppVersionLengkap();
    k().connect(s);
    ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
    p->ManualRefresh();
    jalan(3);
    EXPECT_TRUE(p->_isPinging);
    EXPECT_FALSE(p->_pingClient);
    EXPECT_EQ(ServerPopulationIndicator::_activePings, 0);
    k().disconnect();
    // The waiting request goes ahead by itself once the client is free; nobody calls ManualRefresh
    // again.
    ASSERT_TRUE(sampai([p] { return p->Hasil == H::Nyala && !p->_isPinging; }, 10));
}

TEST_F(Populasi, AUserLimitOrAnUnknownAppIdReadsFull) {
    ServerSettings s;
    // With one place per app, the friend's client fills app-2, so the limit must be in force
    // before the friend connects.
    s.maxPeersPerApp = 1;
    mulai(s);
    temanBikin("app-2", "R2");
    ServerPopulationIndicator* penuh = lepas("app-2");
    ServerPopulationIndicator* asing = lepas("app-salah");
    penuh->ManualRefresh();
    asing->ManualRefresh();
    ASSERT_TRUE(sampai([this] { return selesaiSemua(); }, 15));
    jalan(0.1f);
    for (auto* p : {penuh, asing}) {
        EXPECT_EQ(p->Hasil, H::Penuh);
        EXPECT_EQ(ServerPopulationIndicator::_cache.at(p->_myAppID).hasil, H::Penuh);
    }
}

TEST_F(Populasi, ADisabledIndicatorGivesBackItsSlotAndClientOnce) {
    ServerPopulationIndicator* a = lepas("app-1");
    ServerPopulationIndicator* b = lepas("app-2");
    a->ManualRefresh();
    b->ManualRefresh();
    // Long enough for both to take a slot, short enough that neither has finished.
    jalan(0.04f);
    ASSERT_EQ(ServerPopulationIndicator::_activePings, 2);
    a->gameObject().setActive(false);
    // Checked with no frame in between: disabling releases the slot at once. Destroying the same
    // object afterwards must not release it again, or the count would drop to 0 while the other
    // still measures.
    EXPECT_EQ(ServerPopulationIndicator::_activePings, 1);
    EXPECT_FALSE(a->_pingClient);
    EXPECT_FALSE(a->_isPinging);
    destroy(&a->gameObject());
    jalan(0.04f);
    EXPECT_EQ(ServerPopulationIndicator::_activePings, 1);
    ASSERT_TRUE(sampai([this] { return selesaiSemua(); }, 10));
    EXPECT_EQ(b->Hasil, H::Nyala);
}

TEST_F(Populasi, ARefreshIntervalOfZeroMeasuresOnceAndThirtySecondsRepeats) {
    LogCapture log;
    bukaLauncher();
    jalan(40);
    auto kali = [&log](const std::string& nama) {
        const auto l = log.lines();
        return std::count_if(l.begin(), l.end(), [&](const LogLine& x) {
            // The space after the name keeps "Server 1" from matching a longer number such as
            // "Server 10".
            return x.text.starts_with("[Populasi] ping " + nama + " ");
        });
    };
    // In 40 s there is one measurement at the start and one more after the 30 s interval.
    EXPECT_EQ(kali("Server 1"), 2);
    log.clear();
    SceneManager::loadScene("Mabar-Launcher");
    jalan(0.02f);
    // Set right after the scene load, before a repeat can fall due; the first measurement still
    // happens.
    for (int i = 0; i < 4; ++i) tombol(i)->autoRefreshInterval = 0;
    jalan(40);
    EXPECT_EQ(kali("Server 1"), 1);
    EXPECT_EQ(kali("Server 2"), 1);
}

}  // namespace
}  // namespace zup::game::test

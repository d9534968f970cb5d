// The lobby's popups that open by themselves take turns: one stands at a time, the
// rest wait in their order, and the next opens the frame after the one before closes.
#include "LiveFixture.h"

#include "game/live/AntrianModal.h"

namespace zup::game::test {
namespace {

class AntrianModalTest : public LiveTest {
protected:
    void TearDown() override {
        AntrianModal::Instance = nullptr;
        LiveTest::TearDown();
    }
    static GameObject* panel(const char* nama) {
        GameObject* go = GameObject::create(nama);
        go->setActive(false);
        return go;
    }
    static std::function<void()> buka(GameObject* p, std::string* catatan, const char* tanda) {
        return [p, catatan, tanda] {
            *catatan += tanda;
            p->setActive(true);
        };
    }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
};

TEST_F(AntrianModalTest, OnePanelStandsAndTheOthersOpenInTheirOrderAsEachCloses) {
    AntrianModal* q = AntrianModal::Pasang();
    frames(1);
    GameObject* banner = panel("PanelBanner");
    GameObject* harian = panel("PanelHarian");
    GameObject* berita = panel("PanelBerita");
    std::string dibuka;
    EXPECT_TRUE(AntrianModal::Minta(*banner, AntrianModal::Urutan::Banner, buka(banner, &dibuka, "banner ")));
    EXPECT_FALSE(AntrianModal::Minta(*berita, AntrianModal::Urutan::Berita, buka(berita, &dibuka, "berita-lama ")));
    EXPECT_FALSE(AntrianModal::Minta(*harian, AntrianModal::Urutan::Harian, buka(harian, &dibuka, "harian ")));
    // Asked again while waiting: one place, the newer way to open.
    EXPECT_FALSE(AntrianModal::Minta(*berita, AntrianModal::Urutan::Berita, buka(berita, &dibuka, "berita ")));
    EXPECT_EQ(q->Menunggu(), 2u);
    frames(3);
    EXPECT_EQ(dibuka, "banner ");
    EXPECT_FALSE(harian->activeSelf());
    EXPECT_FALSE(berita->activeSelf());
    // The one standing asked again opens again at once (a refreshed picture set).
    EXPECT_TRUE(AntrianModal::Minta(*banner, AntrianModal::Urutan::Banner, buka(banner, &dibuka, "banner ")));
    banner->setActive(false);
    frames(1);
    EXPECT_EQ(dibuka, "banner banner harian ");
    EXPECT_EQ(q->Tampil(), harian);
    harian->setActive(false);
    frames(1);
    EXPECT_EQ(dibuka, "banner banner harian berita ");
    EXPECT_EQ(q->Tampil(), berita);
    EXPECT_EQ(q->Menunggu(), 0u);
}

TEST_F(AntrianModalTest, WithoutAQueueAPanelOpensAtOnceAndAGonePanelLosesItsTurn) {
    GameObject* sendiri = panel("Sendiri");
    std::string dibuka;
    EXPECT_TRUE(AntrianModal::Minta(*sendiri, AntrianModal::Urutan::Berita, buka(sendiri, &dibuka, "sendiri ")));
    EXPECT_EQ(dibuka, "sendiri ");

    AntrianModal::Pasang();
    frames(1);
    GameObject* a = panel("A");
    GameObject* b = panel("B");
    GameObject* c = panel("C");
    AntrianModal::Minta(*a, AntrianModal::Urutan::Harian, buka(a, &dibuka, "a "));
    AntrianModal::Minta(*b, AntrianModal::Urutan::Berita, buka(b, &dibuka, "b "));
    AntrianModal::Minta(*c, AntrianModal::Urutan::Banner, buka(c, &dibuka, "c "));
    destroy(b);
    frames(1);
    a->setActive(false);
    frames(1);
    EXPECT_EQ(dibuka, "sendiri a c ");
    EXPECT_TRUE(c->activeSelf());
}

}  // namespace
}  // namespace zup::game::test

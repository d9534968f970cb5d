/*
 * Drives the memory cleaner on simulated time and reads the outcome from the log and a few static
 * counters. A request made with Minta is only noted; a worker unloads later, once the screen has
 * been calm for two seconds and the pause since the last unload is over, while an urgent request
 * has a shorter pause and a limit on how long touch can hold it. The later tests cover the limits
 * for small phones, the collection that is skipped while the heap has grown little, and the
 * overlay's colours, text and toggle key.
 */
#include "GraphicsFixture.h"
#include "game/graphics/GraphicsInstall.h"
#include "game/graphics/MemoryOverlay.h"
#include "platform/core/Memori.h"

namespace zup::game::test {
namespace {

class BersihMemoriTest : public GraphicsTest {
protected:
    // Counts log lines up to the opening bracket, so unloads for any reason are included; tests
    // add the reason when they need one kind.
    int unloads() const { return count("[BersihMemori] UnloadUnusedAssets ("); }
    // Only queues an event. After a press the button counts as held through all following frames
    // until the release is queued, which is how a long touch is simulated.
    static void holdMouse(bool down) {
        Input::shared().queue().push(down ? InputEvent::mouseDown(MouseButton::Left, {5, 5})
                                          : InputEvent::mouseUp(MouseButton::Left, {5, 5}));
    }
};

TEST_F(BersihMemoriTest, RequestsInOneSecondMergeIntoOneUnloadUnderTheLatestReason) {
    run(2.5f);  // an untouched screen from the start
    ZupBersihMemori::Minta("outfit", false);
    run(0.5f);
    EXPECT_EQ(unloads(), 1) << "the first request runs once calm";
    ZupBersihMemori::Minta("outfit", false);
    // The second request cannot run yet, because the pause after the first unload is 45 seconds.
    // It is still waiting when the next one arrives and replaces its reason.
    run(0.5f);
    ZupBersihMemori::Minta("ganti motor", false);
    // Longer than the pause, so whatever is waiting has its chance; two separate requests would
    // show up as a third unload by the total.
    run(50);
    EXPECT_EQ(unloads(), 2) << log;
    EXPECT_EQ(count("[BersihMemori] UnloadUnusedAssets (ganti motor)"), 1);
    EXPECT_EQ(count("[BersihMemori] UnloadUnusedAssets (outfit)"), 1);
    EXPECT_EQ(ZupBersihMemori::JumlahBongkar(), 2);
}

TEST_F(BersihMemoriTest, UnloadsAreSpacedByTheirPause) {
    run(2.5f);
    ZupBersihMemori::Minta("a", false);
    run(0.2f);
    ZupBersihMemori::Minta("b", false);
    // About 44.2 seconds after the first unload, just short of the 45 second pause; the next 1.5
    // seconds go past it.
    run(44);
    EXPECT_EQ(unloads(), 1);
    run(1.5f);
    EXPECT_EQ(unloads(), 2);
    // An urgent one needs only JedaDarurat.
    ZupBersihMemori::Minta("c", true);
    // The second unload was under a second ago when this starts, so 18 seconds stay below the
    // urgent pause of 20 and two more exceed it.
    run(18);
    EXPECT_EQ(unloads(), 2);
    run(2);
    EXPECT_EQ(unloads(), 3);
}

TEST_F(BersihMemoriTest, TouchHoldsRequestsBackButAnUrgentOneOnlyFor30Seconds) {
    run(2.5f);
    holdMouse(true);
    run(0.2f);
    // Taken right before the request, since the 30 seconds count from the request and not from the
    // start of the touch.
    const float mulai = Time::unscaledTime();
    ZupBersihMemori::Minta("memori HP hampir habis", true);
    run(29.5f);
    EXPECT_EQ(unloads(), 0);
    run(1);
    EXPECT_EQ(unloads(), 1);
    EXPECT_GE(Time::unscaledTime() - mulai, 30.0f);

    // An ordinary one waits for two untouched seconds, however long the touch lasts.
    ZupBersihMemori::Minta("part modif", false);
    // Longer than the 45 second pause, so from then on it is only the touch that holds the request
    // back.
    run(60);
    EXPECT_EQ(unloads(), 1);
    holdMouse(false);
    // 1.8 seconds of calm are too few; with the next 0.4 it makes 2.2, past the two seconds
    // needed.
    run(1.8f);
    EXPECT_EQ(unloads(), 1);
    run(0.4f);
    EXPECT_EQ(unloads(), 2);
}

TEST_F(BersihMemoriTest, ARequestBeforeASceneChangeIsDropped) {
    run(2.5f);
    // Urgent on purpose: no frame runs between the request and the scene change, and even this
    // kind must not carry over into the new scene.
    ZupBersihMemori::Minta("ganti motor", true);
    SceneManager::registerScene("Lain", [](Scene) {});
    SceneManager::loadScene("Lain");
    run(60);
    EXPECT_EQ(unloads(), 0);
    EXPECT_FALSE(ZupBersihMemori::_minta);
    ASSERT_NE(ZupBersihMemori::_i, nullptr) << "the worker outlives the scene";
}

TEST_F(BersihMemoriTest, SwitchedOffEveryRequestUnloadsAtOnce) {
    ZupBersihMemori::Aktif = false;
    ZupBersihMemori::Minta("outfit", false);
    // No worker is created and nothing is left pending, so the request did not go through the
    // waiting path.
    EXPECT_EQ(ZupBersihMemori::_i, nullptr);
    EXPECT_FALSE(ZupBersihMemori::_minta);
}

TEST_F(BersihMemoriTest, SmallPhonesCleanMoreOften) {
    // 3500 MB is the first size that counts as normal and 3499 the last that counts as small, so
    // the two calls pin the limit from both sides.
    phone(3500, "Uji", "Uji", 4, 2000);
    ZupBersihMemori::SetelRamKecil();
    EXPECT_EQ(ZupBersihMemori::JedaMinimal, 45);
    EXPECT_EQ(ZupBersihMemori::JedaDarurat, 20);
    EXPECT_EQ(PartPrefabLoader::batasBersih, 12);
    phone(3499, "Uji", "Uji", 4, 2000);
    ZupBersihMemori::SetelRamKecil();
    EXPECT_EQ(ZupBersihMemori::JedaMinimal, 25);
    EXPECT_EQ(ZupBersihMemori::JedaDarurat, 12);
    EXPECT_EQ(PartPrefabLoader::batasBersih, 6);
    EXPECT_NE(log.find("[BersihMemori] HP RAM kecil (3499 MB) \u2192 bersih-bersih lebih rajin"), std::string::npos);
}

TEST_F(BersihMemoriTest, GentleCollectionSkipsOnlyWhenTheHeapGrewLittle) {
    // The collection is a routine and needs a behaviour to run on; this empty one has no other
    // use.
    struct Pemanggil : Behaviour {};
    Behaviour* b = GameObject::create("Pemanggil")->addComponent<Pemanggil>();
    const int sebelum = Memori::jumlahKumpul();
    // The argument is a growth limit in bytes: 25,165,824 is 24 MB. A collection is skipped while
    // the heap has grown by less than that since the recorded size.
    b->startRoutine(gcKalauPerlu(25'165'824));
    run(0.2f);
    EXPECT_EQ(Memori::jumlahKumpul(), sebelum + 1) << "nothing recorded yet: it collects";
    EXPECT_GE(GCLembut::_heapSesudahPaksa, 0);

    // Nearly nothing was allocated since the first run recorded the heap, so this one is skipped
    // and counted as such.
    b->startRoutine(gcKalauPerlu(25'165'824));
    run(0.2f);
    EXPECT_EQ(Memori::jumlahKumpul(), sebelum + 1);
    EXPECT_EQ(GCLembut::JumlahDilewati, 1);

    // With the switch off the growth is not considered, and the same call that was just skipped
    // collects again.
    GCLembut::HanyaKalauPerlu = false;
    b->startRoutine(gcKalauPerlu(25'165'824));
    run(0.2f);
    EXPECT_EQ(Memori::jumlahKumpul(), sebelum + 2);
}

TEST_F(BersihMemoriTest, TheOverlayColoursByAllocatedMemory) {
    MemoryOverlay* o = GameObject::create("MemoryOverlay")->addComponent<MemoryOverlay>();
    EXPECT_EQ(o->WarnaUntuk(1000), (Color{0, 1, 0, 1}));
    // 1500 already shows yellow and 1800 already red, so these values belong to the higher band.
    EXPECT_EQ(o->WarnaUntuk(1500), (Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(o->WarnaUntuk(1800), (Color{1, 0, 0, 1}));
    run(1.2f);
    const std::string& t = o->teks();
    // rfind with position 0 tests that the text starts with this string. The numbers vary by
    // machine, so only the fixed parts around them are compared.
    EXPECT_EQ(t.rfind("<b>MEMORY MONITOR</b>\nFPS: <b>", 0), 0u) << t;
    EXPECT_NE(t.find("\n────────────\nAllocated: <b>"), std::string::npos) << t;
    EXPECT_NE(t.find(" MB</b>\nReserved : "), std::string::npos) << t;
    EXPECT_NE(t.find(" MB\nGC Heap  : "), std::string::npos) << t;
    EXPECT_NE(t.find(" MB\nGraphics : 0 MB\n────────────\nDevice RAM: "), std::string::npos) << t;
    EXPECT_NE(t.find(" MB\nUsage %  : <b>"), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.size() - 5), "%</b>");
    // The toggle key hides it.
    Input::shared().queue().push(InputEvent::keyDown(KeyCode::M));
    run(0.1f);
    EXPECT_FALSE(o->visible);
    // The input state is shared, so the key is released again and not left held.
    Input::shared().queue().push(InputEvent::keyUp(KeyCode::M));
    run(0.1f);
}

}  // namespace
}  // namespace zup::game::test

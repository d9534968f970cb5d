/*
 * Runs the save merger over the preference store on a clock the tests set by hand through `now`. A
 * call to `Minta` either writes at once or leaves a pending save, which later frames write once
 * requests have gone quiet, an earlier save is far enough back and no finger is down, or once a
 * deadline passes. `JumlahSimpan` counts the writes and `AdaTertunda` tells whether one is
 * pending. Time has to be set before `frames` runs, because the saver acts within a frame. Several
 * tests open a second store on the same path to prove that the value reached the file.
 */
#include <cmath>
#include <vector>

#include "ShellFixture.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/input/Input.h"

namespace zup::game::test {
namespace {

class SimpanPrefsTest : public ShellTest {
protected:
    // Steps the clock in 10 ms frames to `until`, writing a key and asking for a
    // save at each request time; returns the times the saver wrote.
    std::vector<double> simulate(const std::vector<double>& requests, double until) {
        std::vector<double> saves;
        size_t next = 0;
        // Starts from the present count, so saves made before the simulation are not reported.
        int written = ZupSimpanPrefs::JumlahSimpan();
        // Time comes from a whole step number, so rounding errors don't add up over hundreds of
        // frames; the 1e-9 keeps `until` itself in the range.
        for (int step = 0; step * 0.01 <= until + 1e-9; ++step) {
            now = step * 0.01;
            // A loop, not a single test, so that requests due in the same step are all made. They
            // come before the frame, which therefore already sees them.
            while (next < requests.size() && requests[next] <= now + 1e-9) {
                PreferenceStore::shared().setInt("K", int(next));
                ZupSimpanPrefs::Minta();
                ++next;
            }
            frames(1);
            if (ZupSimpanPrefs::JumlahSimpan() != written) {
                written = ZupSimpanPrefs::JumlahSimpan();
                saves.push_back(now);
            }
        }
        return saves;
    }
};

struct TimingCase {
    const char* name;
    std::vector<double> requests;
    double until;
    std::vector<double> saves;
};

// Multiplies instead of adding up and includes the upper end: 0 to 5 with a gap of 0.2 gives 26
// times.
std::vector<double> every(double from, double to, double gap) {
    std::vector<double> out;
    for (int i = 0; from + i * gap <= to + 1e-9; ++i) out.push_back(from + i * gap);
    return out;
}

TEST_F(SimpanPrefsTest, CoalescesWithQuietGapMinimumSpacingAndDeadline) {
    // The expected times follow from a 0.35 s quiet gap, 1.5 s between saves and a 4 s deadline.
    // With requests at 0 and 0.5 the second is quiet at 0.85, but 0.35 + 1.5 moves its save to
    // 1.85. In the steady case the last request at 5.0 would be quiet at 5.35, and 4.0 + 1.5 holds
    // it until 5.5.
    const std::vector<TimingCase> cases = {
        {"one request waits for the quiet gap", {0.0}, 2.0, {0.35}},
        {"a burst is one save after its last request", {0.0, 0.1, 0.2, 0.3}, 2.0, {0.65}},
        {"a second batch keeps 1.5 s from the previous save", {0.0, 0.5}, 3.0, {0.35, 1.85}},
        {"a late request after the gap waits only for quiet", {0.0, 2.0}, 4.0, {0.35, 2.35}},
        {"steady requests are written 4 s after the first", every(0.0, 5.0, 0.2), 7.0, {4.0, 5.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework renews the fixture between tests, not between table rows, so each row does
        // it by hand.
        TearDown();
        SetUp();
        playScene();
        const auto saves = simulate(c.requests, c.until);
        ASSERT_EQ(saves.size(), c.saves.size());
        // Allows for one frame of 10 ms plus rounding.
        for (size_t i = 0; i < saves.size(); ++i) EXPECT_NEAR(saves[i], c.saves[i], 0.011) << "save " << i;
        EXPECT_FALSE(PreferenceStore::shared().isDirty());
    }
}

TEST_F(SimpanPrefsTest, AFingerOnTheScreenHoldsTheSaveBackUntilTheDeadline) {
    struct Case {
        const char* name;
        double liftAt;  // the finger goes down at 0.1 s
        double saveAt;
    };
    const Case cases[] = {
        {"quiet gap counted from the lift", 1.0, 1.35},
        {"a finger held on is saved at the deadline", 6.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        now = 0;
        playScene();
        Input& in = Input::shared();
        PreferenceStore::shared().setInt("K", 1);
        ZupSimpanPrefs::Minta();
        double saved = -1;
        // Ends at the first save. In the second case that is at 4.0 s, so the lift at 6.0 s is
        // never sent and the finger is still down after the loop.
        for (int step = 1; step * 0.01 <= 6.5 && saved < 0; ++step) {
            now = step * 0.01;
            // Compares with a tolerance because a product such as 10 * 0.01 need not equal the
            // literal exactly.
            if (std::fabs(now - 0.1) < 1e-9) in.queue().push(InputEvent::touchDown(0, {50, 50}));
            if (std::fabs(now - c.liftAt) < 1e-9) in.queue().push(InputEvent::touchUp(0, {50, 50}));
            // Input is advanced before the frame, so the saver sees a touch in the frame it was
            // queued for.
            in.beginFrame(0.01f);
            frames(1);
            if (!ZupSimpanPrefs::AdaTertunda()) saved = now;
        }
        EXPECT_NEAR(saved, c.saveAt, 0.011);
        // Lifted fingers linger one frame as ended: two frames leave no touch for later tests.
        in.queue().push(InputEvent::focusLost());
        in.beginFrame(0.01f);
        in.beginFrame(0.01f);
        EXPECT_EQ(in.touchCount(), 0);
    }
}

TEST_F(SimpanPrefsTest, MergedRequestsAreCountedAndReachTheFile) {
    playScene();
    for (int i = 0; i < 5; ++i) {
        PreferenceStore::shared().setInt("SKOR", i);
        ZupSimpanPrefs::Minta();
    }
    EXPECT_TRUE(ZupSimpanPrefs::AdaTertunda());
    // The request that opens the batch counts as well, so five calls give five.
    EXPECT_EQ(ZupSimpanPrefs::JumlahGabung(), 5);
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), 0);

    // Just past the 0.35 s quiet gap, so a single frame is enough to write.
    now = 0.4;
    frames(1);
    EXPECT_FALSE(ZupSimpanPrefs::AdaTertunda());
    // A separate store reads the file itself; the shared one would return 4 from memory even if
    // nothing had been written.
    PreferenceStore fromDisk(PreferenceStore::shared().filePath());
    EXPECT_EQ(fromDisk.getInt("SKOR", -1), 4);
}

TEST_F(SimpanPrefsTest, SaverIsOneHiddenObjectKeptAcrossScenes) {
    playScene("A");
    ZupSimpanPrefs::Minta();
    ZupSimpanPrefs::Minta();
    GameObject* saver = nullptr;
    int count = 0;
    for (GameObject* go : GameObject::allObjects(true)) {
        if (go->name() == "ZupSimpanPrefs") {
            saver = go;
            ++count;
        }
    }
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(saver->hidden());
    EXPECT_EQ(saver->scene(), SceneManager::keptScene());

    playScene("B");
    // Puts the clock past the quiet gap while scene B is playing, so the write has to come from
    // the saver made in scene A.
    now = 1.0;
    frames(1);
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), 1) << "the saver went on after the scene change";
}

TEST_F(SimpanPrefsTest, SavesAtOnceOutsidePlayOrWithCoalescingOff) {
    // No frame has run: not playing.
    PreferenceStore::shared().setInt("A", 1);
    ZupSimpanPrefs::Minta();
    EXPECT_FALSE(ZupSimpanPrefs::AdaTertunda());
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), 1);
    EXPECT_FALSE(PreferenceStore::shared().isDirty());

    playScene();
    // With merging off the write happens inside the call: the count goes from 1 to 2 with no frame
    // in between.
    ZupSimpanPrefs::GABUNG_AKTIF = false;
    PreferenceStore::shared().setInt("A", 2);
    ZupSimpanPrefs::Minta();
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), 2);
    EXPECT_FALSE(PreferenceStore::shared().isDirty());
}

TEST_F(SimpanPrefsTest, PauseQuitAndTeardownWriteThePendingSave) {
    struct Case {
        const char* name;
        void (*trigger)();
    };
    const Case cases[] = {
        {"pause", [] { FrameLoop::setPaused(true); }},
        {"quit", [] { FrameLoop::shutdown(); }},
        {"saver destroyed", [] {
             for (GameObject* go : GameObject::allObjects(true))
                 if (go->name() == "ZupSimpanPrefs") destroyImmediate(go);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        playScene();
        // The stored text differs per case, so a file left by an earlier one can't satisfy the
        // check.
        PreferenceStore::shared().setString("NAMA", c.name);
        ZupSimpanPrefs::Minta();
        ASSERT_TRUE(ZupSimpanPrefs::AdaTertunda());
        // Neither the clock nor a frame moves on after this, so the trigger itself has to do the
        // writing.
        c.trigger();
        EXPECT_FALSE(ZupSimpanPrefs::AdaTertunda());
        PreferenceStore fromDisk(PreferenceStore::shared().filePath());
        EXPECT_EQ(fromDisk.getString("NAMA"), c.name);
    }
}

TEST_F(SimpanPrefsTest, AfterQuitBeganRequestsSaveAtOnce) {
    playScene();
    ZupSimpanPrefs::Minta();
    FrameLoop::shutdown();
    // Read after the shutdown, which writes the pending request itself; read earlier, the count
    // would include that save and the check would be off by one.
    const int before = ZupSimpanPrefs::JumlahSimpan();
    PreferenceStore::shared().setInt("TELAT", 1);
    ZupSimpanPrefs::Minta();
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan(), before + 1);
    EXPECT_FALSE(PreferenceStore::shared().isDirty());
}

}  // namespace
}  // namespace zup::game::test

// The underglow LED strip: its stored pattern, pattern stepping, the frame
// timing, the column map for other segment counts and the colour patterns.
#include <cmath>
#include <vector>

#include "LampFixture.h"
#include "game/lights/LampuDepanAnimator.h"
#include "game/lights/ZupKolongGlow.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "support/AllocationCounter.h"

namespace zup::game::test {
namespace {

using Strip = LampTest;

// One flag per segment. A segment's Light decides when it has one; otherwise the mesh counts as
// lit when its emission has any colour. The size checks cover lists shorter than SegmentCount.
std::vector<bool> menyala(const KolongAnimator& k) {
    std::vector<bool> out;
    for (int i = 0; i < k.SegmentCount(); ++i) {
        const Light* l = i < static_cast<int>(k.segments.size()) ? k.segments[i].get() : nullptr;
        const MeshRenderer* m = i < static_cast<int>(k.segmentMeshes.size()) ? k.segmentMeshes[i].get() : nullptr;
        if (l) {
            out.push_back(l->enabled());
        } else if (m) {
            MaterialPropertyBlock b;
            m->getPropertyBlock(b);
            const Color e = b.getColor("_EmissionColor");
            out.push_back(e.r + e.g + e.b > 0);
        } else {
            // A segment with neither light nor mesh counts as dark, so the result still has one
            // entry per segment.
            out.push_back(false);
        }
    }
    return out;
}

TEST_F(Strip, AStoredPatternOutsideTheListStartsAtTheFirstAndEachStepIsSavedAtOnce) {
    // Stored before the bike is made, because the strip takes its pattern from the store as it
    // starts. The valid indices are 0 to 19.
    PreferenceStore::shared().setInt("KOLONG_Pattern", 25);
    Motor m = motor();
    KolongAnimator& k = *m.strip;
    EXPECT_EQ(k.currentPattern, 0);
    EXPECT_EQ(k.GetCurrentPatternName(), "1. Chase Forward");
    EXPECT_EQ(k.GetPatternCount(), 20);
    EXPECT_EQ(k.GetPatternName(19), "20. RGB Meteor");
    EXPECT_EQ(k.GetPatternName(20), "");
    EXPECT_EQ(k.GetPatternName(-1), "");
    // The save counter is shared, so the test compares against its value at this point.
    const int sebelum = ZupSimpanPrefs::JumlahSimpan();
    k.PrevPattern();
    // Stepping back from 0 wraps to the last pattern, and the next step forward wraps to 0 again.
    EXPECT_EQ(k.currentPattern, 19);
    EXPECT_EQ(PreferenceStore::shared().getInt("KOLONG_Pattern"), 19);
    EXPECT_TRUE(k.IsRGBMode());
    k.NextPattern();
    EXPECT_EQ(k.currentPattern, 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PreferenceStore::shared().getInt("KOLONG_Pattern", -1), 0);
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan() - sebelum, 2);
    k.NextPattern();
    k.NextPattern();
    EXPECT_EQ(k.GetCurrentPatternName(), "3. Meteor Forward");
    EXPECT_FALSE(k.IsRGBMode());
}

TEST_F(Strip, TheTwentyPatternsParseToTheirFrameCounts) {
    Motor m = motor();
    // Indexed by pattern, counting from 0, so entry 13 belongs to the pattern numbered 14 in its
    // name.
    const int frames[] = {9, 9, 12, 12, 6, 6, 10, 10, 2, 16, 12, 14, 6, 6, 2, 1, 9, 1, 8, 12};
    for (int p = 0; p < 20; ++p) EXPECT_EQ(m.strip->JumlahFrame(p), frames[p]) << p;
    // The arguments are pattern, frame and column. Column 0 is the leftmost character, so columns
    // 0, 4, 5 and 8 are lit in this frame.
    EXPECT_TRUE(m.strip->Nyala(13, 4, 0));   // "100011001"
    EXPECT_FALSE(m.strip->Nyala(13, 4, 1));
    EXPECT_TRUE(m.strip->Nyala(13, 4, 8));
}

TEST_F(Strip, ColumnsForOtherSegmentCounts) {
    // The patterns are nine columns wide, so twelve segments share them as i * 9 / 12 rounded
    // down: segment 5 gives 3.75 and takes column 3, segment 11 gives 8.25 and takes column 8.
    const int duaBelas[] = {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(KolongAnimator::ColumnOf(i, 12), duaBelas[i]) << i;
    // Strips of five aren't stretched: segment 4 takes column 4, where scaling would give 7.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(KolongAnimator::ColumnOf(i, 5), i);
    // Five segments of "7. Fill Forward" frame 6 (111111100): the first five columns.
    Motor m = motor("Lima", 5);
    m.strip->segments.resize(5);
    m.strip->segmentMeshes.resize(5);
    m.strip->currentPattern = 6;
    // With no delay the pattern moves one step a frame, so six frames after the start it stands on
    // frame 6.
    m.strip->stepDelay = 0;
    m.strip->StartAnimating();
    for (int i = 0; i < 6; ++i) frames(1);
    EXPECT_EQ(m.strip->FrameSekarang(), 6);
    // Columns 0 to 6 are lit in that frame, which covers all five segments.
    EXPECT_EQ(menyala(*m.strip), std::vector<bool>(5, true));
}

TEST_F(Strip, AtSixtyFramesASecondEachPatternFrameHoldsFiveFrames) {
    Motor m = motor();
    frames(1, 1.0f / 60);
    std::vector<int> langkah;
    // lama counts the game frames since the last pattern step.
    int terakhir = m.strip->FrameSekarang(), lama = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1, 1.0f / 60);
        ++lama;
        if (m.strip->FrameSekarang() != terakhir) {
            langkah.push_back(lama);
            terakhir = m.strip->FrameSekarang();
            lama = 0;
        }
    }
    // Sixty game frames at five each allow about twelve steps; asking for ten keeps the loop below
    // from passing on an empty list.
    ASSERT_GE(langkah.size(), 10u);
    // Starts at 1 because the first span was already running when counting began and may be
    // shorter.
    for (size_t i = 1; i < langkah.size(); ++i) EXPECT_EQ(langkah[i], 5) << i;
    // Chase forward: one segment lit at a time.
    const std::vector<bool> s = menyala(*m.strip);
    EXPECT_EQ(std::count(s.begin(), s.end(), true), 1);
}

TEST_F(Strip, AZeroStepTimeAdvancesOneStepAFrame) {
    Motor m = motor();
    m.strip->stepDelay = 0;
    frames(1);
    // Twelve steps over a nine-frame pattern go past the wrap from frame 8 to 0.
    for (int i = 0; i < 12; ++i) {
        const int vorher = m.strip->FrameSekarang();
        frames(1);
        EXPECT_EQ(m.strip->FrameSekarang(), (vorher + 1) % 9) << i;
    }
    // A negative delay behaves like zero: still one step a frame, not several and not a
    // standstill.
    m.strip->stepDelay = -1;
    const int vorher = m.strip->FrameSekarang();
    frames(1);
    EXPECT_EQ(m.strip->FrameSekarang(), (vorher + 1) % 9);
}

TEST_F(Strip, OneFramePatternsKeepEverySegmentLitWhileTheHuesMove) {
    // These two patterns have a single frame, so movement can't come from frame steps; it has to
    // come from the hue being rewritten while the frame index stands still.
    for (int pola : {15, 17}) {
        PreferenceStore::shared().setInt("KOLONG_Pattern", pola);
        Motor m = motor("Rgb" + std::to_string(pola));
        frames(1);
        MaterialPropertyBlock b;
        m.strip->segmentMeshes[0]->getPropertyBlock(b);
        // Copied out now, because the same block is filled again after the loop.
        const Color awal = b.getColor("_BaseColor");
        for (int i = 0; i < 40; ++i) {
            frames(1);
            EXPECT_EQ(menyala(*m.strip), std::vector<bool>(9, true)) << pola << " " << i;
        }
        m.strip->segmentMeshes[0]->getPropertyBlock(b);
        // Fails if the strip skips its writes whenever the pattern frame is unchanged.
        EXPECT_FALSE(b.getColor("_BaseColor") == awal) << pola;
        EXPECT_TRUE(b.getColor("_BaseColor") == b.getColor("_EmissionColor"));
    }
}

TEST_F(Strip, PolicePatternIsRedLeftBlueRight) {
    PreferenceStore::shared().setInt("KOLONG_Pattern", 18);
    Motor m = motor();
    frames(1);
    MaterialPropertyBlock b;
    m.strip->segmentMeshes[0]->getPropertyBlock(b);
    // The mesh emission is the colour times 5, alpha included, while the Light gets the plain red.
    EXPECT_TRUE(b.getColor("_EmissionColor") == Color(5, 0, 0, 5));
    EXPECT_TRUE(m.strip->segments[0]->color == Color(1, 0, 0, 1));
    // The right half is dark in the first frame, when the left half is lit.
    EXPECT_FALSE(m.strip->segments[6]->enabled());
}

TEST_F(Strip, LightOnlyAndMeshOnlySegmentsAnimate) {
    Motor m = motor();
    for (int i = 0; i < 9; ++i) {
        // Odd segments keep just their mesh and even ones just their Light, so both branches of
        // menyala and both kinds of output are exercised in one run.
        if (i % 2)
            m.strip->segments[i] = nullptr;
        else
            m.strip->segmentMeshes[i] = nullptr;
    }
    m.strip->stepDelay = 0;
    frames(1);
    for (int step = 0; step < 9; ++step) {
        const std::vector<bool> s = menyala(*m.strip);
        const int f = m.strip->FrameSekarang();
        std::vector<bool> harap(9, false);
        // Chase forward lights column f on frame f, and nine segments map straight onto the nine
        // columns.
        harap[f] = true;
        EXPECT_EQ(s, harap) << step;
        frames(1);
    }
}

TEST_F(Strip, TheSavedStripColourIsReadOnceAndDisablingDarkensEverySegment) {
    // Saved before the bike exists so that the strip finds it when it reads its colour.
    MotorLightManager::SaveColor("LIGHT_KolongAnimColor", Color{1, 0.5f, 0, 1});
    Motor m = motor();
    frames(1);
    EXPECT_TRUE(m.strip->kolongColor == Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(m.strip->segments[0]->enabled());
    EXPECT_TRUE(m.strip->segments[0]->color == Color(1, 0.5f, 0, 1));
    // Disabling must also write the dark state; merely stopping the steps would leave the last lit
    // segment on.
    m.strip->setEnabled(false);
    EXPECT_FALSE(m.strip->isAnimating);
    EXPECT_EQ(menyala(*m.strip), std::vector<bool>(9, false));
}

TEST_F(Strip, TwentyBikesOnSteadyLampsAndASteadyFrameWriteNothingAfterTheFirst) {
    std::vector<Motor> motors;
    for (int i = 0; i < 20; ++i) {
        motors.push_back(motor("Motor" + std::to_string(i)));
        motors.back().strip->stepDelay = 1000;  // one pattern frame for the whole run
    }
    // Lets the first writes happen, so that the counters taken next describe a settled state.
    frames(2);
    std::vector<uint64_t> lampu, strip;
    for (const Motor& m : motors) {
        lampu.push_back(m.lampu->JumlahTerapan());
        strip.push_back(m.strip->JumlahTulis());
        // With the blocks cleared, any later write to a lamp mesh would put one back. This catches
        // writes that the counters might miss.
        for (const char* n : kNamaLampu) m.mesh(n)->clearPropertyBlock();
    }
    uint64_t mulai = zup::test::gAlokasi.load();
    frames(120);
    // Includes whatever the frame loop allocates itself, so it means something only beside the
    // second measurement with the lamps off.
    const uint64_t nyala = zup::test::gAlokasi.load() - mulai;
    for (size_t i = 0; i < motors.size(); ++i) {
        EXPECT_EQ(motors[i].lampu->JumlahTerapan(), lampu[i]);
        EXPECT_EQ(motors[i].strip->JumlahTulis(), strip[i]);
        for (const char* n : kNamaLampu) EXPECT_FALSE(motors[i].mesh(n)->hasPropertyBlock()) << n;
    }
    // The same frames with the lamps and strips switched off: whatever the frame loop allocates
    // itself, the lamps add nothing.
    for (const Motor& m : motors) {
        m.lampu->setEnabled(false);
        m.strip->StopAnimating();
    }
    // Takes up any one-time work caused by switching off before the baseline is measured.
    frames(2);
    mulai = zup::test::gAlokasi.load();
    frames(120);
    const uint64_t mati = zup::test::gAlokasi.load() - mulai;
    EXPECT_LE(nyala, mati);
}

// Twenty bikes with their ground glows lit and their headlights animating on a still clock:
// one ray a bike a frame, at most 30 headlight redraws a second that write nothing unchanged,
// and no allocation beyond what the frame loop makes without them.
TEST_F(Strip, TwentyGlowsAndHeadlightsCastOneRayEachAndAllocateNothingPerFrame) {
    // Physics and the glow's material are shared between tests, so both are reset here and again
    // at the end.
    Physics::reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    ZupKolongGlow::LupakanMaterial();
    GameObject* lantai = GameObject::create("Lantai");
    // The box is 1 high and centred at -0.5, so its top lies at y 0, with the bikes 0.3 above it
    // for the rays to hit.
    lantai->transform().setPosition({0, -0.5f, 0});
    lantai->addComponent<BoxCollider>()->setSize({200, 1, 200});
    std::vector<Motor> motors;
    std::vector<ZupKolongGlow*> glows;
    std::vector<LampuDepanAnimator*> depan;
    for (int i = 0; i < 20; ++i) {
        Motor m = motor("Motor" + std::to_string(i));
        // Rows of five, 4 units apart: bike 7 stands at x 8, z 4.
        m.root->transform().setPosition({float(i % 5) * 4, 0.3f, float(i / 5) * 4});
        m.strip->stepDelay = 1000;  // a still headlight clock
        m.strip->currentPattern = 14;  // one colour, lit for the first quarter second
        glows.push_back(m.model->addComponent<ZupKolongGlow>());
        GameObject* h = GameObject::create("LampuDepanAnim", &m.model->transform());
        // Inactive while its lists are filled, so the animator starts with all its meshes in
        // place.
        h->setActive(false);
        auto* a = h->addComponent<LampuDepanAnimator>();
        a->sumber = m.strip;
        for (LampuDepanAnimator::Sisi* sisi : {&a->kiri, &a->kanan}) {
            for (int k = 0; k < 5; ++k) sisi->alis.push_back(pasangMesh(*GameObject::create("Alis", &h->transform())));
            for (int k = 0; k < 8; ++k) sisi->cincin.push_back(pasangMesh(*GameObject::create("Cincin", &h->transform())));
            sisi->lensa = pasangMesh(*GameObject::create("Lensa", &h->transform()));
        }
        h->setActive(true);
        depan.push_back(a);
        motors.push_back(m);
    }
    frames(1);
    for (Motor& m : motors) m.lampu->kolongOn = true;
    // One second for the glows to fade in fully; the alpha check below depends on it.
    frames(60, 1.0f / 60);
    std::vector<uint64_t> ray, gambar, tulis;
    for (size_t i = 0; i < motors.size(); ++i) {
        EXPECT_FLOAT_EQ(glows[i]->Alpha(), 1) << i;
        ray.push_back(glows[i]->JumlahRay());
        gambar.push_back(depan[i]->JumlahGambar());
        tulis.push_back(depan[i]->JumlahTulis());
        // Shows that the animators did draw at first; otherwise "writes nothing" later would prove
        // little.
        EXPECT_GT(tulis.back(), 0u);
    }
    uint64_t mulai = zup::test::gAlokasi.load();
    frames(120, 1.0f / 60);
    const uint64_t nyala = zup::test::gAlokasi.load() - mulai;
    for (size_t i = 0; i < motors.size(); ++i) {
        // 120 frames give 120 rays for each glow: neither skipped nor doubled.
        EXPECT_EQ(glows[i]->JumlahRay() - ray[i], 120u);
        // 120 frames at 1/60 s last 2 seconds, so the cap of 30 a second allows 60 redraws. The
        // lower bound of 40 shows that the animator is still running and not just idle.
        EXPECT_LE(depan[i]->JumlahGambar() - gambar[i], 60u);
        EXPECT_GE(depan[i]->JumlahGambar() - gambar[i], 40u);
        EXPECT_EQ(depan[i]->JumlahTulis(), tulis[i]) << "a still picture writes nothing";
    }
    // The lamps and strips go off together with the glows and headlights, so the baseline holds
    // the frame loop alone.
    for (size_t i = 0; i < motors.size(); ++i) {
        glows[i]->setEnabled(false);
        depan[i]->setEnabled(false);
        motors[i].lampu->setEnabled(false);
        motors[i].strip->StopAnimating();
    }
    frames(2);
    mulai = zup::test::gAlokasi.load();
    frames(120, 1.0f / 60);
    const uint64_t mati = zup::test::gAlokasi.load() - mulai;
    EXPECT_LE(nyala, mati);
    ZupKolongGlow::LupakanMaterial();
    Physics::reset();
}

}  // namespace
}  // namespace zup::game::test

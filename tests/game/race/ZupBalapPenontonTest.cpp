// The light crowd: the head count and shadows by the graphics preset, the start and finish
// blocks, ground and slope checks, when it is installed at all, the clip choice and the
// excitement's length.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/FinishLineTrigger.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/RaceManager.h"
#include "game/race/ZupBalapPenonton.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellReset.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/core/Core.h"
#include "platform/core/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using P = ZupBalapPenonton;

// Builds a straight road with a start grid and a finish line by hand, so the crowd can be placed
// without a running race. Tests choose the graphics preset and the clips through the static hooks
// presetPemain and dataUji.
class ZupBalapPenontonTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-penonton-ringan-test-");
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        // Clips and crowd templates must be available before data() below looks clips up by path.
        AnimationResources::install();
        PenontonDaftar::DaftarTemplat();
        GameplayManager::resetKait();
        FinishLineTrigger::Semua().clear();
        RaceSessionData::CurrentMode = GameMode::Race1v4;
        P::presetPemain = {};
        P::dataUji = data({"Anim/Humanoid/Idle"}, {"Anim/Humanoid/Wave", "Anim/Humanoid/Dance"});
        playEmptyScene("SCENEGAMEPLAY");
        logId = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(logId);
        FrameLoop::reset();
        P::dataUji.reset();
        P::presetPemain = {};
        // jalan() sets this pointer by hand, so it has to be cleared by hand once the scene is
        // gone.
        RaceManager::Instance = nullptr;
        FinishLineTrigger::Semua().clear();
        GameplayManager::resetKait();
    }
    // Two kinds of people with the given relaxed and excited clips; an empty list is allowed and
    // is what the fallback test uses.
    static ZupBalapPenontonData data(std::vector<std::string> santai, std::vector<std::string> heboh) {
        ZupBalapPenontonData d;
        d.orang = {"Balap/Penonton/PenontonA", "Balap/Penonton/PenontonB"};
        for (const auto& s : santai) d.santai.push_back(AnimationResources::findClip(s));
        for (const auto& h : heboh) d.heboh.push_back(AnimationResources::findClip(h));
        return d;
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    /// Flat ground, a grid of five along x facing +z at the origin, a finish line 200 m on.
    void jalan() {
        GameObject* g = GameObject::create("Tanah");
        g->transform().setPosition({0, -0.5f, 100});
        // One metre thick and centred at y = -0.5, so the surface lies at y = 0. It reaches from z
        // = -100 to z = 300 and carries both the grid and the finish line.
        g->addComponent<BoxCollider>()->setSize({200, 1, 400});
        GameObject* m = GameObject::create("RaceManager");
        // The manager stays inactive, so none of its race flow runs; it just offers its grid
        // points. Since it does not wake, Instance is assigned below.
        m->setActive(false);
        auto* rm = m->addComponent<RaceManager>();
        for (int i = 0; i < 5; ++i) {
            GameObject* s = GameObject::create("Spawn" + std::to_string(i));
            s->transform().setPosition({2.0f * float(i), 0, 0});
            rm->spawnPoints.push_back(&s->transform());
        }
        RaceManager::Instance = rm;
        GameObject* f = GameObject::create("GarisFinish");
        f->transform().setPosition({0, 0.5f, 200});
        auto* box = f->addComponent<BoxCollider>();
        box->setSize({12, 3, 1});
        box->setTrigger(true);
        f->addComponent<FinishLineTrigger>();
        frames(1);
    }
    int logJatah() const {
        const std::string k = "[Penonton] ";
        return log.find(k) == std::string::npos ? -1 : std::stoi(log.substr(log.find(k) + k.size()));
    }

    std::string log;
    int logId = 0;
};

TEST_F(ZupBalapPenontonTest, ThePresetSetsTheHeadsAtStartAndFinishAndTheShadows) {
    // A missing preset gives the same crowd as preset 3, and a negative one is treated as 0. In
    // failure messages 99 stands for the missing preset.
    struct Kasus {
        std::optional<int> preset;
        int start, finish;
        bool bayangan;
    } kasus[] = {{0, 5, 3, false}, {1, 8, 6, false}, {2, 11, 9, true}, {3, 14, 10, true}, {std::nullopt, 14, 10, true},
                 {-2, 5, 3, false}};
    for (const Kasus& k : kasus) {
        jalan();
        // The value is copied into the hook, because k is gone once the loop moves on while the
        // hook stays installed.
        P::presetPemain = [p = k.preset] { return p; };
        P::Pasang();
        P* c = P::Instance();
        ASSERT_TRUE(c) << log;
        EXPECT_EQ(c->jumlahStart(), k.start) << k.preset.value_or(99);
        EXPECT_EQ(c->jumlahFinish(), k.finish) << k.preset.value_or(99);
        EXPECT_EQ(c->bayangan(), k.bayangan);
        // Inactive children are included, and plain and skinned meshes are checked separately, so
        // no part of a person can keep the wrong shadow setting.
        for (MeshRenderer* r : c->gameObject().getComponentsInChildren<MeshRenderer>(true))
            EXPECT_EQ(r->shadowCastingMode == ShadowCastingMode::On, k.bayangan);
        for (SkinnedMeshRenderer* r : c->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
            EXPECT_EQ(r->shadowCastingMode == ShadowCastingMode::On, k.bayangan);
        EXPECT_TRUE(c->gameObject().getComponentsInChildren<ColliderComponent>(true).empty()) << "colliders stripped";
        // A new scene drops the crowd. Instance must be empty before the next case, since Pasang
        // does nothing while a crowd exists.
        playEmptyScene("SCENEGAMEPLAY");
        frames(1);
        ASSERT_FALSE(P::Instance());
    }
    // Preset 3 places 14 at the start and 10 at the finish, which makes the 24 in the log.
    EXPECT_NE(log.find("[Penonton] 24 penonton dipasang (jatah 24, preset grafik 3)"), std::string::npos) << log;
}

TEST_F(ZupBalapPenontonTest, APasangInFreeRideInARoomOrASecondTimeDoesNothing) {
    jalan();
    // Each condition is tried alone on the same road: first the mode, then the room. Pasang works
    // as soon as both are lifted, so the road itself was not what stopped it.
    RaceSessionData::CurrentMode = GameMode::Freeride;
    P::Pasang();
    EXPECT_FALSE(P::Instance());
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    GameplayManager::kait().diRoom = [] { return true; };
    P::Pasang();
    EXPECT_FALSE(P::Instance());
    GameplayManager::kait().diRoom = {};
    P::Pasang();
    ASSERT_TRUE(P::Instance());
    const size_t n = P::Instance()->orang().size();
    P::Pasang();
    EXPECT_EQ(P::Instance()->orang().size(), n);
    EXPECT_EQ(findObjectsOfType<P>(true).size(), 1u);

    playEmptyScene("SCENEGAMEPLAY");
    P::dataUji.reset();
    ZupBalapPenontonData kosong;
    // Data that is present but lists no people counts as no data: nobody is placed and the log
    // says so.
    P::dataUji = kosong;
    P::Pasang();
    EXPECT_FALSE(P::Instance());
    EXPECT_NE(log.find("[Penonton] Resources/ZupBalap/PenontonData belum ada → tanpa penonton"), std::string::npos);
}

TEST_F(ZupBalapPenontonTest, ABlockOfOneFillsOnlyTheLeftAndBadGroundStaysEmpty) {
    GameObject* g = GameObject::create("Tanah");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({40, 1, 40});
    GameObject* go = GameObject::create("ZupBalapPenonton (otomatis)");
    // Kept inactive so the component does nothing by itself and Baris can be called on it
    // directly.
    go->setActive(false);
    auto* c = go->addComponent<P>();
    frames(1);
    // Built by hand: no Pasang, so the rows come only from the calls below.
    P::dataUji.reset();
    const Vector3 maju{0, 0, 1}, kanan{1, 0, 0};
    EXPECT_EQ(c->Baris(1, false, {0, 0, 0}, maju, kanan, -3, 3, -3, 15), 0) << "no data: nobody";
    // Destroyed at once rather than at the end of the frame, so that this hand-made crowd is gone
    // before Pasang builds the real one.
    destroyImmediate(go);

    jalan();
    P::Pasang();
    P* p = P::Instance();
    ASSERT_TRUE(p);
    const size_t sebelum = p->orang().size();
    // Baris returns how many people it placed. With a single one the left side is filled first,
    // which the negative x below confirms.
    EXPECT_EQ(p->Baris(1, false, {0, 0, 50}, maju, kanan, -3, 3, -3, 15), 1);
    ASSERT_EQ(p->orang().size(), sebelum + 1);
    const Vector3 pos = p->orang().back().anim->transform().position();
    EXPECT_LT(pos.x, -2.9f) << "the left side first";

    float tinggi = 0;
    // The second argument is the expected height. The surface at 0 matches a reference of 0, while
    // a reference of 1.5 is too far from it and the spot is refused.
    EXPECT_TRUE(P::Tanah({0, 0, 50}, 0, tinggi));
    EXPECT_NEAR(tinggi, 0, 1e-3f);
    EXPECT_FALSE(P::Tanah({0, 0, 50}, 1.5f, tinggi)) << "ground 1.5 m below the reference";
    GameObject* miring = GameObject::create("Miring");
    miring->transform().setPosition({0, 0, -100});
    // A 40 degree tilt gives an upward normal part of cos 40 = 0.77, just under the 0.8 limit,
    // which corresponds to about 37 degrees.
    miring->transform().setRotation(Quaternion::euler(40, 0, 0));
    miring->addComponent<BoxCollider>()->setSize({10, 1, 10});
    frames(1);
    EXPECT_FALSE(P::Tanah({0, 0.3f, -100}, 0.3f, tinggi)) << "a slope steeper than the 0.8 normal";
}

TEST_F(ZupBalapPenontonTest, OnlyExcitedClipsCountAsRelaxedAndASecondExcitementLastsFromItsCall) {
    jalan();
    // With no relaxed clips the two excited ones take their place, so people still have something
    // to play and the count is 2.
    P::dataUji = data({}, {"Anim/Humanoid/Wave", "Anim/Humanoid/Dance"});
    P::Pasang();
    ASSERT_TRUE(P::Instance());
    EXPECT_EQ(P::Instance()->jumlahSantai(), 2);
    playEmptyScene("SCENEGAMEPLAY");

    P::dataUji = data({"Anim/Humanoid/Idle"}, {"Anim/Humanoid/Wave"});
    // The scene was replaced just above, so the road and the manager have to be built again before
    // Pasang.
    jalan();
    P::Pasang();
    P* p = P::Instance();
    ASSERT_TRUE(p && !p->orang().empty());
    EXPECT_EQ(p->jumlahSantai(), 1);
    // With one clip of each kind, index 0 is the relaxed clip and index 1 the excited one.
    for (const auto& o : p->orang()) EXPECT_EQ(o.kini, 0) << "relaxed before any excitement";
    P::Heboh(5);
    FrameLoop::runFrames(100, 0.02f);  // 2 s
    // Called with 3 s of the first excitement left. The end becomes now plus 10 s; the remaining
    // time is not added, which would make it 13 s.
    P::Heboh(10);
    const float sampai = p->hebohSampai();
    EXPECT_NEAR(sampai, Time::time() + 10, 1e-3f);
    // Half a second, a little longer than the 0.35 s in which people may change clip, so all of
    // them must have switched.
    FrameLoop::runFrames(25, 0.02f);
    for (const auto& o : p->orang()) EXPECT_EQ(o.kini, 1) << "excited within 0.35 s";
}

TEST_F(ZupBalapPenontonTest, FarPeopleArePosedEveryFewFramesInTurnAndStillMove) {
    struct Case { float jarak; int every; };
    // The limits belong to the farther band: 13.9 m is posed on every frame, 14 m on every second
    // one, 28 m and beyond on every third.
    for (const Case& k : {Case{0, 1}, Case{13.9f, 1}, Case{14, 2}, Case{27.9f, 2}, Case{28, 3}, Case{500, 3}})
        EXPECT_EQ(P::FramePerPose(k.jarak), k.every) << k.jarak;

    jalan();
    GameObject* kamera = GameObject::create("Kamera");
    kamera->setTag("MainCamera");
    kamera->addComponent<Camera>();
    // Ten metres behind the grid, so part of the start block falls within 14 m while the finish
    // block is some 200 m off.
    kamera->transform().setPosition({4, 2, -10});
    P::Pasang();
    P* p = P::Instance();
    ASSERT_TRUE(p && !p->orang().empty());
    // The finish block stands 200 m on, in view along +z.
    kamera->transform().setRotation(Quaternion::lookRotation({0, 0, 1}));
    frames(1);
    int dekat = 0, jauh = 0;
    std::vector<int> fase;
    for (const auto& o : p->orang()) {
        const float d = Vector3::distance(kamera->transform().position(), o.anim->transform().position());
        EXPECT_EQ(o.anim->evaluateEvery, P::FramePerPose(d));
        (d < 14 ? dekat : jauh) += 1;
        // Just the people posed every third frame are gathered; their phase modulo 3 tells on
        // which of the three frames their turn comes.
        if (d >= 28) fase.push_back(o.anim->evaluatePhase % 3);
    }
    EXPECT_GT(dekat, 0);
    EXPECT_GT(jauh, 0);
    ASSERT_GE(fase.size(), 3u);
    // The count equals the size only if all phases match the first, which would put the whole
    // posing cost on a single frame.
    EXPECT_NE(std::count(fase.begin(), fase.end(), fase.front()), std::ptrdiff_t(fase.size())) << "all far ones on one frame";
    // Every far person still moves within its three frames.
    std::vector<std::vector<Vector3>> awal;
    // A pose is the list of local angles of all transforms under the person, so a change in any
    // one joint counts as movement.
    auto pose = [&](const ZupBalapPenonton::Orang& o) {
        std::vector<Vector3> v;
        for (Transform* t : o.anim->gameObject().getComponentsInChildren<Transform>(true)) v.push_back(t->localEulerAngles());
        return v;
    };
    for (const auto& o : p->orang()) awal.push_back(pose(o));
    // Three frames are the longest interval between poses, so each person has had at least one
    // turn, whatever their distance or phase.
    frames(3);
    for (size_t i = 0; i < p->orang().size(); ++i) EXPECT_NE(pose(p->orang()[i]), awal[i]) << "person " << i;
}

}  // namespace
}  // namespace zup::game::test

// The exhaust on the dyno: where the smoke comes from, where it blows, how
// much of it there is with rpm and throttle, the flame's flash in real time,
// and a room without the smoke material.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

class EfekTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-dyno-efek-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
        GameObject* go = GameObject::create("DynoRuang (otomatis)");
        r_ = go->addComponent<DynoRuang>();
        ruang_ = &GameObject::create("RuangDyno", &go->transform())->transform();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        Log::removeSink(sink_);
        FrameLoop::reset();
        Resources::reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    }
    // A bike with a silencer slot; the markers are added by each case.
    MotorModManager* motor() {
        GameObject* m = GameObject::create("MotorLobi");
        m->transform().setPosition({0, 0, 0});
        auto* mm = m->addComponent<MotorModManager>();
        ModSlot knalpot;
        knalpot.slotName = "Knalpot";
        knalpot.partType = MotorPartType::ExhaustPipe;
        mm->modSlots.push_back(knalpot);
        ModSlot silencer;
        silencer.slotName = "Silencer";
        silencer.partType = MotorPartType::Silencer;
        GameObject* part = GameObject::create("Silencer_Racing", &m->transform());
        silencer.currentObject = part;
        mm->modSlots.push_back(silencer);
        return mm;
    }
    static Transform* anak(Transform& induk, const std::string& nama) {
        return &GameObject::create(nama, &induk)->transform();
    }

    std::string log_;
    int sink_ = 0;
    DynoRuang* r_ = nullptr;
    Transform* ruang_ = nullptr;
};

TEST_F(EfekTest, TheOutletIsTheFirstMarkerFoundInOrder) {
    struct Kasus {
        bool posAsapK, posAsap, mount;
        const char* diharap;
    };
    for (const Kasus& k : {Kasus{true, true, true, "PosAsapK"}, Kasus{false, true, true, "PosAsap"},
                           Kasus{false, false, true, "Silencer_Racing"}}) {
        MotorModManager* mm = motor();
        Transform* silencer = &mm->modSlots[1].currentObject->transform();
        if (k.posAsapK) anak(*anak(*silencer, "Ujung"), "PosAsapK");
        if (k.posAsap) anak(*anak(mm->transform(), "Rangka"), "PosAsap");
        if (k.mount) anak(mm->transform(), "Mount_Silencer");
        Transform* t = r_->CariKnalpot(mm);
        ASSERT_NE(t, nullptr) << k.diharap;
        EXPECT_EQ(t->gameObject().name(), k.diharap);
        destroyImmediate(&mm->gameObject());
    }
    // No silencer fitted: the bike's mount; nothing at all: none.
    MotorModManager* mm = motor();
    mm->modSlots[1].currentObject = nullptr;
    EXPECT_EQ(r_->CariKnalpot(mm), nullptr);
    anak(mm->transform(), "Mount_Silencer");
    ASSERT_NE(r_->CariKnalpot(mm), nullptr);
    EXPECT_EQ(r_->CariKnalpot(mm)->gameObject().name(), "Mount_Silencer");
    EXPECT_EQ(r_->CariKnalpot(nullptr), nullptr);
}

TEST_F(EfekTest, SmokeBlowsAtTheFunnelOrStraightBackWhenTheFunnelIsAtTheOutlet) {
    Transform* ujung = anak(*ruang_, "Ujung");
    ujung->setPosition({0.2f, 0.4f, -0.6f});
    r_->aturRuang(ruang_, nullptr);
    r_->aturKnalpot(ujung, {0.2f, 1.4f, -0.6f}, {0, 0, 0});
    r_->BikinEfek();
    ASSERT_NE(r_->psAsap(), nullptr) << log_;
    EXPECT_NEAR(Vector3::angle(r_->psAsap()->transform().forward(), Vector3::up()), 0, 0.5f);
    EXPECT_EQ(r_->psApi()->transform().position(), ujung->position());
    EXPECT_EQ(r_->kilatApi()->transform().position(), ujung->position());
    // Within 2 cm of the outlet: straight back along the bike (the room's forward is +z).
    r_->aturKnalpot(ujung, ujung->position() + Vector3{0.01f, 0.01f, 0}, {0, 0, 0});
    r_->ArahkanAsap();
    EXPECT_NEAR(Vector3::angle(r_->psAsap()->transform().forward(), Vector3::back()), 0, 0.5f);
    // Without a fan there is no wind; the dust and the flash are made.
    EXPECT_EQ(r_->psAngin(), nullptr);
    ASSERT_NE(r_->psDebu(), nullptr);
    EXPECT_FALSE(r_->kilatApi()->enabled());
    EXPECT_FALSE(r_->psApi()->main.loop);
    EXPECT_EQ(r_->psAsap()->main.maxParticles, 200);
}

TEST_F(EfekTest, SmokeAndDustFollowTheRpmAndThrottle) {
    Transform* ujung = anak(*ruang_, "Ujung");
    r_->aturRuang(ruang_, anak(*ruang_, "Kipas_Baling"));
    r_->aturKnalpot(ujung, {0, 1, -1}, {0, 0, 0});
    r_->BikinEfek();
    ASSERT_NE(r_->psAngin(), nullptr);
    EXPECT_EQ(r_->psAngin()->emission.rateOverTime.constantMax, 28);
    const float idle = r_->rpmIdle(), maks = r_->rpmMaks();
    struct Kasus {
        float bagian, gas, asap, debu;
    };
    // Share of the rpm range and throttle: smoke r x 70 x (0.65 gas + 0.35) + 10, dust above 35 %.
    for (const Kasus& k : {Kasus{0, 0, 10, 0}, Kasus{0.3f, 1, 31, 0}, Kasus{0.35f, 0, 18.575f, 0},
                           Kasus{0.675f, 1, 57.25f, 22.5f}, Kasus{1, 1, 80, 45}}) {
        r_->aturRpm(idle + k.bagian * (maks - idle), k.gas);
        r_->LangkahEfek();
        EXPECT_NEAR(r_->psAsap()->emission.rateOverTime.constantMax, k.asap, 0.01f) << k.bagian;
        EXPECT_NEAR(r_->psDebu()->emission.rateOverTime.constantMax, k.debu, 0.01f) << k.bagian;
        EXPECT_NEAR(r_->psAsap()->main.startSpeed.constantMax, 2.6f * k.bagian + 0.9f, 0.001f);
    }
    // The throttle snapping open puffs 18 at once; holding it open does not.
    r_->aturRpm(idle, 0);
    r_->LangkahEfek();
    r_->psAsap()->clear();
    r_->aturRpm(idle, 1);
    r_->LangkahEfek();
    EXPECT_EQ(r_->psAsap()->particleCount(), 18);
    r_->LangkahEfek();
    EXPECT_EQ(r_->psAsap()->particleCount(), 18);
}

TEST_F(EfekTest, TheFlashLastsNineHundredthsOfRealTimeInSlowMotion) {
    Transform* ujung = anak(*ruang_, "Ujung");
    r_->aturRuang(ruang_, nullptr);
    r_->aturKnalpot(ujung, {0, 1, -1}, {0, 0, 0});
    r_->BikinEfek();
    Time::setTimeScale(0.2f);
    r_->SemburApi();
    EXPECT_EQ(r_->psApi()->particleCount(), 14);
    EXPECT_EQ(r_->psAsap()->particleCount(), 25);
    ASSERT_TRUE(r_->kilatApi()->enabled());
    float nyala = 0;
    for (int i = 0; i < 20 && r_->kilatApi()->enabled(); ++i) {
        frames(1);
        r_->LangkahEfek();
        if (r_->kilatApi()->enabled()) nyala += 0.02f;
    }
    // Off in the first frame past 0.09 s of real time (at 0.2 scale that is under 0.02 s of game time).
    EXPECT_NEAR(nyala, 0.08f, 0.021f);
    EXPECT_FALSE(r_->kilatApi()->enabled());
}

TEST_F(EfekTest, WithoutTheMaterialThereAreNoEffects) {
    const auto kosong = std::filesystem::temp_directory_path() / "zup-dyno-efek-kosong";
    std::filesystem::create_directories(kosong);
    Resources::reset();
    Resources::setContentRoot(kosong.string());
    Transform* ujung = anak(*ruang_, "Ujung");
    r_->aturRuang(ruang_, anak(*ruang_, "Kipas_Baling"));
    r_->aturKnalpot(ujung, {0, 1, -1}, {0, 0, 0});
    r_->BikinEfek();
    EXPECT_NE(log_.find("[Dyno] Resources/DynoRuang/DynoRuang_Asap.mat tidak ada → efek partikel mati"), std::string::npos)
        << log_;
    EXPECT_EQ(r_->psAsap(), nullptr);
    EXPECT_EQ(r_->psDebu(), nullptr);
    EXPECT_EQ(r_->psAngin(), nullptr);
    EXPECT_EQ(r_->kilatApi(), nullptr);
    // A release and a blow-up then do nothing.
    r_->SemburApi();
    r_->LangkahEfek();
    EXPECT_EQ(ruang_->childCount(), 2u);
}

// Entering the test lobby's room makes the dust (its bike has no exhaust markers) under the
// set, and leaving takes it away with the set.
TEST_F(EfekTest, TheEffectsGoWithTheSet) {
    DynoSetelanUI::FITUR_AKTIF = false;
    installDyno();
    auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
    g->setEnabled(false);
    MotorModManager* mm = motor();
    anak(mm->modSlots[1].currentObject->transform(), "PosAsapK");
    g->currentActiveMotor = mm;
    destroyImmediate(&r_->gameObject());
    DynoRuang::Masuk();
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
    DynoRuang* r = DynoRuang::Instance.get();
    ASSERT_TRUE(DynoRuang::Aktif()) << log_;
    ASSERT_NE(r->psAsap(), nullptr);
    EXPECT_EQ(r->titikKnalpot()->gameObject().name(), "PosAsapK");
    EXPECT_TRUE(r->psAsap()->transform().isChildOf(*r->ruang()));
    frames(50);
    EXPECT_GT(r->psAsap()->particleCount(), 0) << "the idle engine smokes";
    Ref<ParticleSystem> debu = r->psDebu();
    DynoRuang::Keluar();
    frames(60);
    EXPECT_FALSE(DynoRuang::Aktif());
    EXPECT_FALSE(debu) << "destroyed with the set";
    EXPECT_EQ(r->psAsap(), nullptr);
    DynoSetelanUI::FITUR_AKTIF = true;
}

}  // namespace
}  // namespace zup::game::test

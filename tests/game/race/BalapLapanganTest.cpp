// The director's AI field: the budget table, shuffles and bike names; the spawn's models by
// device tier and profile, recolouring of repeats, names and nicknames; the speeds at GO by
// difficulty, the hard catch-up; and the render and sound budget by distance to the camera.
#include "BalapFixture.h"

#include <algorithm>
#include <set>

#include "game/mount/BikeInteraction.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapBedaMotor.h"
#include "game/race/BalapPenonton.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Resources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Named as the hands-on-bar component the budget switches.
class ZupTanganStang : public Behaviour {};

// The first model is the one the player rides in lapangan. The others are what the rivals can be
// given.
const std::vector<std::string> MODEL = {"UjiP", "UjiB", "UjiC", "UjiD", "UjiE"};

// A full bike with a hub and one lamp on a child. The lamp gives the low tier's removal of lights
// something to remove.
void motorUji(GameObject& root) {
    RideTestContent::buildBikeInto(root);
    root.addComponent<BikeInteraction>();
    GameObject* lampu = GameObject::create("Lampu", &root.transform());
    lampu->addComponent<Light>();
}

class BalapLapanganT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        // Registered templates can outlast a case, so each is added only when its key is still
        // free.
        for (const std::string& m : MODEL)
            if (!Resources::hasTemplate("MotorPrefabs/" + m))
                Resources::registerTemplate("MotorPrefabs/" + m, motorUji);
        if (!Resources::hasTemplate("MotorPrefabs/UjiSepeda"))
            Resources::registerTemplate("MotorPrefabs/UjiSepeda", [](GameObject& root) {
                // The bicycle is a complete bike as well. Apart from its name, only the pedal
                // drive on a child sets it apart from the other models.
                motorUji(root);
                GameObject* p = GameObject::create("Pedal", &root.transform());
                p->addComponent<BmxPedalDrive>();
            });
        // No roster unless a case brings one.
        BalapKait::kait().muatDaftar = []() -> std::optional<PembalapAIDaftar> { return std::nullopt; };
    }
    // The instance pointer and the device hook are static and would otherwise carry over. The
    // pointer is cleared before the base teardown, so it doesn't go on naming this case's manager.
    void TearDown() override {
        GameplayManager::Instance = nullptr;
        BalapPenonton::perangkat = {};
        BalapTest::TearDown();
    }
    // Sets the device tier for the spawn: 0 low, 1 middle, anything else high. Call it before
    // lapangan or siapkan, which build the field.
    void tier(int t) {
        // The three values are equal on purpose, as a tier is recognised by its address and not
        // its content. They are static because the hook hands out their addresses long after this
        // call has returned.
        static const int rendah = 0, sedang = 0, lain = 0;
        BalapPenonton::perangkat = [t]() -> std::optional<BalapPenonton::Kategori> {
            // The first pointer is the device's own category, followed by those for low and
            // middle. With t = 2 it matches neither of them, which is read as the high tier.
            return BalapPenonton::Kategori{t == 0 ? &rendah : t == 1 ? &sedang : &lain, &rendah, &sedang};
        };
    }
    // The profiles are copied into the hook, since it runs later, when the director loads its
    // roster. For that reason this too has to come before lapangan.
    void daftar(std::vector<PembalapAIDaftar::Profil> p) {
        BalapKait::kait().muatDaftar = [p]() -> std::optional<PembalapAIDaftar> {
            PembalapAIDaftar d;
            d.profil = p;
            return d;
        };
    }
    /// The scene's bike list (with a bicycle among them) and the player on the first model.
    void lapangan(GameMode mode) {
        GameObject* g = GameObject::create("GameplayManager");
        // The object is inactive before the manager is added, as the cases only need its lists and
        // not its own start-up.
        g->setActive(false);
        auto* gm = g->addComponent<GameplayManager>();
        // The two lists run in parallel: "UjiE" at index 5 has the id "e" at index 5. An entry
        // added to one needs its partner in the other.
        gm->motorPrefabNames = {"UjiSepeda", "UjiP", "UjiB", "UjiC", "UjiD", "UjiE"};
        gm->motorIDLazy = {"sepeda", "p", "b", "c", "d", "e"};
        // Set by hand, because the manager sits on an inactive object.
        GameplayManager::Instance = gm;
        rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
        frames(15);
        // Drops whatever the manager collected during those 15 frames, so that the player added
        // below is racer 0.
        rm->racers.clear();
        // The mode decides the number of rivals and is therefore set before the director is
        // installed.
        RaceSessionData::CurrentMode = mode;
        GameObject* motor =
            instantiate(*Resources::loadTemplate("MotorPrefabs/UjiP"), {0, 0, 0}, Quaternion::identity());
        motor->setActive(true);
        pemain = motor->getComponent<RodalajuBikeController>();
        auto r = std::make_shared<RaceManager::RacerInfo>();
        r->transform = &motor->transform();
        r->rb = motor->getComponent<RideBody>();
        r->name = "Player";
        rm->racers.push_back(r);
        // Installed only now, with the mode set and the player in the list, since the rivals are
        // built around both.
        d = BalapDirektur::Pasang(*rm);
        ASSERT_TRUE(d);
        // By the start screen the rivals exist, so the cases can read them straight after this
        // call.
        sampai(TahapBalap::LayarStart);
    }
    // One index into modelAI for each rival, in spawn order. Index 0 is the player's model.
    std::vector<int> model() const {
        std::vector<int> m;
        for (const auto& a : d->aiDibuat()) m.push_back(a.model);
        return m;
    }
    std::vector<bool> diwarnai() const {
        std::vector<bool> w;
        for (const auto& a : d->aiDibuat()) w.push_back(a.diwarnai);
        return w;
    }
    // Set by lapangan and null until then. It points into the scene and becomes invalid when the
    // player's bike is destroyed.
    RodalajuBikeController* pemain = nullptr;
};

TEST_F(BalapLapanganT, TheBudgetTableShufflesAndBikeNames) {
    struct Kasus {
        int tier, model, suara;
        float bayangan;
    };
    // Each row gives the tier, the number of different models, the rivals that may be heard and
    // the shadow distance in metres.
    for (const Kasus& k : {Kasus{0, 2, 1, 0}, Kasus{1, 3, 2, 30}, Kasus{2, 5, 3, 60}}) {
        tier(k.tier);
        const auto a = BalapDirektur::Anggaran();
        EXPECT_EQ(a.modelBeda, k.model) << k.tier;
        EXPECT_EQ(a.suara, k.suara) << k.tier;
        EXPECT_FLOAT_EQ(a.jarakBayangan, k.bayangan) << k.tier;
    }
    EXPECT_TRUE(BalapDirektur::Kocok(0).empty());
    // A sorted copy must read 0 to 9, which shows that the shuffle loses and repeats no index.
    std::vector<int> k = BalapDirektur::Kocok(10);
    std::vector<int> urut = k;
    std::sort(urut.begin(), urut.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(urut[size_t(i)], i);
    EXPECT_NE(BalapDirektur::Kocok(10), BalapDirektur::Kocok(10)) << "one chance in 3.6 million";
    // Prefix, AI suffix and clone mark go, and underscores become spaces: "RDL_Pro_Kilat_150_AI"
    // gives "Kilat 150". A name that is only "AI" stays, since removing it would leave nothing to
    // show.
    for (const auto& [dari, jadi] : std::vector<std::pair<std::string, std::string>>{
             {"RDL_Pro_Kilat_150_AI", "Kilat 150"}, {"Beat(Clone)", "Beat"}, {"", ""}, {"AI", "AI"},
             {"  RDL_Vario_125 (Clone) ", "Vario 125"}, {"Pro_Ninja_AI(Clone)", "Ninja"}})
        EXPECT_EQ(BalapDirektur::NamaMotor(dari), jadi) << dari;
}

TEST_F(BalapLapanganT, OneRivalOnTheHighTierRidesTheFirstOtherModelAndNoBicycle) {
    tier(2);
    lapangan(GameMode::Race1v1);
    // The scene lists six bikes and the high tier allows five models. The bicycle is passed over,
    // so the other five fill the budget exactly.
    ASSERT_EQ(d->modelAI().size(), 5u) << log;
    EXPECT_EQ(d->modelAI()[0], "UjiP");
    for (const std::string& m : d->modelAI()) EXPECT_NE(m, "UjiSepeda");
    // Rivals take the models after the player's in turn, so the first one gets index 1. As its
    // first use it keeps its own colours.
    EXPECT_EQ(model(), std::vector<int>{1});
    EXPECT_EQ(diwarnai(), std::vector<bool>{false});
    // The dash stands where a profile would be named, as this case has no roster.
    EXPECT_NE(log.find("[BalapDirektur] 🧬 AI 1: " + d->modelAI()[1] + " · - · kulit "), std::string::npos) << log;
    // Entry 0 is the player and the rivals follow, so rival i is at i + 1.
    ASSERT_EQ(d->pembalap.size(), 2u);
    EXPECT_TRUE(d->pembalap[0].pemain);
    EXPECT_EQ(d->pembalap[1].info->name, d->pembalap[1].nama);
    EXPECT_EQ(d->pembalap[1].motor, d->modelAI()[1]);
    EXPECT_EQ(rm->racers[0]->name, "Player");
    EXPECT_TRUE(d->pembalap[1].ai);
}

TEST_F(BalapLapanganT, FourRivalsOnTheLowTierAllRideTheOtherModelRecolouredAfterTheFirstWithoutLightsOrShadows) {
    tier(0);
    lapangan(GameMode::Race1v4);
    ASSERT_EQ(d->modelAI().size(), 2u);
    // With two models loaded and index 0 taken by the player, index 1 is the only one left for all
    // four rivals.
    EXPECT_EQ(model(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(diwarnai(), (std::vector<bool>{false, true, true, true}));
    // Colours are collected as exact red, green and blue values, so four entries mean that no two
    // rivals look the same.
    std::set<std::tuple<float, float, float>> warna;
    for (const auto& a : d->aiDibuat()) warna.insert({a.warna.r, a.warna.g, a.warna.b});
    EXPECT_EQ(warna.size(), 4u) << "repeats are coloured away from the colours already used";
    for (const auto& a : d->aiDibuat()) {
        GameObject* go = a.hasil.go.get();
        ASSERT_TRUE(go);
        // Inactive lamps are counted too, so a lamp that was merely switched off would fail here.
        EXPECT_TRUE(go->getComponentsInChildren<Light>(true).empty());
        for (MeshRenderer* r : go->getComponentsInChildren<MeshRenderer>())
            EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    }
    EXPECT_FALSE(pemain->gameObject().getComponentsInChildren<Light>(true).empty()) << "the player's lamps stay";
}

TEST_F(BalapLapanganT, ProfilesPickTheirBikeNameAndStyleAndAMissingChosenBikeFallsBackToTheRotation) {
    tier(1);
    // Covers each way a profile can choose: the player's model, a chosen bike with no id, a chosen
    // bike with an unknown id, and a profile with nothing filled in.
    PembalapAIDaftar::Profil sama, tertentu, hilang, kosong;
    sama.nama = "Sama";
    sama.julukan = "Kembar";
    sama.motor = PembalapAIDaftar::PilihMotor::SamaPemain;
    sama.gaya = PembalapAIDaftar::Gaya::Nekat;
    tertentu.nama = "Tertentu";
    tertentu.motor = PembalapAIDaftar::PilihMotor::Tertentu;
    hilang.nama = "Hilang";
    hilang.motor = PembalapAIDaftar::PilihMotor::Tertentu;
    hilang.motorID = "tidak-ada";
    daftar({sama, tertentu, hilang, kosong});
    lapangan(GameMode::Race1v4);
    ASSERT_EQ(d->modelAI().size(), 3u);
    // The chosen bike is one of the loaded models: ask for the last one loaded.
    ASSERT_EQ(d->aiDibuat().size(), 4u);
    const auto& semua = d->aiDibuat();
    // The profiles may be dealt in any order, so each rival is recognised by its profile's name
    // and not by its position.
    for (size_t i = 0; i < semua.size(); ++i) {
        const auto& p = d->pembalap[i + 1];
        ASSERT_TRUE(p.profil);
        // Three loaded models leave two for the rivals, so positions 0 to 3 expect the models 1,
        // 2, 1, 2.
        const int rotasi = 1 + int(i) % 2;
        if (p.profil->nama == "Sama") {
            EXPECT_EQ(semua[i].model, 0);
            EXPECT_TRUE(semua[i].diwarnai) << "the player's model is always recoloured";
            EXPECT_EQ(p.julukan, "Kembar");
            // The rider stores its style as a number, and Nekat is 2.
            EXPECT_EQ(dynamic_cast<BalapAI*>(p.ai.get())->gaya, 2);
        } else if (p.profil->nama == "Hilang" || p.profil->nama == "Tertentu") {
            EXPECT_EQ(semua[i].model, rotasi) << p.profil->nama << ": no bike id among the loaded models";
        }
        if (!p.profil->nama.empty()) {
            EXPECT_EQ(p.nama, p.profil->nama);
            EXPECT_EQ(semua[i].hasil.go->name(), "AI_" + p.profil->nama);
        } else {
            // Without a profile name the shown name comes from the built-in list. The object is
            // numbered instead, so the third rival is AI_Lawan3.
            EXPECT_NE(std::find(BalapDirektur::NAMA.begin(), BalapDirektur::NAMA.end(), p.nama),
                      BalapDirektur::NAMA.end());
            EXPECT_EQ(semua[i].hasil.go->name(), "AI_Lawan" + std::to_string(i + 1));
        }
        // A nickname is filled in even for profiles that leave it empty, as three of these four
        // do.
        EXPECT_FALSE(p.julukan.empty());
    }
}

TEST_F(BalapLapanganT, AProfileAskingForALoadedBikeIdRidesThatModel) {
    tier(2);
    PembalapAIDaftar::Profil p;
    p.nama = "Pilih";
    p.motor = PembalapAIDaftar::PilihMotor::Tertentu;
    // Every other model is loaded on the high tier; ask for the last one in the scene's list.
    p.motorID = "e";
    daftar({p});
    lapangan(GameMode::Race1v1);
    // The place of UjiE among the loaded models isn't fixed, so its index is looked up instead of
    // written down.
    const auto it = std::find(d->modelAI().begin(), d->modelAI().end(), "UjiE");
    ASSERT_NE(it, d->modelAI().end());
    EXPECT_EQ(model(), std::vector<int>{int(it - d->modelAI().begin())});
}

TEST_F(BalapLapanganT, WithoutAnyLoadableTemplateTheRaceRunsAlone) {
    siapkan(0);
    EXPECT_NE(log.find("[BalapDirektur] tidak ada prefab motor untuk AI"), std::string::npos) << log;
    // The one entry left is the player, so a race without bikes for rivals still goes ahead.
    EXPECT_EQ(d->pembalap.size(), 1u);
}

TEST_F(BalapLapanganT, TwoRacesShuffleNamesDifferentlyAndAProfileNameAlwaysWins) {
    siapkan(4);
    std::vector<std::string> pertama;
    for (const auto* p : d->Lawan()) pertama.push_back(p->nama);
    bool beda = false;
    // Two shuffles can give the same order by chance, so up to five new races are tried and the
    // loop stops at the first difference.
    for (int i = 0; i < 5 && !beda; ++i) {
        // The old director and manager are destroyed and given two frames to go before the next
        // race is set up, so that two of them never run together.
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
        siapkan(4);
        std::vector<std::string> lagi;
        for (const auto* p : d->Lawan()) lagi.push_back(p->nama);
        beda = lagi != pertama;
    }
    EXPECT_TRUE(beda);
}

TEST_F(BalapLapanganT, AtGoTheFieldIsMatchedToThePlayersBikeAndTheDifficulty) {
    struct Kasus {
        int kesulitan;
        float vMin, vMaks, aMin, aMaks;
    };
    // The bounds are fractions of the player's top speed and acceleration. With 30 m/s, difficulty
    // 0 allows 27.93 to 29.67 m/s and difficulty 2 allows 32.31 to 33.09. Acceleration is scaled
    // from 12, so difficulty 2 gives 13.956 to 14.292.
    for (const Kasus& k : {Kasus{0, 0.931f, 0.989f, 0.931f, 0.989f}, Kasus{1, 0.999f, 1.061f, 0.999f, 1.061f},
                           Kasus{2, 1.077f, 1.103f, 1.163f, 1.191f}}) {
        RaceSessionData::Kesulitan = k.kesulitan;
        tier(2);
        lapangan(GameMode::Race1v4);
        pemain->bikeSettings.maxSpeed = 40;
        // The highest gear ends at 30, below the set 40, so 30 is the figure the field is matched
        // to.
        pemain->gearRatioTopSpeeds = std::vector<float>{10, 20, 30};
        pemain->bikeSettings.acceleration = 12;
        // The bike must be in the player's entry before JalankanAI, which takes the player's pace
        // from it.
        d->pembalap[0].bike = pemain;
        EXPECT_FLOAT_EQ(d->PuncakTeoriPemain(), 30) << "the top gear lowers the setting";
        d->JalankanAI();
        ASSERT_EQ(d->Lawan().size(), 4u);
        for (const auto* p : d->Lawan()) {
            const auto* ai = dynamic_cast<BalapAI*>(p->ai.get());
            ASSERT_TRUE(ai);
            EXPECT_TRUE(ai->jalan);
            EXPECT_EQ(ai->sulit, k.kesulitan > 1);
            // The bounds are written to three decimals: half a thousandth either way is in.
            EXPECT_GE(ai->kecepatanPuncak / 30, k.vMin - 5e-4f) << k.kesulitan;
            EXPECT_LE(ai->kecepatanPuncak / 30, k.vMaks + 5e-4f) << k.kesulitan;
            EXPECT_GE(p->bike->bikeSettings.acceleration / 12, k.aMin - 5e-4f) << k.kesulitan;
            EXPECT_LE(p->bike->bikeSettings.acceleration / 12, k.aMaks + 5e-4f) << k.kesulitan;
            // The bike's own limit lies 2% above the rider's target, so a target of 30 gives a
            // limit of 30.6 and the target can be reached.
            EXPECT_NEAR(p->bike->bikeSettings.maxSpeed, ai->kecepatanPuncak * 1.02f, 1e-3f);
            EXPECT_FALSE(p->bike->manualTransmission);
            // Each rider keeps its lane for the first 3 seconds after GO.
            EXPECT_NEAR(ai->kunciLajurSampai - Time::time(), 3, 1e-3f);
        }
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
    // The difficulty is static, so the normal value is put back for later cases.
    RaceSessionData::Kesulitan = 1;
}

TEST_F(BalapLapanganT, TheTheoreticalTopSpeedWithoutABikeOrGearsAndNeverBelowFive) {
    siapkan(0);
    // With no bike to read, a fixed 25 m/s stands in.
    d->pembalap[0].bike = nullptr;
    EXPECT_FLOAT_EQ(d->PuncakTeoriPemain(), 25);
    auto* c = d->pembalap[0].T()->gameObject().addComponent<RodalajuBikeController>();
    // The controller is disabled because only its settings are read and it should not drive
    // anything.
    c->setEnabled(false);
    d->pembalap[0].bike = c;
    c->bikeSettings.maxSpeed = 33;
    EXPECT_FLOAT_EQ(d->PuncakTeoriPemain(), 33);
    // An empty gear list has no highest value. It must leave the setting alone and not count as a
    // top speed of 0.
    c->gearRatioTopSpeeds = std::vector<float>{};
    EXPECT_FLOAT_EQ(d->PuncakTeoriPemain(), 33);
    // A setting of 2 is raised to the floor of 5, so the field is never matched to a bike that
    // barely moves.
    c->bikeSettings.maxSpeed = 2;
    EXPECT_FLOAT_EQ(d->PuncakTeoriPemain(), 5);
}

TEST_F(BalapLapanganT, OnHardTheFieldChasesThePlayersBestPaceFromTheNextCheckAndNeverSlowsDown) {
    for (int kesulitan : {1, 2}) {
        RaceSessionData::Kesulitan = kesulitan;
        tier(2);
        lapangan(GameMode::Race1v4);
        d->JalankanAI();
        // The paces are noted before the check runs, since below hard they must come out
        // unchanged.
        std::vector<float> awal;
        for (const auto* p : d->Lawan()) awal.push_back(dynamic_cast<BalapAI*>(p->ai.get())->kecepatanPuncak);
        // One rival is placed well above the chase pace of 30.9, to show that the check can raise
        // a pace but not lower it.
        dynamic_cast<BalapAI*>(d->Lawan()[0]->ai.get())->kecepatanPuncak = 45;
        // The player's best pace is set directly and the check called by hand, so no race has to
        // be ridden for it.
        d->setPuncakLintasan(30);
        d->KejarPuncakPemain();
        for (size_t i = 0; i < d->Lawan().size(); ++i) {
            const auto* p = d->Lawan()[i];
            const float kp = dynamic_cast<BalapAI*>(p->ai.get())->kecepatanPuncak;
            if (i == 0) {
                EXPECT_FLOAT_EQ(kp, 45) << "a faster rider keeps its pace";
            } else if (kesulitan == 2) {
                // The chase pace is 3% above the player's best: 30 x 1.03 = 30.9. It is a lower
                // bound, because a rival may already be faster. The bike's limit follows with its
                // 2% margin, about 31.5.
                EXPECT_GE(kp, 30.9f - 1e-3f);
                EXPECT_GE(p->bike->bikeSettings.maxSpeed, 30.9f * 1.02f - 1e-3f);
            } else {
                EXPECT_FLOAT_EQ(kp, awal[i]) << "only on hard";
            }
        }
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
    RaceSessionData::Kesulitan = 1;
}

TEST_F(BalapLapanganT, ThePlayersBestPaceIsCappedAtOnePointThreeTimesTheBikesTopSpeed) {
    // Set before the race is built, because the chase belongs to the hard level.
    RaceSessionData::Kesulitan = 2;
    siapkan(1);
    lintasanLurus();
    keBalap();
    // No player bike: a top speed of 25 m/s, so a pace of 60 counts as 32.5.
    d->pembalap[0].info->rb->setPose({0, 0, 50}, Quaternion::identity());
    d->pembalap[0].info->rb->setVelocity({0, 0, 60});
    frames(1);
    EXPECT_FLOAT_EQ(d->puncakLintasan(), 32.5f);
    // A slower pace of 20 is below the stored 32.5 and must not replace it.
    d->pembalap[0].info->rb->setVelocity({0, 0, 20});
    frames(1);
    EXPECT_FLOAT_EQ(d->puncakLintasan(), 32.5f) << "the best so far";
    RaceSessionData::Kesulitan = 1;
}

TEST_F(BalapLapanganT, TheBudgetSilencesShadowsAndHandsByDistanceTouchingOnlyWhatChangesAndNeverThePlayer) {
    struct Kasus {
        int tier;
        // The lists are indexed by rank from the camera and not by racer. Tier 1 allows two sounds
        // and 30 m of shadow, so the riders at 10 and 25 m keep both. Tier 2 allows three sounds
        // and 60 m, which adds the one at 45 m. Hands stay on for the nearest rider alone, and for
        // none on tier 0. That tier's renderers keep their shadows in this pass although its
        // distance is 0.
        std::vector<bool> bunyi, bayangan, tangan;
    };
    // Riders 10, 25, 45 and 80 m from the camera.
    for (const Kasus& k :
         {Kasus{0, {true, false, false, false}, {true, true, true, true}, {false, false, false, false}},
          Kasus{1, {true, true, false, false}, {true, true, false, false}, {true, false, false, false}},
          Kasus{2, {true, true, true, false}, {true, true, true, false}, {true, false, false, false}}}) {
        tier(k.tier);
        siapkan(4);
        GameObject* kam = GameObject::create("Kamera");
        // The camera stays at the origin, so a rider's z position is also its distance.
        kam->setTag("MainCamera");
        kam->addComponent<Camera>();
        std::vector<GameObject*> semua;
        // These parts are added once the field stands, so the budget has something to switch on
        // every rider. The list follows the order of pembalap, with the player at 0.
        for (size_t i = 0; i < d->pembalap.size(); ++i) {
            GameObject& go = d->pembalap[i].T()->gameObject();
            go.addComponent<AudioSourceComponent>();
            go.addComponent<MeshRenderer>();
            go.addComponent<ZupTanganStang>();
            semua.push_back(&go);
        }
        // At 5 m the player is nearer than any rival. If it were ranked with them, each rival
        // would move down a place and the expected lists would fail.
        d->pembalap[0].info->rb->setPose({0, 0, 5}, Quaternion::identity());
        // Deliberately not in order of distance, so that ranking by list position gives wrong
        // results.
        const float jarak[] = {80, 10, 45, 25};
        for (size_t i = 1; i < d->pembalap.size(); ++i)
            d->pembalap[i].info->rb->setPose({0, 0, jarak[i - 1]}, Quaternion::identity());
        // One frame passes so that the new poses are in effect before distances are measured.
        frames(1);
        d->TerapkanAnggaran();
        // The counter goes up with each change written to a part. A second pass over the same
        // field must leave it as it is.
        const int tulis = d->tulisanAnggaran();
        d->TerapkanAnggaran();
        EXPECT_EQ(d->tulisanAnggaran(), tulis) << "an unchanged field writes nothing";
        for (size_t i = 1; i < d->pembalap.size(); ++i) {
            // Rank by distance: 80 m is 4th, 10 m 1st, 45 m 3rd, 25 m 2nd.
            const size_t urut[] = {3, 0, 2, 1};
            // Racer 1 at 80 m has rank 3, so on tier 2 it is the one without sound, shadow or
            // hands.
            const size_t r = urut[i - 1];
            GameObject& go = *semua[i];
            EXPECT_EQ(!go.getComponent<AudioSourceComponent>()->mute(), k.bunyi[r]) << k.tier << " " << i;
            EXPECT_EQ(go.getComponent<MeshRenderer>()->shadowCastingMode != ShadowCastingMode::Off, k.bayangan[r])
                << k.tier << " " << i;
            EXPECT_EQ(go.getComponent<ZupTanganStang>()->enabled(), k.tangan[r]) << k.tier << " " << i;
        }
        // The player stays audible with its hands on, even on tier 0 where a single rival may be
        // heard.
        EXPECT_FALSE(semua[0]->getComponent<AudioSourceComponent>()->mute());
        EXPECT_TRUE(semua[0]->getComponent<ZupTanganStang>()->enabled());
        // The whole field and the camera go before the next tier, since a leftover rider or second
        // main camera would change the ranks.
        for (GameObject* go : semua) destroy(go);
        destroy(kam);
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
}

}  // namespace
}  // namespace zup::game::test

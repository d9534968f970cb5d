/*
 * Exercises on-demand part loading, the collider guard for physics bodies, and the bike components
 * for frame swaps, per-bike depth, the keychain and the lobby clean-up. The loader keeps its load
 * count, limit and hooks in statics, so a test that changes one puts it back before it ends. The
 * component tests build objects in a scene, fill in the settings, then let activation or frames()
 * trigger the behaviour and read the result from transforms or recorded calls.
 */
#include "CatalogueFixture.h"

#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/PartBehaviours.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game::test {

TEST_F(CatalogueTest, PartTemplatesLoadOnceAndMissingOnesWarnOncePerPath) {
    LogCapture log;
    EXPECT_EQ(PartPrefabLoader::Muat(""), nullptr);
    GameObject* a = PartPrefabLoader::Muat("Parts/Silencer/SILENCER_RACING", "SILENCER_RACING");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isTemplate());
    EXPECT_NE(a->getComponent<PrefabPartModif>(), nullptr);
    EXPECT_NE(a->transform().find("Model"), nullptr);
    // The repeated path returns the same object, and the count below stays at 1: only real loads
    // are counted, not requests answered from what is already held.
    EXPECT_EQ(PartPrefabLoader::Muat("Parts/Silencer/SILENCER_RACING"), a);
    EXPECT_EQ(PartPrefabLoader::DimuatSejakBersih(), 1);

    EXPECT_EQ(PartPrefabLoader::Muat("Parts/Silencer/TIDAK_ADA", "X1"), nullptr);
    EXPECT_EQ(PartPrefabLoader::Muat("Parts/Silencer/TIDAK_ADA", "X1"), nullptr);
    // Two failed requests for one path give one warning. The count is read before the next bad
    // path is tried, so it covers this path alone.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Parts/Silencer/TIDAK_ADA"));
    EXPECT_TRUE(log.contains("X1"));
    // A holder without a template is refused the same way.
    Resources::add("Parts/Uji/Kosong", std::make_shared<TextAsset>(R"({"bukan": 1})"));
    EXPECT_EQ(PartPrefabLoader::Muat("Parts/Uji/Kosong"), nullptr);

    // The clean-up reports one released template and sets the count back to 0. From here the test
    // uses only the pointer from a new load, not the earlier one, and checks that the reloaded
    // template again has its Model child.
    EXPECT_EQ(PartPrefabLoader::Bersihkan(), 1);
    EXPECT_EQ(PartPrefabLoader::DimuatSejakBersih(), 0);
    GameObject* lagi = PartPrefabLoader::Muat("Parts/Silencer/SILENCER_RACING");
    ASSERT_NE(lagi, nullptr);
    EXPECT_NE(lagi->transform().find("Model"), nullptr);
    EXPECT_TRUE(PartPrefabLoader::ModeLazy());
    EXPECT_EQ(PartPrefabLoader::batasBersih, 12);
}

TEST_F(CatalogueTest, LoadsAheadRunOnlyTheNewestDoneAction) {
    int tadi = 0;
    PartPrefabLoader::MuatDulu("Parts/Silencer/SILENCER_STD", [&] { ++tadi; });
    EXPECT_EQ(tadi, 1);  // outside play: at once
    playScene();
    PartPrefabLoader::MuatDulu("", [&] { ++tadi; });
    EXPECT_EQ(tadi, 2);  // an empty path: at once

    std::vector<std::string> selesai;
    // In play the two requests overlap: the second replaces the first one's done action, so after
    // three frames the list holds "baru" and no "lama". Neither action runs inside the call
    // itself.
    PartPrefabLoader::MuatDulu("Parts/Silencer/SILENCER_STD", [&] { selesai.push_back("lama"); });
    PartPrefabLoader::MuatDulu("Parts/Silencer/SILENCER_RACING", [&] { selesai.push_back("baru"); });
    EXPECT_TRUE(PartPrefabLoader::LagiMuat());
    EXPECT_TRUE(selesai.empty());
    frames(3);
    EXPECT_EQ(selesai, (std::vector<std::string>{"baru"}));
    EXPECT_FALSE(PartPrefabLoader::LagiMuat());
    EXPECT_TRUE(Resources::hasTemplate("Parts/Silencer/SILENCER_RACING"));

    PartPrefabLoader::MuatDulu("Parts/Silencer/SILENCER_CUSTOM", [&] { selesai.push_back("batal"); });
    // Cancelling drops the waiting action as well as the loading state, so three more frames leave
    // the list at its one earlier entry.
    PartPrefabLoader::BatalMuatDulu();
    EXPECT_FALSE(PartPrefabLoader::LagiMuat());
    frames(3);
    EXPECT_EQ(selesai.size(), 1u);

    // With loading ahead switched off, the action runs inside the call even in play, so "langsung"
    // is there without a frame in between. The switch is static and goes back on before the check.
    PartPrefabLoader::muatDuluAktif = false;
    PartPrefabLoader::MuatDulu("Parts/Silencer/SILENCER_CUSTOM", [&] { selesai.push_back("langsung"); });
    PartPrefabLoader::muatDuluAktif = true;
    EXPECT_EQ(selesai.back(), "langsung");
}

TEST_F(CatalogueTest, SafeCollidersSwitchOffOnlyTheBodysOwnNonConvexMeshes) {
    playScene();
    auto* bike = GameObject::create("Motor");
    auto* rb = bike->addComponent<Rigidbody>();
    auto mesh = [](GameObject* go, bool convex) {
        auto* mc = go->addComponent<MeshCollider>();
        mc->setConvex(convex);
        return mc;
    };
    auto* cekung = mesh(GameObject::create("Body", &bike->transform()), false);
    auto* cembung = mesh(GameObject::create("Tangki", &bike->transform()), true);
    // The collider is added first and its object put to sleep afterwards. It is still expected to
    // be switched off, so the search has to include inactive children.
    auto* tidur = GameObject::create("Tidur", &bike->transform());
    auto* cekungTidur = mesh(tidur, false);
    tidur->setActive(false);
    // A child with a Rigidbody of its own starts a separate body. The concave mesh under it
    // belongs to that nearer body and must stay enabled when the bike's body turns dynamic.
    auto* lain = GameObject::create("Gandengan", &bike->transform());
    lain->addComponent<Rigidbody>();
    auto* milikLain = mesh(GameObject::create("Bak", &lain->transform()), false);
    // Disabled before the guard runs, so it is left out of the record. That is why the count below
    // is 2 (Body and Tidur) and not 3.
    auto* mati = mesh(GameObject::create("Mati", &bike->transform()), false);
    mati->setEnabled(false);

    ColliderPartAman::SebelumDinamis(rb);
    EXPECT_FALSE(cekung->enabled());
    EXPECT_FALSE(cekungTidur->enabled());
    EXPECT_TRUE(cembung->enabled());
    EXPECT_TRUE(milikLain->enabled());
    EXPECT_EQ(ColliderPartAman::JumlahDimatikan(rb), 2);
    // Going back to kinematic switches on just the recorded colliders and then drops the record,
    // which brings the count from 2 to 0.
    ColliderPartAman::SesudahKinematic(rb);
    EXPECT_TRUE(cekung->enabled());
    EXPECT_TRUE(cekungTidur->enabled());
    EXPECT_FALSE(mati->enabled());  // never ours to switch on
    EXPECT_EQ(ColliderPartAman::JumlahDimatikan(rb), 0);
    ColliderPartAman::SesudahKinematic(rb);  // no record: nothing
    ColliderPartAman::SebelumDinamis(nullptr);

    ColliderPartAman::Aktif = false;
    ColliderPartAman::SebelumDinamis(rb);
    EXPECT_TRUE(cekung->enabled());
    ColliderPartAman::Reset();
}

TEST_F(CatalogueTest, FrameSwapAndPerBikeDepthFollowTheBike) {
    MotorModManager* m = spawn("JUPITERZ");
    ASSERT_NE(m, nullptr);
    Transform* jok = m->transform().findDeep("Jok");
    const Vector3 asal = jok->localPosition();
    std::vector<std::string> direkam;
    // The hook notes the name of each transform handed over for recapture. One swap is expected to
    // report Jok twice: when the new pose is applied and when the old one returns.
    RangkaGanti::ForceRecapture = [&](Transform& t) { direkam.push_back(t.gameObject().name()); };
    GameObject* rangka = GameObject::create("Rangka", m->SlotDari(MotorPartType::Rangka)->mountPoint.get());
    auto* rg = rangka->addComponent<RangkaGanti>();  // added live: onEnable runs now
    (void)rg;
    // The object is switched off so that the second component can get its pose list before
    // onEnable reads it. The first one was enabled on being added, with an empty list, and moved
    // nothing.
    rangka->setActive(false);
    auto* rg2 = rangka->addComponent<RangkaGanti>();
    rg2->pose.push_back({"Jok", {0, 1, -0.3f}, {0, 0, 0}});
    rangka->setActive(true);
    EXPECT_NEAR(jok->localPosition().y, 1.0f, 1e-5f);
    // Removing the frame part has to undo its pose: the seat goes from y = 1 back to the height
    // saved in asal. A frame passes before the check so that the removal can take effect.
    destroy(rangka);
    frames();
    EXPECT_NEAR(jok->localPosition().y, asal.y, 1e-5f);
    EXPECT_EQ(direkam, (std::vector<std::string>{"Jok", "Jok"}));
    // The hook refers to the local list direkam, so it must be cleared before the test returns.
    RangkaGanti::ForceRecapture = nullptr;

    GameObject* part = GameObject::create("Behel", m->SlotDari(MotorPartType::Behel)->mountPoint.get());
    part->setActive(false);
    auto* kd = part->addComponent<KedalamanPart>();
    // The entry is picked by bike id, not by position in the list: on the JUPITERZ the second one
    // applies, giving z = -0.02 and not the BEAT's 0.5.
    kd->entri = {{"BEAT", {0, 0, 0.5f}}, {"JUPITERZ", {0, 0, -0.02f}}};
    part->setActive(true);
    frames();
    EXPECT_NEAR(part->transform().localPosition().z, -0.02f, 1e-6f);
}

TEST_F(CatalogueTest, KeychainSwingsBackUnderAccelerationAndSettles) {
    playScene();
    auto* motor = GameObject::create("Motor");
    auto* gantungan = GameObject::create("Gantungan", &motor->transform());
    auto* ayun = gantungan->addComponent<GantunganAyun>();
    frames();
    for (int i = 0; i < 10; ++i) {
        // Constant acceleration of 5 along z: position is half of 5 times t squared, with t
        // growing by 0.02 a step. At i = 9, t is 0.18 and z is 0.081.
        motor->transform().setPosition({0, 0, 0.5f * 5.0f * (0.02f * i) * (0.02f * i)});
        frames();
    }
    EXPECT_LT(ayun->Sudut(), -1.0f);  // tipped back against the acceleration
    const Vector3 tetap = motor->transform().position();
    for (int i = 0; i < 400; ++i) {
        // Moves on by 0.002 a step from where the acceleration ended. Without acceleration the
        // swing has 400 frames to die out to within 0.5 of rest.
        motor->transform().setPosition(tetap + Vector3{0, 0, 0.1f * 0.02f * i});  // steady speed
        frames();
    }
    EXPECT_NEAR(ayun->Sudut(), 0.0f, 0.5f);
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST_F(CatalogueTest, TheLobbyCleanerAsksForACleanUpAfterTheLimitAndACalmPause) {
    SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    frames();
    std::vector<std::string> alasan;
    PartPrefabLoader::mintaBersih = [&](const std::string& a) { alasan.push_back(a); };
    auto* p = GameObject::create("PembersihPart")->addComponent<PembersihPart>();
    p->jedaTenang = 0.5f;
    // Lowered from 12 so that three loads reach the limit. Two loads followed by 50 frames ask for
    // nothing, which shows that calm alone is not enough.
    PartPrefabLoader::batasBersih = 3;
    PartPrefabLoader::Muat("Parts/Silencer/SILENCER_STD");
    PartPrefabLoader::Muat("Parts/Silencer/SILENCER_RACING");
    frames(50);
    EXPECT_TRUE(alasan.empty());  // under the limit
    PartPrefabLoader::Muat("Parts/Silencer/SILENCER_CUSTOM");
    frames(10);
    EXPECT_TRUE(alasan.empty());  // not calm for long enough yet
    // With the earlier 10 frames this makes 50 since the third load, enough for the 0.5 pause. One
    // request arrives, not one per frame, and asking also sets the load count back to 0.
    frames(40);
    EXPECT_EQ(alasan, (std::vector<std::string>{"part modif"}));
    EXPECT_EQ(PartPrefabLoader::DimuatSejakBersih(), 0);
    // The hook refers to the local alasan and must not outlive it. The limit returns to 12, the
    // value the first loader test expects.
    PartPrefabLoader::mintaBersih = nullptr;
    PartPrefabLoader::batasBersih = 12;
}

}  // namespace zup::game::test

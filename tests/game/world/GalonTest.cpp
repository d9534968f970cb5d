// The gallon job on one phone: the daily claim record, loading at the depot
// and its refusals, the delivery and its pay, the cancel on dismount, the
// destination draw, the guide light and the reward text.
#include "GalonFixture.h"
#include "game/world/CoverBlokSembunyi.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/math/Random.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/ui/Canvas.h"

namespace zup::game::test {
namespace {

// The record is the text "date|count" under KEY_CLAIM. A row counts only when its date equals
// hariIni() and what follows the bar is a whole, non-negative number; every other shape reads as 0
// trips.
TEST_F(GalonTest, TheClaimRecordCountsOnlyTodaysWholeNumber) {
    motor();
    depot();
    frames(1);
    const std::string hari = hariIni();
    EXPECT_EQ(hari, "2026-03-09");
    // "|2x" must give 0 and not 2, so a number followed by other text is rejected as a whole.
    // "|-4" must give 0 too, or a negative count would add trips to the daily allowance.
    const struct {
        std::string rekam;
        int trip;
    } kasus[] = {
        {"", 0}, {hari + "|3", 3}, {"2026-03-08|3", 0}, {hari, 0}, {hari + "|", 0}, {hari + "|x", 0},
        {hari + "|2x", 0}, {hari + "|-4", 0}, {hari + "|10", 10},
    };
    // No frame runs between rows, so TripHariIni has to read the stored text at the call and can't
    // rely on a count kept from earlier.
    for (const auto& k : kasus) {
        prefs().setString(KerjaanGalonManager::KEY_CLAIM, k.rekam);
        EXPECT_EQ(m()->TripHariIni(), k.trip) << k.rekam;
    }
}

// Masuk is called directly in place of a trigger entry, so loading and delivery follow each other
// without a frame between them. With a single destination the draw has one possible result, which
// lets the test compare against t.
TEST_F(GalonTest, ABareBikeLoadsAtTheDepotAndTheDrawnDestinationPaysOnce) {
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    GalonTujuan* t = tujuan("Tujuan1");
    // The test makes no manager itself, so it lets two frames pass before it asks m() for one and
    // looks for the hidden destination and the depot light.
    frames(2);
    ASSERT_TRUE(m());
    EXPECT_EQ(m()->rewardPerTrip, 1000000);  // the economy rebase's reward
    EXPECT_FALSE(t->gameObject().activeSelf());  // hidden outside a job
    ASSERT_TRUE(m()->Beam());
    EXPECT_EQ(m()->BeamTarget(), &d->transform());
    EXPECT_EQ(m()->Beam()->name(), "GalonBeam(Auto)");
    // The light must carry no collider, or the bike could run into it on the way to the depot.
    EXPECT_EQ(m()->Beam()->getComponent<ColliderComponent>(), nullptr);
    EXPECT_FLOAT_EQ(m()->Beam()->transform().position().y, d->transform().position().y + 25);

    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(galon(mm));
    EXPECT_TRUE(m()->BawaGalon());
    EXPECT_EQ(m()->TujuanAktif(), t);
    EXPECT_TRUE(t->gameObject().activeSelf());
    EXPECT_EQ(m()->TeksNotif(), "Galon dimuat!\nAnter ke tujuan — ikutin cahayanya.");
    EXPECT_EQ(m()->BeamTarget(), &t->transform());
    // The stored part keys are left alone.
    EXPECT_EQ(prefs().getString("BEAT_BoncengAngin", ""), "");

    t->Masuk(&mm->gameObject(), nullptr);
    EXPECT_FALSE(galon(mm));
    EXPECT_FALSE(m()->BawaGalon());
    EXPECT_EQ(m()->TujuanAktif(), nullptr);
    EXPECT_FALSE(t->gameObject().activeSelf());
    // No record was stored before, so the count goes from 0 to 1 and the message reports 10 - 1 =
    // 9 trips left.
    EXPECT_EQ(prefs().getString(KerjaanGalonManager::KEY_CLAIM, ""), "2026-03-09|1");
    EXPECT_EQ(bayar, std::vector<int64_t>{1000000});
    EXPECT_EQ(m()->TeksNotif(), "TERKIRIM!\n+1 juta coin  -  Sisa 9x lagi hari ini.");
    EXPECT_NE(log.find("🚚 [Galon] Trip 1/10, +1000000"), std::string::npos) << log;
    EXPECT_EQ(m()->BeamTarget(), &d->transform());

    // A second entry of the destination after its cooldown pays nothing more.
    lewat(1.2f);
    // The destination accepts entries again by now, so the missing second payment comes from the
    // bike carrying nothing and not from the cooldown.
    t->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(bayar.size(), 1u);
    // The message shows 2.5 s, fades over 0.5 s and its overlay goes.
    Transform* tk = m()->gameObject().transform().find("GalonToastCanvas");
    ASSERT_TRUE(tk);
    GameObject* kanvas = &tk->gameObject();
    EXPECT_EQ(kanvas->getComponent<Canvas>()->sortingOrder(), 600);
    // 1.2 s have already passed since the delivery message, so this wait makes 3.2 s, just over
    // the 3.0 s of showing and fading. The overlay is switched off rather than destroyed, so the
    // pointer taken above can still be read.
    lewat(2.0f);
    EXPECT_FALSE(kanvas->activeSelf());
}

// The record is stored before the first frame, so the manager meets a used-up day from its start
// and must not put up the depot light even once.
TEST_F(GalonTest, TheDailyLimitRefusesAndHidesTheDepotLightUntilTheDateChanges) {
    prefs().setString(KerjaanGalonManager::KEY_CLAIM, "2026-03-09|10");
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    tujuan("Tujuan1");
    frames(2);
    EXPECT_TRUE(m()->CapHabis());
    EXPECT_EQ(m()->Beam(), nullptr);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(m()->TeksNotif(), "Jatah antar galon hari ini udah HABIS (10x).\nBalik lagi besok ya.");
    EXPECT_FALSE(galon(mm));
    // The count drops to 0 at once because the record's date no longer matches the clock. The
    // light follows at the manager's next check, which the 0.6 s below leave room for.
    jam->advance(TimeSpan::fromHours(24));
    EXPECT_EQ(m()->TripHariIni(), 0);
    lewat(0.6f);
    ASSERT_TRUE(m()->Beam());
    EXPECT_EQ(m()->BeamTarget(), &d->transform());
}

TEST_F(GalonTest, ARaceOnTheMapTakesNoJobAndShowsNoDepotLight) {
    bool bebas = false;
    // The hook reads bebas by reference, so the test can end the race later by changing the
    // variable without setting the hook again.
    KerjaanGalonManager::kait().bolehJalan = [&] { return bebas; };
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    tujuan("Tujuan1");
    frames(2);
    EXPECT_EQ(m()->Beam(), nullptr);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_FALSE(m()->BawaGalon());
    EXPECT_EQ(m()->TeksNotif(), "");
    bebas = true;
    lewat(0.6f);
    ASSERT_TRUE(m()->Beam());
    // Together with the 0.6 s above this makes 1.6 s since the refused entry, which is past the
    // depot's cooldown.
    lewat(1.0f);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_TRUE(m()->BawaGalon());
}

// The date that counts is the one at delivery. Four trips stood under the 9th, but on the 10th
// that record reads as 0, so the delivery stores 1 and leaves 9 trips instead of 5.
TEST_F(GalonTest, AJobAcrossMidnightIsTheFirstDeliveryOfTheNewDay) {
    prefs().setString(KerjaanGalonManager::KEY_CLAIM, "2026-03-09|4");
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    GalonTujuan* t = tujuan("Tujuan1");
    frames(2);
    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(m()->BawaGalon());
    jam->advance(TimeSpan::fromHours(14));  // 17:00 local to 07:00 the next day
    t->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(prefs().getString(KerjaanGalonManager::KEY_CLAIM, ""), "2026-03-10|1");
    EXPECT_EQ(m()->TeksNotif(), "TERKIRIM!\n+1 juta coin  -  Sisa 9x lagi hari ini.");
}

// MotorPolos looks at the passenger key before the pillion slots and hands back the name of the
// first thing it finds in the way.
TEST_F(GalonTest, PillionGearBlocksTheGallonNamingThePassengerOrTheFirstFilledSlot) {
    MotorModManager* mm = motor();
    ASSERT_EQ(mm->motorIDString, "BEAT");
    // "TidakPakai" is a stored value that still means an empty slot, and a part outside the
    // pillion slots, such as the handlebar, doesn't matter. In the fourth row both slots are
    // filled and the helmet slot is named although the other key is written first, so the slot
    // order decides.
    const struct {
        std::vector<std::pair<std::string, std::string>> isi;
        std::string item;  // empty: bare
    } kasus[] = {
        {{}, ""},
        {{{"BEAT_BoncengAngin", "TidakPakai"}, {"BEAT_Stang", "STANG_RACING"}}, ""},
        {{{"EQUIPPED_BONCENGAN_BEAT", "Siti"}}, "boncengan"},
        {{{"BEAT_BoncengBarang", "JERIGEN"}, {"BEAT_BoncengHelm", "HELM_1"}}, "BoncengHelm"},
        {{{"BEAT_BoncengAngin", "TidakPakai"}, {"BEAT_BoncengBarang", "JERIGEN"}}, "BoncengBarang"},
        {{{"EQUIPPED_BONCENGAN_BEAT", "Siti"}, {"BEAT_BoncengAngin", "BONCENGANGIN_STD"}}, "boncengan"},
    };
    for (const auto& k : kasus) {
        prefs().deleteAll();
        for (const auto& [kunci, nilai] : k.isi) prefs().setString(kunci, nilai);
        // The "?" shows that MotorPolos empties the name for a bare bike instead of leaving the
        // caller's old text in it.
        std::string item = "?";
        EXPECT_EQ(KerjaanGalonManager::MotorPolos(mm, item), k.item.empty()) << k.item;
        EXPECT_EQ(item, k.item);
    }
    // A bike without an id counts as bare.
    std::string item;
    EXPECT_TRUE(KerjaanGalonManager::MotorPolos(GameObject::create("Kosong")->addComponent<MotorModManager>(), item));
    EXPECT_TRUE(KerjaanGalonManager::MotorPolos(nullptr, item));
}

// The depot entries fall at 0 s, 1.0 s and 1.6 s. The first is refused and starts the cooldown,
// the second is ignored although the bike is bare by then, and the third loads. The ignored entry
// must not restart the cooldown, or the third would come only 0.6 s after it.
TEST_F(GalonTest, EntriesWithinTheCooldownAreIgnoredEvenAfterARefusal) {
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Siti");
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    GalonTujuan* t = tujuan("Tujuan1");
    frames(2);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(m()->TeksNotif(), "Motor harus POLOS dulu!\nCopot dulu: boncengan (+ boncengan lain).");
    prefs().deleteKey("EQUIPPED_BONCENGAN_BEAT");
    lewat(1.0f);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_FALSE(m()->BawaGalon());
    lewat(0.6f);
    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(m()->BawaGalon());

    // Carrying at the depot: the carrying message, nothing else changes.
    lewat(1.6f);
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(m()->TeksNotif(), "Kamu lagi bawa galon!\nAnter dulu ke tujuan.");
    EXPECT_EQ(m()->TujuanAktif(), t);
    EXPECT_TRUE(galon(mm));

    // A destination's refused entry (not the active one) starts its cooldown all the same.
    GalonTujuan* lain = tujuan("Tujuan2");
    lain->Masuk(&mm->gameObject(), nullptr);
    m()->HandleDismount();
    // With t as the last destination the draw goes to lain. CobaMulaiJob then starts the job
    // directly, without waiting for the depot's own cooldown.
    m()->SetTujuanTerakhir(t);
    m()->CobaMulaiJob(mm);
    ASSERT_EQ(m()->TujuanAktif(), lain);
    lewat(0.5f);
    lain->Masuk(&mm->gameObject(), nullptr);
    EXPECT_TRUE(m()->BawaGalon());
    EXPECT_TRUE(bayar.empty());
    // This is 1.1 s after the refused entry, so the destination answers again; the ignored entry
    // at 0.5 s didn't extend the wait.
    lewat(0.6f);
    lain->Masuk(&mm->gameObject(), nullptr);
    EXPECT_FALSE(m()->BawaGalon());
    EXPECT_EQ(bayar.size(), 1u);
}

TEST_F(GalonTest, OnlyTheLocalPlayersSolidBikeCounts) {
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    tujuan("Tujuan1");
    frames(2);
    MotorModManager* dapat = nullptr;
    // A trigger collider on the bike, and an untagged object.
    auto* picu = mm->gameObject().addComponent<BoxCollider>();
    picu->setTrigger(true);
    EXPECT_FALSE(KerjaanGalonManager::IsMotorLokal(picu, dapat));
    // IsMotorLokal takes a collider or an object, so a plain nullptr would be ambiguous; the cast
    // picks the collider form.
    EXPECT_FALSE(KerjaanGalonManager::IsMotorLokal(static_cast<ColliderComponent*>(nullptr), dapat));
    EXPECT_FALSE(KerjaanGalonManager::IsMotorLokal(GameObject::create("Batu"), dapat));
    // A collider on a child of the tagged root hands out the root's manager.
    GameObject* anak = GameObject::create("Bodi", &mm->transform());
    auto* padat = anak->addComponent<BoxCollider>();
    ASSERT_TRUE(KerjaanGalonManager::IsMotorLokal(padat, dapat));
    EXPECT_EQ(dapat, mm);

    // Another player's copy of a bike.
    ViewLain view(2);
    // The lookup gives this bike a view that belongs to another player. The same collider that
    // passed above must now be refused, and the depot must stay silent as well.
    BikeNetView::setLookup([&](const GameObject& go) -> BikeNetView* { return &go == &mm->gameObject() ? &view : nullptr; });
    EXPECT_FALSE(KerjaanGalonManager::IsMotorLokal(padat, dapat));
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_FALSE(m()->BawaGalon());
    EXPECT_EQ(m()->TeksNotif(), "");
}

// The two hooks stand in for the bike's dismount list. The token is the callback's index, and
// leaving empties the slot instead of erasing it, so other tokens keep pointing at their own
// callbacks.
TEST_F(GalonTest, GettingOffWhileCarryingDropsTheGallonUnpaid) {
    std::vector<std::function<void()>> turun;
    KerjaanGalonManager::kait().langganTurun = [&](GameObject&, std::function<void()> f) {
        turun.push_back(std::move(f));
        return int(turun.size()) - 1;
    };
    KerjaanGalonManager::kait().lepasTurun = [&](GameObject&, int token) { turun[size_t(token)] = nullptr; };
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    GalonTujuan* t = tujuan("Tujuan1");
    frames(2);
    ASSERT_EQ(turun.size(), 1u);  // the local bike's dismount list, joined once
    // The manager keeps checking for the local bike, and a further second of checks must not join
    // the list again, or one dismount would call it several times.
    lewat(1.0f);
    EXPECT_EQ(turun.size(), 1u);

    // Without a gallon nothing shows.
    turun[0]();
    EXPECT_EQ(m()->TeksNotif(), "");
    d->Masuk(&mm->gameObject(), nullptr);
    ASSERT_TRUE(galon(mm));
    turun[0]();
    EXPECT_FALSE(galon(mm));
    EXPECT_FALSE(m()->BawaGalon());
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(m()->TeksNotif(), "Yah, turun motor!\nAntar galon BATAL — ambil lagi di depot.");
    // The cancelled destination becomes the last one, so the next draw avoids it just as it would
    // after a delivery.
    EXPECT_EQ(m()->TujuanTerakhir(), t);
    EXPECT_EQ(m()->BeamTarget(), &d->transform());
    EXPECT_TRUE(bayar.empty());
    EXPECT_EQ(prefs().getString(KerjaanGalonManager::KEY_CLAIM, ""), "");

    // The manager going leaves the list.
    destroyImmediate(&m()->gameObject());
    // An empty std::function tests as false. A callback left in the list would reach into the
    // destroyed manager at the next dismount.
    EXPECT_FALSE(turun[0]);
}

TEST_F(GalonTest, TheDrawAvoidsTheLastDestinationAndAMapWithoutOneStillLoads) {
    MotorModManager* mm = motor();
    GalonDepot* d = depot();
    frames(2);
    // No destination: loaded all the same, no light.
    d->Masuk(&mm->gameObject(), nullptr);
    EXPECT_EQ(m()->TeksNotif(), "Galon dimuat!\n(Titik tujuan belum dipasang di scene.)");
    EXPECT_TRUE(galon(mm));
    EXPECT_EQ(m()->Beam(), nullptr);
    m()->HandleDismount();

    GalonTujuan* satu = tujuan("Tujuan1");
    m()->SetTujuanTerakhir(satu);
    // With one destination on the map, avoiding the last one must give way, or no job could have a
    // target.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m()->PilihTujuan(), satu);

    GalonTujuan* dua = tujuan("Tujuan2");
    // The fixed seed makes the 400 draws the same on each run.
    Random::shared().initState(12345);
    int ulang = 0, pilihSatu = 0;
    GalonTujuan* lalu = satu;
    for (int i = 0; i < 400; ++i) {
        m()->SetTujuanTerakhir(lalu);
        GalonTujuan* p = m()->PilihTujuan();
        ASSERT_TRUE(p == satu || p == dua);
        ulang += p == lalu;
        pilihSatu += p == satu;
        lalu = p;
    }
    // A repeat needs twelve equal draws in a row: about once in 4,096.
    EXPECT_LE(ulang, 1);
    // Each result is fed back as the last destination, so the draws alternate: without a repeat
    // each one comes exactly 200 times, and a single repeat shifts that by at most one.
    EXPECT_NEAR(pilihSatu, 200, 2);
}

// The shipped full fairing hides the bike's side covers while it is fitted.
TEST_F(GalonTest, TheCustomFairingHidesTheSideCoversWhileFitted) {
    CoverBlokSembunyi::DaftarKunci();
    MotorModManager* mm = motor();
    // The covers are searched for anew at each call, so no renderer pointer is kept across the
    // part changes below.
    auto covers = [&] {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : mm->gameObject().getComponentsInChildren<MeshRenderer>(true))
            if (r->gameObject().name() == "Cover_Samping_Kiri" || r->gameObject().name() == "Cover_Samping_Kanan") out.push_back(r);
        return out;
    };
    ASSERT_EQ(covers().size(), 2u);
    mm->EquipPartByIDFromNetwork(MotorPartType::ModifBody, "MODIFBODY_CUSTOM");
    frames(1);
    for (MeshRenderer* r : covers()) EXPECT_FALSE(r->enabled) << r->gameObject().name();
    mm->RemovePartRuntime(MotorPartType::ModifBody);
    frames(1);
    for (MeshRenderer* r : covers()) EXPECT_TRUE(r->enabled) << r->gameObject().name();
}

// The division drops the remainder: 1999999 / 1000000 gives 1, and a reward below one million
// reads "0 juta".
TEST_F(GalonTest, TheRewardTextIsWholeMillions) {
    const struct {
        int v;
        const char* teks;
    } kasus[] = {{1000000, "1 juta"}, {25000000, "25 juta"}, {1999999, "1 juta"}, {999999, "0 juta"}};
    for (const auto& k : kasus) EXPECT_EQ(KerjaanGalonManager::Juta(k.v), k.teks) << k.v;
}

}  // namespace
}  // namespace zup::game::test

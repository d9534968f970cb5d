// The suspension's per-frame cost: an unchanged bike's followers write no
// transform, no mesh and allocate nothing; a spring rebuild that adds a coil;
// an idle bounce step.
#include <chrono>

#include "SuspensiFixture.h"
#include "game/chassis/BorgolShockAktif.h"
#include "game/chassis/MotorPargoy.h"
#include "game/chassis/ShockAktif.h"
#include "game/chassis/ShockDepanAktif.h"
#include "support/AllocationCounter.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Mean time of one step: the total is taken in microseconds as a double, so nothing is rounded off
// before the division.
double mikrodetik(std::chrono::steady_clock::duration d, int kali) {
    return std::chrono::duration<double, std::micro>(d).count() / kali;
}

}  // namespace

TEST_F(SuspensiTest, AnUnchangedBikesFollowersWriteNothingAndAllocateNothing) {
    Rangka r = rangka();
    r.adj->SetRearHeight(0.6f);
    // Rear shock with a live spring on the frame.
    Transform* mount = anak(r.root->transform(), "Mount_ShockBelakang", {0.12f, 0.5f, -0.4f});
    anak(*mount, ShockAktif::NAMA_TITIK_BAWAH, {0, -0.25f, -0.11f});
    anak(*mount, ShockAktif::NAMA_TITIK_ATAS, {0, 0.085f, -0.05f});
    GameObject* s = GameObject::create("SHOCK", mount);
    Transform* acuan = anak(s->transform(), "Shock", {0, -0.25f, -0.11f});
    Transform* mataB = anak(*acuan, "Atas", {0, 0, 0});
    // The qualified name is needed: the variable `per` is already in scope in its own initialiser
    // and hides the helper.
    PerShock* per = SuspensiTest::per(*acuan);
    auto* shock = s->addComponent<ShockAktif>();
    shock->acuan = acuan;
    shock->mataB = {0, 0.34f, 0};
    shock->bagianMataB.push_back(mataB);
    shock->per = per;
    shock->awake();
    // Leg fork with a brace.
    Transform* fm = anak(r.root->transform(), ShockDepanAktif::NAMA_MOUNT, {0, 0.45f, 0.6f});
    auto titik = [&](const char* n, TitikShockDepan::Jenis j, Vector3 p) {
        anak(r.root->transform(), n, fm->transformPoint(p))->gameObject().addComponent<TitikShockDepan>()->jenis = j;
    };
    titik("Atas", TitikShockDepan::Jenis::Atas, {-0.08f, 0.3f, 0});
    titik("Bawah", TitikShockDepan::Jenis::Bawah, {-0.08f, -0.22f, 0.05f});
    GameObject* f = GameObject::create("SHOCKDEPAN", fm);
    auto* garpu = f->addComponent<ShockDepanAktif>();
    garpu->kakiKiri = anak(f->transform(), "KakiKiri", {0, 0, 0});
    garpu->kakiKanan = anak(f->transform(), "KakiKanan", {0, 0, 0});
    anak(*garpu->kakiKiri, "Socket", {0, 0.15f, 0})->gameObject().addComponent<SocketBorgol>()->diameter = 0.04f;
    GameObject* b = GameObject::create("BORGOL", fm);
    // Kept inactive until `badan` is set, since activation is what wakes the brace.
    b->setActive(false);
    auto* borgol = b->addComponent<BorgolShockAktif>();
    borgol->badan = anak(b->transform(), "Badan", {0, 0, 0});
    b->setActive(true);
    garpu->Cari();
    garpu->Terapkan(true);
    // The followers get 0.4 seconds to find their parts and settle, so that one-off work is over
    // before the counting starts.
    frames(20);
    ASSERT_TRUE(shock->Siap());
    ASSERT_TRUE(garpu->Siap());
    ASSERT_TRUE(borgol->Siap());
    ASSERT_TRUE(per->MeshHidup());

    std::vector<Transform*> semua{shock->W1(), shock->W2(), mataB, garpu->kakiKiri.get(), garpu->kakiKanan.get(),
                                  borgol->badan.get(), r.lengan, r.rodaBelakang};
    // Clears the marks left by building and settling, so a flag seen later comes from the loop.
    for (Transform* t : semua) t->setHasChanged(false);
    const uint64_t versiMesh = per->MeshHidup()->gpuKey().version();
    // Read after `semua` is filled, because the vector itself allocates.
    const uint64_t sebelum = zup::test::gAlokasi.load();
    constexpr int kLangkah = 2000;
    const auto mulai = std::chrono::steady_clock::now();
    for (int k = 0; k < kLangkah; ++k) {
        // The steps are called by hand, height first and the brace after the fork it sits on, so
        // that neither the clock nor the counter includes the frame loop's own work.
        r.adj->Langkah();
        shock->lateUpdate();
        garpu->lateUpdate();
        borgol->lateUpdate();
    }
    const auto lama = std::chrono::steady_clock::now() - mulai;
    // Checked before the other expectations and RecordProperty, whose strings could allocate and
    // spoil the count.
    EXPECT_EQ(zup::test::gAlokasi.load(), sebelum);
    for (Transform* t : semua) EXPECT_FALSE(t->hasChanged()) << t->gameObject().name();
    EXPECT_EQ(per->MeshHidup()->gpuKey().version(), versiMesh);
    const double us = mikrodetik(lama, kLangkah);
    RecordProperty("microseconds_per_frame_followers", std::to_string(us));
    EXPECT_LT(us, 200.0);
}

TEST_F(SuspensiTest, ASpringRebuildThatAddsACoil) {
    // The flag is shared by all springs; TearDown sets it back to true.
    PerShock::GameBerjalan = false;  // the coil count snaps, as in a tool preview
    PerShock* p = per(GameObject::create("Akar")->transform(), 6, 0.02f);
    p->Atur(0);
    constexpr int kKali = 400;
    const auto mulai = std::chrono::steady_clock::now();
    // A stretch of 0.024 is more than one 0.02 coil, so every call after the first crosses the
    // point where the coil count changes. The last k is 399, an odd one, which ends the loop
    // stretched with one coil added.
    for (int k = 0; k < kKali; ++k) p->Atur(k % 2 ? 0.024f : 0.0f);
    const auto lama = std::chrono::steady_clock::now() - mulai;
    EXPECT_EQ(p->ESekarang(), 1);
    p->Atur(0);
    EXPECT_EQ(p->ESekarang(), 0);
    const double us = mikrodetik(lama, kKali);
    RecordProperty("microseconds_per_rebuild_with_coil_change", std::to_string(us));
    EXPECT_LT(us, 2000.0);
}

TEST_F(SuspensiTest, AnIdleBounceStepAllocatesNothing) {
    Rangka r = rangka();
    auto* p = r.root->addComponent<MotorPargoy>();
    ASSERT_FALSE(p->Berlaku());  // no engine sound or controller: no scooter, so use the switch
    // The switch is static and is turned back on right after the component is added. `q` still
    // reports true afterwards, so its answer was settled while it was being added and the switch
    // has to be off at that moment.
    MotorPargoy::HanyaMatic = false;
    auto* q = rangka("IDLE").root->addComponent<MotorPargoy>();
    MotorPargoy::HanyaMatic = true;
    ASSERT_TRUE(q->Berlaku());
    q->PargoyMode();
    const uint64_t sebelum = zup::test::gAlokasi.load();
    constexpr int kKali = 20000;
    const auto mulai = std::chrono::steady_clock::now();
    // 20000 steps of 0.02 make 400 simulated seconds without input, so an allocation that happens
    // only now and then would show as well.
    for (int k = 0; k < kKali; ++k) q->Langkah(0.02f);
    const auto lama = std::chrono::steady_clock::now() - mulai;
    EXPECT_EQ(zup::test::gAlokasi.load(), sebelum);
    const double us = mikrodetik(lama, kKali);
    RecordProperty("microseconds_per_idle_bounce_step", std::to_string(us));
    EXPECT_LT(us, 50.0);
}

// The race crowd: the device tier from the device scorer's chosen category, read anew at
// every call, and the crowd around a grid.
#include <gtest/gtest.h>

#include "game/race/BalapPenonton.h"

namespace zup::game::test {
namespace {

TEST(BalapPenontonTier, TierFollowsTheScorersCategoryAndAManualChangeAtTheNextCall) {
    BalapPenonton::perangkat = {};
    EXPECT_EQ(BalapPenonton::TierBalap(), 2) << "no scorer";
    // The tier is told by address, not by value: the four are equal, but distinct objects have
    // distinct addresses.
    const int rendah = 0, sedang = 0, tinggi = 0, ultra = 0;
    BalapPenonton::Kategori k{nullptr, &rendah, &sedang};
    bool ada = true;
    // k and ada are read by reference at the time of the call, so changing them acts like a change
    // in the scorer. A tier remembered from an earlier call would fail in the last row, where the
    // low category returns.
    BalapPenonton::perangkat = [&]() -> std::optional<BalapPenonton::Kategori> {
        if (!ada) return std::nullopt;
        return k;
    };
    struct Kasus {
        const void* terpilih;
        int tier;
    };
    for (const Kasus& c : {Kasus{nullptr, 2}, Kasus{&rendah, 0}, Kasus{&sedang, 1}, Kasus{&tinggi, 2}, Kasus{&ultra, 2},
                           Kasus{&rendah, 0}}) {
        k.terpilih = c.terpilih;
        EXPECT_EQ(BalapPenonton::TierBalap(), c.tier);
    }
    ada = false;
    EXPECT_EQ(BalapPenonton::TierBalap(), 2) << "the scorer went away";
    // The hook is static and refers to locals of this case, so it has to go before they do.
    BalapPenonton::perangkat = {};
}

}  // namespace
}  // namespace zup::game::test

// The crowd around a grid on a flat ground: placing, limits, the flag starter, the phase
// reactions, the finish fence and the view hiding.
#include "BalapFixture.h"

#include "game/race/JokiBendera.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/PenontonGerak.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Sets up races on flat ground and drives the crowd by calling it directly. The switches, the
// spectator limit and the device hook are static and outlive a case, so the first three are saved
// and restored and the hook is emptied.
class BalapPenontonT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        PenontonDaftar::DaftarTemplat();
        simpan_ = {BalapPenonton::pakaiPenonton, BalapPenonton::pakaiJoki, BalapPenonton::maksPenonton};
    }
    void TearDown() override {
        BalapPenonton::pakaiPenonton = simpan_.penonton;
        BalapPenonton::pakaiJoki = simpan_.joki;
        BalapPenonton::maksPenonton = simpan_.maks;
        // The lambda from tier holds this fixture's address and would otherwise outlive it.
        BalapPenonton::perangkat = {};
        BalapTest::TearDown();
    }
    /// Flat ground, its top at y = 0, over the given z range.
    static void tanah(float zMin = -60, float zMax = 460) {
        GameObject* go = GameObject::create("Tanah");
        go->transform().setPosition({0, -0.5f, (zMin + zMax) / 2});
        go->addComponent<BoxCollider>()->setSize({80, 1, zMax - zMin});
        // Lets physics queries see the new collider at once, before a physics step has run.
        Physics::syncTransforms();
    }
    void tier(const int* pilih) {
        BalapPenonton::perangkat = [this, pilih]() -> std::optional<BalapPenonton::Kategori> {
            return BalapPenonton::Kategori{pilih, &rendah_, &sedang_};
        };
    }
    BalapPenonton* kerumunan() { return BalapPenonton::Instance(); }
    static bool ada(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }
    /// The race, its racers and its crowd gone, for the next set-up in the same case.
    void buang() {
        for (const auto& r : rm->racers)
            if (r->transform) destroyImmediate(&r->transform->gameObject());
        // The racers went first because rm holds their list. The ground is left standing for the
        // next set-up.
        destroyImmediate(&d->gameObject());
        destroyImmediate(&rm->gameObject());
        // The log is matched by text, so a line of the race before must not be found after the
        // next set-up.
        log.clear();
    }
    static Vector3 pos(const Ref<PenontonGerak>& g) { return g->transform().position(); }
    int rendah_ = 0, sedang_ = 0;

private:
    struct {
        bool penonton, joki;
        int maks;
    } simpan_{};
};

TEST_F(BalapPenontonT, BothSwitchesOffMakeNoCrowd) {
    tanah();
    BalapPenonton::pakaiPenonton = BalapPenonton::pakaiJoki = false;
    siapkan(4);
    EXPECT_FALSE(kerumunan());
    EXPECT_FALSE(d->transform().find("BalapPenonton"));
}

TEST_F(BalapPenontonT, ASingleRacerGetsSideRowsFromAheadOfItToBehindIt) {
    tanah();
    siapkan(0);
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gMinF(), 0);
    EXPECT_EQ(c->gMaxF(), 0);
    EXPECT_EQ(c->gMinR(), 0);
    EXPECT_EQ(c->gMaxR(), 0);
    // The rows start just off the road the grid stands across (or beside the grid where no road
    // was found), three rows deep.
    ASSERT_TRUE(d->adaBaris());
    const float tengah = Vector3::dot(d->tengahBaris() - c->P, c->R);
    for (int sisi : {-1, 1}) {
        const std::vector<Vector3> k = c->Kandidat(sisi);
        ASSERT_EQ(k.size(), 21u) << "three rows of seven";
        // Distances along R are turned by sisi to point outwards, so both sides share the same
        // bounds. The first row lies 0.2 m beyond the road's edge and margin, but at least 1.7 m
        // out, so a place scattered 0.2 m inwards still stays off the road.
        const float tepiJalan = tengah * float(sisi) + d->setengahBaris() + BalapPenonton::TEPI_JALAN + 0.2f;
        const float pertama = std::max(1.7f, tepiJalan);
        for (size_t i = 0; i < k.size(); ++i) {
            const float lat = Vector3::dot(k[i] - c->P, c->R) * float(sisi), maju = Vector3::dot(k[i] - c->P, c->F);
            EXPECT_GE(lat, pertama - 0.2f - 1e-4f);
            EXPECT_LE(lat, pertama + 1.7f + 0.2f + 1e-4f);
            EXPECT_FALSE(c->DiJalan(k[i])) << "off the road";
            // The places run from 2.2 m ahead of the racer to 3.4 m behind it, scattered by up to
            // 0.25 m, which gives 2.45 and -3.65.
            EXPECT_LE(maju, 2.45f + 1e-4f);
            EXPECT_GE(maju, -3.65f - 1e-4f);
        }
        EXPECT_NEAR(Vector3::dot(k[0] - c->P, c->R) * float(sisi), pertama, 0.2f + 1e-4f) << "the first row first";
        EXPECT_NEAR(Vector3::dot(k[0] - c->P, c->F), 2.2f, 0.25f + 1e-4f) << "from the front";
    }
    EXPECT_EQ(c->KandidatBelakang().size(), 33u);
    for (const Vector3& b : c->KandidatBelakang()) EXPECT_LT(Vector3::dot(b - c->P, c->F), 0) << "behind the grid";
}

TEST_F(BalapPenontonT, TheTierLimitsTheCrowdNobodyStandsInAStartLaneAndTheWeakestCastNoShadows) {
    tanah();
    struct Kasus {
        const int* kategori;
        size_t jumlah;
    };
    const int tinggi = 0;
    // tinggi is neither of the two addresses the tier knows, so it counts as the top tier. The
    // number placed equals the limit in each row, so the ground has enough free places for the
    // limit to decide.
    for (const Kasus& k : {Kasus{&tinggi, 15}, Kasus{&sedang_, 10}, Kasus{&rendah_, 6}}) {
        tier(k.kategori);
        siapkan(4);
        BalapPenonton* c = kerumunan();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->orang().size(), k.jumlah);
        EXPECT_TRUE(ada(log, "[BalapPenonton] " + std::to_string(k.jumlah) + " penonton (batas tier " +
                                 std::to_string(k.jumlah) + ") + joki"))
            << log;
        for (const Ref<PenontonGerak>& g : c->orang()) {
            ASSERT_TRUE(g);
            // A count of 6 marks the weakest tier here, which goes without pakaiLihat as well as
            // without shadows.
            EXPECT_EQ(g->pakaiLihat, k.jumlah != 6);
            for (const BalapDirektur::Pembalap& p : d->pembalap) {
                Vector3 o = pos(g) - p.T()->position();
                o.y = 0;
                EXPECT_GE(o.magnitude(), 1.2f);
                // A start lane is the strip ahead of a racer, 1.2 m to either side. Someone 5 m
                // ahead and 1 m to the side passes the distance check above but fails this one.
                EXPECT_FALSE(Vector3::dot(o, c->F) > 0 && std::fabs(Vector3::dot(o, c->R)) < 1.2f)
                    << g->gameObject().name() << " in the start lane of " << p.nama;
            }
            for (SkinnedMeshRenderer* r : g->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true))
                EXPECT_EQ(r->shadowCastingMode == ShadowCastingMode::Off, k.jumlah == 6);
        }
        EXPECT_EQ(c->orang().front()->gameObject().name(), "Penonton_01");
        buang();
    }
}

TEST_F(BalapPenontonT, TheFlagStarterStandsInFrontAndStepsIntoTheGapNearestTheMiddle) {
    tanah();
    siapkan(4);
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c && c->joki());
    // Racers at 0, 2, 4, 6, 8 m to the right: middle 4, the gaps' midpoints 3 and 5 tie, the first wins.
    EXPECT_TRUE(ada(log, "🏁 joki di TENGAH depan barisan, pas GO geser 1.00 m ke celah")) << log;
    // The step is relative to the starter's place: from 4 m across to the gap at 3 m.
    EXPECT_NEAR(Vector3::dot(c->geserJoki(), c->R), -1, 1e-4f);
    const Vector3 j = c->joki()->transform().position();
    EXPECT_NEAR(Vector3::dot(j - c->P, c->F), 5.5f, 1e-3f);
    EXPECT_NEAR(Vector3::dot(j - c->P, c->R), 4, 1e-3f);
    EXPECT_EQ(c->joki()->gameObject().name(), "Joki_Bendera");
    // The starter has phases of its own; a PenontonGerak on it would mark it as a spectator too.
    EXPECT_FALSE(c->joki()->gameObject().getComponentInChildren<PenontonGerak>(true));

    // A wall where the middle spot is: a side spot, stepping further out.
    buang();
    GameObject* tembok = GameObject::create("Tembok");
    // The box covers 2.5 to 5.5 m across and 5 to 6 m ahead, so the middle spot, 4 m across and
    // 5.5 m ahead, is taken.
    tembok->transform().setPosition({4, 1.5f, 5.5f});
    tembok->addComponent<BoxCollider>()->setSize({3, 3, 1});
    Physics::syncTransforms();
    siapkan(4);
    c = kerumunan();
    ASSERT_TRUE(c && c->joki());
    EXPECT_FALSE(ada(log, "joki di TENGAH"));
    EXPECT_NEAR(Vector3::dot(c->geserJoki(), c->R), 1.8f, 1e-4f) << "right side first, 1.8 m further out";
    // The last racer is at 8 m, so the side spot lies at 10.5 m or more, and the step on GO leads
    // further away from the racers.
    EXPECT_GE(Vector3::dot(c->joki()->transform().position() - c->P, c->R), 8 + 2.5f - 1e-3f);
}

TEST_F(BalapPenontonT, TheCountdownExcitesGoStepsNeighboursBackAndALossLeavesThemRelaxed) {
    tanah();
    siapkan(4);
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c && !c->orang().empty());
    c->TahapBerubah(TahapBalap::HitungMundur);
    for (const Ref<PenontonGerak>& g : c->orang()) EXPECT_EQ(g->suasana(), PenontonGerak::Suasana::Heboh);
    EXPECT_EQ(c->joki()->fase(), JokiBendera::Fase::Angkat);

    const Vector3 pemain = d->Pemain()->T()->position();
    PenontonGerak* dekat = c->orang().front().get();
    // 2 m is inside the reach of 3 m and 3.2 m is outside it, so on GO this spectator has to move
    // and the other must not.
    dekat->transform().setPosition(pemain - c->R * 2);
    PenontonGerak* jauh = c->orang().back().get();
    jauh->transform().setPosition(pemain - c->R * 3.2f + c->F * 0.1f);
    const Vector3 jauhAwal = jauh->transform().position();
    c->TahapBerubah(TahapBalap::Balap);
    EXPECT_EQ(c->joki()->fase(), JokiBendera::Fase::Kibas);
    detik(1);
    // From 2 m away the spectator ends 2.4 to 2.8 m away, in the same direction as before; the
    // second above gives the step time to finish.
    Vector3 o = dekat->transform().position() - pemain;
    EXPECT_GE(o.magnitude(), 2.4f - 1e-3f);
    EXPECT_LE(o.magnitude(), 2.8f + 1e-3f);
    EXPECT_NEAR(Vector3::dot(o.normalized(), -c->R), 1, 1e-3f) << "straight away from the player";
    EXPECT_EQ(jauh->transform().position(), jauhAwal) << "3 m or more away stays";

    d->Pemain()->info->currentRank = 3;
    c->TahapBerubah(TahapBalap::Hasil);
    for (const Ref<PenontonGerak>& g : c->orang()) {
        EXPECT_EQ(g->suasana(), PenontonGerak::Suasana::Santai) << "relaxed, never sad";
        // gantiBerikut is a point on the game clock. The next change is due within 0.35 s, so the
        // new mood does not wait for a longer pause to run out.
        EXPECT_LE(g->gantiBerikut() - Time::time(), 0.35f + 1e-4f);
    }
    d->Pemain()->info->currentRank = 1;
    c->TahapBerubah(TahapBalap::Hasil);
    for (const Ref<PenontonGerak>& g : c->orang()) EXPECT_EQ(g->suasana(), PenontonGerak::Suasana::Heboh);
}

TEST_F(BalapPenontonT, TheFenceNeedsMoreThanThirtyMetresAndOneSpectatorStandsHalfWayOnTheRight) {
    tanah();
    BalapPenonton::maksPenonton = 1;
    siapkan(1);
    lintasanLurus();
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c && c->orang().size() == 1u);
    const Vector3 grid = pos(c->orang()[0]);
    // Exactly 30 m is still too short, and the refused call must leave the spectator where it was.
    d->JarakFinish = 30;
    EXPECT_FALSE(c->PagarFinish());
    EXPECT_EQ(pos(c->orang()[0]), grid);

    d->JarakFinish = 100;
    ASSERT_TRUE(c->PagarFinish());
    EXPECT_TRUE(ada(log, "[BalapPenonton] 🏁 pagar finish: 1/1 orang, 14 m sebelum s/d 3 m sesudah garis")) << log;
    // From 89 m to 103 m along the path: the one spectator at 96 m, 4 m before the line.
    const Vector3 o = pos(c->orang()[0]) - c->P;
    // P is read after the call and now lies at the finish line, so -4 along F is 4 m before it.
    // Measured from the grid the same spot would be near 96.
    EXPECT_NEAR(Vector3::dot(o, c->F), -4, 0.6f + 1e-3f);
    EXPECT_GT(Vector3::dot(o, c->R), 1.1f);
    EXPECT_FALSE(c->joki()->gameObject().activeSelf()) << "the flag starter stays behind, hidden";
}

TEST_F(BalapPenontonT, ASpectatorWithoutAFinishSpotIsOffUntilAQuickRestartPutsItBackAtTheGrid) {
    // The ground ends at z = 40 while the finish is 200 m along, so the fence finds nothing to
    // stand on.
    tanah(-40, 40);
    siapkan(4);
    lintasanLurus();
    d->JarakFinish = 200;
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c && !c->orang().empty());
    // Taken before PagarFinish, because the restart must bring back these very positions; they are
    // compared exactly below.
    std::vector<Vector3> grid;
    for (const Ref<PenontonGerak>& g : c->orang()) grid.push_back(pos(g));
    EXPECT_FALSE(c->PagarFinish()) << "no ground along the finish straight";
    for (const Ref<PenontonGerak>& g : c->orang()) EXPECT_FALSE(g->gameObject().activeSelf());
    c->UlangCepat();
    for (size_t i = 0; i < grid.size(); ++i) {
        EXPECT_TRUE(c->orang()[i]->gameObject().activeSelf());
        EXPECT_EQ(pos(c->orang()[i]), grid[i]);
        EXPECT_EQ(c->orang()[i]->suasana(), PenontonGerak::Suasana::Santai);
    }
    EXPECT_TRUE(c->joki()->gameObject().activeSelf());
    EXPECT_EQ(c->joki()->fase(), JokiBendera::Fase::Santai);
}

TEST_F(BalapPenontonT, AShowCameraHidesWhoBlocksItUntilItLetsGo) {
    tanah();
    siapkan(4);
    BalapPenonton* c = kerumunan();
    ASSERT_TRUE(c && !c->orang().empty());
    GameObject& orang0 = c->orang()[0]->gameObject();
    ASSERT_EQ(orang0.transform().parent(), &c->transform());
    // sembunyi goes by the child's place under the crowd, not by its place in orang().
    const size_t i = size_t(orang0.transform().getSiblingIndex());
    const Vector3 S = orang0.transform().position();
    auto mati = [&] {
        bool semua = true;
        for (SkinnedMeshRenderer* r : orang0.getComponentsInChildren<SkinnedMeshRenderer>(true))
            semua = semua && r->forceRenderingOff;
        return semua;
    };
    struct Kasus {
        const char* apa;
        Vector3 C, L;
        bool sembunyi;
    };
    const Vector3 atas = Vector3::up();
    // Hidden and clear rows alternate, so a call must also undo the one before it. In the first
    // row the camera is 1.7 m from the spectator's feet but 0.6 m away on the ground, so the 1.1 m
    // is not measured from the feet. In the last row the view ends 0.3 m in front of the
    // spectator, who is then behind the point looked at and blocks nothing.
    for (const Kasus& k : {Kasus{"a camera within 1.1 m", S + atas * 1.6f + c->F * 0.6f, S + c->F * 40, true},
                           Kasus{"clear of the sight line", S + c->F * 30 + c->R * 30, S + c->F * 30 + c->R * 60, false},
                           Kasus{"on the sight line", S + c->F * 6 + atas, S - c->F * 6 + atas, true},
                           Kasus{"the point looked at is just beyond", S + c->F * 8 + atas, S + c->F * 0.3f + atas, false}}) {
        c->SembunyikanPenghalang(k.C, k.L);
        EXPECT_EQ(c->sembunyi(i), k.sembunyi) << k.apa;
        EXPECT_EQ(mati(), k.sembunyi) << k.apa;
    }
    c->SembunyikanPenghalang(S + atas, S + c->F * 40);
    ASSERT_TRUE(mati());
    c->TampilkanSemua();
    EXPECT_FALSE(mati());
    EXPECT_FALSE(c->sembunyi(i));
}

}  // namespace
}  // namespace zup::game::test

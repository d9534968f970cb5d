// The headlight animation: the clock that follows the strip's step time, the
// fallback without a strip, the element positions, the quantised key that
// decides which meshes are written, the forced pattern, the lens from its ring
// and the return to the meshes' own materials.
#include "LampFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/lights/LampuDepanAnimator.h"

namespace zup::game::test {
namespace {

class LampuDepan : public LampTest {
protected:
    /// A headlight under the bike's model: `alis` band segments, `cincin` ring segments, two fins and a lens a side.
    LampuDepanAnimator* lampu(Motor& m, int alis = 5, int cincin = 8, bool denganCincin = true) {
        GameObject* go = GameObject::create("LampuDepanAnim", &m.model->transform());
        go->setActive(false);
        auto* a = go->addComponent<LampuDepanAnimator>();
        for (LampuDepanAnimator::Sisi* s : {&a->kiri, &a->kanan}) {
            const auto buat = [&](const std::string& n) -> Ref<MeshRenderer> {
                return pasangMesh(*GameObject::create(n, &go->transform()));
            };
            for (int i = 0; i < alis; ++i) s->alis.push_back(buat("Alis" + std::to_string(i)));
            s->sirip = {buat("Sirip0"), buat("Sirip1")};
            s->siripPos = {0.25f};
            if (denganCincin)
                for (int i = 0; i < cincin; ++i) s->cincin.push_back(buat("Cincin" + std::to_string(i)));
            s->lensa = buat("Lensa");
        }
        go->setActive(true);
        return a;
    }
    static bool adaBlok(const Ref<MeshRenderer>& r) { return r->hasPropertyBlock(); }
};

TEST_F(LampuDepan, TheClockFollowsTheStripsStepTimeAndRunsInRealTimeWithoutOne) {
    Motor tanpa = motor("Tanpa", 9, false);
    tanpa.root->addComponent<MotorModManager>();
    LampuDepanAnimator* a = lampu(tanpa);
    frames(60, 1.0f / 60);
    EXPECT_NEAR(a->waktu, 1.0f, 1e-4);
    EXPECT_EQ(a->pola, 15) << "the rainbow without a strip";
    EXPECT_FLOAT_EQ(a->sat, 1);
    EXPECT_FLOAT_EQ(a->terang, 1);
    // At most 30 redraws a second, each after a thirtieth of a second at least.
    EXPECT_LE(a->JumlahGambar(), 30u);
    EXPECT_GE(a->JumlahGambar(), 20u);

    for (const auto& [step, laju] : {std::pair{0.04f, 2.0f}, {0.0f, 8.0f}, {0.08f, 1.0f}, {0.16f, 0.5f}}) {
        Motor m = motor("Strip");
        m.root->addComponent<MotorModManager>();
        m.strip->stepDelay = step;
        m.strip->currentPattern = 4;
        LampuDepanAnimator* b = lampu(m);
        frames(2, 1.0f / 60);  // the strip is found at the first redraw
        const float awal = b->waktu;
        frames(30, 1.0f / 60);
        EXPECT_NEAR(b->waktu - awal, 0.5f * laju, 1e-3) << step;
        EXPECT_EQ(b->pola, 4);
        EXPECT_EQ(b->sumber.get(), m.strip);
    }
}

TEST_F(LampuDepan, KeysChangeOnlyWithAVisibleStepAndOnlyChangedMeshesAreWritten) {
    Motor m = motor();
    LampuDepanAnimator* a = lampu(m);
    MeshRenderer* r = a->kiri.alis[0].get();
    struct Kasus {
        float b;
        int level;
    };
    for (const Kasus& k : {Kasus{0.02f, 0}, Kasus{0.03f, 1}, Kasus{1.0f, 24}, Kasus{2.0f, 24}, Kasus{-1, 0}}) {
        a->Pasang(r, k.b, Color::black());
        EXPECT_EQ(a->Kunci(r), k.level) << k.b;
        EXPECT_EQ(r->hasPropertyBlock(), k.level > 0) << k.b;
    }
    // Full red at half brightness: base colour halfway from the milky lens, emission times 3.5.
    a->Pasang(r, 0.5f, {1, 0, 0, 1});
    EXPECT_EQ(a->Kunci(r), 12 + 32 * 31);
    MaterialPropertyBlock blok;
    r->getPropertyBlock(blok);
    EXPECT_NEAR(blok.getColor("_BaseColor").r, 0.86f + 0.14f * 0.5f, 1e-5);
    EXPECT_NEAR(blok.getColor("_BaseColor").g, 0.88f * 0.5f, 1e-5);
    EXPECT_NEAR(blok.getColor("_EmissionColor").r, 0.5f * 3.5f, 1e-5);
    const uint64_t tulis = a->JumlahTulis();
    EXPECT_FALSE(a->Pasang(r, 0.505f, {1, 0.01f, 0, 1})) << "within a 24th and a 31st: the same key";
    EXPECT_EQ(a->JumlahTulis(), tulis);

    // The same picture twice writes nothing the second time.
    a->paksaPola = 12;
    a->TerapkanSekali(0, 0.3f, {0, 1, 0, 1});
    const uint64_t sesudah = a->JumlahTulis();
    a->TerapkanSekali(0, 0.3f, {0, 1, 0, 1});
    EXPECT_EQ(a->JumlahTulis(), sesudah);
    // Disabled: every mesh back to its own material.
    a->setEnabled(false);
    for (const auto* s : {&a->kiri, &a->kanan}) {
        for (const auto& x : s->alis) EXPECT_FALSE(adaBlok(x));
        for (const auto& x : s->cincin) EXPECT_FALSE(adaBlok(x));
        EXPECT_FALSE(adaBlok(s->lensa));
    }
}

TEST_F(LampuDepan, PlacesPatternsAndTheLens) {
    Motor m = motor();
    LampuDepanAnimator* a = lampu(m, 1);
    a->setEnabled(false);
    // One band segment sits at 0: the rainbow's red at time 0.
    a->TerapkanSekali(15, 0, Color::white());
    EXPECT_EQ(a->Kunci(a->kiri.alis[0].get()), 24 + 32 * 31);
    // The fin at 0.25 takes its position; the one without an entry sits in the middle.
    const auto hue = [](float h) { return Color::hsvToRgb(h - std::floor(h), 1, 1); };
    const auto kunci = [](const Color& c) {
        const auto q = [](float v) { return int(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 31)); };
        return 24 + 32 * q(c.r) + 1024 * q(c.g) + 32768 * q(c.b);
    };
    EXPECT_EQ(a->Kunci(a->kiri.sirip[0].get()), kunci(hue(0.7f * 0.25f)));
    EXPECT_EQ(a->Kunci(a->kiri.sirip[1].get()), kunci(hue(0.7f * 0.5f)));
    // The lens: 0.7 of the ring's average, in the ring's weighted colour.
    EXPECT_EQ(a->Kunci(a->kiri.lensa.get()) % 32, 17);  // 0.7 x 24 = 16.8

    // A forced pattern past the end draws the last one; police blue on the left.
    a->paksaPola = 25;
    a->setEnabled(true);
    frames(3, 1.0f / 60);
    EXPECT_EQ(a->pola, 19);
    a->paksaPola = -1;
    a->setEnabled(false);
    a->TerapkanSekali(18, 0.01f, Color::white());
    EXPECT_EQ(a->Kunci(a->kiri.cincin[0].get()), kunci(LampuDepanAnimator::POLISI_BIRU));
    EXPECT_EQ(a->Kunci(a->kanan.cincin[0].get()), 0) << "the right side waits its turn";

    // Without ring segments the lens stays dark.
    Motor tanpa = motor("TanpaCincin");
    LampuDepanAnimator* b = lampu(tanpa, 5, 0, false);
    b->setEnabled(false);
    b->TerapkanSekali(15, 1.0f, Color::white());
    EXPECT_FALSE(adaBlok(b->kiri.lensa));
    EXPECT_TRUE(adaBlok(b->kiri.alis[0]));
}

TEST_F(LampuDepan, ShapingAndPatternTable) {
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Frac(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Bolak(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Bolak(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Bolak(2.0f), 0);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Pita(0, 0.2f), 1);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Pita(0.1f, 0.2f), 0.5f);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::Pita(0.3f, 0.2f), 0);
    EXPECT_FLOAT_EQ(LampuDepanAnimator::JarakCincin(0.9f, 0.1f), 0.2f);

    Motor m = motor();
    LampuDepanAnimator* a = lampu(m);
    using J = LampuDepanAnimator::Jenis;
    struct Kasus {
        int pola, sisi;
        J jenis;
        float x;
        int i;
        float t, terang;
    };
    const Kasus kasus[] = {
        {0, 0, J::Pita, 0.5f, 0, 0.65f, 1},            // the head at 1.3 d - 0.15
        {0, 0, J::Cincin, 0.5f, 0, 0.65f, 1},          // d = 0.5 on the ring
        {2, 0, J::Pita, 0.5f, 0, 0.65f, 0.41686f},     // e^(-5 (0.675 - 0.5))
        {4, 0, J::Pita, 0.9f, 0, 2.4f * 0.9f, 0.5f},   // fading out between 0.85 and 0.95
        {4, 0, J::Pita, 0.5f, 0, 2.4f * 0.96f, 0},     // dark to the end of the cycle
        {6, 0, J::Pita, 0.2f, 0, 3.6f * 0.81f, 1},     // the blink's lit half
        {6, 0, J::Pita, 0.2f, 0, 3.6f * 0.84f, 0},     // its dark half
        {7, 0, J::Cincin, 0.0f, 0, 2.4f * 0.1f, 1},
        {7, 0, J::Pita, 0.0f, 0, 2.4f * 0.805f, 0},    // F at 0: all dark
        {8, 0, J::Pita, 0.3f, 0, 0.1f, 1},
        {8, 1, J::Pita, 0.3f, 0, 0.1f, 0},
        {10, 1, J::Pita, 0.3f, 0, 0.03f, 0},            // the right side strobes in the second half
        {10, 0, J::Pita, 0.3f, 0, 0.03f, 1},
        {12, 0, J::Pita, 0.3f, 0, 1.2f * 0.25f, 0.85f},
        {13, 0, J::Pita, 0.3f, 1, 0.0f, 0},
        {13, 0, J::Pita, 0.3f, 2, 0.0f, 1},
        {17, 0, J::Pita, 0.3f, 0, 0.0f, 0.675f},
    };
    a->warna = Color::white();
    for (const Kasus& k : kasus) {
        a->pola = k.pola;
        EXPECT_NEAR(a->Hitung(k.sisi, k.jenis, k.x, k.i, k.t).terang, k.terang, 1e-4)
            << "pattern " << k.pola << " t " << k.t;
    }
}

}  // namespace
}  // namespace zup::game::test

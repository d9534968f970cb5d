// The bi-LED headlight parts: which part owns the bike's headlight and what
// its arrival and release hide and give back, the running line light, the
// iris screens' programme, and the shield fit's head part and sequential
// signals.
#include "LampFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/lights/BiledBawaan.h"
#include "game/lights/BiledGarisAnimator.h"
#include "game/lights/BiledMioSporty.h"
#include "game/lights/BiledModif.h"
#include "game/lights/BiledSharinganAnimator.h"
#include "game/lights/LampuDepanAnimator.h"

namespace zup::game::test {
namespace {

class Biled : public LampTest {
protected:
    /// A bike with a part manager and the stock headlight: a ring of 3 and a lens a side,
    /// a band piece a side and a glow named as the parts hide them.
    struct Bike {
        Motor m;
        LampuDepanAnimator* anim = nullptr;
        std::vector<Ref<MeshRenderer>> cincinKiri, cincinKanan;
        Ref<MeshRenderer> lensaKiri, lensaKanan, alisKiri, alisKanan, glow;
    };
    Bike bike() {
        Bike b;
        b.m = motor();
        b.m.root->addComponent<MotorModManager>();
        GameObject* h = GameObject::create("LampuDepanAnim", &b.m.model->transform());
        h->setActive(false);
        b.anim = h->addComponent<LampuDepanAnimator>();
        const auto buat = [&](const std::string& n) -> Ref<MeshRenderer> {
            return pasangMesh(*GameObject::create(n, &h->transform()));
        };
        for (int i = 0; i < 3; ++i) {
            b.cincinKiri.push_back(buat("Cincin" + std::to_string(i)));
            b.cincinKanan.push_back(buat("Cincin" + std::to_string(i)));
        }
        b.lensaKiri = buat("Lensa");
        b.lensaKanan = buat("Lensa");
        b.alisKiri = buat("AlisKiri1");
        b.alisKanan = buat("AlisKanan1");
        b.glow = buat("Lampu_Utama_Glow");
        b.anim->kiri.cincin = b.cincinKiri;
        b.anim->kiri.lensa = b.lensaKiri;
        b.anim->kiri.alis = {b.alisKiri};
        b.anim->kanan.cincin = b.cincinKanan;
        b.anim->kanan.lensa = b.lensaKanan;
        b.anim->kanan.alis = {b.alisKanan};
        h->setActive(true);
        return b;
    }
    /// A bi-LED part under the bike's model with two ring segments and a lens a side (and a
    /// piece of its own named like a stock one, which is never hidden).
    BiledModif* part(Bike& b, bool kiri, bool kanan) {
        GameObject* p = GameObject::create("BILED", &b.m.model->transform());
        p->setActive(false);
        auto* x = p->addComponent<BiledModif>();
        x->gantiKiri = kiri;
        x->gantiKanan = kanan;
        const auto buat = [&](const std::string& n) -> Ref<MeshRenderer> {
            return pasangMesh(*GameObject::create(n, &p->transform()));
        };
        x->cincinKiri = {buat("C1"), buat("C2")};
        x->cincinKanan = {buat("C3"), buat("C4")};
        x->lensaKiri = buat("L1");
        x->lensaKanan = buat("L2");
        buat("Lampu_Utama_Glow");
        x->bawaanKiri = {"AlisKiri1"};
        x->bawaanKanan = {"AlisKanan1"};
        x->bawaanDuaSisi = {"Lampu_Utama_Glow"};
        p->setActive(true);
        return x;
    }
    static bool nyala(const std::vector<Ref<MeshRenderer>>& v) {
        for (const auto& r : v)
            if (!r->enabled) return false;
        return true;
    }
    static bool mati(const std::vector<Ref<MeshRenderer>>& v) {
        for (const auto& r : v)
            if (r->enabled) return false;
        return true;
    }
};

TEST_F(Biled, TheLastPartOwnsTheHeadlightAndRemovingTheOwnerRestoresTheStockLook) {
    Bike b = bike();
    BiledModif* pertama = part(b, true, true);
    BiledBawaan* k = b.m.root->getComponent<BiledBawaan>();
    ASSERT_NE(k, nullptr) << "the keeper sits on the part manager's object";
    EXPECT_EQ(k->Pemilik(), pertama);
    EXPECT_EQ(b.anim->kiri.cincin, pertama->cincinKiri);
    EXPECT_TRUE(mati(b.cincinKiri) && mati(b.cincinKanan));
    EXPECT_FALSE(b.lensaKiri->enabled || b.alisKiri->enabled || b.alisKanan->enabled || b.glow->enabled);
    BiledModif* kedua = part(b, true, true);
    EXPECT_EQ(k->Pemilik(), kedua);
    EXPECT_EQ(b.anim->kanan.lensa.get(), kedua->lensaKanan.get());
    EXPECT_TRUE(kedua->gameObject().transform().find("Lampu_Utama_Glow")->gameObject().getComponent<MeshRenderer>()
                    ->enabled)
        << "a part's own mesh is never hidden";
    // Removing the first, which no longer owns it, changes nothing.
    destroyImmediate(&pertama->gameObject());
    EXPECT_EQ(k->Pemilik(), kedua);
    EXPECT_EQ(b.anim->kiri.cincin, kedua->cincinKiri);
    EXPECT_FALSE(b.glow->enabled);
    // Removing the owner puts the stock look back.
    destroyImmediate(&kedua->gameObject());
    EXPECT_EQ(k->Pemilik(), nullptr);
    EXPECT_EQ(b.anim->kiri.cincin, b.cincinKiri);
    EXPECT_EQ(b.anim->kanan.lensa.get(), b.lensaKanan.get());
    EXPECT_TRUE(nyala(b.cincinKiri) && nyala(b.cincinKanan));
    EXPECT_TRUE(b.lensaKiri->enabled && b.lensaKanan->enabled && b.alisKiri->enabled && b.alisKanan->enabled &&
                b.glow->enabled);
    // And with an earlier part still fitted, removing the later owner restores the stock look too.
    BiledModif* a = part(b, true, true);
    BiledModif* c = part(b, false, true);
    destroyImmediate(&c->gameObject());
    EXPECT_EQ(k->Pemilik(), nullptr);
    EXPECT_TRUE(nyala(b.cincinKiri) && nyala(b.cincinKanan) && b.glow->enabled);
    EXPECT_EQ(b.anim->kiri.cincin, b.cincinKiri);
    (void)a;
}

TEST_F(Biled, ARightOnlyPartLeavesTheLeftStockRingLitAndAnimated) {
    Bike b = bike();
    b.anim->paksaPola = 14;
    BiledModif* p = part(b, false, true);
    EXPECT_TRUE(nyala(b.cincinKiri) && b.lensaKiri->enabled && b.alisKiri->enabled);
    EXPECT_TRUE(mati(b.cincinKanan));
    EXPECT_FALSE(b.lensaKanan->enabled || b.alisKanan->enabled);
    EXPECT_TRUE(b.glow->enabled) << "both-sides names only when both are replaced";
    EXPECT_EQ(b.anim->kiri.cincin, b.cincinKiri);
    EXPECT_EQ(b.anim->kanan.cincin, p->cincinKanan);
    frames(10, 0.02f);
    EXPECT_TRUE(b.cincinKiri[0]->hasPropertyBlock()) << "the stock left ring is animated";
    EXPECT_TRUE(p->cincinKanan[0]->hasPropertyBlock()) << "the part's right ring is animated";
    EXPECT_FALSE(b.cincinKanan[0]->hasPropertyBlock());
}

TEST_F(Biled, TheLineTakesTheStripsColourWithAFloorOnItsValueAndRunsInOrder) {
    struct Kasus {
        bool strip;
        Color warna;
        Color hasil;
    };
    for (const Kasus& k : {Kasus{false, {}, Color::white()},
                           {true, {0.1f, 0, 0, 1}, {0.25f, 0, 0, 1}},
                           {true, {0, 0, 0.8f, 1}, {0, 0, 0.8f, 1}}}) {
        Motor m = motor("Motor", 9, k.strip);
        m.root->addComponent<MotorModManager>();
        if (m.strip) m.strip->kolongColor = k.warna;
        GameObject* p = GameObject::create("Garis", &m.model->transform());
        auto* g = p->addComponent<BiledGarisAnimator>();
        g->urut = {pasangMesh(*GameObject::create("U", &p->transform()))};
        frames(3, 0.04f);
        const Color c = g->Warna();
        EXPECT_NEAR(c.r, k.hasil.r, 1e-3);
        EXPECT_NEAR(c.g, k.hasil.g, 1e-3);
        EXPECT_NEAR(c.b, k.hasil.b, 1e-3);
        EXPECT_FLOAT_EQ(c.a, 1);
        destroyImmediate(m.root);
    }
    BiledGarisAnimator g;
    // One segment sits at 0 and lights at the start of each cycle.
    g.urut.resize(1);
    EXPECT_FLOAT_EQ(g.TerangUrut(0, 0), 1);
    EXPECT_FLOAT_EQ(g.TerangUrut(0, 1.6f), 1);
    EXPECT_EQ(g.TerangUrut(0, 0.8f), 0);
    // Five segments fill in order; the followers light after the line.
    g.urut.resize(5);
    g.ikut.resize(2);
    const float panjang = 1 + 0.35f + 0.12f * 2 + 0.25f;
    const auto pada = [&](float head) { return head / panjang * 1.6f; };
    EXPECT_GT(g.TerangUrut(1, pada(0.3f)), 0);
    EXPECT_EQ(g.TerangUrut(3, pada(0.3f)), 0) << "not reached yet";
    EXPECT_EQ(g.TerangUrut(0, pada(0.4f)), 0) << "past the tail";
    EXPECT_NEAR(g.TerangIkut(0, pada(1.05f)), 1 - 0.05f / 0.3f, 1e-4);
    EXPECT_NEAR(g.TerangIkut(1, pada(1.22f)), 1 - 0.1f / 0.3f, 1e-4);
    EXPECT_EQ(g.TerangIkut(1, pada(1.05f)), 0);
}

TEST_F(Biled, TheIrisProgrammeCountsAZeroStepAsATenthAndAnEmptyOneLeavesTheScreens) {
    Motor m = motor();
    GameObject* p = GameObject::create("Sharingan", &m.model->transform());
    p->setActive(false);
    auto* s = p->addComponent<BiledSharinganAnimator>();
    MeshRenderer* a = pasangMesh(*GameObject::create("A", &p->transform()));
    MeshRenderer* b = pasangMesh(*GameObject::create("B", &p->transform()));
    s->layarA = a;
    s->layarB = b;
    s->transisi = 0.05f;
    s->urutan = {{2, 0, 1}, {7, 1, 0}};
    p->setActive(true);
    const auto sel = [&](MeshRenderer* r) {
        MaterialPropertyBlock blok;
        r->getPropertyBlock(blok);
        return blok.getVector(BiledSharinganAnimator::BaseMapST);
    };
    frames(2, 0.04f);  // 0.08 s: still the zero step, its next picture fading in
    EXPECT_EQ(sel(a).z, BiledSharinganAnimator::ST(2).z);
    EXPECT_GT(s->_pudar, 0);
    EXPECT_TRUE(b->enabled);
    frames(1, 0.04f);  // 0.12 s: the second step
    EXPECT_EQ(sel(a).z, BiledSharinganAnimator::ST(7).z);
    EXPECT_EQ(sel(a).w, BiledSharinganAnimator::ST(7).w);
    EXPECT_FALSE(b->enabled) << "no fade early in a step";
    // The atlas cells: column k mod 4, rows from the top; out-of-range cells clamp.
    EXPECT_EQ(BiledSharinganAnimator::ST(5).z, 0.25f);
    EXPECT_EQ(BiledSharinganAnimator::ST(5).w, 0.5f);
    EXPECT_EQ(BiledSharinganAnimator::ST(99).w, 0.0f);
    EXPECT_EQ(BiledSharinganAnimator::ST(-3).w, 0.75f);
    EXPECT_EQ(BiledSharinganAnimator::ProgramAwal().size(), 14u);
    float total = 0;
    for (const auto& l : BiledSharinganAnimator::ProgramAwal()) total += l.durasi;
    EXPECT_NEAR(total, 18.2f, 1e-4);
    // Disabled: the screens lose the overrides and get back their rotation.
    p->setActive(false);
    EXPECT_FALSE(a->hasPropertyBlock());
    EXPECT_EQ(a->transform().localRotation(), Quaternion::identity());
    // An empty programme leaves the screens as they are.
    s->urutan.clear();
    p->setActive(true);
    frames(5, 0.04f);
    EXPECT_FALSE(a->hasPropertyBlock());
}

TEST_F(Biled, TheShieldFitHidesItselfWithoutAHeadPartAndRunsTheSignalsInSequence) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    GameObject* mount = GameObject::create("Mount_Kepala Motor", &m.model->transform());
    GameObject* stock = GameObject::create("lampdepan.001", &m.model->transform());
    MeshRenderer* stockMesh = pasangMesh(*stock);
    GameObject* p = GameObject::create("BILED_MIO", &m.model->transform());
    p->setActive(false);
    auto* f = p->addComponent<BiledMioSporty>();
    MeshRenderer* own = pasangMesh(*p);
    for (int i = 0; i < 6; ++i) f->seinKiri.emplace_back(pasangMesh(*GameObject::create("S", &p->transform())));
    f->ikutKepala = true;
    p->setActive(true);
    frames(2, 0.02f);
    EXPECT_FALSE(stockMesh->enabled) << "the stock lamp is hidden";
    EXPECT_TRUE(own->forceRenderingOff) << "no head part: the part is not drawn";
    // A head part arrives: the part shows and takes the head's pose.
    GameObject* kepala = GameObject::create("KEPALA", &mount->transform());
    kepala->transform().setLocalPosition({0, 0.2f, 0.1f});
    pasangMesh(*kepala);
    frames(1, 0.02f);
    EXPECT_FALSE(own->forceRenderingOff);
    EXPECT_NEAR(p->transform().localPosition().y, 0.2f, 1e-5);
    // The signals: white running light while off, then one segment every 0.035 s of the lit half.
    const auto emisi = [](const Ref<MeshRenderer>& r) {
        MaterialPropertyBlock b;
        r->getPropertyBlock(b);
        return b.getColor(BiledMioSporty::EMI);
    };
    EXPECT_NEAR(emisi(f->seinKiri[5]).r, 0.95f * 1.6f, 1e-5);
    m.lampu->ToggleSeinKiri();
    int tunggu = 0;
    while (!m.lampu->SeinKiriNyala() && tunggu++ < 100) frames(1, 0.005f);
    ASSERT_TRUE(m.lampu->SeinKiriNyala());
    frames(1, 0.005f);
    const double mulai = f->_tKiri;
    while (Time::timeAsDouble() - mulai < 0.17) frames(1, 0.005f);
    ASSERT_TRUE(m.lampu->SeinKiriNyala());
    EXPECT_NEAR(emisi(f->seinKiri[4]).r, 5.0f, 1e-5) << "the fifth is lit";
    EXPECT_EQ(emisi(f->seinKiri[5]).r, 0) << "the sixth waits";
    while (Time::timeAsDouble() - mulai < 0.1775) frames(1, 0.005f);
    EXPECT_NEAR(emisi(f->seinKiri[5]).r, 5.0f, 1e-5) << "the sixth at 0.175 s";
    // Disabled: the stock lamp comes back and the part draws again.
    p->setActive(false);
    EXPECT_TRUE(stockMesh->enabled);
    EXPECT_FALSE(own->forceRenderingOff);
}

TEST_F(Biled, TheShieldFitMovesItsSignalsOntoTheShieldAndSwitchedOffObjectsOfAnInactiveBikeStayOff) {
    Motor m = motor();
    m.root->addComponent<MotorModManager>();
    GameObject* tameng = GameObject::create("Body_Tameng", &m.model->transform());
    tameng->transform().setLocalPosition({0, 1, 2});
    GameObject* stock = GameObject::create("lampdepan.001", &m.model->transform());
    pasangMesh(*stock);
    GameObject* p = GameObject::create("BILED_MIO", &m.model->transform());
    p->setActive(false);
    auto* f = p->addComponent<BiledMioSporty>();
    GameObject* sein = GameObject::create("Sein", &p->transform());
    f->seinObjek = {sein};
    f->seinPos = {{0.1f, 0, 0}};
    f->matiinObjek = true;
    p->setActive(true);
    EXPECT_EQ(sein->transform().parent(), &tameng->transform());
    EXPECT_NEAR(sein->transform().localPosition().x, 0.1f, 1e-6);
    EXPECT_FALSE(stock->activeSelf()) << "the stock object itself is switched off";
    // The part is disabled while the whole bike is inactive: the stock object stays off, the signals come home.
    m.root->setActive(false);
    EXPECT_FALSE(stock->activeSelf());
    EXPECT_EQ(sein->transform().parent(), &p->transform());
    // With the bike active, disabling gives the object back.
    m.root->setActive(true);
    stock->setActive(true);
    p->setActive(false);
    p->setActive(true);
    EXPECT_FALSE(stock->activeSelf());
    p->setActive(false);
    EXPECT_TRUE(stock->activeSelf());
}

}  // namespace
}  // namespace zup::game::test

// Flexible hoses: the centre line, the check and its repairs, bend editing,
// meshes along the line, saving through the placement file, picking on screen
// and whole-pipe mode.
#include <cmath>

#include "SelangFixture.h"
#include "game/fitment/SelangLentur.h"
#include "game/ride/BikeNetView.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {
namespace {

using K = SelangLenturKurva;

bool dekatF(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) < eps; }

// --- The centre line ---

TEST(SelangKurva, SegmentsAndSamplesFollowThePointCount) {
    const Vector3 q[7] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {0, 1, 3}, {1, 1, 4}, {1, 0, 5}, {1, 0, 6}};
    struct Kasus {
        int k, sampel;
    };
    // Each segment has 12 samples plus one at the very end: 3 points give 2 x 12 + 1 = 25 and 7
    // give 73. A single point is treated as one segment, hence 13 as for two.
    for (Kasus c : {Kasus{1, 13}, Kasus{2, 13}, Kasus{3, 25}, Kasus{7, 73}}) {
        K::Buffer b;
        K::Bangun(q, c.k, b, Vector3::forward(), Vector3::forward(), Vector3::up());
        EXPECT_EQ(b.n, c.sampel) << c.k;
        EXPECT_FLOAT_EQ(b.kum[0], 0);
        // kum holds the length from the start up to each sample, so its last entry is the whole
        // length.
        EXPECT_FLOAT_EQ(b.panjang, b.kum[static_cast<size_t>(b.n - 1)]);
        for (int j = 0; j < b.n; ++j) {
            EXPECT_NEAR(b.tan[static_cast<size_t>(j)].magnitude(), 1, 1e-4f);
            // Cross-sections are built on the normal, so it has to stay at a right angle to the
            // tangent or the hose would look flattened.
            EXPECT_NEAR(Vector3::dot(b.tan[static_cast<size_t>(j)], b.nor[static_cast<size_t>(j)]), 0, 1e-4f);
        }
    }
    // The line goes through every control point at each twelfth sample.
    K::Buffer b;
    K::Bangun(q, 7, b, Vector3::forward(), Vector3::forward(), Vector3::up());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(dekat(b.pos[static_cast<size_t>(12 * i)], q[i])) << i;
}

TEST(SelangKurva, CoincidentPointsGiveAZeroLengthSegmentSampledAtFractionZero) {
    // The last two points coincide, as they do when a bend is parked on the head. The second
    // segment, samples 12 to 24, then has no length to divide by.
    const Vector3 q[3] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}};
    K::Buffer b;
    K::Bangun(q, 3, b, Vector3::forward(), Vector3::forward(), Vector3::up());
    EXPECT_FLOAT_EQ(K::K(b, 24) - K::K(b, 12), 0);
    for (int j = 12; j <= 24; ++j) EXPECT_TRUE(dekat(b.pos[static_cast<size_t>(j)], q[1])) << j;
    const K::Bingkai f = K::Sampel(b, b.panjang);
    EXPECT_TRUE(dekat(f.p, q[2]));
    // The tangent must stay finite and of unit length even there, or NaN would spread into every
    // vertex placed with this frame.
    EXPECT_TRUE(std::isfinite(f.t.x) && dekatF(f.t.magnitude(), 1));
}

TEST(SelangKurva, NormalsFallBackToAPerpendicularWhenTheUpVectorIsUseless) {
    // A start up along the start tangent takes Tegak's normal.
    const Vector3 q[2] = {{0, 0, 0}, {0, 0, 1}};
    K::Buffer b;
    // The up vector equals the tangent, so nothing is left of it once the part along the tangent
    // is removed.
    K::Bangun(q, 2, b, Vector3::forward(), Vector3::forward(), Vector3::forward());
    EXPECT_TRUE(dekat(b.nor[0], K::Tegak(Vector3::forward())));
    EXPECT_TRUE(dekat(K::Tegak(Vector3::forward()), Vector3::up()));
    // A tangent near vertical takes world right as the reference: the normal lies along x.
    const Vector3 naik = K::Tegak(Vector3{0, 1, 0});
    EXPECT_NEAR(std::fabs(naik.x), 1, 1e-5f);
    EXPECT_NEAR(Vector3::dot(naik, Vector3::up()), 0, 1e-6f);
    // The fallback comes back just as given, without being normalised, so a caller has to pass one
    // that it can use.
    EXPECT_TRUE(dekat(K::Norm({0, 0, 0}, {1, 2, 3}), {1, 2, 3}));
    // A NaN does not compare as small, so a length test alone could let it through; this checks
    // that it also takes the fallback.
    EXPECT_TRUE(dekat(K::Norm({NAN, 0, 0}, {0, 1, 0}), {0, 1, 0}));
}

TEST(SelangKurva, SamplingOutsideTheLineGivesItsEnds) {
    const Vector3 q[3] = {{0, 0, 0}, {0, 0.5f, 1}, {0, 0, 2}};
    K::Buffer b;
    K::Bangun(q, 3, b, Vector3::forward(), Vector3::forward(), Vector3::up());
    // Distances are clamped to the line, so a negative one gives the start and one past the length
    // gives the end.
    EXPECT_TRUE(dekat(K::Sampel(b, -5).p, q[0]));
    EXPECT_TRUE(dekat(K::Sampel(b, b.panjang + 5).p, q[2]));
    EXPECT_TRUE(dekat(K::Sampel(b, b.panjang / 2).p, K::Sampel(b, b.panjang / 2).p));
}

// --- A hose on the test bike ---


TEST_F(SelangTest, IncompleteDataWarnsOnceAndKeepsTheAuthoredMesh) {
    for (int kasus = 0; kasus < 2; ++kasus) {
        // The capture begins before the hose is built, so that a warning given on waking is
        // counted as well.
        LogCapture log;
        Rancangan r;
        r.nama = "Rusak" + std::to_string(kasus);
        r.mesh = true;
        if (kasus == 0) r.jumlahTitik = 6;
        else r.kosong = true;
        SelangLentur* s = buat(r);
        // Several frames pass to show that the warning is not repeated with each later check.
        frames(5);
        EXPECT_FALSE(s->Siap());
        EXPECT_EQ(s->gameObject().getComponent<MeshFilter>()->sharedMesh, asli);
        int n = 0;
        for (const auto& l : log.lines())
            if (l.text.find("[SelangLentur] '" + r.nama + "' datanya ga lengkap \xE2\x86\x92 selang bawaan (statis). "
                               "Jalanin Tools \xE2\x86\x92 ZUP \xE2\x86\x92 Selang Lentur \xE2\x80\x94 Pasang di Radiator.") !=
                std::string::npos)
                ++n;
        EXPECT_EQ(n, 1) << kasus;
    }
}

TEST_F(SelangTest, CountsStayZeroUntilTheFirstCheckAndTheDefaultShowsTheAuthoredMesh) {
    Rancangan r;
    r.mesh = true;
    SelangLentur* s = buat(r);
    EXPECT_TRUE(s->Siap());
    // The hose is ready as soon as it wakes, but its bends are counted only by a check. Code that
    // reads the counts earlier gets zero.
    EXPECT_EQ(s->JumlahLekuk(), 0);
    EXPECT_EQ(s->JumlahRuas(), 0);
    cek(s);
    EXPECT_EQ(s->JumlahLekuk(), 3);
    // Three bends with the base and the head make five points, and so four segments.
    EXPECT_EQ(s->JumlahRuas(), 4);
    EXPECT_TRUE(s->MasihBawaan());
    EXPECT_FALSE(s->Dinamis());
    EXPECT_EQ(s->mfSelang->sharedMesh, asli) << "the default hose looks exactly as authored";
    EXPECT_FLOAT_EQ(s->PanjangSekarang(), 0.4f);
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*s->PartTitik(1)), "Selang Uji \xC2\xB7 Lekuk 1");
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*s->PartTitik(0)), "Selang Uji \xC2\xB7 Pangkal (cuma putar)");
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*s->PartTitik(6)), "Selang Uji \xC2\xB7 Kepala");
    // A part that is not a point of a hose gets an empty name.
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*kiri), "");
}

// Each block breaks one rule by writing straight to a point's transform, as a drag in the editor
// could, and the next check must put it right. The steps build on each other, so their order
// matters.
TEST_F(SelangTest, TheCheckRepairsWhatTheRulesForbidOnTheOwnersBike) {
    SelangLentur* s = buat({});
    cek(s);
    // A point three limits away comes back onto the limit, in its direction.
    const Vector3 asal = s->posBawaan[2];
    // The limit is 0.05, so the point is put 0.15 m above its default and must come back to 0.05 m
    // above it.
    t(s, 2).setLocalPosition(asal + Vector3{0, 3 * s->batasJarak, 0});
    cek(s);
    EXPECT_TRUE(dekat(t(s, 2).localPosition(), asal + Vector3{0, s->batasJarak, 0}));
    // An ordinary hose's base snaps back but keeps its turn.
    const Quaternion putar = Quaternion::euler(0, 20, 0) * s->rotBawaan[0];
    t(s, 0).setLocalPositionAndRotation(s->posBawaan[0] + Vector3{0.01f, 0, 0}, putar);
    cek(s);
    EXPECT_TRUE(dekat(t(s, 0).localPosition(), s->posBawaan[0]));
    // The plain dot product is used without an absolute value: the turn must come back with the
    // same sign, so the stored rotation was not rewritten.
    EXPECT_NEAR(Quaternion::dot(t(s, 0).localRotation(), putar), 1, 1e-6f);
    // A rotation that is no rotation in the head gives the default one (the transform keeps a
    // non-finite one as it is; a zero one it makes the identity itself).
    t(s, 6).setLocalRotation({NAN, 0, 0, 1});
    cek(s);
    EXPECT_NEAR(std::fabs(Quaternion::dot(t(s, 6).localRotation(), s->rotBawaan[6])), 1, 1e-6f);
    // Bend 2 turned over with bends 1..3 on: bend 3 moves into slot 2, slot 3 parks at the head.
    const Vector3 lekuk3 = t(s, 3).localPosition();
    t(s, 2).setLocalRotation(SelangLentur::ROT_MATI);
    cek(s);
    EXPECT_EQ(s->JumlahLekuk(), 2);
    EXPECT_TRUE(dekat(t(s, 2).localPosition(), lekuk3));
    EXPECT_TRUE(dekat(t(s, 3).localPosition(), t(s, 6).localPosition()));
    // A bend is on while its up axis does not point downwards; that sign is what the check reads.
    EXPECT_GE((t(s, 2).localRotation() * Vector3::up()).y, 0);
    EXPECT_LT((t(s, 3).localRotation() * Vector3::up()).y, 0);
    // Every bend off leaves bend 1 on.
    for (int i = 1; i <= 5; ++i) t(s, i).setLocalRotation(SelangLentur::ROT_MATI);
    cek(s);
    EXPECT_EQ(s->JumlahLekuk(), 1);
    EXPECT_TRUE(s->TitikNyala(1));
    EXPECT_GE((t(s, 1).localRotation() * Vector3::up()).y, 0);
}

TEST_F(SelangTest, ScalingOnePointSetsOneThicknessWithinItsLimits) {
    // A part with locked thickness goes back to 1, while an ordinary hose is cut from 3 to its
    // upper limit of 2.
    for (bool kunci : {false, true}) {
        Rancangan r;
        r.nama = kunci ? "Pipa" : "Selang";
        r.pipa = kunci;
        SelangLentur* s = buat(r);
        cek(s);
        t(s, 4).setLocalScale({3, 3, 3});
        cek(s);
        const float w = kunci ? 1.0f : 2.0f;
        // Only point 4 was scaled, yet all seven must carry the result, since a hose has a single
        // thickness.
        for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(t(s, i).localScale().y, w) << kunci << " " << i;
        EXPECT_FLOAT_EQ(s->Tebal(), w);
    }
}

// A network view owned by another player, which makes the local hose a copy that may not be
// written. The send methods are empty because nothing sent is looked at.
struct ViewLain : BikeNetView {
    int viewId() const override { return 9; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

TEST_F(SelangTest, ARemoteCopyDrawsThroughReceivedPointsAndWritesNothingBack) {
    ViewLain view;
    // Installed before the hose is built and answers with this view for any object.
    BikeNetView::setLookup([&](const GameObject&) -> BikeNetView* { return &view; });
    SelangLentur* s = buat({});
    EXPECT_FALSE(s->BolehTulis());
    cek(s);
    // Bends 1 and 3 on with a gap, and a point beyond the limit.
    t(s, 2).setLocalRotation(SelangLentur::ROT_MATI);
    const Vector3 jauh = s->posBawaan[3] + Vector3{0, 1, 0};
    t(s, 3).setLocalPosition(jauh);
    cek(s);
    EXPECT_EQ(s->JumlahLekuk(), 2);
    EXPECT_EQ(s->PosisiDiKurva(1), 1);
    // Places on the line count only the bends that are on: base 0, bend 1 at 1, bend 3 at 2. The
    // bend that is off has no place and gives -1.
    EXPECT_EQ(s->PosisiDiKurva(3), 2);
    EXPECT_EQ(s->PosisiDiKurva(2), -1);
    EXPECT_TRUE(dekat(t(s, 3).localPosition(), jauh)) << "nothing rewritten";
    // The received point is 1 m out. Drawing uses a clamped position worked out on the side, 0.05
    // m from the default, so the transform keeps the received value.
    EXPECT_TRUE(dekat(s->PosisiEfektif(3), s->posBawaan[3] + Vector3{0, s->batasJarak, 0})) << "shown clamped";
    EXPECT_TRUE(s->Dinamis());
}

TEST_F(SelangTest, AddingAndRemovingBendsKeepsTheSelectionWhereThePlayerExpectsIt) {
    // A wide limit: the bends move into slots whose own defaults lie elsewhere.
    Rancangan r;
    // With the usual 5 cm the check would pull the moved bends back towards the defaults of their
    // new slots, and the positions compared below would not match.
    r.batas = 0.5f;
    SelangLentur* s = buat(r);
    cek(s);
    // With the head selected the last segment is split and the new bend selected.
    s->BangunKurva();
    // Five points put the control points at samples 0, 12, 24, 36 and 48, so 36 is bend 3 and 48
    // the head. The new bend goes halfway between them by length.
    const float k36 = K::K(s->Kurva(), 36), k48 = K::K(s->Kurva(), 48);
    const Vector3 tengah = K::Sampel(s->Kurva(), (k36 + k48) / 2).p;
    FitmentPart* baru = s->TambahLekuk(6);
    EXPECT_EQ(baru, s->PartTitik(4));
    EXPECT_EQ(s->JumlahLekuk(), 4);
    EXPECT_TRUE(dekat(t(s, 4).localPosition(), tengah));
    // Back to three bends, so that the next step starts from the default again.
    s->ResetBentuk();
    // With bend 1 selected the new bend goes between bends 1 and 2.
    const Vector3 lekuk2 = t(s, 2).localPosition();
    // The argument is the selected point. The new bend takes slot 2 and the old bend 2 moves up to
    // slot 3.
    EXPECT_EQ(s->TambahLekuk(1), s->PartTitik(2));
    EXPECT_TRUE(dekat(t(s, 3).localPosition(), lekuk2));
    s->ResetBentuk();
    // Removing with the base selected drops the last bend and keeps the base.
    EXPECT_EQ(s->KurangiLekuk(0), s->PartTitik(0));
    EXPECT_EQ(s->JumlahLekuk(), 2);
    s->ResetBentuk();
    // Removing bend 2 of 3 selects the former bend 3, now in slot 2.
    const Vector3 lekuk3 = t(s, 3).localPosition();
    // The returned point has the same index as the removed one but now stands for the next bend,
    // so the selection moves on along the hose.
    EXPECT_EQ(s->KurangiLekuk(2), s->PartTitik(2));
    EXPECT_TRUE(dekat(t(s, 2).localPosition(), lekuk3));
    // One bend always stays; five is the most.
    s->KurangiLekuk(1);
    EXPECT_EQ(s->JumlahLekuk(), 1);
    // A refusal returns null and leaves the count alone. The same happens below when a sixth bend
    // is asked for.
    EXPECT_EQ(s->KurangiLekuk(1), nullptr);
    s->ResetBentuk();
    s->TambahLekuk(6);
    s->TambahLekuk(6);
    EXPECT_EQ(s->JumlahLekuk(), 5);
    EXPECT_EQ(s->TambahLekuk(6), nullptr);
    s->ResetBentuk();
    EXPECT_TRUE(s->MasihBawaan());
}

TEST_F(SelangTest, ABentHoseSavesAllSevenPointsThenOnceMoreAfterAResetThenNone) {
    SelangLentur* s = buat({});
    frames(2);
    // Repeats the saving steps: SebelumSimpan has to run on the markers before Kumpul gathers
    // them, since it decides whether the hose's points are written. Returns how many of them were.
    auto simpan = [&] {
        std::vector<FitmentPart*> parts = motor->getComponentsInChildren<FitmentPart>(true);
        SelangLentur::SebelumSimpan(parts);
        int n = 0;
        // rfind with start 0 tests whether the id begins with the prefix.
        for (const PartData& p : FitmentData::Kumpul(*motor).parts)
            if (p.id.rfind("Selang_T", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(simpan(), 0);
    t(s, 2).setLocalPosition(t(s, 2).localPosition() + Vector3{0, 0.02f, 0});
    frames(5);
    // Only one bend was moved, but all seven points are written, so the saved shape is complete.
    EXPECT_EQ(simpan(), 7);
    s->ResetBentuk();
    EXPECT_EQ(simpan(), 7) << "the default shape is written once more";
    EXPECT_EQ(simpan(), 0);
}

TEST_F(SelangTest, HandlesShowForAHoseSpawnedAfterTheEditorCollectedItsParts) {
    // The editor is opened before the hose exists, so the hose is not among the parts it collected
    // at opening.
    fm->ToggleFitmentMode(true);
    frames(2);
    SelangLentur* s = buat({});
    frames(2);
    EXPECT_TRUE(s->PeganganNyala());
    auto* r = s->titik[1]->getComponent<MeshRenderer>();
    EXPECT_TRUE(r->enabled);
    // Three bends are on by default, which leaves slot 4 off.
    EXPECT_FALSE(s->titik[4]->getComponent<MeshRenderer>()->enabled) << "an off bend shows no handle";
    fm->ToggleFitmentMode(false);
    frames(2);
    EXPECT_FALSE(s->PeganganNyala());
    EXPECT_FALSE(r->enabled);
}

TEST_F(SelangTest, TheSelectedHandleWearsARingCopyAndThePanelIsMadeSureOfAtOpening) {
    int panel = 0;
    // Counts the calls: one when the editor opens and a second when it closes.
    SelangLentur::pastikanPanel = [&](bool) { ++panel; };
    // Has to exist before the hose, which searches for it by name on waking.
    GameObject* body = GameObject::create("Body", &motor->transform());
    fm->ToggleFitmentMode(true);
    EXPECT_EQ(panel, 1);
    frames(1);
    // Woken after the editor opened, the hose finds its see-through body by name and shows its handles.
    Rancangan r;
    r.badan = "Body";
    SelangLentur* baru = buat(r);
    EXPECT_EQ(baru->badanTembus.get(), body);
    frames(2);
    ASSERT_TRUE(baru->PeganganNyala());
    fm->SelectPart(baru->PartTitik(1));
    frames(1);
    auto* mr = baru->titik[1]->getComponent<MeshRenderer>();
    ASSERT_TRUE(mr->sharedMaterial());
    // The ring is set on a copy. All handles share bahanPegangan, so setting it there would put a
    // ring on each of them.
    EXPECT_NE(mr->sharedMaterial(), baru->bahanPegangan);
    EXPECT_EQ(mr->sharedMaterial()->getFloat(SelangLentur::CincinID), 1.0f);
    EXPECT_EQ(baru->titik[2]->getComponent<MeshRenderer>()->sharedMaterial(), baru->bahanPegangan);
    fm->ClearSelection();
    frames(1);
    EXPECT_EQ(mr->sharedMaterial(), baru->bahanPegangan) << "the ring goes with the selection";
    // A material without the ring property is used as it is.
    auto polos = std::make_shared<Material>();
    // Without the property there is nothing to set, so the same material comes back and no copy is
    // made.
    EXPECT_EQ(SelangLentur::BahanCincin(polos, false), polos);
    fm->ToggleFitmentMode(false);
    EXPECT_EQ(panel, 2);
    SelangLentur::pastikanPanel = nullptr;
}

// --- Meshes ---

TEST_F(SelangTest, BendingPlacesLayerVerticesAlongTheLineAndThicknessScalesOnlyTheCrossSection) {
    auto b = std::make_shared<SelangLenturBentuk>();
    // Before the base, in the middle, beyond the head.
    b->selang = lapis({-0.2f, 0.5f, 1.2f}, {{0.01f, 0, -0.03f}, {0.01f, 0.02f, 0}, {0, 0.01f, 0.03f}});
    Rancangan r;
    r.mesh = true;
    r.bentuk = b;
    SelangLentur* s = buat(r);
    cek(s);
    EXPECT_EQ(s->mfSelang->sharedMesh, asli);
    t(s, 2).setLocalPosition(t(s, 2).localPosition() + Vector3{0, 0.03f, 0});
    cek(s);
    ASSERT_TRUE(s->Dinamis());
    const auto& m = s->mfSelang->sharedMesh;
    ASSERT_NE(m, asli);
    EXPECT_EQ(m->name(), "Selang_Lentur");
    ASSERT_EQ(m->vertexCount(), 3);
    const K::Bingkai awal = s->SampelR(0), akhir = s->SampelR(s->Kurva().panjang);
    // The first vertex sits 0.01 along the normal and 0.03 back from the base, with no binormal
    // part.
    EXPECT_TRUE(dekat(m->vertices()[0], awal.p + awal.n * 0.01f + awal.t * -0.03f));
    EXPECT_TRUE(dekat(m->vertices()[2], akhir.p + akhir.b * 0.01f + akhir.t * 0.03f));
    // Copied by value, because the next check rewrites the vertices in place.
    const Vector3 sebelum = m->vertices()[1];
    // PetaS turns the fraction into a distance along the bent line, which is no longer as long as
    // the default one.
    const K::Bingkai tengah = s->SampelR(s->PetaS(0.5f));
    // Thickness 2 doubles the cross-section offsets, not those along the line.
    for (int i = 0; i < 7; ++i) t(s, i).setLocalScale({2, 2, 2});
    cek(s);
    // The normal part doubles from 0.01 to 0.02 and the part along the tangent stays at -0.03, so
    // a thicker hose does not get longer.
    EXPECT_TRUE(dekat(m->vertices()[0], awal.p + awal.n * 0.02f + awal.t * -0.03f));
    // This vertex has no offset along the tangent, so its whole distance from the centre line
    // doubles.
    EXPECT_TRUE(dekat(m->vertices()[1], tengah.p + (sebelum - tengah.p) * 2));
    EXPECT_EQ(s->mfSelang->sharedMesh, m) << "the bent mesh is reused";
    s->ResetBentuk();
    EXPECT_EQ(s->mfSelang->sharedMesh, asli);
}

TEST_F(SelangTest, WithoutAMainLayerTheHoseBendsAPlainTube) {
    // No layer data is given, so there is nothing to carry the authored mesh along the line.
    Rancangan r;
    r.mesh = true;
    SelangLentur* s = buat(r);
    cek(s);
    t(s, 1).setLocalPosition(t(s, 1).localPosition() + Vector3{0.02f, 0, 0});
    cek(s);
    const auto& m = s->mfSelang->sharedMesh;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "Selang_Tabung");
    EXPECT_EQ(m->vertexCount(), 220);
    // Three indices to a triangle, so 380 triangles.
    EXPECT_EQ(m->indices(0).size(), 1140u);
}

// Both hoses name the same filter as a sleeve, and each moves only its own vertices. They must
// therefore share one bent copy: with two copies, the later would hide the other hose's bend.
TEST_F(SelangTest, TwoHosesOnOneSharedMeshBendApartAndTheLastOneFreesTheCopy) {
    GameObject* radiator = GameObject::create("Radiator", &motor->transform());
    radiator->transform().setLocalPosition({0, 1, 0});
    auto* mf = radiator->addComponent<MeshFilter>();
    auto bersama = std::make_shared<Mesh>("Radiator");
    bersama->setVertices({{0, 0, 0.1f}, {0, 0, -0.1f}, {0.1f, 0, 0.1f}, {0.1f, 0, -0.1f}});
    bersama->setTriangles({0, 1, 2, 1, 3, 2});
    mf->sharedMesh = bersama;
    const std::vector<Vector3> dasar = bersama->vertices();
    auto lapisan = [&](int a, int b) {
        auto l = lapis({0.25f, 0.75f}, {{0, 0, 0}, {0, 0, 0}});
        // Ties the two layer entries to these vertices of the shared mesh: 0 and 1 for hose A, 2
        // and 3 for hose B.
        l.idx = {a, b};
        // The authored positions of all four vertices are kept, so those of a hose at its default
        // shape can be put back.
        l.dasarV = dasar;
        l.dasarN.assign(4, Vector3::up());
        // The texture coordinates and triangles cover the whole mesh, not just the two vertices of
        // this layer, so they replace what lapis filled in.
        l.uv.assign(4, Vector2{});
        l.segitiga = {0, 1, 2, 1, 3, 2};
        l.subJumlah = {6};
        auto bt = std::make_shared<SelangLenturBentuk>();
        bt->sarung.push_back(std::move(l));
        return bt;
    };
    Rancangan ra, rb;
    ra.nama = "SelangA";
    ra.bentuk = lapisan(0, 1);
    ra.sarung = {mf};
    rb.nama = "SelangB";
    rb.bentuk = lapisan(2, 3);
    rb.sarung = {mf};
    SelangLentur* a = buat(ra);
    SelangLentur* b = buat(rb);
    cek(a);
    cek(b);
    // One entry serves both hoses, and it exists before either of them is bent.
    ASSERT_EQ(SelangLentur::DaftarMesh().size(), 1u);
    EXPECT_EQ(mf->sharedMesh, bersama);
    t(a, 2).setLocalPosition(t(a, 2).localPosition() + Vector3{0, 0.03f, 0});
    cek(a);
    // Holds the bent copy itself, so that later steps can tell whether the filter still shows it.
    const auto dinamis = mf->sharedMesh;
    ASSERT_NE(dinamis, bersama);
    EXPECT_EQ(dinamis->name(), "Radiator_Lentur");
    EXPECT_FALSE(dekat(dinamis->vertices()[0], dasar[0])) << "A's vertices follow A's line";
    EXPECT_TRUE(dekat(dinamis->vertices()[2], dasar[2]) && dekat(dinamis->vertices()[3], dasar[3])) << "B's stay";
    t(b, 2).setLocalPosition(t(b, 2).localPosition() + Vector3{0, -0.03f, 0});
    cek(b);
    EXPECT_FALSE(dekat(mf->sharedMesh->vertices()[2], dasar[2]));
    a->ResetBentuk();
    EXPECT_EQ(mf->sharedMesh, dinamis) << "B is still bent";
    // A's vertices go back to their authored places within the bent copy, which has to stay in use
    // for B.
    EXPECT_TRUE(dekat(dinamis->vertices()[0], dasar[0]));
    b->ResetBentuk();
    EXPECT_EQ(mf->sharedMesh, bersama) << "both back at default show it authored";
    // destroyImmediate takes effect at once, so the list can be checked without running a frame.
    destroyImmediate(&a->gameObject());
    EXPECT_EQ(SelangLentur::DaftarMesh().size(), 1u);
    destroyImmediate(&b->gameObject());
    EXPECT_TRUE(SelangLentur::DaftarMesh().empty()) << "the last hose frees the shared copy";
    EXPECT_EQ(mf->sharedMesh, bersama);
}

TEST_F(SelangTest, ASleeveListShorterThanItsFiltersWarnsOnceAndLeavesThoseSleeves) {
    GameObject* klem = GameObject::create("Klem", &motor->transform());
    auto* f = klem->addComponent<MeshFilter>();
    auto m = MeshPrimitives::cube();
    f->sharedMesh = m;
    // The shape has no sleeve layers while the hose has one sleeve filter, so entry 0 of the
    // filters has no data.
    auto bt = std::make_shared<SelangLenturBentuk>();
    Rancangan r;
    r.bentuk = bt;
    r.sarung = {f};
    SelangLentur* s = buat(r);
    LogCapture log;
    cek(s);
    // Two different bends make the meshes be worked out twice, so a warning given on each pass
    // would be counted twice.
    for (float dy : {0.01f, 0.02f}) {
        t(s, 2).setLocalPosition(s->posBawaan[2] + Vector3{0, dy, 0});
        cek(s);
    }
    int n = 0;
    for (const auto& l : log.lines())
        if (l.text.find("[SelangLentur] data sarung 0 di 'Selang' ga sah \xE2\x86\x92 sarung tetep bentuk bawaan.") !=
            std::string::npos)
            ++n;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(f->sharedMesh, m);
}

// --- Picking and whole-pipe mode ---

TEST_F(SelangTest, HandlePicksUseTheScreenRadiusAndPreferTheNearerOnATie) {
    Rancangan jauh;
    jauh.nama = "Jauh";
    jauh.pos = {-1, 1, 0};
    SelangLentur* s = buat({});
    SelangLentur* b = buat(jauh);
    fm->ToggleFitmentMode(true);
    frames(2);
    ASSERT_TRUE(s->PeganganNyala() && b->PeganganNyala());
    // The camera takes over its scene pose first; otherwise points would be projected with an old
    // one.
    kamera->syncFromScene();
    const Vector3 w = s->PartTitik(2)->transform().position();
    const Vector2 p = layar(w);
    const SelangLentur::Bola bola = SelangLentur::CariBola(*kamera, p.x, p.y);
    // Both hoses' middle bends lie under the tap at nearly one score: the nearer wins.
    EXPECT_EQ(bola.part, s->PartTitik(2));
    ASSERT_GT(bola.jariLayar, 0);
    // The pick radius is 4.5 % of the screen height but at least 28 pixels: a height of 1000 gives
    // 45, and one of 600 would give 27 and is raised to 28.
    const float R0 = std::max(0.045f * static_cast<float>(kamera->pixelHeight()), 28.0f);
    // Off the sphere but within the pick radius: found, not on it.
    const float d = 1.3f * bola.jariLayar + 4;
    ASSERT_LT(d, R0);
    // Starts as true, so the false expected below must have been written by the call.
    bool kena = true;
    float jarak = 0;
    EXPECT_EQ(SelangLentur::CariTitikDiLayar(*kamera, p.x, p.y + d, kena, jarak), s->PartTitik(2));
    EXPECT_FALSE(kena);
    // The distance is measured to the near side of the handle, 0.017 short of its centre.
    EXPECT_NEAR(jarak, (kamera->transform().position() - w).magnitude() - 0.017f, 1e-3f);
    // Beyond it nothing.
    EXPECT_EQ(SelangLentur::CariTitikDiLayar(*kamera, p.x, p.y + R0 + 60, kena, jarak), nullptr);
    // A miss gives the largest float, so a caller comparing distances will prefer any real hit.
    EXPECT_EQ(jarak, std::numeric_limits<float>::max());
    fm->ToggleFitmentMode(false);
}

TEST_F(SelangTest, ATapOnTheBodyPicksTheNearerBendAlongTheLine) {
    SelangLentur* s = buat({});
    fm->ToggleFitmentMode(true);
    frames(2);
    s->BangunKurva();
    const K::Buffer& k = s->Kurva();
    for (float f : {0.3f, 0.7f}) {
        // A point between bend 1 at sample 12 and bend 2 at sample 24. At 0.3 of the way bend 1 is
        // nearer, at 0.7 bend 2.
        const float jarak = K::K(k, 12) + f * (K::K(k, 24) - K::K(k, 12));
        // The curve is in the hose's own space, so the point goes to world space before it is
        // projected.
        const Vector2 p = layar(s->transform().transformPoint(K::Sampel(k, jarak).p));
        float d = 0;
        bool tepat = false;
        FitmentPart* hasil = SelangLentur::CariBadanDiLayar(*kamera, p.x, p.y, d, tepat);
        EXPECT_EQ(hasil, s->PartTitik(f < 0.5f ? 1 : 2)) << f;
        EXPECT_TRUE(tepat);
    }
    float d = 0;
    bool tepat = true;
    EXPECT_EQ(SelangLentur::CariBadanDiLayar(*kamera, 5, 5, d, tepat), nullptr);
    EXPECT_FALSE(tepat);
    fm->ToggleFitmentMode(false);
}

TEST_F(SelangTest, WholePipeModeMovesThePipeAsOnePart) {
    GameObject* socket = GameObject::create("SocketSilencer");
    Rancangan r;
    r.nama = "Pipa";
    r.pipa = true;
    r.ikut = {socket};
    // The silencer socket lies under the pipe; its part is its own.
    SelangLentur* s = nullptr;
    {
        s = buat(r);
        // Keeps the local pose, so the socket sits at the pipe's origin. It becomes a child only
        // after the hose has woken.
        socket->transform().setParent(&s->transform(), false);
    }
    auto* silencer = GameObject::create("Silencer", &socket->transform())->addComponent<FitmentPart>();
    ASSERT_TRUE(s->PartAkar());
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*s->PartAkar()), "Selang Uji \xC2\xB7 1 PIPA");
    EXPECT_EQ(SelangLenturTitik::NamaTampil(*s->PartTitik(0)), "Selang Uji \xC2\xB7 Leher mesin");
    // The mode is a stored preference, so it is set here and not assumed, and it is turned off
    // again at the end so that later tests do not start in it.
    SelangLentur::AturModeUtuh(false);
    fm->ToggleFitmentMode(true);
    frames(2);
    // Bend mode: the points are picked and selected, the root is left out of select-all.
    EXPECT_EQ(SelangLentur::KeUtuh(s->PartTitik(2)), s->PartTitik(2));
    // Each mode leaves out of select-all what the other one moves. Selecting the root together
    // with its points would move the points twice.
    EXPECT_TRUE(SelangLentur::LewatiPilihSemua(s->PartAkar()));
    EXPECT_FALSE(SelangLentur::LewatiPilihSemua(s->PartTitik(2)));
    EXPECT_TRUE(s->titik[2]->getComponent<MeshRenderer>()->enabled);
    SelangLentur::AturModeUtuh(true);
    EXPECT_EQ(PreferenceStore::shared().getInt(SelangLentur::KUNCI_MODE_UTUH), 1) << "written at once";
    EXPECT_TRUE(s->PipaUtuh());
    EXPECT_FALSE(s->titik[2]->getComponent<MeshRenderer>()->enabled) << "no handles in whole-pipe mode";
    EXPECT_EQ(SelangLentur::KeUtuh(s->PartTitik(2)), s->PartAkar());
    // The silencer is below the pipe in the hierarchy but is a separate part, so a tap on it must
    // not turn into a tap on the pipe.
    EXPECT_EQ(SelangLentur::KeUtuh(silencer), silencer) << "a part under a head follower is itself";
    EXPECT_TRUE(SelangLentur::LewatiPilihSemua(s->PartTitik(2)));
    EXPECT_FALSE(SelangLentur::LewatiPilihSemua(s->PartAkar()));
    EXPECT_TRUE(SelangLentur::BagianPipaUtuh(s->transform(), s->transform()));
    EXPECT_FALSE(SelangLentur::BagianPipaUtuh(silencer->transform(), s->transform()));
    EXPECT_FALSE(SelangLentur::BagianPipaUtuh(s->titik[2]->transform(), s->transform()));
    Vector2 p = layar(s->PartTitik(2)->transform().position());
    EXPECT_EQ(SelangLentur::CariTitikDiLayar(*kamera, p.x, p.y), nullptr) << "no handle is picked";
    float d = 0;
    bool tepat = false;
    // The point under the tap is the same as before: with the handles out of play the body takes
    // it and gives the root, not a bend.
    EXPECT_EQ(SelangLentur::CariBadanDiLayar(*kamera, p.x, p.y, d, tepat), s->PartAkar());
    // Select-all in whole-pipe mode takes the root and not its pieces.
    fm->SelectAllParts();
    const auto pilih = fm->PartTerpilih();
    EXPECT_NE(std::find(pilih.begin(), pilih.end(), s->PartAkar()), pilih.end());
    EXPECT_EQ(std::find(pilih.begin(), pilih.end(), s->PartTitik(2)), pilih.end());
    SelangLentur::AturModeUtuh(false);
    fm->ToggleFitmentMode(false);
}

TEST_F(SelangTest, AHeadFollowerRidesTheBentHeadAndGoesBackAtTheDefaultShape) {
    // The silencer socket sits 5 cm beyond the head along the pipe, under the bike, not the pipe.
    GameObject* socket = GameObject::create("SocketSilencer", &motor->transform());
    // The head lies at z = -0.2 from the hose's origin, so -0.25 is 5 cm further on.
    socket->transform().setLocalPosition(Vector3{0, 1, 0} + Vector3{0, 0, -0.25f});
    Rancangan r;
    r.pipa = true;
    r.ikut = {socket};
    SelangLentur* s = buat(r);
    cek(s);
    // Taken after the first check, while the hose has its default shape; the reset has to bring
    // the socket back here.
    const Vector3 asal = socket->transform().localPosition();
    t(s, 6).setLocalPosition(s->posBawaan[6] + Vector3{0, 0.03f, 0});
    cek(s);
    ASSERT_TRUE(s->Dinamis());
    // The socket keeps its place relative to the head's frame: 5 cm on along the end tangent.
    const K::Bingkai akhir = s->SampelR(s->Kurva().panjang);
    // The socket is a child of the bike and not of the pipe, so the two are compared in world
    // space.
    const Vector3 mau = s->transform().transformPoint(akhir.p + akhir.t * 0.05f);
    EXPECT_TRUE(dekat(socket->transform().position(), mau, 1e-3f));
    s->ResetBentuk();
    EXPECT_TRUE(dekat(socket->transform().localPosition(), asal));
}

TEST_F(SelangTest, APipeWithHeadRollSpreadsTheHeadsTurnAlongItsLength) {
    Rancangan r;
    r.pipa = true;
    SelangLentur* s = buat(r);
    s->rollIkutKepala = true;
    cek(s);
    s->BangunKurva();
    EXPECT_FLOAT_EQ(s->Roll(), 0) << "the default pipe is reproduced exactly";
    // Turns the head 30 degrees about its own forward axis, which twists the pipe without changing
    // the course of its line.
    t(s, 6).setLocalRotation(s->rotBawaan[6] * Quaternion::angleAxis(30, Vector3::forward()));
    cek(s);
    s->BangunKurva();
    EXPECT_NEAR(std::fabs(s->Roll()), 30, 0.05f);
    const float L = s->Kurva().panjang;
    // The plain sample leaves the roll out and SampelR adds it. Halfway along the pipe half of the
    // head's 30 degrees must show, which is 15.
    const K::Bingkai polos = K::Sampel(s->Kurva(), L / 2), putar = s->SampelR(L / 2);
    // Rounding can bring the dot product just above 1, where acos gives NaN, hence the clamp.
    const float sudut = std::acos(std::clamp(Vector3::dot(polos.n, putar.n), -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(sudut, 15, 0.05f);
}

}  // namespace
}  // namespace zup::game::test

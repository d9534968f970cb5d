// The seat shaping on a bike: the deformation's rules on small seats, and the component's
// targets, borrowed seats, hidden parts and skin.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../support/GameTestRoot.h"
#include "SeatMeshes.h"
#include "game/catalogue/MotorModManager.h"
#include "game/paint/LiveryPart.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/JokPapasSimpan.h"
#include "game/seat/SumberJok.h"
#include "platform/anim/MeshAsset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;

namespace {

// Shapes small seat meshes through the bike's component and checks the resulting vertices,
// renderers, materials and hidden parts. A test builds the bike with motor(), hangs a seat under
// its slot with jok(), lets Segarkan find the targets and hands a record to Terapkan; some save
// the record first and let Segarkan pick it up. motor() must come first because jok() uses the
// manager it stored. The mesh must be finished before jok(), which derives the key from it and
// copies it as the source of the shaping.
class BentukTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::startGameTest("seat-bentuk");
        Resources::reset();
        // These caches are static and go by mesh key. awan(0.6) and awan(0.4) share the key
        // Awan_99_1000_1000_1000, since the middle height changes neither count nor bounds, so
        // without the reset a test could shape the seat of the one before.
        SumberJok::LupakanCache();
        JokPapasLantai::LupakanCache();
        JokPapasKatalog::Lupakan();
        JokPapasKait::reset();
        test::playEmptyScene();
        for (const auto& p : Files::listFiles(AppFolders::shared().folderPath(AppFolder::Data), "*")) Files::remove(p);
    }
    void TearDown() override {
        FrameLoop::reset();
        Resources::reset();
        SumberJok::LupakanCache();
        JokPapasLantai::LupakanCache();
        JokPapasKatalog::Lupakan();
    }

    /// A bike "UJI" with a seat slot holding a seat object, and its component.
    JokPapas* motor() {
        GameObject* root = GameObject::create("MotorUji");
        mm_ = root->addComponent<MotorModManager>();
        mm_->motorIDString = "UJI";
        ModSlot s;
        s.slotName = "JokBeat";
        s.partType = MotorPartType::JokBeat;
        s.mountPoint = &GameObject::create("Mount_JokBeat", &root->transform())->transform();
        s.defaultPartID = "JOKUJI";
        s.currentObject = GameObject::create("JOKUJI", s.mountPoint.get());
        s.currentPartID = "JOKUJI";
        mm_->modSlots.push_back(std::move(s));
        // The component goes on last, so that the manager, its bike id and its slot are in place
        // before it exists.
        return root->addComponent<JokPapas>();
    }

    /// A seat mesh under the fitted seat, marked as the seat livery, and its readable copy.
    MeshFilter* jok(const std::shared_ptr<Mesh>& mesh, bool salinan = true, const std::string& nama = "Jok") {
        GameObject* go = GameObject::create(nama, &mm_->modSlots[0].currentObject->transform());
        auto* mf = go->addComponent<MeshFilter>();
        mf->sharedMesh = mesh;
        auto* r = go->addComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>();
        mat->setMainTexture(std::make_shared<Texture2D>(2, 2));
        r->setSharedMaterial(mat);
        auto* lp = go->addComponent<LiveryPart>();
        lp->type = LiveryType::Jok;
        // The copy is a separate mesh, registered under the key of the shown one. Pass false for
        // salinan to leave the seat without a source, or to register a copy that carries more
        // data, such as a floor.
        if (salinan) Resources::add("JokPapas/" + SumberJok::KunciMesh(mesh.get()), std::make_shared<MeshAsset>(std::make_shared<Mesh>(*mesh)));
        return mf;
    }

    /// Shapes the seat with the record and returns the shaped heights of the middle points.
    static std::vector<Vector3> bentukan(JokPapas& jp, const JokPapasSetelan& s) {
        jp.Segarkan();
        // Editing mode keeps the shaped mesh readable. Outside it the result is uploaded and its
        // vertices could not be read back below.
        jp.ModeSunting(true);
        jp.Terapkan(&s);
        const auto& t = jp.DaftarSasaran().at(0);
        // hasil is empty when nothing was reshaped, and the own mesh then stands in. All vertices
        // are returned in mesh order; tinggiDi picks out the middle ones.
        return t.hasil ? t.hasil->vertices() : t.asli->vertices();
    }

    MotorModManager* mm_ = nullptr;
};

// Height of the middle point at station z in a mesh from awan, which lays down bottom, top and
// middle in threes: hence the start at 2, the step of 3 and the look back at v[i - 2]. Stations
// are 1/32 apart, so the tolerance can match only one. A z that is no station gives NaN, which
// fails any EXPECT_NEAR instead of passing unnoticed.
float tinggiDi(const std::vector<Vector3>& v, float z) {
    for (size_t i = 2; i < v.size(); i += 3)
        if (std::fabs(v[i - 2].z - z) < 1e-4f) return v[i].y;
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

TEST_F(BentukTest, ADefaultRecordLeavesTheOwnMeshAndSkin) {
    JokPapas* jp = motor();
    auto asli = test::awan();
    MeshFilter* mf = jok(asli);
    jp->Segarkan();
    EXPECT_TRUE(jp->AdaJok());
    EXPECT_TRUE(jp->JokDidukung());
    jp->Terapkan(nullptr);
    // Pointers are compared: the seat must show its own mesh object again, not an equal copy.
    EXPECT_EQ(mf->sharedMesh, asli);
    JokPapasSetelan bawaan;
    jp->Terapkan(&bawaan);
    EXPECT_EQ(mf->sharedMesh, asli);
    EXPECT_FALSE(jp->SetelanAktif());
    EXPECT_FALSE(jp->DaftarSasaran()[0].kulitPasang);
}

TEST_F(BentukTest, ShavingTheFrontKeepsAQuarterOfTheHeightInFrontOfTheStep) {
    JokPapas* jp = motor();
    jok(test::awan(0.6f));
    JokPapasSetelan s;
    s.papasDepan = 1;
    const auto v = bentukan(*jp, s);
    // Full shaving leaves 0.6 x 0.25 = 0.15. The samples 0.34375 and 0.65625 lie just outside the
    // band from 0.35 to 0.65 that a step 0.3 wide around 0.5 covers, so they show the pure back
    // and front heights.
    for (float z : {0.65625f, 0.75f, 0.90625f, 1.0f}) EXPECT_NEAR(tinggiDi(v, z), 0.15f, 1e-5) << z;
    for (float z : {0.0f, 0.125f, 0.34375f}) EXPECT_NEAR(tinggiDi(v, z), 0.6f, 1e-5) << z;
    EXPECT_NEAR(v[0].y, 0.0f, 1e-6) << "the bottom stays";
}

TEST_F(BentukTest, TheHeightFactorIsHeldBetweenItsLimits) {
    JokPapas* jp = motor();
    jok(test::awan(0.4f));
    JokPapasSetelan s;
    s.tebal = 1;
    s.papasDepan = -1;
    // Without the upper limit the height would be 0.4 x 2.25 = 0.90; held at 2.2 it is 0.88.
    EXPECT_NEAR(tinggiDi(bentukan(*jp, s), 0.90625f), 0.4f * 2.2f, 1e-5) << "2.25 held at 2.2";
    // Clears the first case, whose raised values would otherwise mix into this one.
    s = {};
    s.papasDepan = 1;
    s.papasBelakang = 1;
    s.tebal = -1;
    // Front and back are shaved alike, so the sample may sit in the middle of the step. The lower
    // limit leaves 0.4 x 0.2 = 0.08, which keeps the seat from collapsing onto its bottom or
    // turning inside out.
    EXPECT_NEAR(tinggiDi(bentukan(*jp, s), 0.5f), 0.4f * 0.2f, 1e-5) << "held at 0.2";
}

TEST_F(BentukTest, TheStepNarrowsWithItsSharpnessAndMovesBackWithItsPosition) {
    JokPapas* jp = motor();
    jok(test::awan(0.6f));
    struct Kasus {
        float tajam, posisi, z, tinggi;
    } kasus[] = {
        {1, 0, 0.46875f, 0.6f},    // behind a step 0.03 wide at 0.5
        {1, 0, 0.53125f, 0.15f},   // in front of it
        {0, 1, 0.375f, 0.386246f},  // just behind the middle of a step at 0.38: 0.6 (1 - 0.75 S(0.4833))
        {0, 1, 0.5625f, 0.15f},    // 0.53 ends a step 0.3 wide at 0.38
    };
    // At sharpness 1 the step runs from 0.485 to 0.515, so the first two samples lie on either
    // side of it. At position 1 and sharpness 0 it runs from 0.23 to 0.53: z 0.375 is (0.375 -
    // 0.23) / 0.3 = 0.4833 of the way, the smoothstep 3t² - 2t³ gives 0.4750, and 0.6 x (1 - 0.75
    // x 0.4750) = 0.3862.
    for (const Kasus& k : kasus) {
        JokPapasSetelan s;
        s.papasDepan = 1;
        s.undakTajam = k.tajam;
        s.undakPosisi = k.posisi;
        const float h = tinggiDi(bentukan(*jp, s), k.z);
        EXPECT_NEAR(h, k.tinggi, 1e-5f) << k.tajam << " " << k.posisi << " " << k.z;
    }
}

TEST_F(BentukTest, AQuarterTurnOfThePictureTurnsItsCoordinatesAboutTheCentre) {
    JokPapas* jp = motor();
    auto m = test::awan();
    std::vector<Vector2> uv(m->vertexCount(), Vector2{0.5f, 0.5f});
    // One vertex off the centre is enough to see the turn: its offset (0.5, 0) becomes (0, -0.5),
    // so (1, 0.5) lands on (0.5, 0). The others sit on the centre, which a turn leaves in place.
    // The coordinates are set before jok(), whose copy must hold them.
    uv[0] = {1, 0.5f};
    m->setUv(0, uv);
    jok(m);
    JokPapasSetelan s;
    s.putar = 90;
    // A small shave of its own, so that a shaped mesh is due whatever the turn alone would bring
    // about.
    s.papasDepan = 0.1f;
    jp->Segarkan();
    jp->ModeSunting(true);
    jp->Terapkan(&s);
    const auto& hasil = jp->DaftarSasaran()[0].hasil;
    ASSERT_TRUE(hasil);
    EXPECT_NEAR(hasil->uv(0)[0].x, 0.5f, 1e-6);
    EXPECT_NEAR(hasil->uv(0)[0].y, 0.0f, 1e-6);
}

TEST_F(BentukTest, AShavedVertexNeverEndsBelowItsFloorEvenAfterSmoothing) {
    // A bumpy top grid over a flat bottom grid, joined at the edges through shared triangles.
    std::vector<Vector3> v;
    std::vector<uint32_t> tris;
    const int n = 12;
    for (int lapis = 0; lapis < 2; ++lapis)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x = static_cast<float>(j) / (n - 1) - 0.5f, z = static_cast<float>(i) / (n - 1);
                v.push_back({x, lapis == 0 ? 0.0f : 0.1f + 0.03f * std::sin(static_cast<float>(i * 7 + j * 3)), z});
            }
    for (int lapis = 0; lapis < 2; ++lapis)
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j) {
                // Index of the cell's first corner: each layer holds 144 vertices in rows of 12,
                // and a cell becomes two triangles.
                const uint32_t a = static_cast<uint32_t>(lapis * n * n + i * n + j);
                tris.insert(tris.end(), {a, a + static_cast<uint32_t>(n), a + 1, a + 1, a + static_cast<uint32_t>(n), a + static_cast<uint32_t>(n) + 1});
            }
    auto m = test::meshDari("Bergelombang", v, tris);
    std::vector<Vector2> lantai(v.size());
    // Channel 2 holds the floor height in x and, above 0.5 in y, the mark that there is one. Two
    // of every three top vertices get a floor at 0.09; the third and the whole bottom layer get
    // none, so held and free vertices are neighbours.
    for (size_t i = 0; i < v.size(); ++i) lantai[i] = i >= static_cast<size_t>(n * n) && i % 3 ? Vector2{0.09f, 1} : Vector2{0, 0};
    auto salinan = std::make_shared<Mesh>(*m);
    salinan->setUv(2, lantai);
    JokPapas* jp = motor();
    // No automatic copy here: the one registered below has to carry the floor channel, which the
    // shown mesh lacks.
    jok(m, false);
    Resources::add("JokPapas/" + SumberJok::KunciMesh(m.get()), std::make_shared<MeshAsset>(salinan));
    // Both ends of halus are tried because smoothing mixes in the movement of neighbours without a
    // floor, which could pull a held vertex under its own floor again.
    for (float halus : {0.0f, 1.0f}) {
        JokPapasSetelan s;
        s.papasDepan = 1;
        s.papasBelakang = 1;
        s.tebal = -1;
        s.halus = halus;
        const auto baru = bentukan(*jp, s);
        int ditahan = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            if (lantai[i].y < 0.5f) continue;
            // The bumps run from about 0.07 to 0.13, so some vertices start below 0.09. For those
            // the bound is their own height: they may stay where they are but must not sink
            // further.
            EXPECT_GE(baru[i].y, std::min(v[i].y, 0.09f) - 1e-6f) << i;
            // Counts the held vertices that really came down. Without it a seat that never moved
            // would pass the check above.
            ditahan += baru[i].y < v[i].y - 1e-4f;
        }
        EXPECT_GT(ditahan, 0) << "the floor still lets the seat come down to it";
    }
}

TEST_F(BentukTest, ABorrowedSeatShowsOnOneTargetOnly) {
    JokPapas* jp = motor();
    // The two seats and the borrowed one get names of their own because they agree in vertex count
    // and size; the name alone keeps their mesh keys apart.
    MeshFilter* satu = jok(test::awan(0.6f, "Satu"), true, "Satu");
    MeshFilter* dua = jok(test::awan(0.5f, "Dua"), true, "Dua");
    auto lain = test::awan(0.3f, "Lain");
    const std::string kunci = SumberJok::KunciMesh(lain.get());
    Resources::add("JokPapas/" + kunci, std::make_shared<MeshAsset>(lain));
    auto k = std::make_shared<JokPapasKatalog>();
    k->daftar.push_back({kunci, "Jok lain", "LAIN", {0, 1, 0}, {0, 0, 1}});
    Resources::add(JokPapasKatalog::JALUR, k);
    jp->Segarkan();
    JokPapasSetelan s;
    s.jokLain = kunci;
    jp->Terapkan(&s);
    const auto& t = jp->DaftarSasaran();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].dipinjam);
    EXPECT_FALSE(t[1].dipinjam);
    EXPECT_TRUE(satu->getComponent<MeshRenderer>()->enabled);
    // The second seat's renderer goes off while its object stays, so the borrowed seat is not
    // drawn together with a seat it replaces.
    EXPECT_FALSE(dua->getComponent<MeshRenderer>()->enabled);
    EXPECT_NE(satu->sharedMesh, t[0].asli) << "the borrowed shape is shown";
    jp->Terapkan(nullptr);
    EXPECT_TRUE(dua->getComponent<MeshRenderer>()->enabled) << "the other seat comes back with the borrow's end";
    EXPECT_EQ(satu->sharedMesh, t[0].asli);
}

TEST_F(BentukTest, PartsUnderAReshapedSeatAreHiddenByNameOrPath) {
    JokPapas* jp = motor();
    auto mesh = test::awan();
    jok(mesh);
    auto buat = [&](const std::string& nama, Transform* induk) {
        GameObject* g = GameObject::create(nama, induk);
        g->addComponent<MeshRenderer>();
        return g->getComponent<MeshRenderer>();
    };
    Transform& akar = jp->transform();
    MeshRenderer* a = buat("Tutup", &akar);
    MeshRenderer* b = buat("Tutup", &GameObject::create("Rangka", &akar)->transform());
    // Tangki hangs under the second Tutup. Hiding switches a part's own renderer, which does not
    // reach its children, so this one needs its own path entry.
    MeshRenderer* c = buat("Tangki", &b->transform());
    MeshRenderer* lainNama = buat("TutupLain", &akar);
    auto lantai = std::make_shared<JokPapasLantai>();
    // batas runs parallel to the seat's vertices, so it gets one entry for each.
    lantai->isi.batas.assign(static_cast<size_t>(mesh->vertexCount()), JokPapasLantai::TIDAK_ADA);
    // With a star the object name counts anywhere on the bike, which covers both Tutup parts. The
    // other entry is a path from the component's own object, so its first step is Rangka and not
    // MotorUji.
    lantai->isi.sembunyi = {"*Tutup", "Rangka/Tutup/Tangki"};
    Resources::add("JokPapas/Lantai/" + JokPapasLantai::NamaAset(SumberJok::KunciMesh(mesh.get()), "UJI"), lantai);
    JokPapasSetelan s;
    s.papasDepan = 0.5f;
    // Saved, not applied: Segarkan has to load the bike's record by itself, and the parts are
    // checked before any Terapkan call.
    ASSERT_TRUE(JokPapasSimpan::Simpan("UJI", s));
    jp->Segarkan();
    EXPECT_FALSE(a->enabled);
    EXPECT_FALSE(b->enabled);
    EXPECT_FALSE(c->enabled);
    EXPECT_TRUE(lainNama->enabled) << "names match exactly";
    // A part fitted later under the reshaped seat is hidden too; a default shape shows them all.
    JokPapas::SetelahPasangPart(mm_, MotorPartType::Tangki);
    EXPECT_FALSE(a->enabled);
    jp->Terapkan(nullptr);
    EXPECT_TRUE(a->enabled);
    EXPECT_TRUE(b->enabled);
    EXPECT_TRUE(c->enabled);
}

TEST_F(BentukTest, ThePlayersPictureTakesTheSkinOffAndAPictureArrivingUnderTheSkinWaits) {
    JokPapas* jp = motor();
    auto mesh = test::persegi();
    MeshFilter* mf = jok(mesh);
    MeshRenderer* r = mf->getComponent<MeshRenderer>();
    JokPapasSetelan s;
    s.warnaKulit = 4;
    s.bahan = 2;
    ASSERT_TRUE(JokPapasSimpan::Simpan("UJI", s));
    jp->Segarkan();
    const auto& t = jp->DaftarSasaran()[0];
    ASSERT_TRUE(t.kulitPasang);
    // This one material is watched to the end of the test. Skin and picture take turns as its main
    // texture, so the checks below need not fetch it again.
    auto mat = r->material(0);
    EXPECT_EQ(mat->mainTexture(), t.texKulit);
    EXPECT_EQ(mat->getFloat("_Smoothness"), JokPapas::HALUS_SUEDE);
    EXPECT_EQ(t.texKulit->width(), 512);

    // A seat picture from the livery waits under the skin.
    auto gambar = std::make_shared<Texture2D>(4, 4);
    gambar->setName("livery_UJI_Jok");
    // True means the component took the picture and keeps it for later, so the caller must not put
    // it on the material. False means there is no skin in the way and the caller shows it itself.
    EXPECT_TRUE(JokPapas::TahanLivery(mf->getComponent<LiveryPart>(), gambar));
    EXPECT_EQ(mat->mainTexture(), t.texKulit);
    // The picture as the motif: the skin comes off and the picture shows.
    s.motif = 5;
    jp->Terapkan(&s);
    EXPECT_FALSE(jp->DaftarSasaran()[0].kulitPasang);
    // Nobody hands the picture over a second time: it is the one kept by TahanLivery, put back as
    // the skin comes off.
    EXPECT_EQ(mat->mainTexture(), gambar);
    EXPECT_FALSE(JokPapas::TahanLivery(mf->getComponent<LiveryPart>(), gambar)) << "no skin to hold it under";
    // Holding the skin (the picture slot is open) takes it off until released.
    s.motif = 0;
    jp->Terapkan(&s);
    JokPapas::TahanKulit(mm_, true);
    EXPECT_FALSE(jp->DaftarSasaran()[0].kulitPasang);
    JokPapas::TahanKulit(mm_, false);
    EXPECT_TRUE(jp->DaftarSasaran()[0].kulitPasang);
}

TEST_F(BentukTest, OutsideTheEditorEveryChangeUploadsAFreshCopyAndTheEditorKeepsOne) {
    JokPapas* jp = motor();
    jok(test::awan());
    JokPapasSetelan s;
    s.papasDepan = 0.5f;
    jp->Segarkan();
    jp->Terapkan(&s);
    auto pertama = jp->DaftarSasaran()[0].hasil;
    ASSERT_TRUE(pertama);
    // The upload gives up the copy in main memory, so this mesh cannot be changed again and the
    // next change needs a new one.
    EXPECT_FALSE(pertama->isReadable());
    jp->ModeSunting(true);
    s.papasDepan = 0.6f;
    jp->Terapkan(&s);
    auto sunting = jp->DaftarSasaran()[0].hasil;
    // Holding pertama keeps the old mesh alive, so its address cannot be used again and the
    // comparison really proves a second mesh.
    EXPECT_NE(sunting, pertama);
    s.papasDepan = 0.7f;
    jp->Terapkan(&s);
    EXPECT_EQ(jp->DaftarSasaran()[0].hasil, sunting) << "live editing reuses one readable copy";
    EXPECT_TRUE(sunting->isReadable());
    jp->ModeSunting(false);
    // No Terapkan is needed for this: leaving the mode finishes the mesh that is already shown.
    EXPECT_FALSE(jp->DaftarSasaran()[0].hasil->isReadable()) << "closing the editor uploads it";
}

TEST_F(BentukTest, TheSeatTypesIncludeTheAllSeatsTypeAndABikeWithoutSourceIsUnsupported) {
    EXPECT_TRUE(JokPapas::TipeJok(MotorPartType::JokBeat));
    EXPECT_TRUE(JokPapas::TipeJok(MotorPartType::JokZx25R));
    EXPECT_TRUE(JokPapas::TipeJok(MotorPartType::JokSemua));
    EXPECT_FALSE(TipeJok(MotorPartType::JokSemua)) << "the catalogue's own test leaves it out";
    EXPECT_FALSE(JokPapas::TipeJok(MotorPartType::Tangki));
    JokPapas* jp = motor();
    // Without a readable copy the seat is still found, so AdaJok stays true, but it cannot be
    // shaped. The saved full shave is then passed over and the own mesh stays on.
    MeshFilter* mf = jok(test::awan(), false);
    JokPapasSetelan s;
    s.papasDepan = 1;
    ASSERT_TRUE(JokPapasSimpan::Simpan("UJI", s));
    jp->Segarkan();
    EXPECT_TRUE(jp->AdaJok());
    EXPECT_FALSE(jp->JokDidukung());
    EXPECT_EQ(mf->sharedMesh, jp->DaftarSasaran()[0].asli);
}

TEST_F(BentukTest, EvenWithoutSmoothingTheSurfaceIsSmoothedOnceAtHalfStrength) {
    // A point in front shaved to a quarter of its height, joined by faces to three bottom points that
    // do not move: one pass at 0.5 takes it half way back; the bottom points (weight 0) stay exact.
    auto awan = test::awan();
    // The fan is added to the cloud so that the seat keeps a bottom at 0 and a top at 1 all along
    // z. The cloud has no faces, so the fan's four points have no neighbours but each other.
    std::vector<Vector3> v = awan->vertices();
    const uint32_t c = static_cast<uint32_t>(v.size());
    v.push_back({0, 0.9f, 0.9f});
    v.push_back({-0.2f, 0, 0.85f});
    v.push_back({0.2f, 0, 0.85f});
    v.push_back({0, 0, 0.95f});
    auto m = test::meshDari("Kipas", v, {c, c + 1, c + 2, c, c + 2, c + 3, c, c + 3, c + 1});
    JokPapas* jp = motor();
    jok(m);
    JokPapasSetelan s;
    s.papasDepan = 1;
    const auto baru = bentukan(*jp, s);
    // Shaving takes 0.9 to 0.225, a move of -0.675. The three neighbours do not move, so their
    // mean is 0 and half strength leaves -0.3375, a height of 0.5625.
    EXPECT_NEAR(baru[c].y, 0.9f - 0.675f * 0.5f, 1e-5);
    for (uint32_t i = c + 1; i <= c + 3; ++i) EXPECT_EQ(baru[i].y, 0.0f);
}

// The selection outline's draws and the underbone tap patch.
#include <map>

#include "FitmentEditorFixture.h"
#include "game/fitment/FitmentUnderBoneTap.h"
#include "platform/render/Mesh.h"

namespace zup::game::test {

namespace {

// Stands in for the outline's draw call and keeps one record per draw, in draw order, so the tests
// can count draws and read their colour and width.
struct Rekam {
    struct Gambar {
        // Used only as an identity to compare with the outline's own materials; it does not keep
        // the material alive.
        const Material* mat;
        Color warna;
        float lebar;
    };
    std::vector<Gambar> semua;
    void pasang() {
        // The hook captures this object, so a Rekam must stay in place while outlines are drawn;
        // SorotTest keeps it as a member.
        FitmentSorot::gambarkan = [this](const std::shared_ptr<Mesh>&, int, const Matrix4x4&,
                                         const std::shared_ptr<Material>& m, const MaterialPropertyBlock* b, int,
                                         Camera*) {
            // A draw without a property block, or without these properties, is recorded with a
            // default colour and width 0.
            Color w{};
            float l = 0;
            if (b) {
                w = b->values().findColor("_Warna").value_or(Color{});
                l = b->values().findFloat("_Lebar").value_or(0);
            }
            semua.push_back({m.get(), w, l});
        };
    }
};

}  // namespace

class SorotTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        rekam.pasang();
        // The outline reads its time from here, so a test steps through the flash by changing jam
        // instead of waiting.
        FitmentSorot::jam = [this] { return jam; };
    }
    /// Outline draws per material for one Gambar call.
    std::map<const Material*, int> hitung(FitmentSorot& s, const FitmentPart* utama, float alpha = 1) {
        // Emptied first, so the counts belong to this one Gambar call; a material that was not
        // drawn later reads as 0 from the map.
        rekam.semua.clear();
        s.Gambar(kamera, utama, alpha);
        std::map<const Material*, int> n;
        for (const auto& g : rekam.semua) ++n[g.mat];
        return n;
    }
    float jam = 100;
    Rekam rekam;
};

// Up to four pieces each get 8 line draws and 4 hidden-line draws, so 32 and 16. With a fifth,
// only the primary keeps its 8 and the other four drop to 4 each: 8 + 16 = 24.
TEST_F(SorotTest, FivePiecesDrawThePrimaryInFullAndTheOthersCheaply) {
    FitmentSorot s;
    ASSERT_TRUE(s.Siap());
    std::vector<FitmentPart*> p = {kiri, kanan};
    for (int i = 0; i < 3; ++i) p.push_back(kotak("P" + std::to_string(i), {0, 0.2f * i, 0}));
    for (int i = 0; i < 4; ++i) s.Tambah(p[static_cast<size_t>(i)]);
    // Moves well past the flash of a newly added piece, so the counts are for settled outlines.
    jam += 1;
    auto n = hitung(s, kiri);
    EXPECT_EQ(n[s.garis_.get()], 4 * 8) << "four pieces: all in full";
    EXPECT_EQ(n[s.tembus_.get()], 4 * 4);
    s.Tambah(p[4]);
    jam += 1;
    n = hitung(s, kiri);
    EXPECT_EQ(n[s.mask_.get()], 5);
    EXPECT_EQ(n[s.garis_.get()], 8 + 4 * 4);
    EXPECT_EQ(n[s.tembus_.get()], 4) << "the hidden line only for the primary";
    // At an alpha this close to zero nothing is drawn at all, not even the masks.
    EXPECT_TRUE(hitung(s, kiri, 0.001f).empty());
}

TEST_F(SorotTest, OnePieceIsAlwaysPrimaryAndANewOneFlashes) {
    FitmentSorot s;
    s.Tambah(kanan);
    // Adding the same piece twice must leave one entry.
    s.Tambah(kanan);
    EXPECT_EQ(s.Jumlah(), 1);
    hitung(s, kiri);  // kiri is not outlined: kanan alone is primary anyway
    ASSERT_FALSE(rekam.semua.empty());
    const auto& g = rekam.semua[1];
    // A piece just added has its line widened from 4 to 7.2.
    EXPECT_FLOAT_EQ(g.lebar, 4 * 1.8f);
    // Green 0.69 is moved 45% of the way to 1, giving 0.8295, and then multiplied by 1.6, about
    // 1.327.
    EXPECT_NEAR(g.warna.g, 1.6f * (0.69f + 0.31f * 0.45f), 1e-4f) << "primary colour, whitened 0.45";
    // After 0.3 the flash is over and the width is back to 4.
    jam += 0.3f;
    hitung(s, kiri);
    EXPECT_FLOAT_EQ(rekam.semua[1].lebar, 4);
    // The clock now stands at 95.3, before the 100 at which the piece was added. That negative age
    // must count as zero, so the flash shows in full.
    jam -= 5;
    hitung(s, kiri);
    EXPECT_FLOAT_EQ(rekam.semua[1].lebar, 4 * 1.8f) << "a clock before the entry counts as just added";
}

TEST_F(SorotTest, NestedPiecesAndBatchedRenderersAreLeftOut) {
    FitmentPart* dalam = kotak("Dalam", {0, 0, 0}, &kiri->gameObject());
    FitmentSorot s;
    s.Tambah(kiri);
    ASSERT_EQ(s.Entri().size(), 1u);
    // The walk over a piece's renderers stops at a nested FitmentPart, so only kiri's own mesh is
    // listed.
    EXPECT_EQ(s.Entri()[0].potong.size(), 1u) << "the nested piece is its own";
    EXPECT_FALSE(s.PunyaRenderer(dalam->gameObject().getComponent<MeshRenderer>()));
    // Set after the piece was added, so the batching flag has to be looked at when drawing, not
    // only in Tambah.
    kiri->gameObject().getComponent<MeshRenderer>()->staticBatching = true;
    EXPECT_TRUE(hitung(s, kiri).empty());
    // Bersihkan lets go of the materials, and the next Siap builds them again.
    s.Bersihkan();
    EXPECT_EQ(s.mask_, nullptr);
    EXPECT_TRUE(s.Siap()) << "made again after a clean-up";
}

TEST_F(SorotTest, WithoutTheShaderTheOutlineWarnsOnce) {
    // Acts as a platform that cannot run the shader. The hook is static, so it is cleared again at
    // the end.
    FitmentSorot::didukung = [](const Shader&) { return false; };
    LogCapture log;
    FitmentSorot s;
    EXPECT_FALSE(s.Siap());
    // The second failure must stay silent, or a caller asking every frame would flood the log.
    EXPECT_FALSE(s.Siap());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    FitmentSorot::didukung = nullptr;
}

// Flat meshes get at least 0.004 m of thickness in the world; existing colliders up to the piece
// block the patch, disabled or own ones do not; patching twice leaves one set.
TEST_F(EditorTest, TheTapPatchCoversBareMeshesOnce) {
    GameObject* ub = GameObject::create("UB_ITEM", &motor->transform());
    ModSlot s;
    s.partType = MotorPartType::Under_Bone;
    s.currentObject = ub;
    s.currentPartID = "UB_ITEM";
    mm->modSlots.push_back(s);
    // Builds a flat mesh with a renderer and no collider, the kind of object the patch has to
    // cover.
    auto datar = [&](const char* n, Vector3 skala, GameObject* parent) {
        GameObject* g = GameObject::create(n, &parent->transform());
        g->transform().setLocalScale(skala);
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
        g->addComponent<MeshRenderer>();
        return g;
    };
    GameObject* satu = datar("Satu", {1, 1, 1}, ub);
    GameObject* setengah = datar("Setengah", {0.5f, 0.5f, 0.5f}, ub);
    GameObject* potongan = GameObject::create("Potongan", &ub->transform());
    potongan->addComponent<FitmentPart>();
    potongan->addComponent<BoxCollider>();
    // The enabled collider on its parent Potongan already covers it, so it gets none of its own.
    GameObject* tertutup = datar("Tertutup", {1, 1, 1}, potongan);
    GameObject* mati = GameObject::create("Mati", &ub->transform());
    // A disabled collider cannot be hit, so it must not stop Bebas below it from being patched.
    mati->addComponent<BoxCollider>()->setEnabled(false);
    GameObject* bebas = datar("Bebas", {1, 1, 1}, mati);
    LogCapture log;
    FitmentUnderBoneTap::Pastikan(mm);
    FitmentUnderBoneTap::Pastikan(mm);
    // Satu, Setengah and Bebas make three; the second call must add nothing.
    EXPECT_EQ(FitmentUnderBoneTap::_tambahan.size(), 3u);
    EXPECT_TRUE(log.contains("[FitmentUnderBoneTap] UJI: +3 collider sementara (underbone/breket bisa dipilih Fitment)"));
    ASSERT_NE(satu->getComponent<BoxCollider>(), nullptr);
    EXPECT_NEAR(satu->getComponent<BoxCollider>()->size().z, 0.004f, 1e-6f);
    // Collider size is local: at scale 0.5 it takes 0.008 to reach 0.004 in the world.
    EXPECT_NEAR(setengah->getComponent<BoxCollider>()->size().z, 0.008f, 1e-6f);
    EXPECT_TRUE(satu->getComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(tertutup->getComponent<BoxCollider>(), nullptr);
    EXPECT_NE(bebas->getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(satu->getComponents<BoxCollider>().size(), 1u);
    // Lepas has to remove the added colliders and empty the list as well, so no entry points to a
    // destroyed one.
    FitmentUnderBoneTap::Lepas();
    EXPECT_EQ(satu->getComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(FitmentUnderBoneTap::_tambahan.empty());
}

}  // namespace zup::game::test

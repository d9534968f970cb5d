// The older passenger walking after the player, the passenger database, limb holds,
// seat surface points and the cargo switches.
#include "PillionFixture.h"

#include <unistd.h>

#include <filesystem>

#include "game/pillion/BoncenganController.h"
#include "game/pillion/BoncenganIK.h"
#include "game/pillion/SaklarGanjelUI.h"
#include "game/pillion/TitikJokData.h"
#include "platform/anim/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {
namespace {

using BC = BoncenganController;

// Most tests here build a figure, set it up by hand and then run frames, because following, idle
// changes and hold weights advance with time. Others check static helpers that keep caches or
// hooks, which are emptied or put back within the test.
class FollowerTest : public PillionTest {
protected:
    // The tag matters: a controller that was set up without a player finds one by it.
    GameObject* pemain() {
        GameObject* p = GameObject::create("Pemain");
        p->setTag("Player");
        return p;
    }
    // The figure is made below a helper object and then detached with its world pose kept, so that
    // walking moves it freely. The reference is filled even when the result is null because the
    // controller is missing.
    BC* figur(GameObject*& f) {
        f = BoncenganChar::Buat(GameObject::create("Titik")->transform(), "@BONCENGAN:Boncengan1");
        if (!f) return nullptr;
        f->transform().setParent(nullptr, true);
        return f->getComponent<BC>();
    }
};

TEST_F(FollowerTest, TheOlderPassengerWalksAfterThePlayerAndStandsWithinKeepDistance) {
    GameObject* p = pemain();
    GameObject* f = nullptr;
    BC* c = figur(f);
    ASSERT_TRUE(c);
    // With snapping off the walk does not depend on ground below the figure.
    c->useGroundSnap = false;
    c->Setup(BoncenganChar::DataPacar(), p, BC::State::Standing, -1, false);
    Animator* a = f->getComponentInChildren<Animator>(true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getInteger("AnimState"), BC::ANIM_STANDING);
    // 2.0 m from the follow point keeps the state.
    f->transform().setPosition(Vector3{0.7f, 0, -2.0f});
    frames(5);
    EXPECT_EQ(c->GetState(), BC::State::Standing);
    // The follow point is the player's position plus 0.7 m to the side, so it jumps to (0.7, 0,
    // 6). The figure at z -2 is now 8 m away and has to set off.
    p->transform().setPosition({0, 0, 6});
    frames(2);
    EXPECT_EQ(c->GetState(), BC::State::Following);
    EXPECT_EQ(a->getInteger("AnimState"), BC::ANIM_FOLLOWING);
    frames(400);
    EXPECT_EQ(c->GetState(), BC::State::Standing);
    // Works out the follow point anew and measures along the ground only, leaving height out. The
    // figure stops short of the point instead of standing on it.
    const Vector3 titik = p->transform().position() + Vector3{0.7f, 0, 0};
    const Vector3 d = f->transform().position() - titik;
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 1.5f);
    // Sitting never moves.
    c->SetState(BC::State::Sitting);
    const Vector3 di = f->transform().position();
    p->transform().setPosition({0, 0, 30});
    frames(20);
    EXPECT_EQ(f->transform().position(), di);
    EXPECT_EQ(a->getInteger("AnimState"), BC::ANIM_SITTING);
}

TEST_F(FollowerTest, RecordOverridesAndOffsets) {
    BoncenganData d;
    // Zero in a record means "no override". The side offset and follow distance must therefore
    // keep the controller's 0.7 and 2.5, while the move speed of 3 is taken over.
    d.sideOffset = {0, 0, 0};
    d.overrideFollowDistance = 0;
    d.overrideMoveSpeed = 3;
    d.idleVariantStatesSitting->push_back("Idle_Duduk");
    GameObject* f = nullptr;
    BC* c = figur(f);
    ASSERT_TRUE(c);
    c->Setup(&d, nullptr, BC::State::Sitting, 0, true);
    EXPECT_EQ(c->sideOffset, (Vector3{0.7f, 0, 0}));
    EXPECT_FLOAT_EQ(c->followDistance, 2.5f);
    EXPECT_FLOAT_EQ(c->moveSpeed, 3.0f);
    EXPECT_EQ(c->DaftarIdle(BC::State::Sitting), d.idleVariantStatesSitting.get()) << "shared, not copied";
    // The list has a single variant, so the pick is certain. The frames leave room for the change
    // to come round.
    frames(400);
    EXPECT_EQ(c->VarianSekarang(), "Idle_Duduk");
    // Owner actor 0 in a room: the first "Player" is followed.
    c->SetState(BC::State::Standing);
    // The player appears only after Setup was given none and standing has begun, so the controller
    // has to keep looking while it runs.
    GameObject* p = pemain();
    frames(20);
    EXPECT_EQ(c->Pemain(), p);
}

TEST_F(FollowerTest, TheDatabaseSkipsBrokenEntriesAndIsFoundLater) {
    // A number and an object without an id are passed over instead of failing the whole list. Of
    // two entries with the same id the first wins, so the price is 5 and not 6.
    auto db = BoncenganDatabase::Baca(R"({"allBoncengan": [3, {"id": "A", "price": 5}, {"id": "A", "price": 6}, {}]})");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->GetByID("A"));
    EXPECT_EQ(db->GetByID("A")->price, 5);
    EXPECT_EQ(db->GetByID(""), nullptr);
    BoncenganData d;
    EXPECT_EQ(d.walkingStateName, "Walking");
    EXPECT_EQ(d.sideOffset, (Vector3{0.7f, 0, 0}));
    EXPECT_FLOAT_EQ(d.idleSwapMaxInterval, 12);
    // Valid JSON whose root is a list instead of an object gives no database.
    EXPECT_EQ(BoncenganDatabase::Baca("[]"), nullptr);
    auto shipped = BoncenganDatabase::Load();
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->GetByID("Boncengan1"));
    EXPECT_TRUE(shipped->GetByID("Boncengan2"));
    // Not found: none, and a later call finds it once it is there.
    BoncenganDatabase::Lupakan();
    Resources::reset();
    const auto kosong = std::filesystem::temp_directory_path() / ("zup-bonceng-kosong-" + std::to_string(::getpid()));
    std::filesystem::create_directories(kosong);
    Resources::setContentRoot(kosong.string());
    EXPECT_EQ(BoncenganDatabase::Load(), nullptr);
    // Added after a failed Load. The failure must not be remembered, or the database would stay
    // missing for the rest of the run.
    Resources::add(BoncenganDatabase::PATH, std::make_shared<TextAsset>(R"({"allBoncengan": [{"id": "Telat"}]})"));
    ASSERT_TRUE(BoncenganDatabase::Load());
    EXPECT_TRUE(BoncenganDatabase::Load()->GetByID("Telat"));
    std::filesystem::remove_all(kosong);
}

TEST_F(FollowerTest, HandsHoldOnlyWithinReachAndFadeWithTheSeat) {
    GameObject* bike = GameObject::create("Bike");
    GameObject* f = BoncenganChar::Buat(bike->transform(), "Badan:Cowok");
    GameObject* depan = BoncenganChar::Buat(bike->transform(), "Badan:Cowok");
    ASSERT_TRUE(f && depan);
    // The figure in front sits 0.15 m ahead, well within an arm that is longer than 0.3 m.
    depan->transform().setLocalPosition({0, 0, 0.15f});
    Animator* a = f->getComponentInChildren<Animator>(true);
    Animator* pegang = depan->getComponentInChildren<Animator>(true);
    a->cullingMode = AnimatorCullingMode::AlwaysAnimate;  // no camera sees it here
    ASSERT_TRUE(a && a->isHuman());
    auto* ik = a->gameObject().addComponent<BoncenganIK>();
    EXPECT_GT(ik->Lengan(), 0.3f);
    // Both switches are on but the foot and hip references are null, so only the hands may take
    // hold.
    ik->Atur(pegang, nullptr, nullptr, nullptr, &bike->transform(), true, true);
    EXPECT_TRUE(ik->Tangan());
    EXPECT_FALSE(ik->Kaki()) << "feet need their references";
    frames(20);
    EXPECT_FLOAT_EQ(ik->BobotTangan(), 1.0f);
    // Out of reach: fades to 0 within a quarter second.
    depan->transform().setLocalPosition({0, 0, 0.15f + ik->Lengan() + 0.5f});
    frames(14);
    EXPECT_FLOAT_EQ(ik->BobotTangan(), 0.0f);
    ik->Matikan();
    EXPECT_FALSE(ik->Tangan());
    // Feet beside the rider's (the references at this figure's own feet): on, and off with the switch.
    depan->transform().setLocalPosition({0, 0, 0.15f});
    Transform* kiri = &GameObject::create("KakiKiri", &bike->transform())->transform();
    Transform* kanan = &GameObject::create("KakiKanan", &bike->transform())->transform();
    Transform* hip = &GameObject::create("HipSupir", &bike->transform())->transform();
    // The targets are placed exactly on this figure's own bones, so reach cannot be the reason if
    // the feet stay off.
    kiri->setPosition(a->boneTransform(HumanBone::LeftFoot)->position());
    kanan->setPosition(a->boneTransform(HumanBone::RightFoot)->position());
    hip->setPosition(a->boneTransform(HumanBone::Hips)->position());
    ik->Atur(pegang, kiri, kanan, hip, &bike->transform(), true, true);
    EXPECT_TRUE(ik->Kaki());
    frames(20);
    EXPECT_FLOAT_EQ(ik->BobotKaki(), 1.0f);
    EXPECT_FLOAT_EQ(ik->BobotTangan(), 1.0f);
    // More than 30 m from the camera: both weights drop at once.
    GameObject* kam = GameObject::create("Kamera");
    kam->setTag("MainCamera");
    kam->addComponent<Camera>();
    kam->transform().setPosition({0, 0, 40});
    // There was no camera in the frames before, so the holds are made to look for one again. At 40
    // m a single frame has to be enough, without a fade.
    BoncenganIK::LupakanKamera();
    frames(1);
    EXPECT_FLOAT_EQ(ik->BobotTangan(), 0.0f);
    EXPECT_FLOAT_EQ(ik->BobotKaki(), 0.0f);
    // Back within range the weights climb from 0. Three frames must leave them part of the way,
    // where the 20 frames used above reach 1.
    kam->transform().setPosition({0, 1, 3});
    frames(3);
    EXPECT_GT(ik->BobotTangan(), 0.0f);
    EXPECT_LT(ik->BobotTangan(), 1.0f) << "fades in again";
    // Atur is called again after the switch changes, and with the same references it now leaves
    // the feet off and the hands on. The switch is static and is set back below.
    BoncenganIK::KAKI_AKTIF = false;
    ik->Atur(pegang, kiri, kanan, hip, &bike->transform(), true, true);
    EXPECT_FALSE(ik->Kaki());
    EXPECT_TRUE(ik->Tangan());
    BoncenganIK::KAKI_AKTIF = true;
    BoncenganIK::LupakanKamera();
    // A figure without a humanoid animator switches its holds off.
    GameObject* polos = GameObject::create("Polos");
    polos->addComponent<Animator>();
    EXPECT_FALSE(polos->addComponent<BoncenganIK>()->enabled());
}

// A right triangle with sides of 1 m lying flat. Each call gives a new mesh under the same name,
// so a test that needs a separate key has to rename it, as the key is made of name, vertex count
// and bounds.
std::shared_ptr<Mesh> segitiga() {
    auto m = std::make_shared<Mesh>("Jok Segitiga");
    m->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    m->setIndices({0, 1, 2}, MeshTopology::Triangles);
    return m;
}

TEST_F(FollowerTest, SeatSurfacePoints) {
    TitikJokData::Lupakan();
    auto m = std::make_shared<Mesh>("Jok Vario.001");
    // Only the vertex count and the bounds matter for the key, so all but one vertex may share a
    // place. Spaces and dots in the name become underscores, and the size follows in thousandths
    // without a fraction: 0.3105 gives 310 and 0.1204 gives 120.
    std::vector<Vector3> v(1234, Vector3{0, 0, 0});
    v[1] = {0.3105f, 0.1204f, 0.652f};
    m->setVertices(v);
    m->setBounds(Bounds(Vector3{}, Vector3{0.3105f, 0.1204f, 0.652f}));
    EXPECT_EQ(TitikJokData::KunciMesh(m.get()), "Jok_Vario_001_1234_310_120_652");
    EXPECT_EQ(TitikJokData::KunciMesh(nullptr), "");
    auto s = segitiga();
    auto t = TitikJokData::Ambil(s.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), 1225u);
    EXPECT_EQ(TitikJokData::Ambil(s.get()).get(), t.get()) << "cached";
    auto tepi = TitikJokData::HitungTepi(*s);
    ASSERT_TRUE(tepi);
    EXPECT_EQ(tepi->size(), 3u);
    // Three vertices in a row enclose no area, so there is no surface to spread points over and
    // just three points come out.
    auto datar = std::make_shared<Mesh>("Datar");
    datar->setVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    datar->setIndices({0, 1, 2}, MeshTopology::Triangles);
    EXPECT_EQ(TitikJokData::Saring(*datar)->size(), 3u);
    auto tertutup = segitiga();
    tertutup->setName("Tertutup");
    // The upload gives up the readable copy of the mesh data, so no points can be worked out from
    // it and the result is null.
    tertutup->uploadMeshData(true);
    EXPECT_EQ(TitikJokData::Ambil(tertutup.get()), nullptr);
    // A list found later changes nothing for the run; an empty list is no list.
    const std::string jalur = std::string(TitikJokData::FOLDER) + "/" + TitikJokData::KunciMesh(tertutup.get());
    // The null from before is remembered under the mesh's key. The list added now is valid, yet
    // the answer stays null until Lupakan.
    Resources::add(jalur, std::make_shared<TextAsset>(R"({"titik": [[1, 2, 3]]})"));
    EXPECT_EQ(TitikJokData::Ambil(tertutup.get()), nullptr);
    auto kosong = segitiga();
    kosong->setName("Kosong");
    // This list is in place before the first request, but it has no points. The result is then
    // computed from the mesh, which shows in the same count as for the plain triangle.
    Resources::add(std::string(TitikJokData::FOLDER) + "/" + TitikJokData::KunciMesh(kosong.get()),
                   std::make_shared<TextAsset>(R"({"titik": []})"));
    ASSERT_TRUE(TitikJokData::Ambil(kosong.get()));
    EXPECT_EQ(TitikJokData::Ambil(kosong.get())->size(), 1225u);
    // A point needs three numbers; with two the list is refused.
    EXPECT_FALSE(TitikJokData::Baca(R"({"titik": [[1, 2]]})"));
    EXPECT_TRUE(TitikJokData::TipeJok(MotorPartType::JokSemua));
    EXPECT_FALSE(TitikJokData::TipeJok(MotorPartType::BoncengVelg));
    EXPECT_TRUE(TitikJokData::TipeJok(*TipeDariNama("JokVario")));
    TitikJokData::Lupakan();
}

TEST_F(FollowerTest, TheShippedSeatsListIsTheSeatsOwnPoints) {
    TitikJokData::Lupakan();
    GameObject* t = GameDatabaseManager::Instance->GetPartByID("JOKBEAT_STD")->AmbilPrefab();
    ASSERT_TRUE(t);
    const Mesh* m = nullptr;
    for (MeshFilter* mf : t->getComponentsInChildren<MeshFilter>(true))
        if (mf->sharedMesh) m = mf->sharedMesh.get();
    ASSERT_TRUE(m);
    // The key is also the name of the stored list. If the seat's mesh changes in name, vertex
    // count or bounds, the key no longer matches and the next check fails, printing the key that
    // was looked for.
    const std::string kunci = TitikJokData::KunciMesh(m);
    auto teks = Resources::load<TextAsset>(std::string(TitikJokData::FOLDER) + "/" + kunci);
    ASSERT_TRUE(teks) << kunci;
    auto simpan = TitikJokData::Baca(teks->text());
    auto hitung = TitikJokData::Saring(*m);
    ASSERT_TRUE(simpan && hitung);
    // An ASSERT, because the loop uses the same index on both lists. Points are compared pairwise,
    // so a list in another order fails as well.
    ASSERT_EQ(simpan->titik.size(), hitung->size());
    for (size_t i = 0; i < hitung->size(); ++i) EXPECT_LT((simpan->titik[i] - (*hitung)[i]).magnitude(), 1e-4f) << i;
    EXPECT_EQ(TitikJokData::Ambil(m)->size(), hitung->size());
    TitikJokData::Lupakan();
}

TEST_F(FollowerTest, TheCargoSwitchesKeepToTheirFallbackColoursAndStateCodes) {
    // The codes fit 1 plus one bit for each switch: both off gives 1, the first on gives 1 + 1 =
    // 2, both on give 1 + 1 + 2 = 4. Code 0 is kept for a false first argument, whatever the
    // switches say.
    EXPECT_EQ(SaklarGanjelUI::KodeState(false, {true, true}), 0);
    EXPECT_EQ(SaklarGanjelUI::KodeState(true, {false, false}), 1);
    EXPECT_EQ(SaklarGanjelUI::KodeState(true, {true, false}), 2);
    EXPECT_EQ(SaklarGanjelUI::KodeState(true, {true, true}), 4);
    const Color aksen = SaklarGanjelUI::Aksen();
    EXPECT_NEAR(aksen.g, 138 / 255.0f, 1e-4f);
    EXPECT_NEAR(SaklarGanjelUI::Latar().a, 230 / 255.0f, 1e-4f);
    auto sp = SaklarGanjelUI::SpritePil();
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->border(), (Vector4{31, 31, 31, 31}));
    // Without the cargo feature no block is ever built.
    const auto aktif = std::exchange(SaklarGanjelUI::barangAktif, nullptr);
    const auto tipe = std::exchange(SaklarGanjelUI::tipeBarang, nullptr);
    SaklarGanjelUI::SaatKategoriGarasi(true, MotorPartType::BoncengBarang);
    EXPECT_EQ(SaklarGanjelUI::Blok(), nullptr);
    SaklarGanjelUI::barangAktif = aktif;
    SaklarGanjelUI::tipeBarang = tipe;
}

}  // namespace
}  // namespace zup::game::test

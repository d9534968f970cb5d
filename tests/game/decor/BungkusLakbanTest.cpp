// The tape part type on the shipped bikes: its slot, fits, chip, object paths,
// stored settings and the room value's bounds.
#include <string>

#include "DecorFixture.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/ride/BikeNetView.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;

TEST_F(DecorTest, SiapkanAddsOneSlotWithItsMountAndCamera) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    ASSERT_EQ(jumlahSlot(m, T::BungkusLakban), 1);
    // Spawning has already prepared the bike, so this second call must find the slot and leave it
    // alone.
    BungkusLakban::Siapkan(m);
    EXPECT_EQ(jumlahSlot(m, T::BungkusLakban), 1);
    const ModSlot* s = m->SlotDari(T::BungkusLakban);
    EXPECT_EQ(s->slotName, "Lakban");
    EXPECT_EQ(s->defaultPartID, "Lakban_TidakPakai");
    ASSERT_TRUE(s->mountPoint);
    EXPECT_EQ(s->mountPoint->gameObject().name(), "Mount_BungkusLakban");
    EXPECT_TRUE(s->mountPoint->gameObject().getComponent<BungkusLakbanMount>());
    ASSERT_TRUE(s->cameraAngle);
    EXPECT_EQ(s->cameraAngle->gameObject().name(), "CamAngle_BungkusLakban");
    // The mount carries the root's pose beside the frame.
    EXPECT_LT(Vector3::distance(s->mountPoint->position(), m->transform().position()), 1e-4f);
}

TEST_F(DecorTest, ABikeWithoutFitIsNotLookedUpAgain) {
    // The counter is shared and keeps running, so the test works with differences from here.
    const int awal = BungkusLakban::BacaanPas();
    EXPECT_EQ(BungkusLakban::AmbilPas("TANPA_PAS"), nullptr);
    EXPECT_EQ(BungkusLakban::AmbilPas("TANPA_PAS"), nullptr);
    // Two lookups cost one read: the first miss is remembered and answers the second. The empty ID
    // further down is turned away before any read, so the count stays at awal + 1.
    EXPECT_EQ(BungkusLakban::BacaanPas(), awal + 1);
    EXPECT_EQ(BungkusLakban::AmbilPas(""), nullptr);
    EXPECT_EQ(BungkusLakban::BacaanPas(), awal + 1);
    ASSERT_TRUE(BungkusLakban::AmbilPas("BEAT"));
    EXPECT_EQ(BungkusLakban::AmbilPas("BEAT")->jalurRel.size(), 4u);
    MotorModManager* rx = spawn("RXKING");
    ASSERT_TRUE(rx);
    EXPECT_EQ(jumlahSlot(rx, T::BungkusLakban), 0);
}

TEST_F(DecorTest, ChipGoesOnTheBodyRailOnceAndNowhereWithoutOne) {
    GameObject* go = GameObject::create("ZupModifUI");
    ZupModifUI* ui = go->addComponent<ZupModifUI>();
    ASSERT_EQ(ZupModifUI::Instance.get(), ui);
    auto hitung = [&](T t) {
        int n = 0;
        for (const auto& r : ui->railMotor)
            for (const auto& p : r.parts) n += p.type == t;
        return n;
    };
    BungkusLakban::PastikanChip();
    BungkusLakban::PastikanChip();
    BenderaSpion::PastikanChip();
    BenderaSpion::PastikanChip();
    ASSERT_EQ(hitung(T::BungkusLakban), 1);
    EXPECT_EQ(ui->railMotor.front().label, "Body");
    EXPECT_EQ(ui->railMotor.front().parts.back().label, "Lakban");
    ASSERT_EQ(hitung(T::BenderaSpion), 1);
    for (const auto& r : ui->railMotor)
        for (size_t i = 0; i < r.parts.size(); ++i)
            if (r.parts[i].type == T::BenderaSpion) {
                EXPECT_EQ(r.parts[i].label, "Bendera Spion");
                // The place is relative: directly after the SpionKanan entry, while the tape chip
                // goes to the end of its rail.
                EXPECT_EQ(r.parts[i - 1].type, T::SpionKanan);
            }

    // A rail named otherwise with a body entry takes it; rails with neither get nothing.
    ZupModifUI::RailEntry lain;
    lain.label = "Rangka";
    lain.parts.push_back({T::ModifBody, "Modif Body", 0});
    ui->railMotor = {lain};
    BungkusLakban::PastikanChip();
    EXPECT_EQ(hitung(T::BungkusLakban), 1);
    ui->railMotor = {ZupModifUI::RailEntry{"Knalpot", nullptr, {{T::ExhaustPipe, "Knalpot", 0}}, {}}};
    BungkusLakban::PastikanChip();
    BenderaSpion::PastikanChip();
    EXPECT_EQ(hitung(T::BungkusLakban), 0);
    EXPECT_EQ(hitung(T::BenderaSpion), 0);
}

TEST_F(DecorTest, PathsSurviveARebuildFromClones) {
    GameObject* akar = GameObject::create("Motor");
    GameObject* a = GameObject::create("Body(Clone)", &akar->transform());
    GameObject* b = GameObject::create(" Tangki_Besar (Clone)", &a->transform());
    // Each step of the path is cleaned by itself: the clone suffix goes, then the blanks around
    // the name, while underscores stay. The search has to compare cleaned names too, since it
    // finds the object both in this cloned tree and in the plain one built below.
    auto jalur = BungkusLakban::JalurDari(&akar->transform(), &b->transform());
    ASSERT_TRUE(jalur);
    EXPECT_EQ(*jalur, "Body/Tangki_Besar");
    EXPECT_EQ(BungkusLakban::CariJalur(&akar->transform(), *jalur), &b->transform());
    GameObject* akar2 = GameObject::create("Motor");
    GameObject* b2 = GameObject::create("Tangki_Besar", &GameObject::create("Body", &akar2->transform())->transform());
    EXPECT_EQ(BungkusLakban::CariJalur(&akar2->transform(), *jalur), &b2->transform());
    EXPECT_EQ(BungkusLakban::CariJalur(&akar2->transform(), "Body/Lain"), nullptr);
    EXPECT_EQ(BungkusLakban::CariJalur(&akar2->transform(), ""), nullptr);
    // A path needs at least one step below the root, so the root itself has none, and neither has
    // an object from another tree.
    EXPECT_FALSE(BungkusLakban::JalurDari(&akar->transform(), &akar->transform()));
    EXPECT_FALSE(BungkusLakban::JalurDari(&akar2->transform(), &b->transform()));

    struct Kasus {
        const char* nama;
        const char* label;
    };
    // Labels lose the clone suffix, turn underscores into blanks and end after 14 characters. The
    // first name becomes Cover Samping Kiri X and is cut right after the second blank, which
    // stays; the second is exactly 14 long and survives whole.
    for (Kasus k : {Kasus{"Cover_Samping_Kiri_X(Clone)", "Cover Samping "}, Kasus{"Cover_Samping1", "Cover Samping1"},
                    Kasus{"Tangki(Clone)", "Tangki"}}) {
        GameObject* o = GameObject::create(k.nama);
        EXPECT_EQ(BungkusLakban::NamaRapi(&o->transform()), k.label) << k.nama;
    }
    EXPECT_EQ(BungkusLakban::NamaRapi(nullptr), "");
}

TEST_F(DecorTest, FittedTapeIsSavedBuiltAndHidesTheFitsObjects) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    const ModPartData* p = part("LAKBAN_LENGKAP");
    ASSERT_TRUE(p);
    // With true as the last argument the choice is also written to the prefs, under the bike's ID
    // and the part type.
    m->EquipPart(T::BungkusLakban, p, true);
    frames();
    EXPECT_EQ(prefs().getString("BEAT_BungkusLakban"), "LAKBAN_LENGKAP");
    BungkusLakbanBentuk* b = bentuk(m);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->MeshDasar());
    EXPECT_GT(b->MeshDasar()->vertexCount(), 1000);
    EXPECT_GT(b->MeshPita()->vertexCount(), 100);
    EXPECT_TRUE(b->PeganganKantong());
    EXPECT_TRUE(b->PeganganLantai());
    Transform* tutup = m->transform().findDeep("Tutup_Depan");
    ASSERT_TRUE(tutup);
    EXPECT_TRUE(tutup->gameObject().getComponent<MeshRenderer>()->forceRenderingOff);
    // The tape sits on the bike: its pocket wraps the front, in world space near the fit's point.
    const Bounds kotak = b->MeshDasar()->bounds();
    // Mesh bounds are in the mesh object's own space, so the centre is taken to world space before
    // it is compared with a point given relative to the bike.
    const Vector3 dunia = b->dasar->transform().transformPoint(kotak.center);
    EXPECT_LT(Vector3::distance(dunia, m->transform().transformPoint({0, 0.65f, 0.3f})), 0.35f);

    // The slot's default part, which stands for no tape; putting it on must give the panel back.
    m->EquipPart(T::BungkusLakban, part("Lakban_TidakPakai"), true);
    frames();
    EXPECT_FALSE(tutup->gameObject().getComponent<MeshRenderer>()->forceRenderingOff);
}

TEST_F(DecorTest, StoredSettingsReadBackAndBarsNeverGoToTheRoom) {
    BungkusLakbanSetelan s;
    s.jenis = 3;
    s.jumlahLilitan = 30;
    // Saving also tidies the caller's copy through the pointer: 30 turns come back as 10.
    BungkusLakban::SimpanSetelan("BEAT", &s);
    EXPECT_EQ(s.jumlahLilitan, 10);
    EXPECT_EQ(BungkusLakban::MuatSetelan("BEAT").jenis, 3);
    EXPECT_EQ(BungkusLakban::DataJaringan("BEAT"), prefs().getString("LAKBAN_BEAT"));
    // Overwrites the good record with text that cannot be read. Loading then falls back to the
    // defaults and must not write them back, or the stored text would be lost.
    prefs().setString("LAKBAN_BEAT", "rusak");
    EXPECT_EQ(BungkusLakban::MuatSetelan("BEAT").jenis, 0);
    EXPECT_EQ(prefs().getString("LAKBAN_BEAT"), "rusak");  // the stored text stays
    // A path with bars in it keeps the whole record from the room: the value is absent, not
    // shortened or escaped.
    s.objekLilit = {"a||b"};
    BungkusLakban::SimpanSetelan("BEAT", &s);
    EXPECT_FALSE(BungkusLakban::DataJaringan("BEAT"));
    EXPECT_FALSE(BungkusLakban::DataJaringan(""));
    BungkusLakban::SimpanSetelan("", &s);
    EXPECT_FALSE(prefs().hasKey("LAKBAN_"));
}

TEST_F(DecorTest, ReceivedSettingsAreBoundedAndRebuildTheTape) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    m->EquipPart(T::BungkusLakban, part("LAKBAN_LENGKAP"), false);
    frames();
    BungkusLakbanBentuk* b = bentuk(m);
    ASSERT_TRUE(b);

    BungkusLakbanSetelan s;
    s.jenis = 2;
    // None of these objects exists on the bike. Reception limits the number of paths without
    // dropping the unknown ones, so made-up names are enough to reach the limit.
    for (int i = 0; i < 12; ++i) s.objekLilit.push_back("Tidak/Ada" + std::to_string(i));
    s.lekuk = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f};
    BungkusLakban::TerimaJaringan(&m->gameObject(), s.KeTeks());
    auto* j = m->gameObject().getComponent<BungkusLakbanJaringan>();
    ASSERT_TRUE(j && j->setelan);
    EXPECT_EQ(j->setelan->objekLilit.size(), BungkusLakban::MAKS_OBJEK);
    EXPECT_EQ(j->setelan->lekuk.size(), 4u);  // BEAT's rail has four points
    ASSERT_TRUE(b->Setelan());
    EXPECT_EQ(b->Setelan()->jenis, 2);

    // Too long or unreadable: ignored, the bike keeps what it had.
    BungkusLakbanSetelan besar;
    besar.jenis = 1;
    // This path alone is as long as the limit, so the record around it pushes the text over.
    besar.objekLilit.assign(1, std::string(BungkusLakban::MAKS_TEKS_JARINGAN, 'x'));
    BungkusLakban::TerimaJaringan(&m->gameObject(), besar.KeTeks());
    BungkusLakban::TerimaJaringan(&m->gameObject(), "{\"jenis\":");
    EXPECT_EQ(j->setelan->jenis, 2);
    EXPECT_EQ(b->Setelan()->jenis, 2);
}

// Another player's view of the bike.
struct ViewOrangLain : BikeNetView {
    int viewId() const override { return 9; }
    // The answer that matters: the bike counts as someone else's, so this player's stored settings
    // must not be used for it.
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

TEST_F(DecorTest, AnotherPlayersBikeBuildsFromTheRoomNotFromThisPlayersStore) {
    BungkusLakbanSetelan milikku;
    // Three different values show the source: 3 is this player's store, 1 the room, 0 the
    // defaults.
    milikku.jenis = 3;
    BungkusLakban::SimpanSetelan("BEAT", &milikku);
    ViewOrangLain view;
    // In place before the spawn, so the bike is never taken for this player's own.
    BikeNetView::setLookup([&](const GameObject&) -> BikeNetView* { return &view; });
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    // The room's record arrives before the part: the tape builds from it when fitted.
    BungkusLakbanSetelan dariRoom;
    dariRoom.jenis = 1;
    BungkusLakban::TerimaJaringan(&m->gameObject(), dariRoom.KeTeks());
    m->EquipPart(T::BungkusLakban, part("LAKBAN_LEHERAN"), false);
    frames();
    BungkusLakbanBentuk* b = bentuk(m);
    ASSERT_TRUE(b && b->Setelan());
    EXPECT_EQ(b->Setelan()->jenis, 1);
    // Has to go while view is still alive, since the lookup hands out its address.
    BikeNetView::setLookup(nullptr);
}

}  // namespace
}  // namespace zup::game::test

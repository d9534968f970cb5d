// Passenger look slots, slot editing on the rider and passenger figures from look codes.
#include "PillionFixture.h"

#include "game/avatar/AvatarCustomizer.h"
#include "game/avatar/RiderTemplate.h"
#include "game/economy/EconomyManager.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

using C = BoncenganChar;
// A look code is one key, colon and value per line. This one ends in a key with an empty value,
// and the tests compare it whole, so KodeSlot and AmbilKode must hand stored text back unchanged,
// down to that last bare key.
constexpr const char* kKode = "Badan:Cewek\nAtasan:ATASAN_RACING\nWarna_Baju:C|E0457B|1\nAtur:";

// BoncenganChar keeps its state in static fields and in the preferences rather than in an object,
// so each test here starts by writing the preferences it needs and then calls the static functions
// on them.
class BoncenganCharTest : public PillionTest {
protected:
    // The statics outlive a test, so the creator hook and whatever Reset covers are cleared before
    // the body runs as well as after it. A test that begins here sees no creator and no open edit.
    void SetUp() override {
        PillionTest::SetUp();
        C::Reset();
        C::kreatorLokal = nullptr;
    }
    // Runs even when an ASSERT has left the test early, so a lambda or an edit set up there does
    // not reach the next one. The statics go before the base fixture is taken down, the reverse of
    // SetUp.
    void TearDown() override {
        C::Reset();
        C::kreatorLokal = nullptr;
        PillionTest::TearDown();
    }
    // Null when the template does not spawn or carries no customizer, so callers ASSERT on the
    // result before they hand it to an edit.
    AvatarCustomizer* rider() {
        GameObject* r = RiderTemplate::Spawn({}, Quaternion::identity());
        return r ? r->getComponent<AvatarCustomizer>() : nullptr;
    }
};

// All three look slots are filled first, so a refusal below comes from the slot number or from
// missing rights and not from an empty slot.
TEST_F(BoncenganCharTest, WhichSlotsMayRide) {
    prefs().setString("BONCHAR_1", kKode);
    prefs().setString("BONCHAR_2", kKode);
    prefs().setString("BONCHAR_3", kKode);
    // Valid numbers lie in two ranges, 1 to 3 and 101 to 103. Their direct neighbours 0, 4, 100
    // and 104 are tried, and for such a number the code is empty text.
    for (int s : {0, 4, 50, 100, 104, 200, -1}) {
        EXPECT_FALSE(C::SlotBoleh(s)) << s;
        EXPECT_EQ(C::KodeSlot(s), "") << s;
    }
    // Neither premium nor creator: the look slots and the school pair stay home.
    for (int s : {1, 2, 3, 102, 103}) EXPECT_FALSE(C::SlotBoleh(s)) << s;
    EXPECT_FALSE(C::SlotBoleh(101));
    // Slot 101 depends on ownership alone: this one key opens it while the other five are still
    // refused. Its code is a reference to a database record instead of look lines.
    prefs().setInt("OWNED_BONCENGAN_Boncengan1", 1);
    EXPECT_TRUE(C::SlotBoleh(101));
    EXPECT_EQ(C::KodeSlot(101), "@BONCENGAN:Boncengan1");
    // The creator hook by itself opens the look slots and the school pair, with no premium and no
    // purchase.
    C::kreatorLokal = [] { return true; };
    for (int s : {1, 2, 3, 102, 103}) EXPECT_TRUE(C::SlotBoleh(s)) << s;
    EXPECT_EQ(C::KodeSlot(2), kKode);
    // The school passengers wear their body's default garments the catalogue holds.
    EXPECT_EQ(C::KodeSlot(102), "Badan:AnakSekolah\nAtasan:ATASAN_STD\nBawahan:BAWAHAN_STD\nRambut:RAMBUT_STD\nSepatu:SEPATU_STD\nTas:TAS_STD");
    // rfind with start 0 can match at index 0 only, so a result of 0 means that the code begins
    // with this text. What follows the top is left open.
    EXPECT_EQ(C::KodeSlot(103).rfind("Badan:AnakCewek\nAtasan:ATASAN_RACING", 0), 0u);
    // The switch outranks both ownership and the creator hook, which are still in force here: 101
    // to 103 are refused and no longer count as valid, while look slot 3 stays valid.
    C::SIAP_PAKAI = false;
    for (int s : {101, 102, 103}) {
        EXPECT_FALSE(C::SlotBoleh(s)) << s;
        EXPECT_FALSE(C::SlotSah(s)) << s;
    }
    EXPECT_TRUE(C::SlotSah(3));
    // The switch is static and is put back by hand. The checks above use EXPECT, so a failing one
    // still lets the run get here.
    C::SIAP_PAKAI = true;
}

TEST_F(BoncenganCharTest, SlotIdsSendingFormsAndLabels) {
    // Exactly one digit from 1 to 3 may follow the prefix, and after it the text must end or go on
    // with a newline. "CHAR_22" therefore gives 0 instead of 2, and so do a missing digit, a
    // letter and 4.
    const std::pair<const char*, int> nomor[] = {{"CHAR_2", 2}, {"CHAR_2\nBadan:Cewek", 2}, {"CHAR_4", 0},
                                                 {"CHAR_x", 0},  {"CHAR_", 0},               {"Boncengan1", 0},
                                                 {"CHAR_22", 0}, {"", 0}};
    for (const auto& [teks, n] : nomor) EXPECT_EQ(C::NomorSlot(teks), n) << teks;
    // The newline is put at index 6, where it would stand after a six-character header such as
    // "CHAR_1". The text is 4001 characters long in all, and no code comes out of it.
    EXPECT_EQ(C::KodeDariKiriman(std::string(4001, 'a').replace(6, 1, "\n")), "");
    EXPECT_EQ(C::KodeDariKiriman("CHAR_1\nBadan:Cewek"), "Badan:Cewek");
    EXPECT_EQ(C::KodeDariKiriman("CHAR_1"), "");
    EXPECT_EQ(C::LabelPendek(2), "2 · KOSONG");
    // "DEFAULT" as the body is named like the base body, Cowok. Slot 1 holds no code, so its name
    // has no body part at all.
    prefs().setString("BONCHAR_3", "Badan:DEFAULT\nHelm:KOSONG");
    EXPECT_EQ(C::NamaSlot(3), "Boncengan 3 · Cowok");
    EXPECT_EQ(C::NamaSlot(1), "Boncengan 1");
    // A name the player has given takes the place of the body word in the label.
    prefs().setString("BONCHAR_NAMA_3", "Adik");
    EXPECT_EQ(C::LabelPendek(3), "3 · Adik");
    // The sending form is what NomorSlot and KodeDariKiriman take apart again: slot id, newline,
    // code.
    EXPECT_EQ(C::Kiriman(3), "CHAR_3\nBadan:DEFAULT\nHelm:KOSONG");
    EXPECT_EQ(C::TandaSingkat(101), "P");
    EXPECT_EQ(C::TandaSingkat(-2), "");
    EXPECT_EQ(C::TandaSingkat(2), "2");
}

TEST_F(BoncenganCharTest, TheGirlfriendIsBoughtOnceWithCoins) {
    GameObject* go = GameObject::create("Ekonomi");
    auto* e = go->addComponent<EconomyManager>();
    frames(1);
    const int64_t harga = C::HargaPacar();
    ASSERT_GT(harga, 0);
    // Spending the whole balance brings it to zero whatever the manager started with, so the next
    // line leaves exactly one coin too few.
    e->TrySpendMoney(e->GetMoney());
    e->AddMoney(harga - 1);
    EXPECT_FALSE(C::BeliPacar());
    EXPECT_FALSE(prefs().hasKey("OWNED_BONCENGAN_Boncengan1"));
    EXPECT_EQ(e->GetMoney(), harga - 1);
    // The missing coin makes the balance equal to the price. The purchase must go through at
    // equality and leave 0.
    e->AddMoney(int64_t(1));
    EXPECT_TRUE(C::BeliPacar());
    EXPECT_EQ(e->GetMoney(), 0);
    e->AddMoney(harga);
    EXPECT_TRUE(C::BeliPacar());
    EXPECT_EQ(e->GetMoney(), harga) << "bought again: no charge";
}

// An edit borrows the rider's own EQUIPPED_ keys: MulaiEdit backs them up and writes the slot's
// look over them, and SelesaiEdit reads the look back into the slot and restores the backup. The
// four keys set up first cover a text, an empty text, a number and a missing key, since each has
// to come back as it was.
TEST_F(BoncenganCharTest, AnEditRunsOnTheRiderAndEverythingComesBack) {
    AvatarCustomizer* r = rider();
    ASSERT_TRUE(r);
    prefs().setString("BONCHAR_1", kKode);
    prefs().setString("EQUIPPED_Helm", "HELM_RACING");
    prefs().setString("EQUIPPED_Kopiah", "");
    prefs().setInt("EQUIPPED_Jubah", 7);  // a number: neither backed up nor restored
    prefs().deleteKey("EQUIPPED_Atasan");
    ASSERT_TRUE(C::MulaiEdit(1, r));
    EXPECT_EQ(C::SlotDiedit, 1);
    EXPECT_EQ(prefs().getString("EQUIPPED_Badan"), "Cewek");
    EXPECT_EQ(prefs().getString("EQUIPPED_Atasan"), "ATASAN_RACING");
    const std::string cadangan = prefs().getString("BONCHAR_EDIT_CADANGAN");
    // The backup starts with the slot number, then has one line per key: name, tab, a flag and the
    // value. Flag 1 means the key was set, as in "1HELM_RACING", and flag 0 that it did not exist.
    // The newline in front of the searched names ties the match to the start of a line.
    EXPECT_EQ(cadangan.rfind("#slot=1\n", 0), 0u);
    EXPECT_NE(cadangan.find("\nEQUIPPED_Helm\t1HELM_RACING"), std::string::npos);
    EXPECT_NE(cadangan.find("\nEQUIPPED_Atasan\t0"), std::string::npos);
    EXPECT_EQ(cadangan.find("EQUIPPED_Jubah"), std::string::npos);
    std::string v;
    // Starts as true so that the false below has to come from the call. The return value says that
    // the key is in the backup, and this flag whether it had a value then.
    bool ada = true;
    ASSERT_TRUE(C::NilaiCadangan("EQUIPPED_Atasan", v, ada));
    EXPECT_FALSE(ada);
    ASSERT_TRUE(C::NilaiCadangan("EQUIPPED_Helm", v, ada));
    EXPECT_EQ(v, "HELM_RACING");
    // A second edit is refused and the first backup stays.
    prefs().setString("BONCHAR_2", kKode);
    // Another backup taken now would record the passenger's clothes as the rider's, and the
    // rider's own look would be lost.
    EXPECT_FALSE(C::MulaiEdit(2, r));
    EXPECT_EQ(prefs().getString("BONCHAR_EDIT_CADANGAN"), cadangan);
    // The player dresses the passenger, then the edit ends with saving.
    prefs().setString("EQUIPPED_Topi", "TOPI_X");
    C::SelesaiEdit(true, r);
    EXPECT_EQ(C::SlotDiedit, 0);
    EXPECT_NE(C::AmbilKode(1).find("\nTopi:TOPI_X\n"), std::string::npos);
    EXPECT_FALSE(prefs().hasKey("BONCHAR_EDIT_CADANGAN"));
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Atasan"));
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Topi"));
    EXPECT_EQ(prefs().getString("EQUIPPED_Helm"), "HELM_RACING");
    // An empty text and a missing key read alike with the usual default, so both hasKey and the
    // default "x" are used to tell them apart.
    EXPECT_TRUE(prefs().hasKey("EQUIPPED_Kopiah"));
    EXPECT_EQ(prefs().getString("EQUIPPED_Kopiah", "x"), "");
    EXPECT_EQ(prefs().getInt("EQUIPPED_Jubah"), 7);
    EXPECT_FALSE(C::NilaiCadangan("EQUIPPED_Helm", v, ada));
}

TEST_F(BoncenganCharTest, ASingleModeSceneLoadEndsTheEditWithSavingAndAnAdditiveOneDoesNot) {
    AvatarCustomizer* r = rider();
    ASSERT_TRUE(r);
    prefs().setString("BONCHAR_2", "Helm:KOSONG");  // no body: edits as the base body
    // The rider wears the other body, so the Cowok seen during the edit cannot be left over from
    // the rider's own look.
    prefs().setString("EQUIPPED_Badan", "Cewek");
    // Called before the edit begins: run during one, the guard would restore the backup and close
    // the edit, as the next test shows.
    C::PenjagaBoot();
    ASSERT_TRUE(C::MulaiEdit(2, r));
    EXPECT_EQ(prefs().getString("EQUIPPED_Badan"), "Cowok");
    // The argument false marks an additive load, which leaves the edit open. The full load after
    // it goes through the fixture and real scene loading.
    C::SaatSceneDimuat(false);
    EXPECT_EQ(C::SlotDiedit, 2);
    playEmptyScene("Uji2");
    EXPECT_EQ(C::SlotDiedit, 0);
    EXPECT_EQ(prefs().getString("EQUIPPED_Badan"), "Cewek");
    EXPECT_EQ(C::BadanSlot(2), "Cowok");
}

TEST_F(BoncenganCharTest, TheBootGuardRepairsAKilledEdit) {
    prefs().setString("BONCHAR_1", kKode);
    // Each line is a case. Helm gets its text back, Atasan is deleted by flag 0, and Tas becomes
    // an empty text because flag 1 has nothing behind it. "rusak" has no tab, the next line has no
    // key and Muka has no flag, so these three must change nothing.
    prefs().setString("BONCHAR_EDIT_CADANGAN",
                      "#slot=3\nEQUIPPED_Helm\t1HELM_RACING\nEQUIPPED_Atasan\t0\nEQUIPPED_Tas\t1\nrusak\n\tx\nEQUIPPED_Muka\t");
    prefs().setString("EQUIPPED_Atasan", "ATASAN_RACING");
    prefs().setString("EQUIPPED_Muka", "MUKA_1");
    // Pretends that an edit of slot 1 was open. The guard restores the rider but saves nothing, so
    // slot 1 must still hold its old code at the end.
    C::SlotDiedit = 1;
    C::PenjagaBoot();
    EXPECT_EQ(C::SlotDiedit, 0);
    EXPECT_FALSE(prefs().hasKey("BONCHAR_EDIT_CADANGAN"));
    EXPECT_EQ(prefs().getString("EQUIPPED_Helm"), "HELM_RACING");
    EXPECT_FALSE(prefs().hasKey("EQUIPPED_Atasan"));
    EXPECT_EQ(prefs().getString("EQUIPPED_Tas", "x"), "");
    EXPECT_EQ(prefs().getString("EQUIPPED_Muka"), "MUKA_1") << "a line with nothing after the tab is skipped";
    EXPECT_EQ(C::AmbilKode(1), kKode);
}

TEST_F(BoncenganCharTest, FiguresAreDressedFromTheirCode) {
    GameObject* induk = GameObject::create("Induk");
    GameObject* f = C::Buat(induk->transform(), "Badan:Cewek\nWarna_Baju:C|E0457B|1");
    ASSERT_TRUE(f);
    auto* a = f->getComponentInChildren<AvatarCustomizer>(true);
    ASSERT_TRUE(a && a->lewatiMuatSimpanan);
    EXPECT_EQ(a->BadanModel(), "Cewek");
    // The same code twice changes nothing; "Badan:KOSONG" is ignored, "Sepatu:KOSONG" bares both feet.
    C::Terapkan(f, "Badan:Cewek\nWarna_Baju:C|E0457B|1");
    C::Terapkan(f, "Badan:KOSONG\nSepatu:KOSONG");
    EXPECT_EQ(a->BadanModel(), "Cewek");
    EXPECT_EQ(a->ItemTerpakai(MotorPartType::Sepatu), "");
    // Only the first 48 lines are read.
    std::string panjang;
    for (int i = 0; i < 59; ++i) panjang += "Kopiah:DEFAULT\n";
    C::Terapkan(f, panjang + "Badan:Cowok");
    EXPECT_EQ(a->BadanModel(), "Cewek");
    // An overlong code is dropped whole and the recorded one stays. That record is the full text
    // of the call before, 59 times 15 plus 11, or 896 characters, although only its first 48 lines
    // had an effect.
    C::Terapkan(f, std::string(4001, 'x'));
    EXPECT_EQ(f->getComponent<BoncenganChar>()->kodeTerpasang, panjang + "Badan:Cowok");
    // A database passenger, never a look slot's record.
    GameObject* pacar = C::Buat(induk->transform(), "@BONCENGAN:Boncengan1");
    ASSERT_TRUE(pacar);
    EXPECT_EQ(pacar->getComponent<BoncenganChar>()->kodeTerpasang, "@BONCENGAN:Boncengan1");
    EXPECT_EQ(C::Buat(induk->transform(), "@BONCENGAN:CHAR_2"), nullptr);
    // The length of the id is limited too: 81 characters give no figure.
    EXPECT_EQ(C::Buat(induk->transform(), "@BONCENGAN:" + std::string(81, 'a')), nullptr);
}

// The object has a customizer but no model, so there is nothing to hang shoes or a helmet on.
// Terkapkan must still get through, add the BoncenganChar component and record the code.
TEST_F(BoncenganCharTest, ShoesWithoutContainersPutNothingOn) {
    GameObject* m = GameObject::create("Polos");
    m->addComponent<AvatarCustomizer>();
    C::Terapkan(m, "Sepatu:SEPATU_STD\nHelm:HELM_RACING");
    EXPECT_EQ(m->getComponent<BoncenganChar>()->kodeTerpasang, "Sepatu:SEPATU_STD\nHelm:HELM_RACING");
}

TEST_F(BoncenganCharTest, TheRidersOwnLookIsNeverAPassengers) {
    GameObject* bike = GameObject::create("Bike");
    // Passengers carry the same customizer component as the rider, so a plain search below the
    // bike would return one of them. With only passengers there the answer must be null.
    GameObject* p1 = C::Buat(bike->transform(), "Badan:Cewek");
    GameObject* p2 = C::Buat(bike->transform(), "Badan:Cowok");
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(C::CariAvatarUtama(bike), nullptr);
    // The rider is attached last, behind both passengers, so taking the first customizer in child
    // order would give the wrong figure.
    GameObject* r = RiderTemplate::Spawn({}, Quaternion::identity());
    r->transform().setParent(&bike->transform(), false);
    EXPECT_EQ(C::CariAvatarUtama(bike), r->getComponent<AvatarCustomizer>());
    EXPECT_EQ(C::CariAvatarUtamaScene(), r->getComponent<AvatarCustomizer>());
    EXPECT_TRUE(C::Penumpang(*p1->getComponentInChildren<AvatarCustomizer>(true)));
    EXPECT_EQ(C::CariAvatarUtama(nullptr), nullptr);
}

TEST_F(BoncenganCharTest, CargoIsHiddenOnceAndDistanceCullingKeepsItHidden) {
    GameObject* bike = GameObject::create("Bike");
    auto* mm = bike->addComponent<MotorModManager>();
    GameObject* mount = GameObject::create("Mount_Barang", &bike->transform());
    GameObject* barang = GameObject::create("Barang", &mount->transform());
    auto* r = barang->addComponent<MeshRenderer>();
    ModSlot s;
    s.partType = MotorPartType::BoncengBarang;
    s.mountPoint = &mount->transform();
    mm->modSlots.push_back(s);
    // The hooks are static and stand in for the cargo feature and the distance culling. The second
    // one reads a local by reference, so the test can switch the culling on later without setting
    // the hook again.
    C::tipeBarang = [] { return std::vector<MotorPartType>{MotorPartType::BoncengBarang}; };
    bool jarak = false;
    C::disembunyikanJarak = [&](MeshRenderer&) { return jarak; };
    std::vector<Ref<MeshRenderer>> daftar;
    C::SembunyikanBarang(*bike, true, daftar);
    // The renderer is already hidden and in the list. Entering it twice would break the count
    // checked below.
    C::SembunyikanBarang(*bike, true, daftar);
    EXPECT_EQ(daftar.size(), 1u);
    EXPECT_TRUE(r->forceRenderingOff);
    // The culling hides it too: shown again only when the culling lets go (its own switch).
    std::vector<MeshRenderer*> luar;
    C::setSembunyiLuar = [&](MeshRenderer& x, bool h) {
        if (h) luar.push_back(&x);
        x.forceRenderingOff = h || jarak;
    };
    // From here the culling wants the renderer hidden as well. Showing the cargo passes h as
    // false, and "h || jarak" still gives true, so the list empties while the renderer stays off.
    jarak = true;
    C::SembunyikanBarang(*bike, false, daftar);
    EXPECT_TRUE(daftar.empty());
    EXPECT_TRUE(r->forceRenderingOff);
    // Two of the hooks hold references to locals of this test, so they must be gone before it
    // returns.
    C::tipeBarang = nullptr;
    C::disembunyikanJarak = nullptr;
    C::setSembunyiLuar = nullptr;
}

TEST_F(BoncenganCharTest, SlotRecordsCopyTheGirlfriendsSettings) {
    prefs().setString("BONCHAR_2", "Badan:Cewek");
    const BoncenganData* d = C::Data(2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "CHAR_2");
    EXPECT_EQ(d->price, 0);
    EXPECT_TRUE(d->isPremium);
    EXPECT_EQ(d->prefab, C::TEMPLAT);
    EXPECT_EQ(d->boncenganName, "Boncengan 2 · Cewek");
    EXPECT_EQ(d->icon, "Ikon/Badan/Cewek");
    ASSERT_TRUE(C::DataPacar());
    // The first check compares the contents of the two lists, the next one their addresses. The
    // slot's record needs a list of its own, or a change to one record would show in the other.
    EXPECT_EQ(*d->idleVariantStatesSitting, *C::DataPacar()->idleVariantStatesSitting);
    EXPECT_NE(d->idleVariantStatesSitting.get(), C::DataPacar()->idleVariantStatesSitting.get());
    EXPECT_EQ(C::Data(0), nullptr);
    EXPECT_EQ(C::Data(4), nullptr);
}

}  // namespace
}  // namespace zup::game::test

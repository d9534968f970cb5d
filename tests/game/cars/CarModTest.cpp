// The parts fitted per car: saved choice, factory part and bare slots, copies
// per mount point, the catalogue's order and ownership per car.
#include "CarFixture.h"

namespace zup::game::test {
namespace {

// Exercises the part manager on a bare car built by hand, against a small catalogue made in SetUp,
// then checks the shipped data in the last test. A choice runs from the stored key
// CARMOD_Mobil_Roofm, through the catalogue lookup by id, to one copy of the template on each
// mount point of the slot. Each template names its object after the part, so a test reads what is
// fitted from the object's name. Ownership is kept in separate keys, one per car and part.
class CarModTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        for (const char* p : {"Rak", "Box"})
            Resources::registerTemplate(std::string("Uji/") + p, [nama = std::string(p)](GameObject& r) { r.setName(nama); });
        auto katalog = std::make_shared<CarModDatabase>();
        katalog->category = CarPartType::Roofm;
        // One part for each case: Rak is priced, Box is free, Gaib points at a path with no
        // template, and Premium is priced but counts as owned.
        katalog->items = {part("Rak", 500, "Uji/Rak"), part("Box", 0, "Uji/Box"), part("Gaib", 100, "Uji/TidakAda"),
                          part("Premium", 9000, "Uji/Box", true)};
        auto kedua = std::make_shared<CarModDatabase>();
        kedua->category = CarPartType::Roofm;
        kedua->items = {part("Rak", 1, "Uji/Box")};  // the same id later: never used
        // The null entry sits between the two catalogues, so a lookup has to step over it to reach
        // the second.
        db->allDatabases = {katalog, nullptr, kedua};
        car = GameObject::create("Mobil(Clone)");
        mod = car->addComponent<CarModManager>();
        CarModSlot s;
        s.partType = CarPartType::Roofm;
        s.defaultPartID = "Box";
        for (int i = 0; i < 3; ++i) s.mountPoints.emplace_back(&GameObject::create("M" + std::to_string(i), &car->transform())->transform());
        mod->modSlots.push_back(s);
    }
    static std::shared_ptr<CarModPartData> part(const std::string& id, int harga, const std::string& jalur, bool premium = false) {
        auto p = std::make_shared<CarModPartData>();
        p->id = id;
        p->partName = id;
        p->price = harga;
        p->jalurPrefab = jalur;
        p->isPremium = premium;
        return p;
    }
    // Looks the slot up on each call, since a push_back on modSlots may move the slots and leave
    // an older reference dangling.
    CarModSlot& slot() { return mod->modSlots[0]; }
    GameObject* car = nullptr;
    CarModManager* mod = nullptr;
};

TEST_F(CarModTest, TheCarIdIsTheTemplateNameAndTheKeysCarryIt) {
    EXPECT_EQ(mod->CarID(), "Mobil");
    // Both suffixes and the outer blanks go, leaving Mobil; a set carIDString then wins over the
    // object's name.
    car->setName(" Mobil(Clone)(Clone) ");
    EXPECT_EQ(mod->CarID(), "Mobil");
    mod->carIDString = "PickupZup";
    EXPECT_EQ(mod->CarID(), "PickupZup");
    EXPECT_EQ(CarModManager::KunciPilihan("P", CarPartType::Angkut), "CARMOD_P_Angkut");
}

TEST_F(CarModTest, ALoadFitsTheSavedChoiceTheFactoryPartOrNothing) {
    struct Kasus {
        const char* simpan;  // nullptr: no key
        const char* bawaan;
        int salinan;
        const char* hasil;
    } kasus[] = {
        {nullptr, "Box", 3, "Box"},
        {nullptr, "", 0, ""},
        {"", "Box", 0, ""},       // stored bare beats the factory part
        {"Rak", "Box", 3, "Rak"},
    };
    for (const auto& k : kasus) {
        if (k.simpan) {
            prefs().setString("CARMOD_Mobil_Roofm", k.simpan);
        } else {
            prefs().deleteKey("CARMOD_Mobil_Roofm");
        }
        slot().defaultPartID = k.bawaan;
        mod->LoadSavedParts();
        EXPECT_EQ(slot().currentObjects.size(), size_t(k.salinan)) << k.bawaan;
        EXPECT_EQ(dipasang(slot()).rfind(k.hasil, 0), 0u) << dipasang(slot());
    }
    // Every copy sits on its own mount point, zeroed.
    for (size_t i = 0; i < 3; ++i) {
        // The last case left Rak on all three mount points, so the three copies can be indexed
        // here.
        EXPECT_EQ(slot().currentObjects[i]->transform().parent(), slot().mountPoints[i].get());
        EXPECT_EQ(slot().currentObjects[i]->transform().localPosition(), Vector3{});
    }
    mod->ClearSlot(slot());
    EXPECT_TRUE(slot().currentObjects.empty());
}

TEST_F(CarModTest, AnUnknownOrBrokenPartKeepsWhatTheSlotHad) {
    mod->EquipPart(CarPartType::Roofm, db->GetPartByID("Rak"), false);
    ASSERT_EQ(slot().currentObjects.size(), 3u);
    // Dihapus is in no catalogue. The saved id finds no part, and the three copies from the
    // unsaved equip above stay on.
    prefs().setString("CARMOD_Mobil_Roofm", "Dihapus");
    mod->LoadSpecificSlot(CarPartType::Roofm);
    EXPECT_EQ(slot().currentObjects.size(), 3u);
    // A part whose template is missing fits nothing and saves nothing, even with saving on.
    prefs().deleteKey("CARMOD_Mobil_Roofm");
    mod->EquipPart(CarPartType::Roofm, db->GetPartByID("Gaib"), true);
    EXPECT_EQ(slot().currentObjects.size(), 3u);
    EXPECT_FALSE(prefs().hasKey("CARMOD_Mobil_Roofm"));
    // A type the car has no slot for does nothing.
    mod->EquipPart(CarPartType::Angkut, db->GetPartByID("Rak"), true);
    EXPECT_FALSE(prefs().hasKey("CARMOD_Mobil_Angkut"));
    // From the room: never saved.
    mod->EquipPartByIDFromNetwork(CarPartType::Roofm, "Box");
    EXPECT_EQ(dipasang(slot()).rfind("Box", 0), 0u);
    EXPECT_FALSE(prefs().hasKey("CARMOD_Mobil_Roofm"));
}

TEST_F(CarModTest, TwoSlotsOfOneTypeFitOnlyTheFirst) {
    CarModSlot kedua = slot();
    // The copied slot keeps the type Roofm but gets a mount point of its own, so anything fitted
    // to the second slot would show up there.
    kedua.mountPoints = {&GameObject::create("M9", &car->transform())->transform()};
    mod->modSlots.push_back(kedua);
    prefs().setString("CARMOD_Mobil_Roofm", "Rak");
    mod->LoadSavedParts();
    EXPECT_EQ(mod->modSlots[0].currentObjects.size(), 3u);
    EXPECT_TRUE(mod->modSlots[1].currentObjects.empty());
}

TEST_F(CarModTest, TheEarlierCatalogueWinsAndOwnershipIsPerCar) {
    EXPECT_EQ(db->GetPartByID("Rak")->price, 500);
    EXPECT_EQ(db->GetPartByID(""), nullptr);
    // Listing a category keeps duplicates: four parts from the first catalogue and the second Rak
    // make five, though the lookup by id finds just the first Rak.
    EXPECT_EQ(db->GetPartsByCategory(CarPartType::Roofm).size(), 5u);
    EXPECT_TRUE(db->GetPartsByCategory(CarPartType::Angkut).empty());
    EXPECT_TRUE(db->IsItemOwned("Box", "A"));      // free
    EXPECT_TRUE(db->IsItemOwned("Premium", "A"));  // premium
    EXPECT_FALSE(db->IsItemOwned("Rak", "A"));
    EXPECT_FALSE(db->IsItemOwned("TidakAda", "A"));
    db->PurchaseItem("Rak", "A");
    EXPECT_EQ(prefs().getInt("CARPART_OWNED_A_Rak"), 1);
    EXPECT_TRUE(logged("✅ [CarDB] Part mobil dimiliki, key: CARPART_OWNED_A_Rak"));
    EXPECT_TRUE(db->IsItemOwned("Rak", "A"));
    EXPECT_FALSE(db->IsItemOwned("Rak", "B"));  // bought for one car only
    // An empty car id leaves the car out of the key, and that grant counts for the empty id, not
    // for car B.
    db->PurchaseItem("Rak", "");
    EXPECT_EQ(prefs().getInt("CARPART_OWNED_Rak"), 1);
    EXPECT_FALSE(db->IsItemOwned("Rak", "B"));
    EXPECT_TRUE(db->IsItemOwned("Rak", ""));
    // What the cloud save carries: the priced parts' keys per car, one per id.
    EXPECT_EQ(db->SemuaKunciMilik({"A", "B"}), (std::vector<std::string>{"CARPART_OWNED_A_Rak", "CARPART_OWNED_A_Gaib",
                                                                        "CARPART_OWNED_B_Rak", "CARPART_OWNED_B_Gaib"}));
}

TEST_F(CarModTest, AResetForgetsTheChoiceAndFitsTheFactoryPartOrLeavesTheSlotBare) {
    prefs().setString("CARMOD_Mobil_Roofm", "Rak");
    mod->LoadSavedParts();
    mod->ResetSlotToDefault(CarPartType::Roofm, true);
    EXPECT_FALSE(prefs().hasKey("CARMOD_Mobil_Roofm"));
    EXPECT_EQ(dipasang(slot()).rfind("Box", 0), 0u);
    slot().defaultPartID = "";
    // The Box copies from the first reset are still on. Without a factory part they must come off,
    // not stay as leftovers.
    mod->ResetSlotToDefault(CarPartType::Roofm, false);
    EXPECT_TRUE(slot().currentObjects.empty());
}

TEST_F(CarModTest, TheShippedCatalogueAndCarsAgree) {
    db->allDatabases = CarModDatabase::MuatSemua();
    const auto atap = db->GetPartsByCategory(CarPartType::Roofm);
    ASSERT_EQ(atap.size(), 3u);
    EXPECT_GT(atap[0]->price, 0);  // the priced part comes first
    ASSERT_EQ(db->GetPartsByCategory(CarPartType::Angkut).size(), 2u);
    // Collected over all types, as the catalogue needs at least one free and one premium part
    // somewhere, not in each category.
    bool gratis = false, premium = false;
    for (CarPartType t : kSemuaCarPartType)
        for (const CarModPartData* p : db->GetPartsByCategory(t)) {
            EXPECT_NE(p->AmbilPrefab(), nullptr) << p->id;
            gratis = gratis || p->price == 0;
            premium = premium || p->isPremium;
        }
    EXPECT_TRUE(gratis);
    EXPECT_TRUE(premium);
    for (const char* id : {"PickupZup", "SedanZup", "JipLimited"}) {
        GameObject* t = Resources::loadTemplate(std::string("CarPrefabs/") + id);
        ASSERT_NE(t, nullptr) << id;
        const CarModManager* m = t->getComponent<CarModManager>();
        ASSERT_NE(m, nullptr) << id;
        // The size check is fatal because the next lines index both slots. The first has two mount
        // points, which is why a roof part makes two copies in the room tests.
        ASSERT_EQ(m->modSlots.size(), 2u) << id;
        EXPECT_EQ(m->modSlots[0].mountPoints.size(), 2u) << id;
        EXPECT_EQ(m->modSlots[1].mountPoints.size(), 1u) << id;
        EXPECT_FALSE(t->getComponentsInChildren<PaintablePartMobil>(true).empty()) << id;
        const CarInteraction* ia = t->getComponent<CarInteraction>();
        ASSERT_NE(ia, nullptr);
        EXPECT_TRUE(ia->posisimotor) << id;
    }
    EXPECT_TRUE(Resources::loadTemplate("CarPrefabs/JipLimited")->getComponent<CarInteraction>()->gachaOnly);
}

}  // namespace
}  // namespace zup::game::test

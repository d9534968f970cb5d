// Cars in a room of loopback clients: the owner's parts, colours, finishes and
// livery pictures reach every copy (a late joiner too), copies are puppets, and
// what others send is checked before it touches a car.
#include "../netsync/SyncRoomFixture.h"

#include "game/cars/CarColorLoader.h"
#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarNetworkSync.h"
#include "game/cars/CarTemplates.h"
#include "game/cars/CarsInstall.h"
#include "game/cars/PaintablePartMobil.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Puts several clients in one process and follows a car from its owner to the copies the others
// hold. The owner's stored keys become a list of texts such as Roofm:RakAtap, which the player
// property carMod holds too; a livery picture travels apart from it, by RPC_TerimaCarLivery. What
// receivers refuse is counted in PenjagaRPC for lists and in PenjagaGambar for pictures. The room
// tests let time pass with langkah before they look at a copy. Two tests feed a list straight into
// one car, with no client joined.
class CarRoom : public SyncRoom {
protected:
    void SetUp() override {
        SyncRoom::SetUp();
        PartPrefabLoader::Reset();
        installCars();
        auto* db = GameObject::create("CarDatabaseManager")->addComponent<CarDatabaseManager>();
        db->allDatabases = CarModDatabase::MuatSemua();
    }
    GameObject* salinanMobil(size_t i, int viewId) { return pemain[i].pabrik->objectOfView(viewId); }
    static std::vector<PaintablePartMobil*> area(GameObject& car, CarPaintType t) {
        std::vector<PaintablePartMobil*> out;
        for (auto* p : car.getComponentsInChildren<PaintablePartMobil>(true))
            if (p->partType == t) out.push_back(p);
        return out;
    }
    static std::string atap(GameObject& car) {
        const CarModSlot* s = car.getComponent<CarModManager>()->SlotDari(CarPartType::Roofm);
        for (const auto& o : s->currentObjects)
            if (o) return o->name();
        return {};
    }
    // Tells three states apart: the texture's name, which is Body_Halus once a received picture is
    // on, an empty text for a slot without a texture, and (tidak ada) when the car has no
    // Body_Halus part at all.
    static std::string teksturLivery(GameObject& car) {
        for (LiveryPart* p : car.getComponentsInChildren<LiveryPart>(true)) {
            if (p->type != LiveryType::Body_Halus) continue;
            auto m = p->meshRenderer->material(p->materialIndex);
            auto t = m ? m->mainTexture() : nullptr;
            return t ? t->name() : std::string{};
        }
        return "(tidak ada)";
    }
    // Call this before the car is spawned, since its keys are what the owner's list is made from.
    // The livery key holds just the file name, and the picture lies in the data folder.
    void simpanPemilik() {
        prefs().setString("CARMOD_SedanZup_Roofm", "RakAtap");
        prefs().setString("CARCOLOR_SedanZup_Body", "#00FF00FF");
        prefs().setInt("CARFINISH_SedanZup_Body", 2);
        pixel::Image img = pixel::Image::filled(1024, 512, 200, 30, 30);
        const auto berkas = *AppFolders::shared().join(AppFolder::Data, "livery_SedanZup_Body_Halus.png");
        ASSERT_TRUE(Files::writeAll(berkas, *ImageCodec::encodePng(img)));
        prefs().setString("LIVERY_SedanZup_Body_Halus", "livery_SedanZup_Body_Halus.png");
    }
};

TEST_F(CarRoom, TheOwnersCarReachesEveryCopyAndALateJoinerAsItWasMade) {
    simpanPemilik();
    NetClient& a = masuk("a");
    masuk("b");
    LogCapture log;
    GameObject* milik = pemain[0].pabrik->buatJaringan("CarPrefabs/SedanZup", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(0.5f);
    GameObject* diB = salinanMobil(1, id);
    ASSERT_TRUE(diB);
    EXPECT_TRUE(diB->getComponent<CarNetworkSync>()->Diterima());
    EXPECT_EQ(atap(*diB).rfind("RakAtap", 0), 0u);
    EXPECT_EQ(diB->getComponent<CarModManager>()->SlotDari(CarPartType::Roofm)->currentObjects.size(), 2u);
    EXPECT_EQ(area(*diB, CarPaintType::Body)[0]->Warna(), (Color{0, 1, 0, 1}));
    EXPECT_NE(area(*diB, CarPaintType::Body2)[0]->Warna(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(diB->getComponent<CarNetworkSetup>()->Boneka());
    EXPECT_FALSE(milik->getComponent<CarNetworkSetup>()->Boneka());
    EXPECT_EQ(hitung(log, "🚗 [CarNetworkSetup] Mobil remote '"), 1);
    const NetPlayer* prop = a.localPlayer();
    ASSERT_TRUE(prop && prop->customProperties.count("carMod"));
    // Entries are joined by ||. The livery entry says just ACTIVE, so this text can't supply the
    // picture.
    EXPECT_NE(prop->customProperties.at("carMod").asString()->find("Roofm:RakAtap||LIVERY_Body_Halus:ACTIVE"), std::string::npos);
    // The picture follows 1.5 s after the list, shrunk to 512 on its longer side.
    langkah(2.0f);
    EXPECT_EQ(teksturLivery(*diB), "Body_Halus");

    // A later joiner: the buffered list and picture, then the owner's direct copies, once applied.
    masuk("c");
    langkah(0.5f);
    GameObject* diC = salinanMobil(2, id);
    ASSERT_TRUE(diC);
    EXPECT_EQ(atap(*diC).rfind("RakAtap", 0), 0u);
    EXPECT_EQ(teksturLivery(*diC), "Body_Halus");
    langkah(4.5f);
    // Still two copies, one per mount point: the owner's direct list came on top of the buffered
    // one, and fitting both without clearing would make four.
    EXPECT_EQ(diC->getComponent<CarModManager>()->SlotDari(CarPartType::Roofm)->currentObjects.size(), 2u);
    EXPECT_EQ(PenjagaRPC::JumlahDitolak, 0);
    EXPECT_EQ(PenjagaGambar::JumlahDitolak, 0);
}

TEST_F(CarRoom, WhatAnotherPlayerSendsForMyCarIsRefused) {
    simpanPemilik();
    masuk("a");
    NetClient& b = masuk("b");
    GameObject* milik = pemain[0].pabrik->buatJaringan("CarPrefabs/SedanZup", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(0.5f);
    GameObject* diB = salinanMobil(1, id);
    ASSERT_TRUE(diB);
    // A third player posing as the owner of the car, toward the copy at b and the car at a.
    NetClient& c = masuk("c");
    langkah(0.5f);
    // The counter is static and shared by all clients in this process, so the test compares
    // against its value before the send.
    const int sebelum = PenjagaRPC::JumlahDitolak;
    c.rpc(id, "RPC_TerimaCarMod", RpcTarget::Others, NetArray{NetValue(std::vector<std::string>{"Roofm:BoxAtap", "COLOR_Body:#FF0000FF"})});
    langkah(0.2f);
    // Two refusals for one send: the car at a and the copy at b each turn it down.
    EXPECT_GE(PenjagaRPC::JumlahDitolak, sebelum + 2);
    EXPECT_EQ(atap(*diB).rfind("RakAtap", 0), 0u);
    EXPECT_EQ(area(*diB, CarPaintType::Body)[0]->Warna(), (Color{0, 1, 0, 1}));
    // Pictures: from a non-owner, too large, or text posing as a JPEG, dropped by the guard.
    const int gambarSebelum = PenjagaGambar::JumlahDitolak;
    // FF D8 FF is how a JPEG begins, so a look at the first bytes alone would let these words
    // through.
    std::string palsu = "\xFF\xD8\xFF this is no picture at all, only words";
    std::string besar(600 * 1024, 'x');
    besar[0] = '\xFF';
    besar[1] = '\xD8';
    auto kirim = [&](NetClient& dari, const std::string& isi) {
        dari.rpc(id, "RPC_TerimaCarLivery", RpcTarget::Others,
                 NetArray{NetValue(std::string("Body_Halus")), NetValue(std::vector<uint8_t>(isi.begin(), isi.end()))});
    };
    kirim(c, palsu);
    kirim(b, besar);
    langkah(0.2f);
    EXPECT_GE(PenjagaGambar::JumlahDitolak, gambarSebelum + 2);
    EXPECT_NE(teksturLivery(*diB), "Body_Halus");
}

TEST_F(CarRoom, UnknownLiverySlotsAreEachCountedAndLoggedInOneLineEveryFewSeconds) {
    simpanPemilik();
    NetClient& a = masuk("a");
    masuk("b");
    GameObject* milik = pemain[0].pabrik->buatJaringan("CarPrefabs/SedanZup", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(0.5f);
    ASSERT_TRUE(salinanMobil(1, id));
    double jam = 100;
    // The hook reads the local jam by reference, so the test moves time by hand. It has to be
    // cleared at the end, before jam goes away; use EXPECT and not ASSERT in between, as a fatal
    // check would return early and leave the hook in place.
    PenjagaRPC::kait().waktu = [&jam] { return jam; };
    // A real PNG sent by the car's owner, so the unknown slot name is what is left to refuse.
    const std::string png = *ImageCodec::encodePng(pixel::Image::filled(8, 8, 10, 20, 30));
    const std::vector<uint8_t> bytes(png.begin(), png.end());
    auto kirim = [&](int n) {
        for (int i = 0; i < n; ++i)
            a.rpc(id, "RPC_TerimaCarLivery", RpcTarget::Others,
                  NetArray{NetValue("Bukan_Slot" + std::to_string(i)), NetValue(bytes)});
        langkah(0.3f);
    };
    auto baris = [](const LogCapture& log) {
        int n = 0;
        for (const auto& e : log.lines()) n += e.text.find("kirim slot livery tidak dikenal") != std::string::npos;
        return n;
    };
    LogCapture log;
    const int sebelum = PenjagaGambar::JumlahDitolak;
    kirim(31);
    EXPECT_EQ(PenjagaGambar::JumlahDitolak, sebelum + 31);
    // All 31 count, but just one is logged; the other 30 wait to be named in the next line.
    EXPECT_EQ(baris(log), 1);
    // The next line, a while later, names how many went without one.
    jam += 6;
    kirim(1);
    EXPECT_EQ(PenjagaGambar::JumlahDitolak, sebelum + 32);
    EXPECT_EQ(baris(log), 2);
    EXPECT_TRUE(log.contains("aktor #1 kirim slot livery tidak dikenal, 30 lagi dibuang sebelumnya"));
    PenjagaRPC::kait().waktu = nullptr;
}

TEST_F(CarRoom, TheListCarriesDefaultsColoursAndEveryLiverySlotAndPartIdsWholeAfterTheFirstColon) {
    GameObject* car = instantiate(*Resources::loadTemplate("CarPrefabs/PickupZup"));
    ASSERT_TRUE(car);
    auto* sync = car->getComponent<CarNetworkSync>();
    ASSERT_TRUE(sync);
    auto daftar = *sync->BuildModData();
    ASSERT_EQ(daftar.size(), 12u);  // nothing saved: the twelve livery slots, each NONE
    for (const auto& e : daftar) EXPECT_TRUE(e.ends_with(":NONE")) << e;
    // No choice is saved, so the factory part goes into the list instead. Parts come first and
    // colours last, which front and back rely on.
    car->getComponent<CarModManager>()->modSlots[0].defaultPartID = "LampuAtap";
    prefs().setString("CARCOLOR_PickupZup_Kap", "#12AB34FF");
    daftar = *sync->BuildModData();
    EXPECT_EQ(daftar.front(), "Roofm:LampuAtap");
    EXPECT_EQ(daftar.back(), "COLOR_Kap:#12AB34FF");
    // A part id holding ":" is equipped whole (here: no such part, so nothing is fitted, but it is looked up whole).
    Resources::registerTemplate("Uji/Titik", [](GameObject& r) { r.setName("Titik"); });
    auto db = CarDatabaseManager::Instance.get();
    auto p = std::make_shared<CarModPartData>();
    p->id = "Rak:Panjang";
    p->jalurPrefab = "Uji/Titik";
    auto katalog = std::make_shared<CarModDatabase>();
    katalog->category = CarPartType::Roofm;
    katalog->items = {p};
    db->allDatabases.push_back(katalog);
    // After the valid entry come one without a colon, a finish that isn't a number and an unknown
    // type; each has to be passed over without an exception.
    const std::vector<std::string> masuk{"Roofm:Rak:Panjang", "tanpa-titik-dua", "FINISH_Body:x", "Sayap:1"};
    sync->ProcessModData(&masuk);
    const CarModSlot* s = car->getComponent<CarModManager>()->SlotDari(CarPartType::Roofm);
    // The template and catalogue entry above make the whole id resolve, so both roof mount points
    // get a copy. Cut at the last colon, the type would read Roofm:Rak and match no slot.
    ASSERT_EQ(s->currentObjects.size(), 2u);
    EXPECT_EQ(s->currentObjects[0]->name().rfind("Titik", 0), 0u);
}

TEST_F(CarRoom, AListThatCameBeforeThePartManagerIsTakenByTheNextDelivery) {
    GameObject* car = instantiate(*Resources::loadTemplate("CarPrefabs/SedanZup"));
    auto* sync = car->getComponent<CarNetworkSync>();
    CarModManager* lama = car->getComponent<CarModManager>();
    // The copy is taken while lama still exists; destroyImmediate then removes it at once, so the
    // first list meets a car without a manager. Just the slots are needed from the copy later.
    CarModManager salinan = *lama;
    destroyImmediate(lama);
    const std::vector<std::string> daftar{"Roofm:RakAtap"};
    sync->ProcessModData(&daftar);
    // A list that couldn't be applied must not count as received, or the second delivery would be
    // ignored like the third one below.
    EXPECT_FALSE(sync->Diterima());
    auto* baru = car->addComponent<CarModManager>();
    baru->modSlots = salinan.modSlots;
    sync->ProcessModData(&daftar);
    EXPECT_TRUE(sync->Diterima());
    EXPECT_EQ(baru->SlotDari(CarPartType::Roofm)->currentObjects.size(), 2u);
    // One list in a copy's life.
    const std::vector<std::string> kedua{"Roofm:BoxAtap"};
    sync->ProcessModData(&kedua);
    EXPECT_EQ(atap(*car).rfind("RakAtap", 0), 0u);
}

TEST(CarRoomGambar, PicturesAreShrunkToFit512AsTheRoomExpects) {
    struct Kasus {
        int w, h, w2, h2;
    } kasus[] = {{1024, 512, 512, 256}, {300, 1000, 154, 512}, {512, 512, 512, 512}, {5, 3000, 1, 512}};
    // The longer side becomes 512 and the other is scaled and rounded: 300 * 512 / 1000 is 153.6,
    // so 154, and 5 * 512 / 3000 is 0.85, so 1 and not 0.
    for (const auto& k : kasus) EXPECT_EQ(CarNetworkSync::UkuranBaru(k.w, k.h, 512), std::make_pair(k.w2, k.h2)) << k.w;
}

}  // namespace
}  // namespace zup::game::test

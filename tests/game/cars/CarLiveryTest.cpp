// The car livery screens and loader: what the picture checks let through, what a
// save and a reset leave in the store and the data folder, and received pictures.
#include "CarFixture.h"

#include <sys/resource.h>

#include <csignal>

#include "game/cars/CarLiveryLoader.h"
#include "game/cars/CarLiveryManager.h"
#include "game/paint/LiveryInstall.h"
#include "game/paint/LiveryPart.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"


namespace zup::game::test {
namespace {

// Adds the livery screens to the car shop and opens the pickup, so a test starts with a car on
// show and no slot chosen. A saved picture leaves two traces that must agree: a preference key
// made from the car and slot names, and a PNG in the data folder whose name is the key's value.
class CarLiveryTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        // Runs before the shop opens a car below, so the car is built with its markers in place.
        installLivery();  // the templates' livery markers
        bangunToko();
        GameObject* go = GameObject::create("CarLivery");
        livery = go->addComponent<CarLiveryManager>();
        livery->mainLiveryPanel = GameObject::create("Utama");
        livery->uploadPanel = GameObject::create("Unggah");
        livery->buttonContainer = &GameObject::create("Tombol")->transform();
        // The pattern for the slot buttons, with its text on a child. It stays inactive so that it
        // does not count as a slot itself.
        GameObject* t = GameObject::create("TemplatSlot");
        t->addComponent<Button>();
        GameObject::create("Label", &t->transform())->addComponent<Text>();
        t->setActive(false);
        livery->partButtonPrefab = t;
        livery->statusText = teksBaru("Status");
        toko->OpenCarShop();  // the pickup
        frames(1);
        folder = *AppFolders::shared().folder(AppFolder::Data);
    }
    // Writes a real PNG of the given size into the data folder. A test that passes the name of a
    // saved livery thereby plants a picture as an earlier save would have left it.
    std::filesystem::path gambar(const std::string& nama, int w, int h) {
        pixel::Image img;
        img.width = w;
        img.height = h;
        img.pixels.assign(size_t(w) * h * 4, 200);
        const auto path = folder / nama;
        EXPECT_TRUE(Files::writeAll(path, *ImageCodec::encodePng(img)));
        return path;
    }
    // Picking runs as a routine spread over frames. Six frames let it finish, so status() can be
    // read straight afterwards.
    void proses(const std::filesystem::path& p) {
        livery->startRoutine(livery->ProcessPickedImage(p.string()));
        frames(6);
    }
    std::string status() const { return isi(livery->statusText); }
    // Collects the surfaces that share one slot, hidden ones included, since a slot may cover
    // several.
    std::vector<LiveryPart*> slot(LiveryType t) {
        std::vector<LiveryPart*> out;
        for (auto* p : toko->CurrentCarObject()->getComponentsInChildren<LiveryPart>(true))
            if (p->type == t) out.push_back(p);
        return out;
    }
    CarLiveryManager* livery = nullptr;
    std::filesystem::path folder;
    const char* kKunci = "LIVERY_PickupZup_Body_Halus";
};

TEST_F(CarLiveryTest, PicturesAreCheckedForFileSizeAndSidesAndSavedAtMost512) {
    livery->OpenMainLiveryMenu();
    EXPECT_EQ(livery->buttonContainer->childCount(), 2u);  // one button per slot, however many surfaces
    livery->OnPartClicked(LiveryType::Body_Halus);
    EXPECT_EQ(status(), "Custom: Body_Halus");
    // 8 MB is 8 * 1,048,576 = 8,388,608 bytes. This file is one byte over, which the message still
    // rounds to 8.0, and the second write hits the limit exactly and must pass the size check.
    const auto besar = folder / "besar.bin";
    ASSERT_TRUE(Files::writeAll(besar, std::string(8'388'609, 'x')));
    proses(besar);
    EXPECT_EQ(status(), "❌ File terlalu besar (8.0 MB). Maks 8 MB.");
    ASSERT_TRUE(Files::writeAll(besar, std::string(8'388'608, 'x')));
    proses(besar);  // the size passes; the bytes are no picture
    EXPECT_EQ(status(), "❌ Gagal load gambar (rusak / format tidak didukung)");
    // One side is a single pixel over while the picture itself is tiny, so the sides are checked
    // one by one and not by area.
    proses(gambar("lebar.png", 4097, 1));
    EXPECT_EQ(status(), "❌ Gambar terlalu besar (4097x1). Maks 4096x4096.");
    EXPECT_EQ(livery->currentTexture, nullptr);
    // Exactly at the limit, so it is accepted and then scaled down by 8 to a width of 512.
    proses(gambar("pas.png", 4096, 64));
    ASSERT_NE(livery->currentTexture, nullptr);
    EXPECT_EQ(livery->currentTexture->width(), 512);
    livery->OnSaveButtonClicked();
    // The store keeps the bare file name, not a path, so the picture is looked up in the data
    // folder.
    EXPECT_EQ(prefs().getString(kKunci), "livery_PickupZup_Body_Halus.png");
    const auto simpan = ImageCodec::decode(*Files::readAll(folder / "livery_PickupZup_Body_Halus.png"));
    ASSERT_TRUE(simpan);
    EXPECT_LE(std::max(simpan->width, simpan->height), 512);
    // Every surface of the slot shows it.
    for (LiveryPart* p : slot(LiveryType::Body_Halus)) EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(CarLiveryTest, ASaveWithoutAPictureIsTheFactoryLookAndAResetThenSaveWritesNothing) {
    // File and key are planted together, because the reset has to remove both.
    const auto lama = gambar("livery_PickupZup_Body_Halus.png", 8, 8);
    prefs().setString(kKunci, "livery_PickupZup_Body_Halus.png");
    livery->OpenMainLiveryMenu();
    livery->OnPartClicked(LiveryType::Body_Halus);
    ASSERT_NE(livery->currentTexture, nullptr);  // the saved picture shows
    livery->OnResetButtonClicked();
    EXPECT_EQ(status(), "Reset ke bawaan pabrik");
    EXPECT_FALSE(Files::exists(lama));
    EXPECT_FALSE(prefs().hasKey(kKunci));
    // A save right after a reset has to stay without effect. It must not bring the key back, not
    // even as "DEFAULT".
    livery->OnSaveButtonClicked();
    EXPECT_FALSE(prefs().hasKey(kKunci));
    EXPECT_TRUE(logged("[CarLivery] Save diabaikan, part sudah reset."));
    // This slot was never reset and has no picture, so the same button does write here, and
    // "DEFAULT" stands for the factory look.
    livery->OnPartClicked(LiveryType::Body_Kasar);
    livery->OnSaveButtonClicked();
    EXPECT_EQ(prefs().getString("LIVERY_PickupZup_Body_Kasar"), "DEFAULT");
}

TEST_F(CarLiveryTest, AFailedWriteKeepsTheOldPictureAndItsKey) {
    const auto lama = gambar("livery_PickupZup_Body_Halus.png", 8, 8);
    // The old bytes are kept for comparison. The new picture is 16 by 16 against 8 by 8, so even a
    // partly overwritten file would differ.
    const std::string isiLama = *Files::readAll(lama);
    prefs().setString(kKunci, "livery_PickupZup_Body_Halus.png");
    livery->OpenMainLiveryMenu();
    livery->OnPartClicked(LiveryType::Body_Halus);
    proses(gambar("baru.png", 16, 16));
    ASSERT_NE(livery->currentTexture, nullptr);
    // The disk takes no more than a few bytes (a file size limit even root meets): the save
    // fails, and the picture on file and its key stay.
    std::signal(SIGXFSZ, SIG_IGN);
    // Holds the limits to restore afterwards. This local hides the fixture's member of the same
    // name, which TearDown() still uses for the content root.
    rlimit lama_{};
    ::getrlimit(RLIMIT_FSIZE, &lama_);
    rlimit kecil = lama_;
    // Only the soft limit is lowered, so the process may raise it again. A PNG needs more than 40
    // bytes for its signature and chunks alone, and with SIGXFSZ ignored the write fails with an
    // error and does not end the process.
    kecil.rlim_cur = 40;
    ::setrlimit(RLIMIT_FSIZE, &kecil);
    // Only the save runs under the small limit. It is lifted before the checks, so other file
    // writes are not affected.
    livery->OnSaveButtonClicked();
    ::setrlimit(RLIMIT_FSIZE, &lama_);
    EXPECT_EQ(status(), "❌ Gagal simpan gambar");
    EXPECT_EQ(*Files::readAll(lama), isiLama);
    EXPECT_TRUE(livery->uploadPanel->activeSelf());  // the picture screen stays open
    EXPECT_EQ(prefs().getString(kKunci), "livery_PickupZup_Body_Halus.png");
    EXPECT_TRUE(Files::exists(lama));
}

TEST_F(CarLiveryTest, AReceivedPictureShowsOnItsMarkedSlotOnly) {
    CarLiveryLoader* loader = toko->CurrentCarObject()->getComponent<CarLiveryLoader>();
    ASSERT_NE(loader, nullptr);
    pixel::Image img;
    img.width = img.height = 4;
    // 4 by 4 pixels at four bytes each make 64.
    img.pixels.assign(64, 90);
    const std::string jpg = *ImageCodec::encodeJpeg(img, 70);
    // Reads the texture from the material index the part is marked with, or null when there is no
    // material there.
    auto tekstur = [](LiveryPart* p) {
        auto m = p->meshRenderer->material(p->materialIndex);
        return m ? m->mainTexture() : nullptr;
    };
    // Kept in search order and compared by position below, which works because the car's parts do
    // not change in between.
    std::vector<std::shared_ptr<Texture>> sebelum;
    for (LiveryPart* p : toko->CurrentCarObject()->getComponentsInChildren<LiveryPart>(true)) sebelum.push_back(tekstur(p));
    ASSERT_EQ(slot(LiveryType::Body_Halus).size(), 1u);
    loader->ApplyTextureFromNetwork(LiveryType::Jok, jpg);  // the car marks no seat
    // Empty data for a slot that does exist must be ignored too. The loop below checks both calls
    // at once, over the whole car.
    loader->ApplyTextureFromNetwork(LiveryType::Body_Halus, "");
    size_t i = 0;
    for (LiveryPart* p : toko->CurrentCarObject()->getComponentsInChildren<LiveryPart>(true)) EXPECT_EQ(tekstur(p), sebelum[i++]);
    loader->ApplyTextureFromNetwork(LiveryType::Body_Halus, jpg);
    // A received texture is named after its slot, which tells it apart from the one the car came
    // with.
    for (LiveryPart* p : slot(LiveryType::Body_Halus)) EXPECT_EQ(tekstur(p)->name(), "Body_Halus");
    // No car id: nothing is read.
    prefs().setString("LIVERY__Body_Halus", "DEFAULT");
    // With an empty car id the key would be LIVERY__Body_Halus, which was just filled. The
    // received picture staying in place shows that this entry was not acted on.
    loader->InitAndLoad("");
    for (LiveryPart* p : slot(LiveryType::Body_Halus)) EXPECT_EQ(tekstur(p)->name(), "Body_Halus");
}

}  // namespace
}  // namespace zup::game::test

// The livery shop: the bike on show kept in step with the fitted seat, saving
// and resetting, the picked picture's limits and decoding size, going back,
// late picks, and names or writes that fail without losing the old picture.
#include <fstream>

#include "LiveryFixture.h"
#include "platform/gallery/Gallery.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/QualityLevel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

// Puts the shop on an object of its own, with the fixture's bike as the one on show and a text to
// read its messages from.
class LiveryShop : public LiveryTest {
protected:
    void SetUp() override {
        LiveryTest::SetUp();
        mm_ = bike();
        MotorModManager* mm = mm_;
        // The hook is static, so the lambda holds the bike's pointer from a local and no pointer
        // to this fixture object. It is set before the shop component is added, so the shop finds
        // a bike from its first frame.
        GarageLiveryManager::motorDiLayar = [mm] { return mm; };
        GameObject* go = GameObject::create("Toko");
        toko_ = go->addComponent<GarageLiveryManager>();
        toko_->statusText = RectTransform::create("Status", &go->transform())->gameObject().addComponent<Text>();
        QualityLevel::set(QualityLevel::kDefault);
    }
    void TearDown() override {
        // The level is shared by the whole process and decides how large pictures are decoded, so
        // a test that changes it must not pass it on.
        QualityLevel::set(QualityLevel::kDefault);
        LiveryTest::TearDown();
    }
    // Hands a file straight to the shop's routine, past the gallery, and runs enough frames for it
    // to finish. The outcome is then in currentTexture or in the status.
    void proses(const std::filesystem::path& p) {
        toko_->startRoutine(toko_->ProcessPickedImage(p.string()));
        frames(6);
    }
    // Writes the bytes as a file in a gallery folder inside the test's data folder; a repeated
    // name replaces the earlier file.
    std::filesystem::path berkas(const std::string& nama, const std::string& isi) {
        Files::makeDirectories(data() / "galeri");
        Files::writeAll(data() / "galeri" / nama, isi);
        return data() / "galeri" / nama;
    }

    MotorModManager* mm_ = nullptr;
    GarageLiveryManager* toko_ = nullptr;
};

TEST_F(LiveryShop, FittingAnotherSeatShowsOnlyItsLayersAtOnce) {
    GameObject* a = pasangJok(*mm_, "J1");
    frames(10);  // the bike came on show; its layers were brought in step after 0.1 s
    LiveryPart* la = a->getComponentInChildren<LiveryPart>(true);
    EXPECT_TRUE(la->gameObject().activeSelf());
    GameObject* b = pasangJok(*mm_, "J2");
    // One frame against the ten above: the seat change has to be noticed at once, not by the
    // delayed step.
    frames(1);
    EXPECT_TRUE(b->getComponentInChildren<LiveryPart>(true)->gameObject().activeSelf());
    EXPECT_FALSE(la->gameObject().activeSelf());
}

// Two stored states must stay apart: "DEFAULT" shows the layer with its original texture, while no
// key at all leaves the layer hidden.
TEST_F(LiveryShop, SavingWithoutAPictureStoresDefaultAndAfterAResetNothing) {
    LiveryPart* halus = layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    frames(10);
    toko_->OnPartClicked(LiveryType::Body_Halus);
    EXPECT_EQ(toko_->Status(), "Custom: Body_Halus");
    toko_->OnSaveButtonClicked();
    EXPECT_EQ(prefs().getString("LIVERY_X_Body_Halus"), "DEFAULT");
    EXPECT_TRUE(halus->gameObject().activeSelf());
    EXPECT_EQ(gambarDi(*halus), halus->originalTexture);

    toko_->OnPartClicked(LiveryType::Body_Halus);
    toko_->OnResetButtonClicked();
    EXPECT_EQ(toko_->Status(), "Reset ke Trondol / Bawaan Pabrik");
    LogCapture log;
    // After the reset there is nothing to store. A save that wrote "DEFAULT" here would bring the
    // layer back that the player had just removed.
    toko_->OnSaveButtonClicked();
    EXPECT_TRUE(log.contains("[Livery] Save diabaikan, part sudah mode Trondol."));
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Body_Halus"));
    EXPECT_FALSE(halus->gameObject().activeSelf());
}

TEST_F(LiveryShop, PickedPicturesAreCheckedBeforeDecoding) {
    layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    toko_->OnPartClicked(LiveryType::Body_Halus);
    const std::string kecil = png(8, 8, 200);
    struct Row {
        std::string nama, isi, status;  // empty status: accepted
    };
    // The limits are inclusive. 8 MB is 8 * 1024 * 1024 = 8388608 bytes and passes; one byte more
    // is refused, although its size still rounds to 8.0 in the message. The zeros after the small
    // PNG add file size without changing the picture. In the same way 4096 pixels pass and 4097 do
    // not.
    const Row rows[] = {
        {"pas8mb.png", kecil + std::string(8388608 - kecil.size(), '\0'), ""},
        {"lebih.png", kecil + std::string(8388609 - kecil.size(), '\0'), "❌ File terlalu besar (8.0 MB). Maks 8 MB."},
        {"sembilan.png", kecil + std::string(9 * 1024 * 1024 - kecil.size(), '\0'), "❌ File terlalu besar (9.0 MB). Maks 8 MB."},
        {"4096.png", png(4096, 4096, 10), ""},
        {"lebar.png", png(4097, 10, 10), "❌ Gambar terlalu besar (4097x10). Maks 4096x4096."},
        {"rusak.png", "bukan gambar", "❌ Gagal load gambar (file rusak / format tidak didukung)"},
    };
    for (const Row& r : rows) {
        // A texture left by an accepted row would make the next refused row look accepted, so both
        // results are cleared first.
        toko_->currentTexture.reset();
        toko_->statusText->setText("");
        proses(berkas(r.nama, r.isi));
        EXPECT_EQ(toko_->Status(), r.status) << r.nama;
        EXPECT_EQ(toko_->currentTexture != nullptr, r.status.empty()) << r.nama;
    }
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Body_Halus"));  // picking alone stores nothing
}

TEST_F(LiveryShop, TheDecodedSizeFollowsTheQualityLevel) {
    layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    toko_->OnPartClicked(LiveryType::Body_Halus);
    // Larger than every limit below, so each decode has to shrink it. The long side goes to the
    // limit and the short one keeps the 2:1 shape: 1280x640 at level 4, 512x256 at level 1.
    const auto p = berkas("besar.png", png(4000, 2000, 30));
    struct Row {
        int level, sisi;
    };
    for (const Row& r : {Row{4, 1280}, Row{1, 512}, Row{3, 1024}, Row{5, 1536}, Row{0, 512}}) {
        QualityLevel::set(r.level);
        EXPECT_EQ(GarageLiveryManager::LiveryMaxSizeForQuality(), r.sisi);
        // Two levels run the whole decode; for the others the looked-up limit is enough.
        if (r.level == 4 || r.level == 1) {
            LogCapture log;
            proses(p);
            ASSERT_TRUE(toko_->currentTexture) << r.level;
            EXPECT_EQ(toko_->currentTexture->width(), r.sisi);
            EXPECT_EQ(toko_->currentTexture->height(), r.sisi / 2);
            EXPECT_TRUE(log.contains("[Livery] Decode maxSize=" + std::to_string(r.sisi) + " (quality level "));
        }
    }
}

TEST_F(LiveryShop, GoingBackKeepsThePreviewButStoresNothing) {
    LiveryPart* halus = layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    toko_->OnPartClicked(LiveryType::Body_Halus);
    proses(berkas("a.png", png(16, 16, 200)));
    ASSERT_TRUE(toko_->currentTexture);
    toko_->OnBackFromUpload();
    // The preview stays on the layer in memory, while the key and the file are written by the save
    // alone.
    EXPECT_EQ(gambarDi(*halus), toko_->currentTexture);
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Body_Halus"));
    EXPECT_FALSE(Files::exists(data() / "livery_X_Body_Halus.png"));

    toko_->OnPartClicked(LiveryType::Body_Halus);
    proses(berkas("a.png", png(16, 16, 200)));
    toko_->OnSaveButtonClicked();
    // The key holds the bare file name, to be looked up in the data folder.
    EXPECT_EQ(prefs().getString("LIVERY_X_Body_Halus"), "livery_X_Body_Halus.png");
    auto disimpan = Files::readAll(data() / "livery_X_Body_Halus.png");
    ASSERT_TRUE(disimpan);
    auto ukuran = ImageCodec::readSize(*disimpan);
    ASSERT_TRUE(ukuran);
    // A picture below the size limit is stored at its own size and not enlarged.
    EXPECT_EQ(ukuran->width, 16);
}

TEST_F(LiveryShop, APickAnsweredAfterTheShopWasSwitchedOffChangesNothing) {
    layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    Gallery& g = Gallery::shared();
    g.settings().readGranted = true;
    g.settings().pickReply = PickReply::Pick;
    g.settings().pickedImage = berkas("a.png", png(16, 16, 200));
    // Even with no delay the answer waits in the main queue until it is pumped, which leaves time
    // to switch the shop off in between.
    g.settings().answerDelaySeconds = 0;
    toko_->OnPartClicked(LiveryType::Body_Halus);
    toko_->OnUploadButtonClicked();
    frames(3);
    // Without a pick still under way the rest of this part would prove nothing.
    ASSERT_TRUE(g.isBusy());
    toko_->setEnabled(false);
    LogCapture log;
    MainQueue::shared().pump(0.1);
    frames(6);
    EXPECT_TRUE(log.contains("diabaikan"));
    EXPECT_FALSE(toko_->currentTexture);
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Body_Halus"));
    toko_->setEnabled(true);

    // Refused permission: the status says so and nothing opens.
    g.settings().readGranted = false;
    g.settings().permissionReply = PermissionReply::Deny;
    toko_->OnUploadButtonClicked();
    // Frames and queue take turns, because the shop's routine and the gallery's answer each wait
    // for the other to move on.
    for (int i = 0; i < 5; ++i) {
        frames(1);
        MainQueue::shared().pump(0.1);
    }
    EXPECT_EQ(toko_->Status(), "❌ Akses galeri ditolak. Aktifkan manual di Settings HP.");
    // The gallery is one shared object, so its answer is put back for the tests that follow.
    g.settings().permissionReply = PermissionReply::Grant;
}

TEST_F(LiveryShop, AFailedWriteKeepsTheOldFileAndKey) {
    // A bike id that makes the picture's name as long as a file name may be: the save's
    // temporary sibling, a few characters longer still, cannot be created beside it.
    const std::string idAsli = mm_->motorIDString;
    const size_t panjang = GarageLiveryManager::NamaFileLivery(mm_, LiveryType::Body_Halus).size();
    // The name is measured first and the id padded by what is missing. With id X,
    // "livery_X_Body_Halus.png" has 23 characters, so 232 are added to reach 255.
    mm_->motorIDString += std::string(255 - panjang, 'P');
    const std::string nama = GarageLiveryManager::NamaFileLivery(mm_, LiveryType::Body_Halus);
    // The id is part of the name and of the key, so both are read after the padding.
    const std::string kunci = GarageLiveryManager::KunciLivery(mm_, LiveryType::Body_Halus);
    ASSERT_EQ(nama.size(), 255u);
    layer(mm_->gameObject(), LiveryType::Body_Halus, "Halus");
    Files::makeDirectories(data());
    const std::string lama = png(4, 4, 1);
    // Written in place: our own atomic write could not make its temporary here either.
    std::ofstream(data() / nama, std::ios::binary) << lama;
    prefs().setString(kunci, nama);
    toko_->OnPartClicked(LiveryType::Body_Halus);
    proses(berkas("a.png", png(16, 16, 200)));
    ASSERT_TRUE(toko_->currentTexture);
    toko_->OnSaveButtonClicked();
    EXPECT_EQ(toko_->Status(), "❌ Gagal menyimpan livery. Gambar lama tetap dipakai.");
    EXPECT_EQ(prefs().getString(kunci), nama);
    EXPECT_EQ(Files::readAll(data() / nama), lama) << "the old picture is still whole";
    // A failed save must also leave no temporary behind; those names begin with ".livery_".
    for (const auto& e : std::filesystem::directory_iterator(data()))
        EXPECT_EQ(e.path().filename().string().rfind(".livery_", 0), std::string::npos) << "left over: " << e.path();
    // The checks below expect names made from the short id again.
    mm_->motorIDString = idAsli;

    // A stored seat id that would leave the folder: nothing written, the status says so.
    LiveryPart* jok = layer(*pasangJok(*mm_, "../../luar"), LiveryType::Jok, "JokLuar");
    (void)jok;
    toko_->OnPartClicked(LiveryType::Jok);
    proses(berkas("a.png", png(16, 16, 200)));
    toko_->OnSaveButtonClicked();
    EXPECT_EQ(toko_->Status(), GarageLiveryManager::TEKS_NAMA_DITOLAK);
    // The seat id is part of a seat layer's key, so a refused name must not leave a key behind
    // either.
    EXPECT_FALSE(prefs().hasKey("LIVERY_X_Jok_../../luar"));
    // This way of saving has to apply the same check on names and report it by returning false.
    EXPECT_FALSE(toko_->SimpanLuarJok());
    EXPECT_EQ(toko_->Status(), GarageLiveryManager::TEKS_NAMA_DITOLAK);
}

}  // namespace zup::game::test

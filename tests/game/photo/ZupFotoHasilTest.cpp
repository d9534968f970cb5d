/*
 * Drives the photo result panel from picture to saved file: a small two-colour texture goes in,
 * pumping the main queue carries the permission reply and the save, and the tests read back the
 * panel's state, its status text and the files on disk. The tests choose how many seconds to pump
 * or how many frames to run, and so decide how far a save or a timer gets before the next step.
 * Gallery settings and the frame loop are shared by the whole process, so the fixture resets them
 * around its tests. The two tests outside the fixture cover the slider builder and the camera's
 * progress text, and reset the frame loop themselves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupFotoHasil.h"
#include "game/photo/ZupJepretKamera.h"
#include "platform/android/NativeHelpers.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Text.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game::test {

class ZupFotoHasilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda runs once per process, so every test of this fixture shares one root. The
        // process id in the folder name keeps two test processes running side by side from writing
        // into each other's gallery.
        static const std::filesystem::path root = [] {
            auto r = std::filesystem::temp_directory_path() / ("zup-photo-test-" + std::to_string(::getpid()));
            AppFolders::setSharedRoot(r);
            return r;
        }();
        root_ = root;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        resetShell();
        // The settings belong to a shared object. Assigning a default value drops a denied
        // permission or a failing save that an earlier test asked for.
        Gallery::shared().settings() = GallerySettings{};
        parent = RectTransform::create("Kanvas");
    }
    void TearDown() override {
        FrameLoop::reset();
        // Just the gallery folder goes, because the shared root is set once and must stay valid
        // for the next test. Without this, the test that counts .jpg files would also count photos
        // left by others.
        std::filesystem::remove_all(root_ / "gallery");
    }
    // Row 0 is the bottom row, so the lower half is red and the upper half blue. Two different
    // halves make an upside-down save visible; one flat colour would pass either way.
    static std::shared_ptr<Texture2D> foto(int w, int h) {
        auto t = std::make_shared<Texture2D>(w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->setPixel(x, y, y < h / 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        return t;
    }
    std::filesystem::path root_;
    RectTransform* parent = nullptr;
};

TEST_F(ZupFotoHasilTest, APhotoIsShownAskedForAndSavedUprightAsJpeg) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 175);
    EXPECT_EQ(h->gameObject().name().rfind("ZupFotoHasil_", 0), 0u);
    EXPECT_FALSE(h->Tampil());
    h->TampilFoto(nullptr);
    EXPECT_FALSE(h->Tampil()) << "no picture, nothing shown";
    h->TampilFoto(foto(64, 36));
    EXPECT_TRUE(h->Tampil());
    ASSERT_NE(h->thumb()->texture(), nullptr);
    // The gallery asks for the write permission first, then saves.
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    ASSERT_FALSE(h->jalurTersimpan().empty());
    const std::string nama = std::filesystem::path(h->jalurTersimpan()).filename().string();
    // The sample name gives the expected length: 4 characters of prefix, 8 digits, an underscore,
    // 6 digits and 4 of extension make 23. Index 12 is therefore the underscore between the two
    // digit groups. The digits themselves depend on the clock and are not compared.
    ASSERT_EQ(nama.size(), std::string("ZUP_20261228_221530.jpg").size()) << nama;
    EXPECT_EQ(nama.rfind("ZUP_", 0), 0u);
    EXPECT_EQ(nama[12], '_');
    const auto img = ImageCodec::decode(*Files::readAll(h->jalurTersimpan()));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    // Texture rows run bottom-up: the red bottom half lies at the bottom of the file.
    EXPECT_GT(img->at(32, 30)[0], 200);
    // The decoded image counts rows from the top, unlike the texture: of 36 rows, row 30 is in the
    // lower, red half and row 4 in the upper, blue half. The limit of 200 rather than 255 leaves
    // room for JPEG loss.
    EXPECT_GT(img->at(32, 4)[2], 200);
    h->Sembunyi();
    EXPECT_FALSE(h->Tampil());
    EXPECT_TRUE(h->jalurTersimpan().empty());
}

TEST_F(ZupFotoHasilTest, ADeniedGalleryKeepsThePhotoOnScreenOnly) {
    // This has to be set before the photo is shown, since showing it is what starts the save and
    // the permission question.
    Gallery::shared().settings().permissionReply = PermissionReply::Deny;
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 175);
    h->TampilFoto(foto(32, 18));
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    EXPECT_TRUE(h->Tampil());
    EXPECT_TRUE(h->jalurTersimpan().empty());
}

TEST_F(ZupFotoHasilTest, BackClosesTheLargeViewFirstAndDimmingLetsTouchesThrough) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 175);
    // The return value says whether the press was used up. With no view open it is false, which
    // leaves the press to the caller.
    EXPECT_FALSE(h->TanganiBack());
    h->TampilFoto(foto(32, 18));
    h->BukaBesar();
    EXPECT_TRUE(h->AdaPopup());
    EXPECT_TRUE(h->TanganiBack());
    EXPECT_FALSE(h->AdaPopup());
    EXPECT_FALSE(h->TanganiBack()) << "nothing left to close";
    EXPECT_TRUE(h->Tampil());
    h->Redup(true);
    EXPECT_TRUE(h->Tampil()) << "dimmed, not hidden";
}

TEST(ZupFotoAlat, TheSliderRunsBottomToTopOrLeftToRightAndReports) {
    FrameLoop::reset();
    RectTransform* p = RectTransform::create("Induk");
    float heard = 0;
    // The callback writes to a local by reference, so the slider must not report after this test
    // ends. The frame loop reset at the end comes while that local still exists.
    Slider* v = ZupFotoAlat::BikinSlider(p->transform(), "Lensa", false, 12, 75, [&](float x) { heard = x; });
    EXPECT_EQ(v->direction(), SliderDirection::BottomToTop);
    EXPECT_EQ(v->minValue(), 12);
    EXPECT_EQ(v->maxValue(), 75);
    v->setValue(30);
    EXPECT_EQ(heard, 30);
    // A null callback is accepted, and the range may start below zero.
    Slider* h = ZupFotoAlat::BikinSlider(p->transform(), "Miring", true, -45, 45, nullptr);
    EXPECT_EQ(h->direction(), SliderDirection::LeftToRight);
    ASSERT_NE(h->handleRect(), nullptr);
    EXPECT_EQ(ZupFotoAlat::SpBulat(), ZupFotoAlat::SpBulat()) << "built once";
    FrameLoop::reset();
}

TEST_F(ZupFotoHasilTest, ASecondPhotoWhileTheFirstSavesPutsBothInTheGalleryAndOnlyTheSecondSetsThePath) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 300);
    h->TampilFoto(foto(32, 18));
    // The save counts as running from the moment the photo is shown, before the queue has been
    // pumped at all. Sharing in that state just changes the status text, as there is no path to
    // hand over yet.
    EXPECT_TRUE(h->nyimpen());
    h->Bagikan();
    EXPECT_EQ(h->kabar(), "TUNGGU, LAGI NYIMPEN...") << "sharing right after presenting";
    // 0.05 s is short enough that the first save is still unanswered when the second photo
    // arrives, which is the overlap this test needs.
    MainQueue::shared().pump(0.05);
    h->TampilFoto(foto(48, 18));
    // The first reply: the flag clears, but no path and no toast for the old photo.
    for (int i = 0; i < 40 && h->nyimpen(); ++i) MainQueue::shared().pump(0.01);
    EXPECT_FALSE(h->nyimpen());
    EXPECT_TRUE(h->jalurTersimpan().empty());
    // The text still belongs to the second photo, whose save is pending. Had the first reply been
    // taken as its own, the panel would now name the wrong file.
    EXPECT_EQ(h->kabar(), "NYIMPEN...");
    for (int i = 0; i < 20; ++i) MainQueue::shared().pump(0.1);
    ASSERT_FALSE(h->jalurTersimpan().empty());
    EXPECT_EQ(h->kabar(), "TERSIMPAN DI GALERI");
    int jpg = 0;
    // The search goes through subfolders, so the count does not depend on where below the gallery
    // folder the files land. Each match adds 1 through the bool.
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_ / "gallery"))
        jpg += e.path().extension() == ".jpg";
    EXPECT_EQ(jpg, 2) << "both photos in the gallery";
}

TEST_F(ZupFotoHasilTest, AFailedSaveIsRetriedByShareAndADeniedOneSaysSo) {
    Gallery::shared().settings().failNextSave = true;
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 300);
    h->TampilFoto(foto(32, 18));
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    EXPECT_EQ(h->kabar(), "GAGAL NYIMPEN");
    EXPECT_TRUE(h->jalurTersimpan().empty());
    // With no stored path, sharing starts a new save instead of opening a share. Once that save
    // has set the path, the same call further down does share the file. The failure was asked for
    // once, so the retry goes through.
    h->Bagikan();
    EXPECT_TRUE(h->nyimpen()) << "a new save";
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    ASSERT_FALSE(h->jalurTersimpan().empty());
    h->Bagikan();
    const auto shares = NativeHelpers::shared().shares();
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares.back().path, h->jalurTersimpan());
    EXPECT_EQ(shares.back().title, "Bagikan foto");

    Gallery::shared().settings().permissionReply = PermissionReply::Deny;
    // The earlier saves of this test went through with write permission, so that grant is
    // withdrawn along with changing the reply. Otherwise the denial might not be reached.
    Gallery::shared().settings().writeGranted = false;
    h->TampilFoto(foto(32, 18));
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    EXPECT_EQ(h->kabar(), "IZIN DITOLAK");
    EXPECT_FALSE(h->nyimpen());
}

TEST_F(ZupFotoHasilTest, WallpaperRepliesAndTargets) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 300);
    h->WallpaperSelesai("1");
    EXPECT_EQ(h->kabar(), "WALLPAPER TERPASANG");
    h->WallpaperSelesai("0");
    EXPECT_EQ(h->kabar(), "GAGAL PASANG WALLPAPER");
    h->WallpaperSelesai("ok");
    EXPECT_EQ(h->kabar(), "GAGAL PASANG WALLPAPER") << "only exactly \"1\" succeeds";
    // Replies reach the object named in the call, as the app routes them.
    AndroidBridge::shared().setMessageHandler([](const std::string& o, const std::string& m, const std::string& t) {
        // The object is found by its name alone and the first match takes the message, so the
        // panel's name must be unique among live objects. False tells the bridge that nobody took
        // it.
        for (GameObject* go : GameObject::allObjects(true))
            if (go->name() == o) return go->sendMessage(m, t);
        return false;
    });
    h->TampilFoto(foto(32, 18));
    for (int i = 0; i < 5; ++i) MainQueue::shared().pump(0.1);
    h->BukaPopup();
    // The value 3 sets both targets, as the two checks at the end show. The last direct reply
    // above left the failure text, so the success text seen afterwards must come from this call's
    // own reply.
    h->PasangWallpaper(3);
    EXPECT_FALSE(h->AdaPopup()) << "the popup closes";
    for (int i = 0; i < 5; ++i) MainQueue::shared().pump(0.1);
    EXPECT_EQ(h->kabar(), "WALLPAPER TERPASANG") << "the reply found the object by name";
    EXPECT_TRUE(NativeHelpers::shared().wallpaper(WallpaperTarget::Home).has_value());
    EXPECT_TRUE(NativeHelpers::shared().wallpaper(WallpaperTarget::Lock).has_value());
}

TEST_F(ZupFotoHasilTest, TheThumbnailHidesAfterItsTimeButNeverWithTheViewOpenAndBackClosesInOrder) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 300);
    // The time is in seconds of frame time. At 0.02 s a frame, 12 s is 600 frames, and the 35
    // frames run before the view opens use up just 0.7 s of it.
    h->tutupSendiri = 12;
    h->TampilFoto(foto(32, 18));
    FrameLoop::runFrames(5, 0.02f);
    // The fly-in rests the thumbnail tilted 6 degrees at scale 1.
    FrameLoop::runFrames(30, 0.02f);
    h->BukaBesar();
    h->BukaPopup();
    FrameLoop::runFrames(700, 0.02f);  // 14 s
    EXPECT_TRUE(h->Tampil()) << "never while the full view or popup is open";
    EXPECT_TRUE(h->TanganiBack());
    EXPECT_TRUE(h->AdaPopup()) << "the popup first, the full view stays";
    EXPECT_TRUE(h->TanganiBack());
    EXPECT_FALSE(h->TanganiBack());
    // The 14 s spent with the views open were already more than 12, so still being visible after
    // another 11 s shows that closing them restarted the time. The next 75 frames add 1.5 s and
    // bring it to 12.5 s.
    FrameLoop::runFrames(550, 0.02f);  // 11 s
    EXPECT_TRUE(h->Tampil());
    FrameLoop::runFrames(75, 0.02f);  // past 12 s since the last touch
    EXPECT_FALSE(h->Tampil());
}

TEST(ZupJepretKameraTabel, ProgressTextsAndNoPressWithoutATarget) {
    std::vector<std::string> teks;
    // Eighths are exact in binary, so the odd ones are true ties and round to the even number:
    // 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
    for (int k = 1; k <= 8; ++k) teks.push_back(ZupJepretKamera::TeksProgres(k / 8.0f));
    EXPECT_EQ(teks, (std::vector<std::string>{"MERENDER FOTO HD...  12%", "MERENDER FOTO HD...  25%",
                                              "MERENDER FOTO HD...  38%", "MERENDER FOTO HD...  50%",
                                              "MERENDER FOTO HD...  62%", "MERENDER FOTO HD...  75%",
                                              "MERENDER FOTO HD...  88%", "MERENDER FOTO HD...  100%"}));
    FrameLoop::reset();
    Camera* c = GameObject::create("Kamera")->addComponent<Camera>();
    ZupJepretKamera::LihatFreeCam = [c] { return ZupJepretKamera::FreeCam{c, true, nullptr, true}; };
    EXPECT_FALSE(ZupJepretKamera::Boleh());
    ZupJepretKamera::Jepret();
    EXPECT_EQ(ZupJepretKamera::Instance(), nullptr) << "no target bike: nothing";
    // The hook is static and holds a raw camera pointer. It is cleared before the reset so that no
    // later call can reach a camera from this test.
    ZupJepretKamera::LihatFreeCam = nullptr;
    FrameLoop::reset();
}

}  // namespace zup::game::test

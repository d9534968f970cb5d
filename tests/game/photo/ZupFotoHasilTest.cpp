#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/photo/ZupFotoAlat.h"
#include "game/photo/ZupFotoHasil.h"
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
        static const std::filesystem::path root = [] {
            auto r = std::filesystem::temp_directory_path() / ("zup-photo-test-" + std::to_string(::getpid()));
            AppFolders::setSharedRoot(r);
            return r;
        }();
        root_ = root;
        Log::setConsoleEnabled(std::getenv("ZUP_TEST_LOG") != nullptr);
        FrameLoop::reset();
        resetShell();
        Gallery::shared().settings() = GallerySettings{};
        parent = RectTransform::create("Kanvas");
    }
    void TearDown() override {
        FrameLoop::reset();
        std::filesystem::remove_all(root_ / "gallery");
    }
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
    ASSERT_EQ(nama.size(), std::string("ZUP_20261228_221530.jpg").size()) << nama;
    EXPECT_EQ(nama.rfind("ZUP_", 0), 0u);
    EXPECT_EQ(nama[12], '_');
    const auto img = ImageCodec::decode(*Files::readAll(h->jalurTersimpan()));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    // Texture rows run bottom-up: the red bottom half lies at the bottom of the file.
    EXPECT_GT(img->at(32, 30)[0], 200);
    EXPECT_GT(img->at(32, 4)[2], 200);
    h->Sembunyi();
    EXPECT_FALSE(h->Tampil());
    EXPECT_TRUE(h->jalurTersimpan().empty());
}

TEST_F(ZupFotoHasilTest, ADeniedGalleryKeepsThePhotoOnScreenOnly) {
    Gallery::shared().settings().permissionReply = PermissionReply::Deny;
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 175);
    h->TampilFoto(foto(32, 18));
    for (int i = 0; i < 10; ++i) MainQueue::shared().pump(0.1);
    EXPECT_TRUE(h->Tampil());
    EXPECT_TRUE(h->jalurTersimpan().empty());
}

TEST_F(ZupFotoHasilTest, BackClosesTheLargeViewFirstAndDimmingLetsTouchesThrough) {
    ZupFotoHasil* h = ZupFotoHasil::Pasang(parent->transform(), nullptr, 24, 175);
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
    Slider* v = ZupFotoAlat::BikinSlider(p->transform(), "Lensa", false, 12, 75, [&](float x) { heard = x; });
    EXPECT_EQ(v->direction(), SliderDirection::BottomToTop);
    EXPECT_EQ(v->minValue(), 12);
    EXPECT_EQ(v->maxValue(), 75);
    v->setValue(30);
    EXPECT_EQ(heard, 30);
    Slider* h = ZupFotoAlat::BikinSlider(p->transform(), "Miring", true, -45, 45, nullptr);
    EXPECT_EQ(h->direction(), SliderDirection::LeftToRight);
    ASSERT_NE(h->handleRect(), nullptr);
    EXPECT_EQ(ZupFotoAlat::SpBulat(), ZupFotoAlat::SpBulat()) << "built once";
    FrameLoop::reset();
}

}  // namespace zup::game::test

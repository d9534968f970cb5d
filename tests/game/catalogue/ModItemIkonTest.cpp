// Item card icons read from the content folder (kept apart from the UI image
// component, which shares its name with the picture type).

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "game/catalogue/ModItemUI.h"
#include "platform/core/Resources.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {

TEST(ModItemIkon, IconsComeFromPngsInsideTheContentFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("zup-ikon-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "Ikon");
    Image picture = Image::filled(4, 2, 0, 0, 0);
    picture.pixels[0] = 255;  // top-left red
    auto png = ImageCodec::encodePng(picture);
    ASSERT_TRUE(png);
    ASSERT_TRUE(Files::writeAll(root / "content" / "Ikon" / "A.png", *png));
    ASSERT_TRUE(Files::writeAll(root / "outside.png", *png));
    const std::string before = Resources::contentRoot();
    Resources::setContentRoot((root / "content").string());
    ModItemUI::muatIkon = nullptr;

    auto sprite = ModItemUI::MuatIkon("Ikon/A");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture()->width(), 4);
    EXPECT_EQ(sprite->texture()->height(), 2);
    EXPECT_EQ(sprite->texture()->pixel(0, 1).r, 255);  // the top row is the texture's last
    EXPECT_EQ(sprite->texture()->pixel(0, 0).r, 0);
    EXPECT_EQ(ModItemUI::MuatIkon("Ikon/Missing"), nullptr);
    EXPECT_EQ(ModItemUI::MuatIkon("../outside"), nullptr);
    ASSERT_TRUE(Files::writeAll(root / "content" / "Ikon" / "Rusak.png", std::string("not a picture")));
    EXPECT_EQ(ModItemUI::MuatIkon("Ikon/Rusak"), nullptr);

    Resources::setContentRoot(before);
    fs::remove_all(root);
}

}  // namespace zup::game::test

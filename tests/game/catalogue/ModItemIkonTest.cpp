// Item card icons read from the content folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "game/catalogue/ModItemUI.h"
#include "platform/core/Resources.h"
#include "platform/fs/Files.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {

TEST(ModItemIkon, IconsComeFromPngsInsideTheContentFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("zup-ikon-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "content" / "Ikon");
    // A 4 x 2 PNG, black with a red top-left pixel, written out by hand: the codec's picture
    // type would share its name with the UI image of this program.
    const auto png = std::make_optional(std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06\x00"
        "\x00\x00\x7f\xa8\x7d\x63\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x28\x18\x55\x00"
        "\x00\x9c\x85\x08\xf8\x96\xc1\x97\xb0\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        74));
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

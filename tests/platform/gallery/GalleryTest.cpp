#include "platform/gallery/Gallery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

// Member order matters: the gallery is built from the folder and the queue, so both must come
// first. They are also destroyed after it.
struct Fixture {
    test::TempFolder tmp;
    MainQueue queue;
    Gallery gallery{tmp.path() / "albums", tmp.path() / "exports", queue};
    Fixture() { Log::setConsoleEnabled(false); }
    // Several pumps let work that is queued by earlier work run too.
    void settle() {
        for (int i = 0; i < 5; ++i) queue.pump(0.1);
    }
    // "unanswered" marks a callback that never ran, which a refusal with an empty path would not
    // show. Settling before the return lets the callback write to the local result while it still
    // exists.
    std::pair<bool, std::string> saveImage(const std::string& bytes, const std::string& album, const std::string& name) {
        std::pair<bool, std::string> out{false, "unanswered"};
        gallery.saveImage(bytes, album, name, [&](bool ok, const std::string& p) { out = {ok, p}; });
        settle();
        return out;
    }
};

}  // namespace

TEST(Gallery, PermissionReplies) {
    struct Case {
        PermissionReply reply;
        // No value means the callback must not run at all.
        std::optional<GalleryPermission> answer;
    };
    const Case cases[] = {{PermissionReply::Grant, GalleryPermission::Granted},
                          {PermissionReply::Deny, GalleryPermission::Denied},
                          {PermissionReply::NoAnswer, std::nullopt}};
    for (const auto& c : cases) {
        // A new fixture for each row, so a permission granted in one cannot carry over to the
        // next.
        Fixture f;
        f.gallery.settings().permissionReply = c.reply;
        EXPECT_EQ(f.gallery.checkPermission(MediaAccess::Read, MediaType::Image), GalleryPermission::Denied);
        std::optional<GalleryPermission> answer;
        f.gallery.requestPermission(MediaAccess::Read, MediaType::Image, [&](GalleryPermission p) { answer = p; });
        f.settle();
        EXPECT_EQ(answer, c.answer);
        // Without an answer the permission stays denied, just as after a refusal.
        EXPECT_EQ(f.gallery.checkPermission(MediaAccess::Read, MediaType::Image),
                  c.answer == GalleryPermission::Granted ? GalleryPermission::Granted : GalleryPermission::Denied);
        EXPECT_EQ(f.gallery.checkPermission(MediaAccess::Write, MediaType::Image), GalleryPermission::Denied)
            << "read and write are separate";
    }
}

TEST(Gallery, SavingIntoAnAlbum) {
    Fixture f;
    EXPECT_FALSE(f.saveImage("jpeg", "Zup", "ZUP_1.jpg").first) << "needs write permission";
    f.gallery.settings().writeGranted = true;

    auto first = f.saveImage("one", "Zup", "ZUP_1.jpg");
    ASSERT_TRUE(first.first);
    EXPECT_EQ(fsys::path(first.second), f.tmp.path() / "albums" / "Zup" / "ZUP_1.jpg");
    EXPECT_EQ(Files::readAll(first.second), "one");
    auto second = f.saveImage("two", "Zup", "ZUP_1.jpg");
    ASSERT_TRUE(second.first);
    EXPECT_EQ(fsys::path(second.second).filename(), "ZUP_1 (1).jpg") << "never overwrites";
    EXPECT_EQ(Files::readAll(first.second), "one");

    // Both the album and the file name are checked, so neither can lead out of the albums folder,
    // and an empty name is refused. Only the first entry spells out its type; the others are
    // converted to it.
    for (auto [album, name] : {std::pair{"Zup", "../x.jpg"}, {"../..", "x.jpg"}, {"Zup", "a/b.jpg"}, {"Zup", ""}})
        EXPECT_FALSE(f.saveImage("x", album, name).first) << album << " / " << name;

    // Affects a single save: the video saved further down succeeds without the flag being cleared
    // by hand.
    f.gallery.settings().failNextSave = true;
    EXPECT_EQ(f.saveImage("x", "Zup", "ZUP_2.jpg"), std::make_pair(false, std::string()));

    fsys::path video = f.tmp.path() / "zup_rekam.mp4";
    Files::writeAll(video, "mp4 bytes");
    std::pair<bool, std::string> saved{false, ""};
    f.gallery.saveVideo(video, "Zup", "ZUP_VID.mp4", [&](bool ok, const std::string& p) { saved = {ok, p}; });
    f.settle();
    ASSERT_TRUE(saved.first);
    EXPECT_EQ(Files::readAll(saved.second), "mp4 bytes");
    // saved.first is still true from the previous save, so the false below shows that the callback
    // ran.
    f.gallery.saveVideo(f.tmp.path() / "missing.mp4", "Zup", "V.mp4", [&](bool ok, const std::string& p) { saved = {ok, p}; });
    f.settle();
    EXPECT_FALSE(saved.first);
}

TEST(Gallery, PickingAnswersAndBusyFlag) {
    struct Case {
        PickReply reply;
        bool opens;
        std::string answer;
    };
    // Cancelling still answers, with an empty path. A picker that cannot open returns false and
    // never calls back.
    const Case cases[] = {{PickReply::Pick, true, "/sdcard/DCIM/livery.png"}, {PickReply::Cancel, true, ""}, {PickReply::CannotOpen, false, ""}};
    for (const auto& c : cases) {
        Fixture f;
        f.gallery.settings().pickReply = c.reply;
        f.gallery.settings().pickedImage = "/sdcard/DCIM/livery.png";
        std::optional<std::string> answer;
        EXPECT_EQ(f.gallery.pickImage("Pilih Livery", "image/*", [&](const std::string& p) { answer = p; }), c.opens);
        // The picker stays busy from opening until its answer has been delivered by the queue.
        EXPECT_EQ(f.gallery.isBusy(), c.opens);
        if (c.opens) {
            // The refused second call must not disturb the first, whose answer is checked after
            // settling.
            EXPECT_FALSE(f.gallery.pickImage("again", "image/*", nullptr)) << "one picker at a time";
        }
        f.settle();
        EXPECT_FALSE(f.gallery.isBusy());
        EXPECT_EQ(answer, c.opens ? std::optional<std::string>(c.answer) : std::nullopt);
    }
}

TEST(Gallery, FilePickerAndExport) {
    Fixture f;
    f.gallery.settings().pickedFile = "/sdcard/Download/setelan.zup";
    std::string picked = "unanswered";
    ASSERT_TRUE(f.gallery.pickFile("application/octet-stream", [&](const std::string& p) { picked = p; }));
    f.settle();
    EXPECT_EQ(picked, "/sdcard/Download/setelan.zup");

    fsys::path setup = f.tmp.path() / "setup.json";
    Files::writeAll(setup, "{\"bike\":1}");
    std::pair<bool, std::string> out;
    f.gallery.exportFile(setup, "Setelan_Motor.json", [&](bool ok, const std::string& p) { out = {ok, p}; });
    f.settle();
    ASSERT_TRUE(out.first);
    EXPECT_EQ(Files::readAll(out.second), "{\"bike\":1}");

    // out.first is true from the export above, so the false below can only come from this call's
    // callback.
    f.gallery.settings().cancelNextExport = true;
    f.gallery.exportFile(setup, "Setelan_Motor.json", [&](bool ok, const std::string& p) { out = {ok, p}; });
    f.settle();
    EXPECT_FALSE(out.first);
    f.gallery.exportFile(setup, "../escape.json", [&](bool ok, const std::string& p) { out = {ok, p}; });
    f.settle();
    EXPECT_FALSE(out.first);
    // From the exports folder, "../escape.json" would land directly in the temporary root.
    EXPECT_FALSE(Files::exists(f.tmp.path() / "escape.json"));
}

TEST(Gallery, WithoutASetAnswerTheFilePickerPicksTheNewestExport) {
    Fixture f;
    std::string picked = "unanswered";
    // Resets the text on every call, so an earlier pick cannot pass for a new answer.
    auto pick = [&] {
        picked = "unanswered";
        EXPECT_TRUE(f.gallery.pickFile("application/octet-stream", [&](const std::string& p) { picked = p; }));
        f.settle();
        return picked;
    };
    EXPECT_EQ(pick(), "");  // nothing exported yet: the player cancels
    fsys::path setup = f.tmp.path() / "setup.zup";
    Files::writeAll(setup, "x");
    std::pair<bool, std::string> first, second;
    f.gallery.exportFile(setup, "A.zup", [&](bool ok, const std::string& p) { first = {ok, p}; });
    f.settle();
    ASSERT_TRUE(first.first);
    // Moves the first export an hour back, because two quick exports could share a timestamp and
    // leave the newest undecided.
    fsys::last_write_time(first.second, fsys::file_time_type::clock::now() - std::chrono::hours(1));
    f.gallery.exportFile(setup, "B.zup", [&](bool ok, const std::string& p) { second = {ok, p}; });
    f.settle();
    ASSERT_TRUE(second.first);
    EXPECT_EQ(pick(), second.second);
    f.gallery.settings().pickedFile = first.second;  // a set answer wins
    EXPECT_EQ(pick(), first.second);
}

TEST(Gallery, PickedPictureSizeAndScaledDecode) {
    Fixture f;
    fsys::path png = f.tmp.path() / "livery.png";
    auto bytes = ImageCodec::encodePng(pixel::Image::filled(300, 120, 10, 20, 30));
    ASSERT_TRUE(bytes);
    Files::writeAll(png, *bytes);
    EXPECT_EQ(Gallery::imageSize(png), (ImageSize{300, 120}));
    // The limit of 150 halves the width of 300, and the height follows in proportion from 120 to
    // 60.
    auto scaled = Gallery::loadImage(png, 150);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width, 150);
    EXPECT_EQ(scaled->height, 60);

    // A PNG's signature and header chunk take 33 bytes, so 40 bytes keep the header but lose the
    // pixel data, and decoding must fail.
    Files::writeAll(f.tmp.path() / "broken.png", bytes->substr(0, 40));
    EXPECT_FALSE(Gallery::loadImage(f.tmp.path() / "broken.png", 150));
    EXPECT_FALSE(Gallery::imageSize(f.tmp.path() / "missing.png"));
    // The content decides, not the .png ending.
    Files::writeAll(f.tmp.path() / "text.png", "not a picture");
    EXPECT_FALSE(Gallery::imageSize(f.tmp.path() / "text.png"));
}

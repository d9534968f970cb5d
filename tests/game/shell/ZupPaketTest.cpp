/*
 * Checks asset loading from opened pack folders, with the built-in resources as the last source.
 * Muat asks the second bundle, then the part pack, then the resources; MuatAsync returns a request
 * that HasilAsync turns into an asset once it is finished; MuatSemua collects a folder. Part
 * templates take a separate way, MuatPeganganAsync, which looks in the part pack alone. Open packs
 * are shared state kept by name, so what a load finds depends on which packs were opened or closed
 * before it.
 */
#include "ShellFixture.h"
#include "game/shell/ZupPaket.h"
#include "platform/render/RenderResources.h"
#include "platform/text/StringUtil.h"

namespace zup::game::test {
namespace {

class PaketTest : public ShellTest {
protected:
    static std::filesystem::path pack(const std::string& name) { return std::string(ZUP_TEST_DATA_DIR) + "/paket/" + name; }
    static std::string text(const std::shared_ptr<TextAsset>& a) { return a ? std::string(StringUtil::trim(a->text())) : "<none>"; }
};

// A part template read from a pack file: the file's text stands in for the tree.
class TemplateAsset final : public Asset {
public:
    explicit TemplateAsset(std::string f) : file(std::move(f)) {}
    std::string file;
};

TEST_F(PaketTest, PacksComeBeforeBuiltInResourcesSecondBundleFirst) {
    struct Case {
        const char* path;
        const char* builtIn;    // no pack open
        const char* partOnly;   // "zuppart" open
        const char* both;       // "zuppart" and the second bundle open
    };
    // The paths cover the ways the sources can overlap: Roda is in all three, Stang only built in,
    // Spion only in the part pack, Lampu only in the second bundle and Hilang nowhere. The columns
    // are checked in turn as packs are added, so a path already loaded must still switch to a
    // newly opened pack.
    const Case cases[] = {
        {"Ikon/Roda", "bawaan", "part", "kedua"},
        {"Ikon/Stang", "bawaan-stang", "bawaan-stang", "bawaan-stang"},
        {"Ikon/Spion", "<none>", "part-spion", "part-spion"},
        {"Ikon/Lampu", "<none>", "<none>", "{}"},  // Lampu.json sorts before Lampu.txt
        {"Ikon/Hilang", "<none>", "<none>", "<none>"},
        {"", "<none>", "<none>", "<none>"},
    };
    ASSERT_EQ(ZupPaket::NamaPaketKedua(), "zupkedua");
    for (const auto& c : cases) EXPECT_EQ(text(ZupPaket::Muat<TextAsset>(c.path)), c.builtIn) << c.path;
    ASSERT_TRUE(ZupPaket::BukaFolder(ZupPaket::PAKET_PART, pack("zuppart")));
    for (const auto& c : cases) EXPECT_EQ(text(ZupPaket::Muat<TextAsset>(c.path)), c.partOnly) << c.path;
    ASSERT_TRUE(ZupPaket::BukaFolder("zupkedua", pack("zupkedua")));
    for (const auto& c : cases) EXPECT_EQ(text(ZupPaket::Muat<TextAsset>(c.path)), c.both) << c.path;

    ZupPaket::Tutup("zupkedua");
    // Closing the second bundle uncovers the part pack's Roda again, so "kedua" must not linger
    // from the earlier load.
    EXPECT_EQ(text(ZupPaket::Muat<TextAsset>("Ikon/Roda")), "part");
    EXPECT_FALSE(ZupPaket::BukaFolder("lain", pack("tidak-ada")));
}

TEST_F(PaketTest, PacksReadPicturesAsResourcesDo) {
    RenderResources::install();
    // Nothing is found before the pack is open, so the picture loaded below can only come from the
    // pack.
    EXPECT_FALSE(ZupPaket::Muat<TextureAsset>("Livery/Merah"));
    ASSERT_TRUE(ZupPaket::BukaFolder("zupgambar", pack("zupgambar")));
    auto picture = ZupPaket::Muat<TextureAsset>("Livery/Merah");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->texture()->width(), 1);
    EXPECT_EQ(picture->texture()->getPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(ZupPaket::Muat<TextureAsset>("Livery/Merah"), picture) << "read once per pack";
    EXPECT_FALSE(ZupPaket::Muat<TextAsset>("Livery/Merah")) << "a picture is no text";
    ZupPaket::Tutup("zupgambar");
}

TEST_F(PaketTest, AsyncLoadsFinishFromEitherSource) {
    ASSERT_TRUE(ZupPaket::BukaFolder(ZupPaket::PAKET_PART, pack("zuppart")));
    auto fromPack = ZupPaket::MuatAsync<TextAsset>("Ikon/Roda");
    ASSERT_TRUE(fromPack);
    EXPECT_EQ(fromPack->asal(), ZupPaketMuat::Asal::Paket);
    EXPECT_EQ(text(std::dynamic_pointer_cast<TextAsset>(ZupPaket::HasilAsync(fromPack))), "part");

    auto builtIn = ZupPaket::MuatAsync<TextAsset>("Ikon/Stang");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->asal(), ZupPaketMuat::Asal::Resources);
    // A request served by a pack gave its result above without a frame being stepped. One served
    // by the resources gives null until frames have run, so callers have to ask again.
    EXPECT_EQ(ZupPaket::HasilAsync(builtIn), nullptr) << "not finished yet";
    frames(2);
    EXPECT_EQ(text(std::dynamic_pointer_cast<TextAsset>(ZupPaket::HasilAsync(builtIn))), "bawaan-stang");
    // A null request gives a null result, so the answer of a refused MuatAsync can be passed on
    // unchecked.
    EXPECT_EQ(ZupPaket::HasilAsync(nullptr), nullptr);
}

TEST_F(PaketTest, AsyncIsRefusedForComponentsAndPathsHeldTwice) {
    ASSERT_TRUE(ZupPaket::BukaFolder("zupkedua", pack("zupkedua")));
    EXPECT_EQ(ZupPaket::MuatAsync<TextAsset>("Ikon/Lampu"), nullptr) << "Lampu.txt and Lampu.json";
    EXPECT_EQ(text(ZupPaket::Muat<TextAsset>("Ikon/Lampu")), "{}") << "the synchronous load takes the first (Lampu.json)";
    // The open bundle does hold Ikon/Roda, so it is the component type that gets this request
    // refused, not a missing file.
    EXPECT_EQ(ZupPaket::MuatAsync<Behaviour>("Ikon/Roda"), nullptr);
}

TEST_F(PaketTest, FolderLoadsTakeThePackWhenItHoldsTheFolder) {
    auto names = [](const std::vector<std::shared_ptr<TextAsset>>& all) {
        std::vector<std::string> out;
        for (auto& a : all) out.push_back(std::string(StringUtil::trim(a->text())));
        // Sorting makes the comparison independent of load order. In byte order "{}" comes after
        // the letters.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(ZupPaket::MuatSemua<TextAsset>("Ikon")), (std::vector<std::string>{"bawaan", "bawaan-stang"}));
    // Once packs hold the folder, the built-in files drop out of the result. "bawaan-stang" is in
    // the list above but not in the one below, although Muat would still find it by its own path.
    ASSERT_TRUE(ZupPaket::BukaFolder(ZupPaket::PAKET_PART, pack("zuppart")));
    ASSERT_TRUE(ZupPaket::BukaFolder("zupkedua", pack("zupkedua")));
    // Second bundle's Roda wins over the part pack's; the subfolder's file is not in the folder itself.
    EXPECT_EQ(names(ZupPaket::MuatSemua<TextAsset>("Ikon")), (std::vector<std::string>{"kedua", "part-spion", "{}"}));
    EXPECT_TRUE(ZupPaket::MuatSemua<TextAsset>("Kosong").empty());
}

TEST_F(PaketTest, PartTemplatesComeOnlyFromThePartPack) {
    // The loader is registered for the ".part" extension and is handed the file's path. Keeping
    // only that path lets the last check see which file was picked.
    ZupPaket::DaftarPemuat<ZupTemplatePart>({".part"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        return std::make_shared<TemplateAsset>(file);
    });
    EXPECT_EQ(ZupPaket::MuatPeganganAsync("PartPrefabs/Knalpot"), nullptr) << "pack not open";
    // Opening another bundle does not help: the request stays refused until the part pack itself
    // is open.
    ASSERT_TRUE(ZupPaket::BukaFolder("zupkedua", pack("zupkedua")));
    EXPECT_EQ(ZupPaket::MuatPeganganAsync("PartPrefabs/Knalpot"), nullptr);
    ASSERT_TRUE(ZupPaket::BukaFolder(ZupPaket::PAKET_PART, pack("zuppart")));
    EXPECT_EQ(ZupPaket::MuatPeganganAsync(""), nullptr);
    EXPECT_EQ(ZupPaket::MuatPeganganAsync("PartPrefabs/Tidak"), nullptr);
    auto req = ZupPaket::MuatPeganganAsync("PartPrefabs/Knalpot");
    ASSERT_TRUE(req);
    auto tmpl = std::dynamic_pointer_cast<TemplateAsset>(ZupPaket::HasilAsync(req));
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(tmpl->file.ends_with("zuppart/PartPrefabs/Knalpot.part"));
}

TEST_F(PaketTest, PreparingWithoutASourceGoesOnWithBuiltInAssets) {
    // Run the preparation from a behaviour, as the splash does.
    struct Runner : Behaviour {
        bool done = false;
        std::vector<float> progress;
        Routine run() {
            // The routine waits here until the preparation ends, so done stays false if it never
            // does.
            co_await ZupPaket::Siapkan([this](float f, const std::string&) { progress.push_back(f); });
            done = true;
        }
        void start() override { startRoutine(run()); }
    };
    playScene();
    LogCapture log;
    auto* r = GameObject::create("Runner")->addComponent<Runner>();
    frames(2);
    EXPECT_TRUE(r->done);
    // Finishing does not mean a pack was opened. The part pack stays closed, the log says so under
    // its tag, and the caller goes on regardless.
    EXPECT_FALSE(ZupPaket::Terbuka(ZupPaket::PAKET_PART));
    EXPECT_TRUE(log.contains("[Paket]"));
}

}  // namespace
}  // namespace zup::game::test

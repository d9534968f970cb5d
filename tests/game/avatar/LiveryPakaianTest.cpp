// Clothing liveries: file names, received pictures and their retries, the
// cache guard, resets, reapplying from the file, the start-up clean-up and
// the panels' save order.

#include <fstream>

#include "AvatarFixture.h"
#include "game/avatar/LiveryPakaianUI.h"
#include "game/ride/BikeNetView.h"
#include "platform/fs/Files.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;
using T = MotorPartType;

namespace {

// The red value lets a test tell one received picture from another by colour.
std::string jpeg(uint8_t r) { return *ImageCodec::encodeJpeg(pixel::Image::filled(8, 8, r, 0, 0), 70); }

// Finds the worn top by its item id inside the container and asks its renderer for the picture.
// Null means slot 0 has no material of its own yet, so a non-null result shows that a livery
// reached the model.
std::shared_ptr<Texture> teksturAtasan(AvatarCustomizer& a) {
    Transform* item = a.Wadah(T::Atasan)->find(a.ItemTerpakai(T::Atasan));
    auto* r = item->gameObject().getComponent<SkinnedMeshRenderer>();
    return r->hasInstancedMaterial(0) ? r->material(0)->mainTexture() : nullptr;
}

// Hands the panel a one-colour 4 by 4 picture, and returns the panel's verdict on whether it was
// saved.
bool simpanGambar(LiveryPakaianUI& ui, uint8_t r, uint8_t g, uint8_t b) {
    const pixel::Image gambar = pixel::Image::filled(4, 4, r, g, b);
    return ui.SimpanGambar(gambar.width, gambar.height, gambar.pixels);
}

}  // namespace

class LiveryPakaian : public AvatarTest {};

// An id becomes part of a file name, so one that could lead out of the folder must give no path at
// all.
TEST_F(LiveryPakaian, FileNamesTakeBareIdsOnly) {
    struct Row {
        const char* id;
        bool ok;
    };
    // Two dots are refused anywhere in the id, even in "x..y", which has no separator. A space is
    // allowed.
    const Row rows[] = {{"ATASAN_STD", true}, {"", false},       {"../x", false}, {"a/b", false},
                        {"a\\b", false},      {"..", false},     {"x..y", false}, {"Kaos Oblong", true}};
    for (const Row& r : rows) {
        auto p = AtasanLiveryLoader::GetFilePath(r.id);
        EXPECT_EQ(p.has_value(), r.ok) << r.id;
        if (p) {
            EXPECT_EQ(p->filename().string(), std::string("atasan_livery_") + r.id + ".png");
        }
    }
    EXPECT_EQ(BawahanLiveryLoader::GetFilePath("BAWAHAN_STD")->filename().string(), "bawahan_livery_BAWAHAN_STD.png");
    EXPECT_EQ(AtasanLiveryLoader::GetPrefKey("X"), "ATASAN_LIVERY_X");
    EXPECT_EQ(BawahanLiveryLoader::GetPrefKey("X"), "BAWAHAN_LIVERY_X");
}

// A picture may arrive before the model wears its item. The loader caches it at once and tries
// again every half second, ten times at most, and the frame counts below are chosen around those
// moments.
TEST_F(LiveryPakaian, AReceivedPictureWaitsForItsItemThenTimesOut) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    auto* l = a->getComponent<AtasanLiveryLoader>();
    EXPECT_EQ(l->GetCurrentItemID(), "ATASAN_STD");

    // The item is already worn, so the picture must be on the model before a single frame runs.
    l->ApplyTextureFromNetwork("ATASAN_STD", jpeg(200));
    EXPECT_TRUE(teksturAtasan(*a));

    l->ApplyTextureFromNetwork("ATASAN_RACING", jpeg(100));
    ASSERT_TRUE(l->Gambar("ATASAN_RACING"));
    frames(30);  // 0.6 s: one retry, still the other top
    // The change comes 0.6 s after the picture. The next try is due at 1.0 s and the 30 frames
    // after this line reach 1.2 s, so that try finds the right top.
    a->EquipItemBySaklar(T::Atasan, "ATASAN_RACING");
    frames(30);
    EXPECT_EQ(teksturAtasan(*a), l->Gambar("ATASAN_RACING"));

    LogCapture log;
    l->ApplyTextureFromNetwork("ATASAN_CUSTOM", jpeg(50));
    // At 0.02 s a frame this is 4.8 s, just short of the last try. The 20 frames after it bring
    // the total to 5.2 s, past the limit.
    frames(240);
    EXPECT_FALSE(log.contains("ATASAN_CUSTOM tidak terpakai"));  // ten tries take 5 s
    frames(20);
    EXPECT_TRUE(log.contains("ATASAN_CUSTOM tidak terpakai, batas waktu"));
    EXPECT_NE(teksturAtasan(*a), l->Gambar("ATASAN_CUSTOM"));

    // Text that is no picture must end in a log line, not in a failure of the caller.
    l->ApplyTextureFromNetwork("ATASAN_STD", "bukan gambar");
    EXPECT_TRUE(log.contains("tidak terbaca"));
    // No expectation follows: a call with an empty id just has to return.
    l->ApplyTextureFromNetwork("", jpeg(1));
}

TEST_F(LiveryPakaian, TheCacheGuardAndResets) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    auto* l = a->getComponent<BawahanLiveryLoader>();
    // The count is shared by the loaders rather than kept per rider, so entries may exist before
    // this test adds its own. Filling up from that number reaches the limit exactly.
    const int awal = LiveryPakaianLoader::JumlahCache();
    for (int i = 0; i < LiveryPakaianLoader::kBatasCache - awal; ++i) l->ApplyTextureFromNetwork("B" + std::to_string(i), jpeg(9));
    EXPECT_EQ(LiveryPakaianLoader::JumlahCache(), LiveryPakaianLoader::kBatasCache);
    // The worn item gets no exception: a new id is refused once the cache stands at its limit.
    l->ApplyTextureFromNetwork("BAWAHAN_STD", jpeg(9));
    EXPECT_FALSE(l->Gambar("BAWAHAN_STD"));  // full
    l->ApplyTextureFromNetwork("B0", jpeg(10));
    EXPECT_TRUE(l->Gambar("B0"));  // already cached: replaced

    int ditanya = 0;
    // The hook counts its calls and agrees each time. With its consent a new id gets in although
    // the cache is still full.
    LiveryPakaianLoader::izinCache = [&](const std::string&, int, bool) { return ++ditanya > 0; };
    l->ApplyTextureFromNetwork("BAWAHAN_STD", jpeg(9));
    EXPECT_EQ(ditanya, 1);
    ASSERT_TRUE(l->Gambar("BAWAHAN_STD"));

    l->ResetTexture("");  // the worn one
    EXPECT_FALSE(l->Gambar("BAWAHAN_STD"));
    // A reset must undo both halves: the cached picture is gone, and the material is back to no
    // texture and plain white.
    auto* r = a->Wadah(T::Bawahan)->find("BAWAHAN_STD")->gameObject().getComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(r->material(0)->mainTexture());
    EXPECT_EQ(r->material(0)->color(), Color::white());
}

TEST_F(LiveryPakaian, ALocalModelLoadsItsSavedPictureAfterAPartChange) {
    // File and key are both in place before the rider exists, as they would be after an earlier
    // session.
    const auto path = *BawahanLiveryLoader::GetFilePath("BAWAHAN_RACING");
    ASSERT_TRUE(Files::writeAll(path, *ImageCodec::encodePng(pixel::Image::filled(4, 4, 0, 255, 0))));
    prefs().setString(BawahanLiveryLoader::GetPrefKey("BAWAHAN_RACING"), "1");
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    auto* l = a->getComponent<BawahanLiveryLoader>();
    a->EquipItemBySaklar(T::Bawahan, "BAWAHAN_RACING");
    frames(2);
    ASSERT_TRUE(l->Gambar("BAWAHAN_RACING"));
    // PNG loses nothing, so full green comes back as 1 within rounding.
    EXPECT_NEAR(l->Gambar("BAWAHAN_RACING")->getPixel(0, 0).g, 1, 1e-3);
    // The file lies outside the scene, so it would otherwise remain for later tests.
    Files::remove(path);
}

TEST_F(LiveryPakaian, StartUpCleanUpDeletesPicturesWithoutKeys) {
    const auto folder = dataRoot() / "bersih";
    std::filesystem::create_directories(folder);
    // For tops, A has a key and stays, while B and the file with an empty id have none and go,
    // which makes two. The trousers' file and lain.png do not carry the tops' prefix and are left
    // alone.
    for (const char* n : {"atasan_livery_A.png", "atasan_livery_B.png", "atasan_livery_.png", "bawahan_livery_A.png",
                          "lain.png"})
        std::ofstream(folder / n) << "x";
    prefs().setString("ATASAN_LIVERY_A", "1");
    LogCapture log;
    EXPECT_EQ(AtasanLiveryLoader::CleanupOrphanFiles(prefs(), folder), 2);
    EXPECT_TRUE(log.contains("[ATASAN-CLEANUP] Hapus 2 orphan livery file(s)"));
    EXPECT_TRUE(std::filesystem::exists(folder / "atasan_livery_A.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "atasan_livery_B.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "lain.png"));
    // The key set above belongs to the tops. The trousers' picture with the same id A is still
    // without a key.
    EXPECT_EQ(BawahanLiveryLoader::CleanupOrphanFiles(prefs(), folder), 1);
    EXPECT_TRUE(log.contains("[BAWAHAN-CLEANUP] Hapus 1 orphan livery file(s)"));
    // Cleared so that the second run can be shown to say nothing when it deletes nothing.
    log.clear();
    EXPECT_EQ(AtasanLiveryLoader::CleanupOrphanFiles(prefs(), folder), 0);
    EXPECT_FALSE(log.contains("Hapus"));
    EXPECT_EQ(AtasanLiveryLoader::CleanupOrphanFiles(prefs(), dataRoot() / "tidak-ada"), 0);

    // A store that could not be read knows no keys: nothing may go.
    const auto rusak = dataRoot() / "rusak.dat";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store reads it.
    std::ofstream(rusak) << "bukan preferensi";
    PreferenceStore gagal(rusak);
    ASSERT_TRUE(gagal.loadFailed());
    std::ofstream(folder / "atasan_livery_C.png") << "x";
    EXPECT_EQ(AtasanLiveryLoader::CleanupOrphanFiles(gagal, folder), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "atasan_livery_C.png"));
}

TEST_F(LiveryPakaian, PanelsSaveTheFileBeforeTheKeyAndRefuseWhatTheyCannot) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    GameObject* kanvas = GameObject::create("Kanvas");
    auto* ui = GameObject::create("AtasanUI")->addComponent<AtasanLiveryManagerUI>();
    // The panel is built under the given canvas, and the UI becomes the one reachable through
    // LocalInstance.
    ui->Bangun(kanvas->transform());
    EXPECT_EQ(AtasanLiveryManagerUI::LocalInstance.get(), ui);
    ASSERT_TRUE(kanvas->transform().find("ZUP_LiveryBaju/Panel"));

    a->EquipItemBySaklar(T::Atasan, "ATASAN_CUSTOM");  // not owned
    ui->OpenPanel();
    EXPECT_TRUE(ui->panel->activeSelf());
    // A top the player does not own still opens the panel, but locked, and saving is refused.
    EXPECT_TRUE(ui->Terkunci());
    EXPECT_FALSE(simpanGambar(*ui, 1, 2, 3));

    // With no top worn there is nothing to paint. The panel was open until here, so it has to end
    // up closed.
    a->EquipItemBySaklar(T::Atasan, "KOSONG");
    ui->OpenPanel();
    EXPECT_FALSE(ui->panel->activeSelf());

    a->EquipItemBySaklar(T::Atasan, "ATASAN_STD");  // free
    ui->OpenPanel();
    ASSERT_FALSE(ui->Terkunci());
    // One save has three results, checked below: the file, the key that protects it from the
    // start-up clean-up, and the cached picture.
    ASSERT_TRUE(simpanGambar(*ui, 255, 0, 0));
    const auto path = *AtasanLiveryLoader::GetFilePath("ATASAN_STD");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(prefs().getString("ATASAN_LIVERY_ATASAN_STD"), "1");
    EXPECT_TRUE(a->getComponent<AtasanLiveryLoader>()->Gambar("ATASAN_STD"));

    // A write that fails keeps the old picture and its key.
    const std::string lama = *Files::readAll(path);
    // The file has to go first, because a folder cannot be created under a name that a file holds.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);  // a folder where the file goes: the write fails
    EXPECT_FALSE(simpanGambar(*ui, 0, 0, 255));
    EXPECT_EQ(prefs().getString("ATASAN_LIVERY_ATASAN_STD"), "1");
    std::filesystem::remove_all(path);
    // Puts the old picture back so that the reset has a real file to delete.
    ASSERT_TRUE(Files::writeAll(path, lama));

    ui->ResetLivery();
    EXPECT_FALSE(prefs().hasKey("ATASAN_LIVERY_ATASAN_STD"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(a->getComponent<AtasanLiveryLoader>()->Gambar("ATASAN_STD"));
    ui->ClosePanel();
    EXPECT_FALSE(ui->panel->activeSelf());
}

namespace {

// Records what would go over the network. Both ways of sending end in the same list and the
// receiver's number is dropped. Clearing milik makes the view look like another player's.
struct ViewRekam : BikeNetView {
    bool milik = true;
    std::vector<std::pair<std::string, NetArray>> kirim;
    int viewId() const override { return 3; }
    bool isMine() const override { return milik; }
    int controllerActor() const override { return 1; }
    void sendToOthers(const std::string& m, const NetArray& a) override { kirim.push_back({m, a}); }
    void sendToPlayer(int, const std::string& m, const NetArray& a) override { kirim.push_back({m, a}); }
};

}  // namespace

TEST_F(LiveryPakaian, ASavedPictureReachesTheRoomAsAJpeg) {
    AvatarCustomizer* a = rider();
    ASSERT_TRUE(a);
    ViewRekam view;
    // The lookup refers to this test's locals, so it must be cleared before the test returns.
    BikeNetView::setLookup([&](const GameObject& go) -> BikeNetView* { return &go == &a->gameObject() ? &view : nullptr; });
    GameObject* kanvas = GameObject::create("Kanvas");
    auto* ui = GameObject::create("BawahUI")->addComponent<BawahanLiveryManagerUI>();
    ui->Bangun(kanvas->transform());
    ASSERT_TRUE(kanvas->transform().find("ZUP_LiveryCelana/Panel"));
    ui->OpenPanel();
    ASSERT_TRUE(simpanGambar(*ui, 0, 200, 0));
    ASSERT_EQ(view.kirim.size(), 1u);
    EXPECT_EQ(view.kirim[0].first, "RPC_ApplyBawahanLivery");
    EXPECT_EQ(*view.kirim[0].second[0].asString(), "BAWAHAN_STD");
    // The message carries the item id first and the picture's bytes second.
    const auto* bytes = view.kirim[0].second[1].asByteArray();
    ASSERT_TRUE(bytes);
    const std::string jpeg(bytes->begin(), bytes->end());
    // The panel was given raw pixels and keeps a .png file, yet what travels is a JPEG.
    EXPECT_EQ(ImageCodec::detectFormat(jpeg), ImageFormat::Jpeg);
    ui->ResetLivery();
    EXPECT_EQ(view.kirim.back().first, "RPC_ResetBawahanLivery");

    // Not this player's view: nothing is sent.
    view.milik = false;
    ui->OpenPanel();
    ASSERT_TRUE(simpanGambar(*ui, 0, 0, 200));
    // Still the two from before, one save and one reset. The save itself succeeded, so ownership
    // decides the sending and not the saving.
    EXPECT_EQ(view.kirim.size(), 2u);
    BikeNetView::setLookup({});
    Files::remove(*BawahanLiveryLoader::GetFilePath("BAWAHAN_STD"));
}

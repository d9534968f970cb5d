// The map banner: huge pictures refused before loading, large ones loaded at 512 on the longer side,
// taps only by the view's owner, and pictures only from him.
#include "NetsyncFixture.h"

#include "game/netsync/NetworkBanner.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

class Banner : public NetsyncTest {
protected:
    // Builds a banner on a quad whose view is ours, so tapping is allowed from the start. The view
    // is handed over directly and also stored in `views`, which keeps it alive for as long as the
    // scene's objects.
    NetworkBanner* papan() {
        GameObject* go = GameObject::create("Banner");
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
        go->addComponent<MeshRenderer>();
        auto* b = go->addComponent<NetworkBanner>();
        auto v = std::make_unique<ViewUji>();
        v->milikSaya = true;
        b->pakaiView(v.get());
        view = v.get();
        views[go] = std::move(v);
        frames();
        return b;
    }
    // The process id keeps test runs that share the temp directory apart. It follows the
    // extension, so a name ends like "banner-besar.png4242".
    static std::filesystem::path berkas(const std::string& nama, const std::string& isi) {
        const auto p = std::filesystem::temp_directory_path() / (nama + std::to_string(::getpid()));
        EXPECT_TRUE(Files::writeAll(p, isi));
        return p;
    }
};

TEST_F(Banner, AHugePictureIsRefusedBeforeLoadingAndALargeOneLoadsAt512) {
    NetworkBanner* b = papan();
    LogCapture log;
    Gallery::shared().settings().pickReply = PickReply::Pick;
    Gallery::shared().settings().pickedImage = berkas("banner-besar.png", *ImageCodec::encodePng(pixel::Image::filled(5000, 3000, 9, 9, 9)));
    b->UploadImage();
    // The main queue is pumped first and frames run after it, so that the pick and the loading
    // have both finished before the checks.
    MainQueue::shared().pump(0.2);
    frames(4);
    EXPECT_TRUE(log.contains("[Banner] Gambar kegedean 5000x3000, ditolak."));
    // A refused picture leaves no trace: nothing is sent to the others and no JPEG is kept.
    EXPECT_EQ(view->hitung("RPC_ApplyBanner"), 0);
    EXPECT_TRUE(b->currentJpg().empty());

    Gallery::shared().settings().pickedImage =
        berkas("banner-4096.jpg", *ImageCodec::encodeJpeg(pixel::Image::filled(4096, 4096, 20, 90, 200), 80));
    b->UploadImage();
    MainQueue::shared().pump(0.2);
    frames(4);
    // 4096 is eight times 512, and the picture is square, so both sides come down to 512.
    EXPECT_EQ(b->lebarTex(), 512);
    EXPECT_EQ(b->tinggiTex(), 512);
    EXPECT_EQ(view->hitung("RPC_ApplyBanner"), 1);
    EXPECT_FALSE(b->currentJpg().empty());
}

TEST_F(Banner, OnlyTheOwnerTapsAndOnlyHisPictureIsTaken) {
    NetworkBanner* b = papan();
    EXPECT_TRUE(b->BolehKetuk());
    view->milikSaya = false;
    EXPECT_FALSE(b->BolehKetuk());
    // With ownerOnly off, a player who does not own the view may tap as well.
    b->ownerOnly = false;
    EXPECT_TRUE(b->BolehKetuk());

    const std::string jpg = *ImageCodec::encodeJpeg(pixel::Image::filled(64, 32, 200, 0, 0), 70);
    const NetArray args{NetValue(std::vector<uint8_t>(jpg.begin(), jpg.end()))};
    NetMessageInfo lain;
    lain.senderActor = 5;  // the view is actor 2's
    // ownerOnly is still false here, so this refusal shows that the flag opens tapping only and
    // leaves the check of the sender in force.
    b->RPC_ApplyBanner(args, lain);
    EXPECT_TRUE(b->currentJpg().empty());
    NetMessageInfo pemilik;
    pemilik.senderActor = 2;
    b->RPC_ApplyBanner(args, pemilik);
    EXPECT_EQ(b->currentJpg(), jpg);
    // 64 x 32 is already under 512, so the picture keeps its size.
    EXPECT_EQ(b->lebarTex(), 64);
}

}  // namespace
}  // namespace zup::game::test

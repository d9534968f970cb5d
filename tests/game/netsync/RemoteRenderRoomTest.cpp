// Two players of one loopback room: the other player's copy of a bike carries the
// remote render optimiser and the owner's own bike does not; far from the camera the
// copy's renderers are forced off, and back inside the band they show again.
#include "SyncRoomFixture.h"
#include "game/graphics/GraphicsInstall.h"
#include "game/graphics/RemoteRenderOptimizer.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

TEST_F(SyncRoom, OnlyTheOtherPlayersCopyIsCulledByDistance) {
    pasangOptimasiRemote();
    RemoteRenderOptimizer::CullDistance = 120;
    masuk("a");
    masuk("b");
    GameObject* kamera = GameObject::create("Main Camera");
    kamera->setTag("MainCamera");
    kamera->addComponent<Camera>();
    GameObject* milik = pemain[0].pabrik->buatJaringan("MotorPrefabs/Beat", {}, Quaternion::identity(), {});
    ASSERT_TRUE(milik);
    const int id = BikeNetView::of(*milik)->viewId();
    langkah(2.5f);  // past the first rescan, which finds the parts loaded after the spawn
    MotorNetworkSync* diB = salinan(1, id);
    ASSERT_TRUE(diB);
    GameObject& copy = diB->gameObject();
    EXPECT_FALSE(milik->getComponent<RemoteRenderOptimizer>());
    ASSERT_TRUE(copy.getComponent<RemoteRenderOptimizer>());

    auto tersembunyi = [&] {
        int off = 0, semua = 0;
        for (MeshRenderer* r : copy.getComponentsInChildren<MeshRenderer>(true)) {
            ++semua;
            off += r->forceRenderingOff;
        }
        return std::make_pair(off, semua);
    };
    const auto dekat = tersembunyi();
    ASSERT_GT(dekat.second, 0);
    kamera->transform().setPosition(copy.transform().position() + Vector3{0, 0, 130});
    langkah(0.5f);
    EXPECT_EQ(tersembunyi().first, dekat.second) << "130 m away every renderer is off";
    kamera->transform().setPosition(copy.transform().position() + Vector3{0, 0, 105});
    langkah(0.5f);
    const RemoteRenderOptimizer* opt = copy.getComponent<RemoteRenderOptimizer>();
    EXPECT_FALSE(opt->Terhidden()) << "inside the ten-metre band the bike is drawn again";
    EXPECT_LT(tersembunyi().first, dekat.second) << "only its small parts stay hidden";
    kamera->transform().setPosition(copy.transform().position());
    langkah(0.5f);
    EXPECT_EQ(tersembunyi().first, dekat.first);
    EXPECT_FALSE(milik->getComponent<RemoteRenderOptimizer>());
}

}  // namespace zup::game::test

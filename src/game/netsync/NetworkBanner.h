#pragma once
// A banner board in an online map whose picture a player replaces with one
// from the phone's gallery: a tap on the board opens the picker, the picked
// image is checked, scaled, shown and sent to the other players, and to each
// player who joins later. Received pictures pass the received-image guard.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {
class BikeNetView;
class MeshRenderer;
class NetClientBikeView;
class Texture2D;
}  // namespace zup

namespace zup::game {

class NetworkBanner : public Behaviour {
public:
    static constexpr const char* PROPERTI = "_BaseMap";
    static constexpr int kSisiMaks = 4096;
    /// How far a tap reaches, metres.
    static constexpr float kJarakKetuk = 80;
    Ref<MeshRenderer> targetRenderer;
    int maxSize = 512;
    int jpgQuality = 70;
    bool ownerOnly = true;
    /// The room's scene view the banner speaks on (1..999); 0 keeps it offline.
    int sceneViewId = 0;
    /// Placed beside the map's start at its first frame.
    bool diAtasStart = false;

    /// A tap on the board is taken (no view, view id 0, the view ours, or ownerOnly off).
    bool BolehKetuk() const;
    void UploadImage();
    Routine ProcessPicked(std::string path);
    void ApplyTexture(const std::string& jpeg);
    void BroadcastToOthers(const std::string& jpeg);
    void RPC_ApplyBanner(const NetArray& args, const NetMessageInfo& info);
    /// The view used (tests give their own).
    void pakaiView(BikeNetView* view) { view_ = view; }
    BikeNetView* view() const { return view_; }
    const std::string& currentJpg() const { return currentJpg_; }
    int lebarTex() const;
    int tinggiTex() const;
    /// The board in an online map, beside the start (made at the map's load).
    static NetworkBanner* BuatDiMap();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void ikatView();
    void tempatkan();
    std::unique_ptr<NetClientBikeView> milikView_;
    BikeNetView* view_ = nullptr;
    int callToken_ = 0, enteredToken_ = 0;
    std::string currentJpg_;
    std::shared_ptr<Texture2D> tex_;
};

}  // namespace zup::game

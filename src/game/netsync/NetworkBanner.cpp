/*
 * Carries a picture from a tap on the board to the boards of the other players. update() turns a
 * tap into a gallery pick, ProcessPicked scales the file and encodes it as JPEG, ApplyTexture
 * shows it and BroadcastToOthers sends the same bytes; on the receiving side RPC_ApplyBanner ends
 * in that same ApplyTexture once the guard has passed sender and content. currentJpg_ holds the
 * bytes last shown, picked or received, and is what a late joiner gets. The handlers registered in
 * start() must come off in onDestroy() while the view still exists.
 */
#include "game/netsync/NetworkBanner.h"

#include <array>

#include "game/avatar/LiveryPakaianLoader.h"
#include "game/netsync/PenjagaGambar.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupPintuSentuh.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/gallery/Gallery.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void NetworkBanner::awake() {
    if (!targetRenderer) targetRenderer = getComponentInChildren<MeshRenderer>(true);
}

// Leaves a view handed in through pakaiView before start() alone. With no client in a room, or
// when the binding fails, view_ stays null and the board works on this device only.
void NetworkBanner::ikatView() {
    if (view_ || sceneViewId <= 0) return;
    NetClient* c = KlienMabar::adaKlien();
    if (!c || !c->inRoom()) return;
    milikView_ = std::make_unique<NetClientBikeView>(*c, sceneViewId);
    if (!milikView_->bindScene()) {
        milikView_.reset();
        return;
    }
    // view_ is a plain pointer into milikView_ here, but a view from pakaiView belongs to its
    // giver. Code that ends the owned view must clear view_ too.
    view_ = milikView_.get();
}

void NetworkBanner::start() {
    // Placement comes before the view is looked for, so a board without one still stands in its
    // place.
    if (diAtasStart) tempatkan();
    ikatView();
    BikeNetView* v = view_;
    if (!v) return;
    // The handlers hold a Ref and ask it again at each call, because a message or a gallery answer
    // can arrive after the banner is gone.
    Ref<NetworkBanner> self(this);
    callToken_ = v->addCallHandler("RPC_ApplyBanner", [self](const NetArray& a, const NetMessageInfo& i) {
        if (NetworkBanner* me = self.get()) me->RPC_ApplyBanner(a, i);
    });
    enteredToken_ = v->addPlayerEnteredHandler([self](int actor) {
        NetworkBanner* me = self.get();
        // Only the client whose view it is answers a newcomer, so the picture goes out once and
        // not from each player who has it.
        if (!me || !me->view_ || me->currentJpg_.empty() || !me->view_->connectedInRoom() || !me->view_->isMine()) return;
        const std::string& j = me->currentJpg_;
        me->view_->sendToPlayer(actor, "RPC_ApplyBanner", {NetValue(std::vector<uint8_t>(j.begin(), j.end()))});
        Log::info("[Banner] gambar dikirim ke pemain baru " + std::to_string(actor));
    });
}

// The handlers are removed through view_ first, then the pointer is cleared, and only then is the
// owned view freed, so view_ never points at a freed object.
void NetworkBanner::onDestroy() {
    if (view_) {
        view_->removeCallHandler(callToken_);
        view_->removePlayerEnteredHandler(enteredToken_);
    }
    view_ = nullptr;
    milikView_.reset();
    tex_.reset();
}

bool NetworkBanner::BolehKetuk() const {
    return !view_ || view_->viewId() == 0 || view_->isMine() || !ownerOnly;
}

void NetworkBanner::update() {
    Vector2 pos;
    if (!ZupPintuSentuh::AmbilKetuk(pos)) return;
    if (ZupPintuSentuh::PintuDiKetuk(pos, kJarakKetuk)) return;  // a door took the tap
    Camera* cam = Camera::main();
    if (!cam) return;
    // Camera and colliders take over the current transforms before the ray is cast; otherwise the
    // tap would be tested against an older pose.
    cam->syncFromScene();
    Physics::syncTransforms();
    std::array<RaycastHit, 32> hits;
    const int n = Physics::raycastAll(cam->screenPointToRay(Vector3(pos.x, pos.y, 0)), hits, kJarakKetuk,
                                      PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    // Nearest first; a bike (the player's own, under the camera) does not hide the board.
    for (int i = 0; i < n; ++i) {
        // A collider without a component behind it is passed over and the search goes on.
        auto* c = hits[size_t(i)].collider ? static_cast<Component*>(hits[size_t(i)].collider->userData()) : nullptr;
        if (!c) continue;
        // Reaching the board ends the search even when the tap is not allowed, so nothing behind
        // it is tried.
        if (&c->gameObject() == &gameObject()) {
            if (BolehKetuk()) UploadImage();
            return;
        }
        // Anything else that is not part of a bike blocks the tap: bike then board opens the
        // picker, wall then board does nothing.
        if (!c->getComponentInParent<RodalajuBikeController>(true)) return;
    }
}

void NetworkBanner::UploadImage() {
    // Until a new picture is applied, lebarTex and tinggiTex read 0. currentJpg_ is kept, so a
    // player who joins while the picker is open still gets the previous picture.
    tex_.reset();
    Ref<NetworkBanner> self(this);
    Gallery::shared().pickImage("Pilih gambar banner", "image/*", [self](const std::string& path) {
        NetworkBanner* me = self.get();
        if (!me || path.empty() || !me->gameObject().activeInHierarchy()) return;
        me->startRoutine(me->ProcessPicked(path));
    });
}

// The path is taken by value: the routine sleeps across frames, and a reference to the callback's
// string would dangle by then.
Routine NetworkBanner::ProcessPicked(std::string path) {
    co_await nextFrame();
    // The size is asked for before decoding, so a 4097x10 picture is refused without loading its
    // pixels, while 4096x4096 goes on. An unknown size counts as 0x0 and is left to the load
    // below.
    const auto sisi = Gallery::imageSize(path);
    const int w = sisi ? sisi->width : 0, h = sisi ? sisi->height : 0;
    if (w > kSisiMaks || h > kSisiMaks) {
        Log::warning("[Banner] Gambar kegedean " + std::to_string(w) + "x" + std::to_string(h) + ", ditolak.");
        co_return;
    }
    co_await nextFrame();
    std::optional<pixel::Image> img;
    try {
        img = Gallery::loadImage(path, maxSize);
    } catch (const std::exception& e) {
        Log::error(std::string("[Banner] Load gagal: ") + e.what());
        co_return;
    }
    if (!img || !img->valid()) {
        Log::warning("[Banner] Load null.");
        co_return;
    }
    auto jpeg = ImageCodec::encodeJpeg(*img, jpgQuality);
    if (!jpeg) {
        Log::warning("[Banner] Load null.");
        co_return;
    }
    Log::info("[Banner] gambar " + std::to_string(img->width) + "x" + std::to_string(img->height) + " dipakai");
    // The encoded bytes, not the picked pixels, are shown here too, so this player sees the same
    // compressed picture as the others.
    ApplyTexture(*jpeg);
    BroadcastToOthers(*jpeg);
}

void NetworkBanner::ApplyTexture(const std::string& jpeg) {
    MeshRenderer* r = targetRenderer.get();
    if (jpeg.empty() || !r) return;
    auto img = ImageCodec::decode(jpeg, {4096, 4096LL * 4096});
    if (!img || !img->valid()) return;
    auto t = TeksturDariPiksel(img->width, img->height, img->pixels);
    if (!t) return;
    // Set only after decoding and texture creation have succeeded. A picture that fails leaves
    // both the board and the copy kept for newcomers as they were.
    currentJpg_ = jpeg;
    tex_ = t;
    if (auto m = r->material()) {
        m->setMainTexture(t);
        if (m->hasProperty(PROPERTI)) m->setTexture(PROPERTI, t);
    }
}

int NetworkBanner::lebarTex() const { return tex_ ? tex_->width() : 0; }
int NetworkBanner::tinggiTex() const { return tex_ ? tex_->height() : 0; }

void NetworkBanner::BroadcastToOthers(const std::string& jpeg) {
    BikeNetView* v = view_;
    if (!v || v->viewId() == 0 || !v->connectedInRoom()) return;
    v->sendToOthers("RPC_ApplyBanner", {NetValue(std::vector<uint8_t>(jpeg.begin(), jpeg.end()))});
}

void NetworkBanner::RPC_ApplyBanner(const NetArray& args, const NetMessageInfo& info) {
    // A missing argument or one of another kind leaves raw null, which is passed on as null so
    // that the guard refuses it as empty data.
    const std::vector<uint8_t>* raw = !args.empty() ? args[0].asByteArray() : nullptr;
    const std::string bytes = raw ? std::string(raw->begin(), raw->end()) : std::string();
    const std::string_view data = bytes;
    // The sender is judged before the bytes, and both checks must pass before anything is decoded.
    if (!PenjagaGambar::PengirimSah(view_, &info, "RPC_ApplyBanner")) return;
    if (!PenjagaGambar::GambarAman(raw ? &data : nullptr, "RPC_ApplyBanner")) return;
    ApplyTexture(bytes);
    Log::info("[Banner] gambar dari room diterapkan (" + std::to_string(bytes.size() / 1024) + "KB)");
}

NetworkBanner* NetworkBanner::BuatDiMap() {
    GameObject* papan = GameObject::create("BannerMabar");
    // 4 by 2.25 is 16:9, the shape of the 64x36 template, which therefore shows unstretched.
    papan->transform().setLocalScale({4, 2.25f, 1});
    papan->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
    auto mat = std::make_shared<Material>();
    mat->setColor("_Color", Color{1, 1, 1, 1});
    // The template picture: a yellow board with a dark band, until a player picks one.
    pixel::Image templat = pixel::Image::filled(64, 36, 240, 190, 40);
    // Rows 14 to 21 leave 14 rows on either side of the band.
    for (int y = 14; y < 22; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = templat.at(x, y);
            p[0] = 30, p[1] = 30, p[2] = 40;
        }
    if (auto t = TeksturDariPiksel(templat.width, templat.height, templat.pixels)) mat->setMainTexture(t);
    auto* r = papan->addComponent<MeshRenderer>();
    r->setSharedMaterial(mat);
    // The tap's ray finds the board through this collider; without it no tap would reach
    // UploadImage.
    papan->addComponent<BoxCollider>()->setSize({1, 1, 0.05f});
    auto* b = papan->addComponent<NetworkBanner>();
    b->targetRenderer = r;
    b->sceneViewId = 900;
    b->diAtasStart = true;
    return b;
}

// Without a start point the board stays where it was created. For a start at the origin with right
// along +x and forward along +z, it lands at (-14, 3.2, 1.5).
void NetworkBanner::tempatkan() {
    GameplayManager* gm = GameplayManager::Instance.get();
    const Transform* titik = gm ? gm->defaultStartPoint.get() : nullptr;
    if (!titik) return;
    // Beside the start, facing the camera that looks on the bike from its side there.
    const Vector3 pos = titik->position() - titik->right() * 14 + titik->forward() * 1.5f + Vector3{0, 3.2f, 0};
    transform().setPositionAndRotation(pos, Quaternion::lookRotation(-titik->right()));
    Log::info("[Banner] papan di map, view " + std::to_string(sceneViewId));
}

}  // namespace zup::game

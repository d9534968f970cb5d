/*
 * Wires the room client into the rest of the game and builds the online parts of each scene.
 * installOnline registers callbacks, templates and listeners once for the run; from then on
 * saatSceneDimuat decides on each single scene load whether to build the splash services, the
 * launcher or a map, or to leave the room. In an online map SpawnMabar makes the local bike on a
 * free grid spot and watches for a short time whether another bike holds that spot. The hooks
 * share one network object factory and look up scene-bound managers when they are called, because
 * those managers come and go with their scenes.
 */
#include "game/online/OnlineInstall.h"

#include <algorithm>
#include <cmath>


#include "game/hud/core/ZupHudRapi.h"
#include "game/mount/RiderSystem.h"
#include "game/online/ChatManager.h"
#include "game/online/ChatBridge.h"
#include "game/online/CreateAndJoin.h"
#include "game/online/DetektorAktifChat.h"
#include "game/online/EmojiHUDPanel.h"
#include "game/online/EmojiReactionSystem.h"
#include "game/online/EmoteController.h"
#include "game/online/EmoteInstall.h"
#include "game/online/FriendListUI.h"
#include "game/online/FriendManager.h"
#include "game/online/InvitePopupUI.h"
#include "game/online/JoinFadeOverlay.h"
#include "game/online/KlienMabar.h"
#include "game/online/MabarLayar.h"
#include "game/online/ZupMabarUI.h"
#include "game/online/ZupKickPemain.h"
#include "game/online/ZupPintuSentuh.h"
#include "game/online/MabarStatusUI.h"
#include "game/online/PenjagaPutusMabar.h"
#include "game/online/PlayerListUI.h"
#include "game/online/ScoreboardManager.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/RoomListUI.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/online/TitikGridMabar.h"
#include "game/online/VersiMabar.h"
#include "game/online/ZupNetObjectFactory.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupPopupVersi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color kPanel{0.1f, 0.12f, 0.16f, 0.92f};
const Color kPutih{1, 1, 1, 1};

// Built on first use and bound to the room client, then kept for the run. The spawn hooks, the
// view lookups and the client itself have to use this same instance, or an object made through one
// would be unknown to the others.
ZupNetObjectFactory& factory() {
    static ZupNetObjectFactory f(KlienMabar::klien());
    return f;
}

// The online map's spawn: the room's traffic resumes, then the player's bike is made for the room
// on the grid beside "TitikMulai" (TitikGridMabar).
class SpawnMabar : public Behaviour {
public:
    void start() override {
        NetClient& k = KlienMabar::klien();
        // Comes before the checks below, so room traffic flows again even on a map where no bike
        // can be spawned. The scene-loaded step returns early for online maps and leaves this to
        // the spawn.
        k.setMessageQueueRunning(true);
        GameplayManager* gm = GameplayManager::Instance.get();
        Transform* titik = gm ? gm->defaultStartPoint.get() : nullptr;
        if (!gm || !titik) {
            Log::error("[Mabar] map tanpa GameplayManager atau TitikMulai, motor tidak di-spawn");
            return;
        }
        // The actor number picks the place on the grid. Outside a room, or with a number below 1,
        // it falls back to 1.
        const int n = k.inRoom() ? std::max(k.localActor(), 1) : 1;
        // Positions of the bikes already in the scene, collected before the own bike exists so
        // that it can't count as an obstacle to itself.
        std::vector<Vector3> ada;
        for (BikeNetworkSetup* b : findObjectsOfType<BikeNetworkSetup>())
            if (adalahMotor(*b)) ada.push_back(b->transform().position());
        const Vector3 pos = TitikGridMabar::TitikBebas(titik->position(), titik->right(), titik->forward(), n, ada);
        // SpawnPlayerMotor takes a transform, so the chosen position gets an object of its own.
        // The rotation is that of the start point, which makes the whole grid face the same way.
        GameObject* spot = GameObject::create("TitikMulaiAktor" + std::to_string(n));
        spot->transform().setPositionAndRotation(pos, titik->rotation());
        Log::info(TextFormat::format(Culture::invariant(), "[Mabar] motor aktor {0} muncul di ({1:F2}, {2:F2}, {3:F2}), {4} motor lain",
                                     n, pos.x, pos.y, pos.z, int(ada.size())));
        GameObject* motor = gm->SpawnPlayerMotor(&spot->transform());
        // Without a bike there is nothing to move, and outside a room no other player can take the
        // spot, so the watch in update is switched off at once.
        if (!motor || !k.inRoom()) {
            setEnabled(false);
            return;
        }
        _motor = motor;
        _aktor = n;
        // The grid's origin and axes are kept as they were at the spawn, so a later move is worked
        // out on the same grid as the first choice.
        _awal = titik->position();
        _kanan = titik->right();
        _depan = titik->forward();
        _titik = pos;
        _arah = titik->rotation();
        // Measured in unscaled time, as is the test in update, so a paused or slowed game doesn't
        // lengthen the watch.
        _sampai = Time::unscaledTime() + PenjagaTitikMabar::kLama;
    }

    // The others' bikes arrive a few frames after the spawn: a joiner put on a spot one of them
    // stands on moves to a free one, unless he has ridden off already.
    void update() override {
        GameObject* motor = _motor.get();
        RodalajuBikeController* c = motor ? motor->getComponentInChildren<RodalajuBikeController>() : nullptr;
        // The watch ends when the bike or its controller is gone, when the time is up, or when the
        // bike is farther from its spot than kSudahJalan. The last case keeps a player who is
        // already riding from being pulled back to the grid.
        if (!c || Time::unscaledTime() > _sampai ||
            Vector3::distance(motor->transform().position(), _titik) > PenjagaTitikMabar::kSudahJalan) {
            setEnabled(false);
            return;
        }
        // Other players' bikes only: the own bike's view is ours.
        std::vector<BikeDiTitik> lain;
        for (BikeNetworkSetup* b : findObjectsOfType<BikeNetworkSetup>()) {
            // A bike without a network view has no known owner and is skipped. The owner's actor
            // number goes along with the position, so that Pindah can weigh both bikes' numbers as
            // well as their places.
            const BikeNetView* view = adalahMotor(*b) ? BikeNetView::of(b->gameObject()) : nullptr;
            if (view && !view->isMine()) lain.push_back({view->ownerActor(), b->transform().position()});
        }
        const auto baru = PenjagaTitikMabar::Pindah(_awal, _kanan, _depan, _aktor, _titik, lain);
        // No result means the bike stays where it is. The component remains enabled and asks again
        // next frame, since further bikes may still arrive until the deadline.
        if (!baru) return;
        // The bike keeps the start point's rotation, and physics is released explicitly after the
        // teleport so that it can be ridden from the new spot.
        c->TeleportTo(*baru, _arah);
        c->SetPhysicsFrozen(false);
        Log::info(TextFormat::format(Culture::invariant(), "[Mabar] motor aktor {0} pindah ke ({1:F2}, {2:F2}, {3:F2}): titiknya ditempati, {4} motor lain",
                                     _aktor, baru->x, baru->y, baru->z, int(lain.size())));
        // At most one move per spawn: disabling the component here keeps two clients from dodging
        // each other back and forth.
        setEnabled(false);
    }

private:
    Ref<GameObject> _motor;
    int _aktor = 1;
    Vector3 _awal, _kanan, _depan, _titik;
    Quaternion _arah;
    float _sampai = 0;

    // A BikeNetworkSetup alone doesn't make a bike; a RodalajuBikeController has to sit on the
    // object or below it. Both searches use this test, so they agree on what occupies a spot.
    static bool adalahMotor(const BikeNetworkSetup& b) {
        return b.gameObject().getComponentInChildren<RodalajuBikeController>(true) != nullptr;
    }
};

// Builds one row of the room list from the top down, with urutan counted from 0. Each row takes
// 0.16 of the height: row 5 spans 0.2 down to 0.04, while row 6 would end at -0.12 and gives null,
// so six rows fit. The small tolerance in the test absorbs float rounding at the lower edge.
GameObject* barisRoom(Transform& induk, int urutan) {
    const float tinggi = 0.16f;
    const float atas = 1.0f - tinggi * float(urutan);
    if (atas - tinggi < -0.001f) return nullptr;  // no room on screen for more rows
    // Trimming 0.015 from the top and the bottom leaves a gap of 0.03 between neighbouring rows.
    Image* bg = ui::gambar(induk, "Baris " + std::to_string(urutan + 1), {0, atas - tinggi + 0.015f}, {1, atas - 0.015f},
                           ZupTemaUI::Kartu(Color{0.2f, 0.22f, 0.27f, 1}));
    auto* b = bg->gameObject().addComponent<Button>();
    b->setTargetGraphic(bg);
    Text* t = ui::teks(bg->transform(), "Nama", {0.03f, 0}, {0.97f, 1}, "", 32, ZupTemaUI::Teks(kPutih));
    t->setRichText(true);
    t->setAlignment(TextAlignment::Left);
    auto* room = bg->gameObject().addComponent<Room>();
    room->Name = t;
    return &bg->gameObject();
}

// Makes an empty text that accepts rich text, which the status line needs because TeksStatus wraps
// the room name in bold tags. The content is filled in later by the component that receives the
// text.
Text* garisStatus(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, float ukuran) {
    Text* t = ui::teks(induk, nama, a, b, "", ukuran, ZupTemaUI::Teks(kPutih));
    t->setRichText(true);
    return t;
}

}  // namespace

// Lays out the older panels first and then puts the logic components on one object, handing them
// the panels they fill. The order matters: bangunLayarMabar takes the room creator and the server
// switcher by reference, so both must exist before it is called.
void bangunLauncherMabar() {
    // The launcher's own copy steps aside for the one made with the splash.
    GameObject::create("PlayerCodeManager")->addComponent<PlayerCodeManager>();
    Canvas* c = ui::kanvas("LauncherMabar", 20);
    Transform& akar = c->transform();
    ui::teks(akar, "Judul", {0.2f, 0.88f}, {0.48f, 0.97f}, "MABAR", 56, ZupTemaUI::Aksen(Color{1.0f, 0.69f, 0.0f, 1}));
    auto* status = GameObject::create("MabarStatusUI", &akar)->addComponent<MabarStatusUI>();
    status->statusText = garisStatus(akar, "MabarStatus", {0.5f, 0.88f}, {0.98f, 0.97f}, 26);

    // The server list.
    Image* list = ui::gambar(akar, "ListServer", {0.02f, 0.14f}, {0.3f, 0.84f}, ZupTemaUI::Panel(kPanel));
    ui::teks(list->transform(), "Judul", {0.05f, 0.86f}, {0.95f, 0.98f}, "PILIH SERVER", 34, ZupTemaUI::Teks(kPutih));
    RectTransform* tombol = ui::kotak(list->transform(), "Tombol", {0.04f, 0.03f}, {0.96f, 0.84f});

    // The room panel.
    Image* panel = ui::gambar(akar, "PanelRoom", {0.32f, 0.14f}, {0.98f, 0.84f}, ZupTemaUI::Panel(kPanel));
    Text* feedback = garisStatus(panel->transform(), "Feedback", {0.03f, 0.86f}, {0.97f, 0.98f}, 28);
    RectTransform* daftar = ui::kotak(panel->transform(), "Daftar", {0.03f, 0.18f}, {0.97f, 0.84f});
    Text* kosong = ui::teks(panel->transform(), "Kosong", {0.1f, 0.42f}, {0.9f, 0.6f}, "Belum ada room", 32,
                            ZupTemaUI::Redup(Color{0.7f, 0.7f, 0.7f, 1}));

    GameObject* logika = GameObject::create("MabarLauncherLogika");
    auto* switcher = logika->addComponent<ServerAppIdSwitcher>();
    switcher->appIDs = ServerAppIdSwitcher::AppIdDariSetelan();
    switcher->appIDButtonContainer = &tombol->transform();
    switcher->ListServer = &list->gameObject();
    switcher->statusText = garisStatus(akar, "Status", {0.02f, 0.02f}, {0.98f, 0.12f}, 30);

    auto* rooms = logika->addComponent<RoomListUI>();
    // The list gets a function instead of a prefab. It may return null once the panel is full, so
    // a caller has to check each row.
    rooms->rowTemplate = &barisRoom;
    rooms->content = &daftar->transform();
    rooms->feedbackText = feedback;
    rooms->emptyListPanel = &kosong->gameObject();

    auto* creator = logika->addComponent<CreateAndJoin>();
    // The button actions hold Refs and test them on each click, so a click that comes after the
    // component is destroyed does nothing.
    Ref<RoomListUI> rl = rooms;
    Ref<ServerAppIdSwitcher> sw = switcher;
    const Color aksen = ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1});
    ui::tombol(panel->transform(), "BtnRefresh", {0.03f, 0.03f}, {0.32f, 0.15f}, "REFRESH", aksen, [rl] {
        if (auto* r = rl.get()) r->RefreshRoomList();
    });
    ui::tombol(panel->transform(), "BtnGantiServer", {0.68f, 0.03f}, {0.97f, 0.15f}, "GANTI SERVER",
               ZupTemaUI::MerahTeksPutih(Color{0.55f, 0.2f, 0.2f, 1}), [sw] {
                   if (auto* s = sw.get()) s->GantiServer();
               });
    // The online-play screen covers the older panels and drives them.
    bangunLayarMabar(*creator, *switcher, akar, {&c->gameObject()});
    InvitePopupUI::Buat();
    GameObject::create("FriendManager")->addComponent<FriendManager>();
    FriendListUI::Buat();
}

// The room chat (kept out of the free-ride city) and the emoji panel, in every riding scene.
void bangunSosialMap() {
    ChatManager::Buat(ChatManager::kViewRoom).gameObject().addComponent<DetektorAktifChat>();
    EmojiHUDPanel::Buat();
}

// Builds a map's online parts. The status line here is a new component on this scene's canvas,
// separate from the launcher's, and the social parts are the same ones that offline riding scenes
// get.
void bangunMapMabar() {
    GameObject::create("SpawnMabar")->addComponent<SpawnMabar>();
    Canvas* c = ui::kanvas("MabarStatusKanvas", 15);
    auto* status = GameObject::create("MabarStatusUI", &c->transform())->addComponent<MabarStatusUI>();
    // 22 stays at 14 px or more on a 720-line screen.
    status->statusText = garisStatus(c->transform(), "MabarStatus", {0.2f, 0.967f}, {0.79f, 0.999f}, 22);
    PlayerListUI::BangunDiMap();
    ScoreboardManager::BangunDiMap();
    InvitePopupUI::Buat();
    bangunSosialMap();
    GameObject::create("FriendManager")->addComponent<FriendManager>();
    // TEMAN: the HUD's drawers take the button in by its name.
    FriendListUI& teman = FriendListUI::Buat();
    teman.btnOpen = ui::tombol(c->transform(), "BtnOpenFriends", {0.01f, 0.8f}, {0.09f, 0.88f}, "TEMAN",
                               ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1}), {});
}

namespace {

// Runs after each scene load and sorts the scene by name. The splash, launcher and online branches
// return early and so keep the room; any other scene falls through to the end, where the room is
// left.
void saatSceneDimuat(Scene scene, LoadSceneMode mode) {
    // An additive load only adds to the present scene, so it must neither build a second set of
    // panels nor drop the room.
    if (mode != LoadSceneMode::Single) return;
    const std::string nama = scene.name();
    if (nama == ShellScenes::SPLASH) {
        PlayerCodeManager::Pastikan();
        // Once for the run, after the code it logs in with.
        if (!ChatBridge::Instance) GameObject::create("ChatBridge")->addComponent<ChatBridge>();
        JoinFadeOverlay::Buat();
        PenjagaPutusMabar::Boot();
        return;
    }
    if (nama == ShellScenes::LAUNCHER) {
        bangunLauncherMabar();
        return;
    }
    if (ShellScenes::IsOnline(nama)) {
        bangunMapMabar();
        return;
    }
    // No return here: an offline riding scene gets its chat and emoji panel and still goes on to
    // leave the room.
    if (ShellScenes::IsGameplay(nama)) bangunSosialMap();
    // Leaving the online maps for the garage or an offline map leaves the room.
    NetClient& k = KlienMabar::klien();
    // These scenes have no SpawnMabar to resume the queue, so it is done here, before the client
    // is asked to leave.
    k.setMessageQueueRunning(true);
    if (k.inRoom()) {
        // The room's name is read while still in the room, because room() can be null afterwards.
        Log::info("[Mabar] keluar room " + k.room()->name + " (scene " + nama + ")");
        k.leaveRoom();
    }
}

}  // namespace

// The player list's friend and chat services: the room's friend manager and room chat.
void isiLayananDaftarPemain() {
    using L = PlayerListUI;
    L::Layanan& l = L::layanan();
    // The friend manager is fetched on each call, as it is made anew with the launcher and the
    // online maps. Without one nobody counts as a friend.
    l.temankah = [](const std::string& id) {
        FriendManager* f = FriendManager::Instance.get();
        return f && f->IsFriend(id);
    };
    // Translates the friend manager's result into the player list's own enum. A missing manager
    // and results not named here both come out as InvalidTarget.
    l.kirimPermintaan = [](const NetPlayer& p) {
        FriendManager* f = FriendManager::Instance.get();
        if (!f) return L::HasilPermintaan::InvalidTarget;
        switch (f->SendFriendRequest(&p)) {
        case FriendManager::AddFriendResult::Success: return L::HasilPermintaan::Success;
        case FriendManager::AddFriendResult::AlreadyFriend: return L::HasilPermintaan::AlreadyFriend;
        case FriendManager::AddFriendResult::ListFull: return L::HasilPermintaan::ListFull;
        case FriendManager::AddFriendResult::SelfTarget: return L::HasilPermintaan::SelfTarget;
        default: return L::HasilPermintaan::InvalidTarget;
        }
    };
    l.hapusTeman = [](const std::string& id) {
        if (FriendManager* f = FriendManager::Instance.get()) f->RemoveFriend(id);
    };
    // Copies the pending requests into the list's own type, so its rows don't depend on the
    // manager's objects. Without a manager the list is empty.
    l.permintaan = [] {
        std::vector<L::Permintaan> daftar;
        if (FriendManager* f = FriendManager::Instance.get())
            for (const FriendRequest& r : f->GetPendingRequests()) daftar.push_back({r.fromUserId, r.fromNickname, r.sentDate});
        return daftar;
    };
    // The request is looked up again by id: the list may have changed since the row was built.
    auto permintaanDari = [](FriendManager& f, const std::string& id) -> const FriendRequest* {
        for (const FriendRequest& r : f.GetPendingRequests())
            if (r.fromUserId == id) return &r;
        return nullptr;
    };
    // Accepting a request that is no longer pending does nothing, for instance on a second tap.
    // Declining below works the same way.
    l.terima = [permintaanDari](const std::string& id) {
        if (FriendManager* f = FriendManager::Instance.get())
            if (const FriendRequest* r = permintaanDari(*f, id)) f->AcceptRequest(r);
    };
    l.tolak = [permintaanDari](const std::string& id) {
        if (FriendManager* f = FriendManager::Instance.get())
            if (const FriendRequest* r = permintaanDari(*f, id)) f->DeclineRequest(r);
    };
    l.chatSistem = [](const std::string& pesan, const std::string& warna) {
        if (ChatManager* c = ChatManager::Instance.get()) c->ShowLocalSystemMessage(pesan, warna);
    };
    // A request that arrives or a friend list that changes shows at once.
    FriendManager::OnFriendRequestReceived().add([] {
        if (PlayerListUI* u = PlayerListUI::Instance.get()) {
            u->RefreshRequestBadge();
            u->RefreshRequestList();
        }
    });
    FriendManager::OnFriendListChanged().add([] {
        if (PlayerListUI* u = PlayerListUI::Instance.get()) u->RefreshPlayerList();
    });
}

// Call once per run, before the first scene that needs online parts. The frame hook, the event
// handlers and the factory add-on are appended and not replaced, so a second call would run them
// twice.
void installOnline() {
    // A door of the online maps (its scene gives the 3 x 2.4 m pose), sliding 3.2 m aside to open.
    Resources::registerTemplate("Zup/PintuMabar", [](GameObject& root) {
        // The height of 1.2 is half of the 2.4 scale, so a cube centred on its origin stands with
        // its lower edge at zero.
        root.transform().setLocalPosition(Vector3(0, 1.2f, 0));
        root.transform().setLocalScale(Vector3(3, 2.4f, 0.2f));
        root.addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        // Made inside the builder, so each door owns its material and recolouring one leaves the
        // others as they are.
        auto mat = std::make_shared<Material>();
        mat->setColor("_Color", Color{0.45f, 0.3f, 0.18f, 1});
        root.addComponent<MeshRenderer>()->setSharedMaterial(mat);
        GameObject* buka = GameObject::create("buka", &root.transform());
        buka->transform().setLocalPosition(Vector3(3.2f, 1.2f, 0));
        root.addComponent<ZupPintuSentuh>()->buka = &buka->transform();
    });
    ChatManager::Pasang();
    installEmote();
    isiLayananDaftarPemain();
    NetClient& k = KlienMabar::klien();
    // The client keeps a plain pointer, which stays valid because the factory is a static that
    // lives as long as the run.
    k.setObjectFactory(&factory());
    // Pumps the client from a frame hook and not from a scene object, so messages are handled in
    // every scene and across scene changes.
    FrameLoop::addHook(FrameHook::FrameStart, [] { KlienMabar::pompa(); }, -900);
    GameplayManager::Kait& gm = GameplayManager::kait();
    // From here on, callbacks give the gameplay, bike, HUD and rider code its view of the room.
    // They ask at the time of the call, so joining or leaving needs no further notice to those
    // parts.
    gm.diRoom = [] { return KlienMabar::diRoom(); };
    gm.buatJaringan = [](const std::string& path, const Vector3& pos, const Quaternion& rot,
                         const std::vector<std::string>& data) { return factory().buatJaringan(path, pos, rot, data); };
    BikeNetworkSetup::kait().inRoom = [] { return KlienMabar::diRoom(); };
    ZupHudRapi::layanan().dalamRoom = [] { return KlienMabar::diRoom(); };
    ZupHudRapi::layanan().adaKick = [] { return ZupKickPemain::TombolTampil(); };
    // A client that is connected but not in a room is reported as null, so the rider code sees a
    // client only where networked riders can exist.
    RiderSystem::kait.klien = []() -> NetClient* { return KlienMabar::diRoom() ? KlienMabar::adaKlien() : nullptr; };
    RiderSystem::kait.buatPejalan = [](const Vector3& pos, const Quaternion& rot) -> GameObject* {
        // Null tells the caller that no networked walker was made, either because there is no room
        // or because the walker template isn't registered.
        if (!KlienMabar::diRoom() || !Resources::hasTemplate(RiderSystem::TEMPLAT_PEJALAN)) return nullptr;
        return factory().buatJaringan(RiderSystem::TEMPLAT_PEJALAN, pos, rot, {});
    };
    // The player's own walker carries its dances and emoji reactions; the room's copies get theirs
    // from the factory (emoji) and their network parts (dances).
    RiderSystem::kait.pejalanDibuat = [](GameObject& w) {
        EmoteController::Pasang(w);
        EmojiReactionSystem::PasangDi(w);
    };
    // The add-on receives networked objects of different templates, bikes among them, so it picks
    // out the walkers by template path.
    ZupNetObjectFactory::pemasang().push_back([](GameObject& go, const NetInstantiateInfo& info) {
        if (info.templatePath == RiderSystem::TEMPLAT_PEJALAN) EmojiReactionSystem::PasangDi(go);
    });
    BikeNetView::setLookup([](const GameObject& go) { return factory().viewOf(go); });
    BikeNetView::setIdLookup([](int viewId) { return factory().objectOfView(viewId); });
    // Maps the version comparison onto the popup's enum. Beda, versions that differ without a
    // known order, becomes TidakDikenal, as does a value outside the enum through the return after
    // the switch.
    ZupPopupVersi::BandingTeman = [](const std::string& v) {
        switch (VersiMabar::BandingTeman(v)) {
        case VersiMabar::HasilBanding::Sama: return HasilBandingVersi::Sama;
        case VersiMabar::HasilBanding::TemanLebihLama: return HasilBandingVersi::TemanLebihLama;
        case VersiMabar::HasilBanding::TemanLebihBaru: return HasilBandingVersi::TemanLebihBaru;
        case VersiMabar::HasilBanding::Beda: return HasilBandingVersi::TidakDikenal;
        }
        return HasilBandingVersi::TidakDikenal;
    };
    ZupPopupVersi::VersiKita = [] { return VersiMabar::GameVersion(); };
    PutusJaringanDiGarasi::Boot();
    // The garage disconnect above listens to the same event. The inRoom test in saatSceneDimuat
    // lets both handle a garage load, whether or not the connection has been closed by then.
    SceneManager::sceneLoaded().add(&saatSceneDimuat);
    ZupKickPemain::Pasang();
}

}  // namespace zup::game

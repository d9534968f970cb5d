/*
 * Guards an online map against a lost connection and keeps the garage offline. Each join stores
 * the room, server and map; when the connection drops in an online map, a panel offers to join the
 * same room again or to go to the garage, and may count down to the rejoin by itself. The rejoin
 * goes through RoomJoinRelay, and a successful join closes the panel through onJoinedRoom. The
 * garage part listens to scene loads and disconnects there, unless a join request is still
 * waiting.
 */
#include "game/online/PenjagaPutusMabar.h"

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Calling it again is harmless: the existing guard stays. It has to survive scene loads, since it
// carries the last room's data from the join to the moment of the drop.
void PenjagaPutusMabar::Boot() {
    if (Instance) return;
    GameObject* go = GameObject::create("PenjagaPutusMabar");
    dontDestroyOnLoad(go);
    Instance = go->addComponent<PenjagaPutusMabar>();
}

void PenjagaPutusMabar::awake() { KlienMabar::klien().addListener(this); }

void PenjagaPutusMabar::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    if (Instance.get() == this) Instance = {};
}

// A prefix test, so "InGameMabar" and a longer name such as "InGameMabar2" both count as online
// maps.
bool PenjagaPutusMabar::SceneMabar(const std::string& scene) { return !scene.empty() && scene.starts_with("InGameMabar"); }

// Saves what a rejoin needs while the room is still there, because the client may no longer have
// it after a drop. The map comes from the room's "Map" property and stays "InGameMabar" if that is
// missing, empty or not a string.
void PenjagaPutusMabar::onJoinedRoom() {
    NetClient& k = KlienMabar::klien();
    const NetRoom* r = k.room();
    _room = r ? r->name : std::string();
    _appId = k.settings().appId;
    _map = "InGameMabar";
    if (r) {
        const auto it = r->customProperties.find("Map");
        if (it != r->customProperties.end())
            if (const std::string* s = it->second.asString(); s && !s->empty()) _map = *s;
    }
    TutupPanel();
}

void PenjagaPutusMabar::onDisconnected(DisconnectCause c) {
    // A disconnect that the game itself asked for, such as the one in the garage, must not raise
    // the panel.
    if (!Aktif || c == DisconnectCause::None || c == DisconnectCause::DisconnectByClientLogic) return;
    const std::string scene = SceneManager::activeScene().name();
    // An open panel also stops here, so a second drop can't stack another panel or start a second
    // countdown.
    if (!SceneMabar(scene) || _panel) return;
    Log::warning("[PenjagaPutusMabar] koneksi putus di " + scene + " (" + disconnectCauseName(c) + "), room " +
                 (_room.empty() ? "-" : _room));
    TampilPanel();
    if (SambungUlangOtomatis && !_room.empty()) _hitung = startRoutine(HitungMundurMasuk(3));
}

std::string PenjagaPutusMabar::PesanDasar() const {
    std::string s = PESAN;
    // Room names come from other players: shown as plain text.
    if (!_room.empty()) s += "\n\nRoom: " + PenjagaRPC::BersihkanTeks(ZupRoomPrivat::NamaTampil(_room), 100);
    return s;
}

Image* PenjagaPutusMabar::Kotak(Transform& induk, const std::string& nama, Color warna) {
    return ui::gambar(induk, nama, {0, 0}, {1, 1}, warna);
}

void PenjagaPutusMabar::Penuh(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
}

Button* PenjagaPutusMabar::Tombol(Transform& induk, std::shared_ptr<Font> font, const std::string& label, Color warna,
                                  Vector2 anchorMin, Vector2 anchorMax, std::function<void()> aksi) {
    Image* img = ui::gambar(induk, "Btn_" + label, anchorMin, anchorMax, warna);
    auto* b = img->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    if (aksi) b->onClick().addListener(std::move(aksi));
    Text* t = ui::teks(img->transform(), "Label", {0, 0}, {1, 1}, label, 40, Color::white());
    if (font) t->setFont(font);
    return b;
}

void PenjagaPutusMabar::TampilPanel() {
    // The buttons get no clicks without an event system, and the scene at hand may lack one.
    if (!EventSystem::current()) GameObject::create("EventSystem (PutusMabar)")->addComponent<EventSystem>();
    Canvas* c = ui::kanvas("PanelPutusMabar", 32001);
    // The panel outlives a scene change, so TutupPanel has to destroy it explicitly.
    dontDestroyOnLoad(&c->gameObject());
    _panel = &c->gameObject();
    // Our shipped UI font.
    std::shared_ptr<Font> font = ZupTemaUI::FontIsi();
    Image* latar = Kotak(c->transform(), "Latar", Color{0, 0, 0, 0.75f});
    Penuh(*RectTransform::find(latar->gameObject()));
    RectTransform* kartu = ui::kotak(c->transform(), "Kartu", {0.5f, 0.5f}, {0.5f, 0.5f});
    kartu->setSizeDelta({900, 520});
    kartu->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(Color{0.11f, 0.12f, 0.15f, 0.97f}));
    Text* t = ui::teks(kartu->transform(), "Teks", {0.05f, 0.35f}, {0.95f, 0.95f}, PesanDasar(), 44,
                       ZupTemaUI::Teks(Color::white()));
    if (font) t->setFont(font);
    _teks = t;
    Ref<PenjagaPutusMabar> self = this;
    const bool adaRoom = !_room.empty();
    if (adaRoom)
        Tombol(kartu->transform(), font, "MASUK LAGI", ZupTemaUI::SuksesTeksPutih(Color{0.18f, 0.62f, 0.32f, 1}),
               {0.06f, 0.06f}, {0.48f, 0.28f}, [self] {
                   if (auto* p = self.get()) p->MasukLagi();
               });
    // With a known room this button takes the right half beside MASUK LAGI. Without one it stands
    // alone in the middle, from 0.3 to 0.7.
    Tombol(kartu->transform(), font, "KE GARASI", ZupTemaUI::MerahTeksPutih(Color{0.55f, 0.2f, 0.2f, 1}),
           adaRoom ? Vector2{0.52f, 0.06f} : Vector2{0.3f, 0.06f}, adaRoom ? Vector2{0.94f, 0.28f} : Vector2{0.7f, 0.28f},
           [self] {
               if (auto* p = self.get()) p->KeGarasi();
           });
    Log::info("[PenjagaPutusMabar] panel: " + PesanDasar());
}

// Shows 3, 2 and 1 for a second each and then rejoins. It waits in real time, so a time scale of
// zero doesn't hold it up.
Routine PenjagaPutusMabar::HitungMundurMasuk(int detik) {
    for (int s = detik; s >= 1; --s) {
        if (Text* t = _teks.get()) t->setText(std::string(PESAN) + "\n\nMasuk lagi otomatis dalam " + std::to_string(s) + "...");
        co_await waitRealtime(1.0f);
    }
    // The handle is cleared first because MasukLagi calls TutupPanel, which would otherwise stop
    // this very routine while it is running.
    _hitung = {};
    MasukLagi();
}

// Can be called with no panel open. Stopping the countdown here keeps it from rejoining after the
// player has already pressed a button.
void PenjagaPutusMabar::TutupPanel() {
    if (_hitung) stopRoutine(_hitung);
    _hitung = {};
    if (GameObject* p = _panel.get()) destroy(p);
    _panel = {};
    _teks = {};
}

void PenjagaPutusMabar::MasukLagi() {
    if (_room.empty()) {
        KeGarasi();
        return;
    }
    Log::info("[PenjagaPutusMabar] MASUK LAGI ke room " + _room);
    // Copies are passed on because a new join overwrites these fields in onJoinedRoom.
    const std::string room = _room, app = _appId, map = _map;
    TutupPanel();
    // Time may be paused or slowed when the connection drops, and the next scene must not start
    // that way.
    Time::setTimeScale(1);
    RoomJoinRelay::RequestCrossServerJoin(app, room, map);
}

void PenjagaPutusMabar::KeGarasi() {
    Log::info("[PenjagaPutusMabar] KE GARASI");
    TutupPanel();
    Time::setTimeScale(1);
    SceneManager::loadScene(GARASI);
}

// ---------------------------------------------------------------- garage disconnect

void PutusJaringanDiGarasi::Boot() {
    // The token is remembered between calls, so a repeated Boot replaces the handler and the
    // garage is handled once per load.
    static EventToken token{};
    static bool terdaftar = false;
    if (terdaftar) SceneManager::sceneLoaded().remove(token);
    token = SceneManager::sceneLoaded().add(&SaatSceneDimuat);
    terdaftar = true;
}

void PutusJaringanDiGarasi::SaatSceneDimuat(Scene scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single && scene.name() == PenjagaPutusMabar::GARASI && PutusDiGarasi) Putus("masuk garasi");
}

// Returns true only if it really disconnected. A pending join request comes first, as cutting the
// connection here could break the join under way.
bool PutusJaringanDiGarasi::Putus(const std::string& alasan) {
    if (RoomJoinRelay::HasRequest()) {
        Log::info("[PutusGarasi] Ada RoomJoinRelay tertunda — tidak diputus.");
        return false;
    }
    NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->isConnected()) return false;
    ++JumlahDiputus;
    Log::info("[PutusGarasi] putus (" + alasan + "), state " + clientStateName(k->state()) + ", inRoom " +
              (k->inRoom() ? "true" : "false"));
    k->disconnect();
    return true;
}

}  // namespace zup::game

/*
 * Drives the online-play screen as a skin that forwards the player's actions to CreateAndJoin and
 * ServerAppIdSwitcher and reads their state and texts back. Each update picks a layer from the
 * client's state, refreshes what that layer shows and moves the toast along. Network callbacks
 * change the cached room list and mark it dirty, and the next update with the room layer as base
 * rebuilds the rows. The reason and hold time set by join actions, failures and disconnects feed
 * the next layer decision. Awake registers the listener, and start must resolve the two old
 * components before the buttons are of use.
 */
#include "game/online/ZupMabarUI.h"

#include <algorithm>

#include "game/online/CreateAndJoin.h"
#include "game/online/FriendListUI.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupBarisMabar.h"
#include "game/shell/ZupLite.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTeksBersih.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// Touches the object only when its active flag differs, so callers can run this every frame
// without repeated activation. An empty Ref is ignored.
void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}

std::string teksDari(const Ref<Text>& t) { return t ? t->text() : std::string(); }

// Reads a string property and reports through ada whether it holds usable text. A missing key, a
// null, a value of another type and an empty string all leave ada false, so the caller needs no
// separate type check.
std::string teksProp(const NetTable& t, const char* key, bool& ada) {
    ada = false;
    const auto it = t.find(key);
    if (it == t.end() || it->second.isNull()) return {};
    if (const std::string* s = it->second.asString()) {
        ada = !s->empty();
        return *s;
    }
    return {};
}

}  // namespace

// Phrases whose presence anywhere in a feedback text keeps it from becoming a toast. Abaikan
// compares them without regard to case, so a short entry such as "Map:" silences each text
// containing it.
const std::vector<std::string>& ZupMabarUI::AbaikanFeed() {
    static const std::vector<std::string> v = {"Map:",          "Daftar room diperbarui", "Memperbarui daftar room",
                                               "Memuat daftar room", "Bergabung ke",       "Membuat room",
                                               "Room berhasil dibuat", "Sedang bergabung", "Create Room",
                                               "Silakan Create"};
    return v;
}

// Maps the client's enum to the numbers PutuskanLayar and PencetServer compare against. A
// disconnected client gives 0 when no cause is recorded and 14 otherwise, and both count as ready
// to pick a server. The room states produced here are 5, 9 and 10, which fall in the 5 to 11 range
// tested later.
int ZupMabarUI::NomorKeadaan(const NetClient& k) {
    switch (k.state()) {
    case ClientState::Disconnected: return k.lastDisconnectCause() == DisconnectCause::None ? 0 : 14;
    case ClientState::Connecting: return 12;
    case ClientState::ConnectedToMaster: return 15;
    case ClientState::JoiningLobby: return 3;
    case ClientState::JoinedLobby: return 4;
    case ClientState::Joining: return 5;
    case ClientState::Joined: return 9;
    case ClientState::Leaving: return 10;
    case ClientState::Disconnecting: return 13;
    }
    return 0;
}

double ZupMabarUI::sekarang() { return Time::realtimeSinceStartupAsDouble(); }

void ZupMabarUI::awake() {
    Instance = this;
    // The client is handed a plain pointer to this object, so onDestroy has to remove it again
    // before the object goes away.
    KlienMabar::klien().addListener(this);
}

void ZupMabarUI::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    // Clears the shared reference only if it still points here, so a newer instance that has
    // already replaced it in awake is kept.
    if (Instance.get() == this) Instance = {};
}

// Hides an old widget through a CanvasGroup, added if absent, and leaves its active flag alone.
// That matters because update still reads activeSelf of the old panels and the old components keep
// supplying texts and click handlers.
void ZupMabarUI::Umpetin(GameObject* go) {
    if (!go) return;
    CanvasGroup* g = go->getComponent<CanvasGroup>();
    if (!g) g = go->addComponent<CanvasGroup>();
    g->setAlpha(0);
    g->setInteractable(false);
    g->setBlocksRaycasts(false);
}

// Writes only on a difference, which lets update call it each frame for labels that rarely change.
void ZupMabarUI::Isi(Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

void ZupMabarUI::Klik(Button* b, std::function<void()> aksi) {
    if (b) b->onClick().addListener(std::move(aksi));
}

void ZupMabarUI::start() {
    // With the new screen switched off, start leaves before any old widget is hidden or any button
    // is wired. The listener added in awake stays registered.
    if (!pakaiUIBaru) {
        if (Canvas* c = gameObject().getComponent<Canvas>()) c->setEnabled(false);
        setEnabled(false);
        return;
    }
    // A reference set beforehand wins, then the component's own Instance, and a scene search is
    // the last resort. The result may still be null, which is why later uses test it.
    if (!cj) cj = CreateAndJoin::Instance.get() ? CreateAndJoin::Instance.get() : findObjectOfType<CreateAndJoin>();
    if (!sw) sw = ServerAppIdSwitcher::Instance.get() ? ServerAppIdSwitcher::Instance.get() : findObjectOfType<ServerAppIdSwitcher>();
    for (Ref<GameObject>& go : lamaUmpet) Umpetin(go.get());
    // These two objects are the templates that rows are cloned from. They stay inactive, and each
    // clone is activated on its own.
    tampil(barisServer, false);
    tampil(barisRoom, false);
    if (CanvasGroup* t = toast.get()) {
        t->setAlpha(0);
        t->setBlocksRaycasts(false);
    }
    // Callbacks hold a Ref and look it up at click time, so a click arriving after this object is
    // gone does nothing.
    Ref<ZupMabarUI> self = this;
    auto aksi = [self](void (ZupMabarUI::*f)()) {
        return [self, f] {
            if (ZupMabarUI* u = self.get()) (u->*f)();
        };
    };
    Klik(btnMasukCepat.get(), aksi(&ZupMabarUI::MasukCepat));
    Klik(btnGantiServer.get(), aksi(&ZupMabarUI::KeluarServer));
    // Cancelling a connection and leaving a connected server take the same route through the
    // switcher's GantiServer.
    Klik(prosesBatal.get(), aksi(&ZupMabarUI::KeluarServer));
    Klik(btnTemen.get(), aksi(&ZupMabarUI::BukaTemen));
    Klik(btnGabungTemen.get(), aksi(&ZupMabarUI::BukaTemen));
    for (Ref<Button>& b : btnNama) Klik(b.get(), aksi(&ZupMabarUI::GantiNama));
    Klik(btnKembali.get(), aksi(&ZupMabarUI::Kembali));
    Klik(btnSegarkan.get(), aksi(&ZupMabarUI::Segarkan));
    Klik(btnMasukKode.get(), aksi(&ZupMabarUI::MasukKode));
    Klik(btnKurang.get(), [self] {
        if (ZupMabarUI* u = self.get()) u->UbahJumlah(-1);
    });
    Klik(btnTambah.get(), [self] {
        if (ZupMabarUI* u = self.get()) u->UbahJumlah(1);
    });
    Klik(btnSantai.get(), [self] {
        if (ZupMabarUI* u = self.get()) u->SetRusuh(false);
    });
    Klik(btnRusuh.get(), [self] {
        if (ZupMabarUI* u = self.get()) u->SetRusuh(true);
    });
    Klik(btnBikin.get(), aksi(&ZupMabarUI::BikinRoom));
    // The tab's position is captured by value and is also the map index, so tabMap must follow the
    // order of SceneMap.
    for (size_t k = 0; k < tabMap.size(); ++k)
        Klik(tabMap[k].get(), [self, k] {
            if (ZupMabarUI* u = self.get()) u->PilihMap(int(k));
        });
    if (tabMap.size() > 2 && !TAMPIL_MAP_SIRKUIT)
        if (Button* b = tabMap[IdxSirkuit].get()) b->gameObject().setActive(false);
    // A stored choice of the circuit map is moved to the first map at start. Without a
    // CreateAndJoin to do it, the preference is written here and a save is requested.
    if (IndexMap() == IdxSirkuit) {
        if (CreateAndJoin* c = cj.get()) {
            c->PilihMapZUP();
        } else {
            prefs().setString(PrefMap, SceneMap[0]);
            ZupSimpanPrefs::Minta();
        }
    }
    PasangPrivat();
    // The stored size may lie outside the range, so it is clamped on reading: 25 becomes 20 and 0
    // becomes 2.
    _jumlah = std::clamp(prefs().getInt(PrefJumlah, 10), 2, 20);
    // Remembers the texts already on the old labels, so cekToast reacts to later changes and does
    // not announce what was there at start.
    if (CreateAndJoin* c = cj.get()) _feedLalu = teksDari(c->feedbackText2);
    if (ServerAppIdSwitcher* s = sw.get()) _statusLalu = teksDari(s->statusText);
    IsiBikin();
}

void ZupMabarUI::update() {
    // The switcher's buttons may not exist yet when start runs, so the build is tried again on
    // each frame until there are rows.
    if (_server.empty()) BangunBarisServer();
    CreateAndJoin* c = cj.get();
    if (c && !RoomJoinRelay::HasRequest()) {
        const bool petaTampil = c->panelPilihMap && c->panelPilihMap->activeSelf();
        const bool roomUmpet = !c->panelServer || !c->panelServer->activeSelf();
        // While the old map panel is showing, or the old server panel is missing or hidden, the
        // stored map is chosen again on the player's behalf. An unknown map name gives index -1,
        // which is raised to 0 and so selects the first map. A pending friend request skips this
        // step.
        if (petaTampil || roomUmpet) {
            switch (std::max(IndexMap(), 0)) {
            case 1: c->PilihMapBandung(); break;
            case 2: c->PilihMapSirkuit(); break;
            default: c->PilihMapZUP();
            }
        }
    }
    const Layar l = PutuskanLayar();
    // The _awal flag forces the first switch. The initial _layar is already Server, so a plain
    // comparison would skip setting up that layer.
    if (l != _layar || _awal) gantiLayar(l);
    bool detak = false;
    _jeda -= Time::unscaledDeltaTime();
    // A half-second tick on unscaled time, so it runs on while the game's time scale is zero. The
    // counter starts at 0, which makes the first update tick at once.
    if (_jeda <= 0) {
        _jeda = 0.5f;
        detak = true;
        if (_layar == Layar::Server) SegarkanBarisServer();
    }
    // Tests the base layer, not the visible one, so the room list stays current underneath the
    // progress layer too.
    if (_dasar == Layar::Room) {
        const bool diLobi = KlienMabar::klien().inLobby();
        // Rebuilding the rows is costly enough to be done only on a change of lobby state, of map
        // or of the cached rooms.
        if (diLobi != _diLobbyLalu || MapSekarang() != _mapLalu) _roomKotor = true;
        if (_roomKotor) BangunUlangRoom();
        if (detak) IsiBikin();
    }
    if (_layar == Layar::Proses) {
        IsiProses();
        if (Transform* p = prosesPutar.get()) p->rotate(Vector3(0, 0, -300 * Time::unscaledDeltaTime()));
    }
    isiNama();
    cekToast();
    gerakToast();
}

// Chooses the layer and, on the way, updates _alasan and the hold time. The order of tests is the
// priority: a friend request beats everything, room states come next, and a disconnected client
// shows the servers even during a hold. A hold then covers the lobby states, so after GabungRoom
// at second 100 a client still in the lobby shows progress until second 102. What remains is a
// client still connecting.
ZupMabarUI::Layar ZupMabarUI::PutuskanLayar() {
    NetClient& k = KlienMabar::klien();
    const int s = NomorKeadaan(k);
    if (RoomJoinRelay::HasRequest()) {
        _alasan = Alasan::Nyusul;
        // Renewed on every frame the request lives, so progress stays up for two seconds after it
        // ends unless a failure or disconnect cuts that short.
        _tahanProses = sekarang() + 2;
        return Layar::Proses;
    }
    if (k.inRoom() || (s >= 5 && s <= 11)) {
        // Following a friend passes through the same room states, so its reason is kept and its
        // wording does not change midway.
        if (_alasan != Alasan::Nyusul) _alasan = Alasan::MasukRoom;
        return Layar::Proses;
    }
    if (s == 0 || s == 13 || s == 14) return Layar::Server;
    if (sekarang() < _tahanProses) return Layar::Proses;
    if (s == 3 || s == 4 || s == 15) return Layar::Room;
    _alasan = Alasan::Nyambung;
    return Layar::Proses;
}

void ZupMabarUI::gantiLayar(Layar l) {
    // Must be worked out before _dasar is overwritten. The base stays Room while progress is
    // shown, so Room to Proses to Server still counts as coming back from a server.
    const bool dariServer = !_awal && _dasar == Layar::Room && l == Layar::Server;
    _awal = false;
    _layar = l;
    // Progress lies over the last real layer and therefore leaves _dasar as it was. Arriving at a
    // real layer also drops the old reason, so the next progress display starts from the
    // connecting text.
    if (l != Layar::Proses) {
        _dasar = l;
        _alasan = Alasan::Nyambung;
    }
    tampil(layarServer, _dasar == Layar::Server);
    tampil(layarRoom, _dasar == Layar::Room);
    tampil(layarProses, l == Layar::Proses);
    if (l == Layar::Room) {
        _roomKotor = true;
        Isi(judulRoom.get(), StringUtil::toUpperInvariant(NamaServerSekarang()));
        IsiBikin();
    } else if (l == Layar::Server) {
        TutupPopupPrivat();
        // Back from a server: the buttons stopped measuring while they were hidden.
        if (dariServer)
            for (const Ref<ServerPopulationIndicator>& p : _ping)
                if (ServerPopulationIndicator* x = p.get()) x->ManualRefresh();
        SegarkanBarisServer();
    } else {
        IsiProses();
    }
    Log::info(std::string("[ZupMabarUI] layar ") + (l == Layar::Server ? "Server" : l == Layar::Room ? "Room" : "Proses"));
}

// ---- Servers

void ZupMabarUI::BangunBarisServer() {
    ServerAppIdSwitcher* s = sw.get();
    Transform* wadah = s ? s->appIDButtonContainer.get() : nullptr;
    // Waits until the container has children and the row template and its parent are set.
    // Returning early leaves _server empty, which makes update try again.
    if (!wadah || !barisServer || !isiServer || wadah->childCount() == 0) return;
    Ref<ZupMabarUI> self = this;
    for (size_t i = 0; i < wadah->childCount(); ++i) {
        GameObject& anak = wadah->getChild(i)->gameObject();
        Button* tombol = anak.getComponent<Button>();
        // Children without a Button are skipped, so a row's index k may differ from its child
        // position. The label's fallback name uses the child position instead.
        if (!tombol) continue;
        GameObject* baris = instantiate(*barisServer.get(), isiServer.get());
        baris->setActive(true);
        const Text* label = anak.getComponentInChildren<Text>(true);
        const std::string nama = label && !label->text().empty() ? label->text() : "Server " + std::to_string(i + 1);
        baris->setName(nama);
        ZupBarisMabar* b = baris->getComponent<ZupBarisMabar>();
        if (!b) continue;
        Isi(b->nama.get(), nama);
        const int k = int(_server.size());
        if (Button* bt = b->tombol.get()) {
            // A clone may carry listeners from its template, so they are dropped before the row
            // gets its own.
            bt->onClick().removeAllListeners();
            bt->onClick().addListener([self, k] {
                if (ZupMabarUI* u = self.get()) u->PencetServer(k, false);
            });
        }
        // The three lists grow together, so one index k addresses the row, its indicator and the
        // old button. The indicator may be null and is tested wherever it is read.
        _server.push_back(b);
        _ping.push_back(anak.getComponent<ServerPopulationIndicator>());
        _tombolServer.push_back(tombol);
    }
    SegarkanBarisServer();
}

// Turns a server's last measurement into label, colour and bar. A refusal seen within the last 60
// seconds overrides the indicator. Otherwise 7 players of 20 give "Lega" with a bar of 0.35, 10
// players give "Rame" with 0.5, and an empty server still shows 0.06. A missing indicator reads as
// "Ngecek...".
ZupMabarUI::Keadaan ZupMabarUI::KeadaanServer(int k) const {
    using H = ServerPopulationIndicator::HasilPing;
    const ServerPopulationIndicator* p = k >= 0 && size_t(k) < _ping.size() ? _ping[size_t(k)].get() : nullptr;
    const auto it = _penuhLokal.find(k);
    const bool penuhLokal = it != _penuhLokal.end() && sekarang() - it->second < LamaPenuhLokal;
    if (penuhLokal || (p && p->Hasil == H::Penuh)) return {"Penuh", warnaRedup, 1, true};
    if (p && p->Hasil != H::Ngecek && p->Hasil != H::Offline) {
        const float isi = std::clamp(float(p->JumlahPemain) / float(KapasitasServer), 0.06f, 1.0f);
        if (p->JumlahPemain < BatasLega) return {"Lega", warnaLega, isi, false};
        return {"Rame", warnaRame, isi, false};
    }
    return {p && p->Hasil == H::Offline ? "Ga kebaca" : "Ngecek...", warnaRedup, 0, false};
}

void ZupMabarUI::SegarkanBarisServer() {
    const int terpilih = prefs().getInt(PrefServer, 0);
    for (size_t k = 0; k < _server.size(); ++k) {
        ZupBarisMabar* b = _server[k].get();
        if (!b) continue;
        const Keadaan s = KeadaanServer(int(k));
        if (Text* t = b->label.get()) {
            Isi(t, s.label);
            t->setColor(s.penuh ? warnaRedup : s.warna);
        }
        if (const ServerPopulationIndicator* p = _ping[k].get()) Isi(b->info.get(), p->Label);
        if (RectTransform* r = b->isiBar.get()) r->setAnchorMax(Vector2(s.isi, r->anchorMax().y));
        if (Image* w = b->warnaBar.get()) w->setColor(s.warna);
        if (CanvasGroup* g = b->grup.get()) g->setAlpha(s.penuh ? 0.55f : 1.0f);
        int posisi = -1;
        if (Button* t = _tombolServer[k].get()) posisi = t->transform().getSiblingIndex();
        // The stored server number counts from one over the old button's siblings: the button at
        // sibling index 2 is marked when the preference is 3.
        tampil(b->tanda, posisi + 1 == terpilih);
    }
}

// Starts a connection by firing the old button's own click handler. It acts only from states 0 and
// 14, so presses while connecting or still disconnecting are ignored. A server known as full is
// refused with a toast and measured again, unless quick join made the choice.
void ZupMabarUI::PencetServer(int k, bool dariMasukCepat) {
    if (k < 0 || size_t(k) >= _tombolServer.size()) return;
    const int s = NomorKeadaan(KlienMabar::klien());
    if (s != 14 && s != 0) return;
    if (!KeadaanServer(k).penuh || dariMasukCepat) {
        // Recorded before the click, so that onDisconnected can tell which server refused and
        // whether quick join had picked it.
        _dicoba = k;
        _dariMasukCepat = dariMasukCepat;
        if (Button* b = _tombolServer[size_t(k)].get()) b->onClick().invoke();
        return;
    }
    Toast(NamaServer(k) + " lagi penuh, pilih yang lain", 4);
    if (ServerPopulationIndicator* p = _ping[size_t(k)].get()) p->ManualRefresh();
}

// Three passes of falling preference. The first takes the fullest measured server below 10
// players, so 4, 9 and 12 pick the one with 9. If none is that free, the second takes the
// emptiest, so 15 and 12 pick 12. The last accepts the first server not known to be full, even one
// unmeasured or offline. Ties keep the lower index, and servers that refused within the last
// minute are left out throughout.
int ZupMabarUI::PilihMasukCepat() const {
    using H = ServerPopulationIndicator::HasilPing;
    auto penuhLokal = [this](int k) {
        const auto it = _penuhLokal.find(k);
        return it != _penuhLokal.end() && sekarang() - it->second < LamaPenuhLokal;
    };
    // A missing indicator reads as one still checking.
    auto hasil = [this](int k) { return _ping[size_t(k)] ? _ping[size_t(k)]->Hasil : H::Ngecek; };
    auto pemain = [this](int k) { return _ping[size_t(k)] ? _ping[size_t(k)]->JumlahPemain : 0; };
    int pilih = -1;
    for (int k = 0; k < int(_ping.size()); ++k)
        if (!penuhLokal(k) && hasil(k) == H::Nyala && pemain(k) < BatasLega && (pilih < 0 || pemain(k) > pemain(pilih)))
            pilih = k;
    if (pilih >= 0) return pilih;
    for (int k = 0; k < int(_ping.size()); ++k)
        if (!penuhLokal(k) && hasil(k) == H::Nyala && (pilih < 0 || pemain(k) < pemain(pilih))) pilih = k;
    if (pilih >= 0) return pilih;
    for (int k = 0; k < int(_ping.size()); ++k)
        if (!penuhLokal(k) && hasil(k) != H::Penuh) return k;
    return -1;
}

void ZupMabarUI::MasukCepat() {
    if (_server.empty()) return Toast("Daftar server belum siap, tunggu bentar ya", 4);
    const int k = PilihMasukCepat();
    if (k < 0) return Toast("Semua server lagi penuh. Coba lagi bentar ya", 4);
    PencetServer(k, true);
}

void ZupMabarUI::KeluarServer() {
    if (ServerAppIdSwitcher* s = sw.get()) s->GantiServer();
}

void ZupMabarUI::BukaTemen() {
    if (FriendListUI* f = FriendListUI::Instance.get()) f->OpenPanel();
    else Toast("Daftar temen belum siap", 4);
}

void ZupMabarUI::GantiNama() {
    if (CreateAndJoin* c = cj.get()) c->ShowNotificationPanel();
}

void ZupMabarUI::Kembali() {
    if (CreateAndJoin* c = cj.get()) c->LoadSceneRanked();
}

// Reads the name back from the row object, where BangunBarisServer stored it. An index outside the
// list gives the plain word "Server".
std::string ZupMabarUI::NamaServer(int k) const {
    if (k >= 0 && size_t(k) < _server.size())
        if (const ZupBarisMabar* b = _server[size_t(k)].get()) return b->gameObject().name();
    return "Server";
}

// Finds the connected server by its position in the switcher's id list, so the third id gives
// "Server 3". An empty id is not searched for, and an unmatched one gives "server".
std::string ZupMabarUI::NamaServerSekarang() const {
    const ServerAppIdSwitcher* s = sw.get();
    const std::string& app = KlienMabar::klien().settings().appId;
    if (s && !app.empty())
        for (size_t i = 0; i < s->appIDs.size(); ++i)
            if (s->appIDs[i] == app) return "Server " + std::to_string(i + 1);
    return "server";
}

// ---- Rooms

int ZupMabarUI::IndexMap() const {
    const std::string m = MapSekarang();
    for (int i = 0; i < 3; ++i)
        if (m == SceneMap[i]) return i;
    return -1;
}

std::string ZupMabarUI::MapSekarang() { return prefs().getString(PrefMap, "InGameMabar"); }

void ZupMabarUI::onConnectedToMaster() {
    // Updates arrive as changes to the cached list, so entries kept from an earlier connection
    // would otherwise linger.
    _room.clear();
    _roomKotor = true;
}

void ZupMabarUI::onLeftLobby() {
    _room.clear();
    _roomKotor = true;
}

// Merges a batch of changes into the cache by room name: removed rooms are erased, others added or
// overwritten. The rows are left to the next rebuild, so several batches in one frame cost one
// rebuild.
void ZupMabarUI::onRoomListUpdate(const std::vector<RoomInfo>& changed) {
    for (const RoomInfo& r : changed) {
        if (r.removedFromList) _room.erase(r.name);
        else _room[r.name] = r;
    }
    _roomKotor = true;
}

// Filters the cached rooms, sorts them and binds them to a pool of rows. It first records the
// lobby state and map it works with, since update compares against these to decide on the next
// rebuild.
void ZupMabarUI::BangunUlangRoom() {
    _roomKotor = false;
    NetClient& k = KlienMabar::klien();
    _diLobbyLalu = k.inLobby();
    _mapLalu = MapSekarang();
    const std::string& app = k.settings().appId;
    _cocok.clear();
    for (const auto& [nama, r] : _room) {
        bool ada = false;
        // The call on the left fills ada before the right side reads it, so the order of the two
        // tests matters. A room without a usable AppID is dropped.
        if (teksProp(r.customProperties, "AppID", ada) != app || !ada) continue;
        bool adaMap = false;
        std::string map = teksProp(r.customProperties, "Map", adaMap);
        // Rooms that carry no map name are listed under the first map.
        if (!adaMap) map = SceneMap[0];
        if (map != _mapLalu) continue;
        // A maximum of 0 counts as unlimited. A room with 8 of 8 players is left out, as are
        // closed and invisible ones.
        if (!r.isOpen || !r.isVisible || (r.maxPlayers > 0 && r.playerCount >= r.maxPlayers)) continue;
        _cocok.push_back(&r);
    }
    // Fuller rooms come first, and the name settles ties so that equal rooms keep their order
    // between rebuilds.
    std::sort(_cocok.begin(), _cocok.end(), [](const RoomInfo* a, const RoomInfo* b) {
        if (a->playerCount != b->playerCount) return a->playerCount > b->playerCount;
        return a->name < b->name;
    });
    Ref<ZupMabarUI> self = this;
    // The pool only grows: going from 5 matches to 3 leaves two rows inactive for later use. A
    // clone without the row component ends the loop, because otherwise the pool would not grow and
    // the loop would not end.
    while (_barisRoom.size() < _cocok.size() && barisRoom && isiRoom) {
        GameObject* go = instantiate(*barisRoom.get(), isiRoom.get());
        ZupBarisMabar* b = go->getComponent<ZupBarisMabar>();
        if (!b) {
            destroy(go);
            break;
        }
        Ref<ZupBarisMabar> rb = b;
        if (Button* t = b->tombol.get()) {
            t->onClick().removeAllListeners();
            t->onClick().addListener([self, rb] {
                ZupMabarUI* u = self.get();
                // The key is read at click time, since a pooled row may by then stand for a
                // different room than when the listener was added.
                if (u && rb) u->GabungRoom(rb->kunci);
            });
        }
        _barisRoom.push_back(b);
    }
    for (size_t i = 0; i < _barisRoom.size(); ++i) {
        ZupBarisMabar* b = _barisRoom[i].get();
        if (!b) continue;
        const bool on = i < _cocok.size();
        if (b->gameObject().activeSelf() != on) b->gameObject().setActive(on);
        if (!on) continue;
        const RoomInfo& r = *_cocok[i];
        // The unaltered name is kept for joining, because the displayed one may differ after
        // cleaning.
        b->kunci = r.name;
        b->gameObject().setName("Room " + r.name);
        // Other players type these names: shown with their tags broken.
        Isi(b->nama.get(), PenjagaRPC::BersihkanTeks(r.name, 100));
        Isi(b->info.get(), std::to_string(r.playerCount) + "/" + std::to_string(r.maxPlayers) + " pemain");
        const auto it = r.customProperties.find("Rusuh");
        // A missing property or one that is not a boolean counts as SANTAI.
        const bool rusuh = it != r.customProperties.end() && it->second.asBool().value_or(false);
        Isi(b->tandaTeks.get(), rusuh ? "RUSUH" : "SANTAI");
        if (Text* t = b->tandaTeks.get()) t->setColor(rusuh ? warnaRusuh : warnaSantai);
        if (Image* g = b->tandaBg.get()) g->setColor(rusuh ? warnaRusuhBg : warnaSantaiBg);
    }
    // With no rows to show, being outside the lobby means still loading, and being in it means
    // there are no matching rooms. The two notices exclude each other.
    tampil(roomMuat, !_diLobbyLalu && _cocok.empty());
    tampil(roomKosong, _diLobbyLalu && _cocok.empty());
    const int idx = IndexMap();
    const std::string namaMap = idx < 0 ? "INI" : (idx == 0 && ZupLite::Aktif()) ? "KOTA" : NamaMap[idx];
    Isi(judulDaftar.get(), "ROOM DI MAP " + namaMap);
    for (size_t t = 0; t < tabMap.size(); ++t) {
        if (t < tabMapAktif.size()) tampil(tabMapAktif[t], int(t) == idx);
        if (t < tabMapLabel.size())
            if (Text* l = tabMapLabel[t].get()) l->setColor(int(t) == idx ? warnaTeks : warnaRedup);
    }
    Log::info("[ZupMabarUI] daftar room " + std::to_string(_cocok.size()) + " di " + _mapLalu);
}

void ZupMabarUI::PilihMap(int k) {
    if (k == IndexMap()) return;
    if (CreateAndJoin* c = cj.get()) {
        if (k == 1) c->PilihMapBandung();
        else if (k == 2) c->PilihMapSirkuit();
        else c->PilihMapZUP();
    }
    _roomKotor = true;
    IsiBikin();
}

// Brings the create panel in line with the stored choices. The creator status takes precedence
// over finished ads, and both hide the ad icon.
void ZupMabarUI::IsiBikin() {
    _jumlah = std::clamp(_jumlah, 2, 20);
    Isi(teksJumlah.get(), std::to_string(_jumlah));
    if (Button* b = btnKurang.get()) b->setInteractable(_jumlah > 2);
    if (Button* b = btnTambah.get()) b->setInteractable(_jumlah < 20);
    const bool rusuh = prefs().getInt(PrefRusuh, 0) == 1;
    tampil(santaiAktif, !rusuh);
    tampil(rusuhAktif, rusuh);
    const bool kreator = CreatorManager::IsLocalCreatorStatic();
    const bool selesai = prefs().getInt(CreateAndJoin::PREFS_ADS_DONE, 0) == 1;
    const int wajib = cj ? cj->requiredAdsToCreate : 3;
    // The remaining count does not go below 1 while the done flag is unset: 3 required with 1
    // watched shows 2, and 3 watched still shows 1.
    const int sisa = std::max(1, wajib - prefs().getInt(CreateAndJoin::PREFS_ADS_WATCHED, 0));
    tampil(ikonIklan, !kreator && !selesai);
    Isi(ketBikin.get(), kreator    ? "VIP: langsung bikin, tanpa iklan"
                        : selesai ? "Siap bikin room!"
                                  : "Nonton " + std::to_string(sisa) + " iklan dulu buat bikin room");
}

void ZupMabarUI::UbahJumlah(int d) {
    // At 20 a further step up stays at 20, so the stored value is always within the allowed range.
    _jumlah = std::clamp(_jumlah + d, 2, 20);
    prefs().setInt(PrefJumlah, _jumlah);
    IsiBikin();
}

void ZupMabarUI::SetRusuh(bool rusuh) {
    if (CreateAndJoin* c = cj.get()) c->SetRoomRusuh(rusuh);
    IsiBikin();
}

// Name and size reach CreateAndJoin through its own input fields, so both must be filled before
// CreateRoom is called.
void ZupMabarUI::BikinRoom() {
    CreateAndJoin* c = cj.get();
    if (!c || !c->input_Create || !c->inputMaxRoom) return;
    const std::string nama = inputNama ? std::string(StringUtil::trim(inputNama->text())) : std::string();
    if (nama.empty()) return Toast("Isi nama room dulu ya", 4);
    c->input_Create->setText(nama);
    c->inputMaxRoom->setText(std::to_string(_jumlah));
    c->CreateRoom();
}

void ZupMabarUI::GabungRoom(const std::string& nama) {
    CreateAndJoin* c = cj.get();
    if (!c || nama.empty()) return;
    if (!KlienMabar::klien().isConnectedAndReady()) return Toast("Belum nyambung ke server", 4);
    if (ZupKickPemain::MasihDiblokir(nama))
        return Toast(ZupBahasa::T("Kamu baru di-kick dari room ini. Coba lagi nanti ya."), 4);
    _alasan = Alasan::MasukRoom;
    // The client may still report the lobby for some frames after the request, and the two-second
    // hold keeps progress up meanwhile. onJoinRoomFailed and onDisconnected end the hold early.
    _tahanProses = sekarang() + 2;
    c->JoinRoomInList(nama);
}

void ZupMabarUI::MasukKode() {
    CreateAndJoin* c = cj.get();
    if (!c || !c->input_JoinPrivateRoomCode) return;
    const std::string kode = inputKode ? std::string(StringUtil::trim(inputKode->text())) : std::string();
    if (kode.empty()) return Toast("Ketik kode room-nya dulu", 4);
    if (!KlienMabar::klien().isConnectedAndReady()) return Toast("Belum nyambung ke server", 4);
    c->input_JoinPrivateRoomCode->setText(kode);
    _alasan = Alasan::MasukRoom;
    _tahanProses = sekarang() + 2;
    c->JoinPrivateRoom();
}

// Empties the cache before asking for a new list, so the rows vanish until onRoomListUpdate
// delivers rooms again.
void ZupMabarUI::Segarkan() {
    _room.clear();
    _roomKotor = true;
    if (CreateAndJoin* c = cj.get()) c->RefreshRoomList();
}

// ---- Progress, names, toasts

void ZupMabarUI::IsiProses() {
    switch (_alasan) {
    case Alasan::Nyambung:
        Isi(prosesJudul.get(), "Lagi nyambung ke " + NamaServerSekarang() + "...");
        Isi(prosesSub.get(), "Tunggu bentar ya");
        break;
    case Alasan::MasukRoom:
        Isi(prosesJudul.get(), "Lagi masuk room...");
        Isi(prosesSub.get(), "Bentar lagi main!");
        break;
    case Alasan::Nyusul:
        Isi(prosesJudul.get(), "Lagi nyusul temen...");
        // The switcher's status appears here while following a friend, since cekToast holds it
        // back for that reason.
        Isi(prosesSub.get(), ZupTeksBersih::Bersihin(sw ? teksDari(sw->statusText) : std::string()));
        break;
    }
    if (Button* b = prosesBatal.get()) {
        // Only a connection attempt can be cancelled, so the button is hidden while joining a room
        // or following a friend.
        const bool on = _alasan == Alasan::Nyambung;
        if (b->gameObject().activeSelf() != on) b->gameObject().setActive(on);
    }
}

// Takes the client's nickname, then the saved one, then "Pemain". The labels are touched only when
// the resulting name changes.
void ZupMabarUI::isiNama() {
    std::string nama = KlienMabar::klien().nickname();
    if (nama.empty()) nama = prefs().getString(CreateAndJoin::PREFS_NICKNAME, "");
    if (nama.empty()) nama = "Pemain";
    if (nama == _namaLalu) return;
    _namaLalu = nama;
    for (Ref<Text>& t : teksNama) Isi(t.get(), nama);
}

// Sets the text and its end time, while gerakToast does the fading. A new message replaces the
// current one at once, as there is no queue.
void ZupMabarUI::Toast(const std::string& pesan, double detik) {
    if (!toast || !toastTeks || pesan.empty()) return;
    toastTeks->setText(pesan);
    _toastSampai = sekarang() + detik;
    Log::info("[ZupMabarUI] toast: " + pesan);
}

std::string ZupMabarUI::Rapikan(const std::string& teks) {
    if (teks.empty()) return teks;
    const std::string bersih(StringUtil::trim(ZupTeksBersih::Bersihin(teks)));
    return StringUtil::replace(bersih, "Tekan Create", "Pencet BIKIN ROOM");
}

bool ZupMabarUI::Abaikan(const std::string& teks) {
    for (const std::string& a : AbaikanFeed())
        if (StringUtil::containsIgnoreCase(teks, a)) return true;
    // Also drops short ad counters by length: "Nonton iklan" has 12 units and is ignored, while
    // "Nonton 2 iklan" has 14 and passes this test.
    return StringUtil::endsWith(teks, " iklan") && Utf16::length(teks) < 13;
}

// Polls the two old labels and turns changed texts into toasts. The status is handled second, so
// if both change in one frame its message is the one that stays.
void ZupMabarUI::cekToast() {
    if (CreateAndJoin* c = cj.get()) {
        const std::string f = teksDari(c->feedbackText2);
        if (f != _feedLalu) {
            // Stored before filtering, so a suppressed text is judged once and not again on every
            // frame.
            _feedLalu = f;
            const std::string r = Rapikan(f);
            if (!r.empty() && !Abaikan(r)) Toast(r, 4);
        }
    }
    if (ServerAppIdSwitcher* s = sw.get()) {
        const std::string st = teksDari(s->statusText);
        if (st != _statusLalu) {
            _statusLalu = st;
            const std::string r = StringUtil::replace(Rapikan(st), " di bawah", "");
            // A status change that falls in the quiet period is dropped, not delayed, because the
            // remembered text has already moved on.
            if (!r.empty() && sekarang() >= _abaikanStatusSampai && _alasan != Alasan::Nyusul &&
                r.find("AppID") == std::string::npos && !r.starts_with("Silahkan Pilih"))
                Toast(r, 5);
        }
    }
}

void ZupMabarUI::gerakToast() {
    CanvasGroup* g = toast.get();
    if (!g) return;
    const float tuju = sekarang() < _toastSampai ? 1.0f : 0.0f;
    // Alpha moves by 6 per second, so a full fade takes about a sixth of a second. The min and max
    // below stop it from overshooting the target.
    const float langkah = 6 * Time::unscaledDeltaTime();
    const float a = g->alpha();
    g->setAlpha(a < tuju ? std::min(tuju, a + langkah) : std::max(tuju, a - langkah));
}

// ---- Failures

void ZupMabarUI::onJoinRoomFailed(int code, const std::string&) {
    // Ends the hold, so the next layer decision follows the client's real state instead of showing
    // progress for the rest of the two seconds.
    _tahanProses = 0;
    if (_alasan == Alasan::Nyusul) _alasan = Alasan::MasukRoom;
    GagalPrivat(code);
}

void ZupMabarUI::onCreateRoomFailed(int, const std::string&) { _tahanProses = 0; }

void ZupMabarUI::onDisconnected(DisconnectCause cause) {
    _room.clear();
    _roomKotor = true;
    _tahanProses = 0;
    // The player-limit cause is blamed on a server only if a press started this attempt. That
    // server then counts as full for 60 seconds, which makes the next quick join choose another.
    if (cause == DisconnectCause::MaxCcuReached && _dicoba >= 0) {
        _penuhLokal[_dicoba] = sekarang();
        Toast(NamaServer(_dicoba) + " ternyata lagi penuh. " +
                  (_dariMasukCepat ? "Pencet MASUK CEPAT lagi buat cari server lain" : "Pilih server lain ya"),
              5);
        // Keeps the switcher's own status text from replacing this toast during the next second.
        _abaikanStatusSampai = sekarang() + 1;
    }
    // Cleared on every disconnect and after its use above, so a later drop is not pinned on this
    // server.
    _dicoba = -1;
    // PutuskanLayar preserves the friend reason during room states, so it has to be reset here
    // once the attempt is over.
    if (_alasan == Alasan::Nyusul) _alasan = Alasan::Nyambung;
}

}  // namespace zup::game

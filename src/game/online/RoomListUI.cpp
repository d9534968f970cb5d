/*
 * Turns the lobby's room updates into clickable rows. Updates are merged into a cache by room
 * name, and the rows are rebuilt from that cache whenever an update arrives or the chosen map
 * changes. A refresh only leaves and re-enters the lobby; the rows follow from the callbacks. A
 * click joins through CreateAndJoin when there is one, else straight through the client.
 */
#include "game/online/RoomListUI.h"

#include "game/online/CreateAndJoin.h"
#include "game/online/KlienMabar.h"
#include "game/online/LobbyAman.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/ZupLite.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Reads a room property as text whatever type it was stored as: the integer 7 gives "7", the
// boolean true gives "True". `ada` is false for a missing or null entry, which lets the caller
// tell that apart from a stored empty string.
std::string teksProp(const NetTable& t, const char* key, bool& ada) {
    ada = false;
    const auto it = t.find(key);
    if (it == t.end() || it->second.isNull()) return {};
    ada = true;
    if (const std::string* s = it->second.asString()) return *s;
    if (auto n = it->second.asInteger()) return std::to_string(*n);
    if (auto b = it->second.asBool()) return *b ? "True" : "False";
    return it->second.describe();
}

}  // namespace

void Room::JoinRoom() {
    if (CreateAndJoin* c = CreateAndJoin::Instance.get()) {
        // The row keeps its room's network name: a label's first word is not the room's name.
        c->JoinRoomInList(namaJaringan);
    } else {
        Log::error("[RoomListUI] CreateAndJoin tidak ada, tidak bisa join " + namaJaringan);
    }
}

void RoomListUI::awake() {
    Instance = this;
    selectedMap = PreferenceStore::shared().getString(PREFS_SELECTED_MAP, "InGameMabar");
    KlienMabar::klien().addListener(this);
}

void RoomListUI::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    // Instance is cleared only while it still points here, so a newer list that has taken it over
    // keeps it.
    if (Instance.get() == this) Instance = {};
}

// Already in the lobby, the list is refreshed; connected but outside it, entering the lobby is
// enough. Without a ready connection nothing happens here, and onConnectedToMaster enters the
// lobby later.
void RoomListUI::onEnable() {
    NetClient& k = KlienMabar::klien();
    if (!k.isConnectedAndReady()) return;
    if (k.inLobby()) RefreshRoomList();
    else LobbyAman::Masuk("RoomListUI.OnEnable");
}

void RoomListUI::onConnectedToMaster() {
    if (!KlienMabar::klien().inLobby()) LobbyAman::Masuk("RoomListUI.OnConnectedToMaster");
}

void RoomListUI::onJoinedLobby() { SetFeedback("Memuat daftar room..."); }

void RoomListUI::onRoomListUpdate(const std::vector<RoomInfo>& changed) {
    // The update is applied as a difference: rooms it doesn't name keep their cached entry.
    for (const RoomInfo& r : changed) {
        if (r.removedFromList) cachedRoomList.erase(r.name);
        else cachedRoomList[r.name] = r;
    }
    for (const auto& [nama, r] : cachedRoomList) {
        bool ada = false;
        const std::string map = teksProp(r.customProperties, "Map", ada);
        Log::info("[RoomListUI] room " + nama + " map=" + (ada ? map : "-") + " open=" + (r.isOpen ? "1" : "0") +
                  " visible=" + (r.isVisible ? "1" : "0") + " " + std::to_string(r.playerCount) + "/" +
                  std::to_string(r.maxPlayers));
    }
    UpdateRoomListDisplay();
}

void RoomListUI::onDisconnected(DisconnectCause) {
    cachedRoomList.clear();
    ClearAllRoomItems();
    SetFeedback("Terputus dari server.");
    // A refresh cut off by the disconnect would otherwise leave the flag set, and RefreshRoomList
    // would turn down later requests.
    isRefreshing = false;
}

void RoomListUI::SetFeedback(const std::string& text) {
    if (Text* t = feedbackText.get()) t->setText(text);
    Log::info("[RoomListUI] " + text);
}

std::string RoomListUI::MapDisplayName(const std::string& scene) {
    if (scene == "InGameMabar") return ZupLite::Aktif() ? "KOTA" : "ZUP";
    if (scene == "InGameMabarBandung") return "Bandung";
    if (scene == "InGameMabarSirkuit") return "Sirkuit";
    return scene;
}

void RoomListUI::ClearAllRoomItems() {
    for (Ref<GameObject>& r : allRooms)
        if (GameObject* go = r.get()) destroy(go);
    allRooms.clear();
    // Row numbers start again at 0 with each rebuild.
    barisDibuat_ = 0;
}

// Rebuilds the rows from the cache. A room without an "AppID" property is dropped, while one
// without "Map" counts as "InGameMabar". The preference is read again here, so the filter uses the
// current choice even between two checks in update().
void RoomListUI::UpdateRoomListDisplay() {
    ClearAllRoomItems();
    const std::string appId = KlienMabar::klien().settings().appId;
    selectedMap = PreferenceStore::shared().getString(PREFS_SELECTED_MAP, "InGameMabar");
    int jumlah = 0, lewatMap = 0;
    for (const auto& [nama, r] : cachedRoomList) {
        bool ada = false;
        const std::string app = teksProp(r.customProperties, "AppID", ada);
        if (!ada || app != appId) continue;
        bool adaMap = false;
        std::string map = teksProp(r.customProperties, "Map", adaMap);
        if (!adaMap) map = "InGameMabar";
        if (map != selectedMap) {
            ++lewatMap;
            continue;
        }
        if (r.isOpen && r.isVisible && r.playerCount < r.maxPlayers) {
            SpawnRoomItem(r);
            ++jumlah;
        }
    }
    if (GameObject* e = emptyListPanel.get()) e->setActive(jumlah == 0);
    const std::string tampil = MapDisplayName(selectedMap);
    if (jumlah > 0)
        SetFeedback("Ditemukan " + std::to_string(jumlah) + " room " + tampil + ". Pilih untuk bergabung.");
    else
        SetFeedback("Tidak ada room " + tampil + " tersedia. Buat room baru atau refresh.");
    Log::info("[RoomListUI] tampil " + std::to_string(jumlah) + " room, map " + selectedMap + ", cache " +
              std::to_string(cachedRoomList.size()) + ", beda map " + std::to_string(lewatMap));
}

// Three players of eight in "Balap" give "Balap  (3/8)" plus the tag. A missing or non-boolean
// "Rusuh" counts as false and gets TAG_SANTAI. The name is passed through BersihkanTeks because
// the label carries rich-text tags of its own.
std::string RoomListUI::LabelBaris(const RoomInfo& room) {
    const auto it = room.customProperties.find("Rusuh");
    const bool rusuh = it != room.customProperties.end() && it->second.asBool().value_or(false);
    return PenjagaRPC::BersihkanTeks(room.name, 100) + "  (" + std::to_string(room.playerCount) + "/" +
           std::to_string(room.maxPlayers) + ")" + (rusuh ? TAG_RUSUH : TAG_SANTAI);
}

void RoomListUI::SpawnRoomItem(const RoomInfo& room) {
    Transform* induk = content.get();
    if (!rowTemplate || !induk) {
        Log::error("[RoomListUI] template baris atau content tidak ada");
        return;
    }
    GameObject* baris = rowTemplate(*induk, barisDibuat_++);
    if (!baris) return;
    Room* r = baris->getComponent<Room>();
    if (!r) {
        Log::error("[RoomListUI] template baris tanpa komponen Room");
        destroy(baris);
        return;
    }
    // The raw name is kept for joining, since the label's text is altered and can't be used to
    // find the room.
    r->namaJaringan = room.name;
    if (Text* t = r->Name.get()) t->setText(LabelBaris(room));
    if (Button* b = baris->getComponentInChildren<Button>(true)) {
        // Listeners the template may have brought are dropped, so a click runs just this join.
        b->onClick().removeAllListeners();
        Ref<RoomListUI> self = this;
        const std::string nama = room.name;
        b->onClick().addListener([self, nama] {
            if (RoomListUI* l = self.get()) l->JoinRoom(nama);
        });
    }
    allRooms.push_back(baris);
}

void RoomListUI::JoinRoom(const std::string& name) {
    NetClient& k = KlienMabar::klien();
    if (!k.isConnectedAndReady()) {
        SetFeedback("❌ Belum terhubung ke server.");
        return;
    }
    if (CreateAndJoin* c = CreateAndJoin::Instance.get()) {
        c->JoinRoomInList(name);
        return;
    }
    k.joinRoom(name);
    SetFeedback("🚪 Bergabung ke: " + name);
}

void RoomListUI::RefreshRoomList() {
    if (!KlienMabar::klien().isConnected()) {
        SetFeedback("❌ Tidak terhubung ke server. Pilih server terlebih dahulu.");
        Log::warning("[RoomListUI] refresh tanpa koneksi");
        return;
    }
    if (isRefreshing) {
        SetFeedback("🔄 Sedang memperbarui...");
        return;
    }
    startRoutine(refresh());
}

// Each wait matters: the lobby must really be left before it is entered again, and the flag stays
// set until the client is back in it, which keeps a second refresh from starting in between. The
// cache isn't emptied, so the old rows stay visible meanwhile.
Routine RoomListUI::refresh() {
    isRefreshing = true;
    SetFeedback("🔄 Memperbarui daftar room...");
    NetClient* k = &KlienMabar::klien();
    if (k->inLobby()) {
        k->leaveLobby();
        co_await waitWhile([k] { return k->inLobby(); });
    }
    co_await waitSeconds(0.3f);
    LobbyAman::Masuk("RoomListUI.Refresh");
    co_await waitUntil([k] { return k->inLobby(); });
    isRefreshing = false;
}

// Notices a map chosen elsewhere by comparing the stored preference with selectedMap. With
// CekMapBerkala set, the store is read about every 0.3 s instead of every frame. A change only
// filters the cache again and asks the server for nothing.
void RoomListUI::update() {
    if (CekMapBerkala) {
        if (Time::realtimeSinceStartup() < _cekMapBerikut) return;
        _cekMapBerikut = Time::realtimeSinceStartup() + 0.3f;
    }
    const std::string map = PreferenceStore::shared().getString(PREFS_SELECTED_MAP, "InGameMabar");
    if (map == selectedMap) return;
    Log::info("[RoomListUI] map dipilih berubah: " + selectedMap + " -> " + map);
    selectedMap = map;
    UpdateRoomListDisplay();
}

}  // namespace zup::game

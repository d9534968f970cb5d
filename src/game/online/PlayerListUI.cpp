/*
 * Runs the in-room player list and what hangs from it: the popup for one player, friend requests,
 * the request badge and short toasts. Rows are thrown away and rebuilt from the room client's
 * player map on each refresh, which room callbacks and duel events trigger. Tapping a row stores a
 * copy of the player in selectedPlayer, which the popup's buttons act on until ClosePopupAction
 * clears it. Friends, creators, duels and bets come from functions in layanan(), and each is
 * tested before use because it may be unset. Names from the network pass NamaAman before they are
 * shown.
 */
#include "game/online/PlayerListUI.h"

#include <algorithm>
#include <cctype>

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr int kPanjangNama = 32;

Transform* anak(GameObject& go, const std::string& nama) { return go.transform().find(nama); }

template <class T>
T* komponen(GameObject& go, const std::string& nama) {
    Transform* t = anak(go, nama);
    // Null for a missing child as well as a missing component, so a row template may leave parts
    // out.
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

void tampil(GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void hapusAnak(Transform& induk) {
    // From the last child down, so the indexes still to visit stay valid even if a child leaves
    // the list at once.
    for (size_t i = induk.childCount(); i-- > 0;) destroy(&induk.getChild(i)->gameObject());
}

const NetClient* klienDiRoom() {
    const NetClient* k = KlienMabar::adaKlien();
    return k && k->inRoom() ? k : nullptr;
}

bool adaKunci(const NetTable& t, const char* kunci) { return t.find(kunci) != t.end(); }

}  // namespace

PlayerListUI::Layanan& PlayerListUI::layanan() {
    static Layanan l;
    return l;
}

Color PlayerListUI::WarnaLatar(NotifType t) {
    switch (t) {
    case NotifType::Join:
    case NotifType::Gift: return Color{0.3f, 0.69f, 0.31f, 0.85f};
    case NotifType::Leave: return Color{0.96f, 0.26f, 0.21f, 0.85f};
    case NotifType::Friend: return Color{0.13f, 0.59f, 0.95f, 0.85f};
    case NotifType::Creator: return Color{0.93f, 0.16f, 0.16f, 0.92f};
    }
    // Reached only by a value outside the cases above; it gets the Join colour.
    return Color{0.3f, 0.69f, 0.31f, 0.85f};
}

std::optional<Color> PlayerListUI::WarnaTeks(NotifType t) {
    if (t == NotifType::Gift || t == NotifType::Creator) return Color::white();
    // No value means the toast keeps its template's text colour.
    return std::nullopt;
}

std::string PlayerListUI::NamaAman(const std::string& nickname) { return PenjagaRPC::BersihkanTeks(nickname, kPanjangNama); }

bool PlayerListUI::ListTerbuka() const { return panelPlayerList && panelPlayerList->activeSelf(); }

void PlayerListUI::awake() {
    if (Instance && Instance.get() != this) {
        // A second copy goes before it registers as a listener, so room events are not handled
        // twice.
        destroy(&gameObject());
        return;
    }
    Instance = this;
    KlienMabar::klien().addListener(this);
}

// Polled every frame, so the canvas follows the panel whichever code shows or hides it.
void PlayerListUI::update() { kanvasAtas_.atur(ListTerbuka()); }

void PlayerListUI::onDestroy() {
    kanvasAtas_.atur(false);
    // A duplicate was never registered and must leave Instance alone; the live one has to
    // deregister, or the client would call a destroyed object.
    if (Instance.get() != this) return;
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    Instance = {};
}

void PlayerListUI::start() {
    // Keeps a duplicate from wiring the buttons a second time.
    if (Instance.get() != this) return;
    Ref<PlayerListUI> self = this;
    auto pasang = [&self](const Ref<Button>& b, void (PlayerListUI::*aksi)()) {
        // Looked up again at click time: the listener does nothing once this object is gone.
        if (Button* btn = b.get()) btn->onClick().addListener([self, aksi] {
                if (PlayerListUI* p = self.get()) (p->*aksi)();
            });
    };
    pasang(btnOpenPlayerList, &PlayerListUI::OpenPlayerList);
    pasang(btnClosePlayerList, &PlayerListUI::ClosePlayerList);
    pasang(btnAddFriend, &PlayerListUI::OnAddFriendClicked);
    pasang(btnRemoveFriend, &PlayerListUI::OnRemoveFriendClicked);
    pasang(btnClosePopup, &PlayerListUI::ClosePopupAction);
    pasang(btnTantangDrag, &PlayerListUI::OnTantangDragClicked);
    pasang(btnOpenFriendRequest, &PlayerListUI::OpenFriendRequestPopup);
    pasang(btnCloseRequest, &PlayerListUI::CloseFriendRequestPopup);
    // These start closed whatever state the scene was saved in; null entries are skipped by
    // tampil.
    for (GameObject* g : {panelPlayerList.get(), popupPlayerAction.get(), popupGiftMoney.get(), popupGiftToken.get(),
                          popupFriendRequest.get()})
        tampil(g, false);
    startRoutine(UmumkanYangAda());
}

// Creators already in the room when the map starts are announced once.
Routine PlayerListUI::UmumkanYangAda() {
    // The room is read after the wait, so players who left meanwhile are not announced.
    co_await waitSeconds(1.5f);
    const NetClient* k = klienDiRoom();
    if (!k) co_return;
    // Copied first because announcing runs hooks and UI code, which should not happen while the
    // room's map is being walked.
    std::vector<NetPlayer> lain;
    for (const auto& [aktor, p] : k->room()->players)
        if (aktor != k->localActor()) lain.push_back(p);
    for (const NetPlayer& p : lain) TryAnnounceCreator(p);
}

void PlayerListUI::OpenPlayerList() {
    if (!panelPlayerList) return;
    // One panel at a time: requests, popup and chat give way. ClosePopupAction also forgets the
    // selected player.
    CloseFriendRequestPopup();
    ClosePopupAction();
    tampil(panelChat.get(), false);
    tampil(panelPlayerList.get(), true);
    RefreshPlayerList();
}

void PlayerListUI::ClosePlayerList() { tampil(panelPlayerList.get(), false); }

void PlayerListUI::RefreshPlayerList() {
    Transform* isi = playerListContent.get();
    GameObject* templat = templatePlayerItem.get();
    if (!isi || !templat) return;
    // Emptied before the room check, so being out of a room gives an empty list rather than stale
    // rows.
    hapusAnak(*isi);
    const NetClient* k = klienDiRoom();
    if (!k) return;
    std::vector<NetPlayer> lain;
    for (const auto& [aktor, p] : k->room()->players)
        if (aktor != k->localActor() && !p.isInactive) lain.push_back(p);
    for (const NetPlayer& p : lain) {
        GameObject* baris = instantiate(*templat, isi);
        std::string nama = "Pemain " + p.nickname;
        std::replace(nama.begin(), nama.end(), '/', '_');
        baris->setName(nama);
        baris->setActive(true);
        IsiBaris(*baris, p);
    }
}

void PlayerListUI::IsiBaris(GameObject& baris, const NetPlayer& p) {
    const Layanan& l = layanan();
    // The cleaned name goes inside colour and bold tags, where a raw nickname could add tags of
    // its own.
    const std::string nama = NamaAman(p.nickname);
    const bool kreator = l.kreator && l.kreator(p);
    if (Text* t = komponen<Text>(baris, "TxtPlayerName"))
        t->setText(kreator ? "<color=#FFD700><b>" + nama + "</b></color>" : nama);
    if (Text* t = komponen<Text>(baris, "TxtStatus")) t->setText(kreator ? "<color=#FFD700>CREATOR</color> • In Room" : "In Room");
    // Without rekorDuel the record reads 0W/0L and lagiDuel is not asked at all; with both, a
    // running duel puts the swords in front.
    const bool adaStat = bool(l.rekorDuel);
    std::string rekor = adaStat ? l.rekorDuel(p) : "0W/0L";
    if (adaStat && l.lagiDuel && l.lagiDuel(p)) rekor = "⚔️ " + rekor;
    if (Text* t = komponen<Text>(baris, "TxtWinLoss")) t->setText(rekor);
    Log::info("[PlayerListUI] 🏷️ W/L badge: " + p.nickname + " → '" + rekor + "' (tracker=" + (adaStat ? "OK" : "NULL") + ")");
    const std::string id = p.userId.empty() ? p.nickname : p.userId;
    if (Transform* b = anak(baris, "ImgFriendBadge")) b->gameObject().setActive(l.temankah && l.temankah(id));
    if (Transform* b = anak(baris, "ImgHostBadge")) b->gameObject().setActive(p.isMasterClient);
    if (Transform* b = anak(baris, "ImgCreatorBadge")) b->gameObject().setActive(kreator);
    Ref<PlayerListUI> self = this;
    // Only the actor number is kept. The player is fetched at the click, so the popup gets current
    // data, and a tap on someone who has left does nothing.
    const int aktor = p.actorNumber;
    auto buka = [self, aktor] {
        PlayerListUI* ui = self.get();
        const NetClient* k = klienDiRoom();
        const NetPlayer* pl = k ? k->player(aktor) : nullptr;
        if (ui && pl) ui->ShowPopupAction(*pl);
    };
    if (Button* b = komponen<Button>(baris, "BtnAction")) b->onClick().addListener(buka);
    if (Button* b = baris.getComponent<Button>()) b->onClick().addListener(buka);
}

void PlayerListUI::ShowPopupAction(const NetPlayer& p) {
    if (!popupPlayerAction) return;
    const Layanan& l = layanan();
    selectedPlayer = p;
    std::string id = !p.userId.empty() ? p.userId : p.nickname;
    const auto awal = id.find_first_not_of(" \t\r\n");
    // " ab12cd " ends up as "AB12CD": awal = 1, last kept index 6, length 6. An id of blanks alone
    // becomes empty, which OnRemoveFriendClicked refuses.
    id = awal == std::string::npos ? std::string() : id.substr(awal, id.find_last_not_of(" \t\r\n") - awal + 1);
    // toupper needs a value in unsigned char range; a negative char would be undefined behaviour.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    selectedPlayerId = id;
    if (Text* t = txtPlayerName.get()) t->setText(NamaAman(p.nickname));
    const bool teman = l.temankah && l.temankah(selectedPlayerId);
    if (Button* b = btnAddFriend.get()) b->gameObject().setActive(!teman);
    if (Button* b = btnRemoveFriend.get()) b->gameObject().setActive(teman);
    if (Button* b = btnTantangDrag.get()) {
        // bebas is false only when both duel hooks are set and lagiDuel says yes, and a missing
        // duelIdle counts as idle. A blocked challenge stays visible but cannot be pressed.
        const bool bebas = !(l.rekorDuel && l.lagiDuel && l.lagiDuel(p));
        const bool idle = !l.duelIdle || l.duelIdle();
        b->gameObject().setActive(true);
        b->setInteractable(bebas && idle);
    }
    tampil(popupPlayerAction.get(), true);
}

void PlayerListUI::ClosePopupAction() {
    tampil(popupPlayerAction.get(), false);
    // Add and challenge stop at an empty selectedPlayer, so a late click cannot reach the previous
    // player. selectedPlayerId keeps its value.
    selectedPlayer.reset();
}

void PlayerListUI::OnAddFriendClicked() {
    const Layanan& l = layanan();
    if (!selectedPlayer || !l.temankah || !l.kirimPermintaan) return;
    const std::string nama = NamaAman(selectedPlayer->nickname);
    switch (l.kirimPermintaan(*selectedPlayer)) {
    case HasilPermintaan::Success: ShowNotif("📨 Friend request terkirim ke " + nama, NotifType::Friend); break;
    case HasilPermintaan::AlreadyFriend: ShowNotif("✅ Lo udah temenan sama " + nama, NotifType::Friend); break;
    case HasilPermintaan::ListFull: ShowNotif("⚠️ Friend list penuh! Hapus dulu yang lain.", NotifType::Leave); break;
    case HasilPermintaan::SelfTarget: ShowNotif("⚠️ Ga bisa add diri sendiri ya bego 😂", NotifType::Leave); break;
    // Any other result is reported as a plain failure; the popup closes in every case.
    default: ShowNotif("⚠️ Gagal kirim friend request", NotifType::Leave); break;
    }
    ClosePopupAction();
}

void PlayerListUI::OnRemoveFriendClicked() {
    const Layanan& l = layanan();
    if (!l.temankah || !l.hapusTeman || selectedPlayerId.empty()) return;
    l.hapusTeman(selectedPlayerId);
    // The removal goes by id, so the name falls back to the id if the copy is gone.
    ShowNotif("❌ Removed " + NamaAman(selectedPlayer ? selectedPlayer->nickname : selectedPlayerId) + " from friends",
              NotifType::Leave);
    ClosePopupAction();
    RefreshPlayerList();
}

void PlayerListUI::OnTantangDragClicked() {
    Log::info("[PlayerListUI] 🎯 OnTantangDragClicked — selectedPlayer=" + (selectedPlayer ? selectedPlayer->nickname : "null"));
    if (!selectedPlayer) {
        Log::warning("[PlayerListUI] selectedPlayer NULL — tombol kepencet sebelum pilih player.");
        return;
    }
    // Copied before ClosePopupAction, which resets selectedPlayer and would leave a reference
    // dangling.
    const NetPlayer p = *selectedPlayer;
    ClosePopupAction();
    const Layanan& l = layanan();
    if (!l.bukaTaruhan || !l.bukaTaruhan(p))
        ShowNotif("⚠️ Panel Taruhan belum di-setup di scene! Cek Console buat detail.", NotifType::Leave);
}

void PlayerListUI::OpenFriendRequestPopup() {
    if (!popupFriendRequest || !layanan().temankah) return;
    ClosePlayerList();
    ClosePopupAction();
    tampil(panelChat.get(), false);
    RefreshRequestList();
    tampil(popupFriendRequest.get(), true);
}

void PlayerListUI::CloseFriendRequestPopup() { tampil(popupFriendRequest.get(), false); }

void PlayerListUI::RefreshRequestList() {
    Transform* isi = requestListContent.get();
    GameObject* templat = templateRequestItem.get();
    if (!isi || !templat) return;
    hapusAnak(*isi);
    const Layanan& l = layanan();
    // No hook is treated as no requests: the old rows are gone and the text says so.
    const std::vector<Permintaan> daftar = l.permintaan ? l.permintaan() : std::vector<Permintaan>{};
    if (Text* t = txtRequestInfo.get())
        t->setText(daftar.empty() ? "Tidak ada permintaan" : std::to_string(daftar.size()) + " permintaan pertemanan");
    Ref<PlayerListUI> self = this;
    for (const Permintaan& r : daftar) {
        GameObject* baris = instantiate(*templat, isi);
        std::string namaBaris = "Permintaan " + r.nickname;
        std::replace(namaBaris.begin(), namaBaris.end(), '/', '_');
        baris->setName(namaBaris);
        baris->setActive(true);
        if (Text* t = komponen<Text>(*baris, "TxtRequesterName")) t->setText(NamaAman(r.nickname));
        if (Text* t = komponen<Text>(*baris, "TxtTime")) t->setText(r.waktu);
        // Captured by value: daftar is destroyed when this method returns, before a click can
        // come.
        const std::string id = r.id, nama = r.nickname;
        if (Button* b = komponen<Button>(*baris, "BtnAccept"))
            b->onClick().addListener([self, id, nama] {
                PlayerListUI* ui = self.get();
                if (!ui || !layanan().terima) return;
                // Acts first, then refreshes, so both lists are read after the service has taken
                // the answer.
                layanan().terima(id);
                ui->ShowNotif("✅ " + NamaAman(nama) + " is now your friend!", NotifType::Friend);
                ui->RefreshRequestList();
                ui->RefreshPlayerList();
            });
        if (Button* b = komponen<Button>(*baris, "BtnDecline"))
            b->onClick().addListener([self, id] {
                PlayerListUI* ui = self.get();
                if (!ui || !layanan().tolak) return;
                layanan().tolak(id);
                ui->RefreshRequestList();
            });
    }
}

void PlayerListUI::RefreshRequestBadge() {
    const Layanan& l = layanan();
    if (!l.temankah) return;
    const size_t n = l.permintaan ? l.permintaan().size() : 0;
    tampil(badgeRequest.get(), n > 0);
    if (Text* t = txtBadgeRequest.get()) t->setText(std::to_string(n));
}

void PlayerListUI::ShowNotif(const std::string& pesan, NotifType jenis) {
    Transform* wadah = notifContainer.get();
    GameObject* templat = templateNotifToast.get();
    if (!wadah || !templat) return;
    GameObject* toast = instantiate(*templat, wadah);
    toast->setName("Toast");
    toast->setActive(true);
    if (Image* img = toast->getComponent<Image>()) img->setColor(WarnaLatar(jenis));
    if (Text* t = toast->getComponentInChildren<Text>(true)) {
        t->setText(pesan);
        if (auto w = WarnaTeks(jenis)) t->setColor(*w);
    }
    Log::info("[PlayerListUI] toast: " + pesan);
    // Delayed destruction: the toast goes after LamaToast, with no timer to keep here.
    destroy(toast, LamaToast);
}

void PlayerListUI::TryAnnounceCreator(const NetPlayer& p) {
    const Layanan& l = layanan();
    if (!l.kreator || !l.kreator(p) || _announcedCreators.count(p.actorNumber)) return;
    // Marked before announcing. The start routine, a join and a property change can all report the
    // same actor, and the set lets only the first one through.
    _announcedCreators.insert(p.actorNumber);
    const std::string nama = NamaAman(p.nickname);
    ShowNotif("🎬 Creator " + nama + " masuk room!", NotifType::Creator);
    if (l.chatSistem) l.chatSistem("🎬 Creator <b>" + nama + "</b> masuk room! 👋", "#FFD700");
}

void PlayerListUI::OnChallengeResponse(const NetPlayer& penjawab, bool diterima, const std::string& alasan) {
    const std::string nama = NamaAman(penjawab.nickname);
    if (diterima) ShowNotif("✅ " + nama + " accepted! Duel starting...", NotifType::Join);
    else ShowNotif("❌ " + nama + ": " + (alasan.empty() ? std::string("Ditolak") : alasan), NotifType::Leave);
}

void PlayerListUI::OnChallengeCancelled(const std::string& alasan) { ShowNotif("⚠️ Challenge: " + alasan, NotifType::Leave); }

void PlayerListUI::OnDuelEnded(const std::string& pemenang, const std::string& kalah) {
    Log::info("[PlayerListUI] 🏁 OnDuelEnded — winner=" + pemenang + ", loser=" + kalah + " → trigger refresh");
    // A closed list needs nothing: OpenPlayerList rebuilds it.
    if (ListTerbuka()) RefreshPlayerList();
}

void PlayerListUI::OnDuelStatsUpdated() {
    Log::info(std::string("[PlayerListUI] 🔄 OnDuelStatsUpdated fired — panelActive=") + (ListTerbuka() ? "True" : "False"));
    if (ListTerbuka()) RefreshPlayerList();
}

void PlayerListUI::onPlayerEnteredRoom(const NetPlayer& p) {
    RefreshPlayerList();
    const Layanan& l = layanan();
    // A creator gets the creator toast in place of the plain join toast.
    if (l.kreator && l.kreator(p)) TryAnnounceCreator(p);
    else ShowNotif("✅ " + NamaAman(p.nickname) + " joined", NotifType::Join);
}

void PlayerListUI::onPlayerLeftRoom(const NetPlayer& p) {
    RefreshPlayerList();
    ShowNotif("❌ " + NamaAman(p.nickname) + " left", NotifType::Leave);
    // Forgets the actor, so the set does not keep those who left and a return under the same
    // number is announced again.
    _announcedCreators.erase(p.actorNumber);
}

void PlayerListUI::onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) {
    if ((adaKunci(changed, "duelWins") || adaKunci(changed, "duelLosses") || adaKunci(changed, "inDuel")) && ListTerbuka())
        RefreshPlayerList();
    // The tier can arrive after the join, when onPlayerEnteredRoom has already shown a plain
    // toast; this is the second chance to announce. The local player is left out.
    if (adaKunci(changed, "creatorTier")) {
        if (!target.isLocal) TryAnnounceCreator(target);
        if (ListTerbuka()) RefreshPlayerList();
    }
}

}  // namespace zup::game

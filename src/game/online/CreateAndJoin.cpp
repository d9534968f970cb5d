/*
 * Runs the lobby screen where a player sets a nickname, picks a map, and creates, joins or lists
 * rooms. Button handlers check the input and the connection, ask the shared network client to act,
 * and the client's listener callbacks finish the job or report the failure. Creating a named room
 * may first go through rewarded ads, with the wanted name and size held in pending fields until
 * the client confirms the room. Both the created and the joined path end in the same level loader.
 * Preferences carry the nickname, map, mode and ad progress between sessions.
 */
#include "game/online/CreateAndJoin.h"

#include "game/economy/AdsManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/LobbyAman.h"
#include "game/online/MabarKait.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/RoomListUI.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupLite.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// An unassigned field reads as empty text, so the callers' empty checks cover a missing control as
// well as blank input.
std::string isiTrim(const Ref<InputField>& f) {
    const InputField* i = f.get();
    return i ? std::string(StringUtil::trim(i->text())) : std::string();
}

// The cast skips a placeholder that is not a plain Text, and a missing field is ignored, so
// layouts may leave inputs out.
void placeholderDari(const Ref<InputField>& f, const std::string& isi) {
    InputField* i = f.get();
    if (!i) return;
    if (auto* t = dynamic_cast<Text*>(i->placeholder())) t->setText(isi);
}

void interaktif(const Ref<Button>& b, bool on) {
    if (Button* t = b.get()) t->setInteractable(on);
}

void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

bool tampilAktif(const Ref<GameObject>& go) {
    const GameObject* g = go.get();
    return g && g->activeSelf();
}

}  // namespace

void CreateAndJoin::awake() {
    Instance = this;
    KlienMabar::klien().addListener(this);
}

// The client pointer may be null here, and then there is no listener to remove. Instance is
// cleared only while it still points at this object, so destroying an old screen does not erase a
// newer one that has registered itself.
void CreateAndJoin::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    if (Instance.get() == this) Instance = {};
}

void CreateAndJoin::simpanInt(const char* kunci, int nilai) {
    prefs().setInt(kunci, nilai);
    ZupSimpanPrefs::Minta();
}

bool CreateAndJoin::siap() const { return KlienMabar::klien().isConnectedAndReady(); }

// Restores saved state before the first button pass. A stored nickname goes straight to the
// client; an empty one opens the nickname popup instead. The map panel starts hidden when a join
// request is waiting in the relay.
void CreateAndJoin::start() {
    startRoutine(placeholder());
    adsWatchedForCreate = prefs().getInt(PREFS_ADS_WATCHED, 0);
    adsCycleComplete = prefs().getInt(PREFS_ADS_DONE, 0) == 1;
    perbaruiProgres();
    const std::string nick = prefs().getString(PREFS_NICKNAME, "");
    if (!nick.empty()) KlienMabar::klien().setNickname(nick);
    tampil(PopupNickname, nick.empty());
    tampil(notificationPanel, false);
    selectedMapScene = prefs().getString(PREFS_SELECTED_MAP, "InGameMabar");
    selectedRusuh = prefs().getInt(PREFS_SELECTED_RUSUH, 0) == 1;
    tampil(panelPilihMap, !RoomJoinRelay::HasRequest());
    tampil(panelServer, false);
    // The handlers hold a Ref and test it on each click instead of capturing a raw this pointer.
    Ref<CreateAndJoin> self = this;
    if (Button* b = joinPrivateRoomButton.get())
        b->onClick().addListener([self] {
            if (auto* c = self.get()) c->JoinPrivateRoom();
        });
    if (Button* b = refreshButton.get())
        b->onClick().addListener([self] {
            if (auto* c = self.get()) c->RefreshRoomList();
        });
    perbaruiTombol();
}

// Waits one frame, then writes the hints. The size hint is built from MaksPemainRoom, the same
// limit bacaBatas() enforces, so the two stay in step.
Routine CreateAndJoin::placeholder() {
    co_await nextFrame();
    placeholderDari(input_Create, "Nama Room...");
    placeholderDari(inputMaxRoom, "(1-" + std::to_string(MaksPemainRoom) + ")");
    placeholderDari(input_Join, "Nama Room untuk Join...");
    placeholderDari(input_JoinPrivateRoomCode, "Kode Room Privat (5 huruf)");
    placeholderDari(input_PrivateRoomCode, "Kode akan tampil di sini");
    placeholderDari(input_NickName, "Masukkan Nickname...");
    placeholderDari(input_NickName2, "Nickname Baru...");
}

void CreateAndJoin::update() {
    // While a relayed join request is pending, neither the panels nor the buttons are touched.
    if (RoomJoinRelay::HasRequest()) return;
    // The map panel wins over the server panel: if both are active, the server panel is hidden on
    // this frame. Code that wants the server panel visible must therefore hide the map panel too,
    // as pilihMap() does.
    if (tampilAktif(panelPilihMap)) tampil(panelServer, false);
    perbaruiTombol();
}

// Called from update(), so the button states follow the connection without events. Joining blocks
// the create and join buttons, while a running ad blocks just the named-room create button.
void CreateAndJoin::perbaruiTombol() {
    NetClient& k = KlienMabar::klien();
    const bool ready = k.isConnectedAndReady();
    interaktif(createButton, ready && !isJoining && !isWatchingAd);
    interaktif(joinButton, ready && !isJoining);
    interaktif(joinPrivateRoomButton, ready && !isJoining);
    interaktif(createPrivateRoomButton, ready && !isJoining);
    interaktif(refreshButton, ready);
    // Nicknames are stored locally as well as set on the client, so both save buttons work without
    // a connection.
    interaktif(saveNickNameButton, true);
    interaktif(cname, true);
    if (Text* t = feedbackText.get()) {
        const std::string s = k.isConnected() ? "✅ Terhubung ke Server. Siap bermain!" : "❌ Belum terhubung. Pilih server lain.";
        // Comparing first avoids setting identical text again on every frame.
        if (t->text() != s) t->setText(s);
    }
    const std::string& nick = k.nickname();
    if (Text* t = NicknameUser.get(); t && k.isConnected() && !nick.empty()) {
        const std::string s = "Selamat Datang, " + nick + "!";
        if (t->text() != s) t->setText(s);
    }
}

// The order of the cases matters: a creator sees the VIP text whatever the counter says, and a
// finished cycle hides the count. With 1 of 3 ads watched and neither case true, the text shows
// 1/3.
std::string CreateAndJoin::TeksProgresIklan() const {
    if (CreatorManager::IsLocalCreatorStatic()) return "👑 VIP: Bisa Create Room langsung!";
    if (adsCycleComplete) return "✅ Siap Create Room!";
    if (adsWatchedForCreate <= 0) return "Nonton " + std::to_string(requiredAdsToCreate) + " iklan untuk Create Room";
    return "📺 " + std::to_string(adsWatchedForCreate) + "/" + std::to_string(requiredAdsToCreate) + " iklan";
}

void CreateAndJoin::perbaruiProgres() {
    if (Text* t = adsProgressText.get()) t->setText(TeksProgresIklan());
}

void CreateAndJoin::SetFeedback(const std::string& message) {
    if (Text* t = feedbackText2.get()) t->setText(message);
    Log::info("[CreateAndJoin] " + message);
}

// Matches substrings, so a listed word is also found inside a longer one. The text is lowered but
// the list is not, so entries in forbiddenWords must be lower case to match.
bool CreateAndJoin::ContainsForbiddenWords(const std::string& text) const {
    const std::string kecil = StringUtil::toLowerInvariant(text);
    for (const std::string& w : forbiddenWords)
        if (!w.empty() && kecil.find(w) != std::string::npos) return true;
    return false;
}

// Returns no value for text that does not parse and for numbers outside 1 to MaksPemainRoom; 0 is
// refused, not read as "no limit".
std::optional<int> CreateAndJoin::bacaBatas() const {
    const auto n = NumberParse::parseInt32(isiTrim(inputMaxRoom));
    if (!n || *n < 1 || *n > MaksPemainRoom) return std::nullopt;
    return *n;
}

void CreateAndJoin::ditolakKlien(const char* apa) {
    // The client refused at once (not ready, another call out): nothing is pending.
    isJoining = false;
    const int kode = int(NetErrorCode::OperationNotAllowedInCurrentState);
    // Wrapping apa in a std::string compares the characters; == on two const char pointers would
    // compare addresses.
    SetFeedback(std::string(apa) == "join"
                    ? "❌ Gagal bergabung (" + std::to_string(int16_t(kode)) + "): klien belum siap"
                    : "❌ Gagal membuat room: klien belum siap");
}

// All input checks come before the ad step, so no ad is spent on a name or size that would be
// refused. Creators and players with a finished ad cycle go straight to DoCreateRoom().
void CreateAndJoin::CreateRoom() {
    if (!siap()) return SetFeedback("Belum terhubung ke Master Server.");
    const std::string nama = isiTrim(input_Create);
    if (nama.empty()) return SetFeedback("⚠️ Nama room tidak boleh kosong.");
    if (ContainsForbiddenWords(nama)) return SetFeedback("⚠️ Nama room mengandung kata terlarang.");
    const auto batas = bacaBatas();
    if (!batas) return SetFeedback("⚠️ Max Pemain harus angka antara 1–" + std::to_string(MaksPemainRoom) + ".");
    // Kept in members because the ad result arrives through a callback, after this function's
    // locals may be gone.
    pendingRoomName = nama;
    pendingMaxPlayers = *batas;
    if (CreatorManager::IsLocalCreatorStatic() || adsCycleComplete) return DoCreateRoom();
    if (isWatchingAd) return SetFeedback("📺 Iklan sedang diputar, tunggu...");
    AdsManager* ads = AdsManager::instance.get();
    // A hook set in iklan replaces the ads manager's answer; without a hook, a missing manager
    // counts as no ad available.
    const bool siapIklan = iklan.siap ? iklan.siap() : ads && ads->IsRewardedAdAvailable();
    if (siapIklan) {
        // Set before the ad starts, so a callback that fires immediately can clear it again in
        // saatIklan() and put its own message last.
        isWatchingAd = true;
        SetFeedback("📺 Nonton iklan " + std::to_string(adsWatchedForCreate + 1) + "/" +
                    std::to_string(requiredAdsToCreate) + " untuk Create Room...");
        Ref<CreateAndJoin> self = this;
        auto selesai = [self](bool ditonton) {
            if (CreateAndJoin* c = self.get()) c->saatIklan(ditonton);
        };
        // If the ad was reported ready but nothing can show it, the callback is run with false so
        // that isWatchingAd does not stay set.
        if (iklan.tonton) iklan.tonton(selesai);
        else if (ads) ads->ShowRewardedAdCallback(selesai);
        else selesai(false);
        return;
    }
    Log::warning("[CreateAndJoin] iklan rewarded tidak tersedia, room dibuat tanpa iklan");
    SetFeedback("⚠️ Iklan tidak tersedia. Membuat room langsung...");
    DoCreateRoom();
}

// Each completed ad is saved at once, so progress survives leaving the screen. If three are
// required and the count goes from 1 to 2, the player is told 2/3 with one press left; the third
// sets the done flag and creates the pending room. An unfinished ad leaves the count unchanged.
void CreateAndJoin::saatIklan(bool ditonton) {
    isWatchingAd = false;
    if (!ditonton) return SetFeedback("❌ Iklan belum selesai. Coba lagi.");
    ++adsWatchedForCreate;
    simpanInt(PREFS_ADS_WATCHED, adsWatchedForCreate);
    perbaruiProgres();
    if (adsWatchedForCreate >= requiredAdsToCreate) {
        adsCycleComplete = true;
        simpanInt(PREFS_ADS_DONE, 1);
        SetFeedback("✅ Semua iklan selesai! Membuat room...");
        DoCreateRoom();
        return;
    }
    SetFeedback("✅ Iklan " + std::to_string(adsWatchedForCreate) + "/" + std::to_string(requiredAdsToCreate) +
                " selesai. Tekan Create lagi (" + std::to_string(requiredAdsToCreate - adsWatchedForCreate) + "x).");
}

void CreateAndJoin::DoCreateRoom() {
    if (pendingRoomName.empty()) return;
    NetClient& k = KlienMabar::klien();
    const std::string pw = ZupRoomPrivat::PasswordBikin;
    std::string namaJaringan = pendingRoomName;
    // With a password, the room is created under a derived network name, and that name is stored
    // with its password before the create call. Such a room is also left invisible through
    // isVisible below.
    if (!pw.empty()) {
        namaJaringan = ZupRoomPrivat::NamaJaringan(pendingRoomName, pw);
        ZupRoomPrivat::Ingat(namaJaringan, pw);
    }
    RoomOptions o;
    o.isVisible = pw.empty();
    o.isOpen = true;
    o.publishUserId = true;
    o.maxPlayers = pendingMaxPlayers;
    // Map is read back by LoadInGameLevel() on every client that enters, so its key and its
    // scene-name value must match what that function expects.
    o.customProperties = {{"AppID", NetValue(k.settings().appId)},
                          {"Map", NetValue(selectedMapScene)},
                          {"Rusuh", NetValue(selectedRusuh)}};
    o.lobbyProperties = {"AppID", "Map", "Rusuh"};
    // The pending name and size are kept even when the client refuses; onCreatedRoom() is what
    // clears them.
    if (!k.createRoom(namaJaringan, o)) return ditolakKlien("create");
    SetFeedback("🚀 Membuat room: " + pendingRoomName);
}

// Draws five characters from 36 capitals and digits. A draw equal to the current room's name is
// repeated, up to 30 draws in total; outside a room the first one is used.
std::string CreateAndJoin::GenerateUniqueCode() {
    static constexpr std::string_view huruf = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const NetRoom* r = KlienMabar::klien().room();
    std::string kode;
    for (int coba = 0; coba < 30; ++coba) {
        kode.clear();
        for (int i = 0; i < 5; ++i) kode += huruf[size_t(Random::shared().range(0, int(huruf.size())))];
        if (!r || kode != r->name) break;
    }
    return kode;
}

// Needs no ad and no typed name: the generated code is the room name. The code is shown once the
// client has accepted the call, which comes before the server's answer in onCreatedRoom() or
// onCreateRoomFailed().
void CreateAndJoin::CreatePrivateRoom() {
    if (!siap()) return SetFeedback("Belum terhubung ke Master Server.");
    const auto batas = bacaBatas();
    if (!batas) return SetFeedback("⚠️ Max Pemain harus angka antara 1–" + std::to_string(MaksPemainRoom) + ".");
    const std::string kode = GenerateUniqueCode();
    RoomOptions o;
    o.isVisible = false;
    o.isOpen = true;
    o.publishUserId = true;
    o.maxPlayers = *batas;
    o.customProperties = {{"Map", NetValue(selectedMapScene)}, {"Rusuh", NetValue(selectedRusuh)}};
    if (!KlienMabar::klien().createRoom(kode, o)) return ditolakKlien("create");
    if (InputField* f = input_PrivateRoomCode.get()) f->setText(kode);
    SetFeedback("🔒 Room privat dibuat! Kode: " + kode);
}

void CreateAndJoin::JoinRoom() {
    if (!siap()) return SetFeedback("Belum terhubung ke Master Server.");
    if (isJoining) return SetFeedback("⏳ Sedang bergabung...");
    const std::string nama = isiTrim(input_Join);
    if (nama.empty()) return SetFeedback("⚠️ Nama room tidak boleh kosong.");
    // Set before the call so a second press is turned away. An immediate refusal clears it in
    // ditolakKlien(), a later one in onJoinRoomFailed().
    isJoining = true;
    if (!KlienMabar::klien().joinRoom(nama)) return ditolakKlien("join");
    SetFeedback("🚪 Bergabung ke room: " + nama);
}

void CreateAndJoin::JoinPrivateRoom() {
    if (!siap()) return SetFeedback("Belum terhubung ke Master Server.");
    if (isJoining) return SetFeedback("⏳ Sedang bergabung...");
    // Generated codes contain capitals and digits only, so typing "ab3xy" still finds the room
    // "AB3XY".
    const std::string kode = StringUtil::toUpperInvariant(isiTrim(input_JoinPrivateRoomCode));
    if (kode.empty()) return SetFeedback("⚠️ Kode room tidak boleh kosong.");
    isJoining = true;
    if (!KlienMabar::klien().joinRoom(kode)) return ditolakKlien("join");
    SetFeedback("🔑 Bergabung ke room: " + kode);
}

void CreateAndJoin::JoinRoomInList(const std::string& roomName) {
    // Returns silently, unlike the typed joins, so tapping list entries during a join does not
    // replace the message on screen.
    if (!siap() || isJoining) return;
    isJoining = true;
    if (!KlienMabar::klien().joinRoom(roomName)) return ditolakKlien("join");
    // A password room's network name carries a fingerprint: the log shows the typed part.
    SetFeedback("🚪 Bergabung ke: " + ZupRoomPrivat::NamaTampil(roomName));
}

void CreateAndJoin::RefreshRoomList() {
    if (!KlienMabar::klien().isConnected()) return SetFeedback("❌ Belum terhubung ke server.");
    SetFeedback("🔄 Memperbarui daftar room...");
    // A repeated press still shows the message but does not start a second leave-and-rejoin
    // routine.
    if (refreshJalan_) return;
    startRoutine(refresh());
}

// Refreshes by leaving and re-entering the lobby. It waits until the client reports it is out,
// pauses 0.3 seconds, then asks to enter again; onJoinedLobby() redraws the list.
Routine CreateAndJoin::refresh() {
    refreshJalan_ = true;
    NetClient* k = &KlienMabar::klien();
    if (k->inLobby()) {
        k->leaveLobby();
        co_await waitWhile([k] { return k->inLobby(); });
    }
    co_await waitSeconds(0.3f);
    LobbyAman::Masuk("CreateAndJoin.Refresh");
    refreshJalan_ = false;
}

void CreateAndJoin::onJoinedLobby() {
    SetFeedback("✅ Daftar room diperbarui!");
    if (RoomListUI* r = RoomListUI::Instance.get()) r->UpdateRoomListDisplay();
}

bool CreateAndJoin::ValidateNickname(const std::string& nick) {
    if (nick.empty()) {
        SetFeedback("⚠️ Nickname tidak boleh kosong.");
        return false;
    }
    // The limit is measured on the UTF-16 length, not on the bytes of the std::string, so accented
    // letters are not charged per byte.
    if (Utf16::length(nick) > 10) {
        SetFeedback("⚠️ Nickname maksimal 10 karakter.");
        return false;
    }
    if (ContainsForbiddenWords(nick)) {
        SetFeedback("⚠️ Nickname mengandung kata terlarang.");
        return false;
    }
    return true;
}

void CreateAndJoin::SaveNickName() {
    const std::string nick = isiTrim(input_NickName);
    if (!ValidateNickname(nick)) return;
    KlienMabar::klien().setNickname(nick);
    prefs().setString(PREFS_NICKNAME, nick);
    ZupSimpanPrefs::Minta();
    tampil(PopupNickname, false);
    SetFeedback("✅ Nickname tersimpan: " + nick);
}

void CreateAndJoin::GantiSaveNickName() {
    const std::string nick = isiTrim(input_NickName2);
    if (!ValidateNickname(nick)) return;
    KlienMabar::klien().setNickname(nick);
    prefs().setString(PREFS_NICKNAME, nick);
    ZupSimpanPrefs::Minta();
    tampil(PopupNickname, false);
    if (Text* t = NicknameUser.get()) t->setText("Selamat Datang, " + nick + "!");
    SetFeedback("✅ Nickname diubah: " + nick);
}

void CreateAndJoin::ShowNotificationPanel() { tampil(notificationPanel, true); }
void CreateAndJoin::HideNotificationPanel() { tampil(notificationPanel, false); }

std::string CreateAndJoin::MapDisplayName(const std::string& scene) { return RoomListUI::MapDisplayName(scene); }

// The list of scenes a room may load. A new online map needs an entry here as well as its own
// PilihMap method, or LoadInGameLevel() will replace it with another map.
bool CreateAndJoin::MapOnline(const std::string& scene) {
    return scene == "InGameMabar" || scene == "InGameMabarBandung" || scene == "InGameMabarSirkuit";
}

void CreateAndJoin::pilihMap(const std::string& scene) {
    selectedMapScene = scene;
    prefs().setString(PREFS_SELECTED_MAP, scene);
    ZupSimpanPrefs::Minta();
    Log::info("[CreateAndJoin] map dipilih: " + scene);
    tampil(panelPilihMap, false);
    tampil(panelServer, true);
    SetFeedback("🗺️ Map: " + MapDisplayName(scene) + " — Silakan Create/Join Room.");
    // When connected, the refresh message replaces the map message just shown. Offline, the
    // refresh is skipped because it would show a connection error instead.
    if (KlienMabar::klien().isConnected()) RefreshRoomList();
}

void CreateAndJoin::PilihMapZUP() { pilihMap("InGameMabar"); }
void CreateAndJoin::PilihMapBandung() { pilihMap("InGameMabarBandung"); }
void CreateAndJoin::PilihMapSirkuit() { pilihMap("InGameMabarSirkuit"); }

void CreateAndJoin::BukaPanelPilihMap() {
    tampil(panelPilihMap, true);
    tampil(panelServer, false);
}

// Applies to rooms created from now on, since the value is copied into the room properties at
// creation.
void CreateAndJoin::SetRoomRusuh(bool rusuh) {
    selectedRusuh = rusuh;
    simpanInt(PREFS_SELECTED_RUSUH, rusuh ? 1 : 0);
    SetFeedback(rusuh ? "🥊 Mode room: RUSUH (boleh tawuran)" : "🕊️ Mode room: Santai (aman, ga bisa berantem)");
}

void CreateAndJoin::LoadSceneRanked() {
    KlienMabar::klien().setMessageQueueRunning(false);
    SceneManager::loadScene(ShellScenes::LOBI);
}

// Ad progress is spent here and not when the request is sent, so a failed creation leaves a
// finished cycle usable for the next try.
void CreateAndJoin::onCreatedRoom() {
    SetFeedback("✅ Room berhasil dibuat!");
    adsWatchedForCreate = 0;
    adsCycleComplete = false;
    simpanInt(PREFS_ADS_WATCHED, 0);
    simpanInt(PREFS_ADS_DONE, 0);
    pendingRoomName.clear();
    pendingMaxPlayers = 0;
    perbaruiProgres();
    LoadInGameLevel();
}

void CreateAndJoin::onCreateRoomFailed(int, const std::string& message) {
    SetFeedback("❌ Gagal membuat room: " + message);
    isJoining = false;
}

void CreateAndJoin::onJoinedRoom() {
    NetClient& k = KlienMabar::klien();
    const std::string nama = k.room() ? k.room()->name : std::string();
    // Checked before any level loading. A player still blocked from this room leaves again, and
    // isJoining is cleared so that another room can be chosen.
    if (ZupKickPemain::MasihDiblokir(nama)) {
        isJoining = false;
        k.leaveRoom(true);
        SetFeedback(ZupBahasa::T("Kamu baru di-kick dari room ini. Coba lagi nanti ya."));
        return;
    }
    SetFeedback("✅ Bergabung ke: " + ZupRoomPrivat::NamaTampil(nama));
    LoadInGameLevel();
}

void CreateAndJoin::onJoinRoomFailed(int code, const std::string& message) {
    isJoining = false;
    switch (code) {
    case int(NetErrorCode::GameDoesNotExist):
        SetFeedback("❌ Room tidak ditemukan. Periksa nama atau kode room.\nKalau room temanmu, pastikan versi game "
                    "kalian sama (update di Play Store).");
        break;
    case int(NetErrorCode::GameClosed): SetFeedback("❌ Room sudah ditutup."); break;
    case int(NetErrorCode::GameFull): SetFeedback("❌ Room sudah penuh! Coba room lain."); break;
    // The code is shown as a signed 16-bit number, so 65535 would appear as -1.
    default: SetFeedback("❌ Gagal bergabung (" + std::to_string(int16_t(code)) + "): " + message);
    }
}

void CreateAndJoin::LoadInGameLevel() {
    // Both onCreatedRoom() and onJoinedRoom() come here, so the flag makes a second call do
    // nothing.
    if (isLoadingLevel) return;
    isLoadingLevel = true;
    NetClient& k = KlienMabar::klien();
    const std::string simpan = prefs().getString(PREFS_SELECTED_MAP, "InGameMabar");
    // Fallback used when the room gives no usable map; a saved name that is not an online map
    // becomes InGameMabar.
    std::string scene = MapOnline(simpan) ? simpan : "InGameMabar";
    std::string mapRoom = "(none)";
    if (const NetRoom* r = k.room()) {
        const auto it = r->customProperties.find("Map");
        if (it != r->customProperties.end())
            if (const std::string* s = it->second.asString(); s && !s->empty()) {
                mapRoom = *s;
                if (!MapOnline(*s)) {
                    // Another player's text: only the online maps load inside a room.
                    Log::warning("[CreateAndJoin] map room bukan map online: " + *s + ", pakai " + scene);
                } else {
                    // The room's map beats the player's own choice, so everyone lands in the same
                    // scene. With Bandung saved and a Sirkuit room, Sirkuit is loaded and also
                    // becomes the saved choice.
                    if (*s != simpan) Log::warning("[CreateAndJoin] map room " + *s + " beda dari pilihan " + simpan);
                    prefs().setString(PREFS_SELECTED_MAP, *s);
                    ZupSimpanPrefs::Minta();
                    scene = *s;
                }
            }
    }
    Log::info("[CreateAndJoin] memuat " + scene + " (room " + ZupRoomPrivat::NamaTampil(k.room() ? k.room()->name : "") +
              ", map room " + mapRoom + ", pilihan " + simpan + ")");
    // The queue is paused before the scene change starts, the same order as in LoadSceneRanked().
    // Nothing in this function resumes it.
    k.setMessageQueueRunning(false);
    SceneManager::loadScene(scene);
}

}  // namespace zup::game

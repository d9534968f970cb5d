/*
 * Shows the friend list and the add-friend popup, and turns taps into joins, invitations and
 * removals. Buat lays out the widgets and fills the component's fields; start() hides both layers
 * and connects the buttons and the friend and chat events. RefreshList rebuilds the rows from
 * FriendManager with live status from ChatBridge, while a single status event updates one row in
 * place. Joins go out through RoomJoinRelay, and failures come back through the network listener
 * registered in onEnable. Timed messages are deadlines that update() checks.
 */
#include "game/online/FriendListUI.h"

#include "game/online/FriendManager.h"
#include "game/online/FriendRowUI.h"
#include "game/online/KlienMabar.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/RoomJoinRelay.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupPopupVersi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Time.h"
#include "platform/device/Clipboard.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using V = Vector2;
const Color kPanel{0.1f, 0.12f, 0.16f, 0.97f};
const Color kKartu{0.17f, 0.19f, 0.24f, 1};
const Color kKolom{0.07f, 0.08f, 0.11f, 1};
const Color kPutih{1, 1, 1, 1};
// These two go straight onto the feedback text, without passing through the theme as the colours
// above do.
const Color kSukses{0.4f, 1, 0.4f, 1};
const Color kGagal{1, 0.5f, 0.3f, 1};

// Real time, so a paused or slowed game does not hold up the message timers.
double sekarang() { return Time::realtimeSinceStartupAsDouble(); }

void tampil(GameObject* go, bool on) {
    if (go) go->setActive(on);
}

// The given size is the upper limit: long text shrinks to fit its box, down to 12.
Text* label(Transform& induk, const std::string& nama, V a, V b, const std::string& isi, float ukuran,
            TextAlignment rata = TextAlignment::Center) {
    Text* t = ui::teks(induk, nama, a, b, isi, ukuran, ZupTemaUI::Teks(kPutih));
    t->setAlignment(rata);
    t->setRichText(true);
    t->setAutoSize(true);
    t->setFontSizeMin(12);
    t->setFontSizeMax(ukuran);
    return t;
}

Button* tombol(Transform& induk, const std::string& nama, V a, V b, const std::string& teks, Color warna,
               std::function<void()> klik = {}) {
    Button* t = ui::tombol(induk, nama, a, b, teks, warna, std::move(klik));
    if (Text* l = t->gameObject().getComponentInChildren<Text>()) {
        l->setAutoSize(true);
        l->setFontSizeMin(12);
        l->setFontSizeMax(30);
    }
    return t;
}

// The typed text and the placeholder share the same anchors, so the hint sits where the input will
// appear. The InputField goes on the background's object, which makes the whole box the field.
InputField* kolom(Transform& induk, const std::string& nama, V a, V b, const std::string& placeholder, int batas) {
    Image* bg = ui::gambar(induk, nama, a, b, ZupTemaUI::Latar(kKolom));
    Text* isi = label(bg->transform(), "Teks", V(0.04f, 0), V(0.96f, 1), "", 32, TextAlignment::Left);
    Text* ph = ui::teks(bg->transform(), "Placeholder", V(0.04f, 0), V(0.96f, 1), placeholder, 28,
                        ZupTemaUI::Redup(Color{0.55f, 0.58f, 0.64f, 1}));
    ph->setAlignment(TextAlignment::Left);
    auto* f = bg->gameObject().addComponent<InputField>();
    f->setTextComponent(isi);
    f->setPlaceholder(ph);
    f->setCharacterLimit(batas);
    return f;
}

// These are functions so that the theme is asked each time a button is built, not once when the
// program loads.
Color aksen() { return ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1}); }
Color hijau() { return ZupTemaUI::SuksesTeksPutih(Color{0.18f, 0.62f, 0.32f, 1}); }
Color merah() { return ZupTemaUI::MerahTeksPutih(Color{0.55f, 0.2f, 0.2f, 1}); }

// Builds one friend row with empty texts; Setup fills them later. RefreshList looks for
// FriendRowUI on the returned object itself, so any other row template must put the component
// there and not on a child. The index starts at 0 and the name at 1, so index 0 gives "Teman 1".
GameObject* barisTeman(Transform& induk, int urutan) {
    Image* bg = ui::gambar(induk, "Teman " + std::to_string(urutan + 1), V(0, 0), V(1, 1), ZupTemaUI::Kartu(kKartu));
    auto* le = bg->gameObject().addComponent<LayoutElement>();
    // The vertical list takes the row's height from here.
    le->setPreferredHeight(110);
    Transform& t = bg->transform();
    auto* row = bg->gameObject().addComponent<FriendRowUI>();
    row->imgStatusDot = ui::gambar(t, "Dot", V(0.015f, 0.4f), V(0.035f, 0.6f), Color{0.5f, 0.5f, 0.5f, 1});
    row->txtNickname = label(t, "Nama", V(0.05f, 0.52f), V(0.42f, 0.96f), "", 30, TextAlignment::Left);
    row->txtCode = label(t, "Kode", V(0.05f, 0.06f), V(0.2f, 0.48f), "", 24, TextAlignment::Left);
    row->txtStatus = label(t, "Status", V(0.21f, 0.06f), V(0.58f, 0.48f), "", 24, TextAlignment::Left);
    row->btnJoin = tombol(t, "BtnJoin", V(0.6f, 0.15f), V(0.73f, 0.85f), "NYUSUL", hijau());
    row->btnInvite = tombol(t, "BtnInvite", V(0.74f, 0.15f), V(0.87f, 0.85f), "UNDANG", aksen());
    row->btnRemove = tombol(t, "BtnRemove", V(0.88f, 0.15f), V(0.985f, 0.85f), "HAPUS", merah());
    return &bg->gameObject();
}

// Wraps a call for buttons and events that may outlast the panel: the Ref is checked at each call,
// and a destroyed panel makes the call do nothing.
template <class F>
std::function<void()> panggil(Ref<FriendListUI> r, F f) {
    return [r, f] {
        if (FriendListUI* o = r.get()) f(*o);
    };
}

}  // namespace

// Creates the widgets and stores them in the component's fields. The taps are connected in
// start(), which reads those fields, so they must be set before it runs. No btnOpen is made here;
// the panel is opened through OpenPanel or a button assigned from outside.
FriendListUI& FriendListUI::Buat() {
    Canvas* c = ui::kanvas("FriendListUI", 42);
    GameObject* go = &c->gameObject();
    auto* ui = go->addComponent<FriendListUI>();
    Ref<FriendListUI> r = ui;
    // A dim layer under the (themed, see-through) panel keeps the screen behind from showing through.
    Image* layar = ui::gambar(c->transform(), "LayarTeman", V(0, 0), V(1, 1), Color{0, 0, 0, 0.8f});
    Image* panel = ui::gambar(layar->transform(), "PanelTeman", V(0.12f, 0.06f), V(0.88f, 0.94f), ZupTemaUI::Panel(kPanel));
    Transform& p = panel->transform();
    // The dim layer is the panel's parent, so switching it shows or hides both together.
    ui->panelMain = &layar->gameObject();
    label(p, "Judul", V(0.03f, 0.88f), V(0.3f, 0.98f), "TEMAN", 44, TextAlignment::Left);
    ui->txtMyCode = label(p, "KodeSaya", V(0.3f, 0.88f), V(0.62f, 0.98f), "", 32);
    ui->btnCopyCode = tombol(p, "BtnSalin", V(0.63f, 0.895f), V(0.75f, 0.975f), "SALIN", aksen());
    ui->txtCopyFeedback = label(p, "Tersalin", V(0.3f, 0.82f), V(0.62f, 0.88f), "", 24);
    ui->btnAddFriend = tombol(p, "BtnTambah", V(0.76f, 0.895f), V(0.86f, 0.975f), "+", hijau());
    ui->btnClose = tombol(p, "BtnTutup", V(0.87f, 0.895f), V(0.97f, 0.975f), "X", merah());
    RectTransform* daftar = ui::kotak(p, "Daftar", V(0.03f, 0.12f), V(0.97f, 0.81f));
    ui::daftarVertikal(daftar->gameObject(), 8);
    ui->contentParent = &daftar->transform();
    // Rows are made through this function, so another layout can be used without changing
    // RefreshList.
    ui->rowTemplate = &barisTeman;
    ui->txtEmpty = &label(p, "Kosong", V(0.1f, 0.4f), V(0.9f, 0.55f), "Belum ada teman. Tambah pakai kode!", 32)
                        ->gameObject();
    ui->txtJoinFeedback = label(p, "FeedbackJoin", V(0.03f, 0.01f), V(0.97f, 0.11f), "", 28);

    // The popup is a sibling of the panel layer, not its child. Being created later it is drawn on
    // top, and hiding the panel does not hide it.
    Image* pop = ui::gambar(c->transform(), "PopupTambah", V(0, 0), V(1, 1), Color{0, 0, 0, 0.7f});
    Transform& q = pop->transform();
    ui::gambar(q, "Kotak", V(0.3f, 0.25f), V(0.7f, 0.75f), ZupTemaUI::Panel(kPanel));
    label(q, "Judul", V(0.32f, 0.64f), V(0.68f, 0.73f), "TAMBAH TEMAN", 40);
    ui->popupAddFriend = &pop->gameObject();
    ui->inputCode = kolom(q, "InputKode", V(0.33f, 0.53f), V(0.67f, 0.62f), "Kode teman (6 karakter)", 0);
    ui->inputNickname = kolom(q, "InputNick", V(0.33f, 0.42f), V(0.67f, 0.51f), "Nama (boleh kosong)", 32);
    ui->txtAddFeedback = label(q, "Feedback", V(0.32f, 0.36f), V(0.68f, 0.42f), "", 26);
    ui->btnSubmitAdd = tombol(q, "BtnKirim", V(0.33f, 0.27f), V(0.49f, 0.35f), "TAMBAH", hijau());
    ui->btnCancelAdd = tombol(q, "BtnBatal", V(0.51f, 0.27f), V(0.67f, 0.35f), "BATAL", merah());
    (void)r;
    return *ui;
}

void FriendListUI::awake() {
    Instance = this;
}

void FriendListUI::start() {
    // Buat leaves both layers visible, and they are hidden here. OpenPanel therefore has to come
    // after start(), or its effect is undone.
    tampil(panelMain.get(), false);
    tampil(popupAddFriend.get(), false);
    Ref<FriendListUI> r = this;
    auto wire = [&](Button* b, std::function<void()> f) {
        // A missing button is skipped, so a layout may leave some out.
        if (b) b->onClick().addListener(std::move(f));
    };
    wire(btnOpen.get(), panggil(r, [](FriendListUI& u) { u.OpenPanel(); }));
    wire(btnClose.get(), panggil(r, [](FriendListUI& u) { u.ClosePanel(); }));
    wire(btnCopyCode.get(), panggil(r, [](FriendListUI& u) { u.CopyMyCode(); }));
    wire(btnAddFriend.get(), panggil(r, [](FriendListUI& u) { u.OpenAddFriendPopup(); }));
    wire(btnSubmitAdd.get(), panggil(r, [](FriendListUI& u) { u.SubmitAddFriend(); }));
    wire(btnCancelAdd.get(), panggil(r, [](FriendListUI& u) { u.CloseAddFriendPopup(); }));
    // The tokens are kept so that onDestroy can remove exactly these handlers.
    tokList_ = FriendManager::OnFriendListChanged().add(panggil(r, [](FriendListUI& u) { u.RefreshList(); }));
    tokStatus_ = ChatBridge::OnFriendStatusChanged().add([r](const std::string& k, bool on, const std::string& room) {
        if (FriendListUI* u = r.get()) u->OnStatusChanged(k, on, room);
    });
    tokChat_ = ChatBridge::OnChatConnected().add(panggil(r, [](FriendListUI& u) { u.OnChatConnected(); }));
    // Tells onDestroy that the tokens are valid; if the object goes before start() ran, there is
    // nothing to remove.
    langganan_ = true;
}

void FriendListUI::onDestroy() {
    if (langganan_) {
        FriendManager::OnFriendListChanged().remove(tokList_);
        ChatBridge::OnFriendStatusChanged().remove(tokStatus_);
        ChatBridge::OnChatConnected().remove(tokChat_);
        langganan_ = false;
    }
    // A newer panel may have taken over Instance in the meantime, and it must stay registered.
    if (Instance.get() == this) Instance = {};
}

void FriendListUI::onEnable() {
    // Remembers which client was joined, so that onDisable can undo exactly that. With no client,
    // didengar_ stays null and there is nothing to undo.
    if (NetClient* k = KlienMabar::adaKlien()) {
        k->addListener(this);
        didengar_ = k;
    }
}

void FriendListUI::onDisable() {
    // The stored pointer is compared with the present client before it is used, because the old
    // client may have been replaced. In that case it is dropped without being touched.
    if (didengar_ && didengar_ == KlienMabar::adaKlien()) didengar_->removeListener(this);
    didengar_ = nullptr;
}

void FriendListUI::update() {
    const double t = sekarang();
    // A negative deadline means that no timer is set. After a copy at 10.0 s, hapusSalin_ is 12.0,
    // and the first frame at or after that clears the text.
    if (hapusJoin_ >= 0 && t >= hapusJoin_) ClearJoinFeedback();
    if (hapusSalin_ >= 0 && t >= hapusSalin_) ClearCopyFeedback();
    if (tutupTambah_ >= 0 && t >= tutupTambah_) {
        // CloseAddFriendPopup does not reset the deadline, so it is cleared here; otherwise the
        // popup would be closed again every frame.
        tutupTambah_ = -1;
        CloseAddFriendPopup();
    }
}

void FriendListUI::OpenPanel() {
    tampil(panelMain.get(), true);
    UpdateMyCodeDisplay();
    // The list is drawn first from what is already known. The chat is then asked to reconnect if
    // needed and to refresh, and newer states arrive through the subscribed events.
    RefreshList();
    Log::info("[FriendListUI] panel teman dibuka");
    if (ChatBridge* b = ChatBridge::Instance.get()) {
        b->CobaLagiKalauPutus();
        b->ForceStatusRefresh();
    }
}

void FriendListUI::ClosePanel() {
    tampil(panelMain.get(), false);
    // The popup is hidden as well, or it would stay on screen without the panel behind it.
    tampil(popupAddFriend.get(), false);
}

void FriendListUI::UpdateMyCodeDisplay() {
    if (Text* t = txtMyCode.get()) t->setText("Kode kamu: " + GetOrCreateMyCode());
}

// Tries three sources in order: the code manager, created when missing, then the code saved in the
// preferences, and last a row of question marks that stands for no code.
std::string FriendListUI::GetOrCreateMyCode() {
    if (!PlayerCodeManager::Instance) {
        Log::warning("[FriendListUI] PlayerCodeManager tidak ada — dibuat otomatis");
        PlayerCodeManager::Pastikan();
    }
    // Instance is read again because Pastikan may just have set it; a manager with an empty code
    // falls through to the saved one.
    if (PlayerCodeManager* m = PlayerCodeManager::Instance.get(); m && !m->MyCode().empty()) return m->MyCode();
    const std::string simpan = PreferenceStore::shared().getString(PlayerCodeManager::PREFS_KEY);
    if (!simpan.empty()) {
        Log::warning("[FriendListUI] kode diambil dari MY_PLAYER_CODE");
        return simpan;
    }
    Log::error("[FriendListUI] kode pemain tidak ada");
    // CopyMyCode compares with this same text, so the two must change together.
    return "?????";
}

void FriendListUI::CopyMyCode() {
    const std::string kode = GetOrCreateMyCode();
    // The marker for a missing code must not reach the clipboard, where it would replace what the
    // player had there.
    if (kode.empty() || kode == "?????") return;
    Clipboard::setText(kode);
    if (Text* t = txtCopyFeedback.get()) t->setText("📋 Tersalin!");
    hapusSalin_ = sekarang() + 2;
}

void FriendListUI::ClearCopyFeedback() {
    hapusSalin_ = -1;
    if (Text* t = txtCopyFeedback.get()) t->setText("");
}

// Rebuilds every row from scratch. Without a FriendManager it returns before touching anything, so
// the rows on screen stay as they are.
void FriendListUI::RefreshList() {
    FriendManager* fm = FriendManager::Instance.get();
    if (!fm) return;
    // Names are brought up to date before the list is read, so the new rows show them in this same
    // pass.
    fm->SyncNicknamesFromRoom();
    for (Ref<FriendRowUI>& r : _rows)
        if (FriendRowUI* row = r.get()) destroyImmediate(&row->gameObject());
    _rows.clear();
    // A copy of the list, so the loop does not depend on the manager's own storage.
    const std::vector<FriendEntry> teman = fm->GetFriends();
    // Set before the early return, so the "no friends" text appears for an empty list and goes
    // away as soon as there is a friend.
    tampil(txtEmpty.get(), teman.empty());
    if (teman.empty()) return;
    Transform* induk = contentParent.get();
    if (!induk || !rowTemplate) return;
    ChatBridge* b = ChatBridge::Instance.get();
    Ref<FriendListUI> self = this;
    for (size_t i = 0; i < teman.size(); ++i) {
        const FriendEntry& e = teman[i];
        GameObject* go = rowTemplate(*induk, int(i));
        FriendRowUI* row = go ? go->getComponent<FriendRowUI>() : nullptr;
        if (!row) {
            Log::error("[FriendListUI] template baris tanpa FriendRowUI");
            continue;
        }
        const FriendStatus* st = b ? b->GetStatus(e.photonUserId) : nullptr;
        // The live nickname comes first, then the saved one. If both are empty, nama falls back to
        // the code: for code "AB12CD" the row gets an empty nick, but the messages say "AB12CD".
        const std::string nick = st && !st->nickname.empty() ? st->nickname : e.nickname;
        const std::string nama = nick.empty() ? e.photonUserId : nick;
        const std::string kode = e.photonUserId;
        // The handlers capture the friend's code and name by value, not the row index or the
        // status pointer, since both may be out of date by the time of the tap.
        row->Setup(
            kode, nick, st,
            [self, kode, nama] {
                FriendListUI* u = self.get();
                if (!u) return;
                ChatBridge* cb = ChatBridge::Instance.get();
                // The status is looked up at the tap, so the join uses the room the friend is in
                // now and not the one known when the row was drawn.
                const FriendStatus* s = cb ? cb->GetStatus(kode) : nullptr;
                // A copy: the join may run while the table changes.
                std::optional<FriendStatus> salin;
                if (s) salin = *s;
                u->OnClickJoin(salin ? &*salin : nullptr, nama);
            },
            [self, kode, nama] {
                if (FriendListUI* u = self.get()) u->OnClickInvite(kode, nama);
            },
            [self, kode, nama] {
                if (FriendListUI* u = self.get()) u->OnClickRemove(kode, nama);
            });
        _rows.push_back(row);
    }
}

// Takes the code from the event and reads the rest from ChatBridge, so the row gets the full
// status. The first matching row is updated without rebuilding the list; a code with no row is
// ignored.
void FriendListUI::OnStatusChanged(const std::string& code, bool, const std::string&) {
    for (Ref<FriendRowUI>& r : _rows)
        if (FriendRowUI* row = r.get(); row && row->FriendCode() == code) {
            ChatBridge* b = ChatBridge::Instance.get();
            row->UpdateStatus(b ? b->GetStatus(code) : nullptr);
            return;
        }
}

void FriendListUI::OnChatConnected() { RefreshList(); }

// Each opening starts from a clean form, whatever the last attempt left behind.
void FriendListUI::OpenAddFriendPopup() {
    tampil(popupAddFriend.get(), true);
    if (InputField* f = inputCode.get()) f->setText("");
    if (InputField* f = inputNickname.get()) f->setText("");
    if (Text* t = txtAddFeedback.get()) t->setText("");
    // A successful add leaves the button disabled, so it has to be enabled again here.
    if (Button* b = btnSubmitAdd.get()) b->setInteractable(true);
    // Cancels a pending automatic close, which would otherwise shut a popup reopened within 0.8 s
    // of a successful add.
    tutupTambah_ = -1;
}

void FriendListUI::CloseAddFriendPopup() { tampil(popupAddFriend.get(), false); }

void FriendListUI::SetAddFeedback(const std::string& message, bool success) {
    if (Text* t = txtAddFeedback.get()) {
        t->setText(message);
        t->setColor(success ? kSukses : kGagal);
    }
}

void FriendListUI::SubmitAddFriend() {
    FriendManager* fm = FriendManager::Instance.get();
    if (!fm) return;
    // Trimmed and upper-cased before the check, so " ab12cd " becomes "AB12CD" and passes. A
    // missing field counts as empty text and is refused by the length check.
    const std::string kode =
        StringUtil::toUpperInvariant(StringUtil::trim(inputCode ? inputCode->text() : std::string()));
    const std::string nick = std::string(StringUtil::trim(inputNickname ? inputNickname->text() : std::string()));
    // size() counts bytes, which equals characters for plain letters and digits.
    if (kode.size() != 6) {
        SetAddFeedback("⚠️ Kode harus 6 karakter", false);
        return;
    }
    // Disabled before the add so that a second tap cannot send the same code again. Failure
    // enables it at once; success leaves it off until the popup is next opened.
    if (Button* b = btnSubmitAdd.get()) b->setInteractable(false);
    if (fm->AddFriendByCode(kode, nick)) {
        const std::string pesan = "✅ Berhasil tambah " + (nick.empty() ? kode : nick);
        SetAddFeedback(pesan, true);
        Log::info("[FriendListUI] " + pesan);
        if (InputField* f = inputCode.get()) f->setText("");
        if (InputField* f = inputNickname.get()) f->setText("");
        // Leaves the success message readable for 0.8 s before update() closes the popup.
        tutupTambah_ = sekarang() + 0.8;
    } else {
        // AddFriendByCode reports just true or false, so the message names the possible reasons
        // together.
        SetAddFeedback("⚠️ Gagal — kode sudah teman / diri sendiri / list penuh", false);
        if (Button* b = btnSubmitAdd.get()) b->setInteractable(true);
    }
}

// Accepts null for a friend with no known status and treats it like an empty room name: a message
// and no join.
void FriendListUI::OnClickJoin(const FriendStatus* s, const std::string& friendName) {
    if (!s || s->roomName.empty()) {
        SetJoinFeedback("⚠️ Teman lagi ga di room mana-mana");
        return;
    }
    const std::string nama = friendName.empty() ? s->nickname : friendName;
    Text* t = txtJoinFeedback.get();
    // A true result stops the join here. The feedback line is cleared so that an earlier message
    // does not linger under the version popup.
    if (ZupPopupVersi::CegahKalauBeda(s->versi, nama, t ? t->font() : nullptr)) {
        ClearJoinFeedback();
        return;
    }
    // Shown before the request, so a failure reported while it runs replaces this text and is not
    // overwritten by it.
    SetJoinFeedback("🚪 Nyusul ke room " + s->roomName + "...");
    Log::info("[FriendListUI] 🚪 Nyusul ke room " + s->roomName + "... (teman " + nama + ", app " + s->appId +
              ", map " + s->map + ")");
    // The app id and map go along with the room name, since the name alone does not tell which app
    // the room belongs to.
    RoomJoinRelay::RequestCrossServerJoin(s->appId, s->roomName, s->map);
}

// Called by the network client while this panel is registered as a listener. Three codes have
// their own explanation; any other shows the server's message, so an unknown failure is still
// visible.
void FriendListUI::onJoinRoomFailed(int code, const std::string& message) {
    std::string teks;
    switch (code) {
    case 32765: teks = "❌ Room penuh!"; break;
    case 32764: teks = "❌ Room sudah ditutup"; break;
    case 32758:
        teks = "❌ Room tidak ditemukan — mungkin host udah keluar,\natau versi game kalian beda (update di Play Store)";
        break;
    default: teks = "❌ Gagal join: " + message; break;
    }
    SetJoinFeedback(teks, joinFeedbackDuration);
    Log::warning("[FriendListUI] gagal join (" + std::to_string(code) + "): " + message);
}

// Needs a connected chat to send through and a joined room to invite into. The chat is checked
// first, so when both are missing the player sees the chat message.
void FriendListUI::OnClickInvite(const std::string& code, const std::string& name) {
    ChatBridge* b = ChatBridge::Instance.get();
    if (!b || !b->IsConnected()) {
        Log::warning("[FriendListUI] Chat belum nyambung — undangan batal");
        SetJoinFeedback("⚠️ Chat belum nyambung — coba lagi sebentar");
        return;
    }
    NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) {
        Log::warning("[FriendListUI] belum di room — undangan batal");
        SetJoinFeedback("⚠️ Lo harus di room dulu buat ngundang teman");
        return;
    }
    const NetRoom* r = k->room();
    // Starts from the default map and is replaced only when the room has a "Map" property holding
    // a string; a value of another type leaves the default.
    std::string map = ChatBridge::PETA_BAWAAN;
    if (auto it = r->customProperties.find("Map"); it != r->customProperties.end())
        if (const std::string* s = it->second.asString()) map = *s;
    // Sends this client's own app id with the room, which the friend needs in order to join the
    // same one.
    b->SendInvite(code, r->name, k->settings().appId, map);
    const std::string pesan = "📨 Undangan terkirim ke " + name + "!\nNunggu dia terima undangan...";
    Log::info("[FriendListUI] 📨 Undangan terkirim ke " + name + "! (room " + r->name + ")");
    SetJoinFeedback(pesan, 6);
}

void FriendListUI::OnClickRemove(const std::string& code, const std::string& name) {
    // The rows are not touched here: the list-changed event subscribed in start() leads to
    // RefreshList.
    if (FriendManager* fm = FriendManager::Instance.get()) fm->RemoveFriend(code);
    Log::info("[FriendListUI] hapus teman " + name + " (" + code + ")");
}

// A negative duration selects joinFeedbackDuration, zero keeps the text until something replaces
// it, and a positive one sets a deadline: 6 at time 100 clears it at 106. Without a text widget
// the message goes to the log.
void FriendListUI::SetJoinFeedback(const std::string& message, float duration) {
    if (duration < 0) duration = joinFeedbackDuration;
    Text* t = txtJoinFeedback.get();
    if (!t) {
        Log::warning("[FriendListUI] " + message);
        return;
    }
    t->setText(message);
    // Overwrites the previous deadline, so an older message's timer cannot cut the new one short.
    hapusJoin_ = duration > 0 ? sekarang() + duration : -1;
}

void FriendListUI::ClearJoinFeedback() {
    // Switches the timer off first, so update() does not clear again on every later frame.
    hapusJoin_ = -1;
    if (Text* t = txtJoinFeedback.get()) t->setText("");
}

}  // namespace zup::game

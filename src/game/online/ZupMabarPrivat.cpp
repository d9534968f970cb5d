// The online-play screen's private rooms: the chip that switches a password on
// for the next created room, and the popup that joins such a room by its name
// and password. Both are built from the screen's own buttons and fields.
#include "game/online/CreateAndJoin.h"
#include "game/online/KlienMabar.h"
#include "game/online/ZupMabarUI.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Color KuningPrivat() { return ZupTemaUI::Peringatan(ZupMabarUI::rgb(0xF5, 0xC5, 0x18)); }
Color MerahPrivat() { return ZupTemaUI::Merah(ZupMabarUI::rgb(0xFF, 0x7A, 0x7A)); }
Color KotakPopup() { return ZupTemaUI::Panel(ZupMabarUI::rgb(0x1B, 0x1E, 0x23)); }

RectTransform* rt(GameObject& go) { return go.getComponent<RectTransform>(); }

// Skips objects that are gone and calls setActive only on a real change, so showing an open popup
// again has no side effects.
void tampil(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}

}  // namespace

// Looks at direct children only and returns the first active image whose sprite name starts with
// "garis", or null if there is none. Renaming those sprites would make the chip and the popups
// lose their outline handling.
Image* ZupMabarUI::cariGaris(Transform& induk) {
    for (size_t i = 0; i < induk.childCount(); ++i) {
        GameObject& anak = induk.getChild(i)->gameObject();
        Image* img = anak.getComponent<Image>();
        if (img && anak.activeSelf() && img->sprite() && img->sprite()->name().starts_with("garis")) return img;
    }
    return nullptr;
}

// Clones a button of the screen, so the copy keeps its look, and gives it a new label and action.
// Returns the label's text, which may be null, and hands the button back through hasil when that
// is given.
Text* ZupMabarUI::salinTombol(Button* templat, Transform& induk, const std::string& nama, const std::string& label,
                              std::function<void()> aksi, Button** hasil) {
    GameObject* go = instantiate(templat->gameObject(), &induk);
    go->setName(nama);
    // A clone copies the template's active and interactable state, and the template may be
    // switched off at this moment.
    go->setActive(true);
    Button* b = go->getComponent<Button>();
    if (b) {
        b->setInteractable(true);
        // The clone also carries the template's click listeners; without this reset, the chip
        // would run the join-by-code action too.
        b->setOnClick({});
        b->onClick().addListener(std::move(aksi));
    }
    // Assigned even when it is null, so a caller that reuses one variable for several buttons
    // never styles the previous one by mistake.
    if (hasil) *hasil = b;
    // Removed at once rather than at the end of the frame, because the search below includes
    // inactive children and could pick up a text inside it.
    if (Transform* iklan = go->transform().find("Iklan")) destroyImmediate(&iklan->gameObject());
    Text* t = go->getComponentInChildren<Text>(true);
    if (t) {
        t->setText(label);
        // The template's maximum is capped at 40: 60 becomes 40, 32 stays 32, and an unset 0
        // becomes 40.
        const float maks = t->fontSizeMax() > 0 ? std::min(t->fontSizeMax(), 40.0f) : 40.0f;
        t->setAutoSize(true);
        t->setFontSizeMax(maks);
        t->setFontSizeMin(14);
    }
    return t;
}

// Pins a button to the popup's lower left or lower right corner. In the 860-wide boxes the pair
// spans 48 to 408 and 452 to 812.
void ZupMabarUI::bawah(Transform& tombol, bool kiri) {
    RectTransform* r = tombol.gameObject().getComponent<RectTransform>();
    if (!r) return;
    const Vector2 a = kiri ? Vector2(0, 0) : Vector2(1, 0);
    r->setAnchors(a, a);
    r->setPivot(a);
    r->setAnchoredPosition(Vector2(kiri ? 48.f : -48.f, 40));
    r->setSizeDelta(Vector2(360, 96));
}

// Returns the full-screen dim layer, which is what gets shown and hidden, and gives the box for
// the contents through kotak. The layer is left active; PasangPrivat hides it once it is filled.
GameObject* ZupMabarUI::popup(const std::string& nama, float lebar, float tinggi, GameObject** kotak) {
    RectTransform* layar = RectTransform::create(nama, &transform());
    // Taking the toast's sibling index pushes the toast one place later, so messages still draw
    // over an open popup.
    if (CanvasGroup* t = toast.get()) layar->transform().setSiblingIndex(t->transform().getSiblingIndex());
    layar->setAnchors(Vector2(0, 0), Vector2(1, 1));
    layar->setOffsetMin(Vector2(0, 0));
    layar->setOffsetMax(Vector2(0, 0));
    layar->gameObject().addComponent<Image>()->setColor(Color{0, 0, 0, 0.72f});
    RectTransform* k = RectTransform::create("Kotak", &layar->transform());
    // Hung from the top edge, so the 560 and the 680 high boxes both start 40 units below it and
    // grow downwards.
    k->setAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    k->setPivot(Vector2(0.5f, 1));
    k->setAnchoredPosition(Vector2(0, -40));
    k->setSizeDelta(Vector2(lebar, tinggi));
    Image* img = k->gameObject().addComponent<Image>();
    // The box borrows its sprite, colour and outline from the panel around the room name field. If
    // that panel has no image, a plain theme colour is used.
    Transform* indukNama = inputNama ? inputNama->transform().parent() : nullptr;
    const Image* asal = indukNama ? indukNama->gameObject().getComponent<Image>() : nullptr;
    if (asal) {
        img->setSprite(asal->sprite());
        img->setType(asal->type());
        img->setColor(asal->color());
        img->setPixelsPerUnitMultiplier(asal->pixelsPerUnitMultiplier());
    } else {
        img->setColor(KotakPopup());
    }
    if (indukNama)
        if (Image* garis = cariGaris(*indukNama)) {
            RectTransform* g = RectTransform::create("Garis", &k->transform());
            g->setAnchors(Vector2(0, 0), Vector2(1, 1));
            g->setOffsetMin(Vector2(0, 0));
            g->setOffsetMax(Vector2(0, 0));
            Image* gi = g->gameObject().addComponent<Image>();
            gi->setSprite(garis->sprite());
            gi->setType(garis->type());
            gi->setColor(garis->color());
            gi->setRaycastTarget(false);
        }
    *kotak = &k->gameObject();
    return &layar->gameObject();
}

// Places a text by its distance from the box's top. Offsets count upwards, hence the minus signs:
// 34 and 60 give a top of -34 and a bottom of -94. The side margins of 48 leave 764 units in an
// 860-wide box.
Text* ZupMabarUI::teksPopup(Transform& kotak, const std::string& isi, float ukuran, Color warna, float dariAtas,
                            float tinggi, bool judul) {
    RectTransform* r = RectTransform::create("Teks", &kotak);
    r->setAnchors(Vector2(0, 1), Vector2(1, 1));
    r->setPivot(Vector2(0.5f, 1));
    r->setOffsetMin(Vector2(48, -dariAtas - tinggi));
    r->setOffsetMax(Vector2(-48, -dariAtas));
    Text* t = r->gameObject().addComponent<Text>();
    // Titles prefer the style of judulDaftar and other texts that of ketBikin. Each falls back on
    // the other, and with neither the text keeps its default font.
    const Text* gaya = judul ? (judulDaftar ? judulDaftar.get() : ketBikin.get()) : (ketBikin ? ketBikin.get() : judulDaftar.get());
    if (gaya) {
        t->setFont(gaya->font());
        t->setFontStyle(gaya->fontStyle());
    }
    t->setText(isi);
    t->setColor(warna);
    t->setAlignment(TextAlignment::Center);
    t->setWordWrapping(true);
    t->setRaycastTarget(false);
    t->setAutoSize(true);
    t->setFontSizeMin(16);
    t->setFontSizeMax(ukuran);
    t->setFontSize(ukuran);
    if (judul) ZupTemaUI::GayaTeks(t, 0);
    else ZupTemaUI::GayaTeks(t, ZupTemaUI::PeranDariUkuran(ukuran));
    return t;
}

// Clones the room name field, so inputNama must exist; PasangPrivat checks that before calling.
// Returns null if the clone has no InputField, and the callers' later uses test for it.
InputField* ZupMabarUI::kolomPopup(Transform& kotak, const std::string& nama, const std::string& placeholder,
                                   float dariAtas, int batas) {
    GameObject* go = instantiate(inputNama->gameObject(), &kotak);
    go->setName(nama);
    go->setActive(true);
    if (RectTransform* r = rt(*go)) {
        r->setAnchors(Vector2(0, 1), Vector2(1, 1));
        r->setPivot(Vector2(0.5f, 1));
        r->setOffsetMin(Vector2(48, -dariAtas - 88));
        r->setOffsetMax(Vector2(-48, -dariAtas));
    }
    InputField* f = go->getComponent<InputField>();
    if (!f) return nullptr;
    // The copied listeners belong to the room name field. Left in place, typing or submitting in
    // the popup would trigger them.
    f->onValueChanged() = {};
    f->onEndEdit() = {};
    f->onSubmit() = {};
    f->setTextWithoutNotify("");
    f->setCharacterLimit(batas);
    f->setContentType(ContentType::Standard);
    f->setLineType(LineType::SingleLine);
    if (Text* t = f->textComponent()) t->setRichText(false);
    if (auto* p = dynamic_cast<Text*>(f->placeholder())) p->setText(placeholder);
    f->setLetterCase(LetterCase::Upper);
    return f;
}

// Builds the chip, the code row's button and both popups once from the screen's own widgets. If a
// template is missing it returns before building anything; the other methods here test their
// references, so they cope with the pieces being absent.
void ZupMabarUI::PasangPrivat() {
    if (!inputNama || !inputKode || !btnMasukKode || !btnBikin) return;
    Ref<ZupMabarUI> self = this;
    // Wraps a member function in a click handler that checks the screen still exists before
    // calling it.
    auto aksi = [self](void (ZupMabarUI::*f)()) {
        return [self, f] {
            if (ZupMabarUI* u = self.get()) (u->*f)();
        };
    };
    Transform* indukNama = inputNama->transform().parent();
    Transform* indukKode = inputKode->transform().parent();
    if (!indukNama || !indukKode) return;

    Button* chip = nullptr;
    // The label stays empty here because IsiPrivat, called at the end, sets its text and colour
    // from the current state.
    _chipTeks = salinTombol(btnMasukKode.get(), *indukNama, "ChipPrivat", "", aksi(&ZupMabarUI::BukaBikinPrivat), &chip);
    _chipPrivat = chip;
    if (chip) {
        GameObject& go = chip->gameObject();
        LayoutElement* le = go.getComponent<LayoutElement>();
        if (!le) le = go.addComponent<LayoutElement>();
        // The chip is placed by hand in the panel's top right corner, so a layout group on the
        // parent must not move or count it.
        le->setIgnoreLayout(true);
        if (RectTransform* r = rt(go)) {
            r->setAnchors(Vector2(1, 1), Vector2(1, 1));
            r->setPivot(Vector2(1, 1));
            r->setAnchoredPosition(Vector2(-32, -86));
            r->setSizeDelta(Vector2(290, 54));
        }
        if (Text* t = _chipTeks.get()) {
            t->setAutoSize(true);
            t->setFontSizeMin(14);
            // Lowers the cap of 40 set by salinTombol, as the chip is only 54 units high.
            t->setFontSizeMax(28);
        }
        _chipGaris = cariGaris(go.transform());
        // Kept so that IsiPrivat can bring the outline back to its own colour when private mode is
        // switched off.
        if (Image* g = _chipGaris.get()) _chipGarisAwal = g->color();
    }

    Button* masuk = nullptr;
    salinTombol(btnMasukKode.get(), *indukKode, "MasukPrivat", ZupBahasa::T("ROOM PRIVAT"),
                aksi(&ZupMabarUI::BukaMasukPrivat), &masuk);
    if (masuk) {
        LayoutElement* le = masuk->gameObject().getComponent<LayoutElement>();
        if (!le) le = masuk->gameObject().addComponent<LayoutElement>();
        // Equal minimum and preferred widths with no flexible share hold the button at 250 units
        // in the code row.
        le->setPreferredWidth(250);
        le->setMinWidth(250);
        le->setFlexibleWidth(0);
    }
    startRoutine(rapikanBarisKode());

    GameObject* kotak = nullptr;
    GameObject* pb = popup("PopupPrivatBikin", 860, 560, &kotak);
    Transform& kb = kotak->transform();
    teksPopup(kb, ZupBahasa::T("ROOM PRIVAT"), 46, warnaTeks, 34, 60, true);
    teksPopup(kb, ZupBahasa::T("Room privat ga muncul di daftar room.\nTemen kamu masuk pake nama room + password."), 28,
              warnaRedup, 100, 84, false);
    teksPopup(kb, ZupBahasa::T("Password (4 sampe 12 huruf / angka)"), 26, warnaRedup, 196, 40, false)
        ->setHorizontalAlignment(HorizontalAlignment::Left);
    _inPwBikin = kolomPopup(kb, "InputPw", ZupBahasa::T("Contoh: 1234"), 240, 12);
    // Passwords never show in the clear.
    if (InputField* f = _inPwBikin.get()) f->setContentType(ContentType::Password);
    _galatBikin = teksPopup(kb, "", 26, MerahPrivat(), 336, 40, false);
    Button* b = nullptr;
    // This button also switches private mode off, not just the popup; BukaBikinPrivat picks the
    // label that tells the player which of the two it means.
    _batalBikinTeks = salinTombol(btnMasukKode.get(), kb, "Batal", ZupBahasa::T("BATAL"), aksi(&ZupMabarUI::MatiinPrivat), &b);
    if (b) bawah(b->transform(), true);
    salinTombol(btnBikin.get(), kb, "Simpan", ZupBahasa::T("SIMPAN"), aksi(&ZupMabarUI::SimpanPrivat), &b);
    if (b) bawah(b->transform(), false);
    _popBikin = pb;

    // Reuses kotak for the second box. kb is bound to the first box's transform itself, so it is
    // not affected.
    GameObject* pm = popup("PopupPrivatMasuk", 860, 680, &kotak);
    Transform& km = kotak->transform();
    teksPopup(km, ZupBahasa::T("MASUK ROOM PRIVAT"), 46, warnaTeks, 34, 60, true);
    teksPopup(km, ZupBahasa::T("Minta nama room + password ke temen yang bikin room."), 28, warnaRedup, 100, 44, false);
    teksPopup(km, ZupBahasa::T("Nama room"), 26, warnaRedup, 158, 40, false)->setHorizontalAlignment(HorizontalAlignment::Left);
    _inNamaMasuk = kolomPopup(km, "InputNama", ZupBahasa::T("Ketik nama room..."), 200, 20);
    teksPopup(km, ZupBahasa::T("Password"), 26, warnaRedup, 300, 40, false)->setHorizontalAlignment(HorizontalAlignment::Left);
    _inPwMasuk = kolomPopup(km, "InputPw", ZupBahasa::T("Ketik password..."), 342, 12);
    if (InputField* f = _inPwMasuk.get()) f->setContentType(ContentType::Password);
    _galatMasuk = teksPopup(km, "", 26, MerahPrivat(), 440, 70, false);
    Ref<GameObject> popMasuk = pm;
    // Cancelling a join has no stored state to undo, so it only hides the layer. The handler holds
    // its own Ref to the popup and does not need the screen.
    salinTombol(btnMasukKode.get(), km, "Batal", ZupBahasa::T("BATAL"), [popMasuk] { tampil(popMasuk, false); }, &b);
    if (b) bawah(b->transform(), true);
    salinTombol(btnBikin.get(), km, "Masuk", ZupBahasa::T("MASUK"), aksi(&ZupMabarUI::MasukPrivat), &b);
    if (b) bawah(b->transform(), false);
    _popMasuk = pm;

    // Hidden only after all their contents are in place; then IsiPrivat brings the chip in line
    // with a password that may already be set.
    pb->setActive(false);
    pm->setActive(false);
    IsiPrivat();
}

// Makes room for the added button in the code row by hiding the row's leading text when the row is
// narrow.
Routine ZupMabarUI::rapikanBarisKode() {
    // The row's size is only meaningful once layout has run with the new button in it. The field
    // is looked up again afterwards because the screen may have changed meanwhile.
    co_await nextFrame();
    co_await nextFrame();
    Transform* induk = inputKode ? inputKode->transform().parent() : nullptr;
    RectTransform* r = induk ? induk->gameObject().getComponent<RectTransform>() : nullptr;
    // A width of 10 or less counts as not laid out yet, and from 1000 up there is space for
    // everything: a row of 900 loses its leading text, one of 1200 keeps it.
    if (!r || r->size().x <= 10 || r->size().x >= 1000 || induk->childCount() == 0) co_return;
    GameObject& pertama = induk->getChild(0)->gameObject();
    if (pertama.getComponent<Text>()) pertama.setActive(false);
}

// A non-empty PasswordBikin is the only sign that private mode is on; there is no separate flag to
// keep in step. Call this after every change to it.
void ZupMabarUI::IsiPrivat() {
    const bool on = !ZupRoomPrivat::PasswordBikin.empty();
    if (Text* t = _chipTeks.get()) {
        t->setText(ZupBahasa::T(on ? "PRIVAT: NYALA" : "PRIVAT: MATI"));
        t->setColor(on ? KuningPrivat() : warnaRedup);
    }
    if (Image* g = _chipGaris.get()) g->setColor(on ? KuningPrivat() : _chipGarisAwal);
}

void ZupMabarUI::BukaBikinPrivat() {
    // Shows the stored password, masked, so it can be edited; with none stored this also clears
    // what was typed in an abandoned attempt.
    if (InputField* f = _inPwBikin.get()) f->setTextWithoutNotify(ZupRoomPrivat::PasswordBikin);
    Isi(_galatBikin.get(), "");
    Isi(_batalBikinTeks.get(), ZupBahasa::T(ZupRoomPrivat::PasswordBikin.empty() ? "BATAL" : "MATIIN PRIVAT"));
    tampil(_popBikin, true);
}

// Serves both labels of the left button. With no password stored the clear changes nothing and
// this is a plain cancel; otherwise the next room is created as a public one.
void ZupMabarUI::MatiinPrivat() {
    ZupRoomPrivat::PasswordBikin.clear();
    tampil(_popBikin, false);
    IsiPrivat();
}

void ZupMabarUI::SimpanPrivat() {
    const std::string pw = ZupRoomPrivat::RapiPw(_inPwBikin ? _inPwBikin->text() : std::string());
    // Measured after RapiPw, so the rule applies to the text that is stored. The length counts
    // UTF-16 units rather than bytes: an accented letter of two UTF-8 bytes counts as one. A
    // refusal keeps the popup open and the earlier password in force.
    if (Utf16::length(pw) < 4) {
        Isi(_galatBikin.get(), ZupBahasa::T("Password minimal 4 huruf / angka."));
        return;
    }
    ZupRoomPrivat::PasswordBikin = pw;
    tampil(_popBikin, false);
    IsiPrivat();
    // The password stays off the screen and the log: stars of its length.
    std::string bintang;
    for (size_t i = 0; i < Utf16::length(pw); ++i) bintang += "*";
    Toast(ZupBahasa::F("Privat nyala. Password: {0}. Sekarang isi nama room terus pencet BIKIN ROOM.", bintang), 6);
}

// Clears only the error line; the name and password from the last try stay in their fields for
// correction.
void ZupMabarUI::BukaMasukPrivat() {
    Isi(_galatMasuk.get(), "");
    tampil(_popMasuk, true);
}

// Checks the input in order and stops at the first problem, leaving the popup open with that
// message. Only when all checks pass does it record the attempt and join.
void ZupMabarUI::MasukPrivat() {
    CreateAndJoin* c = cj.get();
    if (!c) return;
    auto galat = [this](const char* pesan) { Isi(_galatMasuk.get(), ZupBahasa::T(pesan)); };
    const std::string nama = ZupRoomPrivat::RapiNama(_inNamaMasuk ? _inNamaMasuk->text() : std::string());
    const std::string pw = ZupRoomPrivat::RapiPw(_inPwMasuk ? _inPwMasuk->text() : std::string());
    if (nama.empty()) return galat("Isi nama room dulu ya.");
    if (Utf16::length(pw) < 4) return galat("Password minimal 4 huruf / angka.");
    if (!KlienMabar::klien().isConnectedAndReady()) return galat("Belum nyambung ke server.");
    // The network name is made from both the name and the password, so a wrong password leads to
    // another name. That is why GagalPrivat blames either one when the room does not exist.
    const std::string jaringan = ZupRoomPrivat::NamaJaringan(nama, pw);
    // The block is looked up by network name, so this test has to follow its derivation.
    if (ZupKickPemain::MasihDiblokir(jaringan)) return galat("Kamu baru di-kick dari room ini. Coba lagi nanti ya.");
    ZupRoomPrivat::Ingat(jaringan, pw);
    // All of this state is set before the join call, so that a failure reported afterwards finds
    // _cobaPrivat set and comes back to this popup.
    _cobaPrivat = true;
    _alasan = Alasan::MasukRoom;
    _tahanProses = sekarang() + 2;
    tampil(_popMasuk, false);
    c->JoinRoomInList(jaringan);
}

// Handles a failed join only if it began in MasukPrivat. The flag is cleared first, so one attempt
// is reported once and later failures of other joins do not open this popup.
void ZupMabarUI::GagalPrivat(int code) {
    if (!_cobaPrivat) return;
    _cobaPrivat = false;
    if (!_popMasuk) return;
    const char* pesan = code == int(NetErrorCode::GameDoesNotExist)
                            ? "Nama room atau password salah.\nCek lagi ya, atau room-nya udah bubar.\nPastikan versi "
                              "game kalian sama (update di Play Store)."
                        : code == int(NetErrorCode::GameFull) ? "Room-nya udah penuh."
                                                               : "Gagal masuk room. Coba lagi ya.";
    Isi(_galatMasuk.get(), ZupBahasa::T(pesan));
    // Logs the error code alone and leaves the room name and password out.
    Log::info("[ZupMabarUI] gagal masuk room privat (" + std::to_string(code) + ")");
    tampil(_popMasuk, true);
}

// Hides both popups without touching PasswordBikin, so private mode stays as it was, unlike with
// MatiinPrivat.
void ZupMabarUI::TutupPopupPrivat() {
    tampil(_popBikin, false);
    tampil(_popMasuk, false);
}

}  // namespace zup::game

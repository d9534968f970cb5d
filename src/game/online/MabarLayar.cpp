// The launcher's online-play screen as built in code: the old room flow's
// fields (hidden), the nickname popups, the three layers with their row
// templates, the tabs, the create panel, the progress layer and the toast.
#include "game/online/MabarLayar.h"

#include "game/online/CreateAndJoin.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/online/ZupMabarUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBarisMabar.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using V = Vector2;
const Color kLatar{0.05f, 0.07f, 0.1f, 1};
const Color kPanel{0.1f, 0.12f, 0.16f, 0.96f};
const Color kKartu{0.17f, 0.19f, 0.24f, 1};
const Color kKolom{0.07f, 0.08f, 0.11f, 1};
const Color kPutih{1, 1, 1, 1};

// These are functions rather than constants like the ones above, so ZupTemaUI is asked each time a
// control is built and not during static initialisation.
Color aksen() { return ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1}); }
Color sukses() { return ZupTemaUI::SuksesTeksPutih(Color{0.18f, 0.62f, 0.32f, 1}); }
Color merah() { return ZupTemaUI::MerahTeksPutih(Color{0.55f, 0.2f, 0.2f, 1}); }
Color kuning() { return ZupTemaUI::Peringatan(Color{0.96f, 0.77f, 0.09f, 1}); }

// The given size is an upper limit: text shrinks to fit its box, down to 14. A label asked for at
// 52 may end up anywhere from 14 to 52, so callers should not pass less than 14. The colour goes
// through ZupTemaUI::Teks here, so callers hand in the plain one.
Text* label(Transform& induk, const std::string& nama, V a, V b, const std::string& isi, float ukuran, Color warna,
            TextAlignment rata = TextAlignment::Center) {
    Text* t = ui::teks(induk, nama, a, b, isi, ukuran, ZupTemaUI::Teks(warna));
    t->setAlignment(rata);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuran);
    return t;
}

// The background image carries the InputField, and the typed text and the placeholder share one
// rectangle inside it, with a 4% margin at each side. Both must be handed to the field, since it
// has no other link to its two child texts. The returned pointer is the field, and its object is
// the background, which is why layout settings can be added to it directly.
InputField* kolom(Transform& induk, const std::string& nama, V a, V b, const std::string& placeholder, int batas) {
    Image* bg = ui::gambar(induk, nama, a, b, ZupTemaUI::Latar(kKolom));
    Text* isi = label(bg->transform(), "Teks", V(0.04f, 0), V(0.96f, 1), "", 34, kPutih, TextAlignment::Left);
    Text* ph = label(bg->transform(), "Placeholder", V(0.04f, 0), V(0.96f, 1), placeholder, 30,
                     ZupTemaUI::Redup(Color{0.55f, 0.58f, 0.64f, 1}), TextAlignment::Left);
    auto* f = bg->gameObject().addComponent<InputField>();
    f->setTextComponent(isi);
    f->setPlaceholder(ph);
    f->setCharacterLimit(batas);
    return f;
}

// Without klik the button is only built; its listener must then be added through the ref the
// caller stores. The label is looked up among the children because ui::tombol returns only the
// button, and it gets the same 14 to 36 range whatever the button's size.
Button* tombol(Transform& induk, const std::string& nama, V a, V b, const std::string& teks, Color warna,
               std::function<void()> klik = {}) {
    Button* t = ui::tombol(induk, nama, a, b, teks, warna, std::move(klik));
    if (Text* l = t->gameObject().getComponentInChildren<Text>()) {
        l->setAutoSize(true);
        l->setFontSizeMin(14);
        l->setFontSizeMax(36);
    }
    return t;
}

// A button on the card colour: light text.
Button* tombolKartu(Transform& induk, const std::string& nama, V a, V b, const std::string& teks) {
    Button* t = tombol(induk, nama, a, b, teks, ZupTemaUI::Kartu(kKartu));
    // The colour is set after tombol() has made the label, replacing whatever it was given there.
    if (Text* l = t->gameObject().getComponentInChildren<Text>()) l->setColor(ZupTemaUI::Teks(kPutih));
    return t;
}

// Binds a method without parameters to a click through a Ref, so a press that comes after the
// object is gone does nothing instead of calling into it.
template <class T>
std::function<void()> panggil(Ref<T> r, void (T::*f)()) {
    return [r, f] {
        if (T* o = r.get()) (o->*f)();
    };
}

// The old flow's panel: fields the new screen fills, texts it watches.
void panelLama(Transform& akar, CreateAndJoin& cj, std::vector<Ref<GameObject>>& umpet) {
    Image* p = ui::gambar(akar, "PanelLamaCJ", V(0.32f, 0.14f), V(0.98f, 0.84f), kPanel);
    Transform& t = p->transform();
    // The character limits match the new screen's own fields, 20 for a room name and 5 for a code,
    // so text copied from there fits. Change them in both places. The player count allows two
    // characters, so 99 at most.
    cj.input_Create = kolom(t, "InputCreate", V(0.02f, 0.8f), V(0.48f, 0.9f), "", 20);
    cj.inputMaxRoom = kolom(t, "InputMaxRoom", V(0.52f, 0.8f), V(0.98f, 0.9f), "", 2);
    cj.input_Join = kolom(t, "InputJoin", V(0.02f, 0.65f), V(0.48f, 0.75f), "", 40);
    cj.input_PrivateRoomCode = kolom(t, "InputKodeDibuat", V(0.52f, 0.65f), V(0.98f, 0.75f), "", 5);
    cj.input_JoinPrivateRoomCode = kolom(t, "InputKodeJoin", V(0.02f, 0.5f), V(0.48f, 0.6f), "", 5);
    cj.feedbackText = label(t, "Koneksi", V(0.02f, 0.38f), V(0.98f, 0.46f), "", 26, kPutih);
    cj.feedbackText2 = label(t, "Feedback", V(0.02f, 0.28f), V(0.98f, 0.36f), "", 26, kPutih);
    cj.adsProgressText = label(t, "ProgresIklan", V(0.02f, 0.18f), V(0.98f, 0.26f), "", 26, kPutih);
    cj.NicknameUser = label(t, "NicknameUser", V(0.02f, 0.08f), V(0.98f, 0.16f), "", 26, kPutih);
    Ref<CreateAndJoin> r = &cj;
    cj.createButton = tombol(t, "BtnCreate", V(0.02f, 0.9f), V(0.3f, 0.99f), "CREATE", aksen(),
                             panggil(r, &CreateAndJoin::CreateRoom));
    cj.joinButton = tombol(t, "BtnJoin", V(0.35f, 0.9f), V(0.65f, 0.99f), "JOIN", aksen(),
                           panggil(r, &CreateAndJoin::JoinRoom));
    cj.joinPrivateRoomButton = tombol(t, "BtnJoinKode", V(0.7f, 0.9f), V(0.98f, 0.99f), "JOIN KODE", aksen());
    cj.createPrivateRoomButton = tombol(t, "BtnCreateKode", V(0.52f, 0.5f), V(0.98f, 0.6f), "CREATE KODE", aksen(),
                                        panggil(r, &CreateAndJoin::CreatePrivateRoom));
    cj.refreshButton = tombol(t, "BtnRefresh", V(0.02f, 0.0f), V(0.3f, 0.07f), "REFRESH", aksen());
    // Empty boxes of one hundredth of the panel per side: they draw nothing and only give these
    // two CreateAndJoin fields an object to refer to.
    cj.panelPilihMap = &ui::kotak(t, "PanelPilihMap", V(0, 0), V(0.01f, 0.01f))->gameObject();
    cj.panelServer = &ui::kotak(t, "PanelServer", V(0, 0), V(0.01f, 0.01f))->gameObject();
    // Everything above hangs under this one panel, so a single entry is enough to hide the whole
    // old flow. The list belongs to the caller, which passes it on as lamaUmpet.
    umpet.push_back(&p->gameObject());
}

// Returns the canvas object, so switching it off hides the dimmed background along with the box.
// The field comes back through the reference parameter, and the buttons are left to the caller
// because the two popups differ there.
GameObject* popupNick(const std::string& nama, const std::string& judul, Ref<InputField>& input) {
    Canvas* c = ui::kanvas(nama, 45);
    Image* dim = ui::gambar(c->transform(), "Panel", V(0, 0), V(1, 1), Color{0, 0, 0, 0.75f});
    ui::gambar(dim->transform(), "Kotak", V(0.3f, 0.3f), V(0.7f, 0.7f), ZupTemaUI::Panel(kPanel));
    label(dim->transform(), "Judul", V(0.32f, 0.6f), V(0.68f, 0.68f), judul, 44, kPutih);
    input = kolom(dim->transform(), "InputNick", V(0.34f, 0.48f), V(0.66f, 0.58f), "", 0);
    return &c->gameObject();
}

// The first popup has only a save button, so it offers no way out without saving. The rename popup
// adds a close button to its left. Each has its own input field, and its save button calls the
// method that goes with that field.
void popupNama(CreateAndJoin& cj) {
    Ref<CreateAndJoin> r = &cj;
    cj.PopupNickname = popupNick("PopupNickname", "PILIH NICKNAME", cj.input_NickName);
    // The result of find() is dereferenced unchecked, so this name must stay equal to the one
    // popupNick() gives its dimmed background. The same holds for the second popup below.
    Transform& p1 = *cj.PopupNickname->transform().find("Panel");
    cj.saveNickNameButton =
        tombol(p1, "BtnSimpan", V(0.4f, 0.34f), V(0.6f, 0.43f), "SIMPAN", sukses(), panggil(r, &CreateAndJoin::SaveNickName));
    cj.notificationPanel = popupNick("PanelGantiNama", "GANTI NICKNAME", cj.input_NickName2);
    Transform& p2 = *cj.notificationPanel->transform().find("Panel");
    cj.cname = tombol(p2, "BtnSimpan", V(0.51f, 0.34f), V(0.66f, 0.43f), "SIMPAN", sukses(),
                      panggil(r, &CreateAndJoin::GantiSaveNickName));
    tombol(p2, "BtnTutup", V(0.34f, 0.34f), V(0.49f, 0.43f), "TUTUP", merah(), panggil(r, &CreateAndJoin::HideNotificationPanel));
}

// Server and room rows share ZupBarisMabar, but each template fills only part of it. Both set
// tombol, nama and info; grup, label, isiBar, warnaBar and tanda are set only here, and tandaBg
// and tandaTeks only for rooms. Code that handles either kind of row must allow for the unset
// ones.
GameObject* templatServer(Transform& induk) {
    Image* bg = ui::gambar(induk, "BarisServer", V(0, 0), V(1, 1), ZupTemaUI::Kartu(kKartu));
    GameObject& go = bg->gameObject();
    // The anchors stretch the row over its parent, so inside a vertical list its height has to
    // come from this layout element instead.
    go.addComponent<LayoutElement>()->setPreferredHeight(120);
    auto* b = go.addComponent<ZupBarisMabar>();
    auto* t = go.addComponent<Button>();
    // The button sits on the background's own object, which makes the whole row the click area and
    // the background the graphic that shows the press.
    t->setTargetGraphic(bg);
    b->tombol = t;
    b->grup = go.addComponent<CanvasGroup>();
    b->nama = label(bg->transform(), "Nama", V(0.04f, 0.42f), V(0.3f, 0.95f), "", 40, kPutih, TextAlignment::Left);
    // The server's measured population, as its indicator writes it.
    b->info = label(bg->transform(), "Info", V(0.31f, 0.42f), V(0.72f, 0.95f), "", 28, kPutih);
    b->info->setRichText(true);
    b->label = label(bg->transform(), "Keadaan", V(0.73f, 0.42f), V(0.96f, 0.95f), "", 32, kPutih, TextAlignment::Right);
    Image* bar = ui::gambar(bg->transform(), "Bar", V(0.04f, 0.14f), V(0.96f, 0.3f), ZupTemaUI::Latar(kKolom));
    // Both horizontal anchors are 0, so the bar starts empty. Its width follows the right anchor:
    // moved to 0.4, the fill covers 40% of the bar. That is why the RectTransform is kept as well
    // as the image, which carries the colour.
    Image* isi = ui::gambar(bar->transform(), "Isi", V(0, 0), V(0, 1), kPutih);
    b->isiBar = isi->gameObject().getComponent<RectTransform>();
    b->warnaBar = isi;
    b->tanda = &ui::gambar(bg->transform(), "Terpilih", V(0, 0), V(0.012f, 1), kuning())->gameObject();
    return &go;
}

GameObject* templatRoom(Transform& induk) {
    Image* bg = ui::gambar(induk, "BarisRoom", V(0, 0), V(1, 1), ZupTemaUI::Kartu(kKartu));
    GameObject& go = bg->gameObject();
    go.addComponent<LayoutElement>()->setPreferredHeight(92);
    auto* b = go.addComponent<ZupBarisMabar>();
    auto* t = go.addComponent<Button>();
    t->setTargetGraphic(bg);
    b->tombol = t;
    b->nama = label(bg->transform(), "Nama", V(0.03f, 0.1f), V(0.5f, 0.9f), "", 36, kPutih, TextAlignment::Left);
    b->info = label(bg->transform(), "Info", V(0.5f, 0.1f), V(0.76f, 0.9f), "", 30, kPutih);
    // The tag is a background with its own text, stored separately so that colour and wording can
    // change from room to room.
    Image* tag = ui::gambar(bg->transform(), "Tag", V(0.78f, 0.2f), V(0.97f, 0.8f), kKolom);
    b->tandaBg = tag;
    b->tandaTeks = label(tag->transform(), "Teks", V(0, 0), V(1, 1), "", 28, kPutih);
    return &go;
}

// Splits the layer into a list panel from 0 to 0.6 and a create panel from 0.62 to 1, below a
// strip of tabs and buttons that starts at 0.92. It reads its text and marker colours from the
// ZupMabarUI component, so that must exist before this runs.
void layarRoom(ZupMabarUI& u, Transform& akar) {
    const Color teks = u.warnaTeks, redup = u.warnaRedup;
    RectTransform* lr = ui::kotak(akar, "LayarRoom", V(0.01f, 0.03f), V(0.99f, 0.88f));
    u.layarRoom = &lr->gameObject();
    Transform& r = lr->transform();
    u.judulRoom = label(r, "JudulServer", V(0.0f, 0.92f), V(0.3f, 1), "", 40, teks, TextAlignment::Left);
    const char* tabs[3] = {"ZUP", "BANDUNG", "SIRKUIT"};
    for (int i = 0; i < 3; ++i) {
        // The tabs start at 0.31, 0.41 and 0.51 and are 0.09 wide, which leaves gaps of 0.01. The
        // last one ends at 0.6, just short of BtnTemen at 0.62, so a fourth tab would need a new
        // division.
        const float x = 0.31f + 0.1f * float(i);
        Button* b = tombolKartu(r, std::string("Tab_") + tabs[i], V(x, 0.92f), V(x + 0.09f, 1), tabs[i]);
        Image* aktif = ui::gambar(b->transform(), "Aktif", V(0.05f, 0), V(0.95f, 0.08f), kuning());
        // The three lists run in parallel: index i gives the button, the marker and the label of
        // the same tab, in the order of the names above. Add to all three or to none.
        u.tabMap.push_back(b);
        u.tabMapAktif.push_back(&aktif->gameObject());
        u.tabMapLabel.push_back(b->gameObject().getComponentInChildren<Text>());
    }
    u.btnTemen = tombol(r, "BtnTemen", V(0.62f, 0.92f), V(0.78f, 1), "TEMEN", aksen());
    u.btnGantiServer = tombol(r, "BtnGantiServer", V(0.8f, 0.92f), V(1, 1), "GANTI SERVER", merah());

    Image* daftar = ui::gambar(r, "PanelDaftar", V(0, 0), V(0.6f, 0.9f), ZupTemaUI::Panel(kPanel));
    Transform& d = daftar->transform();
    u.judulDaftar = label(d, "JudulDaftar", V(0.03f, 0.9f), V(0.7f, 0.99f), "", 34, teks, TextAlignment::Left);
    u.btnSegarkan = tombol(d, "BtnSegarkan", V(0.72f, 0.905f), V(0.97f, 0.985f), "SEGARKAN", aksen());
    RectTransform* isiRoom = ui::kotak(d, "IsiRoom", V(0.03f, 0.16f), V(0.97f, 0.88f));
    ui::daftarVertikal(isiRoom->gameObject(), 10);
    u.isiRoom = &isiRoom->transform();
    // The template is placed beside isiRoom and not in it, so the list's layout does not count it
    // as a row, and emptying the list leaves it in place.
    u.barisRoom = templatRoom(d);
    // This message and the loading one below occupy the same rectangle, so they are legible only
    // when shown one at a time.
    u.roomKosong =
        &label(d, "RoomKosong", V(0.1f, 0.45f), V(0.9f, 0.6f), "Belum ada room di map ini. Bikin aja!", 32, redup)->gameObject();
    u.roomMuat = &label(d, "RoomMuat", V(0.1f, 0.45f), V(0.9f, 0.6f), "Lagi muat daftar room...", 32, redup)->gameObject();
    RectTransform* kode = ui::kotak(d, "BarisKode", V(0.03f, 0.02f), V(0.97f, 0.13f));
    // The layout sets the widths, so the full-size anchors of the three children have no effect.
    // The label asks for 100 and the button for 200, and the field, the only flexible one, takes
    // the rest: in a row 1000 wide, minus two gaps of 12, that is 676.
    auto* h = kode->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(12);
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(true);
    label(kode->transform(), "Label", V(0, 0), V(1, 1), "KODE", 30, redup)
        ->gameObject().addComponent<LayoutElement>()->setPreferredWidth(100);
    u.inputKode = kolom(kode->transform(), "InputKode", V(0, 0), V(1, 1), "Kode room", 5);
    u.inputKode->gameObject().addComponent<LayoutElement>()->setFlexibleWidth(1);
    u.btnMasukKode = tombol(kode->transform(), "BtnMasukKode", V(0, 0), V(1, 1), "MASUK", aksen());
    u.btnMasukKode->gameObject().addComponent<LayoutElement>()->setPreferredWidth(200);

    Image* bikin = ui::gambar(r, "PanelBikin", V(0.62f, 0), V(1, 0.9f), ZupTemaUI::Panel(kPanel));
    Transform& p = bikin->transform();
    label(p, "Judul", V(0.05f, 0.9f), V(0.95f, 0.99f), "BIKIN ROOM", 38, teks, TextAlignment::Left);
    Image* barisNama = ui::gambar(p, "BarisNama", V(0.05f, 0.6f), V(0.95f, 0.88f), ZupTemaUI::Kartu(kKartu));
    label(barisNama->transform(), "Label", V(0.04f, 0.68f), V(0.45f, 0.96f), "Nama room", 26, redup, TextAlignment::Left);
    u.inputNama = kolom(barisNama->transform(), "InputNama", V(0.04f, 0.06f), V(0.96f, 0.36f), "Contoh: JALANAN", 20);
    label(p, "LabelJumlah", V(0.05f, 0.5f), V(0.5f, 0.58f), "Maks pemain", 28, redup, TextAlignment::Left);
    u.btnKurang = tombolKartu(p, "BtnKurang", V(0.52f, 0.49f), V(0.64f, 0.59f), "-");
    // The 10 is merely the first text shown; no count is stored here, so it has to agree with the
    // number the screen starts from.
    u.teksJumlah = label(p, "Jumlah", V(0.65f, 0.49f), V(0.81f, 0.59f), "10", 40, teks);
    u.btnTambah = tombolKartu(p, "BtnTambah", V(0.82f, 0.49f), V(0.95f, 0.59f), "+");
    u.btnSantai = tombolKartu(p, "BtnSantai", V(0.05f, 0.35f), V(0.49f, 0.46f), "SANTAI");
    // This marker and the one for RUSUH are strips along the lower 8% of their buttons, like those
    // of the tabs. Both are created visible, so one has to be switched off to show a choice.
    u.santaiAktif = &ui::gambar(u.btnSantai->transform(), "Aktif", V(0.05f, 0), V(0.95f, 0.08f), u.warnaSantai)->gameObject();
    u.btnRusuh = tombolKartu(p, "BtnRusuh", V(0.51f, 0.35f), V(0.95f, 0.46f), "RUSUH");
    u.rusuhAktif = &ui::gambar(u.btnRusuh->transform(), "Aktif", V(0.05f, 0), V(0.95f, 0.08f), u.warnaRusuh)->gameObject();
    u.btnBikin = tombol(p, "BtnBikin", V(0.05f, 0.14f), V(0.95f, 0.3f), "BIKIN ROOM", sukses());
    // A child of the create button, so it disappears with it, while ikonIklan allows the badge
    // alone to be switched.
    Image* iklan = ui::gambar(u.btnBikin->transform(), "Iklan", V(0.82f, 0.55f), V(0.98f, 0.95f), kuning());
    label(iklan->transform(), "Teks", V(0, 0), V(1, 1), "IKLAN", 18, Color{0.1f, 0.1f, 0.1f, 1});
    u.ikonIklan = &iklan->gameObject();
    u.ketBikin = label(p, "KetBikin", V(0.05f, 0.03f), V(0.95f, 0.12f), "", 26, redup);
}

}  // namespace

// Builds the whole screen and returns its component with the refs filled in. The list of old
// objects is taken by value, extended by panelLama() and then moved into the component, so the
// caller's own list does not change. Nothing here deactivates a layer, a template or an old
// object; that is left to whoever holds the refs.
ZupMabarUI* bangunLayarMabar(CreateAndJoin& cj, ServerAppIdSwitcher& sw, Transform& launcher,
                             std::vector<Ref<GameObject>> lama) {
    panelLama(launcher, cj, lama);
    popupNama(cj);

    Canvas* c = ui::kanvas("ZupMabarUI", 30);
    Transform& akar = c->transform();
    ZupMabarUI* u = c->gameObject().addComponent<ZupMabarUI>();
    u->cj = &cj;
    u->sw = &sw;
    u->lamaUmpet = std::move(lama);
    // Siblings are drawn in the order they are created, so the background has to come first, and
    // the progress layer and the toast come last.
    ui::gambar(akar, "Latar", V(0, 0), V(1, 1), ZupTemaUI::Latar(kLatar));

    // Top bar.
    u->btnKembali = tombol(akar, "BtnKembali", V(0.01f, 0.9f), V(0.13f, 0.98f), "KEMBALI", merah());
    label(akar, "Judul", V(0.15f, 0.9f), V(0.5f, 0.98f), "MAIN ONLINE", 52, ZupTemaUI::Aksen(Color{1.0f, 0.69f, 0.0f, 1}),
          TextAlignment::Left);
    Button* nama = tombolKartu(akar, "BtnNama", V(0.74f, 0.9f), V(0.99f, 0.98f), "Pemain");
    u->btnNama = {nama};
    u->teksNama = {nama->gameObject().getComponentInChildren<Text>()};

    // The server layer.
    RectTransform* ls = ui::kotak(akar, "LayarServer", V(0.2f, 0.04f), V(0.8f, 0.88f));
    u->layarServer = &ls->gameObject();
    label(ls->transform(), "Judul", V(0, 0.9f), V(1, 1), "PILIH SERVER", 44, u->warnaTeks);
    RectTransform* isiServer = ui::kotak(ls->transform(), "IsiServer", V(0, 0.18f), V(1, 0.88f));
    ui::daftarVertikal(isiServer->gameObject(), 14);
    u->isiServer = &isiServer->transform();
    // As with the room rows, the template stays outside the container that the layout arranges.
    u->barisServer = templatServer(ls->transform());
    u->btnMasukCepat = tombol(ls->transform(), "BtnMasukCepat", V(0.25f, 0.02f), V(0.75f, 0.14f), "MASUK CEPAT", sukses());

    layarRoom(*u, akar);

    // The progress layer.
    Image* lp = ui::gambar(akar, "LayarProses", V(0, 0), V(1, 1), Color{0, 0, 0, 0.82f});
    // Covers the full canvas, top bar included, so its own cancel button is the control that
    // remains in view on top.
    u->layarProses = &lp->gameObject();
    u->prosesPutar = &ui::gambar(lp->transform(), "Putar", V(0.47f, 0.56f), V(0.53f, 0.66f), kuning())->transform();
    u->prosesJudul = label(lp->transform(), "Judul", V(0.1f, 0.44f), V(0.9f, 0.53f), "", 46, u->warnaTeks);
    u->prosesSub = label(lp->transform(), "Sub", V(0.1f, 0.37f), V(0.9f, 0.44f), "", 30, u->warnaRedup);
    u->prosesBatal = tombol(lp->transform(), "BtnBatal", V(0.42f, 0.22f), V(0.58f, 0.31f), "BATAL", merah());

    // The toast, above the layers: in the top bar between the title and the name, where no
    // layer has a control (at the bottom it lay over the layers' own buttons).
    Image* toast = ui::gambar(akar, "Toast", V(0.36f, 0.9f), V(0.73f, 0.98f), Color{0.08f, 0.09f, 0.12f, 0.95f});
    // The toast's background lets clicks through to whatever lies beneath it.
    toast->setRaycastTarget(false);
    // One group on the toast's root lets a single alpha value fade the background and the text
    // together.
    u->toast = toast->gameObject().addComponent<CanvasGroup>();
    u->toastTeks = label(toast->transform(), "Teks", V(0.03f, 0.05f), V(0.97f, 0.95f), "", 28, kPutih);
    u->toastTeks->setWordWrapping(true);
    return u;
}

}  // namespace zup::game

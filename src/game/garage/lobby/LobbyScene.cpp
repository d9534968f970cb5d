/*
 * Builds the lobby screen in code and connects it to the older garage layout. BangunLobi() creates
 * an inactive canvas, lets one function per area add its widgets and store them in the fields of
 * ZupLobbyUI, and then activates it. The second half, sambungLama(), is handed over as a hook and
 * runs later, because it looks up the older buttons by their paths in the scene. It links them to
 * the new rows and shortcuts, collects the canvas groups by which the old parts are hidden, and
 * reads the bike list from the garage.
 */
#include "game/garage/lobby/LobbyScene.h"

#include "game/catalogue/MotorModManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/MotorLimitedUI.h"
#include "game/economy/TokenDisplay.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AreaBebasUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Base colours. The panel and card tones pass through ZupTemaUI where they are used; the purple
// goes unchanged under the limited banner, with plain white text on it.
const Color kPanel{0.06f, 0.08f, 0.12f, 0.92f};
const Color kKartu{0.14f, 0.16f, 0.2f, 0.95f};
const Color kPutih{1, 1, 1, 1};
const Color kUngu{150 / 255.0f, 90 / 255.0f, 220 / 255.0f, 1};

// Used for each button that has a colour of its own; buttons on dark cards take ZupTemaUI::Kartu
// in tombolKartu() instead.
Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

// a and b are the lower left and upper right corners as fractions of the parent, so {0.02, 0.04}
// to {0.18, 0.14} is a small area at the bottom left. The placeholder action is removed again, so
// the button starts without listeners and its user adds what it should do.
Button* tombol(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label, Color warna) {
    Button* t = ui::tombol(induk, nama, a, b, label, warna, [] {});
    t->onClick().removeAllListeners();
    return t;
}

// A button on a dark card: its label takes the panel's text colour, not the one for accents.
Button* tombolKartu(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label) {
    Button* t = tombol(induk, nama, a, b, label, ZupTemaUI::Kartu(kKartu));
    // Recolours the texts that exist now; a text added to the button later has to bring its own
    // colour.
    for (Text* teks : t->gameObject().getComponentsInChildren<Text>(true)) teks->setColor(ZupTemaUI::Teks(kPutih));
    return t;
}

// A row of a vertical list: a button of a fixed height, hidden until the screen copies it.
Button* templatBaris(Transform& induk, const std::string& nama, float tinggi) {
    // Both vertical anchors are 0, so the row spans its parent's width but has no height of its
    // own until one is set below.
    Button* b = tombolKartu(induk, nama, {0, 0}, {1, 0}, "");
    // Rows shrink when the list is taller than its panel: so does their text, which keeps a
    // margin from the row's sides (the longest mode names would touch them).
    for (Text* t : b->gameObject().getComponentsInChildren<Text>(true)) {
        // The current size becomes the upper limit before automatic sizing is switched on, so the
        // text can shrink to 12 but never grow beyond its design size.
        t->setFontSizeMax(t->fontSize());
        t->setFontSizeMin(12);
        t->setAutoSize(true);
        RectTransform& r = RectTransform::of(t->gameObject());
        // Moves the left edge in by 24 and, on the next line, the right edge by the same amount;
        // the vertical offsets stay as they were.
        r.setOffsetMin({r.offsetMin().x + 24, r.offsetMin().y});
        r.setOffsetMax({r.offsetMax().x - 24, r.offsetMax().y});
    }
    // The height is given twice: the size delta serves a row outside a list, such as a template
    // placed directly on its panel, and the preferred height serves the vertical layout that
    // arranges the rows.
    RectTransform::of(b->gameObject()).setSizeDelta({0, tinggi});
    b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(tinggi);
    return b;
}

// Fills the top strip: player name, coins and diamonds on one panel, with the premium and menu
// buttons to its right. The value texts start empty.
void header(ZupLobbyUI& l, Transform& akar) {
    RectTransform* h = ui::kotak(akar, "Header", {0.32f, 0.9f}, {0.74f, 0.99f});
    ui::gambar(h->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    l.txtNamaPemain = ui::teks(h->transform(), "NamaPemain", {0.02f, 0}, {0.38f, 1}, "", 34, ZupTemaUI::Teks(kPutih));
    Text* koin = ui::teks(h->transform(), "LabelKoin", {0.38f, 0}, {0.48f, 1}, "KOIN", 24, ZupTemaUI::Teks({1, 0.85f, 0.3f, 1}));
    ZupBahasa::Daftar(&koin->transform());
    l.txtKoin = ui::teks(h->transform(), "Koin", {0.48f, 0}, {0.72f, 1}, "", 34, ZupTemaUI::Koin({1, 0.85f, 0.2f, 1}));
    ui::teks(h->transform(), "LabelDiamond", {0.72f, 0}, {0.8f, 1}, "DM", 24, ZupTemaUI::Teks({0.45f, 0.8f, 1, 1}));
    l.txtDiamond = ui::teks(h->transform(), "Diamond", {0.8f, 0}, {0.97f, 1}, "", 34, ZupTemaUI::Teks({0.45f, 0.8f, 1, 1}));
    // The luck-token label keeps the diamond value: "DM" beside it names the unit.
    auto* token = l.txtDiamond->gameObject().addComponent<TokenDisplay>();
    // The format has to be set before the forced refresh, so that the first text shown already
    // uses it: a whole number with grouped digits.
    token->format = "{0:N0}";
    token->Refresh(true);
    l.btnPremium = tombol(akar, "BtnPremium", {0.75f, 0.9f}, {0.86f, 0.99f}, "Premium", aksen({0.55f, 0.3f, 0.85f, 1}));
    // txtPremium is set only if the button has a text, so code using it must allow for null.
    if (auto t = l.btnPremium->gameObject().getComponentsInChildren<Text>(true); !t.empty()) {
        l.txtPremium = t.front();
        t.front()->setFontSize(26);
    }
    l.btnMenu = tombol(akar, "BtnMenu", {0.87f, 0.9f}, {0.98f, 0.99f}, "MENU", aksen({0.2f, 0.45f, 0.8f, 1}));
    // The dot is kept as a GameObject, not as an image, so that it can be shown or hidden as a
    // whole.
    l.titikMenu = &ui::gambar(l.btnMenu->transform(), "Titik", {0.86f, 0.7f}, {0.96f, 0.95f}, {1, 0.77f, 0, 1})->gameObject();
}

// The carousel arrows at both sides of the bike on show, at its height.
void panahKarosel(ZupLobbyUI& l, Transform& akar) {
    l.btnMotorSebelum = tombol(akar, "BtnPrevMotor", {0.30f, 0.45f}, {0.35f, 0.57f}, "<", aksen({0.2f, 0.45f, 0.8f, 1}));
    l.btnMotorBerikut = tombol(akar, "BtnNextMotor", {0.65f, 0.45f}, {0.70f, 0.57f}, ">", aksen({0.2f, 0.45f, 0.8f, 1}));
    // They stand beside the bike on purpose: the camera frames the bike as if they were not there.
    for (Button* b : {l.btnMotorSebelum.get(), l.btnMotorBerikut.get()}) b->gameObject().addComponent<ZupAbaikanKameraChar>();
}

void statusDanMain(ZupLobbyUI& l, Transform& akar) {
    RectTransform* s = ui::kotak(akar, "StatusMotor", {0.36f, 0.17f}, {0.64f, 0.33f});
    ui::gambar(s->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    l.txtNamaMotor = ui::teks(s->transform(), "NamaMotor", {0.04f, 0.5f}, {0.96f, 0.96f}, "", 40, ZupTemaUI::Teks(kPutih));
    l.pitaStatus = ui::gambar(s->transform(), "Pita", {0.15f, 0.08f}, {0.85f, 0.46f}, {1, 0.5411765f, 0.12156863f, 1});
    // Created after the ribbon and therefore drawn over it. It keeps plain white because the
    // ribbon behind it has a colour of its own and is not the themed panel.
    l.txtStatus = ui::teks(s->transform(), "Status", {0.04f, 0.08f}, {0.96f, 0.46f}, "", 30, kPutih);

    Button* main = tombol(akar, "BtnMain", {0.66f, 0.04f}, {0.86f, 0.17f}, "", aksen({0.15f, 0.6f, 0.25f, 1}));
    // The button's own label gives way to the three texts below. This loop must run before they
    // are added, or it would switch them off too.
    for (Text* t : main->gameObject().getComponentsInChildren<Text>(true)) t->gameObject().setActive(false);
    l.btnMain = main;
    // One group on the button covers its label, subtitle and icon together.
    l.mainGroup = main->gameObject().addComponent<CanvasGroup>();
    l.txtMain = ui::teks(main->transform(), "Label", {0.2f, 0.42f}, {0.98f, 0.98f}, "", 44, ZupTemaUI::Teks(kPutih));
    l.txtMainSub = ui::teks(main->transform(), "Sub", {0.2f, 0.04f}, {0.98f, 0.44f}, "", 22, ZupTemaUI::Teks(kPutih));
    l.ikonMain = &ui::teks(main->transform(), "Ikon", {0.02f, 0.1f}, {0.2f, 0.9f}, ">", 60, ZupTemaUI::Teks(kPutih))->gameObject();

    l.btnSemuaMotor = tombol(akar, "BtnSemuaMotor", {0.02f, 0.04f}, {0.18f, 0.14f}, "SEMUA MOTOR", aksen({0.2f, 0.45f, 0.8f, 1}));
    RectTransform* banner = ui::kotak(akar, "BannerLimited", {0.02f, 0.17f}, {0.25f, 0.31f});
    Image* latar = ui::gambar(banner->transform(), "Latar", {0, 0}, {1, 1}, kUngu);
    // The whole banner is the button, so the click area includes both texts. The background is
    // named as its target graphic because it sits on a child object.
    auto* b = banner->gameObject().addComponent<Button>();
    b->setTargetGraphic(latar);
    l.btnLimited = b;
    l.txtLimitedNama = ui::teks(banner->transform(), "Nama", {0.04f, 0.5f}, {0.96f, 0.96f}, "", 30, kPutih);
    l.txtLimitedSisa = ui::teks(banner->transform(), "Sisa", {0.04f, 0.04f}, {0.96f, 0.5f}, "", 26, kPutih);
    l.bannerLimited = &banner->gameObject();
    // Starts hidden, so the empty texts are not seen before there is an offer to show.
    l.bannerLimited->setActive(false);
    // Back from the older layout to this screen.
    l.btnLobbyBaru = tombol(akar, "BtnLobbyBaru", {0.02f, 0.78f}, {0.16f, 0.87f}, "LOBI BARU", aksen({0.2f, 0.45f, 0.8f, 1}));
}

// A dimmed backdrop over the whole screen under a panel: the lobby beneath takes no touch.
void latarRedup(RectTransform& panel) {
    Image* redup = ui::gambar(panel.transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    RectTransform& r = RectTransform::of(redup->gameObject());
    // The offsets reach 10000 units beyond the panel on each side, which covers the screen
    // whatever the size and position of the panel.
    r.setOffsetMin({-10000, -10000});
    r.setOffsetMax({10000, 10000});
    // The first sibling is drawn first, so the backdrop stays behind the panel's own content.
    r.transform().setAsFirstSibling();
}

void pilihMode(ZupLobbyUI& l, Transform& akar) {
    // Eight rows: taller than the other panels so each row stays a comfortable tap.
    RectTransform* p = ui::kotak(akar, "PanelPilihMode", {0.3f, 0.08f}, {0.7f, 0.92f});
    latarRedup(*p);
    ui::gambar(p->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    ui::teks(p->transform(), "Judul", {0.05f, 0.84f}, {0.8f, 0.97f}, "PILIH MODE", 40, ZupTemaUI::Teks(kPutih));
    l.btnTutupPilihMode = tombol(p->transform(), "BtnTutup", {0.86f, 0.86f}, {0.97f, 0.97f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}));
    RectTransform* d = ui::kotak(p->transform(), "Daftar", {0.08f, 0.05f}, {0.92f, 0.8f});
    ui::daftarVertikal(d->gameObject(), 16);
    // The order must match the path list in sambungLama(), which pairs old and new buttons by
    // index. The empty second field is filled there.
    for (const char* nama : {"FREE RIDE", "BANDUNG", "SIRKUIT", "MABAR"}) {
        Button* b = templatBaris(d->transform(), std::string("Mode_") + nama, 110);
        if (auto t = b->gameObject().getComponentsInChildren<Text>(true); !t.empty()) t.front()->setText(nama);
        l.tombolMode.push_back({b, nullptr});
    }
    // The offline races: the garage's race buttons (they ask the difficulty first).
    const std::pair<const char*, void (GarageUIManager::*)()> balap[] = {
        {"BALAP 1 LAWAN", &GarageUIManager::OnBtnRace1v1},
        {"BALAP 4 LAWAN", &GarageUIManager::OnBtnRace1v4},
        {"BALAP BANDUNG 1 LAWAN", &GarageUIManager::OnBtnRace1v1Bandung},
        {"BALAP BANDUNG 4 LAWAN", &GarageUIManager::OnBtnRace1v4Bandung}};
    for (auto [nama, aksi] : balap) {
        Button* b = templatBaris(d->transform(), std::string("Mode_") + nama, 110);
        if (auto t = b->gameObject().getComponentsInChildren<Text>(true); !t.empty()) t.front()->setText(nama);
        // The listener holds a Ref and not a plain pointer, so a click after the screen is gone
        // finds null. The manager is looked up at the time of the click: the screen's own first,
        // then the global instance, and without either nothing happens.
        Ref<ZupLobbyUI> lobi = &l;
        b->onClick().addListener([lobi, aksi] {
            ZupLobbyUI* z = lobi.get();
            GarageUIManager* m = z && z->ui ? z->ui.get() : GarageUIManager::Instance.get();
            if (m) (m->*aksi)();
        });
    }
    l.panelPilihMode = &p->gameObject();
}

// Unlike the mode and bike panels, this one has no dimmed backdrop, so the lobby around it stays
// visible and can be touched.
void menu(ZupLobbyUI& l, Transform& akar) {
    RectTransform* p = ui::kotak(akar, "PanelMenu", {0.56f, 0.19f}, {0.86f, 0.88f});
    ui::gambar(p->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    ui::teks(p->transform(), "Judul", {0.05f, 0.9f}, {0.8f, 0.98f}, "MENU", 38, ZupTemaUI::Teks(kPutih));
    l.btnTutupMenu = tombol(p->transform(), "BtnTutup", {0.84f, 0.9f}, {0.97f, 0.98f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}));
    RectTransform* d = ui::kotak(p->transform(), "Daftar", {0.06f, 0.03f}, {0.94f, 0.88f});
    ui::daftarVertikal(d->gameObject(), 10);
    l.menuContainer = &d->transform();
    // The template hangs on the panel and not in the list container, so the container holds
    // nothing but the rows made from it.
    l.menuItemTemplate = templatBaris(p->transform(), "TemplatBaris", 80);
    l.panelMenu = &p->gameObject();
}

void daftarMotor(ZupLobbyUI& l, Transform& akar) {
    RectTransform* p = ui::kotak(akar, "PanelMotor", {0.25f, 0.1f}, {0.75f, 0.88f});
    latarRedup(*p);
    ui::gambar(p->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    ui::teks(p->transform(), "Judul", {0.04f, 0.9f}, {0.5f, 0.98f}, "SEMUA MOTOR", 38, ZupTemaUI::Teks(kPutih));
    l.btnTutupMotor = tombol(p->transform(), "BtnTutup", {0.88f, 0.9f}, {0.97f, 0.98f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}));
    l.btnFilterSemua = tombolKartu(p->transform(), "BtnFilterSemua", {0.04f, 0.8f}, {0.3f, 0.88f}, "SEMUA");
    l.btnFilterPunya = tombolKartu(p->transform(), "BtnFilterPunya", {0.32f, 0.8f}, {0.58f, 0.88f}, "PUNYA");
    // Each marker is a thin bar along the bottom 8 percent of its filter button, kept as an object
    // that can be switched on its own.
    l.tandaFilterSemua = &ui::gambar(l.btnFilterSemua->transform(), "Tanda", {0.05f, 0}, {0.95f, 0.08f}, {1, 0.54f, 0.12f, 1})->gameObject();
    l.tandaFilterPunya = &ui::gambar(l.btnFilterPunya->transform(), "Tanda", {0.05f, 0}, {0.95f, 0.08f}, {1, 0.54f, 0.12f, 1})->gameObject();
    RectTransform* d = ui::kotak(p->transform(), "Daftar", {0.04f, 0.03f}, {0.96f, 0.78f});
    ui::daftarVertikal(d->gameObject(), 10);
    l.motorContainer = &d->transform();
    Button* kartu = templatBaris(p->transform(), "TemplatMotor", 90);
    // Hides the single default label in favour of the separate name and status texts. As with the
    // play button, this has to happen before those are added.
    for (Text* t : kartu->gameObject().getComponentsInChildren<Text>(true)) t->gameObject().setActive(false);
    Transform& k = kartu->transform();
    ui::teks(k, "Nama", {0.04f, 0}, {0.55f, 1}, "", 32, ZupTemaUI::Teks(kPutih))->setAlignment(TextAlignment::MidlineLeft);
    ui::teks(k, "Status", {0.55f, 0}, {0.9f, 1}, "", 28, kPutih)->setAlignment(TextAlignment::MidlineRight);
    // A small square at the right edge, outside the area of the status text, which ends at 0.9.
    ui::gambar(k, "Pilih", {0.92f, 0.3f}, {0.97f, 0.7f}, {1, 0.54f, 0.12f, 1});
    l.motorTemplate = kartu;
    l.panelMotor = &p->gameObject();
}

// The list's records come from the garage's own templates, in its carousel order, so a
// bike added to the garage is listed under its id, name and rebased price.
std::vector<ZupLobbyUI::DataMotor> daftarDariGarasi(const GarageManager& g) {
    // Entry i always belongs to carousel position i. A bike without a usable template therefore
    // gets an empty record instead of being skipped, which would shift the bikes after it.
    std::vector<ZupLobbyUI::DataMotor> daftar;
    for (int i = 0; i < g.MotorCount(); ++i) {
        const GameObject* t = g.ResolveMotorPrefab(i);
        const MotorModManager* mm = t ? t->getComponent<MotorModManager>() : nullptr;
        if (!mm || mm->motorIDString.empty()) {
            daftar.push_back({});  // the list's own fallback names it
            continue;
        }
        // An empty name is replaced by the ID. A price of zero or less becomes 0 without passing
        // through the rebase, so a free bike stays free.
        daftar.push_back({mm->motorName.empty() ? mm->motorIDString : mm->motorName, mm->motorIDString,
                          mm->motorPrice <= 0 ? 0 : EkonomiRebase::HargaInt(mm->motorPrice)});
    }
    return daftar;
}

// Returns null both when the path leads nowhere and when the object there has no Button; callers
// simply leave such an entry out.
Button* cariTombol(const std::string& jalur) {
    GameObject* go = GameObject::find(jalur);
    return go ? go->getComponent<Button>() : nullptr;
}

// A stand-in of the older layout gets a canvas group the new layout hides it by.
CanvasGroup* grupLama(GameObject* go) {
    if (!go) return nullptr;
    // An existing group is reused, so several calls for one object do not pile up components. A
    // null object gives null, which lets callers pass on a failed search unchecked.
    CanvasGroup* g = go->getComponent<CanvasGroup>();
    return g ? g : go->addComponent<CanvasGroup>();
}

CanvasGroup* grupLama(const std::string& jalur) { return grupLama(GameObject::find(jalur)); }

// The older lobby's play buttons run the garage's play operations.
void tombolMainLama(GarageUIManager* menu) {
    if (!menu) return;
    Ref<GarageUIManager> ref = menu;
    // Each old button's path with the operation it runs. A path that is not in the scene is
    // skipped and the others are still connected.
    const std::pair<const char*, void (GarageUIManager::*)()> peta[] = {{"MenuZup/Tombol MAIN", &GarageUIManager::OnBtnFreeride},
                                                                        {"MenuZup/Tombol BANDUNG", &GarageUIManager::OnBtnFreerideBandung},
                                                                        {"MenuZup/Tombol SIRKUIT", &GarageUIManager::OnBtnFreerideSirkuit},
                                                                        {"MenuZup/Tombol MABAR", &GarageUIManager::MABAR}};
    for (auto [jalur, aksi] : peta) {
        Button* b = cariTombol(jalur);
        if (!b) continue;
        // The earlier listeners are removed first; otherwise one tap would run both the old action
        // and this one.
        b->onClick().removeAllListeners();
        // The manager is held by Ref and tested on each click, because the button may outlive it.
        b->onClick().addListener([ref, aksi] {
            if (GarageUIManager* m = ref.get()) (m->*aksi)();
        });
    }
}

// Runs at the screen's start, once the scene's other features have built their buttons.
void sambungLama(ZupLobbyUI& l) {
    tombolMainLama(l.ui ? l.ui.get() : GarageUIManager::Instance.get());
    const char* mode[] = {"MenuZup/Tombol MAIN", "MenuZup/Tombol BANDUNG", "MenuZup/Tombol SIRKUIT", "MenuZup/Tombol MABAR"};
    // Stops at the shorter of the two lists. If an old button is not found, lama keeps its null
    // and the row stays in place.
    for (size_t i = 0; i < l.tombolMode.size() && i < std::size(mode); ++i)
        if (Button* b = cariTombol(mode[i])) l.tombolMode[i].lama = b;
    // The label for the menu and the path of the older button behind it. Only buttons that exist
    // at this moment become shortcuts, so a feature absent from the scene leaves no dead entry.
    // The paths must match the object names exactly; after a renaming the entry would silently
    // disappear.
    const std::pair<const char*, const char*> pintas[] = {{"Akun Google", "AkunLobi/SaveAkun"},
                                                          {"REDEEM", "RedeemLobi/Btn_REDEEM"},
                                                          {"IKUTI KAMI", "SosmedLobi/Btn_IKUTI KAMI"},
                                                          {"KREDIT", "KreditLobi/Btn_KREDIT"},
                                                          {"SPIN KOIN", "SpinKoinLobi/Btn_SPIN KOIN"},
                                                          {"KARTU HOKI", "KartuHokiLobi/Btn_KARTU HOKI"},
                                                          {"NONTON IKLAN", "IklanLobi/Btn_NONTON IKLAN"},
                                                          {"TES RIDE", "GarasiUI/BtnTestRide"},
                                                          {"MESIN", "MesinLobiUI/Tombol MESIN"},
                                                          {"SERVIS", "EngineServisUI/Tombol SERVIS"},
                                                          {"SUARA MOTOR", "SuaraMotorTombol/Tombol SUARA MOTOR"},
                                                          {"EKSPOR", "ZupSetelanUI (otomatis)/ZupSetelanUI_Kanvas/Bar/BtnEkspor"},
                                                          {"IMPOR", "ZupSetelanUI (otomatis)/ZupSetelanUI_Kanvas/Bar/BtnImpor"}};
    for (auto [label, jalur] : pintas)
        if (Button* b = cariTombol(jalur)) l.pintasan.push_back({label, b, nullptr});
    // What the new layout hides: the play buttons, the shortcuts above, and also the old name
    // display, arrows, race menu and the whole settings bar. An older button that gets a new
    // counterpart has to be added here as well, or both will be visible.
    const char* lama[] = {"MenuZup/Tombol MAIN", "MenuZup/Tombol BANDUNG", "MenuZup/Tombol SIRKUIT", "MenuZup/Tombol MABAR",
                          "IklanLobi/Btn_NONTON IKLAN", "RedeemLobi/Btn_REDEEM", "SosmedLobi/Btn_IKUTI KAMI",
                          "KreditLobi/Btn_KREDIT", "SpinKoinLobi/Btn_SPIN KOIN", "KartuHokiLobi/Btn_KARTU HOKI", "GarasiUI/NamaMotor", "GarasiUI/BtnPrevMotor",
                          "GarasiUI/BtnNextMotor", "GarasiUI/BtnTestRide", "GarasiUI/MenuBalap",
                          "ZupSetelanUI (otomatis)/ZupSetelanUI_Kanvas/Bar", "MesinLobiUI/Tombol MESIN",
                          "EngineServisUI/Tombol SERVIS", "SuaraMotorTombol/Tombol SUARA MOTOR", "AkunLobi/SaveAkun"};
    for (const char* jalur : lama)
        if (CanvasGroup* g = grupLama(jalur)) l.lamaDisembunyiin.push_back(g);
    // The older buy panels by their owners' links: a panel hidden at this moment (the bike
    // on show is owned) is not found by its path, and would show later beneath this screen.
    GarageManager* garasi = l.garage ? l.garage.get() : GarageManager::Instance.get();
    MotorLimitedUI* limited = MotorLimitedUI::Instance.get();
    // The owner's link comes first; the search by path is the fallback for when the owner or its
    // link is not set.
    GameObject* beli = garasi && garasi->buyPanel ? garasi->buyPanel.get() : GameObject::find("GarasiUI/PanelBeli");
    GameObject* kunci = limited && limited->lockedPanel ? limited->lockedPanel.get() : GameObject::find("GarasiUI/PanelLimited");
    // Kept in a list of their own, apart from lamaDisembunyiin, so the buy panels can be treated
    // separately from the parts hidden above.
    for (GameObject* panel : {beli, kunci})
        if (CanvasGroup* g = grupLama(panel)) l.panelBeliLama.push_back(g);
    // Without a garage manager the race menu link and the bike list are left as they are; the rest
    // of the screen is still connected.
    if (GarageManager* g = garasi) {
        l.menuRace = g->raceMenuUI;
        l.daftarMotor = daftarDariGarasi(*g);
    }
    // This screen now hands the bike on show to the blown-engine card.
    if (GameObject* segar = GameObject::find("ZupLobiMesinSegar (otomatis)")) destroy(segar);
}

}  // namespace

ZupLobbyUI* BangunLobi(GarageManager& garage, GarageUIManager& menuGarasi) {
    Canvas* kanvas = ui::kanvas("ZupLobbyUI", 18);
    GameObject& go = kanvas->gameObject();
    // The object stays inactive while it is built, so the screen component does not start with
    // fields that are still unset.
    go.setActive(false);
    auto* l = go.addComponent<ZupLobbyUI>();
    l->grupLayar = go.addComponent<CanvasGroup>();
    // Both managers are linked before the areas are built, and they are the ones sambungLama()
    // prefers over the global instances.
    l->garage = &garage;
    l->ui = &menuGarasi;
    Transform& akar = kanvas->transform();
    header(*l, akar);
    panahKarosel(*l, akar);
    statusDanMain(*l, akar);
    pilihMode(*l, akar);
    menu(*l, akar);
    daftarMotor(*l, akar);
    // Has to be set before the activation on the next line, since the hook is meant to run when
    // the screen starts. It belongs to the class and not to this object, so a later assignment
    // replaces it for each screen that has yet to start.
    ZupLobbyUI::SebelumMulai = sambungLama;
    go.setActive(true);
    return l;
}

}  // namespace zup::game

// The wardrobe's "ATUR OUTFIT" screen: every worn item moved, turned, scaled,
// loosened or given its hidden body parts, other head and bag items taken off,
// each change previewed at once and kept only by a paid save. Also the small
// builders the adjust, pillion and seat screens share.
#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "game/wardrobe/LemariBantu.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace lemari;
using T = MotorPartType;
// Prefix of the log lines written on opening this screen, taking an item off and completing a
// save.
const char* const TAG = "[ZupLemariChar] ";
std::string Tr(std::string_view s) { return ZupBahasa::T(s); }

// Plays nothing when the audio manager has no instance, so callers need no check of their own.
void audio(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

// Whole steps, halves to the even step.
float bulatLangkah(float v, float langkah) { return std::nearbyint(v / langkah) * langkah; }

// One decimal matches the 0.1 step of the centimetre tools, so 1.2 reads "1.2" and 3 reads "3.0".
std::string satuDesimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Rounds before printing. A small negative such as -0.4 would come out as "-0"; TeksNilai returns
// "Asli" for turns below 0.5 before it gets here.
std::string tanpaDesimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::nearbyint(v)));
    return buf;
}

// A label that shrinks down to the given size rather than lose its end.
void pas(Text* t, float min) {
    // Null is accepted because a button may have no text. The size in force at the call becomes
    // the upper limit, so set the font size first: setFontSize(32) followed by pas(tx, 18) gives a
    // range of 18 to 32.
    if (!t) return;
    t->setFontSizeMax(t->fontSize());
    t->setFontSizeMin(min);
    t->setAutoSize(true);
}

// Reuses the element a cloned button or a block may already have, so one object does not end up
// with two competing sets of layout sizes.
LayoutElement* elemen(GameObject& go) {
    auto* e = go.getComponent<LayoutElement>();
    return e ? e : go.addComponent<LayoutElement>();
}

}  // namespace

// The order matters twice: IsiDaftarAtur lists the worn items in it, and BukaAtur selects the
// first entry that is worn and adjustable.
const std::array<MotorPartType, 10> ZupLemariChar::ATUR_TIPE = {T::Helm,   T::Topi,   T::Kopiah,  T::Kacamata, T::Rambut,
                                                                 T::Tas,    T::Sepatu, T::Atasan,  T::Bawahan,  T::Jubah};
// The types "LEPAS LAIN" may take off. Shoes and the clothing types of ATUR_TIPE are left out, so
// that tool never offers them.
const std::array<MotorPartType, 6> ZupLemariChar::ATUR_LEPAS = {T::Helm, T::Topi, T::Kopiah, T::Kacamata, T::Rambut, T::Tas};
// A position here is the tool number: the same index picks the button in _aAlat, the axis list in
// ATUR_SUMBU and the visibility flag in segarkanTombolAlat. Reordering one means reordering them
// all, along with the M_ constants.
const std::array<const char*, 7> ZupLemariChar::ATUR_ALAT = {"GESER", "PUTAR", "UKURAN", "LONGGAR",
                                                             "BAGIAN", "KULIT", "LEPAS LAIN"};
// Axis names per tool, an empty list meaning no axis row. The position becomes _aSumbuI: for the
// first two tools 0, 1, 2 are x, y, z, and for "BAGIAN" it is the part number, where 4 ("Ujung")
// has its own range and wording.
const std::array<std::vector<const char*>, 7> ZupLemariChar::ATUR_SUMBU = {
    std::vector<const char*>{"Kiri-Kanan", "Naik-Turun", "Maju-Mundur"},
    std::vector<const char*>{"Angguk", "Toleh", "Miring"},
    std::vector<const char*>{},
    std::vector<const char*>{},
    std::vector<const char*>{"Lengan", "Badan", "Pinggang", "Kaki", "Ujung"},
    std::vector<const char*>{},
    std::vector<const char*>{}};
// One distinct bit per body part, in button order and not in numeric order, paired by index with
// NAMA_KULIT. The bits end up in saved data, so moving a button means moving its bit and its name
// together. 128 has no button; BalikKulit leaves that bit as it finds it.
const std::array<int, 13> ZupLemariChar::ATUR_KULIT = {256, 2048, 1, 512, 1024, 2, 4, 8, 4096, 16, 32, 8192, 64};
const std::array<const char*, 13> ZupLemariChar::NAMA_KULIT = {
    "Leher", "Bahu", "Dada", "Perut", "Pinggul", "Lengan atas", "Lengan bawah", "Tangan", "Paha atas", "Paha",
    "Betis", "Betis bawah", "Kaki"};

// --- Builders -------------------------------------------------------------------------------

Button* ZupLemariChar::ATombol(Transform& induk, const std::string& nama, const std::string& teks, float lebar, float tinggi) {
    // Copies an existing wardrobe button so the new one looks the same, preferring btnGaya and
    // then btnTubuh. With neither present, a plain button with an image and a stretched text child
    // is built instead, and the shared setup below serves both cases.
    Button* asal = btnGaya ? btnGaya.get() : btnTubuh.get();
    Button* b = nullptr;
    if (asal) {
        GameObject* go = instantiate(asal->gameObject(), &induk);
        go->setName(nama);
        b = go->getComponent<Button>();
    } else {
        RectTransform* r = RectTransform::create(nama, &induk);
        auto* img = r->gameObject().addComponent<Image>();
        img->setColor(bgNormal());
        b = r->gameObject().addComponent<Button>();
        b->setTargetGraphic(img);
        RectTransform* rt = RectTransform::create("Teks", &r->transform());
        // Anchors at the two corners with a zero size delta stretch the text over the whole
        // button, whatever size the layout gives it.
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        rt->gameObject().addComponent<Text>()->setAlignment(TextAlignment::Center);
    }
    // A copy can bring its source's handlers and its hidden or disabled state. These three lines
    // clear them, so a tap does just what the caller adds afterwards.
    b->onClick().removeAllListeners();
    b->gameObject().setActive(true);
    b->setInteractable(true);
    LayoutElement* e = elemen(b->gameObject());
    // A width of 0 or less means "share the row": flexible 1, minimum 0. A positive width such as
    // 120 becomes minimum and preferred alike with no flexible share, so the button neither
    // shrinks nor grows with its neighbours.
    e->setIgnoreLayout(false);
    e->setPreferredWidth(lebar);
    e->setPreferredHeight(tinggi);
    // The minimum equals the preferred height, so by default a column cannot squeeze the button;
    // IsiDaftarAtur lowers it again for its items.
    e->setMinHeight(tinggi);
    e->setFlexibleWidth(lebar <= 0 ? 1 : 0);
    e->setMinWidth(lebar > 0 ? lebar : 0);
    if (lebar > 0) RectTransform::of(b->gameObject()).setSizeDelta({lebar, tinggi});
    if (Text* t = teksPertama(b)) {
        t->setText(teks);
        t->setWordWrapping(false);
        t->setOverflowMode(TextOverflowMode::Ellipsis);
        // Auto size is switched off to make 40 the real size. Callers that want shrinking text
        // call pas afterwards, which takes the current size as its maximum.
        t->setAutoSize(false);
        t->setFontSize(40);
    }
    return b;
}

Text* ZupLemariChar::ATeks(Transform& induk, const std::string& teks, float ukuran, float tinggi) {
    RectTransform* r = RectTransform::create("Teks", &induk);
    auto* t = r->gameObject().addComponent<Text>();
    // The font is borrowed from btnGaya alone; without it the text keeps the component's default
    // font.
    if (Text* asal = btnGaya ? teksPertama(btnGaya.get()) : nullptr) t->setFont(asal->font());
    t->setText(teks);
    t->setFontSize(ukuran);
    t->setColor(teksPilih());
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    t->setAlignment(TextAlignment::MidlineLeft);
    // The label is not a tap target, so it does not take touches meant for what lies beneath it.
    t->setRaycastTarget(false);
    auto* e = r->gameObject().addComponent<LayoutElement>();
    e->setPreferredHeight(tinggi);
    // The label takes the spare width of a row. The value text in BangunAtur sets this back to 0
    // to keep a fixed width.
    e->setFlexibleWidth(1);
    return t;
}

RectTransform* ZupLemariChar::ABlok(Transform& induk, const std::string& nama, bool vertikal, const Color* latar,
                                    Vector2 jangkar, Vector2 poros, Vector2 posisi, Vector2 ukuran, float jarak) {
    RectTransform* r = RectTransform::create(nama, &induk);
    // Both anchors sit on one point, so the size delta is the block's real size and the position
    // is measured from that point to the pivot. With anchor and pivot {0, 1} and position {40,
    // -150}, the top left corner lies 40 right of and 150 below the parent's top left corner.
    r->setAnchors(jangkar, jangkar);
    r->setPivot(poros);
    r->setAnchoredPosition(posisi);
    r->setSizeDelta(ukuran);
    // Without a background colour no image is added, and the block is layout only.
    if (latar) r->gameObject().addComponent<Image>()->setColor(*latar);
    HorizontalOrVerticalLayoutGroup* g = nullptr;
    if (vertikal)
        g = r->gameObject().addComponent<VerticalLayoutGroup>();
    else
        g = r->gameObject().addComponent<HorizontalLayoutGroup>();
    g->setSpacing(jarak);
    g->setChildControlWidth(true);
    g->setChildControlHeight(true);
    // Expansion is forced across the block's direction only: children of a column fill its width
    // and keep the heights of their layout elements, children of a row fill its height. Rows in
    // BangunAtur that hold fixed widths switch width expansion off again.
    g->setChildForceExpandWidth(vertikal);
    g->setChildForceExpandHeight(!vertikal);
    g->setChildAlignment(vertikal ? TextAnchor::UpperCenter : TextAnchor::MiddleCenter);
    return r;
}

void ZupLemariChar::LabelTombol(Button* b, const std::string& teks) {
    if (Text* t = teksPertama(b)) tulis(t, teks);
}

void ZupLemariChar::AWarna(Button* b, bool nyala) {
    // Button references may be empty, so null is accepted here.
    if (!b) return;
    if (auto* img = dynamic_cast<Image*>(b->targetGraphic())) warnai(img, nyala ? aksen() : bgNormal());
    // An unlit button's text colour depends on whether it is interactable, so callers must set
    // that state before calling this; the other way round leaves the colour of the old state.
    if (Text* t = teksPertama(b)) warnai(t, nyala ? gelap() : (b->interactable() ? teksPilih() : teksNormal()));
}

bool ZupLemariChar::BukaTipe(MotorPartType t) {
    // Returns false for a type without an indexed category. When its chip is already active it
    // returns true early and leaves the selection alone; otherwise the stored index leads to the
    // rail and chip to select.
    auto it = _indeksKat.find(t);
    if (it == _indeksKat.end()) return false;
    ZupModifUI* m = modif.get();
    MotorPartType kini{};
    if (m && m->ChipBarangAktif(kini) && kini == t) return true;
    _aksiTunda = false;
    const auto& k = _kat[static_cast<size_t>(it->second)];
    if (m) m->PilihKategoriChar(k.rail, k.chip);
    return true;
}

void ZupLemariChar::tumbuhKolom(Button& gaya) {
    // Makes room for exactly one more button: its height plus one gap. With a preferred height of
    // 100 and a spacing of 12 the bottom edge drops by 112. If no preferred height is set, the
    // height from the layout is used.
    Transform* induk = gaya.transform().parent();
    RectTransform* kolom = induk ? RectTransform::find(induk->gameObject()) : nullptr;
    if (!kolom) return;
    float tinggi = 0;
    if (auto* e = gaya.gameObject().getComponent<LayoutElement>(); e && e->preferredHeight() > 0) tinggi = e->preferredHeight();
    if (tinggi <= 0) tinggi = RectTransform::of(gaya.gameObject()).rect().height;
    float jarak = 12;
    if (auto* v = induk->gameObject().getComponent<VerticalLayoutGroup>()) jarak = v->spacing();
    // The column keeps its top edge and grows downwards.
    kolom->setOffsetMin(kolom->offsetMin() - Vector2{0, tinggi + jarak});
    // Remembers the full-length bottom edge. pasKolom starts from this value and not from the
    // current one, so a column shortened on a low screen can grow back.
    _kolomBawah = kolom->offsetMin().y;
}

void ZupLemariChar::pasKolom() {
    // Does nothing until tumbuhKolom has stored a negative bottom edge. Example: with a stored
    // edge of -800, a screen 700 high gives max(-800, -684) = -684, while one 1080 high keeps
    // -800.
    Button* gaya = btnGaya.get();
    Transform* induk = gaya ? gaya->transform().parent() : nullptr;
    RectTransform* kolom = induk ? RectTransform::find(induk->gameObject()) : nullptr;
    RectTransform* layar = kolom && induk->parent() ? RectTransform::find(induk->parent()->gameObject()) : nullptr;
    if (!layar || _kolomBawah >= 0) return;
    // A low screen ends the column above its bottom edge; its buttons then share the height.
    const float bawah = std::max(_kolomBawah, -(layar->rect().height - 16));
    // The half-unit tolerance avoids writing the offset, and so disturbing the layout, on calls
    // where nothing changed.
    if (std::fabs(kolom->offsetMin().y - bawah) > 0.5f) kolom->setOffsetMin({kolom->offsetMin().x, bawah});
}

// --- Entry and frame ------------------------------------------------------------------------

AvatarCustomizer* ZupLemariChar::AturAvatar() const {
    // Looked up afresh on each call because the active avatar can change or disappear while the
    // screen is open. The result may be null, and callers must check it.
    GarageUIManager* ui = garasi();
    Transform* t = ui ? ui->activeAvatar.get() : nullptr;
    return t ? t->gameObject().getComponent<AvatarCustomizer>() : nullptr;
}

void ZupLemariChar::BuatTombolAtur() {
    // Clones the style button beside itself, replaces its handlers, then lengthens the column by
    // one button. The caller tests _bBukaAtur first; a second run would add another button and
    // lengthen the column again.
    Button* gaya = btnGaya.get();
    Transform* induk = gaya ? gaya->transform().parent() : nullptr;
    if (!induk) return;
    GameObject* go = instantiate(gaya->gameObject(), induk);
    go->setName("AturOutfit");
    Button* b = go->getComponent<Button>();
    b->onClick().removeAllListeners();
    b->onClick().addListener([this] { BukaAtur(); });
    go->setActive(true);
    LabelTombol(b, Tr("ATUR OUTFIT"));
    _bBukaAtur = b;
    tumbuhKolom(*gaya);
}

void ZupLemariChar::aturLateUpdate() {
    // Creation is tried on each call until the style button exists and has a parent, so start-up
    // order does not matter.
    if (!_bBukaAtur && btnGaya && btnGaya->transform().parent()) BuatTombolAtur();
    pasKolom();
    AvatarCustomizer* a = AturAvatar();
    // The entry button shows only on the menu layer and only for an avatar whose fiturAturOutfit
    // is set.
    aktifkan(_bBukaAtur.get(), _layar == Layar::Menu && a && a->fiturAturOutfit);
    // Leaving the menu layer or losing the avatar closes the screen from here, so other code that
    // changes the layer need not know about it.
    if (_aBuka && (_layar != Layar::Menu || !a)) TutupAtur();
}

void ZupLemariChar::BukaAtur() {
    // Needs an avatar, then builds the screen on first use. BangunAtur can return without a result
    // when the menu or its parent is absent, hence the second check before anything is hidden.
    if (!AturAvatar()) return;
    BangunAtur();
    if (!_lAtur) return;
    _aBuka = true;
    aktifkan(layarMenu.get(), false);
    _lAtur->gameObject().setActive(true);
    // The last sibling is drawn on top of the others under the same parent.
    _lAtur->transform().setAsLastSibling();
    IsiDaftarAtur();
    Log::info(std::string(TAG) + "atur outfit dibuka");
    // The id of an earlier visit may no longer be worn. Cleared, it makes ASegarkan show the "wear
    // something first" text unless the loop below finds an item.
    _aID.clear();
    AvatarCustomizer* a = AturAvatar();
    for (MotorPartType t : ATUR_TIPE) {
        const std::string id = AIdDipakai(t);
        // A kind of 0 or less means the item cannot be adjusted, so it is passed over here and
        // shown disabled in the list.
        if (!id.empty() && a->JenisAtur(t, id) > 0) {
            PilihItemAtur(t, id);
            return;
        }
    }
    ASegarkan();
}

void ZupLemariChar::TutupAtur() {
    // Safe to reach twice, from the back button and from aturLateUpdate, because the flag stops
    // the second run. Closing drops the unsaved preview.
    if (!_aBuka) return;
    _aBuka = false;
    if (AvatarCustomizer* a = AturAvatar()) a->BatalPreviewAtur();
    aktifkan(_lAtur.get(), false);
    // The menu comes back only if it is still the current layer. When the screen closes because
    // the layer changed, showing it would put the menu over the new one.
    if (_layar == Layar::Menu) {
        aktifkan(layarMenu.get(), true);
        BukaTipe(T::Badan);
    }
    _cekCepat = 0;
}

// --- Building -------------------------------------------------------------------------------

Button* ZupLemariChar::AKotakKulit(const std::string& nama, const std::string& teks) {
    // The parent is _aIsiKulit, so that reference must be set before the first call. The size
    // repeats the grid's cell size.
    Button* b = ATombol(_aIsiKulit->transform(), nama, teks, 120, 116);
    if (Text* t = teksPertama(b)) {
        t->setFontSize(24);
        // Wrapping leaves room for the second line, in which SegarkanKulit writes whether the part
        // is hidden or shown.
        t->setWordWrapping(true);
    }
    return b;
}

void ZupLemariChar::BangunAtur() {
    // Builds once; later calls find _lAtur and return. The screen is placed beside the menu and
    // not inside it, so hiding the menu does not hide the screen too.
    if (_lAtur || !layarMenu) return;
    Transform* induk = layarMenu->transform().parent();
    if (!induk) return;
    RectTransform* akar = RectTransform::create("LayarAtur", induk);
    akar->setAnchors({0, 0}, {1, 1});
    akar->setOffsetMin({0, 0});
    akar->setOffsetMax({0, 0});
    _lAtur = akar;
    Transform& a = akar->transform();

    // A narrow item column: the panel's left edge and the garage's engine status left of the
    // rider stay clear of it at every screen shape.
    RectTransform* kiri = ABlok(a, "Daftar", true, nullptr, {0, 1}, {0, 1}, {40, -150}, {280, 780}, 10);
    _aKiri = kiri;
    Text* judul = ATeks(kiri->transform(), Tr("ATUR OUTFIT"), 56, 70);
    judul->setFontStyle(FontStyles::Bold);
    pas(judul, 28);
    elemen(judul->gameObject())->setMinHeight(70);  // the items shrink first

    RectTransform* alat = ABlok(a, "Alat", true, nullptr, {1, 1}, {1, 1}, {-40, -150}, {340, 760}, 10);
    for (int k = 0; k < 7; ++k) {
        Button* b = ATombol(alat->transform(), "Alat" + std::to_string(k), Tr(ATUR_ALAT[size_t(k)]), 0, 100);
        // The tool number is captured by value, since the loop variable is gone by the time of a
        // tap.
        b->onClick().addListener([this, k] { PilihAlat(k); });
        _aAlat[size_t(k)] = b;
    }

    const Color latar = ZupTemaUI::Panel(Color{0.04f, 0.06f, 0.09f, 0.92f});
    RectTransform* panel = ABlok(a, "Panel", true, &latar, {0.5f, 0}, {0.5f, 0}, {0, 30}, {960, 500}, 12);
    panel->gameObject().getComponent<VerticalLayoutGroup>()->setPadding(RectOffset{24, 24, 20, 20});
    Transform& p = panel->transform();
    // Starts empty; ASegarkan writes the title.
    _aJudul = ATeks(p, "", 42, 60);
    pas(_aJudul.get(), 26);

    RectTransform* arah = ABlok(p, "Arah", false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 110}, 10);
    elemen(arah->gameObject())->setPreferredHeight(110);
    _aBarisSumbu = arah;
    // Five buttons cover the longest axis list, that of "BAGIAN". PilihAlat relabels them and
    // hides the surplus for each tool.
    for (int k = 0; k < 5; ++k) {
        Button* b = ATombol(arah->transform(), "Arah" + std::to_string(k), "", 0, 110);
        pas(teksPertama(b), 26);
        b->onClick().addListener([this, k] { PilihArah(k); });
        _aSumbu[size_t(k)] = b;
    }

    RectTransform* geser = ABlok(p, "Geser", false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 120}, 16);
    // The minus and plus buttons and the value text have set widths; forced expansion would hand
    // them a share of the spare width as well.
    geser->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    elemen(geser->gameObject())->setPreferredHeight(120);
    _aBarisSlider = geser;
    Button* min = ATombol(geser->transform(), "Min", "\u2212", 120, 120);
    min->onClick().addListener([this] { ALangkah(-1); });
    PosturPanelUI::SiapkanGaya();
    _aSlider = PosturPanelUI::Geser(geser->transform());
    // Acts on the player's moves only. PilihArah raises _aDiam while it changes the range, because
    // a value clamped by the new limits would otherwise be written into the outfit data as if the
    // player had chosen it.
    _aSlider->onValueChanged().addListener([this](float v) {
        if (_aDiam) return;
        ATulis(v);
        ASegarkan();
    });
    Button* plus = ATombol(geser->transform(), "Plus", "+", 120, 120);
    plus->onClick().addListener([this] { ALangkah(+1); });
    _aNilai = ATeks(geser->transform(), "", 38, 120);
    _aNilai->setAlignment(TextAlignment::Center);
    pas(_aNilai.get(), 24);
    if (auto* e = _aNilai->gameObject().getComponent<LayoutElement>()) {
        e->setPreferredWidth(250);
        e->setFlexibleWidth(0);
    }

    // The height of 242 keeps the panel's contents equally tall between tools: axis row 110 + gap
    // 12 + slider row 120 = 242, and the skin grid's two rows give 116 + 10 + 116 = 242.
    RectTransform* lepas = ABlok(p, "LepasLain", false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 242}, 12);
    lepas->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    elemen(lepas->gameObject())->setPreferredHeight(242);
    _aIsiLepas = lepas;
    lepas->gameObject().setActive(false);

    RectTransform* kulit = RectTransform::create("Kulit", &p);
    auto* grid = kulit->gameObject().addComponent<GridLayoutGroup>();
    grid->setCellSize({120, 116});
    grid->setSpacing({10, 10});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // Seven columns hold the automatic button and the 13 parts in two full rows. Their width is 7
    // × 120 + 6 × 10 = 900, inside the 912 left by the panel's padding.
    grid->setConstraintCount(7);
    elemen(kulit->gameObject())->setPreferredHeight(242);
    _aIsiKulit = kulit;
    _aKulitAuto = AKotakKulit("KulitOtomatis", Tr("Otomatis"));
    _aKulitAuto->onClick().addListener([this] {
        // 0 is the automatic value: the item's own mask applies, as read by KulitSekarang.
        _aD.kulit = 0;
        ASegarkan();
    });
    for (int k = 0; k < 13; ++k) {
        Button* b = AKotakKulit("Kulit" + std::to_string(k), Tr(NAMA_KULIT[size_t(k)]));
        b->onClick().addListener([this, k] { BalikKulit(k); });
        _aKulit[size_t(k)] = b;
    }
    kulit->gameObject().setActive(false);

    RectTransform* aksi = ABlok(p, "Aksi", false, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 120}, 12);
    elemen(aksi->gameObject())->setPreferredHeight(120);
    Button* reset = ATombol(aksi->transform(), "Reset", Tr("RESET"), 0, 120);
    reset->onClick().addListener([this] {
        // Goes back to the unadjusted values, not to the last saved ones, so a save is still
        // needed to keep them. Reselecting the tool moves the slider to the new value and
        // refreshes the preview.
        _aD = DataAtur::Asli();
        PilihAlat(_aMode);
    });
    _aSimpan = ATombol(aksi->transform(), "Simpan", Tr("SIMPAN"), 0, 120);
    _aSimpan->onClick().addListener([this] { ASimpan(); });
    if (Text* t = teksPertama(_aSimpan.get())) t->setWordWrapping(true);
    Button* kembali = ATombol(aksi->transform(), "Kembali", Tr("KEMBALI"), 0, 120);
    kembali->onClick().addListener([this] { TutupAtur(); });
    akar->gameObject().setActive(false);
}

// --- Lists ----------------------------------------------------------------------------------

std::string ZupLemariChar::AIdDipakai(MotorPartType t) {
    // Returns an empty string for everything that does not count as worn: no stored id, "DEFAULT",
    // "KOSONG", an id the catalogue does not know or files under another type, and the catalogue's
    // own "not worn" entries. Without a database nothing counts as worn.
    const std::string id = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(t));
    if (id.empty() || id == "DEFAULT" || id == "KOSONG") return {};
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* d = db ? db->GetPartByID(id, t) : nullptr;
    if (!d || d->partType != t || GarageUIManager::ItemTidakPakai(d)) return {};
    return id;
}

void ZupLemariChar::IsiDaftarAtur() {
    // The old buttons are destroyed before the list is filled again, so it can be called after
    // each change without leaving duplicates.
    for (Ref<Button>& b : _aItem)
        if (Button* x = b.get()) destroy(&x->gameObject());
    _aItem.clear();
    AvatarCustomizer* a = AturAvatar();
    if (!_aKiri || !a) return;
    // The column fits between its top offset of 150 and a margin of 16. A screen 720 high gives
    // 554; one 1080 high gives 914, cut to 780. The lower limit is 300.
    if (RectTransform* akar = _lAtur.get())
        _aKiri->setSizeDelta({_aKiri->sizeDelta().x, std::clamp(akar->rect().height - 150 - 16, 300.0f, 780.0f)});
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    for (MotorPartType t : ATUR_TIPE) {
        const std::string id = AIdDipakai(t);
        if (id.empty()) continue;
        const ModPartData* d = db ? db->GetPartByID(id, t) : nullptr;
        const std::string nama = d && !d->partName.empty() ? d->partName : id;
        const int jenis = a->JenisAtur(t, id);
        std::string teks = "<b>" + nama + "</b>\n<size=75%>" + Tr(NamaTipe(t));
        if (jenis < 1) teks += " · " + Tr("tidak bisa diatur");
        teks += "</size>";
        // The object name carries the type name. PilihItemAtur and LepasLainAtur find the selected
        // button by it, so the pattern must stay the same in all three places.
        Button* b = ATombol(_aKiri->transform(), "Item_" + std::string(NamaTipe(t)), teks, 0, 100);
        if (Text* tx = teksPertama(b)) {
            tx->setWordWrapping(true);
            tx->setFontSize(32);
            tx->setAlignment(TextAlignment::MidlineLeft);
            pas(tx, 18);
        }
        // Many worn items on a low screen share the column's height.
        elemen(b->gameObject())->setMinHeight(56);
        // Comes before AWarna, which picks the text colour by this state.
        b->setInteractable(jenis > 0);
        b->onClick().addListener([this, t, id] { PilihItemAtur(t, id); });
        AWarna(b, false);
        _aItem.push_back(b);
    }
}

void ZupLemariChar::IsiLepasAtur() {
    for (Ref<Button>& b : _aLepas)
        if (Button* x = b.get()) destroy(&x->gameObject());
    _aLepas.clear();
    if (!_aIsiLepas) return;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    for (MotorPartType t : ATUR_LEPAS) {
        // The item being adjusted is left out, so it cannot be taken off during its own edit.
        if (!_aID.empty() && t == _aTipe) continue;
        const std::string id = AIdDipakai(t);
        if (id.empty()) continue;
        const ModPartData* d = db ? db->GetPartByID(id, t) : nullptr;
        const std::string teks = "<b>" + Tr(NamaTipe(t)) + "</b>\n<size=80%>" + (d ? d->partName : id) +
                                 "</size>\n<size=70%><color=#FFC400>" + Tr("Ketuk = lepas") + "</color></size>";
        Button* b = ATombol(_aIsiLepas->transform(), "Lepas_" + std::string(NamaTipe(t)), teks, 280, 242);
        // Up to six buttons share the panel's width.
        elemen(b->gameObject())->setMinWidth(120);
        if (Text* tx = teksPertama(b)) {
            tx->setWordWrapping(true);
            tx->setFontSize(32);
            pas(tx, 18);
        }
        b->onClick().addListener([this, t] { LepasLainAtur(t); });
        _aLepas.push_back(b);
    }
    // The placeholder goes into the same list as real entries, so the next refill removes it too.
    // It is disabled because it has no action.
    if (_aLepas.empty()) {
        Button* b = ATombol(_aIsiLepas->transform(), "Kosong", Tr("Tidak ada item lain yang dipakai"), 600, 242);
        if (Text* tx = teksPertama(b)) tx->setWordWrapping(true);
        b->setInteractable(false);
        AWarna(b, false);
        _aLepas.push_back(b);
    }
}

void ZupLemariChar::LepasLainAtur(MotorPartType t) {
    GarageUIManager* ui = garasi();
    AvatarCustomizer* a = AturAvatar();
    if (!ui || !a) return;
    // A category may have its own "not worn" entry, and the first one found is used. Otherwise the
    // id "KOSONG" is stored and the avatar is told directly. AIdDipakai treats both as nothing
    // worn.
    const ModPartData* kosong = nullptr;
    if (GameDatabaseManager* db = GameDatabaseManager::Instance.get())
        for (const ModPartData* d : db->GetPartsByCategory(t))
            if (d && GarageUIManager::ItemTidakPakai(d)) {
                kosong = d;
                break;
            }
    // Stored before the avatar is updated, since ApplyPart is given only the type and not the id.
    // The removal is saved at once and without payment; closing the screen cancels just the
    // adjustment preview.
    PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(t), kosong ? kosong->id : std::string("KOSONG"));
    ZupSimpanPrefs::Minta();
    if (kosong)
        a->ApplyPart(t);
    else
        a->EquipItemBySaklar(t, "KOSONG", nullptr);
    ui->SetelahLepasOutfit(t, false);
    audio(AudioID::Equip_Part);
    Log::info(std::string(TAG) + "atur: " + std::string(NamaTipe(t)) + " dilepas");
    // Applies the selected item's unsaved values again after the change of outfit, so the rider
    // still matches the slider.
    if (!_aID.empty()) a->PreviewAtur(_aID, _aD);
    IsiLepasAtur();
    IsiDaftarAtur();
    // The item list was just rebuilt with all buttons unlit, so the selected one is lit again by
    // its name.
    for (Ref<Button>& b : _aItem)
        if (Button* x = b.get()) AWarna(x, !_aID.empty() && x->gameObject().name() == "Item_" + std::string(NamaTipe(_aTipe)));
}

// --- Choosing -------------------------------------------------------------------------------

void ZupLemariChar::PilihItemAtur(MotorPartType t, const std::string& id) {
    AvatarCustomizer* a = AturAvatar();
    if (!a) return;
    // Ends the preview of the item being left, so its unsaved values do not stay on the rider.
    // Choosing the same item again skips this.
    if (!_aID.empty() && _aID != id) a->BatalPreviewAtur();
    _aTipe = t;
    _aID = id;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const ModPartData* d = db ? db->GetPartByID(id, t) : nullptr;
    _aNama = d && !d->partName.empty() ? d->partName : id;
    // The working copy and the saved reference start from the same clamped data. Clamping just one
    // could make an untouched item look changed and offer a paid save for it.
    _aD = _aTersimpan = a->Jepit(AvatarCustomizer::AmbilAturLokal(id));
    BukaTipe(t);
    // The category switch above belongs to the menu, which must stay hidden behind this screen, so
    // it is hidden again afterwards.
    aktifkan(layarMenu.get(), false);
    const std::string nama = "Item_" + std::string(NamaTipe(t));
    for (Ref<Button>& b : _aItem)
        if (Button* x = b.get()) AWarna(x, x->gameObject().name() == nama);
    // Set before PilihAlat, because the choice of visible tools depends on it.
    _aJenis = a->JenisAtur(t, id);
    PilihAlat(a->aturOutfit.bisaGeser ? M_GESER : M_UKURAN);
}

void ZupLemariChar::segarkanTombolAlat() {
    AvatarCustomizer* a = AturAvatar();
    if (!a) return;
    const SetelanAturOutfit& s = a->aturOutfit;
    // Kind 2 is handled as cloth: it gets the looseness and skin tools and loses turning. The
    // flags below follow the order of ATUR_ALAT, and the avatar's settings can switch off the
    // first four.
    const bool kain = _aJenis == 2;
    const bool tampil[7] = {s.bisaGeser, s.bisaPutar && !kain, s.bisaUkuran, kain && s.bisaLonggar, false, kain, true};
    for (int k = 0; k < 7; ++k) aktifkan(_aAlat[size_t(k)].get(), tampil[k]);
}

void ZupLemariChar::PilihAlat(int m) {
    AvatarCustomizer* a = AturAvatar();
    if (!a) return;
    // Visibility is updated first, because the check below reads it back from the buttons. It uses
    // activeSelf, so a hidden parent does not make a permitted tool look unavailable.
    segarkanTombolAlat();
    auto tampil = [this](int k) {
        Button* b = k >= 0 && k < 7 ? _aAlat[size_t(k)].get() : nullptr;
        return b && b->gameObject().activeSelf();
    };
    // A tool out of range or not offered for this item falls back to moving, or to size when
    // moving is not offered.
    if (m < 0 || m > 6 || !tampil(m)) m = tampil(M_GESER) ? M_GESER : M_UKURAN;
    for (int k = 0; k < 7; ++k) AWarna(_aAlat[size_t(k)].get(), k == m);
    _aMode = m;
    aktifkan(_aBarisSumbu.get(), m == M_GESER || m == M_PUTAR || m == M_BAGIAN);
    // Relies on the numbering: the tools up to M_BAGIAN work with the slider, the two after it
    // have a panel of their own.
    aktifkan(_aBarisSlider.get(), m <= M_BAGIAN);
    aktifkan(_aIsiLepas.get(), m == M_LEPAS);
    aktifkan(_aIsiKulit.get(), m == M_KULIT);
    // The last two tools have no axis or slider, so they refresh and return before the axis code.
    if (m == M_LEPAS) {
        IsiLepasAtur();
        ASegarkan();
        return;
    }
    if (m == M_KULIT) {
        ASegarkan();
        return;
    }
    const auto& sumbu = ATUR_SUMBU[size_t(m)];
    for (size_t k = 0; k < _aSumbu.size(); ++k) {
        Button* b = _aSumbu[k].get();
        // For "GESER", with three names, buttons 0 to 2 are shown and 3 and 4 hidden.
        aktifkan(b, k < sumbu.size());
        if (k < sumbu.size()) LabelTombol(b, Tr(sumbu[k]));
    }
    // The axis is kept when changing between tools, but moving and turning have just three: coming
    // from part 4 gives min(4, 2) = 2. Tools without axes start at 0.
    if (m == M_GESER || m == M_PUTAR)
        PilihArah(std::min(_aSumbuI, 2));
    else if (m == M_BAGIAN)
        PilihArah(_aSumbuI);
    else
        PilihArah(0);
}

void ZupLemariChar::PilihArah(int i) {
    _aSumbuI = i;
    for (int k = 0; k < 5; ++k) AWarna(_aSumbu[size_t(k)].get(), k == i);
    float lo = 0, hi = 0;
    ARentang(lo, hi);
    if (Slider* s = _aSlider.get()) {
        // Changing the limits can clamp the slider's value and raise its event; the flag makes the
        // listener ignore that.
        _aDiam = true;
        // The minimum goes down first so that it never exceeds the new maximum. From 50..150 to
        // -30..30 it becomes -30, then the maximum 30. From -30..30 to 50..150 it stays -30 until
        // the maximum is 150 and is raised to 50 last.
        s->setMinValue(std::min(s->minValue(), lo));
        s->setMaxValue(hi);
        s->setMinValue(lo);
        _aDiam = false;
        // Set after the limits, which would otherwise clamp it to the old range, and without an
        // event, so reading a value does not write it back.
        s->setValueWithoutNotify(ABaca());
    }
    ASegarkan();
}

// --- Values ---------------------------------------------------------------------------------

void ZupLemariChar::ARentang(float& min, float& max) const {
    // Gives the limits in slider units. Lengths and factors are stored as hundredths of what the
    // slider shows, hence the 100; angles are used as they are. Without an avatar the default
    // settings apply.
    const AvatarCustomizer* a = AturAvatar();
    const SetelanAturOutfit s = a ? a->aturOutfit : SetelanAturOutfit{};
    // Accepts the two limits in either order: 1.5 and 0.5 still give 50 to 150.
    auto antara = [&](float x, float y) {
        min = std::min(x, y) * 100;
        max = std::max(x, y) * 100;
    };
    switch (_aMode) {
        case M_GESER:
            min = -s.geserMaks * 100;
            max = s.geserMaks * 100;
            break;
        case M_PUTAR:
            min = -s.putarMaks;
            max = s.putarMaks;
            break;
        case M_LONGGAR:
            antara(s.longgarMin, s.longgarMaks);
            break;
        case M_BAGIAN:
            // Part 4 is an up and down shift with equal limits on both sides; the other parts
            // share the range of the looseness tool.
            if (_aSumbuI == 4) {
                min = -s.ujungMaks * 100;
                max = s.ujungMaks * 100;
            } else {
                antara(s.longgarMin, s.longgarMaks);
            }
            break;
        default:
            antara(s.skalaMin, s.skalaMaks);
            break;
    }
}

float ZupLemariChar::ABaca() const {
    // _aSumbuI can be 3 or 4 for body parts, while x, y, z need 0 to 2. The "BAGIAN" case uses the
    // unclamped index.
    const int i = std::clamp(_aSumbuI, 0, 2);
    switch (_aMode) {
        case M_GESER:
            return (i == 0 ? _aD.geser.x : i == 1 ? _aD.geser.y : _aD.geser.z) * 100;
        case M_PUTAR:
            return i == 0 ? _aD.putar.x : i == 1 ? _aD.putar.y : _aD.putar.z;
        case M_LONGGAR:
            return _aD.longgar * 100;
        case M_BAGIAN:
            return _aD.Bagian(_aSumbuI) * 100;
        default:
            return _aD.skala * 100;
    }
}

// In slider units: one degree or one percent, and 0.1 cm for the rest.
float ZupLemariChar::ALangkahnya() const { return _aMode == M_PUTAR || _aMode == M_UKURAN ? 1.0f : 0.1f; }

void ZupLemariChar::ATulis(float v) {
    // Rounds in slider units and then converts, the reverse of ABaca. Moving to 12.34 rounds to
    // 12.3 and stores 0.123; a size of 97.6 rounds to 98 and stores 0.98.
    v = bulatLangkah(v, ALangkahnya());
    const int i = std::clamp(_aSumbuI, 0, 2);
    auto poros = [i](Vector3& x, float nilai) { (i == 0 ? x.x : i == 1 ? x.y : x.z) = nilai; };
    switch (_aMode) {
        case M_GESER:
            poros(_aD.geser, v / 100);
            break;
        case M_PUTAR:
            poros(_aD.putar, v);
            break;
        case M_UKURAN:
            _aD.skala = v / 100;
            break;
        case M_LONGGAR:
            _aD.longgar = v / 100;
            break;
        case M_BAGIAN:
            _aD.AturBagian(_aSumbuI, v / 100);
            break;
        // The skin and take-off tools have no slider value, so nothing is written.
        default:
            return;
    }
    // The avatar's limits have the last word, so the stored value can differ from the one asked
    // for. Callers read it back with ABaca.
    if (AvatarCustomizer* a = AturAvatar()) _aD = a->Jepit(_aD);
}

void ZupLemariChar::ALangkah(int arah) {
    float lo = 0, hi = 0;
    ARentang(lo, hi);
    // Steps from the stored value and stops at the limit: 2.9 + 0.1 with a maximum of 3 gives 3,
    // and a further tap leaves it there.
    ATulis(std::clamp(ABaca() + ALangkahnya() * static_cast<float>(arah), lo, hi));
    // Moved without an event, since the listener would write and refresh a second time.
    if (Slider* s = _aSlider.get()) s->setValueWithoutNotify(ABaca());
    ASegarkan();
}

std::string ZupLemariChar::TeksNilai() const {
    // Values under half a step from neutral read "Asli": 0.05 for the 0.1 steps, 0.5 for whole
    // steps. Neutral is 0 except for size, where it is 100. A stored x shift of -0.012 reads -1.2
    // and becomes "Kiri 1.2 cm".
    const float r = ABaca();
    const float mutlak = std::fabs(r);
    switch (_aMode) {
        case M_GESER: {
            if (mutlak < 0.05f) return Tr("Asli");
            // Indexed by axis, then by sign with the negative word first. The words carry the
            // direction, so the number is printed without a sign.
            static const char* const kata[3][2] = {{"Kiri", "Kanan"}, {"Turun", "Naik"}, {"Mundur", "Maju"}};
            const int i = std::clamp(_aSumbuI, 0, 2);
            return Tr(kata[i][r < 0 ? 0 : 1]) + " " + satuDesimal(mutlak) + " cm";
        }
        case M_PUTAR:
            if (mutlak < 0.5f) return Tr("Asli");
            // Only the plus must be added; a negative number brings its own sign.
            return (r > 0 ? "+" : "") + tanpaDesimal(r) + "°";
        case M_LONGGAR:
            if (mutlak < 0.05f) return Tr("Asli");
            return Tr(r > 0 ? "Longgar" : "Ketat") + " " + satuDesimal(mutlak) + " cm";
        case M_BAGIAN:
            if (mutlak < 0.05f) return Tr("Asli");
            if (_aSumbuI == 4) return Tr(r > 0 ? "Naik" : "Turun") + " " + satuDesimal(mutlak) + " cm";
            return Tr(r > 0 ? "Longgar" : "Ketat") + " " + satuDesimal(mutlak) + " cm";
        default:
            if (std::fabs(r - 100) < 0.5f) return Tr("Asli");
            return tanpaDesimal(r) + "%";
    }
}

// --- Skin -----------------------------------------------------------------------------------

int ZupLemariChar::KulitSekarang() const {
    // The stored number is the mask plus one, so that 0 can mean automatic and 1 an explicit empty
    // mask, with nothing hidden. In automatic mode the item's own mask is returned, or 0 without
    // an avatar or item.
    if (_aD.kulit > 0) return _aD.kulit - 1;
    const AvatarCustomizer* a = AturAvatar();
    return a && !_aID.empty() ? a->TutupBawaan(_aTipe, _aID) : 0;
}

void ZupLemariChar::BalikKulit(int i) {
    if (i < 0 || i >= 13) return;
    // Flips one bit of the mask in effect and stores it as explicit. If the item's own mask is 3,
    // tapping "Dada" (1) gives 3 ^ 1 = 2, stored as 3. The first tap thus leaves automatic mode
    // but keeps the item's other hidden parts.
    _aD.kulit = (KulitSekarang() ^ ATUR_KULIT[size_t(i)]) + 1;
    ASegarkan();
}

void ZupLemariChar::SegarkanKulit() {
    // In automatic mode this button is lit together with the parts the item hides by itself. A lit
    // part is a hidden one.
    AWarna(_aKulitAuto.get(), _aD.kulit == 0);
    const int topeng = KulitSekarang();
    for (size_t k = 0; k < _aKulit.size(); ++k) {
        const bool sembunyi = (topeng & ATUR_KULIT[k]) != 0;
        Button* b = _aKulit[k].get();
        LabelTombol(b, Tr(NAMA_KULIT[k]) + "\n<size=80%>" + Tr(sembunyi ? "sembunyi" : "tampil") + "</size>");
        AWarna(b, sembunyi);
    }
}

// --- Refresh and save -----------------------------------------------------------------------

Slider* ZupLemariChar::SliderAtur() const { return _aSlider.get(); }

std::string ZupLemariChar::TeksJudulAtur() const { return _aJudul ? _aJudul->text() : std::string{}; }

void ZupLemariChar::ASegarkan() {
    AvatarCustomizer* a = AturAvatar();
    if (!a) return;
    // With no item selected there is nothing to preview, so the texts are reset and the rest is
    // skipped.
    if (_aID.empty()) {
        tulis(_aJudul.get(), Tr("Pakai outfit dulu untuk diatur"));
        tulis(_aNilai.get(), "");
        LabelTombol(_aSimpan.get(), Tr("SIMPAN"));
        return;
    }
    if (_aMode <= M_BAGIAN) tulis(_aNilai.get(), TeksNilai());
    if (_aMode == M_KULIT) SegarkanKulit();
    tulis(_aJudul.get(), "<b>" + _aNama + "</b>  <size=75%><color=#A3ADBB>" +
                             (_aMode == M_KULIT ? Tr("bagian badan di bawah item") : Tr(NamaTipe(_aTipe))) +
                             "</color></size>");
    // Each refresh sends the whole working copy to the avatar, which is how a change from any tool
    // reaches the rider.
    a->PreviewAtur(_aID, _aD);
    if (Button* b = _aSimpan.get()) {
        // Equal data disables the button, so an unchanged item cannot be paid for; otherwise the
        // label carries the price. Returning the slider to the saved value makes it "TERSIMPAN"
        // again.
        if (ASama(_aD, _aTersimpan)) {
            LabelTombol(b, "<b>" + Tr("TERSIMPAN") + "</b>");
            b->setInteractable(false);
        } else {
            LabelTombol(b, "<b>" + Tr("SIMPAN") + "</b>\n<size=70%>" + PosturPanelUI::TeksHarga(AHarga()) + "</size>");
            b->setInteractable(true);
        }
        AWarna(b, false);
    }
}

bool ZupLemariChar::ASama(const DataAtur& a, const DataAtur& b) {
    // Tolerances absorb float rounding and stay far below one step. The move limit is squared:
    // 1e-10 means a distance of 0.00001, against a step of 0.001. The skin mask is a whole number
    // and must match exactly.
    if ((a.geser - b.geser).sqrMagnitude() > 1e-10f) return false;
    if ((a.putar - b.putar).sqrMagnitude() > 1e-6f) return false;
    if (std::fabs(a.skala - b.skala) > 1e-4f || std::fabs(a.longgar - b.longgar) > 1e-5f || a.kulit != b.kulit) return false;
    for (int i = 0; i < 5; ++i)
        if (std::fabs(a.Bagian(i) - b.Bagian(i)) > 1e-5f) return false;
    return true;
}

const ModPartData* ZupLemariChar::AHarga() {
    // Null without a database. The result goes both to the price text and to the payment.
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    return db ? db->GetPartByID("Atur_Simpan") : nullptr;
}

void ZupLemariChar::ASimpan() {
    GarageUIManager* ui = garasi();
    // Repeats the button's check, so a call by another route cannot charge for unchanged values
    // either.
    if (!ui || !AturAvatar() || _aID.empty() || ASama(_aD, _aTersimpan)) return;
    // What the tap saw is saved, even when a rewarded advert answers later.
    const DataAtur salinan = _aD;
    const std::string id = _aID;
    // The payment may finish after this screen is gone, so the callback holds a reference it can
    // test and not a bare pointer.
    Ref<ZupLemariChar> self = this;
    ui->BayarLalu(AHarga(), [self, salinan, id] {
        // Comes before the check on the screen: what was paid for is stored even if the screen no
        // longer exists.
        AvatarCustomizer::SimpanAturLokal(id, salinan);
        audio(AudioID::Buy_Success);
        Log::info(std::string(TAG) + "atur " + id + " disimpan");
        ZupLemariChar* l = self.get();
        if (!l) return;
        // The player may have picked another item meanwhile, whose saved reference must not be
        // overwritten. For the same item, edits made since the tap remain and count as unsaved.
        if (l->_aID == id) l->_aTersimpan = salinan;
        if (l->_aBuka) l->ASegarkan();
    });
}

// --- What tests read -----------------------------------------------------------------------

RectTransform* ZupLemariChar::LayarAturRt() const { return _lAtur.get(); }
// An index out of range gives null, as do the other indexed getters below.
Button* ZupLemariChar::TombolAlat(int m) const { return m >= 0 && m < 7 ? _aAlat[size_t(m)].get() : nullptr; }
Button* ZupLemariChar::TombolSimpanAtur() const { return _aSimpan.get(); }
Button* ZupLemariChar::TombolBukaAtur() const { return _bBukaAtur.get(); }
Button* ZupLemariChar::TombolKulit(int i) const { return i >= 0 && i < 13 ? _aKulit[size_t(i)].get() : nullptr; }
Button* ZupLemariChar::TombolKulitOtomatis() const { return _aKulitAuto.get(); }
Button* ZupLemariChar::TombolBonceng() const { return _bBonceng.get(); }
RectTransform* ZupLemariChar::PopupBonceng() const { return _pBonceng.get(); }
// Slots are numbered from 1 to 3 here and stored from 0, hence n - 1; TombolEditBonceng does the
// same.
Button* ZupLemariChar::TombolSlotBonceng(int n) const { return n >= 1 && n <= 3 ? _bSlotBonceng[size_t(n - 1)].get() : nullptr; }
Button* ZupLemariChar::TombolEditBonceng(int n) const { return n >= 1 && n <= 3 ? _bEditBonceng[size_t(n - 1)].get() : nullptr; }
RectTransform* ZupLemariChar::BilahEdit() const { return _bilahEdit.get(); }
RectTransform* ZupLemariChar::LayarBonceng() const { return _lBonceng.get(); }
Button* ZupLemariChar::LbTombolPenumpang(int i) const { return i >= 0 && i < 7 ? _lbPenumpang[size_t(i)].get() : nullptr; }
Button* ZupLemariChar::LbTombolSumbu(int k) const { return k >= 0 && k < 4 ? _lbSumbuB[size_t(k)].get() : nullptr; }
Button* ZupLemariChar::LbTombolPose(int k) const { return k >= 0 && k < 4 ? _lbPose[size_t(k)].get() : nullptr; }
Button* ZupLemariChar::LbTab(int k) const { return k >= 0 && k < 5 ? _lbTab[size_t(k)].get() : nullptr; }

}  // namespace zup::game

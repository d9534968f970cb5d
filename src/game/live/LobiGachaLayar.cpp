// The gacha screen, its confirmation popup and the reveal, built in code on
// each lobby load. The screen is the shop window's gacha object.
#include <algorithm>
#include <filesystem>

#include "game/economy/ZupTokoUI.h"
#include "game/live/GachaCardItem.h"
#include "game/live/GachaConfirmPopup.h"
#include "game/live/GachaRevealUI.h"
#include "game/live/GachaUI.h"
#include "game/live/LobiGacha.h"
#include "game/live/TokenShopItemSlot.h"
#include "game/live/TokenShopUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using namespace Gacha;

const Color kPutih{1, 1, 1, 1};
// Fully opaque, so the gacha screen and the token shop hide whatever lies beneath them.
const Color kLatar{0.06f, 0.07f, 0.1f, 1};
const Color kPanel{0.12f, 0.13f, 0.17f, 1};
const Color kRedup{0.62f, 0.64f, 0.68f, 1};
const Color kKuning{1, 0.85f, 0.24f, 1};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }
Color teksWarna(Color c) { return ZupTemaUI::Teks(c); }

// The label lets touches through, so text laid over a button or a panel does not catch the press
// meant for what is under it. The colour goes through the theme.
Text* tulisan(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& isi, float ukuran, Color c) {
    Text* t = ui::teks(induk, nama, a, b, isi, ukuran, teksWarna(c));
    t->setRaycastTarget(false);
    return t;
}

// An empty sprite name skips the load and leaves a plain image, a placeholder for the component
// that receives it to fill later.
Image* gambarSprite(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& sprite) {
    Image* img = ui::gambar(induk, nama, a, b, kPutih);
    if (!sprite.empty()) img->setSprite(SpriteLoader::load(sprite));
    img->setPreserveAspect(true);
    img->setRaycastTarget(false);
    return img;
}

// Returns the badge's object rather than its image, so one setActive shows or hides the background
// together with the text inside it. It starts hidden.
GameObject* lencana(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& isi, Color warna) {
    Image* img = ui::gambar(induk, nama, a, b, warna);
    img->setRaycastTarget(false);
    tulisan(img->transform(), "Teks", {0, 0}, {1, 1}, isi, 22, kPutih);
    img->gameObject().setActive(false);
    return &img->gameObject();
}

// Builds one card and returns its component, with the card hidden. The root image is the rarity
// frame and the inner fill covers all but 3 % at the sides and 2 % at top and bottom, so a frame
// colour shows only as a border. Parts made later are drawn over earlier ones, which is why the
// fill comes first. Positions are fractions of the card, so the same layout serves the large
// single card and the ten small ones.
GachaCardItem* kartu(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, float huruf) {
    Image* bingkai = ui::gambar(induk, nama, a, b, kPutih);
    bingkai->setRaycastTarget(false);
    auto* k = bingkai->gameObject().addComponent<GachaCardItem>();
    k->rarityFrameImage = bingkai;
    Transform& t = bingkai->transform();
    ui::gambar(t, "Isi", {0.03f, 0.02f}, {0.97f, 0.98f}, kPanel)->setRaycastTarget(false);
    k->iconImage = gambarSprite(t, "Ikon", {0.15f, 0.42f}, {0.85f, 0.86f}, "");
    k->nameText = tulisan(t, "Nama", {0.04f, 0.24f}, {0.96f, 0.42f}, "", huruf, kPutih);
    // Never under 22: a small screen shows these at two thirds.
    const float kecil = std::max(22.0f, huruf * 0.8f);
    // The single card passes 34 and gets 27.2 here; the ten-pull cards pass 22, whose 17.6 is
    // raised to 22.
    k->rarityText = tulisan(t, "Rarity", {0.04f, 0.13f}, {0.96f, 0.24f}, "", kecil, kKuning);
    for (int i = 0; i < 5; ++i) {
        // Five stars from left to right, each 0.1 wide with a gap of 0.02: the first spans 0.2 to
        // 0.3, the last 0.68 to 0.78. The list keeps that order, so index 0 is the leftmost star.
        const float x = 0.2f + 0.12f * float(i);
        Image* s = ui::gambar(t, "Bintang" + std::to_string(i), {x, 0.87f}, {x + 0.1f, 0.95f}, kPutih);
        s->setRaycastTarget(false);
        k->starImages.push_back(s);
    }
    k->duplicateBadge = lencana(t, "Duplikat", {0.08f, 0.42f}, {0.92f, 0.54f}, "DUPLIKAT", {0.5f, 0.3f, 0.15f, 1});
    k->pityBadge = lencana(t, "Pity", {0.02f, 0.88f}, {0.4f, 0.99f}, "PITY", {0.7f, 0.15f, 0.3f, 1});
    k->limitedBadge = lencana(t, "Limited", {0.08f, 0.74f}, {0.92f, 0.86f}, "LIMITED", {0.7f, 0.35f, 0.1f, 1});
    k->coinCompText = tulisan(t, "Koin", {0.04f, 0.02f}, {0.96f, 0.13f}, "", kecil, {0.37f, 0.91f, 0.37f, 1});
    bingkai->gameObject().setActive(false);
    return k;
}

// Makes a button with its label in the upper half and a cost line in the lower. The cost text is
// returned and the button comes back through keluar, which is written without a check and so must
// not be null.
Text* tombolDengan(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& label,
                   const std::string& namaHarga, Color warna, Button** keluar) {
    Button* btn = ui::tombol(induk, nama, a, b, label, aksen(warna), {});
    // The screen is built hidden: the label is found among inactive children too.
    if (Text* l = btn->gameObject().getComponentInChildren<Text>(true)) {
        RectTransform& r = RectTransform::of(l->gameObject());
        r.setAnchors({0, 0.5f}, {1, 1});
    }
    *keluar = btn;
    // A dark strip under the cost, so its gold or red reads on the button's colour.
    ui::gambar(btn->transform(), "LatarHarga", {0.12f, 0.08f}, {0.88f, 0.47f}, {0.07f, 0.08f, 0.1f, 0.9f})->setRaycastTarget(false);
    // This colour skips the theme on purpose of the strip: its background is fixed dark, so the
    // text on it is fixed too. Being made after the strip, it is drawn on top of it.
    Text* harga = ui::teks(btn->transform(), namaHarga, {0.12f, 0.08f}, {0.88f, 0.47f}, "", 32, kKuning);
    harga->setRaycastTarget(false);
    return harga;
}

// A reveal sound of content/Audio/Gacha (scripts/gen-gacha-sounds.py), or none when the file is missing.
std::shared_ptr<AudioClip> suara(const std::string& nama) {
    const std::filesystem::path f = std::filesystem::path(Resources::contentRoot()) / "Audio" / "Gacha" / (nama + ".wav");
    std::error_code ec;
    // The error-code form of the check does not throw, so an unreadable folder counts as a missing
    // file. For example, "Putar" looks for Audio/Gacha/Putar.wav under the content root.
    return std::filesystem::is_regular_file(f, ec) ? AudioClip::loadFile(f.string()) : nullptr;
}

// Builds the yes-or-no popup on its own canvas, switched off until each field is set. The dark
// panel spans the screen, while the box is only a backdrop that ignores touches. All parts are
// placed in fractions of the screen, not of the box, so moving or resizing the box means moving
// them as well.
GachaConfirmPopup* bangunKonfirmasi() {
    Canvas* kanvas = ui::kanvas("GachaConfirmPopup", 56);
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* p = go.addComponent<GachaConfirmPopup>();
    Image* gelap = ui::gambar(kanvas->transform(), "Panel", {0, 0}, {1, 1}, {0, 0, 0, 0.7f});
    ui::gambar(gelap->transform(), "Kotak", {0.3f, 0.25f}, {0.7f, 0.75f}, ZupTemaUI::Panel(kPanel))->setRaycastTarget(false);
    p->panelRoot = &gelap->gameObject();
    // The popup's parts sit on the panel itself, so their paths read "Panel/BtnYa".
    Transform& panel = gelap->transform();
    p->titleText = tulisan(panel, "Judul", {0.32f, 0.64f}, {0.68f, 0.73f}, "", 48, kPutih);
    p->messageText = tulisan(panel, "Pesan", {0.32f, 0.55f}, {0.68f, 0.64f}, "", 32, kRedup);
    p->messageText->setRichText(true);
    p->costText = tulisan(panel, "Biaya", {0.32f, 0.46f}, {0.68f, 0.55f}, "", 40, kKuning);
    p->remainingAfterText = tulisan(panel, "Sisa", {0.32f, 0.39f}, {0.68f, 0.46f}, "", 28, kRedup);
    p->btnCancel = ui::tombol(panel, "BtnBatal", {0.33f, 0.27f}, {0.49f, 0.36f}, "BATAL", aksen({0.45f, 0.2f, 0.2f, 1}), {});
    p->btnConfirm = ui::tombol(panel, "BtnYa", {0.51f, 0.27f}, {0.67f, 0.36f}, "PUTAR", aksen({0.2f, 0.55f, 0.3f, 1}), {});
    go.setActive(true);
    return p;
}

// Builds the reveal with two containers, one large card for a single pull and ten slots with a
// summary for a multi pull. The component sits on the canvas object, which is switched on only
// when cards, buttons and sounds are all assigned.
GachaRevealUI* bangunReveal() {
    Canvas* kanvas = ui::kanvas("GachaRevealUI", 54);
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* r = go.addComponent<GachaRevealUI>();
    // Covers the whole gacha screen and takes every touch while shown.
    Image* panel = ui::gambar(kanvas->transform(), "Panel", {0, 0}, {1, 1}, {0.02f, 0.02f, 0.05f, 0.96f});
    Transform& p = panel->transform();
    r->panelRoot = &panel->gameObject();
    RectTransform* tunggal = ui::kotak(p, "Tunggal", {0, 0}, {1, 1});
    r->singlePullContainer = &tunggal->gameObject();
    r->singleCard = kartu(tunggal->transform(), "Kartu", {0.38f, 0.2f}, {0.62f, 0.85f}, 34);
    // Made between the two containers, so the flash is drawn over the single card but under the
    // ten-pull view. It ignores touches, so the buttons stay usable while it shows.
    Image* kilat = ui::gambar(p, "Kilat", {0, 0}, {1, 1}, kPutih);
    kilat->setRaycastTarget(false);
    kilat->gameObject().setActive(false);
    r->flashImage = kilat;
    RectTransform* multi = ui::kotak(p, "Multi", {0, 0}, {1, 1});
    r->multiPullContainer = &multi->gameObject();
    for (int i = 0; i < 10; ++i) {
        // Five columns and two rows, filled left to right from the top. Slot 0 sits at (0.03, 0.6)
        // and slot 7 at column 2 of the lower row, (0.266, 0.27). The last column ends at 0.502 +
        // 0.108 = 0.61, which leaves the right side for the summary.
        const float x = 0.03f + 0.118f * float(i % 5), y = i < 5 ? 0.6f : 0.27f;
        r->multiCardSlots.push_back(kartu(multi->transform(), "Slot" + std::to_string(i), {x, y}, {x + 0.108f, y + 0.31f}, 22));
    }
    // The summary's own sizes are fixed by its markup; drawn 15 % larger, its smallest line stays readable
    // on a small screen.
    r->summaryText = ui::teks(multi->transform(), "Ringkasan", {0.644f, 0.228f}, {0.966f, 0.872f}, "", 26, teksWarna(kPutih));
    // The box is 0.322 of the screen wide, so at 1.15 it takes about 0.37. With its pivot in the
    // middle it then runs from about 0.62 to 0.99, just clear of the cards ending at 0.61. A
    // larger scale or wider box would run into the cards or off the screen.
    r->summaryText->transform().setLocalScale({1.15f, 1.15f, 1});
    r->summaryText->setRaycastTarget(false);
    r->summaryText->setRichText(true);
    r->summaryText->setAlignment(TextAlignment::TopLeft);
    r->btnSkipAnimation = ui::tombol(p, "BtnLewati", {0.82f, 0.04f}, {0.97f, 0.13f}, "LEWATI", aksen({0.3f, 0.32f, 0.4f, 1}), {});
    r->btnTapToContinue = ui::tombol(p, "BtnLanjut", {0.4f, 0.04f}, {0.6f, 0.14f}, "LANJUT", aksen({0.2f, 0.55f, 0.3f, 1}), {});
    r->btnTapToContinue->gameObject().setActive(false);
    auto* audio = go.addComponent<AudioSourceComponent>();
    audio->setSpatialBlend(0);
    r->sfxAudio = audio;
    // Each of these is null when its file is missing, and the reveal is built all the same.
    r->sfxSpinning = suara("Putar");
    r->sfxCommon = suara("Common");
    r->sfxRare = suara("Rare");
    r->sfxEpic = suara("Epic");
    r->sfxLegendary = suara("Legendary");
    r->sfxMythic = suara("Mythic");
    go.setActive(true);
    return r;
}

// Builds the pity bar and its two texts in one group, so the whole block can be shown or hidden
// through pityGroup.
void bangunPity(GachaUI& u, Transform& s) {
    RectTransform* grup = ui::kotak(s, "Pity", {0.52f, 0.5f}, {0.97f, 0.62f});
    u.pityGroup = &grup->gameObject();
    Transform& g = grup->transform();
    Image* jalur = ui::gambar(g, "Bar", {0, 0.55f}, {0.78f, 0.95f}, {0.25f, 0.27f, 0.32f, 1});
    auto* slider = jalur->gameObject().addComponent<Slider>();
    RectTransform* isi = ui::kotak(jalur->transform(), "Isi", {0, 0}, {1, 1});
    isi->gameObject().addComponent<Image>()->setColor({1, 0.3f, 0.6f, 1});
    slider->setFillRect(isi);
    // Sets the starting value without calling listeners. The slider is a display only: with
    // interaction off, the player cannot drag it.
    slider->setValueWithoutNotify(0);
    slider->setInteractable(false);
    u.pityProgressBar = slider;
    u.pityCountText = tulisan(g, "Jumlah", {0.8f, 0.5f}, {1, 1}, "", 30, kPutih);
    u.pityRemainingText = tulisan(g, "Sisa", {0, 0}, {1, 0.5f}, "", 28, kRedup);
    u.pityRemainingText->setRichText(true);
}

using Token::TokenShopItemSlot;
using Token::TokenShopUI;

// Offers three to a row, in the grid's order.
TokenShopItemSlot* slotToko(Transform& grid, const Token::TokenShopItem& item) {
    // The child count before this tile is added serves as its index, so the grid must hold nothing
    // but tiles. The fifth offer has index 4 and lands in the middle of the lower row, at x 0.34
    // and y 0.01.
    const int i = int(grid.childCount());
    const float x = 0.01f + 0.33f * float(i % 3), y = 0.51f - 0.5f * float(i / 3 % 2);
    Image* latar = ui::gambar(grid, "Item_" + item.itemID, {x, y}, {x + 0.31f, y + 0.47f}, ZupTemaUI::Panel(kPanel));
    latar->setRaycastTarget(false);
    auto* s = latar->gameObject().addComponent<TokenShopItemSlot>();
    Transform& t = latar->transform();
    s->iconImage = gambarSprite(t, "Ikon", {0.03f, 0.4f}, {0.33f, 0.95f}, "");
    s->nameText = tulisan(t, "Nama", {0.35f, 0.75f}, {0.97f, 0.95f}, "", 30, kPutih);
    s->descText = tulisan(t, "Deskripsi", {0.35f, 0.42f}, {0.97f, 0.75f}, "", 22, kRedup);
    s->costText = tulisan(t, "Harga", {0.03f, 0.05f}, {0.45f, 0.35f}, "", 30, kKuning);
    s->buyButton = ui::tombol(t, "BtnBeli", {0.55f, 0.05f}, {0.97f, 0.35f}, "BELI", aksen({0.2f, 0.55f, 0.3f, 1}), {});
    // The sold-out and ended overlays dim a refused offer; a second dimming of its own would hide the label.
    ColorBlock warna = s->buyButton->colors();
    warna.disabledColor = {1, 1, 1, 1};
    s->buyButton->setColors(warna);
    // This overlay and the next come after the buy button, so they are drawn over it, and their
    // touch handling is left on, unlike that of the tile and its badge. Both start hidden.
    Image* habis = ui::gambar(t, "Habis", {0, 0}, {1, 1}, {0, 0, 0, 0.7f});
    tulisan(habis->transform(), "Teks", {0, 0.3f}, {1, 0.7f}, "SUDAH DIMILIKI", 32, kPutih);
    habis->gameObject().setActive(false);
    s->soldOutOverlay = &habis->gameObject();
    Image* akhir = ui::gambar(t, "Berakhir", {0, 0}, {1, 1}, {0.15f, 0, 0, 0.75f});
    s->expiredText = tulisan(akhir->transform(), "TeksBerakhir", {0, 0.3f}, {1, 0.7f}, "", 32, kPutih);
    akhir->gameObject().setActive(false);
    s->expiredOverlay = &akhir->gameObject();
    // Made last, so the countdown badge is drawn above both overlays. The slot gets the badge and
    // its text separately: one to show or hide, the other to write.
    Image* badge = ui::gambar(t, "Lencana", {0.35f, 0.36f}, {0.97f, 0.5f}, {0.12f, 0.1f, 0.08f, 0.9f});
    badge->setRaycastTarget(false);
    s->countdownText = tulisan(badge->transform(), "Sisa", {0, 0}, {1, 1}, "", 22, kKuning);
    badge->gameObject().setActive(false);
    s->countdownBadge = &badge->gameObject();
    return s;
}

// Adds the shop's two modals, a purchase question and a message box, each a full-screen dimming
// image with its parts inside. Both start hidden. The message box is made second, so it is drawn
// above the question if both are open.
void popupToko(TokenShopUI& u, Transform& p) {
    Image* konfirmasi = ui::gambar(p, "Konfirmasi", {0, 0}, {1, 1}, {0, 0, 0, 0.75f});
    Transform& k = konfirmasi->transform();
    ui::gambar(k, "Kotak", {0.3f, 0.3f}, {0.7f, 0.7f}, ZupTemaUI::Panel(kPanel))->setRaycastTarget(false);
    u.confirmTitleText = tulisan(k, "Judul", {0.32f, 0.57f}, {0.68f, 0.67f}, "", 44, kPutih);
    u.confirmMessageText = tulisan(k, "Pesan", {0.32f, 0.46f}, {0.68f, 0.57f}, "", 32, kKuning);
    u.btnConfirmNo = ui::tombol(k, "BtnBatal", {0.33f, 0.33f}, {0.49f, 0.43f}, "BATAL", aksen({0.45f, 0.2f, 0.2f, 1}), {});
    u.btnConfirmYes = ui::tombol(k, "BtnYa", {0.51f, 0.33f}, {0.67f, 0.43f}, "BELI", aksen({0.2f, 0.55f, 0.3f, 1}), {});
    konfirmasi->gameObject().setActive(false);
    u.confirmPopupRoot = &konfirmasi->gameObject();
    Image* info = ui::gambar(p, "Info", {0, 0}, {1, 1}, {0, 0, 0, 0.75f});
    Transform& i = info->transform();
    ui::gambar(i, "Kotak", {0.28f, 0.22f}, {0.72f, 0.78f}, ZupTemaUI::Panel(kPanel))->setRaycastTarget(false);
    u.infoTitleText = tulisan(i, "Judul", {0.3f, 0.66f}, {0.62f, 0.76f}, "", 44, kPutih);
    Image* ikon = gambarSprite(i, "Ikon", {0.63f, 0.64f}, {0.7f, 0.77f}, "");
    // Hidden at first, since it has no sprite yet and would show as a blank white square.
    ikon->gameObject().setActive(false);
    u.infoIconImage = ikon;
    u.infoMessageText = tulisan(i, "Pesan", {0.3f, 0.35f}, {0.7f, 0.65f}, "", 28, kPutih);
    u.infoMessageText->setRichText(true);
    u.btnInfoClose = ui::tombol(i, "BtnTutup", {0.42f, 0.24f}, {0.58f, 0.33f}, "OK", aksen({0.3f, 0.32f, 0.4f, 1}), {});
    info->gameObject().setActive(false);
    u.infoPopupRoot = &info->gameObject();
}

// Builds the token shop and returns its panel still switched off. Here the component sits on the
// panel itself, not on the canvas, so showing the returned object is also what makes the component
// active; that is why nothing is switched on at the end, unlike in the two popup builders.
GameObject* bangunTokoHoki() {
    Canvas* kanvas = ui::kanvas("TokenShopUI", 55);
    Image* panel = ui::gambar(kanvas->transform(), "Panel", {0, 0}, {1, 1}, kLatar);
    GameObject& pg = panel->gameObject();
    pg.setActive(false);
    auto* u = pg.addComponent<TokenShopUI>();
    const auto semua = Token::TokenShopData::MuatSemua();
    // The shop uses the first entry loaded, or null when there is none.
    u->shopData = semua.empty() ? nullptr : semua.front();
    Transform& p = panel->transform();
    u->shopNameText = tulisan(p, "Judul", {0.03f, 0.88f}, {0.5f, 0.97f}, "", 56, kPutih);
    u->shopDescText = tulisan(p, "Deskripsi", {0.03f, 0.81f}, {0.7f, 0.88f}, "", 28, kRedup);
    u->tokenSaldoText = tulisan(p, "Saldo", {0.6f, 0.89f}, {0.86f, 0.97f}, "", 36, kKuning);
    u->itemGridParent = &ui::kotak(p, "Grid", {0.03f, 0.04f}, {0.97f, 0.8f})->transform();
    // The shop is given the builder function itself, which makes a finished tile for each item it
    // is called with.
    u->slotTemplate = slotToko;
    u->iconError = SpriteLoader::load("Gacha/Seni/TanpaKoneksi");
    u->iconSuccess = SpriteLoader::load("Gacha/Seni/Koin");
    u->btnClose = ui::tombol(p, "BtnTutup", {0.88f, 0.89f}, {0.98f, 0.97f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}), {});
    // Called after the grid is in place so that the modals lie over the offers and the close
    // button.
    popupToko(*u, p);
    return &pg;
}

}  // namespace

// Builds the popup, the reveal and the token shop along with the screen, so that the GachaUI has
// all its partners before it is first shown. The screen object is switched off before the
// component is added and stays off on return; whoever opens it activates that object. A null
// banner is stored as it is.
Gacha::GachaUI* BangunLayarGacha(const std::shared_ptr<Gacha::GachaBannerData>& banner) {
    GachaConfirmPopup* konfirmasi = bangunKonfirmasi();
    GachaRevealUI* reveal = bangunReveal();
    Canvas* kanvas = ui::kanvas("GachaUI", 52);
    Image* layar = ui::gambar(kanvas->transform(), "Layar", {0, 0}, {1, 1}, kLatar);
    GameObject& lg = layar->gameObject();
    lg.setActive(false);
    auto* u = lg.addComponent<GachaUI>();
    u->currentBanner = banner;
    u->confirmPopup = konfirmasi;
    u->revealUI = reveal;
    u->tokenShopPanel = bangunTokoHoki();
    Transform& s = layar->transform();
    u->bannerCoverImage = gambarSprite(s, "Sampul", {0.03f, 0.3f}, {0.48f, 0.86f}, "");
    u->bannerNameText = tulisan(s, "Nama", {0.52f, 0.8f}, {0.85f, 0.9f}, "", 56, kPutih);
    u->bannerDescriptionText = tulisan(s, "Deskripsi", {0.52f, 0.66f}, {0.97f, 0.8f}, "", 30, kRedup);
    u->featuredItemIcon = gambarSprite(s, "IkonUnggulan", {0.03f, 0.12f}, {0.1f, 0.26f}, "");
    u->featuredItemNameText = tulisan(s, "NamaUnggulan", {0.11f, 0.12f}, {0.48f, 0.26f}, "", 34, kKuning);
    u->saldoText = tulisan(s, "Saldo", {0.52f, 0.91f}, {0.7f, 0.98f}, "", 34, kKuning);
    u->tokenSaldoText = tulisan(s, "SaldoToken", {0.7f, 0.91f}, {0.86f, 0.98f}, "", 30, kPutih);
    u->btnOpenTokenShop = ui::tombol(s, "BtnTokoHoki", {0.03f, 0.89f}, {0.2f, 0.98f}, "TOKO HOKI", aksen({0.45f, 0.3f, 0.6f, 1}), {});
    bangunPity(*u, s);
    Button* b1 = nullptr;
    Button* b10 = nullptr;
    u->costPull1xText = tombolDengan(s, "Btn1x", {0.52f, 0.3f}, {0.73f, 0.46f}, "PUTAR 1x", "Harga1x", {0.2f, 0.45f, 0.7f, 1}, &b1);
    u->costPull10xText =
        tombolDengan(s, "Btn10x", {0.76f, 0.3f}, {0.97f, 0.46f}, "PUTAR 10x", "Harga10x", {0.55f, 0.25f, 0.6f, 1}, &b10);
    u->btnPull1x = b1;
    u->btnPull10x = b10;
    u->discountLabelText = tulisan(s, "Hemat", {0.76f, 0.46f}, {0.97f, 0.5f}, "", 26, {0.37f, 0.91f, 0.37f, 1});
    RectTransform* gratis = ui::kotak(s, "Gratis", {0.52f, 0.1f}, {0.97f, 0.26f});
    u->freeDailyGroup = &gratis->gameObject();
    u->btnFreeDaily = ui::tombol(gratis->transform(), "BtnGratis", {0, 0}, {0.45f, 1}, "GRATIS", aksen({0.2f, 0.55f, 0.3f, 1}), {});
    u->freeDailyStatusText = tulisan(gratis->transform(), "Status", {0.48f, 0}, {1, 1}, "", 32, kPutih);
    // The pull and free-spin buttons are wired here, so another listener for the same call
    // elsewhere would make one press act twice. Each action looks the screen up through the
    // reference and does nothing once it is gone.
    Ref<GachaUI> ref = u;
    b1->onClick().addListener([ref] {
        if (GachaUI* g = ref.get()) g->OnPull1xClicked();
    });
    b10->onClick().addListener([ref] {
        if (GachaUI* g = ref.get()) g->OnPull10xClicked();
    });
    u->btnFreeDaily->onClick().addListener([ref] {
        if (GachaUI* g = ref.get()) g->OnFreeDailyClicked();
    });
    // Closing only hides the screen object, so the built screen can be opened again.
    Ref<GameObject> refLayar = &lg;
    ui::tombol(s, "BtnTutup", {0.88f, 0.9f}, {0.98f, 0.98f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}), [refLayar] {
        if (GameObject* l = refLayar.get()) l->setActive(false);
    });
    // Made last on the screen, so the message box covers the pull buttons and the close button
    // while it is open.
    Image* info = ui::gambar(s, "Info", {0, 0}, {1, 1}, {0, 0, 0, 0.75f});
    Transform& i = info->transform();
    ui::gambar(i, "Kotak", {0.28f, 0.25f}, {0.72f, 0.75f}, ZupTemaUI::Panel(kPanel))->setRaycastTarget(false);
    u->infoPopupRoot = &info->gameObject();
    u->infoTitleText = tulisan(i, "Judul", {0.3f, 0.63f}, {0.7f, 0.73f}, "", 48, kPutih);
    u->infoMessageText = tulisan(i, "Pesan", {0.3f, 0.38f}, {0.7f, 0.63f}, "", 30, kPutih);
    u->infoMessageText->setRichText(true);
    u->btnInfoClose = ui::tombol(i, "BtnTutup", {0.42f, 0.27f}, {0.58f, 0.36f}, "OK", aksen({0.3f, 0.32f, 0.4f, 1}), {});
    info->gameObject().setActive(false);
    // Gives the shop window the object to open. Without a shop window the screen is still built
    // and returned, but nothing is linked to it here.
    if (ZupTokoUI* toko = ZupTokoUI::Instance.get()) toko->gacha = &lg;
    return u;
}

}  // namespace zup::game

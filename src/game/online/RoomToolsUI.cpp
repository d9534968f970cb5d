// The online maps' player list and scoreboard, built in code: the list's
// buttons (the riding HUD takes them into its drawer), its panels, the row,
// request-row and toast templates, and the scoreboard, opened from the list,
// with its fifteen rows of medals, flames and rank badges.
#include "game/hud/core/ZupHudRapi.h"
#include "game/online/PlayerListUI.h"
#include "game/online/ScoreboardManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "game/shell/ZupTumpukLayar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using ui::taruh;
using ui::tengah;
using ui::gulir;

// Takes channels from 0 to 255 and scales them to 0 to 1: 51 becomes 0.2, and the default alpha of
// 255 becomes 1. The division is by a float, since an integer one would give 0 for each value
// below 255.
Color rgb(int r, int g, int b, int a = 255) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
Color panelGelap() { return ZupTemaUI::Panel(rgb(27, 30, 35, 245)); }
Color kartu() { return ZupTemaUI::Kartu(rgb(40, 44, 52)); }
Color redup() { return ZupTemaUI::Redup(rgb(154, 161, 172)); }

Canvas* kanvas(const std::string& nama, int urutan) {
    Canvas* c = ui::kanvas(nama, urutan);
    // A match of 1 scales the canvas by screen height alone, so the fixed heights used below keep
    // their proportion on wide and narrow screens, and only the free width changes.
    if (auto* s = c->gameObject().getComponent<CanvasScaler>()) s->setMatchWidthOrHeight(1);
    return c;
}

// Gives the object its background image. Sliced drawing keeps the rounded corners unstretched at
// any size; if the sprite isn't found, the image stays a plain rectangle in the same colour.
Image* kotak(RectTransform& rt, Color warna) {
    Image* img = rt.gameObject().addComponent<Image>();
    img->setColor(warna);
    if (auto sp = ZupHudRapi::SpZup("kotak_r12")) {
        img->setSprite(sp);
        img->setType(ImageType::Sliced);
    }
    return img;
}

// Adds a one-line text that shrinks from `ukuran` down to 12 to fit its box, and ends in an
// ellipsis if even that is too wide. Rich text is off unless `kaya` is set, so markup in a string
// is shown as typed. A caller that sets it for player names has to clean them first, for which
// PlayerListUI has NamaAman.
Text* tulis(RectTransform& rt, const std::string& isi, float ukuran, Color warna, TextAlignment rata, bool kaya = false) {
    Text* t = rt.gameObject().addComponent<Text>();
    if (auto f = ZupTemaUI::FontIsi()) t->setFont(f);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setFontStyle(FontStyles::Bold);
    t->setAutoSize(true);
    t->setFontSizeMin(12);
    t->setFontSizeMax(ukuran);
    t->setRichText(kaya);
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    t->setAlignment(rata);
    t->setColor(warna);
    // The text lets touches through, so a label doesn't take the press from the button beneath it.
    t->setRaycastTarget(false);
    return t;
}

// Builds the background, the button and a label stretched over it with a margin of 8 at the sides
// and 4 above and below. The background is the target graphic, so the button's state tint shows on
// it. No action is attached; that is left to the caller.
Button* tombol(RectTransform& rt, const std::string& label, Color warna) {
    Image* img = kotak(rt, warna);
    auto* b = rt.gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    RectTransform* l = RectTransform::create("Label", &rt.transform());
    l->setAnchors({0, 0}, {1, 1});
    l->setOffsetMin({8, 4});
    l->setOffsetMax({-8, -4});
    tulis(*l, label, 28, Color::white(), TextAlignment::Center);
    return b;
}

// Places a square image of side `s` that ignores touches. When no sprite is found the image is
// still made, so callers always get an object whose sprite can be set later.
Image* ikon(Transform& induk, const std::string& nama, float x, float y, float s, const std::string& sprite, Color warna) {
    RectTransform* rt = taruh(induk, nama, x, y, s, s);
    Image* img = rt->gameObject().addComponent<Image>();
    if (auto sp = ZupHudRapi::SpZup(sprite)) img->setSprite(sp);
    img->setColor(warna);
    img->setRaycastTarget(false);
    return img;
}

// Makes a layer that fills its parent and dims what is behind it with black at 60 percent. Its
// image remains a raycast target, unlike those of `ikon`, so touches beside the box don't reach
// the controls below.
RectTransform* lapis(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
    rt->gameObject().addComponent<Image>()->setColor(Color{0, 0, 0, 0.6f});
    return rt;
}

// Row template for one player. Its width of 920 matches the list's scroll area in BangunDiMap, and
// the preferred height of 96 is what the list's layout reads. The whole row is a button as well as
// the smaller "BtnAction" at its right end, which starts at 754 and stops 16 short of the edge.
// Name and status accept rich text; the win and loss text does not.
GameObject& templatPemain(Transform& gudang) {
    RectTransform* rt = RectTransform::create("TemplatPemain", &gudang);
    rt->setSizeDelta({920, 96});
    rt->gameObject().addComponent<LayoutElement>()->setPreferredHeight(96);
    Image* bg = kotak(*rt, kartu());
    rt->gameObject().addComponent<Button>()->setTargetGraphic(bg);
    Transform& t = rt->transform();
    tulis(*taruh(t, "TxtPlayerName", 20, 8, 420, 46), "", 32, Color::white(), TextAlignment::Left, true);
    tulis(*taruh(t, "TxtStatus", 20, 54, 420, 34), "", 24, redup(), TextAlignment::Left, true);
    tulis(*taruh(t, "TxtWinLoss", 450, 24, 170, 48), "", 28, Color::white(), TextAlignment::Center);
    ikon(t, "ImgFriendBadge", 630, 28, 40, "tag_api", rgb(33, 150, 243));
    ikon(t, "ImgHostBadge", 676, 28, 40, "tag_rank_2", Color::white());
    ikon(t, "ImgCreatorBadge", 722, 28, 40, "tag_rank_5", rgb(255, 215, 0));
    tombol(*taruh(t, "BtnAction", 920 - 16 - 150, 16, 150, 64), "AKSI", ZupTemaUI::AksenTeksPutih(rgb(40, 100, 180)));
    return rt->gameObject();
}

// Row template for a friend request, 820 wide like the request list. Accept covers 460 to 620 and
// decline 640 to 800, which leaves 20 between them and 20 at the edge. The requester's name is
// written without rich text, so tags in it have no effect.
GameObject& templatPermintaan(Transform& gudang) {
    RectTransform* rt = RectTransform::create("TemplatPermintaan", &gudang);
    rt->setSizeDelta({820, 90});
    rt->gameObject().addComponent<LayoutElement>()->setPreferredHeight(90);
    kotak(*rt, kartu());
    Transform& t = rt->transform();
    tulis(*taruh(t, "TxtRequesterName", 20, 8, 420, 44), "", 30, Color::white(), TextAlignment::Left);
    tulis(*taruh(t, "TxtTime", 20, 52, 420, 30), "", 22, redup(), TextAlignment::Left);
    tombol(*taruh(t, "BtnAccept", 460, 14, 160, 62), "TERIMA", ZupTemaUI::SuksesTeksPutih(rgb(46, 160, 80)));
    tombol(*taruh(t, "BtnDecline", 640, 14, 160, 62), "TOLAK", ZupTemaUI::MerahTeksPutih(rgb(160, 50, 50)));
    return rt->gameObject();
}

// Template for a toast. The white box and white text are only starting colours: WarnaLatar gives
// the background of a kind, and WarnaTeks may leave the text as it is here.
GameObject& templatToast(Transform& gudang) {
    RectTransform* rt = RectTransform::create("TemplatToast", &gudang);
    rt->setSizeDelta({760, 64});
    rt->gameObject().addComponent<LayoutElement>()->setPreferredHeight(64);
    kotak(*rt, Color::white());
    RectTransform* l = RectTransform::create("Teks", &rt->transform());
    l->setAnchors({0, 0}, {1, 1});
    l->setOffsetMin({16, 4});
    l->setOffsetMax({-16, -4});
    tulis(*l, "", 28, Color::white(), TextAlignment::Center);
    return rt->gameObject();
}

}  // namespace

// Builds two canvases, order 22 for the open buttons and order 60 for the panels and toasts, and
// wires the parts into a new PlayerListUI. Its fields are filled only after addComponent returns,
// so code run within that call finds them unset. The friend hook of `layanan()` is read once here
// to show or hide the request button, so it has to be set before this runs.
PlayerListUI* PlayerListUI::BangunDiMap() {
    Canvas* c = kanvas("PlayerListKanvas", 22);
    Transform& akar = c->transform();
    RectTransform* gudang = RectTransform::create("Templat", &akar);
    // The holder is inactive, so the templates under it are not drawn. A copy must be placed under
    // another parent to be seen.
    gudang->gameObject().setActive(false);
    auto* ui = GameObject::create("PlayerListUI", &akar)->addComponent<PlayerListUI>();

    RectTransform* buka = RectTransform::create("BtnPlayerList", &akar);
    buka->setAnchors({1, 1}, {1, 1});
    buka->setPivot({1, 1});
    buka->setSizeDelta({150, 80});
    buka->setAnchoredPosition({-32, -300});
    ui->btnOpenPlayerList = tombol(*buka, "PEMAIN", ZupTemaUI::AksenTeksPutih(rgb(40, 100, 180)));
    RectTransform* minta = RectTransform::create("BtnFriendRequest", &akar);
    minta->setAnchors({1, 1}, {1, 1});
    minta->setPivot({1, 1});
    minta->setSizeDelta({150, 80});
    // The button above starts at 300 and is 80 tall, so it ends at 380; 392 leaves a gap of 12.
    // Moving or resizing one means adjusting the other.
    minta->setAnchoredPosition({-32, -392});
    ui->btnOpenFriendRequest = tombol(*minta, "PERMINTAAN", ZupTemaUI::AksenTeksPutih(rgb(40, 100, 180)));
    // At x 120 a badge 40 wide ends at 160, so it sticks out 10 past the button's right edge, and
    // by its y of -10 also over the top.
    Image* badge = ikon(minta->transform(), "BadgeRequest", 150 - 30, -10, 40, "", rgb(220, 50, 50));
    ui->badgeRequest = &badge->gameObject();
    ui->txtBadgeRequest = tulis(*RectTransform::create("TxtBadge", &badge->transform()), "0", 22, Color::white(),
                                TextAlignment::Center);
    RectTransform::of(ui->txtBadgeRequest->gameObject()).setAnchors({0, 0}, {1, 1});
    badge->gameObject().setActive(false);
    // Without a friend service the request button stays out of the way.
    minta->gameObject().setActive(static_cast<bool>(PlayerListUI::layanan().temankah));

    // The panels and toasts, above the riding HUD.
    Transform& atas = kanvas("PlayerListPanel", 60)->transform();
    RectTransform* panel = lapis(atas, "PanelPlayerList");
    ui->panelPlayerList = &panel->gameObject();
    RectTransform* kotakList = tengah(panel->transform(), "Kotak", 1000, 760);
    kotak(*kotakList, panelGelap());
    tulis(*taruh(kotakList->transform(), "Judul", 32, 24, 600, 60), "PEMAIN DI ROOM", 40, Color::white(), TextAlignment::Left);
    ui->btnClosePlayerList =
        tombol(*taruh(kotakList->transform(), "BtnTutup", 1000 - 32 - 180, 20, 180, 68), "TUTUP", kartu());
    // The scoreboard opens from the list's header.
    tombol(*taruh(kotakList->transform(), "BtnScoreboard", 1000 - 32 - 180 - 16 - 180, 20, 180, 68), "SKOR",
           ZupTemaUI::AksenTeksPutih(rgb(200, 120, 20)))
        ->onClick()
        .addListener([] {
            // The scoreboard is looked up at the click, not now, so the two builders can run in
            // either order, and without a scoreboard the button does nothing.
            if (ScoreboardManager* s = ScoreboardManager::Instance.get()) s->TogglePanel();
        });
    // The scroll area leaves 40 on either side of the 1000 wide box and ends at 730 of its 760
    // height. Its width has to stay equal to that of the row template.
    ui->playerListContent = &gulir(kotakList->transform(), 40, 110, 920, 620, 8);
    ui->templatePlayerItem = &templatPemain(gudang->transform());

    // One player's actions.
    RectTransform* popup = lapis(atas, "PopupPlayerAction");
    ui->popupPlayerAction = &popup->gameObject();
    RectTransform* kotakAksi = tengah(popup->transform(), "Kotak", 720, 520);
    kotak(*kotakAksi, panelGelap());
    Transform& ka = kotakAksi->transform();
    ui->txtPlayerName = tulis(*taruh(ka, "TxtPlayerName", 40, 30, 640, 70), "", 40, Color::white(), TextAlignment::Center);
    ui->btnAddFriend = tombol(*taruh(ka, "BtnAddFriend", 60, 130, 600, 76), "TAMBAH TEMAN",
                              ZupTemaUI::InfoTeksPutih(rgb(33, 130, 220)));
    // Shares the exact place of the add button, so only one of the two should be active at a time;
    // with both shown, this later one would lie on top.
    ui->btnRemoveFriend = tombol(*taruh(ka, "BtnRemoveFriend", 60, 130, 600, 76), "HAPUS TEMAN",
                                 ZupTemaUI::MerahTeksPutih(rgb(160, 50, 50)));
    ui->btnTantangDrag = tombol(*taruh(ka, "BtnTantangDrag", 60, 226, 600, 76), "TANTANG DRAG",
                                ZupTemaUI::AksenTeksPutih(rgb(200, 120, 20)));
    ui->btnClosePopup = tombol(*taruh(ka, "BtnClosePopup", 60, 400, 600, 76), "TUTUP", kartu());

    // Friend requests.
    RectTransform* req = lapis(atas, "PopupFriendRequest");
    ui->popupFriendRequest = &req->gameObject();
    RectTransform* kotakReq = tengah(req->transform(), "Kotak", 900, 700);
    kotak(*kotakReq, panelGelap());
    ui->txtRequestInfo = tulis(*taruh(kotakReq->transform(), "TxtRequestInfo", 32, 24, 600, 60), "", 34, Color::white(),
                               TextAlignment::Left);
    ui->btnCloseRequest =
        tombol(*taruh(kotakReq->transform(), "BtnTutup", 900 - 32 - 180, 20, 180, 68), "TUTUP", kartu());
    ui->requestListContent = &gulir(kotakReq->transform(), 40, 110, 820, 560, 8);
    ui->templateRequestItem = &templatPermintaan(gudang->transform());

    // Toasts, stacked under the top edge: the holder is as tall as its toasts and keeps below the
    // parcel job's panel in the top middle column.
    RectTransform* wadah = RectTransform::create("NotifContainer", &atas);
    wadah->setAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, the holder grows downward as the fitter raises its height
    // from 0, and its top stays in place.
    wadah->setPivot({0.5f, 1});
    wadah->setSizeDelta({760, 0});
    wadah->setAnchoredPosition({0, -90});
    ui::daftarVertikal(wadah->gameObject(), 6);
    wadah->gameObject().addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ZupTumpukLayar::Daftar(wadah, ZupTumpukLayar::Kolom::Atas, 15);
    ui->notifContainer = &wadah->transform();
    ui->templateNotifToast = &templatToast(gudang->transform());
    return ui;
}

// Builds the scoreboard on canvas order 61, one above the list's panels at 60, because it is
// opened from the list and must cover it. The rows are made once and kept in `entries` in order of
// position, so showing scores needs no new objects.
ScoreboardManager* ScoreboardManager::BangunDiMap() {
    Canvas* c = kanvas("ScoreboardKanvas", 61);
    Transform& akar = c->transform();
    auto* sb = GameObject::create("ScoreboardManager", &akar)->addComponent<ScoreboardManager>();
    Ref<ScoreboardManager> self = sb;

    RectTransform* panel = lapis(akar, "PanelScoreboard");
    sb->panelScoreboard = &panel->gameObject();
    RectTransform* box = tengah(panel->transform(), "Kotak", 1100, 960);
    kotak(*box, panelGelap());
    Transform& k = box->transform();
    sb->headerRoomText = tulis(*taruh(k, "Header", 32, 20, 760, 56), "", 34, Color::white(), TextAlignment::Left);
    sb->lastUpdateText = tulis(*taruh(k, "TerakhirDiperbarui", 32, 74, 500, 34), "", 24, redup(), TextAlignment::Left);
    tombol(*taruh(k, "BtnTutup", 1100 - 32 - 180, 22, 180, 68), "TUTUP", kartu())->onClick().addListener([self] {
        if (auto* s = self.get()) s->TutupPanel();
    });
    // Pushed in order, so the index in rankSprites equals the number in the sprite's name: index 3
    // holds "tag_rank_3".
    for (int r = 0; r < 6; ++r) sb->rankSprites.push_back(ZupHudRapi::SpZup("tag_rank_" + std::to_string(r)));
    const auto emas = ZupHudRapi::SpZup("medali_emas"), perak = ZupHudRapi::SpZup("medali_perak"),
               perunggu = ZupHudRapi::SpZup("medali_perunggu");
    // Rows are 50 tall at a step of 54, which leaves 4 between them. The fifteenth, with i = 14,
    // starts at 124 + 756 = 880 and ends at 930, inside the box of 960. A sixteenth would end at
    // 984, so a higher MaksBaris needs a taller box or a smaller step.
    for (int i = 0; i < MaksBaris; ++i) {
        RectTransform* rt = taruh(k, "Baris " + std::to_string(i + 1), 32, 124 + 54.0f * i, 1036, 50);
        kotak(*rt, kartu());
        Transform& t = rt->transform();
        auto* e = rt->gameObject().addComponent<ScoreboardEntry>();
        e->rankNumberText = tulis(*taruh(t, "Posisi", 12, 4, 80, 42), "", 28, Color::white(), TextAlignment::Center);
        e->medalImage = ikon(t, "Medali", 96, 5, 40, "", Color::white());
        e->nicknameText = tulis(*taruh(t, "Nama", 148, 4, 470, 42), "", 28, Color::white(), TextAlignment::Left, true);
        e->fireIcon = ikon(t, "Api", 630, 7, 36, "tag_api", Color::white());
        e->streakText = tulis(*taruh(t, "Streak", 670, 4, 90, 42), "", 28, Color::white(), TextAlignment::Left);
        e->rankBadge = ikon(t, "Rank", 770, 5, 40, "", Color::white());
        e->scoreText = tulis(*taruh(t, "Skor", 826, 4, 190, 42), "", 28, Color::white(), TextAlignment::Right);
        // The medal sprites are looked up once before the loop and shared by the rows, each of
        // which can then show whichever medal its place calls for.
        e->medalGold = emas;
        e->medalSilver = perak;
        e->medalBronze = perunggu;
        // A row starts hidden, so places without a player show no empty bar.
        rt->gameObject().setActive(false);
        sb->entries.push_back(e);
    }
    panel->gameObject().setActive(false);
    return sb;
}

}  // namespace zup::game

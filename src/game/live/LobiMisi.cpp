/*
 * Assembles the daily mission panel, its popup and the lobby button that opens it. BangunLobiMisi
 * creates the canvas and the DailyMissionUI component, and bangunPanel hands that component its
 * widgets, including a hidden row template from bangunBaris. The reward chip template is nested
 * inside the row template in the same way. The lobby button and ZupLobbyUI::bukaMisi both call
 * OpenPanel through a Ref. Most labels are translated once while building, whereas the lobby
 * button's label is registered with ZupBahasa to follow later language changes.
 */
#include "game/live/LobiMisi.h"

#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/live/DailyMissionUI.h"
#include "game/live/MissionItemUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLoader.h"

namespace zup::game {

namespace {

const Color kPutih{1, 1, 1, 1};
const Color kPanel{0.1f, 0.11f, 0.14f, 0.96f};
const Color kBaris{0.17f, 0.19f, 0.23f, 1};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

Text* teks(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& isi, float ukuran,
           Color warna = kPutih) {
    return ui::teks(induk, nama, a, b, isi, ukuran, ZupTemaUI::Teks(warna));
}

// A row of the panel: icon, name, description, progress and bar, reward chips, the two buttons.
GameObject* bangunBaris(Transform& induk) {
    RectTransform* r = ui::kotak(induk, "Misi", {0, 0}, {1, 0});
    // The anchors span the parent's width but have no height, so the height is given here. The
    // preferred height below repeats the same 190 for when a layout group sizes the row; change
    // the two together.
    r->setSizeDelta({0, 190});
    r->gameObject().addComponent<LayoutElement>()->setPreferredHeight(190);
    auto* row = r->gameObject().addComponent<MissionItemUI>();
    // Lighter tones than the defaults: the names stand on a dark card.
    row->commonColor = {0.85f, 0.87f, 0.9f, 1};
    row->rareColor = {0.45f, 0.7f, 1, 1};
    row->epicColor = {0.85f, 0.55f, 1, 1};
    row->legendaryColor = {1, 0.65f, 0.2f, 1};
    ui::gambar(r->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Kartu(kBaris));
    row->missionIcon = ui::gambar(r->transform(), "Ikon", {0.015f, 0.2f}, {0.09f, 0.8f}, kPutih);
    row->missionNameText = teks(r->transform(), "Nama", {0.11f, 0.62f}, {0.6f, 0.95f}, "", 34);
    row->missionNameText->setAlignment(TextAlignment::Left);
    row->missionDescText = teks(r->transform(), "Deskripsi", {0.11f, 0.36f}, {0.6f, 0.62f}, "", 26);
    row->missionDescText->setAlignment(TextAlignment::Left);
    row->progressText = teks(r->transform(), "Progres", {0.45f, 0.06f}, {0.6f, 0.34f}, "", 24);
    // The slider resizes the empty rect "Isi", and the coloured image inside it is stretched to
    // fill it, so the colour follows the progress without being handled separately.
    RectTransform* bar = ui::kotak(r->transform(), "Bar", {0.11f, 0.12f}, {0.44f, 0.28f});
    ui::gambar(bar->transform(), "Latar", {0, 0}, {1, 1}, {0.3f, 0.32f, 0.36f, 1});
    RectTransform* isi = ui::kotak(bar->transform(), "Isi", {0, 0}, {1, 1});
    ui::gambar(isi->transform(), "Warna", {0, 0}, {1, 1}, ZupTemaUI::Aksen({1, 0.6f, 0.1f, 1}));
    auto* slider = bar->gameObject().addComponent<Slider>();
    slider->setFillRect(isi);
    // The slider only displays progress; dragging it must not change the value.
    slider->setInteractable(false);
    row->progressSlider = slider;
    // The container takes 0.8 of the row's 190 units, which is 152. Two chips of 60 units fit in
    // that height, while three would already need 180.
    RectTransform* hadiah = ui::kotak(r->transform(), "Hadiah", {0.61f, 0.1f}, {0.8f, 0.9f});
    ui::daftarVertikal(hadiah->gameObject(), 4);
    row->rewardContainer = &hadiah->transform();
    // The chip template stays hidden beside the container.
    RectTransform* chip = ui::kotak(r->transform(), "Chip", {0, 0}, {1, 0});
    chip->setSizeDelta({0, 60});
    // Matches the size set just above, so a chip keeps its height once a layout group arranges it.
    chip->gameObject().addComponent<LayoutElement>()->setPreferredHeight(60);
    auto* c = chip->gameObject().addComponent<RewardItemUI>();
    c->rewardIcon = ui::gambar(chip->transform(), "Ikon", {0, 0.1f}, {0.25f, 0.9f}, kPutih);
    c->rewardAmountText = teks(chip->transform(), "Jumlah", {0.27f, 0}, {1, 1}, "", 26, {1, 0.85f, 0.2f, 1});
    chip->gameObject().setActive(false);
    row->chipTemplate = &chip->gameObject();
    // This button, the GANTI button and the "Diklaim" cover all occupy the same rectangle, so the
    // row is meant to show one of them at a time.
    row->claimButton = ui::tombol(r->transform(), "BtnKlaim", {0.82f, 0.2f}, {0.985f, 0.8f}, ZupBahasa::T("KLAIM"),
                                  aksen({0.15f, 0.6f, 0.25f, 1}), {});
    row->rerollButton = ui::tombol(r->transform(), "BtnGanti", {0.82f, 0.2f}, {0.985f, 0.8f}, ZupBahasa::T("GANTI"),
                                   aksen({0.2f, 0.45f, 0.8f, 1}), {});
    // Above the claim button, clear of its pulse (up to 1.1x) and of the reward chips.
    RectTransform* selesai = ui::kotak(r->transform(), "Selesai", {0.82f, 0.84f}, {0.985f, 1});
    teks(selesai->transform(), "Label", {0, 0}, {1, 1}, ZupBahasa::T("SELESAI!"), 22, {0.5f, 1, 0.5f, 1});
    row->completedOverlay = &selesai->gameObject();
    RectTransform* diklaim = ui::kotak(r->transform(), "Diklaim", {0.82f, 0.2f}, {0.985f, 0.8f});
    ui::gambar(diklaim->transform(), "Latar", {0, 0}, {1, 1}, {0.25f, 0.27f, 0.3f, 1});
    teks(diklaim->transform(), "Label", {0, 0}, {1, 1}, ZupBahasa::T("DIKLAIM"), 28, {0.7f, 0.7f, 0.7f, 1});
    row->claimedOverlay = &diklaim->gameObject();
    // A new row offers no action and shows no state until its mission has been applied to it.
    for (GameObject* go : {&row->claimButton->gameObject(), &row->rerollButton->gameObject(), &selesai->gameObject(),
                           &diklaim->gameObject()})
        go->setActive(false);
    return &r->gameObject();
}

// A dimmed backdrop over the whole screen; with `blok` what lies beneath takes no touch.
Image* redup(RectTransform& r, bool blok) {
    // The image is a child of r, so it appears and disappears together with the box it belongs to.
    Image* img = ui::gambar(r.transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    img->setRaycastTarget(blok);
    RectTransform& rr = RectTransform::of(img->gameObject());
    // The offsets are relative to r, which covers only part of the canvas, so they are made large
    // enough to pass the screen edges on all sides.
    rr.setOffsetMin({-10000, -10000});
    rr.setOffsetMax({10000, 10000});
    return img;
}

void bangunPanel(DailyMissionUI& p, Transform& akar) {
    RectTransform* panel = ui::kotak(akar, "PanelMisi", {0.12f, 0.06f}, {0.88f, 0.94f});
    // Added before the other children so that the panel's background, texts and buttons are drawn
    // over the dimming.
    redup(*panel, true);
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    teks(panel->transform(), "Judul", {0.03f, 0.88f}, {0.5f, 0.98f}, ZupBahasa::T("MISI HARIAN"), 44);
    p.timerText = teks(panel->transform(), "Timer", {0.5f, 0.88f}, {0.86f, 0.98f}, "", 34, {1, 0.85f, 0.3f, 1});
    p.closeButton = ui::tombol(panel->transform(), "BtnTutup", {0.88f, 0.88f}, {0.98f, 0.98f}, "X",
                               aksen({0.7f, 0.2f, 0.2f, 1}), {});
    RectTransform* daftar = ui::kotak(panel->transform(), "Daftar", {0.02f, 0.17f}, {0.98f, 0.86f});
    ui::daftarVertikal(daftar->gameObject(), 12);
    p.missionContainer = &daftar->transform();
    p.rerollLeftText = teks(panel->transform(), "SisaGanti", {0.03f, 0.02f}, {0.35f, 0.14f}, "", 26);
    p.rerollAllAdsLeftText = teks(panel->transform(), "SisaGantiSemua", {0.36f, 0.02f}, {0.7f, 0.14f}, "", 26);
    p.rerollAllButton = ui::tombol(panel->transform(), "BtnGantiSemua", {0.72f, 0.02f}, {0.98f, 0.14f},
                                   ZupBahasa::T("GANTI SEMUA"), aksen({0.55f, 0.3f, 0.85f, 1}), {});
    // Built under the canvas root instead of "Daftar", so the vertical list does not count the
    // template as one of its rows.
    GameObject* templat = bangunBaris(akar);
    templat->setActive(false);
    p.rowTemplate = templat;
    p.missionPanel = &panel->gameObject();

    // The popup is the panel's sibling: a completion in the lobby shows while the panel is closed.
    RectTransform* popup = ui::kotak(akar, "Popup", {0.3f, 0.35f}, {0.7f, 0.65f});
    // A notice never holds the screen: only the confirmations take touches (DailyMissionUI).
    p.popupRedup = &redup(*popup, true)->gameObject();
    // The group covers the whole popup, backdrop and buttons included, so a change of its alpha
    // fades everything as one.
    p.popupGroup = popup->gameObject().addComponent<CanvasGroup>();
    // With raycasts off on this card and on the message, neither can catch a touch during a plain
    // notice; that is left to the backdrop and the two buttons.
    ui::gambar(popup->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel({0.14f, 0.15f, 0.19f, 0.98f}))
        ->setRaycastTarget(false);
    p.popupMessageText = teks(popup->transform(), "Pesan", {0.05f, 0.38f}, {0.95f, 0.95f}, "", 34);
    p.popupMessageText->setRaycastTarget(false);
    // Both fields point at one Text, so a completion notice and a confirmation question share it,
    // and whichever is written last is the one shown.
    p.missionCompleteText = p.popupMessageText;
    p.popupConfirmButton =
        ui::tombol(popup->transform(), "BtnYa", {0.08f, 0.06f}, {0.46f, 0.32f}, ZupBahasa::T("YA"), aksen({0.15f, 0.6f, 0.25f, 1}), {});
    p.popupCancelButton = ui::tombol(popup->transform(), "BtnBatal", {0.54f, 0.06f}, {0.92f, 0.32f},
                                     ZupBahasa::T("BATAL"), aksen({0.5f, 0.5f, 0.55f, 1}), {});
    p.missionCompletePopup = &popup->gameObject();
}

}  // namespace

DailyMissionUI* BangunLobiMisi() {
    ZupLobbyUI* lobi = ZupLobbyUI::Instance.get();
    // Returning before the canvas is created means that a call without a lobby leaves nothing
    // behind.
    if (!lobi) return nullptr;
    Canvas* kanvas = ui::kanvas("DailyMissionUI", 40);
    auto* p = kanvas->gameObject().addComponent<DailyMissionUI>();
    bangunPanel(*p, kanvas->transform());

    // The lobby's MISI button with its badge of rewards waiting.
    Transform& akarLobi = lobi->gameObject().transform();
    // The click handlers are held by the lobby, which may outlive the mission canvas; the Ref lets
    // them do nothing once the component is gone.
    Ref<DailyMissionUI> ref = p;
    Button* tombol = ui::tombol(akarLobi, "BtnMisi", {0.0125f, 0.69f}, {0.12f, 0.79f}, "MISI",
                                aksen({0.85f, 0.45f, 0.1f, 1}), [ref] {
                                    if (ref) ref->OpenPanel();
                                });
    // Its label follows a language change made in the lobby (the badge's count is no key).
    if (Text* label = tombol->gameObject().getComponentInChildren<Text>(true)) ZupBahasa::Daftar(&label->transform());
    // Values above 1 let the badge stick out of the button, by 2% of its width on the right and
    // 10% of its height at the top.
    RectTransform* badge = ui::kotak(tombol->transform(), "Badge", {0.72f, 0.6f}, {1.02f, 1.1f});
    ui::gambar(badge->transform(), "Latar", {0, 0}, {1, 1}, {0.85f, 0.15f, 0.15f, 1});
    p->notificationCount = teks(badge->transform(), "Jumlah", {0, 0}, {1, 1}, "0", 24);
    p->notificationBadge = &badge->gameObject();
    // Hidden from the start, so the placeholder "0" is not shown before there is a count.
    badge->gameObject().setActive(false);
    ZupLobbyUI::bukaMisi = [ref] {
        if (ref) ref->OpenPanel();
    };
    return p;
}

}  // namespace zup::game

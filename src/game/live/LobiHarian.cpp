/*
 * Puts the daily login reward panel on its own canvas and ties it into the lobby. The canvas stays
 * inactive while DailyRewardManager receives its reward table and bangunPanel fills in its widget
 * pointers, and is activated afterwards. The lobby's gift button, ZupLobbyUI::bukaHadiah and the
 * bukaPanelHarian hook in EkonomiKait all end in the manager's OpenPanel. The first two hold a Ref
 * to the manager, while the economy hooks look up DailyRewardManager::Instance on each call. The
 * close and claim buttons are created with empty callbacks and reach the manager only as pointers.
 */
#include "game/live/LobiHarian.h"

#include "game/economy/EkonomiKait.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/live/DailyRewardManager.h"
#include "game/live/ZupInfoHarian.h"
#include "game/live/ZupSlotHarian.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

const Color kPutih{1, 1, 1, 1};
const Color kPanel{0.1f, 0.11f, 0.14f, 0.96f};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

// Corners a and b are fractions of the parent's box. The colour is passed through ZupTemaUI::Teks
// here, so callers hand in the raw colour and must not convert it first.
Text* teks(Transform& induk, const std::string& nama, Vector2 a, Vector2 b, const std::string& isi, float ukuran,
           Color warna = kPutih) {
    return ui::teks(induk, nama, a, b, isi, ukuran, ZupTemaUI::Teks(warna));
}

std::vector<DailyRewardData> muatTabel() {
    auto asset = Resources::load<TextAsset>(SUMBER_HADIAH_HARIAN);
    // A missing resource is not fatal: the empty table is returned and the panel, button and hooks
    // are still built.
    if (!asset) {
        Log::warning("[DAILY] tabel hadiah harian tidak ada; panel kosong");
        return {};
    }
    return DailyRewardData::DariJson(asset->text());
}

// One day slot: card, glow behind, day label, amount, and the claimed and locked marks.
GameObject* bangunSlot(Transform& induk) {
    // The anchors give the slot full height but zero width, so its width has to come from the
    // layout group of the row it is placed in.
    RectTransform* r = ui::kotak(induk, "Hari", {0, 0}, {0, 1});
    auto* le = r->gameObject().addComponent<LayoutElement>();
    // Equal flexible widths make the slots share the row evenly, whatever their number.
    le->setFlexibleWidth(1);
    auto* s = r->gameObject().addComponent<DailySlotUI>();
    auto* gaya = r->gameObject().addComponent<ZupSlotHarian>();
    // A square behind the card: turning, its corners peek out as rays.
    Image* glow = ui::gambar(r->transform(), "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.8f, 0.2f, 0.45f});
    // Both anchors sit at the card's centre, so this is an absolute size that does not follow the
    // card's width. Turned by 45 degrees, the square reaches about 134 units from its centre
    // instead of 95, which is what makes the corners show.
    RectTransform::of(glow->gameObject()).setSizeDelta({190, 190});
    glow->setRaycastTarget(false);
    Image* kartu = ui::gambar(r->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Kartu({0.17f, 0.19f, 0.23f, 1}));
    kartu->setRaycastTarget(false);
    s->textHari = teks(r->transform(), "Label", {0.04f, 0.72f}, {0.96f, 0.95f}, "", 28);
    s->textHadiah = teks(r->transform(), "Hadiah", {0.04f, 0.4f}, {0.96f, 0.66f}, "", 30, {1, 0.85f, 0.2f, 1});
    // This mark and the locked mark below fill the same rectangle, so with both active one would
    // cover the other.
    RectTransform* centang = ui::kotak(r->transform(), "Centang", {0.06f, 0.06f}, {0.94f, 0.32f});
    ui::gambar(centang->transform(), "Latar", {0, 0}, {1, 1}, {0.15f, 0.55f, 0.25f, 1})->setRaycastTarget(false);
    teks(centang->transform(), "Label", {0, 0}, {1, 1}, "DIAMBIL", 24);
    RectTransform* kunci = ui::kotak(r->transform(), "Kunci", {0.06f, 0.06f}, {0.94f, 0.32f});
    ui::gambar(kunci->transform(), "Latar", {0, 0}, {1, 1}, {0.3f, 0.32f, 0.36f, 1})->setRaycastTarget(false);
    teks(kunci->transform(), "Label", {0, 0}, {1, 1}, "TERKUNCI", 24, {0.75f, 0.75f, 0.78f, 1});
    s->checkmark = &centang->gameObject();
    s->lockIcon = &kunci->gameObject();
    s->glowEfek = &glow->gameObject();
    // The style component points at the same objects as DailySlotUI; its sumber is the very glow
    // object stored in glowEfek. Replacing one of these widgets means updating both components.
    gaya->sumber = &glow->gameObject();
    gaya->latarKartu = kartu;
    gaya->tandaCentang = &centang->gameObject();
    gaya->tandaKunci = &kunci->gameObject();
    gaya->teksHari = s->textHari;
    gaya->teksHadiah = s->textHadiah;
    // Only the colours named here are overridden; the other fields of each style keep the defaults
    // ZupSlotHarian gives them.
    gaya->gayaHariIni.warnaHadiah = {1, 0.85f, 0.2f, 1};
    gaya->gayaNormal.warnaHadiah = {1, 0.85f, 0.2f, 1};
    gaya->gayaDiambil.warnaHari = {0.7f, 0.7f, 0.72f, 1};
    gaya->gayaDiambil.warnaHadiah = {0.7f, 0.7f, 0.72f, 1};
    gaya->gayaTerkunci.warnaHadiah = {0.85f, 0.85f, 0.88f, 1};
    gaya->gayaBonus.warnaHadiah = {1, 0.85f, 0.2f, 1};
    // The jackpot day's label keeps its yellow while locked.
    gaya->gayaBonus.warnaHari = {1, 0.92156863f, 0.015686275f, 1};
    // A fresh slot shows neither mark nor glow, so a copy claims no state until one is set on it.
    for (GameObject* go : {&centang->gameObject(), &kunci->gameObject(), &glow->gameObject()}) go->setActive(false);
    return &r->gameObject();
}

void bangunPanel(DailyRewardManager& m, Transform& akar) {
    RectTransform* panel = ui::kotak(akar, "PanelHarian", {0.1f, 0.14f}, {0.9f, 0.86f});
    Image* redup = ui::gambar(panel->transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.55f});
    RectTransform& rr = RectTransform::of(redup->gameObject());
    // The image is stretched over the panel, which covers only 0.1 to 0.9 of the canvas width.
    // Pushing each edge out by 10000 units lets the dimming reach past the screen borders.
    rr.setOffsetMin({-10000, -10000});
    rr.setOffsetMax({10000, 10000});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    teks(panel->transform(), "Judul", {0.03f, 0.84f}, {0.85f, 0.97f}, "HADIAH LOGIN HARIAN", 44);
    m.btnClose = ui::tombol(panel->transform(), "BtnTutup", {0.89f, 0.85f}, {0.98f, 0.97f}, "X",
                            aksen({0.7f, 0.2f, 0.2f, 1}), {});
    RectTransform* wadah = ui::kotak(panel->transform(), "Wadah", {0.025f, 0.3f}, {0.975f, 0.8f});
    auto* h = wadah->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(14);
    // Width control is essential because the slots have no width of their own. Five slots in a row
    // 1000 units wide, with four gaps of 14, would get (1000 - 56) / 5 = 188.8 units each.
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(true);
    h->setChildForceExpandHeight(true);
    m.contentWadah = &wadah->transform();
    m.btnClaim = ui::tombol(panel->transform(), "BtnAmbil", {0.18f, 0.05f}, {0.47f, 0.22f}, "AMBIL",
                            aksen({0.15f, 0.6f, 0.25f, 1}), {});
    m.btnClaimDouble = ui::tombol(panel->transform(), "BtnAmbilX2", {0.53f, 0.05f}, {0.82f, 0.22f},
                                  "AMBIL x2", aksen({0.85f, 0.45f, 0.1f, 1}), {});
    // Lies across the same strip as the two claim buttons, 0.05 to 0.22 of the panel's height, so
    // it is meant to replace them rather than appear together with them.
    RectTransform* tunggu = ui::kotak(panel->transform(), "TungguBesok", {0.1f, 0.05f}, {0.9f, 0.22f});
    teks(tunggu->transform(), "Label", {0, 0}, {1, 1}, "Sudah diambil. Balik lagi besok ya!", 34,
         {0.85f, 0.87f, 0.9f, 1});
    m.objTungguBesok = &tunggu->gameObject();
    // The template hangs on the canvas root, not in Wadah, so the row's layout never reserves a
    // place for it.
    GameObject* templat = bangunSlot(akar);
    templat->setActive(false);
    m.slotTemplate = templat;
    m.dailyRewardPanel = &panel->gameObject();
}

// Lets economy code reach the panel without holding a pointer to the manager. With no manager
// alive, the visibility query answers false and the other two hooks do nothing. Running this again
// simply replaces the hooks.
void isiKaitEkonomi() {
    EkonomiKait& k = EkonomiKait::kait();
    k.panelHarianTerlihat = [] {
        DailyRewardManager* m = DailyRewardManager::Instance.get();
        return m && m->PanelTerlihat();
    };
    k.sembunyikanPanelHarian = [] {
        if (DailyRewardManager* m = DailyRewardManager::Instance.get()) m->SembunyikanPanel();
    };
    k.bukaPanelHarian = [] {
        if (DailyRewardManager* m = DailyRewardManager::Instance.get()) m->OpenPanel();
    };
}

}  // namespace

DailyRewardManager* BangunLobiHarian() {
    ZupLobbyUI* lobi = ZupLobbyUI::Instance.get();
    // Checked before anything is created, so a call without a lobby leaves no canvas behind and
    // does not touch the hooks.
    if (!lobi) return nullptr;
    Canvas* kanvas = ui::kanvas("DailyRewardManager", 45);
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* m = go.addComponent<DailyRewardManager>();
    m->rewardData = muatTabel();
    bangunPanel(*m, kanvas->transform());
    go.setActive(true);

    // The gift button under MISI, and the jackpot label under it.
    Transform& akarLobi = lobi->gameObject().transform();
    // The button lives under the lobby while the manager lives on its own canvas, so either can be
    // destroyed first. The Ref is tested at each click instead of trusting a raw pointer.
    Ref<DailyRewardManager> ref = m;
    Button* hadiah = ui::tombol(akarLobi, "BtnHadiah", {0.0125f, 0.58f}, {0.12f, 0.68f}, "HADIAH",
                                aksen({0.15f, 0.55f, 0.35f, 1}), [ref] {
                                    if (ref) ref->OpenPanel();
                                });
    // A longer word than MISI on a button of the same size.
    if (Text* t = ZupLobbyUI::AmbilLabel(*hadiah)) t->setFontSize(34);
    // Two lines as wide as the button, clear of the lobby's notices beside it.
    RectTransform* info = ui::kotak(akarLobi, "InfoHarian", {0.0125f, 0.49f}, {0.12f, 0.575f});
    auto* label = info->gameObject().addComponent<ZupInfoHarian>();
    label->teks = teks(info->transform(), "Teks", {0, 0}, {1, 1}, "", 24, {1, 0.85f, 0.3f, 1});
    // This callback is static and can outlast the manager, hence the same Ref test. A later build
    // overwrites it.
    ZupLobbyUI::bukaHadiah = [ref] {
        if (ref) ref->OpenPanel();
    };
    // Keys as shown: the language table follows every later change.
    ZupBahasa::Daftar(&kanvas->transform());
    ZupBahasa::Daftar(&hadiah->transform());
    isiKaitEkonomi();
    return m;
}

}  // namespace zup::game

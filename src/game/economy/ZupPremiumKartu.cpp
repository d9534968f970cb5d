/*
 * Builds one shop card per rental id and keeps its texts and buttons in step with the rental
 * state. Bangun creates the widgets with blank state texts, and Isi fills them later, finding the
 * rental id by card index. Tekan, bound to the advert button, asks for a rewarded advert, records
 * a watched one in ZupPremiumSewa and has the cards refreshed. No rental state is kept here: a
 * fill reads it again from ZupPremiumSewa.
 */
#include "game/economy/ZupPremiumKartu.h"

#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiUI.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/economy/ZupTokoUI.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using namespace warna_ekonomi;
constexpr Color kKartu = kPanel2;
constexpr Color kAktif = rgb(40, 120, 70);

// The returned reference points at static storage, so callers may hold it. An index outside the
// list, such as -1 or 4 with the four ids, gives the empty string, which Isi and Tekan take as "no
// such card".
const std::string& idKe(int i) {
    static const std::string kosong;
    if (i < 0 || i >= static_cast<int>(ZupPremiumSewa::SemuaId.size())) return kosong;
    static std::vector<std::string> ids(ZupPremiumSewa::SemuaId.begin(), ZupPremiumSewa::SemuaId.end());
    return ids[static_cast<size_t>(i)];
}

void segarkan() {
    if (ZupModifUI* m = ZupModifUI::Instance.get()) m->SegarkanKartuToko();
}

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

// Five cards share the row: each part takes the card's own width (less a margin), never a
// fixed one wider than the card.
void ikutLebarKartu(Transform& t, float tepi) {
    // Height and y are read before the anchors change and written back, so only the horizontal
    // layout changes. With anchors at both sides, the width is relative to the parent: a margin of
    // 16 in a card 300 wide gives 300 - 32 = 268.
    RectTransform& r = RectTransform::of(t.gameObject());
    const float y = r.anchoredPosition().y, tinggi = r.sizeDelta().y;
    r.setAnchors({0, 0.5f}, {1, 0.5f});
    r.setSizeDelta({-2 * tepi, tinggi});
    r.setAnchoredPosition({0, y});
}

// A text that shrinks into its narrower box rather than being cut.
void muat(Text& t) {
    // The upper limit is the size the text has now, so set the font size before calling this. A
    // title of 44 may shrink as far as 22 but does not grow.
    t.setAutoSize(true);
    t.setFontSizeMin(22);
    t.setFontSizeMax(t.fontSize());
}

// The label is inset 8 within its own button, on top of the button's margin in the card.
void labelMuat(Transform& t) {
    Text* label = t.gameObject().getComponentInChildren<Text>(true);
    if (!label) return;
    ikutLebarKartu(label->transform(), 8);
    muat(*label);
}

}  // namespace

std::vector<ZupModifUI::KartuPremium> ZupPremiumKartu::Bangun(Transform& induk) {
    std::vector<ZupModifUI::KartuPremium> out;
    RectTransform* baris = RectTransform::create("BarisKartu", &induk);
    baris->setAnchors({0, 0}, {1, 1});
    baris->setOffsetMin({40, 40});
    baris->setOffsetMax({-40, -140});
    auto* row = baris->gameObject().addComponent<HorizontalLayoutGroup>();
    row->setSpacing(24);
    row->setChildForceExpandWidth(true);
    row->setChildForceExpandHeight(true);
    row->setChildControlWidth(true);
    row->setChildControlHeight(true);
    for (size_t i = 0; i < ZupPremiumSewa::SemuaId.size(); ++i) {
        const int n = static_cast<int>(i);
        // The row's layout group controls both child sizes, so 400 by 560 is only a starting size.
        Image* kotak = EkonomiUI::kotak(baris->transform(), "Kartu_" + idKe(n), kKartu, {0, 0}, {400, 560});
        Transform& k = kotak->transform();
        ZupModifUI::KartuPremium kartu;
        kartu.bingkai = kotak;
        kartu.judul = EkonomiUI::tulis(k, "PREMIUM " + std::to_string(i + 1), nullptr, 44, kTeks, TextAlignment::Center,
                                       {0, 220}, {380, 70});
        kartu.status = EkonomiUI::tulis(k, "", nullptr, 30, kRedup, TextAlignment::Center, {0, 120}, {380, 90});
        // This box and the advert button below share one position and size. Isi shows exactly one
        // of them, depending on whether the feature is active.
        Image* aktif = EkonomiUI::kotak(k, "KotakAktif", kAktif, {0, -40}, {360, 90});
        kartu.kotakAktif = &aktif->gameObject();
        // Created blank but needed: Isi finds this text by searching the box's children.
        EkonomiUI::tulis(aktif->transform(), "", nullptr, 30, kTeks, TextAlignment::Center, {0, 0}, {340, 80});
        // The index is captured by value because the click comes long after the loop has ended.
        kartu.btnBeli = EkonomiUI::tombol(k, "Iklan", nullptr, 30, kAksen, kTeksDiAksen, {0, -40}, {360, 90},
                                          [n] { Tekan(n); });
        kartu.txtBeli = kartu.btnBeli->gameObject().getComponentInChildren<Text>();
        kartu.btnDiamond = EkonomiUI::tombol(k, "DIAMOND", nullptr, 30, kKartu, kTeks, {0, -170}, {360, 90}, [] {
            if (ZupTokoUI* toko = ZupTokoUI::Instance.get()) toko->Buka(ZupTokoUI::TabDiamond);
        });
        for (Text* t : {kartu.judul.get(), kartu.status.get()}) {
            ikutLebarKartu(t->transform(), 10);
            muat(*t);
        }
        for (Transform* t : {&aktif->transform(), &kartu.btnBeli->transform(), &kartu.btnDiamond->transform()}) {
            ikutLebarKartu(*t, 16);
            labelMuat(*t);
        }
        out.push_back(std::move(kartu));
    }
    return out;
}

// The widget handles are tested one by one, so a card lacking one part still gets the others
// filled.
void ZupPremiumKartu::Isi(ZupModifUI::KartuPremium& kartu, int i) {
    const std::string& id = idKe(i);
    if (id.empty()) return;
    const bool aktif = ZupPremiumSewa::Aktif(id);
    if (GameObject* box = kartu.kotakAktif.get()) {
        box->setActive(aktif);
        if (Text* t = box->getComponentInChildren<Text>(true)) {
            // The remaining time can be empty even for an active rental if it ends between the two
            // clock reads; the plain active text is then used, as for a permanent feature.
            const std::string sisa = ZupPremiumSewa::SisaTeks(id);
            t->setText(sisa.empty() || sisa == "PERMANEN" ? ZupBahasa::T("SUDAH AKTIF")
                                                         : ZupBahasa::T("AKTIF") + " · " + sisa);
        }
    }
    if (Button* b = kartu.btnBeli.get()) b->gameObject().setActive(!aktif);
    // The count is 0 or 1, so the label shows 0/2 or 1/2. The second advert resets the count and
    // starts the rental instead of showing 2/2.
    if (Text* t = kartu.txtBeli.get()) t->setText(ZupBahasa::F("NONTON IKLAN {0}/{1}", ZupPremiumSewa::IklanDitonton(id), 2));
    if (Text* t = kartu.status.get()) t->setText(aktif ? std::string() : ZupBahasa::T("Belum aktif"));
    // Only rentable features are offered for diamonds.
    if (Button* b = kartu.btnDiamond.get()) b->gameObject().setActive(!aktif && ZupPremiumSewa::Harga(id) > 0);
}

// Counts owned and rented features alike: two active ones out of four give (2, 4).
std::pair<int, int> ZupPremiumKartu::Tier() {
    int ada = 0;
    for (const char* id : ZupPremiumSewa::SemuaId)
        if (ZupPremiumSewa::Aktif(id)) ++ada;
    return {ada, static_cast<int>(ZupPremiumSewa::SemuaId.size())};
}

// The state is checked again because it may have changed since the card was filled; an active
// feature gets a refresh and no advert.
void ZupPremiumKartu::Tekan(int i) {
    const std::string id = idKe(i);
    if (id.empty() || ZupPremiumSewa::Aktif(id)) {
        segarkan();
        return;
    }
    Log::info("[PremiumSewa] iklan diminta untuk " + id);
    // The id is copied into the callback, which may run after this call returns. CatatIklan
    // returns false for the first of two adverts, so that one plays no sound and shows only
    // through the refreshed count.
    EkonomiKait::mintaIklanHadiah("sewa_" + id, [id](bool ditonton) {
        if (!ditonton) {
            pesan(ZupBahasa::T("Iklan belum selesai ditonton."));
        } else if (ZupPremiumSewa::CatatIklan(id)) {
            if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
        }
        segarkan();
    });
}

}  // namespace zup::game

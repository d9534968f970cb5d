// The paint shop's three colour slots: cards, buying with diamonds, saving the
// bike's paid colours into a slot and putting a slot back on the bike.
#include "game/catalogue/MotorModManager.h"
#include "game/economy/PurchasePopupBeli.h"
#include "game/economy/TokenManager.h"
#include "game/paint/CatSlotWarna.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/PaintablePart.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Builds three slot cards, either inside a popup or above the tab bar, and runs their buy, save
// and apply actions. BangunSlotWarna tears down the old cards, makes the new ones in slot order
// and ends in RefreshSlotUI, which reads purchase and content state from CatSlotWarna and sets
// what a card shows. The card buttons lead to BeliSlot, SimpanKeSlot and PakaiSlot, which put
// their question through Tanya and do the work in a callback. The callbacks test the manager
// again, and saving and applying also test that the same bike is still shown. _slotUI is the
// shared state: index 0 is slot 1, so cards must be pushed in order.
std::string ribuan(int64_t n) { return TextFormat::format("{0:N0}", n); }

void bunyiBeli() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
}

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

RectTransform* anak(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->gameObject().setLayer(induk.gameObject().layer());
    return rt;
}

// A sprite with a border is drawn sliced, so its corners keep their shape at any card size; a null
// or borderless sprite falls back to a simple stretched image.
Image* gambar(GameObject& go, const std::shared_ptr<Sprite>& sp, const Color& c) {
    auto* img = go.addComponent<Image>();
    img->setSprite(sp);
    img->setType(sp && sp->hasBorder() ? ImageType::Sliced : ImageType::Simple);
    img->setColor(c);
    return img;
}

// Rounds the ends by making the sliced corner half the height: a border of 30 on a 30 high image
// gives a multiplier of 30 / 15 = 2. A sprite without a left border, or a height of zero or less,
// leaves the image as it was and keeps the division valid.
void bulat(Image* img, float h) {
    if (!img || !img->sprite() || img->sprite()->border().x <= 0 || h <= 0) return;
    img->setType(ImageType::Sliced);
    img->setPixelsPerUnitMultiplier(img->sprite()->border().x / (h * 0.5f));
}

Text* BuatTeks(Transform& induk, const std::string& nama, const std::shared_ptr<Font>& font, float ukuran, const Color& c,
               TextAlignment rata) {
    RectTransform* rt = anak(induk, nama);
    auto* t = rt->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setFontSize(ukuran);
    t->setColor(c);
    t->setAlignment(rata);
    t->setFontStyle(FontStyles::UpperCase);
    t->setWordWrapping(false);
    t->setRaycastTarget(false);
    return t;
}

// The untranslated text goes into the object name and the translated one onto the label, so names
// do not change with the language. The child must stay named "Label", because BuatKartuSlot looks
// it up to find the price text.
Button* BuatTombolKecil(Transform& induk, const std::string& teks, const std::shared_ptr<Sprite>& sp,
                        const std::shared_ptr<Font>& font, const Color& latar, const Color& warnaTeks) {
    RectTransform* rt = anak(induk, "Btn" + teks);
    Image* img = gambar(rt->gameObject(), sp, latar);
    auto* b = rt->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    Text* l = BuatTeks(rt->transform(), "Label", font, 22, warnaTeks, TextAlignment::Center);
    RectTransform* lr = RectTransform::find(l->gameObject());
    lr->setAnchors({0, 0}, {1, 1});
    lr->setOffsetMin({6, 0});
    lr->setOffsetMax({-6, 0});
    // Longer translations shrink down to 14 instead of spilling over, since word wrapping is off
    // in BuatTeks.
    l->setAutoSize(true);
    l->setFontSizeMin(14);
    l->setFontSizeMax(24);
    l->setText(ZupBahasa::T(teks));
    return b;
}

// Pins a row to the bottom edge of its parent: 10 units in from the sides and from 10 to 54 units
// up, so 44 high.
void barisBawah(RectTransform& rt) {
    rt.setAnchors({0, 0}, {1, 0});
    rt.setPivot({0.5f, 0});
    rt.setOffsetMin({10, 10});
    rt.setOffsetMax({-10, 54});
}

}  // namespace

// Lists the paint types found on the bike, once each, in the order its parts first show them. A
// null bike gives an empty list. Several parts can share a type, hence the search before adding.
std::vector<PaintType> GaragePaintManager::JenisDiMotor(const MotorModManager* m) {
    std::vector<PaintType> out;
    if (!m) return out;
    for (PaintablePart* p : PartDi(m))
        if (std::find(out.begin(), out.end(), p->partType) == out.end()) out.push_back(p->partType);
    return out;
}

// The old container is destroyed before the checks, so switching slotWarnaAktif off and calling
// this again also removes cards that were built earlier. _slotUI is cleared with it, because its
// entries point into the destroyed cards.
void GaragePaintManager::BangunSlotWarna(const std::shared_ptr<Sprite>& sp, const std::shared_ptr<Font>& font) {
    if (GameObject* w = _wadahSlot.get()) destroyImmediate(w);
    _wadahSlot.reset();
    _slotUI.clear();
    const bool popup = PakaiPopupSlot();
    if (!slotWarnaAktif || (!popup && !_barTab)) return;
    RectTransform* wadah = nullptr;
    if (popup) {
        wadah = anak(isiPopupSlot->transform(), "SlotWarna");
        wadah->setAnchors({0, 0}, {1, 1});
        wadah->setOffsetMin({0, 0});
        wadah->setOffsetMax({0, 0});
    } else {
        wadah = anak(_barTab->transform(), "SlotWarna");
        wadah->setAnchors({1, 1}, {1, 1});
        wadah->setPivot({1, 0});
        // The cards hang above the bar's top right corner, starting 20 units over the height of a
        // tab. The added 16 is the two gaps of 8 between three cards: with slotTinggi at 100 the
        // column is 3 * 100 + 16 = 316 high.
        wadah->setOffsetMin({-tombolSeGrupLebar, tabTinggi + 20});
        wadah->setOffsetMax({0, tabTinggi + 20 + 3 * slotTinggi + 16});
    }
    auto* vl = wadah->gameObject().addComponent<VerticalLayoutGroup>();
    vl->setSpacing(popup ? 16.0f : 8.0f);
    vl->setChildControlWidth(true);
    vl->setChildControlHeight(true);
    vl->setChildForceExpandWidth(true);
    vl->setChildForceExpandHeight(true);
    _wadahSlot = &wadah->gameObject();
    // The loop order fixes the slot numbers, as RefreshSlotUI and DenyutSlot turn an index into a
    // slot by adding or taking off one.
    for (int n = 1; n <= 3; ++n) BuatKartuSlot(n, wadah->transform(), sp, font, popup);
    RefreshSlotUI();
}

// Rebuilds the cards with the sprite and font of the card template. BangunBarTab skips the slot
// cards while the popup is in use, so in that layout they come from here.
void GaragePaintManager::BangunSlotPopup() {
    std::shared_ptr<Sprite> sp;
    std::shared_ptr<Font> font;
    GayaKartu(sp, font);
    BangunSlotWarna(sp, font);
}

// Lays out a card for the tab bar first and lets SusunSlotPopup move the pieces afterwards, so
// both places share one set of objects and listeners. The references gathered in s are what
// RefreshSlotUI later works on.
void GaragePaintManager::BuatKartuSlot(int n, Transform& induk, const std::shared_ptr<Sprite>& sp,
                                       const std::shared_ptr<Font>& font, bool popup) {
    SlotUI s;
    RectTransform* kartu = anak(induk, "Slot" + std::to_string(n));
    gambar(kartu->gameObject(), sp, warnaTab);
    {
        RectTransform* g = anak(kartu->transform(), "Garis");
        g->setAnchors({0, 0}, {1, 1});
        g->setOffsetMin({0, 0});
        g->setOffsetMax({0, 0});
        g->gameObject().addComponent<LayoutElement>()->setIgnoreLayout(true);
        gambar(g->gameObject(), _spGaris ? _spGaris : sp, warnaGarisTabGrup)->setRaycastTarget(false);
    }
    s.go = &kartu->gameObject();
    Text* judul = BuatTeks(kartu->transform(), "Judul", font, 22, warnaTeksTab, TextAlignment::MidlineLeft);
    RectTransform* jr = RectTransform::find(judul->gameObject());
    jr->setAnchors({0, 1}, {1, 1});
    jr->setPivot({0.5f, 1});
    jr->setOffsetMin({14, -38});
    jr->setOffsetMax({-14, -4});
    judul->setRichText(true);
    s.judul = judul;
    for (int i = 0; i < 4; ++i) {
        RectTransform* c = anak(kartu->transform(), "Contoh" + std::to_string(i));
        c->setAnchors({1, 1}, {1, 1});
        c->setPivot({1, 1});
        c->setSizeDelta({18, 18});
        // The samples run leftwards from the top right corner: x is -14, -36, -58 and -80, which
        // leaves 4 units between squares 18 wide.
        c->setAnchoredPosition({-14.0f - 22.0f * static_cast<float>(i), -12});
        Image* img = gambar(c->gameObject(), sp, Color::white());
        img->setType(ImageType::Simple);
        img->setRaycastTarget(false);
        s.contoh[static_cast<size_t>(i)] = img;
    }
    // The listeners keep a Ref and test it before use, so a click does nothing once that Ref is
    // empty.
    Ref<GaragePaintManager> self = this;
    RectTransform* aksi = anak(kartu->transform(), "Aksi");
    // The save and apply row and the buy button below get the same rectangle. That works because
    // RefreshSlotUI shows the row for a bought slot and the button for an unbought one, never
    // both.
    barisBawah(*aksi);
    auto* hl = aksi->gameObject().addComponent<HorizontalLayoutGroup>();
    hl->setSpacing(8);
    hl->setChildControlWidth(true);
    hl->setChildControlHeight(true);
    hl->setChildForceExpandWidth(true);
    hl->setChildForceExpandHeight(true);
    BuatTombolKecil(aksi->transform(), "SIMPAN", sp, font, warnaTabGrupAktif, warnaTeksTabGrupAktif)
        ->onClick()
        .addListener([self, n] {
            if (self) self->SimpanKeSlot(n);
        });
    Button* pakai = BuatTombolKecil(aksi->transform(), "PAKAI", sp, font, warnaTabAktif, warnaTeksTabAktif);
    pakai->onClick().addListener([self, n] {
        if (self) self->PakaiSlot(n);
    });
    s.barisAksi = &aksi->gameObject();
    s.pakai = pakai;
    Button* beli = BuatTombolKecil(kartu->transform(), "BELI", sp, font, warnaTabGrupAktif, warnaHargaDM);
    RectTransform* br = RectTransform::find(beli->gameObject());
    barisBawah(*br);
    {
        RectTransform* g = anak(br->transform(), "Garis");
        g->setAnchors({0, 0}, {1, 1});
        g->setOffsetMin({0, 0});
        g->setOffsetMax({0, 0});
        gambar(g->gameObject(), _spGaris ? _spGaris : sp, warnaHargaDM)->setRaycastTarget(false);
        // Moved to the first place among the children so that the outline is drawn under the
        // label.
        g->transform().setSiblingIndex(0);
    }
    beli->onClick().addListener([self, n] {
        if (self) self->BeliSlot(n);
    });
    s.tombolBeli = &beli->gameObject();
    if (Transform* l = br->transform().find("Label")) s.lblBeli = l->gameObject().getComponent<Text>();
    // Pushed before the popup layout runs, because SusunSlotPopup takes the stored entry by
    // reference and works through the Refs it holds.
    _slotUI.push_back(s);
    if (popup) SusunSlotPopup(_slotUI.back());
}

// Splits the card in two for the popup: title and samples in the left 42 percent, buttons in the
// rest. It must run after BuatKartuSlot has filled the entry; a piece whose Ref is empty is
// skipped.
void GaragePaintManager::SusunSlotPopup(SlotUI& s) {
    if (Text* j = s.judul.get()) {
        RectTransform* jr = RectTransform::find(j->gameObject());
        jr->setAnchors({0, 1}, {0.42f, 1});
        jr->setPivot({0, 1});
        jr->setOffsetMin({20, -52});
        jr->setOffsetMax({0, -8});
        j->setFontSize(30);
        j->setRichText(true);
    }
    for (size_t i = 0; i < s.contoh.size(); ++i) {
        Image* img = s.contoh[i].get();
        if (!img) continue;
        RectTransform* c = RectTransform::find(img->gameObject());
        c->setAnchors({0, 0}, {0, 0});
        c->setPivot({0, 0});
        c->setSizeDelta({30, 30});
        // The samples now run rightwards from the left edge at x 20, 58, 96 and 134, with 8 units
        // between circles 30 wide.
        c->setAnchoredPosition({20.0f + 38.0f * static_cast<float>(i), 14});
        bulat(img, 30);
    }
    for (GameObject* go : {s.barisAksi.get(), s.tombolBeli.get()}) {
        if (!go) continue;
        RectTransform* rt = RectTransform::find(*go);
        rt->setAnchors({0.42f, 0}, {1, 1});
        rt->setPivot({0.5f, 0.5f});
        rt->setOffsetMin({8, 14});
        rt->setOffsetMax({-14, -14});
    }
    if (GameObject* go = s.go.get())
        for (Text* t : go->getComponentsInChildren<Text>(true))
            if (t->autoSize()) {
                t->setFontSizeMin(20);
                t->setFontSizeMax(30);
            }
}

// Brings the cards in line with the stored state and changes nothing in it, so it can be called
// after any purchase, save or bike change. Without a bike id a bought slot counts as empty, and
// its apply button is disabled.
void GaragePaintManager::RefreshSlotUI() {
    const std::string id = motorID();
    for (size_t i = 0; i < _slotUI.size(); ++i) {
        SlotUI& s = _slotUI[i];
        const int n = static_cast<int>(i) + 1;
        const bool dibeli = CatSlotWarna::SudahDibeli(n);
        const bool terisi = dibeli && !id.empty() && CatSlotWarna::AdaIsi(id, n);
        if (Text* j = s.judul.get()) {
            std::string teks = ZupBahasa::T("SLOT") + " " + std::to_string(n);
            if (dibeli && !terisi) teks += "  <alpha=#88>" + ZupBahasa::T("KOSONG");
            j->setText(teks);
        }
        if (GameObject* a = s.barisAksi.get()) a->setActive(dibeli);
        if (GameObject* b = s.tombolBeli.get()) b->setActive(!dibeli);
        if (Text* l = s.lblBeli.get()) l->setText(ZupBahasa::T("BELI") + "  " + ribuan(HargaSlot(n)) + " DM");
        if (Button* p = s.pakai.get()) p->setInteractable(terisi);
        std::vector<Color> warna;
        if (terisi) warna = CatSlotWarna::ContohWarna(id, n, 4);
        for (size_t k = 0; k < s.contoh.size(); ++k) {
            Image* img = s.contoh[k].get();
            if (!img) continue;
            // Fewer colours than samples hides the rest: a slot that yields two colours shows
            // samples 0 and 1. For an empty slot the list stays empty and all samples are hidden.
            const bool tampil = k < warna.size();
            img->gameObject().setActive(tampil);
            if (tampil) img->setColor(warna[k]);
        }
    }
}

// Asks through the purchase popup and hands it ya to run on confirmation. If there is no popup, ya
// runs at once, so callers must have done their own checks first. The title is translated here,
// while pesanTeks is shown as given and has to arrive translated.
void GaragePaintManager::Tanya(const std::string& judul, const std::string& pesanTeks, std::function<void()> ya) {
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    ZupPopupBeli* popup = g ? g->purchasePopup.get() : nullptr;
    if (!popup) {
        ya();
        return;
    }
    popup->Show(ZupBahasa::T(judul), 1, nullptr, "", std::move(ya), {});
    // The price line carries the question's message.
    if (auto* beli = dynamic_cast<PurchasePopupBeli*>(popup))
        if (PurchasePopup* p = beli->popup.get())
            if (Text* t = p->priceText.get()) t->setText(pesanTeks);
}

// A slot that is already bought just gets its card refreshed, with no question and no charge.
// Otherwise the price is fixed before the question, so the amount shown is the amount spent.
void GaragePaintManager::BeliSlot(int n) {
    if (CatSlotWarna::SudahDibeli(n)) {
        RefreshSlotUI();
        return;
    }
    const int harga = HargaSlot(n);
    Ref<GaragePaintManager> self = this;
    Tanya("BELI SLOT WARNA " + std::to_string(n), ribuan(harga) + " DIAMOND", [self, n, harga] {
        GaragePaintManager* s = self.get();
        if (!s) return;
        TokenManager* tm = TokenManager::Instance.get();
        if (!tm) {
            pesan(ZupBahasa::T("Toko diamond belum siap, coba lagi."));
            return;
        }
        // Read before the attempt to pay, for the shortfall message: a price of 500 with a balance
        // of 120 reports 380. The subtraction is done in 64 bits.
        const int32_t saldo = tm->GetTokens();
        // The slot is marked as bought only after the payment succeeds; a refused payment leaves
        // the slot untouched.
        if (tm->TrySpendTokens(harga)) {
            CatSlotWarna::TandaiDibeli(n);
            bunyiBeli();
            s->RefreshSlotUI();
            s->DenyutSlot(n);
        } else {
            pesan(ZupBahasa::T("Diamond kurang") + " " + ribuan(static_cast<int64_t>(harga) - saldo) + " DM!");
        }
    });
}

void GaragePaintManager::SimpanKeSlot(int n) {
    MotorModManager* m = motor();
    if (!m || !CatSlotWarna::SudahDibeli(n)) return;
    // Simpan is handed the paint types and no colours, so a colour that is still waiting for
    // payment cannot be passed to it. Saving is refused until such changes are gone.
    if (!pendingChanges.empty()) {
        pesan(ZupBahasa::T("Bayar dulu warna barunya, baru bisa disimpan ke slot."));
        return;
    }
    const std::string id = m->motorIDString;
    Ref<GaragePaintManager> self = this;
    auto simpan = [self, id, n] {
        GaragePaintManager* s = self.get();
        // The question may be answered after the bike has changed. Comparing ids keeps one bike's
        // colours from being saved under another's id.
        if (!s || s->motorID() != id) return;
        CatSlotWarna::Simpan(id, n, JenisDiMotor(s->motor()));
        Log::info("[Cat] Slot " + std::to_string(n) + " disimpan (" + id + ")");
        bunyiBeli();
        s->RefreshSlotUI();
        s->DenyutSlot(n);
    };
    // An empty slot has nothing to lose and is filled without a question; a filled one asks before
    // it is overwritten.
    if (!CatSlotWarna::AdaIsi(id, n)) simpan();
    else Tanya("TIMPA SLOT " + std::to_string(n) + "?", ZupBahasa::T("Isi slot lama diganti warna sekarang"), simpan);
}

// Repaints the parts from stored colours, dropping any preview on them. A type without a stored
// colour goes back to the default of that part's own material. The lookup runs as the condition,
// so c is read only after it has been filled.
void GaragePaintManager::catUlangDariSimpanan() {
    MotorModManager* m = motor();
    if (!m) return;
    for (PaintablePart* p : PartDi(m)) {
        Color c;
        SetMaterialColor(*p, TryGetWarnaTersimpan(p->partType, c) ? c : GetWarnaBawaanMaterial(*p));
    }
}

void GaragePaintManager::PakaiSlot(int n) {
    MotorModManager* m = motor();
    if (!m) return;
    const std::string id = m->motorIDString;
    if (!CatSlotWarna::AdaIsi(id, n)) return;
    Ref<GaragePaintManager> self = this;
    // The question warns about losing unpaid colours when there are some, because confirming
    // clears them below.
    const std::string isiPesan = pendingChanges.empty() ? "Warna motor diganti isi slot (gratis)"
                                                        : "Warna yang belum dibayar bakal dibuang";
    Tanya("PAKAI SLOT " + std::to_string(n) + "?", ZupBahasa::T(isiPesan), [self, id, n] {
        GaragePaintManager* s = self.get();
        if (!s || s->motorID() != id) return;
        // If the slot cannot be applied, nothing below runs, and the unpaid changes and the
        // preview stay as they are.
        if (!CatSlotWarna::Pakai(id, n)) return;
        Log::info("[Cat] Slot " + std::to_string(n) + " dipakai (" + id + ")");
        s->StopKedip(true);
        // Cleared before the samples are refreshed: IsiContohKartu prefers a pending colour over a
        // stored one and would otherwise keep showing the dropped preview.
        s->pendingChanges.clear();
        s->catUlangDariSimpanan();
        // The first active selector reloads the saved finishes and the search stops there;
        // inactive ones are passed over.
        for (PaintFinishSelector* f : findObjectsOfType<PaintFinishSelector>())
            if (f->isActiveAndEnabled()) {
                f->LoadAllSavedFinish();
                break;
            }
        s->IsiContohKartu();
        bunyiBeli();
        if (s->_adaTipeTerpilih) {
            // The category is chosen again so that the picker follows the new colour. Group mode
            // is kept aside and put back, so the reselection cannot change it, and
            // UpdateTombolSeGrup then redraws the button for that value.
            const bool seGrup = s->_modeSeGrup;
            s->OnCategoryClicked(s->_tipeTerpilih);
            s->_modeSeGrup = seGrup;
            s->UpdateTombolSeGrup();
        }
        s->UpdateTitikBelumBayar();
        s->DenyutSlot(n);
    });
}

// Gives the card of slot n a short pulse as feedback. A number outside 1 to the card count, or a
// card that is gone, is ignored.
void GaragePaintManager::DenyutSlot(int n) {
    if (n < 1 || n > static_cast<int>(_slotUI.size())) return;
    GameObject* go = _slotUI[static_cast<size_t>(n - 1)].go.get();
    if (!go) return;
    Transform* t = &go->transform();
    TweenEngine& e = TweenEngine::shared();
    // An earlier pulse is completed first, so that a quick second one does not start from a
    // half-scaled card. Unscaled time lets it play while the game is paused.
    e.kill(t, KillMode::Complete);
    Ref<GameObject> ref = go;
    auto tw = e.punch(
        t, [ref] { return ref ? ref->transform().localScale() : Vector3{1, 1, 1}; },
        [ref](Vector3 v) {
            if (ref) ref->transform().setLocalScale(v);
        },
        Vector3{0.06f, 0.06f, 0.06f}, 0.3f, 6, 0.6f);
    if (tw) tw->setTimeMode(TweenTime::Unscaled);
}

}  // namespace zup::game

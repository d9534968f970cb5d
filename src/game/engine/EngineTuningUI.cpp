/*
 * Builds and drives the engine tuning screen: slots on the left, the chosen slot's parts and a
 * detail box on the right, a performance bar and a dyno ribbon. Open stores the bike id and draws
 * the slots; a slot click fills the part list, a part click fills the detail box, and its button
 * equips or buys. The screen keeps just the bike id, the selected slot and its widgets; fitted
 * parts, ownership and performance are read back from EngineTuningManager on each redraw. So a
 * change goes to the manager first, then the slots, part list and bar are rebuilt.
 */
#include "game/engine/EngineTuningUI.h"

#include <algorithm>
#include <cmath>

#include "game/engine/DynoManager.h"
#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

const Color PUTIH{1, 1, 1, 1};

std::string rp(int64_t v) { return formatMoney(v); }

// Floor for the font sizes passed to tulis. Requests of 13, 14, 16, 18 or 20 in the code below
// therefore all come out as 22, while 28 stays 28.
constexpr float kTeksTerkecil = 22;

Text* tulis(Transform& induk, const std::string& nama, Vector2 a0, Vector2 a1, const std::string& isi, float ukuran,
            const Color& warna, bool tebal = false, TextAlignment rata = TextAlignment::Midline) {
    // Never under about 14 screen pixels on a 720p screen.
    ukuran = std::max(ukuran, kTeksTerkecil);
    Text* t = ui::teks(induk, nama, a0, a1, isi, ukuran, warna);
    t->setFontSize(ukuran);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    t->setAlignment(rata);
    t->setRichText(true);
    // The label takes no pointer hits, so text lying over a button or a list entry leaves the
    // click to what is beneath it.
    t->setRaycastTarget(false);
    return t;
}

// A list entry: a button of the given height with its colours and up to two lines of text.
Button* entri(Transform& induk, const std::string& nama, float tinggi, const Color& latar, const Color& sorot, const Color& tekan) {
    RectTransform* r = RectTransform::create(nama, &induk);
    // The height is given as a layout preference because the entry sits in a tumpuk stack, which
    // sets its children's sizes itself; a size written to the rect would be overruled.
    r->gameObject().addComponent<LayoutElement>()->setPreferredHeight(tinggi);
    // The image stays white so that the colours seen come from the button's ColorBlock below,
    // which changes with the pointer state.
    r->gameObject().addComponent<Image>()->setColor(PUTIH);
    auto* b = r->gameObject().addComponent<Button>();
    ColorBlock warna;
    warna.normalColor = latar;
    warna.highlightedColor = sorot;
    warna.pressedColor = tekan;
    // The selected colour equals the normal one, so an entry does not stay highlighted after it
    // has been clicked.
    warna.selectedColor = latar;
    b->setColors(warna);
    return b;
}

// Stacks children from the top at full width. Width is force-expanded but height is not, so
// entries keep their preferred height and a short list leaves free space below instead of
// stretching its buttons.
VerticalLayoutGroup* tumpuk(GameObject& g, float jarak, RectOffset pad) {
    auto* v = g.addComponent<VerticalLayoutGroup>();
    v->setSpacing(jarak);
    v->setPadding(pad);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    return v;
}

// Pops an element in from nothing. The scale is set to zero at once, before the delay runs, so a
// staggered entry stays invisible until its turn.
void tumbuh(Transform& t, float durasi, float tunda) {
    t.setLocalScale(Vector3(0, 0, 0));
    UiTween::scale(t, Vector3(1, 1, 1), durasi)->setEase(Ease::OutBack).setDelay(tunda);
}

// Maps performance to a colour through three bands that meet at 0.3 and 0.7, so there is no jump
// between them. For v = 0.5 the middle band gives (0.5 - 0.3) / 0.4 = 0.5, halfway from yellow to
// green, about (0.5, 0.96, 0.008).
Color warnaPerforma(float v) {
    const Color merah{1, 0, 0, 1}, kuning{1, 0.92156863f, 0.015686275f, 1}, hijau{0, 1, 0, 1}, toska{0, 1, 0.5f, 1};
    auto campur = [](const Color& a, const Color& b, float k) {
        // The clamp holds out-of-range input at the end colours: v below 0 stays red and v above 1
        // stays at the last colour.
        k = std::clamp(k, 0.0f, 1.0f);
        return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
    };
    if (v < 0.3f) return campur(merah, kuning, v / 0.3f);
    if (v < 0.7f) return campur(kuning, hijau, (v - 0.3f) / 0.4f);
    return campur(hijau, toska, (v - 0.7f) / 0.3f);
}

}  // namespace

std::string EngineTuningUI::NamaTampil(EngineSlotType slot) {
    switch (slot) {
        case EngineSlotType::Coil: return "Coil / Pengapian";
        case EngineSlotType::Busi: return "Busi / Spark Plug";
        case EngineSlotType::ECU: return "ECU / Injection";
        case EngineSlotType::Roller: return "Roller CVT";
        case EngineSlotType::Piston: return "Piston & Ring";
        case EngineSlotType::Karburator: return "Karburator";
        case EngineSlotType::Oli: return "Oli Mesin";
    }
    // Reached for a value without a case above. A slot added to the enumeration still gets a label
    // here, its plain engineSlotName.
    return engineSlotName(slot);
}

// The dyno needs both the build constant and the runtime hook. A hook that is not set counts as
// on, so the constant alone then decides.
bool EngineTuningUI::dynoNyala() const { return DynoManager::FITUR_AKTIF && (!dynoFiturAktif || dynoFiturAktif()); }

// Turns a performance level into the word beside the bar. Without the dyno the level alone
// decides; with it, the top word is reserved for a complete recipe that has also been tuned.
std::string EngineTuningUI::LabelPerforma(const std::string& motorId, float v) {
    // The limits are exclusive, so a level exactly on one takes the next word: 0.35 gives "Bagus"
    // and 0.9 gives "MONSTER!!".
    std::string label = v < 0.15f ? "Standar" : v < 0.35f ? "Lumayan" : v < 0.55f ? "Bagus" : v < 0.75f ? "Kencang" : v < 0.9f ? "Sangar!" : "MONSTER!!";
    const bool dyno = DynoManager::FITUR_AKTIF && (!dynoFiturAktif || dynoFiturAktif());
    if (!dyno) return label;
    const int t = DynoManager::TipeRacikan(motorId);
    const DynoManager::Status s = DynoManager::StatusMotor(motorId);
    // Type 3 means every slot holds a best part, and it overrides the level. Tuned with a score of
    // 97 the label is "MONSTER!!"; at 96, or not yet tuned, it asks for the dyno instead.
    if (t == 3) {
        if (s == DynoManager::Status::Disetel && DynoManager::Skor(motorId) >= 97) return "MONSTER!!";
        return ZupBahasa::T("Mentok! Setel dyno");
    }
    // Without the full recipe a level of 0.9 or more is held back to "Sangar!", so 0.95 with one
    // slot short of the best never shows the top word. Lower levels keep their word.
    return v >= 0.9f ? "Sangar!" : label;
}

void EngineTuningUI::awake() { Instance = this; }

void EngineTuningUI::onDestroy() {
    // Clears Instance only while it still points here, so destroying an older screen does not drop
    // a newer one that has taken over.
    if (Instance.get() == this) Instance.reset();
}

void EngineTuningUI::start() {
    // With autoGenerate off nothing is built here; the first Open builds the panel. The flag keeps
    // the two paths from building it twice.
    if (autoGenerate && !dibangun_) bangun();
}

// Creates the widget tree once and stores the references that the other methods fill in. It leaves
// the panel, the part list and the detail box hidden, to be shown by Open, PilihSlot and
// TampilkanDetail.
void EngineTuningUI::bangun() {
    dibangun_ = true;
    Canvas* c = ui::kanvas("EngineTuningCanvas", 50, &transform());
    Transform& akar = c->transform();
    Image* panel = ui::gambar(akar, "MesinPanel", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0.85f});
    Transform& p = panel->transform();
    RectTransform* header = ui::kotak(p, "Header", Vector2(0, 1), Vector2(1, 1));
    header->setOffsetMin(Vector2(0, -70));
    header->gameObject().addComponent<Image>()->setColor(Color{0.08f, 0.08f, 0.12f, 1});
    Text* judul = tulis(header->transform(), "Title", Vector2(0, 0), Vector2(1, 1), "RACIKAN MESIN", 28, PUTIH, true);
    RectTransform::find(judul->gameObject())->setOffsetMin(Vector2(60, 0));
    RectTransform::find(judul->gameObject())->setOffsetMax(Vector2(-60, 0));
    Ref<EngineTuningUI> me = this;
    Button* tutup = ui::tombol(header->transform(), "BtnClose", Vector2(1, 0.5f), Vector2(1, 0.5f), "X",
                               Color{0.8f, 0.2f, 0.2f, 1}, [me] { if (me) me->Close(); });
    RectTransform* tr = RectTransform::find(tutup->gameObject());
    tr->setPivot(Vector2(1, 0.5f));
    tr->setSizeDelta(Vector2(50, 50));
    tr->setAnchoredPosition(Vector2(-10, 0));

    RectTransform* isi = ui::kotak(p, "Content", Vector2(0, 0), Vector2(1, 1));
    // The bottom stays free for the dyno ribbon, so it never covers the buy button.
    isi->setOffsetMin(Vector2(15, 110));
    isi->setOffsetMax(Vector2(-15, -85));
    // The left column: the performance bar and the slots.
    Image* kiri = ui::gambar(isi->transform(), "LeftPanel", Vector2(0, 0), Vector2(0.4f, 1), Color{0.06f, 0.06f, 0.1f, 0.9f});
    RectTransform::find(kiri->gameObject())->setOffsetMax(Vector2(-5, 0));
    RectTransform* perf = ui::kotak(kiri->transform(), "PerfArea", Vector2(0, 1), Vector2(1, 1));
    perf->setOffsetMin(Vector2(8, -63));
    perf->setOffsetMax(Vector2(-8, -8));
    performanceLabelText = tulis(perf->transform(), "PerfLabel", Vector2(0, 0.5f), Vector2(1, 1), "Performa: Standar", 14, PUTIH,
                                 false, TextAlignment::MidlineLeft);
    Image* bg = ui::gambar(perf->transform(), "PerfBarBG", Vector2(0, 0), Vector2(1, 0.45f), Color{0.15f, 0.15f, 0.2f, 1});
    Image* fill = ui::gambar(bg->transform(), "PerfBarFill", Vector2(0, 0), Vector2(1, 1), Color{0, 1, 0, 1});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    // The fill starts with zero width to match its zero fill amount. perbaruiBar moves both values
    // together.
    RectTransform::find(fill->gameObject())->setAnchorMax(Vector2(0, 1));
    performanceBar = fill;
    RectTransform* slotIsi = ui::kotak(kiri->transform(), "SlotContent", Vector2(0, 0), Vector2(1, 1));
    slotIsi->setOffsetMin(Vector2(8, 8));
    // The top inset of 71 is the performance area's lower edge at 63 plus a gap of 8.
    slotIsi->setOffsetMax(Vector2(-8, -71));
    tumpuk(slotIsi->gameObject(), 6, RectOffset{0, 0, 0, 10});
    slotContainer = &slotIsi->transform();
    // The right column: the slot's parts and the chosen part.
    Image* kanan = ui::gambar(isi->transform(), "RightPanel", Vector2(0.4f, 0), Vector2(1, 1), Color{0.06f, 0.06f, 0.1f, 0.9f});
    RectTransform::find(kanan->gameObject())->setOffsetMin(Vector2(5, 0));
    Text* slotJudul = tulis(kanan->transform(), "SlotTitle", Vector2(0, 1), Vector2(1, 1), "Pilih slot mesin di kiri", 20, PUTIH,
                            true);
    RectTransform::find(slotJudul->gameObject())->setOffsetMin(Vector2(8, -38));
    RectTransform::find(slotJudul->gameObject())->setOffsetMax(Vector2(-8, -8));
    selectedSlotTitle = slotJudul;
    RectTransform* daftar = ui::kotak(kanan->transform(), "PartListPanel", Vector2(0, 0), Vector2(1, 1));
    // The list ends at 184 because the detail box below it reaches up to 168, which leaves 16
    // between them. Its top at -46 likewise clears the title, whose lower edge is at -38.
    daftar->setOffsetMin(Vector2(8, 184));
    daftar->setOffsetMax(Vector2(-8, -46));
    RectTransform* partIsi = ui::kotak(daftar->transform(), "PartContent", Vector2(0, 0), Vector2(1, 1));
    tumpuk(partIsi->gameObject(), 5, RectOffset{});
    partListPanel = &daftar->gameObject();
    partListContainer = &partIsi->transform();
    Image* detail = ui::gambar(kanan->transform(), "PartDetailPanel", Vector2(0, 0), Vector2(1, 0), Color{0.1f, 0.1f, 0.15f, 1});
    RectTransform* dr = RectTransform::find(detail->gameObject());
    dr->setOffsetMin(Vector2(8, 8));
    dr->setOffsetMax(Vector2(-8, 168));
    Transform& d = detail->transform();
    partDetailName = tulis(d, "DetailName", Vector2(0.02f, 0.8f), Vector2(0.98f, 0.97f), "", 18, PUTIH, true, TextAlignment::MidlineLeft);
    partDetailDesc = tulis(d, "DetailDesc", Vector2(0.02f, 0.55f), Vector2(0.98f, 0.8f), "", 13, Color{0.7f, 0.7f, 0.7f, 1}, false,
                           TextAlignment::TopLeft);
    partDetailDesc->setWordWrapping(true);
    partDetailPrice = tulis(d, "DetailPrice", Vector2(0.02f, 0.33f), Vector2(0.98f, 0.55f), "", 22, PUTIH, false, TextAlignment::MidlineLeft);
    // The button gets no action here. TampilkanDetail attaches one to suit the part being shown.
    Button* beli = ui::tombol(d, "BtnBuyEquip", Vector2(0.02f, 0.04f), Vector2(0.98f, 0.31f), "PASANG", Color{0.2f, 0.6f, 0.3f, 1}, nullptr);
    ColorBlock cb;
    cb.normalColor = Color{0.2f, 0.6f, 0.3f, 1};
    cb.highlightedColor = Color{0.25f, 0.7f, 0.35f, 1};
    cb.pressedColor = Color{0.15f, 0.5f, 0.25f, 1};
    cb.selectedColor = cb.normalColor;
    // The grey seen when the shown part is already fitted, since the button is then made
    // non-interactable.
    cb.disabledColor = Color{0.3f, 0.3f, 0.3f, 1};
    beli->gameObject().getComponent<Image>()->setColor(PUTIH);
    beli->setColors(cb);
    btnBuyEquip = beli;
    btnBuyEquipText = beli->gameObject().getComponentInChildren<Text>();
    partDetailPanel = &detail->gameObject();
    mesinPanel = &panel->gameObject();
    // Hidden only after the references above are stored, since the later methods reach these
    // objects through them.
    daftar->gameObject().setActive(false);
    detail->gameObject().setActive(false);
    panel->gameObject().setActive(false);
}

// Starts afresh for the given bike. The id must be stored before buatSlot and perbaruiBar, which
// read it, and the earlier slot choice is dropped because it belonged to the previous visit.
void EngineTuningUI::Open(const std::string& motorId) {
    if (!dibangun_) bangun();
    motorId_ = motorId;
    isOpen_ = true;
    selected_.reset();
    if (GameObject* p = mesinPanel.get()) {
        p->setActive(true);
        // Zero scale first, so the panel grows from nothing even when it was left at full size or
        // part way through closing.
        p->transform().setLocalScale(Vector3(0, 0, 0));
        UiTween::scale(p->transform(), Vector3(1, 1, 1), 0.3f)->setEase(Ease::OutBack);
    }
    if (partListPanel) partListPanel->setActive(false);
    if (partDetailPanel) partDetailPanel->setActive(false);
    if (selectedSlotTitle) selectedSlotTitle->setText("Pilih slot mesin di kiri");
    buatSlot();
    perbaruiBar();
    Log::info("[ENGINE] Racikan mesin dibuka untuk motor " + motorId);
}

void EngineTuningUI::Close() {
    // Cleared at once rather than when the animation ends, so a Segarkan that arrives while the
    // panel shrinks does no work.
    isOpen_ = false;
    selected_.reset();
    GameObject* p = mesinPanel.get();
    if (!p) return;
    // The callback runs after the shrink, 0.2 seconds later, so it holds a Ref and tests it in
    // case the panel has gone by then.
    Ref<GameObject> panel = p;
    UiTween::scale(p->transform(), Vector3(0, 0, 0), 0.2f)->setEase(Ease::InBack).onComplete([panel] {
        if (panel) panel->setActive(false);
    });
}

// Redraws the slots and the bar after a change made elsewhere; the ribbon follows because buatSlot
// updates it. Does nothing while the screen is closed.
void EngineTuningUI::Segarkan() {
    if (!isOpen_) return;
    buatSlot();
    perbaruiBar();
}

void EngineTuningUI::buatSlot() {
    for (auto& b : slotButtons_)
        if (b) destroyImmediate(b.get());
    slotButtons_.clear();
    // Comes before the check below, so the ribbon is brought up to date even when there is no slot
    // container or tuning manager.
    perbaruiPita();
    Transform* wadah = slotContainer.get();
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!wadah || !m) return;
    // Counts the buttons made, not the slot numbers, so a skipped slot, such as Roller on a manual
    // bike, leaves no gap in the staggered entrance. The fourth button has k = 3 and waits 0.12
    // seconds.
    int k = 0;
    for (int i = 0; i < kEngineSlotCount; ++i) {
        const auto slot = static_cast<EngineSlotType>(i);
        if (!EngineTuningManager::SlotBerlaku(motorId_, slot)) continue;
        const std::string fitted = m->GetEquippedPartID(motorId_, slot);
        const EnginePartData* part = fitted.empty() ? nullptr : m->GetPartByID(fitted);
        const Color latar = fitted.empty() ? Color{0.12f, 0.12f, 0.15f, 0.9f} : Color{0.1f, 0.2f, 0.15f, 0.95f};
        Button* b = entri(*wadah, "Slot_" + engineSlotName(slot), 80, latar, Color{0.25f, 0.35f, 0.5f, 1}, Color{0.15f, 0.25f, 0.4f, 1});
        tulis(b->transform(), "Nama", Vector2(0.04f, 0.5f), Vector2(0.96f, 0.95f), NamaTampil(slot), 22, PUTIH, true,
              TextAlignment::MidlineLeft);
        tulis(b->transform(), "Part", Vector2(0.04f, 0.05f), Vector2(0.96f, 0.5f),
              fitted.empty() ? "KOSONG" : (part ? part->partName : fitted), 18,
              fitted.empty() ? Color{0.5f, 0.5f, 0.5f, 1} : Color{0.3f, 0.9f, 0.4f, 1}, false, TextAlignment::MidlineLeft);
        Ref<EngineTuningUI> me = this;
        b->onClick().addListener([me, slot] { if (me) me->PilihSlot(slot); });
        tumbuh(b->transform(), 0.25f, 0.04f * float(k++));
        slotButtons_.push_back(&b->gameObject());
    }
}

void EngineTuningUI::PilihSlot(EngineSlotType slot) {
    selected_ = slot;
    if (selectedSlotTitle) selectedSlotTitle->setText(NamaTampil(slot));
    if (partListPanel) partListPanel->setActive(true);
    // The detail box still describes a part from the earlier choice, so it stays hidden until a
    // part of this slot is clicked.
    if (partDetailPanel) partDetailPanel->setActive(false);
    buatPart();
}

// Rebuilds the list for the selected slot. Fitted is tested before owned, so a fitted part shows
// as in use whatever its ownership; the remaining parts show as owned for this bike or with their
// price.
void EngineTuningUI::buatPart() {
    for (auto& b : partButtons_)
        if (b) destroyImmediate(b.get());
    partButtons_.clear();
    Transform* wadah = partListContainer.get();
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!wadah || !m || !selected_) return;
    const std::string fitted = m->GetEquippedPartID(motorId_, *selected_);
    int k = 0;
    Ref<EngineTuningUI> me = this;
    for (const EnginePartData* part : m->GetPartsForSlot(*selected_)) {
        const bool dipakai = part->id == fitted;
        const bool dimiliki = m->IsEnginePartOwned(part->id, motorId_);
        const Color latar = dipakai ? Color{0.1f, 0.3f, 0.15f, 0.95f} : dimiliki ? Color{0.15f, 0.15f, 0.2f, 0.95f} : Color{0.2f, 0.12f, 0.12f, 0.9f};
        Button* b = entri(*wadah, "Part_" + part->id, 70, latar, latar, latar);
        tulis(b->transform(), "Nama", Vector2(0.04f, 0.5f), Vector2(0.96f, 0.95f), dipakai ? part->partName + " [TERPASANG]" : part->partName,
              20, dipakai ? Color{0.3f, 1, 0.4f, 1} : PUTIH, dipakai, TextAlignment::MidlineLeft);
        tulis(b->transform(), "Status", Vector2(0.04f, 0.05f), Vector2(0.96f, 0.5f),
              dipakai ? "Sedang dipakai" : dimiliki ? "Dimiliki" : rp(part->price), 16,
              dipakai ? Color{0.3f, 0.9f, 0.4f, 1} : dimiliki ? Color{0.7f, 0.7f, 0.7f, 1} : Color{1, 0.5f, 0.3f, 1}, false,
              TextAlignment::MidlineLeft);
        // The click keeps a copy of the id, not the part pointer, and TampilkanDetail looks the
        // part up again, so nothing depends on the manager's list staying in place.
        const std::string id = part->id;
        b->onClick().addListener([me, id] { if (me) me->TampilkanDetail(id); });
        tumbuh(b->transform(), 0.2f, 0.03f * float(k++));
        partButtons_.push_back(&b->gameObject());
    }
    // The remove button appears only when the slot is filled. It continues the same counter, so it
    // comes in after the last part.
    if (!fitted.empty()) {
        const Color merah{0.3f, 0.1f, 0.1f, 0.9f};
        Button* b = entri(*wadah, "Btn_Unequip", 50, merah, merah, merah);
        tulis(b->transform(), "Teks", Vector2(0, 0), Vector2(1, 1), "LEPAS PART", 22, Color{1, 0.4f, 0.4f, 1}, true);
        b->onClick().addListener([me] { if (me) me->Lepas(); });
        tumbuh(b->transform(), 0.2f, 0.03f * float(k++));
        partButtons_.push_back(&b->gameObject());
    }
}

// Fills the detail box and gives its button one of three roles: disabled when fitted, equip when
// owned, buy otherwise. An unknown id returns before anything on screen changes.
void EngineTuningUI::TampilkanDetail(const std::string& partId) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    const EnginePartData* part = m ? m->GetPartByID(partId) : nullptr;
    if (!part) return;
    if (partDetailPanel) partDetailPanel->setActive(true);
    if (partDetailName) partDetailName->setText(part->partName);
    if (partDetailDesc) partDetailDesc->setText(part->description.empty() ? "Part mesin berkualitas." : part->description);
    const bool owned = m->IsEnginePartOwned(part->id, motorId_);
    const bool fitted = selected_ && m->GetEquippedPartID(motorId_, *selected_) == part->id;
    // The colour tag takes effect because tulis switches rich text on for its labels.
    if (partDetailPrice) partDetailPrice->setText(owned ? "<color=green>DIMILIKI</color>" : rp(part->price));
    Button* b = btnBuyEquip.get();
    if (!b) return;
    // One button serves all parts. Without this, the actions of parts viewed earlier would stay
    // attached and a single click could equip or buy those too.
    b->onClick().removeAllListeners();
    b->setInteractable(!fitted);
    Ref<EngineTuningUI> me = this;
    const std::string id = part->id;
    if (fitted) {
        if (btnBuyEquipText) btnBuyEquipText->setText("SEDANG DIPAKAI");
    } else if (owned) {
        if (btnBuyEquipText) btnBuyEquipText->setText("PASANG");
        b->onClick().addListener([me, id] { if (me) me->EquipPart(id); });
    } else {
        if (btnBuyEquipText) btnBuyEquipText->setText("BELI " + rp(part->price));
        b->onClick().addListener([me, id] { if (me) me->BuyAndEquipPart(id); });
    }
}

// Fits the part without checking ownership or taking money; both callers settle that first,
// through the owned branch of the detail box or through a purchase.
void EngineTuningUI::EquipPart(const std::string& partId) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!selected_ || !m) return;
    m->EquipEnginePart(motorId_, *selected_, partId);
    // These redraws read the fitted part back from the manager, so they must follow the equip
    // call; earlier they would show the old state.
    buatSlot();
    buatPart();
    perbaruiBar();
    if (btnBuyEquipText) btnBuyEquipText->setText("SEDANG DIPAKAI");
    if (Button* b = btnBuyEquip.get()) {
        b->onClick().removeAllListeners();
        // The part is now fitted, so the button takes the same disabled state that TampilkanDetail
        // gives a fitted part.
        b->setInteractable(false);
    }
}

void EngineTuningUI::BuyAndEquipPart(const std::string& partId) {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    const EnginePartData* part = m ? m->GetPartByID(partId) : nullptr;
    // The slot is checked before any payment because EquipPart returns without one; otherwise the
    // money would be spent and nothing fitted. A found part also implies that the manager exists.
    if (!selected_ || !part) return;
    // A missing spend hook and an empty answer both count as unpaid through value_or(false), so a
    // part is never handed over without a clear yes.
    const std::optional<bool> paid = EngineBike::spendMoney ? EngineBike::spendMoney(part->price) : std::nullopt;
    if (!paid.value_or(false)) {
        if (GlobalUIManager* ui = GlobalUIManager::Instance.get())
            ui->ShowErrorMessage("Duit kurang!");
        else
            Log::warning("[ENGINE] Duit kurang!");
        return;
    }
    // Order matters: pay, record ownership, then fit. Neither this call nor EquipPart takes money,
    // so the price is charged once.
    m->PurchaseEnginePart(partId, motorId_);
    EquipPart(partId);
}

void EngineTuningUI::Lepas() {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!selected_ || !m) return;
    m->UnequipEnginePart(motorId_, *selected_);
    buatSlot();
    buatPart();
    perbaruiBar();
}

void EngineTuningUI::perbaruiBar() {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    // Without a manager the level is 0, which empties the bar.
    const float v = m ? m->GetPerformanceLevel(motorId_) : 0.0f;
    if (Image* fill = performanceBar.get()) {
        // A plain (spriteless) image draws whole: the fill's right edge follows the amount too.
        Ref<Image> f = fill;
        Ref<RectTransform> rt = RectTransform::find(fill->gameObject());
        // The tween starts from the fill amount now shown, so after a part change the bar glides
        // from the old level to the new one. At 0.4 the right anchor stands at 40% of the
        // background's width.
        TweenEngine::shared()
            .toFloat(fill, [f] { return f ? f->fillAmount() : 0.0f; },
                     [f, rt](float x) {
                         if (f) f->setFillAmount(x);
                         if (rt) rt->setAnchorMax(Vector2(std::clamp(x, 0.0f, 1.0f), 1));
                     },
                     v, 0.5f)
            ->setEase(Ease::OutCubic);
        UiTween::color(*fill, warnaPerforma(v), 0.5f);
    }
    if (performanceLabelText) performanceLabelText->setText("Performa: " + LabelPerforma(motorId_, v));
}

// Shows or hides the dyno ribbon and words it for the bike's tuning state. The widgets are created
// the first time they are needed and reused afterwards.
void EngineTuningUI::perbaruiPita() {
    GameObject* panel = mesinPanel.get();
    const DynoManager::Status s = motorId_.empty() ? DynoManager::Status::Standar : DynoManager::StatusMotor(motorId_);
    // The ribbon needs the dyno feature, a built panel, a bike and one of two states: changed but
    // not tuned, or tuned. An untouched bike, or no bike at all, shows none.
    const bool tampil = dynoNyala() && panel && !motorId_.empty() &&
                        (s == DynoManager::Status::Belum || s == DynoManager::Status::Disetel);
    if (!tampil) {
        if (pitaDyno) pitaDyno->setActive(false);
        return;
    }
    if (!pitaDyno) {
        // The built panel carries no "Overheat" element: the ribbon sits at its bottom centre.
        RectTransform* r = ui::kotak(panel->transform(), "PitaDyno", Vector2(0.5f, 0), Vector2(0.5f, 0));
        r->setPivot(Vector2(0.5f, 0));
        r->setSizeDelta(Vector2(1300, 72));
        r->setAnchoredPosition(Vector2(0, 24));
        pitaLatar = r->gameObject().addComponent<Image>();
        pitaLatar->setRaycastTarget(false);
        Text* t = tulis(r->transform(), "Teks", Vector2(0, 0), Vector2(1, 1), "", 28, PUTIH, true, TextAlignment::MidlineLeft);
        t->setAutoSize(true);
        t->setFontSizeMin(20);
        t->setFontSizeMax(28);
        RectTransform::find(t->gameObject())->setOffsetMin(Vector2(24, 0));
        // The 300 kept free on the right holds the button, which is 270 wide and set in by 8, and
        // leaves a gap of 22.
        RectTransform::find(t->gameObject())->setOffsetMax(Vector2(-300, 0));
        pitaTeks = t;
        Button* b = ui::tombol(r->transform(), "BtnSetelDiDyno", Vector2(1, 0.5f), Vector2(1, 0.5f), "", Color{1, 0.72f, 0.05f, 1}, [] {
            // The hook is tested at click time, so it may be set after the ribbon was built.
            // Without it the click just writes a log line.
            if (dynoMasuk)
                dynoMasuk();
            else
                Log::info("[ENGINE] Ruang dyno belum ada di build ini.");
        });
        RectTransform* br = RectTransform::find(b->gameObject());
        br->setPivot(Vector2(1, 0.5f));
        br->setSizeDelta(Vector2(270, 56));
        br->setAnchoredPosition(Vector2(-8, 0));
        pitaTombolTeks = b->gameObject().getComponentInChildren<Text>();
        if (pitaTombolTeks) {
            pitaTombolTeks->setFontStyle(FontStyles::Bold);
            pitaTombolTeks->setAutoSize(true);
            pitaTombolTeks->setFontSizeMin(16);
            pitaTombolTeks->setFontSizeMax(28);
            pitaTombolTeks->setColor(Color{0.1f, 0.07f, 0, 1});
        }
        pitaTombol = &b->gameObject();
        // Set last, once the parts are in place, because this reference is what later calls test
        // to decide whether to build.
        pitaDyno = &r->gameObject();
    }
    pitaDyno->setActive(true);
    const bool belum = s == DynoManager::Status::Belum;
    pitaLatar->setColor(belum ? Color{0.75f, 0.12f, 0.12f, 0.35f} : Color{0.12f, 0.55f, 0.3f, 0.3f});
    // Rounded rather than cut off, because a decimal fraction times 100 can land just under the
    // whole number and would then read one percent too low.
    const int p = static_cast<int>(std::lround(DynoManager::BONUS_BELUM_DISETEL * 100));
    const int t = DynoManager::TipeRacikan(motorId_);
    const int skor = DynoManager::Skor(motorId_);
    std::string teks;
    if (belum)
        teks = t == 3 ? ZupBahasa::F("RACIKAN SUDAH MENTOK! Tes di dyno dulu: setel, TARIK, lihat hasilnya. Tenaga baru keluar {0}%", p)
                      : ZupBahasa::F("BELUM DISETEL · racikan berubah, tenaga racikan baru keluar {0}%", p);
    else if (t == 3)
        teks = skor > 96 ? ZupBahasa::F("MOTORMU SUDAH MONSTER! · SETELAN DYNO {0}%", skor)
                         : ZupBahasa::F("RACIKAN MENTOK, setelan dyno belum benar ({0}%). Setel lagi sampai PAS.", skor);
    else
        teks = ZupBahasa::F("SETELAN DYNO {0}%", skor);
    if (pitaTeks) pitaTeks->setText(teks);
    if (pitaTombolTeks) pitaTombolTeks->setText(ZupBahasa::T(belum ? "SETEL DI DYNO" : "DYNO"));
    // The button is hidden while the dynoAktif hook reports true; with no hook set it stays
    // visible.
    if (pitaTombol) pitaTombol->setActive(!(dynoAktif && dynoAktif()));
}

}  // namespace zup::game

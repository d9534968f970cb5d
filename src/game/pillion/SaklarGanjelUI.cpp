/*
 * Builds two ON/OFF pills for the garage bike's cargo, shows them next to the modification menu's
 * cargo chip and passes taps on to the feature's hooks. SaatKategoriGarasi records in a static
 * flag whether a cargo category is open and builds the block on the first opening. From then on
 * Segarkan, run four times a second by Ulang and again after a tap, folds visibility and both
 * modes into one code and redraws only when that code changes. While the pills are shown,
 * lateUpdate keeps them in place every frame. The single block is reached through blok_, which
 * onDestroy clears.
 */
#include "game/pillion/SaklarGanjelUI.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AreaBebasUI.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr int kLayerUi = 5;

// Takes channels from 0 to 255 and scales them to 0 to 1, so 255, 138, 31 becomes 1.0, 0.541,
// 0.122.
constexpr Color rgba(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

MotorModManager* motorTampil() {
    GarageManager* g = GarageManager::Instance.get();
    return g ? g->currentActiveMotor.get() : nullptr;
}

// The bike is written to keluar before the checks, so a caller can receive a bike and still get no
// mode, either because the hook is unset or because the bike has no cargo.
std::optional<SaklarGanjelUI::Mode> modeTarget(MotorModManager** keluar = nullptr) {
    MotorModManager* m = motorTampil();
    if (keluar) *keluar = m;
    if (!m || !SaklarGanjelUI::mode) return std::nullopt;
    return SaklarGanjelUI::mode(*m);
}

// Calling an empty std::function throws, so the hook is tested before it is asked.
bool fiturBarang() { return SaklarGanjelUI::barangAktif && SaklarGanjelUI::barangAktif(); }

void isi(RectTransform* rt) {
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, 0});
}

}  // namespace

Color SaklarGanjelUI::Aksen() { return ZupTemaUI::Aksen(rgba(255, 138, 31, 255)); }
Color SaklarGanjelUI::Latar() { return ZupTemaUI::Panel(rgba(24, 29, 36, 230)); }
Color SaklarGanjelUI::JalurMati() { return ZupTemaUI::Garis(rgba(58, 69, 86, 255)); }
Color SaklarGanjelUI::Teks() { return ZupTemaUI::Teks(rgba(242, 244, 247, 255)); }
Color SaklarGanjelUI::TeksGelap() { return ZupTemaUI::TeksDiAksen(rgba(20, 22, 26, 255)); }

// Draws a white disc once and shares it between the pill, the track and the knob, which tint it
// through their Image colour.
std::shared_ptr<Sprite> SaklarGanjelUI::SpritePil() {
    static std::shared_ptr<Sprite> s;
    if (s) return s;
    constexpr int S = 64;
    // Every byte starts at 255, so the loop only has to write alpha.
    std::vector<uint8_t> px(size_t(S * S * 4), 255);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Distances run from the pixel's centre to the disc's centre, and the last pixel of
            // radius fades out for a smooth edge. Pixel (0, 32) lies 31.504 away, which gives
            // alpha 0.496 and byte 126; the corner pixel (0, 0) lies about 44.5 away and stays
            // clear.
            const float dx = float(x) + 0.5f - S / 2.0f, dy = float(y) + 0.5f - S / 2.0f;
            const float a = std::clamp(32.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            px[size_t((y * S + x) * 4 + 3)] = uint8_t(std::lround(a * 255));
        }
    auto tex = UiTexture::create(S, S, std::move(px), "PilSaklarGanjel");
    // Borders of 31 on a 64-pixel sprite leave a 2-pixel middle to stretch, so the ends stay round
    // however wide the image gets.
    s = Sprite::create(tex, Rect{0, 0, S, S}, {0.5f, 0.5f}, 100.0f, Vector4{31, 31, 31, 31}, "PilSaklarGanjel");
    return s;
}

void SaklarGanjelUI::SaatKategoriGarasi(bool buka, MotorPartType tipe) {
    // With the switches or the goods feature off, nothing is recorded and no block is built.
    if (!Aktif || !fiturBarang()) return;
    kategoriBuka_ = buka;
    if (buka && namaSlot) labelChip = namaSlot(tipe);
    if (!blok_) {
        // A closing before the block exists has nothing to hide, so it does not build one.
        if (!buka) return;
        Buat();
    }
    SaklarGanjelUI* b = blok_.get();
    if (!b) return;
    // The held chip may belong to the previous category, so it is dropped and Segarkan searches
    // again with the new labelChip.
    b->chip_ = nullptr;
    // KodeState yields 0 to 4, so -1 matches none of them and forces the next Segarkan to draw.
    b->kodeTampil_ = -1;
    b->Segarkan();
}

// A tap: the opposite of the cargo's current mode, then a fresh drawing. Nothing without cargo.
void SaklarGanjelUI::Balik(bool SaklarGanjelUI::Mode::*mode, const std::function<void(MotorModManager&, bool)>& ubah) {
    MotorModManager* m = nullptr;
    const auto kini = modeTarget(&m);
    // A missing bike, mode or hook ends the tap here, before the sound is played.
    if (!kini || !m || !ubah) return;
    // The new value is the opposite of what the hook just reported, not of what the pill shows, so
    // a drawing that is up to a quarter second old cannot send the wrong value.
    ubah(*m, !((*kini).*mode));
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
    if (SaklarGanjelUI* b = blok_.get()) {
        b->kodeTampil_ = -1;
        b->Segarkan();
    }
}

void SaklarGanjelUI::Klik() { Balik(&Mode::ganjel, ubahGanjel); }

void SaklarGanjelUI::KlikBonceng() { Balik(&Mode::bonceng, ubahBonceng); }

// The block starts as an overlay canvas of its own, which lets it exist before the menu's chip row
// can be found; MasukKanvasModif later moves it into the menu. blok_ is set last, after Bangun has
// filled the pills.
void SaklarGanjelUI::Buat() {
    GameObject* go = GameObject::create("SaklarGanjelJok (runtime)");
    go->setLayer(kLayerUi);
    go->addComponent<ZupAbaikanKameraChar>();
    Canvas* c = go->addComponent<Canvas>();
    c->setRenderMode(RenderMode::ScreenSpaceOverlay);
    c->setSortingOrder(3);
    c->setOverrideSorting(true);
    auto* scaler = go->addComponent<CanvasScaler>();
    scaler->setUiScaleMode(UiScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution(Vector2(1920, 1080));
    scaler->setScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->setMatchWidthOrHeight(1.0f);
    go->addComponent<GraphicRaycaster>();
    RectTransform* akar = RectTransform::create("SaklarGanjelJok", &go->transform());
    akar->gameObject().setLayer(kLayerUi);
    akar->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    akar->setPivot({0.5f, 0});
    // Room for two pills and the gap between them: 64 * 2 + 8 = 136 high and 236 wide.
    akar->setSizeDelta({LEBAR, TINGGI * 2 + JARAK});
    std::shared_ptr<Font> font;
    if (GarageUIManager* ui = GarageUIManager::Instance.get())
        if (GarageCamera* k = ui->garageCamera.get()) font = k->fontTombolKamera;
    // Without the garage camera's font, the first text found that has one lends its own. If there
    // is none either, BuatPil leaves the texts' font untouched.
    if (!font)
        for (Text* t : findObjectsOfType<Text>(true))
            if (t->font()) {
                font = t->font();
                break;
            }
    auto* b = go->addComponent<SaklarGanjelUI>();
    b->akar_ = akar;
    b->Bangun(font);
    blok_ = b;
}

void SaklarGanjelUI::Bangun(const std::shared_ptr<Font>& font) {
    RectTransform* w = RectTransform::create("SaklarBarangBonceng", &akar_->transform());
    isi(w);
    wadah_ = &w->gameObject();
    // Index 0 is the wedge and sits at the bottom; index 1 is the pillion and starts 72 units
    // higher. Segarkan and the header's accessors rely on this order. The labels are translated
    // once, here.
    pil_[0] = BuatPil(w->transform(), "BtnSaklarGanjel", ZupBahasa::T("GANJEL JOK"), 0, font, [] { Klik(); });
    pil_[1] = BuatPil(w->transform(), "BtnSaklarBonceng", ZupBahasa::T("BONCENG"), TINGGI + JARAK, font, [] { KlikBonceng(); });
    // Both objects start hidden, and Segarkan switches them on and off together.
    w->gameObject().setActive(false);
    akar_->gameObject().setActive(false);
}

SaklarGanjelUI::Pil SaklarGanjelUI::BuatPil(Transform& induk, const std::string& nama, const std::string& label,
                                            float y, const std::shared_ptr<Font>& font, std::function<void()> klik) {
    // All measures derive from the pill's height. For H = 64 the margin m is 8.96, the track's
    // height c is 46.08 and its width w is 96.77. The width is kept in lebarJalur_ because
    // TampilPil needs it to place the knob.
    const float H = TINGGI, m = 0.14f * H, c = H - 2 * m, w = 2.1f * c;
    lebarJalur_ = w;
    Pil p;
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({0, H});
    rt->setAnchoredPosition({0, y});
    Image* latar = rt->gameObject().addComponent<Image>();
    latar->setSprite(SpritePil());
    latar->setType(ImageType::Sliced);
    latar->setColor(Latar());
    latar->setPixelsPerUnitMultiplier(64.0f / std::max(1.0f, H));
    p.latar = latar;
    Button* b = rt->gameObject().addComponent<Button>();
    b->onClick().addListener(std::move(klik));
    p.tombol = b;

    RectTransform* lt = RectTransform::create("Label", &rt->transform());
    lt->setAnchors({0, 0}, {1, 1});
    lt->setOffsetMin({0.3f * H, 0});
    // The label ends where the track's left margin begins: 2 * 8.96 + 96.77 = 114.69 units from
    // the right edge.
    lt->setOffsetMax({-(2 * m + w), 0});
    Text* t = lt->gameObject().addComponent<Text>();
    if (font) t->setFont(font);
    t->setText(label);
    t->setAutoSize(true);
    t->setFontSizeMin(14);
    t->setFontSizeMax(26);
    t->setFontStyle(FontStyles::Bold);
    t->setAlignment(TextAlignment::MidlineLeft);
    t->setWordWrapping(false);
    t->setColor(Teks());
    // Label, track, status and knob ignore raycasts, so a tap on them lands on the pill's own
    // image, which carries the button.
    t->setRaycastTarget(false);
    p.label = t;

    RectTransform* jt = RectTransform::create("Jalur", &rt->transform());
    jt->setAnchors({1, 0.5f}, {1, 0.5f});
    jt->setPivot({1, 0.5f});
    jt->setAnchoredPosition({-m, 0});
    jt->setSizeDelta({w, c});
    Image* jalur = jt->gameObject().addComponent<Image>();
    jalur->setSprite(SpritePil());
    jalur->setType(ImageType::Sliced);
    // The multiplier shrinks the sprite's round ends to the track's height. At c = 46.08 it is
    // 1.389, so a 31-unit border becomes 22.3, just under half the height.
    jalur->setPixelsPerUnitMultiplier(64.0f / std::max(1.0f, c));
    jalur->setRaycastTarget(false);
    p.jalur = jalur;

    RectTransform* st = RectTransform::create("Status", &jt->transform());
    st->setAnchors({0, 0}, {1, 1});
    st->setOffsetMin({0.25f * c, 0});
    st->setOffsetMax({-0.25f * c, 0});
    Text* s = st->gameObject().addComponent<Text>();
    if (font) s->setFont(font);
    s->setAutoSize(true);
    s->setFontSizeMin(10);
    s->setFontSizeMax(0.45f * c);
    s->setFontStyle(FontStyles::Bold);
    s->setWordWrapping(false);
    s->setRaycastTarget(false);
    p.status = s;

    RectTransform* kt = RectTransform::create("Kenop", &jt->transform());
    kt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The knob is 8 units smaller than the track, which leaves a rim of 4 on each side.
    kt->setSizeDelta({c - 8, c - 8});
    Image* kenop = kt->gameObject().addComponent<Image>();
    kenop->setSprite(SpritePil());
    kenop->setColor({1, 1, 1, 1});
    kenop->setRaycastTarget(false);
    p.kenop = kt;
    return p;
}

void SaklarGanjelUI::TampilPil(Pil& p, bool nyala) {
    if (Image* j = p.jalur.get()) j->setColor(nyala ? Aksen() : JalurMati());
    if (RectTransform* k = p.kenop.get()) {
        // Offset of the knob from the track's centre, keeping the 4-unit rim at either end: 48.38
        // - 19.04 - 4 = 25.34 to the right for ON, the same to the left for OFF.
        const float x = lebarJalur_ / 2 - k->sizeDelta().x / 2 - 4;
        k->setAnchoredPosition({nyala ? x : -x, 0});
    }
    if (Text* s = p.status.get()) {
        s->setText(nyala ? "ON" : "OFF");
        s->setColor(nyala ? TeksGelap() : Teks());
        // The word is aligned to the side the knob has left, so the knob does not cover it.
        s->setAlignment(nyala ? TextAlignment::MidlineLeft : TextAlignment::MidlineRight);
    }
}

// Looks for the chip whose text equals the cargo slot's name, translated, split into words or as
// it stands. Failing that it returns the first visible chip marked as selected, and null when
// there is neither.
ZupModifButton* SaklarGanjelUI::CariChip() const {
    ZupModifUI* m = ZupModifUI::Instance.get();
    Transform* isiChip = m ? m->chipContainer.get() : nullptr;
    if (!isiChip) return nullptr;
    const std::string terjemah = ZupBahasa::T(labelChip);
    // The menu shows a run-together name as words ("BoncengVelg" as "Bonceng Velg").
    const std::string kata = ZupModifUI::PisahKata(terjemah);
    ZupModifButton* terpilih = nullptr;
    for (size_t i = 0; i < isiChip->childCount(); ++i) {
        GameObject& g = isiChip->getChild(i)->gameObject();
        if (!g.activeInHierarchy()) continue;
        ZupModifButton* b = g.getComponent<ZupModifButton>();
        if (!b) continue;
        if (const Text* t = b->label.get(); t && (t->text() == kata || t->text() == terjemah || t->text() == labelChip))
            return b;
        // Only remembered here, because a later chip may still match by name and a name match
        // wins.
        if (!terpilih && b->selectedMark && b->selectedMark->activeSelf()) terpilih = b;
    }
    return terpilih;
}

// Moves the block from its own canvas into the menu's. It becomes a sibling of the chips' scroll
// view, not a child, so it does not scroll or get clipped with the chips. Without a scroll view
// the row's parent serves as the reference.
void SaklarGanjelUI::MasukKanvasModif() {
    ZupModifUI* m = ZupModifUI::Instance.get();
    Transform* baris = m ? m->chipRow.get() : nullptr;
    if (!baris) return;
    Transform* acuan = baris->parent();
    if (ScrollRect* sr = baris->gameObject().getComponentInParent<ScrollRect>(true)) acuan = &sr->transform();
    Transform* induk = acuan ? acuan->parent() : nullptr;
    if (!induk) return;
    Transform& diri = transform();
    // Segarkan calls this on every refresh with a chip, so a block already in place is left alone.
    if (diri.parent() == induk) return;
    diri.setParent(induk, false);
    // Later siblings draw on top, so the slot after the scroll view puts the pills over it.
    diri.setSiblingIndex(acuan->getSiblingIndex() + 1);
    RectTransform& rt = RectTransform::of(gameObject());
    rt.setAnchors({0, 0}, {1, 1});
    rt.setPivot({0.5f, 0.5f});
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
    // The scale left over from being a scaled root canvas would multiply with the menu's own
    // scaling, so it is reset, and the block's scaler is switched off below.
    diri.setLocalScale({1, 1, 1});
    if (Canvas* c = getComponent<Canvas>()) c->setOverrideSorting(false);
    if (CanvasScaler* s = getComponent<CanvasScaler>()) s->setEnabled(false);
}

void SaklarGanjelUI::IkutChip() {
    RectTransform* akar = akar_.get();
    if (!akar) return;
    ZupModifUI* m = ZupModifUI::Instance.get();
    // Once inside the menu's canvas the root goes to DaftarAksi, and the placement above the chip
    // below is skipped. That placement serves only while the block is still its own canvas.
    if (m && transform().parent()) {
        m->DaftarAksi(akar, 10);
        return;
    }
    ZupModifButton* chip = chip_.get();
    if (!chip) return;
    RectTransform& c = RectTransform::of(chip->gameObject());
    const auto sudut = c.worldCorners();
    // Corners 1 and 2 are the top left and top right, so their mean is the middle of the chip's
    // top edge.
    const Vector3 atas = (sudut[1] + sudut[2]) * 0.5f;
    const Canvas* kc = chip->gameObject().getComponentInParent<Canvas>(true);
    const Vector2 layar = RectTransform::worldToScreenPoint(kc ? kc->worldCamera() : nullptr, atas);
    // The block's own canvas is an overlay, so the conversion back takes no camera. The root's
    // pivot is at its bottom centre, which leaves the pills SELA (8) units above the chip.
    Vector2 lokal;
    if (RectTransform::of(gameObject()).screenPointToLocalPoint(layar, nullptr, lokal))
        akar->setAnchoredPosition({lokal.x, lokal.y + SELA});
}

// Tests one point, the middle of the lower pill, for a graphic that does not belong to the block.
// With no event system or no root it answers false, which lets the pills show.
bool SaklarGanjelUI::Tertutup() const {
    EventSystem* es = EventSystem::current();
    RectTransform* akar = akar_.get();
    if (!es || !akar) return false;
    const auto sudut = akar->worldCorners();
    const Vector3 bawah = (sudut[0] + sudut[3]) * 0.5f;
    // Half a pill is 32 canvas units; the world scale turns them into world units, for example 16
    // at a scale of 0.5.
    const Vector3 titik = bawah + akar->transform().up() * (TINGGI / 2) * akar->transform().lossyScale().y;
    const Canvas* kc = gameObject().getComponentInParent<Canvas>(true);
    const Vector2 layar = RectTransform::worldToScreenPoint(kc ? kc->worldCamera() : nullptr, titik);
    for (const RaycastResult& r : es->raycastAll(layar)) {
        GameObject* g = r.gameObject.get();
        if (!g || r.source != RaycastSource::Graphic) continue;
        if (&g->transform() == &transform() || g->transform().isChildOf(transform())) continue;
        // Nearly transparent graphics, such as full-screen touch catchers, do not count as a
        // cover.
        if (const Graphic* gr = g->getComponent<Graphic>(); gr && gr->color().a < 0.05f) continue;
        return true;
    }
    return false;
}

void SaklarGanjelUI::PakaiGayaAtur() {
    if (gayaDisalin_) return;
    // Both calls are made before the results are combined, so a failure on the first pill does not
    // skip the second. Until both succeed, the next drawing tries again.
    const bool a = GayaAturPil(pil_[0]);
    const bool b = GayaAturPil(pil_[1]);
    gayaDisalin_ = a && b;
}

bool SaklarGanjelUI::GayaAturPil(Pil& p) {
    ZupModifUI* m = ZupModifUI::Instance.get();
    Image* latar = p.latar.get();
    if (!m || !latar) return false;
    Color warna;
    std::shared_ptr<Font> font;
    // A failure leaves the colours and font given by BuatPil in place.
    if (!m->SalinGayaTombolAtur(latar, warna, font)) return false;
    if (Text* t = p.label.get()) {
        t->setColor(warna);
        if (font) t->setFont(font);
        // The flag is added to the present style, so the label stays bold.
        t->setFontStyle(t->fontStyle() | FontStyles::UpperCase);
    }
    if (Text* s = p.status.get(); s && font) s->setFont(font);
    return true;
}

void SaklarGanjelUI::Segarkan() {
    MotorModManager* m = nullptr;
    // A closed category counts as having no mode, which leads to the hidden state below.
    const std::optional<Mode> mode = kategoriBuka_ ? modeTarget(&m) : std::nullopt;
    bool tampil = false;
    if (mode) {
        if (!chip_) chip_ = CariChip();
        if (chip_) MasukKanvasModif();
        ZupModifButton* chip = chip_.get();
        // The cover test reads the root's world corners, which mean little before the first
        // layout. Until lateUpdate has set sudahTata_ the pills are therefore shown untested.
        tampil = chip && chip->gameObject().activeInHierarchy() && (!sudahTata_ || !Tertutup());
    }
    // Hidden is 0 whatever the modes are; shown with only the wedge on is 2, and with both on it
    // is 4.
    const int kode = KodeState(tampil, mode.value_or(Mode{}));
    if (kode == kodeTampil_) return;
    kodeTampil_ = kode;
    if (GameObject* w = wadah_.get()) w->setActive(tampil);
    if (RectTransform* a = akar_.get()) a->gameObject().setActive(tampil);
    if (!tampil) return;
    ++jumlahGambar_;
    PakaiGayaAtur();
    // mode is certain to hold a value here, since tampil can only become true inside the branch
    // that checked it.
    TampilPil(pil_[0], mode->ganjel);
    TampilPil(pil_[1], mode->bonceng);
    IkutChip();
}

void SaklarGanjelUI::lateUpdate() {
    GameObject* w = wadah_.get();
    if (!w || !w->activeInHierarchy()) {
        tampilSebelumnya_ = false;
        return;
    }
    IkutChip();
    // Layout counts as done at the second lateUpdate in a row with the pills visible. Hiding them
    // in between restarts the count, but sudahTata_ stays set once reached.
    if (tampilSebelumnya_) sudahTata_ = true;
    tampilSebelumnya_ = true;
}

void SaklarGanjelUI::onEnable() {
    kodeTampil_ = -1;
    startRoutine(Ulang());
}

// Polling catches changes that send no call here, such as another bike on show, a hidden chip or a
// menu drawn over the pills. The loop ends when the component is disabled, and onEnable starts a
// new one.
Routine SaklarGanjelUI::Ulang() {
    while (isActiveAndEnabled()) {
        if (wadah_) Segarkan();
        co_await waitRealtime(0.25f);
    }
}

void SaklarGanjelUI::onDestroy() {
    // Only the registered block clears the pointer, so destroying another instance leaves it
    // alone.
    if (blok_.get() == this) blok_ = nullptr;
}

}  // namespace zup::game

/*
 * Builds the emoji button, its grid panel and a cooldown overlay in code, then runs them. Buat
 * fills in the component's references while the canvas is inactive, and activating it lets awake
 * claim the instance and start wire the clicks. A click passes through OnKlikEmoji to the local
 * EmojiReactionSystem and starts a cooldown, which update counts down and lateUpdate keeps drawn
 * over the button. A button's position in tombolEmoji is the emoji index used throughout.
 */
#include "game/online/EmojiHUDPanel.h"

#include <algorithm>

#include "game/online/EmojiReactionSystem.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr int kKolom = 6;
constexpr float kSel = 120, kTombol = 100, kTepi = 20, kJudul = 70;

// Accepts null and skips a call that would change nothing.
void tampil(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

EmojiHUDPanel& EmojiHUDPanel::Buat() {
    Canvas* c = ui::kanvas("EmojiHUD", 40);
    c->gameObject().setActive(false);  // its parts in place before it wakes and wires them
    Transform& akar = c->transform();
    auto* p = GameObject::create("EmojiHUDPanel", &akar)->addComponent<EmojiHUDPanel>();

    // The HUD's drawers take the button by its name; without them it waits at the right edge.
    RectTransform* buka = RectTransform::create(NAMA_TOMBOL, &akar);
    buka->setAnchors({1, 1}, {1, 1});
    buka->setPivot({1, 1});
    buka->setSizeDelta({150, 80});
    buka->setAnchoredPosition({-32, -484});
    Image* latar = buka->gameObject().addComponent<Image>();
    latar->setColor(ZupTemaUI::AksenTeksPutih(Color{0.85f, 0.55f, 0.1f, 1}));
    auto* b = buka->gameObject().addComponent<Button>();
    b->setTargetGraphic(latar);
    ui::teks(buka->transform(), "Label", {0, 0}, {1, 1}, "EMOJI", 28, Color::white());
    p->btnToggleEmoji = b;

    const std::vector<std::shared_ptr<Sprite>> gambar = EmojiReactionSystem::GambarBawaan();
    const int n = static_cast<int>(gambar.size());
    // Rounds up to whole rows: 8 pictures give (8 + 5) / 6 = 2 rows, so the panel is 6 * 120 + 40
    // = 760 wide and 70 + 240 + 20 = 330 high.
    const int baris = (n + kKolom - 1) / kKolom;
    RectTransform* panel = ui::tengah(akar, "PanelEmoji", kKolom * kSel + 2 * kTepi, kJudul + baris * kSel + kTepi);
    panel->setAnchoredPosition({0, 80});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(Color{0.08f, 0.09f, 0.11f, 0.9f}))
        ->setRaycastTarget(true);
    Text* judul = ui::teks(panel->transform(), "Judul", {0, 0}, {1, 1}, "EMOJI", 34, Color::white());
    RectTransform& rj = RectTransform::of(judul->gameObject());
    rj.setAnchors({0, 1}, {1, 1});
    rj.setPivot({0.5f, 1});
    rj.setOffsetMin({kTepi, -kJudul + 10});
    rj.setOffsetMax({-kTepi, -10});
    for (int i = 0; i < n; ++i) {
        // Centres a 100-unit button in its 120-unit cell. Index 7 falls in column 1 of row 1,
        // giving x = 20 + 10 + 120 = 150 and y = 70 + 10 + 120 = 200.
        const float x = kTepi + (kSel - kTombol) / 2 + kSel * float(i % kKolom);
        const float y = kJudul + (kSel - kTombol) / 2 + kSel * float(i / kKolom);
        RectTransform* rt = ui::taruh(panel->transform(), "Emoji " + std::to_string(i), x, y, kTombol, kTombol);
        Image* img = rt->gameObject().addComponent<Image>();
        img->setSprite(gambar[i]);
        img->setPreserveAspect(true);
        // A picture that failed to load leaves a faint square instead of a solid white one; the
        // button is still added, so later indices don't shift.
        if (!gambar[i]) img->setColor(Color{1, 1, 1, 0.15f});
        auto* t = rt->gameObject().addComponent<Button>();
        t->setTargetGraphic(img);
        p->tombolEmoji.emplace_back(t);
    }
    p->panelEmoji = &panel->gameObject();

    // Over the EMOJI button wherever the HUD puts it, the rest of the cooldown.
    RectTransform* isi = RectTransform::create("CooldownEmoji", &akar);
    isi->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Image* fill = isi->gameObject().addComponent<Image>();
    fill->setSprite(SpriteLoader::load("HudZup/kotak_r12"));  // a picture to fill: without one it draws whole
    fill->setColor(Color{0, 0, 0, 0.55f});
    fill->setType(ImageType::Filled);
    fill->setFillMethod(FillMethod::Radial360);
    // The overlay lies on top of the EMOJI button and must let clicks through, so the panel can be
    // opened or closed during a cooldown.
    fill->setRaycastTarget(false);
    p->cooldownFill = fill;
    // Last step on purpose: start reads the buttons, panel and fill assigned above.
    c->gameObject().setActive(true);
    return *p;
}

void EmojiHUDPanel::awake() {
    // The first instance stays; a later one removes its own object and leaves Instance alone.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
}

void EmojiHUDPanel::start() {
    // A duplicate that still reaches start must not wire anything. Its langganan_ stays false, so
    // onDestroy has no subscription to remove.
    if (Instance.get() != this) return;
    tampil(panelEmoji.get(), false);
    _panelTerbuka = false;
    if (Image* f = cooldownFill.get()) {
        f->setFillAmount(0);
        f->gameObject().setActive(false);
    }
    // The callbacks hold a Ref and look it up on each call, so a click or event arriving after the
    // panel is gone does nothing.
    Ref<EmojiHUDPanel> self(this);
    if (Button* b = btnToggleEmoji.get()) b->onClick().addListener([self] {
            if (EmojiHUDPanel* p = self.get()) p->TogglePanel();
        });
    for (size_t i = 0; i < tombolEmoji.size(); ++i)
        if (Button* b = tombolEmoji[i].get()) b->onClick().addListener([self, i] {
                if (EmojiHUDPanel* p = self.get()) p->OnKlikEmoji(static_cast<int>(i));
            });
    // Applied once by hand, because the subscription below reports only later changes.
    RefreshTombolCreator();
    kreatorToken_ = EmojiReactionSystem::OnCreatorStatusChanged().add([self] {
        if (EmojiHUDPanel* p = self.get()) p->RefreshTombolCreator();
    });
    langganan_ = true;
}

void EmojiHUDPanel::onDestroy() {
    if (langganan_) EmojiReactionSystem::OnCreatorStatusChanged().remove(kreatorToken_);
    langganan_ = false;
    if (Instance.get() == this) Instance = {};
}

bool EmojiHUDPanel::KhususKreator(int index) const {
    return std::find(creatorOnlyIndices.begin(), creatorOnlyIndices.end(), index) != creatorOnlyIndices.end();
}

void EmojiHUDPanel::TogglePanel() {
    _panelTerbuka = !_panelTerbuka;
    tampil(panelEmoji.get(), _panelTerbuka);
    Log::info(std::string("[EmojiHUD] panel ") + (_panelTerbuka ? "dibuka" : "ditutup"));
}

void EmojiHUDPanel::TutupPanel() {
    _panelTerbuka = false;
    tampil(panelEmoji.get(), false);
}

void EmojiHUDPanel::RefreshTombolCreator() {
    if (creatorOnlyIndices.empty() || tombolEmoji.empty()) return;
    const bool kreator = EmojiReactionSystem::LokalKreator();
    // Indices outside the grid are skipped, so the creator list may name more emojis than there
    // are pictures.
    for (int i : creatorOnlyIndices)
        if (i >= 0 && i < static_cast<int>(tombolEmoji.size()))
            if (Button* b = tombolEmoji[i].get()) tampil(&b->gameObject(), kreator);
}

void EmojiHUDPanel::SetTombolInteractable(bool bisa) {
    for (const Ref<Button>& r : tombolEmoji)
        if (Button* b = r.get()) b->setInteractable(bisa);
}

void EmojiHUDPanel::OnKlikEmoji(int index) {
    if (_cooldownAktif) return;
    // Hiding the button is not relied on alone: the status is read again at the click.
    if (KhususKreator(index) && !EmojiReactionSystem::LokalKreator()) {
        Log::warning(TextFormat::format("[EmojiHUD] Emoji index {0} khusus creator!", index));
        return;
    }
    EmojiReactionSystem* e = EmojiReactionSystem::LocalInstance.get();
    if (!e) {
        Log::warning("[EmojiHUD] EmojiReactionSystem lokal tidak ditemukan!");
        return;
    }
    // The cooldown starts only after this call, so a click refused above costs the player no
    // waiting time.
    e->KirimEmoji(index);
    _cooldownAktif = true;
    _cooldownSisa = cooldown;
    SetTombolInteractable(false);
    if (Image* f = cooldownFill.get()) {
        f->setFillAmount(1);
        f->gameObject().setActive(true);
    }
    Log::info(TextFormat::format("[EmojiHUD] emoji {0} dikirim, jeda {1} s", index, cooldown));
    if (autoTutup) TutupPanel();
}

void EmojiHUDPanel::update() {
    if (!_cooldownAktif) return;
    _cooldownSisa -= Time::deltaTime();
    Image* f = cooldownFill.get();
    // A cooldown of 0 still blocks clicks until the next update, which ends it here. The buttons
    // are re-enabled in this branch, so skipping it would leave them dead.
    if (_cooldownSisa <= 0) {
        _cooldownAktif = false;
        _cooldownSisa = 0;
        if (f) {
            f->setFillAmount(0);
            f->gameObject().setActive(false);
        }
        SetTombolInteractable(true);
        Log::info("[EmojiHUD] jeda habis, tombol emoji aktif lagi");
        return;
    }
    // The fill shrinks with the time left: 1.5 of 3 seconds gives 0.5. The test avoids dividing by
    // zero if cooldown is set to 0 while one is running.
    if (f) f->setFillAmount(cooldown > 0 ? _cooldownSisa / cooldown : 0);
}

// Runs after the frame's updates, so a button moved there is followed in the same frame.
void EmojiHUDPanel::lateUpdate() { TaruhFill(); }

// The fill covers the EMOJI button where the HUD has put it, at its size.
void EmojiHUDPanel::TaruhFill() {
    Image* f = cooldownFill.get();
    Button* b = btnToggleEmoji.get();
    if (!f || !b || !f->gameObject().activeSelf()) return;
    RectTransform* dari = RectTransform::find(b->gameObject());
    RectTransform& ke = RectTransform::of(f->gameObject());
    if (!dari) return;
    // The pivot is copied before the position, because the position places the pivot point.
    ke.setPivot(dari->pivot());
    ke.transform().setPosition(dari->transform().position());
    const float skalaKe = ke.transform().lossyScale().x;
    // Converts the button's size into the fill's own scale. A 150 by 80 button at scale 2 under a
    // fill at scale 1 needs 300 by 160.
    const float k = skalaKe > 0 ? dari->transform().lossyScale().x / skalaKe : 1;
    ke.setSizeDelta(Vector2{dari->rect().width, dari->rect().height} * k);
    const bool keliatan = b->gameObject().activeInHierarchy();
    // Visibility goes through enabled, not the active flag, which marks a running cooldown.
    // Deactivating the object here would trip the early return above, and the fill would not
    // reappear with the button.
    if (f->enabled() != keliatan) f->setEnabled(keliatan);
}

}  // namespace zup::game

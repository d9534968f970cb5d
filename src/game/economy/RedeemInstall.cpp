#include "game/economy/RedeemInstall.h"

#include <cmath>

#include "game/catalogue/BikeTemplates.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiUI.h"
#include "game/economy/LimitedMotorManager.h"
#include "game/economy/MotorLimitedUI.h"
#include "game/economy/RedeemCodeManager.h"
#include "game/shell/ShellScenes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace zup::game {
namespace {

using A = TextAlignment;
using namespace warna_ekonomi;
constexpr Color kUngu = rgb(150, 90, 220);
// Shown on the stand-in card until the garage prices its bikes.
constexpr int64_t kHargaKartu = 45'000'000;

// One point serves as both anchors and as the pivot, so pos is the offset between the same corner
// or edge of parent and child. With {0, 1} and {24, -306} the child's top-left corner lies 24 to
// the right of and 306 below its parent's.
void sudut(RectTransform& rt, Vector2 anchor, Vector2 pos) {
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(pos);
}

// A round yellow face: the laughing emoji of joke codes.
std::shared_ptr<Sprite> emoji() {
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Half a pixel is added so that distances run from pixel centres: x = 0 gives -31.5
            // and x = 63 gives 31.5, which keeps the face symmetrical.
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &px[size_t(y * n + x) * 4];
            // Pixels beyond radius 30 keep the buffer's zeroes, alpha included, so the corners of
            // the square stay transparent.
            if (d > 30) continue;
            p[0] = 255, p[1] = 205, p[2] = 40, p[3] = 255;
            // The eyes are two boxes of 10 by 6 pixels centred on dx = 11 and dx = -11. The mouth
            // is the part of a disc of radius 20 where dy is under -4, which gives it one straight
            // and one curved edge.
            const bool mata = (std::abs(dx - 11) < 5 || std::abs(dx + 11) < 5) && std::abs(dy - 8) < 3;
            const bool mulut = dy < -4 && dy > -20 && d < 20;
            if (mata || mulut) p[0] = 90, p[1] = 40, p[2] = 20;
        }
    }
    return Sprite::fromTexture(UiTexture::create(n, n, std::move(px), "EmojiTawa"));
}

// A short "ha-ha-ha": three falling chirps.
std::shared_ptr<AudioClip> tawa() {
    constexpr int rate = 22050;
    // 0.9 seconds make 19845 mono samples, three periods of 0.3 seconds that start out silent.
    std::vector<float> s(size_t(rate * 0.9), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        const float dalam = std::fmod(t, 0.3f);
        // A period sounds for its first 0.18 seconds; the other 0.12 stay silent and separate the
        // chirps.
        if (dalam > 0.18f) continue;
        const float f = 520.0f - 900.0f * dalam;
        // The last factor fades a chirp linearly to zero, so it does not end in a click: halfway,
        // at dalam = 0.09, the gain is 0.35 * 0.5 = 0.175.
        s[i] = 0.35f * std::sin(6.2831853f * f * t) * (1.0f - dalam / 0.18f);
    }
    return AudioClip::create("TawaPrank", std::move(s), 1, rate);
}

// The garage's part while there is no garage: refresh the shown bike when the lock list changes.
class KartuBeliLobi : public Behaviour {
public:
    // Assigned after the component has been added, so the handler reads it when the event fires
    // and does nothing while it is empty.
    Ref<MotorLimitedUI> ui;
    void onEnable() override {
        token_ = LimitedMotorManager::OnDataUpdated.add([this] {
            if (MotorLimitedUI* u = ui.get()) u->Refresh(u->currentMotorID());
        });
    }
    // The event is static and outlives the card; a handler left in it would go on using a this
    // that is gone.
    void onDisable() override { LimitedMotorManager::OnDataUpdated.remove(token_); }

private:
    EventToken token_;
};

// The buy panel and the limited panel get the same place and size on one card, so they are meant
// to take turns. The returned component decides about the limited one.
MotorLimitedUI* bangunKartuBeli() {
    Canvas* canvas = EkonomiUI::kanvas("KartuMotor", 12);
    Image* kotak = EkonomiUI::kotak(canvas->transform(), "Kartu", kPanel, {0, 0}, {460, 200});
    sudut(RectTransform::of(kotak->gameObject()), {0.5f, 1}, {0, -24});
    Transform& k = kotak->transform();
    const std::string motor = BikeTemplates::IdTerpilih();
    EkonomiUI::tulis(k, motor, nullptr, 36, kTeks, A::Center, {0, 60}, {440, 50});

    Image* beli = EkonomiUI::kotak(k, "PanelBeli", kPanel, {0, -30}, {440, 120});
    EkonomiUI::tulis(beli->transform(), formatMoney(kHargaKartu, Culture::current()), nullptr, 30, kKoin,
                     A::Left, {-70, 0}, {280, 60});
    // Inert until the garage exists: only whether it can be pressed matters.
    Button* btnBeli = EkonomiUI::tombol(beli->transform(), "BELI", nullptr, 36, kAksen, kTeksDiAksen, {120, 0},
                                        {160, 70}, {});

    Image* kunci = EkonomiUI::kotak(k, "PanelLimited", kUngu, {0, -30}, {440, 120});
    Text* label = EkonomiUI::tulis(kunci->transform(), "", nullptr, 32, kTeks, A::Center, {0, 25}, {420, 50});
    Text* hitung = EkonomiUI::tulis(kunci->transform(), "", nullptr, 30, kTeks, A::Center, {0, -25}, {420, 50});

    GameObject* go = GameObject::create("MotorLimitedUI", &k);
    // The object is switched off before the component is added and on again once the references
    // are set, so the component does not come to life with empty ones.
    go->setActive(false);
    auto* ui = go->addComponent<MotorLimitedUI>();
    ui->normalBuyPanel = &beli->gameObject();
    ui->lockedPanel = &kunci->gameObject();
    ui->labelText = label;
    ui->countdownText = hitung;
    ui->buyButtonToDisable = btnBeli;
    go->setActive(true);
    // The garage's part: the buy panel shows for a bike the player does not own.
    const bool milik = PreferenceStore::shared().getInt("MOTOR_OWNED_" + motor, 0) == 1;
    // A missing key reads as 0, so a bike without an ownership record counts as not owned and
    // shows its buy panel.
    beli->gameObject().setActive(!milik);
    ui->Refresh(motor);
    kotak->gameObject().addComponent<KartuBeliLobi>()->ui = ui;
    return ui;
}

RedeemCodeManager* bangunRedeem() {
    // The panel, opened from the lobby.
    Canvas* canvas = EkonomiUI::kanvas("RedeemPanel", 40);
    Image* panel = EkonomiUI::kotak(canvas->transform(), "Panel", kPanel, {0, 0}, {1000, 560});
    Transform& p = panel->transform();
    EkonomiUI::tulis(p, "REDEEM KODE", nullptr, 56, kTeks, A::Center, {0, 200}, {900, 80});
    Image* kolom = EkonomiUI::kotak(p, "InputKode", kLatar, {0, 60}, {800, 110});
    Text* ketik = EkonomiUI::tulis(kolom->transform(), "", nullptr, 44, kTeks, A::Left, {0, 0}, {760, 100});
    auto* input = kolom->gameObject().addComponent<InputField>();
    input->setTextComponent(ketik);
    Button* klaim = EkonomiUI::tombol(p, "KLAIM", nullptr, 40, kAksen, kTeksDiAksen, {150, -130}, {420, 110}, {});
    Button* tutup = EkonomiUI::tombol(p, "TUTUP", nullptr, 40, kPanel2, kTeks, {-250, -130}, {260, 110}, {});
    Image* wajah = EkonomiUI::kotak(p, "EmojiTawa", Color::white(), {380, 200}, {120, 120});
    wajah->setSprite(emoji());
    wajah->gameObject().setActive(false);

    // The popup, above the shop.
    Canvas* atas = EkonomiUI::kanvas("RedeemPopup", 900);
    Image* popup = EkonomiUI::kotak(atas->transform(), "Popup", kPanel2, {0, 0}, {900, 380});
    // It informs; taps go through to the panel under it.
    popup->setRaycastTarget(false);
    Text* judul = EkonomiUI::tulis(popup->transform(), "", nullptr, 56, kTeks, A::Center, {0, 110}, {860, 80});
    Text* isi = EkonomiUI::tulis(popup->transform(), "", nullptr, 36, kRedup, A::Center, {0, -40}, {860, 200});
    GameObject* fx = GameObject::create("SuccessParticles", &popup->transform());
    for (int i = 0; i < 10; ++i) {
        // 0.628 is about a tenth of a full turn, so the ten sparks spread evenly over an ellipse
        // with half-axes 400 and 170: i = 0 lands on (400, 0), i = 5 next to (-400, 0), both
        // inside the 900 by 380 popup.
        const float a = 0.628f * float(i);
        EkonomiUI::kotak(fx->transform(), "Kilau", rgb(255, 220, 80), {400 * std::cos(a), 170 * std::sin(a)}, {18, 18});
    }
    fx->setActive(false);

    // The manager hangs under the canvas and not under the panel, so switching redeemPanel off
    // leaves the manager's own object, and with it a running claim, active.
    GameObject* go = GameObject::create("RedeemCodeManager", &canvas->transform());
    go->setActive(false);
    auto* m = go->addComponent<RedeemCodeManager>();
    m->redeemPanel = &panel->gameObject();
    m->inputCode = input;
    m->btnRedeem = klaim;
    // The button builder returns only the button; its caption has to be found among the children.
    m->btnRedeemText = klaim->gameObject().getComponentInChildren<Text>();
    m->btnClose = tutup;
    m->popupPanel = &popup->gameObject();
    m->popupTitleText = judul;
    m->popupDescText = isi;
    m->successParticles = fx;
    m->laughEmojiImage = wajah;
    m->laughClip = tawa();
    go->setActive(true);

    // Ours until the lobby menu exists: a button under the advert button.
    Canvas* tombolKanvas = EkonomiUI::kanvas("RedeemLobi", 11);
    Button* buka = EkonomiUI::tombol(tombolKanvas->transform(), "REDEEM", nullptr, 36, kUngu, kTeks, {0, 0}, {360, 80},
                                     [] {
                                         if (RedeemCodeManager* r = RedeemCodeManager::Instance.get()) r->OpenPanel();
                                     });
    sudut(RectTransform::of(buka->gameObject()), {0, 1}, {24, -306});
    return m;
}

// The shop's redeem tab feeds this manager.
void isiKaitToko() {
    // The hooks capture nothing and check Instance themselves, so they may be called after the
    // lobby is gone. Each lobby build sets them anew.
    EkonomiKait& k = EkonomiKait::kait();
    k.redeemAda = [] { return bool(RedeemCodeManager::Instance); };
    k.redeemSalinKode = [](const std::string& kode) {
        if (RedeemCodeManager* r = RedeemCodeManager::Instance.get(); r && r->inputCode) r->inputCode->setText(kode);
    };
    k.redeemKlaim = [] {
        if (RedeemCodeManager* r = RedeemCodeManager::Instance.get()) r->OnBtnRedeem();
    };
    // Three answers are possible: no value when there is no manager or button to ask, otherwise
    // true or false for whether the button can be pressed now.
    k.redeemTombolAktif = []() -> std::optional<bool> {
        RedeemCodeManager* r = RedeemCodeManager::Instance.get();
        if (!r || !r->btnRedeem) return std::nullopt;
        return r->btnRedeem->interactable();
    };
}

bool kartuBeliSementara = true;

}  // namespace

// The flag is read while the lobby is being built, so this has to run before the lobby loads; a
// card that already stands is not removed.
void LewatiKartuBeliSementara() { kartuBeliSementara = false; }

RedeemLobi bangunRedeemLobi() {
    RedeemLobi lobi;
    // Without the card, limited stays null, so users of the result must check it.
    if (kartuBeliSementara) lobi.limited = bangunKartuBeli();
    lobi.redeem = bangunRedeem();
    isiKaitToko();
    return lobi;
}

// Every call adds one more listener, and two of them would build the lobby's pieces twice, so one
// call at start-up is the rule.
void installRedeem() {
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // Checked on every scene load, additive ones too, so the manager is created once and again
        // only if it has gone.
        if (!LimitedMotorManager::Instance) {
            GameObject* go = GameObject::create("LimitedMotorManager");
            go->addComponent<LimitedMotorManager>();
        }
        if (mode == LoadSceneMode::Single && scene.name() == ShellScenes::LOBI) bangunRedeemLobi();
    });
}

}  // namespace zup::game

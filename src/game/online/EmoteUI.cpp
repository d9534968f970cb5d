/*
 * Fills a container with emote buttons and keeps their colours in step with the playing emote.
 * awake() decides whether this menu may stay as the single Instance, then start() settles on a
 * container and calls BuildButtons. A tap goes through klik to the local EmoteController; the
 * colours change separately, when RefreshUI is called with an emote name. The _items list ties
 * each name to its button and background for that recolouring.
 */
#include "game/online/EmoteUI.h"

#include "game/online/EmoteController.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr float kTinggiTombol = 88, kIkon = 60, kIkonKiri = 12;
constexpr float kLabelKiriIkon = 82, kLabelKiri = 18, kLabelKanan = 12, kLabelAtasBawah = 4;

// Each channel rises by 0.1, so 0.15 becomes 0.25; the result is opaque whatever alpha came in.
Color lebihTerang(const Color& c) { return Color{c.r + 0.1f, c.g + 0.1f, c.b + 0.1f, 1}; }

}  // namespace

// The first string is the key: it is sent to the controller and compared in RefreshUI, so it must
// match the controller's name exactly, prefix included. The second is just the text on the button.
std::vector<EmoteUI::EmoteEntry> EmoteUI::DaftarBawaan() {
    return {{"1_Loli God Dance", "Loli God Dance", nullptr},
            {"2_Zerotwo Dance", "Zerotwo Dance", nullptr},
            {"3_Buri Buri Dance", "Buri Buri Dance", nullptr},
            {"4_Sweet Pepper Dance", "Sweet Pepper", nullptr},
            {"06_ConanDance", "Conan Dance", nullptr},
            {"08_ShikanokoDanceChallenge", "Shikanoko", nullptr},
            {"10_Ppyeyong Dance", "Ppyeyong Dance", nullptr},
            {"7_Mother and Children (light dance ver_)", "Mother Dance", nullptr}};
}

void EmoteUI::awake() {
    // Under another player's character the menu is not ours to show.
    const BikeNetView* v = BikeNetView::of(gameObject());
    // The menu goes only if the view has a valid id, is connected in a room and belongs to someone
    // else. Offline, or with no view at all, it stays.
    if (v && v->viewId() > 0 && v->connectedInRoom() && !v->isMine()) {
        destroy(&gameObject());
        return;
    }
    // The first menu wins; a later one removes its own object and leaves Instance untouched.
    if (EmoteUI* lain = Instance.get(); lain && lain != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    if (!panelRoot) panelRoot = &gameObject();
}

void EmoteUI::start() {
    // A container set beforehand is kept. Otherwise the first active scroll list under the panel
    // supplies its content, and without one the panel itself takes the buttons.
    if (!buttonContainer) {
        GameObject* akar = panelRoot.get();
        ScrollRect* sr = nullptr;
        if (akar)
            for (ScrollRect* s : akar->getComponentsInChildren<ScrollRect>(false))
                if (s->isActiveAndEnabled()) {
                    sr = s;
                    break;
                }
        if (sr && sr->content()) buttonContainer = &sr->content()->transform();
        else if (akar) buttonContainer = &akar->transform();
    }
    BuildButtons();
}

void EmoteUI::onDestroy() {
    // A rejected duplicate is destroyed too, and it must not clear the Instance of the menu that
    // stayed.
    if (Instance.get() == this) Instance = nullptr;
}

// ---------------------------------------------------------------- the panel

void EmoteUI::TogglePanel() {
    if (GameObject* p = panelRoot.get()) p->setActive(!p->activeSelf());
}

void EmoteUI::OpenPanel() {
    if (GameObject* p = panelRoot.get()) p->setActive(true);
}

void EmoteUI::ClosePanel() {
    if (GameObject* p = panelRoot.get()) p->setActive(false);
}

// ---------------------------------------------------------------- buttons

void EmoteUI::BuildButtons() {
    Transform* wadah = buttonContainer.get();
    // Counting down keeps the remaining indices valid if a child leaves the container at once.
    if (wadah) {
        // Everything under the container goes, also what the menu did not make.
        for (size_t i = wadah->childCount(); i-- > 0;)
            if (Transform* anak = wadah->getChild(i)) destroy(&anak->gameObject());
    }
    // Cleared before the container check, so without a container no entries for old buttons
    // remain.
    _items.clear();
    if (!wadah) return;
    for (const EmoteEntry& e : emoteList) {
        if (e.animationName.empty()) continue;
        BtnItem item = buttonTemplate ? dariTemplate(e) : dariKode(e);
        const std::string nama = e.animationName;
        // The listener holds its own copy of the name and a Ref to the menu, so it depends neither
        // on emoteList staying unchanged nor on the menu still existing.
        Ref<EmoteUI> self(this);
        if (Button* b = item.btn.get())
            b->onClick().addListener([self, nama] {
                if (EmoteUI* me = self.get()) me->klik(nama);
            });
        _items.push_back(std::move(item));
    }
}

// Without a local controller the tap is logged and has no other effect. Colours are not touched
// here, since a tap does not prove that the emote started.
void EmoteUI::klik(const std::string& emote) {
    EmoteController* lokal = EmoteController::LocalInstance.get();
    Log::info("[EmoteUI] Klik '" + emote + "' | Local=" + (lokal ? lokal->gameObject().name() : std::string("NULL")));
    if (lokal) lokal->ToggleEmote(emote);
}

EmoteUI::BtnItem EmoteUI::dariTemplate(const EmoteEntry& e) {
    GameObject* salinan = instantiate(*buttonTemplate.get(), buttonContainer.get(), false);
    // The template may be kept inactive in the scene, so the copy is switched on explicitly.
    salinan->setActive(true);
    // The background is looked for on the copy's root alone, while the button may be deeper.
    // Either may be missing; BuildButtons and RefreshUI check for that.
    BtnItem item{e.animationName, salinan->getComponentInChildren<Button>(true), salinan->getComponent<Image>()};
    if (Text* t = salinan->getComponentInChildren<Text>(true)) t->setText(e.displayLabel.empty() ? e.animationName : e.displayLabel);
    return item;
}

EmoteUI::BtnItem EmoteUI::dariKode(const EmoteEntry& e) {
    RectTransform* rt = RectTransform::create("Btn_" + e.animationName, buttonContainer.get());
    GameObject& go = rt->gameObject();
    auto* le = go.addComponent<LayoutElement>();
    le->setMinHeight(kTinggiTombol);
    le->setPreferredHeight(kTinggiTombol);
    le->setFlexibleWidth(1);
    auto* bg = go.addComponent<Image>();
    bg->setColor(colorNormal);
    auto* b = go.addComponent<Button>();
    b->setTargetGraphic(bg);
    b->setColors(warnaTombol(colorNormal));

    // The label starts at 18 without an icon. With one it starts at 82: the icon's left margin of
    // 12, its width of 60 and a gap of 10.
    float kiri = kLabelKiri;
    if (e.icon) {
        RectTransform* ikon = RectTransform::create("Icon", &rt->transform());
        ikon->setAnchors({0, 0.5f}, {0, 0.5f});
        ikon->setPivot({0, 0.5f});
        ikon->setAnchoredPosition({kIkonKiri, 0});
        ikon->setSizeDelta({kIkon, kIkon});
        auto* img = ikon->gameObject().addComponent<Image>();
        img->setSprite(e.icon);
        img->setPreserveAspect(true);
        kiri = kLabelKiriIkon;
    }
    RectTransform* lr = RectTransform::create("Label", &rt->transform());
    lr->setAnchors({0, 0}, {1, 1});
    lr->setOffsetMin({kiri, kLabelAtasBawah});
    lr->setOffsetMax({-kLabelKanan, -kLabelAtasBawah});
    auto* t = lr->gameObject().addComponent<Text>();
    t->setFontSize(30);
    t->setFontStyle(FontStyles::Bold);
    t->setColor(colorText);
    t->setAlignment(TextAlignment::Left);
    t->setText(e.displayLabel.empty() ? e.animationName : e.displayLabel);
    return {e.animationName, b, bg};
}

// The selected colour equals the base, so a button that keeps the selection after a tap does not
// look highlighted.
ColorBlock EmoteUI::warnaTombol(const Color& dasar) const {
    ColorBlock c;
    c.normalColor = dasar;
    c.highlightedColor = lebihTerang(dasar);
    c.pressedColor = colorPressed;
    c.selectedColor = dasar;
    c.colorMultiplier = 1;
    return c;
}

void EmoteUI::RefreshUI(const std::string& emote) {
    _currentEmote = emote;
    for (const BtnItem& item : _items) {
        // Compared with the animation name, not the label: "4_Sweet Pepper Dance" lights the
        // button that reads "Sweet Pepper". An empty name returns every button to the normal
        // colour.
        const Color dasar = !emote.empty() && emote == item.emoteName ? colorActive : colorNormal;
        // Image and button states change together; otherwise the button's next state change would
        // bring back tints of the old base colour.
        if (Image* bg = item.bg.get()) bg->setColor(dasar);
        if (Button* b = item.btn.get()) b->setColors(warnaTombol(dasar));
    }
}

}  // namespace zup::game

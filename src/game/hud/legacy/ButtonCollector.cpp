/*
 * Lets the player show or hide a list of buttons through a panel of toggles and remembers the
 * choice in the preference store. The records in buttonStates are what everything shares: stored
 * flags are loaded into them first, and the toggle rows are then built from those flags, so the
 * load has to precede the rows. A toggle or the all-buttons click changes the records and the
 * scene at once. The store is written only when the apply button is clicked.
 */
#include "game/hud/legacy/ButtonCollector.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace zup::game {

void ButtonCollector::start() {
    if (!toggleContainer || !hideButton || !applyButton || !toggleAllButton) return;
    LoadVisibilitySettings();
    CreateTogglesForButtons();
    // Each listener keeps a Ref and checks it on every click, so a click that arrives after this
    // component is gone does nothing.
    Ref<ButtonCollector> self = this;
    const auto wire = [&](Button* b, void (ButtonCollector::*aksi)()) {
        b->onClick().addListener([self, aksi] {
            if (ButtonCollector* c = self.get()) (c->*aksi)();
        });
    };
    wire(hideButton.get(), &ButtonCollector::OnHideButtonClicked);
    wire(applyButton.get(), &ButtonCollector::OnApplyButtonClicked);
    wire(toggleAllButton.get(), &ButtonCollector::ToggleAllButtons);
    applyButton->setInteractable(true);
    applyButton->gameObject().setActive(false);
}

namespace {

// Hidden names for the log: with A and C hidden out of A, B and C the result is "A, C", and with
// none hidden it is "-".
std::string daftarTersembunyi(const std::vector<ButtonCollector::ButtonState>& daftar) {
    std::string nama;
    for (const auto& s : daftar)
        if (s.shouldBeHidden) nama += (nama.empty() ? "" : ", ") + s.buttonName;
    return nama.empty() ? "-" : nama;
}

}  // namespace

void ButtonCollector::LoadVisibilitySettings() {
    const PreferenceStore& p = PreferenceStore::shared();
    for (ButtonState& s : buttonStates) {
        // A name with no stored value reads as 0, so a button never saved before starts out shown.
        s.shouldBeHidden = p.getInt(s.buttonName, 0) == 1;
        UpdateButtonVisibility(s);
    }
    Log::info("[TombolLama] tersembunyi: " + daftarTersembunyi(buttonStates));
}

void ButtonCollector::CreateTogglesForButtons() {
    toggles.clear();
    GameObject* templat = toggleTemplate.get();
    Transform* wadah = toggleContainer.get();
    if (!templat || !wadah) return;
    for (size_t i = 0; i < buttonStates.size(); ++i) {
        GameObject* baris = instantiate(*templat, wadah);
        baris->setName(templat->name() + " " + buttonStates[i].buttonName);  // one name per row, for scripts
        baris->setActive(true);
        Toggle* t = baris->getComponentInChildren<Toggle>(true);
        Text* teks = baris->getComponentInChildren<Text>(true);
        if (!t || !teks) continue;  // the row stays, unbound
        ButtonState& s = buttonStates[i];
        teks->setText(s.buttonName);
        // The toggle is the inverse of the record: on means shown. It is set silently because
        // nothing has changed yet.
        t->setIsOnWithoutNotify(!s.shouldBeHidden);
        Ref<ButtonCollector> self = this;
        // The index is captured instead of a reference to the record, since a vector that grows
        // may move its elements; the bounds check covers a list that has shrunk.
        t->onValueChanged().addListener([self, i](bool on) {
            ButtonCollector* c = self.get();
            if (!c || i >= c->buttonStates.size()) return;
            c->buttonStates[i].shouldBeHidden = !on;
            c->UpdateButtonVisibility(c->buttonStates[i]);
        });
        toggles.push_back({t, i});
    }
}

void ButtonCollector::UpdateTogglesState() {
    for (const Ikatan& k : toggles)
        if (Toggle* t = k.toggle.get(); t && k.state < buttonStates.size())
            t->setIsOnWithoutNotify(!buttonStates[k.state].shouldBeHidden);
}

void ButtonCollector::UpdateButtonVisibility(const ButtonState& s) {
    if (RectTransform* rt = s.rectTransform.get()) rt->gameObject().setActive(!s.shouldBeHidden);
}

void ButtonCollector::OnHideButtonClicked() {
    if (Transform* w = toggleContainer.get()) w->gameObject().setActive(true);
    if (Button* b = hideButton.get()) b->gameObject().setActive(false);
    if (Button* b = applyButton.get()) b->gameObject().setActive(true);
    UpdateTogglesState();
}

void ButtonCollector::SaveVisibilityChanges() {
    PreferenceStore& p = PreferenceStore::shared();
    // Shown buttons are written too, as 0, which overwrites a 1 left by an earlier save.
    for (const ButtonState& s : buttonStates) p.setInt(s.buttonName, s.shouldBeHidden ? 1 : 0);
    p.save();
    Log::info("[TombolLama] tampilan disimpan, tersembunyi: " + daftarTersembunyi(buttonStates));
}

void ButtonCollector::OnApplyButtonClicked() {
    SaveVisibilityChanges();
    if (Transform* w = toggleContainer.get()) w->gameObject().setActive(false);
    if (Button* b = hideButton.get()) b->gameObject().setActive(true);
    if (Button* b = applyButton.get()) b->gameObject().setActive(false);
}

void ButtonCollector::ToggleAllButtons() {
    if (toggles.empty()) return;
    // The direction comes from this one flag, not from the individual records: starting at false,
    // the first click hides all, even if some were hidden already, and the second shows all.
    areAllButtonsHidden = !areAllButtonsHidden;
    for (ButtonState& s : buttonStates) {
        s.shouldBeHidden = areAllButtonsHidden;
        UpdateButtonVisibility(s);
    }
    // The silent refresh brings the toggles in line without running each one's listener again.
    UpdateTogglesState();
}

}  // namespace zup::game

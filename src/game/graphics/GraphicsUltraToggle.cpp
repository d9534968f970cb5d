/*
 * Keeps the stored preference, the volume and the toggle in step: start pushes the saved choice
 * into both, and later toggle changes go through SetUltra.
 */
#include "game/graphics/GraphicsUltraToggle.h"

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Toggle.h"

namespace zup::game {

bool GraphicsUltraToggle::IsUltraOn() { return PreferenceStore::shared().getInt(PREF_KEY, 0) == 1; }

void GraphicsUltraToggle::SetUltra(bool on) {
    PreferenceStore::shared().setInt(PREF_KEY, on ? 1 : 0);
    ZupSimpanPrefs::Minta();
    if (VolumeComponent* v = ultraVolume.get()) v->setEnabled(on);
}

void GraphicsUltraToggle::start() {
    const bool on = IsUltraOn();
    if (VolumeComponent* v = ultraVolume.get()) v->setEnabled(on);
    Toggle* t = uiToggle.get();
    if (!t) return;
    // Set without notifying, so showing the saved choice does not store it again.
    t->setIsOnWithoutNotify(on);
    // The listener holds a Ref and checks it, as the toggle may outlive this component.
    Ref<GraphicsUltraToggle> self = this;
    t->onValueChanged().addListener([self](bool nyala) {
        if (GraphicsUltraToggle* g = self.get()) g->SetUltra(nyala);
    });
}

}  // namespace zup::game

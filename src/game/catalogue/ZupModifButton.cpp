/*
 * Recolours a menu button and shows or hides its mark to match its selected state, skipping parts
 * that are not set.
 */
#include "game/catalogue/ZupModifButton.h"

#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {

void ZupModifButton::SetSelected(bool selected) {
    terpilih_ = selected;
    if (GameObject* m = selectedMark.get()) m->setActive(selected);
    if (Button* b = button.get()) {
        if (auto* img = b->gameObject().getComponent<Image>()) img->setColor(selected ? warnaPilih : warnaNormal);
    }
    // Near-black letters read on the bright selected background, white ones on the dark normal
    // one.
    if (Text* t = label.get()) t->setColor(selected ? Color{0.08f, 0.08f, 0.1f, 1} : Color{1, 1, 1, 1});
}

}  // namespace zup::game

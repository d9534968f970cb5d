#pragma once
// A chip or rail button of the modification menu.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Text;
}

namespace zup::game {

class ZupModifButton : public Behaviour {
public:
    Ref<Text> label;
    Ref<Image> icon;
    Ref<GameObject> lockBadge;
    Ref<Button> button;
    /// Shown while selected; may be missing.
    Ref<GameObject> selectedMark;
    /// Background (the button's own image) colours.
    Color warnaNormal{0.16f, 0.17f, 0.2f, 0.92f};
    Color warnaPilih{0.95f, 0.62f, 0.1f, 1};

    /// Gives the button the selected or the normal look.
    void SetSelected(bool selected);
    bool Terpilih() const { return terpilih_; }

private:
    bool terpilih_ = false;
};

}  // namespace zup::game

#pragma once
// A lobby canvas that steps aside while the modification menu or one of its
// tools is on screen, so nothing of the lobby shows under a garage panel.

#include "platform/core/Component.h"

namespace zup {
class CanvasGroup;
}

namespace zup::game {

class IkutLayarLobi : public Behaviour {
public:
    void awake() override;
    void update() override;

private:
    Ref<CanvasGroup> grup_;
};

}  // namespace zup::game

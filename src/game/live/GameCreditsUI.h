#pragma once
// The credits panel: its text scrolls up by itself and the panel closes at
// the end or on the skip button; the quit asks for a cloud save and ends the
// game without waiting for the upload.
#include <memory>

#include "platform/core/Core.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

class GameCreditsUI : public Behaviour {
public:
    Ref<GameObject> creditsPanel;
    /// The dimmed screen behind the panel, shown and hidden with it.
    Ref<GameObject> creditsBackdrop;
    Ref<RectTransform> creditsTextRect;
    Ref<Button> skipButton;
    float scrollDuration = 15;
    float startPosY = -1500;
    float endPosY = 2500;
    std::shared_ptr<Tween> scrollTween;

    void ShowCredits();
    void CloseCredits();
    void KeluarDariGameSambilSimpanCloud();

    void start() override;
    void onDestroy() override;

private:
    void hentikan();
    void tampil(bool ya);
};

}  // namespace zup::game

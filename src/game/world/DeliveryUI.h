#pragma once
// The parcel job's panel: built at run time (a top panel with the status, the
// distance left, the pay and an "X", and the completion popup) or taken from
// the scene, then handed to the delivery manager once it exists.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Button;
class Canvas;
class GameObject;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class DeliveryUI : public Behaviour {
public:
    bool autoGenerate = true;
    Ref<GameObject> hudPanel;
    Ref<Text> statusText, distanceText, rewardText;
    Ref<GameObject> completionPopup;
    Ref<Text> completionRewardText;
    Ref<Button> cancelButton;
    Ref<Canvas> canvas;

    void start() override;
    void update() override;

    void GenerateUI();
    /// Hands the panel to the manager; false when there is no manager yet.
    bool LinkToManager();

private:
    GameObject* CreatePanel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 position, Vector2 size, const Color& color);
    Text* CreateText(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     const std::string& text, float fontSize, const Color& color);

    float _cobaLagi = -1;
};

}  // namespace zup::game

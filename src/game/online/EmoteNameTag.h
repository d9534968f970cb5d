#pragma once
// A small floating label with an emote's name over a character: one per
// owner, at the top of the scene, turned to the camera, fading in and out.
// A stand-alone service; tags last until their scene ends.

#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Camera;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class EmoteNameTag : public Behaviour {
public:
    float _yOffset = 2.4f;
    float _fadeInTime = 0.25f;
    float _fadeOutTime = 0.35f;
    Color _bgColor{0, 0, 0, 0.55f};
    Color _textColor{1, 1, 1, 1};
    float _fontSize = 28;
    float _canvasScale = 0.008f;

    /// Shows the owner's tag with the name, made on first use; nothing for no owner.
    static void Show(GameObject* owner, const std::string& emote);
    /// Fades the owner's tag out when it has one.
    static void Hide(GameObject* owner);
    /// A space before every upper-case letter that follows a character that is not one.
    static std::string CleanName(const std::string& name);
    /// The owner's live tag, or null.
    static EmoteNameTag* TagOf(const GameObject* owner);

    void SetText(const std::string& text);
    bool visible() const { return _visible; }
    Text* label() const { return _label.get(); }
    CanvasGroup* group() const { return _cg.get(); }

    void lateUpdate() override;
    void onDestroy() override;

private:
    static std::map<int, Ref<EmoteNameTag>>& tags();
    static EmoteNameTag* CreateFor(GameObject& owner);
    void BuildUI();
    void FadeIn();
    void FadeOut();
    Routine Fade(float target, float durasi);

    Ref<Transform> _target;
    int _ownerId = 0;
    Ref<Image> _bg;
    Ref<Text> _label;
    Ref<CanvasGroup> _cg;
    RoutineHandle _fadeRoutine;
    bool _visible = false;
    Ref<Camera> _kam;
};

}  // namespace zup::game

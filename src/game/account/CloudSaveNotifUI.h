#pragma once
// The garage and shop notices of the cloud save: a toast naming the signed-in
// account when the cloud save can be used, and a notice inviting the player to
// link the account when it cannot (with a remembered "don't show again"), plus
// a save icon. The panels are objects of the scene; this component fills their
// texts, fades them and wires the buttons. ShopGarageCloudBridge asks for a
// fresh check each time a shop or garage panel is shown.

#include <string>

#include "platform/core/Core.h"
#include "platform/core/Routine.h"

namespace zup {
class Button;
class CanvasGroup;
class Text;
class Toggle;
}  // namespace zup

namespace zup::game {

class CloudSaveNotifUI : public Behaviour {
public:
    static constexpr const char* KEY_DONT_SHOW = "CLOUD_NOTIF_DISMISSED";
    static constexpr const char* MSG_TOGGLE_LABEL = "Jangan tampilkan lagi";
    static constexpr const char* MSG_TOAST_PREFIX = "✓ Login sebagai ";
    static std::string MSG_NOT_LINKED();
    static std::string MSG_TOAST_NO_NAME();

    /// @name Scene references
    ///@{
    Ref<GameObject> notifPanelNotLinked;
    Ref<Text> txtMessage;
    Ref<Button> btnLink, btnClose;
    Ref<Toggle> toggleDontShow;
    Ref<Text> txtToggleLabel;
    Ref<GameObject> toastPanelLinked;
    Ref<Text> txtToast;
    Ref<Button> btnCloseToast, btnSaveIcon;
    ///@}
    /// @name Settings
    ///@{
    float toastDuration = 3.0f;
    float fadeDuration = 0.25f;
    ///@}

    void awake() override;
    void start() override;
    void onDestroy() override;

    void EvaluateAndShow();
    static bool IsCloudAuthenticated();
    void ShowToast();
    void ShowNotifNotLinked();
    void ForceShowLinked() { ShowToast(); }
    void ForceShowNotLinked() { ShowNotifNotLinked(); }
    void ResetDismissFlag();

    void OnClickLink();
    void OnClickClose();
    void OnClickCloseToast();
    void OnClickSaveIcon();

    bool IsDismissed() const { return _isDismissed; }

private:
    void SetPanelVisible(GameObject* panel, CanvasGroup* group, bool visible, bool instant);
    Routine FadePanel(Ref<CanvasGroup> group, Ref<GameObject> panel, bool masuk);
    Routine AutoDismissToast();
    Routine WaitForLoginThenShowToast();
    static std::string GetUserDisplayName();
    static CanvasGroup* GetOrAddCanvasGroup(GameObject* panel);
    void HideAllInstant();
    void StopAndClearAll();
    void RegisterListeners();
    void UnregisterListeners();
    void SetStaticTextsOnce();
    void stopFade(GameObject* panel);

    Ref<CanvasGroup> _cgNotif, _cgToast;
    RoutineHandle _coToast{}, _coLogin{}, _coFadeNotif{}, _coFadeToast{};
    bool _isDismissed = false;
    bool _adaNama = false;
    std::string _lastDisplayName;
    bool _staticTextSet = false;
};

/// On a shop or garage panel: each time it is shown, the notices are checked again.
class ShopGarageCloudBridge : public Behaviour {
public:
    Ref<CloudSaveNotifUI> notifUI;
    void onEnable() override { TriggerEvaluate(); }
    void TriggerEvaluate();

private:
    bool _resolved = false;
};

}  // namespace zup::game

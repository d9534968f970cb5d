#pragma once
// The lobby's mission panel: today's missions as rows, claims, the two rerolls
// for adverts, the countdown to the daily reset, the badge of rewards waiting
// and one shared message popup. Any wired part may be missing; a scene holding
// one gets no completion toast.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

class ActiveMission;
class MissionItemUI;

class DailyMissionUI : public Behaviour {
public:
    Ref<GameObject> missionPanel;
    Ref<CanvasGroup> panelCanvasGroup;
    Ref<Transform> missionContainer;
    /// The row template, carrying a MissionItemUI.
    Ref<GameObject> rowTemplate;
    std::vector<Ref<MissionItemUI>> missionItems;
    Ref<Text> timerText, rerollLeftText, rerollAllAdsLeftText;
    Ref<Button> rerollAllButton, closeButton;
    Ref<GameObject> notificationBadge;
    Ref<Text> notificationCount;
    Ref<GameObject> missionCompletePopup;
    Ref<Text> popupMessageText;
    Ref<Button> popupConfirmButton, popupCancelButton;
    /// Must be wired for the completion, error and information popups to show.
    Ref<Text> missionCompleteText;
    /// The popup's fade group: the notices let touches through, the confirmations take them.
    Ref<CanvasGroup> popupGroup;
    /// The popup's dimmed backdrop, shown with the confirmations only.
    Ref<GameObject> popupRedup;
    bool isOpen = false;

    int adsWatchedForRerollAll() const;
    /// Missions completed and not claimed; 0 without a manager.
    int SiapKlaim() const;

    void OpenPanel();
    void ClosePanel();
    void RefreshUI();
    void UpdateTimer();
    void UpdateBadgeBasedOnPanelState();

    void OnRerollAllAdsClicked();
    void WatchAdForRerollAll();
    void ExecuteRerollAll();
    void WatchAdForRerollSingle(int missionIndex);
    void OnMissionCompleted(ActiveMission& misi);

    /// @name The popup
    ///@{
    void ShowMissionCompletePopup(const ActiveMission& misi);
    void ShowErrorMessage(const std::string& pesan);
    void ShowInfoMessage(const std::string& pesan);
    void ShowConfirmAll(const std::string& pesan, std::function<void()> ya);
    void ShowConfirmSingle(const std::string& pesan, std::function<void()> ya);
    void HideMissionCompletePopup();
    /// Popup forms for other callers; the panel's own flows use the five above.
    void ShowConfirm(const std::string& pesan, std::function<void()> ya, std::function<void()> tidak);
    void ShowConfirmWithAds(const std::string& pesan, std::function<void()> ya, std::function<void()> tidak);
    void ShowNotif(const std::string& pesan, float detik);
    void ShowError(const std::string& pesan);
    ///@}
    /// The last message the popup took (tests).
    const std::string& PesanTerakhir() const { return _pesan; }

    void start() override;
    void onDestroy() override;

private:
    bool Pesan(const std::string& pesan, bool perluTeksSelesai);
    void TutupTombol();
    void TampilPopup(bool tampil, bool tanya = false);
    void Jadwal(float detik, bool waktuNyata);
    /// A notice that closes by itself after `detik`.
    void Kabar(const std::string& pesan, float detik, bool waktuNyata);
    /// A yes/no question; the log lines, when given, mark which answer was tapped.
    void Tanya(const std::string& pesan, std::function<void()> ya, const char* logYa, const char* logTidak);
    Routine TutupNanti(float detik, bool waktuNyata);
    void PopMasuk();
    void TanyaDua(const std::string& pesan, const char* labelYa, std::function<void()> ya, std::function<void()> tidak);
    Routine Detik();

    std::string _pesan;
    RoutineHandle _tutup{};
    bool _mulai = false;
    EventToken _tUpdate{}, _tProgres{}, _tSelesai{};
};

}  // namespace zup::game

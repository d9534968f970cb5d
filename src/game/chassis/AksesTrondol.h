#pragma once
// The gate in front of the stripped-body editor: two watched rewarded adverts
// open it (creators pass at once); the count lives as long as the garage scene.
// Once open, each press fires the unlock event.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiEvent.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class AksesTrondol : public Behaviour {
public:
    static constexpr float kJedaTunggu = 0.5f;
    static constexpr float kLamaGagal = 3.0f;

    /// Where the adverts come from: the advert manager unless a test replaces them.
    struct SumberIklan {
        std::function<bool()> ada;
        std::function<bool()> siap;
        std::function<void(std::function<void(bool)>)> tampil;
    };
    static inline SumberIklan sumber;

    Ref<Button> btnAkses;
    int requiredWatchCount = 2;
    UiEvent<> onUnlockedAction;
    Ref<Text> textInfo;
    Ref<GameObject> lockIcon;
    float adWaitTimeout = 20;
    int currentWatchCount = 0;
    bool isUnlocked = false;
    bool isShowingAd = false;
    bool isWaitingForAd = false;

    void start() override;
    void onDestroy() override;

    void OnButtonClicked();
    void UpdateUI();
    void ShowAd();
    void ResetAccess();

    bool Menunggu() const { return waitCoroutine.isRunning(); }

private:
    void tulis(const std::string& teks);
    std::string hitungan(const char* pola) const;
    Routine tungguIklan();
    RoutineHandle waitCoroutine;
    EventToken tokenKreator_{};
    EventToken tokenTombol_{};
    bool terdaftar_ = false;
};

}  // namespace zup::game

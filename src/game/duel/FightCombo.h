#pragma once
// The combo counter of the local fighter's landed hits, and the brawl's toast
// service: short messages under the top edge, each gone after 3.5 s.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include "platform/audio/AudioSourceComponent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace zup {
class AudioClip;
}  // namespace zup

namespace zup::game {

class FightCombo : public Behaviour {
public:
    /// @name Settings
    ///@{
    bool useNotifToast = true;
    Ref<GameObject> toastTemplate;  ///< copied into the shared template at creation
    Ref<Transform> toastParent;
    Ref<Text> comboLabel;
    Ref<CanvasGroup> group;
    std::string format = "COMBO x{0}!";
    int minShow = 2;
    float comboTimeout = 2.5f;
    float holdBeforeFade = 0.8f;
    Ref<AudioSourceComponent> sfxSource;
    std::shared_ptr<AudioClip> comboSfx;
    float basePitch = 1, pitchStep = 0.06f, maxPitch = 2;
    bool punchScale = true;
    float punchAmount = 1.35f;
    float punchReturn = 8;
    ///@}

    static constexpr Color kBahaya{0.96f, 0.26f, 0.21f, 0.9f};
    static constexpr Color kBiasa{0.3f, 0.69f, 0.31f, 0.9f};
    static constexpr float kToastDetik = 3.5f;

    static inline Ref<FightCombo> Instance;
    static inline Ref<GameObject> SharedTemplate;
    static inline Ref<Transform> SharedParent;

    void AddHit();
    void ResetCombo();
    int combo() const { return _combo; }
    /// The pitch the combo sound plays at for the current count.
    float pitchSekarang() const;
    Text* label() const { return _label.get(); }
    /// A brawl message as a toast; the danger tint for bad news.
    static void ShowToast(const std::string& pesan, bool bahaya);
    /// The fallback parent "FightToastCanvas/cont", made once and kept across scenes.
    static Transform& FallbackParent();
    /// The brawl's toast card, hidden under the given parent: it keeps its height in a stacking
    /// list, so a message never lies over the counter.
    static GameObject& BuatTemplat(Transform& induk);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void Refresh(bool bump);
    bool BuatToast();
    int _combo = 0;
    float _lastHitTime = -99;
    Vector3 _baseScale{1, 1, 1};
    Ref<GameObject> _toast;
    Ref<Text> _label;
    Ref<CanvasGroup> _grp;
    static inline Ref<Transform> _fallbackParent;
};

}  // namespace zup::game

#pragma once
// The full-screen reveal after a pull: suspense, a flash in the rarity's
// colour and the card of a single pull, or ten cards one after another and a
// coin summary. Every wait runs on real time, so a paused game still plays it.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/live/GachaCardItem.h"
#include "platform/core/Core.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
class Button;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace zup

namespace zup::game::Gacha {

class GachaRevealUI : public Behaviour {
public:
    static inline Event<> OnRevealClosed;

    Ref<GameObject> panelRoot;
    Ref<Button> btnTapToContinue, btnSkipAnimation;
    Ref<GameObject> singlePullContainer;
    Ref<GachaCardItem> singleCard;
    Ref<Image> flashImage;
    Ref<ParticleSystem> rarityParticle;
    Ref<GameObject> multiPullContainer;
    std::vector<Ref<GachaCardItem>> multiCardSlots;
    Ref<Text> summaryText;
    Ref<AudioSourceComponent> sfxAudio;
    std::shared_ptr<AudioClip> sfxSpinning, sfxCommon, sfxRare, sfxEpic, sfxLegendary, sfxMythic;
    float singleSpinDuration = 1.5f;
    float singleRevealDuration = 0.5f;
    float multiCapsuleRevealDelay = 0.25f;

    void awake() override;
    void onEnable() override;

    void RegisterListeners();
    void SetPullContext(int64_t saldoBefore, int64_t totalCost);
    void ShowSinglePull(const GachaPullResult& result);
    void ShowMultiPull(const std::vector<GachaPullResult>& results);
    void OnTapToContinue();
    void OnSkipClicked() { _skipRequested = true; }
    static Color GetFlashColorByRarity(GachaRarity r);
    void PlaySfx(const std::shared_ptr<AudioClip>& clip);
    void PlayRaritySfx(GachaRarity r);
    static void AnimateCardEntrance(Transform& card);

    /// The ten-pull summary text; count is how many results had a slot.
    std::string Ringkasan(const std::vector<GachaPullResult>& results, int count, int newItems, int64_t coinComp) const;
    bool IsAnimating() const { return _isAnimating; }

private:
    Routine SinglePull(GachaPullResult result);
    Routine MultiPull(std::vector<GachaPullResult> results);
    void MulaiRutin(Routine r);

    bool _isAnimating = false;
    bool _skipRequested = false;
    int64_t _saldoBefore = 0;
    int64_t _totalCost = 0;
    RoutineHandle rutin_{};
    EventToken lanjut_{}, lewati_{};
};

}  // namespace zup::game::Gacha

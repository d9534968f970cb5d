/*
 * Fills one row of the mission panel and its reward chips, and turns the row's buttons into calls
 * on DailyMissionManager and DailyMissionUI. MissionItemUI::Setup stores the shared mission
 * record, writes the texts, rebuilds the chips, moves the bar and ends in UpdateButtonStates,
 * which picks buttons and overlays from isCompleted and isClaimed. A successful claim plays its
 * punches, updates the buttons and then asks the panel to refresh. The tweens started here run on
 * unscaled time.
 */
#include "game/live/MissionItemUI.h"

#include "game/economy/EkonomiRebase.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/UiTween.h"

namespace zup::game {

namespace {

void tampil(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- the chip

std::string RewardItemUI::FormatRupiah(int64_t jumlah) { return TextFormat::format("Rp {0:N0}", jumlah); }

const char* RewardItemUI::NamaIkon(RewardType t) {
    switch (t) {
        case RewardType::Coin: return "icon_coin";
        case RewardType::Diamond: return "icon_diamond";
        case RewardType::ItemPart: return "icon_part";
        default: return "";
    }
}

void RewardItemUI::Setup(const RewardData& r) {
    const int64_t jumlah = r.rewardType == RewardType::Coin ? EkonomiRebase::HadiahMisi(r.amount) : r.amount;
    if (Text* t = rewardAmountText.get()) t->setText(FormatRupiah(jumlah));
    // EXP, MotorUnlock and AvatarItem give an empty name, so their chip keeps the sprite it was
    // cloned with; a sprite that does not load has the same effect.
    const std::string nama = NamaIkon(r.rewardType);
    if (Image* i = rewardIcon.get(); i && !nama.empty())
        if (auto sp = SpriteLoader::load("HudZup/" + nama)) i->setSprite(sp);
}

// ---------------------------------------------------------------- the row

namespace {

// Menus run on real time (an advert stops the game's clock).
void punchSkala(Transform& t, float kuat, float detik) {
    // The tween can outlive its target, so both callbacks test this Ref; with the target gone the
    // getter answers a scale of 1 and the setter does nothing.
    Ref<Transform> r = &t;
    TweenEngine::shared()
        .punch(
            &t, [r] { return r ? r->localScale() : Vector3{1, 1, 1}; },
            [r](Vector3 v) {
                if (r) r->setLocalScale(v);
            },
            {kuat, kuat, kuat}, detik, 10, 1)
        ->setTimeMode(TweenTime::Unscaled);
}

}  // namespace

void MissionItemUI::PlayCompleteAnimation() { punchSkala(transform(), 0.3f, 0.5f); }

// The claim button's pulse loops without end, so it is stopped here along with the tweens of the
// row and the bar.
void MissionItemUI::onDestroy() {
    TweenEngine::shared().kill(&transform());
    if (Slider* s = progressSlider.get()) TweenEngine::shared().kill(s);
    if (Button* b = claimButton.get()) TweenEngine::shared().kill(&b->transform());
}

void MissionItemUI::start() {
    // A second start would add the listeners again, and one press would then claim or reroll
    // twice.
    if (_terhubung) return;
    _terhubung = true;
    Ref<MissionItemUI> diri = this;
    if (Button* b = claimButton.get()) b->onClick().addListener([diri] {
            if (diri) diri->OnClaimClicked();
        });
    if (Button* b = rerollButton.get()) b->onClick().addListener([diri] {
            if (diri) diri->OnRerollClicked();
        });
}

std::string MissionItemUI::Deskripsi(const DailyMissionData& d) {
    return ZupBahasa::F(d.missionDescription, d.targetValue);
}

void MissionItemUI::Setup(std::shared_ptr<ActiveMission> misi, int32_t index) {
    // Read before currentMission is replaced: a row that showed 3 and now gets a record at 5 lets
    // its bar grow, while a first Setup counts from 0.
    _progresLalu = currentMission ? currentMission->currentProgress : 0;
    currentMission = std::move(misi);
    missionIndex = index;
    // Without a mission or its definition the row stops here: mission and index are stored, but
    // texts, chips and buttons keep their last look.
    if (!currentMission || !currentMission->missionData) return;
    const DailyMissionData& d = *currentMission->missionData;
    if (Image* i = missionIcon.get(); i && d.missionIcon) i->setSprite(d.missionIcon);
    if (Text* t = missionNameText.get()) t->setText(ZupBahasa::T(d.missionName));
    if (Text* t = missionDescText.get()) t->setText(Deskripsi(d));
    if (Text* t = progressText.get())
        t->setText(TextFormat::format("{0:N0}/{1:N0}", currentMission->currentProgress, d.targetValue));
    SetRarityColor(d.rarity);
    SetupRewards(d.rewards);
    if (Slider* s = progressSlider.get()) {
        // A bar tween from an earlier Setup would go on writing its old goal over the value set
        // below.
        TweenEngine::shared().kill(s);
        const float tujuan = currentMission->GetProgressPercent();
        // In a hidden row, or when progress stayed equal or fell, the bar is set at once.
        if (currentMission->currentProgress > _progresLalu && gameObject().activeInHierarchy()) {
            // Only a bar that grew moves; the figure beside it gives a small kick.
            Ref<Slider> r = s;
            TweenEngine::shared()
                .toFloat(
                    s, [r] { return r ? r->value() : 0.0f; },
                    [r](float v) {
                        if (r) r->setValueWithoutNotify(v);
                    },
                    tujuan, 0.3f)
                ->setTimeMode(TweenTime::Unscaled);
            if (Text* t = progressText.get()) punchSkala(t->transform(), 0.2f, 0.2f);
        } else {
            s->setValueWithoutNotify(tujuan);
        }
    }
    UpdateButtonStates();
}

void MissionItemUI::SetRarityColor(MissionRarity r) {
    Text* t = missionNameText.get();
    if (!t) return;
    switch (r) {
        case MissionRarity::Rare: t->setColor(rareColor); break;
        case MissionRarity::Epic: t->setColor(epicColor); break;
        case MissionRarity::Legendary: t->setColor(legendaryColor); break;
        default: t->setColor(commonColor); break;
    }
}

// Rebuilds the chips from nothing. The old ones are destroyed immediately because the loop ends on
// childCount, which a deferred destroy would leave unchanged.
void MissionItemUI::SetupRewards(const std::vector<RewardData>& hadiah) {
    Transform* wadah = rewardContainer.get();
    if (!wadah) return;
    while (wadah->childCount() > 0) destroyImmediate(&wadah->getChild(wadah->childCount() - 1)->gameObject());
    // Looked up after the clearing, so the template has to live outside the container; as its
    // child it would be gone by now and no chip would be made.
    GameObject* templat = chipTemplate.get();
    if (!templat) return;
    for (const RewardData& r : hadiah) {
        GameObject* chip = instantiate(*templat, wadah);
        chip->setActive(true);
        if (auto* ui = chip->getComponent<RewardItemUI>()) ui->Setup(r);
    }
}

// Derives three exclusive looks from two flags: unfinished shows the reroll button, completed but
// unclaimed the claim button and completedOverlay, claimed the claimedOverlay. isClaimed wins
// whatever isCompleted says.
void MissionItemUI::UpdateButtonStates() {
    if (!currentMission) return;
    const bool diklaim = currentMission->isClaimed;
    const bool tunggu = currentMission->isCompleted && !diklaim;
    if (Button* b = claimButton.get()) {
        GameObject& go = b->gameObject();
        // Acts on a change of state, or when the button was already visible but not yet pulsing;
        // repeated calls while waiting leave the running pulse alone.
        if (go.activeSelf() != tunggu || (tunggu && !_berdenyut)) {
            Transform& tr = b->transform();
            // The endless yoyo must stop before the scale is reset, or it would overwrite the 1.
            TweenEngine::shared().kill(&tr);
            tr.setLocalScale({1, 1, 1});
            go.setActive(tunggu);
            _berdenyut = tunggu;
            // Waiting to be claimed: the button breathes until the row's state changes.
            if (tunggu)
                UiTween::scale(tr, {1.1f, 1.1f, 1.1f}, 0.5f)
                    ->setTimeMode(TweenTime::Unscaled)
                    .setLoops(-1, LoopType::Yoyo);
        }
    }
    tampil(rerollButton ? &rerollButton->gameObject() : nullptr, !tunggu && !diklaim);
    tampil(completedOverlay.get(), tunggu);
    tampil(claimedOverlay.get(), diklaim);
    if (DailyMissionManager* m = DailyMissionManager::Instance.get(); m && rerollButton)
        rerollButton->setInteractable(m->GetRerollAdsLeft() > 0);
}

void MissionItemUI::OnClaimClicked() {
    DailyMissionManager* m = DailyMissionManager::Instance.get();
    if (!m || !m->ClaimMissionReward(missionIndex)) return;
    punchSkala(transform(), 0.2f, 0.3f);
    if (Transform* wadah = rewardContainer.get())
        for (int i = 0; i < wadah->childCount(); ++i) {
            Transform* chip = wadah->getChild(i);
            punchSkala(*chip, 0.3f, 0.2f);
            // Chips rise 20 units from where they stand: one at y = 5 ends at 25.
            if (RectTransform* rt = RectTransform::find(chip->gameObject()))
                UiTween::anchoredPosition(*rt, rt->anchoredPosition() + Vector2{0, 20}, 0.3f)
                    ->setTimeMode(TweenTime::Unscaled);
        }
    UpdateButtonStates();
    if (DailyMissionUI* panel = findObjectOfType<DailyMissionUI>(true)) panel->RefreshUI();
}

void MissionItemUI::OnRerollClicked() {
    DailyMissionManager* m = DailyMissionManager::Instance.get();
    if (!m) return;
    DailyMissionUI* panel = findObjectOfType<DailyMissionUI>(true);
    if (!panel) return;
    const int32_t sisa = m->GetRerollAdsLeft();
    if (sisa > 0) {
        // The dialog may be answered after this row is gone, so the callback carries the index and
        // a Ref to the panel, not the row.
        const int32_t i = missionIndex;
        Ref<DailyMissionUI> p = panel;
        panel->ShowConfirmSingle(ZupBahasa::F("Nonton 1 iklan buat ganti misi ini?\nSisa jatah hari ini: {0} kali", sisa),
                                 [p, i] {
                                     if (p) p->WatchAdForRerollSingle(i);
                                 });
    } else {
        panel->ShowErrorMessage(ZupBahasa::T("Jatah ganti misi hari ini udah abis."));
    }
}

}  // namespace zup::game

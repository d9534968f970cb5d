#include "game/live/MissionItemUI.h"

#include "game/economy/EkonomiRebase.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/SpriteLoader.h"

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
    const std::string nama = NamaIkon(r.rewardType);
    if (Image* i = rewardIcon.get(); i && !nama.empty())
        if (auto sp = SpriteLoader::load("HudZup/" + nama)) i->setSprite(sp);
}

// ---------------------------------------------------------------- the row

void MissionItemUI::start() {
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
    _progresLalu = currentMission ? currentMission->currentProgress : 0;
    currentMission = std::move(misi);
    missionIndex = index;
    if (!currentMission || !currentMission->missionData) return;
    const DailyMissionData& d = *currentMission->missionData;
    if (Image* i = missionIcon.get(); i && d.missionIcon) i->setSprite(d.missionIcon);
    if (Text* t = missionNameText.get()) t->setText(ZupBahasa::T(d.missionName));
    if (Text* t = missionDescText.get()) t->setText(Deskripsi(d));
    if (Text* t = progressText.get())
        t->setText(TextFormat::format("{0:N0}/{1:N0}", currentMission->currentProgress, d.targetValue));
    SetRarityColor(d.rarity);
    SetupRewards(d.rewards);
    if (Slider* s = progressSlider.get()) s->setValueWithoutNotify(currentMission->GetProgressPercent());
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

void MissionItemUI::SetupRewards(const std::vector<RewardData>& hadiah) {
    Transform* wadah = rewardContainer.get();
    if (!wadah) return;
    while (wadah->childCount() > 0) destroyImmediate(&wadah->getChild(wadah->childCount() - 1)->gameObject());
    GameObject* templat = chipTemplate.get();
    if (!templat) return;
    for (const RewardData& r : hadiah) {
        GameObject* chip = instantiate(*templat, wadah);
        chip->setActive(true);
        if (auto* ui = chip->getComponent<RewardItemUI>()) ui->Setup(r);
    }
}

void MissionItemUI::UpdateButtonStates() {
    if (!currentMission) return;
    const bool diklaim = currentMission->isClaimed;
    const bool tunggu = currentMission->isCompleted && !diklaim;
    tampil(claimButton ? &claimButton->gameObject() : nullptr, tunggu);
    tampil(rerollButton ? &rerollButton->gameObject() : nullptr, !tunggu && !diklaim);
    tampil(completedOverlay.get(), tunggu);
    tampil(claimedOverlay.get(), diklaim);
    if (DailyMissionManager* m = DailyMissionManager::Instance.get(); m && rerollButton)
        rerollButton->setInteractable(m->GetRerollAdsLeft() > 0);
}

void MissionItemUI::OnClaimClicked() {
    DailyMissionManager* m = DailyMissionManager::Instance.get();
    if (!m || !m->ClaimMissionReward(missionIndex)) return;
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

/*
 * Plays pull results as timed routines over one panel. Each Show method sets up the containers,
 * hides the continue button and starts its sequence, which brings the button back at the end; a
 * tap then hides the panel and raises OnRevealClosed. Skip only sets a flag that the routines
 * check at certain points. The coin summary relies on SetPullContext having been called before the
 * multi-pull sequence reaches it.
 */
#include "game/live/GachaRevealUI.h"

#include <algorithm>

#include "game/live/GachaRewardApplier.h"
#include "game/live/GachaWidget.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Time.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"

namespace zup::game::Gacha {

using namespace widget;

namespace {

constexpr float kFlash = 0.4f;
constexpr float kJedaMulti = 0.5f;

std::string n0(int64_t v) { return NumberFormat::format(v, "N0"); }

}  // namespace

void GachaRevealUI::awake() { tampil(panelRoot, false); }

void GachaRevealUI::onEnable() { RegisterListeners(); }

void GachaRevealUI::RegisterListeners() {
    Ref<GachaRevealUI> diri = this;
    ikat(btnTapToContinue, lanjut_, [diri] {
        if (GachaRevealUI* r = diri.get()) r->OnTapToContinue();
    });
    ikat(btnSkipAnimation, lewati_, [diri] {
        if (GachaRevealUI* r = diri.get()) r->OnSkipClicked();
    });
}

// These values persist between pulls, so a multi-pull without a fresh call would be summed up with
// the previous balance and cost.
void GachaRevealUI::SetPullContext(int64_t saldoBefore, int64_t totalCost) {
    _saldoBefore = saldoBefore;
    _totalCost = totalCost;
}

void GachaRevealUI::MulaiRutin(Routine r) {
    // A second show replaces the running sequence instead of playing beside it.
    stopAllRoutines();
    rutin_ = startRoutine(std::move(r));
}

void GachaRevealUI::ShowSinglePull(const GachaPullResult& result) {
    // SinglePull reads result.entry without checking it and depends on this guard. A rejected
    // result leaves the panel as it was, so no close event follows from it.
    if (!result.success || !result.entry) return;
    tampil(panelRoot, true);
    tampil(singlePullContainer, true);
    tampil(multiPullContainer, false);
    tampil(btnTapToContinue, false);
    tampil(singleCard, false);
    RegisterListeners();
    MulaiRutin(SinglePull(result));
}

void GachaRevealUI::ShowMultiPull(const std::vector<GachaPullResult>& results) {
    if (results.empty()) return;
    tampil(panelRoot, true);
    tampil(multiPullContainer, true);
    tampil(singlePullContainer, false);
    tampil(btnTapToContinue, false);
    RegisterListeners();
    MulaiRutin(MultiPull(results));
}

void GachaRevealUI::OnTapToContinue() {
    // Ignores taps until the sequence has finished, so the panel can't close while cards are still
    // being revealed.
    if (_isAnimating) return;
    tampil(panelRoot, false);
    OnRevealClosed();
}

Color GachaRevealUI::GetFlashColorByRarity(GachaRarity r) {
    switch (r) {
        case GachaRarity::Common: return {0.9f, 0.9f, 0.9f, 1};
        case GachaRarity::Rare: return {0.4f, 0.7f, 1.0f, 1};
        case GachaRarity::Epic: return {0.8f, 0.4f, 1.0f, 1};
        case GachaRarity::Legendary: return {1.0f, 0.8f, 0.2f, 1};
        case GachaRarity::Mythic: return {1.0f, 0.3f, 0.6f, 1};
    }
    // Reached only by a value outside the enum, which flashes white.
    return {1, 1, 1, 1};
}

void GachaRevealUI::PlaySfx(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSourceComponent* a = sfxAudio.get(); a && clip) a->playOneShot(clip);
}

void GachaRevealUI::PlayRaritySfx(GachaRarity r) {
    switch (r) {
        case GachaRarity::Common: return PlaySfx(sfxCommon);
        case GachaRarity::Rare: return PlaySfx(sfxRare);
        case GachaRarity::Epic: return PlaySfx(sfxEpic);
        case GachaRarity::Legendary: return PlaySfx(sfxLegendary);
        case GachaRarity::Mythic: return PlaySfx(sfxMythic);
    }
}

void GachaRevealUI::AnimateCardEntrance(Transform& card) {
    // Ends a tween still running on this card before the scale is zeroed; otherwise both would
    // write the scale.
    TweenEngine::shared().kill(&card);
    card.setLocalScale({0, 0, 0});
    // OutBack goes slightly past full size and settles back, which gives the card its pop.
    if (auto t = UiTween::scale(card, {1, 1, 1}, 0.3f)) t->setEase(Ease::OutBack).setTimeMode(TweenTime::Unscaled);
}

Routine GachaRevealUI::SinglePull(GachaPullResult result) {
    _isAnimating = true;
    _skipRequested = false;
    PlaySfx(sfxSpinning);
    // Skip cuts only this wait short. The flash, card entrance and final pause still play in full.
    for (float lewat = 0; lewat < singleSpinDuration && !_skipRequested;) {
        co_await nextFrame();
        lewat += Time::unscaledDeltaTime();
    }
    const GachaRarity rarity = result.entry->rarity;
    PlayRaritySfx(rarity);
    if (Image* kilat = flashImage.get()) {
        const Color c = GetFlashColorByRarity(rarity);
        kilat->setColor(c);
        kilat->gameObject().setActive(true);
        for (float t = 0; t < kFlash;) {
            t += Time::unscaledDeltaTime();
            // Fades alpha from 1 to 0 over 0.4 seconds: at 0.1 seconds it is 0.75. The image is
            // fetched again each frame because it may be gone after the wait.
            if (Image* f = flashImage.get()) f->setColor({c.r, c.g, c.b, 1 - std::clamp(t / kFlash, 0.0f, 1.0f)});
            co_await nextFrame();
        }
        tampil(flashImage, false);
    }
    if (GachaCardItem* kartu = singleCard.get()) {
        kartu->Setup(result);
        AnimateCardEntrance(kartu->transform());
    }
    // Relies on the enum rising with rarity: Epic, Legendary and Mythic get particles.
    if (rarity >= GachaRarity::Epic)
        if (ParticleSystem* p = rarityParticle.get()) p->play();
    co_await waitRealtime(singleRevealDuration);
    tampil(btnTapToContinue, true);
    _isAnimating = false;
}

// Takes its own copy of the results, since the routine goes on long after ShowMultiPull has
// returned.
Routine GachaRevealUI::MultiPull(std::vector<GachaPullResult> results) {
    _isAnimating = true;
    _skipRequested = false;
    for (auto& s : multiCardSlots) tampil(s, false);
    PlaySfx(sfxSpinning);
    co_await waitRealtime(kJedaMulti);
    // Keeps the index valid in both lists: ten results with eight slots reveal eight cards, and
    // the other two add nothing to the counters below.
    const int count = int(std::min(results.size(), multiCardSlots.size()));
    int baru = 0;
    int64_t kompensasi = 0;
    for (int i = 0; i < count; ++i) {
        if (_skipRequested) {
            // Starts at i because that card hasn't been handled yet. The rest are filled at once
            // without entrance, sound or delay, but are still added to the totals, so skipping
            // doesn't alter the summary.
            for (int j = i; j < count; ++j) {
                if (GachaCardItem* s = multiCardSlots[size_t(j)].get()) s->Setup(results[size_t(j)]);
                baru += results[size_t(j)].isNewItem;
                kompensasi += results[size_t(j)].coinCompensation;
            }
            break;
        }
        if (GachaCardItem* s = multiCardSlots[size_t(i)].get()) {
            s->Setup(results[size_t(i)]);
            AnimateCardEntrance(s->transform());
            // ShowMultiPull doesn't check individual results, so an entry may be null here.
            if (results[size_t(i)].entry) PlayRaritySfx(results[size_t(i)].entry->rarity);
        }
        baru += results[size_t(i)].isNewItem;
        kompensasi += results[size_t(i)].coinCompensation;
        co_await waitRealtime(multiCapsuleRevealDelay);
    }
    if (Text* t = summaryText.get()) {
        t->setText(Ringkasan(results, count, baru, kompensasi));
        // The summary contains size, colour and bold tags, which would show up as plain text
        // without this.
        t->setRichText(true);
    }
    co_await waitRealtime(kJedaMulti);
    tampil(btnTapToContinue, true);
    _isAnimating = false;
}

std::string GachaRevealUI::Ringkasan(const std::vector<GachaPullResult>& results, int count, int newItems,
                                     int64_t coinComp) const {
    int64_t koin = 0;
    for (const auto& r : results)
        if (r.entry && r.entry->type == GachaRewardType::Coin) koin += GachaRewardApplier::JumlahKoin(r.entry.get());
    const int64_t total = coinComp + koin;
    const int duplikat = count - newItems;
    const int64_t net = total - _totalCost;
    // Worked out from the balance before the pull, not read from the wallet. With 10,000 before, a
    // cost of 3,000, 500 compensation and 1,000 in coin prizes, total is 1,500, net is -1,500 and
    // the final balance 8,500.
    const int64_t akhir = _saldoBefore + total - _totalCost;
    std::string s;
    if (newItems > 0) s += "<size=32><b>✅ " + std::to_string(newItems) + " item BARU</b></size>";
    // The bullet is added only when the new-item part stands before it.
    if (duplikat > 0) s += std::string(s.empty() ? "" : "  •  ") + "<size=28>🔁 " + std::to_string(duplikat) + " duplikat</size>";
    s += "\n\n";
    s += "<size=22>📊 <b>BREAKDOWN COIN:</b></size>\n";
    s += "<size=20>💰 Saldo Awal:    <color=#9DA3AE>" + n0(_saldoBefore) + "</color></size>\n";
    s += "<size=20>💸 Biaya Gacha:   <color=#FF6B6B>-" + n0(_totalCost) + "</color></size>\n";
    if (total > 0) s += "<size=20>🎁 Coin Reward:  <color=#5EE85E>+" + n0(total) + "</color></size>\n";
    std::string garis;
    for (int i = 0; i < 23; ++i) garis += "━";
    s += "<size=20>" + garis + "</size>\n";
    s += "<size=22>💰 <b>Saldo Akhir:   <color=#FFD93D>" + n0(akhir) + "</color></b></size>\n";
    s += "\n";
    std::string vonis;
    // Breaking even counts as a win. On a loss, the text depends on whether at least one new item
    // came out.
    if (net >= 0) vonis = "🎉 LU UNTUNG!";
    else if (newItems < 1) vonis = "📉 Coba lagi next time!";
    else vonis = "💎 Tapi dapet " + std::to_string(newItems) + " item premium!";
    // Only the plus sign is added by hand, as a negative number brings its own minus.
    s += std::string("<size=22>📈 Net: <color=") + (net < 0 ? "#FF9966" : "#5EE85E") + ">" + (net < 0 ? "" : "+") + n0(net) +
         "</color>  " + vonis + "</size>\n";
    return s;
}

}  // namespace zup::game::Gacha

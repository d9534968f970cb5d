/*
 * Runs rounds of a pick-one card show inside a panel that fades and scales in and out. BukaPanel
 * and ResetRonde deal the cards; a card's click comes back through its callback to OnKartuDiklik,
 * which opens the pick and schedules the burning of the others. The panel's tweens and the pending
 * burns share one list, so MatikanTween cancels them together before a new phase starts. Flips and
 * burns already running belong to the cards and are stopped by TutupInstan.
 */
#include "game/live/FlipCardShowUI.h"

#include <algorithm>

#include "game/live/FlipCard.h"
#include "game/live/GachaWidget.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTween.h"

namespace zup::game::Gacha {

using namespace widget;

void FlipCardShowUI::awake() {
    if (!panel) panel = &gameObject();
    if (!panelGroup) {
        GameObject& p = *panel;
        CanvasGroup* g = p.getComponent<CanvasGroup>();
        panelGroup = g ? g : p.addComponent<CanvasGroup>();
    }
    const Vector3 s = panel->transform().localScale();
    // A panel whose scale is practically zero would grow from zero to zero on opening, so it gets
    // a target of 1 instead.
    _skalaPanelAwal = s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f ? Vector3{1, 1, 1} : s;
    Ref<FlipCardShowUI> diri = this;
    for (auto& k : kartu)
        if (FlipCard* c = k.get())
            c->SetCallback([diri](FlipCard* dipilih) {
                if (FlipCardShowUI* u = diri.get()) u->OnKartuDiklik(dipilih);
            });
    TerapkanIsi();
    ikat(tombolBuka, buka_, [diri] {
        if (FlipCardShowUI* u = diri.get()) u->BukaPanel();
    });
    ikat(tombolTutup, tutup_, [diri] {
        if (FlipCardShowUI* u = diri.get()) u->TutupPanel();
    });
    ikat(tombolReset, reset_, [diri] {
        if (FlipCardShowUI* u = diri.get()) u->ResetRonde();
    });
    tampil(panel, false);
}

void FlipCardShowUI::onDestroy() {
    MatikanTween();
    lepas(tombolBuka, buka_);
    lepas(tombolTutup, tutup_);
    lepas(tombolReset, reset_);
}

// Pairs texts with cards by index up to the shorter list: five cards and three texts change only
// the first three.
void FlipCardShowUI::TerapkanIsi() {
    const size_t n = std::min(kartu.size(), isiKartu.size());
    for (size_t i = 0; i < n; ++i)
        if (FlipCard* c = kartu[i].get()) c->SetIsi(isiKartu[i]);
}

// Registers a tween for MatikanTween and applies the time setting; a null tween is ignored.
void FlipCardShowUI::Lacak(const std::shared_ptr<Tween>& t) {
    if (!t) return;
    if (pakaiUnscaledTime) t->setTimeMode(TweenTime::Unscaled);
    _tweens.push_back(t);
}

void FlipCardShowUI::MatikanTween() {
    for (auto& t : _tweens)
        if (t) t->kill();
    _tweens.clear();
}

// Ends the round as well as resetting the cards, so the next click is accepted again.
void FlipCardShowUI::ResetKartuInstan() {
    _rondeJalan = false;
    for (auto& k : kartu)
        if (FlipCard* c = k.get()) c->TutupInstan();
}

void FlipCardShowUI::AnimasiKartuMasuk() {
    for (size_t i = 0; i < kartu.size(); ++i) {
        FlipCard* c = kartu[i].get();
        if (!c) continue;
        c->transform().setLocalScale({0, 0, 0});
        auto t = UiTween::scale(c->transform(), c->SkalaAwal(), durasiMasukKartu);
        // The delay follows the index: with 0.08 s the third card starts after 0.16 s. An empty
        // slot still takes up its step.
        if (t) t->setEase(Ease::OutBack).setDelay(jedaAntarKartu * float(i));
        Lacak(t);
    }
}

void FlipCardShowUI::BukaPanel() {
    // Stops a close in progress first, since its completion would switch the reopened panel off.
    MatikanTween();
    GameObject* p = panel.get();
    if (!p) return;
    p->setActive(true);
    TerapkanIsi();
    if (CanvasGroup* g = panelGroup.get()) {
        g->setAlpha(0);
        g->setInteractable(true);
        g->setBlocksRaycasts(true);
        Lacak(UiTween::fade(*g, 1, durasiFade));
    }
    p->transform().setLocalScale({0, 0, 0});
    auto tumbuh = UiTween::scale(p->transform(), _skalaPanelAwal, durasiSkalaPanel);
    if (tumbuh) tumbuh->setEase(Ease::OutBack);
    Lacak(tumbuh);
    // The reset must come before the deal: TutupInstan restores full scale and would undo the zero
    // scale each card grows from.
    if (resetOtomatisSaatBuka) ResetKartuInstan();
    AnimasiKartuMasuk();
}

void FlipCardShowUI::TutupPanel() {
    MatikanTween();
    GameObject* p = panel.get();
    if (!p) return;
    if (CanvasGroup* g = panelGroup.get()) {
        // Input is cut at once, while the panel itself stays active until the shrink completes.
        g->setInteractable(false);
        g->setBlocksRaycasts(false);
        Lacak(UiTween::fade(*g, 0, durasiFade));
    }
    auto susut = UiTween::scale(p->transform(), {0, 0, 0}, durasiFade);
    if (susut) {
        Ref<GameObject> ref = p;
        susut->setEase(Ease::InBack).onComplete([ref] {
            if (GameObject* g = ref.get()) g->setActive(false);
        });
    }
    Lacak(susut);
}

void FlipCardShowUI::TogglePanel() {
    GameObject* p = panel.get();
    if (p && p->activeSelf()) TutupPanel();
    else BukaPanel();
}

void FlipCardShowUI::ResetRonde() {
    MatikanTween();
    ResetKartuInstan();
    AnimasiKartuMasuk();
}

void FlipCardShowUI::OnKartuDiklik(FlipCard* dipilih) {
    if (_rondeJalan || !dipilih) return;
    // One pick per round: the flag and the locks are set before anything moves, so a second click
    // during the animation does nothing. Buka ignores the lock, so the picked card still opens.
    _rondeJalan = true;
    for (auto& k : kartu)
        if (FlipCard* c = k.get()) c->SetTerkunci(true);
    dipilih->Buka(durasiFlipPilihan, true);
    // With the defaults the first burn starts after 0.4 + 0.5 = 0.9 s, the next ones at 1.05 s and
    // 1.2 s.
    float jeda = durasiFlipPilihan + jedaSebelumHangus;
    for (auto& k : kartu) {
        FlipCard* c = k.get();
        if (!c || c == dipilih) continue;
        // A delayed call on real time: an empty tween that burns the card when it completes.
        Ref<FlipCard> ref = c;
        const float lama = durasiHangus;
        auto nol = std::make_shared<float>(0.0f);
        auto tunda = TweenEngine::shared().toFloat(
            this, [nol] { return *nol; }, [nol](float v) { *nol = v; }, 1.0f, jeda);
        if (tunda) {
            tunda->setTimeMode(TweenTime::Unscaled).setEase(Ease::Linear).onComplete([ref, lama] {
                if (FlipCard* f = ref.get()) f->Hangus(lama);
            });
            // Added directly, not through Lacak, because this delay runs on unscaled time whatever
            // pakaiUnscaledTime says.
            _tweens.push_back(tunda);
        }
        jeda += jedaAntarHangus;
    }
}

}  // namespace zup::game::Gacha

/*
 * Drives the whole menu from one clock, waktu_, which ToggleMenu resets and update() advances
 * until every part has arrived. buka_ is the state being moved to and jalan_ tells whether a move
 * is running. The layout positions must be recorded before anything moves the buttons, so
 * ToggleMenu and lipatSeketika both call catatTujuan first.
 */
#include "game/shell/RaceAnimatedButton.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {
// Fast at first, slow at the end: t = 0.5 already gives 0.75 of the way.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void RaceAnimatedButton::start() { catatTujuan(); }

void RaceAnimatedButton::catatTujuan() {
    // Equal sizes mean the positions are already recorded; reading them again mid-flight would
    // turn temporary positions into targets.
    if (tujuan_.size() == subButtons.size()) return;
    // Where the sub-buttons sit in the layout is where they fly to; closed, they are hidden.
    tujuan_.clear();
    for (const auto& s : subButtons) {
        // An empty reference still takes a slot, so indices match subButtons.
        tujuan_.push_back(s ? s->anchoredPosition() : Vector2());
        if (s && !buka_) s->gameObject().setActive(false);
    }
}

void RaceAnimatedButton::ToggleMenu() {
    catatTujuan();
    buka_ = !buka_;
    jalan_ = true;
    waktu_ = 0.0f;
    if (buka_) {
        const Vector2 asal = tombolUtama ? tombolUtama->anchoredPosition() : Vector2();
        for (auto& s : subButtons) {
            if (!s) continue;
            s->setAnchoredPosition(asal);
            s->gameObject().setActive(true);
        }
    } else if (panelToggle) {
        // Closing needs the panel active from the first frame for its fade-in to show; opening
        // switches it off only at the end.
        panelToggle->gameObject().setActive(true);
    }
}

void RaceAnimatedButton::update() {
    if (!jalan_) return;
    waktu_ += Time::unscaledDeltaTime();
    const Vector2 asal = tombolUtama ? tombolUtama->anchoredPosition() : Vector2();
    bool semuaSelesai = true;
    for (size_t i = 0; i < subButtons.size(); ++i) {
        RectTransform* s = subButtons[i].get();
        if (!s) continue;
        // Opening staggers from the first; closing from the last.
        const size_t urut = buka_ ? i : subButtons.size() - 1 - i;
        // With the defaults, the third button to move starts at 0.12 s and arrives at 0.37 s. A
        // duration of zero finishes at once and avoids the division.
        const float t = durasi > 0 ? std::clamp((waktu_ - jeda * float(urut)) / durasi, 0.0f, 1.0f) : 1.0f;
        if (t < 1.0f) semuaSelesai = false;
        const float e = easeOut(t);
        const Vector2 dari = buka_ ? asal : tujuan_[i];
        const Vector2 ke = buka_ ? tujuan_[i] : asal;
        s->setAnchoredPosition(dari + (ke - dari) * e);
        if (!buka_ && t >= 1.0f) s->gameObject().setActive(false);
    }
    const float tPanel = durasi > 0 ? std::clamp(waktu_ / durasi, 0.0f, 1.0f) : 1.0f;
    if (panelToggle) panelToggle->setAlpha(buka_ ? 1.0f - tPanel : tPanel);
    if (tombolUtama) tombolUtama->transform().setLocalRotation(Quaternion::euler(0, 0, 45.0f * (buka_ ? tPanel : 1.0f - tPanel)));
    // The panel is checked too, because with no sub-buttons semuaSelesai is true from the first
    // frame.
    if (semuaSelesai && tPanel >= 1.0f) {
        jalan_ = false;
        if (buka_ && panelToggle) panelToggle->gameObject().setActive(false);
    }
}

void RaceAnimatedButton::lipatSeketika() {
    catatTujuan();
    buka_ = false;
    jalan_ = false;
    for (size_t i = 0; i < subButtons.size(); ++i) {
        if (RectTransform* s = subButtons[i].get()) {
            s->setAnchoredPosition(tujuan_[i]);
            s->gameObject().setActive(false);
        }
    }
    if (tombolUtama) tombolUtama->transform().setLocalRotation(Quaternion::identity());
    if (panelToggle) {
        panelToggle->gameObject().setActive(true);
        panelToggle->setAlpha(1.0f);
    }
}

void RaceAnimatedButton::SetMenuActive(bool aktif) {
    // Folded without animation, since the control is about to be hidden and should come back
    // closed.
    if (!aktif && (buka_ || jalan_)) lipatSeketika();
    gameObject().setActive(aktif);
}

}  // namespace zup::game

/*
 * Serialises popups: Minta either opens a panel at once or queues its callback, and update() opens
 * the next one when the current panel is no longer active. Whether a panel is standing is read
 * from its active state, so closing it needs no call back to the queue.
 */
#include "game/live/AntrianModal.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace zup::game {

AntrianModal* AntrianModal::Pasang() {
    if (AntrianModal* q = Instance.get(); q && !q->isDestroyPending()) return q;
    return GameObject::create("AntrianModal")->addComponent<AntrianModal>();
}

void AntrianModal::awake() { Instance = this; }

void AntrianModal::onDestroy() {
    // A newer queue may have taken over Instance already; only the current holder clears it.
    if (Instance.get() == this) Instance = nullptr;
}

GameObject* AntrianModal::Tampil() const {
    GameObject* p = _sekarang.get();
    return p && p->activeInHierarchy() ? p : nullptr;
}

bool AntrianModal::Minta(GameObject& panel, Urutan urutan, std::function<void()> buka) {
    AntrianModal* q = Instance.get();
    if (!q || q->isDestroyPending()) {
        if (buka) buka();
        return true;
    }
    GameObject* berdiri = q->Tampil();
    if (!berdiri || berdiri == &panel) {
        q->Buka({&panel, urutan, std::move(buka)});
        return true;
    }
    auto sama = std::find_if(q->_antre.begin(), q->_antre.end(), [&](const Antre& a) { return a.panel.get() == &panel; });
    if (sama != q->_antre.end()) {
        // Only the callback is replaced; the place and the urutan of the first request stay.
        sama->buka = std::move(buka);
        return false;
    }
    // Stable: equals keep the order they asked in.
    auto tempat = std::find_if(q->_antre.begin(), q->_antre.end(), [&](const Antre& a) { return a.urutan > urutan; });
    // Goes before the first entry of a higher value: with Harian and Banner waiting, Berita lands
    // between them.
    q->_antre.insert(tempat, {&panel, urutan, std::move(buka)});
    Log::info("[Lobi] " + panel.name() + " menunggu giliran di belakang " + berdiri->name());
    return false;
}

void AntrianModal::Buka(Antre a) {
    _sekarang = a.panel;
    if (GameObject* p = a.panel.get()) Log::info("[Lobi] giliran " + p->name());
    if (a.buka) a.buka();
}

void AntrianModal::update() {
    if (Tampil()) return;
    _sekarang = nullptr;
    while (!_antre.empty()) {
        // Taken out of the list before its callback runs, because that callback may call Minta and
        // change _antre.
        Antre a = std::move(_antre.front());
        _antre.erase(_antre.begin());
        // A panel destroyed while waiting loses its turn, and the loop tries the next in the same
        // frame.
        if (!a.panel) continue;
        Buka(std::move(a));
        return;
    }
}

}  // namespace zup::game

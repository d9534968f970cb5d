#pragma once
// The lobby's popups that open by themselves (the daily login panel, the news
// popup, the banners) take turns: one stands on the screen at a time, the rest
// wait, and the next opens when the one before it closes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup::game {

class AntrianModal : public Behaviour {
public:
    /// Who goes first among those waiting; the one standing is never pushed off.
    enum class Urutan { WajibUpdate = 0, Harian = 1, Berita = 2, Banner = 3 };

    static inline Ref<AntrianModal> Instance;

    /// Builds the lobby's queue (one per scene).
    static AntrianModal* Pasang();

    /// Opens `panel` through `buka` now when no other queued panel is showing, else lets it
    /// wait (asked again while waiting, it keeps one place with the newer `buka`). Without a
    /// queue in the scene it opens at once. True when it opened now.
    static bool Minta(GameObject& panel, Urutan urutan, std::function<void()> buka);

    /// The queued panel standing now, or none.
    GameObject* Tampil() const;
    /// How many wait.
    size_t Menunggu() const { return _antre.size(); }

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    struct Antre {
        Ref<GameObject> panel;
        Urutan urutan;
        std::function<void()> buka;
    };

    void Buka(Antre a);

    Ref<GameObject> _sekarang;
    std::vector<Antre> _antre;
};

}  // namespace zup::game

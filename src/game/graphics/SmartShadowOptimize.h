#pragma once
// A riding scene's shadow caster control: shortly after the scene starts it
// remembers how every active mesh casts and receives shadows, then lets them
// cast by the player's shadow level (none, the player's bike and rider only,
// or everything as the scene was built). Renderers that appear later keep
// their own settings.
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/MeshRendererData.h"

namespace zup::game {

class SmartShadowOptimize : public Behaviour {
public:
    static bool AdaDiScene();
    static void TerapkanUlangSemua();
    /// The chosen shadow level while the graphics choice is in use, else 0.
    static int TingkatBayangan();

    static inline std::vector<SmartShadowOptimize*> _semua;

    std::vector<Ref<Component>> _rend;
    std::vector<ShadowCastingMode> _castAsli;
    std::vector<bool> _terimaAsli;
    std::vector<bool> _milikPemain;
    bool _selesai = false;
    /// Frames the stock-taking waited between batches (read by tests).
    int _jedaDitunggu = 0;

    void onEnable() override;
    void onDisable() override;
    void start() override { startRoutine(Inventaris()); }

    void Catet(Component* renderer);
    void Atur(std::size_t i, int tingkat);

private:
    Routine Inventaris();
};

}  // namespace zup::game

#pragma once
// A bi-LED headlight part: which stock headlight sides it replaces and the
// rings and lens of its own that the bike's headlight animation lights in
// their place. It hands itself to the bike's BiledBawaan, which does the
// swapping and puts the stock look back when the part goes.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class BiledBawaan;

class BiledModif final : public Behaviour {
public:
    bool gantiKiri = false, gantiKanan = false;
    std::vector<Ref<MeshRenderer>> cincinKiri, cincinKanan;
    Ref<MeshRenderer> lensaKiri, lensaKanan;
    /// Stock meshes hidden by name when the left, the right or both sides are replaced.
    std::vector<std::string> bawaanKiri, bawaanKanan, bawaanDuaSisi;
    Ref<BiledBawaan> _bawaan;

    /// Finds the bike's keeper (adding one) and takes the headlight; nothing without a bike.
    void Coba();

    void onEnable() override;
    void start() override;
    void onDisable() override;
};

}  // namespace zup::game

#pragma once
// The keeper of a bike's stock headlight, added to the bike's top object by
// the first bi-LED part that arrives. The last part to arrive owns the
// headlight: the keeper hides the stock meshes it replaces and hands the
// headlight animation the part's rings and lens; releasing the owner puts
// the stock look back, whatever earlier part is still fitted.
#include <string>
#include <vector>

#include "game/lights/LampuDepanAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class MeshRenderer;
}

namespace zup::game {

class BiledModif;

class BiledBawaan final : public Behaviour {
public:
    Ref<LampuDepanAnimator> _anim;
    bool _siap = false;
    std::vector<Ref<MeshRenderer>> _cincinKiri0, _cincinKanan0;
    Ref<MeshRenderer> _lensaKiri0, _lensaKanan0;
    Ref<BiledModif> _pemilik;
    std::vector<Ref<MeshRenderer>> _ekstra;

    BiledModif* Pemilik() const { return _pemilik.get(); }

    void Ambil(BiledModif* part);
    /// Only the owner's release changes anything.
    void Lepas(BiledModif* part);
    void Terapkan(BiledModif* p);
    void SembunyiNama(const std::vector<std::string>& nama);
    static void Tampil(const std::vector<Ref<MeshRenderer>>& cincin, const Ref<MeshRenderer>& lensa, bool nyala);

private:
    void Siapkan();
    void Lapor(const BiledModif* p, bool kiri, bool kanan) const;
};

}  // namespace zup::game

#pragma once
// On a bike part's model: while enabled, hides the renderers elsewhere on the
// same bike whose object names it lists (the pieces the part covers); shows
// them again when disabled or removed. The bike ends at the object carrying
// the part manager.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class MeshRendererData;
class Transform;
}  // namespace zup

namespace zup::game {

class CoverBlokSembunyi : public Behaviour {
public:
    /// Names of the renderer objects to hide.
    std::vector<std::string> nama;

    /// Searches the listed renderers, climbing from the parent to the bike's root.
    void Cari();
    /// Searches again when needed, then shows or hides every renderer found.
    void Atur(bool tampil);
    /// How many renderers the last search found.
    size_t JumlahDitemukan() const { return _r.size(); }

    void onEnable() override { Atur(false); }
    void lateUpdate() override { Atur(false); }
    void onDisable() override { Atur(true); }

    /// Lets part files carry the component: the node key "coverSembunyi" lists the names.
    static void DaftarKunci();

private:
    struct Ditemukan {
        Ref<Component> pemilik;
        MeshRendererData* data = nullptr;
    };
    std::vector<Ditemukan> _r;
    bool _sudahCari = false;
    Ref<Transform> _induk;
    int _coba = 0;
};

}  // namespace zup::game

#pragma once
// What the pose drawer needs of the paddock stand fit: a stand's settings
// record, its defaults, the stored copy, the live preview and the colour
// palette. The stand fit fills these; until it does, the defaults here keep
// the drawer working (settings stored under "PADDOCKSET_" + bike + "_" + stand).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

struct AturPaddockKait {
    /// One stand's settings.
    struct Isi {
        float geserX = 0, geserZ = 0, naik = 0, putarY = 0;
        float skala = 1, miring = 0;
        bool adaWarna = false;
        Color warna{1, 1, 1, 1};
        float rapat = 1;
        bool operator==(const Isi&) const = default;
    };

    std::function<Isi(const std::string& motorId, const std::string& stand, float miringBawaan)> bawaan;
    std::function<std::optional<Isi>(const std::string& motorId, const std::string& stand)> bacaTersimpan;
    std::function<void(const std::string& motorId, const std::string& stand, const Isi& isi)> simpan;
    std::function<void(Transform& bike, const std::string& stand, const Isi& isi, bool bawaan)> setPratinjau;
    std::function<void()> hapusPratinjau;
    std::function<std::string(const GameObject* stand)> namaPaddock;
    /// Entry 0 stands for the stand's own colour.
    std::function<std::vector<Color>()> palet;

    /// The hooks, filled with the defaults.
    static AturPaddockKait& shared();
    static void reset();

    /// @name Defaults
    ///@{
    static std::string kunci(const std::string& motorId, const std::string& stand);
    static std::string tulis(const Isi& isi);
    static std::optional<Isi> baca(const std::string& teks);
    static std::vector<Color> paletBawaan();
    ///@}
};

}  // namespace zup::game

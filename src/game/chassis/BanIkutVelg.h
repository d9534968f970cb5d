#pragma once
// A tyre reshaped to its rim: the bead moves radially to one radius and the
// tread to another, with everything between spread linearly. Deformed meshes
// are shared by every tyre with the same source mesh, part, component and
// quantised radii, and live while one of them shows them.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace zup {
class Mesh;
class MeshFilter;
}  // namespace zup

namespace zup::game {

struct ModPartData;

class BanIkutVelg : public Behaviour {
public:
    struct Entri {
        std::shared_ptr<Mesh> mesh;
        int pakai = 0;
    };
    /// Radii are held to 1/4000 of the tread radius.
    static constexpr float KUANTUM = 4000.0f;
    static constexpr size_t KAPASITAS_BUF = 12000;

    /// Reshapes the tyre's meshes to the radii (the part's local units); near its own radii
    /// the own meshes come back.
    void Terapkan(const ModPartData* d, float rDalam, float rLuar);
    /// Every component shows its own mesh again.
    void Pulihkan();
    float RDalamAktif() const { return _rDalamAktif; }
    float RLuarAktif() const { return _rLuarAktif; }
    const ModPartData* DataAktif() const { return _dataAktif; }
    /// Cache key a component shows; empty for its own mesh.
    const std::string& KunciKomponen(size_t i) const;
    size_t JumlahKomponen() const { return _mf.size(); }

    /// Destroys every cached mesh (an editing tool's reset).
    static void BersihkanCache();
    static const std::unordered_map<std::string, Entri>& Cache() { return cache(); }
    /// The one unreadable-mesh warning per run may be given again (tests).
    static void LupakanWarning() { _sudahWarning = false; }
    /// The shared vertex list, sized once (benchmarks check it never grows).
    static const std::vector<Vector3>& Buffer() { return buf(); }

    /// Bead to R_i, tread to R_o: a copy of the mesh named "<name>_pasVelg".
    static std::shared_ptr<Mesh> Bentuk(const Mesh& sumber, const Matrix4x4& m, const ModPartData& d, float rDalam,
                                        float rLuar);

    void onDestroy() override;
    /// Added at run time, never carried into copies.
    Component* cloneRaw() const override { return nullptr; }

private:
    static std::unordered_map<std::string, Entri>& cache();
    static std::vector<Vector3>& buf();
    static inline bool _sudahWarning = false;

    void ambilKomponen();
    void Lepas(size_t i);

    bool _diambil = false;
    std::vector<Ref<MeshFilter>> _mf;
    std::vector<std::shared_ptr<Mesh>> _asli;
    std::vector<std::string> _kunci;
    const ModPartData* _dataAktif = nullptr;
    std::int32_t _kuantumAktif = std::numeric_limits<std::int32_t>::min();
    float _rDalamAktif = 0, _rLuarAktif = 0;
};

}  // namespace zup::game

#pragma once
// Seat surface points: for a seat mesh, points spread evenly over its
// triangles and the outermost vertices seen from 256 directions, both in the
// mesh's own space. Read from precomputed lists ("BarangBonceng/Jok/" or
// "BarangBonceng/Tepi/" + the mesh key, {"titik": [[x, y, z], ...]}) or
// computed from a readable mesh, and cached for the run (none included).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "platform/math/Vector3.h"

namespace zup {
class Mesh;
}

namespace zup::game {

class TitikJokData {
public:
    using Titik = std::shared_ptr<const std::vector<Vector3>>;

    static constexpr const char* FOLDER = "BarangBonceng/Jok";
    static constexpr const char* FOLDER_TEPI = "BarangBonceng/Tepi";
    static constexpr int MAKS_TITIK = 1200;
    static constexpr int ARAH_TEPI = 256;

    /// The resource record's points.
    std::vector<Vector3> titik;

    /// Whether the type's name begins with "Jok", any case (the all-seats type included).
    static bool TipeJok(MotorPartType tipe);
    /// Name (non-alphanumerics as "_"), vertex count, bounds size × 1000 rounded half to even.
    static std::string KunciMesh(const Mesh* mesh);
    static Titik Ambil(const Mesh* mesh);
    static Titik AmbilTepi(const Mesh* mesh);
    /// Surface points of a readable mesh; none when it cannot be read or has no vertices.
    static std::optional<std::vector<Vector3>> Saring(const Mesh& mesh);
    static std::optional<std::vector<Vector3>> HitungTepi(const Mesh& mesh);
    /// A stored list: none unless it is {"titik": [...]} of three finite numbers each.
    static std::optional<TitikJokData> Baca(const std::string& teks);
    static std::string Tulis(const std::vector<Vector3>& titik);
    /// Forgets both caches (tests).
    static void Lupakan();
};

}  // namespace zup::game

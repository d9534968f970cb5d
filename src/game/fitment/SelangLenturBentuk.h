#pragma once
// The bendable layers of a flexible hose: for every vertex of an authored mesh,
// where along the default centre line it sits (u, 0 at the base, 1 at the head)
// and where in the cross-section frame there. A full layer owns its mesh; a
// partial layer is a subset of the vertices of a mesh several hoses share.
// Written by the content step; read from a hose's data file.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {
class JsonValue;
}

namespace zup::game {

struct SelangLenturBentuk {
    struct Lapis {
        std::string nama;
        std::vector<float> u;
        std::vector<Vector3> koord, normal;
        std::vector<Vector4> tangen;
        std::vector<Vector2> uv;
        std::vector<uint32_t> segitiga;
        std::vector<int> subAwal, subJumlah;
        /// @name Partial layers only
        ///@{
        std::vector<int> idx;
        std::vector<Vector3> dasarV, dasarN;
        std::vector<Vector4> dasarTg;
        ///@}

        int JumlahTitik() const { return static_cast<int>(u.size()); }
        bool Sebagian() const { return !idx.empty(); }
        /// Whether every array has the length its kind needs and every index is in range.
        bool Sah() const;
    };

    Lapis selang;
    std::vector<Lapis> sarung;

    /// The sleeve layer of that index; none beyond the list.
    const Lapis* LapisSarung(int i) const {
        return i >= 0 && i < static_cast<int>(sarung.size()) ? &sarung[static_cast<size_t>(i)] : nullptr;
    }

    /// Reads {"selang": layer, "sarung": [layer...]}; a layer is an object of the fields above
    /// (vectors as flat number arrays). None with the problem in error.
    static std::shared_ptr<SelangLenturBentuk> Baca(const JsonValue& v, std::string& error);
    static bool BacaLapis(const JsonValue& v, Lapis& out, std::string& error);
};

}  // namespace zup::game

#pragma once
// Floor data of one seat mesh on one bike, shipped under "JokPapas/Lantai/":
// per source vertex the lowest height (along the bike's up, in the seat mesh's
// space) shaping may lower it to, and the bike parts to hide under a reshaped
// seat ("*" + an object name, or a child path under the bike). Read once per
// asset name and cached, a missing one as none.
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/json/JsonRecord.h"

namespace zup::game {

class JokPapasLantai final : public Asset {
public:
    static constexpr const char* FOLDER = "JokPapas/Lantai";
    /// A stored height that stands for no floor.
    static constexpr float TIDAK_ADA = -1e30f;

    /// The stored form.
    struct Isi {
        std::string kunciMesh;
        std::string motorID;
        /// One height per source vertex, in the source's vertex order; TIDAK_ADA for none.
        std::vector<float> batas;
        std::vector<std::string> sembunyi;
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("kunciMesh", &Isi::kunciMesh), jsonField("motorID", &Isi::motorID),
                              jsonField("batas", &Isi::batas), jsonField("sembunyi", &Isi::sembunyi)};
        }
    };

    Isi isi;

    struct Data {
        /// Negative infinity where a vertex has no floor.
        std::vector<float> batas;
        std::vector<std::string> sembunyi;
    };

    /// Teaches Resources to read the floor assets (".json"); once.
    static void Pasang();
    /// mesh key + "__" + the bike id with every character but ASCII letters, digits, "-" and "_" as "_".
    static std::string NamaAset(std::string_view kunciMesh, std::string_view idMotor);
    /// The floor of a seat mesh on a bike; none when either is empty, there is no asset or its
    /// height count is not the source's vertex count.
    static std::shared_ptr<const Data> Ambil(std::string_view kunciMesh, std::string_view idMotor, int jumlahVerteks);
    /// Forgets the cache (tests).
    static void LupakanCache();
};

}  // namespace zup::game

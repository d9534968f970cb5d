/*
 * Finds the floor data for a seat mesh on a bike, checks it against the mesh's vertex count and
 * turns stored heights into the form callers use. Ambil builds the asset name, asks the cache and
 * only then Resources; what it finds, even nothing, stays cached until LupakanCache.
 */
#include "game/seat/JokPapasLantai.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

std::unordered_map<std::string, std::shared_ptr<const JokPapasLantai::Data>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const JokPapasLantai::Data>> c;
    return c;
}

}  // namespace

void JokPapasLantai::Pasang() {
    static bool sekali = false;
    if (sekali) return;
    sekali = true;
    Resources::registerLoader<JokPapasLantai>({".json"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        auto text = Files::readAll(file);
        auto a = std::make_shared<JokPapasLantai>();
        if (!text || !fromJson(*text, a->isi)) {
            Log::warning("[JOK-PAPAS] data lantai tidak terbaca: " + file);
            return nullptr;
        }
        return a;
    });
}

// Only the bike id is cleaned, the mesh key goes in as it is: "k" and "ab 1.2" give "k__ab_1_2".
std::string JokPapasLantai::NamaAset(std::string_view kunciMesh, std::string_view idMotor) {
    std::string id(idMotor);
    for (char& c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            c = '_';
    return std::string(kunciMesh) + "__" + id;
}

std::shared_ptr<const JokPapasLantai::Data> JokPapasLantai::Ambil(std::string_view kunciMesh, std::string_view idMotor,
                                                                  int jumlahVerteks) {
    if (kunciMesh.empty() || idMotor.empty()) return nullptr;
    const std::string nama = NamaAset(kunciMesh, idMotor);
    // A cached null is a hit as well, so a missing asset is not searched for again. The vertex
    // count is compared only when the entry is first made.
    if (auto it = cache().find(nama); it != cache().end()) return it->second;
    Pasang();
    std::shared_ptr<Data> hasil;
    const std::string jalur = std::string(FOLDER) + "/" + nama;
    if (auto aset = Resources::load<JokPapasLantai>(jalur);
        aset && aset->isi.batas.size() == static_cast<size_t>(std::max(jumlahVerteks, 0))) {
        hasil = std::make_shared<Data>();
        hasil->batas.reserve(aset->isi.batas.size());
        // The limit is half of TIDAK_ADA, so the marker is recognised without an exact float
        // comparison: -1e30 becomes negative infinity, -0.2 stays.
        for (float b : aset->isi.batas)
            hasil->batas.push_back(b <= -5e29f ? -std::numeric_limits<float>::infinity() : b);
        hasil->sembunyi = aset->isi.sembunyi;
    }
    cache()[nama] = hasil;
    return hasil;
}

void JokPapasLantai::LupakanCache() { cache().clear(); }

}  // namespace zup::game

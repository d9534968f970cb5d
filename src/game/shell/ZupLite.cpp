#include "game/shell/ZupLite.h"

#include <optional>

#include "platform/core/Resources.h"

namespace zup::game {
namespace {
std::optional<bool>& cache() {
    static std::optional<bool> c;
    return c;
}
}  // namespace

bool ZupLite::Aktif() {
    auto& c = cache();
    if (!c) c = Resources::load<TextAsset>(PENANDA) != nullptr;
    return *c;
}

std::string ZupLite::Link(std::string_view alamat) {
    return Aktif() ? LinkLite(alamat) : std::string(alamat);
}

std::string ZupLite::LinkLite(std::string_view alamat) {
    if (alamat.empty()) return {};
    // The file name is the last segment of the path, before any query or fragment.
    const size_t akhirJalur = alamat.find_first_of("?#");
    const std::string_view jalur = alamat.substr(0, akhirJalur);
    const std::string_view ekor = akhirJalur == std::string_view::npos ? std::string_view{} : alamat.substr(akhirJalur);
    size_t awalHost = 0;
    if (size_t skema = jalur.find("://"); skema != std::string_view::npos) {
        awalHost = skema + 3;
        if (jalur.find('/', awalHost) == std::string_view::npos) return std::string(alamat);  // host only, no file
    }
    const size_t garis = jalur.rfind('/');
    const size_t awalNama = (garis == std::string_view::npos || garis < awalHost) ? awalHost : garis + 1;
    const std::string_view folder = jalur.substr(0, awalNama);
    const std::string_view nama = jalur.substr(awalNama);
    if (nama.empty()) return std::string(alamat);
    if (folder.ends_with(FOLDER) && (folder.size() == 5 || folder[folder.size() - 6] == '/')) return std::string(alamat);
    return std::string(folder) + FOLDER + std::string(nama) + std::string(ekor);
}

void ZupLite::reset() { cache().reset(); }

}  // namespace zup::game

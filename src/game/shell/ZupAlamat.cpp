#include "game/shell/ZupAlamat.h"

#include <filesystem>
#include <map>

#include "game/shell/ZupLite.h"
#include "platform/core/Resources.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/http/HttpTypes.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {
std::map<std::string, std::string>& alamat() {
    static std::map<std::string, std::string> a;
    return a;
}
}  // namespace

bool ZupAlamat::Dipercaya(std::string_view url) { return httpsOrThisMachine(url); }

void ZupAlamat::Atur(const std::string& nama, const std::string& nilai) {
    if (nilai.empty()) {
        alamat().erase(nama);
    } else {
        alamat()[nama] = nilai;
    }
}

std::string ZupAlamat::Ambil(const std::string& nama) {
    auto it = alamat().find(nama);
    return it == alamat().end() ? std::string() : it->second;
}

std::string ZupAlamat::Berkas(std::string_view namaBerkas) {
    std::string folder = Ambil(BERKAS);
    if (folder.empty() || namaBerkas.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return ZupLite::Link(folder + std::string(namaBerkas));
}

bool ZupAlamat::MuatPengaturan() {
    auto asset = Resources::load<TextAsset>(SUMBER);
    bool ok = asset && MuatJson(asset->text());
    if (!asset) Log::warning("[Alamat] pengaturan alamat tidak ada; semua unduhan memakai cadangan");
    // A "ZupAlamat.json" in the player's data folder overrides the shipped addresses (test hosts, mirrors).
    if (auto file = AppFolders::shared().join(AppFolder::Data, FILE_DATA)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*file, ec)) {
            if (auto text = Files::readAll(*file)) ok = MuatJson(*text) || ok;
        }
    }
    return ok;
}

bool ZupAlamat::MuatJson(std::string_view json) {
    auto doc = JsonValue::parse(json);
    if (!doc || !doc->isObject()) {
        Log::warning("[Alamat] pengaturan alamat rusak");
        return false;
    }
    for (size_t i = 0; i < doc->size(); ++i) {
        auto nilai = doc->at(i).asString();
        if (!nilai) {
            Log::warning("[Alamat] alamat '" + std::string(doc->keyAt(i)) + "' bukan teks, dilewati");
            continue;
        }
        Atur(std::string(doc->keyAt(i)), std::string(*nilai));
    }
    return true;
}

void ZupAlamat::reset() { alamat().clear(); }

}  // namespace zup::game

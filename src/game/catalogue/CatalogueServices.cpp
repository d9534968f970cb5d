/*
 * Connects the catalogue to the shared preference store, the text loader in ZupPaket and the hooks
 * other systems may assign. A call whose hook is empty falls back to a fixed default.
 */
#include "game/catalogue/CatalogueServices.h"

#include "game/shell/ZupPaket.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

PreferenceStore& CatalogueServices::Prefs() { return PreferenceStore::shared(); }

void CatalogueServices::MintaSimpan() {
    if (mintaSimpan) {
        mintaSimpan();
        return;
    }
    ZupSimpanPrefs::Minta();
}

std::optional<std::string> CatalogueServices::MuatTeks(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto t = ZupPaket::Muat<TextAsset>(path);
    if (!t) return std::nullopt;
    return t->text();
}

void CatalogueServices::logPeringatan(const std::string& teks) { Log::warning(teks); }

std::vector<std::pair<std::string, std::string>> CatalogueServices::MuatSemuaTeks(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> out;
    // The path stays beside the text because MuatSemuaJson names it when a record fails to parse.
    for (const auto& t : ZupPaket::MuatSemua<TextAsset>(folder))
        if (t) out.emplace_back(t->path(), t->text());
    return out;
}

std::int64_t CatalogueServices::Harga(std::int64_t hargaLama) { return hargaRebase ? hargaRebase(hargaLama) : hargaLama; }

bool CatalogueServices::BayarKoin(std::int64_t harga) { return bayarKoin && bayarKoin(harga); }

// Afterwards Harga(500) gives 500 again, BayarKoin refuses every price and MintaSimpan goes back
// to ZupSimpanPrefs.
void CatalogueServices::Reset() {
    bayarKoin = nullptr;
    mintaSimpan = nullptr;
    hargaRebase = nullptr;
    salinanJarak = nullptr;
    modeMotorDiGarasi = nullptr;
}

}  // namespace zup::game

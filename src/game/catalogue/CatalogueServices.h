#pragma once
// The catalogue's calls into the services it does not own: the preference
// store and its coalesced saver, asset loading (packs first), and the price
// scale of the economy. Each is a replaceable function so the catalogue can
// be driven before those services exist and from tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zup {
class PreferenceStore;
}

namespace zup::game {

class MotorModManager;

struct CatalogueServices {
    /// The preference store the catalogue reads and writes.
    static PreferenceStore& Prefs();
    /// Asks for a coalesced save.
    static void MintaSimpan();
    /// The text resource at path (packs first, then built-in); none when missing.
    static std::optional<std::string> MuatTeks(const std::string& path);
    /// (resource path, text) of every text resource directly in the folder.
    static std::vector<std::pair<std::string, std::string>> MuatSemuaTeks(const std::string& folder);
    /// Every record of the folder read by `T::DariJson(text, error)`; a bad file is logged with the tag and skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> MuatSemuaJson(const std::string& folder, const std::string& tag);
    /// The coin price as shown after the economy's rebase; the price itself until one is set.
    static std::int64_t Harga(std::int64_t hargaLama);
    /// Pays a coin price through the money manager; false (nothing paid) when refused or
    /// while no economy is plugged in.
    static bool BayarKoin(std::int64_t harga);

    /// @name Replacements
    ///@{
    static inline std::function<void()> mintaSimpan;
    /// The warning log, kept out of this header.
    static void logPeringatan(const std::string& teks);
    static inline std::function<std::int64_t(std::int64_t)> hargaRebase;
    /// True for another player's copy of a bike in a room.
    static inline std::function<bool(const MotorModManager&)> salinanJarak;
    /// True while the garage shows bikes (not rider items) with a bike on show.
    static inline std::function<bool()> modeMotorDiGarasi;
    /// The money manager's spend (EconomyManager.TrySpendMoney).
    static inline std::function<bool(std::int64_t)> bayarKoin;
    ///@}
    static void Reset();
};

template <class T>
std::vector<std::shared_ptr<T>> CatalogueServices::MuatSemuaJson(const std::string& folder, const std::string& tag) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [jalur, isi] : MuatSemuaTeks(folder)) {
        std::string error;
        if (auto d = T::DariJson(isi, error)) out.push_back(std::move(d));
        else logPeringatan("[" + tag + "] " + jalur + ": " + error);
    }
    return out;
}

}  // namespace zup::game

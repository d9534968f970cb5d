#pragma once
// Clothing liveries on a rider model: a picture per top or bottom item, kept
// as "atasan_livery_<id>.png" / "bawahan_livery_<id>.png" in the data folder
// with the key "ATASAN_LIVERY_<id>" / "BAWAHAN_LIVERY_<id>" = "1", or received
// from the room as JPEG bytes, and put on the worn item's renderer.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace zup {
class MeshRendererData;
class PreferenceStore;
class Texture;
class Texture2D;
}  // namespace zup

namespace zup::game {

/// RGBA pixels, rows top to bottom, as a texture (rows turned bottom first); null when the
/// size does not match.
std::shared_ptr<Texture2D> TeksturDariPiksel(int lebar, int tinggi, const std::vector<uint8_t>& piksel);

class LiveryPakaianLoader : public Behaviour {
public:
    struct Jenis {
        const char* wadah;   ///< "Wadah_Atasan"
        const char* kunci;   ///< "ATASAN_LIVERY_"
        const char* berkas;  ///< "atasan_livery_"
        const char* tag;     ///< log tag
        const char* tagBersih;
    };

    /// The id of the worn item (the first active child of the container); none without one.
    std::optional<std::string> GetCurrentItemID() const;
    /// Decodes a received picture into the cache and shows it when the item is worn; when
    /// another item is worn, tries again every 0.5 s for 5 s.
    void ApplyTextureFromNetwork(const std::string& itemId, const std::string& jpeg);
    /// Drops an item's picture (empty: the worn one) and shows the item's own look again.
    void ResetTexture(const std::string& itemId);
    /// One frame later, the worn item's picture again (from its file on a local model).
    Routine ReapplyNextFrame();
    /// Puts a picture into the cache and on the item when worn (the livery panel's save).
    void Simpan(const std::string& itemId, std::shared_ptr<Texture2D> gambar);
    std::shared_ptr<Texture2D> Gambar(const std::string& itemId) const;

    /// The received-image guard's cache check; by default fewer than 24 pictures cached or
    /// the id already cached.
    static inline std::function<bool(const std::string& itemId, int jumlahCache, bool sudahAda)> izinCache;
    /// The same check told which loader asks ("ATASAN-LOADER", "BAWAHAN-LOADER"); used when set.
    static inline std::function<bool(std::string_view konteks, int jumlahCache, bool sudahAda)> izinCacheKonteks;
    /// Pictures held by every loader.
    static int JumlahCache();

    static constexpr int kBatasCache = 24;
    static constexpr int kCobaUlang = 10;
    static constexpr float kJedaCoba = 0.5f;

protected:
    explicit LiveryPakaianLoader(const Jenis& jenis) : jenis_(jenis) {}
    LiveryPakaianLoader(const LiveryPakaianLoader& o);
    ~LiveryPakaianLoader() override;

    static std::string kunciDari(const Jenis& j, const std::string& id) { return j.kunci + id; }
    static std::optional<std::filesystem::path> berkasDari(const Jenis& j, const std::string& id);
    static int bersihkan(const Jenis& j, const PreferenceStore& prefs, const std::filesystem::path& folder);

private:
    MeshRendererData* rendererTerpakai() const;
    void pasang(const std::string& itemId, const std::shared_ptr<Texture2D>& gambar);
    void lepas(const std::string& itemId);
    Routine cobaLagi(std::string itemId);

    Jenis jenis_;
    std::map<std::string, std::shared_ptr<Texture2D>> cache_;
    std::map<std::string, std::shared_ptr<Texture>> asli_;
};

class AtasanLiveryLoader : public LiveryPakaianLoader {
public:
    AtasanLiveryLoader() : LiveryPakaianLoader(kJenis) {}
    static constexpr Jenis kJenis{"Wadah_Atasan", "ATASAN_LIVERY_", "atasan_livery_", "[AtasanLivery]", "[ATASAN-CLEANUP]"};
    static std::string GetPrefKey(const std::string& itemId) { return kunciDari(kJenis, itemId); }
    /// The picture file of a bare item id; none for ids holding "/", "\\" or "..".
    static std::optional<std::filesystem::path> GetFilePath(const std::string& itemId) { return berkasDari(kJenis, itemId); }
    /// Deletes pictures without a key; nothing when the preferences failed to load. The count.
    static int CleanupOrphanFiles();
    static int CleanupOrphanFiles(const PreferenceStore& prefs, const std::filesystem::path& folder) {
        return bersihkan(kJenis, prefs, folder);
    }
};

class BawahanLiveryLoader : public LiveryPakaianLoader {
public:
    BawahanLiveryLoader() : LiveryPakaianLoader(kJenis) {}
    static constexpr Jenis kJenis{"Wadah_Bawahan", "BAWAHAN_LIVERY_", "bawahan_livery_", "[BawahanLivery]", "[BAWAHAN-CLEANUP]"};
    static std::string GetPrefKey(const std::string& itemId) { return kunciDari(kJenis, itemId); }
    static std::optional<std::filesystem::path> GetFilePath(const std::string& itemId) { return berkasDari(kJenis, itemId); }
    static int CleanupOrphanFiles();
    static int CleanupOrphanFiles(const PreferenceStore& prefs, const std::filesystem::path& folder) {
        return bersihkan(kJenis, prefs, folder);
    }
    void ReapplyOnPartChange() { startRoutine(ReapplyNextFrame()); }
};

}  // namespace zup::game

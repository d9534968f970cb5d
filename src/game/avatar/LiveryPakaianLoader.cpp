/*
 * Keeps a picture per clothing item for one rider model and puts it on the item being worn.
 * Pictures come from the room, from the livery panel or from a file in the data folder, and all
 * end in the same cache before they reach the material. The item's own texture is remembered at
 * the first change so that a reset can bring it back. A count shared by all loaders, tops and
 * bottoms alike, is the basis of the default limit. The clean-up works on files and preference
 * keys alone.
 */
#include "game/avatar/LiveryPakaianLoader.h"

#include <algorithm>

#include "game/avatar/AvatarCustomizer.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {
namespace {

// Must equal the sum of all cache sizes, so any code that adds or erases a cache entry has to
// change it too. Replacing a picture under a cached id leaves it as it is.
int& jumlahTotal() {
    static int n = 0;
    return n;
}

std::shared_ptr<Texture2D> teksturDari(std::string_view bytes) {
    auto image = ImageCodec::decode(bytes);
    if (!image || !image->valid()) return nullptr;
    return TeksturDariPiksel(image->width, image->height, image->pixels);
}

}  // namespace

std::shared_ptr<Texture2D> TeksturDariPiksel(int lebar, int tinggi, const std::vector<uint8_t>& sumber) {
    // The product is taken in size_t, so large dimensions do not overflow int before the
    // comparison.
    if (lebar <= 0 || tinggi <= 0 || sumber.size() != size_t(lebar) * size_t(tinggi) * 4) return nullptr;
    const size_t baris = size_t(lebar) * 4;
    std::vector<uint8_t> piksel(sumber.size());
    for (int y = 0; y < tinggi; ++y)
        std::copy_n(sumber.data() + size_t(tinggi - 1 - y) * baris, baris, piksel.data() + size_t(y) * baris);
    auto t = std::make_shared<Texture2D>(lebar, tinggi);
    if (!t->loadRawTextureData(piksel)) return nullptr;
    t->apply();
    return t;
}

// A copy takes the clothing kind but starts with empty maps. Copied cache entries would never have
// been counted, yet the destructor would subtract them.
LiveryPakaianLoader::LiveryPakaianLoader(const LiveryPakaianLoader& o) : Behaviour(o), jenis_(o.jenis_) {}

LiveryPakaianLoader::~LiveryPakaianLoader() { jumlahTotal() -= int(cache_.size()); }

int LiveryPakaianLoader::JumlahCache() { return jumlahTotal(); }

std::optional<std::string> LiveryPakaianLoader::GetCurrentItemID() const {
    Transform* w = transform().findDeep(jenis_.wadah);
    if (!w) return std::nullopt;
    for (size_t i = 0; i < w->childCount(); ++i)
        if (w->getChild(i)->gameObject().activeSelf()) return w->getChild(i)->gameObject().name();
    return std::nullopt;
}

// Picks the same child as GetCurrentItemID, the first active one, so the id and the renderer
// belong together. A skinned renderer is preferred to a plain one, and the search ends at that
// child even if it has neither.
MeshRendererData* LiveryPakaianLoader::rendererTerpakai() const {
    Transform* w = transform().findDeep(jenis_.wadah);
    if (!w) return nullptr;
    for (size_t i = 0; i < w->childCount(); ++i) {
        GameObject& c = w->getChild(i)->gameObject();
        if (!c.activeSelf()) continue;
        if (auto* s = c.getComponentInChildren<SkinnedMeshRenderer>(true)) return s;
        if (auto* m = c.getComponentInChildren<MeshRenderer>(true)) return m;
        return nullptr;
    }
    return nullptr;
}

void LiveryPakaianLoader::pasang(const std::string& itemId, const std::shared_ptr<Texture2D>& gambar) {
    MeshRendererData* r = rendererTerpakai();
    auto m = r ? r->material(0) : nullptr;
    if (!m) return;
    // Stored only the first time: at a second picture the material already shows the first, which
    // would otherwise be taken for the item's own look.
    if (!asli_.count(itemId)) asli_[itemId] = m->mainTexture();
    m->setMainTexture(gambar);
}

void LiveryPakaianLoader::lepas(const std::string& itemId) {
    if (cache_.erase(itemId)) --jumlahTotal();
}

std::shared_ptr<Texture2D> LiveryPakaianLoader::Gambar(const std::string& itemId) const {
    auto it = cache_.find(itemId);
    return it == cache_.end() ? nullptr : it->second;
}

void LiveryPakaianLoader::Simpan(const std::string& itemId, std::shared_ptr<Texture2D> gambar) {
    if (itemId.empty() || !gambar) return;
    if (!cache_.count(itemId)) ++jumlahTotal();
    cache_[itemId] = gambar;
    // With nothing worn the id is empty and equals no string, so the picture just waits in the
    // cache.
    if (GetCurrentItemID() == itemId) pasang(itemId, gambar);
}

void LiveryPakaianLoader::ApplyTextureFromNetwork(const std::string& itemId, const std::string& jpeg) {
    if (itemId.empty()) return;
    const bool sudahAda = cache_.count(itemId) > 0;
    const bool atasan = std::string_view(jenis_.kunci).starts_with("ATASAN");
    // Asked before decoding, so a refused picture costs no decoding. The check with a context goes
    // first, then the plain one, then the default: with 24 pictures held, a new id is refused
    // while a cached one may still be replaced.
    const bool boleh = izinCacheKonteks ? izinCacheKonteks(atasan ? "ATASAN-LOADER" : "BAWAHAN-LOADER", JumlahCache(), sudahAda)
                       : izinCache      ? izinCache(itemId, JumlahCache(), sudahAda)
                                        : (JumlahCache() < kBatasCache || sudahAda);
    if (!boleh) {
        Log::warning(std::string(jenis_.tag) + " cache penuh, gambar " + itemId + " dilewati");
        return;
    }
    auto gambar = teksturDari(jpeg);
    if (!gambar) {
        Log::warning(std::string(jenis_.tag) + " gambar " + itemId + " tidak terbaca");
        return;
    }
    Simpan(itemId, gambar);
    if (GetCurrentItemID() != itemId) startRoutine(cobaLagi(itemId));
}

Routine LiveryPakaianLoader::cobaLagi(std::string itemId) {
    for (int i = 0; i < kCobaUlang; ++i) {
        co_await waitSeconds(kJedaCoba);
        // Fetched anew on each try, so a picture replaced meanwhile shows in its newest form and
        // one dropped by ResetTexture ends the wait. After 10 tries the picture still stays
        // cached.
        auto gambar = Gambar(itemId);
        if (!gambar) co_return;
        if (GetCurrentItemID() == itemId) {
            pasang(itemId, gambar);
            co_return;
        }
    }
    Log::warning(std::string(jenis_.tag) + " " + itemId + " tidak terpakai, batas waktu");
}

void LiveryPakaianLoader::ResetTexture(const std::string& itemId) {
    const std::string id = itemId.empty() ? GetCurrentItemID().value_or("") : itemId;
    if (id.empty()) return;
    lepas(id);
    // The cache entry is gone by now whatever is worn; the material is touched only if it belongs
    // to this item.
    if (GetCurrentItemID() != id) return;
    MeshRendererData* r = rendererTerpakai();
    auto m = r ? r->material(0) : nullptr;
    if (!m) return;
    auto it = asli_.find(id);
    m->setMainTexture(it == asli_.end() ? nullptr : it->second);
    m->setColor(Color::white());
}

Routine LiveryPakaianLoader::ReapplyNextFrame() {
    co_await nextFrame();
    const auto id = GetCurrentItemID();
    if (!id) co_return;
    auto gambar = Gambar(*id);
    const AvatarCustomizer* avatar = getComponent<AvatarCustomizer>();
    // Files hold the local player's own pictures, so a model marked rpcDiterima uses its cache
    // alone.
    const bool lokal = !avatar || !avatar->rpcDiterima;
    if (!gambar && lokal && PreferenceStore::shared().hasKey(kunciDari(jenis_, *id))) {
        if (auto path = berkasDari(jenis_, *id))
            if (auto bytes = Files::readAll(*path)) gambar = teksturDari(*bytes);
        if (gambar) {
            // Reached only when the cache had no picture for this id, so the entry is new and the
            // count rises by one.
            ++jumlahTotal();
            cache_[*id] = gambar;
        }
    }
    if (gambar) pasang(*id, gambar);
}

std::optional<std::filesystem::path> LiveryPakaianLoader::berkasDari(const Jenis& j, const std::string& id) {
    if (id.empty() || id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
        id.find("..") != std::string::npos)
        return std::nullopt;
    return AppFolders::shared().join(AppFolder::Data, j.berkas + id + ".png");
}

int LiveryPakaianLoader::bersihkan(const Jenis& j, const PreferenceStore& prefs, const std::filesystem::path& folder) {
    // With the preferences unread, every key would seem missing and every picture would be deleted
    // as an orphan.
    if (prefs.loadFailed()) {
        Log::warning(std::string(j.tagBersih) + " preferensi gagal dimuat, berkas livery tidak dihapus");
        return 0;
    }
    if (!Files::exists(folder)) return 0;
    const std::string awalan = j.berkas;
    int dihapus = 0;
    for (const auto& path : Files::listFiles(folder, awalan + "*.png")) {
        const std::string nama = path.filename().string();
        // Cuts the prefix and the 4 characters of ".png": "atasan_livery_A1.png" has 20
        // characters, less 14 and 4 leaves "A1". The file pattern guarantees both parts, so the
        // length cannot go below zero. A file with an empty id is removed too.
        const std::string id = nama.substr(awalan.size(), nama.size() - awalan.size() - 4);
        if (!id.empty() && prefs.hasKey(kunciDari(j, id))) continue;
        if (Files::remove(path)) ++dihapus;
    }
    if (dihapus > 0)
        Log::info(std::string(j.tagBersih) + " Hapus " + std::to_string(dihapus) + " orphan livery file(s)");
    return dihapus;
}

int AtasanLiveryLoader::CleanupOrphanFiles() {
    return bersihkan(kJenis, PreferenceStore::shared(), AppFolders::shared().folderPath(AppFolder::Data));
}

int BawahanLiveryLoader::CleanupOrphanFiles() {
    return bersihkan(kJenis, PreferenceStore::shared(), AppFolders::shared().folderPath(AppFolder::Data));
}

}  // namespace zup::game

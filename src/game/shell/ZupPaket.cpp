/*
 * Keeps a process-wide list of opened pack folders, each with an index from resource path to files
 * and a cache of loaded assets. Siapkan downloads the packs and hands their folders to BukaFolder;
 * later loads walk the packs in the order urutan gives and read a file with the loader taught for
 * the type, or with the Resources reader when none was taught. The single-asset lookups stop at
 * the first pack that delivers. Packs, caches and loaders sit in one shared state without locking,
 * so calls must not overlap across threads.
 */
#include "game/shell/ZupPaket.h"

#include <map>

#include "game/shell/ShellClock.h"
#include "game/shell/ZupAlamat.h"
#include "platform/assetpack/AssetPacks.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

// Extensions include the dot and must be lower case, because cocokEkstensi lowers only the file's
// side.
struct Pemuat {
    std::vector<std::string> ekstensi;
    AssetLoader muat;
};

// BukaFolder keeps nama unique among open packs. The index has to stay an ordered map, since the
// folder lookups scan it by prefix. Cache keys are the file path for taught types and "file|type
// name" for the others.
struct Paket {
    std::string nama;
    std::filesystem::path folder;
    std::map<std::string, std::vector<std::filesystem::path>> indeks;  // resource path -> files
    std::map<std::string, std::shared_ptr<Asset>> cache;                // file -> asset
};

struct State {
    std::vector<Paket> paket;
    std::map<std::type_index, Pemuat> pemuat;
    bool pemuatDasar = false;
};

State& st() {
    static State s;
    // The text loader is registered on first use, and again after reset() clears the flag.
    if (!s.pemuatDasar) {
        s.pemuatDasar = true;
        s.pemuat[typeid(TextAsset)] = Pemuat{{".txt", ".json", ".bytes", ".csv", ".xml"},
                                             [](const std::string& file) -> std::shared_ptr<Asset> {
                                                 auto data = Files::readAll(file);
                                                 if (!data) return nullptr;
                                                 return std::make_shared<TextAsset>(std::move(*data));
                                             }};
    }
    return s;
}

// The second bundle first, then the part pack, then any other in opening order.
std::vector<Paket*> urutan() {
    State& s = st();
    const std::string kedua = ZupPaket::NamaPaketKedua();
    // The pointers go into s.paket, so they hold only until a pack is opened or closed; use the
    // list at once and don't store it. With packs opened as "zuppart", "x", "b" and "b" named as
    // the second bundle, the order is b, zuppart, x.
    std::vector<Paket*> out;
    auto tambah = [&](const std::string& nama) {
        for (auto& p : s.paket)
            if (p.nama == nama) out.push_back(&p);
    };
    if (!kedua.empty()) tambah(kedua);
    // Without this test a second bundle that is itself named "zuppart" would be listed twice.
    if (kedua != ZupPaket::PAKET_PART) tambah(ZupPaket::PAKET_PART);
    for (auto& p : s.paket)
        if (p.nama != kedua && p.nama != ZupPaket::PAKET_PART) out.push_back(&p);
    return out;
}

// Null when no pack of that name is open; the pointer has the same short life as those from
// urutan.
Paket* cari(const std::string& nama) {
    for (auto& p : st().paket)
        if (p.nama == nama) return &p;
    return nullptr;
}

const std::vector<std::filesystem::path>* fileDi(Paket& p, const std::string& path) {
    auto it = p.indeks.find(path);
    return it == p.indeks.end() ? nullptr : &it->second;
}

bool cocokEkstensi(const Pemuat& pm, const std::filesystem::path& file) {
    const std::string ext = StringUtil::toLowerInvariant(file.extension().string());
    for (const auto& e : pm.ekstensi)
        if (e == ext) return true;
    return false;
}

std::shared_ptr<Asset> muatFile(Paket& p, const std::filesystem::path& file, const Pemuat& pm) {
    const std::string key = file.string();
    if (auto it = p.cache.find(key); it != p.cache.end()) return it->second;
    auto aset = pm.muat(key);
    // Only successes are cached, so a file that failed to load is tried again at the next request.
    if (aset) p.cache[key] = aset;
    return aset;
}

// The first file of the path the type's loader reads.
std::shared_ptr<Asset> muatDari(Paket& p, const std::string& path, std::type_index type) {
    const auto* files = fileDi(p, path);
    if (!files) return nullptr;
    auto it = st().pemuat.find(type);
    if (it == st().pemuat.end()) {
        // Not taught to the packs: read it as Resources reads that type (pictures, materials).
        for (const auto& f : *files) {
            // The type name is part of the key because one file may be read as several types, each
            // giving a different asset.
            const std::string key = f.string() + "|" + type.name();
            if (auto c = p.cache.find(key); c != p.cache.end()) return c->second;
            if (auto a = Resources::readFileAs(f.string(), type)) return p.cache[key] = a;
        }
        return nullptr;
    }
    // Files come in sorted order, so for "a.json" and "a.txt" a TextAsset is read from "a.json";
    // "a.txt" is tried only if that read fails.
    for (const auto& f : *files) {
        if (!cocokEkstensi(it->second, f)) continue;
        if (auto a = muatFile(p, f, it->second)) return a;
    }
    return nullptr;
}

}  // namespace

bool ZupPaket::BukaFolder(const std::string& nama, const std::filesystem::path& folder) {
    std::error_code ec;
    // A bad folder returns before Tutup, so a pack already open under this name stays usable.
    if (nama.empty() || !std::filesystem::is_directory(folder, ec)) {
        Log::warning("[Paket] bukan folder paket: " + folder.string());
        return false;
    }
    Paket p{nama, folder, {}, {}};
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // An error on one entry skips just that entry, because increment resets ec. An error of
        // the walk itself ends the loop and keeps what was indexed so far.
        if (!it->is_regular_file(ec)) continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), folder, ec);
        if (ec) continue;
        // "MotorPrefabs/Beat.json" becomes "MotorPrefabs/Beat", and only the last extension is
        // cut: "a.b.txt" becomes "a.b". generic_string gives forward slashes on every platform, as
        // resource paths need.
        std::string key = rel.replace_extension().generic_string();
        p.indeks[key].push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the choice among files of one path the
    // same on every run.
    for (auto& [key, files] : p.indeks) std::sort(files.begin(), files.end());
    // Opening a name again replaces the old pack, together with its cache.
    Tutup(nama);
    Log::info("[Paket] " + nama + " dibuka: " + std::to_string(p.indeks.size()) + " aset");
    st().paket.push_back(std::move(p));
    return true;
}

// Drops the pack's index and cache; assets that callers still hold live on through their shared
// pointers. An unknown name changes nothing.
void ZupPaket::Tutup(const std::string& nama) {
    std::erase_if(st().paket, [&](const Paket& p) { return p.nama == nama; });
}

bool ZupPaket::Terbuka(const std::string& nama) { return cari(nama) != nullptr; }

std::string ZupPaket::NamaPaketKedua() {
    // Read straight from Resources, not through Muat, which would ask urutan for the order and so
    // come back here without end.
    auto info = Resources::load<TextAsset>(INFO);
    if (!info) return {};
    return std::string(StringUtil::trim(info->text()));
}

bool ZupPaket::AdaDiPaket(const std::string& path) {
    for (Paket* p : urutan())
        if (fileDi(*p, path)) return true;
    return false;
}

void ZupPaket::daftarPemuat(std::type_index type, std::vector<std::string> ekstensi, AssetLoader pemuat) {
    for (auto& e : ekstensi) e = StringUtil::toLowerInvariant(e);
    st().pemuat[type] = Pemuat{std::move(ekstensi), std::move(pemuat)};
    // Cached assets may come from the former loader or the Resources reader, so each pack must
    // read them again.
    for (auto& p : st().paket) p.cache.clear();
}

std::shared_ptr<Asset> ZupPaket::muatDariPaket(const std::string& path, std::type_index type) {
    if (path.empty()) return nullptr;
    for (Paket* p : urutan())
        if (auto a = muatDari(*p, path, type)) return a;
    return nullptr;
}

// A pack hit is loaded right here, before the call returns, so its request is already done; only
// the Resources branch really runs in the background. A pack that indexes the path but cannot
// deliver the type is passed over for the next one.
std::shared_ptr<ZupPaketMuat> ZupPaket::muatAsync(const std::string& path, std::type_index type,
                                                  const std::function<std::shared_ptr<ResourceRequest>()>& resources) {
    auto req = std::make_shared<ZupPaketMuat>();
    for (Paket* p : urutan()) {
        const auto* files = fileDi(*p, path);
        if (!files) continue;
        // Null here means an ambiguous path, not a missing asset.
        if (files->size() > 1) return nullptr;
        if (auto a = muatDari(*p, path, type)) {
            req->asal_ = ZupPaketMuat::Asal::Paket;
            req->aset_ = a;
            return req;
        }
    }
    req->asal_ = ZupPaketMuat::Asal::Resources;
    req->resources_ = resources();
    return req;
}

// Looks in the part pack alone, without falling back to other packs or Resources. The new request
// keeps its default origin, Paket, so isDone is true at once.
std::shared_ptr<ZupPaketMuat> ZupPaket::MuatPeganganAsync(const std::string& path) {
    Paket* p = cari(PAKET_PART);
    if (!p || path.empty()) return nullptr;
    auto a = muatDari(*p, path, typeid(ZupTemplatePart));
    if (!a) return nullptr;
    auto req = std::make_shared<ZupPaketMuat>();
    req->aset_ = a;
    return req;
}

std::shared_ptr<Asset> ZupPaket::HasilAsync(const std::shared_ptr<ZupPaketMuat>& r) {
    if (!r || !r->isDone()) return nullptr;
    if (r->asal_ == ZupPaketMuat::Asal::Paket) return r->aset_;
    return r->resources_ ? r->resources_->asset() : nullptr;
}

bool ZupPaket::adaFolderDiPaket(const std::string& folder) {
    const std::string awal = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (Paket* p : urutan()) {
        // In the sorted index the first key not below the prefix starts with it if any key does.
        // The closing slash keeps "Motor" from matching "Motor2/x". Files in subfolders count too.
        auto it = p->indeks.lower_bound(awal);
        if (it != p->indeks.end() && it->first.starts_with(awal)) return true;
    }
    return false;
}

std::vector<std::shared_ptr<Asset>> ZupPaket::muatSemuaDariPaket(const std::string& folder, std::type_index type) {
    const std::string awal = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::shared_ptr<Asset>> out;
    std::vector<std::string> dilihat;
    for (Paket* p : urutan()) {
        for (auto it = p->indeks.lower_bound(awal); it != p->indeks.end() && it->first.starts_with(awal); ++it) {
            const std::string_view sisa = std::string_view(it->first).substr(awal.size());
            // For "Motor/", the key "Motor/Beat" leaves "Beat" and is taken, while
            // "Motor/Part/Ban" leaves "Part/Ban" and is skipped.
            if (sisa.find('/') != std::string_view::npos) continue;  // only the folder itself
            if (std::find(dilihat.begin(), dilihat.end(), it->first) != dilihat.end()) continue;
            if (auto a = muatDari(*p, it->first, type)) {
                out.push_back(a);
                // Noted only after a successful load, so a path an earlier pack could not read as
                // this type may still come from a later one.
                dilihat.push_back(it->first);
            }
        }
    }
    return out;
}

// Handles the packs one after another as a coroutine that yields every frame while a delivery
// runs. A pack that fails is logged and does not stop the next one.
Routine ZupPaket::Siapkan(std::function<void(float, const std::string&)> kemajuan) {
    auto lapor = [&](float f, const std::string& teks) {
        if (kemajuan) kemajuan(f, teks);
    };
    AssetPacks& packs = AssetPacks::shared();
    // A "paket" address, when there is one, overrides the source already in the settings.
    if (const std::string sumber = ZupAlamat::Ambil("paket"); !sumber.empty()) packs.settings().source = sumber;
    if (packs.settings().source.empty()) {
        Log::warning("[Paket] sumber paket belum diatur, pakai aset bawaan");
        co_return;
    }
    std::vector<std::string> nama{PAKET_PART};
    if (const std::string kedua = NamaPaketKedua(); !kedua.empty() && kedua != PAKET_PART) nama.push_back(kedua);
    for (const std::string& n : nama) {
        // A pack that is already complete skips the request and the wait and is only opened.
        if (packs.state(n).status != PackStatus::Completed) {
            packs.request(n);
            bool ditanya = false;
            // Shared with the consent callback, which may answer after this loop or the whole
            // routine has ended.
            auto ditolak = std::make_shared<bool>(false);
            double terakhirMaju = ShellClock::realSeconds();
            std::uint64_t byteLalu = 0;
            while (true) {
                const PackState s = packs.state(n);
                if (s.status == PackStatus::Completed || s.status == PackStatus::Failed ||
                    s.status == PackStatus::Canceled || s.status == PackStatus::NotInstalled || *ditolak)
                    break;
                if (s.status == PackStatus::WaitingForConsent && !ditanya) {
                    ditanya = true;
                    packs.askMobileDataConsent([ditolak](bool ok) { *ditolak = !ok; });
                }
                // Any change in the byte count restarts the 60-second limit, so a slow download
                // that still moves is not given up.
                if (s.downloadedBytes != byteLalu) {
                    byteLalu = s.downloadedBytes;
                    terakhirMaju = ShellClock::realSeconds();
                }
                // A delivery that stops moving for a long time is given up; the game goes on with built-in assets.
                if (ShellClock::realSeconds() - terakhirMaju > 60.0) {
                    Log::warning("[Paket] " + n + " berhenti mengunduh, dilewati");
                    break;
                }
                lapor(s.progress(), "Mengunduh aset " + n + " " + std::to_string(int(s.progress() * 100.0f)) + "%");
                co_await nextFrame();
            }
            if (*ditolak) Log::warning("[Paket] unduhan lewat data seluler ditolak: " + n);
        }
        const PackState akhir = packs.state(n);
        // Opening depends on whether the service has a location for the pack, not on how the wait
        // above ended.
        if (auto lokasi = packs.location(n)) {
            BukaFolder(n, *lokasi);
        } else {
            Log::warning("[Paket] " + n + " tidak siap (" + akhir.error + "), pakai aset bawaan");
        }
    }
    lapor(1.0f, "Aset siap");
}

// Clearing pemuatDasar makes the next st() call register the text loader again, so text stays
// readable after a reset.
void ZupPaket::reset() {
    State& s = st();
    s.paket.clear();
    s.pemuat.clear();
    s.pemuatDasar = false;
}

}  // namespace zup::game

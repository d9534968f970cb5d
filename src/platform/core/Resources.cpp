/*
 * Finds assets and templates by path and keeps what it has loaded in one shared state. A typed
 * load asks the assets added in code first, then the cache, then the content folder through the
 * loader for the type. Templates take another path: a registered builder fills a stored root on
 * first load, and that root is handed out until it is destroyed or replaced. Async requests wait
 * in a queue that processPending must drain, and they end in the same synchronous loads.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

namespace fs = std::filesystem;

// "content" beside the working folder, else the project's own (tests and
// runs from another folder find the game's content too).
std::string defaultContentRoot() {
    // With an error code, a missing or unreadable folder gives false instead of throwing.
    std::error_code ec;
    if (fs::is_directory("content", ec)) return "content";
    return ZUP_CONTENT_DIR;
}

struct LoaderEntry {
    std::vector<std::string> extensions;
    AssetLoader loader;
};

struct PendingRequest {
    std::string path;
    std::type_index type;
    std::shared_ptr<ResourceRequest> request;
    int frames = 0;
};

// The cache is keyed by path and type, while added assets are keyed by path alone, so one added
// asset answers for its path whatever type is asked.
struct ResourceState {
    std::string root = defaultContentRoot();
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
    std::map<std::string, std::shared_ptr<Asset>> added;
    std::map<std::string, std::function<void(GameObject&)>> templateBuilders;
    std::map<std::string, Ref<GameObject>> templates;
    std::vector<PendingRequest> pending;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

// Resource paths come from game data: keep them inside the content folder.
bool safeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    // Whole components are compared, so "a/../b" is refused but "a..b" passes.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

void ensureDefaultLoaders() {
    ResourceState& s = state();
    // A TextAsset loader registered earlier is kept, as this fills the entry only when there is
    // none.
    if (s.loaders.contains(typeid(TextAsset))) return;
    // Extensions are tried in this order. The empty one comes last and lets a path carry its own
    // extension: "info.json" is tried as "info.json.txt" and so on, then as itself.
    s.loaders[typeid(TextAsset)] = {{".txt", ".json", ".bytes", ".csv", ".xml", ""},
                                    [](const std::string& file) -> std::shared_ptr<Asset> {
                                        auto data = Files::readAll(file);
                                        if (!data) return nullptr;
                                        return std::make_shared<TextAsset>(std::move(*data));
                                    }};
}

std::shared_ptr<Asset> readFromDisk(const std::string& path, std::type_index type) {
    ResourceState& s = state();
    ensureDefaultLoaders();
    if (!safeRelative(path)) return nullptr;
    auto it = s.loaders.find(type);
    if (it == s.loaders.end()) {
        // A base type (Asset): try every loader.
        // Several types may read the same extension: the first that yields an asset wins.
        for (auto& [t, entry] : s.loaders) {
            // Loaders are visited in type_index order, not the order of registration, so don't
            // rely on which one comes first.
            for (const auto& ext : entry.extensions) {
                const fs::path file = fs::path(s.root) / (path + ext);
                std::error_code ec;
                if (!fs::is_regular_file(file, ec)) continue;
                if (auto asset = entry.loader(file.string())) return asset;
            }
        }
        return nullptr;
    }
    for (const auto& ext : it->second.extensions) {
        const fs::path file = fs::path(s.root) / (path + ext);
        std::error_code ec;
        // For a known type the first existing file decides: if its loader yields nothing, the
        // remaining extensions are not tried.
        if (fs::is_regular_file(file, ec)) return it->second.loader(file.string());
    }
    return nullptr;
}

}  // namespace

void Resources::setContentRoot(const std::string& folder) { state().root = folder; }
const std::string& Resources::contentRoot() { return state().root; }

void Resources::registerLoaderFor(std::type_index type, std::vector<std::string> extensions, AssetLoader loader) {
    // Registering a type again replaces both its extensions and its loader; assets already cached
    // stay as they are.
    state().loaders[type] = {std::move(extensions), std::move(loader)};
}

// The result is not cached and gets no path or name here, so each call runs the loader again.
std::shared_ptr<Asset> Resources::readFileAs(const std::string& file, std::type_index type) {
    ResourceState& s = state();
    ensureDefaultLoaders();
    auto it = s.loaders.find(type);
    if (it == s.loaders.end()) return nullptr;
    std::string ext = fs::path(file).extension().string();
    // Only the file's extension is lowered, so "A.PNG" matches a loader taught ".png", but one
    // taught ".PNG" would never match. The unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& known : it->second.extensions) {
        if (!known.empty() && known == ext) return it->second.loader(file);
    }
    return nullptr;
}

void Resources::add(const std::string& path, std::shared_ptr<Asset> asset) {
    if (asset) asset->path_ = path;
    // A null asset still takes the entry, and loadTyped then returns null for that path without
    // looking on disk.
    state().added[path] = std::move(asset);
}

std::shared_ptr<Asset> Resources::loadTyped(const std::string& path, std::type_index type) {
    ResourceState& s = state();
    // The type is not checked here; load casts the result, so an added asset of another type comes
    // out as null.
    if (auto it = s.added.find(path); it != s.added.end()) return it->second;
    const auto key = std::make_pair(path, type);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::shared_ptr<Asset> asset = readFromDisk(path, type);
    // Misses are not cached, so a file that appears later is found by the next load.
    if (!asset) return nullptr;
    asset->path_ = path;
    // The name is the last part of the path: "HudZup/FontZup" is named "FontZup".
    asset->setName(fs::path(path).filename().string());
    s.cache[key] = asset;
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::loadAsyncTyped(const std::string& path, std::type_index type) {
    auto request = std::make_shared<ResourceRequest>();
    state().pending.push_back({path, type, request, 0});
    return request;
}

std::vector<std::shared_ptr<Asset>> Resources::loadAllTyped(const std::string& folder, std::type_index type) {
    std::vector<std::shared_ptr<Asset>> out;
    ResourceState& s = state();
    if (!folder.empty() && !safeRelative(folder)) return out;
    std::error_code ec;
    const fs::path dir = fs::path(s.root) / folder;
    std::vector<std::string> names;
    // When the folder can't be opened, the error code form gives an empty range, and only added
    // assets can follow.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        // Loads take paths without an extension, so "a.json" and "a.txt" both become "a" and are
        // loaded once.
        names.push_back(entry.path().stem().string());
    }
    // unique drops only neighbouring duplicates, so the names must be sorted first; this also
    // fixes the order of the results.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const auto& name : names) {
        const std::string path = folder.empty() ? name : folder + "/" + name;
        if (auto a = loadTyped(path, type)) out.push_back(a);
    }
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (auto& [path, asset] : s.added) {
        // Only direct children count: for "HudZup", the path "HudZup/FontZup" is taken and
        // "HudZup/a/b" is not. Other types get in too, and loadAll drops them by its cast.
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos && asset)
            out.push_back(asset);
    }
    return out;
}

void Resources::registerTemplate(const std::string& path, std::function<void(GameObject& root)> builder) {
    ResourceState& s = state();
    s.templateBuilders[path] = std::move(builder);
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        // The old root came from the previous builder, so it is destroyed and the next load builds
        // a new one.
        if (GameObject* old = it->second.get()) World::destroyImmediate(old);
        s.templates.erase(it);
    }
}

bool Resources::hasTemplate(const std::string& path) { return state().templateBuilders.contains(path); }

GameObject* Resources::loadTemplate(const std::string& path) {
    ResourceState& s = state();
    // A root destroyed elsewhere reads as none through its Ref, and the template is then built
    // again.
    if (auto it = s.templates.find(path); it != s.templates.end() && it->second) return it->second.get();
    auto builder = s.templateBuilders.find(path);
    if (builder == s.templateBuilders.end()) return nullptr;
    const std::string name = fs::path(path).filename().string();
    GameObject* root = World::createObject(name, nullptr, Scene::kTemplateStorage);
    // The root is stored only after the builder returns, so a builder must not load its own path.
    // It may load or register other templates, since map iterators survive insertions.
    builder->second(*root);
    s.templates[path] = root;
    return root;
}

std::shared_ptr<ResourceRequest> Resources::loadTemplateAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    // The TemplateAsset type marks the request, so processPending sends it to loadTemplate rather
    // than to the file loaders.
    state().pending.push_back({path, typeid(TemplateAsset), request, 0});
    return request;
}

TemplateAsset::TemplateAsset(GameObject* root) : root_(root) {}
GameObject* TemplateAsset::root() const { return root_.get(); }

int Resources::unloadUnusedAssets() {
    int n = 0;
    auto& cache = state().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means that only the cache holds the asset. A Ref does not raise the count,
        // so it won't keep an asset cached. Added assets and templates are not touched.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

void Resources::processPending() {
    ResourceState& s = state();
    if (s.pending.empty()) return;
    std::vector<PendingRequest> pending;
    // The queue is emptied before the loop because loaders and builders may queue new requests,
    // which would otherwise invalidate the iteration; those wait for the next pass.
    pending.swap(s.pending);
    for (auto& p : pending) {
        // Complete on the frame after the request, as a real load would.
        if (p.frames++ == 0) {
            // The count is already raised, so the copy goes back with 1: a new request is requeued
            // on the first pass and loaded on the second.
            s.pending.push_back(p);
            continue;
        }
        if (p.type == typeid(TemplateAsset)) {
            GameObject* root = loadTemplate(p.path);
            p.request->asset_ = root ? std::make_shared<TemplateAsset>(root) : nullptr;
        } else {
            p.request->asset_ = loadTyped(p.path, p.type);
        }
        // Set for a missing asset too, so a done request may still hold null.
        p.request->done_ = true;
    }
}

// Loaders and the content root are kept. Requests still queued are dropped and stay not done, so
// nobody should wait on them across a reset.
void Resources::reset() {
    ResourceState& s = state();
    s.cache.clear();
    s.added.clear();
    s.pending.clear();
    for (auto& [path, ref] : s.templates)
        if (GameObject* go = ref.get()) World::destroyImmediate(go);
    s.templates.clear();
    s.templateBuilders.clear();
}

}  // namespace zup

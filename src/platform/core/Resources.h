#pragma once
// Built-in resources by path ("MotorPrefabs/Beat", "HudZup/FontZup"), read
// from the content folder by type, or made in code and registered. A missing
// path gives none.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"

namespace zup {

class GameObject;

/// Anything loaded through Resources.
class Asset : public Object {
public:
    ~Asset() override = default;
    const std::string& path() const { return path_; }

protected:
    Asset() = default;

private:
    friend class Resources;
    std::string path_;
};

/// Text or bytes (".txt", ".json", ".bytes", ".csv", ".xml").
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string data) : data_(std::move(data)) {}
    const std::string& text() const { return data_; }
    const std::string& bytes() const { return data_; }

private:
    std::string data_;
};

/// A template's stored root, as the asset of a template load request.
class TemplateAsset final : public Asset {
public:
    explicit TemplateAsset(GameObject* root);
    /// The stored root; none once the template was dropped.
    GameObject* root() const;

private:
    Ref<GameObject> root_;
};

/// Completes over the following frames.
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    /// The asset, or null when missing (or not done yet).
    std::shared_ptr<Asset> asset() const { return asset_; }
    template <class T> std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(asset_); }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
};

using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& filePath)>;

class Resources {
public:
    /// The folder resource paths are read from (default: "content" beside the
    /// working folder, else the project's content folder).
    static void setContentRoot(const std::string& folder);
    static const std::string& contentRoot();

    /// Teaches Resources to read type T from files with these extensions (".png").
    template <class T>
    static void registerLoader(std::vector<std::string> extensions, AssetLoader loader) {
        registerLoaderFor(typeid(T), std::move(extensions), std::move(loader));
    }
    /// Reads one file with the loader taught for the type, when the file's
    /// extension is one it reads; none otherwise. Lets other stores of files
    /// (downloaded packs) read every type Resources reads.
    static std::shared_ptr<Asset> readFileAs(const std::string& file, std::type_index type);

    /// Registers an asset made in code under a path (replacing any earlier one).
    static void add(const std::string& path, std::shared_ptr<Asset> asset);

    /// The asset of type T at the path, or null; the same object until unloaded.
    template <class T> static std::shared_ptr<T> load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(loadTyped(path, typeid(T)));
    }
    template <class T> static std::shared_ptr<ResourceRequest> loadAsync(const std::string& path) {
        return loadAsyncTyped(path, typeid(T));
    }
    /// Every asset of type T directly under a folder path.
    template <class T> static std::vector<std::shared_ptr<T>> loadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : loadAllTyped(folder, typeid(T)))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
        return out;
    }

    /// @name Templates (object trees copied by instantiate)
    ///@{
    /// Registers a template built in code on first load.
    static void registerTemplate(const std::string& path, std::function<void(GameObject& root)> builder);
    /// The stored root of a template, or null when none is registered.
    static GameObject* loadTemplate(const std::string& path);
    static bool hasTemplate(const std::string& path);
    /// Loads a template on a later frame; the request's asset is a TemplateAsset, or none when
    /// no template is registered under the path.
    static std::shared_ptr<ResourceRequest> loadTemplateAsync(const std::string& path);
    ///@}

    /// Forgets cached assets nobody else holds; returns how many.
    static int unloadUnusedAssets();

    /// @name Called by the frame loop
    ///@{
    static void processPending();
    static void reset();
    ///@}

private:
    static void registerLoaderFor(std::type_index type, std::vector<std::string> extensions, AssetLoader loader);
    static std::shared_ptr<Asset> loadTyped(const std::string& path, std::type_index type);
    static std::shared_ptr<ResourceRequest> loadAsyncTyped(const std::string& path, std::type_index type);
    static std::vector<std::shared_ptr<Asset>> loadAllTyped(const std::string& folder, std::type_index type);
};

}  // namespace zup

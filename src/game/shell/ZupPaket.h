#pragma once
// Asset loading that tries the downloaded packs before the built-in
// resources. A pack is a folder of ours, indexed by resource path (the file's
// path inside the pack without its extension, "MotorPrefabs/Beat"). Two packs
// are looked at, in this order: the second bundle named in the resource
// "ZupPaketInfo", then the part pack "zuppart". How a type is read from a
// pack file is taught with DaftarPemuat (text types are known already).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"

namespace zup::game {

/// One asynchronous load, from a pack or from the built-in resources.
class ZupPaketMuat {
public:
    enum class Asal { Paket, Resources };
    Asal asal() const { return asal_; }
    bool isDone() const { return asal_ == Asal::Paket || (resources_ && resources_->isDone()); }

private:
    friend class ZupPaket;
    Asal asal_ = Asal::Paket;
    std::shared_ptr<Asset> aset_;
    std::shared_ptr<ResourceRequest> resources_;
};

/// Marks the type loaded as part templates from the part pack (MuatPeganganAsync).
struct ZupTemplatePart {};

class ZupPaket {
public:
    static constexpr const char* PAKET_PART = "zuppart";
    static constexpr const char* INFO = "ZupPaketInfo";

    /// @name Packs
    ///@{
    /// Opens a folder as a pack and indexes it; false (logged) when it is not a folder.
    static bool BukaFolder(const std::string& nama, const std::filesystem::path& folder);
    static void Tutup(const std::string& nama);
    static bool Terbuka(const std::string& nama);
    /// The second bundle's name from "ZupPaketInfo" (trimmed); empty when there is none.
    static std::string NamaPaketKedua();
    /// True when an open pack indexes the path.
    static bool AdaDiPaket(const std::string& path);
    /// Delivers and opens the packs through the asset pack service when its source is
    /// set (asking for mobile-data consent when needed); reports progress 0..1 with a text.
    static Routine Siapkan(std::function<void(float, const std::string&)> kemajuan);
    ///@}

    /// Teaches the packs to read T from files with these extensions.
    template <class T>
    static void DaftarPemuat(std::vector<std::string> ekstensi, AssetLoader pemuat) {
        daftarPemuat(typeid(T), std::move(ekstensi), std::move(pemuat));
    }

    /// The asset of type T from the packs, else from the built-in resources; none when missing.
    template <class T>
    static std::shared_ptr<T> Muat(const std::string& path) {
        if (auto a = std::dynamic_pointer_cast<T>(muatDariPaket(path, typeid(T)))) return a;
        return Resources::load<T>(path);
    }
    /// Asynchronous Muat; none for a component type or a path the packs index
    /// under more than one file (load synchronously then).
    template <class T>
    static std::shared_ptr<ZupPaketMuat> MuatAsync(const std::string& path) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return nullptr;
        } else {
            return muatAsync(path, typeid(T), [path] { return Resources::loadAsync<T>(path); });
        }
    }
    /// A part template from the part pack; none when that pack is not open, the path is
    /// empty or the pack does not hold it.
    static std::shared_ptr<ZupPaketMuat> MuatPeganganAsync(const std::string& path);
    /// The asset of a finished request; none for no request or an unfinished one.
    static std::shared_ptr<Asset> HasilAsync(const std::shared_ptr<ZupPaketMuat>& permintaan);
    /// Every asset of type T directly in the folder: from the packs when they hold the
    /// folder, else from the built-in resources; empty when there are none.
    template <class T>
    static std::vector<std::shared_ptr<T>> MuatSemua(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        if (adaFolderDiPaket(folder)) {
            for (auto& a : muatSemuaDariPaket(folder, typeid(T)))
                if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
            return out;
        }
        return Resources::loadAll<T>(folder);
    }

    /// Closes every pack and forgets the loaders taught (tests).
    static void reset();

private:
    static void daftarPemuat(std::type_index type, std::vector<std::string> ekstensi, AssetLoader pemuat);
    static std::shared_ptr<Asset> muatDariPaket(const std::string& path, std::type_index type);
    static std::shared_ptr<ZupPaketMuat> muatAsync(const std::string& path, std::type_index type,
                                                   const std::function<std::shared_ptr<ResourceRequest>()>& resources);
    static bool adaFolderDiPaket(const std::string& folder);
    static std::vector<std::shared_ptr<Asset>> muatSemuaDariPaket(const std::string& folder, std::type_index type);
};

}  // namespace zup::game

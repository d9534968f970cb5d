#pragma once
// The app's own folders: persistent data, cache and temporary files, all
// under one root. Names that come from outside (save files, cloud records,
// remote ids) are joined through safeJoin so they can never leave their folder.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zup {

enum class AppFolder { Data, Cache, Temp };

class AppFolders {
public:
    /// Folders under root ("data", "cache" and "temp" inside it); nothing is created yet.
    explicit AppFolders(std::filesystem::path root);

    /// The per-user default root: $XDG_DATA_HOME/zup, else ~/.local/share/zup,
    /// else ./zup-data when neither is known.
    static std::filesystem::path defaultRoot();

    /// @name Process-wide folders
    ///@{
    /// The process-wide folders; rooted at defaultRoot() unless setSharedRoot ran first.
    static AppFolders& shared();
    /// Moves the process-wide folders (the executable's --data-dir). Call before
    /// anything binds a file under them (the shared preference store does on first use).
    static void setSharedRoot(const std::filesystem::path& root);
    ///@}

    const std::filesystem::path& root() const { return root_; }
    /// Path of the folder, created on demand; none when it cannot be created (logged).
    std::optional<std::filesystem::path> folder(AppFolder which) const;
    /// Path of the folder without creating it.
    std::filesystem::path folderPath(AppFolder which) const;
    /// safeJoin of name under the folder (created on demand); none when refused.
    std::optional<std::filesystem::path> join(AppFolder which, std::string_view name) const;

private:
    std::filesystem::path root_;
};

/// Joins an outside name (relative, '/'-separated) under folder. None when the
/// name is empty, absolute, holds a NUL or a backslash, has an empty, "." or
/// ".." part, or would resolve (through symlinks that exist) outside folder.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& folder, std::string_view name);

}  // namespace zup

/*
 * Works out where the app's folders lie and turns outside names into paths below them. A join
 * first creates the folder, then checks the name's text, then resolves symlinks in both the folder
 * and the joined path, and compares the two results. The process-wide instance sits behind one
 * mutex and starts at the default root until setSharedRoot() replaces it; code that copied a path
 * earlier keeps the old one.
 */
#include "platform/fs/AppFolders.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

AppFolders& sharedFolders() {
    static AppFolders folders(AppFolders::defaultRoot());
    return folders;
}

// Follows every symlink on the way (dangling ones too, since a write would
// create their target), so the result is where a file operation would land.
std::optional<fsys::path> resolveAll(const fsys::path& absolute, int& budget) {
    fsys::path out = absolute.root_path();
    for (const auto& part : absolute.relative_path()) {
        if (part == "." || part.empty()) continue;
        if (part == "..") {
            // The parent of the root is the root itself, so ".." cannot climb above it.
            out = out.parent_path();
            continue;
        }
        fsys::path next = out / part;
        std::error_code ec;
        auto st = fsys::symlink_status(next, ec);
        // A part that does not exist is not a link and is kept as written, so names of files yet
        // to be created resolve too.
        if (ec || !fsys::is_symlink(st)) {
            out = next;
            continue;
        }
        // The budget is shared by reference through the recursion: with 40, the 41st link met on
        // one path ends the walk.
        if (--budget < 0) return std::nullopt;  // a link loop
        fsys::path target = fsys::read_symlink(next, ec);
        if (ec) return std::nullopt;
        // A relative target counts from the folder that holds the link: "/a/b/l" pointing to
        // "../c" leads to "/a/c".
        fsys::path full = target.is_absolute() ? target : out / target;
        auto resolved = resolveAll(full.lexically_normal(), budget);
        if (!resolved) return std::nullopt;
        out = *resolved;
    }
    return out;
}

// Compares whole parts, not characters, so "/a/bc" is not inside "/a/b". Equal paths give false,
// as inner must have at least one part more.
bool strictlyInside(const fsys::path& inner, const fsys::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return i != inner.end();
}

bool nameIsPlain(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound includes the end of the name so that a trailing '/' yields one last empty part:
    // "a/" is checked as "a" and "", and refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::optional<fsys::path> safeJoin(const fsys::path& folder, std::string_view name) {
    if (!nameIsPlain(name)) return std::nullopt;
    std::error_code ec;
    fsys::path base = fsys::absolute(folder, ec);
    if (ec) return std::nullopt;
    base = base.lexically_normal();
    fsys::path joined = folder / fsys::path(std::string(name));
    int budget = 40;
    auto resolvedBase = resolveAll(base, budget);
    // Each path gets a full budget; links spent on the folder do not count against the name.
    budget = 40;
    auto resolvedJoined = resolveAll(base / fsys::path(std::string(name)), budget);
    if (!resolvedBase || !resolvedJoined) return std::nullopt;
    if (!strictlyInside(*resolvedJoined, *resolvedBase)) return std::nullopt;
    // The caller gets the path in the folder's own spelling, not the resolved one, which serves
    // only for the check.
    return joined;
}

AppFolders::AppFolders(fsys::path root) : root_(std::move(root)) {}

fsys::path AppFolders::defaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is skipped, as the folders would then move with the working directory.
    if (xdg && *xdg && fsys::path(xdg).is_absolute()) return fsys::path(xdg) / "zup";
    const char* home = std::getenv("HOME");
    if (home && *home) return fsys::path(home) / ".local" / "share" / "zup";
    return fsys::path("zup-data");
}

AppFolders& AppFolders::shared() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    return sharedFolders();
}

void AppFolders::setSharedRoot(const fsys::path& root) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedFolders().root_ = root;
}

fsys::path AppFolders::folderPath(AppFolder which) const {
    switch (which) {
        case AppFolder::Data: return root_ / "data";
        case AppFolder::Cache: return root_ / "cache";
        case AppFolder::Temp: return root_ / "temp";
    }
    return root_;
}

std::optional<fsys::path> AppFolders::folder(AppFolder which) const {
    fsys::path path = folderPath(which);
    if (!Files::makeDirectories(path)) return std::nullopt;
    return path;
}

std::optional<fsys::path> AppFolders::join(AppFolder which, std::string_view name) const {
    auto base = folder(which);
    if (!base) return std::nullopt;
    auto joined = safeJoin(*base, name);
    if (!joined) Log::warning("[Files] refused a name that would leave its folder");
    return joined;
}

}  // namespace zup

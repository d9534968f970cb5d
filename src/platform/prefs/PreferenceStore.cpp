/*
 * Holds preferences in memory and saves them as whole-file snapshots, with one earlier generation
 * kept beside the file. The constructor loads the file or falls back to the previous generation;
 * after that, setters and deletions touch only the map and raise changes_. save() compares that
 * counter with savedChanges_ to decide whether to write. mutex_ guards the map and the counters,
 * while saveMutex_ lets one save run at a time and is taken before mutex_, an order new code must
 * keep to avoid deadlock.
 */
#include "platform/prefs/PreferenceStore.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include <unistd.h>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup {

namespace fsys = std::filesystem;

namespace {

std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    // UTC, so names do not shift with the time zone; gmtime_r fills the local struct instead of a
    // shared static one. The text has 15 characters, well within the buffer.
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

fsys::path asideName(const fsys::path& file) {
    std::string base = file.string() + ".bad-" + timestamp();
    fsys::path candidate = base;
    // Two damaged files set aside within the same second would share a name, so the later one gets
    // -1, then -2, until the name is free.
    for (int n = 1; Files::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

template <typename T>
const T* find(const PreferenceEntries& entries, std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    // get_if yields null for a value of another type, so the getters treat a wrong type like an
    // absent key. The pointer leads into the map and is valid only while the caller holds mutex_.
    return std::get_if<T>(&it->second);
}

fsys::path previousGeneration(const fsys::path& file) { return file.string() + ".prev"; }

std::optional<PreferenceEntries> readStoreFile(const fsys::path& file) {
    // An unreadable file and one that fails decoding both come back as nullopt; load() treats them
    // alike.
    auto bytes = Files::readAll(file);
    return bytes ? PreferenceFile::decode(*bytes) : std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(fsys::path file) : file_(std::move(file)) { load(); }

PreferenceStore& PreferenceStore::shared() {
    static PreferenceStore store(AppFolders::shared().folderPath(AppFolder::Data) / "preferences.dat");
    return store;
}

void PreferenceStore::load() {
    sweepUnfinishedSaves();
    const fsys::path previous = previousGeneration(file_);
    std::string trouble;
    if (Files::exists(file_)) {
        if (auto entries = readStoreFile(file_)) {
            entries_ = std::move(*entries);
            fileIsGood_ = true;
            return;
        }
        // Keep the damaged file for inspection.
        fsys::path aside = asideName(file_);
        bool moved = Files::move(file_, aside);
        trouble = "the preference file " + file_.string() + " is unreadable" +
                  (moved ? " (kept it as " + aside.string() + ")" : std::string());
    } else if (Files::exists(previous)) {
        trouble = "the preference file " + file_.string() + " is missing";
    } else {
        return;  // a first start
    }
    // fileIsGood_ stays false on this path, so the next save does not replace the good previous
    // generation with whatever stands at file_.
    if (auto entries = readStoreFile(previous)) {
        entries_ = std::move(*entries);
        changed();  // the next save writes it back as the newest
        Log::warning("[Prefs] " + trouble + "; loaded the previous save " + previous.string());
        return;
    }
    loadFailed_ = true;
    Log::warning("[Prefs] " + trouble + "; no readable previous save, starting empty");
}

void PreferenceStore::sweepUnfinishedSaves() const {
    // A save writes a hidden sibling and renames it over the file; one that
    // was cut short leaves the sibling behind, as large as the whole store.
    const fsys::path folder = file_.parent_path().empty() ? fsys::path(".") : file_.parent_path();
    const std::string name = file_.filename().string();
    // For preferences.dat these match .preferences.dat.tmp-* and .preferences.dat.prev.tmp-*; the
    // second is the staged link made by keepPreviousGeneration().
    for (const std::string& pattern : {"." + name + ".tmp-*", "." + name + ".prev.tmp-*"}) {
        for (const auto& leftover : Files::listFiles(folder, pattern)) {
            if (Files::remove(leftover)) Log::info("[Prefs] removed an unfinished save " + leftover.string());
        }
    }
}

void PreferenceStore::keepPreviousGeneration() const {
    // Only a file known to decode may become the previous generation; otherwise a damaged one
    // could push out the last readable copy.
    if (!fileIsGood_ || !Files::exists(file_)) return;
    // A hard link keeps the current bytes under the second name at no cost;
    // the save then renames its new file over the first name only.
    const fsys::path previous = previousGeneration(file_);
    const fsys::path staged = previous.parent_path() / ("." + previous.filename().string() + ".tmp-" +
                                                        std::to_string(::getpid()));
    std::error_code ec;
    // A hard link cannot be created over an existing name, so a leftover from an earlier attempt
    // goes first. For the same reason the link is staged and then moved, which avoids deleting the
    // old .prev before its successor exists.
    fsys::remove(staged, ec);
    fsys::create_hard_link(file_, staged, ec);
    if (ec) {
        // No hard links here: copy the bytes instead.
        auto bytes = Files::readAll(file_);
        if (!bytes || !Files::writeAll(previous, *bytes))
            Log::warning("[Prefs] could not keep the previous save as " + previous.string());
        return;
    }
    // Failing here only costs the backup: it is logged and save() carries on.
    if (!Files::move(staged, previous)) {
        fsys::remove(staged, ec);
        Log::warning("[Prefs] could not keep the previous save as " + previous.string());
    }
}

// Callers hold mutex_, except load(), which runs inside the constructor before the object can be
// shared.
void PreferenceStore::changed() { ++changes_; }

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
    } else {
        auto* old = std::get_if<std::int32_t>(&it->second);
        // Writing an equal value leaves the store clean, so it causes no save. A value of another
        // type gives a null old and is replaced, type included.
        if (old && *old == value) return;
        it->second = value;
    }
    changed();
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
    } else {
        // Compared by bits so NaN and -0 still count as changes.
        auto* old = std::get_if<float>(&it->second);
        // Storing -0 over 0 is therefore a change, while storing the same NaN bits again is not.
        if (old && std::memcmp(old, &value, sizeof value) == 0) return;
        it->second = value;
    }
    changed();
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
    } else {
        auto* old = std::get_if<std::string>(&it->second);
        if (old && *old == value) return;
        it->second = std::string(value);
    }
    changed();
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto* v = find<std::int32_t>(entries_, key);
    return v ? *v : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto* v = find<float>(entries_, key);
    return v ? *v : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto* v = find<std::string>(entries_, key);
    return v ? *v : std::string(fallback);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.find(key) != entries_.end();
}

PreferenceEntries PreferenceStore::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

void PreferenceStore::deleteKey(std::string_view key) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    changed();
}

void PreferenceStore::deleteAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Clearing an empty store must not mark it dirty.
    if (entries_.empty()) return;
    entries_.clear();
    changed();
}

bool PreferenceStore::save() {
    // One writer at a time, each writing the newest snapshot, so the file never
    // goes back to an older state than one already saved.
    std::lock_guard<std::mutex> saving(saveMutex_);
    std::string bytes;
    std::uint64_t snapshot = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A store without changes reports success and touches no file, so a first start creates
        // none until something is set.
        if (changes_ == savedChanges_) return true;
        // Encoding happens under the lock, the slow disk work after it is released, so getters and
        // setters do not wait for the disk.
        bytes = PreferenceFile::encode(entries_);
        snapshot = changes_;
    }
    if (!Files::makeDirectories(file_.parent_path().empty() ? fsys::path(".") : file_.parent_path())) {
        Log::error("[Prefs] saving the preferences to " + file_.string() + " failed");
        return false;
    }
    // This must come before the write, while file_ still names the old bytes.
    keepPreviousGeneration();
    if (!Files::writeAll(file_, bytes)) {
        Log::error("[Prefs] saving the preferences to " + file_.string() + " failed");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The count taken with the snapshot is recorded, not the current one. If count 7 was encoded
    // and a setter made it 8 during the write, the store stays dirty and the next save writes the
    // rest.
    savedChanges_ = snapshot;
    fileIsGood_ = true;
    return true;
}

std::uint64_t PreferenceStore::changeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_;
}

bool PreferenceStore::isDirty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return changes_ != savedChanges_;
}

}  // namespace zup

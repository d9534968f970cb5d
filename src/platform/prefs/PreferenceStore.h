#pragma once
// The persistent key-value preference store: integer, float and string values
// by key. Writes change memory only; save() puts the whole store on disk
// atomically and durably, so a crash at any moment leaves the last saved
// state. Getting a key that holds another type gives the caller's default,
// as the engine's store does. Safe to use from several threads.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceFile.h"

namespace zup {

class PreferenceStore {
public:
    /// A store bound to a file; loads it at once. Each save keeps the file it
    /// replaces as <file>.prev. A damaged file is renamed to <file>.bad-<time>
    /// and the previous generation is loaded instead, with a "[Prefs]"
    /// warning; only with neither readable does the store start empty.
    /// Temporary files of saves that never finished are removed.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The process-wide store, "preferences.dat" in the shared data folder
    /// (AppFolders::shared()); bound at first use, so set the data root first.
    static PreferenceStore& shared();

    /// @name Values
    ///@{
    void setInt(std::string_view key, std::int32_t value);
    /// The integer under key; fallback when absent or of another type.
    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setFloat(std::string_view key, float value);
    /// The float under key; fallback when absent or of another type.
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    void setString(std::string_view key, std::string_view value);
    /// The string under key; fallback when absent or of another type.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    /// True when key holds a value of any type.
    bool hasKey(std::string_view key) const;
    /// A copy of every key and typed value held (unsaved changes included), in key byte order.
    PreferenceEntries entries() const;
    void deleteKey(std::string_view key);
    void deleteAll();
    ///@}

    /// @name Saving
    ///@{
    /// Writes the store to its file when it changed since the last save.
    /// False when the write failed (logged); the previous file stays and the
    /// store stays dirty.
    bool save();
    /// Counts every change of the contents since the store was made.
    std::uint64_t changeCount() const;
    /// True when there are changes that no successful save has written.
    bool isDirty() const;
    ///@}

    const std::filesystem::path& filePath() const { return file_; }
    /// True when a preference file existed but could not be read, so the store started
    /// empty: callers must not take a missing key for a deleted one.
    bool loadFailed() const { return loadFailed_; }

private:
    void load();
    void sweepUnfinishedSaves() const;
    /// Keeps the file on disk as the previous generation before a save replaces it.
    void keepPreviousGeneration() const;
    void changed();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::mutex saveMutex_;
    PreferenceEntries entries_;
    std::uint64_t changes_ = 0;
    std::uint64_t savedChanges_ = 0;
    bool fileIsGood_ = false;  // the file on disk decodes (loaded or written by us)
    bool loadFailed_ = false;
};

}  // namespace zup

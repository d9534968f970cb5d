#pragma once
// A pack in one file: a small index followed by the files' bytes, each stored
// or deflated. Packs come from the network, so the reader trusts nothing:
// every size is bounded by the file's own length, inflating is capped, and
// names that would leave the pack (absolute, "..", backslashes, empty parts)
// are refused.
//
// Layout (little-endian):
//   "ZPK1"  u32 count
//   count x { u16 nameLength, name bytes, u8 method (0 stored, 1 deflate),
//             u32 storedSize, u32 size }
//   the stored bytes of every entry, in index order, and nothing after them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

class PackFile {
public:
    static constexpr std::uint32_t MaxEntries = 4096;
    /// Largest size of one unpacked file.
    static constexpr std::uint32_t MaxEntryBytes = 64u * 1024 * 1024;

    struct Entry {
        std::string name;
        bool deflated = false;
        std::string bytes;  ///< as written when packing; unpacked on read
    };

    /// The pack's files by name; none (logged "[PackFile]") when the bytes do not form a whole,
    /// well-formed pack.
    static std::optional<PackFile> parse(std::string_view bytes);
    /// parse() of a file's content; none when the file cannot be read.
    static std::optional<PackFile> read(const std::filesystem::path& path);
    /// The pack's bytes; entries marked deflated are compressed here.
    static std::string write(const std::vector<Entry>& entries);
    /// Whether a name may stand in a pack.
    static bool validName(std::string_view name);

    const std::string* find(const std::string& name) const;
    const std::map<std::string, std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace zup

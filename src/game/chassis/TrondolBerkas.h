#pragma once
// The stripped-body file of one bike: "trondol_" + bike id + ".json" in the
// data folder, {"hiddenIDs":[...]} in the compact form, ids in the order they
// were added and never twice. Every reader and writer goes through here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

struct TrondolBerkas {
    /// A received list above either bound is ignored: each one costs every client a parse and a walk.
    static constexpr size_t kBatasBytes = 16 * 1024;
    static constexpr size_t kBatasId = 256;

    /// The bike's file; none (logged with the tag) for an id that is not a bare name.
    static std::optional<std::filesystem::path> Jalur(const std::string& bikeId, const std::string& tag);

    struct Isi {
        bool ada = false;  ///< the file exists
        bool ok = true;    ///< read and parsed (a missing file is ok)
        std::vector<std::string> ids;
        std::string error;
    };
    /// The file's list; a missing file or a missing or null "hiddenIDs" is an empty list.
    static Isi Baca(const std::filesystem::path& path);
    /// The ids of a record text; none with the error for a text that is no record or whose
    /// "hiddenIDs" is neither a list nor null. Repeats are dropped, the first kept.
    static std::optional<std::vector<std::string>> Urai(std::string_view teks, std::string& error);
    /// The record's compact text.
    static std::string Teks(const std::vector<std::string>& ids);
    /// Writes the whole file; false with the error.
    static bool Tulis(const std::filesystem::path& path, const std::vector<std::string>& ids, std::string& error);
    /// The room entry's value: the file's text from its first "[" to its last "]"; none for a
    /// missing or unreadable file or one without a "[" before a "]".
    static std::optional<std::string> TeksRoom(const std::string& bikeId);
};

}  // namespace zup::game

#pragma once
// The preference store's file format. Binary, little-endian, self-describing:
//
//   "ZUPPREFS"            8 bytes, magic
//   version               u32, 1
//   entry count           u32
//   entries, by key order:
//     type                u8: 'I' (int32), 'F' (float32 bits), 'S' (string)
//     key length, key     u32, bytes (any bytes: UTF-8, newlines, NULs)
//     value               'I': i32; 'F': u32 bit pattern; 'S': u32 length, bytes
//   checksum              u32, CRC-32 (zlib) of every byte before it
//
// Every length is checked against the bytes left and the entries must end
// exactly at the checksum, so a truncated or altered file is always refused.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zup {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceFile {
public:
    /// The file bytes for the entries.
    static std::string encode(const PreferenceEntries& entries);
    /// The entries of a file; none when it is not a whole, intact store file.
    static std::optional<PreferenceEntries> decode(std::string_view bytes);
};

}  // namespace zup

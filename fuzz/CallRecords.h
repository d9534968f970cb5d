#pragma once
// Inputs made of call records, for the targets that feed a networked object's
// receivers: each record is a method byte, a two-byte little-endian length and
// that many bytes of an encoded value.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "platform/net/NetCodec.h"

namespace zup::fuzz {

/// Writes a seed that is one encoded value (a property another player sets).
inline void writeValueSeed(const std::filesystem::path& file, const NetValue& value) {
    const Bytes b = encodeValue(value);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

/// Writes one such seed per named value into the folder (made when missing).
inline void writeValueSeeds(const std::filesystem::path& dir, const std::vector<std::pair<std::string, NetValue>>& seeds) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, value] : seeds) writeValueSeed(dir / name, value);
}

/// The input of such a target: the one encoded value, or none when it does not decode. Logs stay quiet.
inline std::optional<NetValue> valueInput(const uint8_t* data, size_t size) {
    quietLogs();
    return decodeValue(Bytes(data, data + size));
}

/// The start of such a target: with ZUP_FUZZ_WRITE_SEEDS set, its seeds are written and the run ends.
inline int startValueTarget(const std::vector<std::pair<std::string, NetValue>>& seeds) {
    return startWritingSeedsOnAsk([&](const std::filesystem::path& dir) { writeValueSeeds(dir, seeds); });
}

/// Writes a seed of the receivers' targets that take a pick byte (which call, which object), the
/// sender's actor byte and one encoded value, the call's arguments.
inline void writePickSeed(const std::filesystem::path& file, uint8_t pick, uint8_t sender, const NetValue& args) {
    const Bytes b = encodeValue(args);
    std::ofstream out(file, std::ios::binary);
    out.put(char(pick));
    out.put(char(sender));
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

/// The arguments of such an input, after its pick and sender bytes: an encoded array is the
/// arguments, any other value the only one; none when the input is shorter or does not decode.
inline std::optional<NetArray> readPickArgs(const uint8_t* data, size_t size) {
    if (size < 2) return std::nullopt;
    const auto value = decodeValue(Bytes(data + 2, data + size));
    if (!value) return std::nullopt;
    if (const NetArray* a = value->asArray()) return *a;
    return NetArray{*value};
}

/// Appends one record, as a seed writes what an honest sender sends.
inline void writeCallRecord(std::string& out, uint8_t method, const NetValue& args) {
    const Bytes b = encodeValue(args);
    out.push_back(char(method));
    out.push_back(char(b.size() & 0xFF));
    out.push_back(char(b.size() >> 8));
    out.append(b.begin(), b.end());
}

/// Calls each(method, args) for the input's records, at most maxRecords of them. A value
/// that is an array is the call's arguments; any other value is its only argument, and
/// bytes that decode to nothing give no arguments (the last record takes what is left).
template <class Each>
void forEachCallRecord(const uint8_t* data, size_t size, Each each, int maxRecords = 32) {
    size_t pos = 0;
    int records = 0;
    while (pos + 3 <= size && records++ < maxRecords) {
        const uint8_t method = data[pos];
        size_t len = size_t(data[pos + 1]) | (size_t(data[pos + 2]) << 8);
        pos += 3;
        if (len > size - pos) len = size - pos;
        const auto value = decodeValue(Bytes(data + pos, data + pos + len));
        pos += len;
        NetArray args;
        if (value && value->asArray()) args = *value->asArray();
        else if (value) args.push_back(*value);
        each(method, args);
    }
}

}  // namespace zup::fuzz

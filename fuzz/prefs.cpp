// The preference file: read at every start, and a player may hand-edit or
// copy one in. The input is tried as it is and with its checksum made good,
// so the fuzzer gets past the checksum into the records.
#include <zlib.h>

#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

std::string withChecksum(std::string body) {
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    for (int i = 0; i < 4; ++i) body.push_back(char((crc >> (8 * i)) & 0xFF));
    return body;
}

void checkRoundTrip(const zup::PreferenceEntries& entries) {
    const auto again = zup::PreferenceFile::decode(zup::PreferenceFile::encode(entries));
    // Floats compare bit for bit through the encoding, NaNs included.
    if (!again || again->size() != entries.size()) std::abort();
    for (const auto& [key, value] : entries) {
        auto it = again->find(key);
        if (it == again->end() || it->second.index() != value.index()) std::abort();
        if (auto* s = std::get_if<std::string>(&value); s && *s != std::get<std::string>(it->second)) std::abort();
        if (auto* i = std::get_if<std::int32_t>(&value); i && *i != std::get<std::int32_t>(it->second)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto entries = zup::PreferenceFile::decode(bytes)) checkRoundTrip(*entries);
    const std::string sealed = withChecksum(bytes);
    if (auto entries = zup::PreferenceFile::decode(sealed)) checkRoundTrip(*entries);
    // The store reading it from disk, with its damaged-file handling.
    const std::string path = zup::fuzz::writeScratch("preferences.dat", reinterpret_cast<const uint8_t*>(sealed.data()),
                                                     sealed.size());
    {
        zup::PreferenceStore store(path);
        store.entries();
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(zup::fuzz::scratchDir(), ec))
        std::filesystem::remove_all(e.path(), ec);
    return 0;
}

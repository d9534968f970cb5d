#pragma once
// Reads a Stream packet where it lies. A relayed stream update is mostly the
// sender's own bytes: the server needs only each entry's view id to check the
// sender may drive it, and forwards the entry's bytes as they came. Decoding
// every update into values and encoding them again was most of the server's
// own work with thousands of riders.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zup {

/// One entry `[view, sequence, values]` of a Stream packet: its view id and its encoded bytes.
struct StreamEntrySpan {
    int viewId = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class StreamScanner {
public:
    /// The entries of a whole Stream packet (op byte included) into out. False when the packet
    /// is not one this reader takes: malformed, or holding a table (whose keys only the full
    /// decoder checks); the caller then decodes it the ordinary way. What it accepts the full
    /// decoder accepts too, with the same entries.
    static bool scan(const uint8_t* data, size_t size, std::vector<StreamEntrySpan>& out);
};

}  // namespace zup

#include "server/StreamScanner.h"

#include "platform/net/NetProtocol.h"
#include "platform/net/NetValue.h"

namespace zup {
namespace {

/// Walks encoded values by the decoder's rules (bounds, counts, nesting) without building them.
class Skimmer {
public:
    Skimmer(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool need(size_t n) { return size_ - pos_ >= n; }
    bool u8(uint8_t& out) {
        if (!need(1)) return false;
        out = data_[pos_++];
        return true;
    }
    bool skip(size_t n) {
        if (!need(n)) return false;
        pos_ += n;
        return true;
    }
    bool varint(uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!u8(b)) return false;
            if (shift == 63 && b > 1) return false;
            out |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    /// A count no larger than the remaining bytes could hold at one byte an item.
    bool count(uint64_t& n) { return varint(n) && n <= size_ - pos_; }
    bool string() {
        uint64_t n = 0;
        return count(n) && skip(size_t(n));
    }
    /// An integer of any width, as NetValue::asInteger reads it.
    bool integer(int64_t& out) {
        uint8_t tag = 0;
        if (!u8(tag)) return false;
        const uint8_t* at = data_ + pos_;
        switch (NetType(tag)) {
        case NetType::Byte:
            if (!skip(1)) return false;
            out = at[0];
            return true;
        case NetType::Short:
            if (!skip(2)) return false;
            out = int16_t(uint16_t(at[0] | (at[1] << 8)));
            return true;
        case NetType::Int: {
            if (!skip(4)) return false;
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) v |= uint32_t(at[i]) << (8 * i);
            out = int32_t(v);
            return true;
        }
        case NetType::Long: {
            if (!skip(8)) return false;
            uint64_t v = 0;
            for (int i = 0; i < 8; ++i) v |= uint64_t(at[i]) << (8 * i);
            out = int64_t(v);
            return true;
        }
        default: return false;
        }
    }
    /// A value whose tag was read, nested arrays allowed `depth` deep.
    bool valueOfType(uint8_t tag, int depth) {
        switch (NetType(tag)) {
        case NetType::Null: return true;
        case NetType::Bool: {
            uint8_t b = 0;
            return u8(b) && b <= 1;
        }
        case NetType::Byte: return skip(1);
        case NetType::Short: return skip(2);
        case NetType::Int:
        case NetType::Float: return skip(4);
        case NetType::Long:
        case NetType::Double: return skip(8);
        case NetType::String: return string();
        case NetType::StringArray: {
            uint64_t n = 0;
            if (!count(n)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!string()) return false;
            return true;
        }
        case NetType::ByteArray: {
            uint64_t n = 0;
            return count(n) && skip(size_t(n));
        }
        case NetType::Vector3: return skip(12);
        case NetType::Quaternion: return skip(16);
        case NetType::Array: {
            uint64_t n = 0;
            if (depth <= 0 || !count(n)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!value(depth - 1)) return false;
            return true;
        }
        case NetType::Table: return false;  // left to the full decoder (repeated keys)
        }
        return false;
    }
    bool value(int depth) {
        uint8_t tag = 0;
        return u8(tag) && valueOfType(tag, depth);
    }
    /// An array's tag and count.
    bool arrayHead(int depth, uint64_t& n) {
        uint8_t tag = 0;
        return depth > 0 && u8(tag) && NetType(tag) == NetType::Array && count(n);
    }

    size_t pos() const { return pos_; }
    bool atEnd() const { return pos_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The decoder's nesting limit for a packet's value, and the depths below it.
constexpr int kParamsDepth = 16;

}  // namespace

bool StreamScanner::scan(const uint8_t* data, size_t size, std::vector<StreamEntrySpan>& out) {
    out.clear();
    Skimmer s(data, size);
    uint8_t op = 0;
    uint64_t params = 0, entries = 0;
    if (!s.u8(op) || NetOp(op) != NetOp::Stream) return false;
    if (!s.arrayHead(kParamsDepth, params) || params == 0) return false;
    if (!s.arrayHead(kParamsDepth - 1, entries)) return false;
    for (uint64_t i = 0; i < entries; ++i) {
        const size_t start = s.pos();
        uint64_t fields = 0;
        int64_t view = 0, sequence = 0;
        uint8_t tag = 0;
        if (!s.arrayHead(kParamsDepth - 2, fields) || fields != 3) return false;
        if (!s.integer(view) || !s.integer(sequence)) return false;
        if (!s.u8(tag) || NetType(tag) != NetType::Array || !s.valueOfType(tag, kParamsDepth - 3)) return false;
        out.push_back({int(view), data + start, s.pos() - start});
    }
    // Parameters past the entries are read (they must be well formed) and ignored.
    for (uint64_t i = 1; i < params; ++i)
        if (!s.value(kParamsDepth - 1)) return false;
    return s.atEnd();
}

}  // namespace zup

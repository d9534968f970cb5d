#include "server/StreamScanner.h"

#include "platform/net/NetCodec.h"
#include "platform/net/NetProtocol.h"
#include "platform/net/NetValue.h"

namespace zup {
namespace {

/// Walks encoded values by the decoder's rules (bounds, counts, nesting) without building
/// them, over the decoder's own reads.
class Skimmer {
public:
    Skimmer(const uint8_t* data, size_t size) : in_(data, size) {}

    bool u8(uint8_t& out) {
        const auto b = in_.u8();
        if (b) out = *b;
        return b.has_value();
    }
    /// A count no larger than the remaining bytes could hold at one byte an item.
    bool count(uint64_t& n) {
        const auto c = in_.count(1);
        if (c) n = *c;
        return c.has_value();
    }
    bool string() {
        uint64_t n = 0;
        return count(n) && in_.skip(size_t(n));
    }
    /// An integer of any width, as NetValue::asInteger reads it.
    bool integer(int64_t& out) {
        uint8_t tag = 0;
        if (!u8(tag)) return false;
        switch (NetType(tag)) {
        case NetType::Byte: return read<uint8_t>(in_.u8(), out);
        case NetType::Short: return read<int16_t>(in_.u16(), out);
        case NetType::Int: return read<int32_t>(in_.u32(), out);
        case NetType::Long: return read<int64_t>(in_.u64(), out);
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
        case NetType::Byte: return in_.skip(1);
        case NetType::Short: return in_.skip(2);
        case NetType::Int:
        case NetType::Float: return in_.skip(4);
        case NetType::Long:
        case NetType::Double: return in_.skip(8);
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
            return count(n) && in_.skip(size_t(n));
        }
        case NetType::Vector3: return in_.skip(12);
        case NetType::Quaternion: return in_.skip(16);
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

    size_t pos() const { return in_.position(); }
    bool atEnd() const { return in_.atEnd(); }

private:
    /// An unsigned read taken as the type S its tag names.
    template <class S, class U>
    static bool read(const std::optional<U>& v, int64_t& out) {
        if (v) out = int64_t(S(*v));
        return v.has_value();
    }

    ByteReader in_;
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

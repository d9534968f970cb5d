/*
 * Turns a NetValue into bytes and back. The writer appends to one growing buffer, and its value()
 * recurses through arrays and tables. The reader walks a borrowed buffer with a position and a
 * failure flag; reads check bounds through need(), and once the flag is set later reads fail too.
 * encodedSize() repeats the writer's layout arithmetically, so a change to a type's encoding has
 * to be made in the writer, the reader and the size function together.
 */
#include "platform/net/NetCodec.h"

#include <cstring>

namespace zup {

// Low byte first, by shifting, so the result doesn't depend on the machine's byte order: 0x1234 is
// written as 34 12.
void ByteWriter::u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(uint8_t(v >> (8 * i)));
}

void ByteWriter::u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(uint8_t(v >> (8 * i)));
}

void ByteWriter::f32(float v) {
    uint32_t bits;
    // Copies the bit pattern rather than converting the number, so 1.0f goes out as 0x3F800000.
    // memcpy does this without breaking the aliasing rules.
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void ByteWriter::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    u64(bits);
}

void ByteWriter::varint(uint64_t v) {
    // Seven bits per byte, lowest group first, with the high bit meaning more follows: 300 gives
    // AC, then 02. Zero skips the loop and still takes one byte.
    while (v >= 0x80) {
        u8(uint8_t(v | 0x80));
        v >>= 7;
    }
    u8(uint8_t(v));
}

void ByteWriter::string(const std::string& s) {
    varint(s.size());
    raw(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

void ByteWriter::value(const NetValue& v) {
    // The tag goes first because the reader picks the payload's layout from it alone. Each case
    // calls the accessor matching type(), which is why the results are dereferenced unchecked.
    u8(uint8_t(v.type()));
    switch (v.type()) {
    case NetType::Null: break;
    case NetType::Bool: u8(*v.asBool() ? 1 : 0); break;
    case NetType::Byte: u8(*v.asByte()); break;
    // Signed integers travel as their two's complement bits: -2 becomes 0xFFFE, and the reader
    // casts it back.
    case NetType::Short: u16(uint16_t(*v.asShort())); break;
    case NetType::Int: u32(uint32_t(*v.asInt())); break;
    case NetType::Long: u64(uint64_t(*v.asLong())); break;
    case NetType::Float: f32(*v.asFloat()); break;
    case NetType::Double: f64(*v.asDouble()); break;
    case NetType::String: string(*v.asString()); break;
    case NetType::StringArray:
        varint(v.asStringArray()->size());
        for (const auto& s : *v.asStringArray()) string(s);
        break;
    case NetType::ByteArray:
        varint(v.asByteArray()->size());
        raw(v.asByteArray()->data(), v.asByteArray()->size());
        break;
    case NetType::Vector3: {
        const Vector3 p = *v.asVector3();
        f32(p.x);
        f32(p.y);
        f32(p.z);
        break;
    }
    case NetType::Quaternion: {
        const Quaternion q = *v.asQuaternion();
        f32(q.x);
        f32(q.y);
        f32(q.z);
        f32(q.w);
        break;
    }
    case NetType::Array:
        varint(v.asArray()->size());
        // Elements carry their own tags, so an array may mix types; a string array above leaves
        // them out.
        for (const auto& e : *v.asArray()) value(e);
        break;
    case NetType::Table:
        varint(v.asTable()->size());
        for (const auto& [k, e] : *v.asTable()) {
            string(k);
            value(e);
        }
        break;
    }
}

bool ByteReader::need(size_t n) {
    // Subtracting from size_ avoids the overflow that pos_ + n could hit with a huge n. The
    // subtraction can't wrap, since pos_ advances only after a successful check. The flag is never
    // cleared, so a caller may do several reads and test just the last.
    if (failed_ || size_ - pos_ < n) {
        failed_ = true;
        return false;
    }
    return true;
}

bool ByteReader::skip(size_t n) {
    if (!need(n)) return false;
    pos_ += n;
    return true;
}

std::optional<uint8_t> ByteReader::u8() {
    if (!need(1)) return std::nullopt;
    return data_[pos_++];
}

std::optional<uint16_t> ByteReader::u16() {
    if (!need(2)) return std::nullopt;
    uint16_t v = uint16_t(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::optional<uint32_t> ByteReader::u32() {
    if (!need(4)) return std::nullopt;
    uint32_t v = 0;
    // Widened before the shift: a plain byte would be promoted to int, and shifting it by 24 could
    // reach the sign bit.
    for (int i = 0; i < 4; ++i) v |= uint32_t(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

std::optional<uint64_t> ByteReader::u64() {
    if (!need(8)) return std::nullopt;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
}

std::optional<float> ByteReader::f32() {
    auto bits = u32();
    if (!bits) return std::nullopt;
    float v;
    std::memcpy(&v, &*bits, 4);
    return v;
}

std::optional<double> ByteReader::f64() {
    auto bits = u64();
    if (!bits) return std::nullopt;
    double v;
    std::memcpy(&v, &*bits, 8);
    return v;
}

std::optional<uint64_t> ByteReader::varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        auto b = u8();
        if (!b) return std::nullopt;
        // The tenth byte may only carry the top bit of a 64-bit value.
        if (shift == 63 && *b > 1) break;
        v |= uint64_t(*b & 0x7f) << shift;
        // A clear high bit ends the number. Running out of input has already set the flag inside
        // u8(), while leaving the loop means the number doesn't fit in 64 bits and sets it below.
        if (!(*b & 0x80)) return v;
    }
    failed_ = true;
    return std::nullopt;
}

std::optional<size_t> ByteReader::count(size_t minBytesPerItem) {
    auto n = varint();
    if (!n) return std::nullopt;
    // Dividing instead of multiplying keeps a huge count from overflowing. With 10 bytes left and
    // 2 per item, 5 passes and 6 fails. A minimum of 0 turns the check off.
    if (minBytesPerItem > 0 && *n > remaining() / minBytesPerItem) {
        failed_ = true;
        return std::nullopt;
    }
    return size_t(*n);
}

std::optional<std::string> ByteReader::string() {
    auto n = count(1);
    if (!n || !need(*n)) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(data_ + pos_), *n);
    pos_ += *n;
    return s;
}

std::optional<NetValue> ByteReader::value(int maxDepth) {
    auto tag = u8();
    if (!tag) return std::nullopt;
    return valueOfType(*tag, maxDepth);
}

// Reads the payload for a tag already consumed. Leaving the switch by break, or with a tag that
// matches no case, reaches the end, where the reader is marked failed. The direct returns of none
// follow a nested read that has set the flag itself.
std::optional<NetValue> ByteReader::valueOfType(uint8_t tag, int depth) {
    switch (NetType(tag)) {
    case NetType::Null: return NetValue();
    case NetType::Bool: {
        auto b = u8();
        // Just 0 and 1 are accepted, the two bytes the writer produces.
        if (!b || *b > 1) break;
        return NetValue(*b == 1);
    }
    case NetType::Byte: {
        auto b = u8();
        if (!b) break;
        return NetValue(*b);
    }
    case NetType::Short: {
        auto v = u16();
        if (!v) break;
        return NetValue(int16_t(*v));
    }
    case NetType::Int: {
        auto v = u32();
        if (!v) break;
        return NetValue(int32_t(*v));
    }
    case NetType::Long: {
        auto v = u64();
        if (!v) break;
        return NetValue(int64_t(*v));
    }
    case NetType::Float: {
        auto v = f32();
        if (!v) break;
        return NetValue(*v);
    }
    case NetType::Double: {
        auto v = f64();
        if (!v) break;
        return NetValue(*v);
    }
    case NetType::String: {
        auto s = string();
        if (!s) break;
        return NetValue(std::move(*s));
    }
    case NetType::StringArray: {
        // An empty string still takes its one length byte, hence a minimum of 1. The check comes
        // before reserve(), so a short packet can't claim a huge count.
        auto n = count(1);
        if (!n) break;
        std::vector<std::string> items;
        items.reserve(*n);
        for (size_t i = 0; i < *n; ++i) {
            auto s = string();
            if (!s) return std::nullopt;
            items.push_back(std::move(*s));
        }
        return NetValue(std::move(items));
    }
    case NetType::ByteArray: {
        auto n = count(1);
        if (!n || !need(*n)) break;
        std::vector<uint8_t> bytes(data_ + pos_, data_ + pos_ + *n);
        pos_ += *n;
        return NetValue(std::move(bytes));
    }
    case NetType::Vector3: {
        auto x = f32(), y = f32(), z = f32();
        // Testing z is enough: the declarators run left to right, and a failure in x or y makes
        // the later reads fail as well.
        if (!z) break;
        return NetValue(Vector3{*x, *y, *z});
    }
    case NetType::Quaternion: {
        auto x = f32(), y = f32(), z = f32(), w = f32();
        if (!w) break;
        return NetValue(Quaternion{*x, *y, *z, *w});
    }
    case NetType::Array: {
        // Depth counts the containers still allowed and drops by one per level. With 1, an array
        // of numbers decodes but an array inside it fails; with 0, scalars still decode.
        if (depth <= 0) break;
        auto n = count(1);
        if (!n) break;
        NetArray items;
        items.reserve(*n);
        for (size_t i = 0; i < *n; ++i) {
            auto e = value(depth - 1);
            if (!e) return std::nullopt;
            items.push_back(std::move(*e));
        }
        return NetValue(std::move(items));
    }
    case NetType::Table: {
        if (depth <= 0) break;
        // An entry needs at least 2 bytes: an empty key's length byte and the tag of a Null value.
        auto n = count(2);
        if (!n) break;
        NetTable table;
        for (size_t i = 0; i < *n; ++i) {
            auto k = string();
            if (!k) return std::nullopt;
            auto e = value(depth - 1);
            if (!e) return std::nullopt;
            // A repeated key is not something our encoder writes.
            if (!table.emplace(std::move(*k), std::move(*e)).second) {
                failed_ = true;
                return std::nullopt;
            }
        }
        return NetValue(std::move(table));
    }
    }
    failed_ = true;
    return std::nullopt;
}

Bytes encodeValue(const NetValue& v) {
    ByteWriter w;
    w.value(v);
    return w.take();
}

std::optional<NetValue> decodeValue(const Bytes& bytes) {
    ByteReader r(bytes);
    auto v = r.value();
    // Bytes left over after the value make the whole input invalid.
    if (!v || !r.atEnd()) return std::nullopt;
    return v;
}

namespace {
// Counts the bytes varint() would write: 1 for 127, 2 for 128.
size_t varintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}
size_t stringSize(const std::string& s) { return varintSize(s.size()) + s.size(); }
}  // namespace

// Must equal the length value() writes, byte for byte. The starting 1 is the tag, so the string
// "abc" gives 1 + 1 + 3 = 5, and nested elements add their own tags through the recursion.
size_t encodedSize(const NetValue& v) {
    size_t n = 1;
    switch (v.type()) {
    case NetType::Null: break;
    case NetType::Bool:
    case NetType::Byte: n += 1; break;
    case NetType::Short: n += 2; break;
    case NetType::Int:
    case NetType::Float: n += 4; break;
    case NetType::Long:
    case NetType::Double: n += 8; break;
    case NetType::String: n += stringSize(*v.asString()); break;
    case NetType::StringArray:
        n += varintSize(v.asStringArray()->size());
        for (const auto& s : *v.asStringArray()) n += stringSize(s);
        break;
    case NetType::ByteArray: n += varintSize(v.asByteArray()->size()) + v.asByteArray()->size(); break;
    case NetType::Vector3: n += 12; break;
    case NetType::Quaternion: n += 16; break;
    case NetType::Array:
        n += varintSize(v.asArray()->size());
        for (const auto& e : *v.asArray()) n += encodedSize(e);
        break;
    case NetType::Table:
        n += varintSize(v.asTable()->size());
        for (const auto& [k, e] : *v.asTable()) n += stringSize(k) + encodedSize(e);
        break;
    }
    return n;
}

}  // namespace zup

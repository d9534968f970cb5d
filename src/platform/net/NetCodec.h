#pragma once
// The binary encoding of NetValue (documented in docs/protocol.md): one tag
// byte, then the payload; integers little-endian, lengths and counts as
// unsigned LEB128. Decoding is bounded: it never reads past the buffer, never
// allocates more than the buffer could hold and stops at a nesting limit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetValue.h"

namespace zup {

using Bytes = std::vector<uint8_t>;

class ByteWriter {
public:
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void u64(uint64_t v);
    void f32(float v);
    void f64(double v);
    /// Unsigned LEB128.
    void varint(uint64_t v);
    /// varint length, then the bytes.
    void string(const std::string& s);
    void raw(const uint8_t* data, size_t size) { out_.insert(out_.end(), data, data + size); }
    void reserve(size_t size) { out_.reserve(size); }
    /// Tag and payload of a value.
    void value(const NetValue& v);

    const Bytes& bytes() const { return out_; }
    Bytes take() { return std::move(out_); }
    size_t size() const { return out_.size(); }

private:
    Bytes out_;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const Bytes& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    /// @name Reads: each returns none (and marks the reader failed) when the input is short or bad
    ///@{
    std::optional<uint8_t> u8();
    std::optional<uint16_t> u16();
    std::optional<uint32_t> u32();
    std::optional<uint64_t> u64();
    std::optional<float> f32();
    std::optional<double> f64();
    std::optional<uint64_t> varint();
    std::optional<std::string> string();
    /// A whole value, nested at most maxDepth arrays or tables deep.
    std::optional<NetValue> value(int maxDepth = 16);
    /// A count that cannot exceed what the remaining bytes could hold.
    std::optional<size_t> count(size_t minBytesPerItem);
    /// Steps over n bytes.
    bool skip(size_t n);
    ///@}

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }
    bool failed() const { return failed_; }

private:
    bool need(size_t n);
    std::optional<NetValue> valueOfType(uint8_t tag, int depth);

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

/// The value's encoding.
Bytes encodeValue(const NetValue& v);
/// The value when bytes hold exactly one well-formed value, else none.
std::optional<NetValue> decodeValue(const Bytes& bytes);
/// Length of the value's encoding, without building it.
size_t encodedSize(const NetValue& v);

}  // namespace zup

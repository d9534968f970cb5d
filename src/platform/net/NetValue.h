#pragma once
// The values that travel in properties, remote calls, events and streams.
// One small variant; NetCodec gives it the one binary encoding used on every
// path (loopback and UDP), so both run the same code.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class NetValue;

/// String-keyed table (sorted, so its encoding is stable).
using NetTable = std::map<std::string, NetValue>;
using NetArray = std::vector<NetValue>;

enum class NetType : uint8_t {
    Null = 0,
    Bool = 1,
    Byte = 2,
    Short = 3,
    Int = 4,
    Long = 5,
    Float = 6,
    Double = 7,
    String = 8,
    StringArray = 9,
    ByteArray = 10,
    Vector3 = 11,
    Quaternion = 12,
    Array = 13,
    Table = 14,
};

/// Name of a type for log lines ("int", "byte[]"...).
const char* netTypeName(NetType type);

class NetValue {
public:
    NetValue() = default;
    NetValue(std::nullptr_t) {}
    NetValue(bool v) : data_(v) {}
    NetValue(uint8_t v) : data_(v) {}
    NetValue(int16_t v) : data_(v) {}
    NetValue(int32_t v) : data_(v) {}
    NetValue(int64_t v) : data_(v) {}
    NetValue(float v) : data_(v) {}
    NetValue(double v) : data_(v) {}
    NetValue(const char* v) : data_(std::string(v)) {}
    NetValue(std::string v) : data_(std::move(v)) {}
    NetValue(std::vector<std::string> v) : data_(std::move(v)) {}
    NetValue(std::vector<uint8_t> v) : data_(std::move(v)) {}
    NetValue(Vector3 v) : data_(v) {}
    NetValue(Quaternion v) : data_(v) {}
    NetValue(NetArray v) : data_(Boxed<NetArray>{std::make_shared<NetArray>(std::move(v))}) {}
    NetValue(NetTable v) : data_(Boxed<NetTable>{std::make_shared<NetTable>(std::move(v))}) {}

    NetType type() const { return static_cast<NetType>(data_.index()); }
    bool isNull() const { return type() == NetType::Null; }

    /// @name Exact reads: the value when it holds exactly that type, else none
    ///@{
    std::optional<bool> asBool() const { return get<bool>(); }
    std::optional<uint8_t> asByte() const { return get<uint8_t>(); }
    std::optional<int16_t> asShort() const { return get<int16_t>(); }
    std::optional<int32_t> asInt() const { return get<int32_t>(); }
    std::optional<int64_t> asLong() const { return get<int64_t>(); }
    std::optional<float> asFloat() const { return get<float>(); }
    std::optional<double> asDouble() const { return get<double>(); }
    std::optional<Vector3> asVector3() const { return get<Vector3>(); }
    std::optional<Quaternion> asQuaternion() const { return get<Quaternion>(); }
    /// Pointer into the value, or null when it holds another type.
    const std::string* asString() const { return std::get_if<std::string>(&data_); }
    const std::vector<std::string>* asStringArray() const { return std::get_if<std::vector<std::string>>(&data_); }
    const std::vector<uint8_t>* asByteArray() const { return std::get_if<std::vector<uint8_t>>(&data_); }
    const NetArray* asArray() const;
    const NetTable* asTable() const;
    ///@}

    /// Any of byte, short, int or long that fits in 64 bits; none for other types.
    std::optional<int64_t> asInteger() const;

    /// Deep equality (floats compared bit-exact through ==, vectors exactly).
    bool operator==(const NetValue& other) const;
    bool operator!=(const NetValue& other) const { return !(*this == other); }

    /// Short human-readable form for logs and test failures.
    std::string describe() const;

private:
    // Arrays and tables are boxed so the variant can nest; copies share until
    // written, and NetValue exposes them read-only.
    template <typename T>
    struct Boxed {
        std::shared_ptr<const T> ptr;
    };
    template <typename T>
    std::optional<T> get() const {
        if (auto p = std::get_if<T>(&data_)) return *p;
        return std::nullopt;
    }

    std::variant<std::monostate, bool, uint8_t, int16_t, int32_t, int64_t, float, double, std::string,
                 std::vector<std::string>, std::vector<uint8_t>, Vector3, Quaternion, Boxed<NetArray>,
                 Boxed<NetTable>>
        data_;
};

}  // namespace zup

#pragma once
// A parsed JSON document (RFC 8259, UTF-8) as a read-only tree. Numbers keep
// the text they were written with, so a 32-bit float reads back as the
// nearest float to that text rather than through a double.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

enum class JsonKind { Null, Bool, Number, String, Array, Object };

class JsonValue {
public:
    /// Objects and arrays nested deeper than this are refused.
    static constexpr int kMaxDepth = 256;

    /// The tree of a whole JSON text; none, with a "[Json]" log line saying
    /// where, when the text is malformed, has trailing content, holds a number
    /// out of range or nests deeper than kMaxDepth.
    static std::optional<JsonValue> parse(std::string_view text);

    JsonValue() = default;

    /// @name Kind
    ///@{
    JsonKind kind() const { return kind_; }
    bool isNull() const { return kind_ == JsonKind::Null; }
    bool isObject() const { return kind_ == JsonKind::Object; }
    bool isArray() const { return kind_ == JsonKind::Array; }
    ///@}

    /// @name Scalars (none when the value is of another kind or out of range)
    ///@{
    std::optional<bool> asBool() const;
    /// Whole numbers written without a fraction or exponent.
    std::optional<std::int64_t> asInt64() const;
    std::optional<std::uint64_t> asUInt64() const;
    /// Any number.
    std::optional<double> asDouble() const;
    /// The float nearest to the written number; none beyond the float range.
    std::optional<float> asFloat() const;
    std::optional<std::string_view> asString() const;
    ///@}

    /// @name Arrays and objects
    ///@{
    /// Elements of an array or members of an object; 0 otherwise.
    std::size_t size() const { return items_.size(); }
    /// Element or member value i (i < size()).
    const JsonValue& at(std::size_t i) const { return items_[i]; }
    /// Member name i of an object (i < size()).
    std::string_view keyAt(std::size_t i) const { return keys_[i]; }
    /// The member with the name (the last one when repeated); null pointer
    /// when absent or when this is not an object.
    const JsonValue* find(std::string_view key) const;
    /// The member's text; the fallback when absent or not a string.
    std::string stringOr(std::string_view key, std::string fallback = {}) const;
    /// The member's number; the fallback when absent or not a number.
    float floatOr(std::string_view key, float fallback) const;
    ///@}

private:
    friend class JsonTreeBuilder;
    enum class NumberForm : std::uint8_t { Signed, Unsigned, Fraction };

    JsonKind kind_ = JsonKind::Null;
    NumberForm numberForm_ = NumberForm::Signed;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;  // string value, or the number's text
    std::vector<JsonValue> items_;
    std::vector<std::string> keys_;
};

}  // namespace zup

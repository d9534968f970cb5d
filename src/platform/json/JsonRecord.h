#pragma once
// Plain records to and from JSON. A record lists its fields once, in the
// order they are written:
//
//   struct GripOffset {
//       float offsetY = 0;
//       float offsetZ = 0;
//       static constexpr auto jsonFields() {
//           return std::tuple{jsonField("offsetY", &GripOffset::offsetY),
//                             jsonField("offsetZ", &GripOffset::offsetZ)};
//       }
//   };
//
// A type that cannot carry jsonFields() gets a JsonFieldsOf<T> specialisation
// instead (see JsonMath.h). Fields may be bool, integers, enums (written as
// their number), float, double, std::string, records, and std::vector of any
// of these. Reading keeps the current value of every field the text lacks or
// sets to null, ignores members it does not know, and changes nothing unless
// the whole text reads.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

namespace zup {

template <class R, class T>
struct JsonField {
    std::string_view name;
    T R::*member;
};

/// One field of a record: its JSON name and the member it maps to.
template <class R, class T>
constexpr JsonField<R, T> jsonField(std::string_view name, T R::*member) {
    return {name, member};
}

/// The fields of T; by default T::jsonFields().
template <class T>
struct JsonFieldsOf;

template <class T>
    requires requires { T::jsonFields(); }
struct JsonFieldsOf<T> {
    static constexpr auto get() { return T::jsonFields(); }
};

template <class T>
concept JsonRecord = requires { JsonFieldsOf<T>::get(); };

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

/// Where a read failed: "parts[3].pos.x".
class ReadPath {
public:
    void pushName(std::string_view name) { steps_.push_back({name, 0}); }
    void pushIndex(std::size_t index) { steps_.push_back({{}, index + 1}); }
    void pop() { steps_.pop_back(); }
    std::string text() const;
    /// Logs "[Json] <what>: <path> <problem>".
    void fail(std::string_view problem) const;

private:
    struct Step {
        std::string_view name;
        std::size_t indexPlusOne;
    };
    std::vector<Step> steps_;
};

template <class T>
void writeValue(JsonWriter& w, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        w.writeBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        w.writeInt(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        w.writeUInt(v);
    } else if constexpr (std::is_integral_v<T>) {
        w.writeInt(v);
    } else if constexpr (std::is_same_v<T, float>) {
        w.writeFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
        w.writeDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.writeString(v);
    } else if constexpr (IsVector<T>::value) {
        w.beginArray();
        for (const auto& element : v) writeValue<typename T::value_type>(w, element);
        w.endArray();
    } else if constexpr (JsonRecord<T>) {
        w.beginObject();
        std::apply([&](const auto&... field) { ((w.key(field.name), writeValue(w, v.*(field.member))), ...); },
                   JsonFieldsOf<T>::get());
        w.endObject();
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

template <class T>
bool readInteger(const JsonValue& v, T& out, const ReadPath& path) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_unsigned_v<T>) {
        auto n = v.asUInt64();
        if (!n || *n > Limits::max()) {
            path.fail(v.asInt64() ? "is out of range" : "is not a whole number");
            return false;
        }
        out = static_cast<T>(*n);
    } else {
        auto n = v.asInt64();
        if (!n || *n < Limits::min() || *n > Limits::max()) {
            path.fail(v.asUInt64() || n ? "is out of range" : "is not a whole number");
            return false;
        }
        out = static_cast<T>(*n);
    }
    return true;
}

template <class T>
bool readValue(const JsonValue& v, T& out, ReadPath& path) {
    if (v.isNull()) return true;  // null keeps the current value, as a missing member does
    if constexpr (std::is_same_v<T, bool>) {
        auto b = v.asBool();
        if (!b) {
            path.fail("is not true or false");
            return false;
        }
        out = *b;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> n{};
        if (!readInteger(v, n, path)) return false;
        out = static_cast<T>(n);
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(v, out, path);
    } else if constexpr (std::is_same_v<T, float>) {
        auto f = v.asFloat();
        if (!f) {
            path.fail(v.kind() == JsonKind::Number ? "is out of the float range" : "is not a number");
            return false;
        }
        out = *f;
    } else if constexpr (std::is_same_v<T, double>) {
        auto d = v.asDouble();
        if (!d) {
            path.fail("is not a number");
            return false;
        }
        out = *d;
    } else if constexpr (std::is_same_v<T, std::string>) {
        auto s = v.asString();
        if (!s) {
            path.fail("is not a string");
            return false;
        }
        out.assign(s->data(), s->size());
    } else if constexpr (IsVector<T>::value) {
        if (!v.isArray()) {
            path.fail("is not an array");
            return false;
        }
        T items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            path.pushIndex(i);
            typename T::value_type element{};
            if (!readValue(v.at(i), element, path)) return false;
            items[i] = std::move(element);
            path.pop();
        }
        out = std::move(items);
    } else if constexpr (JsonRecord<T>) {
        if (!v.isObject()) {
            path.fail("is not an object");
            return false;
        }
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok && [&] {
                      const JsonValue* member = v.find(field.name);
                      if (!member) return true;
                      path.pushName(field.name);
                      bool fieldOk = readValue(*member, out.*(field.member), path);
                      path.pop();
                      return fieldOk;
                  }()),
                 ...);
            },
            JsonFieldsOf<T>::get());
        return ok;
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
    return true;
}

}  // namespace json_detail

/// The value as JSON text, fields in declaration order.
template <class T>
std::string toJson(const T& value, JsonStyle style = JsonStyle::Compact) {
    JsonWriter writer(style);
    json_detail::writeValue(writer, value);
    return writer.take();
}

/// Reads text over ioValue: fields the text lacks keep their current values.
/// False, with a "[Json]" log line and ioValue untouched, when the text is
/// malformed or a known field has the wrong type or range.
template <class T>
bool fromJson(std::string_view text, T& ioValue) {
    auto tree = JsonValue::parse(text);
    if (!tree) return false;
    T copy = ioValue;
    json_detail::ReadPath path;
    if (!json_detail::readValue(*tree, copy, path)) return false;
    ioValue = std::move(copy);
    return true;
}

/// A fresh T read from text (defaults for what the text lacks); none on failure.
template <class T>
std::optional<T> parseJson(std::string_view text) {
    T value{};
    if (!fromJson(text, value)) return std::nullopt;
    return value;
}

}  // namespace zup

/*
 * Gives these math types the lists of name and member pairs that the record reader and writer
 * walk, so vectors, quaternions and colours can be fields or whole documents without carrying
 * jsonFields() themselves.
 */
#pragma once
// JSON forms of the math types records hold: {"x":..,"y":..,"z":..} and
// {"r":..,"g":..,"b":..,"a":..}.

#include <tuple>

#include "platform/json/JsonRecord.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {

template <>
struct JsonFieldsOf<Vector2> {
    static constexpr auto get() { return std::tuple{jsonField("x", &Vector2::x), jsonField("y", &Vector2::y)}; }
};

// Tuple order is the order members are written in; reading looks them up by name, so their order
// in the text is free. Reading {"y":2} over (1, 1, 1) gives (1, 2, 1), as absent members keep
// their values.
template <>
struct JsonFieldsOf<Vector3> {
    static constexpr auto get() {
        return std::tuple{jsonField("x", &Vector3::x), jsonField("y", &Vector3::y), jsonField("z", &Vector3::z)};
    }
};

template <>
struct JsonFieldsOf<Vector4> {
    static constexpr auto get() {
        return std::tuple{jsonField("x", &Vector4::x), jsonField("y", &Vector4::y), jsonField("z", &Vector4::z),
                          jsonField("w", &Vector4::w)};
    }
};

template <>
struct JsonFieldsOf<Quaternion> {
    static constexpr auto get() {
        return std::tuple{jsonField("x", &Quaternion::x), jsonField("y", &Quaternion::y),
                          jsonField("z", &Quaternion::z), jsonField("w", &Quaternion::w)};
    }
};

template <>
struct JsonFieldsOf<Color> {
    static constexpr auto get() {
        return std::tuple{jsonField("r", &Color::r), jsonField("g", &Color::g), jsonField("b", &Color::b),
                          jsonField("a", &Color::a)};
    }
};

}  // namespace zup

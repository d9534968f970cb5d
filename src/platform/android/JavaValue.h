#pragma once
// Values that cross the Android runtime bridge: the argument and result types
// the game passes to platform classes. A failed call carries the text of the
// exception the platform would have thrown instead of throwing it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zup {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
using JavaBytes = std::vector<std::uint8_t>;
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaBytes, JavaRef>;
using JavaArgs = std::vector<JavaValue>;

struct JavaResult {
    JavaValue value;
    std::string error;  ///< empty on success

    bool ok() const { return error.empty(); }
    static JavaResult of(JavaValue v) { return {std::move(v), {}}; }
    static JavaResult none() { return {}; }
    static JavaResult fail(std::string message) { return {std::monostate{}, std::move(message)}; }

    /// The value as T, or none when it holds another type.
    template <typename T>
    const T* as() const { return std::get_if<T>(&value); }
};

/// @name Reading arguments
///@{
/// Argument i as a string; none when absent or of another type.
const std::string* argString(const JavaArgs& args, std::size_t i);
/// Argument i as bytes; none when absent or of another type.
const JavaBytes* argBytes(const JavaArgs& args, std::size_t i);
/// Argument i as an object; none when absent, null or of another type.
JavaRef argObject(const JavaArgs& args, std::size_t i);
/// Argument i as a 64-bit integer (a 32-bit one widens); none otherwise.
bool argInt(const JavaArgs& args, std::size_t i, std::int64_t& out);
/// Argument i as a boolean; false when absent or of another type.
bool argBool(const JavaArgs& args, std::size_t i, bool& out);
///@}

/// A platform object reached through the bridge.
class JavaObject {
public:
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    virtual ~JavaObject() = default;

    const std::string& className() const { return className_; }
    /// Calls an instance method; fails like a missing method by default.
    virtual JavaResult call(std::string_view method, const JavaArgs& args);
    /// Reads an instance field; fails like a missing field by default.
    virtual JavaResult field(std::string_view name) const;
    /// Releases the bridge reference (the platform object may stay alive).
    virtual void dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }

private:
    std::string className_;
    bool disposed_ = false;
};

}  // namespace zup

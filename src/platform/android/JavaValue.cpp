/*
 * Reads call arguments by position and type, and gives Java objects their default answer, a NoSuch
 * error naming the class and member. A missing or wrongly typed argument yields null or false,
 * leaving the error text to the caller.
 */
#include "platform/android/JavaValue.h"

namespace zup {

const std::string* argString(const JavaArgs& args, std::size_t i) {
    // The pointer refers into `args`, so it is valid only while that list lives unchanged.
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

const JavaBytes* argBytes(const JavaArgs& args, std::size_t i) {
    return i < args.size() ? std::get_if<JavaBytes>(&args[i]) : nullptr;
}

JavaRef argObject(const JavaArgs& args, std::size_t i) {
    if (i >= args.size()) return nullptr;
    auto* ref = std::get_if<JavaRef>(&args[i]);
    return ref ? *ref : nullptr;
}

bool argInt(const JavaArgs& args, std::size_t i, std::int64_t& out) {
    if (i >= args.size()) return false;
    if (auto* v = std::get_if<std::int64_t>(&args[i])) {
        out = *v;
        return true;
    }
    // A 32-bit value is widened without loss. On failure `out` keeps its earlier value.
    if (auto* v = std::get_if<std::int32_t>(&args[i])) {
        out = *v;
        return true;
    }
    return false;
}

bool argBool(const JavaArgs& args, std::size_t i, bool& out) {
    if (i >= args.size()) return false;
    auto* v = std::get_if<bool>(&args[i]);
    if (!v) return false;
    out = *v;
    return true;
}

JavaResult JavaObject::call(std::string_view method, const JavaArgs&) {
    return JavaResult::fail("java.lang.NoSuchMethodError: " + className_ + "." + std::string(method));
}

JavaResult JavaObject::field(std::string_view name) const {
    return JavaResult::fail("java.lang.NoSuchFieldError: " + className_ + "." + std::string(name));
}

}  // namespace zup

/*
 * Names, reads, compares and prints the variant value. The switches work on type(), which is the
 * variant's index cast to NetType, so the enum's numbers and the order of the variant's
 * alternatives must stay in step. Once a case has fixed the type, the matching exact read is
 * dereferenced without a further test. Arrays and tables hold more values, so comparing and
 * describing recurse through them.
 */
#include "platform/net/NetValue.h"

#include <cstring>
#include <sstream>

namespace zup {

const char* netTypeName(NetType type) {
    switch (type) {
    case NetType::Null: return "null";
    case NetType::Bool: return "bool";
    case NetType::Byte: return "byte";
    case NetType::Short: return "short";
    case NetType::Int: return "int";
    case NetType::Long: return "long";
    case NetType::Float: return "float";
    case NetType::Double: return "double";
    case NetType::String: return "string";
    case NetType::StringArray: return "string[]";
    case NetType::ByteArray: return "byte[]";
    case NetType::Vector3: return "Vector3";
    case NetType::Quaternion: return "Quaternion";
    case NetType::Array: return "array";
    case NetType::Table: return "table";
    }
    // A NetType cast from a number outside 0 to 14 matches no case and ends here.
    return "?";
}

// Unwraps the shared box, so the pointer stays valid as long as some copy of this value still
// holds that box.
const NetArray* NetValue::asArray() const {
    auto p = std::get_if<Boxed<NetArray>>(&data_);
    return p ? p->ptr.get() : nullptr;
}

const NetTable* NetValue::asTable() const {
    auto p = std::get_if<Boxed<NetTable>>(&data_);
    return p ? p->ptr.get() : nullptr;
}

// Widens without loss: the byte is unsigned, so 255 stays 255, and a short of -1 stays -1. A bool
// or a whole-numbered float still gives none.
std::optional<int64_t> NetValue::asInteger() const {
    switch (type()) {
    case NetType::Byte: return *asByte();
    case NetType::Short: return *asShort();
    case NetType::Int: return *asInt();
    case NetType::Long: return *asLong();
    default: return std::nullopt;
    }
}

namespace {
// The bit test lets a NaN equal an identical NaN, which == alone denies; the == lets 0.0 equal
// -0.0, whose bits differ.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || a == b; }
}  // namespace

bool NetValue::operator==(const NetValue& o) const {
    // An int 1 and a long 1 are therefore unequal. The reads from o below also rely on this test,
    // since they would be empty for another type.
    if (type() != o.type()) return false;
    switch (type()) {
    case NetType::Null: return true;
    case NetType::Bool: return *asBool() == *o.asBool();
    case NetType::Byte: return *asByte() == *o.asByte();
    case NetType::Short: return *asShort() == *o.asShort();
    case NetType::Int: return *asInt() == *o.asInt();
    case NetType::Long: return *asLong() == *o.asLong();
    case NetType::Float: return sameBits(*asFloat(), *o.asFloat());
    case NetType::Double: {
        const double a = *asDouble(), b = *o.asDouble();
        return a == b || std::memcmp(&a, &b, sizeof a) == 0;
    }
    case NetType::String: return *asString() == *o.asString();
    case NetType::StringArray: return *asStringArray() == *o.asStringArray();
    case NetType::ByteArray: return *asByteArray() == *o.asByteArray();
    case NetType::Vector3: return asVector3()->exactlyEquals(*o.asVector3());
    case NetType::Quaternion: {
        const Quaternion a = *asQuaternion(), b = *o.asQuaternion();
        return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
    }
    case NetType::Array: return *asArray() == *o.asArray();
    case NetType::Table: return *asTable() == *o.asTable();
    }
    return false;
}

// Lists keep their trailing separator: an array of int 1 and long 2 reads "[1, 2L, ]".
std::string NetValue::describe() const {
    std::ostringstream out;
    switch (type()) {
    case NetType::Null: out << "null"; break;
    case NetType::Bool: out << (*asBool() ? "true" : "false"); break;
    // Without the cast a uint8_t would stream as a character, 65 as the letter A.
    case NetType::Byte: out << "byte " << int(*asByte()); break;
    case NetType::Short: out << "short " << *asShort(); break;
    case NetType::Int: out << *asInt(); break;
    case NetType::Long: out << *asLong() << "L"; break;
    case NetType::Float: out << *asFloat() << "f"; break;
    case NetType::Double: out << *asDouble(); break;
    case NetType::String: out << '"' << *asString() << '"'; break;
    case NetType::StringArray: {
        out << "string[" << asStringArray()->size() << "]{";
        for (const auto& s : *asStringArray()) out << '"' << s << "\",";
        out << "}";
        break;
    }
    // Only the length is shown, so different arrays of one size read alike.
    case NetType::ByteArray: out << "byte[" << asByteArray()->size() << "]"; break;
    case NetType::Vector3: {
        const Vector3 v = *asVector3();
        out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
        break;
    }
    case NetType::Quaternion: {
        const Quaternion q = *asQuaternion();
        out << "q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
        break;
    }
    case NetType::Array: {
        out << "[";
        for (const auto& v : *asArray()) out << v.describe() << ", ";
        out << "]";
        break;
    }
    case NetType::Table: {
        out << "{";
        for (const auto& [k, v] : *asTable()) out << k << ": " << v.describe() << ", ";
        out << "}";
        break;
    }
    }
    return out.str();
}

}  // namespace zup

/*
 * Packs an op and its parameters into one packet, unpacks a received packet, and reads single
 * parameters by position with a type check. A decoded message owns its parameter array; NetParams
 * merely refers to such an array, so it and the pointers it returns must not outlive it.
 */
#include "platform/net/NetProtocol.h"

#include <limits>

namespace zup {

const char* disconnectCauseName(DisconnectCause cause) {
    // There is no default label, so a number outside the enum falls through to "Unknown". The
    // names are string literals and need no freeing.
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case DisconnectCause::DnsExceptionOnConnect: return "DnsExceptionOnConnect";
    case DisconnectCause::ServerAddressInvalid: return "ServerAddressInvalid";
    case DisconnectCause::Exception: return "Exception";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::DisconnectByServerLogic: return "DisconnectByServerLogic";
    case DisconnectCause::DisconnectByServerReasonUnknown: return "DisconnectByServerReasonUnknown";
    case DisconnectCause::InvalidAuthentication: return "InvalidAuthentication";
    case DisconnectCause::MaxCcuReached: return "MaxCcuReached";
    case DisconnectCause::InvalidRegion: return "InvalidRegion";
    case DisconnectCause::ProtocolMismatch: return "ProtocolMismatch";
    }
    return "Unknown";
}

Bytes encodeMessage(NetOp op, NetArray params) {
    const NetValue value(std::move(params));
    ByteWriter w;
    // Sized once: a relayed batch would otherwise grow its buffer a dozen times.
    w.reserve(1 + encodedSize(value));
    w.u8(uint8_t(op));
    w.value(value);
    return w.take();
}

std::optional<NetMessage> decodeMessage(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    auto op = r.u8();
    if (!op) return std::nullopt;
    auto v = r.value();
    // The value must be an array and fill the rest of the packet; an op without parameters still
    // needs an empty array.
    if (!v || !r.atEnd() || !v->asArray()) return std::nullopt;
    // The op byte is cast without being checked against the enum, so callers have to handle
    // numbers that name no op. The array is copied because v ends with this function.
    return NetMessage{NetOp(*op), *v->asArray()};
}

std::optional<int32_t> NetParams::integer(size_t i) const {
    auto v = at(i);
    if (!v) return std::nullopt;
    auto n = v->asInteger();
    // Checked before narrowing, so 2147483648 yields none instead of wrapping to a negative
    // number.
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(*n);
}

std::optional<bool> NetParams::boolean(size_t i) const {
    auto v = at(i);
    return v ? v->asBool() : std::nullopt;
}

std::optional<double> NetParams::real(size_t i) const {
    auto v = at(i);
    if (!v) return std::nullopt;
    if (auto d = v->asDouble()) return d;
    // A float is accepted where a double is expected, since widening it loses nothing.
    if (auto f = v->asFloat()) return double(*f);
    return std::nullopt;
}

const std::string* NetParams::string(size_t i) const {
    auto v = at(i);
    // A null pointer covers both a missing position and another type, so callers can't tell the
    // two apart; size() can.
    return v ? v->asString() : nullptr;
}

const NetTable* NetParams::table(size_t i) const {
    auto v = at(i);
    return v ? v->asTable() : nullptr;
}

const NetArray* NetParams::array(size_t i) const {
    auto v = at(i);
    return v ? v->asArray() : nullptr;
}

const std::vector<std::string>* NetParams::strings(size_t i) const {
    auto v = at(i);
    return v ? v->asStringArray() : nullptr;
}

}  // namespace zup

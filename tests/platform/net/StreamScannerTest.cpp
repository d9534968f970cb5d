/*
 * Holds StreamScanner::scan to the full decoder: a packet the scanner takes must also decode, and
 * to the same entries. Small builders assemble Stream packets through encodeMessage, then
 * decodedEntries and scannedEntries turn the two readings of one packet into the same kind of
 * list, so they compare directly. One test walks a table of hand-made packets, the other damages a
 * good packet at random. The agreement is checked one way: when the scanner refuses a packet, the
 * decoder is not asked about it.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/net/NetCodec.h"
#include "platform/net/NetProtocol.h"
#include "server/StreamScanner.h"

namespace zup {
namespace {

// View and sequence are NetValue, not integers, so that a case can put a wrong type there, such as
// a view of 1.0f.
NetArray entry(NetValue view, NetValue sequence, NetArray values) {
    return NetArray{std::move(view), std::move(sequence), NetValue(std::move(values))};
}

/// An array holding this one array. A braced single array would be taken for a copy of it by
/// some compilers, so packets here are built explicitly.
NetArray holding(NetArray inner) {
    NetArray out;
    out.emplace_back(std::move(inner));
    return out;
}

/// A Stream packet whose parameters are the entries and then any extra values.
Bytes streamPacket(NetArray entries, NetArray extra = {}) {
    // The entry list is nested as the first parameter, where decodedEntries looks for it with
    // array(0).
    NetArray params = holding(std::move(entries));
    for (NetValue& v : extra) params.push_back(std::move(v));
    return encodeMessage(NetOp::Stream, std::move(params));
}

NetArray riderValues() {
    return NetArray{Vector3{1, 2, 3}, Quaternion{0, 0.1f, 0, 0.99f}, 21.5f, uint8_t(3), 1.25, std::string("gas"),
                    std::vector<uint8_t>{1, 2}, std::vector<std::string>{"a", ""}, NetValue(), true,
                    NetArray{int16_t(-4), int64_t(1) << 40}};
}

using Entries = std::vector<std::pair<int, NetValue>>;

/// The entries the full decoder reads, with their view ids.
Entries decodedEntries(const Bytes& packet) {
    // A refused packet gives an empty list, just like one with no entries, so the random test
    // asserts the decode separately first.
    Entries out;
    auto msg = decodeMessage(packet.data(), packet.size());
    if (!msg) return out;
    // Nothing is checked here: the packet must already have the right shape, so call this only for
    // packets the scanner took. The whole entry is kept, not just its values.
    for (const auto& e : *NetParams{msg->params}.array(0)) out.emplace_back(int(*(*e.asArray())[0].asInteger()), e);
    return out;
}

/// What the scanned bytes of each entry hold.
Entries scannedEntries(const std::vector<StreamEntrySpan>& spans) {
    Entries out;
    // A span that does not decode becomes a null value, which equals no entry array and so fails
    // the comparison.
    for (const auto& s : spans) out.emplace_back(s.viewId, decodeValue(Bytes(s.data, s.data + s.size)).value_or(NetValue()));
    return out;
}

TEST(StreamScanner, ReadsWhatTheDecoderReadsAndLeavesTheRestToIt) {
    struct Case {
        const char* what;
        Bytes packet;
        bool scanned;
    };
    const Bytes plain = streamPacket(NetArray{entry(int32_t(3001), int32_t(7), riderValues()),
                                              entry(uint8_t(5), int64_t(9), NetArray{})});
    Bytes trailing = plain;
    trailing.push_back(0);
    Bytes badBool = streamPacket(holding(entry(int32_t(1001), int32_t(1), NetArray{true})));
    // The bool is the last value written, so the packet's last byte is its own.
    badBool.back() = 2;
    NetValue deep = NetArray{};
    // Fourteen wraps around an empty array make 15 nested arrays; the values, the entry and the
    // entry list add three more.
    for (int i = 0; i < 14; ++i) deep = NetArray{std::move(deep)};
    const Case cases[] = {
        {"every value type, integers of any width", plain, true},
        {"extra parameters are read and ignored",
         streamPacket(holding(entry(int16_t(2001), int32_t(1), NetArray{})), NetArray{"extra", NetValue(NetArray{})}), true},
        {"no entries", streamPacket(NetArray{}), true},
        {"a table in the values", streamPacket(holding(entry(int32_t(1001), int32_t(1), NetArray{NetTable{{"k", 1.0f}}}))), false},
        {"another op", encodeMessage(NetOp::Rpc, holding(NetArray{})), false},
        {"no parameters", encodeMessage(NetOp::Stream, {}), false},
        {"entries not an array", encodeMessage(NetOp::Stream, {int32_t(4)}), false},
        {"an entry of two fields", streamPacket(holding(NetArray{int32_t(1001), int32_t(1)})), false},
        {"a view that is no integer", streamPacket(holding(entry(1.0f, int32_t(1), NetArray{}))), false},
        {"values that are no array", streamPacket(holding(NetArray{int32_t(1001), int32_t(1), 2.0f})), false},
        {"a trailing byte", trailing, false},
        {"a bool that is neither", badBool, false},
        {"nesting past the limit", streamPacket(holding(entry(int32_t(1001), int32_t(1), NetArray{deep}))), false},
        {"nothing", Bytes{}, false},
    };
    // Shared by all cases, so scan must start it afresh: spans left from the two-entry first
    // packet would break the second case.
    std::vector<StreamEntrySpan> spans;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool ok = StreamScanner::scan(c.packet.data(), c.packet.size(), spans);
        EXPECT_EQ(ok, c.scanned);
        if (ok) {
            EXPECT_EQ(scannedEntries(spans), decodedEntries(c.packet));
        }
    }
}

TEST(StreamScanner, NeverTakesAPacketTheDecoderRefuses) {
    // Cut short and with bytes flipped at random: whatever the scanner takes, the decoder takes
    // too, with the same entries.
    const Bytes good = streamPacket(NetArray{entry(int32_t(3001), int32_t(7), riderValues()),
                                             entry(int32_t(3002), int32_t(8), riderValues())});
    // The fixed seed makes a reported round reproducible.
    std::mt19937 rng(17);
    std::vector<StreamEntrySpan> spans;
    int scanned = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes p = good;
        // Every third round loses at least one byte; then zero to two bytes are overwritten in any
        // round.
        if (round % 3 == 0) p.resize(rng() % p.size());
        for (int flips = int(rng() % 3); flips > 0 && !p.empty(); --flips) p[rng() % p.size()] = uint8_t(rng());
        if (!StreamScanner::scan(p.data(), p.size(), spans)) continue;
        ++scanned;
        ASSERT_TRUE(decodeMessage(p.data(), p.size())) << "round " << round;
        ASSERT_EQ(scannedEntries(spans), decodedEntries(p)) << "round " << round;
    }
    // Keeps the loop from passing because everything was refused. About two rounds in nine, some
    // 4400, leave the packet untouched.
    EXPECT_GT(scanned, 100);
}

}  // namespace
}  // namespace zup

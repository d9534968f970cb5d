#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/net/NetCodec.h"
#include "platform/net/NetProtocol.h"

namespace zup {
namespace {

NetValue sample() {
    return NetTable{
        {"n", NetValue()},
        {"b", true},
        {"y", uint8_t(250)},
        {"s", int16_t(-30000)},
        {"i", int32_t(-2147483647 - 1)},
        {"l", int64_t(std::numeric_limits<int64_t>::max())},
        {"f", 1.5f},
        {"d", -0.1},
        {"str", std::string("motorMod||LIVERY_0:NONE \xC3\xA9")},
        {"strs", std::vector<std::string>{"a", "", "ccc"}},
        {"bytes", std::vector<uint8_t>{0, 255, 7}},
        {"v", Vector3{1.25f, -2, 3}},
        {"q", Quaternion{0, 0.7071068f, 0, 0.7071068f}},
        {"mixed", NetArray{int32_t(1), "two", NetArray{3.0f}, NetTable{{"k", false}}}},
    };
}

TEST(NetCodec, EveryTypeSurvivesTheRoundTrip) {
    const NetValue v = sample();
    auto back = decodeValue(encodeValue(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v) << back->describe();
    EXPECT_EQ(encodedSize(v), encodeValue(v).size());
    // Integers keep their exact type: a byte is not an int on the other side.
    EXPECT_EQ(back->asTable()->at("y").type(), NetType::Byte);
    EXPECT_FALSE(back->asTable()->at("y").asInt());
}

TEST(NetCodec, KnownEncodingsAreStable) {
    // Hand-written from the documented layout: tag, little-endian payload, LEB128 lengths.
    struct Case {
        NetValue v;
        Bytes bytes;
    };
    const Case cases[] = {
        {NetValue(), {0}},
        {true, {1, 1}},
        {int16_t(-2), {3, 0xfe, 0xff}},
        {int32_t(300), {4, 0x2c, 0x01, 0, 0}},
        {1.0f, {6, 0, 0, 0x80, 0x3f}},
        {std::string("hi"), {8, 2, 'h', 'i'}},
        {std::vector<uint8_t>(200, 9), [] {
             Bytes b{10, 0xc8, 0x01};
             b.insert(b.end(), 200, 9);
             return b;
         }()},
        {NetArray{uint8_t(5)}, {13, 1, 2, 5}},
        {NetTable{{"a", NetValue()}}, {14, 1, 1, 'a', 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeValue(c.v), c.bytes) << c.v.describe();
        EXPECT_EQ(decodeValue(c.bytes), c.v) << c.v.describe();
    }
}

TEST(NetCodec, LargeByteArraysAndNaNsTravel) {
    std::vector<uint8_t> picture(600 * 1024);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint8_t(i * 31 + 7);
    auto back = decodeValue(encodeValue(NetArray{picture, std::nan("")}));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->asArray()->at(0).asByteArray(), picture);
    EXPECT_TRUE(std::isnan(*back->asArray()->at(1).asDouble()));
}

TEST(NetCodec, EveryTruncationIsRejected) {
    const Bytes full = encodeValue(sample());
    for (size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + long(n));
        EXPECT_FALSE(decodeValue(cut)) << "prefix of " << n << " bytes";
    }
    Bytes extra = full;
    extra.push_back(0);
    EXPECT_FALSE(decodeValue(extra)) << "trailing byte";
}

TEST(NetCodec, HostileInputFailsWithoutHugeAllocations) {
    const Bytes cases[] = {
        {9, 0xff, 0xff, 0xff, 0xff, 0x0f},                         // string[] claiming 4 billion items
        {10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},  // byte[] of 2^63
        {13, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},  // varint too long
        {1, 2},                          // bool that is neither 0 nor 1
        {99},                            // unknown tag
        {14, 2, 1, 'a', 0, 1, 'a', 0},   // repeated table key
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeValue(c)) << int(c[0]);

    Bytes deep;
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {13, 1});
    deep.push_back(0);
    EXPECT_FALSE(decodeValue(deep)) << "nesting past the limit";
}

TEST(NetProtocol, MessagesNeedAnOpAndOneParameterArray) {
    const Bytes good = encodeMessage(NetOp::Ping, {1.5});
    auto msg = decodeMessage(good.data(), good.size());
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->op, NetOp::Ping);
    EXPECT_EQ(NetParams{msg->params}.real(0), 1.5);

    const Bytes notArray = {uint8_t(NetOp::Ping), 4, 1, 0, 0, 0};
    EXPECT_FALSE(decodeMessage(notArray.data(), notArray.size()));
    EXPECT_FALSE(decodeMessage(nullptr, 0));

    NetParams p{msg->params};
    EXPECT_FALSE(p.integer(0)) << "a double is not an integer parameter";
    EXPECT_FALSE(p.string(3)) << "past the end";
}

}  // namespace
}  // namespace zup

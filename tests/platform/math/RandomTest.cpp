/*
 * Checks the random generator in two ways: exact words, floats and integers from fixed seeds, and
 * bounds that must hold over thousands of draws. Each draw advances the generator's state, so the
 * exact sequences depend on calling initState, or restoring a saved state, just before reading.
 */
#include "MathTestSupport.h"

#include "platform/log/Log.h"

using namespace zup;

TEST(Random, SequenceMatchesTheDocumentedGenerator) {
    // Expected values: xorshift128 written out in python3 from the documented seed expansion
    // (s[i+1] = s[i] * 1812433253 + 1 mod 2^32; t = s0 ^ s0 << 11; s3' = s3 ^ s3 >> 19 ^ t ^ t >> 8).
    Random r(42);
    for (uint32_t expected : {4076870683u, 2922739962u, 1700172395u, 2620808347u}) EXPECT_EQ(r.nextUInt(), expected);
    Random zero(0);
    for (uint32_t expected : {1900725526u, 1900725046u, 559298752u}) EXPECT_EQ(zero.nextUInt(), expected);
    // value() = (word & 0x7FFFFF) / 8388607.
    r.initState(42);
    // Reseeding replays the same words: 4076870683 & 0x7FFFFF is 7195, and 7195 / 8388607 is
    // 0.0008577.
    for (float expected : {0.0008577f, 0.4177545f, 0.6763434f}) EXPECT_NEAR(r.value(), expected, 1e-7f);
    r.initState(7);
    for (int expected : {10, 10, 19, 14, 14}) EXPECT_EQ(r.range(10, 20), expected);
    r.initState(7);
    // Reversed bounds count down from the first: seed 7 gives offsets 0, 0, 9, 4, 4, hence 5 - 9 =
    // -4, and -5 stays excluded.
    for (int expected : {5, 5, -4, 1, 1}) EXPECT_EQ(r.range(5, -5), expected);
}

TEST(Random, RangesStayInBoundsAndStateRestores) {
    Random r(1234);
    const Random::State saved = r.state();
    const uint32_t first = r.nextUInt();
    r.setState(saved);
    EXPECT_EQ(r.nextUInt(), first);

    for (int i = 0; i < 2000; ++i) {
        const int n = r.range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        const float f = r.range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = r.rotation();
        ASSERT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(r.range(9, 9), 9);
    const float mixed = r.range(0, 0.5f);
    EXPECT_TRUE(mixed >= 0.0f && mixed <= 0.5f);
    // Extreme bounds do not overflow.
    const int wide = r.range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);

    Log::setConsoleEnabled(false);
    LogCapture capture;
    // An all-zero xorshift state would yield zero forever, so setState has to log and refuse it.
    r.setState({0, 0, 0, 0});
    EXPECT_TRUE(capture.contains("[Math]"));
    EXPECT_NE(r.nextUInt(), 0u);  // the bad state was refused
    EXPECT_EQ(&Random::shared(), &Random::shared());
}

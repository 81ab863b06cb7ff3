// Two-character record codes: decoding, encoding and the exact-half rule at multiples of 222.
#include <gtest/gtest.h>

#include "common/data/record_codes.h"

namespace velmora {
namespace {

// Checks the two-character codes that stand for record numbers, where the value is (c1 - 32) * 222
// + (c2 - 32). Multiples of 222 can be spelled in two ways, 444 as 33,254 or 34,32: decoding
// accepts both, and the encoding tests pin the one that is written.
RecordCode chars(int c1, int c2) { return RecordCode{static_cast<char>(c1), static_cast<char>(c2)}; }
// Goes through unsigned char because codes such as 179 are negative where char is signed.
int byte(char c) { return static_cast<unsigned char>(c); }

TEST(RecordCodes, DecodeGivesFirstTimes222PlusSecond) {
    struct Case {
        int c1, c2, value;
    };
    const Case cases[] = {
        {32, 32, 0}, {32, 33, 1}, {33, 33, 223}, {33, 254, 444}, {32, 254, 222}, {34, 32, 444}, {179, 133, 32735},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_record_code(chars(c.c1, c.c2)), c.value) << c.c1 << "," << c.c2;
}

TEST(RecordCodes, EncodeKnownValues) {
    struct Case {
        int n, c1, c2;
    };
    const Case cases[] = {
        {1, 32, 33}, {221, 32, 253}, {222, 32, 254}, {223, 33, 33}, {444, 34, 32}, {666, 34, 254}, {888, 36, 32},
        {32767, 179, 165},
    };
    for (const Case& c : cases) {
        const RecordCode code = encode_record_code(c.n);
        EXPECT_EQ(byte(code.c1), c.c1) << c.n;
        EXPECT_EQ(byte(code.c2), c.c2) << c.n;
    }
}

TEST(RecordCodes, EveryNumberRoundTripsAndExactHalvesGoToEven) {
    for (int n = 1; n <= 32767; ++n) {
        const RecordCode code = encode_record_code(n);
        ASSERT_EQ(decode_record_code(code), n);
        // The blank code decodes to 0, so no real number may encode to it.
        ASSERT_FALSE(code.blank()) << n;
        const int k = n / 222, r = n % 222;
        // With no remainder, an even k is written as k and 0 (888 gives 36,32), an odd k as k - 1
        // and 222 (666 gives 34,254).
        if (r != 0) {
            ASSERT_EQ(byte(code.c1), k + 32) << n;
            ASSERT_EQ(byte(code.c2), r + 32) << n;
        } else if (k % 2 == 0) {
            ASSERT_EQ(byte(code.c1), k + 32) << n;
            ASSERT_EQ(byte(code.c2), 32) << n;
        } else {
            ASSERT_EQ(byte(code.c1), k - 1 + 32) << n;
            ASSERT_EQ(byte(code.c2), 254) << n;
        }
    }
}

}  // namespace
}  // namespace velmora

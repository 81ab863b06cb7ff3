// Two-character record codes: decoding, encoding and the exact-half rule at multiples of 222.
#include <gtest/gtest.h>

#include <string>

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

// Both ways at the edges: the first numbers, each side of the first multiples of 222 (an exact
// half goes to the even neighbour: 222 is (0, 222), 444 is (2, 0), 666 is (2, 222)), one in
// the middle, the last two multiples below 32767 and the last numbers.
TEST(RecordCodes, EncodeAndDecodeAtTheEdges) {
    struct Case {
        int n;
        const char* code;
    };
    const Case cases[] = {
        {1, " !"},         {221, " \xfd"},  {222, " \xfe"},       {223, "!!"},       {443, "!\xfd"},       {444, "\" "},
        {445, "\"!"},      {666, "\"\xfe"}, {667, "#!"},           {888, "$ "},       {1110, "$\xfe"},      {10000, "M*"},
        {32412, "\xb2 "}, {32634, "\xb2\xfe"}, {32635, "\xb3!"}, {32766, "\xb3\xa4"}, {32767, "\xb3\xa5"},
    };
    for (const Case& c : cases) {
        const RecordCode code = encode_record_code(c.n);
        EXPECT_EQ(std::string({code.c1, code.c2}), c.code) << c.n;
        EXPECT_EQ(decode_record_code(RecordCode{c.code[0], c.code[1]}), c.n) << c.code;
    }
}

// Over every number the code decodes back, is never two blanks and keeps its second
// character within 32..254; at a multiple of 222, the one number two such codes decode to,
// the first character's value is even. That leaves exactly one code for each number.
TEST(RecordCodes, EveryNumberRoundTripsAndExactHalvesGoToEven) {
    for (int n = 1; n <= 32767; ++n) {
        const RecordCode code = encode_record_code(n);
        ASSERT_EQ(decode_record_code(code), n);
        ASSERT_FALSE(code.blank()) << n;
        ASSERT_GE(byte(code.c1), 32) << n;
        ASSERT_GE(byte(code.c2), 32) << n;
        ASSERT_LE(byte(code.c2), 254) << n;
        if (n % 222 == 0) {
            ASSERT_EQ((byte(code.c1) - 32) % 2, 0) << n;
        }
    }
}

}  // namespace
}  // namespace velmora

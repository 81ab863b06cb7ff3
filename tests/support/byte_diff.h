// Byte comparisons that show where two files part. On a mismatch the message gives both
// lengths, the first differing line (lines end after each LF, so CR LF and a lone LF both end
// one) with the lines around it, and a caret under the first differing byte; control bytes are
// escaped (\r, \f, \x1b, ...) so printer codes and overprint returns stay visible.
#pragma once

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

namespace velmora::test {

// Success when the bytes are equal, otherwise a failure whose message is the line diff.
::testing::AssertionResult bytes_match(const std::string& actual, const std::string& expected);
// The same for a list of files (the five data files of a data set, say): the counts, or the
// first file that differs, by its place in the list, with its line diff.
::testing::AssertionResult bytes_match(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

// Bytes as the diff shows them: printable ASCII as it is (a backslash doubled), \r \n \f \b \t
// \0 by name, every other byte as \xHH; a run of eight or more of one escaped byte as
// {N x \b}.
std::string escaped_bytes(const std::string& bytes);

// One check, reported as a non-fatal failure at the caller's line when it fails; what is
// streamed into it (`expect_bytes(a, b) << c.what`) is added to the message, as with EXPECT_EQ.
// It converts to true when the bytes were equal.
class ByteExpectation {
public:
    ByteExpectation(::testing::AssertionResult result, std::source_location where)
        : result_(std::move(result)), where_(where) {}
    ByteExpectation(const ByteExpectation&) = delete;
    ByteExpectation& operator=(const ByteExpectation&) = delete;
    ~ByteExpectation();

    template <typename T>
    ByteExpectation& operator<<(const T& value) {
        if (!result_) context_ << value;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(result_); }

private:
    ::testing::AssertionResult result_;
    ::testing::Message context_;
    std::source_location where_;
};

inline ByteExpectation expect_bytes(const std::string& actual, const std::string& expected,
                                    std::source_location where = std::source_location::current()) {
    return {bytes_match(actual, expected), where};
}
inline ByteExpectation expect_bytes(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                                    std::source_location where = std::source_location::current()) {
    return {bytes_match(actual, expected), where};
}

}  // namespace velmora::test

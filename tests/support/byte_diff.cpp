// The line diff of two byte strings: split after each LF, the first line that differs found,
// shown with its neighbours, a caret under its first differing byte. Long lines (chart rows
// with their overprint passes, record files without line ends) are cut to a window around
// that byte, the same on both sides of the differing line so that the caret fits both.
#include "tests/support/byte_diff.h"

#include <algorithm>
#include <cstdio>

namespace velmora::test {
namespace {

constexpr std::size_t kBefore = 3;    // lines shown before the first differing one
constexpr std::size_t kAfter = 2;     // and after it, of each side
constexpr std::size_t kWindow = 200;  // bytes of a line shown at most
constexpr std::size_t kLead = 60;     // of them before the differing byte
constexpr std::size_t kRun = 8;       // escaped bytes in a row from which a run is counted

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        const std::size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string escaped_byte(unsigned char c) {
    switch (c) {
        case '\\': return "\\\\";
        case '\r': return "\\r";
        case '\n': return "\\n";
        case '\f': return "\\f";
        case '\b': return "\\b";
        case '\t': return "\\t";
        case '\0': return "\\0";
        default: break;
    }
    if (c >= 0x20 && c < 0x7f) return std::string(1, static_cast<char>(c));
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    return hex;
}

// The escaped bytes; *mark_at becomes the offset in them where byte `mark` starts (the start of
// its run when it is inside one).
std::string escape(const std::string& bytes, std::size_t mark, std::size_t* mark_at) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::string one = escaped_byte(static_cast<unsigned char>(bytes[i]));
        std::size_t run = 1;
        if (one.size() > 1)
            while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        if (mark_at && mark >= i && mark < i + run) *mark_at = out.size();
        if (run >= kRun) {
            out += "{" + std::to_string(run) + " x " + one + "}";
        } else {
            run = 1;
            out += one;
        }
        i += run;
    }
    if (mark_at && mark >= bytes.size()) *mark_at = out.size();
    return out;
}

// A line as shown: the window from byte `from`, quoted, with the bytes left out counted.
// *mark_at: where byte `mark` of the line (not before `from`) stands in the text returned.
std::string shown(const std::string& line, std::size_t from, std::size_t mark = 0, std::size_t* mark_at = nullptr) {
    std::string out;
    if (from > 0) out += "(" + std::to_string(from) + " bytes before) ";
    const std::string piece = from < line.size() ? line.substr(from, kWindow) : std::string();
    out += '"';
    std::size_t at = 0;
    const std::string text = escape(piece, mark_at ? mark - from : 0, mark_at ? &at : nullptr);
    if (mark_at) *mark_at = out.size() + at;
    out += text + '"';
    const std::size_t rest = line.size() > from + piece.size() ? line.size() - from - piece.size() : 0;
    if (rest > 0) out += " (" + std::to_string(rest) + " bytes after)";
    return out;
}

std::string count(std::size_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Where a neighbouring line is shown from: a short one whole, a long one in the window of
// the differing line as far as it reaches.
std::size_t context_from(const std::string& line, std::size_t from) {
    return line.size() <= kWindow ? 0 : std::min(from, line.size() - kWindow);
}

}  // namespace

std::string escaped_bytes(const std::string& bytes) { return escape(bytes, 0, nullptr); }

::testing::AssertionResult bytes_match(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const std::vector<std::string> a = lines_of(actual), e = lines_of(expected);
    std::size_t line = 0, offset = 0;
    while (line < a.size() && line < e.size() && a[line] == e[line]) offset += a[line++].size();
    const bool has_a = line < a.size(), has_e = line < e.size();
    const std::string none;
    const std::string& al = has_a ? a[line] : none;
    const std::string& el = has_e ? e[line] : none;
    std::size_t col = 0;
    while (col < al.size() && col < el.size() && al[col] == el[col]) ++col;
    const std::size_t longest = std::max(al.size(), el.size());
    const std::size_t from = longest <= kWindow || col < kLead ? 0 : col - kLead;

    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << "bytes differ from offset " << offset + col << " (line " << line + 1 << ", column " << col + 1
           << "): actual " << actual.size() << " bytes in " << count(a.size(), "line") << ", expected "
           << expected.size() << " bytes in " << count(e.size(), "line") << "\n";
    const std::size_t digits = std::to_string(line + kAfter + 1).size();
    const auto number = [digits](std::size_t index) {
        const std::string n = std::to_string(index + 1);
        return "line " + std::string(digits - n.size(), ' ') + n;
    };
    for (std::size_t k = line > kBefore ? line - kBefore : 0; k < line; ++k)
        result << "       " << number(k) << ":          " << shown(a[k], context_from(a[k], from)) << "\n";
    std::size_t caret = 0;
    const std::string expected_label = "  ---> " + number(line) + " expected: ";
    const std::string actual_label = "  ---> " + number(line) + " actual:   ";
    result << expected_label << (has_e ? shown(el, from, col, &caret) : "(none: the expected bytes end before)") << "\n";
    result << actual_label << (has_a ? shown(al, from, col, &caret) : "(none: the actual bytes end before)") << "\n";
    result << std::string(actual_label.size() + caret, ' ') << "^\n";
    for (std::size_t k = line + 1; k <= line + kAfter; ++k) {
        const bool more_a = k < a.size(), more_e = k < e.size();
        if (more_a && more_e && a[k] == e[k]) {
            result << "       " << number(k) << ":          " << shown(a[k], context_from(a[k], from)) << "\n";
            continue;
        }
        if (more_e) result << "       " << number(k) << " expected: " << shown(e[k], context_from(e[k], from)) << "\n";
        if (more_a) result << "       " << number(k) << " actual:   " << shown(a[k], context_from(a[k], from)) << "\n";
    }
    return result;
}

::testing::AssertionResult bytes_match(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "actual has " << count(actual.size(), "file") << ", expected "
                                             << expected.size();
    std::string differing;
    std::size_t first = actual.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        if (first == actual.size()) first = i;
        differing += (differing.empty() ? "" : ", ") + std::to_string(i + 1);
    }
    return ::testing::AssertionFailure() << "files differ: " << differing << " of " << actual.size() << "; file "
                                         << first + 1 << ": " << bytes_match(actual[first], expected[first]).message();
}

ByteExpectation::~ByteExpectation() {
    if (result_) return;
    const std::string context = context_.GetString();
    const std::string message = result_.message();
    const bool message_ends_line = !message.empty() && message.back() == '\n';
    ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
        << result_.message() << (context.empty() || message_ends_line ? "" : "\n") << context;
}

}  // namespace velmora::test

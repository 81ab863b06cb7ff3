// Splitting the decoded text into lines (CR, LF or CR LF), parsing each line and building the
// tree by level. A line that cannot be read, or a level that skips one, is an error; the
// first ones are kept, so a damaged file gets a few clear messages and not thousands.
#include "tools/gedcom/gedcom_reader.h"

#include <string>

#include "common/text/text_lines.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxMessages = 10;
constexpr int kMaxLevel = 99;

struct ParsedLine {
    int level = 0;
    std::string xref, tag;
    std::u32string value;
    bool pointer = false;
};

bool is_space(char32_t c) { return c == ' ' || c == '\t'; }

std::string ascii(std::u32string_view s) {
    std::string out;
    for (const char32_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

bool is_pointer(std::u32string_view v) {
    if (v.size() < 3 || v.front() != '@' || v.back() != '@' || v[1] == '#') return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i] == '@' || is_space(v[i])) return false;
    return true;
}

std::u32string unescape_at_signs(std::u32string_view v) {
    std::u32string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.push_back(v[i]);
        if (v[i] == '@' && i + 1 < v.size() && v[i + 1] == '@') ++i;
    }
    return out;
}

// One line: level, optional @xref@, tag, and the value after one delimiter. Returns an error
// text, or empty.
std::string parse_line(std::u32string_view s, ParsedLine& out) {
    std::size_t i = 0;
    while (i < s.size() && (is_space(s[i]) || s[i] == 0xFEFF)) ++i;
    std::size_t digits = 0;
    int level = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (++digits > 2) return "the level number is too large";
        level = level * 10 + static_cast<int>(s[i] - '0');
        ++i;
    }
    if (digits == 0) return "the line does not start with a level number";
    if (i >= s.size() || !is_space(s[i])) return "no tag after the level number";
    while (i < s.size() && is_space(s[i])) ++i;
    if (i < s.size() && s[i] == '@') {
        const std::size_t end = s.find(U'@', i + 1);
        if (end == std::u32string_view::npos || end == i + 1) return "a cross-reference id without its closing @";
        out.xref = ascii(s.substr(i + 1, end - i - 1));
        i = end + 1;
        if (i >= s.size() || !is_space(s[i])) return "no tag after the cross-reference id";
        while (i < s.size() && is_space(s[i])) ++i;
    }
    const std::size_t tag_start = i;
    while (i < s.size() && !is_space(s[i])) ++i;
    if (i == tag_start) return "no tag";
    out.tag = ascii(s.substr(tag_start, i - tag_start));
    for (const char c : out.tag)
        if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return "the tag \"" + out.tag + "\" is not a GEDCOM tag";
    out.level = level;
    if (i < s.size()) ++i;  // the one delimiter; any further blanks belong to the value
    std::u32string_view value = s.substr(i);
    out.pointer = is_pointer(value);
    out.value = out.pointer ? std::u32string(value.substr(1, value.size() - 2)) : unescape_at_signs(value);
    return {};
}

class TreeBuilder {
public:
    explicit TreeBuilder(GedcomFile& file) : file_(file) {}

    void error(int line, const std::string& what) {
        if (file_.errors.size() < kMaxMessages) file_.errors.push_back("line " + std::to_string(line) + ": " + what);
        else if (file_.errors.size() == kMaxMessages) file_.errors.push_back("(more errors follow)");
    }

    void add(int line_number, ParsedLine&& p) {
        if (skipping_above_ >= 0 && p.level >= skipping_above_) return;  // under a line already refused
        skipping_above_ = -1;
        if (p.tag == "CONC" || p.tag == "CONT") {
            continue_value(line_number, p);
            return;
        }
        if (p.level > depth() + 1 || (p.level > 0 && path_.empty())) {
            error(line_number, "level " + std::to_string(p.level) + " follows level " + std::to_string(depth()) +
                                   " (a level may go up by one only)");
            skipping_above_ = p.level;
            return;
        }
        GedcomNode node;
        node.level = p.level;
        node.line = line_number;
        node.xref = std::move(p.xref);
        node.tag = std::move(p.tag);
        node.value = std::move(p.value);
        node.pointer = p.pointer;
        path_.resize(static_cast<std::size_t>(p.level));
        std::vector<GedcomNode>& siblings = p.level == 0 ? file_.records : path_.back()->children;
        siblings.push_back(std::move(node));
        path_.push_back(&siblings.back());
    }

private:
    int depth() const { return static_cast<int>(path_.size()) - 1; }

    void continue_value(int line_number, const ParsedLine& p) {
        if (p.level < 1 || p.level - 1 > depth() || path_.empty()) {
            error(line_number, p.tag + " does not continue any line");
            return;
        }
        path_.resize(static_cast<std::size_t>(p.level));
        GedcomNode& target = *path_.back();
        if (p.tag == "CONT") target.value.push_back('\n');
        // Inside a text an "@X@" is only text.
        target.value += p.pointer ? U"@" + p.value + U"@" : p.value;
    }

    GedcomFile& file_;
    std::vector<GedcomNode*> path_;  // the open line of each level; pointers stay valid since
                                     // only the last sibling of each level is ever open
    int skipping_above_ = -1;
};

}  // namespace

const GedcomNode* GedcomNode::child(std::string_view child_tag) const {
    for (const GedcomNode& c : children)
        if (c.tag == child_tag) return &c;
    return nullptr;
}

GedcomFile read_gedcom(std::string_view bytes) {
    GedcomFile file;
    file.encoding_info = decode_gedcom_bytes(bytes);
    const std::u32string text = std::move(file.encoding_info.text);
    file.encoding_info.text.clear();
    TreeBuilder tree(file);
    int line_number = 0;
    bool trailer = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::u32string_view line = next_line(text, pos);
        ++line_number;
        bool blank = true;
        for (const char32_t c : line) blank = blank && (is_space(c) || c == 0x1A || c == 0xFEFF);
        if (blank) continue;  // empty lines and a DOS end-of-file mark
        if (trailer) {
            file.warnings.push_back("line " + std::to_string(line_number) + ": lines after TRLR were ignored");
            break;
        }
        ParsedLine parsed;
        if (const std::string why = parse_line(line, parsed); !why.empty()) {
            tree.error(line_number, why);
            continue;
        }
        if (parsed.level > kMaxLevel) {
            tree.error(line_number, "the level number is too large");
            continue;
        }
        if (parsed.level == 0 && parsed.tag == "TRLR") trailer = true;
        tree.add(line_number, std::move(parsed));
    }
    if (file.records.empty()) {
        if (file.errors.empty()) file.errors.push_back("the file holds no GEDCOM records");
        return file;
    }
    if (file.records.front().tag != "HEAD") file.warnings.push_back("the file does not begin with a HEAD record");
    if (!trailer) file.errors.push_back("the file ends without its TRLR line: it is incomplete (cut short?)");
    return file;
}

}  // namespace velmora

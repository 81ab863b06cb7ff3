// Splitting the decoded text into lines (CR, LF or CR LF), parsing each line and building the
// tree by level. A line that cannot be read, or a level that skips one, is an error; the
// first ones are kept, so a damaged file gets a few clear messages and not thousands.
//
// The text is rewritten in place as it is read, behind the line being read only: each line's
// id is moved up against its tag, a value loses its "@@" and the at signs of a pointer, and a
// CONC or CONT line's text is moved up behind the value it continues, so a folded value stays
// in the text too. Only a value continued after a later line was made (a CONC under a line's
// children) is copied apart.
#include "tools/gedcom/gedcom_reader.h"

#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "common/text/text_lines.h"

namespace velmora {

namespace {

constexpr std::size_t kMaxMessages = 10;
constexpr int kMaxLevel = 99;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_space(char c) { return c == ' ' || c == '\t'; }

// Each character as itself when ASCII, else "?".
std::string ascii(std::string_view utf8) {
    std::string out;
    for (const char32_t c : utf8_to_unicode(utf8)) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

bool is_pointer(std::string_view v) {
    if (v.size() < 3 || v.front() != '@' || v.back() != '@' || v[1] == '#') return false;
    for (std::size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i] == '@' || is_space(v[i])) return false;
    return true;
}

// "@@" as "@", in place; the new length.
std::size_t unescape_at_signs(char* v, std::size_t size) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < size; ++i) {
        v[out++] = v[i];
        if (v[i] == '@' && i + 1 < size && v[i + 1] == '@') ++i;
    }
    return out;
}

bool blank_line(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line.substr(i, 3) == kByteOrderMark) i += 2;
        else if (!is_space(line[i]) && line[i] != 0x1A) return false;
    }
    return true;
}

// Where the parts of one line lie, as offsets in the line.
struct ParsedLine {
    int level = 0;
    std::size_t xref_at = 0, xref_size = 0;
    std::size_t tag_at = 0, tag_size = 0;
    std::size_t value_at = 0, value_size = 0;  // the value after the one delimiter
    bool pointer = false;
    std::string_view tag;
};

// One line: level, optional @xref@, tag, and the value after one delimiter. Returns an error
// text, or empty.
std::string parse_line(std::string_view s, ParsedLine& out) {
    std::size_t i = 0;
    while (i < s.size() && (is_space(s[i]) || s.substr(i, 3) == kByteOrderMark)) i += is_space(s[i]) ? 1 : 3;
    std::size_t digits = 0;
    int level = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (++digits > 2) return "the level number is too large";
        level = level * 10 + (s[i] - '0');
        ++i;
    }
    if (digits == 0) return "the line does not start with a level number";
    if (i >= s.size() || !is_space(s[i])) return "no tag after the level number";
    while (i < s.size() && is_space(s[i])) ++i;
    if (i < s.size() && s[i] == '@') {
        const std::size_t end = s.find('@', i + 1);
        if (end == std::string_view::npos || end == i + 1) return "a cross-reference id without its closing @";
        out.xref_at = i + 1;
        out.xref_size = end - i - 1;
        i = end + 1;
        if (i >= s.size() || !is_space(s[i])) return "no tag after the cross-reference id";
        while (i < s.size() && is_space(s[i])) ++i;
    }
    const std::size_t tag_start = i;
    while (i < s.size() && !is_space(s[i])) ++i;
    if (i == tag_start) return "no tag";
    out.tag_at = tag_start;
    out.tag_size = i - tag_start;
    out.tag = s.substr(tag_start, i - tag_start);
    for (const char c : out.tag)
        if (!(c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return "the tag \"" + ascii(out.tag) + "\" is not a GEDCOM tag";
    out.level = level;
    if (i < s.size()) ++i;  // the one delimiter; any further blanks belong to the value
    out.value_at = i;
    out.value_size = s.size() - i;
    out.pointer = is_pointer(s.substr(i));
    return {};
}

// An upper bound of the lines that become nodes (all but CONC and CONT lines), so that the
// nodes are placed once.
std::size_t count_node_lines(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t i = pos;
        while (i < text.size() && (is_space(text[i]) || (text[i] >= '0' && text[i] <= '9'))) ++i;
        const std::string_view tag = text.substr(i, 4);
        const bool tag_ends = i + 4 >= text.size() || is_space(text[i + 4]) || text[i + 4] == '\r' || text[i + 4] == '\n';
        if ((tag != "CONC" && tag != "CONT") || !tag_ends) ++count;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        pos = i + 1;
    }
    return count;
}

}  // namespace

class GedcomTreeBuilder {
public:
    explicit GedcomTreeBuilder(GedcomFile& file) : file_(file) {}

    // After ten messages one closing note is added; with eleven entries held both tests fail and
    // later errors are dropped.
    void error(int line, const std::string& what) {
        if (file_.errors.size() < kMaxMessages) file_.errors.push_back("line " + std::to_string(line) + ": " + what);
        else if (file_.errors.size() == kMaxMessages) file_.errors.push_back("(more errors follow)");
    }

    // A parsed line, whose bytes start at line and may be rewritten.
    void add(int line_number, const ParsedLine& p, char* line) {
        if (skipping_above_ >= 0 && p.level >= skipping_above_) return;  // under a line already refused
        skipping_above_ = -1;
        if (p.tag == "CONC" || p.tag == "CONT") {
            continue_value(line_number, p, line);
            return;
        }
        if (p.level > depth() + 1 || (p.level > 0 && path_.empty())) {
            error(line_number, "level " + std::to_string(p.level) + " follows level " + std::to_string(depth()) +
                                   " (a level may go up by one only)");
            skipping_above_ = p.level;
            return;
        }
        GedcomNode node;
        node.level = static_cast<std::uint8_t>(p.level);
        node.line = line_number;
        node.pointer = p.pointer;
        char* const tag = line + p.tag_at;
        const std::string xref = ascii_xref(std::string_view(line + p.xref_at, p.xref_size));
        if (!xref.empty()) {
            std::memmove(tag - xref.size(), xref.data(), xref.size());
            tag[-1 - static_cast<std::ptrdiff_t>(xref.size())] = '@';
        }
        node.tag_ = tag;
        node.xref_size_ = static_cast<std::uint8_t>(std::min<std::size_t>(xref.size(), GedcomNode::kLongXref));
        node.tag_size_ = static_cast<std::uint16_t>(std::min<std::size_t>(p.tag_size, GedcomNode::kLongTag));
        node.value_size_ = static_cast<std::uint32_t>(value_in_place(p, line));
        close_from(static_cast<std::size_t>(p.level));
        path_.push_back(file_.nodes.size());
        file_.nodes.push_back(node);
    }

    void finish() { close_from(0); }

private:
    int depth() const { return static_cast<int>(path_.size()) - 1; }

    // The nodes of the path from the level on get no more children.
    void close_from(std::size_t level) {
        for (std::size_t k = level; k < path_.size(); ++k)
            file_.nodes[path_[k]].subtree_ = static_cast<std::uint32_t>(file_.nodes.size() - path_[k]);
        path_.resize(std::min(level, path_.size()));
    }

    static std::string ascii_xref(std::string_view xref) {
        for (const char c : xref)
            if (static_cast<unsigned char>(c) >= 0x80) return ascii(xref);
        return std::string(xref);
    }

    // The value moved up to right behind the tag's delimiter, without the at signs of a
    // pointer and with "@@" as "@"; its length.
    static std::size_t value_in_place(const ParsedLine& p, char* line) {
        char* const value = line + p.value_at;
        if (!p.pointer) return unescape_at_signs(value, p.value_size);
        std::memmove(value, value + 1, p.value_size - 2);
        return p.value_size - 2;
    }

    void continue_value(int line_number, const ParsedLine& p, char* line) {
        if (p.level < 1 || p.level - 1 > depth() || path_.empty()) {
            error(line_number, std::string(p.tag) + " does not continue any line");
            return;
        }
        close_from(static_cast<std::size_t>(p.level));
        const std::size_t target_index = path_.back();
        GedcomNode& target = file_.nodes[target_index];
        // Inside a text an "@X@" is only text.
        char* const more = line + p.value_at;
        const std::size_t more_size = p.pointer ? p.value_size : unescape_at_signs(more, p.value_size);
        const bool cont = p.tag == "CONT";
        const std::size_t xref_size = target.xref().size();
        const auto folded = folded_.find(target_index);
        if (folded == folded_.end() && target_index + 1 == file_.nodes.size()) {
            // No line was made since the target, so nothing lies between its value and this
            // line's text: the text moves up behind the value.
            char* end = const_cast<char*>(target.tag_) + target.tag().size() + 1 + target.value_size_;
            if (cont) *end++ = '\n';
            std::memmove(end, more, more_size);
        } else {
            std::string* apart = nullptr;
            if (folded != folded_.end()) {
                apart = folded->second;
            } else {
                auto copy = std::make_unique<std::string>();
                copy->append(1, '@').append(target.xref()).append(target.tag()).append(1, ' ').append(target.value());
                apart = copy.get();
                file_.folded.push_back(std::move(copy));
                folded_.emplace(target_index, apart);
            }
            if (cont) apart->push_back('\n');
            apart->append(more, more_size);
            target.tag_ = apart->data() + 1 + xref_size;
        }
        target.value_size_ += static_cast<std::uint32_t>(more_size + (cont ? 1 : 0));
    }

    GedcomFile& file_;
    std::vector<std::size_t> path_;  // the open line of each level, as an index of the nodes
    std::unordered_map<std::size_t, std::string*> folded_;  // node -> its value copied apart
                                     // only the last sibling of each level is ever open
    int skipping_above_ = -1;
};

GedcomNodes::iterator& GedcomNodes::iterator::operator++() {
    at_ += at_->subtree_;
    return *this;
}

std::size_t GedcomNode::long_tag_size() const {
    std::size_t size = kLongTag;
    while (tag_[size] == '_' || (tag_[size] >= 'A' && tag_[size] <= 'Z') || (tag_[size] >= 'a' && tag_[size] <= 'z') ||
           (tag_[size] >= '0' && tag_[size] <= '9'))
        ++size;
    return size;
}

std::string_view GedcomNode::xref() const {
    if (xref_size_ < kLongXref) return {tag_ - xref_size_, xref_size_};
    const char* start = tag_ - kLongXref;
    while (start[-1] != '@') --start;
    return {start, static_cast<std::size_t>(tag_ - start)};
}

std::size_t GedcomNodes::size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }

const GedcomNode& GedcomNodes::operator[](std::size_t i) const { return *std::next(begin(), static_cast<std::ptrdiff_t>(i)); }

const GedcomNode* GedcomNode::child(std::string_view child_tag) const {
    for (const GedcomNode& c : children())
        if (c.tag() == child_tag) return &c;
    return nullptr;
}

static_assert(sizeof(GedcomNode) == 24, "a node is a few words: files of short lines hold millions");

GedcomFile read_gedcom(std::string_view bytes) { return read_gedcom(std::string(bytes)); }

GedcomFile read_gedcom(std::string&& bytes) {
    GedcomFile file;
    file.encoding_info = decode_gedcom_bytes(std::move(bytes));
    file.text = std::make_unique<std::string>(std::move(file.encoding_info.text));
    file.encoding_info.text.clear();
    std::string& text = *file.text;
    // Sizes and offsets in the nodes are 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        file.errors.push_back("the file is too large (4 GB or more of text)");
        return file;
    }
    file.nodes.reserve(count_node_lines(text));
    GedcomTreeBuilder tree(file);
    int line_number = 0;
    bool trailer = false;
    for (std::size_t pos = 0; pos < text.size();) {
        char* const line_bytes = text.data() + pos;
        const std::string_view line = next_line(text, pos);
        ++line_number;
        if (blank_line(line)) continue;  // empty lines and a DOS end-of-file mark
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
        tree.add(line_number, parsed, line_bytes);
    }
    tree.finish();
    if (file.records().empty()) {
        if (file.errors.empty()) file.errors.push_back("the file holds no GEDCOM records");
        return file;
    }
    if (file.records().front().tag() != "HEAD") file.warnings.push_back("the file does not begin with a HEAD record");
    if (!trailer) file.errors.push_back("the file ends without its TRLR line: it is incomplete (cut short?)");
    return file;
}

}  // namespace velmora

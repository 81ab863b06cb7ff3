// The printer stream interpreter: a print head over fan-fold sheets. Single control bytes
// and ESC commands come from two tables; the HP PCL sequences (ESC &, ESC (, ESC ), ESC * with
// a group letter) are parsed by their general form and the few that the printer presets
// send are obeyed. Everything else is counted as unknown and skipped.
#include "tools/lpt/printer_stream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace velmora::lpt {
namespace {

constexpr std::int64_t kEliteWidth = kXPerInch / 12;
// 429/25 is 17.16. Multiplying before dividing keeps the integer result from losing more than the
// final fraction.
constexpr std::int64_t kCompressedWidth = kXPerInch * 25 / 429;  // 17.16 cpi
constexpr std::int64_t kCompressedEliteWidth = kXPerInch / 20;
constexpr std::int64_t kPclCompressedWidth = kXPerInch * 3 / 50;  // 16.67 cpi
constexpr std::int64_t kPclHmiUnit = kXPerInch / 120;
// Ink past the print line of the wide carriage (13.6 inches) is not kept.
constexpr std::int64_t kMaxInkX = kXPerInch * 136 / 10;
// Bounds the list of kinds, and with it the summary, when the stream is not printer data at all.
// Later new kinds are just counted in unknown_others.
constexpr std::size_t kMaxUnknownKinds = 200;
// A vertical unit is 1/216 inch, so this is 36 units.
constexpr int kLineSpacing6Lpi = kYPerInch / 6;

// Indexed by the byte itself, so the order and the 32 entries must stay as they are.
const char* const kControlNames[32] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};

// Bit-image commands: ESC letter n1 n2 and the columns; density in columns per inch.
struct BitImageCommand {
    unsigned char letter;
    int dpi;
};
// escape() searches this table after its switch, so a letter that gets a case there would never
// reach it.
const BitImageCommand kBitImageCommands[] = {{'K', 60}, {'L', 120}, {'Y', 120}, {'Z', 240}};
// ESC * m n1 n2: the density of mode m.
const int kStarDensities[] = {60, 120, 120, 240, 80, 72, 90};

// ESC commands of the printer that are not emulated, with their parameter bytes (-1: a list
// ended by a zero byte): skipped whole, so that a parameter never prints as a character (an
// options printer string may well set the form length), and listed in the summary.
struct SkippedCommand {
    unsigned char letter;
    int parameters;
    const char* what;
};
// The parameter count decides where printing resumes: one too few prints a parameter as a
// character, one too many swallows a character of the text. The text after it goes into the
// summary line through unknown().
const SkippedCommand kSkippedCommands[] = {
    {'C', 1, "form length"},        {'N', 1, "skip over perforation"}, {'O', 0, "no skip over perforation"},
    {'Q', 1, "right margin"},       {'l', 1, "left margin"},           {'R', 1, "international characters"},
    {'t', 1, "character table"},    {'6', 0, "printable codes"},       {'7', 0, "printable codes"},
    {'8', 0, "paper-out detector"}, {'9', 0, "paper-out detector"},    {'<', 0, "one-way printing"},
    {'U', 1, "one-way printing"},   {'S', 1, "superscript"},           {'T', 0, "superscript off"},
    {'4', 0, "italic"},             {'5', 0, "italic off"},            {'x', 1, "letter quality"},
    {'k', 1, "typeface"},           {'p', 1, "proportional"},          {' ', 1, "character spacing"},
    {'/', 1, "vertical tab channel"}, {'j', 1, "reverse feed"},        {'s', 1, "half speed"},
    {'a', 1, "justification"},      {'e', 2, "tab unit"},              {'f', 2, "horizontal skip"},
    {'I', 1, "printable codes"},    {'m', 1, "graphic characters"},    {'%', 1, "character set"},
    {':', 3, "copy characters"},    {'?', 2, "graphics density"},      {'D', -1, "tab stops"},
    {'B', -1, "vertical tabs"},     {'b', -1, "vertical tab channel"},
};
// Limits how much text a list without its closing zero can swallow.
constexpr int kMaxListParameters = 32;

// The readable form of a byte for the summary: 13 gives "CR", 65 gives "A", and 127 or above gives
// its decimal number.
std::string code_text(unsigned char b) {
    if (b < 32) return kControlNames[b];
    if (b < 127) return std::string(1, static_cast<char>(b));
    return std::to_string(b);
}

// Holds the head position (page_, x_, y_), the current print modes and the Printout being built.
// run() calls step() for one character or command at a time; commands change modes or move the
// head, and characters and dot columns become marks through place_text() and place_dots(). The
// position in the stream moves forward only, by next(), so each reader must check at_end() before
// next() or peek().
class Interpreter {
public:
    // Keeps a view and not a copy, so the bytes must outlive the run.
    Interpreter(std::string_view bytes, const StreamLimits& limits) : in_(bytes), limits_(limits) {}

    // Good for one call on an object, since the result is moved out at the end. The overflow
    // counters become single notes here instead of one note for each lost mark.
    Printout run() {
        while (!at_end() && !stopped_) step();
        if (beyond_page_ink_ > 0)
            out_.notes.push_back(std::to_string(beyond_page_ink_) + " characters or dot columns past " +
                                 std::to_string(limits_.ink_per_page) + " on one page were not printed");
        if (beyond_carriage_ > 0)
            out_.notes.push_back(std::to_string(beyond_carriage_) +
                                 " characters or dot columns past the end of the wide carriage (13.6 inches) were not printed");
        // An empty stream, or one of mode changes and line feeds alone, still yields one blank
        // page; render_pdf() reads pages.front() and depends on it.
        if (out_.pages.empty()) out_.pages.emplace_back();
        return std::move(out_);
    }

private:
    bool at_end() const { return pos_ >= in_.size(); }
    unsigned char next() { return static_cast<unsigned char>(in_[pos_++]); }
    unsigned char peek() const { return static_cast<unsigned char>(in_[pos_]); }

    // A PCL width wins over the elite and compressed flags until an Epson pitch command sets it
    // back to 0. Doubling comes last and applies once even when both expanded flags are on: elite
    // with compressed gives 1/20 inch, expanded 1/10 inch.
    std::int64_t cell_width() const {
        std::int64_t w = pcl_width_ ? pcl_width_
                         : compressed_ ? (elite_ ? kCompressedEliteWidth : kCompressedWidth)
                                       : (elite_ ? kEliteWidth : kPicaWidth);
        return (expanded_ || expanded_line_) ? 2 * w : w;
    }

    // The start offset is taken before the first byte is read, so an unknown command is reported
    // at its ESC and not at the byte where parsing gave up.
    void step() {
        const std::size_t start = pos_;
        const unsigned char b = next();
        if (b >= 32 && b != 127) {
            print_character(b);
            return;
        }
        switch (b) {
            case 0: return;  // the code sets pad with zero bytes
            case 7: return;  // the bell rings, nothing prints
            // Steps back by the current cell width, whatever the width of the character printed
            // before. The floor of 0 keeps x_ from going negative, which place_text() needs for
            // its position key.
            case 8: x_ = std::max<std::int64_t>(0, x_ - cell_width()); return;
            case 9: {
                // Stops lie eight cells apart at the current pitch. The division drops the
                // remainder before adding one, so column 3 goes to column 8 and a head already on
                // column 8 goes to 16.
                const std::int64_t stop = 8 * cell_width();
                x_ = (x_ / stop + 1) * stop;
                return;
            }
            case 10:
            case 11:
                // An Epson line feed also returns to the left margin, so the programs'
                // line end of LF alone prints as well as CR LF.
                x_ = 0;
                // SO widens the rest of one line, unlike ESC W, whose expanded_ flag stays on
                // across line feeds.
                expanded_line_ = false;
                feed(line_spacing_);
                return;
            case 12: form_feed(); return;
            case 13: x_ = 0; return;
            case 14: expanded_line_ = true; return;
            case 15: set_compressed(true); return;
            case 18: set_compressed(false); return;
            case 20: expanded_line_ = false; return;
            case 27: escape(start); return;
            default: unknown(code_text(b) + " (" + std::to_string(b) + ")", start); return;
        }
    }

    // SI and DC2 both drop a PCL width, or the pitch they ask for would stay hidden behind it in
    // cell_width().
    void set_compressed(bool on) {
        compressed_ = on;
        pcl_width_ = 0;
    }

    // Puts the modes back to their starting values but leaves the head where it is, so ESC @ in
    // the middle of a page neither ejects it nor returns to the margin.
    void reset() {
        bold_ = double_strike_ = underline_ = false;
        elite_ = compressed_ = expanded_ = expanded_line_ = false;
        pcl_width_ = 0;
        line_spacing_ = kLineSpacing6Lpi;
    }

    // Reads the parameter byte of an ESC command; false (noted) at the end of the stream.
    bool parameter(unsigned char& value, const char* command) {
        if (at_end()) {
            out_.notes.push_back(std::string("ESC ") + command + " cut off at the end of the stream");
            return false;
        }
        value = next();
        return true;
    }

    // Handles the commands that change modes first, then looks the letter up among the bit images
    // and then among the skipped commands. A letter found nowhere is counted with no parameters
    // skipped, so the bytes after it are read as ordinary stream.
    void escape(std::size_t start) {
        if (at_end()) {
            out_.notes.push_back("ESC alone at the end of the stream");
            return;
        }
        const unsigned char c = next();
        unsigned char n = 0;
        switch (c) {
            case 'E': bold_ = true; return;
            case 'F': bold_ = false; return;
            case 'G': double_strike_ = true; return;
            case 'H': double_strike_ = false; return;
            case '0': line_spacing_ = kYPerInch / 8; return;
            case '1': line_spacing_ = 7 * kYPerPin; return;
            case '2': line_spacing_ = kLineSpacing6Lpi; return;
            // The parameter is in 1/216 inch here and in 1/72 inch for ESC A below: ESC 3 36 and
            // ESC A 12 both set 1/6 inch. When the parameter is cut off, the old spacing stays.
            case '3': if (parameter(n, "3")) line_spacing_ = n; return;
            case 'A': if (parameter(n, "A")) line_spacing_ = n * kYPerPin; return;
            // Moves the paper at once and leaves x_ and the line spacing alone, unlike a line
            // feed.
            case 'J': if (parameter(n, "J")) feed(n); return;
            case '@': reset(); return;
            case 'M': elite_ = true; pcl_width_ = 0; return;
            case 'P': elite_ = false; pcl_width_ = 0; return;
            case 14: expanded_line_ = true; return;
            case 15: set_compressed(true); return;
            // Testing the low bit accepts both the byte 1 and the digit "1" (49) as on, and both 0
            // and "0" (48) as off.
            case 'W': if (parameter(n, "W")) expanded_ = (n & 1) != 0; return;
            case '-': if (parameter(n, "-")) underline_ = (n & 1) != 0; return;
            case '!': if (parameter(n, "!")) master_select(n); return;
            case '&':
            case '(':
            case ')': pcl_sequence(c, start); return;
            case '*':
                // ESC * begins both an Epson bit image and a PCL sequence. A next byte from 96 to
                // 126 is taken as a PCL group letter, a lower one as the Epson density mode.
                if (!at_end() && peek() >= 96 && peek() <= 126) pcl_sequence(c, start);
                else if (parameter(n, "*")) star_bit_image(n, start);
                return;
            default: break;
        }
        for (const BitImageCommand& command : kBitImageCommands)
            if (command.letter == c) {
                bit_image(command.dpi, std::string(1, static_cast<char>(c)));
                return;
            }
        const std::string name = "ESC " + code_text(c) + " (27 " + std::to_string(c) + ")";
        for (const SkippedCommand& command : kSkippedCommands)
            if (command.letter == c) {
                // The parameters are consumed even though the command has no effect, so that the
                // next step() starts on the byte after them.
                skip_parameters(command, name);
                unknown(name + ": " + command.what + ", not emulated", start);
                return;
            }
        unknown(name, start);
    }

    void skip_parameters(const SkippedCommand& command, const std::string& name) {
        // A list ends after its zero byte, which is consumed too: ESC D 8 16 0 skips three bytes
        // after the D.
        if (command.parameters < 0) {
            for (int i = 0; i < kMaxListParameters && !at_end(); ++i)
                if (next() == 0) return;
            return;
        }
        // A copy, since ESC C may raise it while the loop runs: ESC C 66 skips one byte, ESC C 0
        // 11 skips two.
        int count = command.parameters;
        for (int i = 0; i < count; ++i) {
            if (at_end()) {
                out_.notes.push_back(name + " cut off at the end of the stream");
                return;
            }
            // ESC C 0 n gives the form length in inches: one byte more.
            if (next() == 0 && command.letter == 'C' && i == 0) ++count;
        }
    }

    // ESC ! n: pitch and emphasis at once, one bit each.
    void master_select(unsigned char n) {
        // Sets all six modes, so a clear bit turns its mode off. For example n = 36 (32 + 4) gives
        // expanded compressed print and ends bold, double strike, underline and elite.
        elite_ = n & 0x01;
        compressed_ = n & 0x04;
        bold_ = n & 0x08;
        double_strike_ = n & 0x10;
        expanded_ = n & 0x20;
        underline_ = n & 0x80;
        pcl_width_ = 0;
    }

    void star_bit_image(unsigned char mode, std::size_t start) {
        // The mode is an index into the density table, so this bound must follow the table's size.
        if (mode >= std::size(kStarDensities)) {
            unknown("ESC * " + std::to_string(mode) + " (27 42 " + std::to_string(mode) + ")", start);
            return;
        }
        bit_image(kStarDensities[mode], "* " + std::to_string(mode));
    }

    // n1 n2 (low, high) and that many columns, one byte each.
    void bit_image(int dpi, const std::string& command) {
        unsigned char low = 0, high = 0;
        if (!parameter(low, command.c_str()) || !parameter(high, command.c_str())) return;
        // The low byte comes first: 224 and 1 make 224 + 256 = 480 columns.
        const std::size_t count = low + 256u * high;
        // A column's width is a whole number of x units, and x_ adds up these rounded widths
        // across the image.
        const std::int64_t column = static_cast<std::int64_t>(std::llround(static_cast<double>(kXPerInch) / dpi));
        // Never reads past the end of a truncated stream. The columns that did arrive are still
        // drawn, and the note gives both numbers.
        const std::size_t available = std::min(count, in_.size() - pos_);
        if (available < count)
            out_.notes.push_back("ESC " + command + " cut off at the end of the stream: " + std::to_string(available) +
                                 " of " + std::to_string(count) + " columns");
        for (std::size_t i = 0; i < available; ++i) {
            const unsigned char pins = next();
            // An empty column leaves no mark and uses none of the page's ink limit, but the head
            // still moves past it, so gaps in an image keep their width.
            if (pins) place_dots(pins, column);
            x_ += column;
        }
    }

    // The general PCL form: ESC, a family character, a group letter (lower case, may be
    // missing), then value and parameter letter pairs; a lower-case letter goes on to the
    // next pair of the same group, an upper-case one ends the sequence.
    void pcl_sequence(unsigned char family, std::size_t start) {
        // Stays 0 when no group letter follows, as in ESC ( 8 U, and pcl_name() then leaves it
        // out.
        unsigned char group = 0;
        if (!at_end() && peek() >= 96 && peek() <= 126) group = next();
        for (;;) {
            std::string value;
            // At most 12 characters make a value. A longer one stops at its 13th, which is no
            // letter, and ends as malformed below.
            while (!at_end() && value.size() < 12 && (std::isdigit(peek()) || peek() == '+' || peek() == '-' || peek() == '.'))
                value += static_cast<char>(next());
            if (at_end()) {
                out_.notes.push_back("a PCL sequence cut off at the end of the stream");
                return;
            }
            const unsigned char letter = peek();
            // The letter's case carries the chaining: ESC ( s 3 b 10 H runs command B with 3, goes
            // on because "b" is lower case, then runs H with 10 and ends.
            const bool final = letter >= 64 && letter <= 94;
            // The offending byte has only been peeked at, so step() reads it next; a carriage
            // return that interrupts a sequence still takes effect.
            if (!final && !(letter >= 96 && letter <= 126)) {
                unknown(pcl_name(family, group, value, 0) + " (malformed PCL)", start);
                return;
            }
            next();
            // Subtracting 32 turns a lower-case letter into its upper-case form ("b", 98, into
            // "B", 66), so pcl_command() compares against one form only.
            pcl_command(family, group, value, final ? letter : static_cast<unsigned char>(letter - 32), start);
            if (final) return;
        }
    }

    static std::string pcl_name(unsigned char family, unsigned char group, const std::string& value, unsigned char letter) {
        std::string name = "ESC " + std::string(1, static_cast<char>(family));
        if (group) name += std::string(" ") + static_cast<char>(group);
        if (!value.empty()) name += " " + value;
        if (letter) name += std::string(" ") + static_cast<char>(letter);
        return name;
    }

    // Each obeyed command returns from its branch. A known letter with a value outside its list or
    // range falls through to the end and is counted as unknown, with the value in its name.
    void pcl_command(unsigned char family, unsigned char group, const std::string& value, unsigned char letter,
                     std::size_t start) {
        // A missing value counts as 0, so ESC & k S selects ten characters per inch.
        const double v = value.empty() ? 0.0 : std::atof(value.c_str());
        if (family == '&' && group == 'k' && letter == 'S') {
            // Pitch mode: 0 ten, 2 compressed, 4 twelve characters per inch.
            if (v == 0) return set_pcl_width(kPicaWidth);
            if (v == 2) return set_pcl_width(kPclCompressedWidth);
            if (v == 4) return set_pcl_width(kEliteWidth);
        } else if (family == '&' && group == 'k' && letter == 'H') {
            // Horizontal motion index in 1/120 inch; cells of up to 2 inches.
            if (v > 0 && v <= 240) return set_pcl_width(std::llround(v * kPclHmiUnit));
        } else if (family == '(' && group == 's' && letter == 'B') {
            // The same flag as ESC E and ESC F set, so either family can end what the other began.
            bold_ = v > 0;
            return;
        } else if (family == '(' && group == 's' && letter == 'H') {
            // The value is characters per inch, so the width is its reciprocal. The lower bound
            // rules out a division by zero and limits a cell to 2 inches; the upper one stops at
            // 1/100 inch.
            if (v >= 0.5 && v <= 100) return set_pcl_width(std::llround(kXPerInch / v));
        }
        unknown(pcl_name(family, group, value, letter) + " (PCL)", start);
    }

    void set_pcl_width(std::int64_t width) { pcl_width_ = width; }

    // The width is read once, so the cell and the head's step agree. The head advances even when
    // place_text() drops the character, which keeps the rest of the line in its columns.
    void print_character(unsigned char b) {
        const std::int64_t width = cell_width();
        place_text(b, width);
        x_ += width;
    }

    // Pages come into being when something is put on them. The resize also creates the blank
    // sheets that line feeds have passed over, while feeds after the last mark add no page.
    Page* current_page() {
        if (page_ >= limits_.pages) {
            stop_at_page_limit();
            return nullptr;
        }
        if (out_.pages.size() <= page_) out_.pages.resize(page_ + 1);
        return &out_.pages[page_];
    }
    // The page where one more mark goes, or null when it has its fill (counted).
    Page* page_with_room(std::size_t page_number) {
        // Points page_ at the wanted page just for the lookup, so current_page() applies its limit
        // and growth to it as well, then puts the head's own page back.
        const std::size_t kept = page_;
        page_ = page_number;
        Page* page = current_page();
        page_ = kept;
        if (page && page->text.size() + page->dots.size() >= limits_.ink_per_page) {
            ++beyond_page_ink_;
            return nullptr;
        }
        return page;
    }

    void stop_at_page_limit() {
        // Several callers can reach the limit within one step; this lets the note be written once.
        // run() tests stopped_ between steps, so a command in progress still reads to its end.
        if (stopped_) return;
        stopped_ = true;
        out_.notes.push_back("stopped after " + std::to_string(limits_.pages) + " pages");
    }

    // Adds a cell, or counts one more strike on the cell last printed at the same spot. A second
    // "J" over a "J" raises strikes to 2, which the renderer shows as bold; an underscore over it
    // becomes a cell of its own.
    void place_text(unsigned char b, std::int64_t width) {
        if (x_ >= kMaxInkX) {
            ++beyond_carriage_;
            return;
        }
        Page* page = page_with_room(page_);
        if (!page) return;
        const bool emphasis = bold_ || double_strike_;
        // Packs page, row and column into one number. The fields stay apart while x_ is below 2^24
        // and y_ below 2^16; feed() and the carriage check above bound them.
        const std::uint64_t key = (static_cast<std::uint64_t>(page_) << 40) | (static_cast<std::uint64_t>(y_) << 24) |
                                  static_cast<std::uint64_t>(x_);
        const auto found = cell_at_.find(key);
        if (found != cell_at_.end()) {
            TextCell& earlier = page->text[found->second];
            // A strike of another width is a new cell, since the renderer stretches a character to
            // its cell. Both blanks, 32 and 255, count as the same character here.
            if ((earlier.byte == b || (is_blank(b) && is_blank(earlier.byte))) && earlier.width == width) {
                ++earlier.strikes;
                earlier.bold = earlier.bold || emphasis;
                earlier.underline = earlier.underline || underline_;
                return;
            }
        }
        page->text.push_back(TextCell{x_, y_, b, width, emphasis, underline_, 1, found != cell_at_.end()});
        // Points to the newest cell, so "J", "_", "J" on one spot makes three cells: the third is
        // compared with the underscore and not with the first "J".
        cell_at_[key] = page->text.size() - 1;
        // Blanks are left out, so trailing spaces do not push a page onto the wide carriage in
        // paper_for().
        if (!is_blank(b)) page->ink_right = std::max(page->ink_right, x_ + width);
    }

    // A dot column that runs over the bottom of the sheet goes on at the top of the next.
    void place_dots(unsigned char pins, std::int64_t width) {
        if (x_ >= kMaxInkX) {
            ++beyond_carriage_;
            return;
        }
        // Counts the pins whose top lies on this sheet, rounded up. With y_ 10 units above the
        // bottom and 3 units a pin, (10 + 2) / 3 gives 4.
        const int rows_left = (kPageHeight - y_ + kYPerPin - 1) / kYPerPin;
        unsigned char here = pins, below = 0;
        if (rows_left < 8) {
            // The top pin is the high bit. With 4 rows left the mask's low byte is 0xF0, which
            // keeps the upper four pins here; the shift on the next line moves the lower four up
            // to the top of the column below.
            here = static_cast<unsigned char>(pins & (0xFF00 >> rows_left));
            below = static_cast<unsigned char>(pins << rows_left);
        }
        if (here) {
            Page* page = page_with_room(page_);
            if (!page) return;
            page->dots.push_back(DotColumn{x_, y_, width, here});
            page->ink_right = std::max(page->ink_right, x_ + width);
        }
        if (below) {
            // The first row of the next sheet continues the pin spacing: from 10 units above the
            // bottom, four pins take 12 units, so the rest starts at 2.
            const int y_below = y_ + rows_left * kYPerPin - kPageHeight;
            // Looked up again because the call may enlarge the page list. The head stays on its
            // own sheet; only the mark goes to the next.
            Page* page = page_with_room(page_ + 1);
            if (!page) return;
            page->dots.push_back(DotColumn{x_, y_below, width, below});
            page->ink_right = std::max(page->ink_right, x_ + width);
        }
    }

    // Continuous paper: a line feed past the bottom of a sheet goes on to the next.
    void feed(int units) {
        y_ += units;
        while (y_ >= kPageHeight) {
            // Keeps the remainder, so line spacing runs on evenly across the fold: a feed of 36
            // units from 20 above the bottom lands at 16 on the next sheet. Afterwards y_ is again
            // below kPageHeight, as place_dots() expects.
            y_ -= kPageHeight;
            ++page_;
        }
        if (page_ >= limits_.pages) stop_at_page_limit();
    }

    void form_feed() {
        // Called for its effect of creating the page, so a form feed on an untouched sheet still
        // puts out a blank page.
        if (!current_page()) return;
        ++page_;
        x_ = 0;
        y_ = 0;
        if (page_ >= limits_.pages) stop_at_page_limit();
    }

    // The name is the key, so the same command with another value, as PCL names include it, is a
    // separate kind. The offset is kept from the first appearance only.
    void unknown(const std::string& name, std::size_t offset) {
        const auto found = unknown_index_.find(name);
        if (found != unknown_index_.end()) {
            ++out_.unknown[found->second].count;
            return;
        }
        if (out_.unknown.size() >= kMaxUnknownKinds) {
            // Counts appearances and not kinds: a new code met three times after the list is full
            // adds 3.
            ++out_.unknown_others;
            return;
        }
        unknown_index_[name] = out_.unknown.size();
        out_.unknown.push_back(UnknownCode{name, 1, offset});
    }

    std::string_view in_;
    StreamLimits limits_;
    std::size_t pos_ = 0;
    Printout out_;
    // Values are indexes into the text of the page named in the key, so cells may be appended to a
    // page but not removed or reordered.
    std::unordered_map<std::uint64_t, std::size_t> cell_at_;  // last cell printed at a head position
    std::unordered_map<std::string, std::size_t> unknown_index_;

    std::size_t page_ = 0;
    std::int64_t x_ = 0;
    int y_ = 0;
    int line_spacing_ = kLineSpacing6Lpi;
    bool bold_ = false, double_strike_ = false, underline_ = false;
    bool elite_ = false, compressed_ = false, expanded_ = false, expanded_line_ = false;
    std::int64_t pcl_width_ = 0;
    long beyond_carriage_ = 0;
    long beyond_page_ink_ = 0;
    bool stopped_ = false;
};

}  // namespace

Printout interpret_printer_stream(std::string_view bytes, const StreamLimits& limits) {
    return Interpreter(bytes, limits).run();
}

double ink_width_inches(const Page& page) { return static_cast<double>(page.ink_right) / kXPerInch; }

// A width of zero or less gives 0 instead of a division by zero.
double cells_per_inch(std::int64_t width) { return width > 0 ? static_cast<double>(kXPerInch) / width : 0.0; }

// 255 is the no-break space of CP437.
bool is_blank(unsigned char byte) { return byte == ' ' || byte == 255; }

// An underscore ranks below even a blank, so underlining never hides the character it underlines,
// in whichever order the two were printed.
int reading_priority(unsigned char byte) { return byte == '_' ? 0 : is_blank(byte) ? 1 : 2; }

// Lays the cells of one row out in columns of the given width, which must not be zero. The result
// holds raw CP437 bytes, has spaces where nothing was printed and is empty for a row without
// cells.
std::string line_text(const Page& page, int y, std::int64_t width) {
    std::string text;
    std::string priority;
    for (const TextCell& cell : page.text) {
        if (cell.y != y) continue;
        const std::size_t column = static_cast<std::size_t>(cell.x / width);
        if (text.size() <= column) {
            text.resize(column + 1, ' ');
            priority.resize(column + 1, '\0');
        }
        // Shifted up by one so that 0 can mean an empty column, which even an underscore (rank 1)
        // may fill.
        const char rank = static_cast<char>(1 + reading_priority(cell.byte));
        // Equal ranks replace, so the later of two overprinted letters is read, the same choice as
        // the renderer's text layer makes.
        if (rank >= priority[column]) {
            text[column] = static_cast<char>(cell.byte);
            priority[column] = rank;
        }
    }
    return text;
}

}  // namespace velmora::lpt

// The terminal key decoder. Plain bytes and UTF-8 become CP437 characters, or Unicode keys for
// what the PC set lacks; ESC starts either an Alt key (ESC letter), a function-key fallback
// (ESC digit) or a CSI/SS3 sequence. A finished sequence is first rewritten to its canonical
// form through a table of variants (SS3, linux console, rxvt), then parsed as CSI parameters
// and a final byte and looked up.
#include "common/platform/terminal/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>


namespace velmora {
namespace {

constexpr unsigned char kEscByte = 0x1b;
constexpr std::size_t kMaxSequence = 32;  // longer is garbage, not a key

// Variant sequences and the canonical CSI form each stands for.
struct Variant {
    std::string_view from, to;
};
constexpr Variant kVariants[] = {
    {"\x1bOA", "\x1b[A"},    {"\x1bOB", "\x1b[B"},    {"\x1bOC", "\x1b[C"},    {"\x1bOD", "\x1b[D"},
    {"\x1bOH", "\x1b[H"},    {"\x1bOF", "\x1b[F"},                                                // SS3 cursor keys
    {"\x1bOP", "\x1b[11~"},  {"\x1bOQ", "\x1b[12~"},  {"\x1bOR", "\x1b[13~"},  {"\x1bOS", "\x1b[14~"},  // xterm F1-F4
    {"\x1b[[A", "\x1b[11~"}, {"\x1b[[B", "\x1b[12~"}, {"\x1b[[C", "\x1b[13~"}, {"\x1b[[D", "\x1b[14~"},
    {"\x1b[[E", "\x1b[15~"},                                                                      // linux console F1-F5
    {"\x1b[a", "\x1b[1;2A"}, {"\x1b[b", "\x1b[1;2B"}, {"\x1b[c", "\x1b[1;2C"}, {"\x1b[d", "\x1b[1;2D"},  // rxvt Shift
    {"\x1bOa", "\x1b[1;5A"}, {"\x1bOb", "\x1b[1;5B"}, {"\x1bOc", "\x1b[1;5C"}, {"\x1bOd", "\x1b[1;5D"},  // rxvt Ctrl
};

// A named key before its modifiers: a function key number (1-10) or a fixed scan code.
struct NamedKey {
    std::uint8_t fkey = 0;
    std::uint8_t scan = 0;
    bool known() const { return fkey != 0 || scan != 0; }
};

// CSI final letters.
struct FinalEntry {
    char final;
    NamedKey key;
};
constexpr FinalEntry kFinals[] = {
    {'A', {0, scan::kUp}},   {'B', {0, scan::kDown}}, {'C', {0, scan::kRight}}, {'D', {0, scan::kLeft}},
    {'H', {0, scan::kHome}}, {'F', {0, scan::kEnd}},  {'Z', {0, scan::kShiftTab}},
    {'P', {1, 0}},           {'Q', {2, 0}},           {'R', {3, 0}},            {'S', {4, 0}},
};

// CSI n ~ numbers (vt220, xterm, rxvt, linux console).
struct TildeEntry {
    int number;
    NamedKey key;
};
constexpr TildeEntry kTildes[] = {
    {1, {0, scan::kHome}}, {2, {0, scan::kIns}},  {3, {0, scan::kDel}},  {4, {0, scan::kEnd}},
    {5, {0, scan::kPgUp}}, {6, {0, scan::kPgDn}}, {7, {0, scan::kHome}}, {8, {0, scan::kEnd}},
    {11, {1, 0}},          {12, {2, 0}},          {13, {3, 0}},          {14, {4, 0}},
    {15, {5, 0}},          {17, {6, 0}},          {18, {7, 0}},          {19, {8, 0}},
    {20, {9, 0}},          {21, {10, 0}},
};

// PC scan codes of F1-F10; columns plain, Shift, Ctrl, Alt.
constexpr std::uint8_t kFunctionScans[10][4] = {
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107}, {63, 88, 98, 108},
    {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111}, {67, 92, 102, 112}, {68, 93, 103, 113},
};

// Modifier bits of an xterm modifier parameter (value - 1).
struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
};
Modifiers modifiers_from(int parameter) {
    const int bits = parameter > 0 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

NamedKey final_key(char final) {
    for (const FinalEntry& e : kFinals)
        if (e.final == final) return e.key;
    return {};
}

NamedKey tilde_key(int number) {
    for (const TildeEntry& e : kTildes)
        if (e.number == number) return e.key;
    return {};
}

std::optional<Key> apply_modifiers(NamedKey named, Modifiers mods) {
    if (!named.known()) return std::nullopt;
    if (named.fkey == 0) return extended_key(named.scan);
    const int column = mods.alt ? 3 : mods.ctrl ? 2 : mods.shift ? 1 : 0;
    return extended_key(kFunctionScans[named.fkey - 1][column]);
}

// A character reported with modifiers (modifyOtherKeys and CSI u forms).
std::optional<Key> character_key(int code, Modifiers mods) {
    if (mods.ctrl) return std::nullopt;
    if (mods.alt) {
        if (is_letter(code)) return extended_key(alt_letter_scan(static_cast<char>(code)));
        return std::nullopt;
    }
    switch (code) {
        case 13: return kEnter;
        case 9: return mods.shift ? extended_key(scan::kShiftTab) : kTab;
        case 27: return kEsc;
        case 8:
        case 127: return kBackspace;
        default: break;
    }
    if (code >= 32 && code < 127) return char_key(static_cast<char>(code));
    const Key key = code > 0 ? typed_character_key(static_cast<char32_t>(code)) : Key{};
    if (key == Key{}) return std::nullopt;
    return key;
}

// Numbers of a CSI parameter string; ':' sub-parameters are skipped, empty ones are 0.
std::vector<int> csi_parameters(std::string_view text) {
    std::vector<int> numbers{0};
    bool sub = false;
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (!sub) {
            numbers.back() = numbers.back() * 10 + (c - '0');
            if (numbers.back() > 100000) numbers.back() = 100000;
        }
    }
    return numbers;
}

// The key of a canonical CSI sequence (ESC [ parameters final), or none.
std::optional<Key> csi_key(std::string_view sequence) {
    const std::string_view body = sequence.substr(2, sequence.size() - 3);
    const char final = sequence.back();
    for (char c : body)
        if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return std::nullopt;  // private or intermediate
    const std::vector<int> p = csi_parameters(body);
    const int second = p.size() >= 2 ? p[1] : 1;
    switch (final) {
        case '~':
            if (p[0] == 27 && p.size() >= 3) return character_key(p[2], modifiers_from(p[1]));
            return apply_modifiers(tilde_key(p[0]), modifiers_from(second));
        case 'u': return character_key(p[0], modifiers_from(second));
        case '^': return apply_modifiers(tilde_key(p[0]), modifiers_from(5));  // rxvt Ctrl
        case '$': return apply_modifiers(tilde_key(p[0]), modifiers_from(2));  // rxvt Shift
        case '@': return apply_modifiers(tilde_key(p[0]), modifiers_from(6));  // rxvt Ctrl-Shift
        default: return apply_modifiers(final_key(final), modifiers_from(second));
    }
}

// Rewrites a variant to its canonical form; SS3 with a modifier (ESC O 5 P) becomes CSI 1;5 P.
std::string canonical(const std::string& sequence) {
    for (const Variant& v : kVariants)
        if (v.from == sequence) return std::string(v.to);
    if (sequence.size() > 3 && sequence[1] == 'O') return "\x1b[1;" + sequence.substr(2);
    return sequence;
}

constexpr int kLongestEscDelayMs = 10000;  // beyond this an ESCDELAY is a mistake, not a wish

}  // namespace

EscapeTiming escape_timing(const char* escdelay) {
    EscapeTiming timing;
    if (escdelay == nullptr || *escdelay == '\0') return timing;
    char* end = nullptr;
    const long ms = std::strtol(escdelay, &end, 10);
    if (*end != '\0' || ms < 0) return timing;
    timing.human_ms = static_cast<int>(std::min<long>(ms, kLongestEscDelayMs));
    timing.sequence_ms = std::min(timing.sequence_ms, timing.human_ms);
    return timing;
}

int KeyDecoder::delay_ms(EscWindow window) const {
    if (buffer_.empty()) return -1;
    const bool lone_esc = utf8_length_ == 0 && buffer_.size() == 1;
    return lone_esc && window == EscWindow::kHuman ? timing_.human_ms : timing_.sequence_ms;
}

void KeyDecoder::elapse(int quiet_ms, EscWindow window) {
    if (pending() && quiet_ms >= delay_ms(window)) timeout();
}

void KeyDecoder::feed(unsigned char byte) {
    if (buffer_.empty()) feed_first(byte);
    else if (utf8_length_ > 0) feed_utf8(byte);
    else feed_escape(byte);
}

void KeyDecoder::feed_first(unsigned char byte) {
    if (byte == kEscByte) {
        buffer_.assign(1, static_cast<char>(byte));
        return;
    }
    if (byte >= 0x80) {
        // UTF-8 lead bytes; stray continuation bytes and invalid leads are dropped.
        utf8_length_ = byte >= 0xC2 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3
                     : byte >= 0xF0 && byte <= 0xF4 ? 4 : 0;
        if (utf8_length_ > 0) buffer_.assign(1, static_cast<char>(byte));
        return;
    }
    switch (byte) {
        case 0: return;  // Ctrl-Space: would look like an extended key
        case 10:
        case 13: emit(kEnter); return;  // terminals send CR, some LF
        case 8:
        case 127: emit(kBackspace); return;  // Backspace is DEL on most terminals
        default: emit(Key{byte, 0}); return;
    }
}

void KeyDecoder::feed_utf8(unsigned char byte) {
    if ((byte & 0xC0) != 0x80) {
        buffer_.clear();
        utf8_length_ = 0;
        feed(byte);
        return;
    }
    buffer_.push_back(static_cast<char>(byte));
    if (static_cast<int>(buffer_.size()) < utf8_length_) return;
    const unsigned char lead = static_cast<unsigned char>(buffer_[0]);
    char32_t cp = lead & (utf8_length_ == 2 ? 0x1F : utf8_length_ == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < buffer_.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(buffer_[i]) & 0x3F);
    static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};  // below: an overlong form
    const bool overlong = cp < kShortest[utf8_length_];
    buffer_.clear();
    utf8_length_ = 0;
    if (overlong) return;
    if (const Key key = typed_character_key(cp); key != Key{}) emit(key);
}

void KeyDecoder::feed_escape(unsigned char byte) {
    buffer_.push_back(static_cast<char>(byte));
    const std::string s = buffer_;
    const bool alt = s.size() >= 2 && static_cast<unsigned char>(s[1]) == kEscByte;
    const std::size_t intro = alt ? 2 : 1;  // position of '[' or 'O'
    if (s.size() == intro) return;          // ESC ESC: wait for more

    // Drops what came before this byte and decodes the byte afresh.
    const auto restart_with_byte = [&] {
        buffer_.clear();
        feed(byte);
    };
    const char kind = s[intro];
    if (alt && kind != '[' && kind != 'O') {
        // ESC ESC x: the first ESC was Esc, the rest starts over.
        emit(kEsc);
        buffer_.clear();
        for (std::size_t i = 1; i < s.size(); ++i) feed(static_cast<unsigned char>(s[i]));
        return;
    }
    if (kind == '[' || kind == 'O') {
        const std::size_t length = s.size() - intro;  // bytes from the introducer on
        if (length == 1) return;
        if (kind == '[' && s[intro + 1] == '[') {  // linux console ESC [ [ letter
            if (length == 2) return;
            if (byte >= 0x40 && byte <= 0x7E) {
                buffer_.clear();
                finish_sequence("\x1b" + s.substr(intro), alt);
            } else {
                restart_with_byte();
            }
            return;
        }
        if (byte >= 0x40 && byte <= 0x7E) {
            buffer_.clear();
            finish_sequence("\x1b" + s.substr(intro), alt);
        } else if (byte >= 0x20 && byte <= 0x3F && s.size() < kMaxSequence) {
            return;  // parameters or intermediates
        } else if (byte >= 0x20 && byte <= 0x3F) {
            buffer_.clear();  // far too long: garbage
        } else {
            restart_with_byte();  // a control byte or ESC cuts the sequence off
        }
        return;
    }
    buffer_.clear();
    if (byte >= '0' && byte <= '9') {
        // ESC digit: F1-F9, ESC 0 is F10, for terminals that swallow function keys.
        emit(extended_key(kFunctionScans[byte == '0' ? 9 : byte - '1'][0]));
    } else if (is_letter(byte)) {
        emit(extended_key(alt_letter_scan(static_cast<char>(byte))));
    } else {
        emit(kEsc);
        feed(byte);
    }
}

void KeyDecoder::finish_sequence(const std::string& sequence, bool alt) {
    const std::string canon = canonical(sequence);
    if (canon.size() < 3 || canon[1] != '[') return;  // an SS3 form nobody sends us
    std::optional<Key> key = csi_key(canon);
    if (!key) return;
    if (alt && key->extended()) {
        // ESC before a function key sequence is Alt with that key.
        for (const auto& row : kFunctionScans)
            if (row[0] == key->scan) key = extended_key(row[3]);
    } else if (alt && is_letter(key->ch)) {
        key = extended_key(alt_letter_scan(static_cast<char>(key->ch)));
    }
    emit(*key);
}

void KeyDecoder::timeout() {
    if (buffer_.empty()) return;
    const std::string s = buffer_;
    buffer_.clear();
    if (utf8_length_ > 0) {
        utf8_length_ = 0;
        return;
    }
    const bool alt = s.size() >= 2 && static_cast<unsigned char>(s[1]) == kEscByte;
    if (alt) emit(kEsc);
    const std::string rest = s.substr(alt ? 1 : 0);
    if (rest == "\x1b") emit(kEsc);
    else if (rest == "\x1bO") emit(extended_key(alt_letter_scan('O')));  // Alt-Shift-O, not SS3
}

Key KeyDecoder::take() {
    const Key k = keys_.front();
    keys_.pop_front();
    return k;
}

}  // namespace velmora

// Key script parser of the test rig. The script is UTF-8: each character is one key.
#include "common/platform/key_script.h"

#include <map>
#include <stdexcept>

#include "common/text/text_format.h"

namespace velmora {
namespace {

// Named keys of the script and what the keyboard gives for them.
const std::map<std::string, Key>& named_keys() {
    // Keys of this table must be in capitals, because key_for_name looks up the name in capitals.
    static const std::map<std::string, Key> names = {
        {"ENTER", kEnter},
        {"TAB", kTab},
        {"S-TAB", extended_key(scan::kShiftTab)},
        {"ESC", kEsc},
        {"BKSP", kBackspace},
        {"UP", extended_key(scan::kUp)},
        {"DOWN", extended_key(scan::kDown)},
        {"LEFT", extended_key(scan::kLeft)},
        {"RIGHT", extended_key(scan::kRight)},
        {"INS", extended_key(scan::kIns)},
        {"DEL", extended_key(scan::kDel)},
        {"HOME", extended_key(scan::kHome)},
        {"END", extended_key(scan::kEnd)},
        {"PGUP", extended_key(scan::kPgUp)},
        {"PGDN", extended_key(scan::kPgDn)},
        {"F1", extended_key(scan::kF1)},
        {"F2", extended_key(scan::kF2)},
        {"F3", extended_key(scan::kF3)},
        {"F4", extended_key(scan::kF4)},
        {"F5", extended_key(scan::kF5)},
        {"F6", extended_key(scan::kF6)},
        {"F7", extended_key(scan::kF7)},
        {"F8", extended_key(scan::kF8)},
        {"F9", extended_key(scan::kF9)},
        {"F10", extended_key(scan::kF10)},
        {"C-F1", extended_key(scan::kCtrlF1)},
        {"C-F2", extended_key(scan::kCtrlF2)},
        {"A-F10", extended_key(scan::kAltF10)},
    };
    return names;
}

Key key_for_name(const std::string& name) {
    // Either case works on both sides of the dash: {A-x} and {a-X} give scan code 45. When the
    // third character is no letter the scan is 0 and the name falls through to the table.
    if (name.size() == 3 && (name[0] == 'A' || name[0] == 'a') && name[1] == '-') {
        const std::uint8_t s = alt_letter_scan(name[2]);
        if (s) return extended_key(s);
    }
    const auto found = named_keys().find(upper(name));
    if (found != named_keys().end()) return found->second;
    // A single character in braces stands for itself, which lets a plain key carry a tilde, as in
    // {~y}.
    if (name.size() == 1) return char_key(name[0]);
    throw std::invalid_argument("unknown key {" + name + "}");
}

// The key of the UTF-8 character starting at i (left on its last byte), as a terminal would
// send it: é is the PC's code 130, a character the PC set lacks a Unicode key.
Key utf8_character_key(std::string_view script, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(script[k]); };
    const unsigned char lead = byte(i);
    // Lead bytes 0xC0, 0xC1 and those above 0xF4 begin no valid UTF-8 character; they and stray
    // continuation bytes get length 0, which is refused below.
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t cp = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    // The length is checked against the end of the script first, so the loop never reads past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= script.size();
    for (int k = 1; valid && k < length; ++k) {
        valid = (byte(i + static_cast<std::size_t>(k)) & 0xC0) == 0x80;
        // Each further byte adds six bits: for é (C3 A9) the lead leaves 3, and 3 * 64 + 0x29
        // makes 0xE9.
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    // kShortest refuses characters spelled with more bytes than needed: E0 80 AF would give 0x2F,
    // below the 0x800 that three bytes start at. Surrogates and control codes come back from
    // typed_character_key as the zero key and fail the next test.
    const Key key = valid && cp >= kShortest[length] ? typed_character_key(cp) : Key{};
    if (key == Key{}) throw std::invalid_argument("no key for byte " + std::to_string(i + 1) + " of the key script (UTF-8 text expected)");
    i += static_cast<std::size_t>(length) - 1;
    return key;
}

}  // namespace

// Each branch leaves i on the last byte it used, and the loop's own step moves past it.
std::deque<ScriptKey> parse_key_script(std::string_view script) {
    std::deque<ScriptKey> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\r' || c == '\n') continue;
        if (static_cast<unsigned char>(c) >= 0x80) {
            keys.push_back({utf8_character_key(script, i), false, 0});
            continue;
        }
        if (c != '{') {
            keys.push_back({char_key(c), false, 0});
            continue;
        }
        if (i + 1 < script.size() && script[i + 1] == '{') {
            keys.push_back({char_key('{'), false, 0});
            ++i;
            continue;
        }
        // The search skips the first character after the brace, so {}} names the key }.
        const std::size_t close = script.find('}', i + 2);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string body(script.substr(i + 1, close - i - 1));
        i = close;
        ScriptKey entry;
        if (!body.empty() && body[0] == '~') {
            entry.for_polls = true;
            body.erase(0, 1);
            const auto colon = body.find(':');
            // A colon in first place is no count separator, so {~:} is the colon key for polls.
            if (colon != std::string::npos && colon > 0) {
                const std::string count = body.substr(0, colon);
                // Digits only, six at most, so std::stoi can neither fail nor overflow.
                if (count.find_first_not_of("0123456789") != std::string::npos || count.size() > 6)
                    throw std::invalid_argument("bad poll count in {~" + body + "}");
                // The count names the poll that gets the key, so one less is skipped; 0 and 1 both
                // mean the first poll.
                entry.polls_to_skip = std::max(0, std::stoi(count) - 1);
                body.erase(0, colon + 1);
            }
        }
        // Reached by {~} and by a count with no name, such as {~3:}.
        if (body.empty()) throw std::invalid_argument("empty key name in key script");
        entry.key = key_for_name(body);
        keys.push_back(entry);
    }
    return keys;
}

}  // namespace velmora

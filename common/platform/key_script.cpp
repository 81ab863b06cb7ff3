// Key script parser of the test rig.
#include "common/platform/key_script.h"

#include <map>
#include <stdexcept>

#include "common/text/text_format.h"

namespace velmora {
namespace {

// Named keys of the script and what the keyboard gives for them.
const std::map<std::string, Key>& named_keys() {
    // The names are stored in capitals because key_for_name raises its argument to capitals before
    // the lookup.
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
    // Alt with a letter is computed, not listed: A-x gives scan code 45. A-F10 is too long for
    // this test and is found in the table, and A-1 gives scan code 0 and falls through to the
    // error.
    if (name.size() == 3 && (name[0] == 'A' || name[0] == 'a') && name[1] == '-') {
        const std::uint8_t s = alt_letter_scan(name[2]);
        if (s) return extended_key(s);
    }
    const auto found = named_keys().find(upper(name));
    if (found != named_keys().end()) return found->second;
    // A single character in braces stands for itself with its case kept, which allows a form such
    // as {~y}.
    if (name.size() == 1) return char_key(name[0]);
    throw std::invalid_argument("unknown key {" + name + "}");
}

}  // namespace

std::deque<ScriptKey> parse_key_script(std::string_view script) {
    std::deque<ScriptKey> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\r' || c == '\n') continue;
        if (c != '{') {
            keys.push_back({char_key(c), false, 0});
            continue;
        }
        if (i + 1 < script.size() && script[i + 1] == '{') {
            keys.push_back({char_key('{'), false, 0});
            ++i;
            continue;
        }
        // The search starts one character past the opening brace's neighbour, so {}} names the
        // closing brace itself.
        const std::size_t close = script.find('}', i + 2);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
        std::string body(script.substr(i + 1, close - i - 1));
        // The loop's own increment then moves on to the character after the closing brace.
        i = close;
        ScriptKey entry;
        if (!body.empty() && body[0] == '~') {
            entry.for_polls = true;
            body.erase(0, 1);
            const auto colon = body.find(':');
            // A colon in first place is no count separator, so {~:} is the colon key.
            if (colon != std::string::npos && colon > 0) {
                const std::string count = body.substr(0, colon);
                // Six digits at most keep the number within the range of stoi.
                if (count.find_first_not_of("0123456789") != std::string::npos || count.size() > 6)
                    throw std::invalid_argument("bad poll count in {~" + body + "}");
                // The count says which poll gets the key: 3 leaves two empty polls and the third
                // takes it. Both 0 and 1 mean the first poll.
                entry.polls_to_skip = std::max(0, std::stoi(count) - 1);
                body.erase(0, colon + 1);
            }
        }
        // Reached by {~} and by a count with nothing after it, such as {~3:}.
        if (body.empty()) throw std::invalid_argument("empty key name in key script");
        entry.key = key_for_name(body);
        keys.push_back(entry);
    }
    return keys;
}

}  // namespace velmora

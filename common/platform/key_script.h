// The rig's key script, UTF-8 text: plain characters type themselves (one key each, as a
// UTF-8 terminal sends them), named keys stand in braces ({Enter}, {F1}, {A-x}, ...), `{{` is
// a literal `{`, and a tilde marks a key that polls may take too ({~Esc}; {~3:Esc} lets two
// polls pass first). Line ends are ignored.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "common/platform/keys.h"

namespace velmora {

struct ScriptKey {
    Key key;
    bool for_polls = false;  // written with a tilde
    int polls_to_skip = 0;   // empty polls before it is taken
};

// Parses a script; throws std::invalid_argument naming the bad token.
std::deque<ScriptKey> parse_key_script(std::string_view script);

}  // namespace velmora

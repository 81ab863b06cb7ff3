// Control flow that leaves deep call chains: back to the main menu, or out of the program.
// The menu loops catch ReturnToMenu; the program's entry point catches ProgramEnd.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

struct ReturnToMenu {};

struct ProgramEnd {
    int status = 0;
};

// Thrown by the headless back-end when its key script is used up while the program waits.
struct ScriptExhausted {};
// Thrown by the headless back-end when a report polls forever with no keys left.
struct RunawayPolling {};

}  // namespace velmora

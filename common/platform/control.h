// Control flow that leaves deep call chains: back to the main menu, or out of the program.
// The menu loops catch ReturnToMenu; the program's entry point catches ProgramEnd.
#pragma once

#include <functional>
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

// How a program run ended: through ProgramEnd (ended, with its status), by returning, or
// by failing (a ReturnToMenu that escaped the menu loop, or any other exception), which
// failure describes in the words every entry point prints.
struct ProgramOutcome {
    bool ended = false;
    int status = 0;
    std::string failure;
};
// The one ladder of catches around a program's entry function.
ProgramOutcome run_program(const std::function<void()>& program);

}  // namespace velmora

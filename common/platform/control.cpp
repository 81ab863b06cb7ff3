// The ladder of catches around a program's entry function, shared by the terminal and the rig.
#include "common/platform/control.h"

namespace velmora {

ProgramOutcome run_program(const std::function<void()>& program) {
    ProgramOutcome outcome;
    try {
        program();
    } catch (const ProgramEnd& end) {
        outcome.ended = true;
        outcome.status = end.status;
    } catch (const ReturnToMenu&) {
        outcome.failure = "a return to the menu escaped the menu loop";
    } catch (const std::exception& e) {
        outcome.failure = std::string("the program failed: ") + e.what();
    } catch (...) {
        outcome.failure = "the program failed";
    }
    return outcome;
}

}  // namespace velmora

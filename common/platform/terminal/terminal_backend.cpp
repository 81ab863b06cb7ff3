// Placeholder terminal back-end.
#include "common/platform/terminal_backend.h"

#include <cstdio>

#include "common/platform/control.h"

namespace velmora {

int run_in_terminal(void (*program)()) {
    (void)program;
    std::fputs("the terminal back-end is not built yet\n", stderr);
    return 1;
}

}  // namespace velmora

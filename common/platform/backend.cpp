// The installed back-end and the process's one screen grid.
#include "common/platform/backend.h"

#include <cstdlib>

#include "common/platform/screen.h"

namespace velmora {
namespace {
Backend* g_backend = nullptr;
}

Backend& backend() {
    if (!g_backend) std::abort();
    return *g_backend;
}

void install_backend(Backend* b) { g_backend = b; }

bool backend_installed() { return g_backend != nullptr; }

Screen& screen() {
    static Screen grid;
    return grid;
}

}  // namespace velmora

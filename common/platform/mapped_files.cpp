// The mappings and their SIGBUS handler. The handler only reads a fixed table and makes
// system calls; any other fault goes on to the handler that was there before.
#include "common/platform/mapped_files.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

struct Mapping {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
};
constexpr int kMappings = 32;
Mapping mappings[kMappings];
struct sigaction previous_bus_action {};
bool handler_installed = false;

void blank_page_in_place(int sig, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const Mapping& m : mappings) {
        const std::uintptr_t start = m.start.load();
        if (start == 0 || address < start || address >= start + m.length.load()) continue;
        const auto page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        void* page = reinterpret_cast<void*>(address & ~(page_size - 1));
        if (::mmap(page, page_size, PROT_READ | PROT_WRITE, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == page) {
            std::memset(page, ' ', page_size);
            return;
        }
        break;
    }
    // Not ours: what was there before decides (by default the program ends by the signal).
    if (previous_bus_action.sa_flags & SA_SIGINFO) {
        if (previous_bus_action.sa_sigaction) previous_bus_action.sa_sigaction(sig, info, context);
        return;
    }
    if (previous_bus_action.sa_handler != SIG_DFL && previous_bus_action.sa_handler != SIG_IGN) {
        previous_bus_action.sa_handler(sig);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);  // the fault repeats and ends the program
}

void install_handler() {
    if (handler_installed) return;
    struct sigaction action {};
    action.sa_sigaction = blank_page_in_place;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &previous_bus_action) == 0) handler_installed = true;
}

}  // namespace

const char* map_file(int fd, std::size_t length) {
    if (length == 0) return nullptr;
    install_handler();
    if (!handler_installed) return nullptr;
    for (Mapping& m : mappings) {
        if (m.start.load() != 0) continue;
        void* start = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
        if (start == MAP_FAILED) return nullptr;
        m.length.store(length);
        m.start.store(reinterpret_cast<std::uintptr_t>(start));
        return static_cast<const char*>(start);
    }
    return nullptr;  // every slot in use: the caller reads through its cache
}

void unmap_file(const char* start, std::size_t length) {
    if (!start) return;
    for (Mapping& m : mappings)
        if (m.start.load() == reinterpret_cast<std::uintptr_t>(start)) m.start.store(0);
    ::munmap(const_cast<char*>(start), length);
}

}  // namespace velmora

// Terminal keyboard and signals. Ctrl-C, hang-up and termination only set a flag and wake
// the key wait through a pipe, so the program ends through ProgramEnd with every file
// closed; a second one ends it at once. Crash signals reset the terminal and go on to the
// handler that was there before.
#include "common/platform/terminal/terminal_input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "common/platform/control.h"

namespace velmora {
namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct SignalState {
    int tty_fd = 0;
    termios shell_mode{};
    int wake_read = -1;
    int wake_write = -1;
    volatile sig_atomic_t quit = 0;
    volatile sig_atomic_t resized = 0;
    bool installed = false;
    char reset[128] = "\x18\x1b[0m\x1b[?25h";  // replaced by the terminal's own strings
    std::size_t reset_length = 11;
    struct sigaction previous[NSIG] = {};
};
SignalState signals;

void wake() {
    if (signals.wake_write < 0) return;
    const char byte = 0;
    const ssize_t ignored = ::write(signals.wake_write, &byte, 1);
    (void)ignored;
}

// Only async-signal-safe calls: write the prepared reset (leave the full-screen mode, plain
// attributes, cursor shown), start a fresh line, and put the shell's terminal mode back.
void emergency_restore() {
    ssize_t ignored = ::write(STDOUT_FILENO, signals.reset, signals.reset_length);
    ignored = ::write(STDOUT_FILENO, "\r\n", 2);
    (void)ignored;
    ::tcsetattr(signals.tty_fd, TCSANOW, &signals.shell_mode);
}

void on_quit(int signal_number) {
    if (signals.quit != 0) {
        emergency_restore();
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        ::sigaction(signal_number, &plain, nullptr);
        ::raise(signal_number);  // delivered when this handler returns
        return;
    }
    signals.quit = signal_number;
    wake();
}

void on_resize(int) {
    signals.resized = 1;
    wake();
}

void on_crash(int signal_number) {
    emergency_restore();
    ::sigaction(signal_number, &signals.previous[signal_number], nullptr);
    ::raise(signal_number);
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, &signals.previous[signal_number]);
}

void drain_wake_pipe() {
    char bytes[64];
    while (::read(signals.wake_read, bytes, sizeof bytes) > 0) {
    }
}

int elapsed_ms(std::chrono::steady_clock::time_point since) {
    const auto span = std::chrono::steady_clock::now() - since;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(span).count());
}

}  // namespace

void install_terminal_signals(int tty_fd, const termios& shell_mode) {
    signals.tty_fd = tty_fd;
    signals.shell_mode = shell_mode;
    if (signals.wake_read < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            signals.wake_read = ends[0];
            signals.wake_write = ends[1];
        }
    }
    if (signals.installed) return;
    for (int s : kQuitSignals) set_handler(s, on_quit);
    for (int s : kCrashSignals) set_handler(s, on_crash);
    set_handler(SIGWINCH, on_resize);
    signals.installed = true;
}

void remove_terminal_signals() {
    if (!signals.installed) return;
    for (int s : kQuitSignals) ::sigaction(s, &signals.previous[s], nullptr);
    for (int s : kCrashSignals) ::sigaction(s, &signals.previous[s], nullptr);
    ::sigaction(SIGWINCH, &signals.previous[SIGWINCH], nullptr);
    signals.installed = false;
}

void set_emergency_reset(const std::string& bytes) {
    const std::size_t length = std::min(bytes.size(), sizeof signals.reset);
    signals.reset_length = 0;  // a signal meanwhile writes nothing rather than half a string
    std::memcpy(signals.reset, bytes.data(), length);
    signals.reset_length = length;
}

int pending_quit_signal() { return signals.quit; }

void reraise_quit_signal(int signal_number) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(signal_number, &plain, nullptr);
    ::raise(signal_number);
}

bool KeyReader::read_bytes(int wait_ms) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signals.wake_read, POLLIN, 0}};
    const int ready = ::poll(fds, signals.wake_read >= 0 ? 2 : 1, wait_ms);
    if (ready <= 0) return false;  // time is up, or a signal came
    if (signals.wake_read >= 0 && (fds[1].revents & POLLIN)) drain_wake_pipe();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    unsigned char bytes[256];
    const ssize_t count = ::read(fd_, bytes, sizeof bytes);
    if (count > 0) {
        for (ssize_t i = 0; i < count; ++i) decoder_.feed(bytes[i]);
        last_byte_ = std::chrono::steady_clock::now();
        return true;
    }
    // End of input on a terminal: it is gone, as after a hang-up.
    if (count == 0 || (errno != EINTR && errno != EAGAIN)) signals.quit = SIGHUP;
    return false;
}

std::optional<Key> KeyReader::next_key(int timeout_ms, EscWindow window, const std::function<void()>& on_resize_cb) {
    const auto start = std::chrono::steady_clock::now();
    bool tried = false;
    for (;;) {
        if (const int s = signals.quit) throw ProgramEnd{128 + s};
        if (signals.resized) {
            signals.resized = 0;
            on_resize_cb();
        }
        if (decoder_.has_key()) return decoder_.take();
        int wait = timeout_ms < 0 ? -1 : std::max(0, timeout_ms - elapsed_ms(start));
        if (decoder_.pending()) {
            const int quiet = elapsed_ms(last_byte_);
            const int escape_left = decoder_.delay_ms(window) - quiet;
            if (escape_left <= 0) {
                decoder_.elapse(quiet, window);
                continue;
            }
            // Every read settles a begun sequence before it returns, a poll too: an Esc typed
            // right after Enter must reach the ESC check between persons, not wait there for
            // the next key read (a "Push Enter" that discards it). It costs a poll at most the
            // short sequence delay, once: polls ask for EscWindow::kSequence.
            wait = wait <= 0 ? escape_left : std::min(wait, escape_left);
        }
        if (wait == 0 && tried) return std::nullopt;
        tried = true;
        read_bytes(wait);
    }
}

std::optional<Key> KeyReader::poll_key(const std::function<void()>& on_resize_cb) {
    const auto now = std::chrono::steady_clock::now();  // the vDSO clock: no system call
    if (now - last_poll_ < kPollInterval && !signals.quit && !signals.resized && !decoder_.has_key() &&
        !decoder_.pending())
        return std::nullopt;
    last_poll_ = now;
    return next_key(0, EscWindow::kSequence, on_resize_cb);
}

}  // namespace velmora

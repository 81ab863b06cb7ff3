// Keyboard input of the real terminal: raw bytes from the terminal through the KeyDecoder
// with the escape delay, and the signals that matter while the program runs (Ctrl-C,
// hang-up, termination, resize, crashes). No ncurses here.
#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/platform/keys.h"
#include "common/platform/terminal/key_decoder.h"

namespace velmora {

// How long a lone ESC waits for the rest of a terminal's sequence (ncurses' own delay; the
// key decoder's timing is the one that counts).
constexpr int kEscapeDelayMs = EscapeTiming{}.sequence_ms;

// Installs the handlers. shell_mode is put back by the crash handlers, which cannot run
// ncurses; they also write a reset of the terminal's attributes and cursor.
void install_terminal_signals(int tty_fd, const termios& shell_mode);
// The bytes that reset the terminal from a crash handler (at most 128).
void set_emergency_reset(const std::string& bytes);
// Puts the handlers that were there before back (before exec and at the end).
void remove_terminal_signals();
// The quit signal that arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
int pending_quit_signal();
// Re-raises a quit signal with its default action, so the parent sees how we ended.
void reraise_quit_signal(int signal_number);

class KeyReader {
public:
    KeyReader(int tty_fd, EscapeTiming timing) : fd_(tty_fd), decoder_(timing) {}
    // The next key, waiting up to timeout_ms (-1: without limit, 0: only what is there); a
    // lone Esc is decided after the window's delay. on_resize runs when the terminal changed
    // size. A quit signal throws ProgramEnd.
    std::optional<Key> next_key(int timeout_ms, EscWindow window, const std::function<void()>& on_resize);
    // What a running report's Esc check sees: next_key(0, ...), but the terminal is asked at
    // most once in kPollInterval (a 20,000-person chart checks 160,000 times); between, only a
    // key already decoded, a begun sequence or a signal is looked at.
    std::optional<Key> poll_key(const std::function<void()>& on_resize);

private:
    static constexpr std::chrono::microseconds kPollInterval{1000};

    // Reads what is waiting, up to wait_ms for the first byte. False when nothing came.
    bool read_bytes(int wait_ms);

    int fd_;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point last_byte_{};
    std::chrono::steady_clock::time_point last_poll_{};
};

}  // namespace velmora

// The seam between the programs and the machine: keyboard, waits, clock, display kind,
// printer ports and program start. Two implementations: the real terminal and the headless
// one of the test rig. The screen grid itself lives in Screen; a back-end presents it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/platform/byte_sink.h"
#include "common/platform/keys.h"

namespace velmora {

class Screen;

class Backend {
public:
    virtual ~Backend() = default;

    // Blocks until a key arrives (the screen is presented first); a lone Esc is decided after
    // the window's delay.
    virtual Key read_key(EscWindow window) = 0;
    // A key when one is waiting, without waiting.
    virtual std::optional<Key> poll_key() = 0;
    // False when no key can come any more (the rig's script is used up), so a wait that only
    // a key can end is not begun.
    virtual bool keys_can_come() const { return true; }
    // Waits up to ms milliseconds; a key press ends the wait early and is taken.
    // Returns true when a key ended it.
    virtual bool wait_ms(int ms) = 0;
    // Called just before the screen is cleared.
    virtual void before_clear() {}
    // Presents the screen now, while the program waits for something other than a key (a
    // printer command that takes nothing).
    virtual void present() {}
    // DOS date, mm-dd-yyyy.
    virtual std::string dos_date() = 0;
    // True for a monochrome display.
    virtual bool monochrome() = 0;
    // Printer port 1 or 2; never null (a failing sink reports through error()).
    virtual std::unique_ptr<ByteSink> open_printer(int port) = 0;
    // Replaces the running program with host_path; returns only with a message on failure.
    virtual std::string start_program(const std::string& host_path) = 0;
};

// The back-end in use and the one screen grid of the process. Whoever takes the grid sees
// the progress text held back by show_progress_at (console.h) written into it first.
Backend& backend();
void install_backend(Backend* b);
bool backend_installed();
Screen& screen();


}  // namespace velmora

// Screen and keyboard verbs over the installed back-end.
#include "common/platform/console.h"

#include "common/platform/backend.h"
#include "common/platform/screen.h"

namespace velmora {
namespace {
// A form feed clears the screen like clear_screen, so the back-end hears of it first.
void write_screen(std::string_view cp437) {
    // For "ab\fcd" this writes "ab", announces the clear, puts the form feed and drops three
    // bytes, leaving "cd" for the write after the loop. Text without a form feed goes straight
    // there.
    for (std::size_t ff; (ff = cp437.find('\f')) != std::string_view::npos; cp437.remove_prefix(ff + 1)) {
        screen().write(cp437.substr(0, ff));
        backend().before_clear();
        screen().put_char('\f');
    }
    screen().write(cp437);
}
}  // namespace

void locate(int row, int col) { screen().locate(row, col); }
void print_text(std::string_view cp437) { write_screen(cp437); }
void print_at(int row, int col, std::string_view cp437) {
    screen().locate(row, col);
    write_screen(cp437);
}
void print_line(std::string_view cp437) {
    write_screen(cp437);
    screen().put_char('\r');
}
void clear_screen() {
    // The back-end is told first, while the grid still holds the old picture.
    backend().before_clear();
    screen().clear();
}
void set_colour(int fg, int bg) { screen().set_colour(fg, bg); }
void set_border(int colour) { screen().set_border(colour); }
void show_cursor(bool visible) { screen().show_cursor(visible); }
void beep() { screen().beep(); }
int cursor_row() { return screen().row(); }
int cursor_col() { return screen().col(); }

namespace {
void (*before_wait)() = nullptr;
void prepare_to_wait() {
    if (before_wait) before_wait();
}
}  // namespace

// There is one hook, not a list: a new one replaces the last, and null turns it off.
void set_before_wait(void (*hook)()) { before_wait = hook; }

Key read_key(EscWindow window) {
    prepare_to_wait();
    return backend().read_key(window);
}
// Doesn't run the hook, since polling never blocks; a loop that only polls hands on no buffered
// bytes.
std::optional<Key> poll_key() { return backend().poll_key(); }
bool wait_seconds(int seconds) {
    prepare_to_wait();
    return backend().wait_ms(seconds * 1000);
}

bool esc_pressed() {
    // Takes at most one key per call, so an Esc queued behind another key is seen by a later call.
    const auto key = poll_key();
    return key && *key == kEsc;
}

void wait_for_enter() {
    while (read_key(EscWindow::kHuman) != kEnter) {
    }
}

bool wait_for_enter_or_escape() {
    for (;;) {
        const Key key = read_key();
        if (key == kEnter) return false;
        if (key == kEsc) return true;
    }
}

std::string line_input(int max_length) {
    std::string text;
    show_cursor(true);
    for (;;) {
        const Key key = read_key();
        if (key == kEnter) break;
        if (key == kBackspace) {
            if (!text.empty()) {
                text.pop_back();
                // Steps back, blanks the character and steps back again, so the next one lands in
                // its place.
                print_text("\b \b");
            }
            continue;
        }
        // Enter and Backspace are handled above, so both still work once the text is full. Other
        // control codes and extended keys are dropped without an echo.
        if (key.extended() || key.ch < 32 || static_cast<int>(text.size()) >= max_length) continue;
        text.push_back(static_cast<char>(key.ch));
        screen().put_char(key.ch);
    }
    // The cursor ends up hidden even if it was visible before the call.
    show_cursor(false);
    print_line();
    return text;
}

}  // namespace velmora

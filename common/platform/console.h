// The screen and keyboard operations the programs use, over the installed back-end:
// the BASIC-like locate/print/colour/clear verbs, key reads, waits and the line input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform/keys.h"

namespace velmora {

void locate(int row, int col);
void print_text(std::string_view cp437);            // at the cursor, no line end
void print_at(int row, int col, std::string_view cp437);
void print_line(std::string_view cp437 = {});       // text, then a new line
void clear_screen();
void set_colour(int fg, int bg);
void set_border(int colour);
void show_cursor(bool visible);
void beep();
int cursor_row();
int cursor_col();

// A progress text written at (row, col) as print_at would, the cursor then put at (row,
// return_col), or left after the text when return_col is 0; row 0 means the cursor's row
// and col 0 its column. A long run shows one for every record, of which a person sees the
// latest at each refresh, so the latest is held and written when the grid is next taken (a
// screen verb, a key read, a wait, a capture, a terminal refresh): the grid is then exactly
// as if each had been written at once. Kept beside the grid, in backend.cpp.
void show_progress_at(int row, int col, std::string_view cp437, int return_col = 0);

// A blocking read. EscWindow::kHuman where a lone Esc means nothing of its own (one-key
// waits and one-character fields): there Esc and a digit or letter typed by hand is the
// function key or Alt key.
Key read_key(EscWindow window = EscWindow::kSequence);
std::optional<Key> poll_key();
// Waits n seconds; a key press ends the wait early. True when a key ended it.
bool wait_seconds(int seconds);
// True when ESC is waiting (any other waiting key is taken and dropped).
bool esc_pressed();
// Waits until Enter is pressed; anything else typed is discarded (a one-key wait).
void wait_for_enter();
// The same, but ESC ends the wait too: true when it was ESC.
bool wait_for_enter_or_escape();

// Called before every blocking key read and timed wait: the report channel hands on its
// buffered bytes there, so a printer has the page before the person is asked for the next.
void set_before_wait(void (*hook)());

// The system's line input: echoes typed characters at the cursor, Backspace removes the
// last one, Enter ends. Returns the typed text (at most max_length characters).
std::string line_input(int max_length = 255);

}  // namespace velmora

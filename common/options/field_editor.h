// The one-line editor behind every prompt of both programs, and the Alt-key texts it types.
// A caller sets field_row, field_col and field_text (its length is the field width), calls
// edit_field, and reads field_text and field_exit.
#pragma once

#include <array>
#include <string>

namespace velmora {

// Exit codes of edit_field.
enum FieldExit {
    kExitEnter = 0,
    kExitPrevious = 1,  // Shift-Tab, Up
    kExitNext = 2,      // Tab, Down
    kExitAccept = 3,    // F1, Ctrl-F1, Ctrl-F2
    kExitF5 = 4,
    kExitF9 = 5,
    kExitF7 = 6,
    kExitF8 = 7,
};

extern std::string field_text;
extern int field_row;
extern int field_col;
extern int field_exit;

// What a field takes typed: characters 31-127 (numbers, letters of menus, file names and
// paths, code strings), or for the fields that hold names and words also the PC's letters
// and signs 128-254 typed in a UTF-8 terminal; there a no-break space is a blank and another
// character its nearest letter, or a beep when it has none.
enum class FieldCharacters { kPlain, kText };

void edit_field(FieldCharacters characters = FieldCharacters::kPlain);

// Convenience: edits `initial` at (row, col) and returns the edited text; field_exit is set.
std::string ask_field(int row, int col, const std::string& initial, FieldCharacters characters = FieldCharacters::kPlain);
// The same for a field that holds a name or words.
inline std::string ask_text_field(int row, int col, const std::string& initial) {
    return ask_field(row, col, initial, FieldCharacters::kText);
}

constexpr int kAltKeyRecords = 35;
constexpr int kAltKeyLength = 43;
constexpr int kAltTextWidth = 40;
constexpr const char* kAltKeysFileName = "ALTKEYS.DT4";

// The 35 Alt texts, each the full 40-character field; record r belongs to scan code r + 15.
extern std::array<std::string, kAltKeyRecords> alt_texts;

// Opens ALTKEYS.DT4 in the data path, reinitialises it when shorter than 35 records, and
// reads the texts.
void load_alt_keys();
// Shows "Reading alt key file" at row 24, column 59 in the colour in use, then loads them:
// the last step of both programs' start-up.
void read_alt_key_file();

}  // namespace velmora

// edit_field: overwrite-mode editing of a fixed-width field with Backspace, Del, Ins, the
// arrows, Esc to clear and restore, exit keys for forms, Alt texts typed or defined, and in
// fields of names and words the accented letters a UTF-8 terminal sends.
#include "common/options/field_editor.h"

#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/dos_files.h"
#include "common/platform/keys.h"
#include "common/platform/screen.h"
#include "common/platform/backend.h"
#include "common/text/near_letter.h"
#include "common/text/text_format.h"

namespace velmora {

// Edits one fixed-width field on the screen and keeps the Alt texts that can be typed into it. The
// caller sets field_row, field_col and field_text; edit_field then handles keys until one ends the
// edit, leaving the result in field_text and the way out in field_exit. The length of field_text
// on entry is the width, and the editing steps keep it constant by adding a blank for each
// character removed and the reverse. A newly defined Alt text goes to both alt_texts and its file.
std::string field_text;
int field_row = 1;
int field_col = 1;
int field_exit = 0;

// Each text starts with the end mark "<", so an Alt key types nothing until a text is loaded or
// defined.
std::array<std::string, kAltKeyRecords> alt_texts = [] {
    std::array<std::string, kAltKeyRecords> texts;
    texts.fill("<" + std::string(kAltTextWidth - 1, ' '));
    return texts;
}();

namespace {

constexpr std::uint8_t kFirstAltScan = 16, kLastAltScan = 50;
constexpr char32_t kNoBreakSpace = 0x00A0;

std::string alt_keys_path() { return options.data_path + kAltKeysFileName; }

std::string alt_record(const std::string& text) { return fit_width(text, kAltTextWidth) + "*\r\n"; }

// The editor's working state for one call.
struct Editor {
    int start_col;
    int width;
    FieldCharacters characters;
    int pos = 1;  // 1 = first character; width + 1 = behind the last
    std::string saved;

    // While the field is edited it has the two colours of finished_colour the other way round,
    // with row 25 using its own pair.
    void editing_colour() const {
        if (field_row == 25) set_colour(options.FormF, options.FormB);
        else set_colour(options.FormB, options.DataF);
    }
    void finished_colour() const {
        if (field_row == 25) set_colour(options.FormB, options.FormF);
        else set_colour(options.DataF, options.FormB);
    }
    void draw_from(int from) const {
        if (from > width) return;
        print_at(field_row, start_col + from - 1, field_text.substr(static_cast<std::size_t>(from - 1)));
    }
    void place_cursor() const {
        locate(field_row, start_col + pos - 1);
        show_cursor(true);
    }

    // False (with a beep) when the field is full.
    bool type_char(char c) {
        if (pos > width) {
            beep();
            return false;
        }
        field_text[static_cast<std::size_t>(pos - 1)] = c;
        print_at(field_row, start_col + pos - 1, std::string(1, c));
        ++pos;
        return true;
    }

    // A key beyond 127 in a field of names and words: the PC's own code, a blank for a
    // no-break space, or the nearest letters (as the GEDCOM import stores them); a beep when
    // nothing is near. Returns false for any other key.
    bool type_text_character(Key key) {
        if (!key.extended() && key.unicode == 0 && key.ch >= 128 && key.ch <= 254) {
            type_char(static_cast<char>(key.ch));
            return true;
        }
        if (key.unicode == 0) return false;
        const std::string near = key.unicode == kNoBreakSpace ? std::string(" ") : near_cp437_text(key.unicode);
        if (near.empty()) beep();
        for (char c : near)
            if (!type_char(c)) break;
        return true;
    }

    // Removes the character before the cursor and closes the gap: with pos 4, "ABCD " becomes "ABD
    // " and pos 3.
    void backspace() {
        if (pos == 1) return;
        field_text.erase(static_cast<std::size_t>(pos - 2), 1);
        field_text.push_back(' ');
        --pos;
        draw_from(pos);
    }

    // The first Esc saves the text and clears the field; a second one on the still blank field
    // brings it back and empties saved, so a third clears again. If something was typed in
    // between, that newer text is saved instead and the older one is lost.
    void escape() {
        if (saved.empty() || !is_blank(field_text)) {
            saved = field_text;
            field_text.assign(static_cast<std::size_t>(width), ' ');
        } else {
            field_text = saved;
            saved.clear();
        }
        draw_from(1);
        pos = 1;
    }

    void insert_blank() {
        // The insertion drops the last column, so it is refused unless that column is blank: "ABC
        // " at pos 2 becomes "A BC", while "ABCD" only beeps.
        if (pos >= width || field_text.back() != ' ') {
            beep();
            return;
        }
        field_text.insert(static_cast<std::size_t>(pos - 1), 1, ' ');
        field_text.pop_back();
        draw_from(pos);
    }

    void delete_char() {
        if (pos > width) return;
        field_text.erase(static_cast<std::size_t>(pos - 1), 1);
        field_text.push_back(' ');
        draw_from(pos);
    }

    void type_alt_text(std::uint8_t scan_code) {
        const std::string text = rtrim(alt_texts[scan_code - 15 - 1]);
        for (char c : text) {
            if (pos > width) {
                beep();
                return;
            }
            // The mark ends the text and is not typed itself.
            if (c == '<') return;
            type_char(c);
        }
    }

    // The key after Alt-F10 picks the record to define; a key outside the Alt range beeps and
    // leaves the stored texts unchanged.
    void define_alt_text() {
        set_colour(options.FormB + 16, options.DataF);
        draw_from(1);
        const Key key = read_key(EscWindow::kHuman);  // waits for an Alt key only
        editing_colour();
        draw_from(1);
        if (!key.extended() || key.scan < kFirstAltScan || key.scan > kLastAltScan) {
            beep();
            return;
        }
        std::string text = rtrim(field_text);
        // Blanks typed before the cursor belong to the text: "Mr " with pos 4 trims to 2
        // characters, fewer than the 3 before the cursor, so "Mr " is taken. The "<" added behind
        // it protects that blank from the trimming in type_alt_text.
        if (pos - 1 > static_cast<int>(text.size())) text = field_text.substr(0, static_cast<std::size_t>(pos - 1));
        store_alt_text(key.scan - 15, text + "<");
    }

    // Memory is updated before the file is opened, so the new text works for the rest of the run
    // even if the file cannot be opened.
    static void store_alt_text(int record, const std::string& text) {
        const std::string bytes = alt_record(text);
        alt_texts[static_cast<std::size_t>(record - 1)] = bytes.substr(0, kAltTextWidth);
        RecordFile file;
        if (file.open(alt_keys_path(), kAltKeyLength)) file.write(record, bytes);
    }

    // Handles an extended key; returns true when it ends the edit.
    bool extended(std::uint8_t scan_code) {
        switch (scan_code) {
            case scan::kDown: field_exit = kExitNext; return true;
            case scan::kShiftTab:
            case scan::kUp: field_exit = kExitPrevious; return true;
            case scan::kF1:
            case scan::kCtrlF1:
            case scan::kCtrlF2: field_exit = kExitAccept; return true;
            case scan::kF5: field_exit = kExitF5; return true;
            case scan::kF9: field_exit = kExitF9; return true;
            case scan::kF7: field_exit = kExitF7; return true;
            case scan::kF8: field_exit = kExitF8; return true;
            case scan::kLeft:
                if (pos > 1) --pos;
                return false;
            case scan::kRight:
                if (pos <= width) ++pos;
                return false;
            case scan::kIns: insert_blank(); return false;
            case scan::kDel: delete_char(); return false;
            case scan::kAltF10: define_alt_text(); return false;
            default:
                if (scan_code >= kFirstAltScan && scan_code <= kLastAltScan) type_alt_text(scan_code);
                return false;
        }
    }

    // Handles one key; returns true when it ends the edit.
    bool handle(Key key) {
        if (!key.extended() && key.unicode == 0 && key.ch >= 31 && key.ch <= 127) {
            type_char(static_cast<char>(key.ch));
            return false;
        }
        if (characters == FieldCharacters::kText && type_text_character(key)) return false;
        show_cursor(false);
        if (key.extended()) return extended(key.scan);
        switch (key.ch) {
            case 13: field_exit = kExitEnter; return true;
            case 8: backspace(); return false;
            case 27: escape(); return false;
            case 9: field_exit = kExitNext; return true;
            default: return false;
        }
    }
};

}  // namespace

void edit_field(FieldCharacters characters) {
    // The editing and finished-field colours belong to the field only: the caller's colour is
    // put back on exit, so the fixed texts it prints next stay in their own colour.
    const int caller_fg = screen().foreground(), caller_bg = screen().background();
    Editor editor{field_col, static_cast<int>(field_text.size()), characters, 1, {}};
    // In a one-character field (menu letters, waiting fields, candidate prompts) clearing
    // means nothing, so Esc waits for a digit or letter typed by hand after it.
    const EscWindow window = editor.width == 1 ? EscWindow::kHuman : EscWindow::kSequence;
    field_exit = kExitEnter;
    editor.editing_colour();
    editor.draw_from(1);
    for (;;) {
        editor.place_cursor();
        if (editor.handle(read_key(window))) break;
        editor.editing_colour();
    }
    show_cursor(false);
    editor.finished_colour();
    editor.draw_from(1);
    set_colour(caller_fg, caller_bg);
    field_col = editor.start_col + editor.pos - 1;
}

std::string ask_field(int row, int col, const std::string& initial, FieldCharacters characters) {
    field_row = row;
    field_col = col;
    field_text = initial;
    edit_field(characters);
    return field_text;
}

void load_alt_keys() {
    RecordFile file;
    if (!file.open(alt_keys_path(), kAltKeyLength)) return;  // texts stay empty
    // A file even one byte short of its full size, a newly created one included, has all its
    // records rewritten as empty texts; a complete file is left alone.
    if (file.length_bytes() <= kAltKeyRecords * kAltKeyLength - 1) {
        const std::string empty = alt_record("<");
        for (int r = 1; r <= kAltKeyRecords; ++r) file.write(r, empty);
    }
    // Only the text part is kept; the star and line end that alt_record adds stay in the file.
    for (int r = 1; r <= kAltKeyRecords; ++r) alt_texts[static_cast<std::size_t>(r - 1)] = file.read(r).substr(0, kAltTextWidth);
}

void read_alt_key_file() {
    print_at(24, 59, "Reading alt key file");
    load_alt_keys();
}

}  // namespace velmora

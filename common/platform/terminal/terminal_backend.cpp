// The real terminal back-end: presents the 80 x 25 screen grid through ncursesw at the top
// left of the terminal, reads keys through KeyReader, maps the printer ports, starts
// VELMORA.EXE in place of the program, and restores the terminal however the run ends.
// When the program ends normally its last screen is written out as plain text, so that it
// stays visible (as on the PC) once the terminal's own screen is back.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/platform/backend.h"
#include "common/platform/clock.h"
#include "common/platform/control.h"
#include "common/platform/cp437.h"
#include "common/platform/program_start.h"
#include "common/platform/screen.h"
#include "common/platform/terminal/character_locale.h"
#include "common/platform/terminal/printer_ports.h"
#include "common/platform/terminal/terminal_input.h"
#include "common/platform/terminal_backend.h"

// Last, because its macros (border, timeout) would rewrite our declarations.
#define NCURSES_WIDECHAR 1
#include <ncurses.h>
#undef border
#undef timeout

namespace velmora {
namespace {

constexpr int kPollPresentMs = 50;  // a report that polls per person redraws at most this often

// PC colour number (0-7) to the curses colour.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Rough brightness of the PC colours 0-7, for rendering colours without colour.
constexpr int kLuminance[8] = {0, 12, 122, 134, 36, 48, 97, 170};

enum class ColourMode { kMono, kEight, kSixteen };

// What the terminal shows now, to draw only what changed.
struct Shown {
    std::array<Cell, kScreenRows * kScreenCols> cells{};
    int row = 0, col = 0;
    bool cursor = false;
    bool valid = false;
};

// Stand-ins for glyphs a terminal without UTF-8 cannot show: code point range, character.
struct AsciiGlyph {
    char32_t first, last;
    wchar_t shown;
};
constexpr AsciiGlyph kAsciiGlyphs[] = {
    {0x2500, 0x2500, L'-'}, {0x2550, 0x2550, L'-'}, {0x2502, 0x2502, L'|'},
    {0x2551, 0x2551, L'|'}, {0x2501, 0x257F, L'+'}, {0x2580, 0x259F, L'#'},  // lines, corners, blocks
};

wchar_t ascii_glyph(char32_t cp) {
    if (cp < 0x80) return static_cast<wchar_t>(cp);
    for (const AsciiGlyph& g : kAsciiGlyphs)
        if (cp >= g.first && cp <= g.last) return g.shown;
    return L'?';
}

// A terminfo string without its padding marks ($<5>), or "" when the terminal has none.
std::string terminal_string(const char* name) {
    char* capability = tigetstr(name);
    if (capability == nullptr || capability == reinterpret_cast<char*>(-1)) return {};
    std::string text;
    for (const char* c = capability; *c; ++c) {
        if (c[0] == '$' && c[1] == '<') {
            while (*c && *c != '>') ++c;
            if (!*c) break;
            continue;
        }
        text.push_back(*c);
    }
    return text;
}

class TerminalBackend : public Backend {
public:
    TerminalBackend();
    ~TerminalBackend() override { shut_down(); }

    Key read_key(EscWindow window) override;
    std::optional<Key> poll_key() override;
    bool wait_ms(int ms) override;
    void present() override { present_grid(); }
    std::string dos_date() override;
    bool monochrome() override { return mode_ == ColourMode::kMono; }
    std::unique_ptr<ByteSink> open_printer(int port) override;
    std::string start_program(const std::string& host_path) override;

    // Gives the terminal back to the shell; keep_last_screen writes the grid's text after it.
    void shut_down(bool keep_last_screen = false);

private:
    void start_curses();
    void set_up_colours();
    void present_grid();
    bool too_small() const { return LINES < kScreenRows || COLS < kScreenCols; }
    void show_too_small();
    void draw_cell(int row, int col, const Cell& cell);
    void on_resize();
    void write_last_screen() const;

    termios shell_mode_{};
    SCREEN* curses_ = nullptr;
    bool active_ = false;
    bool utf8_ = true;
    ColourMode mode_ = ColourMode::kMono;
    Shown shown_;
    bool small_shown_ = false;  // the too-small message is up
    int beeps_shown_ = 0;
    std::chrono::steady_clock::time_point last_present_{};
    KeyReader keys_{STDIN_FILENO, escape_timing(std::getenv("ESCDELAY"))};
};

TerminalBackend* active_terminal = nullptr;

void restore_at_exit() {
    if (active_terminal) active_terminal->shut_down();
}

TerminalBackend::TerminalBackend() {
    ::tcgetattr(STDIN_FILENO, &shell_mode_);
    utf8_ = use_character_locale();
    // Our handlers go in first, so that ncurses keeps its hands off these signals.
    install_terminal_signals(STDIN_FILENO, shell_mode_);
    try {
        start_curses();
    } catch (...) {
        remove_terminal_signals();
        throw;
    }
    beeps_shown_ = screen().beeps();
    active_terminal = this;
    std::atexit(restore_at_exit);
}

void TerminalBackend::start_curses() {
    set_escdelay(kEscapeDelayMs);
    curses_ = newterm(nullptr, stdout, stdin);
    if (!curses_) {
        const char* term = std::getenv("TERM");
        throw std::runtime_error("cannot use this terminal (TERM=" + std::string(term ? term : "") + ")");
    }
    set_term(curses_);
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);
    // raw() turns ISIG off; Ctrl-C must stay the interrupt signal.
    termios mode{};
    ::tcgetattr(STDIN_FILENO, &mode);
    mode.c_lflag |= ISIG;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    def_prog_mode();
    set_emergency_reset("\x18" + terminal_string("sgr0") + terminal_string("cnorm") + terminal_string("rmcup"));
    set_up_colours();
    active_ = true;
    shown_.valid = false;
}

void TerminalBackend::set_up_colours() {
    const char* no_color = std::getenv("NO_COLOR");
    mode_ = ColourMode::kMono;
    if ((no_color && *no_color) || !has_colors() || start_color() == ERR) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) mode_ = ColourMode::kSixteen;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64) mode_ = ColourMode::kEight;
    else return;
    const int fgs = mode_ == ColourMode::kSixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < fgs; ++fg) {
            const int index = bg * fgs + fg;
            // Pair 0 is white on black (assume_default_colors); black on black takes its number.
            if (index == 7) continue;
            const short fg_colour = static_cast<short>(kCursesColour[fg & 7] + (fg & 8));
            init_pair(static_cast<short>(index == 0 ? 7 : index), fg_colour, kCursesColour[bg]);
        }
    }
}

void TerminalBackend::draw_cell(int row, int col, const Cell& cell) {
    const int fg = cell.attr & 15;
    const int bg = (cell.attr >> 4) & 7;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    bool hidden = false;
    switch (mode_) {
        case ColourMode::kSixteen:
        case ColourMode::kEight: {
            const int fgs = mode_ == ColourMode::kSixteen ? 16 : 8;
            const int index = bg * fgs + (fgs == 16 ? fg : fg & 7);
            pair = static_cast<short>(index == 0 ? 7 : index == 7 ? 0 : index);
            if (mode_ == ColourMode::kEight && (fg & 8)) attrs |= A_BOLD;
            break;
        }
        case ColourMode::kMono:
            // A background lighter than the text is reverse video; blue on black underlines,
            // as on the monochrome adapter; the same colour twice shows nothing.
            if (kLuminance[bg] > kLuminance[fg & 7]) attrs |= A_REVERSE;
            else if ((fg & 7) == 1 && bg == 0) attrs |= A_UNDERLINE;
            if (fg & 8) attrs |= A_BOLD;
            hidden = (fg & 7) == bg && (fg & 8) == 0;
            break;
    }
    const unsigned char ch = cell.ch;
    const char32_t cp = (hidden || ch == 0 || ch == 255) ? U' ' : cp437_to_unicode(ch);
    wchar_t text[2] = {utf8_ ? static_cast<wchar_t>(cp) : ascii_glyph(cp), 0};
    cchar_t shown{};
    setcchar(&shown, text, attrs, pair, nullptr);
    mvadd_wch(row, col, &shown);  // the bottom-right cell of an exact fit returns ERR but is drawn
}

void TerminalBackend::show_too_small() {
    erase();
    // One row of 80 (the usual 80 x 24 terminal included); word-wrapped when narrower.
    const std::string message = "Velmora needs at least 80 x 25; this terminal is " + std::to_string(COLS) + "x" +
                                std::to_string(LINES) + ". Please enlarge it.";
    int row = 0;
    std::size_t at = 0;
    const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
    while (at < message.size() && row < LINES) {
        std::size_t take = std::min(width, message.size() - at);
        if (at + take < message.size()) {
            const std::size_t blank = message.rfind(' ', at + take);
            if (blank != std::string::npos && blank > at) take = blank - at;
        }
        mvaddnstr(row++, 0, message.c_str() + at, static_cast<int>(take));
        at += take;
        while (at < message.size() && message[at] == ' ') ++at;
    }
    curs_set(0);
    refresh();
    shown_.valid = false;
    small_shown_ = true;
}

void TerminalBackend::present_grid() {
    if (!active_) return;
    last_present_ = std::chrono::steady_clock::now();
    const Screen& grid = screen();
    if (grid.beeps() > beeps_shown_) {
        beep();
        beeps_shown_ = grid.beeps();
    }
    if (too_small()) {
        if (!small_shown_) show_too_small();
        return;
    }
    small_shown_ = false;
    bool changed = !shown_.valid;
    for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenCols; ++c) {
            const Cell& cell = grid.cell(r, c);
            Cell& old = shown_.cells[(r - 1) * kScreenCols + (c - 1)];
            if (shown_.valid && old.ch == cell.ch && old.attr == cell.attr) continue;
            draw_cell(r - 1, c - 1, cell);
            old = cell;
            changed = true;
        }
    }
    if (changed || grid.row() != shown_.row || grid.col() != shown_.col || grid.cursor_visible() != shown_.cursor) {
        shown_.row = grid.row();
        shown_.col = grid.col();
        shown_.cursor = grid.cursor_visible();
        curs_set(shown_.cursor ? 1 : 0);
        move(shown_.row - 1, shown_.col - 1);
        refresh();
    }
    shown_.valid = true;
}

void TerminalBackend::on_resize() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    clearok(curscr, TRUE);
    erase();
    shown_.valid = false;
    small_shown_ = false;
    present_grid();
}

Key TerminalBackend::read_key(EscWindow window) {
    for (;;) {
        present_grid();
        const std::optional<Key> key = keys_.next_key(-1, window, [this] { on_resize(); });
        // Keys typed while the grid cannot be seen are dropped.
        if (key && !too_small()) return *key;
    }
}

std::optional<Key> TerminalBackend::poll_key() {
    if (std::chrono::steady_clock::now() - last_present_ >= std::chrono::milliseconds(kPollPresentMs)) present_grid();
    return keys_.poll_key([this] { on_resize(); });
}

bool TerminalBackend::wait_ms(int ms) {
    present_grid();
    return keys_.next_key(ms, EscWindow::kSequence, [this] { on_resize(); }).has_value();
}

std::string TerminalBackend::dos_date() { return system_dos_date(); }

std::unique_ptr<ByteSink> TerminalBackend::open_printer(int port) { return open_printer_port(port); }

std::string TerminalBackend::start_program(const std::string& host_path) {
    const std::string how = start_command_for(host_path);
    if (how.empty()) return "VELMORA.EXE can not be started here: no dosbox on PATH";
    present_grid();
    endwin();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &shell_mode_);
    remove_terminal_signals();
    std::signal(SIGPIPE, SIG_DFL);
    if (how == "native") {
        ::execl(host_path.c_str(), "VELMORA.EXE", static_cast<char*>(nullptr));
    } else {
        ::execlp("dosbox", "dosbox", host_path.c_str(), "-exit", static_cast<char*>(nullptr));
    }
    const int why = errno;
    install_terminal_signals(STDIN_FILENO, shell_mode_);
    reset_prog_mode();
    clearok(curscr, TRUE);
    shown_.valid = false;
    present_grid();
    return "VELMORA.EXE can not be started here: " + std::string(how == "native" ? "" : "dosbox: ") + std::strerror(why);
}

void TerminalBackend::shut_down(bool keep_last_screen) {
    if (!active_) return;
    present_grid();
    endwin();
    active_ = false;
    delscreen(curses_);
    curses_ = nullptr;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &shell_mode_);
    remove_terminal_signals();
    if (active_terminal == this) active_terminal = nullptr;
    if (keep_last_screen) write_last_screen();
}

void TerminalBackend::write_last_screen() const {
    const Screen& grid = screen();
    std::vector<std::string> lines;
    for (int r = 1; r <= kScreenRows; ++r) {
        std::string text = grid.row_text(r);
        for (char& c : text)
            if (c == '\0' || c == '\xff') c = ' ';
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    std::size_t first = 0, last = lines.size();
    while (first < last && lines[first].empty()) ++first;
    while (last > first && lines[last - 1].empty()) --last;
    for (std::size_t i = first; i < last; ++i) {
        std::string out;
        for (unsigned char c : lines[i]) {
            const char32_t cp = cp437_to_unicode(c);
            if (utf8_) append_utf8(out, cp);
            else out.push_back(static_cast<char>(ascii_glyph(cp)));
        }
        std::puts(out.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int run_in_terminal(void (*program)()) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: needs a terminal (or use velmora-sim)\n", program_invocation_short_name);
        return 1;
    }
    int status = 0;
    std::string failure;
    try {
        TerminalBackend terminal;
        install_backend(&terminal);
        const ProgramOutcome outcome = run_program(program);
        status = outcome.status;
        failure = outcome.failure;
        install_backend(nullptr);
        // A normal end leaves its last screen (end of program, a message) in view.
        terminal.shut_down(failure.empty() && pending_quit_signal() == 0);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, failure.c_str());
        return 2;
    }
    // A report file's last block is written before the program ends, by a signal too.
    flush_open_sinks();
    if (const int s = pending_quit_signal()) reraise_quit_signal(s);
    return status;
}

}  // namespace velmora

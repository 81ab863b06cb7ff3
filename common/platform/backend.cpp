// The installed back-end, the process's one screen grid and the progress text held back
// from it.
#include "common/platform/backend.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/platform/console.h"
#include "common/platform/screen.h"

namespace velmora {
namespace {
Backend* g_backend = nullptr;

Screen& grid() {
    static Screen cells;
    return cells;
}

// The latest progress text not yet in the grid. A later one replaces it only where writing
// both would leave the grid as writing the later alone does: the same place and return, at
// least as long, on one row.
struct HeldProgress {
    bool held = false;
    int row = 1, col = 1, return_col = 0;
    std::size_t length = 0;
    std::array<char, kScreenCols> text{};
};
HeldProgress progress;

void write_progress() {
    progress.held = false;
    Screen& s = grid();
    s.locate(progress.row, progress.col);
    s.write(std::string_view(progress.text.data(), progress.length));
    if (progress.return_col != 0) s.locate(progress.row, progress.return_col);
}

// Plain characters that end short of the last column: no control rule, wrap or scroll.
bool fits_one_row(int col, std::string_view text) {
    if (col + static_cast<int>(text.size()) > kScreenCols) return false;
    constexpr unsigned kControls = 1u << 7 | 1u << 8 | 1u << 10 | 1u << 12 | 1u << 13;  // BEL BS LF FF CR
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    std::size_t i = 0;
    // Eight at a time: a word none of whose bytes is below 14 holds no control character.
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (((word - 14 * kOnes) & ~word & kTops) != 0) break;
    }
    for (; i < text.size(); ++i)
        if (const auto ch = static_cast<unsigned char>(text[i]); ch < 14 && (kControls >> ch & 1u) != 0) return false;
    return true;
}
}  // namespace

Backend& backend() {
    if (!g_backend) std::abort();
    return *g_backend;
}

void install_backend(Backend* b) { g_backend = b; }

bool backend_installed() { return g_backend != nullptr; }

Screen& screen() {
    if (progress.held) write_progress();
    return grid();
}

void show_progress_at(int row, int col, std::string_view cp437, int return_col) {
    // The cursor as the held text leaves it, without writing it.
    const Screen& s = grid();
    const int cursor_row = progress.held ? progress.row : s.row();
    const int cursor_col = !progress.held ? s.col()
                           : progress.return_col != 0 ? progress.return_col
                                                      : progress.col + static_cast<int>(progress.length);
    row = std::clamp(row == 0 ? cursor_row : row, 1, kScreenRows);
    col = std::clamp(col == 0 ? cursor_col : col, 1, kScreenCols);
    const bool fits = fits_one_row(col, cp437);
    if (progress.held && (!fits || row != progress.row || col != progress.col || return_col != progress.return_col ||
                          cp437.size() < progress.length))
        write_progress();
    if (!fits) {
        Screen& cells = grid();
        cells.locate(row, col);
        cells.write(cp437);
        if (return_col != 0) cells.locate(row, return_col);
        return;
    }
    progress.row = row;
    progress.col = col;
    progress.return_col = return_col;
    progress.length = cp437.size();
    std::memcpy(progress.text.data(), cp437.data(), cp437.size());
    progress.held = true;
}

}  // namespace velmora

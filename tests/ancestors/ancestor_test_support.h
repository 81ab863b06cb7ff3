// Helpers of the ancestor chart tests: the chart skeleton drawn by hand (the underscores
// and bars of the five-generation chart), the line table, key scripts, and a builder that
// lays expected overprinted rows out from passes placed by hand; the general helpers come
// from tests/support/report_helpers.h.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tests/support/report_helpers.h"

namespace velmora::test {

// The 132-column chart's templates: for each chart line its name row, then its following
// row (line 16, the chosen person, has neither).
inline const std::string kSkeleton = R"(
                                                                                                    _______________________________
                                                                                                    |
                                                                     _______________________________|
                                                                     |                              |
                                                                     |                              |______________________________
                                                                     |
                                      _______________________________|
                                      |                              |
                                      |                              |                              _______________________________
                                      |                              |                              |
                                      |                              |______________________________|
                                      |                                                             |
                                      |                                                             |______________________________
                                      |
       _______________________________|
       |                              |
       |                              |                                                             _______________________________
       |                              |                                                             |
       |                              |                              _______________________________|
       |                              |                              |                              |
       |                              |                              |                              |______________________________
       |                              |                              |
       |                              |______________________________|
       |                                                             |
       |                                                             |                              _______________________________
       |                                                             |                              |
       |                                                             |______________________________|
       |                                                                                            |
       |                                                                                            |______________________________
       |


                                                                                                    _______________________________
                                                                                                    |
                                                                     _______________________________|
                                                                     |                              |
       |                                                             |                              |______________________________
       |                                                             |
       |                              _______________________________|
       |                              |                              |
       |                              |                              |                              _______________________________
       |                              |                              |                              |
       |                              |                              |______________________________|
       |                              |                                                             |
       |                              |                                                             |______________________________
       |                              |
       |______________________________|
                                      |
                                      |                                                             _______________________________
                                      |                                                             |
                                      |                              _______________________________|
                                      |                              |                              |
                                      |                              |                              |______________________________
                                      |                              |
                                      |______________________________|
                                                                     |
                                                                     |                              _______________________________
                                                                     |                              |
                                                                     |______________________________|
                                                                                                    |
                                                                                                    |______________________________

)";

inline std::string skeleton_row(int line, bool name_row) {
    std::size_t at = 1;  // after the first newline
    for (int r = 0; r < 2 * (line - 1) + (name_row ? 0 : 1); ++r) at = kSkeleton.find('\n', at) + 1;
    return kSkeleton.substr(at, kSkeleton.find('\n', at) - at);
}

// The chart line table, by line 1..31: the position (father 2p and mother 2p + 1 above and
// below p), its generation (1 for position 1, 2 for 2-3, 3 for 4-7, 4 for 8-15, 5 for 16-31)
// and the column of its name (0, 8, 39, 70, 101 for generations 1 to 5).
inline constexpr std::array<int, 32> kLinePosition{0,  16, 8,  17, 4,  18, 9,  19, 2,  20, 10, 21, 5,  22, 11, 23,
                                                   1,  24, 12, 25, 6,  26, 13, 27, 3,  28, 14, 29, 7,  30, 15, 31};
inline constexpr std::array<int, 32> kLineGeneration{0, 5, 4, 5, 3, 5, 4, 5, 2, 5, 4, 5, 3, 5, 4, 5,
                                                     1, 5, 4, 5, 3, 5, 4, 5, 2, 5, 4, 5, 3, 5, 4, 5};
inline constexpr std::array<int, 32> kLineColumn{0,   101, 70, 101, 39, 101, 70, 101, 8, 101, 70, 101, 39, 101, 70, 101,
                                                 0,   101, 70, 101, 39, 101, 70, 101, 8, 101, 70, 101, 39, 101, 70, 101};
inline int line_generation(int line) { return kLineGeneration[static_cast<std::size_t>(line)]; }
inline int line_column(int line) { return kLineColumn[static_cast<std::size_t>(line)]; }

// A pass: col blanks, then the text.
inline std::string at(std::size_t col, const std::string& text) { return blanks(col) + text; }
// Information lines: the label and the 15-character date; a place line of 24 characters.
inline std::string born(const std::string& date) { return " Born " + pad(date, 15); }
inline std::string died(const std::string& date) { return " Died " + pad(date, 15); }
inline std::string marr(const std::string& date) { return " Marr " + pad(date, 15); }
inline std::string in(const std::string& place) { return "   in " + pad(place, 24); }
inline const std::string kChosenBar = "       |";
inline std::string number(int n) { return " " + std::to_string(n) + " "; }

// Keys: start, the device, menu letter A, the file name for disk, the format letter, then
// `answers` (each ended with Enter), then S to stop.
inline std::string chart_keys(char device, char format, const std::string& answers) {
    return menu_keys(device, 'A') + file_name_keys(device) + std::string(1, format) + "{Enter}" + answer_keys(answers) +
           "S{Enter}";
}

// An overprinted sheet of the main chart as the rules lay it out. Rows are numbered from 0:
// line L's name row is (L - 1) x rows_per_line, its following rows come next, the closing row
// is 31 x rows_per_line. Each row: the name pass (lines of the sheet's generations) or the
// number pass (first following row), the template part, then the passes queued for it by
// hand; every pass is followed by the overprint return, the row by CR LF.
struct OverprintSheet {
    int first_generation = 1, last_generation = 5, offset = 0;
    std::size_t template_from = 0, template_count = 131;
    int rows_per_line = 2;
    bool closing_row = true;
    std::array<std::string, 32> names{};    // by line, padded to 30
    std::array<std::string, 32> numbers{};  // by line: the whole number pass, empty for none
    std::map<int, std::vector<std::string>> queued;

    std::string bytes(const std::string& ret) const {
        std::string out;
        const auto passes = [&](int row) {
            const auto it = queued.find(row);
            if (it != queued.end())
                for (const std::string& p : it->second) out += p + ret;
            out += "\r\n";
        };
        for (int line = 1; line <= 31; ++line) {
            const auto l = static_cast<std::size_t>(line);
            const int g = line_generation(line);
            const bool here = g >= first_generation && g <= last_generation;
            const int row = (line - 1) * rows_per_line;
            if (here) out += at(static_cast<std::size_t>(line_column(line) - offset), pad(names[l], 30)) + ret;
            out += part(skeleton_row(line, true)) + ret;
            passes(row);
            for (int k = 1; k < rows_per_line; ++k) {
                if (here && k == 1 && !numbers[l].empty()) out += numbers[l] + ret;
                out += part(skeleton_row(line, false)) + ret;
                passes(row + k);
            }
        }
        if (closing_row) passes(31 * rows_per_line);
        return out + "\f";
    }
    std::string part(const std::string& row) const {
        return row.size() > template_from ? row.substr(template_from, template_count) : std::string();
    }
};

}  // namespace velmora::test

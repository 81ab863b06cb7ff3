// The fixed tables of the ancestor charts, built once from the column rule: the chart line
// table (position, generation and name column of each of the 31 lines of a five-generation
// chart) and the name-row and following-row templates of underscores and bars.
#pragma once

#include <array>
#include <string>

namespace velmora {

struct ChartLine {
    int position = 0;    // standardized number: 1 the chosen person, 2p father, 2p + 1 mother
    int generation = 0;  // number of binary digits of the position
    int name_column = 0;
};

struct ChartTables {
    std::array<ChartLine, 32> lines;          // 1..31
    std::array<int, 32> line_of_position{};   // 1..31
    std::array<std::string, 32> name_row;     // 1..31, no trailing blanks, at most 131 characters
    std::array<std::string, 32> following_row;
    std::array<std::string, 32> wide_name_row;  // the full-name chart's widened forms, 130 characters
    std::array<std::string, 32> wide_following_row;
};

// The fixed text columns of generations 1..5.
constexpr std::array<int, 6> kChartColumns{0, 0, 8, 39, 70, 101};
constexpr int kChartLines = 31;
constexpr int kChosenLine = 16;

// Built on first use; never changes afterwards.
const ChartTables& chart_tables();

// The full-name chart's form of a template: characters 1-30, ten copies of 31, 31-60, ten
// of 61, 61-100 and ten of 91 (counted from 1; a missing character is a blank).
std::string widen_template(const std::string& row);

}  // namespace velmora

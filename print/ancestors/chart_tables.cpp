// Builds the chart line table by an in-order walk of the position tree (father subtree,
// person, mother subtree) and draws the templates: underscores under each name, a bar joining
// each father to the mother below him, none through the chosen person's own rows.
#include "print/ancestors/chart_tables.h"

#include <bit>

#include "common/text/text_format.h"

namespace velmora {
namespace {

constexpr int kTemplateWidth = 131;
constexpr int kLastColumn = kTemplateWidth - 1;

int generation_of(int position) { return std::bit_width(static_cast<unsigned>(position)); }

void walk_positions(ChartTables& t, int position, int& line) {
    if (position > kChartLines) return;
    walk_positions(t, 2 * position, line);
    ++line;
    const int g = generation_of(position);
    t.lines[static_cast<std::size_t>(line)] = {position, g, kChartColumns[static_cast<std::size_t>(g)]};
    t.line_of_position[static_cast<std::size_t>(position)] = line;
    walk_positions(t, 2 * position + 1, line);
}

void fill(std::string& row, int from, int to, char c) {
    for (int col = from; col <= to; ++col) row[static_cast<std::size_t>(col)] = c;
}

// The underscores and bars of the couple whose father has position father (generation g).
void draw_couple(std::array<std::string, 32>& name, std::array<std::string, 32>& follow, const ChartTables& t,
                 int father) {
    const int g = generation_of(father);
    const int cg = kChartColumns[static_cast<std::size_t>(g)];
    const int v = cg - 1;
    const int next_bar = g < 5 ? kChartColumns[static_cast<std::size_t>(g) + 1] - 1 : -1;
    const int run_end = g < 5 ? next_bar - 1 : kLastColumn;
    const auto lf = static_cast<std::size_t>(t.line_of_position[static_cast<std::size_t>(father)]);
    const auto lm = static_cast<std::size_t>(t.line_of_position[static_cast<std::size_t>(father) + 1]);

    fill(name[lf], v, run_end, '_');
    name[lm][static_cast<std::size_t>(v)] = '|';
    fill(name[lm], cg, run_end, '_');
    if (next_bar > 0) name[lf][static_cast<std::size_t>(next_bar)] = name[lm][static_cast<std::size_t>(next_bar)] = '|';
    follow[lf][static_cast<std::size_t>(v)] = '|';
    for (std::size_t l = lf + 1; l < lm; ++l) name[l][static_cast<std::size_t>(v)] = follow[l][static_cast<std::size_t>(v)] = '|';
}

ChartTables build_chart_tables() {
    ChartTables t;
    int line = 0;
    walk_positions(t, 1, line);

    std::array<std::string, 32> name, follow;
    name.fill(std::string(kTemplateWidth, ' '));
    follow.fill(std::string(kTemplateWidth, ' '));
    for (int father = 2; father < kChartLines; father += 2) draw_couple(name, follow, t, father);
    // The chosen person's name and information lines stand where the generation-2 bar would
    // run; the queued information brings the bar back below them.
    const auto bar = static_cast<std::size_t>(kChartColumns[2] - 1);
    for (int l = kChosenLine; l <= kChosenLine + 2; ++l) name[static_cast<std::size_t>(l)][bar] = follow[static_cast<std::size_t>(l)][bar] = ' ';

    for (std::size_t l = 1; l <= kChartLines; ++l) {
        t.name_row[l] = rtrim(name[l]);
        t.following_row[l] = rtrim(follow[l]);
        t.wide_name_row[l] = widen_template(t.name_row[l]);
        t.wide_following_row[l] = widen_template(t.following_row[l]);
    }
    return t;
}

}  // namespace

std::string widen_template(const std::string& row) {
    // Positions counted from 1: (first, last) copied as they are, or (c, c) ten times.
    struct Piece {
        int first, last, copies;
    };
    static constexpr Piece kPieces[] = {{1, 30, 1}, {31, 31, 10}, {31, 60, 1}, {61, 61, 10}, {61, 100, 1}, {91, 91, 10}};
    std::string wide;
    wide.reserve(130);
    for (const Piece& p : kPieces)
        for (int k = 0; k < p.copies; ++k)
            for (int pos = p.first; pos <= p.last; ++pos)
                wide.push_back(pos <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(pos) - 1] : ' ');
    return wide;
}

const ChartTables& chart_tables() {
    static const ChartTables tables = build_chart_tables();
    return tables;
}

}  // namespace velmora

// State of the ancestor charts: the settings of the chosen format, the ancestors gathered
// into chart positions (ancestor_slots, ancestor_marriages) and the gathering itself. Slots
// 1-31 are indexed by chart line, 32-127 by chart position (father of p is 2p, mother 2p + 1).
#pragma once

#include <array>

#include "print/ancestors/chart_tables.h"

namespace velmora {

struct AncestorChartSettings {
    char chart_format = 'A';  // "A".."G"
    int number_mode = 1;      // 0 no numbers, 1 record numbers, 2 standardized (chart position)
    int last_generation = 5;  // this generation gets only birth and death lines
    int rows_per_line = 2;    // printed rows per chart line: 2, or 4 for formats E and F
    bool full_names = false;  // format G: 40-character names and widened columns
    int root_record = 1;
    std::array<int, 6> info_column = kChartColumns;  // 1..5: text column of each generation
};

extern AncestorChartSettings ancestor_settings;
extern std::array<int, 128> ancestor_slots;     // 1..127, record numbers, 0 = unknown
extern std::array<int, 32> ancestor_marriages;  // 1..31 by chart line of the husband, 0 = none

// Resets the settings to those of a new pass through the menu.
void reset_ancestor_settings();

// Generations 1 to 5 of root_record into lines 1..31, with the marriages of the couples.
void collect_ancestors(int root_record);
// The parents of the generation-5 positions (32..63), and of those (64..127).
void collect_generation_6();
void collect_generation_7();

// A record number that names a person of the file (others print as unknown).
bool known_person(int record_number);

}  // namespace velmora

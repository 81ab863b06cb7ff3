// Naming how a listed person is related to the related person, from their two lines of
// descent from the starting person. relationship_text is a pure function of the two lines.
#pragma once

#include <array>
#include <string>

#include "common/data/record_codes.h"
#include "print/shell/level_table.h"

namespace velmora {

// Unrecorded parents: the listed person's and the related person's differ on purpose, so
// that two unrecorded parents never count as the same person.
constexpr RecordCode kListedUnrecordedParent{'~', '|'};
constexpr RecordCode kRelatedUnrecordedParent{'~', '~'};

// A person's line of descent: the person in the cursor slot of each level 0..level (the
// starting person first, the person itself last) and the first slot of each level's list.
struct LineOfDescent {
    int level = 0;
    std::array<RecordCode, LevelTable::kLevels> path{};
    std::array<RecordCode, LevelTable::kLevels> first{};
    char sex = ' ';
    RecordCode parents_marriage;
    RecordCode father, mother;  // husband and wife of the parents' marriage, or a mark

    RecordCode code() const { return path[static_cast<std::size_t>(level)]; }
};

// The line of the current person of `level` in a level table (cursors of levels 0..level).
LineOfDescent line_in_table(const LevelTable& table, int level);

// "(MYSELF)", "(FIRST COUSIN, TWICE REMOVED)", "(GREAT-GRANDDAUGHTER)" and so on: what the
// listed person is to the related person. Empty only when the lines do not start with the
// same person.
std::string relationship_text(const LineOfDescent& listed, const LineOfDescent& related);

// The same naming by positions alone, comparing the two lines level by level: what
// relationship_text falls back to when the persons on the lines do not settle it.
std::string positional_relationship_text(const LineOfDescent& listed, const LineOfDescent& related);

}  // namespace velmora

// Naming how a listed person is related to the related person: by the closest common
// ancestor of the two over the whole file, or, when they have none, from their two lines of
// descent from the starting person. relationship_words is a pure function of its inputs.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/data/record_codes.h"
#include "print/descendants/ancestor_climb.h"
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
// The same into a line kept from person to person: only the levels below the earlier
// line's are blanked again (blanking all of a new line cost more than reading it).
void fill_line_in_table(const LevelTable& table, int level, LineOfDescent& line);

// The closest common ancestor of the listed person C and the related person R: a
// generations up from R, b from C. The fewest generations in all (a + b), then the direct
// line (a or b zero), then the more even split; then the split of the two lines' levels
// (a - b as R's level less C's) and the smaller a.
struct CommonAncestor {
    int a = 0, b = 0;
    bool operator==(const CommonAncestor&) const = default;
};
std::optional<CommonAncestor> closest_common_ancestor(std::span<const Ancestor> listed, const AncestorClimb& related,
                                                      int level_gap);

// The same choice made while the listed person's climb goes on: take each ancestor in
// climbing order (nearest first); take returns false once no later one can be closer, so
// the climb can end there.
struct CommonAncestorChoice {
    const AncestorClimb& related;
    int level_gap = 0;
    std::optional<CommonAncestor> best;

    bool take(const Ancestor& ancestor);
};

// The words for a common ancestor a generations up from R and b from C, by C's sex:
// "(GREAT-GRANDFATHER)", "(NEPHEW)", "(SECOND COUSIN, TWICE REMOVED)", "(21ST COUSIN)".
// At a = b = 1 they are siblings when same_parents_marriage, else half-siblings. A view of
// the word table; words beyond it are built into `built`, which the view then shows.
std::string_view kinship_text(int a, int b, char sex, bool same_parents_marriage, std::string& built);

// The same choice among the splits of the fewest generations in all, as
// NearestSharedAncestors gives them: none when no ancestor is shared.
std::optional<CommonAncestor> closest_common_ancestor(const NearestSharedAncestors::Nearest& nearest, int level_gap);

// "(MYSELF)", "(FIRST COUSIN, TWICE REMOVED)", "(GREAT-GRANDDAUGHTER)" and so on: what the
// listed person is to the related person, named by their closest common ancestor, chosen
// already; without one, by positions. Empty only when the lines do not start with the same
// person either. A view of the word table, or of `built` where the words are beyond the
// table or by positions.
std::string_view relationship_words(const LineOfDescent& listed, const LineOfDescent& related,
                                    const std::optional<CommonAncestor>& closest, std::string& built);

// The same naming by positions alone, comparing the two lines level by level: what
// relationship_words falls back to when the persons on the lines do not settle it.
std::string positional_relationship_text(const LineOfDescent& listed, const LineOfDescent& related);

}  // namespace velmora

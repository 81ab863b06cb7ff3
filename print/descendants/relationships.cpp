// The naming of relationships. The closest common ancestor of the two persons gives the
// generations (a, b), whose words are looked up in a table made once (built only beyond
// it); a pair without a common ancestor, which only damaged data gives, falls back to
// comparing the two lines of descent level by level.
#include "print/descendants/relationships.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace velmora {
namespace {

enum class Kin { Sibling, HalfSibling, Descendant, Ancestor, Nephew, Uncle };

struct KinshipWords {
    Kin kin;
    char sex;               // the listed person's sex that takes the first word
    const char* first;
    const char* other;      // for any other sex value, blank included
    const char* two_apart;  // written after the GREAT- steps when two or more generations apart
};
// kin, sex of the first word, first word, other word, word of two or more generations
constexpr KinshipWords kKinship[] = {
    {Kin::Sibling, 'F', "(SISTER)", "(BROTHER)", ""},
    {Kin::HalfSibling, 'F', "(HALF-SISTER)", "(HALF-BROTHER)", ""},
    {Kin::Descendant, 'M', "SON)", "DAUGHTER)", "GRAND"},
    {Kin::Ancestor, 'M', "FATHER)", "MOTHER)", "GRAND"},
    {Kin::Nephew, 'M', "NEPHEW)", "NIECE)", "GRAND "},
    {Kin::Uncle, 'M', "UNCLE)", "AUNT)", "GREAT "},
};

constexpr const char* kMyself = "(MYSELF)";
constexpr const char* kOrdinalWords[] = {
    "",           "FIRST",       "SECOND",     "THIRD",      "FOURTH",     "FIFTH",     "SIXTH",
    "SEVENTH",    "EIGHTH",      "NINTH",      "TENTH",      "ELEVENTH",   "TWELFTH",   "THIRTEENTH",
    "FOURTEENTH", "FIFTEENTH",   "SIXTEENTH",  "SEVENTEENTH", "EIGHTEENTH", "NINETEENTH", "TWENTIETH"};
constexpr const char* kRemovedWords[] = {
    "",         "ONCE",     "TWICE",    "THRICE",   "FOUR TIMES", "FIVE TIMES", "SIX TIMES",
    "SEVEN TIMES", "EIGHT TIMES", "NINE TIMES", "10 TIMES", "11 TIMES", "12 TIMES", "13 TIMES",
    "14 TIMES", "15 TIMES", "16 TIMES", "17 TIMES", "18 TIMES", "19 TIMES"};
constexpr int kLastOrdinal = 20, kLastRemoved = 19;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string kinship(Kin kin, char sex, int generations = 1) {
    const KinshipWords& words = kKinship[static_cast<int>(kin)];
    const std::string word = sex == words.sex ? words.first : words.other;
    if (kin == Kin::Sibling || kin == Kin::HalfSibling) return word;
    std::string text = "(";
    for (int g = 2; g < generations; ++g) text += "GREAT-";
    if (generations >= 2) text += words.two_apart;
    return text + word;
}

// Beyond the word tables in the same style: 21ST, 22ND, 23RD, 24TH, 111TH; 20 TIMES.
std::string ordinal_word(int n) {
    if (n <= kLastOrdinal) return kOrdinalWords[n];
    const int tens = n % 100, units = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "TH" : units == 1 ? "ST" : units == 2 ? "ND" : units == 3 ? "RD" : "TH";
    return std::to_string(n) + suffix;
}

std::string removed_word(int n) { return n <= kLastRemoved ? kRemovedWords[n] : std::to_string(n) + " TIMES"; }

std::string cousin(int degree) {
    if (degree < 1) return {};
    return "(" + ordinal_word(degree) + " COUSIN)";
}

std::string cousin_removed(int degree, int removed) {
    if (degree < 1 || removed < 1) return {};
    return "(" + ordinal_word(degree) + " COUSIN, " + removed_word(removed) + " REMOVED)";
}

RecordCode path_at(const LineOfDescent& line, int level) {
    if (level < 0 || level > line.level) return kNoRecord;
    return line.path[at(level)];
}

// The words of (a, b): a generations up from R, b from C.
std::string build_kinship_text(int a, int b, char sex, bool same_parents_marriage) {
    if (a == 0 && b == 0) return kMyself;
    if (a == 1 && b == 1) return kinship(same_parents_marriage ? Kin::Sibling : Kin::HalfSibling, sex);
    if (b == 0) return kinship(Kin::Ancestor, sex, a);
    if (a == 0) return kinship(Kin::Descendant, sex, b);
    if (a == 1) return kinship(Kin::Nephew, sex, b - 1);
    if (b == 1) return kinship(Kin::Uncle, sex, a - 1);
    const int degree = std::min(a, b) - 1, removed = std::abs(a - b);
    return removed == 0 ? cousin(degree) : cousin_removed(degree, removed);
}

// The texts of every (a, b) up to kTableGenerations, by sex ('M', 'F', other), made once;
// siblings ("(BROTHER)") and half-siblings apart.
constexpr int kTableGenerations = 24;
constexpr char kSexes[] = {'M', 'F', ' '};

int sex_index(char sex) { return sex == 'M' ? 0 : sex == 'F' ? 1 : 2; }

struct KinshipTable {
    std::string text[kTableGenerations][kTableGenerations][3];
    std::string half_sibling[3];
    KinshipTable() {
        for (int a = 0; a < kTableGenerations; ++a)
            for (int b = 0; b < kTableGenerations; ++b)
                for (int s = 0; s < 3; ++s) text[a][b][s] = build_kinship_text(a, b, kSexes[s], true);
        for (int s = 0; s < 3; ++s) half_sibling[s] = build_kinship_text(1, 1, kSexes[s], false);
    }
};

const KinshipTable& kinship_table() {
    static const KinshipTable table;
    return table;
}

// Same generation by position: siblings by the parents' marriage (blank codes count as the
// same), half-siblings by one parent, cousins by the first level whose lists begin alike.
std::string same_generation_by_position(const LineOfDescent& c, const LineOfDescent& r) {
    if (r.parents_marriage == c.parents_marriage) return r.code() == c.code() ? kMyself : kinship(Kin::Sibling, c.sex);
    if (r.father == c.father || r.mother == c.mother) return kinship(Kin::HalfSibling, c.sex);
    for (int q = 1; q <= kLastOrdinal && c.level - q >= 0; ++q)
        if (c.first[at(c.level - q)] == r.first[at(c.level - q)]) return cousin(q);
    return {};
}

// Different generations by position: the deeper line's person at the earlier generation's
// level is that person (direct line), or shares a parent with it (uncle or nephew), or the
// lines meet b levels higher (cousins removed).
std::string generations_apart_by_position(const LineOfDescent& c, const LineOfDescent& r) {
    const bool related_earlier = r.level < c.level;
    const int low = related_earlier ? r.level : c.level;
    const int gap = std::abs(c.level - r.level);
    const LineOfDescent& deeper = related_earlier ? c : r;
    const RecordCode earlier = related_earlier ? r.code() : c.code();
    if (path_at(deeper, low) == earlier) return kinship(related_earlier ? Kin::Descendant : Kin::Ancestor, c.sex, gap);
    if (low >= 1 && path_at(c, low - 1) == path_at(r, low - 1))
        return kinship(related_earlier ? Kin::Nephew : Kin::Uncle, c.sex, gap);
    for (int b = 2; b <= kLastOrdinal && low - b >= 0; ++b)
        if (path_at(c, low - b) == path_at(r, low - b)) return cousin_removed(b - 1, gap);
    return {};
}

// A line whose level lies outside the level table names nobody there.
bool within_table(const LineOfDescent& line) { return line.level >= 0 && line.level < LevelTable::kLevels; }

}  // namespace

std::string positional_relationship_text(const LineOfDescent& c, const LineOfDescent& r) {
    if (!within_table(c) || !within_table(r)) return {};
    return c.level == r.level ? same_generation_by_position(c, r) : generations_apart_by_position(c, r);
}

LineOfDescent line_in_table(const LevelTable& table, int level) {
    LineOfDescent line;
    fill_line_in_table(table, level, line);
    return line;
}

void fill_line_in_table(const LevelTable& table, int level, LineOfDescent& line) {
    for (int l = std::max(level + 1, 0); l <= line.level && l < LevelTable::kLevels; ++l)
        line.path[at(l)] = line.first[at(l)] = kNoRecord;
    line.level = level;
    // Read straight from the slots: this runs for every listed person.
    for (int l = 0; l <= level && l < LevelTable::kLevels; ++l) {
        const auto& list = table.slots[at(l)];
        const int cursor = table.cursor[at(l)];
        line.path[at(l)] = cursor >= 1 && cursor <= LevelTable::kSlots ? list[at(cursor)] : kNoRecord;
        line.first[at(l)] = list[1];
    }
}

namespace {

// The order of common ancestors, closest first.
auto closeness(const CommonAncestor& c, int level_gap) {
    return std::make_tuple(c.a + c.b, c.a != 0 && c.b != 0, std::abs(c.a - c.b), c.a - c.b != level_gap, c.a);
}

}  // namespace

bool CommonAncestorChoice::take(const Ancestor& ancestor) {
    // Nearest first: past the best sum no later ancestor can be closer.
    if (best && ancestor.generations > best->a + best->b) return false;
    const int a = related.generations_to(ancestor.person);
    if (a < 0) return true;
    const CommonAncestor k{a, ancestor.generations};
    if (!best || closeness(k, level_gap) < closeness(*best, level_gap)) best = k;
    return true;
}

std::optional<CommonAncestor> closest_common_ancestor(const NearestSharedAncestors::Nearest& nearest, int level_gap) {
    std::optional<CommonAncestor> best;
    if (nearest.sum < 0) return best;
    for (int a = 0; a <= std::min(nearest.sum, 63); ++a) {
        if ((nearest.splits >> a & 1) == 0) continue;
        const CommonAncestor k{a, nearest.sum - a};
        if (!best || closeness(k, level_gap) < closeness(*best, level_gap)) best = k;
    }
    return best;
}

std::optional<CommonAncestor> closest_common_ancestor(std::span<const Ancestor> listed, const AncestorClimb& related,
                                                      int level_gap) {
    CommonAncestorChoice choice{related, level_gap, std::nullopt};
    for (const Ancestor& ancestor : listed)
        if (!choice.take(ancestor)) break;
    return choice.best;
}

std::string_view kinship_text(int a, int b, char sex, bool same_parents_marriage, std::string& built) {
    const KinshipTable& table = kinship_table();
    if (a == 1 && b == 1 && !same_parents_marriage) return table.half_sibling[sex_index(sex)];
    if (a < kTableGenerations && b < kTableGenerations) return table.text[a][b][sex_index(sex)];
    built = build_kinship_text(a, b, sex, same_parents_marriage);  // far beyond any printed line
    return built;
}

std::string_view relationship_words(const LineOfDescent& c, const LineOfDescent& r,
                                    const std::optional<CommonAncestor>& closest, std::string& built) {
    if (!within_table(c) || !within_table(r)) return {};
    if (closest) return kinship_text(closest->a, closest->b, c.sex, c.parents_marriage == r.parents_marriage, built);
    built = positional_relationship_text(c, r);  // rare: only damaged data has no common ancestor
    return built;
}

}  // namespace velmora

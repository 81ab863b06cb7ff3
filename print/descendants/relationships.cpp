// The naming of relationships. Persons first: the same person, a recorded parent or child,
// the nearest person on both lines (direct line), the same parents (siblings), one shared
// parent (half-siblings), then uncles, nephews and cousins from the generations between the
// two and that person. What is left falls back to comparing the lines level by level, which
// only damaged data reaches.
#include "print/descendants/relationships.h"

#include <cstdlib>
#include <optional>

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

std::string cousin(int degree) {
    if (degree < 1 || degree > kLastOrdinal) return {};
    return std::string("(") + kOrdinalWords[degree] + " COUSIN)";
}

std::string cousin_removed(int degree, int removed) {
    if (degree < 1 || degree > kLastOrdinal || removed < 1 || removed > kLastRemoved) return {};
    return std::string("(") + kOrdinalWords[degree] + " COUSIN, " + kRemovedWords[removed] + " REMOVED)";
}

RecordCode path_at(const LineOfDescent& line, int level) {
    if (level < 0 || level > line.level) return kNoRecord;
    return line.path[at(level)];
}

struct Meeting {
    int i = 0, j = 0;  // levels of the shared person on the listed and the related line
};

// The shared person nearest to both: the largest i + j, then the most even split of the
// generations, then the deepest on the listed line.
std::optional<Meeting> nearest_shared_person(const LineOfDescent& c, const LineOfDescent& r) {
    std::optional<Meeting> best;
    auto split = [&](const Meeting& m) { return std::abs((c.level - m.i) - (r.level - m.j)); };
    for (int i = 0; i <= c.level; ++i)
        for (int j = 0; j <= r.level; ++j) {
            if (c.path[at(i)] != r.path[at(j)]) continue;
            const Meeting m{i, j};
            if (!best || i + j > best->i + best->j ||
                (i + j == best->i + best->j && (split(m) < split(*best) || (split(m) == split(*best) && i > best->i))))
                best = m;
        }
    return best;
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
    line.level = level;
    for (int l = 0; l <= level && l < LevelTable::kLevels; ++l) {
        line.path[at(l)] = table.current(l);
        line.first[at(l)] = table.at(l, 1);
    }
    return line;
}

std::string relationship_text(const LineOfDescent& c, const LineOfDescent& r) {
    if (!within_table(c) || !within_table(r)) return {};
    if (c.code() == r.code()) return kMyself;
    if (c.code() == r.father || c.code() == r.mother) return kinship(Kin::Ancestor, c.sex);
    if (r.code() == c.father || r.code() == c.mother) return kinship(Kin::Descendant, c.sex);

    const std::optional<Meeting> meeting = nearest_shared_person(c, r);
    const int ga = meeting ? c.level - meeting->i : -1;  // generations from the shared person
    const int gb = meeting ? r.level - meeting->j : -1;
    if (ga == 0) return kinship(Kin::Ancestor, c.sex, gb);
    if (gb == 0) return kinship(Kin::Descendant, c.sex, ga);

    if (c.parents_marriage == r.parents_marriage && (c.level == r.level || !c.parents_marriage.blank()))
        return kinship(Kin::Sibling, c.sex);
    if (c.father == r.father || c.mother == r.mother) return kinship(Kin::HalfSibling, c.sex);

    if (ga == 1 && gb >= 2) return kinship(Kin::Uncle, c.sex, gb - 1);
    if (gb == 1 && ga >= 2) return kinship(Kin::Nephew, c.sex, ga - 1);
    if (ga >= 2 && gb >= 2) return ga == gb ? cousin(ga - 1) : cousin_removed(std::min(ga, gb) - 1, std::abs(ga - gb));
    return positional_relationship_text(c, r);
}

}  // namespace velmora

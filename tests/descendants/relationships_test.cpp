// The relationship words over hand-made lines of descent and the family's climbs: every branch of
// the naming, on one small family in which two cousins married each other and a
// granddaughter married her grandfather's half-brother; the choice among common ancestors;
// the words beyond the tables; a climb through a cycle; and damaged lines that only the
// positional rules can name.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <vector>

#include "common/data/record_codes.h"
#include "print/descendants/relationships.h"

namespace velmora {
namespace {

// A person of the family: sex, parents' marriage, father and mother (0 = not recorded).
struct Person {
    char sex;
    int parents, father, mother;
};

// 1 Adam married Eve (2): Bert 3, Cora 4, Dale 5 (sex blank); and Fay (6): Gus 7.
// Bert x Hilda (8): Hal 9, Ivy 10.  Cora x Otto (11): Jon 12, Kay 13.
// Hal: Lee 14, Meg 15.  Jon: Ned 16.  Lee: Ola 17.  Ned: Pat 18.  Ola: Quin 19.
// The cousins Ivy and Jon: Rex 20, Sue 21.  Meg and Gus: Tess 22, Uma 24.  Dale: Vic 23.
// Xena (26) married Gus: Yul 27; then Jon: Zed 28.
const std::map<int, Person> kFamily = {
    {1, {'M', 0, 0, 0}},     {3, {'M', 51, 1, 2}},    {4, {'F', 51, 1, 2}},    {5, {' ', 51, 1, 2}},
    {7, {'M', 52, 1, 6}},    {9, {'M', 53, 3, 8}},    {10, {'F', 53, 3, 8}},   {12, {'M', 54, 11, 4}},
    {13, {'F', 54, 11, 4}},  {14, {'M', 55, 9, 0}},   {15, {'F', 55, 9, 0}},   {16, {'M', 56, 12, 0}},
    {17, {'F', 57, 14, 0}},  {18, {'M', 58, 16, 0}},  {19, {'M', 59, 0, 17}},  {20, {'M', 60, 12, 10}},
    {21, {'F', 60, 12, 10}}, {22, {'F', 61, 7, 15}},  {23, {' ', 62, 5, 0}},   {24, {'M', 61, 7, 15}},
    {27, {'M', 63, 7, 26}},  {28, {'M', 64, 12, 26}},
};

RecordCode code(int n) { return n == 0 ? kNoRecord : encode_record_code(n); }

// The line's own person: sex, parents' marriage, and the parents, an unrecorded one coded as
// the listed or the related person's line codes it.
void take_person(LineOfDescent& l, const Person& p, bool related) {
    const RecordCode unrecorded = related ? kRelatedUnrecordedParent : kListedUnrecordedParent;
    l.sex = p.sex;
    l.parents_marriage = code(p.parents);
    l.father = p.father ? code(p.father) : unrecorded;
    l.mother = p.mother ? code(p.mother) : unrecorded;
}

// The line of the last person of `path` (record numbers from the starting person down);
// `first` gives each level's first listed person where it is not the path's own.
LineOfDescent line(const std::vector<int>& path, bool related, const std::map<int, int>& first = {}) {
    LineOfDescent l;
    l.level = static_cast<int>(path.size()) - 1;
    for (std::size_t k = 0; k < path.size(); ++k) {
        l.path[k] = code(path[k]);
        const auto f = first.find(static_cast<int>(k));
        l.first[k] = code(f == first.end() ? path[k] : f->second);
    }
    take_person(l, kFamily.at(path.back()), related);
    return l;
}

// The climbs of a family given as person -> father, mother (0 = not recorded).
using ParentsMap = std::map<int, Parents>;

ParentsMap parents_in(const std::map<int, Person>& family) {
    ParentsMap parents;
    for (const auto& [n, p] : family) parents[n] = {p.father, p.mother};
    return parents;
}

// The parents of a person in the map, none where it has no entry.
Parents parents_of(const ParentsMap& parents, int person) {
    const auto found = parents.find(person);
    return found == parents.end() ? Parents{} : found->second;
}

AncestorClimb climb_in(const ParentsMap& parents, int person) {
    AncestorClimb climb;
    climb.climb(person, 2000, [&](int n) { return parents_of(parents, n); });
    return climb;
}

// The text for two lines, each climbing in the family.
std::string text_in(const ParentsMap& parents, const LineOfDescent& listed, const LineOfDescent& related) {
    const AncestorClimb c = climb_in(parents, decode_record_code(listed.code()));
    const AncestorClimb r = climb_in(parents, decode_record_code(related.code()));
    std::string built;
    return std::string(
        relationship_words(listed, related, closest_common_ancestor(c.ancestors(), r, related.level - listed.level), built));
}

struct Case {
    const char* what;
    std::vector<int> listed, related;
    const char* text;
};

// what the listed person is to the related one, listed line, related line, text
const Case kCases[] = {
    {"the same person", {1, 3, 9}, {1, 3, 9}, "(MYSELF)"},
    {"the same person listed under the other parent", {1, 4, 12, 20}, {1, 3, 10, 20}, "(MYSELF)"},
    {"the same person two levels apart", {1, 7, 22}, {1, 3, 9, 15, 22}, "(MYSELF)"},
    {"recorded father on another line", {1, 4, 12}, {1, 3, 10, 20}, "(FATHER)"},
    {"recorded mother a level deeper", {1, 3, 9, 15}, {1, 7, 22}, "(MOTHER)"},
    {"recorded father of blank sex", {1, 5}, {1, 5, 23}, "(MOTHER)"},
    {"son of a recorded mother on another line", {1, 4, 12, 20}, {1, 3, 10}, "(SON)"},
    {"daughter of a recorded mother a level up", {1, 7, 22}, {1, 3, 9, 15}, "(DAUGHTER)"},
    {"great-grandfather", {1, 3}, {1, 3, 9, 14, 17}, "(GREAT-GRANDFATHER)"},
    {"starting person five generations up", {1}, {1, 3, 9, 14, 17, 19}, "(GREAT-GREAT-GREAT-GRANDFATHER)"},
    {"grandmother", {1, 4}, {1, 4, 12, 16}, "(GRANDMOTHER)"},
    {"grandson", {1, 3, 9, 14}, {1, 3}, "(GRANDSON)"},
    {"great-granddaughter", {1, 3, 9, 14, 17}, {1, 3}, "(GREAT-GRANDDAUGHTER)"},
    {"granddaughter through her mother's line", {1, 3, 9, 15, 22}, {1, 3, 9}, "(GRANDDAUGHTER)"},
    {"sister", {1, 4}, {1, 3}, "(SISTER)"},
    {"sibling of blank sex", {1, 5}, {1, 3}, "(BROTHER)"},
    {"brother listed two levels higher", {1, 7, 24}, {1, 3, 9, 15, 22}, "(BROTHER)"},
    {"half-brother by the father", {1, 7}, {1, 3}, "(HALF-BROTHER)"},
    {"half-sister", {1, 4}, {1, 7}, "(HALF-SISTER)"},
    {"half-sibling of blank sex", {1, 5}, {1, 7}, "(HALF-BROTHER)"},
    {"half-brother by a mother who married into the family twice", {1, 4, 12, 28}, {1, 7, 27}, "(HALF-BROTHER)"},
    {"aunt", {1, 4}, {1, 3, 9}, "(AUNT)"},
    {"aunt of blank sex", {1, 5}, {1, 3, 9}, "(AUNT)"},
    {"great uncle", {1, 3}, {1, 4, 12, 16}, "(GREAT UNCLE)"},
    {"great-great uncle", {1, 3}, {1, 4, 12, 16, 18}, "(GREAT-GREAT UNCLE)"},
    {"nephew", {1, 3, 9}, {1, 4}, "(NEPHEW)"},
    {"niece of blank sex", {1, 5, 23}, {1, 3}, "(NIECE)"},
    {"grand niece", {1, 3, 9, 15}, {1, 4}, "(GRAND NIECE)"},
    {"great-grand niece", {1, 3, 9, 14, 17}, {1, 4}, "(GREAT-GRAND NIECE)"},
    {"first cousin", {1, 4, 12}, {1, 3, 9}, "(FIRST COUSIN)"},
    {"second cousin", {1, 4, 12, 16}, {1, 3, 9, 14}, "(SECOND COUSIN)"},
    {"third cousin", {1, 4, 12, 16, 18}, {1, 3, 9, 14, 17}, "(THIRD COUSIN)"},
    {"first cousin once removed, listed deeper", {1, 4, 12, 16}, {1, 3, 9}, "(FIRST COUSIN, ONCE REMOVED)"},
    {"first cousin thrice removed, listed higher", {1, 4, 12}, {1, 3, 9, 14, 17, 19}, "(FIRST COUSIN, THRICE REMOVED)"},
    {"third cousin once removed", {1, 4, 12, 16, 18}, {1, 3, 9, 14, 17, 19}, "(THIRD COUSIN, ONCE REMOVED)"},
    // Closer than where the two printed lines part:
    {"child of the cousins listed under his father, to his mother's brother", {1, 4, 12, 20}, {1, 3, 9}, "(NEPHEW)"},
    {"grandmother through the father of a child found under its mother", {1, 4}, {1, 3, 10, 20}, "(GRANDMOTHER)"},
    {"father's sister of a child found under its mother", {1, 4, 13}, {1, 3, 10, 20}, "(AUNT)"},
    {"father who married into the line of his daughter", {1, 7}, {1, 3, 9, 15, 22}, "(FATHER)"},
    {"daughter of a half-great-uncle to her mother's brother", {1, 7, 22}, {1, 3, 9, 14}, "(NIECE)"},
    {"grandfather along the shorter of two lines", {1}, {1, 3, 9, 15, 22}, "(GRANDFATHER)"},
};

TEST(RelationshipText, NamesEachRelationInTheFamilyByTheClosestCommonAncestor) {
    const ParentsMap parents = parents_in(kFamily);
    for (const Case& c : kCases) EXPECT_EQ(text_in(parents, line(c.listed, false), line(c.related, true)), c.text) << c.what;
}

// Among common ancestors of equal sum the direct line comes first, then the even split, then
// the split of the printed levels (R's level less C's), then the smaller a.
TEST(RelationshipText, ClosestCommonAncestorPrefersDirectLineThenEvenSplit) {
    const ParentsMap parents = {
        // 40 is the grandfather of 41 (through his son 42) and shares his mother 43 with him.
        {40, {0, 43}}, {41, {42, 43}}, {42, {40, 0}},
        // 50 and 51 are first cousins through 54, and great uncle and nephew through 57.
        {50, {52, 57}}, {51, {53, 0}}, {52, {54, 0}}, {53, {54, 58}}, {58, {57, 0}},
        // 62, 60's father, is 61's great-grandfather; 64, 61's father, is 60's.
        {60, {62, 63}}, {61, {64, 65}}, {65, {66, 0}}, {66, {62, 0}}, {63, {67, 0}}, {67, {64, 0}},
    };
    auto closest = [&](int c, int r, int level_gap) {
        return closest_common_ancestor(climb_in(parents, c).ancestors(), climb_in(parents, r), level_gap);
    };
    EXPECT_EQ(closest(40, 41, 0), (CommonAncestor{2, 0}));
    EXPECT_EQ(closest(50, 51, 0), (CommonAncestor{2, 2}));
    EXPECT_EQ(closest(60, 61, 2), (CommonAncestor{3, 1}));
    EXPECT_EQ(closest(60, 61, -2), (CommonAncestor{1, 3}));
    EXPECT_EQ(closest(60, 61, 0), (CommonAncestor{1, 3}));
    EXPECT_EQ(closest(40, 50, 0), std::nullopt);
}

// The same choice from the nearest shared ancestors worked out person by person, one table
// kept for all listed persons of one related person as a list keeps it.
struct NearestCase {
    int listed, related, level_gap;
    std::optional<CommonAncestor> closest;
};

std::optional<CommonAncestor> nearest_in(const ParentsMap& parents, NearestSharedAncestors& nearest, int listed,
                                         const AncestorClimb& related, int level_gap) {
    NearestSharedAncestors::Nearest n;
    const bool known = nearest.find(listed, 2000, related, [&](int p) { return parents_of(parents, p); }, n);
    EXPECT_TRUE(known);
    return closest_common_ancestor(n, level_gap);
}

TEST(NearestSharedAncestors, ChooseAsTheClimbDoes) {
    const ParentsMap parents = {
        {40, {0, 43}}, {41, {42, 43}}, {42, {40, 0}},
        {50, {52, 57}}, {51, {53, 0}}, {52, {54, 0}}, {53, {54, 58}}, {58, {57, 0}},
        {60, {62, 63}}, {61, {64, 65}}, {65, {66, 0}}, {66, {62, 0}}, {63, {67, 0}}, {67, {64, 0}},
    };
    // listed, related, R's level less C's, closest (a from R, b from C)
    const NearestCase cases[] = {
        {40, 41, 0, CommonAncestor{2, 0}}, {42, 41, 0, CommonAncestor{1, 0}}, {43, 41, 0, CommonAncestor{1, 0}},
        {41, 41, 0, CommonAncestor{0, 0}}, {50, 51, 0, CommonAncestor{2, 2}}, {58, 51, 0, CommonAncestor{2, 0}},
        {52, 51, 0, CommonAncestor{2, 1}}, {60, 61, 2, CommonAncestor{3, 1}}, {60, 61, -2, CommonAncestor{1, 3}},
        {60, 61, 0, CommonAncestor{1, 3}}, {63, 61, 0, CommonAncestor{1, 2}}, {40, 50, 0, std::nullopt},
        {3000, 41, 0, std::nullopt},
    };
    std::map<int, NearestSharedAncestors> tables;  // one for each related person, kept
    for (const NearestCase& c : cases) {
        const AncestorClimb related = climb_in(parents, c.related);
        EXPECT_EQ(nearest_in(parents, tables[c.related], c.listed, related, c.level_gap), c.closest)
            << c.listed << " to " << c.related << " at " << c.level_gap;
    }
}

TEST(NearestSharedAncestors, NameEachRelationInTheFamilyAsTheClimbDoes) {
    const ParentsMap parents = parents_in(kFamily);
    std::map<int, NearestSharedAncestors> tables;
    for (const Case& c : kCases) {
        const LineOfDescent listed = line(c.listed, false), related = line(c.related, true);
        const AncestorClimb r = climb_in(parents, c.related.back());
        const auto closest = nearest_in(parents, tables[c.related.back()], c.listed.back(), r, related.level - listed.level);
        std::string built;
        EXPECT_EQ(relationship_words(listed, related, closest, built), c.text) << c.what;
    }
}

// A person who is their own ancestor cannot be worked out from the parents: the table says
// so (for the rest of the list too) and the caller climbs.
TEST(NearestSharedAncestors, GiveUpOnAPersonWhoIsTheirOwnAncestor) {
    const ParentsMap parents = {{70, {71, 0}}, {71, {72, 70}}, {72, {70, 70}}, {80, {81, 0}}};
    const AncestorClimb related = climb_in(parents, 81);
    auto parents_in_map = [&](int p) { return parents_of(parents, p); };
    NearestSharedAncestors nearest;
    NearestSharedAncestors::Nearest n;
    ASSERT_TRUE(nearest.find(80, 2000, related, parents_in_map, n));
    EXPECT_EQ(n.sum, 1);
    EXPECT_EQ(n.splits, 1u);
    EXPECT_FALSE(nearest.find(70, 2000, related, parents_in_map, n));
    EXPECT_FALSE(nearest.find(80, 2000, related, parents_in_map, n));
}

// Two persons who are each other's parent: both climbs end, and each finds the other one
// generation up.
TEST(AncestorClimb, EndsOnAPersonWhoIsTheirOwnAncestor) {
    const ParentsMap parents = {{70, {71, 0}}, {71, {72, 70}}, {72, {70, 70}}};
    const AncestorClimb climb = climb_in(parents, 70);
    ASSERT_EQ(climb.ancestors().size(), 3u);
    EXPECT_EQ(climb.generations_to(70), 0);
    EXPECT_EQ(climb.generations_to(71), 1);
    EXPECT_EQ(climb.generations_to(72), 2);
    EXPECT_EQ(climb.generations_to(73), -1);
}

// Degrees and removals beyond the word tables, in their style; by sex.
TEST(KinshipText, WordsForAnyGenerations) {
    struct Words {
        int a, b;
        char sex;
        bool same_marriage;
        const char* text;
    };
    // a from R, b from C, C's sex, same parents' marriage, text
    const Words kWords[] = {
        {0, 0, 'F', false, "(MYSELF)"},
        {1, 1, 'F', true, "(SISTER)"},
        {1, 1, ' ', false, "(HALF-BROTHER)"},
        {4, 0, 'M', false, "(GREAT-GREAT-GRANDFATHER)"},
        {0, 2, ' ', false, "(GRANDDAUGHTER)"},
        {1, 4, 'M', false, "(GREAT-GRAND NEPHEW)"},
        {3, 1, 'F', false, "(GREAT AUNT)"},
        {21, 21, 'M', false, "(TWENTIETH COUSIN)"},
        {22, 22, 'M', false, "(21ST COUSIN)"},
        {23, 25, 'M', false, "(22ND COUSIN, TWICE REMOVED)"},
        {24, 24, 'F', false, "(23RD COUSIN)"},
        {25, 40, 'F', false, "(24TH COUSIN, 15 TIMES REMOVED)"},
        {2, 22, 'F', false, "(FIRST COUSIN, 20 TIMES REMOVED)"},
        {30, 3, 'F', false, "(SECOND COUSIN, 27 TIMES REMOVED)"},
        {112, 112, 'F', false, "(111TH COUSIN)"},
        {113, 113, 'F', false, "(112TH COUSIN)"},
        {122, 122, 'F', false, "(121ST COUSIN)"},
        {26, 0, 'M', false, "(GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-"
                            "GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GREAT-GRANDFATHER)"},
    };
    std::string built;
    for (const Words& w : kWords)
        EXPECT_EQ(kinship_text(w.a, w.b, w.sex, w.same_marriage, built), w.text) << w.a << "," << w.b;
}

// Without a common ancestor (damaged records that name no parents) the two lines are
// compared level by level; lines that do not start with the same person name nothing.
TEST(RelationshipText, WithoutCommonAncestorFallsBackToPositions) {
    const ParentsMap none;
    // Hal and Jon listed under the same parent Bert: the lists of level 1 begin alike.
    EXPECT_EQ(text_in(none, line({1, 3, 9}, false), line({1, 3, 12}, true)), "(FIRST COUSIN)");
    // 3 and 5 on both lines at crossed levels: the lines meet at the starting person.
    EXPECT_EQ(text_in(none, line({1, 3, 5, 9}, false), line({1, 5, 3, 7, 16}, true)), "(SECOND COUSIN, ONCE REMOVED)");
    EXPECT_EQ(text_in(none, line({1, 3}, false), line({4, 13}, true)), "");
}

// Blank parents' marriages: siblings in the same generation (as two children of one
// marriage), never across generations; unrecorded parents never match.
TEST(RelationshipText, BlankParentsMarriagesAreSiblingsOnlyInOneGeneration) {
    const ParentsMap none;
    LineOfDescent hal = line({1, 3, 9}, false);
    LineOfDescent jon = line({1, 4, 12}, true);
    hal.parents_marriage = jon.parents_marriage = kNoRecord;
    hal.father = hal.mother = kListedUnrecordedParent;
    jon.father = jon.mother = kRelatedUnrecordedParent;
    EXPECT_EQ(text_in(none, hal, jon), "(BROTHER)");

    LineOfDescent ned = line({1, 4, 12, 16}, true);
    ned.parents_marriage = kNoRecord;
    ned.father = ned.mother = kRelatedUnrecordedParent;
    EXPECT_EQ(text_in(none, hal, ned), "(FIRST COUSIN, ONCE REMOVED)");
}

// A random family whose lines of descent part once: descendants marry outsiders.
struct Node {
    char sex;
    int parents, father, mother;
    std::vector<int> path, children;
};

std::vector<Node> random_family(std::mt19937& random) {
    std::vector<Node> nodes{{'M', 0, 0, 0, {1}, {}}};  // person n is nodes[n - 1]
    int marriage = 100, outsider = 1000;
    for (std::size_t k = 0; k < nodes.size() && nodes.size() < 50; ++k) {
        if (nodes[k].path.size() > 6) continue;
        const int marriages = random() % 3 == 0 ? 2 : 1;
        for (int m = 0; m < marriages; ++m, ++marriage) {
            const int spouse = outsider++;
            for (int c = static_cast<int>(random() % 4); c > 0; --c) {
                const int me = static_cast<int>(k) + 1, id = static_cast<int>(nodes.size()) + 1;
                Node child{"MF "[random() % 3], marriage, nodes[k].sex == 'M' ? me : spouse, nodes[k].sex == 'M' ? spouse : me,
                           nodes[k].path, {}};
                child.path.push_back(id);
                nodes[k].children.push_back(id);
                nodes.push_back(child);
            }
        }
    }
    return nodes;
}

LineOfDescent line_in_family(const std::vector<Node>& nodes, const Node& n, bool related) {
    LineOfDescent l;
    l.level = static_cast<int>(n.path.size()) - 1;
    for (std::size_t k = 0; k < n.path.size(); ++k) {
        l.path[k] = code(n.path[k]);
        l.first[k] = code(k == 0 ? n.path[0] : nodes[static_cast<std::size_t>(n.path[k - 1] - 1)].children.front());
    }
    take_person(l, {n.sex, n.parents, n.father, n.mother}, related);
    return l;
}

// Where lines part once and never meet again (descendants marry outsiders), the closest
// common ancestor is where they part, and the text is the one positions give.
TEST(RelationshipText, LinesThatPartOnceAreNamedAsByPositions) {
    std::mt19937 random(1);
    for (int family = 0; family < 100; ++family) {
        const std::vector<Node> nodes = random_family(random);
        ParentsMap parents;
        for (std::size_t n = 0; n < nodes.size(); ++n) parents[static_cast<int>(n) + 1] = {nodes[n].father, nodes[n].mother};
        for (const Node& c : nodes)
            for (const Node& r : nodes) {
                const LineOfDescent listed = line_in_family(nodes, c, false), related = line_in_family(nodes, r, true);
                EXPECT_EQ(text_in(parents, listed, related), positional_relationship_text(listed, related));
            }
    }
}

}  // namespace
}  // namespace velmora

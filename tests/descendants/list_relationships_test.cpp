// Relationships as the descendant list prints them, for every listed person of families
// in which first cousins, and an uncle and his niece, married each other (their children
// are listed under each parent), to persons on one line and to their children; and with
// damaged records.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "tests/descendants/list_test_support.h"
#include "tools/make_demo/family_builder.h"

namespace velmora::test {
namespace {

using Named = std::vector<std::pair<std::string, std::string>>;  // listed name, relationship

// Adam married Eve: Bert, Cora, Dale (sex blank); and Fay: Gus. Bert x Hilda: Hal, Ivy.
// Cora x Otto: Jon, Kay. The cousins Jon and Ivy: Rex, Sue. Hal x Nell: Lee. Dale: Vic.
FamilyBuilder cousins_family() {
    FamilyBuilder f;
    auto person = [&](const char* name, char sex) { return f.person({.name = name, .sex = sex}); };
    const int adam = person("Adam", 'M'), eve = person("Eve", 'F'), fay = person("Fay", 'F');
    const int bert = person("Bert", 'M'), cora = person("Cora", 'F'), dale = person("Dale", ' ');
    const int gus = person("Gus", 'M'), hilda = person("Hilda", 'F'), hal = person("Hal", 'M');
    const int ivy = person("Ivy", 'F'), otto = person("Otto", 'M'), jon = person("Jon", 'M');
    const int kay = person("Kay", 'F'), rex = person("Rex", 'M'), sue = person("Sue", 'F');
    const int nell = person("Nell", 'F'), lee = person("Lee", 'M'), vic = person("Vic", ' ');
    f.marriage(adam, eve, {bert, cora, dale});
    f.marriage(adam, fay, {gus});
    f.marriage(bert, hilda, {hal, ivy});
    f.marriage(otto, cora, {jon, kay});
    f.marriage(jon, ivy, {rex, sue});
    f.marriage(hal, nell, {lee});
    f.marriage(dale, 0, {vic});
    return f;
}

// Pairs each listed person's name (the word after "* ") with the relationship line below.
Named relationships_in(const std::string& file) {
    Named named;
    std::istringstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t star = line.find("* ");
        const std::size_t paren = line.find('(');
        if (star != std::string::npos) named.emplace_back(line.substr(star + 2, line.find(' ', star + 2) - star - 2), "");
        else if (paren != std::string::npos && !named.empty()) named.back().second = line.substr(paren, line.find(')') - paren + 1);
    }
    return named;
}

Named list_related_to(FamilyBuilder& f, const std::string& related) {
    ScratchDir dir;
    write_options(dir.path());
    f.write(dir.path());
    const RigRun run = run_rig("print", dir.path(), list_keys('B', "1", ",,,,,,Y," + related + ","));
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    return relationships_in(disk_file(dir));
}

// Rex and Sue, listed under their father Jon too, are Hal's sister's children there as well.
TEST(ListRelationships, EveryListedPersonToAPersonOnOneLine) {
    FamilyBuilder f = cousins_family();
    const Named expected = {
        {"Adam", "(GRANDFATHER)"}, {"Bert", "(FATHER)"},  {"Hal", "(MYSELF)"},
        {"Lee", "(SON)"},          {"Ivy", "(SISTER)"},   {"Rex", "(NEPHEW)"},
        {"Sue", "(NIECE)"},        {"Cora", "(AUNT)"},    {"Jon", "(FIRST COUSIN)"},
        {"Rex", "(NEPHEW)"},       {"Sue", "(NIECE)"},
        {"Kay", "(FIRST COUSIN)"}, {"Dale", "(AUNT)"},    {"Vic", "(FIRST COUSIN)"},
        {"Gus", "(UNCLE)"},
    };
    EXPECT_EQ(list_related_to(f, "9"), expected);
}

// Rex is found under his mother Ivy. Listed under his father Jon he is still himself, Sue
// still his sister, Jon his father, Cora his grandmother and Kay his aunt: the closest
// common ancestor, not where the two printed lines part.
TEST(ListRelationships, EveryListedPersonToAChildOfCousinsWhoMarried) {
    FamilyBuilder f = cousins_family();
    const Named expected = {
        {"Adam", "(GREAT-GRANDFATHER)"}, {"Bert", "(GRANDFATHER)"}, {"Hal", "(UNCLE)"},
        {"Lee", "(FIRST COUSIN)"},       {"Ivy", "(MOTHER)"},       {"Rex", "(MYSELF)"},
        {"Sue", "(SISTER)"},             {"Cora", "(GRANDMOTHER)"}, {"Jon", "(FATHER)"},
        {"Rex", "(MYSELF)"},             {"Sue", "(SISTER)"},       {"Kay", "(AUNT)"},
        {"Dale", "(GREAT AUNT)"},        {"Vic", "(FIRST COUSIN, ONCE REMOVED)"}, {"Gus", "(GREAT UNCLE)"},
    };
    EXPECT_EQ(list_related_to(f, "14"), expected);
}

// Adam married Eve: Bert, Cora; then Fay: Gus. Bert married Hilda: Hal, Ivy; then his niece
// Kay: Lou, who descends from Adam through Bert and through Cora and Kay. Otto x Cora: Jon,
// Kay. The cousins Jon and Ivy: Rex.
FamilyBuilder uncle_and_niece_family() {
    FamilyBuilder f;
    auto person = [&](const char* name, char sex) { return f.person({.name = name, .sex = sex}); };
    const int adam = person("Adam", 'M'), eve = person("Eve", 'F'), fay = person("Fay", 'F');
    const int bert = person("Bert", 'M'), cora = person("Cora", 'F'), gus = person("Gus", 'M');
    const int hilda = person("Hilda", 'F'), hal = person("Hal", 'M'), ivy = person("Ivy", 'F');
    const int otto = person("Otto", 'M'), jon = person("Jon", 'M'), kay = person("Kay", 'F');
    const int rex = person("Rex", 'M'), lou = person("Lou", 'F');
    f.marriage(adam, eve, {bert, cora});
    f.marriage(adam, fay, {gus});
    f.marriage(bert, hilda, {hal, ivy});
    f.marriage(otto, cora, {jon, kay});
    f.marriage(jon, ivy, {rex});
    f.marriage(bert, kay, {lou});
    return f;
}

// Each listed person, in list order, to Rex (13, found under Ivy) and to Lou (14, found
// under Bert); Rex and Lou are listed twice and named alike at both places.
TEST(ListRelationships, UncleAndNieceAndCousinsWhoMarried) {
    struct Case {
        const char* related;
        Named expected;
    };
    const Case kCases[] = {
        {"13",
         {{"Adam", "(GREAT-GRANDFATHER)"}, {"Bert", "(GRANDFATHER)"}, {"Hal", "(UNCLE)"}, {"Ivy", "(MOTHER)"},
          {"Rex", "(MYSELF)"}, {"Lou", "(AUNT)"}, {"Cora", "(GRANDMOTHER)"}, {"Jon", "(FATHER)"}, {"Rex", "(MYSELF)"},
          {"Kay", "(AUNT)"}, {"Lou", "(AUNT)"}, {"Gus", "(GREAT UNCLE)"}}},
        {"14",
         {{"Adam", "(GRANDFATHER)"}, {"Bert", "(FATHER)"}, {"Hal", "(HALF-BROTHER)"}, {"Ivy", "(HALF-SISTER)"},
          {"Rex", "(NEPHEW)"}, {"Lou", "(MYSELF)"}, {"Cora", "(GRANDMOTHER)"}, {"Jon", "(UNCLE)"}, {"Rex", "(NEPHEW)"},
          {"Kay", "(MOTHER)"}, {"Lou", "(MYSELF)"}, {"Gus", "(UNCLE)"}}},
    };
    for (const Case& c : kCases) {
        FamilyBuilder f = uncle_and_niece_family();
        EXPECT_EQ(list_related_to(f, c.related), c.expected) << "related to " << c.related;
    }
}

// Adam's record made a child of Jon and Ivy (damaged data: he is his own great-grandfather):
// the climbs end, and Adam shares Rex's parents' marriage, one generation up, rather than
// being his great-grandfather three up.
TEST(ListRelationships, ClimbThroughACycleEnds) {
    FamilyBuilder f = uncle_and_niece_family();
    f.person_record(1).set_code_at(PersonRecord::kParentsMarriage, encode_record_code(5));  // Adam a child of Jon x Ivy
    const Named named = list_related_to(f, "13");
    ASSERT_EQ(named.size(), 12u);
    EXPECT_EQ(named[0], (std::pair<std::string, std::string>{"Adam", "(BROTHER)"}));
    EXPECT_EQ(named[4], (std::pair<std::string, std::string>{"Rex", "(MYSELF)"}));
}

// Hal's and Kay's records lose their parents' marriage: in one generation two blank codes
// count as the same parents; Ivy keeps hers and by position is Hal's first cousin; Bert,
// no longer Hal's recorded father, is still his father on the line of descent.
TEST(ListRelationships, BlankParentsMarriagesInOneGeneration) {
    FamilyBuilder f = cousins_family();
    f.person_record(9).set_code_at(PersonRecord::kParentsMarriage, kNoRecord);
    f.person_record(13).set_code_at(PersonRecord::kParentsMarriage, kNoRecord);
    const Named named = list_related_to(f, "9");
    ASSERT_EQ(named.size(), 15u);
    EXPECT_EQ(named[4], (std::pair<std::string, std::string>{"Ivy", "(FIRST COUSIN)"}));
    EXPECT_EQ(named[11], (std::pair<std::string, std::string>{"Kay", "(SISTER)"}));
    EXPECT_EQ(named[1], (std::pair<std::string, std::string>{"Bert", "(FATHER)"}));
}

}  // namespace
}  // namespace velmora::test

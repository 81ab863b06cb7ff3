// The benchmark cases, one line each, run in this order. A report's case: its menu letter and
// answers as a key script run at the date 12-21-1988 (so a disk report's default file is
// 21DEC88.TXT), and the files it writes. {F9}{F9}{F9} chooses the disk without codes,
// {F9}{F9} the disk with codes. Person 1 is the root of the family; %L is a person of the
// last generation (write_bench_family tells which).
#include "tools/bench/bench_cases.h"

namespace velmora {
namespace {

// The disk file name and the eleven questions of the group sheets, each at its default.
#define kDefaultAnswers "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
#define kAlphaNames "{Enter}N{Enter}2{Enter}{Enter}{Enter}{Enter}S{Enter}"
#define kAlphaFiles "ALPHA1.DTA ALPHA3.DTA ALPHA4.DTA ALPHA5.DTA ALPHA6.DTA ALPHA7.DTA"

constexpr BenchProgram P = BenchProgram::Print;

// name, program, keys, output files, floor inputs[, family, keys that make the input]
const BenchCase kBenchCases[] = {
    {"start-up to the menu and out", P, "{Enter}S{Enter}", "", ""},
    {"all group sheets (G, A)", P, "{Enter}{F9}{F9}{F9}G" kDefaultAnswers "A{Enter}S{Enter}", "21DEC88.TXT", ""},
    {"all extended group sheets (E, A)", P, "{Enter}{F9}{F9}{F9}E" kDefaultAnswers "A{Enter}S{Enter}", "21DEC88.TXT", ""},
    // D of person 1: code numbers, extra field, blank line and line length at their defaults,
    // all message lines, the date, relationships to %L.
    {"descendant list of the root, relationships (D)", P,
     "{Enter}{F9}{F9}{F9}D{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}A{Enter}{Enter}Y{Enter}%L{Enter}{Enter}S{Enter}",
     "21DEC88.TXT", ""},
    // The same list on the family with cousin marriages, whose children are listed twice.
    {"descendant list of the root, relationships, cousin marriages (D)", P,
     "{Enter}{F9}{F9}{F9}D{Enter}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}A{Enter}{Enter}Y{Enter}%L{Enter}{Enter}S{Enter}",
     "21DEC88.TXT", "", BenchFamily::CousinMarriages},
    // T to the disk with codes for person 1, 40-character names: regular normal print with
    // every strip laid out again, and sideways dot graphics.
    {"tree chart of the root, regular, all strips (T, R, N)", P,
     "{Enter}{F9}{F9}T{Enter}{Enter}1{Enter}{Enter}R{Enter}N{Enter}S{Enter}", "21DEC88.TXT", ""},
    {"tree chart of the root, sideways (T, S)", P, "{Enter}{F9}{F9}T{Enter}{Enter}1{Enter}{Enter}S{Enter}S{Enter}",
     "21DEC88.TXT", ""},
    {"all names in number order (N 1)", P, "{Enter}{F9}{F9}{F9}N{Enter}1{Enter}{Enter}{Enter}S{Enter}", "21DEC88.TXT", ""},
    // ALPHA1.DTA of 32767 names is split too; velmora-sort then sorts it into ALPHA2.DTA.
    {"ALPHA1.DTA of all names and its split (N 2)", P, kAlphaNames, kAlphaFiles, ""},
    // Its own N 2 first, so that the case also runs alone (--case velmora-sort).
    {"velmora-sort of that ALPHA1.DTA", BenchProgram::Sort, "", "ALPHA2.DTA", "ALPHA1.DTA", BenchFamily::Outsiders,
     kAlphaNames},
    // Every field, place and message line of every person, then every marriage.
    {"word search, found nowhere (W)", P, "{Enter}{F9}{F9}{F9}W{Enter}{Enter}zzz{Enter}{Enter}{Enter}S{Enter}",
     "21DEC88.TXT", ""},
    {"word search, 3276 found in message lines (W)", P,
     "{Enter}{F9}{F9}{F9}W{Enter}{Enter}line 7 of{Enter}{Enter}{Enter}S{Enter}", "21DEC88.TXT", ""},
    // A, the seven-generation wide chart of %L: one line of descendants, spouses without parents.
    {"ancestor chart of the last generation, 7 generations (A, E)", P, "{Enter}{F9}{F9}{F9}A{Enter}{Enter}E{Enter}%L{Enter}S{Enter}",
     "21DEC88.TXT", ""},
};

}  // namespace

std::span<const BenchCase> bench_cases() { return kBenchCases; }

}  // namespace velmora

// The benchmark cases, one line each. A report's case: its menu letter and answers as a key
// script run at the date 12-21-1988 (so a disk report's default file is 21DEC88.TXT), and
// the file it writes. {F9}{F9}{F9} chooses the disk without codes, {F9}{F9} the disk with codes.
#include "tools/bench/bench_cases.h"

namespace velmora {
namespace {

// The disk file name and the eleven questions of the group sheets, each at its default.
#define kDefaultAnswers "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"

// name, keys, output file
const BenchCase kBenchCases[] = {
    {"start-up to the menu and out", "{Enter}S{Enter}", ""},
    {"all group sheets", "{Enter}{F9}{F9}{F9}G" kDefaultAnswers "A{Enter}S{Enter}",
     "21DEC88.TXT"},
    {"all extended group sheets",
     "{Enter}{F9}{F9}{F9}E" kDefaultAnswers "A{Enter}S{Enter}",
     "21DEC88.TXT"},
    // T to the disk with codes for person 1, 40-character names: regular normal print with
    // every strip laid out again, and sideways dot graphics.
    {"tree chart, regular, all strips", "{Enter}{F9}{F9}T{Enter}{Enter}1{Enter}{Enter}R{Enter}N{Enter}S{Enter}",
     "21DEC88.TXT"},
    {"tree chart, sideways", "{Enter}{F9}{F9}T{Enter}{Enter}1{Enter}{Enter}S{Enter}S{Enter}", "21DEC88.TXT"},
};

}  // namespace

std::span<const BenchCase> bench_cases() { return kBenchCases; }

}  // namespace velmora

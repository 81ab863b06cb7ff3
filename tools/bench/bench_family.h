// The benchmark family: generations of couples with two to six children, now and then a
// second marriage, a birth date and place for everyone, a death for the older generations
// and seven message lines for every tenth person. Deterministic, so runs compare.
#pragma once

#include <string>

namespace velmora {

constexpr int kBenchPersons = 32767;

// Writes the five data files of a family of `persons` persons into the host directory dir.
void write_bench_family(const std::string& dir, int persons = kBenchPersons);

}  // namespace velmora

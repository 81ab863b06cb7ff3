// The benchmark family: person 1 and his wife are the root couple, and every other person
// descends from them or married in from outside. Couples have two to six children, now and
// then a second marriage; a birth date and place for everyone, a death for the older
// generations, seven message lines for every tenth person. Deterministic, so runs compare.
#pragma once

#include <string>

namespace velmora {

constexpr int kBenchPersons = 32767;

// Outsiders: every descendant marries someone from outside. CousinMarriages: the same, but
// in every third generation one descendant in eight who has a first cousin of the other sex
// still unmarried marries that cousin, whose children are then listed under both parents.
enum class BenchFamily { Outsiders, CousinMarriages };

// Writes the five data files of a family of `persons` persons into the host directory dir.
// Returns the record number of the last descendant made, a person of the last generation.
int write_bench_family(const std::string& dir, int persons = kBenchPersons, BenchFamily shape = BenchFamily::Outsiders);

}  // namespace velmora

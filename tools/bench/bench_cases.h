// The cases velmora-bench times on the benchmark family: a name, the program it runs, the
// rig key script of the whole run (from "Push enter to start" to "S - Stop"), the files the
// run writes in the family's directory, the files the I/O floor reads, the family and, for a
// case whose input another report makes, that report's key script. The table is in
// bench_cases.cpp.
#pragma once

#include <span>

#include "tools/bench/bench_family.h"

namespace velmora {

enum class BenchProgram { Print, Sort };  // velmorap through velmora-sim; velmora-sort DIR

struct BenchCase {
    const char* name;
    BenchProgram program;
    const char* keys;          // %L stands for the last descendant's record number
    const char* output_files;  // "" when the case writes nothing; several separated by blanks
    const char* floor_inputs;  // "": the five data files; else those files of the directory
    BenchFamily family = BenchFamily::Outsiders;  // which of the two families it runs on
    const char* prepare_keys = nullptr;  // run once through the rig before the case's runs, untimed
};

std::span<const BenchCase> bench_cases();

}  // namespace velmora

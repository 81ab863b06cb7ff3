// Families of damaged data whose descendant walks are long even when each parent lists a
// child once: shared by the rig tests and the terminal tests that end such a walk.
#pragma once

#include <string>
#include <vector>

#include "tools/make_demo/family_builder.h"

namespace velmora::test {

// Generations of three, each person the child of all three of the generation above (a chain
// of cousin marriages in damaged data): 3^g routes lead to generation g, so a search for
// someone outside the family would visit about 3^20 persons. Returns that outsider's number.
inline int write_lattice_family(const std::string& dir) {
    FamilyBuilder f;
    std::vector<int> above = {f.person({.name = "Root Lattice"})};
    for (int g = 1; g <= 21; ++g) {
        std::vector<int> generation;
        for (int i = 0; i < 3; ++i) generation.push_back(f.person({.name = "G" + std::to_string(g) + " Lattice"}));
        for (int parent : above) f.marriage(parent, 0, generation);
        above = generation;
    }
    const int stranger = f.person({.name = "Stranger Outside"});
    f.write(dir);
    return stranger;
}

}  // namespace velmora::test

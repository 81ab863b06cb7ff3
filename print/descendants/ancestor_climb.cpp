// The climb's bookkeeping (a stamp per person, so nothing is cleared between climbs) and
// the parents as the data files record them.
#include "print/descendants/ancestor_climb.h"

#include <algorithm>

#include "common/data/data_files.h"

namespace velmora {

void AncestorClimb::start(int person, int person_limit) {
    const auto size = static_cast<std::size_t>(std::max(person_limit, 1));
    if (seen_.size() != size) {
        seen_.assign(size, 0);
        generations_.assign(size, 0);
        stamp_ = 0;
    }
    if (++stamp_ == 0) {  // the stamp wrapped: forget every earlier climb
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    reached_.clear();
    reach(person, 0);
}

void AncestorClimb::reach(int person, int generations) {
    if (person < 1 || static_cast<std::size_t>(person) >= seen_.size()) return;
    const auto p = static_cast<std::size_t>(person);
    if (seen_[p] == stamp_) return;
    seen_[p] = stamp_;
    generations_[p] = generations;
    reached_.push_back({person, generations});
}

// The persons' and marriages' fields read in place: a climb reads many records and keeps
// two numbers of each.
Parents RecordedParents::read(int person) {
    const RecordCode parents = person_code_in_place(person, PersonRecord::kParentsMarriage);
    if (parents.blank() || decode_record_code(parents) <= 0) return {};
    const int marriage = decode_record_code(parents);
    auto number = [](RecordCode code) { return code.blank() ? 0 : decode_record_code(code); };
    return {number(marriage_code_in_place(marriage, MarriageRecord::kHusband)),
            number(marriage_code_in_place(marriage, MarriageRecord::kWife))};
}

void RecordedParents::size_for_file() {
    parents_.assign(static_cast<std::size_t>(std::max(data.person_count, 1)), Parents{-1, -1});
}

void climb_recorded_ancestors(AncestorClimb& climb, RecordedParents& parents, int person) {
    climb.climb(person, data.person_count, [&](int n) { return parents.of(n); });
}

}  // namespace velmora

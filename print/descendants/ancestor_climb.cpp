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

namespace {

Parents read_parents(int person) {
    const RecordCode parents = read_person(person).parents_marriage();
    if (parents.blank() || decode_record_code(parents) <= 0) return {};
    const MarriageRecord& marriage = read_marriage(decode_record_code(parents));
    auto number = [](RecordCode code) { return code.blank() ? 0 : decode_record_code(code); };
    return {number(marriage.husband()), number(marriage.wife())};
}

}  // namespace

const Parents& RecordedParents::of(int person) {
    const auto size = static_cast<std::size_t>(std::max(data.person_count, 1));
    if (parents_.size() != size) {
        parents_.assign(size, Parents{});
        known_.assign(size, false);
    }
    const auto p = static_cast<std::size_t>(person);  // the climb passes 1 .. person_count - 1
    if (!known_[p]) {
        parents_[p] = read_parents(person);
        known_[p] = true;
    }
    return parents_[p];
}

void climb_recorded_ancestors(AncestorClimb& climb, RecordedParents& parents, int person) {
    climb.climb(person, data.person_count, [&](int n) { return parents.of(n); });
}

}  // namespace velmora

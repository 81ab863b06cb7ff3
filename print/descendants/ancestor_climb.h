// The ancestors of one person over the whole file: a climb through the parents' marriages
// (husband and wife), breadth first, so each ancestor is noted with the fewest generations
// up to it; the person itself at 0. Each ancestor is taken once, so a person who is their
// own ancestor ends the climb. The memory is flat and kept from one climb to the next.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

struct Ancestor {
    int person = 0;       // record number
    int generations = 0;  // fewest generations up from the climbing person
};

struct Parents {
    int father = 0, mother = 0;  // record numbers; 0 when not recorded
};

class AncestorClimb {
public:
    // Climbs from `person`; persons are the numbers 1 to person_limit - 1, others are taken
    // as not recorded. parents_of gives a person's father and mother.
    template <typename ParentsOf>
    void climb(int person, int person_limit, ParentsOf&& parents_of) {
        climb_while(person, person_limit, parents_of, [](const Ancestor&) { return true; });
    }
    // The same climb, handing each ancestor to take_on in climbing order before its parents
    // are reached; it ends where take_on returns false (that ancestor's parents not reached).
    template <typename ParentsOf, typename TakeOn>
    void climb_while(int person, int person_limit, ParentsOf&& parents_of, TakeOn&& take_on) {
        start(person, person_limit);
        for (std::size_t next = 0; next < reached_.size(); ++next) {
            const Ancestor a = reached_[next];
            if (!take_on(a)) return;
            const Parents p = parents_of(a.person);
            reach(p.father, a.generations + 1);
            reach(p.mother, a.generations + 1);
        }
    }

    // The ancestors in climbing order: nearest first, the person itself first of all.
    std::span<const Ancestor> ancestors() const { return reached_; }
    // Generations up to the person, or -1 when it is not an ancestor of this climb.
    int generations_to(int person) const {
        if (person < 1 || static_cast<std::size_t>(person) >= seen_.size()) return -1;
        const auto p = static_cast<std::size_t>(person);
        return seen_[p] == stamp_ ? generations_[p] : -1;
    }

private:
    void start(int person, int person_limit);
    void reach(int person, int generations);

    std::vector<Ancestor> reached_;
    std::vector<std::uint32_t> seen_;  // seen_[n] == stamp_: n reached in this climb
    std::vector<int> generations_;
    std::uint32_t stamp_ = 0;
};

// The parents as the data files record them (the husband and wife of the marriage a
// person's parents_marriage refers to), each person's read once and kept, flat.
class RecordedParents {
public:
    Parents of(int person) {
        const auto p = static_cast<std::size_t>(person);  // the climbs pass 1 .. person_count - 1
        if (p >= parents_.size()) {
            size_for_file();
            if (p >= parents_.size()) return {};
        }
        if (parents_[p].father < 0) parents_[p] = read(person);
        return parents_[p];
    }

private:
    void size_for_file();
    static Parents read(int person);

    std::vector<Parents> parents_;  // by record number; a father of -1 not read yet
};

void climb_recorded_ancestors(AncestorClimb& climb, RecordedParents& parents, int person);

// The same climb, ending where take_on returns false (see AncestorClimb::climb_while).
template <typename TakeOn>
void climb_recorded_ancestors_while(AncestorClimb& climb, RecordedParents& parents, int person, int person_limit,
                                    TakeOn&& take_on) {
    climb.climb_while(person, person_limit, [&](int n) { return parents.of(n); }, take_on);
}

}  // namespace velmora

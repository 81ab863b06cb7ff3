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

// For each person met, the fewest generations in all (a up from R plus b up from the person)
// to an ancestor it shares with R, and the set of splits a that give it: a person's follows
// from its parents' (its own a at b = 0, else theirs one generation further), so each person
// is worked out once per list however many listed persons it is an ancestor of. Where that
// does not hold up (a person who is their own ancestor, a split beyond 63), known() says
// no and the caller climbs.
class NearestSharedAncestors {
public:
    struct Nearest {
        int sum = -1;              // a + b; -1 when no ancestor is shared with R
        std::uint64_t splits = 0;  // bit a set for each a that gives the sum
    };

    // False when this list's persons cannot be worked out this way (then out is untouched).
    template <typename ParentsOf>
    bool find(int person, int person_limit, const AncestorClimb& related, ParentsOf&& parents_of, Nearest& out) {
        if (broken_) return false;
        if (person < 1 || person >= person_limit) {
            out = {};
            return true;
        }
        const auto size = static_cast<std::size_t>(person_limit);
        if (state_.size() != size) {
            state_.assign(size, kUnknown);
            nearest_.assign(size, Nearest{});
        }
        auto in_range = [&](int n) { return n >= 1 && n < person_limit; };
        stack_.clear();
        stack_.push_back(person);
        while (!stack_.empty()) {
            const int p = stack_.back();
            const auto i = static_cast<std::size_t>(p);
            if (state_[i] == kDone) {
                stack_.pop_back();
                continue;
            }
            const Parents parents = parents_of(p);
            if (state_[i] == kUnknown) {
                state_[i] = kClimbing;
                for (const int parent : {parents.father, parents.mother}) {
                    if (!in_range(parent)) continue;
                    const auto j = static_cast<std::size_t>(parent);
                    if (state_[j] == kClimbing) return broken();  // their own ancestor
                    if (state_[j] == kUnknown) stack_.push_back(parent);
                }
                continue;
            }
            Nearest n;
            if (const int a = related.generations_to(p); a >= 0) {
                if (a > 63) return broken();
                n = {a, std::uint64_t{1} << a};
            }
            for (const int parent : {parents.father, parents.mother}) {
                if (!in_range(parent)) continue;
                const Nearest& up = nearest_[static_cast<std::size_t>(parent)];
                if (up.sum < 0) continue;
                if (n.sum < 0 || up.sum + 1 < n.sum) n = {up.sum + 1, up.splits};
                else if (up.sum + 1 == n.sum) n.splits |= up.splits;
            }
            nearest_[i] = n;
            state_[i] = kDone;
            stack_.pop_back();
        }
        out = nearest_[static_cast<std::size_t>(person)];
        return true;
    }

private:
    enum : std::uint8_t { kUnknown, kClimbing, kDone };
    bool broken() {
        broken_ = true;
        return false;
    }

    std::vector<std::uint8_t> state_;
    std::vector<Nearest> nearest_;
    std::vector<int> stack_;
    bool broken_ = false;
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

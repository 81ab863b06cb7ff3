// Generator of the benchmark family: descendants of the root couple married breadth first
// until the person file holds the persons asked for.
#include "tools/bench/bench_family.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "tools/make_demo/family_builder.h"

namespace velmora {
namespace {

const char* const kMaleNames[] = {"Abel", "Amos", "Caleb", "Eli", "Ezra", "Hiram", "Jonas", "Levi", "Micah", "Silas"};
const char* const kFemaleNames[] = {"Ada", "Beth", "Clara", "Dinah", "Edna", "Hester", "Iris", "Lydia", "Mercy", "Ruth"};
const char* const kSurnames[] = {"Ashby", "Barlow", "Crane", "Dunmore", "Ellery", "Fenwick", "Garside", "Hollis",
                                 "Ingram", "Jessop", "Kettle", "Lowther", "Marsh", "Norcott", "Oakes", "Pryor"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr int kDeadGenerations = 5;  // generations 0-4 of the eight or so have died

class Generator {
public:
    Generator(FamilyBuilder& f, int persons) : f_(f), limit_(persons) {}

    bool full() const { return count_ >= limit_; }

    int person(char sex, const std::string& surname, int generation) {
        const int year = 1700 + 25 * generation + next(10);
        PersonSpec spec;
        spec.sex = sex;
        spec.name = std::string(sex == 'M' ? kMaleNames[next(10)] : kFemaleNames[next(10)]) + " " + surname + " " +
                    std::to_string(count_ % 97);
        spec.birth = date(year);
        spec.birth_place = "Town " + std::to_string(next(400));
        if (generation < kDeadGenerations) {
            spec.death = date(year + 40 + next(40));
            spec.death_place = "Town " + std::to_string(next(400));
        }
        const int n = f_.person(spec);
        if (++count_ % 10 == 0)
            for (int k = 1; k <= 7; ++k) f_.message(n, "Message line " + std::to_string(k) + " of person " + std::to_string(n));
        return n;
    }

    std::string surname() { return kSurnames[next(16)]; }
    int next(int range) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(range));
    }

private:
    std::string date(int year) {
        return std::to_string(1 + next(28)) + " " + kMonths[next(12)] + " " + std::to_string(year);
    }

    FamilyBuilder& f_;
    int limit_;
    int count_ = 0;
    std::uint64_t state_ = 42;
};

// A descendant waiting to marry: the queue is walked breadth first, so the generations fill
// one after the other and the last one is the one that is born as the file fills.
struct Descendant {
    int person;
    char sex;
    std::string surname;
    int generation;
    int parent = 0, grandparent = 0;  // the descendant parent and grandparent
};

constexpr int kCousinGeneration = 3;  // every third generation
constexpr int kCousinChance = 8;      // one descendant in eight
constexpr std::size_t kCousinSearch = 200;  // waiting descendants looked through

// Takes a waiting first cousin of d of the other sex out of the queue; 0 when none is near.
int take_cousin(std::deque<Descendant>& waiting, const Descendant& d) {
    const std::size_t end = std::min(waiting.size(), kCousinSearch);
    for (std::size_t k = 0; k < end; ++k) {
        const Descendant& c = waiting[k];
        if (c.grandparent == 0 || c.grandparent != d.grandparent || c.parent == d.parent || c.sex == d.sex) continue;
        const int person = c.person;
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(k));
        return person;
    }
    return 0;
}

}  // namespace

int write_bench_family(const std::string& dir, int persons, BenchFamily shape) {
    FamilyBuilder f;
    Generator g(f, persons);
    const std::string root_surname = g.surname();
    std::deque<Descendant> waiting{{g.person('M', root_surname, 0), 'M', root_surname, 0}};
    int last = waiting.front().person;
    // Each descendant marries someone from outside (one in ten a second time) and has two to
    // six children a marriage, who wait their turn to marry.
    while (!waiting.empty() && !g.full()) {
        const Descendant d = waiting.front();
        waiting.pop_front();
        const int marriages = g.next(10) == 0 ? 2 : 1;
        const bool cousins = shape == BenchFamily::CousinMarriages && d.generation % kCousinGeneration == kCousinGeneration - 1 &&
                             g.next(kCousinChance) == 0;
        for (int m = 0; m < marriages && !g.full(); ++m) {
            const char spouse_sex = d.sex == 'M' ? 'F' : 'M';
            const std::string other = g.surname();
            const int cousin = cousins && m == 0 ? take_cousin(waiting, d) : 0;
            const int spouse = cousin ? cousin : g.person(spouse_sex, other, d.generation);
            const std::string& surname = d.sex == 'M' ? d.surname : other;  // the children's
            std::vector<int> children;
            const int wanted = 2 + g.next(5);
            for (int k = 0; k < wanted && !g.full(); ++k) {
                const char sex = g.next(2) ? 'M' : 'F';
                children.push_back(g.person(sex, surname, d.generation + 1));
                waiting.push_back({children.back(), sex, surname, d.generation + 1, d.person, d.parent});
                last = children.back();
            }
            const int husband = d.sex == 'M' ? d.person : spouse, wife = d.sex == 'M' ? spouse : d.person;
            f.marriage(husband, wife, children,
                       {.date = "1 JUN " + std::to_string(1725 + 25 * d.generation), .place = "Town " + std::to_string(g.next(400))});
        }
    }
    f.write(dir);
    return last;
}

}  // namespace velmora

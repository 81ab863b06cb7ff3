// Gathering a person's ancestors into chart positions: each known person's parents come from
// the husband and wife of the marriage its parents_marriage names. Lines 1-31 hold
// generations 1-5, positions 32-127 generations 6 and 7.
#include "common/data/data_files.h"
#include "print/ancestors/ancestor_state.h"
#include "print/ancestors/chart_tables.h"

namespace velmora {

AncestorChartSettings ancestor_settings;
std::array<int, 128> ancestor_slots{};
std::array<int, 32> ancestor_marriages{};

namespace {

struct Parents {
    int father = 0, mother = 0, marriage = 0;
};

// An unknown person, or one without a parents' marriage, has two unknown parents.
Parents parents_of(int record_number) {
    if (record_number == 0) return {};
    const RecordCode code = read_person(record_number).parents_marriage();
    if (code.blank()) return {};
    const int marriage = decode_record_code(code);
    if (marriage <= 0) return {};
    const MarriageRecord& m = read_marriage(marriage);
    return {m.husband().blank() ? 0 : decode_record_code(m.husband()), m.wife().blank() ? 0 : decode_record_code(m.wife()),
            marriage};
}

int& slot_of_position(int position) {
    const int line = position <= kChartLines ? chart_tables().line_of_position[static_cast<std::size_t>(position)] : position;
    return ancestor_slots[static_cast<std::size_t>(line)];
}

// Parents of the positions first..last into positions 2p and 2p + 1.
void collect_positions(int first, int last, bool keep_marriages) {
    for (int p = first; p <= last; ++p) {
        const Parents parents = parents_of(slot_of_position(p));
        slot_of_position(2 * p) = parents.father;
        slot_of_position(2 * p + 1) = parents.mother;
        if (keep_marriages && parents.marriage > 0)
            ancestor_marriages[static_cast<std::size_t>(chart_tables().line_of_position[static_cast<std::size_t>(2 * p)])] =
                parents.marriage;
    }
}

}  // namespace

void reset_ancestor_settings() { ancestor_settings = AncestorChartSettings{}; }

bool known_person(int record_number) { return record_number >= 1 && record_number <= data.person_count - 1; }

void collect_ancestors(int root_record) {
    ancestor_slots.fill(0);
    ancestor_marriages.fill(0);
    slot_of_position(1) = root_record;
    // Position order walks generation by generation; every parent is filled before it is read.
    collect_positions(1, 15, true);
}

void collect_generation_6() { collect_positions(16, 31, false); }
void collect_generation_7() { collect_positions(32, 63, false); }

}  // namespace velmora

// The level table. Filling skips what valid data never holds and what would multiply a walk
// in damaged data: a marriage listed twice by one person, and a child listed twice among one
// person's marriages (the same marriage, or two of them). A child of two descendants (a
// marriage of each) is kept under each.
#include "print/shell/level_table.h"

#include <algorithm>
#include <cstring>

#include "common/data/data_files.h"

namespace velmora {
namespace {

std::size_t at_index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void LevelTable::clear(int level) {
    // A blank code is two blank characters, so a level of blanks is one run of blank bytes.
    static_assert(sizeof(RecordCode) == 2 && kNoRecord.c1 == ' ' && kNoRecord.c2 == ' ');
    std::memset(static_cast<void*>(slots[at_index(level)].data()), ' ', sizeof slots[at_index(level)]);
    cursor[at_index(level)] = 0;
}

void LevelTable::set_single(int level, RecordCode person) {
    clear(level);
    slots[at_index(level)][1] = person;
    cursor[at_index(level)] = 1;
}

void LevelTable::fill_children(int level, const PersonRecord& person) { fill_children(level, person, {}); }

void LevelTable::fill_children(int level, const PersonRecord& person,
                               const std::function<void(const MarriageRecord&)>& after_marriage) {
    std::array<RecordCode, 9> marriages{};
    for (int k = 1; k <= 8; ++k) marriages[at_index(k)] = person.marriage(k);
    clear(level);
    for (int k = 1; k <= 8; ++k) {
        const RecordCode code = marriages[at_index(k)];
        if (code.blank()) continue;
        if (std::find(marriages.begin() + 1, marriages.begin() + k, code) != marriages.begin() + k) continue;
        const MarriageRecord& marriage = read_marriage(decode_record_code(code));
        append_children(level, marriage);
        if (after_marriage) after_marriage(marriage);
    }
}

void LevelTable::append_children(int level, const MarriageRecord& marriage) {
    auto& list = slots[at_index(level)];
    int next = filled(level) + 1;
    for (int c = 1; c <= kChildrenPerMarriage && next <= kSlots; ++c) {
        const RecordCode child = marriage.child(c);
        if (child.blank()) break;
        // Taken already, from this marriage or an earlier one of the same person.
        if (std::find(list.begin() + 1, list.begin() + next, child) != list.begin() + next) continue;
        list[at_index(next++)] = child;
    }
}

bool LevelTable::on_line_above(int level, RecordCode person) const {
    const int number = decode_record_code(person);
    for (int l = 0; l < level && l < kLevels; ++l) {
        const RecordCode above = current(l);
        if (!above.blank() && decode_record_code(above) == number) return true;
    }
    return false;
}

int LevelTable::filled(int level) const {
    int n = 0;
    while (n < kSlots && !slots[at_index(level)][at_index(n + 1)].blank()) ++n;
    return n;
}

}  // namespace velmora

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

namespace {

constexpr int kMarriageSlots = 8;

RecordCode code_at(const char* bytes, int offset) { return RecordCode{bytes[offset], bytes[offset + 1]}; }

// A record's bytes where the file holds it whole, else as read into the file's buffer;
// valid until the next read of that file.
const char* person_bytes(int n) {
    if (const char* raw = data.persons.record_ptr(n)) return raw;
    return read_person(n).bytes.data();
}
const char* marriage_bytes(int n) {
    if (const char* raw = data.marriages.record_ptr(n)) return raw;
    return read_marriage(n).bytes.data();
}

// Appends the first children of a marriage (its bytes) behind slot next - 1 of the list;
// returns the slot after the last one filled.
int append_children_at(std::array<RecordCode, LevelTable::kSlots + 2>& list, int next, const char* marriage) {
    for (int c = 1; c <= LevelTable::kChildrenPerMarriage && next <= LevelTable::kSlots; ++c) {
        const RecordCode child = code_at(marriage, MarriageRecord::kChildren + 2 * (c - 1));
        if (child.blank()) break;
        // Taken already, from this marriage or an earlier one of the same person.
        if (std::find(list.begin() + 1, list.begin() + next, child) != list.begin() + next) continue;
        list[at_index(next++)] = child;
    }
    return next;
}

// The marriage slots of a person (its bytes) in order, each marriage listed twice taken once:
// calls take with each marriage's record number.
template <typename Take>
void for_each_marriage(const char* person, Take take) {
    std::array<RecordCode, kMarriageSlots + 1> marriages{};
    for (int k = 1; k <= kMarriageSlots; ++k) marriages[at_index(k)] = code_at(person, PersonRecord::kMarriages + 2 * (k - 1));
    for (int k = 1; k <= kMarriageSlots; ++k) {
        const RecordCode code = marriages[at_index(k)];
        if (code.blank()) continue;
        if (std::find(marriages.begin() + 1, marriages.begin() + k, code) != marriages.begin() + k) continue;
        take(decode_record_code(code));
    }
}

// Clears the level and fills it with the children of the person's marriages (its bytes).
void fill_children_of(LevelTable& table, int level, const char* person) {
    table.clear(level);
    auto& list = table.slots[at_index(level)];
    int next = 1;
    for_each_marriage(person, [&](int marriage) { next = append_children_at(list, next, marriage_bytes(marriage)); });
}

}  // namespace

void LevelTable::fill_children(int level, const PersonRecord& person) { fill_children_of(*this, level, person.bytes.data()); }

void LevelTable::fill_children(int level, int person_number) { fill_children_of(*this, level, person_bytes(person_number)); }

void LevelTable::fill_children(int level, const PersonRecord& person,
                               const std::function<void(const MarriageRecord&)>& after_marriage) {
    clear(level);
    for_each_marriage(person.bytes.data(), [&](int number) {
        const MarriageRecord& marriage = read_marriage(number);
        append_children(level, marriage);
        if (after_marriage) after_marriage(marriage);
    });
}

void LevelTable::append_children(int level, const MarriageRecord& marriage) {
    append_children_at(slots[at_index(level)], filled(level) + 1, marriage.bytes.data());
}

bool LevelTable::on_line_above(int level, RecordCode person) const {
    // Straight from the slots: every step of a walk asks this.
    const int number = decode_record_code(person);
    for (int l = 0; l < level && l < kLevels; ++l) {
        const int c = cursor[at_index(l)];
        if (c < 1 || c > kSlots) continue;
        const RecordCode above = slots[at_index(l)][at_index(c)];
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

// Levels of person codes for the descendant walks (group sheets, descendant list and its
// relationship search, tree chart, descendants name file): level k + 1 holds the children of
// the current person of level k, from all marriages in slot order, at most 20 children of one
// marriage and at most 30 a level. Each level has a cursor, the slot of its current person.
#pragma once

#include <array>
#include <functional>

#include "common/data/records.h"

namespace velmora {

struct LevelTable {
    static constexpr int kLevels = 22;  // levels 0 to 21
    static constexpr int kSlots = 30;   // slots 1 to 30
    static constexpr int kChildrenPerMarriage = 20;

    // Slot 0 is unused and slot 31 always blank, the end mark a walk stops at.
    std::array<std::array<RecordCode, kSlots + 2>, kLevels> slots{};
    std::array<int, kLevels> cursor{};

    void clear(int level);
    // Level holds only this person, in slot 1, with the cursor on it.
    void set_single(int level, RecordCode person);
    // Clears the level and fills it with the children of the person's marriages (blank
    // marriage slots skipped; each marriage's children up to its first blank slot; a child
    // already taken from an earlier marriage is not taken again).
    void fill_children(int level, const PersonRecord& person);
    // The same for the person of that record number, its marriage slots and the marriages'
    // children read in place (for walks that only need the codes).
    void fill_children(int level, int person_number);
    // The same, calling after_marriage with each marriage read, right after its children were
    // appended (for walks that write each marriage's spouse there).
    void fill_children(int level, const PersonRecord& person,
                       const std::function<void(const MarriageRecord&)>& after_marriage);
    // Appends the first children of one marriage behind the last filled slot of the level,
    // leaving out those the level holds already.
    void append_children(int level, const MarriageRecord& marriage);

    RecordCode at(int level, int slot) const {
        if (level < 0 || level >= kLevels || slot < 1 || slot > kSlots) return kNoRecord;
        return slots[static_cast<std::size_t>(level)][static_cast<std::size_t>(slot)];
    }
    RecordCode current(int level) const { return at(level, cursor[static_cast<std::size_t>(level)]); }
    // Moves the level's cursor on by one slot and returns the code there: blank at the end.
    RecordCode advance(int level) {
        int& c = cursor[static_cast<std::size_t>(level)];
        if (c <= kSlots) ++c;
        return at(level, c);
    }
    // True when the person is the current person of a level above `level`: only damaged
    // data makes someone their own descendant.
    bool on_line_above(int level, RecordCode person) const;
    // Number of filled slots of the level.
    int filled(int level) const;
};

}  // namespace velmora

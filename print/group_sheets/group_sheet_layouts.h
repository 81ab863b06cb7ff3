// The two sheet layouts. Each prints the sheet of the person it is given, with that
// person's marriages, spouses and children.
#pragma once

#include "common/data/records.h"
#include "common/data/views.h"

namespace velmora {

// What the layouts reuse from one sheet of a run to the next, so that a sheet makes no new
// buffers: the extended sheet's copy of a child (the child's marriages read other persons)
// and the places of a child's marriage.
struct SheetBuffers {
    PersonRecord child;
    MarriageView child_marriage_places;
};

// The family group sheet (menu letter G) and the extended family group sheet (menu letter E)
// of `person`, record `number`. The person is read before anything else, so it may be the
// record in the data files' person buffer.
void print_group_sheet(const PersonRecord& person, int number);
void print_extended_group_sheet(const PersonRecord& person, int number, SheetBuffers& buffers);

// Shared start of both: loads person_view from `person`; false (after the " No spouse or
// kids" notice where it applies) when the person gets no sheet. Loads the first marriage
// and spouse.
bool start_group_sheet(const PersonRecord& person, int number);

}  // namespace velmora

// Loading views from records, with place lookup in event order.
#include "common/data/views.h"

#include <cstring>

#include "common/data/data_files.h"

namespace velmora {
namespace {

// Fields keep their length from one record to the next: copied over in place then.
void assign_field(std::string& to, std::string_view from) {
    if (to.size() == from.size()) std::memcpy(to.data(), from.data(), from.size());
    else to.assign(from);
}

}  // namespace

PersonView person_view;
PersonView spouse_view;
MarriageView marriage_view;
PlaceSet extra_places;

void look_up_place(RecordCode code, std::string& name, std::string& check) {
    if (code.blank()) {
        static const std::string no_name(40, ' '), no_check(5, ' ');
        assign_field(name, no_name);
        assign_field(check, no_check);
        return;
    }
    const LocationRecord& place = read_location(decode_record_code(code));
    assign_field(name, place.place_name_view());
    assign_field(check, place.check_value_view());
}

void load_person_view(PersonView& view, const PersonRecord& record, int record_number) {
    view.record_number = record_number;
    // Assigned in place: the views keep their buffers from one person to the next.
    assign_field(view.name, record.name_view());
    view.sex.assign(1, record.sex());
    assign_field(view.occupation, record.occupation_view());
    assign_field(view.ref_field, record.ref_field_view());
    assign_field(view.code_number, record.code_number_view());
    view.parents_marriage = record.parents_marriage();
    for (int k = 1; k <= 8; ++k) view.marriages[k] = record.marriage(k);
    for (int k = 1; k <= 7; ++k) view.message_lines[k] = record.message_line(k);
    for (int e = 1; e <= 5; ++e) {
        assign_field(view.date[e], record.date_view(e));
        view.place_code[e] = record.place(e);
        look_up_place(view.place_code[e], view.place_name[e], view.place_check[e]);
    }
}

void load_marriage_places(MarriageView& view, const MarriageRecord& record) {
    view.place_code[1] = record.marriage_place();
    view.place_code[2] = record.second_place();
    for (int i = 1; i <= 2; ++i) look_up_place(view.place_code[i], view.place_name[i], view.place_check[i]);
}

void load_marriage_view(MarriageView& view, const MarriageRecord& record, int record_number) {
    view.record_number = record_number;
    assign_field(view.marriage_date, record.marriage_date_view());
    assign_field(view.second_date, record.second_date_view());
    for (int c = 1; c <= 24; ++c) view.children[c] = record.child(c);
    load_marriage_places(view, record);
}

void load_extra_places(PlaceSet& places, const PersonRecord& record) {
    for (int e = 1; e <= 5; ++e) look_up_place(record.place(e), places.place_name[e], places.place_check[e]);
}

}  // namespace velmora

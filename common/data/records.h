// Byte layouts of the five data files. Each record type wraps its raw bytes; accessors read
// and write fields at their fixed offsets, so a record written back keeps every byte it was
// read with (the fields no program interprets included) except what the caller changed.
// Each text field has a copying accessor (name()) and an in-place one (name_view()).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/data/record_codes.h"

namespace velmora {

struct FieldSpan {
    int offset;
    int width;
};

template <int Length>
struct FixedRecord {
    static constexpr int kLength = Length;
    std::string bytes = std::string(Length, ' ');

    std::string field(FieldSpan f) const { return bytes.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width)); }
    // The field in place, valid while the record is (the hot paths read it without a copy).
    std::string_view field_view(FieldSpan f) const {
        return std::string_view(bytes).substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
    }
    void set_field(FieldSpan f, std::string_view value) {
        std::string padded(value.substr(0, std::min<std::size_t>(value.size(), static_cast<std::size_t>(f.width))));
        padded.resize(static_cast<std::size_t>(f.width), ' ');
        bytes.replace(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width), padded);
    }
    RecordCode code_at(int offset) const {
        return RecordCode{bytes[static_cast<std::size_t>(offset)], bytes[static_cast<std::size_t>(offset) + 1]};
    }
    void set_code_at(int offset, RecordCode code) {
        bytes[static_cast<std::size_t>(offset)] = code.c1;
        bytes[static_cast<std::size_t>(offset) + 1] = code.c2;
    }
};

// The five person events in their fixed order.
enum PersonEvent { kBirth = 1, kBaptized, kDeath, kBuried, kOther };

// FAMLFILE.DT4, 230 bytes: one person.
struct PersonRecord : FixedRecord<230> {
    static constexpr const char* kFileName = "FAMLFILE.DT4";  // in the data path
    static constexpr FieldSpan kCodeNumber{0, 5}, kName{5, 40}, kRefField{130, 15}, kOccupation{145, 25},
        kSex{170, 1}, kReservedA{203, 12}, kReservedB{215, 12}, kReservedC{227, 1}, kReservedD{228, 2};
    static constexpr int kParentsMarriage = 171, kMarriages = 173, kMessageLines = 189;
    // Date and place offsets of the events 1-5.
    static constexpr int kEventDate[6] = {0, 45, 62, 79, 96, 113};
    static constexpr int kEventPlace[6] = {0, 60, 77, 94, 111, 128};

    std::string code_number() const { return field(kCodeNumber); }
    std::string name() const { return field(kName); }
    std::string date(int event) const { return field({kEventDate[event], 15}); }
    RecordCode place(int event) const { return code_at(kEventPlace[event]); }
    std::string ref_field() const { return field(kRefField); }
    std::string occupation() const { return field(kOccupation); }
    std::string_view code_number_view() const { return field_view(kCodeNumber); }
    std::string_view name_view() const { return field_view(kName); }
    std::string_view date_view(int event) const { return field_view({kEventDate[event], 15}); }
    std::string_view ref_field_view() const { return field_view(kRefField); }
    std::string_view occupation_view() const { return field_view(kOccupation); }
    char sex() const { return bytes[170]; }
    RecordCode parents_marriage() const { return code_at(kParentsMarriage); }
    RecordCode marriage(int slot) const { return code_at(kMarriages + 2 * (slot - 1)); }        // 1..8
    RecordCode message_line(int slot) const { return code_at(kMessageLines + 2 * (slot - 1)); }  // 1..7
    void set_message_line(int slot, RecordCode code) { set_code_at(kMessageLines + 2 * (slot - 1), code); }
    bool has_marriage() const { return !marriage(1).blank(); }
    // Blank, or "NOT USED" in any case followed by blanks.
    bool unused() const;
};

// MARRFILE.DT4, 98 bytes: one marriage with its children.
struct MarriageRecord : FixedRecord<98> {
    static constexpr const char* kFileName = "MARRFILE.DT4";  // in the data path
    static constexpr FieldSpan kMarriageDate{9, 15}, kSecondDate{26, 15};
    static constexpr int kHusband = 5, kWife = 7, kMarriagePlace = 24, kSecondPlace = 41, kChildren = 47;

    RecordCode husband() const { return code_at(kHusband); }
    RecordCode wife() const { return code_at(kWife); }
    std::string marriage_date() const { return field(kMarriageDate); }
    std::string second_date() const { return field(kSecondDate); }
    std::string_view marriage_date_view() const { return field_view(kMarriageDate); }
    std::string_view second_date_view() const { return field_view(kSecondDate); }
    RecordCode marriage_place() const { return code_at(kMarriagePlace); }
    RecordCode second_place() const { return code_at(kSecondPlace); }
    RecordCode child(int slot) const { return code_at(kChildren + 2 * (slot - 1)); }  // 1..24
};

// MESSFILE.DT4, 91 bytes: one message line.
struct MessageLineRecord : FixedRecord<91> {
    static constexpr const char* kFileName = "MESSFILE.DT4";  // in the data path
    static constexpr FieldSpan kText{10, 78};
    std::string text() const { return field(kText); }
    std::string_view text_view() const { return field_view(kText); }
    bool blank_text() const;
};

// LOCATEFL.DT4, 60 bytes: one place.
struct LocationRecord : FixedRecord<60> {
    static constexpr const char* kFileName = "LOCATEFL.DT4";  // in the data path
    static constexpr FieldSpan kPlaceName{10, 40}, kCheckValue{50, 5};
    std::string place_name() const { return field(kPlaceName); }
    std::string check_value() const { return field(kCheckValue); }
    std::string_view place_name_view() const { return field_view(kPlaceName); }
    std::string_view check_value_view() const { return field_view(kCheckValue); }
};

// ALPHFILE.DT4, 10 bytes: the name key of the person with the same record number.
struct AlphaIndexEntry : FixedRecord<10> {
    static constexpr const char* kFileName = "ALPHFILE.DT4";  // in the data path
    static constexpr FieldSpan kNameKey{0, 10};
    std::string name_key() const { return field(kNameKey); }
    std::string_view name_key_view() const { return field_view(kNameKey); }
};

}  // namespace velmora

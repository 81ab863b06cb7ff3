// The import mapping. Records are numbered in file order: persons (INDI), families (FAM),
// then place records and message lines in the order a Velmora export lists them (_PLAC and
// NOTE records with _MESS), and further places and message lines in the order of first use
// (persons and their events, then families). Files from other programs get the links they
// leave out (a family's partner or child without the matching FAMS or FAMC) made up.
#include "tools/gedcom/gedcom_import.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "common/data/name_keys.h"
#include "common/data/record_codes.h"
#include "common/text/text_format.h"
#include "tools/gedcom/foreign_fields.h"

namespace velmora {

namespace {

// Person events: {tag, event slot}; every other event tag below may fill the "other" slot.
constexpr std::pair<std::string_view, int> kPersonEvents[] = {
    {"BIRT", kBirth}, {"BAPM", kBaptized}, {"CHR", kBaptized}, {"DEAT", kDeath}, {"BURI", kBuried}};
// These compete for the single "other" date. TITL is not among them, though it has a word below: a
// title gets a message line and no date.
constexpr std::string_view kOtherPersonEvents[] = {"ADOP", "BARM", "BASM", "BLES", "CHRA", "CONF", "FCOM", "ORDN", "NATU",
                                                   "EMIG", "IMMI", "CENS", "PROB", "WILL", "GRAD", "RETI", "EVEN", "CREM",
                                                   "RESI"};
// The words of the events beyond the four dated ones, for their message lines.
constexpr std::pair<std::string_view, std::string_view> kEventWords[] = {
    {"ADOP", "Adoption"},     {"BARM", "Bar mitzvah"},    {"BASM", "Bas mitzvah"},   {"BLES", "Blessing"},
    {"CHRA", "Christening"},  {"CONF", "Confirmation"},   {"FCOM", "First communion"}, {"ORDN", "Ordination"},
    {"NATU", "Naturalization"}, {"EMIG", "Emigration"},   {"IMMI", "Immigration"},   {"CENS", "Census"},
    {"PROB", "Probate"},      {"WILL", "Will"},           {"GRAD", "Graduation"},    {"RETI", "Retirement"},
    {"EVEN", "Event"},        {"CREM", "Cremation"},      {"RESI", "Residence"},     {"TITL", "Title"},
};
// The TYPE an export gives the third labelled date: that event fills the date alone.
constexpr std::string_view kOwnOtherType = "Other";
constexpr std::string_view kUnknownName = "(unknown)";
// The leading blank counts towards the width: with_cut_mark() leaves 74 characters for the words,
// so that the marked line stays within 78.
constexpr std::string_view kCutMark = " ...";
constexpr std::string_view kOtherFamilyEvents[] = {"ANUL", "CENS", "DIV", "DIVF", "ENGA", "MARB", "MARC", "MARL", "MARS",
                                                   "EVEN", "RESI"};
// Tags of a person or family line that an import reads: everything else is reported.
constexpr std::string_view kPersonTagsRead[] = {"NAME", "SEX", "OCCU", "REFN", "FAMC", "FAMS", "NOTE", "TITL", "_UNUSED",
                                                "_NAME", "_SEX", "_CODE", "_REFN", "_FAMC", "_FAMS_SLOTS",
                                                "_NOTE_SLOTS", "_RESV", "_AKEY"};
constexpr std::string_view kFamilyTagsRead[] = {"HUSB", "WIFE", "CHIL", "MARR", "_HUSB", "_WIFE", "_CHIL_SLOTS", "_RESV"};
// Other tags below an event are counted by report_event_details(). A tag that read_event() or
// event_line() learns to read belongs here too, or it is reported as not held.
constexpr std::string_view kEventTagsRead[] = {"DATE", "PLAC", "TYPE"};

bool is_fixed_event(std::string_view tag) {
    return std::any_of(std::begin(kPersonEvents), std::end(kPersonEvents), [&](const auto& e) { return e.first == tag; });
}

template <std::size_t N>
bool one_of(const std::string_view (&tags)[N], std::string_view tag) {
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

// Number 0 stands for a blank slot in slot lists and for a link that could not be resolved; both
// become the blank code here.
RecordCode code_of(int n) { return n <= 0 ? kNoRecord : encode_record_code(n); }

// An event as found: its date, its place text and the place record an export named.
struct EventData {
    const GedcomNode* node = nullptr;
    std::string_view date, place;  // views into the file's text
    int place_number = -1;  // from _LOC; -1 none
    std::vector<std::string_view> checks;  // check values from notes of the place
    // Check values alone do not make an event. A place number of 0 does: it is an explicit "no
    // place record", unlike -1, which means that no number was given.
    bool empty() const { return date.empty() && place.empty() && place_number < 0; }
};

bool is_event_word(std::string_view tag) {
    return std::any_of(std::begin(kEventWords), std::end(kEventWords), [&](const auto& w) { return w.first == tag; });
}

// The export's own event for the third labelled date.
bool is_own_other_event(const GedcomNode& n) {
    const GedcomNode* type = n.tag() == "EVEN" ? n.child("TYPE") : nullptr;
    return type && type->value() == kOwnOtherType;
}

// The whole words of a line that fit in width (a single longer word is cut).
std::string words_within(const std::string& line, std::size_t width) {
    if (line.size() <= width) return line;
    // The search starts at index width itself, so a blank just behind a full line still counts and
    // the line keeps its whole width.
    const std::size_t cut = line.rfind(' ', width);
    return rtrim(line.substr(0, cut == std::string::npos || cut == 0 ? width : cut));
}

// The last line of a cut note, ending with the mark that more was there.
std::string with_cut_mark(const std::string& line) {
    return words_within(line, kMessageWidth - kCutMark.size()) + std::string(kCutMark);
}

// Carries one import from the parsed file to the finished data set. Records are numbered first,
// then mapped one by one, and places and message lines are added to the data as persons and
// families need them. A record's number is its position in its list counted from 1, so the lists
// may only grow at the end while the mapping runs.
class Importer {
public:
    explicit Importer(const GedcomFile& file) : file_(file) {}

    // The order of the steps sets the numbers. All records are numbered before any link is
    // resolved, since a pointer may name a later record. Exported places and message lines are
    // stored before persons and families add new ones, so that they keep the numbers which slot
    // lists and _LOC lines refer to. Missing links and the name index need the finished persons.
    ImportResult run() {
        if (const GedcomNode* head = find_record("HEAD"); head && head->child("SOUR"))
            result_.made_by_velmora = upper(head->child("SOUR")->value()) == "VELMORA";
        foreign_ = !result_.made_by_velmora;
        number_records();
        note_members();
        for (const GedcomNode* p : places_) add_place_record(*p);
        // emplace keeps the first entry, so a name shared by several place records leads to the
        // lowest number.
        for (std::size_t i = 0; i < result_.data.locations.size(); ++i)
            place_by_name_.emplace(result_.data.locations[i].place_name(), static_cast<int>(i) + 1);
        for (const GedcomNode* m : velmora_messages_) add_message_record(*m);
        for (std::size_t i = 0; i < persons_.size(); ++i) map_person(*persons_[i], static_cast<int>(i) + 1);
        for (const GedcomNode* f : families_) map_family(*f);
        // Known only after persons and families are mapped: a note counts as used once a person's
        // NOTE line or the PLAC of an event has led to it.
        for (const auto& [id, note] : notes_)
            if (!note_texts_.count(id) && !place_notes_.count(id)) result_.losses.add("notes of no person, not held", "@" + id + "@");
        if (!result_.made_by_velmora) add_missing_links();
        build_alpha_index();
        report_character_losses(losses_, result_.losses);
        // A member is not moved by a plain return, so the move is spelled out. It leaves result_
        // emptied, and run() is therefore good for one call.
        return std::move(result_);
    }

private:
    const GedcomNode* find_record(std::string_view tag) const {
        for (const GedcomNode& r : file_.records())
            if (r.tag() == tag) return &r;
        return nullptr;
    }

    std::string where(const GedcomNode& n) const { return n.xref().empty() ? "line " + std::to_string(n.line) : "@" + std::string(n.xref()) + "@"; }

    void number_records() {
        // Each kind counts for itself, so a FAM between two INDI records does not change the
        // persons' numbers. The NOTE test with _MESS has to come before the plain one, or an
        // export's message lines would be taken for notes to be wrapped. A plain note without an
        // id is skipped, as no pointer can name it.
        for (const GedcomNode& r : file_.records()) {
            if (r.tag() == "INDI") take(r, persons_, person_numbers_, "persons beyond 32767");
            else if (r.tag() == "FAM") take(r, families_, family_numbers_, "families beyond 32767");
            else if (r.tag() == "_PLAC") take(r, places_, place_xrefs_, "places beyond 32767");
            else if (r.tag() == "NOTE" && r.child("_MESS")) take(r, velmora_messages_, message_xrefs_, "message lines beyond 32767");
            else if (r.tag() == "NOTE") { if (!r.xref().empty()) notes_.emplace(r.xref(), &r); }
            else if (r.tag() != "HEAD" && r.tag() != "TRLR" && r.tag() != "SUBM" && r.tag() != "SUBN") result_.losses.add("records of other kinds, not held (" + std::string(r.tag()) + ")", where(r));
        }
    }

    // The persons a family names (any family, those beyond the last record number too), who
    // have a family even without FAMS or FAMC of their own.
    void note_members() {
        // Needs person_numbers_ complete, since only persons who got a number are kept.
        // name_the_unnamed() asks this set while persons are mapped, before the families
        // themselves are.
        for (const GedcomNode& r : file_.records()) {
            if (r.tag() != "FAM") continue;
            for (const GedcomNode& c : r.children())
                if (c.pointer && (c.tag() == "HUSB" || c.tag() == "WIFE" || c.tag() == "CHIL") && person_numbers_.count(std::string(c.value())))
                    family_members_.insert(c.value());
        }
    }

    void take(const GedcomNode& r, std::vector<const GedcomNode*>& list, std::unordered_map<std::string, int>& numbers,
              const char* overflow) {
        // A record over the limit is not entered under its id, so a later pointer to it gets a
        // warning from resolve() and no link.
        if (static_cast<int>(list.size()) >= kMaxRecords) { result_.losses.add(overflow, where(r)); return; }
        list.push_back(&r);
        if (r.xref().empty()) return;
        // The number is the size after the push, so the first record is 1. A second record with
        // the same id is still stored under its own number; just the links go to the first.
        if (!numbers.emplace(r.xref(), static_cast<int>(list.size())).second)
            result_.warnings.push_back("@" + std::string(r.xref()) + "@ is defined twice (line " + std::to_string(r.line) + "); links go to the first");
    }

    // The record number a pointer names, or 0 with a warning.
    int resolve(const GedcomNode& n, const std::unordered_map<std::string, int>& numbers, const char* kind) {
        // The 0 returned on failure becomes a blank code through code_of(), while the loops over
        // FAMS and CHIL lines skip it and use no slot.
        if (!n.pointer) {
            result_.warnings.push_back("line " + std::to_string(n.line) + ": " + std::string(n.tag()) + " holds no pointer; left out");
            return 0;
        }
        const auto found = numbers.find(std::string(n.value()));
        if (found != numbers.end()) return found->second;
        result_.warnings.push_back("line " + std::to_string(n.line) + ": " + std::string(n.tag()) + " points to @" + std::string(n.value()) +
                                   "@, which is no " + kind + " of the file; left out");
        return 0;
    }

    // The text of a field, shortened with a report when it is too wide.
    std::string fit(std::string_view value, int width, const char* what, const GedcomNode& owner) {
        // Converted before it is measured: in CP437 a letter is one byte, while in UTF-8 an
        // accented one takes two or more and a fitting text would seem too long.
        std::string text = text_from_gedcom(value, losses_);
        if (static_cast<int>(text.size()) > width) {
            result_.losses.add(std::string(what) + " longer than " + std::to_string(width) + " characters, shortened", where(owner));
            text.resize(static_cast<std::size_t>(width));
        }
        return text;
    }

    void add_place_record(const GedcomNode& r) {
        LocationRecord loc;
        loc.set_field(LocationRecord::kPlaceName, fit(r.value(), 40, "place names", r));
        if (const GedcomNode* c = r.child("_CHECK")) loc.set_field(LocationRecord::kCheckValue, fit(c->value(), 5, "check values", r));
        if (const GedcomNode* raw = r.child("_RESV")) {
            // Two reserved stretches of the record travel in one value: characters 1 to 10 go to
            // offset 0, characters 11 to 15 to offset 55. The padding to 15 comes first because
            // the value lost its trailing blanks, and the second substr needs at least ten
            // characters.
            const std::string b = fit_width(text_from_gedcom(raw->value(), losses_), 15);
            loc.set_field({0, 10}, b.substr(0, 10));
            loc.set_field({55, 5}, b.substr(10, 5));
        }
        result_.data.locations.push_back(loc);
    }

    void add_message_record(const GedcomNode& r) {
        MessageLineRecord m;
        const std::string_view value = r.value();
        if (value.find('\n') != std::string_view::npos) result_.losses.add("message lines holding more than one line, joined", where(r));
        std::string joined(value);
        // A line break has no place in a fixed line of 78 columns, so each one becomes a blank
        // before the text is fitted.
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        m.set_field(MessageLineRecord::kText, fit(joined, kMessageWidth, "message lines", r));
        if (const GedcomNode* raw = r.child("_RESV")) {
            // Thirteen reserved characters in two stretches: ten at offset 0 and three at offset
            // 88, behind the text.
            const std::string b = fit_width(text_from_gedcom(raw->value(), losses_), 13);
            m.set_field({0, 10}, b.substr(0, 10));
            m.set_field({88, 3}, b.substr(10, 3));
        }
        result_.data.messages.push_back(m);
    }

    // The location record of an event's place: the one an export named, else the first with
    // that name, else a new one.
    RecordCode place_code(const EventData& e, const GedcomNode& owner) {
        // The number wins over the place text, so two place records of the same name stay apart
        // when an export is read back. A number of 0 gives the blank code even if a text is there.
        if (e.place_number >= 0) return code_of(e.place_number);
        if (e.place.empty()) return kNoRecord;
        const std::string name = foreign_ ? fit_place(e.place, owner) : fit(e.place, 40, "place names", owner);
        if (is_blank(name)) return kNoRecord;
        // The key has the full 40 columns because the map was filled from the stored place names.
        const std::string key = fit_width(name, 40);
        if (const auto found = place_by_name_.find(key); found != place_by_name_.end()) {
            // A place that is known already may still lack its check value, so later uses are
            // looked at as well.
            take_check_value(found->second, e);
            return code_of(found->second);
        }
        auto& locations = result_.data.locations;
        if (static_cast<int>(locations.size()) >= kMaxRecords) {
            result_.losses.add("places beyond 32767", where(owner));
            return kNoRecord;
        }
        LocationRecord loc;
        loc.set_field(LocationRecord::kPlaceName, name);
        locations.push_back(loc);
        // Registered at once, so the next event with this place text finds the record and does not
        // add another.
        place_by_name_.emplace(key, static_cast<int>(locations.size()));
        take_check_value(static_cast<int>(locations.size()), e);
        return code_of(static_cast<int>(locations.size()));
    }

    std::string fit_place(std::string_view value, const GedcomNode& owner) {
        const FittedPlace f = fit_foreign_place(text_from_gedcom(value, losses_));
        if (f.parts_dropped) result_.losses.add("places longer than 40 characters, parts left out (the first and the last kept)", where(owner));
        if (f.cut) result_.losses.add("place names longer than 40 characters, shortened", where(owner));
        return f.text;
    }

    // A check value from the notes of a place (the first one; places merged by another
    // program may bring several).
    void take_check_value(int location, const EventData& e) {
        // Only events of other programs' files bring checks, as read_event() returns before the
        // notes for a Velmora export. The location is a record number counted from 1.
        if (e.checks.empty()) return;
        LocationRecord& loc = result_.data.locations[static_cast<std::size_t>(location) - 1];
        const std::string check = fit_width(text_from_gedcom(e.checks.front(), losses_), 5);
        // Two things count as differing: notes of one event that disagree among themselves, and a
        // first note that disagrees with the value stored earlier. The stored value is kept in
        // both cases.
        bool differ = std::any_of(e.checks.begin(), e.checks.end(), [&](std::string_view c) { return c != e.checks.front(); });
        if (is_blank(loc.check_value())) loc.set_field(LocationRecord::kCheckValue, check);
        else differ = differ || loc.check_value() != check;
        // The set lets each place be reported once, however many events name it.
        if (differ && differing_checks_.insert(location).second)
            result_.losses.add("places of one name with different check values, the first kept", loc.place_name().substr(0, 20));
    }

    // An event as found: its date, its place text, the place record an export named, and
    // check values in notes of the place.
    EventData read_event(const GedcomNode& n) {
        EventData e;
        e.node = &n;
        if (const GedcomNode* d = n.child("DATE")) e.date = d->value();
        const GedcomNode* p = n.child("PLAC");
        if (!p) return e;
        e.place = p->value();
        std::vector<int> numbers;
        // _LOC must be exactly one number; "12 3" or a text is passed over and the place is then
        // found by its name.
        if (const GedcomNode* loc = p->child("_LOC"); loc && parse_slot_numbers(loc->value(), numbers) && numbers.size() == 1)
            e.place_number = numbers[0];
        // A Velmora export has the check values in its place records, so its notes under PLAC need
        // no reading.
        if (!foreign_) return e;
        for (const GedcomNode& note : p->children()) {
            if (note.tag() != "NOTE") continue;
            std::string_view text = note.value();
            if (note.pointer) {
                const auto record = notes_.find(std::string(note.value()));
                if (record == notes_.end()) continue;
                // Marked as used even if the text turns out to be no check value, so run() does
                // not list this note among those of no person.
                place_notes_.insert(record->first);
                text = record->second->value();
            }
            if (text.starts_with(kCheckNotePrefix)) e.checks.push_back(text.substr(kCheckNotePrefix.size()));
        }
        return e;
    }

    // A date as the field holds it: from another program without its calendar escape and
    // shortened by whole words.
    std::string fit_date(std::string_view value, const GedcomNode& owner) {
        // A Velmora date goes back into its 15 columns as written; only dates of other programs
        // are reshaped.
        if (!foreign_) return fit(value, 15, "dates", owner);
        const FittedDate d = fit_foreign_date(text_from_gedcom(value, losses_));
        if (d.other_calendar) result_.losses.add("dates of another calendar, kept as written without the calendar mark", where(owner));
        if (d.shortened) result_.losses.add("dates longer than 15 characters, shortened by whole words", where(owner));
        return d.text;
    }

    void set_event(PersonRecord& p, int slot, const EventData& e, const GedcomNode& owner) {
        // Call this only for the event that has won the slot: place_code() may add a place record,
        // and an event passed over would leave behind a place that no record uses.
        p.set_field({PersonRecord::kEventDate[slot], 15}, fit_date(e.date, owner));
        p.set_code_at(PersonRecord::kEventPlace[slot], place_code(e, owner));
    }

    void read_person_events(const GedcomNode& r, PersonRecord& p) {
        // One pass over the lines picks the events. BAPM and CHR share a slot, so the first of the
        // two in the file fills it and the other is reported. Events for the "other" slot are just
        // remembered, since a better candidate may follow.
        std::array<bool, 6> taken{};
        EventData own_other, other_dated, other_placed;
        for (const GedcomNode& c : r.children()) {
            const auto fixed = std::find_if(std::begin(kPersonEvents), std::end(kPersonEvents), [&](const auto& e) { return e.first == c.tag(); });
            const bool other = one_of(kOtherPersonEvents, c.tag());
            if (fixed == std::end(kPersonEvents) && !other) continue;
            report_event_details(c);
            const EventData e = read_event(c);
            // An event with neither date nor place takes no slot, so a bare BIRT line does not
            // shut out a later BIRT with a date.
            if (e.empty()) continue;
            if (is_own_other_event(c) && !own_other.node) {
                own_other = e;
            } else if (fixed != std::end(kPersonEvents) && !taken[static_cast<std::size_t>(fixed->second)]) {
                taken[static_cast<std::size_t>(fixed->second)] = true;
                set_event(p, fixed->second, e, r);
            } else if (other && !e.date.empty() && !other_dated.node) {
                other_dated = e;
            } else if (other && !other_placed.node) {
                // Takes an undated event, or a second dated one. The latter does no harm, because
                // this candidate is used only when no dated one was found.
                other_placed = e;
            } else if (!(other && foreign_)) {
                // Other events of a foreign file are not reported here: add_event_lines() gives
                // them message lines and reports those that find no room.
                result_.losses.add("events the records have no room for", where(r) + " " + std::string(c.tag()));
            }
        }
        // The third labelled date: the export's own event for it, else the first other dated
        // event, or an undated one with a place.
        if (own_other.node) {
            set_event(p, kOther, own_other, r);
        } else if (other_dated.node) {
            set_event(p, kOther, other_dated, r);
            // In a foreign file the event left over still gets its message line, so only a Velmora
            // file loses it here.
            if (other_placed.node && !foreign_) result_.losses.add("events the records have no room for", where(r) + " " + std::string(other_placed.node->tag()));
        } else if (other_placed.node) {
            set_event(p, kOther, other_placed, r);
        }
    }

    void report_event_details(const GedcomNode& event) {
        for (const GedcomNode& d : event.children())
            if (!one_of(kEventTagsRead, d.tag())) result_.losses.add("event details not held (" + std::string(d.tag()) + ")");
    }

    void report_unread(const GedcomNode& r, bool family) {
        for (const GedcomNode& c : r.children()) {
            // The tag lists have to follow the code: a tag read by the mapping but missing from
            // its list would be reported as lost.
            const bool read = family ? one_of(kFamilyTagsRead, c.tag()) || one_of(kOtherFamilyEvents, c.tag())
                                     : one_of(kPersonTagsRead, c.tag()) || one_of(kOtherPersonEvents, c.tag()) ||
                                           std::any_of(std::begin(kPersonEvents), std::end(kPersonEvents), [&](const auto& e) { return e.first == c.tag(); });
            if (!read) result_.losses.add(std::string(family ? "family" : "person") + " details not held (" + std::string(c.tag()) + ")", where(r));
        }
    }

    // Fills slots from an explicit slot list, or reports why it cannot.
    bool slot_list(const GedcomNode& r, const char* tag, int slots, std::vector<int>& numbers) {
        // A slot list keeps gaps that plain pointers cannot show: "3 0 12" means record 3, a blank
        // slot, record 12. When it is missing or bad the callers fall back to the pointer lines. A
        // list shorter than the slots is accepted and leaves the rest blank.
        const GedcomNode* list = r.child(tag);
        if (!list) return false;
        if (!parse_slot_numbers(list->value(), numbers) || static_cast<int>(numbers.size()) > slots) {
            result_.warnings.push_back("line " + std::to_string(list->line) + ": " + tag + " is not a list of " + std::to_string(slots) +
                                       " record numbers; ignored");
            return false;
        }
        return true;
    }

    void map_person(const GedcomNode& r, int n) {
        PersonRecord p;
        // The record number is the default; a _CODE line replaces it, since an export's code
        // number may differ from the record's position.
        p.set_field(PersonRecord::kCodeNumber, right_aligned(n));
        if (const GedcomNode* code = r.child("_CODE")) p.set_field(PersonRecord::kCodeNumber, fit(code->value(), 5, "code numbers", r));
        // _NAME comes before NAME because NAME goes out without the slashes that belong to the
        // name itself.
        if (const GedcomNode* raw = r.child("_NAME")) p.set_field(PersonRecord::kName, fit(raw->value(), 40, "names", r));
        else if (const GedcomNode* name = r.child("NAME")) p.set_field(PersonRecord::kName, fit_name_field(*name, r));
        // The order of the tests matters, because name_the_unnamed() stores a name and reports. It
        // runs only for a blank name without _UNUSED, so a slot marked as unused by an export is
        // not reported and does not count as vacant.
        const bool vacant = r.child("_UNUSED") == nullptr && is_blank(p.name()) && !name_the_unnamed(r, p);
        p.bytes[static_cast<std::size_t>(PersonRecord::kSex.offset)] = sex_of(r);
        read_person_events(r, p);
        if (const GedcomNode* occu = r.child("OCCU")) p.set_field(PersonRecord::kOccupation, fit(occu->value(), 25, "occupations", r));
        // The exact _REFN comes first, then REFN. A foreign person with neither gets the record's
        // id, so that @I12@ can still be found as "I12".
        if (const GedcomNode* raw = r.child("_REFN")) p.set_field(PersonRecord::kRefField, fit(raw->value(), 15, "reference fields", r));
        else if (const GedcomNode* refn = r.child("REFN")) p.set_field(PersonRecord::kRefField, fit(refn->value(), 15, "reference fields", r));
        else if (!result_.made_by_velmora && !r.xref().empty()) p.set_field(PersonRecord::kRefField, fit(r.xref(), 15, "reference fields", r));
        if (const GedcomNode* raw = r.child("_RESV")) {
            const std::string b = fit_width(text_from_gedcom(raw->value(), losses_), 27);
            p.set_field({203, 27}, b);
        }
        // Has to run before the push_back below: it takes the person's own number as the count of
        // stored persons plus one.
        map_person_links(r, p);
        // An unused slot of another program's file holds no lines (the lines of the export's
        // own marks that such a program turned into events included).
        if (!(vacant && foreign_)) map_person_notes(r, p);
        report_unread(r, false);
        report_repeats(r, {"NAME", "SEX", "OCCU", "REFN", "FAMC"});
        result_.data.persons.push_back(p);
    }

    // A person without a name but with an event, a family or a note is stored as "(unknown)";
    // one with nothing at all (an unused slot of another program) stays an unused slot.
    bool name_the_unnamed(const GedcomNode& r, PersonRecord& p) {
        // An event tag counts only with a date or a place, so a lone BIRT line does not turn an
        // empty slot into a person. A family counts from either side: by the person's own FAMS or
        // FAMC, or by a FAM record that names the person.
        const bool something = (!r.xref().empty() && family_members_.count(r.xref())) ||
                               std::any_of(r.children().begin(), r.children().end(), [&](const GedcomNode& c) {
                                   return c.tag() == "FAMS" || c.tag() == "FAMC" || c.tag() == "NOTE" || ((is_event_word(c.tag()) || is_fixed_event(c.tag())) && !read_event(c).empty());
                               });
        // In a Velmora file a blank name stays blank, so that the record is not changed; the
        // summary tells of it.
        if (!foreign_ || !something) {
            result_.losses.add("persons without a name (their slots read as unused)", where(r));
            return false;
        }
        p.set_field(PersonRecord::kName, std::string(kUnknownName));
        result_.losses.add("persons without a name, stored as \"(unknown)\"", where(r));
        return true;
    }

    void report_repeats(const GedcomNode& r, std::initializer_list<std::string_view> tags) {
        for (const std::string_view tag : tags) {
            // Counts only direct children of the person, so a NOTE or TYPE deeper down does not
            // matter.
            const auto count = std::count_if(r.children().begin(), r.children().end(), [&](const GedcomNode& c) { return c.tag() == tag; });
            if (count > 1) result_.losses.add("second and later " + std::string(tag) + " lines, not held", where(r));
        }
    }

    std::string fit_name_field(const GedcomNode& name, const GedcomNode& owner) {
        std::string value(name.value());
        // Puts the pieces together in the form of a NAME value, so that both paths below can read
        // it: "John" and "Smith" give "John /Smith/", a surname alone gives "/Smith/".
        if (value.empty()) {  // pieces only
            const GedcomNode* givn = name.child("GIVN");
            const GedcomNode* surn = name.child("SURN");
            if (givn) value = givn->value();
            if (surn) value += std::string(value.empty() ? "/" : " /") + std::string(surn->value()) + "/";
        }
        if (foreign_) {
            // The slashes are still in the text here, because shortening that keeps the surname
            // has to know where it is. In the Velmora path name_from_gedcom() has removed them
            // before the plain cut at 40.
            const FittedName f = fit_foreign_name(to_cp437(value, losses_));
            if (f.shortened) result_.losses.add("names longer than 40 characters, shortened (the surname kept)", where(owner));
            return f.text;
        }
        std::string text = name_from_gedcom(value, losses_);
        if (text.size() > 40) {
            result_.losses.add("names longer than 40 characters, shortened", where(owner));
            text.resize(40);
        }
        return text;
    }

    char sex_of(const GedcomNode& r) {
        // _SEX may hold any character of the field. The whole first UTF-8 character is taken, not
        // its first byte, since half a character could not be converted.
        if (const GedcomNode* raw = r.child("_SEX"); raw && !raw->value().empty()) return to_cp437(raw->value().substr(0, utf8_prefix_bytes(raw->value(), 1)), losses_)[0];
        const GedcomNode* sex = r.child("SEX");
        if (!sex || sex->value().empty()) return ' ';
        const char c = sex->value()[0];
        // Small letters are accepted; any other letter, such as "U", is stored as a blank.
        return c == 'M' || c == 'm' ? 'M' : c == 'F' || c == 'f' ? 'F' : ' ';
    }

    void map_person_links(const GedcomNode& r, PersonRecord& p) {
        std::vector<int> numbers;
        // _FAMC holds a record number and not an id, so it goes into the field without resolve().
        // Anything but exactly one number falls back to the first FAMC line.
        if (const GedcomNode* raw = r.child("_FAMC"); raw && parse_slot_numbers(raw->value(), numbers) && numbers.size() == 1)
            p.set_code_at(PersonRecord::kParentsMarriage, code_of(numbers[0]));
        else if (const GedcomNode* famc = r.child("FAMC"))
            p.set_code_at(PersonRecord::kParentsMarriage, code_of(resolve(*famc, family_numbers_, "family")));
        if (slot_list(r, "_FAMS_SLOTS", 8, numbers)) {
            // Each code takes two bytes, so list position s lies at kMarriages + 2 * s. For "3 0
            // 12" the third slot gets record 12 and the second is blank.
            for (std::size_t s = 0; s < numbers.size(); ++s) p.set_code_at(PersonRecord::kMarriages + 2 * static_cast<int>(s), code_of(numbers[s]));
            // Remembered by number so that add_missing_links() does not fill the gaps of a list
            // given on purpose. The person is not stored yet, hence the plus one.
            explicit_marriages_.push_back(static_cast<int>(result_.data.persons.size()) + 1);
            return;
        }
        int slot = 0;
        for (const GedcomNode& c : r.children()) {
            if (c.tag() != "FAMS") continue;
            const int family = resolve(c, family_numbers_, "family");
            // A bad pointer uses no slot, so the families that can be found stand without gaps.
            if (family == 0) continue;
            if (slot == 8) {
                result_.losses.add("marriages beyond 8 of one person", where(r));
                // Without this entry add_missing_links() would meet the same family again through
                // its HUSB or WIFE line, find no free slot and report it a second time.
                overflowing_marriages_.emplace(static_cast<int>(result_.data.persons.size()) + 1, family);
                continue;
            }
            p.set_code_at(PersonRecord::kMarriages + 2 * slot++, code_of(family));
        }
    }

    void map_person_notes(const GedcomNode& r, PersonRecord& p) {
        std::vector<int> numbers;
        if (slot_list(r, "_NOTE_SLOTS", kMessageSlots, numbers)) {
            // Message line slots count from 1, unlike the list. With a valid slot list the NOTE
            // lines are not read at all, since the list already names the stored lines.
            for (std::size_t s = 0; s < numbers.size(); ++s) p.set_message_line(static_cast<int>(s) + 1, code_of(numbers[s]));
            return;
        }
        // Holds the numbers of the message lines in slot order. The functions that fill it check
        // the room first, so it does not grow past the seven slots the loop at the end writes.
        std::vector<int> lines;
        if (foreign_) add_event_lines(r, lines);
        for (const GedcomNode& c : r.children())
            if (c.tag() == "NOTE") add_note_lines(c, r, lines);
        for (std::size_t s = 0; s < lines.size(); ++s) p.set_message_line(static_cast<int>(s) + 1, code_of(lines[s]));
    }

    // Events and titles beyond the four dated events, one message line each, before the notes.
    void add_event_lines(const GedcomNode& r, std::vector<int>& lines) {
        for (const GedcomNode& c : r.children()) {
            // The export's own "Other" event is skipped because its date and place already fill
            // the slot. A foreign event that filled the slot still gets a line here, as the slot
            // cannot tell what kind of event it was.
            if (!is_event_word(c.tag()) || is_own_other_event(c)) continue;
            const std::string line = event_line(c);
            if (line.empty()) continue;
            // Goes on after reporting, so each further event is named in the summary.
            if (lines.size() == kMessageSlots) { result_.losses.add("events and titles with no message line free", where(r) + " " + std::string(c.tag())); continue; }
            if (const int n = new_message_line(line, r)) lines.push_back(n);
        }
    }

    // "Sacre 17 OCT 1610 Reims": the event's TYPE or word, its value, date and place.
    std::string event_line(const GedcomNode& c) {
        const GedcomNode* type = c.child("TYPE");
        // The caller has checked is_event_word(), so the search finds an entry; with any other tag
        // the word used below would not exist.
        const auto word = std::find_if(std::begin(kEventWords), std::end(kEventWords), [&](const auto& w) { return w.first == c.tag(); });
        // The event's own TYPE says more than the general word: an EVEN with TYPE "Sacre" starts
        // with "Sacre", one without it with "Event". A TITL line with the value "King" gives
        // "Title King".
        std::vector<std::string> parts{type && !type->value().empty() ? text_from_gedcom(type->value(), losses_) : std::string(word->second)};
        if (!c.value().empty() && !c.pointer) parts.push_back(text_from_gedcom(c.value(), losses_));
        const EventData e = read_event(c);
        if (!e.date.empty()) parts.push_back(date_as_written(text_from_gedcom(e.date, losses_)));
        if (!e.place.empty()) parts.push_back(fit_foreign_place(text_from_gedcom(e.place, losses_)).text);
        // A RESI line with no value, date or place would print just "Residence", so it gives no
        // line. A TYPE by itself is worth one.
        if (parts.size() == 1 && !type) return {};  // nothing but the tag's own word
        return words_within(join_words(split_words(join_words(parts))), kMessageWidth);
    }

    // The message lines of a NOTE line: an export's own line, or the note's text in the free
    // slots; a shared note's lines are stored once for every person they fit whole.
    void add_note_lines(const GedcomNode& note, const GedcomNode& owner, std::vector<int>& lines) {
        // Relies on lines holding at most seven entries; with more, this unsigned difference would
        // wrap round to a huge number.
        const std::size_t free = kMessageSlots - lines.size();
        if (note.pointer) {
            const std::string id(note.value());
            // Looked up before the plain notes: an export's line is stored already, so its number
            // is used and no new record is made.
            if (const auto found = message_xrefs_.find(id); found != message_xrefs_.end()) {
                if (free == 0) result_.losses.add("message lines beyond 7 of one person", where(owner));
                else lines.push_back(found->second);
                return;
            }
            const auto record = notes_.find(id);
            if (record == notes_.end()) {
                result_.warnings.push_back("line " + std::to_string(note.line) + ": NOTE points to @" + id + "@, which is no note of the file; left out");
                return;
            }
            NoteText& text = note_texts_.try_emplace(id).first->second;
            // note_text() returns at least one line, so an empty list means the note has not been
            // read yet. Reading it once also keeps its replaced characters from being counted anew
            // for each person.
            if (text.lines.empty()) text.lines = note_text(record->second->value());
            // Take a shared note of three lines. A person with seven free slots stores them and
            // later ones with room use the same three numbers, while a person with two free slots
            // gets a cut copy of two lines. The copy is separate because its last line carries the
            // mark.
            if (text.lines.size() <= free) {
                if (text.shared.empty()) text.shared = new_message_lines(text.lines, *record->second);
                lines.insert(lines.end(), text.shared.begin(), text.shared.end());
                return;
            }
            add_cut_note(text.lines, owner, lines);
            return;
        }
        const std::vector<std::string> text = note_text(note.value());
        if (text.size() <= free) {
            const std::vector<int> made = new_message_lines(text, note);
            lines.insert(lines.end(), made.begin(), made.end());
        } else {
            // A note written under the person itself is not shared, so nothing of it is
            // remembered.
            add_cut_note(text, owner, lines);
        }
    }

    // A note longer than the free slots: the lines that fit, the last ending with " ...".
    void add_cut_note(const std::vector<std::string>& text, const GedcomNode& owner, std::vector<int>& lines) {
        result_.losses.add("notes longer than the free message lines, cut (marked \"" + std::string(kCutMark.substr(1)) + "\")", where(owner));
        const std::size_t free = kMessageSlots - lines.size();
        // The loss is reported before this test, so a note that finds no slot at all still shows
        // in the summary.
        if (free == 0) return;
        // Called only when the note has more lines than there are free slots, so the range stays
        // within text; kept has at least one line for the mark.
        std::vector<std::string> kept(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(free));
        kept.back() = with_cut_mark(kept.back());
        const std::vector<int> made = new_message_lines(kept, owner);
        lines.insert(lines.end(), made.begin(), made.end());
    }

    // A note's text as message lines (HTML from another program as text); an empty note is
    // one blank line, since a blank line prints. No more lines are kept than a person can
    // hold and one to tell that the note is longer, though all of it is read for the
    // characters the summary names.
    std::vector<std::string> note_text(std::string_view value) {
        // The conversion is tried only when "<" or "&" occurs. If it leaves no text, the note is
        // used as it was written.
        const std::string html = foreign_ && value.find_first_of("<&") != std::string_view::npos ? html_to_text(value) : std::string();
        const std::string_view text = html.empty() ? value : html;
        std::vector<std::string> lines;
        // Lines are converted one by one, so the line breaks stay line breaks.
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            // One call per source line, all adding to the same list, so the limit of eight holds
            // for the whole note. Eight lines are more than seven slots can take, which is enough
            // for the callers to see that a note must be cut.
            wrap_note_into(to_cp437(text.substr(start, end - start), losses_), lines, kMessageSlots + 1);
            start = end + 1;
        }
        if (lines.empty()) lines.emplace_back();
        return lines;
    }

    // The result may be shorter than the text: lines that no longer fit into the file are reported
    // and left out, so no slot gets a 0.
    std::vector<int> new_message_lines(const std::vector<std::string>& text, const GedcomNode& owner) {
        std::vector<int> numbers;
        for (const std::string& line : text)
            if (const int n = new_message_line(line, owner)) numbers.push_back(n);
        return numbers;
    }

    // A new message line, or 0 when the file is full.
    int new_message_line(std::string line, const GedcomNode& owner) {
        // A line beginning "$$" names a text file for the print program to pull in: a
        // note from another program must not reach into the disk that way.
        if (line.starts_with("$$")) {
            result_.losses.add("note lines beginning \"$$\" (a text-file name to Velmora), a blank put in front", where(owner));
            // With the blank a full line has 79 characters, so its last one is dropped to stay
            // within the field.
            line.insert(0, " ");
            line = line.substr(0, kMessageWidth);
        }
        // Counts an export's own message lines too, since both kinds share one list and one range
        // of numbers.
        if (static_cast<int>(result_.data.messages.size()) >= kMaxRecords) {
            result_.losses.add("message lines beyond 32767", where(owner));
            return 0;
        }
        MessageLineRecord m;
        m.set_field(MessageLineRecord::kText, line);
        result_.data.messages.push_back(m);
        return static_cast<int>(result_.data.messages.size());
    }

    void map_family(const GedcomNode& r) {
        MarriageRecord m;
        // Both partners follow the same rule: a single record number in the underscore tag wins,
        // else the first pointer of the plain tag is resolved. A partner who cannot be found
        // leaves the field blank.
        for (const auto& [tag, raw, offset] : {std::tuple{"HUSB", "_HUSB", MarriageRecord::kHusband}, std::tuple{"WIFE", "_WIFE", MarriageRecord::kWife}}) {
            std::vector<int> numbers;
            if (const GedcomNode* x = r.child(raw); x && parse_slot_numbers(x->value(), numbers) && numbers.size() == 1)
                m.set_code_at(offset, code_of(numbers[0]));
            else if (const GedcomNode* partner = r.child(tag))
                m.set_code_at(offset, code_of(resolve(*partner, person_numbers_, "person")));
        }
        // The record has room for one marriage and one other event. The first of each with a date
        // or a place is taken: with DIV before CENS, DIV gets the second date and CENS is
        // reported.
        EventData marriage, second;
        for (const GedcomNode& c : r.children()) {
            const bool is_marriage = c.tag() == "MARR";
            if (!is_marriage && !one_of(kOtherFamilyEvents, c.tag())) continue;
            report_event_details(c);
            const EventData e = read_event(c);
            if (e.empty()) continue;
            if (is_marriage && !marriage.node) marriage = e;
            else if (!is_marriage && !second.node) second = e;
            else result_.losses.add("events the records have no room for", where(r) + " " + std::string(c.tag()));
        }
        // Done after the choice, so that place records are made only for events that are kept, the
        // marriage's before the second event's.
        if (marriage.node) {
            m.set_field(MarriageRecord::kMarriageDate, fit_date(marriage.date, r));
            m.set_code_at(MarriageRecord::kMarriagePlace, place_code(marriage, r));
        }
        if (second.node) {
            m.set_field(MarriageRecord::kSecondDate, fit_date(second.date, r));
            m.set_code_at(MarriageRecord::kSecondPlace, place_code(second, r));
        }
        std::vector<int> numbers;
        // A slot list sets the children at their exact positions, gaps included; without one the
        // CHIL lines are packed from slot 1.
        if (slot_list(r, "_CHIL_SLOTS", 24, numbers)) {
            for (std::size_t s = 0; s < numbers.size(); ++s) m.set_code_at(MarriageRecord::kChildren + 2 * static_cast<int>(s), code_of(numbers[s]));
        } else {
            int slot = 0;
            for (const GedcomNode& c : r.children()) {
                if (c.tag() != "CHIL") continue;
                const int child = resolve(c, person_numbers_, "person");
                // A child who cannot be found takes no slot. The children thus stand without gaps,
                // which add_missing_links() counts on.
                if (child == 0) continue;
                if (slot == 24) { result_.losses.add("children beyond 24 of one family", where(r)); continue; }
                m.set_code_at(MarriageRecord::kChildren + 2 * slot++, code_of(child));
            }
        }
        if (const GedcomNode* raw = r.child("_RESV")) {
            // Twelve reserved characters in three stretches: five at offset 0, four at offset 43
            // and three at offset 95.
            const std::string b = fit_width(text_from_gedcom(raw->value(), losses_), 12);
            m.set_field({0, 5}, b.substr(0, 5));
            m.set_field({43, 4}, b.substr(5, 4));
            m.set_field({95, 3}, b.substr(9, 3));
        }
        report_unread(r, true);
        result_.data.marriages.push_back(m);
    }

    // Files from other programs may give a family's partners and children without the FAMS
    // and FAMC lines of the persons themselves: the person records get those links too.
    void add_missing_links() {
        // Works on the finished records, not on the file's lines, so it sees the links that were
        // really stored. The families are visited in number order, and free slots are given out in
        // that order too.
        auto& persons = result_.data.persons;
        for (std::size_t f = 0; f < result_.data.marriages.size(); ++f) {
            const MarriageRecord& m = result_.data.marriages[f];
            const RecordCode family = code_of(static_cast<int>(f) + 1);
            for (const RecordCode partner : {m.husband(), m.wife()}) {
                // The blank code is sorted out before decoding, and a number outside the stored
                // persons is passed over, as it would index past the list.
                const int n = partner.blank() ? 0 : decode_record_code(partner);
                if (n < 1 || n > static_cast<int>(persons.size())) continue;
                if (std::find(explicit_marriages_.begin(), explicit_marriages_.end(), n) != explicit_marriages_.end()) continue;
                PersonRecord& p = persons[static_cast<std::size_t>(n) - 1];
                int free = 0;
                bool listed = false;
                // Running from 8 down to 1 leaves the lowest blank slot in free: with slots 1 and
                // 2 taken it ends as 3, and with all eight taken it stays 0.
                for (int s = 8; s >= 1; --s) {
                    if (p.marriage(s) == family) listed = true;
                    if (p.marriage(s).blank()) free = s;
                }
                // Nothing is missing when the person's own FAMS line has named this family
                // already, or when that family was reported as one too many.
                if (listed || overflowing_marriages_.count({n, static_cast<int>(f) + 1})) continue;
                if (free == 0) { result_.losses.add("marriages beyond 8 of one person", "@" + std::string(persons_[static_cast<std::size_t>(n) - 1]->xref()) + "@"); continue; }
                p.set_code_at(PersonRecord::kMarriages + 2 * (free - 1), family);
            }
            for (int s = 1; s <= 24; ++s) {
                const RecordCode child = m.child(s);
                // Children from CHIL lines are packed, so the first blank slot ends them.
                if (child.blank()) break;
                const int n = decode_record_code(child);
                if (n < 1 || n > static_cast<int>(persons.size())) continue;
                PersonRecord& p = persons[static_cast<std::size_t>(n) - 1];
                // Fills only a blank field: the person's own FAMC stays, and of several families
                // naming the same child the first one wins.
                if (p.parents_marriage().blank()) p.set_code_at(PersonRecord::kParentsMarriage, family);
            }
        }
    }

    // Makes one entry per person in the same order, so entry i belongs to person i, unused slots
    // included. The index into persons_ fits because map_person() stores one record for each node.
    void build_alpha_index() {
        for (std::size_t i = 0; i < result_.data.persons.size(); ++i) {
            AlphaIndexEntry e;
            e.set_field(AlphaIndexEntry::kNameKey, build_name_key(rtrim(result_.data.persons[i].name())));
            // The key built from the name is replaced by the one an export carried, so an index
            // that differs from the names comes back as it was.
            if (const GedcomNode* raw = persons_[i]->child("_AKEY")) e.set_field(AlphaIndexEntry::kNameKey, fit_width(text_from_gedcom(raw->value(), losses_), 10));
            result_.data.alpha.push_back(e);
        }
    }

    // Only a reference: the nodes in the lists below and the text views point into this file, so
    // it has to outlive the importer.
    const GedcomFile& file_;
    ImportResult result_;
    CharacterLosses losses_;
    std::vector<const GedcomNode*> persons_, families_, places_, velmora_messages_;
    std::unordered_map<std::string, int> person_numbers_, family_numbers_, place_xrefs_, message_xrefs_;
    // An ordered map, so that run() reports the notes left over in the order of their ids.
    std::map<std::string, const GedcomNode*> notes_;
    struct NoteText {
        std::vector<std::string> lines;  // the note as message lines
        std::vector<int> shared;         // the lines stored once, for persons it fits whole
    };
    std::unordered_map<std::string, NoteText> note_texts_;
    std::set<std::string, std::less<>> place_notes_;
    std::unordered_set<std::string_view> family_members_;  // ids of persons, in the file's text
    // Numbers of the places whose differing check values are in the summary already.
    std::set<int> differing_checks_;
    bool foreign_ = false;
    // From the place name padded to 40 columns to the number of the first record with that name.
    std::map<std::string, int> place_by_name_;
    // Numbers of the persons whose marriages came from a _FAMS_SLOTS list; add_missing_links()
    // leaves these persons' marriage slots alone.
    std::vector<int> explicit_marriages_;
    std::set<std::pair<int, int>> overflowing_marriages_;  // {person, family} already reported
};

}  // namespace

// A new Importer for each call, so no numbers or losses carry over from one file to the next.
ImportResult import_gedcom(const GedcomFile& file) { return Importer(file).run(); }

}  // namespace velmora

// Writing the GEDCOM lines of each record. Persons and families are numbered I1, F1, ... by
// record number, message lines M1, ... and places L1, ..., so an import numbers them the
// same. Standard lines carry what other programs understand; an underscore tag follows only
// where the standard line would not give the record back exactly.
#include "tools/gedcom/gedcom_export.h"

#include <map>

#include "common/data/name_keys.h"
#include "common/data/record_codes.h"
#include "common/text/text_format.h"
#include "tools/gedcom/gedcom_import.h"
#include "tools/gedcom/gedcom_reader.h"

namespace velmora {

namespace {

// Counted in bytes and without the closing CR LF. A chunk is smaller than the limit, which leaves
// room for the head of the line and for the few bytes a cut may move forward to finish a
// character.
constexpr std::size_t kMaxLineBytes = 255;
constexpr std::size_t kChunkBytes = 200;
// Indexed directly by the event numbers from kBirth to kOther that person() also passes to date()
// and place(), so the order here has to follow those constants.
constexpr const char* kEventTags[6] = {"", "BIRT", "BAPM", "DEAT", "BURI", "EVEN"};

// A code's record number when the code is the one encode_record_code makes for it.
bool canonical(RecordCode code, int& n) {
    n = decode_record_code(code);
    // Decoding alone is not enough: a code spelled differently from what encode_record_code gives
    // would come back from an import with other bytes, so it counts as damaged. n is set even when
    // the result is false, and callers must not use it then.
    return n >= 1 && n <= kMaxRecords && encode_record_code(n) == code;
}

class Writer {
public:
    // One line; a value too long for a GEDCOM line goes on in CONC lines, never cut next
    // to a blank (readers drop blanks at line ends) nor inside a character.
    void line(int level, const std::string& tag, const std::string& value = {}, const std::string& xref = {}) {
        // The value is written as given, so pointers keep their @ signs and callers convert record
        // text before passing it in.
        std::string head = std::to_string(level) + (xref.empty() ? "" : " @" + xref + "@") + " " + tag;
        std::string rest = value;
        bool first = true;
        // The first pass runs even for an empty value, so a tag without a value still gets its
        // line.
        while (first || !rest.empty()) {
            std::size_t take = rest.size();
            // With the 6-byte head "1 NOTE", a value of 248 bytes makes 255 and stays whole. One
            // of 249 makes 256 and is split, normally 200 bytes here and 49 in a "2 CONC" line.
            if (head.size() + 1 + rest.size() > kMaxLineBytes) {
                take = kChunkBytes;
                while (take > 1 && ((static_cast<unsigned char>(rest[take]) & 0xC0) == 0x80 || rest[take] == ' ' || rest[take - 1] == ' ')) --take;
                // No usable cut was found going backward, as in a long run of blanks. The full
                // chunk is taken instead of a one-byte piece, and the cut then moves forward to
                // the end of a character.
                if (take <= 1) take = kChunkBytes;
                while (take < rest.size() && (static_cast<unsigned char>(rest[take]) & 0xC0) == 0x80) ++take;
            }
            out += head;
            if (take > 0) out += " " + rest.substr(0, take);
            out += "\r\n";
            rest.erase(0, take);
            // The later pieces all stand one level below the original line, side by side, and
            // carry no xref.
            if (first) head = std::to_string(level + 1) + " CONC";
            first = false;
        }
    }
    std::string out;
};

class Exporter {
public:
    // emplace keeps the entry already there, so places of the same name map to the lowest record
    // number. event() depends on this when it decides whether a name is enough. The data set is
    // held by reference and must outlive the exporter.
    Exporter(const DataSet& data, const std::string& version) : d_(data), version_(version) {
        for (std::size_t i = 0; i < d_.locations.size(); ++i)
            first_place_.emplace(d_.locations[i].place_name(), static_cast<int>(i) + 1);
    }

    // To be called once per exporter, since the text and the result are moved out at the end.
    ExportResult run() {
        header();
        for (std::size_t i = 0; i < d_.persons.size(); ++i) person(d_.persons[i], static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < d_.marriages.size(); ++i) family(d_.marriages[i], static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < d_.messages.size(); ++i) message(d_.messages[i], static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < d_.locations.size(); ++i) place(d_.locations[i], static_cast<int>(i) + 1);
        w_.line(0, "TRLR");
        if (d_.alpha.size() < d_.persons.size()) r_.losses.add("persons without an alpha index entry (an import makes their keys)");
        if (d_.alpha.size() > d_.persons.size()) r_.losses.add("alpha index entries beyond the last person, not written");
        r_.gedcom = std::move(w_.out);
        r_.persons = static_cast<int>(d_.persons.size());
        r_.families = static_cast<int>(d_.marriages.size());
        r_.notes = static_cast<int>(d_.messages.size());
        r_.places = static_cast<int>(d_.locations.size());
        return std::move(r_);
    }

private:
    void header() {
        w_.line(0, "HEAD");
        w_.line(1, "SOUR", "VELMORA");
        w_.line(2, "VERS", version_);
        w_.line(2, "NAME", "Velmora");
        w_.line(1, "SUBM", "@U1@");
        w_.line(1, "GEDC");
        w_.line(2, "VERS", "5.5.1");
        w_.line(2, "FORM", "LINEAGE-LINKED");
        w_.line(1, "CHAR", "UTF-8");
        w_.line(0, "SUBM", {}, "U1");
        w_.line(1, "NAME", "Velmora");
    }

    // A link to record n of a file with count records: the standard pointer line, or the
    // number in an underscore tag when it points past the file, or a loss when it is damaged.
    void link(int level, const char* tag, const char* raw_tag, char prefix, RecordCode code, std::size_t count, const std::string& where) {
        // With 10 families, a FAMC code for record 7 gives "1 FAMC @F7@" and one for record 12
        // gives "1 _FAMC 12", because a pointer to F12 would lead nowhere.
        if (code.blank()) return;
        int n = 0;
        if (!canonical(code, n)) { r_.losses.add("damaged record codes, not written", where + " " + tag); return; }
        if (static_cast<std::size_t>(n) <= count) w_.line(level, tag, "@" + std::string(1, prefix) + std::to_string(n) + "@");
        else w_.line(level, raw_tag, std::to_string(n));
    }

    // Slots as pointer lines when they are filled from the first one with records of the
    // file; otherwise as a list of record numbers (0 for a blank slot).
    void slots(const std::vector<RecordCode>& codes, const char* tag, const char* list_tag, char prefix, std::size_t count,
               const std::string& where) {
        // Pointer lines carry no slot positions, so they suffice only when no filled slot follows
        // a blank one. Blank slots at the end do no harm. A damaged code or a number past the file
        // also forces the list.
        bool plain = true, ended = false;
        std::vector<int> numbers;
        for (const RecordCode c : codes) {
            int n = 0;
            if (c.blank()) { ended = true; numbers.push_back(0); continue; }
            if (!canonical(c, n)) { r_.losses.add("damaged record codes, not written", where + " " + tag); numbers.push_back(0); plain = false; continue; }
            numbers.push_back(n);
            if (ended || static_cast<std::size_t>(n) > count) plain = false;
        }
        if (plain) {
            for (const int n : numbers)
                if (n > 0) w_.line(1, tag, "@" + std::string(1, prefix) + std::to_string(n) + "@");
            return;
        }
        while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
        // Slots holding 5, blank and 9 give "5 0 9", the zero keeping 9 in the third slot. A
        // damaged code also becomes 0.
        std::string list;
        for (const int n : numbers) list += (list.empty() ? "" : " ") + std::to_string(n);
        w_.line(1, list_tag, list);
        for (const int n : numbers)  // the records that exist, for other programs
            if (n > 0 && static_cast<std::size_t>(n) <= count) w_.line(1, tag, "@" + std::string(1, prefix) + std::to_string(n) + "@");
    }

    void event(int level, const char* tag, const std::string& date, RecordCode place, const std::string& where, bool other) {
        if (is_blank(date) && place.blank()) return;
        w_.line(level, tag);
        if (other) w_.line(level + 1, "TYPE", "Other");
        if (!is_blank(date)) w_.line(level + 1, "DATE", text_to_gedcom(date));
        if (place.blank()) return;
        int n = 0;
        // The event tag and its date are already written by now, so a damaged place code costs
        // only the place.
        if (!canonical(place, n)) { r_.losses.add("damaged record codes, not written", where + " PLAC"); return; }
        const bool exists = static_cast<std::size_t>(n) <= d_.locations.size();
        // For a number past the file, forty blanks stand in for the name, so that a PLAC line
        // exists for the _LOC line to hang from.
        const std::string name = exists ? d_.locations[static_cast<std::size_t>(n) - 1].place_name() : std::string(40, ' ');
        // If records 3 and 8 share a name, a code for 3 needs no _LOC while one for 8 gets "_LOC
        // 8". The at() lookup below cannot fail: it is reached only for an existing record, whose
        // name the constructor entered.
        w_.line(level + 1, "PLAC", text_to_gedcom(name));
        // By name an import finds the first place record of that name; any other needs its number.
        if (!exists || is_blank(name) || first_place_.at(name) != n) w_.line(level + 2, "_LOC", std::to_string(n));
        if (!exists) return;
        if (const std::string check = d_.locations[static_cast<std::size_t>(n) - 1].check_value(); !is_blank(check))
            w_.line(level + 2, "NOTE", std::string(kCheckNotePrefix) + text_to_gedcom(check));
    }

    void person(const PersonRecord& p, int n) {
        const std::string id = "@I" + std::to_string(n) + "@";
        w_.line(0, "INDI", {}, "I" + std::to_string(n));
        const std::string name = rtrim(p.name());
        if (p.unused()) {
            w_.line(1, "_UNUSED");
            if (!name.empty()) w_.line(1, "_NAME", text_to_gedcom(name));
        } else {
            // The standard form is tried out by reading it back as an import would, and _NAME is
            // added only if the result differs from the record. The scratch counter keeps this
            // trial out of the reported losses.
            const std::string value = name_to_gedcom(name);
            w_.line(1, "NAME", value);
            CharacterLosses scratch;
            if (name_from_gedcom(reread(value), scratch) != name) w_.line(1, "_NAME", text_to_gedcom(name));
        }
        const char sex = p.sex();
        // Any letter but M or F becomes U for other programs, with the real character kept in
        // _SEX. A blank writes nothing.
        if (sex == 'M' || sex == 'F') w_.line(1, "SEX", std::string(1, sex));
        else if (sex != ' ') { w_.line(1, "SEX", "U"); w_.line(1, "_SEX", text_to_gedcom(std::string(1, sex))); }
        for (int e = kBirth; e <= kOther; ++e) event(1, kEventTags[e], p.date(e), p.place(e), id, e == kOther);
        if (!is_blank(p.occupation())) w_.line(1, "OCCU", text_to_gedcom(p.occupation()));
        if (!is_blank(p.ref_field())) w_.line(1, "REFN", text_to_gedcom(p.ref_field()));
        // The code number is normally the record's own number, right aligned, and is written only
        // when it departs from that.
        if (p.code_number() != right_aligned(n)) w_.line(1, "_CODE", text_to_gedcom(p.code_number()));
        link(1, "FAMC", "_FAMC", 'F', p.parents_marriage(), d_.marriages.size(), id);
        std::vector<RecordCode> marriages, messages;
        for (int s = 1; s <= 8; ++s) marriages.push_back(p.marriage(s));
        for (int s = 1; s <= 7; ++s) messages.push_back(p.message_line(s));
        slots(marriages, "FAMS", "_FAMS_SLOTS", 'F', d_.marriages.size(), id);
        slots(messages, "NOTE", "_NOTE_SLOTS", 'M', d_.messages.size(), id);
        if (const std::string raw = p.field({203, 27}); !is_blank(raw)) w_.line(1, "_RESV", text_to_gedcom(raw));
        // Alpha entries pair with persons by position. A key is written only where it differs from
        // the one built from the name.
        if (static_cast<std::size_t>(n) <= d_.alpha.size()) {
            const std::string key = d_.alpha[static_cast<std::size_t>(n) - 1].name_key();
            if (key != build_name_key(name)) w_.line(1, "_AKEY", text_to_gedcom(key));
        }
    }

    void family(const MarriageRecord& m, int n) {
        const std::string id = "@F" + std::to_string(n) + "@";
        w_.line(0, "FAM", {}, "F" + std::to_string(n));
        link(1, "HUSB", "_HUSB", 'I', m.husband(), d_.persons.size(), id);
        link(1, "WIFE", "_WIFE", 'I', m.wife(), d_.persons.size(), id);
        event(1, "MARR", m.marriage_date(), m.marriage_place(), id, false);
        event(1, "EVEN", m.second_date(), m.second_place(), id, true);
        std::vector<RecordCode> children;
        for (int s = 1; s <= 24; ++s) children.push_back(m.child(s));
        slots(children, "CHIL", "_CHIL_SLOTS", 'I', d_.persons.size(), id);
        // The three pieces are joined without separators into 12 characters, so their order and
        // lengths are the only way to take them apart again.
        const std::string raw = m.field({0, 5}) + m.field({43, 4}) + m.field({95, 3});
        if (!is_blank(raw)) w_.line(1, "_RESV", text_to_gedcom(raw));
    }

    void message(const MessageLineRecord& m, int n) {
        w_.line(0, "NOTE", text_to_gedcom(m.text()), "M" + std::to_string(n));
        w_.line(1, "_MESS");
        const std::string raw = m.field({0, 10}) + m.field({88, 3});
        if (!is_blank(raw)) w_.line(1, "_RESV", text_to_gedcom(raw));
    }

    void place(const LocationRecord& l, int n) {
        w_.line(0, "_PLAC", text_to_gedcom(l.place_name()), "L" + std::to_string(n));
        if (!is_blank(l.check_value())) w_.line(1, "_CHECK", text_to_gedcom(l.check_value()));
        const std::string raw = l.field({0, 10}) + l.field({55, 5});
        if (!is_blank(raw)) w_.line(1, "_RESV", text_to_gedcom(raw));
    }

    // A value as the reader gives it back: "@@" read as "@".
    static std::string reread(const std::string& value) {
        // "a@@b" becomes "a@b", while a single @ stays as it is.
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.push_back(value[i]);
            if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
        }
        return out;
    }

    const DataSet& d_;
    std::string version_;
    Writer w_;
    ExportResult r_;
    std::map<std::string, int> first_place_;
};

// Records are compared byte by byte. When one side is longer, its first extra record is the
// difference: 3 records against 2 equal ones reports record 3.
template <typename Record>
void compare(const std::vector<Record>& original, const std::vector<Record>& again, const char* file, std::vector<std::string>& out) {
    const std::size_t n = std::max(original.size(), again.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < original.size() && i < again.size() && original[i].bytes == again[i].bytes) continue;
        out.push_back(std::string(file) + " record " + std::to_string(i + 1));
        return;  // the first difference of each file is enough to look into
    }
}

}  // namespace

// The finished text is read and imported again in memory, and the outcome is compared with the
// source. Differences do not stop the export; they are returned beside the text for the caller to
// judge.
ExportResult export_gedcom(const DataSet& data, const std::string& version) {
    ExportResult result = Exporter(data, version).run();
    const GedcomFile again = read_gedcom(result.gedcom);
    const ImportResult back = import_gedcom(again);
    compare(data.persons, back.data.persons, PersonRecord::kFileName, result.differences);
    compare(data.marriages, back.data.marriages, MarriageRecord::kFileName, result.differences);
    compare(data.messages, back.data.messages, MessageLineRecord::kFileName, result.differences);
    compare(data.locations, back.data.locations, LocationRecord::kFileName, result.differences);
    // With unequal counts the index cannot match entry for entry, and run() has already listed
    // that as a loss.
    if (data.alpha.size() == data.persons.size()) compare(data.alpha, back.data.alpha, AlphaIndexEntry::kFileName, result.differences);
    return result;
}

}  // namespace velmora

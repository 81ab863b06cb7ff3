// The related person of the descendant list: asked for by number or name, then searched for
// among the descendants in the relative table, depth first, each level scanned before the
// walk goes down into it. Its line of descent there and its ancestors over the whole file
// are what relationships are named from.
#include "common/data/data_files.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_list.h"

namespace velmora {
namespace {

constexpr int kRow = 10, kFieldCol = 41;
constexpr int kDeepestSearched = 20;

int ask_related_person() {
    print_at(kRow, 1, "Compute how each person is related to: ");
    return ask_list_person(kRow, kFieldCol);
}

// Status texts share one row: each covers what the one before left there.
void show_status(const std::string& text) {
    locate(cursor_row(), 1);
    print_text(fit_width(text, 40));
    locate(cursor_row(), 1);
}

// Kept in view on the row below while the progress goes on.
void show_below_progress(DescendantListState& s, const std::string& text) {
    const int row = cursor_row();
    print_at(row + 1, 1, text);
    locate(row, 1);
    s.rows_below_progress = 1;
}

void show_progress(RecordCode code) {
    locate(cursor_row(), 1);
    print_text(code.text() + " ");
}

bool scan_level(LevelTable& table, int level, RecordCode wanted) {
    const auto l = static_cast<std::size_t>(level);
    table.cursor[l] = 0;
    // A level is filled from slot 1 on, so a person is never found behind its first blank.
    for (int slot = 1; slot <= LevelTable::kSlots; ++slot) {
        const RecordCode code = table.slots[l][static_cast<std::size_t>(slot)];
        if (code == wanted) {
            table.cursor[l] = slot;
            return true;
        }
        if (code.blank()) return false;
    }
    return false;
}

// The level at which the person was found, its line given by the cursors above; -1 when
// not found. Descendants of level-20 persons are not searched. Each person searched shows
// its code on the same cells; nothing is shown between two of them (no key is read), so
// only the last code before a message or the end is written.
int search_relative_table(DescendantListState& s, RecordCode wanted) {
    LevelTable& table = s.relative;
    int level = 0;
    if (scan_level(table, level, wanted)) return level;
    RecordCode shown = kNoRecord;  // searched but not yet written
    auto show_searched = [&] {
        if (!shown.blank()) show_progress(shown);
        shown = kNoRecord;
    };
    for (;;) {
        const RecordCode next = table.advance(level);
        if (next.blank()) {
            if (--level <= 0) {
                show_searched();
                return -1;
            }
            continue;
        }
        if (table.on_line_above(level, next)) continue;  // their own ancestor: damaged data
        // A search in damaged data can take ages; Esc (and a signal) ends it as in the list.
        // Nothing was printed yet, so there is no printout to mark as interrupted.
        if (esc_pressed()) throw ReturnToMenu{};
        shown = next;
        table.fill_children(level + 1, decode_record_code(next));
        if (++level > kDeepestSearched) {
            show_searched();
            show_below_progress(s, "problem xlevel too big");
            level = kDeepestSearched;
            continue;
        }
        if (scan_level(table, level, wanted)) {
            show_searched();
            return level;
        }
    }
}

// Father and mother of the parents' marriage, each "~~" when not recorded.
void take_parents(LineOfDescent& line, const PersonRecord& person) {
    line.parents_marriage = person.parents_marriage();
    line.father = line.mother = kRelatedUnrecordedParent;
    if (line.parents_marriage.blank() || decode_record_code(line.parents_marriage) <= 0) return;
    const MarriageRecord& marriage = read_marriage(decode_record_code(line.parents_marriage));
    if (!marriage.husband().blank()) line.father = marriage.husband();
    if (!marriage.wife().blank()) line.mother = marriage.wife();
}

}  // namespace

void choose_related_person(DescendantListState& s) {
    const int number = ask_related_person();
    const PersonRecord person = read_person(number);
    print_at(kRow, kFieldCol, person.name() + " #" + number_text(number));
    print_line();
    wait_seconds(1);
    print_line();
    print_line("Searching for relationship between them.");

    RelatedPerson& related = s.related;
    related.name = person.name();
    climb_recorded_ancestors(related.ancestors, s.parents, number);
    s.rows_below_progress = 0;
    const int level = search_relative_table(s, encode_record_code(number));
    if (level < 0) {
        show_status("did not find a relationship between them");
        locate(cursor_row() + 1 + s.rows_below_progress, 1);
        print_text("Push Enter");
        wait_for_enter();
        throw ReturnToMenu{};
    }
    show_status("found relationship");
    related.line = line_in_table(s.relative, level);
    related.line.sex = person.sex();
    take_parents(related.line, person);
}

}  // namespace velmora

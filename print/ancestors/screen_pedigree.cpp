// The screen pedigree: a fixed tree of line-drawing characters (rows 3 to 24 from column 2)
// with the chosen person, parents, grandparents and great-grandparents written into it.
#include "print/ancestors/screen_pedigree.h"

#include <array>

#include "common/data/data_files.h"
#include "common/data/name_keys.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/text/text_format.h"
#include "print/ancestors/ancestor_state.h"
#include "print/shell/person_choice.h"

namespace velmora {
namespace {

constexpr char kDownRight = '\xDA', kUpRight = '\xC0', kTeeLeft = '\xB4', kVertical = '\xB3', kTeeRight = '\xC3';
constexpr char kRun = '\xC4';  // a run of 25 horizontals from the column
constexpr int kRunLength = 25;

// A mark of the tree: a character at a screen column, or kRun for 25 horizontals from it.
struct TreeMark {
    int row, col;
    char glyph;
};

const TreeMark kTreeMarks[] = {
    {3, 54, kDownRight}, {3, 55, kRun},
    {4, 54, kVertical},
    {5, 28, kDownRight}, {5, 29, kRun}, {5, 54, kTeeLeft},
    {6, 28, kVertical}, {6, 54, kUpRight}, {6, 55, kRun},
    {7, 28, kVertical},
    {8, 2, kDownRight}, {8, 3, kRun}, {8, 28, kTeeLeft},
    {9, 2, kVertical}, {9, 28, kVertical}, {9, 54, kDownRight}, {9, 55, kRun},
    {10, 2, kVertical}, {10, 28, kVertical}, {10, 54, kVertical},
    {11, 2, kVertical}, {11, 28, kUpRight}, {11, 29, kRun}, {11, 54, kTeeLeft},
    {12, 2, kVertical}, {12, 54, kUpRight}, {12, 55, kRun},
    {13, 2, kVertical},
    {14, 2, kTeeRight}, {14, 3, kRun},
    {15, 2, kVertical}, {15, 54, kDownRight}, {15, 55, kRun},
    {16, 2, kVertical}, {16, 54, kVertical},
    {17, 2, kVertical}, {17, 28, kDownRight}, {17, 29, kRun}, {17, 54, kTeeLeft},
    {18, 2, kVertical}, {18, 28, kVertical}, {18, 54, kUpRight}, {18, 55, kRun},
    {19, 2, kVertical}, {19, 28, kVertical},
    {20, 2, kUpRight}, {20, 3, kRun}, {20, 28, kTeeLeft},
    {21, 28, kVertical}, {21, 54, kDownRight}, {21, 55, kRun},
    {22, 28, kVertical}, {22, 54, kVertical},
    {23, 28, kUpRight}, {23, 29, kRun}, {23, 54, kTeeLeft},
    {24, 54, kUpRight}, {24, 55, kRun},
};

std::array<std::string, 26> build_tree() {
    std::array<std::string, 26> rows;
    for (const TreeMark& m : kTreeMarks) {
        std::string& row = rows[static_cast<std::size_t>(m.row)];
        const auto at = static_cast<std::size_t>(m.col - 2);
        const std::size_t length = m.glyph == kRun ? kRunLength : 1;
        if (row.size() < at + length) row.resize(at + length, ' ');
        row.replace(at, length, length, m.glyph);
    }
    return rows;
}

// Where a generation's persons stand: chart lines first_line, + line_step, ..., at rows
// first_row, + row_step, ...; the columns of name, "#" number and dates; compact: the
// birth date alone and, when it leaves room, the death date on the same row.
struct PedigreeColumn {
    int first_line, line_step, count, first_row, row_step;
    int name_col, number_col, dates_col;
    bool compact;
};

const PedigreeColumn kPedigreeColumns[] = {
    {8, 8, 3, 7, 6, 3, 5, 3, false},     // father, chosen person, mother
    {4, 8, 4, 4, 6, 29, 31, 29, false},  // grandparents
    {2, 4, 8, 2, 3, 55, 57, 55, true},   // great-grandparents
};

void write_person(const PersonRecord& p, const PedigreeColumn& c, int row) {
    print_at(row, c.name_col, fit_name(p.name(), 25));
    print_at(row + 1, c.number_col, "#" + rtrim(p.code_number()));
    const std::string born = p.date(kBirth);
    if (!c.compact) {
        print_at(row + 2, c.dates_col, "Born: " + born);
        print_at(row + 3, c.dates_col, "Died: " + p.date(kDeath));
        return;
    }
    print_at(row + 2, c.dates_col, born);
    // A birth date of up to 12 characters leaves room for the death date beside it.
    if (rtrim(born).size() < 13) print_at(row + 2, 69, p.date(kDeath).substr(0, 11));
}

void draw_pedigree() {
    set_colour(options.FormF, options.FormB);
    clear_screen();
    print_at(25, 2, std::string(78, ' '));
    for (int row = 3; row <= 24; ++row) print_at(row, 2, pedigree_tree_row(row));
    set_colour(options.DataF, options.FormB);
    for (const PedigreeColumn& c : kPedigreeColumns) {
        for (int k = 0; k < c.count; ++k) {
            const int record = ancestor_slots[static_cast<std::size_t>(c.first_line + k * c.line_step)];
            // Unknown positions, and numbers outside the person file, stay empty.
            if (!known_person(record)) continue;
            write_person(read_person(record), c, c.first_row + k * c.row_step);
        }
    }
}

// The name search shows its candidates on rows 21 and 23: the tree is cleared first.
void clear_for_name_search() {
    for (int row = 3; row <= 25; ++row) print_at(row, 2, std::string(78, ' '));
    print_at(2, 55, std::string(25, ' '));
}

}  // namespace

const std::string& pedigree_tree_row(int row) {
    static const std::array<std::string, 26> tree = build_tree();
    return tree[static_cast<std::size_t>(row)];
}

void display_ancestors() {
    PersonAnswerRules rules;
    rules.value_chars = 4;
    rules.invalid_number_message = false;
    rules.before_name_search = clear_for_name_search;
    clear_screen();
    for (;;) {
        print_at(2, 1, " Display Ancestors of " + std::string(30, ' '));
        const PersonChoice choice = choose_person(ask_text_field(2, 23, std::string(30, ' ')), rules);
        switch (choice.kind) {
            case PersonAnswer::Empty: return;
            case PersonAnswer::NoneChosen: continue;
            case PersonAnswer::OutOfRange: beep(); return;
            case PersonAnswer::Chosen: break;
        }
        collect_ancestors(choice.number);
        draw_pedigree();
    }
}

}  // namespace velmora

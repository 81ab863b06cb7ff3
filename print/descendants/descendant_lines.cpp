// What the descendant list writes: page headings and breaks with the generation bar, and for
// each listed person the indented name line with code number, extra field and dates, the
// marriages with spouses (wrapped at the line length, later marriages on continuation
// lines), the relationship line and the message lines. On the screen no line reaches
// column 80: a piece that does not fit goes on a continuation line, and the rows a page
// uses are counted so that its heading stays in view.
#include <algorithm>
#include <string>

#include "common/data/data_files.h"
#include "common/options/field_editor.h"
#include "common/options/options.h"
#include "common/platform/backend.h"
#include "common/platform/console.h"
#include "common/platform/control.h"
#include "common/platform/dos_files.h"
#include "common/text/text_format.h"
#include "print/descendants/descendant_list.h"
#include "print/descendants/descendant_report.h"
#include "print/shell/report_output.h"
#include "print/shell/report_questions.h"

namespace velmora {
namespace {

constexpr const char* kGenerationBar = "1  2  3  4  5  6  7  8  9  10 11 12 13 14";
constexpr int kBrightWhite = 15;
constexpr int kMaxMarriages = 8, kMaxMessageLines = 7;
constexpr int kDisplayWrapColumn = 50, kDisplayWrapIndent = 30;
// A character in column 80 takes the cursor to the next row, where the line end would start
// one more: screen lines hold 79 characters.
constexpr int kScreenLineLength = 79, kScreenColumns = 80;
// The rows of a screen page below its heading and the blank row after it, down to row 23:
// row 24 holds "ENTER=more S=Stop ".
constexpr int kScreenListRows = 21;

// One listed person while it is written: the marriage column (where the first marriage
// text began, 0 until then) and the running column of the current line, which on the screen
// may hold only the blanks in front of a continuation so far.
struct ListedLine {
    DescendantListState& s;
    const PersonRecord& person;
    int level = 0;
    int marriage_column = 0;
    int column = 0;
    bool text_on_line = false;
};

// The pending text is emptied before it is written: a channel that fails ends the run with
// nothing left over.
void flush_pending(DescendantListState& s) {
    if (s.pending.empty()) return;
    s.sending.swap(s.pending);
    s.pending.clear();
    out(s.sending);
}

// Only the screen's continuations look back at whether the line holds more than blanks.
void write(ListedLine& line, std::string_view text) {
    line.s.pending += text;
    line.column += static_cast<int>(text.size());
    if (line.s.display_mode && !line.text_on_line && text.find_first_not_of(' ') != std::string_view::npos)
        line.text_on_line = true;
}

// The groups of indentation, as many as a level takes, each written in one piece.
constexpr std::string_view kDottedGroups = ".  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  .  ";
constexpr std::string_view kBlankGroups = "                                                                  ";
static_assert(kDottedGroups.size() == 3 * LevelTable::kLevels && kBlankGroups.size() == kDottedGroups.size());

// times groups of three characters: dotted or blank.
void write_groups(ListedLine& line, std::string_view groups, int times) {
    const auto wanted = static_cast<std::size_t>(std::max(0, times)) * 3;
    for (std::size_t left = wanted; left > 0;) {
        const std::size_t piece = std::min(left, groups.size());
        write(line, groups.substr(0, piece));
        left -= piece;
    }
}

void write_blanks(ListedLine& line, int count) {
    if (count <= 0) return;
    line.s.pending.append(static_cast<std::size_t>(count), ' ');
    line.column += count;
}

// The rows a line of that many characters takes on the screen, its line end included.
int screen_rows(int characters) { return characters / kScreenColumns + 1; }

// The rows a screen page has for the list: one fewer under the two-row heading of a list
// with relationships.
int screen_list_rows(const DescendantListState& s) { return kScreenListRows - (s.options.compute_relationships ? 1 : 0); }

// On the screen a person whose lines would scroll the heading away goes on on the next page.
void count_line(DescendantListState& s, int characters) {
    if (!s.display_mode) {
        ++output.line_count;
        return;
    }
    output.line_count += screen_rows(characters);
    if (output.line_count >= screen_list_rows(s)) page_break(s);
}

void end_line(ListedLine& line) {
    line.s.pending += output.line_end;
    const int characters = line.column;
    line.column = 0;
    line.text_on_line = false;
    count_line(line.s, characters);
}

// On the screen, makes room for a piece of that width: when it would pass the line's end,
// a continuation line starts (blanks alone written so far are taken back instead), under the
// first marriage text as in print, or under the name before the marriages, or at column 31
// where that leaves no room.
void fit(ListedLine& line, int width) {
    if (!line.s.display_mode || line.column + width <= kScreenLineLength) return;
    std::string& pending = line.s.pending;
    const auto blanks_so_far = static_cast<std::size_t>(line.column);
    if (!line.text_on_line && pending.size() >= blanks_so_far &&
        pending.find_first_not_of(' ', pending.size() - blanks_so_far) == std::string::npos) {
        pending.resize(pending.size() - blanks_so_far);
        line.column = 0;
    } else {
        end_line(line);
    }
    int indent = line.marriage_column > 0 ? line.marriage_column + 3 : 2 * line.level + 2;
    if (indent + width > kScreenLineLength) indent = kDisplayWrapIndent;
    write_blanks(line, indent);
}

std::string_view trimmed_date(const PersonRecord& person, int event) { return rtrim_view(person.date_view(event)); }

// A name without its trailing blanks, but at least one character.
std::string_view shown_name(const PersonRecord& person) {
    const std::string_view name = rtrim_view(person.name_view());
    return name.empty() ? person.name_view().substr(0, 1) : name;
}

void write_indentation(ListedLine& line) {
    if (line.s.display_mode) write_blanks(line, 2 * line.level);
    else write_groups(line, kDottedGroups, line.level);
}

void write_name(ListedLine& line, std::string_view name) {
    DescendantListState& s = line.s;
    if (s.display_mode) {
        // Deep in the list the indentation and the name alone may pass the line's end:
        // the name is cut there.
        const auto room = static_cast<std::size_t>(std::max(0, kScreenLineLength - line.column));
        const std::string_view shown = name.substr(0, std::min(name.size(), room));
        flush_pending(s);
        set_colour(kBrightWhite, options.FormB);
        write(line, shown);
        if (line.column < kScreenLineLength) write(line, " ");
        flush_pending(s);
        set_colour(options.DataF, options.FormB);
        return;
    }
    if (options.Bo_cm == 1) {
        flush_pending(s);
        send_bold_on_codes();
        write(line, name);
        flush_pending(s);
        send_bold_off_codes();
    } else if (options.Bcksp != 0) {
        s.pending += name;  // struck twice, counted once
        s.pending.append(name.size(), '\b');
        write(line, name);
    } else {
        write(line, name);
    }
    write(line, " ");
}

// The code number and the extra field after a name, when asked for.
void write_number_and_extra_field(ListedLine& line, const PersonRecord& person) {
    const DescendantListOptions& o = line.s.options;
    if (o.print_code_numbers_list) {
        const std::string_view number = rtrim_view(person.code_number_view());
        fit(line, static_cast<int>(number.size()) + 2);
        write(line, "#");
        write(line, number);
        write(line, " ");
    }
    if (!o.print_extra_field) return;
    const std::string_view extra = rtrim_view(person.ref_field_view());
    if (!extra.empty()) {
        fit(line, static_cast<int>(extra.size()) + 3);
        write(line, "[");
        write(line, extra);
        write(line, "] ");
    }
}

// "(birth) - " or "(      ) - " when only the death date is known.
int birth_width(std::string_view birth) { return birth.empty() ? 11 : static_cast<int>(birth.size()) + 5; }

void write_birth(ListedLine& line, std::string_view birth) {
    if (birth.empty()) {
        write(line, "(      ) - ");
        return;
    }
    write(line, "(");
    write(line, birth);
    write(line, ") - ");
}

void write_person_line(ListedLine& line) {
    write_indentation(line);
    write(line, "* ");
    write_name(line, shown_name(line.person));
    write_number_and_extra_field(line, line.person);
    const std::string_view birth = trimmed_date(line.person, kBirth), death = trimmed_date(line.person, kDeath);
    if (!birth.empty() || !death.empty()) {
        fit(line, birth_width(birth));
        write_birth(line, birth);
        if (death.empty()) {
            // On the screen only as many as fit before the line's end.
            write_blanks(line, line.s.display_mode ? std::min(5, kScreenLineLength - line.column) : 5);
        } else {
            fit(line, static_cast<int>(death.size()) + 3);
            write(line, "(");
            write(line, death);
            write(line, ") ");
        }
    }
    line.marriage_column = line.column;
}

// A new line starting under the first marriage text.
void wrap(ListedLine& line) {
    end_line(line);
    write_blanks(line, line.marriage_column + 3);
}

void write_spouse(ListedLine& line, const PersonRecord& spouse) {
    const bool display_mode = line.s.display_mode;
    const int max_line_length = line.s.options.max_line_length;
    const std::string_view name = shown_name(spouse);
    const int length = static_cast<int>(name.size());
    if (display_mode && line.marriage_column + length > kDisplayWrapColumn) {
        end_line(line);
        write_blanks(line, kDisplayWrapIndent);
    } else if (display_mode) {
        fit(line, length + 1);
    } else if (line.column + length + 1 > max_line_length) {
        wrap(line);
    }
    write(line, name);
    write(line, " ");
    write_number_and_extra_field(line, spouse);
    const std::string_view birth = trimmed_date(spouse, kBirth), death = trimmed_date(spouse, kDeath);
    if (birth.empty() && death.empty()) return;
    // The screen measures the dates as written; print keeps its own estimate of them.
    if (display_mode) fit(line, birth_width(birth) + (death.empty() ? 0 : static_cast<int>(death.size()) + 2));
    else if (line.column + static_cast<int>(birth.size() + death.size()) + 5 > max_line_length) wrap(line);
    write_birth(line, birth);
    if (death.empty()) return;
    write(line, "(");
    write(line, death);
    write(line, ")");
}

void write_marriage(ListedLine& line, int slot) {
    // The marriage stays in its buffer while the spouse is read from the person file.
    const MarriageRecord& marriage = read_marriage(decode_record_code(line.person.marriage(slot)));
    const std::string_view date = rtrim_view(marriage.marriage_date_view());
    fit(line, date.empty() ? 3 : static_cast<int>(date.size()) + 6);
    if (date.empty()) {
        write(line, "m. ");
    } else {
        write(line, "m. (");
        write(line, date);
        write(line, ") ");
    }
    const RecordCode spouse = line.person.sex() != 'M' ? marriage.husband() : marriage.wife();
    // A marriage without the other partner has no spouse to write.
    if (!spouse.blank()) write_spouse(line, read_person(decode_record_code(spouse)));
}

// The start of the line of a later marriage, up to the marriage column: dotted groups in
// print, except in front of even-numbered marriages when relationships or blank lines
// leave room between persons.
void write_continuation(ListedLine& line, int marriage_number) {
    if (line.s.display_mode) {
        write_blanks(line, line.marriage_column);
        return;
    }
    const DescendantListOptions& o = line.s.options;
    const bool open_groups = marriage_number % 2 == 0 && (o.compute_relationships || o.blank_line_after_person);
    write_groups(line, open_groups ? kBlankGroups : kDottedGroups, line.level + 1);
    write_blanks(line, line.marriage_column - line.column);
}

int marriage_total(const PersonRecord& person) {
    int n = 0;
    while (n < kMaxMarriages && !person.marriage(n + 1).blank()) ++n;
    return n;
}

// The listed person's line of descent as the relationship naming reads it.
const LineOfDescent& listed_line_of_descent(DescendantListState& s, const PersonRecord& person, int level) {
    LineOfDescent& line = s.listed_line;
    fill_line_in_table(s.listing, level, line);
    line.sex = person.sex();
    line.parents_marriage = person.parents_marriage();
    line.father = line.mother = kListedUnrecordedParent;
    const RecordCode parents = person.parents_marriage();
    if (parents.blank() || decode_record_code(parents) <= 0) return line;
    const MarriageRecord& marriage = read_marriage(decode_record_code(parents));
    if (!marriage.husband().blank()) line.father = marriage.husband();
    if (!marriage.wife().blank()) line.mother = marriage.wife();
    return line;
}

// The closest common ancestor from what the listed person's parents gave, worked out once a
// person; where that cannot be done, the listed person's climb, ended as soon as no farther
// ancestor can be the closest.
std::optional<CommonAncestor> closest_to_related(DescendantListState& s, const LineOfDescent& listed) {
    const int person = decode_record_code(listed.code()), gap = s.related.line.level - listed.level;
    auto parents_of = [&](int n) { return s.parents.of(n); };
    if (NearestSharedAncestors::Nearest nearest; s.nearest.find(person, data.person_count, s.related.ancestors, parents_of, nearest))
        return closest_common_ancestor(nearest, gap);
    CommonAncestorChoice closest{s.related.ancestors, gap, std::nullopt};
    climb_recorded_ancestors_while(s.listed_ancestors, s.parents, person, data.person_count,
                                   [&](const Ancestor& ancestor) { return closest.take(ancestor); });
    return closest.best;
}

std::string_view relationship_of(DescendantListState& s, const LineOfDescent& listed, std::string& built) {
    const std::string_view text = relationship_words(listed, s.related.line, closest_to_related(s, listed), built);
    if (!text.empty()) return text;
    // Only persons without a common ancestor whose lines do not begin with the same
    // starting person either get here.
    flush_pending(s);
    print_line();
    print_text("ERROR IN LINE 35460");
    beep();
    wait_seconds(3);
    throw ReturnToMenu{};
}

// The relationship text under the name. Before a second marriage it is followed by what
// takes the printer back to the start of the same line; the screen shows it on a row of its
// own, so there it ends the line.
void write_relationship(ListedLine& line, std::string_view text, bool more_follows) {
    const bool display_mode = line.s.display_mode;
    if (display_mode) {
        // Under the name, or as far to the left as it needs to end before column 80.
        const int under_name = 2 * line.level + 2, length = static_cast<int>(text.size());
        write_blanks(line, std::max(0, std::min(under_name, kScreenLineLength - length)));
    } else {
        write_blanks(line, 3 * line.level + 2);
    }
    write(line, text);
    if (!more_follows || display_mode) {
        end_line(line);
    } else if (options.CRw_o == 1) {
        line.s.pending += '\r';
        line.column = 0;
    } else if (options.Bcksp != 0) {
        line.s.pending.append(50, '\b');
        line.column = 0;
    } else {
        end_line(line);
    }
}

void write_message_line(DescendantListState& s, std::string_view text) {
    s.pending += s.message_indent;
    s.pending += text;
    s.pending += output.line_end;
    count_line(s, static_cast<int>(s.message_indent.size() + text.size()));
}

void write_text_file(DescendantListState& s, const std::string& text) {
    const std::string name = text_file_name(text);
    const auto lines = name.empty() ? std::nullopt : read_text_lines(name);
    if (!lines) {
        flush_pending(s);
        text_file_missing(name);
        return;
    }
    for (const std::string& file_line : *lines) {
        if (output.line_count >= output.page_length) page_break(s);
        write_message_line(s, file_line);
    }
}

// Writes one message line; false when the mode skips it.
bool write_message(DescendantListState& s, std::string_view text) {
    const bool starred = text[0] == '*';
    if (s.options.message_line_mode == MessageLineMode::StarredOnly) {
        if (!starred) return false;
    } else if (text.substr(0, 2) == "$$") {
        write_text_file(s, std::string(text));
        return true;
    }
    write_message_line(s, starred ? text.substr(1) : text);
    return true;
}

void write_messages(DescendantListState& s, const PersonRecord& person) {
    if (s.options.message_line_mode == MessageLineMode::None) return;
    for (int slot = 1; slot <= kMaxMessageLines; ++slot) {
        const RecordCode code = person.message_line(slot);
        if (code.blank()) continue;
        const MessageLineRecord& message = read_message(decode_record_code(code));
        const std::string_view text = message.text_view();
        if (is_blank(text)) continue;
        if (write_message(s, text) && output.line_count > output.page_length) page_break(s);
    }
}

}  // namespace

void start_page(DescendantListState& s) {
    flush_pending(s);
    const bool display_mode = s.display_mode;
    if (!display_mode && output.output_device != device::kDiskWithoutCodes) send_compress_codes();
    const bool related = s.options.compute_relationships;
    std::string heading = "DESCENDANTS OF: " + s.starting_name + "   ";
    // On the screen the related person's part of the heading has a row of its own.
    if (related) heading += (display_mode ? output.line_end : "") + "AS RELATED TO:  " + s.related.name;
    if (!display_mode && s.options.date_on_each_page) heading += backend().dos_date();
    else if (related) heading += std::string(11, ' ');
    heading += "   PAGE " + number_text(s.page_number) + "\r\n" + output.line_end;
    if (!display_mode) {
        heading += output.line_end;
        if (options.ShoGN == 1)
            heading += kGenerationBar + std::string("\r\n") + output.line_end + output.line_end + "\r\n";
    }
    out(heading);
    ++s.page_number;
    output.line_count = 0;
}

std::string ask_more_or_stop() {
    print_at(24, 59, "ENTER=more S=Stop ");
    return ask_field(24, 77, " ");
}

void page_break(DescendantListState& s) {
    flush_pending(s);
    if (s.display_mode) {
        const std::string answer = s.page_number > 1 ? ask_more_or_stop() : std::string();
        set_colour(options.DataF, options.FormB);
        clear_screen();
        if (answer_is(answer, 'S')) throw ReturnToMenu{};
        start_page(s);
        return;
    }
    if (options.ShoGN == 1) out(output.line_end + kGenerationBar);
    out("\r\f");
    pause_for_next_page();
    start_page(s);
}

void list_person(DescendantListState& s, const PersonRecord& person, int level) {
    if (output.line_count >= output.page_length) page_break(s);
    const bool related = s.options.compute_relationships;
    std::string built_words;  // the words when they are not the table's
    const std::string_view relationship =
        related ? relationship_of(s, listed_line_of_descent(s, person, level), built_words) : std::string_view();
    ListedLine line{s, person, level};
    write_person_line(line);
    const int marriages = marriage_total(person);
    for (int slot = 1; slot <= marriages; ++slot) {
        if (slot > 1) {
            end_line(line);
            if (slot == 2 && related) write_relationship(line, relationship, true);
            write_continuation(line, slot);
        }
        write_marriage(line, slot);
    }
    end_line(line);
    if (related && marriages <= 1) write_relationship(line, relationship, false);
    write_messages(s, person);
    if (s.options.blank_line_after_person) end_line(line);
    flush_pending(s);
}

void write_too_many_levels() { out_line(std::string(30, ' ') + "TOO MANY LEVELS TO PRINT THEIR CHILDREN "); }

}  // namespace velmora

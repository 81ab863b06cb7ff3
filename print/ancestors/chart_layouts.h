// The printed ancestor chart layouts: the 132-column chart, the two-sheet 70-column chart,
// their buffered forms for printers that can neither backspace nor return the carriage, the
// full-name chart and the extension sheets of generations 6 and 7. Each ends with a form feed.
#pragma once

namespace velmora {

void print_wide_chart();
void print_narrow_chart();
void print_wide_chart_buffered();
void print_narrow_chart_buffered();
void print_full_name_chart();
void print_generation_6_sheet();
void print_generation_6_7_sheets();

}  // namespace velmora

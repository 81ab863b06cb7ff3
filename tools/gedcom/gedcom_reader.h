// The GEDCOM reader: bytes in any of the usual encodings and line ends become a tree of
// lines (level, cross-reference id, tag, value), CONC and CONT folded into the value they
// continue and "@@" read as "@". Problems are collected with their line numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/gedcom/gedcom_text.h"

namespace velmora {

struct GedcomNode {
    int level = 0;
    int line = 0;              // line number in the file, from 1
    std::string xref;          // "@I1@" without the at signs, or empty
    std::string tag;           // as written ("NAME", "_CHECK")
    std::u32string value;      // CONT lines joined with '\n', CONC lines appended
    bool pointer = false;      // the value is a reference "@X@" (held without the at signs)
    std::vector<GedcomNode> children;

    // The first child with the tag, or null.
    const GedcomNode* child(std::string_view child_tag) const;
};

struct GedcomFile {
    std::vector<GedcomNode> records;  // the level-0 lines
    DecodedText encoding_info;        // how the bytes were read (text cleared after reading)
    std::vector<std::string> errors;  // the file cannot be taken as it is
    std::vector<std::string> warnings;
};

GedcomFile read_gedcom(std::string_view bytes);

}  // namespace velmora

// The GEDCOM reader: bytes in any of the usual encodings and line ends become a tree of
// lines (level, cross-reference id, tag, value), CONC and CONT folded into the value they
// continue and "@@" read as "@". Problems are collected with their line numbers.
//
// The tree is small beside the file: the text is decoded once into one UTF-8 buffer, and each
// line is a node of a few words holding views into it. The nodes lie in file order, each with
// the size of its subtree, so a node's children follow it and siblings are found by skipping.
#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gedcom/gedcom_text.h"

namespace velmora {

class GedcomNode;

// The children of a node, or the records of a file: siblings in file order.
class GedcomNodes {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GedcomNode;
        using difference_type = std::ptrdiff_t;
        using pointer = const GedcomNode*;
        using reference = const GedcomNode&;
        iterator() = default;
        explicit iterator(const GedcomNode* at) : at_(at) {}
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        iterator& operator++();
        iterator operator++(int) { iterator before = *this; ++*this; return before; }
        bool operator==(const iterator&) const = default;

    private:
        const GedcomNode* at_ = nullptr;
    };

    GedcomNodes() = default;
    GedcomNodes(const GedcomNode* first, const GedcomNode* end) : first_(first), end_(end) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(end_); }
    bool empty() const { return first_ == end_; }
    const GedcomNode& front() const { return *first_; }
    // These two walk the siblings.
    std::size_t size() const;
    const GedcomNode& operator[](std::size_t i) const;

private:
    const GedcomNode* first_ = nullptr;
    const GedcomNode* end_ = nullptr;
};

class GedcomNode {
public:
    std::string_view xref() const;  // "@I1@" without the at signs, or empty
    std::string_view tag() const { return {tag_, tag_size_ < kLongTag ? tag_size_ : long_tag_size()}; }  // as written ("NAME", "_CHECK")
    // UTF-8; CONT lines joined with '\n', CONC lines appended.
    std::string_view value() const { return value_size_ == 0 ? std::string_view() : std::string_view(tag_ + tag().size() + 1, value_size_); }
    GedcomNodes children() const { return {this + 1, this + subtree_}; }
    // The first child with the tag, or null.
    const GedcomNode* child(std::string_view child_tag) const;

private:
    friend class GedcomNodes::iterator;
    friend class GedcomTreeBuilder;
    // Sizes from these on are not held but found in the text: a tag ends at the first
    // character no tag has, and an id is marked by an "@" in front of it.
    static constexpr std::uint16_t kLongTag = 0xFFFF;
    static constexpr std::uint8_t kLongXref = 0xFF;
    std::size_t long_tag_size() const;

    // "@", the cross-reference id, the tag, a blank and the value lie in this order in the
    // text (the "@" and the id only when there is an id).
    const char* tag_ = nullptr;
    std::uint32_t value_size_ = 0;
    std::uint32_t subtree_ = 1;  // this node and all below it

public:
    int line = 0;  // line number in the file, from 1

private:
    std::uint16_t tag_size_ = 0;
    std::uint8_t xref_size_ = 0;

public:
    std::uint8_t level : 7 = 0;
    bool pointer : 1 = false;  // the value is a reference "@X@" (held without the at signs)
};

struct GedcomFile {
    GedcomFile() = default;
    GedcomFile(GedcomFile&&) = default;
    GedcomFile& operator=(GedcomFile&&) = default;
    GedcomFile(const GedcomFile&) = delete;  // the nodes point into this file's own text
    GedcomFile& operator=(const GedcomFile&) = delete;

    GedcomNodes records() const { return {nodes.data(), nodes.data() + nodes.size()}; }  // the level-0 lines

    std::vector<GedcomNode> nodes;    // every line in file order
    DecodedText encoding_info;        // how the bytes were read (text cleared after reading)
    std::vector<std::string> errors;  // the file cannot be taken as it is
    std::vector<std::string> warnings;
    std::unique_ptr<std::string> text;                  // the decoded text the nodes view
    std::vector<std::unique_ptr<std::string>> folded;   // values a CONC or CONT made apart from the text
};

GedcomFile read_gedcom(std::string_view bytes);
// The same, taking the bytes, which become the text when they are UTF-8 already.
GedcomFile read_gedcom(std::string&& bytes);

}  // namespace velmora

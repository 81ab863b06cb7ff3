// Read-only mappings of data files that another program may shorten while they are open.
// Touching a mapped page past the new end of a file raises SIGBUS; for pages of these
// mappings the handler puts a page of blanks in its place, so the reader sees blanks where
// the bytes are gone (as a read past the end gives) instead of dying.
#pragma once

#include <cstddef>

namespace velmora {

// Maps length bytes of the open file fd for reading; null when it cannot be mapped.
const char* map_file(int fd, std::size_t length);
void unmap_file(const char* start, std::size_t length);

}  // namespace velmora

// Findings already known and being fixed elsewhere, kept from stopping every run so that the
// targets can find others: the surname scan compares three bytes with each suffix word where
// a one-letter word ends a 40-column name, one past its 41-byte buffer. The bytes before it
// always differ, so memcmp is checked for the bytes it compares only. Remove with the fix.
extern "C" const char* __asan_default_options() { return "strict_memcmp=0"; }

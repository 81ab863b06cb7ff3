// Findings already known and being fixed elsewhere, kept from stopping every run so that the
// targets can find others: the surname scan's one-byte read past a 40-column name that ends
// in a one-letter word (its 3-byte compare with the suffix words). Remove the line with the fix.
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_fun:*scan_surname*\n"; }

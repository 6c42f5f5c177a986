// Quotes that never close are fine where no C is read: a skipped group and
// a macro that is never expanded.
#if 0
It's a note, with an "open string and an unfinished /* comment
#endif
#ifdef __cplusplus
static const long big = 1'000'000;
#elif 'a' == 97
static const long big = 1000000;
#endif
#define UNUSED it's never expanded
#define ALSO_UNUSED(x) x "open
int main(void) { return big == 1000000 ? 0 : 1; }

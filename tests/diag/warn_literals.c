// Literals gcc warns of by default; a skipped branch and an unused macro
// warn of nothing, and values that fit stay silent.
#if 0
char *skipped = "\x777";
#endif
#define UNUSED "\x777"
unsigned long long too_large = 18446744073709551616;
long long unsigned_only = 9223372036854775808;
unsigned long fits = 0xffffffffffffffff + 18446744073709551615u + 9223372036854775807;
char *hex = "\x123";
char *octal = "ab\400cd";
char *fine = "\xff\377\0";
int octal_char = '\400';
short *utf16 = u"\x12345";
int *utf32 = U"\x123456789";
int *wide = L"\xffffffff";
int too_long = 'abcde';
int prefixed = u'ab';
int multi = 'ab' + 'abcd';
int single = '\n' + 'ж' + '\377' + u'\xffff';

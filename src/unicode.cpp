// unicode.cpp: strict UTF-8 decoding and encoding, the classes of code points
// that may start or continue an identifier, and the display width of text,
// which places the caret of a diagnostic under the right character.
#include "vexa.h"

// Converts between UTF-8 bytes and code points, and sorts code points into identifier characters
// and column widths. A single strict decoder checks every sequence and hands back a fault code.
// decode_utf8 turns that code into a fatal diagnostic, while utf8_length and display_width_lenient
// absorb it and carry on. Both width functions walk the text by letting the decoder move their
// pointer, adding up the columns of each character. The functions share no mutable state, only a
// constant table of ranges.
enum Utf8Fault { UTF8_OK, UTF8_MALFORMED, UTF8_OVERLONG, UTF8_SURROGATE, UTF8_TOO_LARGE };

// Decodes one sequence without reporting; on success *new_pos is moved past
// it. Continuation bytes are checked one at a time, so a sequence cut short
// by a newline or the terminating NUL never reads beyond that byte.
static Utf8Fault try_decode(char **new_pos, char *p, uint32_t *out) {
  // Plain char may be signed; without the cast a byte such as 0xD0 would be negative and pass the
  // ASCII test below.
  unsigned char lead = (unsigned char)*p;
  if (lead < 0x80) {
    *out = lead;
    *new_pos = p + 1;
    return UTF8_OK;
  }
  int len;
  uint32_t c, least;
  // Each mask includes the zero bit that ends the length prefix, so the three tests cannot
  // overlap. A stray continuation byte (0x80 to 0xBF) or 0xF8 and above matches none of them.
  // least is the smallest code point that needs this many bytes.
  if ((lead & 0xF8) == 0xF0) {
    len = 4, c = lead & 0x07, least = 0x10000;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xE0) == 0xC0) {
    len = 2, c = lead & 0x1F, least = 0x80;
  } else {
    return UTF8_MALFORMED;
  }
  for (int i = 1; i < len; i++) {
    unsigned char b = (unsigned char)p[i];
    if ((b & 0xC0) != 0x80) return UTF8_MALFORMED;
    // Each continuation byte adds six bits: for D0 96, c goes from 0x10 to (0x10 << 6) | 0x16 =
    // 0x416.
    c = (c << 6) | (b & 0x3F);
  }
  // C0 80 decodes to 0, below the 0x80 that two bytes require; accepting it would give one
  // character several spellings.
  if (c < least) return UTF8_OVERLONG;
  if (c >= 0xD800 && c <= 0xDFFF) return UTF8_SURROGATE;
  // Four bytes carry 21 bits, so values past the last code point can be written: F4 90 80 80 gives
  // 0x110000.
  if (c > 0x10FFFF) return UTF8_TOO_LARGE;
  *out = c;
  *new_pos = p + len;
  return UTF8_OK;
}

uint32_t decode_utf8(char **new_pos, char *p) {
  uint32_t c = 0;
  switch (try_decode(new_pos, p, &c)) {
  case UTF8_OK:
    return c;
  // error_at does not return, so none of the cases below falls into the next.
  case UTF8_MALFORMED:
    error_at(p, "некорректная UTF-8 последовательность");
  case UTF8_OVERLONG:
    error_at(p, "избыточная UTF-8 последовательность");
  case UTF8_SURROGATE:
    error_at(p, "суррогатные пары недопустимы в UTF-8");
  case UTF8_TOO_LARGE:
    error_at(p, "кодпоинт превышает U+10FFFF");
  }
  error_at(p, "некорректная UTF-8 последовательность");
}

// A NUL byte is itself a valid sequence of length 1, so callers must find the end of the text
// separately. next is set only on success, hence the test before the subtraction.
int utf8_length(char *p) {
  char *next;
  uint32_t c;
  return try_decode(&next, p, &c) == UTF8_OK ? (int)(next - p) : 0;
}

// Writes at most four bytes and no terminating NUL, and returns how many were written. For a
// surrogate or a value past 0x10FFFF it returns 0 and leaves buf untouched.
int encode_utf8(char *buf, uint32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  if (c <= 0x7F) {
    buf[0] = (char)c;
    return 1;
  }
  if (c <= 0x7FF) {
    // The inverse of the decoder's shifts: 0x416 gives 0xC0 | 0x10 = D0, then 0x80 | 0x16 = 96.
    buf[0] = (char)(0xC0 | (c >> 6));
    buf[1] = (char)(0x80 | (c & 0x3F));
    return 2;
  }
  if (c <= 0xFFFF) {
    // For example, 0x20AC becomes E2 82 AC.
    buf[0] = (char)(0xE0 | (c >> 12));
    buf[1] = (char)(0x80 | ((c >> 6) & 0x3F));
    buf[2] = (char)(0x80 | (c & 0x3F));
    return 3;
  }
  buf[0] = (char)(0xF0 | (c >> 18));
  buf[1] = (char)(0x80 | ((c >> 12) & 0x3F));
  buf[2] = (char)(0x80 | ((c >> 6) & 0x3F));
  buf[3] = (char)(0x80 | (c & 0x3F));
  return 4;
}

static bool in(uint32_t c, uint32_t lo, uint32_t hi) {
  return lo <= c && c <= hi;
}

// The characters C11 allows in identifiers (Annex D.1).
bool is_ident1(uint32_t c) {
  if (c < 0x80) return c == '_' || c == '$' || in(c, 'a', 'z') || in(c, 'A', 'Z');
  // The gaps at 0x300, 0x1DC0, 0x20D0 and 0xFE20 are deliberate: they hold the combining marks
  // that is_ident2 adds back.
  if (c == 0xA8 || c == 0xAA || c == 0xAD || c == 0xAF || in(c, 0xB2, 0xB5) || in(c, 0xB7, 0xBA) ||
      in(c, 0xBC, 0xBE) || in(c, 0xC0, 0xD6) || in(c, 0xD8, 0xF6) || in(c, 0xF8, 0xFF) ||
      in(c, 0x100, 0x2FF) || in(c, 0x370, 0x167F) || in(c, 0x1681, 0x180D) ||
      in(c, 0x180F, 0x1DBF) || in(c, 0x1E00, 0x1FFF) || in(c, 0x200B, 0x200D) ||
      in(c, 0x202A, 0x202E) || in(c, 0x203F, 0x2040) || c == 0x2054 || in(c, 0x2060, 0x206F) ||
      in(c, 0x2070, 0x20CF) || in(c, 0x2100, 0x218F) || in(c, 0x2460, 0x24FF) ||
      in(c, 0x2776, 0x2793) || in(c, 0x2C00, 0x2DFF) || in(c, 0x2E80, 0x2FFF) ||
      in(c, 0x3004, 0x3007) || in(c, 0x3021, 0x302F) || in(c, 0x3031, 0x303F) ||
      in(c, 0x3040, 0xD7FF) || in(c, 0xF900, 0xFD3D) || in(c, 0xFD40, 0xFDCF) ||
      in(c, 0xFDF0, 0xFE1F) || in(c, 0xFE30, 0xFE44) || in(c, 0xFE47, 0xFFFD))
    return true;
  // Planes 1 to 14, each up to its last two code points.
  return in(c, 0x10000, 0xEFFFF) && (c & 0xFFFF) <= 0xFFFD;
}

// Further characters add the digits and the marks that C11 allows anywhere
// but at the start (Annex D.2).
bool is_ident2(uint32_t c) {
  if (in(c, '0', '9') || c == '$' || is_ident1(c)) return true;
  return in(c, 0x300, 0x36F) || in(c, 0x1DC0, 0x1DFF) || in(c, 0x20D0, 0x20FF) ||
         in(c, 0xFE20, 0xFE2F);
}

// Both ends are inclusive; a single code point has lo equal to hi.
struct CodeRange {
  uint32_t lo, hi;
};

// Non-spacing marks, enclosing marks and format characters of Unicode 5.0,
// sorted, so a binary search finds them.
static constexpr CodeRange zero_width[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0600, 0x0603},
    {0x0610, 0x0615},   {0x064B, 0x065E},   {0x0670, 0x0670},   {0x06D6, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x070F, 0x070F},   {0x0711, 0x0711},
    {0x0730, 0x074A},   {0x07A6, 0x07B0},   {0x07EB, 0x07F3},   {0x0901, 0x0902},
    {0x093C, 0x093C},   {0x0941, 0x0948},   {0x094D, 0x094D},   {0x0951, 0x0954},
    {0x0962, 0x0963},   {0x0981, 0x0981},   {0x09BC, 0x09BC},   {0x09C1, 0x09C4},
    {0x09CD, 0x09CD},   {0x09E2, 0x09E3},   {0x0A01, 0x0A02},   {0x0A3C, 0x0A3C},
    {0x0A41, 0x0A42},   {0x0A47, 0x0A48},   {0x0A4B, 0x0A4D},   {0x0A70, 0x0A71},
    {0x0A81, 0x0A82},   {0x0ABC, 0x0ABC},   {0x0AC1, 0x0AC5},   {0x0AC7, 0x0AC8},
    {0x0ACD, 0x0ACD},   {0x0AE2, 0x0AE3},   {0x0B01, 0x0B01},   {0x0B3C, 0x0B3C},
    {0x0B3F, 0x0B3F},   {0x0B41, 0x0B43},   {0x0B4D, 0x0B4D},   {0x0B56, 0x0B56},
    {0x0B82, 0x0B82},   {0x0BC0, 0x0BC0},   {0x0BCD, 0x0BCD},   {0x0C3E, 0x0C40},
    {0x0C46, 0x0C48},   {0x0C4A, 0x0C4D},   {0x0C55, 0x0C56},   {0x0CBC, 0x0CBC},
    {0x0CBF, 0x0CBF},   {0x0CC6, 0x0CC6},   {0x0CCC, 0x0CCD},   {0x0CE2, 0x0CE3},
    {0x0D41, 0x0D43},   {0x0D4D, 0x0D4D},   {0x0DCA, 0x0DCA},   {0x0DD2, 0x0DD4},
    {0x0DD6, 0x0DD6},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EB9},   {0x0EBB, 0x0EBC},   {0x0EC8, 0x0ECD},
    {0x0F18, 0x0F19},   {0x0F35, 0x0F35},   {0x0F37, 0x0F37},   {0x0F39, 0x0F39},
    {0x0F71, 0x0F7E},   {0x0F80, 0x0F84},   {0x0F86, 0x0F87},   {0x0F90, 0x0F97},
    {0x0F99, 0x0FBC},   {0x0FC6, 0x0FC6},   {0x102D, 0x1030},   {0x1032, 0x1032},
    {0x1036, 0x1037},   {0x1039, 0x1039},   {0x1058, 0x1059},   {0x1160, 0x11FF},
    {0x135F, 0x135F},   {0x1712, 0x1714},   {0x1732, 0x1734},   {0x1752, 0x1753},
    {0x1772, 0x1773},   {0x17B4, 0x17B5},   {0x17B7, 0x17BD},   {0x17C6, 0x17C6},
    {0x17C9, 0x17D3},   {0x17DD, 0x17DD},   {0x180B, 0x180D},   {0x18A9, 0x18A9},
    {0x1920, 0x1922},   {0x1927, 0x1928},   {0x1932, 0x1932},   {0x1939, 0x193B},
    {0x1A17, 0x1A18},   {0x1B00, 0x1B03},   {0x1B34, 0x1B34},   {0x1B36, 0x1B3A},
    {0x1B3C, 0x1B3C},   {0x1B42, 0x1B42},   {0x1B6B, 0x1B73},   {0x1DC0, 0x1DCA},
    {0x1DFE, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2063},
    {0x206A, 0x206F},   {0x20D0, 0x20EF},   {0x302A, 0x302F},   {0x3099, 0x309A},
    {0xA806, 0xA806},   {0xA80B, 0xA80B},   {0xA825, 0xA826},   {0xFB1E, 0xFB1E},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE23},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x10A01, 0x10A03}, {0x10A05, 0x10A06}, {0x10A0C, 0x10A0F}, {0x10A38, 0x10A3A},
    {0x10A3F, 0x10A3F}, {0x1D167, 0x1D169}, {0x1D173, 0x1D182}, {0x1D185, 0x1D18B},
    {0x1D1AA, 0x1D1AD}, {0x1D242, 0x1D244}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

static bool is_zero_width(uint32_t c) {
  // The search needs the rows ascending and disjoint. The row count comes from the array itself,
  // so a new row only has to be put in its sorted place.
  int lo = 0, hi = (int)(sizeof(zero_width) / sizeof(zero_width[0])) - 1;
  // Spares ASCII and most Latin text the search.
  if (c < zero_width[0].lo) return false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (c < zero_width[mid].lo)
      hi = mid - 1;
    else if (c > zero_width[mid].hi)
      lo = mid + 1;
    else
      return true;
  }
  // c fell in a gap: 0x0370, say, lies above the row ending at 0x036F and below the one starting
  // at 0x0483.
  return false;
}

// East Asian wide and fullwidth characters.
static bool is_wide(uint32_t c) {
  return in(c, 0x1100, 0x115F) || c == 0x2329 || c == 0x232A || in(c, 0x2E80, 0x303E) ||
         in(c, 0x3040, 0xA4CF) || in(c, 0xAC00, 0xD7A3) || in(c, 0xF900, 0xFAFF) ||
         in(c, 0xFE10, 0xFE19) || in(c, 0xFE30, 0xFE6F) || in(c, 0xFF00, 0xFF60) ||
         in(c, 0xFFE0, 0xFFE6) || in(c, 0x1F000, 0x1F644) || in(c, 0x20000, 0x3FFFD);
}

int ширина_символа(uint32_t c) {
  // The zero-width test must precede the wide one because the sets overlap: 0x302A is a mark
  // inside a wide range and must take no column.
  if (c <= 0x1F || c == 0x7F || c == 0xA0 || is_zero_width(c)) return 0;
  if (is_wide(c)) return 2;
  return 1;
}

// len counts bytes, not characters, and should end on a character boundary, since the decoder is
// not told where the text stops. The three bytes D0 96 78 give 2 columns. An invalid sequence ends
// the compilation through decode_utf8.
int display_width(char *p, int len) {
  char *end = p + len;
  int w = 0;
  while (p < end)
    w += ширина_символа(decode_utf8(&p, p));
  return w;
}

int display_width_lenient(char *p, int len) {
  char *end = p + len;
  int w = 0;
  while (p < end) {
    uint32_t c;
    // On failure the decoder leaves p where it was, so the other branch must step over one byte
    // itself or the loop would never end. A cut sequence E2 82 before a newline thus counts two
    // columns, one for each byte.
    if (try_decode(&p, p, &c) == UTF8_OK) {
      w += ширина_символа(c);
    } else {
      w++;
      p++;
    }
  }
  return w;
}

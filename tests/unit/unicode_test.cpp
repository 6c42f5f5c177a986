// UTF-8 decoding and encoding, the identifier classes and display widths.
#include <gtest/gtest.h>

#include <string>

#include "vexa.h"

namespace {

// Decoding errors are reported against the file being tokenized, so each
// input is wrapped in a source file of its own.
uint32_t decode_in_file(const std::string &text, int *consumed) {
  // The added newline also ends a sequence that is cut short: after a lone D0 the decoder meets
  // 0A, which is no continuation byte. Since strdup stops at the first NUL, U+0000 cannot be
  // passed through this helper.
  char *buf = strdup((text + "\n").c_str());
  отследить_память(buf);
  // Must be set before decoding, because a diagnostic takes the file name and the line's text from
  // it.
  акт_файл = new_file((char *)"u.c", 1, buf);
  char *end;
  uint32_t c = decode_utf8(&end, buf);
  *consumed = (int)(end - buf);
  return c;
}

// The cases sit on the borders of the lengths, such as 7F and 80, or 7FF and 800. For D0 B6 the
// lead byte gives the bits 0x10 and the second byte 0x36, so the result is 0x10 * 64 + 0x36 =
// 0x436 with 2 bytes consumed.
TEST(Utf8, DecodesEachSequenceLength) {
  struct Case {
    const char *bytes;
    uint32_t code;
    int length;
  } cases[] = {
      {"A", 0x41, 1},
      {"\x7f", 0x7F, 1},
      {"\xc2\x80", 0x80, 2},
      {"\xd0\xb6", 0x436, 2},
      {"\xdf\xbf", 0x7FF, 2},
      {"\xe0\xa0\x80", 0x800, 3},
      {"\xe4\xb8\xad", 0x4E2D, 3},
      {"\xef\xbf\xbd", 0xFFFD, 3},
      {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
  };
  for (const Case &c : cases) {
    int n;
    EXPECT_EQ(c.code, decode_in_file(c.bytes, &n)) << c.bytes;
    EXPECT_EQ(c.length, n) << c.bytes;
  }
}

// An overlong form spends more bytes than its value needs: C0 80 is 0 in two bytes, E0 9F BF is
// 7FF in three and F0 8F BF BF is FFFF in four. ED A0 80 would be the surrogate D800, and F4 90 80
// 80 is 110000, the first value past the limit. A lead byte of F8 or above is malformed whatever
// follows.
TEST(Utf8, RejectsMalformedOverlongSurrogateAndTooLarge) {
  struct Case {
    const char *bytes;
    const char *message;
  } cases[] = {
      {"\x80", "некорректная UTF-8 последовательность"},
      {"\xbf", "некорректная UTF-8 последовательность"},
      {"\xf8\x88\x80\x80\x80", "некорректная UTF-8 последовательность"},
      {"\xff", "некорректная UTF-8 последовательность"},
      {"\xd0", "некорректная UTF-8 последовательность"}, // cut short by the newline
      {"\xe4\xb8", "некорректная UTF-8 последовательность"},
      {"\xe4\x41\x80", "некорректная UTF-8 последовательность"},
      {"\xc0\x80", "избыточная UTF-8 последовательность"},
      {"\xc1\xbf", "избыточная UTF-8 последовательность"},
      {"\xe0\x9f\xbf", "избыточная UTF-8 последовательность"},
      {"\xf0\x8f\xbf\xbf", "избыточная UTF-8 последовательность"},
      {"\xed\xa0\x80", "суррогатные пары недопустимы в UTF-8"},
      {"\xed\xbf\xbf", "суррогатные пары недопустимы в UTF-8"},
      {"\xf4\x90\x80\x80", "кодпоинт превышает U+10FFFF"},
      {"\xf7\xbf\xbf\xbf", "кодпоинт превышает U+10FFFF"},
  };
  for (const Case &c : cases) {
    // The bad sequence starts the line, so the caret stands right below it, after the 7 columns of
    // the prefix "u.c:1: ".
    std::string want = std::string("u.c:1: ") + c.bytes + "\n       ^ " + c.message + "\n";
    int n;
    EXPECT_EXIT(decode_in_file(c.bytes, &n), testing::ExitedWithCode(1), testing::Eq(want))
        << c.message;
  }
}

TEST(Utf8, ReportsAtTheLeadByteOnItsLine) {
  EXPECT_EXIT(
      {
        char *buf = strdup("a\nxy\xc0\x80z\n");
        акт_файл = new_file((char *)"u.c", 1, buf);
        char *end;
        decode_utf8(&end, buf + 4);
      },
      testing::ExitedWithCode(1),
      testing::Eq("u.c:2: xy\xc0\x80z\n"
                  "         ^ избыточная UTF-8 последовательность\n"));
}

// The result is the number of bytes written, or 0 for a value that has no encoding. D7FF and E000,
// the neighbours of the surrogate range, must still be encoded. For 451 the upper bits 0x11 go
// into the lead byte D1 and the lower six, also 0x11, into 91.
TEST(Utf8, EncodesEachLengthAndRefusesInvalidCodePoints) {
  struct Case {
    uint32_t code;
    const char *bytes;
  } cases[] = {
      {0x24, "$"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x451, "\xd1\x91"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      {0xD7FF, "\xed\x9f\xbf"},
      {0xE000, "\xee\x80\x80"},
  };
  for (const Case &c : cases) {
    char buf[8] = {};
    int n = encode_utf8(buf, c.code);
    // encode_utf8 is held to its returned length here, so the bytes are compared by count and not
    // up to a NUL.
    EXPECT_EQ(std::string(c.bytes), std::string(buf, n)) << std::hex << c.code;
  }
  for (uint32_t bad : {0xD800u, 0xDBFFu, 0xDC00u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
    // Five filler characters are one more than the longest encoding, so any byte written before
    // the refusal would show up in the comparison.
    char buf[8] = {'x', 'x', 'x', 'x', 'x', 0};
    EXPECT_EQ(0, encode_utf8(buf, bad)) << std::hex << bad;
    EXPECT_STREQ("xxxxx", buf);
  }
}

// Pairs such as 7F and 80 or FFFF and 10000 lie on both sides of a change in length. Both
// functions must agree on the byte count as well as on the value.
TEST(Utf8, EncodeThenDecodeIsIdentityAcrossRangeBorders) {
  for (uint32_t c : {0x1u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu,
                     0x10000u, 0x1F600u, 0x10FFFFu}) {
    char buf[8] = {};
    int n = encode_utf8(buf, c);
    int used;
    EXPECT_EQ(c, decode_in_file(std::string(buf, n), &used));
    EXPECT_EQ(n, used);
  }
}

// In every row a character that may start an identifier may also continue it, but not the reverse:
// digits and combining marks such as U+0301 can only continue one. U+036F and U+0370 show the
// border between a mark and a letter.
TEST(IdentifierClasses, StartAndContinue) {
  struct Case {
    uint32_t code;
    bool first, further;
  } cases[] = {
      {'a', true, true},       {'Z', true, true},      {'_', true, true},
      {'$', true, true},       {'0', false, true},     {'9', false, true},
      {'@', false, false},     {'`', false, false},    {' ', false, false},
      {0x7F, false, false},    {0xA8, true, true},     {0xA9, false, false},
      {0xB2, true, true},      {0xB6, false, false},   {0xD7, false, false},
      {0xF7, false, false},    {0x410, true, true},    {0x451, true, true},
      {0x436, true, true},     {0x0301, false, true},  {0x0300, false, true},
      {0x036F, false, true},   {0x0370, true, true},   {0x1680, false, false},
      {0x1DC0, false, true},   {0x200C, true, true},   {0x200E, false, false},
      {0x20D0, false, true},   {0x3005, true, true},   {0x4E2D, true, true},
      {0xD800, false, false},  {0xFE20, false, true},  {0xFE45, false, false},
      {0xFFFD, true, true},    {0xFFFE, false, false}, {0x1F600, true, true},
      {0x1FFFE, false, false}, {0xEFFFD, true, true},  {0xF0000, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.first, is_ident1(c.code)) << std::hex << c.code;
    EXPECT_EQ(c.further, is_ident2(c.code)) << std::hex << c.code;
  }
}

// Width 0 covers controls, combining marks and invisible characters, and width 2 the wide East
// Asian ranges and emoji. Neighbours pin the borders: 115F is 2 wide and 1160 has no width, 2328
// takes 1 column and 2329 takes 2. Not every control is 0, as 80 and 9F count as 1.
TEST(DisplayWidth, OfSingleCodePoints) {
  struct Case {
    uint32_t code;
    int width;
  } cases[] = {
      {'a', 1},     {'\t', 0},    {0, 0},      {0x1F, 0},   {0x7F, 0},    {0x80, 1},
      {0x9F, 1},    {0xA0, 0},    {0x436, 1},  {0x0301, 0}, {0x0483, 0},  {0x0489, 0},
      {0x05BF, 0},  {0x1160, 0},  {0x200B, 0}, {0xFEFF, 0}, {0xE0001, 0}, {0xE01EF, 0},
      {0x1100, 2},  {0x115F, 2},  {0x4E2D, 2}, {0xAC00, 2}, {0xFF01, 2},  {0x1F600, 2},
      {0x20000, 2}, {0x3FFFD, 2}, {0x2328, 1}, {0x2329, 2}, {0xA4D0, 1},  {0x10FFFF, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.width, ширина_символа(c.code)) << std::hex << c.code;
}

// The length goes in as bytes and the width comes out in columns: "счётчик" is 14 bytes and 7
// columns. A tab adds nothing, so two tabs and x are 1 wide.
TEST(DisplayWidth, OfText) {
  struct Case {
    const char *text;
    int width;
  } cases[] = {
      {"", 0},
      {"return x", 8},
      {"\t\tx", 1},
      {"счётчик", 7},
      {"\xe4\xb8\xad\xe6\x96\x87", 4}, // two CJK characters
      {"e\xcc\x81t", 2},               // e, combining acute accent, t
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.width, display_width((char *)c.text, (int)strlen(c.text))) << c.text;
}

TEST(DisplayWidth, LenientFormCountsInvalidBytesAsOneColumn) {
  // The six bytes are a, the invalid FF, the two-byte ж, and C0 80. The overlong pair counts as
  // two invalid bytes and not as one character, so the sum is 1 + 1 + 1 + 2 = 5.
  char text[] = "a\xff\xd0\xb6\xc0\x80";
  EXPECT_EQ(5, display_width_lenient(text, (int)strlen(text)));
}

} // namespace

/* Hidesets of forty names and more: a name met again at the end of a long
   chain of macros must stay unexpanded wherever it entered the chain (first,
   in the middle, last), and names never met must still expand. */
#include "test.h"

int B0 = 1, B20 = 2, B39 = 3;
static int F0(int v) {
  return v + 1000;
}
static int G0(int v) {
  return v + 10;
}
#define B0 B1
#define B1 B2
#define B2 B3
#define B3 B4
#define B4 B5
#define B5 B6
#define B6 B7
#define B7 B8
#define B8 B9
#define B9 B10
#define B10 B11
#define B11 B12
#define B12 B13
#define B13 B14
#define B14 B15
#define B15 B16
#define B16 B17
#define B17 B18
#define B18 B19
#define B19 B20
#define B20 B21
#define B21 B22
#define B22 B23
#define B23 B24
#define B24 B25
#define B25 B26
#define B26 B27
#define B27 B28
#define B28 B29
#define B29 B30
#define B30 B31
#define B31 B32
#define B32 B33
#define B33 B34
#define B34 B35
#define B35 B36
#define B36 B37
#define B37 B38
#define B38 B39
#define B39 B0 + B20 + B39 + B40
#define B40 100
#define F0(x) F1(x)
#define F1(x) F2(x)
#define F2(x) F3(x)
#define F3(x) F4(x)
#define F4(x) F5(x)
#define F5(x) F6(x)
#define F6(x) F7(x)
#define F7(x) F8(x)
#define F8(x) F9(x)
#define F9(x) F10(x)
#define F10(x) F11(x)
#define F11(x) F12(x)
#define F12(x) F13(x)
#define F13(x) F14(x)
#define F14(x) F15(x)
#define F15(x) F16(x)
#define F16(x) F17(x)
#define F17(x) F18(x)
#define F18(x) F19(x)
#define F19(x) F20(x)
#define F20(x) F21(x)
#define F21(x) F22(x)
#define F22(x) F23(x)
#define F23(x) F24(x)
#define F24(x) F25(x)
#define F25(x) F26(x)
#define F26(x) F27(x)
#define F27(x) F28(x)
#define F28(x) F29(x)
#define F29(x) F30(x)
#define F30(x) F31(x)
#define F31(x) F32(x)
#define F32(x) F33(x)
#define F33(x) F34(x)
#define F34(x) F35(x)
#define F35(x) F36(x)
#define F36(x) F37(x)
#define F37(x) F38(x)
#define F38(x) F39(x)
#define F39(x) x + F0(0)
#define G0(x) G1(x + B40)
#define G1(x) G2(x + B40)
#define G2(x) G3(x + B40)
#define G3(x) G4(x + B40)
#define G4(x) G5(x + B40)
#define G5(x) G6(x + B40)
#define G6(x) G7(x + B40)
#define G7(x) G8(x + B40)
#define G8(x) G9(x + B40)
#define G9(x) G10(x + B40)
#define G10(x) G11(x + B40)
#define G11(x) G12(x + B40)
#define G12(x) G13(x + B40)
#define G13(x) G14(x + B40)
#define G14(x) G15(x + B40)
#define G15(x) G16(x + B40)
#define G16(x) G17(x + B40)
#define G17(x) G18(x + B40)
#define G18(x) G19(x + B40)
#define G19(x) G20(x + B40)
#define G20(x) G21(x + B40)
#define G21(x) G22(x + B40)
#define G22(x) G23(x + B40)
#define G23(x) G24(x + B40)
#define G24(x) G25(x + B40)
#define G25(x) G26(x + B40)
#define G26(x) G27(x + B40)
#define G27(x) G28(x + B40)
#define G28(x) G29(x + B40)
#define G29(x) G30(x + B40)
#define G30(x) G31(x + B40)
#define G31(x) G32(x + B40)
#define G32(x) G33(x + B40)
#define G33(x) G34(x + B40)
#define G34(x) G35(x + B40)
#define G35(x) G36(x + B40)
#define G36(x) G37(x + B40)
#define G37(x) G38(x + B40)
#define G38(x) G39(x + B40)
#define G39(x) G0(x)

int main(void) {
  ASSERT(106, B0);
  /* From the middle: B0 runs round the chain until it meets B20 again. */
  ASSERT(107, B20);
  ASSERT(1007, F0(7));
  /* The argument is expanded first; its F0 stays a call in the outer chain. */
  ASSERT(2001, F0(F0(1)));
  /* Each step adds B40 (100), and the chain ends in a call of G0. */
  ASSERT(3915, G0(5));
  ASSERT(3900 + 1007 + 10, G0(F0(7)));
  return 0;
}

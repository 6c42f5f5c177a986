/* Complex types in expressions: the spellings of the types, imaginary
   constants, mixed real and complex arithmetic, conversions, __real__ and
   __imag__ as lvalues, conditions, comparisons, compound assignment,
   _Generic, static data, <complex.h> with libm and <tgmath.h>. */
#include "test.h"
#include <complex.h>
#include <math.h>
#include <tgmath.h>

// As in gcc, __builtin_complex is not a builtin function to __has_builtin.
#if !__has_builtin(__builtin_creal) || !__has_builtin(__builtin_cimagf) ||                         \
    __has_builtin(__builtin_complex)
#error "__has_builtin disagrees with gcc on the complex builtins"
#endif

// Maps the type of x to a number without evaluating x, so a wrong result type shows even when the
// value is right. Types not listed give 0.
#define TYPE_ID(x)                                                                                 \
  _Generic((x), float : 1, double : 2, long double : 3, float _Complex : 4, double _Complex : 5,   \
           long double _Complex : 6, _Complex int : 7, _Complex char : 8, int : 9, default : 0)

static double _Complex gz = 1.5 + 2.5i;
static float _Complex gf = 3;
// The product folds first: 0.5i * 4 is 2i, so the value is -1 - 2i.
static _Complex long double gl = -1.0L - 0.5iL * 4;
static _Complex int gi = 3 - 4i;
static __complex__ double ga[] = {1, 2i, 3 + 3i * 2};
// Both parts fit unsigned char; as signed char, 200 would read back as -56.
static _Complex unsigned char guc = 200 + 100i;
// Real statics from complex constants keep the real part, as gcc folds them.
static double gre = (double)(1.5 + 2.0i), gimag_only = 1.0if;
// The imaginary part is dropped and 3.75 truncates to 3; __imag__ of a constant is itself a
// constant.
static int gtrunc = (int)(3.75 + 2.0i), gpart = __imag__(2 + 3i);
static float gsum = 3.0f + 4.0if;
static long double glre = (long double)(2.5L + 1.0iL);

// -0.0 == 0.0, so a comparison cannot see the sign of a zero. signbit may return any nonzero
// value, which != 0 turns into 1.
static int signbit_of(double x) {
  return signbit(x) != 0;
}

static void types_and_constants(void) {
  ASSERT(5, TYPE_ID(1.0i));
  ASSERT(4, TYPE_ID(2.0if));
  ASSERT(4, TYPE_ID(2.0fi));
  ASSERT(6, TYPE_ID(1.0iL));
  ASSERT(5, TYPE_ID(3.0j));
  // Without a decimal point the constant is an integer, so its type is _Complex int, not double
  // _Complex.
  ASSERT(7, TYPE_ID(3j));
  ASSERT(7, TYPE_ID(2i));
  // A bare _Complex means double _Complex.
  ASSERT(5, TYPE_ID((_Complex)1));
  ASSERT(5, TYPE_ID(1.0f + 1.0i));
  ASSERT(5, TYPE_ID(2.0if * 2.0));
  ASSERT(6, TYPE_ID(1.0if + 1.0L));
  ASSERT(7, TYPE_ID(2i + 'a'));
  // The parts are not promoted to int, unlike in a sum of two plain chars.
  ASSERT(8, TYPE_ID((_Complex char)1 + (_Complex char)2));
  ASSERT(2, TYPE_ID(__real__ 1.0i));
  ASSERT(1, TYPE_ID(__imag__ 2.0if));
  // A real operand has a zero imaginary part of its own type, here int.
  ASSERT(9, TYPE_ID(__imag__ 5));
  ASSERT(8, sizeof(float _Complex));
  ASSERT(16, sizeof(_Complex double));
  ASSERT(32, sizeof(_Complex long double));
  ASSERT(16, _Alignof(_Complex long double));
  ASSERT(4, _Alignof(_Complex float));
  ASSERT(2, sizeof(_Complex char));
  ASSERT(16, sizeof(long _Complex));
  ASSERT(9, __builtin_classify_type(gz));
  ASSERT(8, __builtin_classify_type(__real__ gz));
}

static void statics(void) {
  ASSERT(15, __real__ gz * 10);
  ASSERT(25, __imag__ gz * 10);
  ASSERT(3, __real__ gf);
  ASSERT(0, __imag__ gf);
  ASSERT(-1, __real__ gl);
  ASSERT(-2, __imag__ gl);
  ASSERT(3, __real__ gi);
  ASSERT(-4, __imag__ gi);
  ASSERT(0, __imag__ ga[0]);
  ASSERT(2, __imag__ ga[1]);
  ASSERT(3, __real__ ga[2]);
  ASSERT(6, __imag__ ga[2]);
  ASSERT(200, __real__ guc);
  ASSERT(100, __imag__ guc);
  ASSERT(15, gre * 10);
  ASSERT(0, gimag_only);
  ASSERT(3, gtrunc);
  ASSERT(3, gpart);
  ASSERT(3, gsum);
  ASSERT(25, glre * 10);
}

static void arithmetic(void) {
  // volatile forces a read of x at run time, so the mixed operations below cannot be folded away.
  volatile double x = 2;
  double _Complex z = 3 + 4i, w = 1 - 2i;
  double _Complex r = z * w;
  ASSERT(11, __real__ r);
  ASSERT(-2, __imag__ r);
  // Multiply by the conjugate: (3 + 4i)(1 + 2i) / 5 = (-5 + 10i) / 5 = -1 + 2i.
  r = z / w;
  ASSERT(-1, __real__ r);
  ASSERT(2, __imag__ r);
  r = x - z;
  ASSERT(-1, __real__ r);
  ASSERT(-4, __imag__ r);
  // 6 + 8i plus 0.5 - 1i is 6.5 + 7i.
  r = z * x + w / x;
  ASSERT(65, __real__ r * 10);
  ASSERT(70, __imag__ r * 10);
  r = x / w;
  ASSERT(4, __real__ r * 10);
  ASSERT(8, __imag__ r * 10);
  // A real operand is combined part by part: 0 * inf is never formed.
  r = __builtin_complex((double)INFINITY, 1.0) * x;
  ASSERT(1, isinf(__real__ r));
  ASSERT(2, __imag__ r);
  // x - (c + di) negates d: the imaginary part of 1 - (2 + 0i) is -0.
  ASSERT(1, signbit_of(__imag__(x - (2 + 0.0i))));
  // Addition leaves the imaginary part as it was, so here the zero stays positive.
  ASSERT(0, signbit_of(__imag__(x + (2 + 0.0i))));
  r = -z;
  ASSERT(-3, __real__ r);
  ASSERT(-4, __imag__ r);
  r = ~z;
  ASSERT(3, __real__ r);
  ASSERT(-4, __imag__ r);
  _Complex long double l = 1.5L + 2.0iL;
  // l * l is -1.75 + 6i; divided by 1 + 1i it is 2.125 + 3.875i, and the subtraction touches the
  // real part alone.
  l = l * l / (1 + 1.0iL) - 0.25L;
  ASSERT(1875, __real__ l * 1000);
  ASSERT(3875, __imag__ l * 1000);
  float _Complex f = 1 + 1.0if;
  // The target is also the right operand, so both old parts must be read before either is written:
  // (1 + 1i) squared is 2i.
  f *= f;
  ASSERT(0, __real__ f);
  ASSERT(2, __imag__ f);
  _Complex int i = 7 + 2i, j = 2 - 3i;
  _Complex int k = i * j - j;
  ASSERT(18, __real__ k);
  ASSERT(-14, __imag__ k);
  // Each part is divided as an integer and truncates: 7 / 2 is 3, 2 / 2 is 1.
  k = i / 2;
  ASSERT(3, __real__ k);
  ASSERT(1, __imag__ k);
  k = -i + ~j;
  ASSERT(-5, __real__ k);
  ASSERT(1, __imag__ k);
}

static void assignments_and_parts(void) {
  double _Complex z = 1;
  __real__ z = 5;
  __imag__ z -= 2;
  ASSERT(5, __real__ z);
  ASSERT(-2, __imag__ z);
  // From 5 - 2i the steps give 6 - 2i, 6 - 3i, 12 - 6i and, since dividing by i multiplies by -i,
  // -6 - 12i.
  z += 1;
  z -= 1.0i;
  z *= 2;
  z /= 1.0i;
  ASSERT(-6, __real__ z);
  ASSERT(-12, __imag__ z);
  // Increment adds 1 to the real part and leaves the imaginary part alone.
  z++;
  ASSERT(-5, __real__ z);
  // The part is an lvalue with an address, so the store through p changes z itself.
  double *p = &__imag__ z;
  *p = 9;
  ASSERT(9, __imag__ z);
  double d = 4;
  // For a real object __real__ names the object itself and can be assigned.
  __real__ d = 7;
  ASSERT(7, d);
  ASSERT(0, __imag__ d);
  d = z;
  ASSERT(-5, d);
  // The sum is formed as a complex value and converted back to double, which discards the 1.0i.
  d += 1.0i;
  ASSERT(-5, d);
  int n = 3.9 + 8i;
  ASSERT(3, n);
  _Complex float f = z;
  ASSERT(-5, __real__ f);
  ASSERT(9, __imag__ f);
  // Conversions between complex types convert each part separately, so 9 survives float, int and
  // long double in turn.
  _Complex int ci = f;
  ASSERT(9, __imag__ ci);
  _Complex long double l = ci;
  ASSERT(9, __imag__ l);
  double _Complex parts[2] = {[1] = 2 + 3i};
  ASSERT(3, __imag__ parts[1]);
  ASSERT(0, __real__ parts[0]);
  struct {
    int tag;
    double _Complex z;
  } s = {1, 1 + 1i}, t = s;
  ASSERT(1, __imag__ t.z);
}

static void conditions(void) {
  // im has a zero real part and nan a NaN imaginary part: a truth test must look at both parts and
  // count NaN as nonzero.
  double _Complex zero = 0, re = 1, im = 1.0i, nan = __builtin_complex(0.0, (double)NAN);
  ASSERT(1, !zero);
  ASSERT(0, !re);
  ASSERT(0, !im);
  ASSERT(0, !nan);
  ASSERT(1, (_Bool)im);
  ASSERT(0, (_Bool)zero);
  ASSERT(1, im ? 1 : 0);
  ASSERT(1, zero || im);
  ASSERT(0, zero && im);
  int loops = 0;
  // c runs through 3i, 2i, 1i and stops at 0; its real part is 0 throughout.
  for (_Complex int c = 3i; c; c -= 1i)
    loops++;
  ASSERT(3, loops);
  ASSERT(1, re == 1);
  ASSERT(1, im == 1.0i);
  ASSERT(0, im == 1);
  ASSERT(1, im != re);
  ASSERT(1, nan != nan);
  ASSERT(0, nan == nan);
  ASSERT(1, (2 + 3i) == (2.0f + 3.0if));
  // The int arm is converted to the common type double _Complex, whichever arm is picked.
  double _Complex pick = loops > 2 ? im : 5;
  ASSERT(1, __imag__ pick);
  pick = loops > 5 ? im : 5;
  ASSERT(5, __real__ pick);
}

static void library(void) {
  double _Complex e = cexp(I * M_PI);
  ASSERT(-1, round(creal(e)));
  // M_PI is not exactly pi, so the imaginary part is tiny rather than 0; scaled by 1e6 it still
  // rounds to 0.
  ASSERT(0, round(cimag(e) * 1e6));
  ASSERT(5, cabs(3 + 4 * I));
  double _Complex s = csqrt(-4.0);
  ASSERT(2, cimag(s));
  ASSERT(-3, cimag(conj(CMPLX(1.0, 3.0))));
  ASSERT(4, TYPE_ID(CMPLXF(1, 2)));
  ASSERT(1, isinf(cimag(CMPLX(0.0, INFINITY))));
  ASSERT(2, __builtin_creal(2 + 3i));
  ASSERT(-3, __builtin_cimagl(~(2 + 3.0iL)));
  // <tgmath.h> picks the function by the argument's type.
  ASSERT(1, TYPE_ID(sqrt(2.0f)));
  // An integer argument counts as double.
  ASSERT(2, TYPE_ID(sqrt(2)));
  ASSERT(3, TYPE_ID(sin(1.0L)));
  ASSERT(5, TYPE_ID(exp(1.0 + 1.0i)));
  ASSERT(4, TYPE_ID(exp(1.0f + 1.0if)));
  // For a complex argument fabs is cabs: the magnitude, with a real type.
  ASSERT(2, TYPE_ID(fabs(3 + 4i)));
  ASSERT(5, fabs(3 + 4i));
  ASSERT(8, pow(2, 3));
  ASSERT(-1, round(creal(exp(I * M_PI))));
}

// A compound assignment to an _Atomic complex object is one
// compare-and-swap loop (through libatomic for 16 bytes).
static void atomics(void) {
  // az goes from 1 + 1i to 3 + 1i, and times i to -1 + 3i. af starts at zero as a static.
  static _Atomic _Complex double az = 1 + 1i;
  static _Atomic _Complex float af;
  az += 2;
  az *= 1.0i;
  af -= 1.0if;
  _Complex double w = az;
  _Complex float g = af;
  ASSERT(-1, __real__ w);
  ASSERT(3, __imag__ w);
  ASSERT(-1, __imag__ g);
}

int main(void) {
  atomics();
  types_and_constants();
  statics();
  arithmetic();
  assignments_and_parts();
  conditions();
  library();
  return 0;
}

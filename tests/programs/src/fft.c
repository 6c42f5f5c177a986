/* Fast Fourier transforms on double complex: the recursive radix-2 form
   and the in-place iterative one must agree, the inverse must give the
   input back, and a product of two long numbers is found by convolution. */
#include <complex.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

/* Transforms a 64-sample signal with both methods and compares them, inverts one result, checks
   the energy, then multiplies decimal strings through the iterative transform. Lengths must be
   powers of two no larger than N, which also sizes the scratch arrays. Only the iterative inverse
   divides by n; the recursive one leaves its result unscaled. */
#define N 64

static void fft_recursive(double complex *x, int n, int inverse) {
  if (n == 1) return;
  double complex even[N / 2], odd[N / 2];
  for (int i = 0; i < n / 2; i++) {
    even[i] = x[2 * i];
    odd[i] = x[2 * i + 1];
  }
  fft_recursive(even, n / 2, inverse);
  fft_recursive(odd, n / 2, inverse);
  double sign = inverse ? 1.0 : -1.0;
  /* The factor for k + n/2 is the negative of the one for k, so one product serves both outputs. */
  for (int k = 0; k < n / 2; k++) {
    double complex w = cexp(sign * 2.0 * M_PI * I * k / n);
    double complex t = w * odd[k];
    x[k] = even[k] + t;
    x[k + n / 2] = even[k] - t;
  }
}

static void fft_iterative(double complex *x, int n, int inverse) {
  for (int i = 1, j = 0; i < n; i++) {
    /* Adds one to j from the top bit down, so j is i with its bits reversed: for n = 8 it runs 4,
       2, 6, 1, 5, 3, 7. */
    int bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    /* Swaps each pair once; without the test a second swap would undo the first. */
    if (i < j) {
      double complex t = x[i];
      x[i] = x[j];
      x[j] = t;
    }
  }
  /* Merges blocks of doubling length in place, which needs the bit-reversed order made above. */
  for (int len = 2; len <= n; len <<= 1) {
    double angle = 2 * M_PI / len * (inverse ? 1 : -1);
    double complex wlen = CMPLX(cos(angle), sin(angle));
    for (int i = 0; i < n; i += len) {
      double complex w = 1;
      for (int j = 0; j < len / 2; j++) {
        double complex u = x[i + j], v = x[i + j + len / 2] * w;
        x[i + j] = u + v;
        x[i + j + len / 2] = u - v;
        w *= wlen;
      }
    }
  }
  if (inverse)
    for (int i = 0; i < n; i++)
      x[i] /= n;
}

static double max_difference(const double complex *a, const double complex *b, int n) {
  double worst = 0;
  for (int i = 0; i < n; i++)
    if (cabs(a[i] - b[i]) > worst) worst = cabs(a[i] - b[i]);
  return worst;
}

static void multiply(const char *a, const char *b) {
  double complex fa[N] = {0}, fb[N] = {0};
  int la = (int)strlen(a), lb = (int)strlen(b);
  /* Stores the lowest digit first, so an index is a power of ten. */
  for (int i = 0; i < la; i++)
    fa[i] = a[la - 1 - i] - '0';
  for (int i = 0; i < lb; i++)
    fb[i] = b[lb - 1 - i] - '0';
  fft_iterative(fa, N, 0);
  fft_iterative(fb, N, 0);
  /* Multiplying spectra convolves the digits cyclically, so the two lengths together must stay
     within N; here 20 + 20 digits fit in 64. */
  for (int i = 0; i < N; i++)
    fa[i] *= fb[i];
  fft_iterative(fa, N, 1);
  int digits[N + 1] = {0};
  long carry = 0;
  for (int i = 0; i < N; i++) {
    /* Rounding removes the floating-point error before carrying. A column sum of 1620 leaves digit
       0 and carries 162. */
    long v = lround(creal(fa[i])) + carry;
    digits[i] = (int)(v % 10);
    carry = v / 10;
  }
  int top = N - 1;
  /* Stops at index 0 so that a zero product prints one digit. */
  while (top > 0 && digits[top] == 0)
    top--;
  printf("%s * %s = ", a, b);
  for (int i = top; i >= 0; i--)
    putchar('0' + digits[i]);
  putchar('\n');
}

int main(void) {
  double complex signal[N], a[N], b[N];
  for (int i = 0; i < N; i++)
    signal[i] = sin(2 * M_PI * 3 * i / N) + 0.5 * cos(2 * M_PI * 7 * i / N) + I * (i % 5) / 10.0;
  memcpy(a, signal, sizeof a);
  memcpy(b, signal, sizeof b);
  fft_recursive(a, N, 0);
  fft_iterative(b, N, 0);
  printf("recursive and iterative agree: %s\n", max_difference(a, b, N) < 1e-9 ? "yes" : "no");
  for (int k = 0; k < 10; k++)
    printf("X[%d] = %9.5f %+9.5fi |X| = %.5f arg = %+.5f\n", k, creal(b[k]), cimag(b[k]),
           cabs(b[k]), cabs(b[k]) > 1e-9 ? carg(b[k]) : 0.0);
  fft_iterative(b, N, 1);
  printf("inverse restores the signal: %s\n", max_difference(b, signal, N) < 1e-12 ? "yes" : "no");
  double energy = 0, spectrum = 0;
  for (int i = 0; i < N; i++) {
    energy += creal(signal[i] * conj(signal[i]));
    spectrum += cabs(a[i]) * cabs(a[i]);
  }
  /* The forward transform is unscaled, so its energy is N times the signal's. */
  printf("Parseval: %.6f %.6f\n", energy, spectrum / N);
  multiply("31415926535897932384", "27182818284590452353");
  multiply("99999999", "99999999");
  return 0;
}

/* Floating-point workloads with printed results: matrix products, Gaussian
   elimination, numeric integration, Newton's method, a small n-body step
   and statistics in float, double and long double. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* Runs small numeric algorithms on fixed data and prints rounded results. Matrices are filled from
   a generator with a fixed seed, so the order of rnd calls determines every value that follows.
   determinant and solve take their matrix by value and eliminate in that copy, which lets main
   reuse the original. The integrator takes its function as a pointer, and the body simulation is
   judged by the energy before and after. */
#define N 6

typedef struct { double m[N][N]; } Matrix;

static unsigned long long seed = 12345;
static double rnd(void) {
  seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  /* Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 gives a value from
     0 up to but not including 1. */
  return (double)(seed >> 11) / 9007199254740992.0;
}

static Matrix multiply(const Matrix *a, const Matrix *b) {
  Matrix r;
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double s = 0;
      for (int k = 0; k < N; k++)
        s += a->m[i][k] * b->m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

static double determinant(Matrix a) {
  double det = 1;
  for (int c = 0; c < N; c++) {
    int pivot = c;
    /* Picks the largest entry left in the column as pivot, which keeps the factors at most 1 in
       size and limits rounding error. */
    for (int r = c + 1; r < N; r++)
      if (fabs(a.m[r][c]) > fabs(a.m[pivot][c]))
        pivot = r;
    /* If even the largest candidate is zero, the matrix is singular. */
    if (a.m[pivot][c] == 0)
      return 0;
    if (pivot != c) {
      for (int k = 0; k < N; k++) {
        double t = a.m[c][k];
        a.m[c][k] = a.m[pivot][k];
        a.m[pivot][k] = t;
      }
      /* Swapping two rows flips the sign of the determinant. */
      det = -det;
    }
    det *= a.m[c][c];
    for (int r = c + 1; r < N; r++) {
      double f = a.m[r][c] / a.m[c][c];
      for (int k = c; k < N; k++)
        a.m[r][k] -= f * a.m[c][k];
    }
  }
  return det;
}

/* Eliminates without swapping rows, so each pivot must be nonzero; main helps by adding 3 to the
   diagonal. The right-hand side b is overwritten. */
static void solve(Matrix a, double *b, double *x) {
  for (int c = 0; c < N; c++) {
    for (int r = c + 1; r < N; r++) {
      double f = a.m[r][c] / a.m[c][c];
      for (int k = c; k < N; k++)
        a.m[r][k] -= f * a.m[c][k];
      b[r] -= f * b[c];
    }
  }
  /* Goes from the last row up, because row r needs the x values of all later columns. */
  for (int r = N - 1; r >= 0; r--) {
    double s = b[r];
    for (int k = r + 1; k < N; k++)
      s -= a.m[r][k] * x[k];
    x[r] = s / a.m[r][r];
  }
}

/* Simpson's rule needs an even number of steps, since the inner weights alternate 4, 2, 4; the
   calls pass 1000 and 100. */
static double simpson(double (*f)(double), double lo, double hi, int steps) {
  double h = (hi - lo) / steps, s = f(lo) + f(hi);
  for (int i = 1; i < steps; i++)
    s += f(lo + i * h) * (i % 2 ? 4 : 2);
  return s * h / 3;
}

static double gauss(double x) { return exp(-x * x / 2) / sqrt(2 * M_PI); }
static double poly(double x) { return ((x - 3) * x + 2) * x - 1; }
/* The derivative of poly: x^3 - 3x^2 + 2x - 1 gives 3x^2 - 6x + 2. */
static double dpoly(double x) { return (3 * x - 6) * x + 2; }

static double newton(double x, int *iterations) {
  /* The break skips the increment, so convergence on the very first step reports 0. The limit of
     100 ends a search that does not settle. */
  for (*iterations = 0; *iterations < 100; ++*iterations) {
    double step = poly(x) / dpoly(x);
    x -= step;
    if (fabs(step) < 1e-14)
      break;
  }
  return x;
}

struct body { double x, y, vx, vy, mass; };

static void nbody_step(struct body *b, int n, double dt) {
  for (int i = 0; i < n; i++) {
    double ax = 0, ay = 0;
    for (int j = 0; j < n; j++) {
      if (i == j)
        continue;
      double dx = b[j].x - b[i].x, dy = b[j].y - b[i].y;
      /* The added 0.01 keeps the divisor above zero when two bodies meet. */
      double d2 = dx * dx + dy * dy + 0.01;
      double inv = b[j].mass / (d2 * sqrt(d2));
      ax += dx * inv;
      ay += dy * inv;
    }
    b[i].vx += ax * dt;
    b[i].vy += ay * dt;
  }
  /* Positions move only after all velocities are updated, so each acceleration above sees the same
     set of positions. */
  for (int i = 0; i < n; i++) {
    b[i].x += b[i].vx * dt;
    b[i].y += b[i].vy * dt;
  }
}

static double energy(const struct body *b, int n) {
  double e = 0;
  for (int i = 0; i < n; i++) {
    e += 0.5 * b[i].mass * (b[i].vx * b[i].vx + b[i].vy * b[i].vy);
    /* Starting at i + 1 counts each pair once. The 0.01 matches the one in nbody_step, so the
       energy belongs to the same force. */
    for (int j = i + 1; j < n; j++) {
      double dx = b[j].x - b[i].x, dy = b[j].y - b[i].y;
      e -= b[i].mass * b[j].mass / sqrt(dx * dx + dy * dy + 0.01);
    }
  }
  return e;
}

static void statistics(void) {
  float fs = 0;
  double ds = 0;
  long double ls = 0;
  for (int i = 1; i <= 1000; i++) {
    fs += 1.0f / i;
    ds += 1.0 / i;
    ls += 1.0L / i;
  }
  printf("harmonic: float %.6f double %.12f long double %.15Lf\n", fs, ds, ls);
  double v[50], mean = 0, var = 0;
  for (int i = 0; i < 50; i++)
    mean += v[i] = sin(i * 0.7) * 10 + i * 0.1;
  mean /= 50;
  for (int i = 0; i < 50; i++)
    var += (v[i] - mean) * (v[i] - mean);
  /* Dividing by 49, one less than the count, gives the sample deviation. */
  printf("mean %.6f stddev %.6f\n", mean, sqrt(var / 49));
  /* 2^24 is where float stops holding every integer: adding 1 rounds back to 16777216, while
     adding 2 is exact. */
  float f = 16777216.0f;
  printf("float edge: %.1f %.1f %d\n", f + 1.0f, f + 2.0f, (int)(f + 1.0f) - 16777216);
  unsigned long big = 18446744073709551615UL;
  /* 2^64-1 has no exact double and rounds up to 2^64. */
  double back = (double)big;
  printf("conversions: %.1f %lu %ld %d %u\n", back, (unsigned long)1e19, (long)-2.9, (int)2.9,
         (unsigned)3.99e9);
  printf("specials: %f %f %d %d\n", -0.0, 1.0 / -HUGE_VAL, isnan(NAN) != 0, NAN == NAN);
  long double third = 1.0L / 3;
  /* The product is near 3.3e399, beyond the range of double, so it shows that long double is
     really wider. */
  printf("long double: %.18Lf %.6Le\n", third, third * 1e300L * 1e100L);
}

int main(void) {
  Matrix a, b;
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      a.m[i][j] = rnd() * 2 - 1 + (i == j ? 3 : 0);
      b.m[i][j] = (i + 1) * (j + 2) % 7 - 3 + (i == j ? 5 : 0);
    }
  Matrix c = multiply(&a, &b);
  for (int i = 0; i < N; i++) {
    for (int j = 0; j < N; j++)
      printf("%10.6f", c.m[i][j]);
    printf("\n");
  }
  /* The third value should equal the product of the first two up to rounding, which cross-checks
     multiply and determinant. */
  printf("det(a) = %.6f det(b) = %.6f det(ab) = %.6f\n", determinant(a), determinant(b),
         determinant(c));
  double rhs[N], x[N];
  for (int i = 0; i < N; i++)
    rhs[i] = i + 1;
  solve(a, rhs, x);
  for (int i = 0; i < N; i++)
    printf("x[%d] = %.6f\n", i, x[i]);
  printf("integral gauss(-3, 3) = %.9f\n", simpson(gauss, -3, 3, 1000));
  printf("integral sin(0, pi) = %.9f\n", simpson(sin, 0, M_PI, 100));
  int it;
  double root = newton(3.0, &it);
  printf("root %.12f after %d iterations, residual %.3e\n", root, it, poly(root));
  struct body bodies[4] = {{0, 0, 0, 0, 10}, {1, 0, 0, 3, 1}, {-2, 0, 0, -2, 1}, {0, 3, -1, 0, 0.5}};
  double e0 = energy(bodies, 4);
  for (int s = 0; s < 1000; s++)
    nbody_step(bodies, 4, 0.001);
  for (int i = 0; i < 4; i++)
    printf("body %d: %.6f %.6f\n", i, bodies[i].x, bodies[i].y);
  printf("energy drift %.6e\n", energy(bodies, 4) - e0);
  statistics();
  return 0;
}

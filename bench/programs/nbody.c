// nbody.c: a small gravitational simulation; double-precision arithmetic
// in nested loops over an array of structs.
#include <math.h>
#include <stdio.h>

struct body {
  double x, y, z, vx, vy, vz, mass;
};

static struct body bodies[5] = {
    {0, 0, 0, 0, 0, 0, 39.47841760435743},
    {4.84, -1.16, -0.10, 0.60, 2.81, -0.02, 0.037},
    {8.34, 4.12, -0.40, -1.01, 1.82, 0.008, 0.011},
    {12.89, -15.11, -0.22, 1.08, 0.86, -0.01, 0.0017},
    {15.37, -25.91, 0.17, 0.97, 0.59, -0.03, 0.002},
};

static void advance(int n, double dt) {
  for (int i = 0; i < n; i++) {
    struct body *a = &bodies[i];
    // Starting at i + 1 visits each pair once, so both bodies are updated here, with opposite
    // signs.
    for (int j = i + 1; j < n; j++) {
      struct body *b = &bodies[j];
      double dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
      double d2 = dx * dx + dy * dy + dz * dz;
      // d2 * sqrt(d2) is the distance cubed; dx, dy and dz each carry one factor of distance,
      // which leaves an inverse-square pull. Two bodies at the same point would divide by zero.
      double mag = dt / (d2 * sqrt(d2));
      a->vx -= dx * b->mass * mag;
      a->vy -= dy * b->mass * mag;
      a->vz -= dz * b->mass * mag;
      b->vx += dx * a->mass * mag;
      b->vy += dy * a->mass * mag;
      b->vz += dz * a->mass * mag;
    }
  }
  // Positions move only after every pair has been handled, so all the pulls of a step come from
  // the same positions. The move uses the velocities just updated.
  for (int i = 0; i < n; i++) {
    bodies[i].x += dt * bodies[i].vx;
    bodies[i].y += dt * bodies[i].vy;
    bodies[i].z += dt * bodies[i].vz;
  }
}

static double energy(int n) {
  double e = 0;
  for (int i = 0; i < n; i++) {
    struct body *a = &bodies[i];
    e += 0.5 * a->mass * (a->vx * a->vx + a->vy * a->vy + a->vz * a->vz);
    for (int j = i + 1; j < n; j++) {
      struct body *b = &bodies[j];
      double dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
      // Potential energy is negative and counted once per pair.
      e -= a->mass * b->mass / sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  return e;
}

int main(void) {
  for (int step = 0; step < 2000000; step++)
    advance(5, 0.01);
  printf("%.6f\n", energy(5));
  return 0;
}

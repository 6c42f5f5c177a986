/* Built by the host compiler and linked into structs.c: struct arguments
   and results cross between the two compilers in both directions. */
struct small { char c; int i; };
struct pair { long a, b; };
struct mixed { double d; long l; };
struct floats { float x, y, z; };
struct big { long v[5]; };
struct bits { unsigned a : 3, b : 7; int c : 6; };

struct small peer_small(int c, int i) { struct small s = {(char)c, i}; return s; }
struct pair peer_pair(struct pair p) { struct pair r = {p.b, p.a}; return r; }
struct mixed peer_mixed(struct mixed m, int k) { m.d *= k; m.l *= k; return m; }
struct floats peer_floats(struct floats f) { struct floats r = {f.z, f.y, f.x}; return r; }
struct big peer_big(struct big b, int add) {
  for (int i = 0; i < 5; i++)
    b.v[i] += add;
  return b;
}
long peer_big_sum(struct big b) { return b.v[0] + b.v[1] + b.v[2] + b.v[3] + b.v[4]; }
int peer_bits(struct bits b) { return b.a * 10000 + b.b * 10 + b.c; }
struct bits peer_make_bits(int a, int b, int c) { struct bits r = {a, b, c}; return r; }

/* Defined in structs.c (compiled by vexa). */
struct mixed vexa_mixed(struct mixed m);
struct big vexa_big(struct big b);
double vexa_floats_sum(struct floats f);

double peer_calls_back(void) {
  struct mixed m = {1.5, 2};
  struct mixed r = vexa_mixed(m);
  struct big b = {{1, 2, 3, 4, 5}};
  struct big rb = vexa_big(b);
  struct floats f = {0.5f, 1.5f, 2.0f};
  return r.d + r.l + rb.v[0] + rb.v[4] + vexa_floats_sum(f);
}

// peer: clang
/* The reference answers and the other side of the calls, built by clang. */
#define NAME(x) peer_##x
#include "bitint_ops.h"

long peer_layout[] = {sizeof(_BitInt(2)),    _Alignof(_BitInt(2)),  sizeof(_BitInt(9)),
                      _Alignof(_BitInt(9)),  sizeof(_BitInt(17)),   _Alignof(_BitInt(17)),
                      sizeof(_BitInt(33)),   _Alignof(_BitInt(33)), sizeof(_BitInt(65)),
                      _Alignof(_BitInt(65)), sizeof(_BitInt(128)),  _Alignof(_BitInt(128))};

struct pair {
  _BitInt(7) small;
  unsigned _BitInt(100) wide;
};

/* Six integers fill the registers: z, x, y and w go on the stack. */
_BitInt(100) peer_stack(int a, int b, int c, int d, int e, int f, long z, _BitInt(100) x,
                        _BitInt(7) y, unsigned _BitInt(65) w) {
  return x + z + y + (_BitInt(100))w + a + b + c + d + e + f;
}

/* Five integers leave one register: x does not fit it and goes on the stack. */
_BitInt(128) peer_split(int a, int b, int c, int d, int e, _BitInt(128) x, _BitInt(40) y) {
  return x - y + a - b + c - d + e;
}

struct pair peer_pair(struct pair p) {
  p.small = -p.small;
  p.wide = p.wide * 3;
  return p;
}

_BitInt(100)
    vexa_stack(int, int, int, int, int, int, long, _BitInt(100), _BitInt(7), unsigned _BitInt(65));
_BitInt(128) vexa_split(int, int, int, int, int, _BitInt(128), _BitInt(40));
struct pair vexa_pair(struct pair);
unsigned _BitInt(7) vexa_wrap7(unsigned _BitInt(7));

/* The calls into vexa's code, checked here: 0 when all agree. */
int peer_calls(void) {
  int bad = 0;
  _BitInt(100) x = ((_BitInt(100))1 << 98) + 5;
  unsigned _BitInt(65) w = ((unsigned _BitInt(65))1 << 64) | 3;
  bad |= vexa_stack(1, 2, 3, 4, 5, 6, -7, x, -3, w) != peer_stack(1, 2, 3, 4, 5, 6, -7, x, -3, w);
  _BitInt(128) big = -((_BitInt(128))1 << 120) - 9;
  bad |= (vexa_split(1, 2, 3, 4, 5, big, -40) != peer_split(1, 2, 3, 4, 5, big, -40)) << 1;
  struct pair p = {-5, ((unsigned _BitInt(100))1 << 99) + 11}, q = vexa_pair(p), r = peer_pair(p);
  bad |= (q.small != r.small || q.wide != r.wide) << 2;
  bad |= (vexa_wrap7(127) != 0 || vexa_wrap7(5) != 6) << 3;
  return bad;
}

#!/usr/bin/env python3
"""Random C program generator for differential testing.

   gen.py SEED [--no-float] [--no-struct] [--no-zero-width] [--small|--large]

Writes to stdout one C program, the same for the same seed and options.
The programs have no undefined behaviour by construction:
  - signed + - * / % << and unary minus go through helpers (or through
    unsigned arithmetic converted back) so nothing overflows, divides by
    zero or computes INT_MIN / -1;
  - shift counts are masked below the width of the promoted left operand;
  - array indices are reduced modulo the array length;
  - every object is initialised before it is read; pointers only point to
    objects that outlive them;
  - side effects inside expressions only touch "effect" globals, each at
    most once per full expression, and nothing else reads them there;
    functions called inside expressions neither write globals nor print;
  - floating values go to integers only through range-checked helpers.
They rely on gcc's implementation-defined choices for x86-64 (conversion to
a narrower signed type wraps, >> of a negative value is arithmetic, plain
char and plain int bit-fields are signed).  At the end every global is
printed (floats with %a), so a difference in any computation shows.
"""
import random
import sys

# name: (spelling, width, signed, rank)
INT = {
    'bool': ('_Bool', 1, False, 0),
    'char': ('char', 8, True, 1),
    'schar': ('signed char', 8, True, 1),
    'uchar': ('unsigned char', 8, False, 1),
    'short': ('short', 16, True, 2),
    'ushort': ('unsigned short', 16, False, 2),
    'int': ('int', 32, True, 3),
    'uint': ('unsigned int', 32, False, 3),
    'long': ('long', 64, True, 4),
    'ulong': ('unsigned long', 64, False, 4),
    'llong': ('long long', 64, True, 5),
    'ullong': ('unsigned long long', 64, False, 5),
}
INTS = list(INT)
FLT = {'float': 'float', 'double': 'double', 'ldouble': 'long double'}
FLTS = list(FLT)
UNSIGNED_OF = {'int': 'uint', 'long': 'ulong', 'llong': 'ullong'}
SIGNED_PROMOTED = ['int', 'long', 'llong']


def enable_int128():
    """--int128: __int128 and unsigned __int128 join the integer types."""
    INT['i128'] = ('__int128', 128, True, 6)
    INT['u128'] = ('unsigned __int128', 128, False, 6)
    INTS[:] = list(INT)
    UNSIGNED_OF['i128'] = 'u128'
    SIGNED_PROMOTED.append('i128')


def spell(t):
    return INT[t][0] if t in INT else FLT[t]


def width(t):
    return INT[t][1]


def signed(t):
    return INT[t][2]


def promote(t):
    return 'int' if INT[t][3] < 3 else t


def usual(a, b):
    a, b = promote(a), promote(b)
    if a == b:
        return a
    if signed(a) == signed(b):
        return a if INT[a][3] > INT[b][3] else b
    u, s = (a, b) if not signed(a) else (b, a)
    if INT[u][3] >= INT[s][3]:
        return u
    if width(s) > width(u):
        return s
    return UNSIGNED_OF[s]


def fusual(a, b):
    order = ['float', 'double', 'ldouble']
    return max(a, b, key=order.index)


def trange(t):
    w = width(t)
    if t == 'bool':
        return 0, 1
    if signed(t):
        return -(1 << (w - 1)), (1 << (w - 1)) - 1
    return 0, (1 << w) - 1


def lit(t, v):
    """A C expression of type t (after promotion for narrow t) with value v."""
    if t in ('bool', 'char', 'schar', 'uchar', 'short', 'ushort'):
        return '((%s)%s)' % (spell(t), lit('int', v))
    if width(t) == 128:
        # C has no 128-bit literals: a 64-bit one converted, or two halves.
        if -(1 << 63) <= v < (1 << 63):
            return '((%s)%s)' % (spell(t), lit('llong', v))
        if 0 <= v < (1 << 64):
            return '((%s)%s)' % (spell(t), lit('ullong', v))
        u = v % (1 << 128)
        return '((%s)((unsigned __int128)0x%XULL << 64 | 0x%XULL))' % (spell(t), u >> 64, u & ((1 << 64) - 1))
    suffix = {'int': '', 'uint': 'U', 'long': 'L', 'ulong': 'UL', 'llong': 'LL', 'ullong': 'ULL'}[t]
    lo, _ = trange(t)
    if v == lo and signed(t):
        return '(-%d%s-1)' % (-lo - 1, suffix)
    if v < 0:
        return '(-%d%s)' % (-v, suffix)
    if v > 9 and random.random() < 0.3:
        return '0x%X%s' % (v, suffix)
    return '%d%s' % (v, suffix)


class Func:
    def __init__(self, name, ret, params, pure):
        self.name, self.ret, self.params, self.pure = name, ret, params, pure
        self.cost = 1


class Gen:
    def __init__(self, seed, opts):
        self.r = random.Random(seed)
        random.seed(seed * 7919 + 1)
        self.opts = opts
        self.out = []
        self.globals = []       # (name, type) integer scalars
        self.fglobals = []      # (name, ftype)
        self.arrays = []        # (name, elemtype, dims)
        self.structs = {}       # tag -> list of fields
        self.svars = []         # (name, tag, count or None)
        self.effects = []       # (name, type)
        self.funcs = []
        self.label_n = 0
        self.var_n = 0
        self.strings = []
        self.volatile = set()
        self.big = opts.get('size', 1.0)

    # ---- helpers ----
    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    def fresh(self, prefix):
        self.var_n += 1
        return '%s%d' % (prefix, self.var_n)

    def value(self, t):
        lo, hi = trange(t)
        k = self.r.random()
        if k < 0.15:
            return self.pick([0, 1, hi, lo, max(lo, -1), hi - 1, lo + 1 if lo < hi else lo])
        if k < 0.35:
            return self.r.randint(max(lo, -20), min(hi, 20))
        if k < 0.5 and width(t) > 2:
            v = 1 << self.r.randint(0, width(t) - 1)
            if signed(t) and v > hi:
                v = lo
            return v if v <= hi else hi
        return self.r.randint(lo, hi)

    def const(self, t):
        return lit(t, self.value(t))

    def fconst(self, t):
        k = self.r.random()
        if k < 0.3:
            m = self.r.randint(1, (1 << 20) - 1)
            e = self.r.randint(-30, 30)
            s = '0x%X.%Xp%d' % (m >> 12, (m & 0xFFF) << 4, e)
        elif k < 0.6:
            s = '%d.%d' % (self.r.randint(0, 1000), self.r.randint(0, 999))
        elif k < 0.8:
            s = '%de%d' % (self.r.randint(1, 99), self.r.randint(-12, 12))
        else:
            s = self.pick(['0.0', '1.0', '0.5', '0.1', '3.0', '1e10', '2.5e-3', '65536.0', '4294967296.0',
                           '9.2233720368547758e18', '1.8446744073709552e19', '0.333333333333333333333333'])
        suf = {'float': 'f', 'double': '', 'ldouble': 'L'}[t]
        neg = '-' if self.chance(0.3) else ''
        return '(%s%s%s)' % (neg, s, suf)

    # ---- prologue ----
    def prologue(self):
        o = self.out
        o.append('/* random program */')
        o.append('#include <stdio.h>')
        o.append('#include <stdarg.h>')
        o.append('#include <string.h>')
        o.append('static unsigned long long crc = 0x12345678ULL;')
        o.append('static void mix(unsigned long long v) { crc = (crc ^ v) * 0x100000001B3ULL; crc ^= crc >> 29; }')
        o.append('static void pi(const char *n, long long v) { printf("%s = %lld\\n", n, v); mix((unsigned long long)v); }')
        o.append('static void pu(const char *n, unsigned long long v) { printf("%s = %llu\\n", n, v); mix(v); }')
        o.append('static void pf(const char *n, double v) { if (v != v) printf("%s = nan\\n", n); '
                 'else printf("%s = %a\\n", n, v); }')
        o.append('static void pld(const char *n, long double v) { if (v != v) printf("%s = nan\\n", n); '
                 'else printf("%s = %La\\n", n, v); }')
        for t in SIGNED_PROMOTED:
            s, u = spell(t), spell(UNSIGNED_OF[t])
            w = width(t)
            lo = lit(t, trange(t)[0])
            o.append('static %s add_%s(%s a, %s b) { return (%s)((%s)a + (%s)b); }' % (s, t, s, s, s, u, u))
            o.append('static %s sub_%s(%s a, %s b) { return (%s)((%s)a - (%s)b); }' % (s, t, s, s, s, u, u))
            o.append('static %s mul_%s(%s a, %s b) { return (%s)((%s)a * (%s)b); }' % (s, t, s, s, s, u, u))
            o.append('static %s div_%s(%s a, %s b) { return (b == 0 || (a == %s && b == -1)) ? a : a / b; }'
                     % (s, t, s, s, lo))
            o.append('static %s mod_%s(%s a, %s b) { return (b == 0 || (a == %s && b == -1)) ? a : a %% b; }'
                     % (s, t, s, s, lo))
            o.append('static %s shl_%s(%s a, unsigned long long c) { return (%s)((%s)a << (c %% %d)); }'
                     % (s, t, s, s, u, w))
            o.append('static %s neg_%s(%s a) { return (%s)(0 - (%s)a); }' % (s, t, s, s, u))
        for t in INTS:
            lo, hi = trange(t)
            if t == 'bool':
                cond = '1'
            elif signed(t):
                cond = 'x > %d.0L - 1 && x < %d.0L + 1' % (lo, hi)
                if width(t) == 64:
                    cond = 'x >= -9223372036854775808.0L && x < 9223372036854775808.0L'
                if width(t) == 128:
                    cond = ('x >= -170141183460469231731687303715884105728.0L && '
                            'x < 170141183460469231731687303715884105728.0L')
            else:
                cond = 'x > -1.0L && x < %d.0L' % (hi + 1)
            for ft in FLTS:
                o.append('static %s %s_to_%s(%s x) { return (%s) ? (%s)x : 0; }'
                         % (spell(t), ft, t, spell(ft), cond, spell(t)))
        if 'i128' in INT:
            o.append('static void pq(const char *n, unsigned __int128 v) { printf("%s = %016llx%016llx\\n", n, '
                     '(unsigned long long)(v >> 64), (unsigned long long)v); mix((unsigned long long)v); '
                     'mix((unsigned long long)(v >> 64)); }')
        o.append('static long long vsum(const char *k, ...) { va_list ap; long long s = 0; va_start(ap, k);')
        # With --int128 a 'q' argument is an __int128, folded to 64 bits.
        loop = '  for (; *k; k++) '
        if 'i128' in INT:
            loop += ('if (*k == \'q\') { __int128 q = va_arg(ap, __int128); '
                     's = add_llong(s, (long long)(q ^ (q >> 64))); } else ')
        o.append(loop + '{ if (*k == \'i\') s = add_llong(s, va_arg(ap, int)); '
                 'else if (*k == \'l\') s = add_llong(s, va_arg(ap, long long)); '
                 'else { double d = va_arg(ap, double); s = add_llong(s, double_to_llong(d)); } }')
        o.append('  va_end(ap); return s; }')

    # ---- types and globals ----
    def make_structs(self):
        o = self.out
        # bit-field struct
        f = []
        nbf = self.r.randint(3, 8)
        for i in range(nbf):
            k = self.r.random()
            if k < 0.12:
                f.append(('x%d' % i, 'plain', self.pick(['int', 'uchar', 'short', 'uint'])))
                continue
            if k < 0.2 and self.opts.get('zero_width', True):
                f.append((None, 'bf', 'uint', 0))
                continue
            bt = self.pick(['int', 'sint', 'uint', 'uint', 'bool', 'uchar', 'short', 'ushort', 'ullong', 'llong'])
            if bt == 'bool':
                w = 1
            elif bt in ('uchar',):
                w = self.r.randint(1, 8)
            elif bt in ('short', 'ushort'):
                w = self.r.randint(1, 16)
            elif bt in ('ullong', 'llong'):
                w = self.r.randint(33, 63)
            else:
                w = self.r.randint(1, 32)
            f.append(('b%d' % i, 'bf', bt, w))
        self.structs['B'] = f
        o.append('struct B {')
        for fl in f:
            if fl[1] == 'plain':
                o.append('  %s %s;' % (spell(fl[2]), fl[0]))
            else:
                bt = {'sint': 'signed int'}.get(fl[2]) or spell(fl[2])
                o.append('  %s %s : %d;' % (bt, fl[0] or '', fl[3]))
        o.append('};')
        # small struct, ABI classes
        f = []
        size = 0
        for i in range(self.r.randint(1, 4)):
            t = self.pick(['char', 'short', 'int', 'uint', 'llong', 'float', 'double', 'uchar'])
            sz = {'char': 1, 'uchar': 1, 'short': 2, 'int': 4, 'uint': 4, 'float': 4, 'llong': 8, 'double': 8}[t]
            if size + sz + 8 > 16:
                break
            size += sz
            f.append(('m%d' % i, 'plain', t))
        if not f:
            f.append(('m0', 'plain', 'int'))
        if not self.opts.get('float'):
            f = [(n, k, 'int' if t in FLT else t) for n, k, t in f]
        self.structs['S'] = f
        o.append('struct S { %s };' % ' '.join('%s %s;' % (spell(t), n) for n, _, t in f))
        # big struct with a nested struct and an array
        f = [('s', 'struct', 'S'), ('a', 'array', self.pick(['int', 'uchar', 'llong', 'short']), self.r.randint(3, 9))]
        for i in range(self.r.randint(1, 3)):
            t = self.pick(['int', 'ullong', 'char', 'double', 'ldouble'] if self.opts.get('float')
                          else ['int', 'ullong', 'char'])
            f.append(('k%d' % i, 'plain', t))
        self.structs['L'] = f
        parts = []
        for fl in f:
            if fl[1] == 'struct':
                parts.append('struct S %s;' % fl[0])
            elif fl[1] == 'array':
                parts.append('%s %s[%d];' % (spell(fl[2]), fl[0], fl[3]))
            else:
                parts.append('%s %s;' % (spell(fl[2]), fl[0]))
        o.append('struct L { %s };' % ' '.join(parts))
        o.append('union U { unsigned long long u; long long s; unsigned char b[8]; '
                 'struct { unsigned int lo, hi; } w; unsigned short h[4]; };')

    def struct_init(self, tag, designated):
        parts = []
        for fl in self.structs[tag]:
            if fl[0] is None:
                continue
            if self.chance(0.2):
                continue
            if fl[1] == 'struct':
                v = self.struct_init(fl[2], designated)
            elif fl[1] == 'array':
                v = '{ %s }' % ', '.join(self.const(fl[2]) for _ in range(self.r.randint(1, fl[3])))
            elif fl[1] == 'bf':
                bt = 'int' if fl[2] == 'sint' else fl[2]
                v = self.const(bt)
            elif fl[2] in FLT:
                v = self.fconst(fl[2])
            else:
                v = self.const(fl[2])
            if designated:
                parts.append('.%s = %s' % (fl[0], v))
            else:
                parts.append(v)
                # positional: stop skipping
        if designated:
            self.r.shuffle(parts)
        elif len(parts) != len([f for f in self.structs[tag] if f[0]]):
            # positional initialisers may not skip members: fall back to designated
            return self.struct_init(tag, True)
        return '{ %s }' % ', '.join(parts) if parts else '{ 0 }'

    def make_globals(self):
        o = self.out
        o.append('int g_any = %s;' % self.const('int'))
        self.globals.append(('g_any', 'int'))
        for i in range(self.r.randint(6, int(14 * self.big) + 6)):
            t = self.pick(INTS)
            n = 'g%d' % i
            init = self.const(t)
            if self.chance(0.3):
                init = self.const_expr(t, 2)
            q = 'static ' if self.chance(0.5) else ''
            q += 'volatile ' if self.chance(0.1) else ''
            o.append('%s%s %s = %s;' % (q, spell(t), n, init))
            self.globals.append((n, t))
            if 'volatile' in q:
                self.volatile.add(n)
        if self.opts.get('float'):
            for i in range(self.r.randint(2, 5)):
                t = self.pick(FLTS)
                n = 'gf%d' % i
                o.append('%s %s = %s;' % (spell(t), n, self.fconst(t)))
                self.fglobals.append((n, t))
        for i in range(self.r.randint(2, 4)):
            t = self.pick(INTS)
            n = 'ga%d' % i
            if self.chance(0.35):
                d = (self.r.randint(2, 5), self.r.randint(2, 5))
                rows = []
                for _ in range(self.r.randint(1, d[0])):
                    rows.append('{ %s }' % ', '.join(self.const(t) for _ in range(self.r.randint(1, d[1]))))
                o.append('%s %s[%d][%d] = { %s };' % (spell(t), n, d[0], d[1], ', '.join(rows)))
            else:
                d = (self.r.randint(2, 10),)
                if self.chance(0.5):
                    items = []
                    for _ in range(self.r.randint(1, 4)):
                        items.append('[%d] = %s' % (self.r.randint(0, d[0] - 1), self.const(t)))
                        if self.chance(0.3):
                            items.append(self.const(t))
                    # a positional item after the last index would overflow
                    while True:
                        pos = -1
                        ok = True
                        for it in items:
                            if it.startswith('['):
                                pos = int(it[1:it.index(']')])
                            else:
                                pos += 1
                                if pos >= d[0]:
                                    ok = False
                        if ok:
                            break
                        items.pop()
                    body = ', '.join(items)
                else:
                    body = ', '.join(self.const(t) for _ in range(self.r.randint(1, d[0])))
                o.append('%s %s[%d] = { %s };' % (spell(t), n, d[0], body))
            self.arrays.append((n, t, d))
        if self.opts.get('struct'):
            for i in range(self.r.randint(2, 4)):
                tag = self.pick(['B', 'S', 'L'])
                n = 'gs%d' % i
                if self.chance(0.3):
                    cnt = self.r.randint(2, 4)
                    inits = ', '.join(self.struct_init(tag, self.chance(0.5)) for _ in range(self.r.randint(1, cnt)))
                    o.append('struct %s %s[%d] = { %s };' % (tag, n, cnt, inits))
                    self.svars.append((n, tag, cnt))
                else:
                    o.append('struct %s %s = %s;' % (tag, n, self.struct_init(tag, self.chance(0.6))))
                    self.svars.append((n, tag, None))
            for tag in 'BSL':
                if not any(s[1] == tag for s in self.svars):
                    o.append('struct %s gs_%s;' % (tag, tag))
                    self.svars.append(('gs_' + tag, tag, None))
            o.append('union U gu = { %s };' % self.const('ullong'))
        for i, t in enumerate(['bool', 'uchar', 'ushort', 'uint', 'ulong', 'ullong', 'schar', 'short',
                               'uint', 'ullong']):
            n = 'e%d' % i
            o.append('%s %s = %s;' % (spell(t), n, self.const(t)))
            self.effects.append((n, t))
        toks = ['a', 'b', 'x', 'Z', '0', '9', ' ', '\\t', '\\n', '%', '\\"', "'", '\\\\', '\\101', '\\000']
        for i in range(self.r.randint(1, 3)):
            t = [self.pick(toks) for _ in range(self.r.randint(0, 12))]
            self.strings.append((''.join(t), len(t)))
            o.append('static const char str%d[] = "%s";' % (i, ''.join(t)))
        o.append('char cbuf[16] = "%s";' % ''.join(self.pick('ABCdef_0') for _ in range(self.r.randint(0, 15))))
        self.arrays.append(('cbuf', 'char', (16,)))

    def cstr(self, s):
        # the generator only picks characters that need no further escaping besides these
        return s.replace('"', '\\"').replace("'", "\\'")

    def const_expr(self, t, depth):
        """A constant expression: folded by the compiler at translation time."""
        if depth <= 0 or self.chance(0.3):
            return self.const(t)
        a, b = self.const_expr(t, depth - 1), self.const_expr(self.pick(INTS), depth - 1)
        op = self.pick(['+', '-', '*', '&', '|', '^', '<<', '>>', '/', '%', '<', '==', '?'])
        if op == '?':
            return '(%s ? %s : %s)' % (b, a, self.const(t))
        if op in ('<', '=='):
            return '(%s %s %s)' % (a, op, b)
        if op in ('&', '|', '^'):
            return '((%s)(%s %s %s))' % (spell(t), a, op, b)
        # do the arithmetic in an unsigned type: defined for every value
        u = {128: 'u128', 64: 'ullong'}.get(width(t), 'uint')
        if op in ('<<', '>>'):
            return '((%s)((%s)%s %s (%s & %d)))' % (spell(t), spell(u), a, op, b, width(u) - 1)
        if op in ('/', '%'):
            return '((%s)((%s)%s %s ((%s)%s | 1U)))' % (spell(t), spell(u), a, op, spell(u), b)
        return '((%s)((%s)%s %s (%s)%s))' % (spell(t), spell(u), a, op, spell(u), b)

    # ---- expressions ----
    def index(self, ctx, n):
        if ctx.get('nest', 0) > 1:
            return '%du' % self.r.randrange(n)
        ctx['nest'] = ctx.get('nest', 0) + 1
        e, _ = self.expr(ctx, 1)
        ctx['nest'] -= 1
        return '(unsigned)(%s) %% %du' % (e, n)

    def struct_fields(self, tag, base, ctx, lvalue):
        """(code, type, kind) for scalar members reachable from base."""
        res = []
        for fl in self.structs[tag]:
            if fl[0] is None:
                continue
            c = '%s.%s' % (base, fl[0])
            if fl[1] == 'struct':
                res += self.struct_fields(fl[2], c, ctx, lvalue)
            elif fl[1] == 'array':
                res.append((lambda c=c, fl=fl: '%s[%s]' % (c, self.index(ctx, fl[3])), fl[2], 'plain'))
            elif fl[1] == 'bf':
                bt = 'int' if fl[2] == 'sint' else fl[2]
                res.append((c, bt, ('bf', fl[3])))
            elif fl[2] in INTS:
                res.append((c, fl[2], 'plain'))
        return res

    def float_lvalue(self, ctx, write):
        """A floating lvalue (code, type) or None."""
        fl = list(ctx['fvars'])
        if not (ctx['pure'] and write):
            fl += self.fglobals
        if self.opts.get('struct') and self.chance(0.3):
            sb = self.struct_base(ctx, None, write)
            if sb:
                fs = self.float_fields(sb[1], sb[0])
                if fs:
                    return self.pick(fs)
        return self.pick(fl) if fl else None

    def float_fields(self, tag, base):
        res = []
        for fl in self.structs[tag]:
            if fl[0] is None:
                continue
            c = '%s.%s' % (base, fl[0])
            if fl[1] == 'struct':
                res += self.float_fields(fl[2], c)
            elif fl[1] == 'plain' and fl[2] in FLTS:
                res.append((c, fl[2]))
        return res

    def struct_base(self, ctx, tag=None, write=False):
        local = ctx['pure'] and write
        cands = [] if local else [s for s in self.svars if tag is None or s[1] == tag]
        cands += [s for s in ctx['slocals'] if tag is None or s[1] == tag]
        ptrs = [p for p in ctx['sptr'] if tag is None or p[1] == tag]
        if ptrs and (not cands or self.chance(0.3)):
            p, t = self.pick(ptrs)
            return ('(*%s)' % p if self.chance(0.5) else '%s[0]' % p), t
        if not cands:
            return None
        n, t, cnt = self.pick(cands)
        if cnt:
            return '%s[%s]' % (n, self.index(ctx, cnt)), t
        return n, t

    def pick_lvalue(self, ctx, write):
        """(code, type, kind), kind 'plain' or ('bf', width); None if there is none."""
        glob = not (ctx['pure'] and write)
        cats = []
        if ctx['lvars']:
            cats += ['local'] * 3
        if glob and self.globals:
            cats += ['global'] * 3
        if glob and self.arrays:
            cats += ['array'] * 2
        if ctx['larrays']:
            cats += ['larray']
        if ctx['ptrs']:
            cats += ['ptr']
        if self.opts.get('struct') and (glob or ctx['slocals'] or ctx['sptr']):
            cats += ['struct'] * 3
            if glob:
                cats += ['union']
        if not cats:
            return None
        c = self.pick(cats)
        if c == 'local':
            n, t = self.pick(ctx['lvars'])
            return n, t, 'plain'
        if c == 'global':
            n, t = self.pick(self.globals)
            return n, t, 'plain'
        if c == 'array':
            n, t, d = self.pick(self.arrays)
            if len(d) == 1:
                return '%s[%s]' % (n, self.index(ctx, d[0])), t, 'plain'
            return '%s[%s][%s]' % (n, self.index(ctx, d[0]), self.index(ctx, d[1])), t, 'plain'
        if c == 'larray':
            n, t, d = self.pick(ctx['larrays'])
            return '%s[%s]' % (n, self.index(ctx, d)), t, 'plain'
        if c == 'ptr':
            n, t = self.pick(ctx['ptrs'])
            return self.pick(['%s[0]' % n, '(*%s)' % n]), t, 'plain'
        if c == 'union':
            return self.pick([('gu.u', 'ullong', 'plain'), ('gu.s', 'llong', 'plain'),
                              ('gu.b[%s]' % self.index(ctx, 8), 'uchar', 'plain'),
                              ('gu.w.' + self.pick(['lo', 'hi']), 'uint', 'plain'),
                              ('gu.h[%s]' % self.index(ctx, 4), 'ushort', 'plain')])
        sb = self.struct_base(ctx, None, write)
        if not sb:
            return None
        fields = self.struct_fields(sb[1], sb[0], ctx, write)
        if not fields:
            return None
        code, t, kind = self.pick(fields)
        return (code() if callable(code) else code), t, kind

    def read_type(self, t, kind):
        """The type a member read has in an expression, and the code wrapper."""
        if kind != 'plain' and width(t) == 64:
            # a wide bit-field is read through a cast so that arithmetic is done in the full type
            return t, lambda c: '((%s)%s)' % (spell(t), c)
        if kind != 'plain':
            if t == 'uint' and kind[1] == 32:
                return 'uint', lambda c: c
            return 'int', lambda c: c
        return t, lambda c: c

    def leaf(self, ctx):
        k = self.r.random()
        if k < 0.25:
            t = self.pick(INTS)
            return self.const(t), promote(t)
        if k < 0.35 and ctx['reads']:
            n, t = self.pick(ctx['reads'])
            return n, t
        if k < 0.4 and self.strings:
            i = self.r.randrange(len(self.strings))
            return 'str%d[%s]' % (i, self.index(ctx, self.strings[i][1] + 1)), 'char'
        if k < 0.43 and self.opts.get('struct'):
            return 'sizeof(struct %s)' % self.pick('BSL'), 'ulong'
        lv = self.pick_lvalue(ctx, False)
        if not lv:
            return self.const('int'), 'int'
        code, t, kind = lv
        rt, wrap = self.read_type(t, kind)
        return wrap(code), rt

    def effect(self, ctx):
        free = [e for e in self.effects if e[0] not in ctx['used']]
        if not free or not ctx['effects']:
            return None
        n, t = self.pick(free)
        ctx['used'].add(n)
        f = self.pick(['%s++', '++%s', '%s--', '--%s', '(%s += %s)', '(%s ^= %s)', '(%s = %s)', '(%s |= %s)'])
        if '%s' in f[4:]:
            c = f % (n, lit('int', self.r.randint(0, 100)))
        else:
            c = f % n
        return c, t

    def call(self, ctx, want=None):
        if ctx.get('incall', 0) >= 2:
            return None
        fs = [f for f in self.funcs if f.pure and (want is None or f.ret == want)
              and ctx['cost'] + ctx['mult'] * f.cost < ctx['budget']]
        if not fs:
            return None
        f = self.pick(fs)
        ctx['cost'] += ctx['mult'] * f.cost
        ctx['incall'] = ctx.get('incall', 0) + 1
        args = ', '.join(self.arg(ctx, t) for t in f.params)
        ctx['incall'] -= 1
        return '%s(%s)' % (f.name, args), f.ret

    def arg(self, ctx, t):
        if t in INTS:
            return self.expr(ctx, 2)[0]
        if t in FLTS:
            return self.fexpr(ctx, 2)[0]
        tag = t[1]
        sb = self.struct_base(ctx, tag)
        if sb and self.chance(0.7):
            return sb[0]
        c = self.call(ctx, t)
        if c:
            return c[0]
        return '(struct %s)%s' % (tag, self.struct_init(tag, True))

    def expr(self, ctx, depth):
        if depth <= 0 or self.chance(0.2):
            return self.leaf(ctx)
        k = self.r.random()
        if k < 0.45:
            return self.binary(ctx, depth)
        if k < 0.55:
            a, ta = self.expr(ctx, depth - 1)
            op = self.pick(['-', '~', '!', '+', '-'])
            pa = promote(ta)
            if op == '!':
                return '(!%s)' % a, 'int'
            if op == '-' and signed(pa):
                return 'neg_%s(%s)' % (pa, a), pa
            return '(%s %s)' % (op, a), pa
        if k < 0.63:
            a, _ = self.expr(ctx, depth - 1)
            t = self.pick(INTS)
            return '((%s)%s)' % (spell(t), a), t
        if k < 0.7:
            c, _ = self.expr(ctx, depth - 1)
            a, ta = self.expr(ctx, depth - 1)
            b, tb = self.expr(ctx, depth - 1)
            return '(%s ? %s : %s)' % (c, a, b), usual(ta, tb)
        if k < 0.76:
            e = self.effect(ctx)
            if e:
                if self.chance(0.5):
                    b, tb = self.expr(ctx, depth - 1)
                    return '(%s, %s)' % (e[0], b), tb
                return e
            return self.leaf(ctx)
        if k < 0.82:
            c = self.call(ctx)
            if c:
                if c[1] in INTS:
                    return c
                if c[1] in FLTS:
                    t = self.pick(INTS)
                    return '%s_to_%s(%s)' % (c[1], t, c[0]), t
                fields = [f for f in self.structs[c[1][1]] if f[1] == 'plain' and f[2] in INTS
                          or f[1] == 'bf' and f[0]]
                if fields:
                    fl = self.pick(fields)
                    bt = 'int' if fl[2] == 'sint' else fl[2]
                    rt, wrap = self.read_type(bt, 'plain' if fl[1] == 'plain' else ('bf', fl[3]))
                    return wrap('%s.%s' % (c[0], fl[0])), rt
            return self.leaf(ctx)
        if k < 0.9 and self.opts.get('float'):
            if self.chance(0.5):
                a, ta = self.fexpr(ctx, depth - 1)
                t = self.pick(INTS)
                return '%s_to_%s(%s)' % (ta, t, a), t
            a, _ = self.fexpr(ctx, depth - 1)
            b, _ = self.fexpr(ctx, depth - 1)
            return '(%s %s %s)' % (a, self.pick(['<', '<=', '>', '>=', '==', '!=']), b), 'int'
        if k < 0.93:
            a, _ = self.expr(ctx, depth - 1)
            b, _ = self.expr(ctx, depth - 1)
            return '(%s %s %s)' % (a, self.pick(['&&', '||']), b), 'int'
        if k < 0.95 and ctx['ptrs']:
            n, t = self.pick(ctx['ptrs'])
            return '*%s' % n, t
        if k < 0.97 and not ctx['pure']:
            args, kinds = [], ''
            for _ in range(self.r.randint(0, 4)):
                kk = self.pick('ild' if self.opts.get('float') else 'il')
                if 'i128' in INT and self.chance(0.25):
                    kk = 'q'
                kinds += kk
                if kk == 'q':
                    args.append('(__int128)%s' % self.expr(ctx, 1)[0])
                elif kk == 'i':
                    args.append('(int)%s' % self.expr(ctx, 1)[0])
                elif kk == 'l':
                    args.append('(long long)%s' % self.expr(ctx, 1)[0])
                else:
                    args.append('(double)%s' % self.fexpr(ctx, 1)[0])
            return 'vsum(%s)' % ', '.join(['"%s"' % kinds] + args), 'llong'
        return self.binary(ctx, depth)

    def binary(self, ctx, depth):
        a, ta = self.expr(ctx, depth - 1)
        b, tb = self.expr(ctx, depth - 1)
        op = self.pick(['+', '-', '*', '/', '%', '<<', '>>', '&', '|', '^', '<', '>', '<=', '>=', '==', '!=',
                        '+', '-', '*'])
        t = usual(ta, tb)
        if op in ('<', '>', '<=', '>=', '==', '!='):
            return '(%s %s %s)' % (a, op, b), 'int'
        if op in ('&', '|', '^'):
            return '(%s %s %s)' % (a, op, b), t
        if op in ('<<', '>>'):
            pa = promote(ta)
            w = width(pa)
            if op == '<<' and signed(pa):
                if self.chance(0.5):
                    return 'shl_%s(%s, %s)' % (pa, a, b), pa
                u = UNSIGNED_OF[pa]
                return '((%s)((%s)%s << (%s & %d)))' % (spell(pa), spell(u), a, b, w - 1), pa
            return '(%s %s (%s & %d))' % (a, op, b, w - 1), pa
        name = {'+': 'add', '-': 'sub', '*': 'mul', '/': 'div', '%': 'mod'}[op]
        if not signed(t):
            if op in ('/', '%'):
                return '(%s %s (%s | 1))' % (a, op, b), t
            return '(%s %s %s)' % (a, op, b), t
        if op in ('+', '-', '*') and self.chance(0.3):
            u = UNSIGNED_OF[t]
            return '((%s)((%s)%s %s %s))' % (spell(t), spell(u), a, op, b), t
        return '%s_%s(%s, %s)' % (name, t, a, b), t

    def fexpr(self, ctx, depth):
        if not self.opts.get('float'):
            a, t = self.expr(ctx, depth)
            return '((double)%s)' % a, 'double'
        if depth <= 0 or self.chance(0.25):
            k = self.r.random()
            fl = self.float_lvalue(ctx, False) if k >= 0.35 and k < 0.75 else None
            if k < 0.35 or k < 0.75 and not fl:
                t = self.pick(FLTS)
                return self.fconst(t), t
            if k < 0.75:
                return fl
            a, ta = self.expr(ctx, 1)
            t = self.pick(FLTS)
            return '((%s)%s)' % (spell(t), a), t
        k = self.r.random()
        if k < 0.55:
            a, ta = self.fexpr(ctx, depth - 1)
            b, tb = self.fexpr(ctx, depth - 1)
            return '(%s %s %s)' % (a, self.pick('+-*/'), b), fusual(ta, tb)
        if k < 0.65:
            a, ta = self.fexpr(ctx, depth - 1)
            return '(- %s)' % a, ta
        if k < 0.75:
            a, ta = self.fexpr(ctx, depth - 1)
            t = self.pick(FLTS)
            return '((%s)%s)' % (spell(t), a), t
        if k < 0.82:
            c, _ = self.expr(ctx, depth - 1)
            a, ta = self.fexpr(ctx, depth - 1)
            b, tb = self.fexpr(ctx, depth - 1)
            return '(%s ? %s : %s)' % (c, a, b), fusual(ta, tb)
        if k < 0.9:
            c = self.call(ctx, self.pick(FLTS))
            if c:
                return c
        a, ta = self.fexpr(ctx, depth - 1)
        b, tb = self.expr(ctx, depth - 1)
        return '(%s %s %s)' % (a, self.pick('+-*'), b), ta

    # ---- statements ----
    def stmt_expr(self, ctx, fresh=True):
        ctx['used'] = set()
        return self.expr(ctx, self.r.randint(1, 3))

    def assign(self, ctx, ind):
        ctx['used'] = set()
        if self.opts.get('float') and self.chance(0.15):
            fl = self.float_lvalue(ctx, True)
            if fl:
                n, t = fl
                e, _ = self.fexpr(ctx, 3)
                return ['%s%s %s= %s;' % (ind, n, self.pick(['', '', '+', '-', '*']), e)]
        lv = self.pick_lvalue(ctx, True)
        if not lv:
            return []
        code, t, kind = lv
        rt, wrap = self.read_type(t, kind)
        k = self.r.random()
        if k < 0.15:
            # ++ / -- where the arithmetic cannot overflow
            narrow = width(t) < 32 or (kind != 'plain' and kind[1] < 32)
            if not signed(rt) or narrow and not (kind != 'plain' and width(t) == 64):
                return ['%s%s%s;' % (ind, code, self.pick(['++', '--'])) if self.chance(0.5)
                        else '%s%s%s;' % (ind, self.pick(['++', '--']), code)]
        e, te = self.expr(ctx, self.r.randint(1, 4))
        if k < 0.45:
            op = self.pick(['+', '-', '*', '/', '%', '&', '|', '^', '<<', '>>'])
            if kind != 'plain' and width(t) == 64:
                op = self.pick(['&', '|', '^', '+', '-', '*'] if not signed(t) else ['&', '|', '^'])
            ct = usual(rt, te)
            pl = promote(rt)
            wide_ok = width(rt) <= 16 and width(te) <= 16 if kind == 'plain' else \
                (kind[1] <= 15 and width(te) <= 16)
            if op in ('&', '|', '^'):
                return ['%s%s %s= %s;' % (ind, code, op, e)]
            if op in ('<<', '>>'):
                if op == '>>' or not signed(pl):
                    return ['%s%s %s= (%s & %d);' % (ind, code, op, e, width(pl) - 1)]
            elif not signed(ct):
                if op in ('/', '%'):
                    return ['%s%s %s= (%s | 1);' % (ind, code, op, e)]
                return ['%s%s %s= %s;' % (ind, code, op, e)]
            elif op in ('+', '-') and wide_ok:
                return ['%s%s %s= %s;' % (ind, code, op, e)]
            # the general form through a helper; the lvalue is evaluated twice so it must be simple
            if '[' not in code and '(' not in code:
                name = {'+': 'add', '-': 'sub', '*': 'mul', '/': 'div', '%': 'mod', '<<': 'shl'}[op]
                if op == '<<':
                    return ['%s%s = shl_%s(%s, %s);' % (ind, code, pl, wrap(code), e)]
                return ['%s%s = %s_%s(%s, %s);' % (ind, code, name, ct, wrap(code), e)]
        return ['%s%s = %s;' % (ind, code, e)]

    def block(self, ctx, depth, nstmts, ind, loopy=False, switchy=False):
        """A braced block with fresh locals."""
        lines = [ind[:-2] + '{'] if False else []
        saved = (list(ctx['lvars']), list(ctx['reads']), list(ctx['fvars']), list(ctx['ptrs']),
                 list(ctx['slocals']), list(ctx['larrays']), list(ctx['sptr']))
        lines += self.decls(ctx, ind, self.r.randint(0, 3))
        for _ in range(nstmts):
            if ctx['cost'] > ctx['budget']:
                break
            lines += self.stmt(ctx, depth, ind, loopy)
        (ctx['lvars'], ctx['reads'], ctx['fvars'], ctx['ptrs'], ctx['slocals'], ctx['larrays'], ctx['sptr']) = saved
        return lines

    def decls(self, ctx, ind, n):
        lines = []
        for _ in range(n):
            k = self.r.random()
            name = self.fresh('l')
            ctx['used'] = set()
            if k < 0.55:
                t = self.pick(INTS)
                e, _ = self.expr(ctx, 2)
                st = 'static ' if (not ctx['pure'] and self.chance(0.15)) else ''
                if st:
                    e = self.const(t)
                lines.append('%s%s%s %s = %s;' % (ind, st, spell(t), name, e))
                ctx['lvars'].append((name, t))
            elif k < 0.7 and self.opts.get('float'):
                t = self.pick(FLTS)
                e, _ = self.fexpr(ctx, 2)
                lines.append('%s%s %s = %s;' % (ind, spell(t), name, e))
                ctx['fvars'].append((name, t))
            elif k < 0.8 and self.opts.get('struct'):
                tag = self.pick('BSL')
                sb = self.struct_base(ctx, tag)
                if sb and self.chance(0.5):
                    init = sb[0]
                else:
                    c = self.call(ctx, ('struct', tag))
                    init = c[0] if c else self.struct_init(tag, True)
                lines.append('%sstruct %s %s = %s;' % (ind, tag, name, init))
                ctx['slocals'].append((name, tag, None))
                if self.chance(0.5):
                    p = self.fresh('q')
                    lines.append('%sstruct %s *%s = &%s;' % (ind, tag, p, name))
                    ctx['sptr'].append((p, tag))
            elif k < 0.9:
                t = self.pick(INTS)
                d = self.r.randint(2, 8)
                lines.append('%s%s %s[%d] = { %s };' % (ind, spell(t), name, d,
                                                        ', '.join(self.const(t) for _ in range(self.r.randint(1, d)))))
                ctx['larrays'].append((name, t, d))
            elif not ctx['pure']:
                # a pointer to a global scalar or array element
                if self.chance(0.5) and self.arrays:
                    n, t, d = self.pick(self.arrays)
                    if len(d) == 1:
                        tgt = '&%s[%s]' % (n, self.index(ctx, d[0]))
                        if self.chance(0.5):
                            tgt = '%s + (%s)' % (n, self.index(ctx, d[0]))
                    else:
                        tgt = '&%s[%s][%s]' % (n, self.index(ctx, d[0]), self.index(ctx, d[1]))
                else:
                    n, t = self.pick([g for g in self.globals if g[0] not in self.volatile] or [('g_any', 'int')])
                    tgt = '&' + n
                lines.append('%s%s *%s = %s;' % (ind, spell(t), name, tgt))
                ctx['ptrs'].append((name, t))
        return lines

    def stmt(self, ctx, depth, ind, loopy):
        ctx['cost'] += ctx['mult']
        k = self.r.random()
        if depth <= 0 or k < 0.55:
            if ctx['labels'] and self.chance(0.1):
                c, _ = self.stmt_expr(ctx)
                return ['%sif (%s) goto %s;' % (ind, c, self.pick(ctx['labels']))]
            if loopy and self.chance(0.12):
                c, _ = self.stmt_expr(ctx)
                return ['%sif (%s) %s;' % (ind, c, self.pick(['break', 'continue']))]
            if not ctx['pure'] and self.chance(0.15):
                c, t = self.stmt_expr(ctx)
                return ['%spu("t%d", (unsigned long long)(%s));' % (ind, self.r.randint(0, 999), c)]
            if not ctx['pure'] and self.chance(0.15):
                return self.proc_call(ctx, ind)
            if self.opts.get('struct') and self.chance(0.08):
                tag = self.pick('BSL')
                ctx['used'] = set()
                a = self.struct_base(ctx, tag, True)
                b = self.struct_base(ctx, tag)
                if a and b:
                    return ['%s%s = %s;' % (ind, a[0], b[0])]
            return self.assign(ctx, ind)
        if k < 0.55:
            c, _ = self.stmt_expr(ctx)
            lines = ['%sif (%s) {' % (ind, c)] + self.block(ctx, depth - 1, self.r.randint(1, 3), ind + '  ', loopy)
            if self.chance(0.5):
                lines += ['%s} else {' % ind] + self.block(ctx, depth - 1, self.r.randint(1, 3), ind + '  ', loopy)
            return lines + [ind + '}']
        if k < 0.75:
            return self.loop(ctx, depth, ind)
        if k < 0.85:
            return self.switch(ctx, depth, ind, loopy)
        if k < 0.92:
            lab = 'L%d' % self.label_n
            self.label_n += 1
            c, _ = self.stmt_expr(ctx)
            ctx['labels'].append(lab)
            lines = ['%sif (%s) goto %s;' % (ind, c, lab)]
            lines += ['%s{' % ind] + self.block(ctx, depth - 1, self.r.randint(1, 4), ind + '  ', loopy) + [ind + '}']
            ctx['labels'].remove(lab)
            return lines + ['%s%s: ;' % (ind, lab)]
        if k < 0.96:
            # a backward goto loop with a bounded count
            lab = 'L%d' % self.label_n
            self.label_n += 1
            g = self.fresh('k')
            n = self.r.randint(1, 4)
            old = ctx['mult']
            ctx['mult'] *= n
            lines = ['%s{' % ind, '%s  int %s = 0;' % (ind, g), '%s%s:' % (ind, lab), '%s  {' % ind]
            ctx['reads'].append((g, 'int'))
            lines += self.block(ctx, depth - 1, self.r.randint(1, 3), ind + '    ', False)
            ctx['reads'].remove((g, 'int'))
            ctx['mult'] = old
            return lines + ['%s  }' % ind, '%s  if (++%s < %d) goto %s;' % (ind, g, n, lab), '%s}' % ind]
        return ['%s{' % ind] + self.block(ctx, depth - 1, self.r.randint(1, 4), ind + '  ', loopy) + [ind + '}']

    def proc_call(self, ctx, ind):
        ps = [f for f in self.funcs if not f.pure and ctx['cost'] + ctx['mult'] * f.cost < ctx['budget']]
        if not ps:
            return self.assign(ctx, ind)
        f = self.pick(ps)
        ctx['cost'] += ctx['mult'] * f.cost
        args = []
        # the arguments are unsequenced among themselves: one set of touched effect globals for all
        ctx['used'] = set()
        for t in f.params:
            if isinstance(t, tuple) and t[0] == 'ptr':
                tgt = [n for n, tt in self.globals if tt == t[1] and n not in self.volatile]
                tgt += [n for n, tt in ctx['lvars'] if tt == t[1]]
                args.append('&' + self.pick(tgt) if tgt else '0')
            elif isinstance(t, tuple) and t[0] == 'sptr':
                sb = self.struct_base(ctx, t[1])
                args.append('&' + sb[0] if sb else '0')
            else:
                args.append(self.arg(ctx, t))
        call = '%s(%s)' % (f.name, ', '.join(args))
        if ctx['lvars'] and self.chance(0.6):
            n, _ = self.pick(ctx['lvars'])
            return ['%s%s = %s;' % (ind, n, call)]
        return ['%s%s;' % (ind, call)]

    def loop(self, ctx, depth, ind):
        n = self.r.randint(0, 6) if ctx['mult'] < 30 else self.r.randint(0, 2)
        old = ctx['mult']
        ctx['mult'] *= max(n, 1)
        v = self.fresh('i')
        kind = self.r.random()
        ctx['reads'].append((v, 'int'))
        body = self.block(ctx, depth - 1, self.r.randint(1, 4), ind + '  ', True)
        ctx['reads'].remove((v, 'int'))
        ctx['mult'] = old
        if kind < 0.5:
            step = self.pick(['%s++' % v, '++%s' % v, '%s += 1' % v])
            return ['%sfor (int %s = 0; %s < %d; %s) {' % (ind, v, v, n, step)] + body + [ind + '}']
        if kind < 0.75:
            return (['%s{' % ind, '%s  int %s = %d;' % (ind, v, n), '%s  while (%s-- > 0) {' % (ind, v)] +
                    ['  ' + line for line in body] + ['%s  }' % ind, '%s}' % ind])
        return (['%s{' % ind, '%s  int %s = 0;' % (ind, v), '%s  do {' % ind] + ['  ' + line for line in body] +
                ['%s  } while (++%s < %d);' % (ind, v, max(n, 1)), '%s}' % ind])

    def switch(self, ctx, depth, ind, loopy):
        c, t = self.stmt_expr(ctx)
        pt = promote(t)
        if self.chance(0.6):
            c = '(%s) & 7' % c
            vals = self.r.sample(range(8), self.r.randint(1, 5))
        else:
            vals = list({self.value(pt) for _ in range(self.r.randint(1, 5))})
            vals = list(dict.fromkeys(vals))
        lines = ['%sswitch (%s) {' % (ind, c)]
        for v in vals:
            lines.append('%scase %s: {' % (ind, lit(pt, v)))
            lines += self.block(ctx, depth - 1, self.r.randint(0, 2), ind + '  ', loopy)
            lines.append('%s}' % ind)
            if self.chance(0.6):
                lines.append('%s  break;' % ind)
        if self.chance(0.7):
            lines.append('%sdefault: {' % ind)
            lines += self.block(ctx, depth - 1, self.r.randint(0, 2), ind + '  ', loopy)
            lines.append('%s}' % ind)
        return lines + [ind + '}']

    # ---- functions ----
    def new_ctx(self, pure, budget):
        return {'lvars': [], 'reads': [], 'fvars': [], 'ptrs': [], 'slocals': [], 'larrays': [], 'sptr': [],
                'pure': pure, 'effects': not pure, 'used': set(), 'labels': [], 'cost': 0, 'mult': 1,
                'budget': budget}

    def param_types(self, pure, many=False):
        ps = []
        if many:
            ps = [self.pick(INTS) for _ in range(self.r.randint(7, 10))]
            if self.opts.get('float'):
                ps += [self.pick(['double', 'double', 'float']) for _ in range(self.r.randint(9, 11))]
            self.r.shuffle(ps)
            return ps
        for _ in range(self.r.randint(0, 5)):
            k = self.r.random()
            if k < 0.6:
                ps.append(self.pick(INTS))
            elif k < 0.75 and self.opts.get('float'):
                ps.append(self.pick(FLTS))
            elif k < 0.9 and self.opts.get('struct'):
                ps.append(('struct', self.pick('BSL')))
            elif not pure:
                if self.chance(0.5) and self.opts.get('struct'):
                    ps.append(('sptr', self.pick('BSL')))
                else:
                    ps.append(('ptr', self.pick([g[1] for g in self.globals if g[0] not in self.volatile])))
        return ps

    def pdecl(self, t, n):
        if t in INTS or t in FLTS:
            return '%s %s' % (spell(t), n)
        if t[0] == 'struct':
            return 'struct %s %s' % (t[1], n)
        if t[0] == 'sptr':
            return 'struct %s *%s' % (t[1], n)
        return '%s *%s' % (spell(t[1]), n)

    def function(self, idx, pure):
        many = pure and self.chance(0.15)
        params = self.param_types(pure, many)
        k = self.r.random()
        if k < 0.6 or not pure:
            ret = self.pick(INTS)
        elif k < 0.8 and self.opts.get('float'):
            ret = self.pick(FLTS)
        elif self.opts.get('struct'):
            ret = ('struct', self.pick('BSL'))
        else:
            ret = 'int'
        name = ('f%d' if pure else 'p%d') % idx
        f = Func(name, ret, params, pure)
        ctx = self.new_ctx(pure, 3000 if pure else 20000)
        pn = []
        for i, t in enumerate(params):
            n = 'a%d' % i
            pn.append(self.pdecl(t, n))
            if t in INTS:
                ctx['lvars'].append((n, t))
            elif t in FLTS:
                ctx['fvars'].append((n, t))
            elif t[0] == 'struct':
                ctx['slocals'].append((n, t[1], None))
            elif t[0] == 'sptr':
                ctx['sptr'].append((n, t[1]))
            else:
                ctx['ptrs'].append((n, t[1]))
        lines = ['static %s %s(%s) {' % (self.rdecl(ret), name, ', '.join(pn) or 'void')]
        body = self.block(ctx, 3, self.r.randint(2, int(6 * self.big) + 2), '  ')
        lines += body
        # the locals of the outermost block are gone; return something from the parameters and globals
        ctx['used'] = set()
        lines.append('  return %s;' % self.ret_expr(ctx, ret))
        lines.append('}')
        f.cost = ctx['cost'] + 1
        self.out += lines
        self.funcs.append(f)

    def rdecl(self, t):
        if t in INTS or t in FLTS:
            return spell(t)
        return 'struct %s' % t[1]

    def ret_expr(self, ctx, ret):
        if ret in INTS:
            return self.expr(ctx, 3)[0]
        if ret in FLTS:
            return self.fexpr(ctx, 3)[0]
        sb = self.struct_base(ctx, ret[1])
        if sb and self.chance(0.6):
            return sb[0]
        return '(struct %s)%s' % (ret[1], self.struct_init(ret[1], True))

    def block_with_decls(self, ctx, n, ind):
        return self.block(ctx, 3, n, ind)

    def print_all(self):
        o = self.out
        o.append('static void dump(void) {')
        for n, t in self.globals + self.effects:
            if width(t) == 128:
                o.append('  pq("%s", %s);' % (n, n))
                continue
            o.append('  %s("%s", %s);' % ('pi' if signed(t) else 'pu', n, n))
        for n, t in self.fglobals:
            o.append('  %s("%s", %s);' % ('pld' if t == 'ldouble' else 'pf', n, n))
        for n, t, d in self.arrays:
            if width(t) == 128:
                cells = ['%s[i]' % n] if len(d) == 1 else ['%s[i][j]' % n]
                loops = 'for (int i = 0; i < %d; i++) ' % d[0]
                if len(d) == 2:
                    loops += 'for (int j = 0; j < %d; j++) ' % d[1]
                o.append('  %s{ mix((unsigned long long)%s); mix((unsigned long long)(%s >> 64)); }'
                         % (loops, cells[0], cells[0]))
            elif len(d) == 1:
                o.append('  for (int i = 0; i < %d; i++) mix((unsigned long long)%s[i]);' % (d[0], n))
            else:
                o.append('  for (int i = 0; i < %d; i++) for (int j = 0; j < %d; j++) mix((unsigned long long)%s[i][j]);'
                         % (d[0], d[1], n))
            o.append('  pu("crc %s", crc);' % n)
        for n, tag, cnt in self.svars:
            for i in range(cnt or 1):
                base = '%s[%d]' % (n, i) if cnt else n
                for fl in self.flat_fields(tag, base):
                    o.append('  ' + fl)
        if self.opts.get('struct'):
            o.append('  pu("gu", gu.u);')
            for tag in 'BSL':
                o.append('  pu("sizeof %s", sizeof(struct %s));' % (tag, tag))
        o.append('  printf("cbuf = %.16s\\n", cbuf);')
        o.append('  pu("crc", crc);')
        o.append('}')

    def flat_fields(self, tag, base):
        res = []
        for fl in self.structs[tag]:
            if fl[0] is None:
                continue
            c = '%s.%s' % (base, fl[0])
            if fl[1] == 'struct':
                res += self.flat_fields(fl[2], c)
            elif fl[1] == 'array':
                for i in range(fl[3]):
                    res.append('%s("%s[%d]", %s[%d]);' % ('pi' if signed(fl[2]) else 'pu', c, i, c, i))
            else:
                t = 'int' if fl[2] == 'sint' else fl[2]
                if t in FLTS:
                    res.append('%s("%s", %s);' % ('pld' if t == 'ldouble' else 'pf', c, c))
                else:
                    res.append('%s("%s", %s);' % ('pi' if signed(t) or fl[1] == 'bf' and fl[3] < 32 and width(t) < 64
                                                  else 'pu', c, c))
        return res

    def generate(self):
        self.prologue()
        if self.opts.get('struct'):
            self.make_structs()
        else:
            self.structs = {'B': [], 'S': [], 'L': []}
        self.make_globals()
        nf = self.r.randint(2, int(4 * self.big) + 1)
        np_ = self.r.randint(1, int(3 * self.big) + 1)
        for i in range(nf):
            self.function(i, True)
        for i in range(np_):
            self.function(i, False)
        self.print_all()
        o = self.out
        o.append('int main(void) {')
        ctx = self.new_ctx(False, 400000)
        body = self.block(ctx, 3, self.r.randint(4, int(10 * self.big) + 4), '  ')
        o += body
        ps = [f for f in self.funcs if not f.pure]
        for _ in range(3):
            o += self.proc_call(ctx, '  ')
        o.append('  dump();')
        o.append('  return 0;')
        o.append('}')
        return '\n'.join(o) + '\n'


def main():
    args = sys.argv[1:]
    opts = {'float': True, 'struct': True, 'size': 1.0}
    seed = None
    for a in args:
        if a == '--no-float':
            opts['float'] = False
        elif a == '--no-struct':
            opts['struct'] = False
        elif a == '--no-zero-width':
            opts['zero_width'] = False
        elif a == '--small':
            opts['size'] = 0.5
        elif a == '--large':
            opts['size'] = 2.0
        elif a == '--int128':
            enable_int128()
        elif seed is None:
            seed = int(a)
        else:
            sys.exit('usage: gen.py SEED [--no-float] [--no-struct] [--no-zero-width] [--small|--large] [--int128]')
    if seed is None:
        sys.exit('usage: gen.py SEED [--no-float] [--no-struct] [--no-zero-width] [--small|--large] [--int128]')
    sys.stdout.write(Gen(seed, opts).generate())


if __name__ == '__main__':
    main()

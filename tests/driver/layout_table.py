#!/usr/bin/env python3
"""Random struct and union definitions for comparing layouts with gcc.

Writes into OUTDIR:
  layout.h      the definitions (bit-fields of every width and type, packed
                and aligned on structs and on members, _Alignas, #pragma pack
                with push and pop, nested, anonymous and array members) and,
                for each type, FILL, RFILL (the same stores in reverse order),
                CHECK (what every field must read back) and INIT (a
                designated initializer of the fields outside unions);
  table.c       prints sizeof, _Alignof, offsetof of every ordinary member
                and the first bit and bit count of every bit-field, found at
                run time by storing all ones into a zeroed object;
  access.c      the compiler under test's half of the access test: main;
  access_peer.c gcc's half: the same stores, reads and initializers, and
                functions taking and returning each type by value, and
                calling vexa's functions that do the same.
Usage: layout_table.py SEED COUNT OUTDIR
"""
import os
import random
import sys

# name, bits, signed, alignment in bytes
INTS = [
    ("char", 8, True, 1), ("signed char", 8, True, 1), ("unsigned char", 8, False, 1),
    ("short", 16, True, 2), ("unsigned short", 16, False, 2),
    ("int", 32, True, 4), ("unsigned", 32, False, 4),
    ("long", 64, True, 8), ("unsigned long", 64, False, 8),
    ("long long", 64, True, 8), ("unsigned long long", 64, False, 8),
    ("_Bool", 1, False, 1),
    # typedefs whose `aligned` raises or lowers the alignment of the type
    ("int_a8", 32, True, 8), ("short_a1", 16, True, 1), ("ull_a4", 64, False, 4),
    # enums: unsigned without negative values, packed ones as small as their values
    ("enum ue", 32, False, 4), ("enum pe", 8, True, 1), ("enum pe2", 16, False, 2),
]
TYPEDEFS = ["typedef int int_a8 __attribute__((aligned(8)));",
            "typedef short short_a1 __attribute__((aligned(1)));",
            "typedef unsigned long long ull_a4 __attribute__((aligned(4)));",
            "enum ue { UE0, UE1 = 5 };",
            "enum __attribute__((packed)) pe { PE0 = -3, PE1 = 100 };",
            "enum pe2 { PE2 = 1000 } __attribute__((packed));"]
FLOATS = [("float", 4), ("double", 8), ("long double", 16)]


class Field:
    """A named leaf reached from the top object by `path`. Only the fields
    of one member of each union (its active one) take part in the access
    test, where stores to the others would overwrite them."""

    def __init__(self, path, ctype, bits, signed, width, is_float):
        self.path, self.ctype, self.bits, self.signed = path, ctype, bits, signed
        self.width, self.is_float, self.active = width, is_float, True


class Gen:
    def __init__(self, rng):
        self.rng = rng
        self.types = []  # (tag text, reusable as a member)
        self.names = 0

    def name(self):
        self.names += 1
        return "f%d" % self.names

    def attr_align(self):
        return self.rng.choice([1, 2, 4, 8, 16, 16, 32])

    def member(self, depth, fields, prefix):
        """One member declaration; returns its text."""
        r = self.rng
        roll = r.random()
        if roll < 0.45:
            return self.bitfield(fields, prefix)
        if roll < 0.75:
            return self.scalar(fields, prefix)
        if roll < 0.87 and depth < 2:
            return self.nested(depth, fields, prefix)
        reusable = [t for t, ok in self.types if ok]
        if reusable:
            tag = r.choice(reusable)
            n = self.name()
            dim = "[%d]" % r.randint(1, 3) if r.random() < 0.3 else ""
            return "%s %s%s;" % (tag, n, dim)
        return self.scalar(fields, prefix)

    def bitfield(self, fields, prefix):
        r = self.rng
        ctype, bits, signed, _ = r.choice(INTS)
        named = r.random() < 0.8
        width = r.randint(1 if named else 0, bits)
        if bits == 64 and r.random() < 0.4:
            width = r.randint(56, 64)  # packed, such a field may span nine bytes
        if not named and r.random() < 0.3:
            width = 0
        pre = post = ""
        roll = r.random()
        if roll < 0.08:
            pre = "__attribute__((aligned(%d))) " % self.attr_align()
        elif roll < 0.14:
            post = " __attribute__((aligned(%d)))" % self.attr_align()
        elif roll < 0.22:
            post = " __attribute__((packed))"
        if not named:
            return "%s%s : %d%s;" % (pre, ctype, width, post)
        n = self.name()
        fields.append(Field(prefix + n, ctype, bits, signed, width, False))
        return "%s%s %s : %d%s;" % (pre, ctype, n, width, post)

    def scalar(self, fields, prefix):
        r = self.rng
        n = self.name()
        if r.random() < 0.2:
            ctype, size = r.choice(FLOATS)
            align, is_float, bits, signed = size, True, 0, True
        else:
            ctype, bits, signed, align = r.choice(INTS)
            is_float = False
        dim = ""
        if r.random() < 0.15 and ctype != "int_a8":  # its elements would be misaligned
            dim = "[%d]" % r.randint(1, 3)
        else:
            fields.append(Field(prefix + n, ctype, bits, signed, None, is_float))
        pre = post = ""
        roll = r.random()
        if roll < 0.08:
            pre = "_Alignas(%d) " % r.choice([a for a in (1, 2, 4, 8, 16, 32) if a >= align])
        elif roll < 0.16:
            post = " __attribute__((aligned(%d)))" % self.attr_align()
        elif roll < 0.26:
            post = " __attribute__((packed))"
        elif roll < 0.3:
            post = " __attribute__((packed, aligned(%d)))" % self.attr_align()
        return "%s%s %s%s%s;" % (pre, ctype, n, dim, post)

    def nested(self, depth, fields, prefix):
        r = self.rng
        union = r.random() < 0.3
        anonymous = r.random() < 0.4
        n = None if anonymous else self.name()
        inner_prefix = prefix if anonymous else prefix + n + "."
        body = self.body(depth + 1, union, fields, inner_prefix)
        attrs = self.type_attrs()
        kw = "union" if union else "struct"
        return "%s%s { %s }%s%s;" % (kw, attrs[0], body, attrs[1], "" if anonymous else " " + n)

    def type_attrs(self):
        """Attributes after the keyword and after the closing brace."""
        r = self.rng
        parts = []
        if r.random() < 0.2:
            parts.append("packed")
        if r.random() < 0.15:
            parts.append("aligned(%d)" % self.attr_align())
        if not parts:
            return ("", "")
        text = " __attribute__((%s))" % ", ".join(parts)
        return (text, "") if r.random() < 0.5 else ("", text)

    def body(self, depth, union, fields, prefix):
        count = self.rng.randint(1, 7 if depth == 0 else 4)
        members = []
        for _ in range(count):
            own = []
            members.append((self.member(depth, own, prefix), own))
        active = self.rng.randrange(count)
        for i, (_, own) in enumerate(members):
            for f in own:
                f.active = f.active and (not union or i == active)
            fields.extend(own)
        return " ".join(text for text, _ in members)

    def definition(self, index):
        r = self.rng
        self.names = 0
        union = r.random() < 0.2
        kw = "union" if union else "struct"
        tag = "%s T%d" % (kw, index)
        fields = []
        body = self.body(0, union, fields, "")
        flexible = not union and r.random() < 0.05
        if flexible:
            body = "int head; %s char tail[];" % body
        attrs = self.type_attrs()
        text = "%s%s T%d { %s }%s;" % (kw, attrs[0], index, body, attrs[1])
        pack = r.choice([0] * 6 + [1, 2, 4, 8, 16])
        if pack:
            text = "#pragma pack(push, %d)\n%s\n#pragma pack(pop)" % (pack, text)
        self.types.append((tag, not flexible))
        return tag, text, fields, flexible


def value_for(rng, f):
    if f.is_float:
        return rng.randint(-1000, 1000), None
    if f.ctype == "_Bool":
        v = rng.choice([0, 1, 2, 255])
        return v, int(v != 0) if f.width is None or f.width else 0
    v = rng.getrandbits(64)
    width = f.width if f.width is not None else f.bits
    read = v & ((1 << width) - 1)
    if f.signed and read >> (width - 1):
        read -= 1 << width
    return v, read


def c_int(v):
    return "(long long)0x%xULL" % (v & (2**64 - 1)) if v < 0 else "0x%xULL" % v


def write(out, seed, count):
    rng = random.Random(seed)
    gen = Gen(rng)
    header = ["/* Generated by layout_table.py, seed %d. */" % seed,
              "#include <string.h>", "#include <stddef.h>", "#include <stdio.h>"] + TYPEDEFS
    types = []
    for i in range(count):
        tag, text, fields, flexible = gen.definition(i)
        header.append(text)
        stores, checks, inits = [], [], []
        for f in (f for f in fields if f.active):
            v, read = value_for(rng, f)
            if f.is_float:
                stores.append("(o)->%s = %d;" % (f.path, v))
                checks.append("(o)->%s == %d" % (f.path, v))
                init = "%d" % v
            else:
                stores.append("(o)->%s = (%s)%s;" % (f.path, "unsigned long long", c_int(v)))
                checks.append("(o)->%s == %s" % (f.path, c_int(read)))
                init = "(unsigned long long)%s" % c_int(v)
            inits.append(".%s = %s" % (f.path, init))
        n = "T%d" % i
        header.append("#define FILL_%s(o) do { %s } while (0)" % (n, " ".join(stores)))
        header.append("#define RFILL_%s(o) do { %s } while (0)" % (n, " ".join(reversed(stores))))
        header.append("#define CHECK_%s(o) (1%s)" % (n, "".join(" && " + c for c in checks)))
        header.append("#define INIT_%s { %s }" % (n, ", ".join(inits)))
        header.append("void gcc_fill_%s(%s *o);" % (n, tag))
        header.append("int gcc_check_%s(const %s *o);" % (n, tag))
        header.append("extern %s gcc_init_%s;" % (tag, n))
        header.append("int gcc_check_value_%s(%s o);" % (n, tag))
        header.append("%s gcc_make_%s(void);" % (tag, n))
        header.append("int vexa_check_value_%s(%s o);" % (n, tag))
        header.append("%s vexa_make_%s(void);" % (tag, n))
        header.append("int gcc_calls_vexa_%s(void);" % n)
        types.append((n, tag, fields, flexible))
    with open(os.path.join(out, "layout.h"), "w") as h:
        h.write("\n".join(header) + "\n")

    table = ['#include "layout.h"',
             "static void bits(const void *p, size_t n) {",
             "  const unsigned char *b = p;",
             "  int first = -1, count = 0;",
             "  for (size_t i = 0; i < n * 8; i++)",
             "    if (b[i / 8] >> (i % 8) & 1) { if (first < 0) first = (int)i; count++; }",
             '  printf(" %d/%d", first, count);',
             "}",
             "int main(void) {"]
    for n, tag, fields, flexible in types:
        table.append("  {")
        table.append('    printf("%s %%zu %%zu", sizeof(%s), _Alignof(%s));' % (n, tag, tag))
        table.append("    %s o[3];" % tag if not flexible else "    static %s o[1];" % tag)
        for f in fields:
            if f.width is None:
                table.append('    printf(" %%zu", offsetof(%s, %s));' % (tag, f.path))
            else:
                one = "1" if f.ctype == "_Bool" else "-1"
                table.append("    memset(o, 0, sizeof o);")
                table.append("    o[0].%s = %s;" % (f.path, one))
                table.append("    bits(o, sizeof o);")
                if not flexible:
                    table.append("    memset(o, 0, sizeof o);")
                    table.append("    o[1].%s = %s;" % (f.path, one))
                    table.append("    bits(o, sizeof o);")
        table.append('    printf("\\n");')
        table.append("  }")
    table.append("  return 0;")
    table.append("}")
    with open(os.path.join(out, "table.c"), "w") as t:
        t.write("\n".join(table) + "\n")

    peer = ['#include "layout.h"']
    for n, tag, fields, flexible in types:
        peer.append("void gcc_fill_%s(%s *o) { FILL_%s(o); }" % (n, tag, n))
        peer.append("int gcc_check_%s(const %s *o) { return CHECK_%s(o); }" % (n, tag, n))
        peer.append("%s gcc_init_%s = INIT_%s;" % (tag, n, n))
        peer.append("int gcc_check_value_%s(%s o) { return CHECK_%s(&o); }" % (n, tag, n))
        peer.append("%s gcc_make_%s(void) { %s o; memset(&o, 0, sizeof o); FILL_%s(&o); return o; }"
                    % (tag, n, tag, n))
        peer.append("int gcc_calls_vexa_%s(void) { %s o = gcc_make_%s(); %s r = vexa_make_%s();"
                    " return vexa_check_value_%s(o) && CHECK_%s(&r); }" % (n, tag, n, tag, n, n, n))
    with open(os.path.join(out, "access_peer.c"), "w") as p:
        p.write("\n".join(peer) + "\n")

    main = ['#include "layout.h"',
            "static int failures;",
            "static void fail(const char *type, const char *what) {",
            '  printf("%s: %s\\n", type, what);',
            "  fflush(stdout);",
            "  failures++;",
            "}",
            "static int zero(const void *p, size_t n) {",
            "  const unsigned char *b = p;",
            "  for (size_t i = 0; i < n; i++)",
            "    if (b[i]) return 0;",
            "  return 1;",
            "}"]
    for n, tag, fields, flexible in types:
        main.append("static %s vexa_init_%s = INIT_%s;" % (tag, n, n))
        main.append("int vexa_check_value_%s(%s o) { return CHECK_%s(&o); }" % (n, tag, n))
        main.append("%s vexa_make_%s(void) { %s o; memset(&o, 0, sizeof o); FILL_%s(&o); return o; }"
                    % (tag, n, tag, n))
        main.append("static void test_%s(void) {" % n)
        main.append("  static %s a, b, c, arr[3];" % tag)
        main.append("  memset(&a, 0, sizeof a); memset(&b, 0, sizeof b); memset(&c, 0, sizeof c);")
        main.append("  FILL_%s(&a); gcc_fill_%s(&b); RFILL_%s(&c);" % (n, n, n))
        main.append('  if (memcmp(&a, &b, sizeof a)) fail("%s", "stores differ from gcc\'s");' % n)
        main.append('  if (memcmp(&c, &b, sizeof c)) fail("%s", "reverse stores differ from gcc\'s");' % n)
        main.append('  if (!gcc_check_%s(&a)) fail("%s", "gcc reads other values");' % (n, n))
        main.append('  if (!CHECK_%s(&b)) fail("%s", "reads of gcc\'s stores differ");' % (n, n))
        main.append("  memset(arr, 0, sizeof arr); FILL_%s(&arr[1]);" % n)
        main.append('  if (!zero(&arr[0], sizeof arr[0]) || !zero(&arr[2], sizeof arr[2]))'
                    ' fail("%s", "stores reach past the element");' % n)
        main.append('  if (!gcc_check_%s(&arr[1])) fail("%s", "gcc reads other values in an array");'
                    % (n, n))
        main.append('  if (!gcc_check_value_%s(a)) fail("%s", "passed by value");' % (n, n))
        main.append("  c = gcc_make_%s();" % n)
        main.append('  if (!CHECK_%s(&c)) fail("%s", "returned by value");' % (n, n))
        main.append('  if (!gcc_calls_vexa_%s()) fail("%s", "by value from gcc code");' % (n, n))
        main.append("  %s local = INIT_%s;" % (tag, n))
        main.append('  if (memcmp(&vexa_init_%s, &gcc_init_%s, sizeof a)) fail("%s", "static image");'
                    % (n, n, n))
        main.append('  if (memcmp(&local, &gcc_init_%s, sizeof a)) fail("%s", "local initializer");'
                    % (n, n))
        main.append("}")
    main.append("int main(void) {")
    for n, tag, fields, flexible in types:
        main.append("  test_%s();" % n)
    main.append("  return failures != 0;")
    main.append("}")
    with open(os.path.join(out, "access.c"), "w") as m:
        m.write("\n".join(main) + "\n")


if __name__ == "__main__":
    write(sys.argv[3], int(sys.argv[1]), int(sys.argv[2]))

// ir.cpp: the IR's small helpers, its printer (-emit-ir) and its verifier,
// which runs after lowering and after every pass.
#include "ir/ir.h"

#include <algorithm>

// Defines the two option flags and the helpers that build, query, print and check the IR. Control
// flow is derived from the last instruction of a block: the successor query reads it, and the
// predecessor lists are rebuilt from those successors. The verifier first counts the definitions
// of every register over the live blocks, then walks each live block against those counts and
// against the predecessor lists, which must be up to date by then. The first broken rule dumps the
// function to stderr and ends the compilation.
bool option_vexa_ir;
bool option_emit_ir;

// A register's number is its index in типы, so number and type are created together: with two
// registers present the new one is 2.
int новый_рег(ИрФункция *f, ИрТип ty) {
  f->типы.push_back(ty);
  return (int)f->типы.size() - 1;
}

bool терминатор(ИрОп op) {
  return op == ОП_ПЕРЕХОД || op == ОП_ЕСЛИ || op == ОП_ВОЗВРАТ;
}

bool сравнение(ИрОп op) {
  // Relies on the comparisons standing together in ИрОп, from ОП_EQ to ОП_ULE; a new one has to go
  // between them.
  return op >= ОП_EQ && op <= ОП_ULE;
}

std::vector<int> преемники(ИрБлок *b) {
  std::vector<int> s;
  // An empty block has no last instruction to read, and back() on an empty vector is undefined.
  if (b->инстр.empty()) return s;
  ИрИнстр &t = b->инстр.back();
  if (t.оп == ОП_ПЕРЕХОД) s.push_back(t.цель1);
  if (t.оп == ОП_ЕСЛИ) {
    s.push_back(t.цель1);
    // A branch with both targets equal counts as one edge, so the target lists this block once as
    // a predecessor and its phis need one value for it.
    if (t.цель2 != t.цель1) s.push_back(t.цель2);
  }
  return s;
}

void пересчитать_предшественников(ИрФункция *f) {
  for (ИрБлок &b : f->блоки)
    b.пред.clear();
  // Runs after every list has been cleared, because a block adds itself to its successors' lists,
  // which may lie before or after it. Targets index блоки directly, so a block's номер must equal
  // its position there.
  for (ИрБлок &b : f->блоки) {
    // Edges out of a deleted block must not count, or a phi in a live block would have to supply a
    // value for it.
    if (!b.жив) continue;
    for (int s : преемники(&b))
      f->блоки[s].пред.push_back(b.номер);
  }
}

static const char *имя_типа(ИрТип t) {
  static const char *names[] = {"void", "i8", "i16", "i32", "i64", "ptr", "f32", "f64"};
  return names[t];
}

static const char *имя_оп(ИрОп op) {
  static const char *names[] = {
      "const",  "param",  "copy",   "local",  "global", "load", "store", "add", "sub",   "mul",
      "sdiv",   "udiv",   "srem",   "urem",   "and",    "or",   "xor",   "shl", "shr",   "sar",
      "neg",    "not",    "eq",     "ne",     "lt",     "le",   "ult",   "ule", "sext8", "zext8",
      "sext16", "zext16", "sext32", "zext32", "trunc",  "call", "phi",   "jmp", "br",    "ret"};
  // Fails the build when an operation is added without a name. It depends on ОП_ВОЗВРАТ staying
  // last and compares the count, not the order.
  static_assert(sizeof names / sizeof *names == ОП_ВОЗВРАТ + 1);
  return names[op];
}

static void напечатать_инстр(ИрИнстр &in, FILE *out) {
  fprintf(out, "  ");
  // With the operands added below, an addition prints as "%3:i32 = add %1, %2".
  if (in.рез >= 0) fprintf(out, "%%%d:%s = ", in.рез, имя_типа(in.тип));
  fprintf(out, "%s", имя_оп(in.оп));
  switch (in.оп) {
  case ОП_КОНСТ:
  case ОП_ПАРАМ:
    fprintf(out, " %ld", (long)in.imm);
    break;
  case ОП_ЛОКАЛ:
    fprintf(out, " %s", in.символ ? in.символ->name : "?");
    break;
  case ОП_ГЛОБАЛ:
    fprintf(out, " @%s", in.символ->name);
    break;
  case ОП_ЗАГР:
    // The suffix is the width in memory, with "s" for sign extension: a signed byte read through
    // %4 prints "load.i8s %4".
    fprintf(out, ".%s%s %%%d", имя_типа(in.мем), in.знак ? "s" : "", in.a);
    break;
  case ОП_СОХР:
    fprintf(out, ".%s %%%d, %%%d", имя_типа(in.мем), in.a, in.b);
    break;
  case ОП_ВЫЗОВ:
    fprintf(out, " %%%d(", in.a);
    for (size_t i = 0; i < in.арг.size(); i++)
      fprintf(out, "%s%%%d", i ? ", " : "", in.арг[i]);
    fprintf(out, ")");
    break;
  case ОП_PHI:
    for (size_t i = 0; i < in.арг.size(); i++)
      fprintf(out, "%s [b%d: %%%d]", i ? "," : "", in.блоки[i], in.арг[i]);
    break;
  case ОП_ПЕРЕХОД:
    fprintf(out, " b%d", in.цель1);
    break;
  case ОП_ЕСЛИ:
    fprintf(out, " %%%d, b%d, b%d", in.a, in.цель1, in.цель2);
    break;
  case ОП_ВОЗВРАТ:
    if (in.a >= 0) fprintf(out, " %%%d", in.a);
    break;
  default:
    if (in.a >= 0) fprintf(out, " %%%d", in.a);
    if (in.b >= 0) fprintf(out, ", %%%d", in.b);
  }
  fprintf(out, "\n");
}

void напечатать_ир(ИрФункция *f, FILE *out, const char *stage) {
  fprintf(out, "; %s: %s\n", f->fn->name, stage);
  for (ИрБлок &b : f->блоки) {
    if (!b.жив) continue;
    fprintf(out, "b%d:\n", b.номер);
    for (ИрИнстр &in : b.инстр)
      напечатать_инстр(in, out);
  }
}

// ---------------------------------------------------------------------------
// The verifier. Rules: every live block ends in exactly one terminator and
// has none before it; branch targets are live blocks; every operand is a
// register of the function defined somewhere and, before SSA is left, exactly once; operand types
// match what the instruction takes; a phi stands at the top of its block with one value per
// predecessor.

VEXA_NORETURN static void сбой(ИрФункция *f, const char *stage, int block, const char *what) {
  // The dump goes to stderr whatever the options say, so the broken IR can be read next to the
  // message.
  напечатать_ир(f, stderr, stage);
  error("internal error: IR of %s after %s, b%d: %s", f->fn->name, stage, block, what);
}

static bool целый(ИрТип t) {
  // i8 and i16 are missing on purpose: a register holds a narrow value already extended to i32.
  return t == ИТ_I32 || t == ИТ_I64 || t == ИТ_PTR;
}

static bool ширина_64(ИрТип t) {
  return t == ИТ_I64 || t == ИТ_PTR;
}

// How many of a and b the instruction takes.
static int операндов(ИрОп op) {
  switch (op) {
  case ОП_КОНСТ:
  case ОП_ПАРАМ:
  case ОП_ЛОКАЛ:
  case ОП_ГЛОБАЛ:
  case ОП_PHI:
  case ОП_ПЕРЕХОД:
  case ОП_ВОЗВРАТ: // a is the value, if any
    return 0;
  case ОП_КОПИЯ:
  case ОП_ЗАГР:
  case ОП_NEG:
  case ОП_NOT:
  case ОП_ВЫЗОВ:
  case ОП_ЕСЛИ:
    return 1;
  default:
    // The conversions from ОП_SEXT8 to ОП_TRUNC take one operand; what remains takes two, the
    // store included (address and value).
    return op >= ОП_SEXT8 && op <= ОП_TRUNC ? 1 : 2;
  }
}

static const char *проверить_типы(ИрФункция *f, ИрИнстр &in) {
  auto ty = [&](int r) { return f->типы[r]; };
  int n = операндов(in.оп);
  // A return may or may not carry a value, so its a is exempt; for the others a must be present
  // exactly when the operation takes it.
  bool a_ok = in.оп == ОП_ВОЗВРАТ || (n >= 1) == (in.a >= 0);
  if (!a_ok || (n == 2) != (in.b >= 0)) return "operand missing or extra";
  switch (in.оп) {
  case ОП_ADD:
  case ОП_SUB:
  case ОП_MUL:
  case ОП_SDIV:
  case ОП_UDIV:
  case ОП_SREM:
  case ОП_UREM:
  case ОП_AND:
  case ОП_OR:
  case ОП_XOR:
    if (ширина_64(ty(in.a)) != ширина_64(in.тип) || ширина_64(ty(in.b)) != ширина_64(in.тип))
      return "operand width differs from the result's";
    return nullptr;
  case ОП_SHL:
  case ОП_SHR:
  case ОП_SAR:
  case ОП_NEG:
  case ОП_NOT:
  case ОП_КОПИЯ:
    // For shifts the count in b is left out of the comparison, since the result follows the width
    // of the shifted value.
    if (ширина_64(ty(in.a)) != ширина_64(in.тип)) return "operand width differs from the result's";
    return nullptr;
  case ОП_EQ:
  case ОП_NE:
  case ОП_LT:
  case ОП_LE:
  case ОП_ULT:
  case ОП_ULE:
    if (in.тип != ИТ_I32 || ширина_64(ty(in.a)) != ширина_64(ty(in.b)))
      return "comparison of operands of two widths";
    return nullptr;
  case ОП_SEXT32:
  case ОП_ZEXT32:
    if (ty(in.a) != ИТ_I32 || !ширина_64(in.тип)) return "extension from 32 bits mistyped";
    return nullptr;
  case ОП_TRUNC:
    if (!ширина_64(ty(in.a)) || in.тип != ИТ_I32) return "truncation mistyped";
    return nullptr;
  case ОП_ЗАГР:
  case ОП_СОХР:
    if (!ширина_64(ty(in.a))) return "address is not 64 bits wide";
    return nullptr;
  case ОП_PHI:
    // Exact types are compared here, not widths: an i64 joining a ptr fails, so the producer must
    // copy one to the other's type first.
    for (int r : in.арг)
      if (ty(r) != in.тип) return "phi operand of another type";
    return nullptr;
  default:
    return nullptr;
  }
}

static void операнды(ИрИнстр &in, std::vector<int> &out) {
  out.clear();
  if (in.a >= 0) out.push_back(in.a);
  if (in.b >= 0) out.push_back(in.b);
  if (in.оп == ОП_ВЫЗОВ || in.оп == ОП_PHI)
    for (int r : in.арг)
      out.push_back(r);
}

static void проверить_блок(ИрФункция *f, ИрБлок &b, bool ssa, const char *stage,
                           std::vector<int> &defs) {
  if (b.инстр.empty() || !терминатор(b.инстр.back().оп)) сбой(f, stage, b.номер, "no terminator");
  std::vector<int> ops;
  bool phis = true;
  for (size_t i = 0; i < b.инстр.size(); i++) {
    ИрИнстр &in = b.инстр[i];
    if (терминатор(in.оп) && i + 1 != b.инстр.size())
      сбой(f, stage, b.номер, "terminator inside the block");
    if (in.оп == ОП_PHI) {
      if (!phis) сбой(f, stage, b.номер, "phi after another instruction");
      // Equal sizes, together with the search below, mean one entry per predecessor; the order may
      // differ from пред.
      if (in.блоки.size() != b.пред.size() || in.арг.size() != b.пред.size())
        сбой(f, stage, b.номер, "phi does not match the predecessors");
      for (int p : b.пред)
        if (std::find(in.блоки.begin(), in.блоки.end(), p) == in.блоки.end())
          сбой(f, stage, b.номер, "phi misses a predecessor");
    } else {
      phis = false;
    }
    операнды(in, ops);
    for (int r : ops) {
      // Must precede the lookups in defs and типы. A call argument or phi value left at -1 is
      // caught here too.
      if (r < 0 || r >= (int)f->типы.size()) сбой(f, stage, b.номер, "operand out of range");
      // In SSA form exactly one definition is required, afterwards at least one. Only existence is
      // tested, not whether the definition reaches this use.
      if (ssa ? defs[r] != 1 : defs[r] == 0) сбой(f, stage, b.номер, "operand not defined");
      if (!целый(f->типы[r])) сбой(f, stage, b.номер, "operand of no integer type");
    }
    // Comes after the operand loop because it indexes типы by operand without a range check of its
    // own.
    if (const char *why = проверить_типы(f, in)) сбой(f, stage, b.номер, why);
    if (in.оп == ОП_ЕСЛИ || in.оп == ОП_ПЕРЕХОД)
      for (int t : {in.цель1, in.оп == ОП_ЕСЛИ ? in.цель2 : in.цель1})
        if (t < 0 || t >= (int)f->блоки.size() || !f->блоки[t].жив)
          сбой(f, stage, b.номер, "branch to no block");
    if (in.рез >= 0) {
      if (in.рез >= (int)f->типы.size() || f->типы[in.рез] != in.тип)
        сбой(f, stage, b.номер, "result type differs from its register's");
    }
  }
}

void проверить_ир(ИрФункция *f, bool ssa, const char *stage) {
  // Lowering defines every register once (locals live in frame slots until
  // SSA construction promotes them), so the IR is in SSA form from the
  // start; only leaving SSA gives a register several definitions.
  std::vector<int> defs(f->типы.size());
  // Counting covers the whole function before any block is checked, since a loop's phi may use a
  // register defined in a later block. A result out of range is skipped here and reported by
  // проверить_блок.
  for (ИрБлок &b : f->блоки)
    if (b.жив)
      for (ИрИнстр &in : b.инстр)
        if (in.рез >= 0 && in.рез < (int)defs.size()) defs[in.рез]++;
  if (ssa)
    for (size_t r = 0; r < defs.size(); r++)
      if (defs[r] > 1) сбой(f, stage, 0, формат("%%%zu defined twice", r));
  for (ИрБлок &b : f->блоки)
    if (b.жив) проверить_блок(f, b, ssa, stage, defs);
}

// asm.cpp: extended asm statements. The operands are evaluated first, each
// into a stack temporary, in order; then the register operands are loaded
// into the registers their constraints allow, the template is printed with
// the operands substituted, and the register outputs are stored back
// through the addresses kept on the stack. Nothing of the expression code
// lives in a register across the statement, so every register but %rsp and
// %rbp is free for the operands; the callee-saved ones are saved around it.
#include "codegen.h"

#include <initializer_list>

// The register file: 0-15 the general registers in encoding order, 16-31
// %xmm0-%xmm15, 32-39 the x87 stack %st(0)-%st(7), 40-47 %mm0-%mm7.
enum { РЕГ_SP = 4, РЕГ_BP = 5, РЕГ_XMM = 16, РЕГ_ST = 32, РЕГ_MM = 40, ЧИСЛО_РЕГ = 48 };
enum { РЕГ_AX = 0, РЕГ_DX = 2 };

static const char *const рег64[16] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                                      "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15"};
static const char *const рег32[16] = {"eax", "ecx", "edx",  "ebx",  "esp",  "ebp",  "esi",  "edi",
                                      "r8d", "r9d", "r10d", "r11d", "r12d", "r13d", "r14d", "r15d"};
static const char *const рег16[16] = {"ax",  "cx",  "dx",   "bx",   "sp",   "bp",   "si",   "di",
                                      "r8w", "r9w", "r10w", "r11w", "r12w", "r13w", "r14w", "r15w"};
static const char *const рег8[16] = {"al",  "cl",  "dl",   "bl",   "spl",  "bpl",  "sil",  "dil",
                                     "r8b", "r9b", "r10b", "r11b", "r12b", "r13b", "r14b", "r15b"};
static const char *const рег8_старший[4] = {"ah", "ch", "dh", "bh"};

// The order registers are handed out in: the caller-saved ones first, so
// that most statements save nothing.
static const int порядок_gpr[14] = {0, 2, 1, 6, 7, 8, 9, 10, 11, 3, 12, 13, 14, 15};
static bool сохраняемый(int r) {
  return r == 3 || (r >= 12 && r <= 15);
}

static int номер_после(const char *s, const char *prefix, int limit) {
  size_t n = strlen(prefix);
  if (strncmp(s, prefix, n) || !isdigit((unsigned char)s[n])) return -1;
  char *end;
  long v = strtol(s + n, &end, 10);
  return *end || v >= limit ? -1 : (int)v;
}

int асм_регистр(const char *name) {
  if (*name == '%') name++;
  for (int i = 0; i < 16; i++)
    if (!strcmp(name, рег64[i]) || !strcmp(name, рег32[i]) || !strcmp(name, рег16[i]) ||
        !strcmp(name, рег8[i]) || (i < 4 && !strcmp(name, рег8_старший[i])))
      return i;
  for (const char *p : {"xmm", "ymm", "zmm"}) {
    int n = номер_после(name, p, 16);
    if (n >= 0) return РЕГ_XMM + n;
  }
  int n = номер_после(name, "mm", 8);
  if (n >= 0) return РЕГ_MM + n;
  if (!strcmp(name, "st")) return РЕГ_ST;
  if (!strncmp(name, "st(", 3) && isdigit((unsigned char)name[3]) && name[3] < '8' &&
      !strcmp(name + 4, ")"))
    return РЕГ_ST + name[3] - '0';
  return -1;
}

bool асм_регистр_переменной(const char *name) {
  int r = асм_регистр(name);
  return (r >= 0 && r < РЕГ_XMM && r != РЕГ_SP && r != РЕГ_BP) || (r >= РЕГ_XMM && r < РЕГ_ST);
}

// ---------------------------------------------------------------------------
// Constraints

enum Место { М_ГРР, М_XMM, М_X87, М_ПАМ, М_ИММ };

struct Ограничение {
  uint32_t gpr; // the general registers allowed, a mask
  bool xmm, mem, imm, any;
  int x87;       // 1 %st(0), 2 %st(1), 255 any
  char imm_kind; // 'i', 'n', or one of the range letters
  int match;     // the output an input must share, or -1
  bool output, inout, early;
  const char *flag; // "=@ccz": the condition the output takes, "z"
};

// One operand, placed.
struct Операнд {
  AsmOperand *src;
  Ограничение c;
  Место место;
  Type *ty;                  // the value's type (an array or function input: a pointer)
  int reg;                   // register operands; for x87 the stack position
  int base;                  // a memory operand's base register, or -1
  Symbol *var;               // a memory operand or output addressed off %rbp or %rip
  int addr_slot, value_slot; // stack temporaries (the depth after the push)
  bool value_is_memory;      // a memory input without an address: its temporary
  bool pair;                 // an __int128 in %rdx:%rax ("A"); reg is %rax
};

struct Асм {
  AsmStmt *st;
  Операнд *ops;
  bool clobbered[ЧИСЛО_РЕГ];
  bool taken[ЧИСЛО_РЕГ]; // by any operand
  bool taken_in[ЧИСЛО_РЕГ], taken_out[ЧИСЛО_РЕГ], early_out[ЧИСЛО_РЕГ], is_base[ЧИСЛО_РЕГ];
  int saved[16];
  int saved_count;
  int scratch;
  int x87_after;  // the x87 stack depth the template leaves
  int number;     // for %=
  int temps_from; // глубина_стека before the temporaries
};

VEXA_NORETURN static void невыполнимо(AsmOperand *op) {
  error_tok(op->token, "невыполнимое ограничение '%s' в asm", op->constraint);
}

static uint32_t маска(std::initializer_list<int> regs) {
  uint32_t m = 0;
  for (int r : regs)
    m |= 1u << r;
  return m;
}

static const uint32_t ВСЕ_GPR = 0xffff & ~(1u << РЕГ_SP) & ~(1u << РЕГ_BP);

static bool буква_ограничения(char ch, Ограничение *c) {
  switch (ch) {
  case 'r':
  case 'q':
  case 'l':
  case 'p':
    c->gpr |= ВСЕ_GPR;
    return true;
  case 'R':
    c->gpr |= маска({0, 1, 2, 3, 6, 7});
    return true;
  case 'Q':
    c->gpr |= маска({0, 1, 2, 3});
    return true;
  case 'a':
    c->gpr |= маска({0});
    return true;
  case 'b':
    c->gpr |= маска({3});
    return true;
  case 'c':
    c->gpr |= маска({1});
    return true;
  case 'd':
    c->gpr |= маска({2});
    return true;
  case 'S':
    c->gpr |= маска({6});
    return true;
  case 'D':
    c->gpr |= маска({7});
    return true;
  case 'A':
    c->gpr |= маска({0, 2});
    return true;
  case 'x':
  case 'v':
    c->xmm = true;
    return true;
  case 't':
    c->x87 |= 1;
    return true;
  case 'u':
    c->x87 |= 2;
    return true;
  case 'f':
    c->x87 = 255;
    return true;
  case 'm':
  case 'o':
  case 'V':
    c->mem = true;
    return true;
  case 'g':
    c->gpr |= ВСЕ_GPR;
    c->mem = c->imm = true;
    c->imm_kind = 'i';
    return true;
  case 'X':
    c->any = true;
    return true;
  case 'i':
  case 's':
  case 'n':
  case 'e':
  case 'Z':
  case 'I':
  case 'J':
  case 'K':
  case 'L':
  case 'M':
  case 'N':
  case 'O':
    // 'i' accepts whatever any other immediate letter does.
    c->imm = true;
    if (c->imm_kind != 'i') c->imm_kind = ch == 's' ? 'i' : ch;
    return true;
  default:
    return false;
  }
}

// The first alternative of a constraint; the others ("r,m") are ignored,
// so every operand keeps to the same alternative.
static const char *const УСЛОВИЯ[] = {
    "a",  "ae", "b",  "be",  "c",  "e",   "g",  "ge", "l",  "le", "na", "nae", "nb", "nbe",
    "nc", "ne", "ng", "nge", "nl", "nle", "no", "np", "ns", "nz", "o",  "p",   "s",  "z"};

// "=@cccond": the output is 1 when the condition holds after the template.
static bool условие_флагов(const char *p, Ограничение *c) {
  if (strncmp(p, "@cc", 3)) return false;
  for (const char *cond : УСЛОВИЯ)
    if (!strcmp(p + 3, cond)) c->flag = cond;
  return c->flag != nullptr;
}

static int номер_по_имени(AsmStmt *st, const char *name, size_t len) {
  for (int i = 0; i < st->outputs; i++) {
    const char *n = st->operands[i].name;
    if (n && strlen(n) == len && !strncmp(n, name, len)) return i;
  }
  return INT32_MAX;
}

// Alternative k of a constraint ("=r,m": k = 1 is "=m"); the leading `=`
// or `+` holds for every alternative.
static Ограничение разобрать_ограничение(AsmStmt *st, AsmOperand *op, int k) {
  Ограничение c = {};
  c.match = -1;
  const char *p = op->constraint;
  for (; *p == '=' || *p == '+'; p++) {
    c.output = true;
    c.inout |= *p == '+';
  }
  for (; k > 0 && *p; p++)
    if (*p == ',') k--;
  for (; *p && *p != ','; p++) {
    if (*p == '@') {
      if (!c.output || !условие_флагов(p, &c)) невыполнимо(op);
      c.gpr = ВСЕ_GPR;
      break;
    }
    if (*p == '[') {
      const char *end = strchr(p, ']');
      if (!end) невыполнимо(op);
      c.match = номер_по_имени(st, p + 1, (size_t)(end - p - 1));
      p = end;
    } else if (*p == '=')
      c.output = true;
    else if (*p == '+')
      c.output = c.inout = true;
    else if (*p == '&')
      c.early = true;
    else if (strchr("%?!* \t", *p))
      continue;
    else if (*p == '#')
      break;
    else if (isdigit((unsigned char)*p)) {
      c.match = (int)strtol(p, (char **)&p, 10);
      p--;
    } else if (!буква_ограничения(*p, &c))
      невыполнимо(op);
  }
  return c;
}

// A 128-bit integer needs a register pair: "A" places it in %rdx:%rax, as
// gcc does; other register constraints refuse it.
static bool целое_значение(Type *ty) {
  return (is_integer(ty) && !is_int128(ty)) || ty->kind == TYPE_PTR;
}

static bool влезает_в_gpr(Type *ty) {
  if (целое_значение(ty) || ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE) return true;
  if (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION)
    return ty->size == 1 || ty->size == 2 || ty->size == 4 || ty->size == 8;
  return false;
}

static bool влезает_в_xmm(Type *ty) {
  return (целое_значение(ty) && ty->size >= 4) || ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE;
}

static bool влезает_в_x87(Type *ty) {
  return ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE || ty->kind == TYPE_LDOUBLE;
}

static bool в_диапазоне(char kind, AsmOperand *op) {
  int64_t v = op->value;
  if (op->label) return kind == 'i' || kind == 'e' || kind == 'Z';
  switch (kind) {
  case 'I':
    return v >= 0 && v <= 31;
  case 'J':
    return v >= 0 && v <= 63;
  case 'K':
    return v >= -128 && v <= 127;
  case 'L':
    return v == 0xff || v == 0xffff || v == 0xffffffff;
  case 'M':
    return v >= 0 && v <= 3;
  case 'N':
    return v >= 0 && v <= 255;
  case 'O':
    return v >= 0 && v <= 127;
  case 'e':
    return v >= INT32_MIN && v <= INT32_MAX;
  case 'Z':
    return v >= 0 && v <= 0xffffffff;
  default:
    return true;
  }
}

// An object the template can address without a register: a local off
// %rbp, or (outside PIC code) a global off %rip.
static Symbol *прямой_адрес(Node *expr) {
  if (expr->kind != NODE_VAR) return nullptr;
  Symbol *v = expr->var;
  if (v->type->kind == TYPE_VLA || v->is_tls || v->is_function) return nullptr;
  if (!v->is_local && opt_fpic) return nullptr;
  return v;
}

static bool левостороннее(Node *expr) {
  switch (expr->kind) {
  case NODE_VAR:
  case NODE_DEREF:
    return true;
  case NODE_MEMBER:
    return !expr->member->is_bitfield && левостороннее(expr->left);
  default:
    return false;
  }
}

static Type *тип_значения(Операнд *o) {
  Type *ty = o->src->expr->type;
  if (!o->c.output && (ty->kind == TYPE_ARRAY || ty->kind == TYPE_FUNC)) return pointer_to(ty_char);
  return ty;
}

static void проверить_вид(Асм *a, int i) {
  Операнд *o = &a->ops[i];
  AsmOperand *op = o->src;
  bool is_output = i < a->st->outputs;
  if (is_output && !o->c.output)
    error_tok(op->token, "ограничение выходного операнда '%s' без '=' или '+'", op->constraint);
  if (!is_output && o->c.output)
    error_tok(op->token, "ограничение входного операнда '%s' содержит '=' или '+'", op->constraint);
  if (is_output && !левостороннее(op->expr))
    error_tok(op->token->next->next, "выходной операнд asm должен быть изменяемым значением");
}

// Where one operand goes: an immediate when it is a constant that fits, a
// register when its type fits one the constraint allows, else memory.
static bool отказ(AsmOperand *op, bool probe) {
  if (!probe) невыполнимо(op);
  return false;
}

static bool выбрать_место(Асм *a, int i, bool probe) {
  Операнд *o = &a->ops[i];
  AsmOperand *op = o->src;
  Ограничение *c = &o->c;
  o->ty = тип_значения(o);
  o->base = -1;
  if (c->match >= 0) {
    if (c->match >= a->st->outputs || c->match >= i) return отказ(op, probe);
    Операнд *out = &a->ops[c->match];
    if (out->место == М_ПАМ || out->место == М_ИММ) return отказ(op, probe);
    o->место = out->место;
    o->reg = out->reg;
    o->pair = out->pair && is_int128(o->ty);
    if (out->pair != o->pair) return отказ(op, probe);
    if (o->место == М_ГРР && !o->pair && !влезает_в_gpr(o->ty)) return отказ(op, probe);
    if (o->место == М_XMM && !влезает_в_xmm(o->ty)) return отказ(op, probe);
    if (o->место == М_X87 && !влезает_в_x87(o->ty)) return отказ(op, probe);
    return true;
  }
  if (c->any) {
    c->gpr = ВСЕ_GPR;
    c->mem = true;
    c->imm = !c->output;
    c->imm_kind = 'i';
  }
  if (c->imm && op->is_constant && в_диапазоне(c->imm_kind, op)) {
    o->место = М_ИММ;
    return true;
  }
  if (is_int128(o->ty) && c->gpr == маска({РЕГ_AX, РЕГ_DX})) {
    o->место = М_ГРР;
    o->pair = true;
    return true;
  }
  if (c->gpr && влезает_в_gpr(o->ty))
    o->место = М_ГРР;
  else if (c->xmm && влезает_в_xmm(o->ty))
    o->место = М_XMM;
  else if (c->x87 && влезает_в_x87(o->ty))
    o->место = М_X87;
  else if (c->mem && (левостороннее(op->expr) || !c->output))
    o->место = М_ПАМ;
  else
    return отказ(op, probe);
  if (o->место == М_ПАМ) o->var = прямой_адрес(op->expr);
  return true;
}

// ---------------------------------------------------------------------------
// Registers

// A register an operand names itself. An input may share it with an output
// that is not early-clobbered (`"=a"(ret) : "a"(nr)`): the template reads
// the input before it writes the output.
static void занять(Асм *a, Операнд *o, int r) {
  bool is_input = !o->c.output || o->c.inout;
  bool conflict = a->clobbered[r] || (o->c.output && a->taken_out[r]) ||
                  (is_input && (a->taken_in[r] || a->early_out[r])) ||
                  (o->c.early && a->taken_in[r]);
  if (conflict) невыполнимо(o->src);
  a->taken[r] = true;
  if (is_input) a->taken_in[r] = true;
  if (o->c.output) a->taken_out[r] = true;
  if (o->c.early) a->early_out[r] = true;
}

static int свободный_gpr(Асм *a, uint32_t mask) {
  for (int r : порядок_gpr)
    if ((mask >> r & 1) && !a->taken[r] && !a->clobbered[r]) return r;
  return -1;
}

static int регистр_переменной(Операнд *o) {
  Node *e = o->src->expr;
  if (e->kind != NODE_VAR || !e->var->asm_register) return -1;
  int r = асм_регистр(e->var->asm_register);
  if (o->место == М_ГРР && r < 16 && (o->c.gpr >> r & 1)) return r;
  if (o->место == М_XMM && r >= РЕГ_XMM && r < РЕГ_ST) return r;
  return -1;
}

static bool один_регистр(uint32_t mask) {
  return mask && !(mask & (mask - 1));
}

static void назначить_базы(Асм *a) {
  for (int i = 0; i < a->st->count; i++) {
    Операнд *o = &a->ops[i];
    if (o->место != М_ПАМ || o->var) continue;
    o->base = свободный_gpr(a, ВСЕ_GPR);
    if (o->base < 0) невыполнимо(o->src);
    a->taken[o->base] = a->is_base[o->base] = true;
  }
}

static bool допустим(Асм *a, Операнд *o, int r) {
  if (a->clobbered[r] || a->is_base[r]) return false;
  return o->место == М_ГРР ? r < 16 && (o->c.gpr >> r & 1) : r >= РЕГ_XMM && r < РЕГ_ST;
}

// A free register of the operand's class; failing that, an output that is
// not early-clobbered may take one that only inputs hold, as the template
// reads its inputs before it writes its outputs.
static int регистр_класса(Асм *a, Операнд *o) {
  int order[16];
  for (int k = 0; k < 16; k++)
    order[k] = o->место == М_ГРР ? (k < 14 ? порядок_gpr[k] : РЕГ_SP) : РЕГ_XMM + k;
  for (int r : order)
    if (допустим(a, o, r) && !a->taken[r]) return r;
  bool share = o->c.output && !o->c.inout && !o->c.early;
  for (int r : order)
    if (share && допустим(a, o, r) && a->taken_in[r] && !a->taken_out[r]) return r;
  return -1;
}

static int фиксированный(Операнд *o) {
  if (o->pair) return РЕГ_AX;
  int fixed = регистр_переменной(o);
  if (fixed < 0 && o->место == М_ГРР && один_регистр(o->c.gpr)) fixed = __builtin_ctz(o->c.gpr);
  return fixed;
}

// Registers a single one can satisfy go first, then the inputs' classes,
// the memory operands' bases and last the outputs' classes. Operands share
// a register only by a matching constraint or when an output shares an
// input's (above), so every early clobber holds.
static void распределить_регистры(Асм *a) {
  int n = a->st->count;
  for (int pass = 0; pass < 3; pass++) {
    if (pass == 2) назначить_базы(a);
    for (int i = 0; i < n; i++) {
      Операнд *o = &a->ops[i];
      if (o->c.match >= 0 || (o->место != М_ГРР && o->место != М_XMM)) continue;
      int fixed = фиксированный(o);
      bool pure_output = o->c.output && !o->c.inout;
      if (pass == 0 && fixed >= 0) занять(a, o, o->reg = fixed);
      if (pass == 0 && o->pair) занять(a, o, РЕГ_DX);
      if (pass == 0 || fixed >= 0 || pure_output != (pass == 2)) continue;
      o->reg = регистр_класса(a, o);
      if (o->reg < 0) невыполнимо(o->src);
      занять(a, o, o->reg);
    }
  }
  for (int i = 0; i < n; i++) {
    Операнд *o = &a->ops[i];
    if (o->c.match >= 0 && (o->место == М_ГРР || o->место == М_XMM))
      o->reg = a->ops[o->c.match].reg;
  }
}

// The outputs stored through an address on the stack need a register for
// it, one that holds no output.
static void выбрать_рабочий(Асм *a) {
  a->scratch = -1;
  bool нужен = false;
  bool output_reg[16] = {};
  for (int i = 0; i < a->st->outputs; i++) {
    Операнд *o = &a->ops[i];
    if (o->место == М_ПАМ) continue;
    if (!прямой_адрес(o->src->expr)) нужен = true;
    if (o->место == М_ГРР) output_reg[o->reg] = true;
    if (o->pair) output_reg[РЕГ_DX] = true;
  }
  if (!нужен) return;
  for (int r : порядок_gpr)
    if (!output_reg[r] && (!сохраняемый(r) || a->taken[r] || a->clobbered[r])) {
      a->scratch = r;
      return;
    }
  for (int r : порядок_gpr)
    if (!output_reg[r]) {
      a->scratch = r;
      a->taken[r] = true;
      return;
    }
  невыполнимо(a->ops[0].src);
}

// The x87 operands keep to gcc's stack rules: the inputs fill %st(0) up,
// an input at an output's position is replaced by it, an input whose
// register is clobbered is popped by the template, and an output with no
// input under it is pushed by the template.
static void разместить_x87(Асм *a) {
  int n = a->st->count, inputs = 0;
  bool input_at[8] = {}, output_at[8] = {};
  for (int i = 0; i < n; i++) {
    Операнд *o = &a->ops[i];
    if (o->место != М_X87 || o->c.match >= 0) continue;
    bool *used = i < a->st->outputs ? output_at : input_at;
    int pos = o->c.x87 & 1 ? 0 : 1;
    if (o->c.x87 == 255) {
      if (i < a->st->outputs) невыполнимо(o->src);
      for (pos = 0; pos < 8 && used[pos]; pos++) {
      }
    }
    if (pos >= 8 || used[pos]) невыполнимо(o->src);
    used[pos] = true;
    if (o->c.inout) input_at[pos] = true;
    o->reg = pos;
  }
  for (int i = 0; i < n; i++) {
    Операнд *o = &a->ops[i];
    if (o->место == М_X87 && o->c.match >= 0) {
      if (input_at[o->reg]) невыполнимо(o->src);
      input_at[o->reg] = true;
    }
  }
  while (inputs < 8 && input_at[inputs])
    inputs++;
  int depth = inputs;
  for (int p = 0; p < 8; p++) {
    if (input_at[p] && p >= inputs) невыполнимо(a->ops[0].src);
    if (input_at[p] && !output_at[p] && a->clobbered[РЕГ_ST + p]) depth--;
    if (output_at[p] && !input_at[p]) depth++;
  }
  for (int p = 0; p < 8; p++)
    if (output_at[p] && p >= depth) невыполнимо(a->ops[0].src);
  a->x87_after = depth;
}

static void разобрать_затираемые(Асм *a) {
  for (int i = 0; i < a->st->clobber_count; i++) {
    int r = асм_регистр(a->st->clobbers[i]);
    if (r < 0) continue;
    if (r == РЕГ_BP)
      error_tok(a->st->clobber_tokens[i],
                "регистр '%s' нельзя затирать: через него адресуется кадр", a->st->clobbers[i]);
    if (r != РЕГ_SP) a->clobbered[r] = true;
  }
}

// Of several alternatives ("=r,m" with "r,i"), the first that every
// operand can take; the first one when none can, for its diagnostic.
static int выбрать_альтернативу(Асм *a) {
  AsmStmt *st = a->st;
  int count = 1;
  for (int i = 0; i < st->count; i++) {
    int n = 1;
    for (const char *p = st->operands[i].constraint; *p; p++)
      n += *p == ',';
    if (n > count) count = n;
  }
  for (int k = 0; k < count && count > 1; k++) {
    bool ok = true;
    for (int i = 0; i < st->count && ok; i++) {
      a->ops[i] = {};
      a->ops[i].src = &st->operands[i];
      a->ops[i].c = разобрать_ограничение(st, &st->operands[i], k);
      ok = выбрать_место(a, i, true);
    }
    if (ok) return k;
  }
  return 0;
}

static void разместить(Асм *a) {
  AsmStmt *st = a->st;
  a->ops = (Операнд *)выделить((size_t)st->count + 1, sizeof(Операнд));
  разобрать_затираемые(a);
  int k = выбрать_альтернативу(a);
  for (int i = 0; i < st->count; i++) {
    a->ops[i] = {};
    a->ops[i].src = &st->operands[i];
    a->ops[i].c = разобрать_ограничение(st, &st->operands[i], k);
    проверить_вид(a, i);
    выбрать_место(a, i, false);
  }
  // A matching input follows its output's placement, which the first loop
  // has settled already (outputs come first).
  распределить_регистры(a);
  выбрать_рабочий(a);
  разместить_x87(a);
  for (int r = 0; r < 16; r++)
    if (сохраняемый(r) && (a->taken[r] || a->clobbered[r])) a->saved[a->saved_count++] = r;
}

// ---------------------------------------------------------------------------
// Evaluation into temporaries, loading, storing

static void положить_значение(Type *ty) {
  if (ty->kind == TYPE_LDOUBLE) {
    эм(И_SUB, число(16), рег(SP, 8));
    эм(И_FSTPT, память(SP));
    глубина_стека += 2;
  } else if (ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE) {
    положить_дробное_в_стек();
  } else {
    положить_в_стек();
  }
}

static Type *целое_размера(int size) {
  switch (size) {
  case 1:
    return ty_uchar;
  case 2:
    return ty_ushort;
  case 4:
    return ty_uint;
  default:
    return ty_ulong;
  }
}

// The value of an input (or of an in-out operand before the template).
static void вычислить_значение(Операнд *o) {
  Node *e = o->src->expr;
  сгенерировать_выражение(e);
  if (e->type->kind == TYPE_STRUCT || e->type->kind == TYPE_UNION)
    загрузить_значение(целое_размера(e->type->size));
  // An __int128 (in %rax:%rdx) takes two slots, the low half at the lower.
  if (is_int128(o->ty)) {
    эм(И_PUSH, рег(DX, 8));
    глубина_стека++;
  }
  положить_значение(o->ty);
  o->value_slot = глубина_стека;
}

static bool это_агрегат(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION;
}

static void вычислить_операнды(Асм *a) {
  for (int i = 0; i < a->st->count; i++) {
    Операнд *o = &a->ops[i];
    Node *e = o->src->expr;
    if (o->место == М_ИММ) continue;
    bool нужен_адрес = o->c.output ? !прямой_адрес(e) : (o->место == М_ПАМ && !o->var);
    if (нужен_адрес && !o->c.output && !левостороннее(e) && !это_агрегат(e->type)) {
      // A memory input without an address lives in its temporary.
      вычислить_значение(o);
      o->value_is_memory = true;
      continue;
    }
    if (нужен_адрес) {
      // A struct value is its address already (a call's result buffer).
      if (левостороннее(e))
        сгенерировать_адрес(e);
      else
        сгенерировать_выражение(e);
      положить_в_стек();
      o->addr_slot = глубина_стека;
    }
    if (o->место != М_ПАМ && (!o->c.output || o->c.inout)) вычислить_значение(o);
  }
}

static int смещение_слота(int slot) {
  return (глубина_стека - slot) * 8;
}

static void загрузить_регистр(Операнд *o) {
  int off = смещение_слота(o->value_slot);
  if (o->место == М_ГРР) {
    эм_текст("  mov %d(%%rsp), %%%s", off, рег64[o->reg]);
    if (o->pair) эм(И_MOV, память(SP, off + 8), рег(DX, 8));
    return;
  }
  const char *op = o->ty->kind == TYPE_FLOAT    ? "movss"
                   : o->ty->kind == TYPE_DOUBLE ? "movsd"
                   : o->ty->size == 4           ? "movd"
                                                : "movq";
  эм_текст("  %s %d(%%rsp), %%xmm%d", op, off, o->reg - РЕГ_XMM);
}

static const char *суффикс_x87(Type *ty) {
  return ty->kind == TYPE_FLOAT ? "s" : ty->kind == TYPE_DOUBLE ? "l" : "t";
}

static void загрузить_операнды(Асм *a) {
  int n = a->st->count;
  for (int i = 0; i < n; i++) {
    Операнд *o = &a->ops[i];
    if ((o->место == М_ГРР || o->место == М_XMM) && o->value_slot) загрузить_регистр(o);
    if (o->место != М_ПАМ || o->var) continue;
    if (o->value_is_memory)
      эм_текст("  lea %d(%%rsp), %%%s", смещение_слота(o->value_slot), рег64[o->base]);
    else
      эм_текст("  mov %d(%%rsp), %%%s", смещение_слота(o->addr_slot), рег64[o->base]);
  }
  // The x87 inputs are pushed deepest first, so that %st(0) comes last.
  for (int pos = 7; pos >= 0; pos--)
    for (int i = 0; i < n; i++) {
      Операнд *o = &a->ops[i];
      if (o->место == М_X87 && o->reg == pos && o->value_slot) {
        эм_текст("  fld%s %d(%%rsp)", суффикс_x87(o->ty), смещение_слота(o->value_slot));
        break;
      }
    }
}

// The destination of an output, for the store after the template; `extra`
// bytes past its start (the high half of a pair).
static char *место_выхода(Асм *a, Операнд *o, int extra = 0) {
  Symbol *v = прямой_адрес(o->src->expr);
  if (v && v->is_local) return формат_в_единице("%d(%%rbp)", v->offset + extra);
  if (v) return формат_в_единице("%s+%d(%%rip)", v->name, extra);
  if (!extra) эм_текст("  mov %d(%%rsp), %%%s", смещение_слота(o->addr_slot), рег64[a->scratch]);
  return формат_в_единице("%d(%%%s)", extra, рег64[a->scratch]);
}

static const char *имя_по_размеру(int r, int size) {
  switch (size) {
  case 1:
    return рег8[r];
  case 2:
    return рег16[r];
  case 4:
    return рег32[r];
  default:
    return рег64[r];
  }
}

static void сохранить_выходы(Асм *a) {
  // The flags first: nothing below changes them until the stores are done.
  for (int i = 0; i < a->st->outputs; i++) {
    Операнд *o = &a->ops[i];
    if (!o->c.flag) continue;
    эм_текст("  set%s %%%s", o->c.flag, рег8[o->reg]);
    эм_текст("  movzbl %%%s, %%%s", рег8[o->reg], рег32[o->reg]);
  }
  for (int pos = 0; pos < a->x87_after; pos++) {
    Операнд *out = nullptr;
    for (int i = 0; i < a->st->outputs; i++)
      if (a->ops[i].место == М_X87 && a->ops[i].reg == pos) out = &a->ops[i];
    if (!out) {
      эм_текст("  fstp %%st(0)");
      continue;
    }
    char *dest = место_выхода(a, out);
    эм_текст("  fstp%s %s", суффикс_x87(out->ty), dest);
  }
  for (int i = 0; i < a->st->outputs; i++) {
    Операнд *o = &a->ops[i];
    if (o->место == М_ГРР) {
      char *dest = место_выхода(a, o);
      эм_текст("  mov %%%s, %s", имя_по_размеру(o->reg, o->ty->size), dest);
      if (o->pair) эм_текст("  mov %%rdx, %s", место_выхода(a, o, 8));
    } else if (o->место == М_XMM) {
      char *dest = место_выхода(a, o);
      const char *op = o->ty->kind == TYPE_FLOAT    ? "movss"
                       : o->ty->kind == TYPE_DOUBLE ? "movsd"
                       : o->ty->size == 4           ? "movd"
                                                    : "movq";
      эм_текст("  %s %%xmm%d, %s", op, o->reg - РЕГ_XMM, dest);
    }
  }
}

// Stores the outputs, drops the temporaries and restores the saved
// registers: what every way out of the statement runs.
static void завершить(Асм *a) {
  сохранить_выходы(a);
  int temps = глубина_стека - a->temps_from;
  if (temps) эм(И_ADD, число(temps * 8), рег(SP, 8));
  глубина_стека = a->temps_from;
  for (int i = a->saved_count - 1; i >= 0; i--)
    извлечь_из_стека((Рег)a->saved[i]);
}

// ---------------------------------------------------------------------------
// The template

struct Текст {
  char *p;
  size_t len, cap;
};

static void добавить(Текст *t, const char *s, size_t n) {
  if (t->len + n + 1 > t->cap) {
    t->cap = (t->len + n + 1) * 2;
    t->p = (char *)перевыделить(t->p, t->cap, 1);
  }
  memcpy(t->p + t->len, s, n);
  t->len += n;
  t->p[t->len] = '\0';
}

static void добавить_строку(Текст *t, const char *s) {
  добавить(t, s, strlen(s));
}

static char *имя_метки_асм(Асм *a, int k, bool trampoline) {
  if (trampoline) return формат_в_единице(".L.asm_goto.%d.%d", a->number, k);
  return a->st->labels[k]->unique_label;
}

VEXA_NORETURN static void неверный_модификатор(Асм *a, char mod) {
  error_tok(a->st->template_token, "неверный операнд для модификатора '%c'", mod);
}

static char *константа(AsmOperand *op, bool negate) {
  if (!op->label)
    return формат_в_единице("%ld", (long)(negate ? (int64_t)(0 - (uint64_t)op->value) : op->value));
  if (negate) return nullptr;
  if (!op->value) return op->label;
  return формат_в_единице("%s%+ld", op->label, (long)op->value);
}

static char *память(Операнд *o, int extra) {
  if (o->var && o->var->is_local) return формат_в_единице("%d(%%rbp)", o->var->offset + extra);
  if (o->var)
    return extra ? формат_в_единице("%s+%d(%%rip)", o->var->name, extra)
                 : формат_в_единице("%s(%%rip)", o->var->name);
  return extra ? формат_в_единице("%d(%%%s)", extra, рег64[o->base])
               : формат_в_единице("(%%%s)", рег64[o->base]);
}

static char суффикс_размера(int size) {
  return size == 1 ? 'b' : size == 2 ? 'w' : size == 4 ? 'l' : 'q';
}

static char *регистр_gpr(Асм *a, Операнд *o, char mod) {
  int size = o->ty->size;
  switch (mod) {
  case 'b':
    size = 1;
    break;
  case 'w':
    size = 2;
    break;
  case 'k':
    size = 4;
    break;
  case 'q':
    size = 8;
    break;
  case 'h':
    if (o->reg >= 4) неверный_модификатор(a, mod);
    return формат_в_единице("%%%s", рег8_старший[o->reg]);
  default:
    break;
  }
  if (size != 1 && size != 2 && size != 4) size = 8;
  return формат_в_единице("%%%s", имя_по_размеру(o->reg, size));
}

static char *текст_операнда(Асм *a, Операнд *o, char mod) {
  AsmOperand *op = o->src;
  switch (o->место) {
  case М_ИММ: {
    char *c = константа(op, mod == 'n');
    if (!c) неверный_модификатор(a, mod);
    if (mod == 'c' || mod == 'n' || mod == 'P' || mod == 'p' || mod == 'a') return c;
    if (mod == 'A') return формат_в_единице("*%s", c);
    if (mod && mod != 'z') неверный_модификатор(a, mod);
    return формат_в_единице("$%s", c);
  }
  case М_ГРР:
    if (mod == 'a') return формат_в_единице("(%%%s)", рег64[o->reg]);
    if (mod == 'A') return формат_в_единице("*%%%s", рег64[o->reg]);
    if (mod == 'V') return регистр_gpr(a, o, 0) + 1;
    if (mod == 'z') return формат_в_единице("%c", суффикс_размера(o->ty->size));
    if (mod && !strchr("bwkqhPp", mod)) неверный_модификатор(a, mod);
    return регистр_gpr(a, o, mod);
  case М_XMM:
    if (mod && mod != 'x' && mod != 'P' && mod != 'p') неверный_модификатор(a, mod);
    return формат_в_единице("%%xmm%d", o->reg - РЕГ_XMM);
  case М_X87:
    if (mod && mod != 'P' && mod != 'p') неверный_модификатор(a, mod);
    return o->reg ? формат_в_единице("%%st(%d)", o->reg) : (char *)"%st";
  case М_ПАМ:
    if (mod == 'H') return память(o, 8);
    if (mod == 'z') return формат_в_единице("%c", суффикс_размера(o->ty->size));
    if (mod == 'A') return формат_в_единице("*%s", память(o, 0));
    if (mod && !strchr("aPpbwkq", mod)) неверный_модификатор(a, mod);
    return память(o, 0);
  }
  return nullptr;
}

static const char *МОДИФИКАТОРЫ = "abcghkln"
                                  "pqwxzAHPV";

// `%N`, `%[name]`, `%lN`, `%l[name]`: the operand's index, or a label's
// (count + k).
static int номер_операнда(Асм *a, const char **pp, char mod) {
  const char *p = *pp;
  AsmStmt *st = a->st;
  int total = st->count + st->label_count;
  if (isdigit((unsigned char)*p)) {
    long n = strtol(p, (char **)&p, 10);
    *pp = p;
    if (n >= total) error_tok(st->template_token, "номер операнда вне диапазона");
    return (int)n;
  }
  if (*p != '[') error_tok(st->template_token, "после знака процента нет номера операнда");
  const char *end = strchr(p, ']');
  if (!end) error_tok(st->template_token, "после знака процента нет номера операнда");
  char *name = строка_копия(p + 1, (size_t)(end - p - 1));
  *pp = end + 1;
  int found = -1;
  for (int i = 0; i < st->count && found < 0; i++)
    if (st->operands[i].name && !strcmp(st->operands[i].name, name)) found = i;
  if (mod == 'l')
    for (int k = 0; k < st->label_count && found < 0; k++)
      if (!strcmp(st->labels[k]->label_name, name)) found = st->count + k;
  if (found >= 0) {
    free(name);
    return found;
  }
  error_tok(st->template_token, "неизвестное имя операнда '%s'", name);
}

static void подставить_операнд(Асм *a, Текст *t, const char **pp, bool trampolines) {
  const char *p = *pp;
  char mod = 0;
  if (isalpha((unsigned char)*p)) {
    mod = *p++;
    if (!strchr(МОДИФИКАТОРЫ, mod))
      error_tok(a->st->template_token, "неизвестный модификатор операнда '%c'", mod);
  }
  int n = номер_операнда(a, &p, mod);
  *pp = p;
  if (n >= a->st->count) {
    if (mod && mod != 'l') неверный_модификатор(a, mod);
    добавить_строку(t, имя_метки_асм(a, n - a->st->count, trampolines));
    return;
  }
  if (a->ops[n].c.flag) невыполнимо(a->ops[n].src);
  if (mod == 'l') неверный_модификатор(a, mod);
  добавить_строку(t, текст_операнда(a, &a->ops[n], mod));
}

// `{att|intel}` picks the first dialect; `%{`, `%|`, `%}` are the
// characters themselves.
static char *подставить_шаблон(Асм *a, bool trampolines) {
  Текст t = {};
  добавить(&t, "", 0);
  int dialect = 0; // 0 outside braces, 1 in the first alternative, 2 past it
  for (const char *p = literal_of(a->st->template_token)->string_value; *p;) {
    char ch = *p++;
    if (ch == '{' && !dialect) {
      dialect = 1;
    } else if (ch == '|' && dialect) {
      dialect = 2;
    } else if (ch == '}' && dialect) {
      dialect = 0;
    } else if (dialect == 2) {
      continue;
    } else if (ch != '%') {
      добавить(&t, &ch, 1);
    } else if (*p && strchr("%{|}", *p)) {
      добавить(&t, p++, 1);
    } else if (*p == '=') {
      добавить_строку(&t, формат_в_единице("%d", a->number));
      p++;
    } else {
      подставить_операнд(a, &t, &p, trampolines);
    }
  }
  return t.p;
}

// An asm goto whose way out has work to do (outputs to store, temporaries
// to drop, registers to restore, scope exits to run) jumps to a label of its own that does it
// before the jump to the C label.
static bool нужны_трамплины(Асм *a) {
  for (int k = 0; k < a->st->label_count; k++)
    if (a->st->labels[k]->exits != a->st->labels[k]->exits_to) return true;
  return a->st->outputs || глубина_стека != a->temps_from || a->saved_count || a->x87_after;
}

void сгенерировать_асм(Node *node) {
  if (!node->asm_stmt) {
    эм_текст("  %s", node->asm_text);
    return;
  }
  Асм a = {};
  a.st = node->asm_stmt;
  разместить(&a);
  a.number = сгенерировать_номер_метки();
  for (int i = 0; i < a.saved_count; i++) {
    эм_текст("  push %%%s", рег64[a.saved[i]]);
    глубина_стека++;
  }
  a.temps_from = глубина_стека;
  вычислить_операнды(&a);
  загрузить_операнды(&a);
  bool trampolines = a.st->label_count && нужны_трамплины(&a);
  char *text = подставить_шаблон(&a, trampolines);
  эм_текст("  %s", text);
  free(text);
  int depth = глубина_стека;
  завершить(&a);
  if (!trampolines) {
    free(a.ops);
    return;
  }
  эм(И_JMP, метка(".L.asm_end.", a.number));
  for (int k = 0; k < a.st->label_count; k++) {
    эм_метку(имя_метки_асм(&a, k, true));
    глубина_стека = depth;
    завершить(&a);
    // The jump runs the scope exits on the way (cleanups, VLA storage).
    сгенерировать_оператор(a.st->labels[k]);
  }
  эм_метку(".L.asm_end.", a.number);
  free(a.ops);
}

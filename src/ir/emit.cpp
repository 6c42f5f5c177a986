// emit.cpp: instruction selection and register allocation for IR out of
// SSA, and the door from the code generator. Requires verified IR whose
// registers may have several definitions; provides the function's assembly
// text, with the frame the stack generator lays out (%rbp based, its locals
// at the offsets it gave them) and the spill slots and callee-saved
// registers below them.
#include "codegen/x86_64/codegen.h"
#include "ir/ir.h"

#include <algorithm>

// Registers: rax, rcx, rdx and r11 are scratch for every instruction and
// never allocated; rsi, rdi, r8, r9, r10 hold values that live across no
// call; rbx, r12-r15 (callee-saved, saved in the frame when used) any value.
enum {
  R_RAX,
  R_RCX,
  R_RDX,
  R_RBX,
  R_RSI,
  R_RDI,
  R_R8,
  R_R9,
  R_R10,
  R_R11,
  R_R12,
  R_R13,
  R_R14,
  R_R15
};
static const char *имя64[] = {"%rax", "%rcx", "%rdx", "%rbx", "%rsi", "%rdi", "%r8",
                              "%r9",  "%r10", "%r11", "%r12", "%r13", "%r14", "%r15"};
static const char *имя32[] = {"%eax", "%ecx",  "%edx",  "%ebx",  "%esi",  "%edi",  "%r8d",
                              "%r9d", "%r10d", "%r11d", "%r12d", "%r13d", "%r14d", "%r15d"};
static const int сохраняемые[] = {R_RBX, R_R12, R_R13, R_R14, R_R15};
static const int временные[] = {R_RSI, R_RDI, R_R8, R_R9, R_R10};

enum ВидЗначения : int8_t { ВИД_ОБЫЧНЫЙ, ВИД_ЧИСЛО, ВИД_ЛОКАЛ, ВИД_ГЛОБАЛ };

struct Размещение {
  ИрФункция *f;
  std::vector<ВидЗначения> вид; // how a register's value is made (найти_повторимые)
  std::vector<int64_t> знач;    // an immediate's value, a slot's offset
  std::vector<Symbol *> символ; // a global's symbol
  std::vector<int> рег;         // a register's machine register, or -1
  std::vector<int> смещение;    // a spilled register's frame slot
  std::vector<int> порядок;     // live blocks in layout order
  bool занят[16];               // callee-saved registers in use
  int кадр;                     // frame size below %rbp
  int номер;                    // the function's label prefix
  std::vector<bool> слитое;     // comparison fused into the branch after it
};

static void операнды(ИрИнстр &in, std::vector<int> &out) {
  out.clear();
  if (in.a >= 0) out.push_back(in.a);
  if (in.b >= 0) out.push_back(in.b);
  for (int r : in.арг)
    out.push_back(r);
}

// ---------------------------------------------------------------------------
// Liveness and intervals over the layout order: an interval runs from the
// first position where its register is defined or live to the last; lifetime
// holes are ignored.

static void живость(ИрФункция *f, std::vector<std::vector<bool>> &in,
                    std::vector<std::vector<bool>> &out) {
  size_t nb = f->блоки.size(), nr = f->типы.size();
  std::vector<std::vector<bool>> use(nb, std::vector<bool>(nr)), def(nb, std::vector<bool>(nr));
  std::vector<int> ops;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &i : b.инстр) {
      операнды(i, ops);
      for (int r : ops)
        if (!def[b.номер][r]) use[b.номер][r] = true;
      if (i.рез >= 0) def[b.номер][i.рез] = true;
    }
  in.assign(nb, std::vector<bool>(nr));
  out.assign(nb, std::vector<bool>(nr));
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t bi = nb; bi-- > 0;) {
      ИрБлок &b = f->блоки[bi];
      if (!b.жив) continue;
      std::vector<bool> o(nr);
      for (int s : преемники(&b))
        for (size_t r = 0; r < nr; r++)
          if (in[s][r]) o[r] = true;
      std::vector<bool> n = use[bi];
      for (size_t r = 0; r < nr; r++)
        if (o[r] && !def[bi][r]) n[r] = true;
      if (o != out[bi] || n != in[bi]) {
        out[bi] = o;
        in[bi] = n;
        changed = true;
      }
    }
  }
}

static void распределить(Размещение &p) {
  ИрФункция *f = p.f;
  size_t nr = f->типы.size();
  std::vector<std::vector<bool>> in, out;
  живость(f, in, out);
  std::vector<int> start(nr, INT32_MAX), end(nr, -1), calls;
  auto touch = [&](int r, int pos) {
    start[r] = std::min(start[r], pos);
    end[r] = std::max(end[r], pos);
  };
  int pos = 0;
  std::vector<int> ops;
  for (int bi : p.порядок) {
    int first = pos;
    for (ИрИнстр &i : f->блоки[bi].инстр) {
      pos += 2;
      операнды(i, ops);
      for (int r : ops)
        touch(r, pos);
      if (i.рез >= 0) touch(i.рез, pos);
      if (i.оп == ОП_ВЫЗОВ) calls.push_back(pos);
    }
    for (size_t r = 0; r < nr; r++) {
      if (in[bi][r]) touch((int)r, first + 1);
      if (out[bi][r]) touch((int)r, pos + 1);
    }
    pos += 2;
  }
  std::vector<int> order;
  for (size_t r = 0; r < nr; r++)
    if (end[r] >= 0) order.push_back((int)r);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return start[a] < start[b]; });
  p.рег.assign(nr, -1);
  p.смещение.assign(nr, 0);
  std::vector<int> active;
  int spills = 0;
  for (int r : order) {
    if (p.вид[r]) continue;
    active.erase(
        std::remove_if(active.begin(), active.end(), [&](int a) { return end[a] < start[r]; }),
        active.end());
    bool crosses = false;
    for (int c : calls)
      if (start[r] < c && c < end[r]) crosses = true;
    int chosen = -1;
    auto try_regs = [&](const int *regs, int n) {
      for (int k = 0; k < n && chosen < 0; k++) {
        bool busy = false;
        for (int a : active)
          if (p.рег[a] == regs[k]) busy = true;
        if (!busy) chosen = regs[k];
      }
    };
    if (!crosses) try_regs(временные, 5);
    try_regs(сохраняемые, 5);
    if (chosen < 0) {
      p.смещение[r] = -(f->fn->stack_size + 8 * ++spills);
      continue;
    }
    p.рег[r] = chosen;
    p.занят[chosen] = true;
    active.push_back(r);
  }
  int saved = 0;
  for (int r : сохраняемые)
    saved += p.занят[r];
  p.кадр = align_to(f->fn->stack_size + 8 * (spills + saved), 16);
}

// ---------------------------------------------------------------------------
// Instruction selection: every operand is a register, a frame slot, an
// immediate or an address made again where it is used (a frame slot's,
// a global's); the scratch registers carry what has no better place.

static bool широкий(ИрТип t) {
  return t == ИТ_I64 || t == ИТ_PTR;
}

static const char *имя(int reg, bool wide) {
  return wide ? имя64[reg] : имя32[reg];
}

static const char *место(Размещение &p, int r, bool wide) {
  if (p.вид[r] == ВИД_ЧИСЛО) return формат_в_единице("$%ld", (long)p.знач[r]);
  if (p.рег[r] >= 0) return имя(p.рег[r], wide);
  return формат_в_единице("%d(%%rbp)", p.смещение[r]);
}

// A global whose address the GOT holds: one another module may preempt
// under -fPIC, an undefined function, a weak reference.
static bool глобальный_через_got(Symbol *var) {
  return (opt_fpic && !символ_не_вытесняется(var)) || (var->is_function && !var->is_definition) ||
         слабая_ссылка(var);
}

static void адрес_глобального(Symbol *var, const char *reg);

// The value of r in the machine register reg, at r's width.
static void в_регистр(Размещение &p, int r, int reg) {
  bool w = широкий(p.f->типы[r]);
  switch (p.вид[r]) {
  case ВИД_ЛОКАЛ:
    эм_текст("  lea %ld(%%rbp), %s", (long)p.знач[r], имя64[reg]);
    return;
  case ВИД_ГЛОБАЛ:
    адрес_глобального(p.символ[r], имя64[reg]);
    return;
  default:
    if (p.рег[r] != reg) эм_текст("  mov %s, %s", место(p, r, w), имя(reg, w));
  }
}

// An operand at width `wide`: a register, slot or immediate as it is, an
// address made in `scratch`.
static const char *операнд(Размещение &p, int r, bool wide, int scratch) {
  if (p.вид[r] == ВИД_ЛОКАЛ || p.вид[r] == ВИД_ГЛОБАЛ) {
    в_регистр(p, r, scratch);
    return имя(scratch, wide);
  }
  return место(p, r, wide);
}

static void положить(Размещение &p, int r, int reg) {
  bool w = широкий(p.f->типы[r]);
  if (p.рег[r] != reg) эм_текст("  mov %s, %s", имя(reg, w), место(p, r, w));
}

static const char *метка(Размещение &p, int block) {
  return формат_в_единице(".L.ir.%d.%d", p.номер, block);
}

static const char *имя8[] = {"%al",  "%cl",   "%dl",   "%bl",   "%sil",  "%dil",  "%r8b",
                             "%r9b", "%r10b", "%r11b", "%r12b", "%r13b", "%r14b", "%r15b"};
static const char *имя16[] = {"%ax",  "%cx",   "%dx",   "%bx",   "%si",   "%di",   "%r8w",
                              "%r9w", "%r10w", "%r11w", "%r12w", "%r13w", "%r14w", "%r15w"};

static void адрес_глобального(Symbol *var, const char *reg) {
  const char *name = символ_операнда(var->name);
  if (глобальный_через_got(var))
    эм_текст("  mov %s@GOTPCREL(%%rip), %s", name, reg);
  else
    эм_текст("  lea %s(%%rip), %s", name, reg);
}

// A 64-bit constant that no immediate holds.
static void константа(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  int d = p.рег[in.рез] >= 0 ? p.рег[in.рез] : R_RAX;
  эм_текст("  mov $%ld, %s", (long)in.imm, имя(d, w));
  положить(p, in.рез, d);
}

// The memory operand at the address r: a frame slot or a global reached
// directly, a register, or the address loaded into %rax.
static const char *память(Размещение &p, int r) {
  if (p.вид[r] == ВИД_ЛОКАЛ) return формат_в_единице("%ld(%%rbp)", (long)p.знач[r]);
  if (p.вид[r] == ВИД_ГЛОБАЛ && !глобальный_через_got(p.символ[r]))
    return формат_в_единице("%s(%%rip)", символ_операнда(p.символ[r]->name));
  if (p.вид[r] == ВИД_ОБЫЧНЫЙ && p.рег[r] >= 0) return формат_в_единице("(%s)", имя64[p.рег[r]]);
  в_регистр(p, r, R_RAX);
  return "(%rax)";
}

// A load of `mem` bytes (extended by sign) from `from` into reg.
static void загрузка(ИрТип mem, bool sign, const char *from, int reg) {
  switch (mem) {
  case ИТ_I8:
    эм_текст("  %s %s, %s", sign ? "movsbl" : "movzbl", from, имя32[reg]);
    return;
  case ИТ_I16:
    эм_текст("  %s %s, %s", sign ? "movswl" : "movzwl", from, имя32[reg]);
    return;
  case ИТ_I32:
    эм_текст("  mov %s, %s", from, имя32[reg]);
    return;
  default:
    эм_текст("  mov %s, %s", from, имя64[reg]);
  }
}

static int цель(Размещение &p, int r) {
  return p.рег[r] >= 0 ? p.рег[r] : R_RAX;
}

static void чтение(Размещение &p, ИрИнстр &in) {
  const char *from = память(p, in.a);
  int d = цель(p, in.рез);
  загрузка(in.мем, in.знак, from, d);
  положить(p, in.рез, d);
}

static void запись(Размещение &p, ИрИнстр &in) {
  const char *to = память(p, in.a);
  static const char sfx[] = {0, 'b', 'w', 'l', 'q'};
  ИрТип mem = in.мем == ИТ_PTR ? ИТ_I64 : in.мем;
  if (p.вид[in.b] == ВИД_ЧИСЛО) {
    int64_t v = p.знач[in.b];
    v = mem == ИТ_I8 ? (int8_t)v : mem == ИТ_I16 ? (int16_t)v : mem == ИТ_I32 ? (int32_t)v : v;
    эм_текст("  mov%c $%ld, %s", sfx[mem], (long)v, to);
    return;
  }
  int v = p.вид[in.b] == ВИД_ОБЫЧНЫЙ && p.рег[in.b] >= 0 ? p.рег[in.b] : R_RCX;
  if (v == R_RCX) в_регистр(p, in.b, R_RCX);
  const char *names[] = {"", имя8[v], имя16[v], имя32[v], имя64[v]};
  эм_текст("  mov %s, %s", names[mem], to);
}

static const char *мнемоника(ИрОп op) {
  switch (op) {
  case ОП_ADD:
    return "add";
  case ОП_SUB:
    return "sub";
  case ОП_MUL:
    return "imul";
  case ОП_AND:
    return "and";
  case ОП_OR:
    return "or";
  case ОП_XOR:
    return "xor";
  case ОП_SHL:
    return "shl";
  case ОП_SHR:
    return "shr";
  case ОП_SAR:
    return "sar";
  case ОП_NEG:
    return "neg";
  default:
    return "not";
  }
}

static const char *условие_перехода(ИрОп op) {
  switch (op) {
  case ОП_EQ:
    return "e";
  case ОП_NE:
    return "ne";
  case ОП_LT:
    return "l";
  case ОП_LE:
    return "le";
  case ОП_ULT:
    return "b";
  default:
    return "be";
  }
}

static const char *обратное_условие(ИрОп op) {
  switch (op) {
  case ОП_EQ:
    return "ne";
  case ОП_NE:
    return "e";
  case ОП_LT:
    return "ge";
  case ОП_LE:
    return "g";
  case ОП_ULT:
    return "ae";
  default:
    return "a";
  }
}

// d = a op b: in d itself when b is not there (or the operation commutes),
// else through %rax.
static void двуместная(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  int d = p.рег[in.рез], rb = p.вид[in.b] ? -1 : p.рег[in.b];
  bool commutes = in.оп != ОП_SUB;
  if (d >= 0 && rb == d && commutes) {
    эм_текст("  %s %s, %s", мнемоника(in.оп), операнд(p, in.a, w, R_RCX), имя(d, w));
    return;
  }
  if (d < 0 || rb == d) d = R_RAX;
  const char *b = операнд(p, in.b, w, R_RCX);
  в_регистр(p, in.a, d);
  эм_текст("  %s %s, %s", мнемоника(in.оп), b, имя(d, w));
  положить(p, in.рез, d);
}

static void сдвиг(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  int d = p.рег[in.рез] >= 0 ? p.рег[in.рез] : R_RAX;
  if (p.вид[in.b] == ВИД_ЧИСЛО) {
    в_регистр(p, in.a, d);
    эм_текст("  %s $%d, %s", мнемоника(in.оп), (int)(p.знач[in.b] & (w ? 63 : 31)), имя(d, w));
  } else {
    в_регистр(p, in.b, R_RCX);
    в_регистр(p, in.a, d);
    эм_текст("  %s %%cl, %s", мнемоника(in.оп), имя(d, w));
  }
  положить(p, in.рез, d);
}

static void деление(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  в_регистр(p, in.b, R_RCX);
  в_регистр(p, in.a, R_RAX);
  bool sign = in.оп == ОП_SDIV || in.оп == ОП_SREM;
  if (sign)
    эм_текст(w ? "  cqo" : "  cdq");
  else
    эм_текст("  xor %%edx, %%edx");
  эм_текст("  %s %s", sign ? "idiv" : "div", w ? "%rcx" : "%ecx");
  положить(p, in.рез, in.оп == ОП_SDIV || in.оп == ОП_UDIV ? R_RAX : R_RDX);
}

static void сравнение_инстр(Размещение &p, ИрИнстр &in) {
  bool ow = широкий(p.f->типы[in.a]);
  int a = p.вид[in.a] == ВИД_ОБЫЧНЫЙ && p.рег[in.a] >= 0 ? p.рег[in.a] : R_RAX;
  if (a == R_RAX) в_регистр(p, in.a, R_RAX);
  эм_текст("  cmp %s, %s", операнд(p, in.b, ow, R_RCX), имя(a, ow));
  if (p.слитое[in.рез]) return;
  int d = цель(p, in.рез);
  эм_текст("  set%s %%al", условие_перехода(in.оп));
  эм_текст("  movzbl %%al, %s", имя32[d]);
  положить(p, in.рез, d);
}

static void расширение(Размещение &p, ИрИнстр &in) {
  int s = p.вид[in.a] == ВИД_ОБЫЧНЫЙ && p.рег[in.a] >= 0 ? p.рег[in.a] : R_RAX;
  if (s == R_RAX) в_регистр(p, in.a, R_RAX);
  int d = цель(p, in.рез);
  switch (in.оп) {
  case ОП_SEXT8:
    эм_текст("  movsbl %s, %s", имя8[s], имя32[d]);
    break;
  case ОП_ZEXT8:
    эм_текст("  movzbl %s, %s", имя8[s], имя32[d]);
    break;
  case ОП_SEXT16:
    эм_текст("  movswl %s, %s", имя16[s], имя32[d]);
    break;
  case ОП_ZEXT16:
    эм_текст("  movzwl %s, %s", имя16[s], имя32[d]);
    break;
  case ОП_SEXT32:
    эм_текст("  movslq %s, %s", имя32[s], имя64[d]);
    break;
  default:
    эм_текст("  mov %s, %s", имя32[s], имя32[d]);
    break;
  }
  положить(p, in.рез, d);
}

// Arguments are pushed last to first and popped into their registers, so
// no move of one overwrites another's value; a direct call names its
// function.
static void вызов(Размещение &p, ИрИнстр &in) {
  static const char *арг[] = {"%rdi", "%rsi", "%rdx", "%rcx", "%r8", "%r9"};
  // Past the sixth, the arguments stay where they were pushed, the seventh
  // at %rsp; an odd count of them is padded so that %rsp is 16-byte
  // aligned at the call.
  size_t on_stack = in.арг.size() > 6 ? in.арг.size() - 6 : 0;
  size_t pad = on_stack % 2;
  if (pad) эм_текст("  sub $8, %%rsp");
  for (size_t i = in.арг.size(); i-- > 0;)
    эм_текст("  pushq %s", операнд(p, in.арг[i], true, R_RAX));
  bool direct = p.вид[in.a] == ВИД_ГЛОБАЛ && p.символ[in.a]->is_function;
  if (!direct) в_регистр(p, in.a, R_R11);
  for (size_t i = 0; i < in.арг.size() && i < 6; i++)
    эм_текст("  pop %s", арг[i]);
  // No vector registers carry arguments: %al says so to a variadic callee,
  // and to one declared without a prototype that may be variadic.
  эм_текст("  mov $0, %%eax");
  if (direct) {
    Symbol *fn = p.символ[in.a];
    const char *name = символ_операнда(fn->name);
    if (fn->is_static && fn->is_definition)
      эм_текст("  call %s", name);
    else
      эм_текст("  call %s@PLT", name);
  } else {
    эм_текст("  call *%%r11");
  }
  if (on_stack) эм_текст("  add $%zu, %%rsp", 8 * (on_stack + pad));
  if (in.рез >= 0) положить(p, in.рез, R_RAX);
}

static void ветвление(Размещение &p, ИрИнстр &in, int next_block) {
  int yes = in.цель1;
  if (p.вид[in.a] == ВИД_ЧИСЛО && !p.знач[in.a]) yes = in.цель2;
  // A weak symbol's address may be null.
  if (p.вид[in.a] == ВИД_ГЛОБАЛ && слабая_ссылка(p.символ[in.a])) {
    в_регистр(p, in.a, R_RAX);
    эм_текст("  test %%rax, %%rax");
    эм_текст("  jne %s", метка(p, in.цель1));
    yes = in.цель2;
  } else if (p.вид[in.a] == ВИД_ОБЫЧНЫЙ && !p.слитое[in.a]) {
    bool ow = широкий(p.f->типы[in.a]);
    if (p.рег[in.a] >= 0)
      эм_текст("  test %s, %s", имя(p.рег[in.a], ow), имя(p.рег[in.a], ow));
    else
      эм_текст("  cmp%s $0, %s", ow ? "q" : "l", место(p, in.a, ow));
    эм_текст("  jne %s", метка(p, in.цель1));
    yes = in.цель2;
  } else if (p.слитое[in.a]) {
    yes = in.цель2;
  }
  if (yes != next_block) эм_текст("  jmp %s", метка(p, yes));
}

static void инструкция(Размещение &p, ИрИнстр &in, int next_block) {
  bool w = широкий(in.тип);
  if (in.рез >= 0 && p.вид[in.рез]) return; // made again where it is used
  switch (in.оп) {
  case ОП_КОНСТ:
    константа(p, in);
    return;
  case ОП_ПАРАМ: {
    int d = цель(p, in.рез);
    загрузка(in.мем, in.знак, формат_в_единице("%d(%%rbp)", in.символ->offset), d);
    положить(p, in.рез, d);
    return;
  }
  case ОП_КОПИЯ:
  case ОП_TRUNC: {
    int d = цель(p, in.рез);
    if (p.вид[in.a] == ВИД_ОБЫЧНЫЙ && p.рег[in.a] >= 0 && p.рег[in.рез] < 0) {
      положить(p, in.рез, p.рег[in.a]);
      return;
    }
    в_регистр(p, in.a, d);
    положить(p, in.рез, d);
    return;
  }
  case ОП_ЛОКАЛ:
  case ОП_ГЛОБАЛ:
    return;
  case ОП_ЗАГР:
    чтение(p, in);
    return;
  case ОП_СОХР:
    запись(p, in);
    return;
  case ОП_ADD:
  case ОП_SUB:
  case ОП_MUL:
  case ОП_AND:
  case ОП_OR:
  case ОП_XOR:
    двуместная(p, in);
    return;
  case ОП_SHL:
  case ОП_SHR:
  case ОП_SAR:
    сдвиг(p, in);
    return;
  case ОП_NEG:
  case ОП_NOT: {
    int d = цель(p, in.рез);
    в_регистр(p, in.a, d);
    эм_текст("  %s %s", мнемоника(in.оп), имя(d, w));
    положить(p, in.рез, d);
    return;
  }
  case ОП_SDIV:
  case ОП_UDIV:
  case ОП_SREM:
  case ОП_UREM:
    деление(p, in);
    return;
  case ОП_EQ:
  case ОП_NE:
  case ОП_LT:
  case ОП_LE:
  case ОП_ULT:
  case ОП_ULE:
    сравнение_инстр(p, in);
    return;
  case ОП_SEXT8:
  case ОП_ZEXT8:
  case ОП_SEXT16:
  case ОП_ZEXT16:
  case ОП_SEXT32:
  case ОП_ZEXT32:
    расширение(p, in);
    return;
  case ОП_ВЫЗОВ:
    вызов(p, in);
    return;
  case ОП_ПЕРЕХОД:
    if (in.цель1 != next_block) эм_текст("  jmp %s", метка(p, in.цель1));
    return;
  case ОП_ЕСЛИ:
    ветвление(p, in, next_block);
    return;
  case ОП_ВОЗВРАТ:
    if (in.a >= 0) в_регистр(p, in.a, R_RAX);
    эм_текст("  jmp .L.ir.%d.return", p.номер);
    return;
  case ОП_PHI:
    error("internal error: a phi reached instruction selection");
  }
}

// Constants that an immediate holds, and the addresses of frame slots and
// globals, take no register: each use makes them again. Only a register
// with a single definition qualifies (leaving SSA gives some several).
static void найти_повторимые(Размещение &p) {
  ИрФункция *f = p.f;
  size_t n = f->типы.size();
  p.вид.assign(n, ВИД_ОБЫЧНЫЙ);
  p.знач.assign(n, 0);
  p.символ.assign(n, nullptr);
  std::vector<int> defs(n);
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр)
      if (in.рез >= 0) defs[in.рез]++;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      if (in.рез < 0 || defs[in.рез] != 1) continue;
      if (in.оп == ОП_КОНСТ && in.imm >= INT32_MIN && in.imm <= INT32_MAX) {
        p.вид[in.рез] = ВИД_ЧИСЛО;
        p.знач[in.рез] = in.imm;
      } else if (in.оп == ОП_ЛОКАЛ) {
        p.вид[in.рез] = ВИД_ЛОКАЛ;
        p.знач[in.рез] = in.imm;
      } else if (in.оп == ОП_ГЛОБАЛ) {
        p.вид[in.рез] = ВИД_ГЛОБАЛ;
        p.символ[in.рез] = in.символ;
      }
    }
}

// A comparison right before the branch that is its only use sets the flags
// for a conditional jump instead of a 0 or 1.
static void найти_слитые(Размещение &p) {
  ИрФункция *f = p.f;
  std::vector<int> uses(f->типы.size());
  std::vector<int> ops;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      операнды(in, ops);
      for (int r : ops)
        uses[r]++;
    }
  p.слитое.assign(f->типы.size(), false);
  for (int bi : p.порядок) {
    std::vector<ИрИнстр> &code = f->блоки[bi].инстр;
    if (code.size() < 2) continue;
    ИрИнстр &br = code.back(), &cmp = code[code.size() - 2];
    if (br.оп == ОП_ЕСЛИ && сравнение(cmp.оп) && cmp.рез == br.a && uses[cmp.рез] == 1)
      p.слитое[cmp.рез] = true;
  }
}

static void вывести_блоки(Размещение &p) {
  for (size_t k = 0; k < p.порядок.size(); k++) {
    int bi = p.порядок[k], next = k + 1 < p.порядок.size() ? p.порядок[k + 1] : -1;
    эм_текст("%s:", метка(p, bi));
    std::vector<ИрИнстр> &code = p.f->блоки[bi].инстр;
    for (size_t i = 0; i < code.size(); i++) {
      ИрИнстр &in = code[i];
      if (in.оп == ОП_ЕСЛИ && p.слитое[in.a]) {
        // Falling through to the branch taken when the comparison holds:
        // the jump tests the opposite.
        if (in.цель1 == next && in.цель2 != next) {
          эм_текст("  j%s %s", обратное_условие(code[i - 1].оп), метка(p, in.цель2));
          continue;
        }
        эм_текст("  j%s %s", условие_перехода(code[i - 1].оп), метка(p, in.цель1));
      }
      инструкция(p, in, next);
    }
  }
}

// ---------------------------------------------------------------------------
// The frame: the stack generator's prologue and epilogue, with the
// callee-saved registers kept just below the spill slots.

static const char *арг64[] = {"%rdi", "%rsi", "%rdx", "%rcx", "%r8", "%r9"};
static const char *арг32[] = {"%edi", "%esi", "%edx", "%ecx", "%r8d", "%r9d"};
static const char *арг16[] = {"%di", "%si", "%dx", "%cx", "%r8w", "%r9w"};
static const char *арг8[] = {"%dil", "%sil", "%dl", "%cl", "%r8b", "%r9b"};

static int слот_сохранения(Размещение &p, int k) {
  return -p.кадр + 8 * k;
}

// One general register into `size` bytes at offset(%rbp); a struct's
// trailing eightbyte of 3, 5, 6 or 7 bytes goes byte by byte, the shifts
// consuming the register.
static void сохранить_регистр(int r, int offset, int size) {
  const char **names = size == 8 ? арг64 : size == 4 ? арг32 : size == 2 ? арг16 : арг8;
  if (size == 1 || size == 2 || size == 4 || size == 8) {
    эм_текст("  mov %s, %d(%%rbp)", names[r], offset);
    return;
  }
  for (int i = 0; i < size; i++) {
    эм_текст("  mov %s, %d(%%rbp)", арг8[r], offset + i);
    эм_текст("  shr $8, %s", арг64[r]);
  }
}

// The register-passed parameters go to their frame slots first thing,
// classified as the caller classified them.
static void сохранить_параметры_ир(Symbol *fn) {
  int gp = 0, fp = 0;
  for (Symbol *var = fn->params; var; var = var->next) {
    int first = gp;
    if (!аргумент_в_регистрах(var->type, &gp, &fp)) continue;
    int size = var->type->size;
    for (int w = 0; first + w < gp; w++)
      сохранить_регистр(first + w, var->offset + 8 * w, size - 8 * w < 8 ? size - 8 * w : 8);
  }
}

static void пролог(Размещение &p, Symbol *fn) {
  bool cfi = нужны_cfi();
  if (cfi) эм_текст("  .cfi_startproc");
  эм_текст("  push %%rbp");
  if (cfi) эм_текст("  .cfi_def_cfa_offset 16");
  if (cfi) эм_текст("  .cfi_offset 6, -16");
  эм_текст("  mov %%rsp, %%rbp");
  if (cfi) эм_текст("  .cfi_def_cfa_register 6");
  эм_текст("  sub $%d, %%rsp", p.кадр);
  int k = 0;
  for (int r : сохраняемые)
    if (p.занят[r]) эм_текст("  mov %s, %d(%%rbp)", имя64[r], слот_сохранения(p, k++));
  сохранить_параметры_ир(fn);
}

static void эпилог(Размещение &p) {
  эм_текст(".L.ir.%d.return:", p.номер);
  int k = 0;
  for (int r : сохраняемые)
    if (p.занят[r]) эм_текст("  mov %d(%%rbp), %s", слот_сохранения(p, k++), имя64[r]);
  эм_текст("  mov %%rbp, %%rsp");
  эм_текст("  pop %%rbp");
  if (нужны_cfi()) эм_текст("  .cfi_def_cfa 7, 8");
  эм_текст("  ret");
  if (нужны_cfi()) эм_текст("  .cfi_endproc");
}

void вывести_функцию_ир(ИрФункция *f) {
  static int функций;
  Размещение p = {};
  p.f = f;
  p.номер = функций++;
  for (ИрБлок &b : f->блоки)
    if (b.жив) p.порядок.push_back(b.номер);
  найти_повторимые(p);
  распределить(p);
  найти_слитые(p);
  Symbol *fn = f->fn;
  начать_текст_функции(fn);
  пролог(p, fn);
  вывести_блоки(p);
  эпилог(p);
  закончить_текст_функции(fn);
}

// ---------------------------------------------------------------------------
// The door.

bool ir_сгенерировать_функцию(Symbol *fn) {
  const char *почему;
  ИрФункция *f = перевести_функцию(fn, &почему);
  if (!f) {
    if (option_emit_ir) printf("; %s: не переведена: %s\n", fn->name, почему);
    return false;
  }
  пересчитать_предшественников(f);
  проверить_ир(f, true, "lowering");
  if (option_emit_ir) напечатать_ир(f, stdout, "lowered");
  построить_ssa(f);
  if (option_emit_ir) напечатать_ир(f, stdout, "ssa");
  оптимизировать(f);
  if (option_emit_ir) напечатать_ир(f, stdout, "optimised");
  выйти_из_ssa(f);
  вывести_функцию_ир(f);
  delete f;
  return true;
}

// emit.cpp: instruction selection and register allocation for IR out of
// SSA, and the door from the code generator. Requires verified IR whose
// registers may have several definitions; provides the function's assembly
// text, with the frame the stack generator lays out (%rbp based, its locals
// at the offsets it gave them) and the spill slots and callee-saved
// registers below them.
#include "codegen/codegen.h"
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

struct Размещение {
  ИрФункция *f;
  std::vector<int> рег;      // a register's machine register, or -1
  std::vector<int> смещение; // a spilled register's frame slot
  std::vector<int> порядок;  // live blocks in layout order
  bool занят[16];            // callee-saved registers in use
  int кадр;                  // frame size below %rbp
  int номер;                 // the function's label prefix
  std::vector<bool> слитое;  // comparison fused into the branch after it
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
// Instruction selection: every operand is a register or a frame slot; the
// scratch registers carry the values through each instruction.

static bool широкий(ИрТип t) {
  return t == ИТ_I64 || t == ИТ_PTR;
}

static const char *место(Размещение &p, int r, bool wide) {
  if (p.рег[r] >= 0) return wide ? имя64[p.рег[r]] : имя32[p.рег[r]];
  return формат("%d(%%rbp)", p.смещение[r]);
}

// reg (0..2: rax, rcx, rdx) = the value of r at its width.
static void взять(Размещение &p, int r, int reg) {
  bool w = широкий(p.f->типы[r]);
  вывести_строку("  mov %s, %s", место(p, r, w), w ? имя64[reg] : имя32[reg]);
}

static void положить(Размещение &p, int r, int reg) {
  bool w = широкий(p.f->типы[r]);
  вывести_строку("  mov %s, %s", w ? имя64[reg] : имя32[reg], место(p, r, w));
}

static const char *метка(Размещение &p, int block) {
  return формат(".L.ir.%d.%d", p.номер, block);
}

static void константа(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  if (p.рег[in.рез] >= 0 || (w && (in.imm < INT32_MIN || in.imm > INT32_MAX))) {
    вывести_строку("  mov $%ld, %s", (long)in.imm, w ? "%rax" : "%eax");
    положить(p, in.рез, R_RAX);
    return;
  }
  вывести_строку("  mov%s $%ld, %s", w ? "q" : "l", (long)in.imm, место(p, in.рез, w));
}

static void адрес_глобального(Symbol *var) {
  const char *name = символ_операнда(var->name);
  if ((opt_fpic && !символ_не_вытесняется(var)) || (var->is_function && !var->is_definition) ||
      слабая_ссылка(var))
    вывести_строку("  mov %s@GOTPCREL(%%rip), %%rax", name);
  else
    вывести_строку("  lea %s(%%rip), %%rax", name);
}

// A load into %rax/%eax from the address in %rax (or the frame slot `at`).
static void загрузка(ИрТип mem, bool sign, const char *from) {
  switch (mem) {
  case ИТ_I8:
    вывести_строку("  %s %s, %%eax", sign ? "movsbl" : "movzbl", from);
    return;
  case ИТ_I16:
    вывести_строку("  %s %s, %%eax", sign ? "movswl" : "movzwl", from);
    return;
  case ИТ_I32:
    вывести_строку("  mov %s, %%eax", from);
    return;
  default:
    вывести_строку("  mov %s, %%rax", from);
  }
}

static void запись(ИрИнстр &in, Размещение &p) {
  взять(p, in.a, R_RAX);
  взять(p, in.b, R_RCX);
  static const char *regs[] = {"", "%cl", "%cx", "%ecx", "%rcx"};
  вывести_строку("  mov %s, (%%rax)", regs[in.мем == ИТ_PTR ? ИТ_I64 : in.мем]);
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

static void деление(Размещение &p, ИрИнстр &in) {
  bool w = широкий(in.тип);
  взять(p, in.b, R_RCX);
  взять(p, in.a, R_RAX);
  bool sign = in.оп == ОП_SDIV || in.оп == ОП_SREM;
  if (sign)
    вывести_строку(w ? "  cqo" : "  cdq");
  else
    вывести_строку("  xor %%edx, %%edx");
  вывести_строку("  %s %s", sign ? "idiv" : "div", w ? "%rcx" : "%ecx");
  положить(p, in.рез, in.оп == ОП_SDIV || in.оп == ОП_UDIV ? R_RAX : R_RDX);
}

static void расширение(Размещение &p, ИрИнстр &in) {
  взять(p, in.a, R_RAX);
  switch (in.оп) {
  case ОП_SEXT8:
    вывести_строку("  movsbl %%al, %%eax");
    break;
  case ОП_ZEXT8:
    вывести_строку("  movzbl %%al, %%eax");
    break;
  case ОП_SEXT16:
    вывести_строку("  movswl %%ax, %%eax");
    break;
  case ОП_ZEXT16:
    вывести_строку("  movzwl %%ax, %%eax");
    break;
  case ОП_SEXT32:
    вывести_строку("  movslq %%eax, %%rax");
    break;
  case ОП_ZEXT32:
    вывести_строку("  mov %%eax, %%eax");
    break;
  default:
    break;
  }
  положить(p, in.рез, R_RAX);
}

static void вызов(Размещение &p, ИрИнстр &in) {
  static const char *арг[] = {"%rdi", "%rsi", "%rdx", "%rcx", "%r8", "%r9"};
  for (size_t i = in.арг.size(); i-- > 0;)
    вывести_строку("  pushq %s", место(p, in.арг[i], true));
  вывести_строку("  mov %s, %%r11", место(p, in.a, true));
  for (size_t i = 0; i < in.арг.size(); i++)
    вывести_строку("  pop %s", арг[i]);
  вывести_строку("  mov $0, %%eax");
  вывести_строку("  call *%%r11");
  if (in.рез >= 0) положить(p, in.рез, R_RAX);
}

static void инструкция(Размещение &p, ИрИнстр &in, int next_block) {
  bool w = широкий(in.тип);
  switch (in.оп) {
  case ОП_КОНСТ:
    константа(p, in);
    return;
  case ОП_ПАРАМ:
    загрузка(in.мем, in.знак, формат("%d(%%rbp)", in.символ->offset));
    положить(p, in.рез, R_RAX);
    return;
  case ОП_КОПИЯ:
  case ОП_TRUNC:
    взять(p, in.a, R_RAX);
    положить(p, in.рез, R_RAX);
    return;
  case ОП_ЛОКАЛ:
    вывести_строку("  lea %d(%%rbp), %%rax", (int)in.imm);
    положить(p, in.рез, R_RAX);
    return;
  case ОП_ГЛОБАЛ:
    адрес_глобального(in.символ);
    положить(p, in.рез, R_RAX);
    return;
  case ОП_ЗАГР:
    взять(p, in.a, R_RAX);
    загрузка(in.мем, in.знак, "(%rax)");
    положить(p, in.рез, R_RAX);
    return;
  case ОП_СОХР:
    запись(in, p);
    return;
  case ОП_ADD:
  case ОП_SUB:
  case ОП_MUL:
  case ОП_AND:
  case ОП_OR:
  case ОП_XOR:
    взять(p, in.a, R_RAX);
    вывести_строку("  %s %s, %s", мнемоника(in.оп), место(p, in.b, w), w ? "%rax" : "%eax");
    положить(p, in.рез, R_RAX);
    return;
  case ОП_SHL:
  case ОП_SHR:
  case ОП_SAR:
    взять(p, in.b, R_RCX);
    взять(p, in.a, R_RAX);
    вывести_строку("  %s %%cl, %s", мнемоника(in.оп), w ? "%rax" : "%eax");
    положить(p, in.рез, R_RAX);
    return;
  case ОП_NEG:
  case ОП_NOT:
    взять(p, in.a, R_RAX);
    вывести_строку("  %s %s", мнемоника(in.оп), w ? "%rax" : "%eax");
    положить(p, in.рез, R_RAX);
    return;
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
  case ОП_ULE: {
    bool ow = широкий(p.f->типы[in.a]);
    взять(p, in.a, R_RAX);
    вывести_строку("  cmp %s, %s", место(p, in.b, ow), ow ? "%rax" : "%eax");
    if (p.слитое[in.рез]) return;
    вывести_строку("  set%s %%al", условие_перехода(in.оп));
    вывести_строку("  movzbl %%al, %%eax");
    положить(p, in.рез, R_RAX);
    return;
  }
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
    if (in.цель1 != next_block) вывести_строку("  jmp %s", метка(p, in.цель1));
    return;
  case ОП_ЕСЛИ:
    if (!p.слитое[in.a]) {
      bool ow = широкий(p.f->типы[in.a]);
      вывести_строку("  cmp%s $0, %s", ow ? "q" : "l", место(p, in.a, ow));
      вывести_строку("  jne %s", метка(p, in.цель1));
    }
    if (in.цель2 != next_block) вывести_строку("  jmp %s", метка(p, in.цель2));
    return;
  case ОП_ВОЗВРАТ:
    if (in.a >= 0) взять(p, in.a, R_RAX);
    вывести_строку("  jmp .L.ir.%d.return", p.номер);
    return;
  case ОП_PHI:
    error("internal error: a phi reached instruction selection");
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
    вывести_строку("%s:", метка(p, bi));
    std::vector<ИрИнстр> &code = p.f->блоки[bi].инстр;
    for (size_t i = 0; i < code.size(); i++) {
      ИрИнстр &in = code[i];
      if (in.оп == ОП_ЕСЛИ && p.слитое[in.a]) {
        вывести_строку("  j%s %s", условие_перехода(code[i - 1].оп), метка(p, in.цель1));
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

static void пролог(Размещение &p, Symbol *fn) {
  bool cfi = нужны_cfi();
  if (cfi) вывести_строку("  .cfi_startproc");
  вывести_строку("  push %%rbp");
  if (cfi) вывести_строку("  .cfi_def_cfa_offset 16");
  if (cfi) вывести_строку("  .cfi_offset 6, -16");
  вывести_строку("  mov %%rsp, %%rbp");
  if (cfi) вывести_строку("  .cfi_def_cfa_register 6");
  вывести_строку("  sub $%d, %%rsp", p.кадр);
  int k = 0;
  for (int r : сохраняемые)
    if (p.занят[r]) вывести_строку("  mov %s, %d(%%rbp)", имя64[r], слот_сохранения(p, k++));
  int i = 0;
  for (Symbol *var = fn->params; var && i < 6; var = var->next, i++) {
    const char **names = var->type->size == 8   ? арг64
                         : var->type->size == 4 ? арг32
                         : var->type->size == 2 ? арг16
                                                : арг8;
    вывести_строку("  mov %s, %d(%%rbp)", names[i], var->offset);
  }
}

static void эпилог(Размещение &p) {
  вывести_строку(".L.ir.%d.return:", p.номер);
  int k = 0;
  for (int r : сохраняемые)
    if (p.занят[r]) вывести_строку("  mov %d(%%rbp), %s", слот_сохранения(p, k++), имя64[r]);
  вывести_строку("  mov %%rbp, %%rsp");
  вывести_строку("  pop %%rbp");
  if (нужны_cfi()) вывести_строку("  .cfi_def_cfa 7, 8");
  вывести_строку("  ret");
  if (нужны_cfi()) вывести_строку("  .cfi_endproc");
}

void вывести_функцию_ир(ИрФункция *f) {
  static int функций;
  Размещение p = {};
  p.f = f;
  p.номер = функций++;
  for (ИрБлок &b : f->блоки)
    if (b.жив) p.порядок.push_back(b.номер);
  распределить(p);
  найти_слитые(p);
  Symbol *fn = f->fn;
  bool главн = !strcmp(fn->name, "главн");
  вывести_связывание(fn);
  if (главн) вывести_строку("  .globl main");
  вывести_секцию(fn, "text");
  if (fn->align > 1) вывести_строку("  .align %d", fn->align);
  вывести_строку("  .type %s, @function", fn->name);
  вывести_строку("%s:", fn->name);
  if (главн) {
    вывести_строку("  .type main, @function");
    вывести_строку("main:");
  }
  пролог(p, fn);
  вывести_блоки(p);
  эпилог(p);
  вывести_строку("  .size %s, .-%s", fn->name, fn->name);
  if (главн) вывести_строку("  .size main, .-main");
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

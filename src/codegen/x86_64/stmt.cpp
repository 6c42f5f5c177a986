// stmt.cpp: code for statements. Each statement leaves глубина_стека as it
// found it and leaves nothing on the x87 stack: a long double value that a
// statement discards is popped.
#include "codegen.h"

static bool это_long_double(Node *expr) {
  return expr && expr->type && expr->type->kind == TYPE_LDOUBLE;
}

// Evaluates an expression whose value is not used.
static void вычислить_и_сбросить(Node *expr) {
  сгенерировать_выражение(expr);
  if (это_long_double(expr)) эм_текст("  fstp %%st(0)");
}

// Gives back the stack of a VLA scope: the alloca bottom returns to what
// the slot kept. Temporaries pushed below it (a statement expression inside
// an expression) move up with it, highest first since the two areas may
// overlap. Clobbers %rcx and %rdx only, so a value in %rax, %xmm0 or
// %st(0) survives.
static void вернуть_стек(Symbol *slot) {
  int depth = глубина_стека;
  эм(И_MOV, память(BP, slot->offset), рег(CX, 8));
  for (int i = depth - 1; i >= 0; i--) {
    эм(И_MOV, память(SP, i * 8), рег(DX, 8));
    эм(И_MOV, рег(DX, 8), память(CX, (i - depth) * 8));
  }
  if (depth)
    эм(И_LEA, память(CX, -depth * 8), рег(SP, 8));
  else
    эм(И_MOV, рег(CX, 8), рег(SP, 8));
  эм(И_MOV, рег(CX, 8), память(BP, текущая_функция->alloca_bottom->offset));
}

// Runs the scope exits that control passes going from `from` to `to`,
// innermost first. Of the VLA scopes left, only the outermost gives its
// stack back, at its place in the order: it frees what the inner ones took
// too. A return leaves the stack to the epilogue (with_stack false).
static void выполнить_выходы(ScopeExit *from, ScopeExit *to, bool with_stack) {
  if (from == to) return;
  ScopeExit *join = общий_выход(from, to);
  ScopeExit *outermost = nullptr;
  for (ScopeExit *e = from; with_stack && e != join; e = e->outer)
    if (e->saved_stack && !e->keeps_stack) outermost = e;
  for (ScopeExit *e = from; e != join; e = e->outer) {
    if (e->cleanup) вычислить_и_сбросить(e->cleanup);
    if (e == outermost) вернуть_стек(e->saved_stack);
  }
}

// A VLA's allocation first keeps the stack bottom for its scope exit.
static void сохранить_стек(ScopeExit *e) {
  if (!e->saved_stack || e->keeps_stack) return;
  эм(И_MOV, память(BP, текущая_функция->alloca_bottom->offset), рег(AX, 8));
  эм(И_MOV, рег(AX, 8), память(BP, e->saved_stack->offset));
}

static void проверить_условие(Node *cond) {
  сгенерировать_выражение(cond);
  сравнить_с_нулем(cond->type);
}

static void сгенерировать_if(Node *node) {
  int c = сгенерировать_номер_метки();
  проверить_условие(node->condition);
  эм_текст("  je  .L.else.%d", c);
  сгенерировать_оператор(node->then_branch);
  эм(И_JMP, метка(".L.end.", c));
  эм_метку(".L.else.", c);
  if (node->else_branch) сгенерировать_оператор(node->else_branch);
  эм_метку(".L.end.", c);
}

static void сгенерировать_for(Node *node) {
  int c = сгенерировать_номер_метки();
  if (node->init) сгенерировать_оператор(node->init);
  эм_метку(".L.begin.", c);
  if (node->condition) {
    проверить_условие(node->condition);
    эм(И_JE, символ(node->break_label));
  }
  сгенерировать_оператор(node->then_branch);
  эм_метку(node->continue_label);
  if (node->step) вычислить_и_сбросить(node->step);
  эм(И_JMP, метка(".L.begin.", c));
  эм_метку(node->break_label);
  выполнить_выходы(node->exits, node->exits_to, true);
}

static void сгенерировать_do(Node *node) {
  int c = сгенерировать_номер_метки();
  эм_метку(".L.begin.", c);
  сгенерировать_оператор(node->then_branch);
  эм_метку(node->continue_label);
  проверить_условие(node->condition);
  эм(И_JNE, метка(".L.begin.", c));
  эм_метку(node->break_label);
}

static bool влезает_в_imm32(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

// A 64-bit controlling value is compared with all 64 bits of each case; an
// immediate that does not fit a sign-extended 32-bit field goes through
// %rdx first.
static void сравнить_64(int64_t value, const char *reg) {
  if (влезает_в_imm32(value)) {
    эм_текст("  cmp $%ld, %s", (long)value, reg);
    return;
  }
  эм(И_MOV, число((long)value), рег(DX, 8));
  эм_текст("  cmp %%rdx, %s", reg);
}

static void проверить_случай_64(Node *c) {
  if (c->case_begin == c->case_end) {
    сравнить_64(c->case_begin, "%rax");
    эм(И_JE, символ(c->label_name));
    return;
  }
  uint64_t span = (uint64_t)c->case_end - (uint64_t)c->case_begin;
  эм(И_MOV, рег(AX, 8), рег(DI, 8));
  if (влезает_в_imm32(c->case_begin)) {
    эм(И_SUB, число((long)c->case_begin), рег(DI, 8));
  } else {
    эм(И_MOV, число((long)c->case_begin), рег(DX, 8));
    эм(И_SUB, рег(DX, 8), рег(DI, 8));
  }
  сравнить_64((int64_t)span, "%rdi");
  эм(И_JBE, символ(c->label_name));
}

// A narrower controlling value is compared in 32 bits; case values are
// taken as their sign-extended low 32 bits, so -1 matches ffffffff.
static void проверить_случай_32(Node *c) {
  long begin = (int32_t)(uint32_t)c->case_begin;
  if (c->case_begin == c->case_end) {
    эм_текст("  cmp $%ld, %s", begin, "%eax");
    эм(И_JE, символ(c->label_name));
    return;
  }
  long span = (int32_t)((uint32_t)c->case_end - (uint32_t)c->case_begin);
  эм_текст("  mov %s, %s", "%eax", "%edi");
  эм_текст("  sub $%ld, %s", begin, "%edi");
  эм_текст("  cmp $%ld, %s", span, "%edi");
  эм(И_JBE, символ(c->label_name));
}

// A 128-bit controlling value in %rax:%rdx, kept for the next case. The
// value is in the case's range when value - begin <= end - begin, both
// taken as unsigned 128-bit numbers; a single value is a range of one.
static void проверить_случай_128(Node *c) {
  u128 begin = (u128)(uint64_t)c->case_begin_hi << 64 | (uint64_t)c->case_begin;
  u128 end = (u128)(uint64_t)c->case_end_hi << 64 | (uint64_t)c->case_end;
  u128 span = end - begin;
  эм(И_MOV, рег(AX, 8), рег(DI, 8));
  эм(И_MOV, рег(DX, 8), рег(SI, 8));
  эм(И_MOV, число((long)(uint64_t)begin), рег(CX, 8));
  эм(И_SUB, рег(CX, 8), рег(DI, 8));
  эм(И_MOV, число((long)(uint64_t)(begin >> 64)), рег(CX, 8));
  эм(И_SBB, рег(CX, 8), рег(SI, 8));
  эм(И_MOV, число((long)(uint64_t)span), рег(CX, 8));
  эм(И_CMP, рег(DI, 8), рег(CX, 8));
  эм(И_MOV, число((long)(uint64_t)(span >> 64)), рег(CX, 8));
  эм(И_SBB, рег(SI, 8), рег(CX, 8));
  эм(И_JAE, символ(c->label_name));
}

static void сгенерировать_switch(Node *node) {
  сгенерировать_выражение(node->condition);
  if (is_int128(node->condition->type)) {
    for (Node *c = node->case_next; c; c = c->case_next)
      проверить_случай_128(c);
    if (node->default_case) эм(И_JMP, символ(node->default_case->label_name));
    эм(И_JMP, символ(node->break_label));
    сгенерировать_оператор(node->then_branch);
    эм_метку(node->break_label);
    return;
  }
  bool wide = node->condition->type && node->condition->type->size == 8;
  for (Node *c = node->case_next; c; c = c->case_next) {
    if (wide)
      проверить_случай_64(c);
    else
      проверить_случай_32(c);
  }
  if (node->default_case) эм(И_JMP, символ(node->default_case->label_name));
  эм(И_JMP, символ(node->break_label));
  сгенерировать_оператор(node->then_branch);
  эм_метку(node->break_label);
}

static void сгенерировать_return(Node *node) {
  if (node->init) сгенерировать_оператор(node->init);
  выполнить_выходы(node->exits, nullptr, false);
  if (node->left) {
    сгенерировать_выражение(node->left);
    Type *ty = node->left->type;
    if (ty && (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION || ty->kind == TYPE_VECTOR)) {
      Type *rty = текущая_функция->type->return_type;
      if (результат_в_памяти(rty))
        скопировать_структуру_в_память();
      else if (результат_в_x87(rty) && is_complex(rty)) {
        эм(И_FLDT, память(AX, 16));
        эм(И_FLDT, память(AX));
      } else if (результат_в_x87(rty))
        эм(И_FLDT, память(AX));
      else
        скопировать_структуру_в_регистры();
    }
  }
  эм_текст("  jmp .L.return.%s", текущая_функция->name);
}

// The frame and return addresses are left in %rax; the long jump requires
// the buffer's address there (%rbp, the label, %rsp, as the setjmp helper
// stored them) and returns 1 from that setjmp.
static void сгенерировать_машинное(Node *node) {
  switch ((MachineOp)node->int_value) {
  case MACHINE_TRAP:
    эм(И_UD2);
    return;
  case MACHINE_FENCE:
    эм(И_MFENCE);
    return;
  case MACHINE_FRAME_ADDRESS:
    эм(И_MOV, рег(BP, 8), рег(AX, 8));
    return;
  case MACHINE_RETURN_ADDRESS:
    эм(И_MOV, память(BP, 8), рег(AX, 8));
    return;
  case MACHINE_LONGJMP:
    эм(И_MOV, память(AX, 8), рег(CX, 8));
    эм(И_MOV, память(AX, 16), рег(SP, 8));
    эм(И_MOV, память(AX), рег(BP, 8));
    эм(И_MOV, число(1), рег(AX, 4));
    эм(И_JMP, косвенно(CX));
    return;
  }
  error("internal error at %s:%d", "codegen", __LINE__);
}

void сгенерировать_оператор(Node *node) {
  вывести_позицию_оператора(node->token);

  switch (node->kind) {
  case NODE_IF:
    сгенерировать_if(node);
    return;
  case NODE_FOR: {
    int block = отладка_начало_блока(node);
    сгенерировать_for(node);
    отладка_конец_блока(block);
    return;
  }
  case NODE_DO:
    сгенерировать_do(node);
    return;
  case NODE_SWITCH:
    сгенерировать_switch(node);
    return;
  case NODE_CASE:
    эм_метку(node->label_name);
    if (node->left) сгенерировать_оператор(node->left);
    return;
  case NODE_BLOCK: {
    int block = отладка_начало_блока(node);
    for (Node *n = node->body; n; n = n->next)
      сгенерировать_оператор(n);
    выполнить_выходы(node->exits, node->exits_to, true);
    отладка_конец_блока(block);
    return;
  }
  case NODE_GOTO:
    выполнить_выходы(node->exits, node->exits_to, true);
    эм(И_JMP, символ(node->unique_label));
    return;
  case NODE_GOTO_EXPR:
    сгенерировать_выражение(node->left);
    эм_текст("  jmp *%%rax");
    return;
  case NODE_LABEL:
    эм_метку(node->unique_label);
    if (node->left) сгенерировать_оператор(node->left);
    return;
  case NODE_RETURN:
    сгенерировать_return(node);
    return;
  case NODE_EXPR_STMT:
    if (node->exits) сохранить_стек(node->exits);
    вычислить_и_сбросить(node->left);
    return;
  case NODE_ASM:
    сгенерировать_асм(node);
    return;
  case NODE_MACHINE:
    сгенерировать_машинное(node);
    return;
  default:
    error_tok(node->token, "invalid statement");
  }
}

// stmt.cpp: code for statements. Each statement leaves глубина_стека as it
// found it and leaves nothing on the x87 stack: a long double value that a
// statement discards is popped.
#include "codegen.h"

// Turns statement nodes into assembly text by recursive descent: сгенерировать_оператор picks the
// emitter for the node's kind, and the compound ones call it again for their bodies. Expression
// values arrive in %rax, or on the x87 stack for long double, and are tested, dropped or returned
// from there. Control flow is made only of labels and jumps. Some labels are numbered here, while
// break, continue, case and goto labels are names already stored in the nodes. A return needs
// текущая_функция to be set, as it reads the result type and name from it.
static bool это_long_double(Node *expr) {
  return expr && expr->type && expr->type->kind == TYPE_LDOUBLE;
}

// Evaluates an expression whose value is not used.
static void вычислить_и_сбросить(Node *expr) {
  сгенерировать_выражение(expr);
  // The x87 stack has only eight registers, so a discarded value left there on each pass of a loop
  // would soon overflow it.
  if (это_long_double(expr)) вывести_строку("  fstp %%st(0)");
}

// Leaves the flags of a comparison with zero, so the caller must emit its jump next: je is taken
// when the condition is false, jne when it is true.
static void проверить_условие(Node *cond) {
  сгенерировать_выражение(cond);
  сравнить_с_нулем(cond->type);
}

static void сгенерировать_if(Node *node) {
  // The number is held in a local because nested statements draw their own while the branches are
  // generated.
  int c = сгенерировать_номер_метки();
  проверить_условие(node->condition);
  вывести_строку("  je  .L.else.%d", c);
  сгенерировать_оператор(node->then_branch);
  вывести_строку("  jmp .L.end.%d", c);
  вывести_строку(".L.else.%d:", c);
  if (node->else_branch) сгенерировать_оператор(node->else_branch);
  вывести_строку(".L.end.%d:", c);
}

static void сгенерировать_for(Node *node) {
  int c = сгенерировать_номер_метки();
  if (node->init) сгенерировать_оператор(node->init);
  вывести_строку(".L.begin.%d:", c);
  // Without a condition there is no exit test, and the loop ends only by a jump out of its body.
  if (node->condition) {
    проверить_условие(node->condition);
    вывести_строку("  je %s", node->break_label);
  }
  сгенерировать_оператор(node->then_branch);
  // The continue label stands before the step, so continuing still runs the step and then the
  // test.
  вывести_строку("%s:", node->continue_label);
  if (node->step) вычислить_и_сбросить(node->step);
  вывести_строку("  jmp .L.begin.%d", c);
  вывести_строку("%s:", node->break_label);
}

static void сгенерировать_do(Node *node) {
  int c = сгенерировать_номер_метки();
  вывести_строку(".L.begin.%d:", c);
  сгенерировать_оператор(node->then_branch);
  вывести_строку("%s:", node->continue_label);
  проверить_условие(node->condition);
  вывести_строку("  jne .L.begin.%d", c);
  вывести_строку("%s:", node->break_label);
}

static bool влезает_в_imm32(int64_t v) {
  return v >= INT32_MIN && v <= INT32_MAX;
}

// A 64-bit controlling value is compared with all 64 bits of each case; an
// immediate that does not fit a sign-extended 32-bit field goes through
// %rdx first.
static void сравнить_64(int64_t value, const char *reg) {
  if (влезает_в_imm32(value)) {
    вывести_строку("  cmp $%ld, %s", (long)value, reg);
    return;
  }
  вывести_строку("  mov $%ld, %%rdx", (long)value);
  вывести_строку("  cmp %%rdx, %s", reg);
}

static void проверить_случай_64(Node *c) {
  if (c->case_begin == c->case_end) {
    сравнить_64(c->case_begin, "%rax");
    вывести_строку("  je %s", c->label_name);
    return;
  }
  // A range takes one unsigned test: for 5 ... 9 the span is 4, so 7 gives 2 and matches, while 3
  // gives -2, a huge unsigned number, and does not. Subtracting as unsigned also avoids signed
  // overflow for very wide ranges.
  uint64_t span = (uint64_t)c->case_end - (uint64_t)c->case_begin;
  // The subtraction works on a copy, since the cases that follow still compare against %rax.
  вывести_строку("  mov %%rax, %%rdi");
  if (влезает_в_imm32(c->case_begin)) {
    вывести_строку("  sub $%ld, %%rdi", (long)c->case_begin);
  } else {
    вывести_строку("  mov $%ld, %%rdx", (long)c->case_begin);
    вывести_строку("  sub %%rdx, %%rdi");
  }
  сравнить_64((int64_t)span, "%rdi");
  вывести_строку("  jbe %s", c->label_name);
}

// A narrower controlling value is compared in 32 bits; case values are
// taken as their sign-extended low 32 bits, so -1 matches ffffffff.
static void проверить_случай_32(Node *c) {
  long begin = (int32_t)(uint32_t)c->case_begin;
  if (c->case_begin == c->case_end) {
    вывести_строку("  cmp $%ld, %s", begin, "%eax");
    вывести_строку("  je %s", c->label_name);
    return;
  }
  // For -1 ... 1 the span is 2: a value of 0 becomes 1 after subtracting -1 and matches, while 5
  // becomes 6 and does not.
  long span = (int32_t)((uint32_t)c->case_end - (uint32_t)c->case_begin);
  вывести_строку("  mov %s, %s", "%eax", "%edi");
  вывести_строку("  sub $%ld, %s", begin, "%edi");
  вывести_строку("  cmp $%ld, %s", span, "%edi");
  вывести_строку("  jbe %s", c->label_name);
}

static void сгенерировать_switch(Node *node) {
  сгенерировать_выражение(node->condition);
  bool wide = node->condition->type && node->condition->type->size == 8;
  for (Node *c = node->case_next; c; c = c->case_next) {
    if (wide)
      проверить_случай_64(c);
    else
      проверить_случай_32(c);
  }
  // Reached when no case matched; without a default the next jump skips the whole body.
  if (node->default_case) вывести_строку("  jmp %s", node->default_case->label_name);
  вывести_строку("  jmp %s", node->break_label);
  // The body follows all the comparisons, and the case nodes inside it print the labels they jump
  // to, so falling through from one case to the next needs no code.
  сгенерировать_оператор(node->then_branch);
  вывести_строку("%s:", node->break_label);
}

static void сгенерировать_return(Node *node) {
  if (node->left) {
    сгенерировать_выражение(node->left);
    Type *ty = node->left->type;
    // A struct expression yields an address in %rax, so its bytes must still be moved to where the
    // caller expects them; other values are already in place.
    if (ty && (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION)) {
      Type *rty = текущая_функция->type->return_type;
      if (результат_в_памяти(rty))
        скопировать_структуру_в_память();
      else if (результат_в_x87(rty))
        вывести_строку("  fldt (%%rax)");
      else
        скопировать_структуру_в_регистры();
    }
  }
  вывести_строку("  jmp .L.return.%s", текущая_функция->name);
}

void сгенерировать_оператор(Node *node) {
  вывести_позицию(node->token);

  switch (node->kind) {
  case NODE_IF:
    сгенерировать_if(node);
    return;
  case NODE_FOR:
    сгенерировать_for(node);
    return;
  case NODE_DO:
    сгенерировать_do(node);
    return;
  case NODE_SWITCH:
    сгенерировать_switch(node);
    return;
  case NODE_CASE:
    вывести_строку("%s:", node->label_name);
    if (node->left) сгенерировать_оператор(node->left);
    return;
  case NODE_BLOCK:
    for (Node *n = node->body; n; n = n->next)
      сгенерировать_оператор(n);
    return;
  case NODE_GOTO:
    вывести_строку("  jmp %s", node->unique_label);
    return;
  case NODE_GOTO_EXPR:
    сгенерировать_выражение(node->left);
    вывести_строку("  jmp *%%rax");
    return;
  case NODE_LABEL:
    вывести_строку("%s:", node->unique_label);
    if (node->left) сгенерировать_оператор(node->left);
    return;
  case NODE_RETURN:
    сгенерировать_return(node);
    return;
  case NODE_EXPR_STMT:
    вычислить_и_сбросить(node->left);
    return;
  case NODE_ASM:
    сгенерировать_асм(node);
    return;
  default:
    error_tok(node->token, "invalid statement");
  }
}

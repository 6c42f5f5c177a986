// complex.cpp: code for complex values. A complex value is an object in
// memory, its real part first, and an expression of complex type leaves
// that object's address in %rax, as a struct does. An operation that makes
// a new value writes it into its node's buffer (a frame slot the parser
// gave it in return_buffer) and leaves the buffer's address.
//
// Products and quotients of two complex floating values call libgcc's
// __mul?c3 and __div?c3, as gcc does without -ffast-math; a real operand
// of + - * / is combined with each part on its own.
#include "codegen.h"

static Type *часть(Type *ty) {
  return ty->complex_part;
}

static bool sse(Type *p) {
  return p->kind == TYPE_FLOAT || p->kind == TYPE_DOUBLE;
}

static bool x87(Type *p) {
  return p->kind == TYPE_LDOUBLE;
}

static const char *суфф(Type *p) {
  return p->kind == TYPE_FLOAT ? "ss" : "sd";
}

static int буфер(Node *node) {
  if (!node->return_buffer) error_tok(node->token, "internal error: complex value without buffer");
  return node->return_buffer->offset;
}

// The general registers a computation on integer parts uses, by slot, in
// their 64-, 32-, 16- and 8-bit names.
static const char *const рег_целых[][4] = {
    {"%r8", "%r8d", "%r8w", "%r8b"},     {"%r9", "%r9d", "%r9w", "%r9b"},
    {"%r10", "%r10d", "%r10w", "%r10b"}, {"%r11", "%r11d", "%r11w", "%r11b"},
    {"%rsi", "%esi", "%si", "%sil"},     {"%rax", "%eax", "%ax", "%al"},
};

static const char *рег_размера(int slot, int size) {
  return рег_целых[slot][size == 8 ? 0 : size == 4 ? 1 : size == 2 ? 2 : 3];
}

// Loads the part of type p at off(base) into slot `slot`: %xmm<slot>, the
// x87 stack, or a general register sign- or zero-extended to 64 bits.
static void загрузить(Type *p, int off, const char *base, int slot) {
  if (sse(p)) {
    эм_текст("  mov%s %d(%s), %%xmm%d", суфф(p), off, base, slot);
  } else if (x87(p)) {
    эм_текст("  fldt %d(%s)", off, base);
  } else if (p->size == 8) {
    эм_текст("  mov %d(%s), %s", off, base, рег_целых[slot][0]);
  } else if (p->size == 4 && p->is_unsigned) {
    эм_текст("  mov %d(%s), %s", off, base, рег_целых[slot][1]);
  } else {
    const char *op = p->size == 4   ? "movslq"
                     : p->size == 2 ? (p->is_unsigned ? "movzwq" : "movswq")
                                    : (p->is_unsigned ? "movzbq" : "movsbq");
    эм_текст("  %s %d(%s), %s", op, off, base, рег_целых[slot][0]);
  }
}

// Stores slot 0 (the x87 top, popped) into the part at off(%rbp).
static void сохранить(Type *p, int off) {
  if (sse(p))
    эм_текст("  mov%s %%xmm0, %d(%%rbp)", суфф(p), off);
  else if (x87(p))
    эм(И_FSTPT, память(BP, off));
  else
    эм_текст("  mov %s, %d(%%rbp)", рег_размера(0, p->size), off);
}

// slot 0 = slot 0 op slot 1; on the x87 stack the top is the right operand.
static void операция(NodeKind kind, Type *p) {
  static const struct {
    NodeKind kind;
    const char *sse, *x87, *целое;
  } ops[] = {
      {NODE_ADD, "add", "faddp", "add"},
      {NODE_SUB, "sub", "fsubrp", "sub"},
      {NODE_MUL, "mul", "fmulp", "imul"},
      {NODE_DIV, "div", "fdivrp", nullptr},
  };
  for (auto &op : ops) {
    if (op.kind != kind) continue;
    if (sse(p))
      эм_текст("  %s%s %%xmm1, %%xmm0", op.sse, суфф(p));
    else if (x87(p))
      эм_текст("  %s", op.x87);
    else if (op.целое)
      эм_текст("  %s %%r9, %%r8", op.целое);
    else {
      эм(И_MOV, рег(R8, 8), рег(AX, 8));
      эм_текст(p->is_unsigned ? "  xor %%edx, %%edx" : "  cqo");
      эм_текст(p->is_unsigned ? "  div %%r9" : "  idiv %%r9");
      эм(И_MOV, рег(AX, 8), рег(R8, 8));
    }
  }
}

static void отрицание(Type *p) {
  if (sse(p)) {
    эм(И_MOV, число(1), рег(R11, 8));
    эм(И_SHL, число(p->size * 8 - 1), рег(R11, 8));
    эм(И_MOVQ, рег(R11, 8), xmm(1));
    эм_текст("  xorp%c %%xmm1, %%xmm0", p->kind == TYPE_FLOAT ? 's' : 'd');
  } else if (x87(p)) {
    эм(И_FCHS);
  } else {
    эм(И_NEG, рег(R8, 8));
  }
}

// Stores the value in its location (%xmm0, %st(0), %rax) into the part
// at off(%rbp).
static void сохранить_значение_части(Type *p, int off) {
  if (sse(p) || x87(p))
    сохранить(p, off);
  else
    эм_текст("  mov %s, %d(%%rbp)", рег_размера(5, p->size), off);
}

static void обнулить(Type *p, int off) {
  for (int i = 0; i < p->size; i += 8) {
    int n = p->size - i < 8 ? p->size - i : 8;
    const char *суффикс = n == 8 ? "q" : n == 4 ? "l" : n == 2 ? "w" : "b";
    эм_текст("  mov%s $0, %d(%%rbp)", суффикс, off + i);
  }
}

static bool создаёт_значение(Node *node) {
  switch (node->kind) {
  case NODE_ADD:
  case NODE_SUB:
  case NODE_MUL:
  case NODE_DIV:
  case NODE_NEG:
  case NODE_BITNOT:
  case NODE_COMPLEX:
    return true;
  case NODE_CAST:
    return node->return_buffer != nullptr;
  default:
    return false;
  }
}

bool комплексный_узел(Node *node) {
  if (!node->type) return false;
  if (is_complex(node->type)) return создаёт_значение(node) || node->kind == NODE_CAST;
  if (node->kind == NODE_CAST) return is_complex(node->left->type);
  if (node->kind == NODE_EQ || node->kind == NODE_NE) return is_complex(node->left->type);
  return false;
}

bool комплексное_временное(Node *node) {
  return is_complex(node->type) && (создаёт_значение(node) || node->kind == NODE_CAST);
}

// ---------------------------------------------------------------------------
// Operands of a binary operator. The left one is copied to the machine
// stack (a complex value by its bytes, a real one as it is pushed), so that
// the right one cannot change it; then %rdi and %rsi hold the addresses of
// both. Returns the bytes pushed.

static int положить_копию(Node *e) {
  сгенерировать_выражение(e);
  Type *ty = e->type;
  if (is_complex(ty)) {
    int n = align_to(ty->size, 8);
    эм(И_SUB, число(n), рег(SP, 8));
    глубина_стека += n / 8;
    for (int i = 0; i < ty->size; i += 8) {
      int k = ty->size - i < 8 ? ty->size - i : 8;
      эм_текст("  mov %d(%%rax), %s", i, рег_размера(3, k));
      эм_текст("  mov %s, %d(%%rsp)", рег_размера(3, k), i);
    }
    return n;
  }
  if (sse(ty)) {
    положить_дробное_в_стек();
    return 8;
  }
  if (x87(ty)) {
    эм(И_SUB, число(16), рег(SP, 8));
    эм(И_FSTPT, память(SP));
    глубина_стека += 2;
    return 16;
  }
  положить_в_стек();
  return 8;
}

static int операнды(Node *node) {
  int n = положить_копию(node->left);
  if (is_complex(node->right->type)) {
    сгенерировать_выражение(node->right);
    эм(И_MOV, рег(AX, 8), рег(SI, 8));
    эм(И_MOV, рег(SP, 8), рег(DI, 8));
    return n;
  }
  int m = положить_копию(node->right);
  эм(И_LEA, память(SP, m), рег(DI, 8));
  эм(И_MOV, рег(SP, 8), рег(SI, 8));
  return n + m;
}

static void освободить(int bytes) {
  эм(И_ADD, число(bytes), рег(SP, 8));
  глубина_стека -= bytes / 8;
}

// One part of the result: left part (offset lo in %rdi) op right part
// (offset ro in %rsi), or the left part alone when ro < 0; negated after.
static void часть_результата(Node *node, Type *p, int lo, int ro, bool отриц, int out) {
  if (lo >= 0) загрузить(p, lo, "%rdi", 0);
  if (ro >= 0) {
    загрузить(p, ro, "%rsi", lo >= 0 ? 1 : 0);
    if (lo >= 0) операция(node->kind, p);
  }
  if (отриц) отрицание(p);
  сохранить(p, out);
}

// The call `name(a, b, c, d)` of libgcc on the parts at (%rdi) and (%rsi);
// the result goes to the buffer at `out`.
static void вызов_libgcc(Node *node, Type *p, int operands, int out) {
  const char *op = node->kind == NODE_MUL ? "mul" : "div";
  char вид = p->kind == TYPE_FLOAT ? 's' : p->kind == TYPE_DOUBLE ? 'd' : 'x';
  if (x87(p)) {
    bool pad = (глубина_стека + 8) % 2 != 0;
    if (pad) эм(И_SUB, число(8), рег(SP, 8));
    эм(И_SUB, число(64), рег(SP, 8));
    for (int i = 0; i < 8; i++) {
      эм_текст("  mov %d(%s), %%r11", (i % 4) * 8, i < 4 ? "%rdi" : "%rsi");
      эм(И_MOV, рег(R11, 8), память(SP, i * 8));
    }
    эм_текст("  call __%s%cc3@PLT", op, вид);
    эм(И_ADD, число(pad ? 72 : 64), рег(SP, 8));
    эм(И_FSTPT, память(BP, out));
    эм(И_FSTPT, память(BP, out + 16));
    освободить(operands);
    return;
  }
  for (int i = 0; i < 4; i++)
    загрузить(p, (i % 2) * p->size, i < 2 ? "%rdi" : "%rsi", i);
  освободить(operands);
  bool pad = глубина_стека % 2 != 0;
  if (pad) эм(И_SUB, число(8), рег(SP, 8));
  эм_текст("  call __%s%cc3@PLT", op, вид);
  if (pad) эм(И_ADD, число(8), рег(SP, 8));
  if (p->kind == TYPE_FLOAT) {
    эм(И_MOVQ, xmm(0), память(BP, out));
  } else {
    эм(И_MOVSD, xmm(0), память(BP, out));
    эм(И_MOVSD, xmm(1), память(BP, out + 8));
  }
}

static void произведение_целых(Type *p, int out) {
  for (int i = 0; i < 4; i++)
    загрузить(p, (i % 2) * p->size, i < 2 ? "%rdi" : "%rsi", i);
  // (a + bi)(c + di) = (ac - bd) + (ad + bc)i
  эм(И_MOV, рег(R8, 8), рег(AX, 8));
  эм(И_IMUL, рег(R10, 8), рег(AX, 8));
  эм(И_MOV, рег(R9, 8), рег(DX, 8));
  эм(И_IMUL, рег(R11, 8), рег(DX, 8));
  эм(И_SUB, рег(DX, 8), рег(AX, 8));
  эм(И_IMUL, рег(R11, 8), рег(R8, 8));
  эм(И_IMUL, рег(R10, 8), рег(R9, 8));
  эм(И_ADD, рег(R9, 8), рег(R8, 8));
  эм_текст("  mov %s, %d(%%rbp)", рег_размера(5, p->size), out);
  эм_текст("  mov %s, %d(%%rbp)", рег_размера(0, p->size), out + p->size);
}

// %rax = x / divisor, signed or not.
static void деление_на(Type *p, const char *x, const char *divisor) {
  эм_текст("  mov %s, %%rax", x);
  эм_текст(p->is_unsigned ? "  xor %%edx, %%edx" : "  cqo");
  эм_текст("  %s %s", p->is_unsigned ? "div" : "idiv", divisor);
}

// One branch of gcc's quotient of complex integers (the scaled form, by
// the larger of |c| and |d|): with `big` the larger part of the divisor
// and `small` the other, ratio = small / big, den = small * ratio + big.
// The numerators follow the branch: re = (x1 * ratio + x2) / den and
// im = (y1 * ratio - y2) / den, or (y2 - y1 * ratio) / den when flipped.
static void ветвь_деления(Type *p, const char *big, const char *small, const char *x1,
                          const char *x2, const char *y1, const char *y2, bool flipped) {
  деление_на(p, small, big);
  эм(И_MOV, рег(AX, 8), рег(CX, 8));
  эм_текст("  mov %s, %%rdi", small);
  эм(И_IMUL, рег(CX, 8), рег(DI, 8));
  эм_текст("  add %s, %%rdi", big);
  эм_текст("  mov %s, %%rax", x1);
  эм(И_IMUL, рег(CX, 8), рег(AX, 8));
  эм_текст("  add %s, %%rax", x2);
  деление_на(p, "%rax", "%rdi");
  эм(И_MOV, рег(AX, 8), рег(SI, 8));
  эм_текст("  mov %s, %%rax", y1);
  эм(И_IMUL, рег(CX, 8), рег(AX, 8));
  if (flipped) {
    эм_текст("  mov %s, %%rdx", y2);
    эм(И_SUB, рег(AX, 8), рег(DX, 8));
    эм(И_MOV, рег(DX, 8), рег(AX, 8));
  } else {
    эм_текст("  sub %s, %%rax", y2);
  }
  деление_на(p, "%rax", "%rdi");
}

static void частное_целых(Type *p, int out) {
  for (int i = 0; i < 4; i++)
    загрузить(p, (i % 2) * p->size, i < 2 ? "%rdi" : "%rsi", i);
  int c = сгенерировать_номер_метки();
  // a, b, c, d in %r8..%r11: |c| < |d| picks the branch scaled by d.
  if (p->is_unsigned) {
    эм(И_CMP, рег(R11, 8), рег(R10, 8));
    эм(И_JB, метка(".L.cdiv_d.", c));
  } else {
    эм(И_MOV, рег(R10, 8), рег(AX, 8));
    эм(И_NEG, рег(AX, 8));
    эм(И_CMOVS, рег(R10, 8), рег(AX, 8));
    эм(И_MOV, рег(R11, 8), рег(DX, 8));
    эм(И_NEG, рег(DX, 8));
    эм(И_CMOVS, рег(R11, 8), рег(DX, 8));
    эм(И_CMP, рег(DX, 8), рег(AX, 8));
    эм(И_JL, метка(".L.cdiv_d.", c));
  }
  ветвь_деления(p, "%r10", "%r11", "%r9", "%r8", "%r8", "%r9", true);
  эм(И_JMP, метка(".L.cdiv_end.", c));
  эм_метку(".L.cdiv_d.", c);
  ветвь_деления(p, "%r11", "%r10", "%r8", "%r9", "%r9", "%r8", false);
  эм_метку(".L.cdiv_end.", c);
  эм_текст("  mov %s, %d(%%rbp)", рег_размера(4, p->size), out);
  эм_текст("  mov %s, %d(%%rbp)", рег_размера(5, p->size), out + p->size);
}

static void бинарное(Node *node) {
  Type *p = часть(node->type);
  int out = буфер(node);
  bool лев = is_complex(node->left->type), прав = is_complex(node->right->type);
  int bytes = операнды(node);
  if (лев && прав && (node->kind == NODE_MUL || node->kind == NODE_DIV)) {
    if (sse(p) || x87(p)) {
      вызов_libgcc(node, p, bytes, out);
    } else {
      if (node->kind == NODE_MUL)
        произведение_целых(p, out);
      else
        частное_целых(p, out);
      освободить(bytes);
    }
    эм(И_LEA, память(BP, out), рег(AX, 8));
    return;
  }
  int im = p->size;
  if (node->kind == NODE_ADD || node->kind == NODE_SUB) {
    часть_результата(node, p, 0, 0, false, out);
    // x - (c + di) has the imaginary part -d.
    if (лев && прав)
      часть_результата(node, p, im, im, false, out + im);
    else if (лев)
      часть_результата(node, p, im, -1, false, out + im);
    else
      часть_результата(node, p, -1, im, node->kind == NODE_SUB, out + im);
  } else {
    // A product or quotient with a real operand: each part on its own.
    часть_результата(node, p, 0, 0, false, out);
    часть_результата(node, p, лев ? im : 0, прав ? im : 0, false, out + im);
  }
  освободить(bytes);
  эм(И_LEA, память(BP, out), рег(AX, 8));
}

// ==, != of two values of one complex type: equal when both parts are.
static void сравнение(Node *node) {
  Type *p = часть(node->left->type);
  int bytes = операнды(node);
  for (int i = 0; i < 2; i++) {
    int off = i * p->size;
    if (sse(p)) {
      загрузить(p, off, "%rdi", 0);
      эм_текст("  ucomi%s %d(%%rsi), %%xmm0", суфф(p), off);
      эм(И_SETE, рег(AX, 1));
      эм(И_SETNP, рег(DX, 1));
      эм(И_AND, рег(DX, 1), рег(AX, 1));
    } else if (x87(p)) {
      эм(И_FLDT, память(SI, off));
      эм(И_FLDT, память(DI, off));
      эм(И_FUCOMIP);
      эм_текст("  fstp %%st(0)");
      эм(И_SETE, рег(AX, 1));
      эм(И_SETNP, рег(DX, 1));
      эм(И_AND, рег(DX, 1), рег(AX, 1));
    } else {
      загрузить(p, off, "%rdi", 0);
      загрузить(p, off, "%rsi", 1);
      эм(И_CMP, рег(R9, 8), рег(R8, 8));
      эм(И_SETE, рег(AX, 1));
    }
    if (i == 0)
      эм(И_MOV, рег(AX, 1), рег(CX, 1));
    else
      эм(И_AND, рег(CX, 1), рег(AX, 1));
  }
  if (node->kind == NODE_NE) эм(И_XOR, число(1), рег(AX, 1));
  эм(И_MOVZBL, рег(AX, 1), рег(AX, 4));
  освободить(bytes);
}

// -z negates both parts, ~z (the conjugate) the imaginary one.
static void унарное(Node *node) {
  Type *p = часть(node->type);
  int out = буфер(node);
  сгенерировать_выражение(node->left);
  for (int i = 0; i < 2; i++) {
    загрузить(p, i * p->size, "%rax", 0);
    if (node->kind == NODE_NEG || i == 1) отрицание(p);
    сохранить(p, out + i * p->size);
  }
  эм(И_LEA, память(BP, out), рег(AX, 8));
}

static void из_частей(Node *node) {
  Type *p = часть(node->type);
  int out = буфер(node);
  сгенерировать_выражение(node->left);
  сохранить_значение_части(p, out);
  сгенерировать_выражение(node->right);
  сохранить_значение_части(p, out + p->size);
  эм(И_LEA, память(BP, out), рег(AX, 8));
}

// Requires the address of a complex value in %rax; loads its part at `off`
// into the location of the part's type.
static void загрузить_часть(Type *p, int off) {
  if (off) эм(И_ADD, число(off), рег(AX, 8));
  загрузить_значение(p);
}

static void приведение(Node *node) {
  Type *from = node->left->type, *to = node->type;
  сгенерировать_выражение(node->left);
  if (!is_complex(to)) {
    if (to->kind == TYPE_VOID) return;
    if (to->kind == TYPE_BOOL) {
      сравнить_комплексное_с_нулем(from);
      эм(И_SETNE, рег(AX, 1));
      эм(И_MOVZBL, рег(AX, 1), рег(AX, 4));
      return;
    }
    загрузить_часть(часть(from), 0);
    сгенерировать_приведение_типа(часть(from), to);
    return;
  }
  if (!node->return_buffer) return; // the same parts: the value itself
  Type *p = часть(to);
  int out = буфер(node);
  if (!is_complex(from)) {
    сгенерировать_приведение_типа(from, p);
    сохранить_значение_части(p, out);
    обнулить(p, out + p->size);
  } else {
    // Each part converted in turn; the source's address waits on the stack.
    положить_в_стек();
    for (int i = 0; i < 2; i++) {
      эм(И_MOV, память(SP), рег(AX, 8));
      загрузить_часть(часть(from), i * часть(from)->size);
      сгенерировать_приведение_типа(часть(from), p);
      сохранить_значение_части(p, out + i * p->size);
    }
    извлечь_из_стека(AX);
  }
  эм(И_LEA, память(BP, out), рег(AX, 8));
}

void сгенерировать_комплексное(Node *node) {
  switch (node->kind) {
  case NODE_CAST:
    приведение(node);
    return;
  case NODE_EQ:
  case NODE_NE:
    сравнение(node);
    return;
  case NODE_NEG:
  case NODE_BITNOT:
    унарное(node);
    return;
  case NODE_COMPLEX:
    из_частей(node);
    return;
  default:
    бинарное(node);
  }
}

// Requires a complex value's address in %rax; sets ZF exactly when both
// parts are zero (a NaN part is nonzero). Clobbers %al, %dl, %r10, %r11.
void сравнить_комплексное_с_нулем(Type *ty) {
  Type *p = часть(ty);
  if (!sse(p) && !x87(p)) {
    загрузить(p, 0, "%rax", 2);
    загрузить(p, p->size, "%rax", 3);
    эм(И_OR, рег(R10, 8), рег(R11, 8));
    return;
  }
  for (int i = 0; i < 2; i++) {
    if (sse(p)) {
      загрузить(p, i * p->size, "%rax", 0);
      эм_текст("  xorp%c %%xmm1, %%xmm1", p->kind == TYPE_FLOAT ? 's' : 'd');
      эм_текст("  ucomi%s %%xmm1, %%xmm0", суфф(p));
    } else {
      эм(И_FLDT, память(AX, i * p->size));
      эм(И_FLDZ);
      эм(И_FUCOMIP);
      эм_текст("  fstp %%st(0)");
    }
    эм(И_SETNE, рег(DX, 1));
    эм(И_SETP, рег(R10, 1));
    эм(И_OR, рег(R10, 1), рег(DX, 1));
    if (i == 0)
      эм(И_MOV, рег(DX, 1), рег(R11, 1));
    else
      эм(И_OR, рег(DX, 1), рег(R11, 1));
  }
}

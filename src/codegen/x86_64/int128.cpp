// int128.cpp: code for __int128 and unsigned __int128. A 128-bit value lives
// in the pair %rax:%rdx (low:high), the way it is returned; pushed, it takes
// two slots with the low half on top, so it lies in memory order. Division,
// modulo and the floating conversions call libgcc as gcc does; the rest is
// inline.
#include "codegen.h"

// Rows of the conversion table in convert.cpp: the 64-bit integers, and the
// first unsigned one.
constexpr int ИД_ЗНАК64 = 3, ИД_БЕЗЗН8 = 4, ИД_БЕЗЗН64 = 7;

// Requires the value in %rax:%rdx; pushes it, low half on top.
void положить_128(void) {
  эм(И_PUSH, рег(DX, 8));
  эм(И_PUSH, рег(AX, 8));
  глубина_стека += 2;
}

// Pops a pushed 128-bit value into lo:hi.
static void извлечь_128(const char *lo, const char *hi) {
  эм_текст("  pop %s", lo);
  эм_текст("  pop %s", hi);
  глубина_стека -= 2;
}

void загрузить_128(void) {
  эм(И_MOV, память(AX, 8), рег(DX, 8));
  эм(И_MOV, память(AX), рег(AX, 8));
}

// Requires the destination in %rdi; the value stays in %rax:%rdx.
void сохранить_128(void) {
  эм(И_MOV, рег(AX, 8), память(DI));
  эм(И_MOV, рег(DX, 8), память(DI, 8));
}

// ZF set exactly when the value is zero; %rax:%rdx are kept.
void сравнить_128_с_нулем(void) {
  эм(И_MOV, рег(AX, 8), рег(CX, 8));
  эм(И_OR, рег(DX, 8), рег(CX, 8));
}

// A constant of 128-bit type holds at most 64 significant bits in the tree
// (wider values exist only in folded initializers): sign-extended.
void число_128(Node *node) {
  эм(И_MOV, число(node->int_value), рег(AX, 8));
  эм(И_CQO);
}

void отрицание_128(void) {
  эм(И_NEG, рег(AX, 8));
  эм(И_ADC, число(0), рег(DX, 8));
  эм(И_NEG, рег(DX, 8));
}

void инверсия_128(void) {
  эм(И_NOT, рег(AX, 8));
  эм(И_NOT, рег(DX, 8));
}

// A call of a libgcc helper with the stack aligned as at any call. Argument
// registers are set by the caller; the helper may clobber every
// caller-saved register, which hold nothing of ours.
static void вызвать_помощника(const char *name) {
  bool выровнять = глубина_стека % 2 != 0;
  if (выровнять) эм(И_SUB, число(8), рег(SP, 8));
  эм_текст("  call %s@PLT", name);
  if (выровнять) эм(И_ADD, число(8), рег(SP, 8));
}

// Left operand in %rax:%rdx, right in %rdi:%rsi. The product's low 128
// bits: lo(a0*b0) and hi(a0*b0) + a1*b0 + a0*b1.
static void умножение_128(void) {
  эм(И_MOV, рег(DX, 8), рег(CX, 8));
  эм(И_IMUL, рег(DI, 8), рег(CX, 8));
  эм(И_IMUL, рег(AX, 8), рег(SI, 8));
  эм(И_ADD, рег(SI, 8), рег(CX, 8));
  эм(И_MUL, рег(DI, 8));
  эм(И_ADD, рег(CX, 8), рег(DX, 8));
}

// Left operand in %rax:%rdx, right in %rdi:%rsi; libgcc takes the dividend
// in %rdi:%rsi and the divisor in %rdx:%rcx.
static void деление_128(Node *node) {
  эм(И_MOV, рег(SI, 8), рег(CX, 8));
  эм(И_MOV, рег(DI, 8), рег(R8, 8));
  эм(И_MOV, рег(AX, 8), рег(DI, 8));
  эм(И_MOV, рег(DX, 8), рег(SI, 8));
  эм(И_MOV, рег(R8, 8), рег(DX, 8));
  bool u = node->type->is_unsigned;
  if (node->kind == NODE_DIV)
    вызвать_помощника(u ? "__udivti3" : "__divti3");
  else
    вызвать_помощника(u ? "__umodti3" : "__modti3");
}

// Left operand in %rax:%rdx, right in %rdi:%rsi. Ordering comes from the
// flags of a 128-bit subtraction (cmp, then sbb on the high halves); LE is
// taken as GE with the operands swapped.
static void сравнение_128(Node *node) {
  bool u = node->left->type->is_unsigned;
  switch (node->kind) {
  case NODE_EQ:
  case NODE_NE:
    эм(И_XOR, рег(DI, 8), рег(AX, 8));
    эм(И_XOR, рег(SI, 8), рег(DX, 8));
    эм(И_OR, рег(DX, 8), рег(AX, 8));
    эм_текст(node->kind == NODE_EQ ? "  sete %%al" : "  setne %%al");
    break;
  case NODE_LT:
    эм(И_CMP, рег(DI, 8), рег(AX, 8));
    эм(И_SBB, рег(SI, 8), рег(DX, 8));
    эм_текст(u ? "  setb %%al" : "  setl %%al");
    break;
  default:
    эм(И_CMP, рег(AX, 8), рег(DI, 8));
    эм(И_SBB, рег(DX, 8), рег(SI, 8));
    эм_текст(u ? "  setae %%al" : "  setge %%al");
    break;
  }
  эм(И_MOVZB, рег(AX, 1), рег(AX, 8));
}

// Value in %rax:%rdx, count in %cl. The double shift moves the bits across
// the halves for counts below 64; bit 6 of the count then says whether
// the halves must move by a whole word.
static void сдвиг_128(Node *node) {
  if (node->kind == NODE_SHL) {
    эм_текст("  shld %%cl, %%rax, %%rdx");
    эм(И_SHL, рег(CX, 1), рег(AX, 8));
    эм(И_TEST, число(64), рег(CX, 1));
    эм_текст("  je 1f");
    эм(И_MOV, рег(AX, 8), рег(DX, 8));
    эм(И_XOR, рег(AX, 4), рег(AX, 4));
    эм_текст("1:");
    return;
  }
  bool u = node->type->is_unsigned;
  эм_текст("  shrd %%cl, %%rdx, %%rax");
  эм_текст(u ? "  shr %%cl, %%rdx" : "  sar %%cl, %%rdx");
  эм(И_TEST, число(64), рег(CX, 1));
  эм_текст("  je 1f");
  эм(И_MOV, рег(DX, 8), рег(AX, 8));
  эм_текст(u ? "  xor %%edx, %%edx" : "  sar $63, %%rdx");
  эм_текст("1:");
}

// A binary operator whose left operand is a 128-bit integer. A shift count
// keeps its own type; only its low byte matters.
void бинарное_128(Node *node) {
  if (node->kind == NODE_SHL || node->kind == NODE_SHR) {
    сгенерировать_выражение(node->right);
    положить_в_стек();
    сгенерировать_выражение(node->left);
    извлечь_из_стека(CX);
    сдвиг_128(node);
    return;
  }
  сгенерировать_выражение(node->right);
  положить_128();
  сгенерировать_выражение(node->left);
  извлечь_128("%rdi", "%rsi");
  switch (node->kind) {
  case NODE_ADD:
    эм(И_ADD, рег(DI, 8), рег(AX, 8));
    эм(И_ADC, рег(SI, 8), рег(DX, 8));
    return;
  case NODE_SUB:
    эм(И_SUB, рег(DI, 8), рег(AX, 8));
    эм(И_SBB, рег(SI, 8), рег(DX, 8));
    return;
  case NODE_MUL:
    умножение_128();
    return;
  case NODE_DIV:
  case NODE_MOD:
    деление_128(node);
    return;
  case NODE_BITAND:
  case NODE_BITOR:
  case NODE_BITXOR: {
    const char *op = node->kind == NODE_BITAND ? "and" : node->kind == NODE_BITOR ? "or" : "xor";
    эм_текст("  %s %%rdi, %%rax", op);
    эм_текст("  %s %%rsi, %%rdx", op);
    return;
  }
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    сравнение_128(node);
    return;
  default:
    error_tok(node->token, "invalid expression");
  }
}

// Conversions with a 128-bit side. `from` and `to` are arithmetic types,
// at least one of them 128 bits wide, neither _Bool as a target.
static void из_дробного_в_128(Type *from, Type *to) {
  bool u = to->is_unsigned;
  if (from->kind == TYPE_LDOUBLE) {
    // The long double argument goes in memory, 16-byte aligned at the call.
    bool выровнять = глубина_стека % 2 != 0;
    if (выровнять) эм(И_SUB, число(8), рег(SP, 8));
    эм(И_SUB, число(16), рег(SP, 8));
    эм(И_FSTPT, память(SP));
    эм_текст("  call %s@PLT", u ? "__fixunsxfti" : "__fixxfti");
    эм(И_ADD, число(выровнять ? 24 : 16), рег(SP, 8));
    return;
  }
  if (from->kind == TYPE_FLOAT)
    вызвать_помощника(u ? "__fixunssfti" : "__fixsfti");
  else
    вызвать_помощника(u ? "__fixunsdfti" : "__fixdfti");
}

static void из_128_в_дробное(Type *from, Type *to) {
  bool u = from->is_unsigned;
  эм(И_MOV, рег(AX, 8), рег(DI, 8));
  эм(И_MOV, рег(DX, 8), рег(SI, 8));
  if (to->kind == TYPE_FLOAT)
    вызвать_помощника(u ? "__floatuntisf" : "__floattisf");
  else if (to->kind == TYPE_DOUBLE)
    вызвать_помощника(u ? "__floatuntidf" : "__floattidf");
  else
    вызвать_помощника(u ? "__floatuntixf" : "__floattixf");
}

void приведение_128(Type *from, Type *to) {
  if (is_int128(from) && is_int128(to)) return;
  if (is_int128(to)) {
    if (is_flonum(from)) {
      из_дробного_в_128(from, to);
      return;
    }
    // Widened to 64 bits by the source's own signedness, then extended.
    // Pointers and _Bool count as unsigned, as their conversion ids say.
    int id = получить_ид_типа(from);
    bool беззнаковый = id >= ИД_БЕЗЗН8;
    const char *текст = таблица_преобразований[id][беззнаковый ? ИД_БЕЗЗН64 : ИД_ЗНАК64];
    if (текст) эм_текст("  %s", текст);
    эм_текст(беззнаковый ? "  xor %%edx, %%edx" : "  cqo");
    return;
  }
  if (is_flonum(to)) {
    из_128_в_дробное(from, to);
    return;
  }
  // To a narrower integer: the low half, cut as from a 64-bit integer.
  const char *текст =
      таблица_преобразований[from->is_unsigned ? ИД_БЕЗЗН64 : ИД_ЗНАК64][получить_ид_типа(to)];
  if (текст) эм_текст("  %s", текст);
}

// expr.cpp: code for expressions. Every expression leaves its value in one
// place: %rax (integers, pointers, the address of a struct), %xmm0 (float,
// double), %st(0) (long double) or %rax:%rdx (__int128, in int128.cpp);
// operands that must survive are pushed.
#include "codegen.h"

static bool это_дробное_sse(Type *ty) {
  return ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE;
}

static bool это_структура(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION || ty->kind == TYPE_VECTOR;
}

static bool это_ldouble(Type *ty) {
  return ty && ty->kind == TYPE_LDOUBLE;
}

// A long double whose value nobody will read must leave the x87 stack.
static void сбросить_если_ldouble(Type *ty) {
  if (это_ldouble(ty)) эм_текст("  fstp %%st(0)");
}

// An _Atomic object of 1, 2, 4 or 8 bytes is read with a plain mov and
// written with xchg, a full barrier, as gcc's seq_cst accesses are; any
// other size goes through libatomic's generic `__atomic_load(size, obj,
// buf, 5)` and `__atomic_store(size, obj, buf, 5)`, as gcc's code does.
static bool атомарный_через_библиотеку(Type *ty) {
  if (!ty->is_atomic) return false;
  return ty->kind == TYPE_LDOUBLE ||
         !(ty->size == 1 || ty->size == 2 || ty->size == 4 || ty->size == 8);
}

// Calls `name(size, obj = %rsi, buf = %rdx, 5)`; the stack is aligned here.
static void вызвать_атомарный_доступ(const char *name, int size) {
  bool выровнять = глубина_стека % 2 != 0;
  if (выровнять) эм(И_SUB, число(8), рег(SP, 8));
  эм(И_MOV, число(size), рег(DI, 4));
  эм(И_MOV, число(5), рег(CX, 4));
  эм_текст("  call %s@PLT", name);
  if (выровнять) эм(И_ADD, число(8), рег(SP, 8));
}

// The 16 bytes at (%rsp) as the value of ty: a long double on the x87
// stack, an __int128 in %rax and %rdx.
static void значение_16_со_стека(Type *ty) {
  if (ty->kind == TYPE_LDOUBLE) {
    эм(И_FLDT, память(SP));
  } else {
    эм(И_MOV, память(SP), рег(AX, 8));
    эм(И_MOV, память(SP, 8), рег(DX, 8));
  }
}

// A long double or __int128 read from an _Atomic object through a
// 16-byte buffer on the machine stack.
static void загрузить_атомарно_16(Type *ty) {
  эм(И_SUB, число(16), рег(SP, 8));
  глубина_стека += 2;
  эм(И_MOV, рег(AX, 8), рег(SI, 8));
  эм(И_MOV, рег(SP, 8), рег(DX, 8));
  вызвать_атомарный_доступ("__atomic_load", 16);
  значение_16_со_стека(ty);
  эм(И_ADD, число(16), рег(SP, 8));
  глубина_стека -= 2;
}

// Requires an address in %rax; provides the value of `ty` in its location.
// Narrow integers are widened to 32 bits; the upper half of %rax is not
// meaningful for types narrower than 8 bytes.
void загрузить_значение(Type *ty) {
  if (атомарный_через_библиотеку(ty) && ty->size == 16 && ty->kind != TYPE_STRUCT &&
      ty->kind != TYPE_UNION) {
    загрузить_атомарно_16(ty);
    return;
  }
  switch (ty->kind) {
  case TYPE_ARRAY:
  case TYPE_VLA:
  case TYPE_STRUCT:
  case TYPE_UNION:
  case TYPE_VECTOR:
  case TYPE_FUNC:
    return;
  case TYPE_FLOAT:
    эм(И_MOVSS, память(AX), xmm(0));
    return;
  case TYPE_DOUBLE:
    эм(И_MOVSD, память(AX), xmm(0));
    return;
  case TYPE_LDOUBLE:
    эм(И_FLDT, память(AX));
    return;
  case TYPE_INT128:
    загрузить_128();
    // Code of another compiler may leave the bits above a _BitInt's
    // width in memory as it likes.
    нормализовать_битовое(ty);
    return;
  default:
    break;
  }
  const char *префикс = ty->is_unsigned ? "movz" : "movs";
  if (ty->size == 1)
    эм_текст("  %sbl (%%rax), %%eax", префикс);
  else if (ty->size == 2)
    эм_текст("  %swl (%%rax), %%eax", префикс);
  else if (ty->size == 4)
    эм(И_MOVSXD, память(AX), рег(AX, 8));
  else
    эм(И_MOV, память(AX), рег(AX, 8));
  нормализовать_битовое(ty);
}

// Requires the destination address on top of the machine stack and the
// value in its location; pops the address into %rdi and stores. The value
// stays where it was: a long double is reloaded after the popping store, so
// `a = b = 1.0L` still has 1.0L for the outer assignment.
void сохранить_значение(Type *ty) {
  извлечь_из_стека(DI);
  switch (ty->kind) {
  case TYPE_VECTOR:
    // Whole eightbytes: a vector's size is a power of two.
    if (ty->size >= 8) {
      for (int i = 0; i < ty->size; i += 8) {
        эм(И_MOV, память(AX, i), рег(R8, 8));
        эм(И_MOV, рег(R8, 8), память(DI, i));
      }
      return;
    }
    [[fallthrough]];
  case TYPE_STRUCT:
  case TYPE_UNION:
    for (int i = 0; i < ty->size; i++) {
      эм(И_MOV, память(AX, i), рег(R8, 1));
      эм(И_MOV, рег(R8, 1), память(DI, i));
    }
    return;
  case TYPE_FLOAT:
    эм(И_MOVSS, xmm(0), память(DI));
    return;
  case TYPE_DOUBLE:
    эм(И_MOVSD, xmm(0), память(DI));
    return;
  case TYPE_LDOUBLE:
    эм(И_FSTPT, память(DI));
    эм(И_FLDT, память(DI));
    return;
  case TYPE_INT128:
    сохранить_128();
    return;
  default:
    break;
  }
  if (ty->size == 1)
    эм(И_MOV, рег(AX, 1), память(DI));
  else if (ty->size == 2)
    эм(И_MOV, рег(AX, 2), память(DI));
  else if (ty->size == 4)
    эм(И_MOV, рег(AX, 4), память(DI));
  else
    эм(И_MOV, рег(AX, 8), память(DI));
}

// Sets the flags so that a following `je` jumps exactly when the value is
// zero. A floating NaN is true in C, but an unordered compare sets ZF, so
// the floating forms fold "not equal or unordered" into %al; the `or` sets
// ZF for the jump. A long double is consumed.
void сравнить_с_нулем(Type *ty) {
  if (is_complex(ty)) {
    сравнить_комплексное_с_нулем(ty);
    return;
  }
  switch (ty->kind) {
  case TYPE_LDOUBLE:
    эм(И_FLDZ);
    эм(И_FUCOMIP);
    эм_текст("  fstp %%st(0)");
    break;
  case TYPE_DOUBLE:
    эм(И_XORPD, xmm(1), xmm(1));
    эм(И_UCOMISD, xmm(1), xmm(0));
    break;
  case TYPE_FLOAT:
    эм(И_XORPS, xmm(1), xmm(1));
    эм(И_UCOMISS, xmm(1), xmm(0));
    break;
  case TYPE_INT128:
    сравнить_128_с_нулем();
    return;
  default:
    if (is_integer(ty) && ty->size <= 4)
      эм(И_CMP, число(0), рег(AX, 4));
    else
      эм(И_CMP, число(0), рег(AX, 8));
    return;
  }
  эм(И_SETNE, рег(AX, 1));
  эм(И_SETP, рег(DX, 1));
  эм(И_OR, рег(DX, 1), рег(AX, 1));
}

// The general-dynamic sequence calls __tls_get_addr, so %rsp must be
// 16-byte aligned there like at any call.
static void адрес_tls_pic(Symbol *var) {
  bool выровнять = глубина_стека % 2 != 0;
  if (выровнять) эм(И_SUB, число(8), рег(SP, 8));
  эм_текст("  data16 lea %s@tlsgd(%%rip), %%rdi", символ_операнда(var->name));
  эм_текст("  .value 0x6666");
  эм(И_REX64);
  эм_текст("  call __tls_get_addr@PLT");
  if (выровнять) эм(И_ADD, число(8), рег(SP, 8));
}

static void адрес_переменной(Symbol *var) {
  if (var->type->kind == TYPE_VLA) {
    эм(И_MOV, память(BP, var->offset), рег(AX, 8));
    return;
  }
  if (var->is_local) {
    эм(И_LEA, память(BP, var->offset), рег(AX, 8));
    return;
  }
  if (opt_fpic && var->is_tls) {
    адрес_tls_pic(var);
    return;
  }
  // A symbol that cannot be preempted (internal linkage, or defined here
  // as hidden or internal) is reached directly even in position-independent
  // code; the others go through the GOT.
  if (opt_fpic && !символ_не_вытесняется(var)) {
    эм_текст("  mov %s@GOTPCREL(%%rip), %%rax", символ_операнда(var->name));
    return;
  }
  if (var->is_tls) {
    эм_текст("  mov %%fs:0, %%rax");
    эм_текст("  add $%s@tpoff, %%rax", символ_операнда(var->name));
    return;
  }
  if ((var->is_function && !var->is_definition) || слабая_ссылка(var))
    эм_текст("  mov %s@GOTPCREL(%%rip), %%rax", символ_операнда(var->name));
  else
    эм_текст("  lea %s(%%rip), %%rax", символ_операнда(var->name));
}

// Provides the address of the lvalue `node` in %rax. Struct-valued calls,
// assignments, conditionals and statement expressions already evaluate to
// an address, so members of them can be reached too.
void сгенерировать_адрес(Node *node) {
  if (комплексное_временное(node)) {
    сгенерировать_выражение(node);
    return;
  }
  switch (node->kind) {
  case NODE_VAR:
    адрес_переменной(node->var);
    return;
  case NODE_DEREF:
    сгенерировать_выражение(node->left);
    return;
  case NODE_COMMA:
    сгенерировать_выражение(node->left);
    сбросить_если_ldouble(node->left->type);
    сгенерировать_адрес(node->right);
    return;
  case NODE_MEMBER:
    сгенерировать_адрес(node->left);
    эм(И_ADD, число(node->member->offset), рег(AX, 8));
    return;
  case NODE_FUNCALL:
    if (node->return_buffer) {
      сгенерировать_выражение(node);
      return;
    }
    break;
  case NODE_ASSIGN:
  case NODE_COND:
  case NODE_STMT_EXPR:
    if (это_структура(node->type)) {
      сгенерировать_выражение(node);
      return;
    }
    break;
  case NODE_VLA_PTR:
    эм(И_LEA, память(BP, node->var->offset), рег(AX, 8));
    return;
  default:
    break;
  }
  error_tok(node->token, "not an lvalue");
}

static void сгенерировать_число(Node *node) {
  switch (node->type->kind) {
  case TYPE_FLOAT: {
    float f = (float)node->float_value;
    uint32_t биты;
    memcpy(&биты, &f, sizeof биты);
    эм_текст("  mov $%u, %%eax  # float %Lf", биты, node->float_value);
    эм(И_MOVQ, рег(AX, 8), xmm(0));
    return;
  }
  case TYPE_DOUBLE: {
    double d = (double)node->float_value;
    uint64_t биты;
    memcpy(&биты, &d, sizeof биты);
    эм_текст("  mov $%lu, %%rax  # double %Lf", биты, node->float_value);
    эм(И_MOVQ, рег(AX, 8), xmm(0));
    return;
  }
  case TYPE_LDOUBLE: {
    // Only the first 10 bytes of an x87 long double are the value.
    uint64_t слова[2] = {0, 0};
    memcpy(слова, &node->float_value, 10);
    эм_текст("  mov $%lu, %%rax  # long double %Lf", слова[0], node->float_value);
    эм(И_MOV, рег(AX, 8), память(SP, -16));
    эм_текст("  mov $%lu, %%rax", слова[1]);
    эм(И_MOV, рег(AX, 8), память(SP, -8));
    эм(И_FLDT, память(SP, -16));
    return;
  }
  case TYPE_INT128:
    число_128(node);
    return;
  default:
    эм(И_MOV, число(node->int_value), рег(AX, 8));
  }
}

static void сгенерировать_отрицание(Node *node) {
  сгенерировать_выражение(node->left);
  switch (node->type->kind) {
  case TYPE_FLOAT:
    эм(И_MOV, число(1), рег(AX, 8));
    эм(И_SHL, число(31), рег(AX, 8));
    эм(И_MOVQ, рег(AX, 8), xmm(1));
    эм(И_XORPS, xmm(1), xmm(0));
    return;
  case TYPE_DOUBLE:
    эм(И_MOV, число(1), рег(AX, 8));
    эм(И_SHL, число(63), рег(AX, 8));
    эм(И_MOVQ, рег(AX, 8), xmm(1));
    эм(И_XORPD, xmm(1), xmm(0));
    return;
  case TYPE_LDOUBLE:
    эм(И_FCHS);
    return;
  case TYPE_INT128:
    отрицание_128();
    нормализовать_битовое(node->type);
    return;
  default:
    эм(И_NEG, рег(AX, 8));
    нормализовать_битовое(node->type);
  }
}

// _Bool is not flagged unsigned in the type model, but a 1-bit _Bool field
// holding 1 must read back as 1, not -1.
static bool поле_беззнаковое(Member *mem) {
  return mem->type->is_unsigned || mem->type->kind == TYPE_BOOL;
}

static uint64_t маска_поля(int ширина) {
  return ширина >= 64 ? ~(uint64_t)0 : ((uint64_t)1 << ширина) - 1;
}

// A bit-field occupies the bytes from `offset` that its bits touch, one to
// eight, or nine for a 64-bit field not starting on a byte boundary. Only
// those bytes are read and written: a packed field may end at the last byte
// of its object, and the neighbouring members are not ours to rewrite.
static int байтов_поля(int bit_offset, int ширина) {
  return (bit_offset + ширина + 7) / 8;
}

// Loads the n bytes (1 to 8) at `смещ`(%r10) into %rax, zero-extended, in
// pieces of 4, 2 and 1 bytes where n is not a power of two; uses %r11.
static void загрузить_байты(int n, int смещ) {
  static const char *const загрузка[] = {"", "movzbl", "movzwl", "", "mov"};
  if (n == 8) {
    эм(И_MOV, память(R10, смещ), рег(AX, 8));
    return;
  }
  int first = n >= 4 ? 4 : n >= 2 ? 2 : 1;
  эм_текст("  %s %d(%%r10), %%eax", загрузка[first], смещ);
  for (int k = first; k < n;) {
    int piece = n - k >= 2 ? 2 : 1;
    эм_текст("  %s %d(%%r10), %%r11d", загрузка[piece], смещ + k);
    эм(И_SHL, число(8 * k), рег(R11, 8));
    эм(И_OR, рег(R11, 8), рег(AX, 8));
    k += piece;
  }
}

// Stores the low n bytes (1 to 8) of %rax at `смещ`(%r10); uses %r11.
static void сохранить_байты(int n, int смещ) {
  эм(И_MOV, рег(AX, 8), рег(R11, 8));
  for (int k = 0; k < n;) {
    int piece = n - k >= 8 ? 8 : n - k >= 4 ? 4 : n - k >= 2 ? 2 : 1;
    эм(И_MOV, рег(R11, piece), память(R10, смещ + k));
    k += piece;
    if (k < n) эм(И_SHR, число(8 * piece), рег(R11, 8));
  }
}

// Requires the field's bits at bit 0 of %rax with junk above; provides the
// field's value, sign- or zero-extended to 64 bits.
static void расширить_поле(Member *mem) {
  if (mem->bit_width == 64) return;
  эм(И_SHL, число(64 - mem->bit_width), рег(AX, 8));
  эм_текст("  %s $%d, %%rax", поле_беззнаковое(mem) ? "shr" : "sar", 64 - mem->bit_width);
}

// Requires a field's value, at most 64 bits wide, extended to 64 bits in
// %rax; provides it as the 128-bit value of its type in %rax:%rdx.
static void расширить_до_128(Type *ty) {
  if (ty->is_unsigned)
    эм(И_XOR, рег(DX, 4), рег(DX, 4));
  else
    эм(И_CQO);
}

// A field of __int128 type wider than 64 bits spans 9 to 17 bytes, read
// and written as two 64-bit halves and a 17th byte.

// Requires the field's bits [0, width) in %rax:%rdx with junk above;
// provides the 128-bit value, sign- or zero-extended.
static void расширить_широкое_поле(Member *mem) {
  int h = mem->bit_width - 64;
  if (h == 64) return;
  эм(И_SHL, число(64 - h), рег(DX, 8));
  эм_текст("  %s $%d, %%rdx", поле_беззнаковое(mem) ? "shr" : "sar", 64 - h);
}

// Requires the field's address in %rax; provides its value in %rax:%rdx.
static void загрузить_широкое_поле(Member *mem) {
  int n = байтов_поля(mem->bit_offset, mem->bit_width), b = mem->bit_offset;
  эм(И_MOV, рег(AX, 8), рег(R10, 8));
  загрузить_байты(n - 8 > 8 ? 8 : n - 8, 8);
  эм(И_MOV, рег(AX, 8), рег(DX, 8));
  загрузить_байты(8, 0);
  if (b) {
    эм_текст("  shrd $%d, %%rdx, %%rax", b);
    эм(И_SHR, число(b), рег(DX, 8));
  }
  if (n == 17) {
    эм(И_MOVZBL, память(R10, 16), рег(R11, 4));
    эм(И_SHL, число(64 - b), рег(R11, 8));
    эм(И_OR, рег(R11, 8), рег(DX, 8));
  }
  расширить_широкое_поле(mem);
}

// Requires the field's address (its first byte) in %rax; provides its value.
static void загрузить_битовое_поле(Member *mem) {
  if (mem->bit_width > 64) {
    загрузить_широкое_поле(mem);
    return;
  }
  int n = байтов_поля(mem->bit_offset, mem->bit_width);
  эм(И_MOV, рег(AX, 8), рег(R10, 8));
  if (n <= 8) {
    загрузить_байты(n, 0);
    if (mem->bit_offset) эм(И_SHR, число(mem->bit_offset), рег(AX, 8));
  } else {
    // The ninth byte holds the top bits.
    загрузить_байты(8, 0);
    эм(И_SHR, число(mem->bit_offset), рег(AX, 8));
    эм(И_MOVZBL, память(R10, 8), рег(R11, 4));
    эм(И_SHL, число(64 - mem->bit_offset), рег(R11, 8));
    эм(И_OR, рег(R11, 8), рег(AX, 8));
  }
  расширить_поле(mem);
}

static void маска_в_rdi(int ширина) {
  uint64_t маска = маска_поля(ширина);
  if (маска <= INT32_MAX) {
    эм(И_AND, число((int64_t)маска), рег(DI, 8));
  } else if (ширина < 64) {
    // `and` takes only a sign-extended 32-bit immediate.
    эм(И_MOV, число((int64_t)маска), рег(R9, 8));
    эм(И_AND, рег(R9, 8), рег(DI, 8));
  }
}

// Merges bits [сдвиг, сдвиг + ширина) of the value in %r8 into the n bytes
// at `смещ`(%r10), from bit `bit_offset` of the first.
static void влить_биты(int n, int смещ, int bit_offset, int ширина, int сдвиг) {
  эм(И_MOV, рег(R8, 8), рег(DI, 8));
  if (сдвиг) эм(И_SHR, число(сдвиг), рег(DI, 8));
  маска_в_rdi(ширина);
  if (bit_offset) эм(И_SHL, число(bit_offset), рег(DI, 8));
  загрузить_байты(n, смещ);
  эм(И_MOV, число((int64_t) ~(маска_поля(ширина) << bit_offset)), рег(R9, 8));
  эм(И_AND, рег(R9, 8), рег(AX, 8));
  эм(И_OR, рег(DI, 8), рег(AX, 8));
  сохранить_байты(n, смещ);
}

// The field's address is on top of the stack and the new value in %rax.
// The value is merged into the field's bytes; the expression's value is the
// field as it now reads (the assigned value cut to the field's width).
// The new value in %rax:%rdx, kept in %rsi:%rcx while the pieces are
// merged: the low 64 - b bits into the first 8 bytes, the next 64 (or
// fewer) into the following ones, what is left into the 17th byte.
static void присвоить_широкому_полю(Member *mem) {
  int n = байтов_поля(mem->bit_offset, mem->bit_width), b = mem->bit_offset;
  эм(И_MOV, рег(AX, 8), рег(SI, 8));
  эм(И_MOV, рег(DX, 8), рег(CX, 8));
  извлечь_из_стека(R10);
  эм(И_MOV, рег(SI, 8), рег(R8, 8));
  влить_биты(8, 0, b, 64 - b, 0);
  int rest = mem->bit_width - (64 - b);
  эм(И_MOV, рег(SI, 8), рег(R8, 8));
  if (b)
    эм_текст("  shrd $%d, %%rcx, %%r8", 64 - b);
  else
    эм(И_MOV, рег(CX, 8), рег(R8, 8));
  влить_биты(n - 8 > 8 ? 8 : n - 8, 8, 0, rest > 64 ? 64 : rest, 0);
  if (rest > 64) {
    эм(И_MOV, рег(CX, 8), рег(R8, 8));
    влить_биты(1, 16, 0, rest - 64, 64 - b);
  }
  эм(И_MOV, рег(SI, 8), рег(AX, 8));
  эм(И_MOV, рег(CX, 8), рег(DX, 8));
  расширить_широкое_поле(mem);
}

static void присвоить_битовому_полю(Node *node) {
  Member *mem = node->left->member;
  int n = байтов_поля(mem->bit_offset, mem->bit_width);
  эм(И_MOV, рег(AX, 8), рег(R8, 8));
  извлечь_из_стека(R10);
  if (n <= 8) {
    влить_биты(n, 0, mem->bit_offset, mem->bit_width, 0);
  } else {
    int низ = 64 - mem->bit_offset;
    влить_биты(8, 0, mem->bit_offset, низ, 0);
    влить_биты(1, 8, 0, mem->bit_width - низ, низ);
  }
  эм(И_MOV, рег(R8, 8), рег(AX, 8));
  расширить_поле(mem);
}

// Requires the destination address on top of the machine stack and the
// value in its location, as сохранить_значение; an xchg stores 1, 2, 4 or
// 8 bytes, other sizes go through libatomic from a buffer (a struct's own
// storage, or the machine stack). The value stays where it was.
static void сохранить_атомарно(Type *ty) {
  if (!атомарный_через_библиотеку(ty)) {
    извлечь_из_стека(DI);
    if (это_структура(ty))
      эм(И_MOV, память(AX), рег(R11, ty->size));
    else if (ty->kind == TYPE_FLOAT)
      эм(И_MOVD, xmm(0), рег(R11, 4));
    else if (ty->kind == TYPE_DOUBLE)
      эм(И_MOVQ, xmm(0), рег(R11, 8));
    else
      эм(И_MOV, рег(AX, 8), рег(R11, 8));
    эм(И_XCHG, рег(R11, ty->size), память(DI));
    return;
  }
  if (это_структура(ty)) {
    извлечь_из_стека(SI);
    положить_в_стек();
    эм(И_MOV, рег(AX, 8), рег(DX, 8));
    вызвать_атомарный_доступ("__atomic_store", ty->size);
    извлечь_из_стека(AX);
    return;
  }
  // A long double or __int128: its 16 bytes below the destination address.
  эм(И_SUB, число(16), рег(SP, 8));
  глубина_стека += 2;
  if (ty->kind == TYPE_LDOUBLE) {
    эм(И_FSTPT, память(SP));
  } else {
    эм(И_MOV, рег(AX, 8), память(SP));
    эм(И_MOV, рег(DX, 8), память(SP, 8));
  }
  эм(И_MOV, память(SP, 16), рег(SI, 8));
  эм(И_MOV, рег(SP, 8), рег(DX, 8));
  вызвать_атомарный_доступ("__atomic_store", 16);
  значение_16_со_стека(ty);
  эм(И_ADD, число(24), рег(SP, 8));
  глубина_стека -= 3;
}

// `dst = src` with src an _Atomic struct that libatomic reads: straight
// into the destination, or into a buffer on the machine stack when the
// destination is atomic too. Requires the destination address on top of the
// machine stack and src's address in %rax; provides the destination's.
static void присвоить_из_атомарной_структуры(Type *dst, Type *src) {
  if (dst->is_atomic) {
    int size = (src->size + 15) / 16 * 16;
    эм(И_SUB, число(size), рег(SP, 8));
    глубина_стека += size / 8;
    эм(И_MOV, рег(AX, 8), рег(SI, 8));
    эм(И_MOV, рег(SP, 8), рег(DX, 8));
    вызвать_атомарный_доступ("__atomic_load", src->size);
    эм(И_MOV, рег(SP, 8), рег(AX, 8));
    эм(И_PUSH, память(SP, size));
    глубина_стека++;
    сохранить_атомарно(dst);
    эм(И_MOV, память(SP, size), рег(AX, 8));
    эм(И_ADD, число(size + 8), рег(SP, 8));
    глубина_стека -= size / 8 + 1;
    return;
  }
  эм(И_MOV, рег(AX, 8), рег(SI, 8));
  эм(И_MOV, память(SP), рег(DX, 8));
  вызвать_атомарный_доступ("__atomic_load", src->size);
  извлечь_из_стека(AX);
}

static void сгенерировать_присваивание(Node *node) {
  сгенерировать_адрес(node->left);
  положить_в_стек();
  сгенерировать_выражение(node->right);
  if (node->left->kind == NODE_MEMBER && node->left->member->bit_width > 64) {
    присвоить_широкому_полю(node->left->member);
    return;
  }
  if (node->left->kind == NODE_MEMBER && node->left->member->is_bitfield) {
    присвоить_битовому_полю(node);
    if (is_int128(node->left->member->type)) расширить_до_128(node->left->member->type);
    return;
  }
  Type *src = node->right->type;
  if (это_структура(src) && атомарный_через_библиотеку(src)) {
    присвоить_из_атомарной_структуры(node->left->type, src);
    return;
  }
  // An atomic struct of 1, 2, 4 or 8 bytes is read with one mov.
  if (это_структура(src) && src->is_atomic && !node->left->type->is_atomic) {
    извлечь_из_стека(DI);
    эм(И_MOV, память(AX), рег(R11, src->size));
    эм(И_MOV, рег(R11, src->size), память(DI));
    return;
  }
  if (node->left->type->is_atomic) {
    сохранить_атомарно(node->left->type);
    return;
  }
  сохранить_значение(node->type);
}

// The last expression statement of a statement expression gives its value;
// a long double one is generated here, since a statement would discard it.
static void сгенерировать_выражение_инструкцию(Node *node) {
  for (Node *n = node->body; n; n = n->next) {
    if (!n->next && n->kind == NODE_EXPR_STMT && это_ldouble(n->left->type)) {
      вывести_позицию(n->token);
      сгенерировать_выражение(n->left);
    } else {
      сгенерировать_оператор(n);
    }
  }
}

// A branch of a void conditional may still yield a long double.
static void ветвь_условия(Node *ветвь, Type *тип) {
  сгенерировать_выражение(ветвь);
  if (тип->kind == TYPE_VOID) сбросить_если_ldouble(ветвь->type);
}

static void сгенерировать_условие(Node *node) {
  int c = сгенерировать_номер_метки();
  сгенерировать_выражение(node->condition);
  сравнить_с_нулем(node->condition->type);
  эм(И_JE, метка(".L.else.", c));
  ветвь_условия(node->then_branch, node->type);
  эм(И_JMP, метка(".L.end.", c));
  эм_метку(".L.else.", c);
  ветвь_условия(node->else_branch, node->type);
  эм_метку(".L.end.", c);
}

static void сгенерировать_и(Node *node) {
  int c = сгенерировать_номер_метки();
  сгенерировать_выражение(node->left);
  сравнить_с_нулем(node->left->type);
  эм(И_JE, метка(".L.false.", c));
  сгенерировать_выражение(node->right);
  сравнить_с_нулем(node->right->type);
  эм(И_JE, метка(".L.false.", c));
  эм(И_MOV, число(1), рег(AX, 8));
  эм(И_JMP, метка(".L.end.", c));
  эм_метку(".L.false.", c);
  эм(И_MOV, число(0), рег(AX, 8));
  эм_метку(".L.end.", c);
}

static void сгенерировать_или(Node *node) {
  int c = сгенерировать_номер_метки();
  сгенерировать_выражение(node->left);
  сравнить_с_нулем(node->left->type);
  эм(И_JNE, метка(".L.true.", c));
  сгенерировать_выражение(node->right);
  сравнить_с_нулем(node->right->type);
  эм(И_JNE, метка(".L.true.", c));
  эм(И_MOV, число(0), рег(AX, 8));
  эм(И_JMP, метка(".L.end.", c));
  эм_метку(".L.true.", c);
  эм(И_MOV, число(1), рег(AX, 8));
  эм_метку(".L.end.", c);
}

// Atomic operands of floating type travel through the integer registers as
// their bit patterns.
static void дробное_в_rax(Type *ty) {
  if (это_дробное_sse(ty)) эм(И_MOVQ, xmm(0), рег(AX, 8));
}

// Requires the address of an object of `ty` in %rax; provides its bits in
// the low `size` bytes of %rax.
static void загрузить_биты(Type *ty) {
  if (!это_дробное_sse(ty)) {
    загрузить_значение(ty);
    return;
  }
  if (ty->size == 4)
    эм(И_MOVSXD, память(AX), рег(AX, 8));
  else
    эм(И_MOV, память(AX), рег(AX, 8));
}

// A struct or union of 1, 2, 4 or 8 bytes is compared and swapped as the
// integer of its bits: requires its address in %rax.
static void биты_объекта(Type *ty) {
  if (ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION) {
    загрузить_биты(ty);
    return;
  }
  if (ty->size == 1)
    эм(И_MOVZBL, память(AX), рег(AX, 4));
  else if (ty->size == 2)
    эм(И_MOVZWL, память(AX), рег(AX, 4));
  else if (ty->size == 4)
    эм(И_MOV, память(AX), рег(AX, 4));
  else
    эм(И_MOV, память(AX), рег(AX, 8));
}

static void сгенерировать_cas(Node *node) {
  сгенерировать_выражение(node->cas_address);
  положить_в_стек();
  сгенерировать_выражение(node->cas_desired);
  Type *dty = node->cas_desired->type;
  if (dty->kind == TYPE_STRUCT || dty->kind == TYPE_UNION)
    биты_объекта(dty);
  else
    дробное_в_rax(dty);
  положить_в_стек();
  сгенерировать_выражение(node->cas_expected);
  эм(И_MOV, рег(AX, 8), рег(R8, 8));
  биты_объекта(node->cas_expected->type->base);
  извлечь_из_стека(DX);
  извлечь_из_стека(DI);
  int s = node->cas_address->type->base->size;
  эм_текст("  lock cmpxchg %s, (%%rdi)", получить_рег_dx(s));
  эм(И_SETE, рег(CX, 1));
  эм_текст("  je 1f");
  эм(И_MOV, рег(AX, s), память(R8));
  эм_текст("1:");
  эм(И_MOVZBL, рег(CX, 1), рег(AX, 4));
}

// The old value comes back in the register's low bytes only; it is widened
// the way a load of its type would.
static void сгенерировать_обмен(Node *node) {
  сгенерировать_выражение(node->left);
  положить_в_стек();
  сгенерировать_выражение(node->right);
  дробное_в_rax(node->right->type);
  извлечь_из_стека(DI);
  Type *ty = node->left->type->base;
  эм(И_XCHG, рег(AX, ty->size), память(DI));
  if (это_дробное_sse(ty)) {
    эм(И_MOVQ, рег(AX, 8), xmm(0));
    return;
  }
  const char *префикс = ty->is_unsigned ? "movz" : "movs";
  if (ty->size == 1)
    эм_текст("  %sbl %%al, %%eax", префикс);
  else if (ty->size == 2)
    эм_текст("  %swl %%ax, %%eax", префикс);
}

static void сгенерировать_вызов_или_alloca(Node *node) {
  if (node->left->kind == NODE_VAR && node->left->var->name &&
      strcmp(node->left->var->name, "alloca") == 0) {
    сгенерировать_выражение(node->args);
    эм(И_MOV, рег(AX, 8), рег(DI, 8));
    сгенерировать_alloca();
    return;
  }
  сгенерировать_вызов(node);
}

// After ucomis*/fucomip compared the right operand with the left one: sets
// %al to the result of `kind`. An unordered comparison (a NaN) sets ZF, PF
// and CF, so EQ and NE also consult the parity flag.
static void флаг_сравнения_дробных(NodeKind kind) {
  if (kind == NODE_EQ) {
    эм(И_SETE, рег(AX, 1));
    эм(И_SETNP, рег(DX, 1));
    эм(И_AND, рег(DX, 1), рег(AX, 1));
  } else if (kind == NODE_NE) {
    эм(И_SETNE, рег(AX, 1));
    эм(И_SETP, рег(DX, 1));
    эм(И_OR, рег(DX, 1), рег(AX, 1));
  } else if (kind == NODE_LT) {
    эм(И_SETA, рег(AX, 1));
  } else {
    эм(И_SETAE, рег(AX, 1));
  }
}

// Left operand in %xmm0, right in %xmm1. An unordered comparison is false
// for EQ, LT, LE and true for NE (parity flag set).
static void бинарное_sse(Node *node) {
  сгенерировать_выражение(node->right);
  положить_дробное_в_стек();
  сгенерировать_выражение(node->left);
  извлечь_дробное_из_стека(1);
  const char *sz = node->left->type->kind == TYPE_FLOAT ? "ss" : "sd";
  switch (node->kind) {
  case NODE_ADD:
    эм_текст("  add%s %%xmm1, %%xmm0", sz);
    return;
  case NODE_SUB:
    эм_текст("  sub%s %%xmm1, %%xmm0", sz);
    return;
  case NODE_MUL:
    эм_текст("  mul%s %%xmm1, %%xmm0", sz);
    return;
  case NODE_DIV:
    эм_текст("  div%s %%xmm1, %%xmm0", sz);
    return;
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    эм_текст("  ucomi%s %%xmm0, %%xmm1", sz);
    флаг_сравнения_дробных(node->kind);
    эм(И_AND, число(1), рег(AX, 1));
    эм(И_MOVZB, рег(AX, 1), рег(AX, 8));
    return;
  default:
    error_tok(node->token, "invalid expression");
  }
}

// The right operand is parked in memory while the left one is computed, so
// the x87 stack never holds more than the two operands (a call or a deep
// expression on the left cannot overflow it). Then %st(0) is the right
// value and %st(1) the left one.
static void бинарное_x87(Node *node) {
  сгенерировать_выражение(node->right);
  эм(И_SUB, число(16), рег(SP, 8));
  эм(И_FSTPT, память(SP));
  глубина_стека += 2;
  сгенерировать_выражение(node->left);
  эм(И_FLDT, память(SP));
  эм(И_ADD, число(16), рег(SP, 8));
  глубина_стека -= 2;
  switch (node->kind) {
  case NODE_ADD:
    эм(И_FADDP);
    return;
  case NODE_SUB:
    эм(И_FSUBRP);
    return;
  case NODE_MUL:
    эм(И_FMULP);
    return;
  case NODE_DIV:
    эм(И_FDIVRP);
    return;
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    // Compares right (top) with left and pops both.
    эм(И_FUCOMIP);
    эм_текст("  fstp %%st(0)");
    флаг_сравнения_дробных(node->kind);
    эм(И_MOVZB, рег(AX, 1), рег(AX, 8));
    return;
  default:
    error_tok(node->token, "invalid expression");
  }
}

// Left operand in %rax, right in %rdi; 64-bit registers for long and
// pointer-like operands, 32-bit ones otherwise.
static void бинарное_целое(Node *node) {
  сгенерировать_выражение(node->right);
  положить_в_стек();
  сгенерировать_выражение(node->left);
  извлечь_из_стека(DI);
  Type *левый = node->left->type;
  bool широкий = левый->kind == TYPE_LONG || левый->base;
  int width = широкий ? 8 : 4;
  МашОперанд ax = рег(AX, width), di = рег(DI, width);
  switch (node->kind) {
  case NODE_ADD:
    эм(И_ADD, di, ax);
    return;
  case NODE_SUB:
    эм(И_SUB, di, ax);
    return;
  case NODE_MUL:
    эм(И_IMUL, di, ax);
    return;
  case NODE_DIV:
  case NODE_MOD:
    if (node->type->is_unsigned) {
      эм(И_MOV, число(0), рег(DX, width));
      эм(И_DIV, di);
    } else {
      эм(левый->size == 8 ? И_CQO : И_CDQ);
      эм(И_IDIV, di);
    }
    if (node->kind == NODE_MOD) эм(И_MOV, рег(DX, 8), рег(AX, 8));
    return;
  case NODE_BITAND:
    эм(И_AND, di, ax);
    return;
  case NODE_BITOR:
    эм(И_OR, di, ax);
    return;
  case NODE_BITXOR:
    эм(И_XOR, di, ax);
    return;
  case NODE_EQ:
  case NODE_NE:
  case NODE_LT:
  case NODE_LE:
    эм(И_CMP, di, ax);
    if (node->kind == NODE_EQ)
      эм(И_SETE, рег(AX, 1));
    else if (node->kind == NODE_NE)
      эм(И_SETNE, рег(AX, 1));
    else if (node->kind == NODE_LT)
      эм(левый->is_unsigned ? И_SETB : И_SETL, рег(AX, 1));
    else
      эм(левый->is_unsigned ? И_SETBE : И_SETLE, рег(AX, 1));
    эм(И_MOVZB, рег(AX, 1), рег(AX, 8));
    return;
  case NODE_SHL:
    эм(И_MOV, рег(DI, 8), рег(CX, 8));
    эм(И_SHL, рег(CX, 1), ax);
    return;
  case NODE_SHR:
    эм(И_MOV, рег(DI, 8), рег(CX, 8));
    эм(левый->is_unsigned ? И_SHR : И_SAR, рег(CX, 1), ax);
    return;
  default:
    error_tok(node->token, "invalid expression");
  }
}

static void сгенерировать_бинарное(Node *node) {
  if (!node->left || !node->right || !node->left->type)
    error_tok(node->token, "invalid expression");
  if (это_дробное_sse(node->left->type))
    бинарное_sse(node);
  else if (это_ldouble(node->left->type))
    бинарное_x87(node);
  else if (is_int128(node->left->type))
    бинарное_128(node);
  else
    бинарное_целое(node);
  нормализовать_битовое(node->type);
}

// Evaluates `node`, leaving its value in the location its type selects.
// Every push made here is popped before returning (глубина_стека is
// unchanged), and the x87 stack grows by one exactly for a long double.
void сгенерировать_выражение(Node *node) {
  вывести_позицию(node->token);
  if (комплексный_узел(node)) {
    сгенерировать_комплексное(node);
    return;
  }
  switch (node->kind) {
  case NODE_NULL_EXPR:
    return;
  case NODE_NUM:
    сгенерировать_число(node);
    return;
  case NODE_NEG:
    сгенерировать_отрицание(node);
    return;
  case NODE_VAR:
    сгенерировать_адрес(node);
    загрузить_значение(node->type);
    return;
  case NODE_VLA_PTR:
    сгенерировать_адрес(node);
    return;
  case NODE_MEMBER:
    сгенерировать_адрес(node);
    if (node->member->is_bitfield) {
      загрузить_битовое_поле(node->member);
      if (is_int128(node->member->type) && node->member->bit_width <= 64)
        расширить_до_128(node->member->type);
    } else {
      загрузить_значение(node->type);
    }
    return;
  case NODE_DEREF:
    сгенерировать_выражение(node->left);
    загрузить_значение(node->type);
    return;
  case NODE_ADDR:
    сгенерировать_адрес(node->left);
    return;
  case NODE_ASSIGN:
    сгенерировать_присваивание(node);
    return;
  case NODE_STMT_EXPR:
    сгенерировать_выражение_инструкцию(node);
    return;
  case NODE_COMMA:
    сгенерировать_выражение(node->left);
    сбросить_если_ldouble(node->left->type);
    сгенерировать_выражение(node->right);
    return;
  case NODE_CAST:
    сгенерировать_выражение(node->left);
    сгенерировать_приведение_типа(node->left->type, node->type);
    return;
  case NODE_MEMZERO:
    if (node->var->type->kind == TYPE_VLA) {
      // `= {}` of a VLA (C23): its size and storage are known at run time.
      эм(И_MOV, память(BP, node->var->type->vla_size_var->offset), рег(CX, 8));
      эм(И_MOV, память(BP, node->var->offset), рег(DI, 8));
    } else {
      эм(И_MOV, число(node->var->type->size), рег(CX, 8));
      эм(И_LEA, память(BP, node->var->offset), рег(DI, 8));
    }
    эм(И_MOV, число(0), рег(AX, 1));
    эм_текст("  rep stosb");
    return;
  case NODE_COND:
    сгенерировать_условие(node);
    return;
  case NODE_NOT:
    сгенерировать_выражение(node->left);
    сравнить_с_нулем(node->left->type);
    эм(И_SETE, рег(AX, 1));
    эм(И_MOVZX, рег(AX, 1), рег(AX, 8));
    return;
  case NODE_BITNOT:
    сгенерировать_выражение(node->left);
    if (is_int128(node->type))
      инверсия_128();
    else
      эм(И_NOT, рег(AX, 8));
    нормализовать_битовое(node->type);
    return;
  case NODE_LOGAND:
    сгенерировать_и(node);
    return;
  case NODE_LOGOR:
    сгенерировать_или(node);
    return;
  case NODE_FUNCALL:
    сгенерировать_вызов_или_alloca(node);
    return;
  case NODE_LABEL_VAL:
    эм_текст("  lea %s(%%rip), %%rax", node->unique_label);
    return;
  case NODE_CAS:
    сгенерировать_cas(node);
    return;
  case NODE_EXCH:
    сгенерировать_обмен(node);
    return;
  default:
    сгенерировать_бинарное(node);
  }
}

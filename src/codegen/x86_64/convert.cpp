// convert.cpp: conversions between the arithmetic representations. Every
// NODE_CAST ends here: the value in its location (%rax, %xmm0 or %st(0)) is
// turned into the target type's value in the target's location.
#include "codegen.h"

// Representation numbers: the row and column of the conversion table.
enum {
  ИД_I8,
  ИД_I16,
  ИД_I32,
  ИД_I64,
  ИД_U8,
  ИД_U16,
  ИД_U32,
  ИД_U64,
  ИД_F32,
  ИД_F64,
  ИД_F80,
};

// _Bool is kept as 0 or 1 zero-extended, so it converts like an unsigned
// char; an enum converts like its underlying integer type (a negative
// enumerator of a 4-byte enum converts to a negative long or double). Pointers,
// arrays, functions and structs are 64-bit unsigned words.
int получить_ид_типа(Type *ty) {
  switch (ty->kind) {
  case TYPE_BOOL:
    return ИД_U8;
  case TYPE_CHAR:
    return ty->is_unsigned ? ИД_U8 : ИД_I8;
  case TYPE_SHORT:
    return ty->is_unsigned ? ИД_U16 : ИД_I16;
  case TYPE_ENUM:
    // A packed enum may be 1 or 2 bytes.
    if (ty->size == 1) return ty->is_unsigned ? ИД_U8 : ИД_I8;
    if (ty->size == 2) return ty->is_unsigned ? ИД_U16 : ИД_I16;
    if (ty->size == 8) return ty->is_unsigned ? ИД_U64 : ИД_I64;
    return ty->is_unsigned ? ИД_U32 : ИД_I32;
  case TYPE_INT:
    return ty->is_unsigned ? ИД_U32 : ИД_I32;
  case TYPE_LONG:
    return ty->is_unsigned ? ИД_U64 : ИД_I64;
  case TYPE_FLOAT:
    return ИД_F32;
  case TYPE_DOUBLE:
    return ИД_F64;
  case TYPE_LDOUBLE:
    return ИД_F80;
  default:
    return ИД_U64;
  }
}

// Instruction strings, named by source and target. They are printed as they
// are (not as printf formats), several instructions joined by "; ". The
// scratch slots -4(%rsp) ... -24(%rsp) lie in the red zone.
static const char i32i8[] = "movsbl %al, %eax";
static const char i32u8[] = "movzbl %al, %eax";
static const char i32i16[] = "movswl %ax, %eax";
static const char i32u16[] = "movzwl %ax, %eax";
static const char i32f32[] = "cvtsi2ssl %eax, %xmm0";
static const char i32i64[] = "movsxd %eax, %rax";
static const char i32f64[] = "cvtsi2sdl %eax, %xmm0";
static const char i32f80[] = "mov %eax, -4(%rsp); fildl -4(%rsp)";

// Narrowing a 64-bit value to 32 bits: the upper half is brought in line
// with the target's signedness, so %rax never carries stale high bits.
static const char i64i32[] = "movsxd %eax, %rax";
static const char i64u32[] = "mov %eax, %eax";

static const char u32f32[] = "mov %eax, %eax; cvtsi2ssq %rax, %xmm0";
static const char u32i64[] = "mov %eax, %eax";
static const char u32f64[] = "mov %eax, %eax; cvtsi2sdq %rax, %xmm0";
static const char u32f80[] = "mov %eax, %eax; mov %rax, -8(%rsp); fildll -8(%rsp)";

static const char i64f32[] = "cvtsi2ssq %rax, %xmm0";
static const char i64f64[] = "cvtsi2sdq %rax, %xmm0";
static const char i64f80[] = "movq %rax, -8(%rsp); fildll -8(%rsp)";

// An unsigned 64-bit value with the top bit set does not fit the signed
// conversion: halve it (keeping the lost bit sticky so rounding stays
// right), convert, double.
static const char u64f32[] =
    "test %rax,%rax; js 1f; pxor %xmm0,%xmm0; cvtsi2ss %rax,%xmm0; jmp 2f; "
    "1: mov %rax,%rdi; and $1,%eax; pxor %xmm0,%xmm0; shr %rdi; "
    "or %rax,%rdi; cvtsi2ss %rdi,%xmm0; addss %xmm0,%xmm0; 2:";
static const char u64f64[] =
    "test %rax,%rax; js 1f; pxor %xmm0,%xmm0; cvtsi2sd %rax,%xmm0; jmp 2f; "
    "1: mov %rax,%rdi; and $1,%eax; pxor %xmm0,%xmm0; shr %rdi; "
    "or %rax,%rdi; cvtsi2sd %rdi,%xmm0; addsd %xmm0,%xmm0; 2:";
// The 64-bit x87 mantissa holds the value exactly once 2^64 (the float bit
// pattern 0x5F800000) is added back for a set top bit.
static const char u64f80[] = "mov %rax, -8(%rsp); fildq -8(%rsp); test %rax, %rax; jns 1f;"
                             "mov $1602224128, %eax; mov %eax, -4(%rsp); fadds -4(%rsp); 1:";

static const char f32i8[] = "cvttss2sil %xmm0, %eax; movsbl %al, %eax";
static const char f32u8[] = "cvttss2sil %xmm0, %eax; movzbl %al, %eax";
static const char f32i16[] = "cvttss2sil %xmm0, %eax; movswl %ax, %eax";
static const char f32u16[] = "cvttss2sil %xmm0, %eax; movzwl %ax, %eax";
static const char f32i32[] = "cvttss2sil %xmm0, %eax";
static const char f32u32[] = "cvttss2siq %xmm0, %rax";
static const char f32i64[] = "cvttss2siq %xmm0, %rax";
// Values from 2^63 (float pattern 0x5F000000) up are reduced by 2^63
// before the signed conversion and get the top bit back afterwards.
static const char f32u64[] =
    "mov $1593835520, %eax; movd %eax, %xmm1; ucomiss %xmm1, %xmm0; jae 1f; "
    "cvttss2siq %xmm0, %rax; jmp 2f; 1: subss %xmm1, %xmm0; "
    "cvttss2siq %xmm0, %rax; btc $63, %rax; 2:";
static const char f32f64[] = "cvtss2sd %xmm0, %xmm0";
static const char f32f80[] = "movss %xmm0, -4(%rsp); flds -4(%rsp)";

static const char f64i8[] = "cvttsd2sil %xmm0, %eax; movsbl %al, %eax";
static const char f64u8[] = "cvttsd2sil %xmm0, %eax; movzbl %al, %eax";
static const char f64i16[] = "cvttsd2sil %xmm0, %eax; movswl %ax, %eax";
static const char f64u16[] = "cvttsd2sil %xmm0, %eax; movzwl %ax, %eax";
static const char f64i32[] = "cvttsd2sil %xmm0, %eax";
static const char f64u32[] = "cvttsd2siq %xmm0, %rax";
static const char f64i64[] = "cvttsd2siq %xmm0, %rax";
// 2^63 as a double is the pattern 0x43E0000000000000.
static const char f64u64[] =
    "mov $4890909195324358656, %rax; movq %rax, %xmm1; ucomisd %xmm1, %xmm0; jae 1f; "
    "cvttsd2siq %xmm0, %rax; jmp 2f; 1: subsd %xmm1, %xmm0; "
    "cvttsd2siq %xmm0, %rax; btc $63, %rax; 2:";
static const char f64f32[] = "cvtsd2ss %xmm0, %xmm0";
static const char f64f80[] = "movsd %xmm0, -8(%rsp); fldl -8(%rsp)";

// long double to integer: save the control word, load a copy with rounding
// set to truncation, store the integer, restore, reload the integer.
#define FROM_F80(store, load)                                                                      \
  "fnstcw -10(%rsp); movzwl -10(%rsp), %eax; or $12, %ah; "                                        \
  "mov %ax, -12(%rsp); fldcw -12(%rsp); " store " -24(%rsp); "                                     \
  "fldcw -10(%rsp); " load

static const char f80i8[] = FROM_F80("fistps", "movsbl -24(%rsp), %eax");
static const char f80u8[] = FROM_F80("fistps", "movzbl -24(%rsp), %eax");
static const char f80i16[] = FROM_F80("fistps", "movswl -24(%rsp), %eax");
static const char f80u16[] = FROM_F80("fistpl", "movzwl -24(%rsp), %eax");
static const char f80i32[] = FROM_F80("fistpl", "mov -24(%rsp), %eax");
// Values from 2^31 to 2^32 - 1 overflow a 32-bit integer store; the 64-bit
// store holds every unsigned int.
static const char f80u32[] = FROM_F80("fistpq", "mov -24(%rsp), %eax");
static const char f80i64[] = FROM_F80("fistpq", "mov -24(%rsp), %rax");
// From 2^63 up (float pattern 0x5F000000) the value is lowered by 2^63
// (pattern 0xDF000000 is -2^63) before the signed 64-bit store, and the top
// bit is set again afterwards. fucomip pops the 2^63 it compared against.
static const char f80u64[] = "fnstcw -10(%rsp); movzwl -10(%rsp), %eax; or $12, %ah; "
                             "mov %ax, -12(%rsp); movl $0x5f000000, -4(%rsp); flds -4(%rsp); "
                             "fucomip %st(1), %st; jbe 1f; "
                             "fldcw -12(%rsp); fistpq -24(%rsp); fldcw -10(%rsp); "
                             "mov -24(%rsp), %rax; jmp 2f; "
                             "1: movl $0xdf000000, -4(%rsp); fadds -4(%rsp); "
                             "fldcw -12(%rsp); fistpq -24(%rsp); fldcw -10(%rsp); "
                             "mov -24(%rsp), %rax; btc $63, %rax; 2:";
static const char f80f32[] = "fstps -8(%rsp); movss -8(%rsp), %xmm0";
static const char f80f64[] = "fstpl -8(%rsp); movsd -8(%rsp), %xmm0";

// Row: source representation; column: target. Null: the value is already
// right where it is (conversions among the narrow integers that cannot
// change the value, and same-size reinterpretations).
const char *таблица_преобразований[11][11] = {
    // i8
    {nullptr, nullptr, nullptr, i32i64, i32u8, i32u16, nullptr, i32i64, i32f32, i32f64, i32f80},
    // i16
    {i32i8, nullptr, nullptr, i32i64, i32u8, i32u16, nullptr, i32i64, i32f32, i32f64, i32f80},
    // i32
    {i32i8, i32i16, nullptr, i32i64, i32u8, i32u16, nullptr, i32i64, i32f32, i32f64, i32f80},
    // i64
    {i32i8, i32i16, i64i32, nullptr, i32u8, i32u16, i64u32, nullptr, i64f32, i64f64, i64f80},
    // u8
    {i32i8, nullptr, nullptr, i32i64, nullptr, nullptr, nullptr, i32i64, i32f32, i32f64, i32f80},
    // u16
    {i32i8, i32i16, nullptr, i32i64, i32u8, nullptr, nullptr, i32i64, i32f32, i32f64, i32f80},
    // u32
    {i32i8, i32i16, nullptr, u32i64, i32u8, i32u16, nullptr, u32i64, u32f32, u32f64, u32f80},
    // u64
    {i32i8, i32i16, i64i32, nullptr, i32u8, i32u16, i64u32, nullptr, u64f32, u64f64, u64f80},
    // f32
    {f32i8, f32i16, f32i32, f32i64, f32u8, f32u16, f32u32, f32u64, nullptr, f32f64, f32f80},
    // f64
    {f64i8, f64i16, f64i32, f64i64, f64u8, f64u16, f64u32, f64u64, f64f32, nullptr, f64f80},
    // f80
    {f80i8, f80i16, f80i32, f80i64, f80u8, f80u16, f80u32, f80u64, f80f32, f80f64, nullptr},
};

// Requires the value of type `from` in its location; provides the value of
// type `to` in its location. The x87 stack loses the operand of every
// conversion out of long double, a cast to void included.
void сгенерировать_приведение_типа(Type *from, Type *to) {
  if (to->kind == TYPE_VOID) {
    if (from->kind == TYPE_LDOUBLE) эм_текст("  fstp %%st(0)");
    return;
  }
  if (to->kind == TYPE_BOOL) {
    сравнить_с_нулем(from);
    эм(И_SETNE, рег(AX, 1));
    эм(И_MOVZX, рег(AX, 1), рег(AX, 4));
    return;
  }
  if (is_int128(from) || is_int128(to))
    приведение_128(from, to);
  else if (const char *текст = таблица_преобразований[получить_ид_типа(from)][получить_ид_типа(to)])
    эм_текст("  %s", текст);
  нормализовать_битовое(to);
}

// Requires the value in its container's location (%eax for up to 32 bits,
// %rax up to 64, %rax:%rdx up to 128); the shifts replace the bits above
// N - 1 by copies of bit N - 1, or by zeros for an unsigned type.
void нормализовать_битовое(Type *ty) {
  if (!ty->bit_width) return;
  const char *op = ty->is_unsigned ? "shr" : "sar";
  const char *reg = ty->size == 16 ? "%rdx" : ty->size == 8 ? "%rax" : "%eax";
  int container = ty->size == 16 ? 128 : ty->size == 8 ? 64 : 32;
  int n = container - ty->bit_width;
  if (n == 0) return;
  эм_текст("  shl $%d, %s", n, reg);
  эм_текст("  %s $%d, %s", op, n, reg);
}

// variadic.cpp: the prologue of a variadic function. It dumps every argument
// register into the function's __va_area__ and initialises the argument
// cursor that the va_arg readers of <stdarg.h> advance.
#include "codegen.h"

// __va_area__ layout (200 bytes), relative to its start; the first 24 bytes
// are the System V va_list element, the rest its register save area, so a
// cursor made here can be handed to any function taking a va_list:
//   0 gp_offset: save-area offset of the next general register (48: none left)
//   4 fp_offset: save-area offset of the next vector register (176: none left)
//   8 overflow_area: next stack-passed argument
//  16 save_area: the register save area, which is this same local at 24
//  24 %rdi %rsi %rdx %rcx %r8 %r9, 8 bytes each
//  72 %xmm0 ... %xmm7, whole, in 16-byte slots
// The cursor starts past what the named parameters took, counted by the same
// classification the caller used, so the first unnamed argument is read from
// the register or stack slot where the caller put it.

static void считать_именованные(Symbol *fn, int *gp, int *fp) {
  *gp = скрытых_регистров(fn);
  *fp = 0;
  for (Symbol *var = fn->params; var; var = var->next)
    аргумент_в_регистрах(var->type, gp, fp);
  if (*gp > 6) *gp = 6;
  if (*fp > 8) *fp = 8;
}

// stack_args_end: where the named stack parameters end, relative to the
// original frame base (16 when there are none); in a realigned frame the
// original base is kept at -8(%rbp).
void сохранить_регистры_вариадической(Symbol *fn, int stack_args_end, bool realigned) {
  int off = fn->va_area->offset;
  int gp, fp;
  считать_именованные(fn, &gp, &fp);
  // An area large enough for the ABI's own layout (24 + 176 bytes) gets
  // 16-byte vector slots, which library functions taking a va_list read.
  int stride = fn->va_area->type->size >= target.va_area_size ? 16 : 8;

  эм(И_MOVL, число(gp * 8), память(BP, off));
  эм(И_MOVL, число(fp * stride + target.va_gp_area_end), память(BP, off + 4));
  if (realigned) {
    эм(И_MOV, память(BP, -8), рег(R11, 8));
    эм(И_ADD, число(stack_args_end), рег(R11, 8));
    эм(И_MOV, рег(R11, 8), память(BP, off + 8));
  } else {
    эм(И_MOVQ, рег(BP, 8), память(BP, off + 8));
    эм(И_ADDQ, число(stack_args_end), память(BP, off + 8));
  }
  эм(И_MOVQ, рег(BP, 8), память(BP, off + 16));
  эм(И_ADDQ, число(off + 24), память(BP, off + 16));

  for (int i = 0; i < 6; i++)
    эм(И_MOVQ, рег(арг_рег[i], 8), память(BP, off + 24 + i * 8));
  // 16-byte slots keep whole registers: a vector argument fills one.
  for (int i = 0; i < 8; i++)
    эм_текст(stride == 16 ? "  movdqu %%xmm%d, %d(%%rbp)" : "  movsd %%xmm%d, %d(%%rbp)", i,
             off + 72 + i * stride);
}

// What va_arg needs to find an argument of this type, by the classification
// the caller used: VA_CLASS_FP1 / VA_CLASS_FP2 when the first / second
// eightbyte travels in a vector register, VA_CLASS_MEMORY when the argument
// is always on the stack. An integer or pointer is 0.
int класс_вариадического_аргумента(Type *ty) {
  switch (ty->kind) {
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
    return VA_CLASS_FP1;
  case TYPE_LDOUBLE:
    return VA_CLASS_MEMORY;
  case TYPE_STRUCT:
  case TYPE_UNION:
  case TYPE_VECTOR: {
    if (структура_в_памяти(ty)) return VA_CLASS_MEMORY;
    if (целый_регистр_sse(ty, 0)) return VA_CLASS_WHOLE;
    int cls = первые_8_байт_дробные(ty) ? VA_CLASS_FP1 : 0;
    if (ty->size > 8 && вторые_8_байт_дробные(ty)) cls |= VA_CLASS_FP2;
    return cls;
  }
  default:
    return 0;
  }
}

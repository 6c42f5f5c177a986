/* stdarg.h: variable arguments (C11 7.16). va_list is the System V one: a
   variadic function keeps its argument registers in the hidden local
   __va_area__, whose first 24 bytes are the cursor (gp_offset, fp_offset,
   overflow_area, save_area) and the rest the register save area: general
   slots 8 bytes apart up to offset 48, vector slots 16 bytes apart up to
   176. So a va_list can pass between vexa code, gcc code and the C library.
   glibc's stdio.h asks for __gnuc_va_list alone with __need___va_list. */

#ifndef __VEXA_GNUC_VA_LIST
#define __VEXA_GNUC_VA_LIST
typedef struct {
  unsigned int gp_offset;
  unsigned int fp_offset;
  void *overflow_area;
  void *save_area;
} __va_elem;
typedef __va_elem __gnuc_va_list[1];
#endif

#ifdef __need___va_list
#undef __need___va_list
#else

#ifndef __VEXA_STDARG_H
#define __VEXA_STDARG_H

typedef __gnuc_va_list va_list;

static inline void *__va_read_from_stack(__va_elem *ap, int size, int align) {
  unsigned long p = (unsigned long)ap->overflow_area;
  if (align > 16)
    p = (p + (unsigned long)align - 1) / (unsigned long)align * (unsigned long)align;
  else if (align > 8)
    p = (p + 15) / 16 * 16;
  ap->overflow_area = (void *)((p + size + 7) / 8 * 8);
  return (void *)p;
}

static inline void *__va_read_from_gp(__va_elem *ap, int size, int align) {
  if (ap->gp_offset >= 48)
    return __va_read_from_stack(ap, size, align);
  void *r = (char *)ap->save_area + ap->gp_offset;
  ap->gp_offset += 8;
  return r;
}

static inline void *__va_read_from_fp(__va_elem *ap, int size, int align) {
  if (ap->fp_offset >= 176)
    return __va_read_from_stack(ap, size, align);
  void *r = (char *)ap->save_area + ap->fp_offset;
  ap->fp_offset += 16;
  return r;
}

/* The eightbyte classes of __builtin_va_arg_class. */
#define __VA_FP1 1
#define __VA_FP2 2
#define __VA_MEMORY 4
#define __VA_WHOLE 8

/* A struct of at most 16 bytes came in one register per eightbyte, general
   or vector by that eightbyte's class, when enough of both kinds were left
   for all of it; otherwise it is wholly on the stack, as is a larger one.
   Eightbytes from different slots are gathered into tmp. */
static inline void *__va_read_struct(__va_elem *ap, void *tmp, int size, int align, int cls) {
  unsigned int words = (unsigned int)(size + 7) / 8;
  unsigned int fp = (cls & __VA_FP1 ? 1 : 0) + (words > 1 && (cls & __VA_FP2) ? 1 : 0);
  unsigned int gp = words - fp;
  if (size <= 0)
    return tmp;
  if (cls & __VA_WHOLE) {
    void *r;
    if (ap->fp_offset + 16 > 176)
      return __va_read_from_stack(ap, size, align);
    r = (char *)ap->save_area + ap->fp_offset;
    ap->fp_offset += 16;
    return r;
  }
  if ((cls & __VA_MEMORY) || ap->gp_offset + 8 * gp > 48 || ap->fp_offset + 16 * fp > 176)
    return __va_read_from_stack(ap, size, align);
  if (fp == 0) {
    void *r = (char *)ap->save_area + ap->gp_offset;
    ap->gp_offset += 8 * words;
    return r;
  }
  char *dst = (char *)tmp;
  for (unsigned int i = 0; i < words; i++) {
    char *src;
    if (cls & (i == 0 ? __VA_FP1 : __VA_FP2)) {
      src = (char *)ap->save_area + ap->fp_offset;
      ap->fp_offset += 16;
    } else {
      src = (char *)ap->save_area + ap->gp_offset;
      ap->gp_offset += 8;
    }
    int len = size - 8 * (int)i < 8 ? size - 8 * (int)i : 8;
    for (int j = 0; j < len; j++)
      dst[8 * i + j] = src[j];
  }
  return tmp;
}

#define va_start(ap, last) ((void)(*(ap) = *(__va_elem *)__va_area__))
#define va_end(ap) ((void)(ap))
#define va_copy(dest, src) ((void)(*(dest) = *(src)))
#define __va_copy(dest, src) va_copy(dest, src)
/* A long double is always on the stack, 16-aligned. A struct gets a
   temporary of its own in the frame, where split eightbytes are joined. */
#define va_arg(ap, ty)                                                                    \
  (*(__typeof__(ty) *)(__builtin_reg_class(ty) == 0                                       \
                           ? __va_read_from_gp((ap), sizeof(ty), _Alignof(ty))            \
                       : __builtin_reg_class(ty) == 1                                     \
                           ? (sizeof(ty) > 8                                              \
                                  ? __va_read_from_stack((ap), sizeof(ty), _Alignof(ty))  \
                                  : __va_read_from_fp((ap), sizeof(ty), _Alignof(ty)))    \
                           : ({                                                           \
                               __typeof__(ty) __va_tmp;                                   \
                               __va_read_struct((ap), &__va_tmp, sizeof(ty),              \
                                                _Alignof(ty), __builtin_va_arg_class(ty)); \
                             })))

#endif
#endif

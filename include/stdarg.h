/* stdarg.h: variable arguments (C11 7.16). A variadic function keeps its
   argument registers in the hidden local __va_area__; its first 24 bytes are
   the cursor: gp_offset, fp_offset, overflow_area, save_area. General slots
   are 8 bytes apart up to offset 48, vector slots 8 bytes apart up to 112.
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

static void *__va_read_from_stack(__va_elem *ap, int size, int align) {
  unsigned long p = (unsigned long)ap->overflow_area;
  if (align > 8)
    p = (p + 15) / 16 * 16;
  ap->overflow_area = (void *)((p + size + 7) / 8 * 8);
  return (void *)p;
}

static void *__va_read_from_gp(__va_elem *ap, int size, int align) {
  if (ap->gp_offset >= 48)
    return __va_read_from_stack(ap, size, align);
  void *r = (char *)ap->save_area + ap->gp_offset;
  ap->gp_offset += 8;
  return r;
}

static void *__va_read_from_fp(__va_elem *ap, int size, int align) {
  if (ap->fp_offset >= 112)
    return __va_read_from_stack(ap, size, align);
  void *r = (char *)ap->save_area + ap->fp_offset;
  ap->fp_offset += 8;
  return r;
}

/* A struct of at most 16 bytes came in consecutive general registers when
   enough were left, else on the stack; larger ones always on the stack. */
static void *__va_read_struct(__va_elem *ap, int size, int align) {
  unsigned int words = (unsigned int)(size + 7) / 8;
  if (size > 16 || ap->gp_offset + 8 * words > 48)
    return __va_read_from_stack(ap, size, align);
  void *r = (char *)ap->save_area + ap->gp_offset;
  ap->gp_offset += 8 * words;
  return r;
}

#define va_start(ap, last) ((void)(*(ap) = *(__va_elem *)__va_area__))
#define va_end(ap) ((void)(ap))
#define va_copy(dest, src) ((void)(*(dest) = *(src)))
#define __va_copy(dest, src) va_copy(dest, src)
#define va_arg(ap, ty)                                                                   \
  (*(ty *)(__builtin_reg_class(ty) == 0                                                  \
               ? __va_read_from_gp((ap), sizeof(ty), _Alignof(ty))                       \
           : __builtin_reg_class(ty) == 1                                                \
               ? (sizeof(ty) > 8 ? __va_read_from_stack((ap), sizeof(ty), _Alignof(ty))  \
                                 : __va_read_from_fp((ap), sizeof(ty), _Alignof(ty)))    \
               : __va_read_struct((ap), sizeof(ty), _Alignof(ty))))

#endif
#endif

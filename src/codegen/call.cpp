// call.cpp: the System V x86-64 argument classification shared by caller
// and callee, the caller's sequence for a function call, and the copies that
// move a small struct result between memory and the result registers.
#include "codegen.h"

static bool дробный_скаляр(Type *ty) {
  return ty->kind == TYPE_FLOAT || ty->kind == TYPE_DOUBLE;
}

bool только_дробные_члены(Type *ty, int lo, int hi, int offset) {
  if (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION) {
    for (Member *mem = ty->members; mem; mem = mem->next)
      if (!только_дробные_члены(mem->type, lo, hi, offset + mem->offset)) return false;
    return true;
  }
  if (ty->kind == TYPE_ARRAY) {
    for (int i = 0; i < ty->array_len; i++)
      if (!только_дробные_члены(ty->base, lo, hi, offset + i * ty->base->size)) return false;
    return true;
  }
  return offset < lo || offset >= hi || дробный_скаляр(ty);
}

bool первые_8_байт_дробные(Type *ty) {
  return только_дробные_члены(ty, 0, 8, 0);
}
bool вторые_8_байт_дробные(Type *ty) {
  return только_дробные_члены(ty, 8, 16, 0);
}

static bool содержит_long_double(Type *ty) {
  if (ty->kind == TYPE_LDOUBLE) return true;
  if (ty->kind == TYPE_ARRAY) return содержит_long_double(ty->base);
  if (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION)
    for (Member *mem = ty->members; mem; mem = mem->next)
      if (содержит_long_double(mem->type)) return true;
  return false;
}

bool структура_в_памяти(Type *ty) {
  return ty->size > 16 || содержит_long_double(ty);
}

// Registers a struct of at most 16 bytes needs: one per eightbyte it has,
// floating or general by the eightbyte's members.
static void регистры_структуры(Type *ty, int *need_gp, int *need_fp) {
  *need_gp = *need_fp = 0;
  if (ty->size <= 0) return;
  bool fp1 = первые_8_байт_дробные(ty);
  *(fp1 ? need_fp : need_gp) += 1;
  if (ty->size > 8) {
    bool fp2 = вторые_8_байт_дробные(ty);
    *(fp2 ? need_fp : need_gp) += 1;
  }
}

// The one rule both sides of a call apply to every argument in order: true
// and the counters advanced when the argument travels in registers; false
// when it goes on the stack (the counters then stay as they are, so later
// smaller arguments may still take the registers left).
bool аргумент_в_регистрах(Type *ty, int *gp, int *fp) {
  switch (ty->kind) {
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
    if (*fp >= 8) return false;
    (*fp)++;
    return true;
  case TYPE_LDOUBLE:
    return false;
  case TYPE_STRUCT:
  case TYPE_UNION: {
    if (структура_в_памяти(ty)) return false;
    int need_gp, need_fp;
    регистры_структуры(ty, &need_gp, &need_fp);
    if (*gp + need_gp > 6 || *fp + need_fp > 8) return false;
    *gp += need_gp;
    *fp += need_fp;
    return true;
  }
  default:
    if (*gp >= 6) return false;
    (*gp)++;
    return true;
  }
}

// Only structs, unions and long double are passed by value in memory; any
// other argument is one 8-byte slot. An array (a string literal passed to
// `...`, which is not converted to a parameter type) arrives as its address.
static bool копия_в_стеке(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION || ty->kind == TYPE_LDOUBLE;
}

// Stack arguments start on an 8-byte boundary, or a 16-byte one for types
// aligned to 16 (long double above all), as the convention places them.
int выравнивание_в_стеке(Type *ty) {
  return копия_в_стеке(ty) && ty->align >= 16 ? 16 : 8;
}

static int размер_в_стеке(Type *ty) {
  if (!копия_в_стеке(ty)) return 8;
  return align_to(ty->size < 0 ? 0 : ty->size, 8);
}

// Requires the struct's address in %rax; pushes a byte copy of it.
static void положить_структуру_в_стек(Type *ty) {
  int n = размер_в_стеке(ty);
  вывести_строку("  sub $%d, %%rsp", n);
  глубина_стека += n / 8;
  for (int i = 0; i < ty->size; i++) {
    вывести_строку("  mov %d(%%rax), %%r10b", i);
    вывести_строку("  mov %%r10b, %d(%%rsp)", i);
  }
}

static void положить_аргумент(Node *arg) {
  сгенерировать_выражение(arg);
  switch (arg->type->kind) {
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
    положить_дробное_в_стек();
    return;
  case TYPE_LDOUBLE:
    вывести_строку("  sub $16, %%rsp");
    вывести_строку("  fstpt (%%rsp)");
    глубина_стека += 2;
    return;
  case TYPE_STRUCT:
  case TYPE_UNION:
    положить_структуру_в_стек(arg->type);
    return;
  default:
    положить_в_стек();
  }
}

// Register arguments are pushed last to first, so that the pops before the
// call take them first to last.
static void положить_регистровые_аргументы(Node *arg) {
  if (!arg) return;
  положить_регистровые_аргументы(arg->next);
  if (!arg->pass_by_stack) положить_аргумент(arg);
}

static bool большой_результат(Node *node) {
  return node->return_buffer && node->return_buffer->type->size > 16;
}

// Places the stack arguments so that the first lies at %rsp at the call and
// each starts at its own stack alignment; pads so %rsp is 16-byte aligned
// at the call. Returns the 8-byte slots to release after the call.
static int положить_стековые_аргументы(Node *node) {
  int count = 0;
  for (Node *arg = node->args; arg; arg = arg->next)
    count += arg->pass_by_stack;
  Node **list = (Node **)calloc(count + 1, sizeof(Node *));
  int *offsets = (int *)calloc(count + 1, sizeof(int));
  int n = 0, area = 0;
  for (Node *arg = node->args; arg; arg = arg->next) {
    if (!arg->pass_by_stack) continue;
    area = align_to(area, выравнивание_в_стеке(arg->type));
    list[n] = arg;
    offsets[n++] = area;
    area += размер_в_стеке(arg->type);
  }

  int slots = area / 8;
  if ((slots + глубина_стека) % 2 == 1) {
    вывести_строку("  sub $8, %%rsp");
    глубина_стека++;
    slots++;
  }

  int pos = area;
  for (int i = n - 1; i >= 0; i--) {
    int gap = pos - (offsets[i] + размер_в_стеке(list[i]->type));
    if (gap > 0) {
      вывести_строку("  sub $%d, %%rsp", gap);
      глубина_стека += gap / 8;
    }
    положить_аргумент(list[i]);
    pos = offsets[i];
  }
  free(list);
  free(offsets);
  return slots;
}

static int подготовить_аргументы_функции(Node *node) {
  int gp = большой_результат(node) ? 1 : 0, fp = 0;
  for (Node *arg = node->args; arg; arg = arg->next)
    arg->pass_by_stack = !аргумент_в_регистрах(arg->type, &gp, &fp);

  int slots = положить_стековые_аргументы(node);
  положить_регистровые_аргументы(node->args);

  if (большой_результат(node)) {
    вывести_строку("  lea %d(%%rbp), %%rax", node->return_buffer->offset);
    положить_в_стек();
  }
  return slots;
}

// Pops the pushed register arguments into their registers, first to last;
// returns the number of vector registers used.
static int загрузить_регистры_аргументов(Node *node) {
  int gp = 0, fp = 0;
  if (большой_результат(node)) извлечь_из_стека(арг_рег64[gp++]);
  for (Node *arg = node->args; arg; arg = arg->next) {
    if (arg->pass_by_stack) continue;
    Type *ty = arg->type;
    switch (ty->kind) {
    case TYPE_FLOAT:
    case TYPE_DOUBLE:
      извлечь_дробное_из_стека(fp++);
      break;
    case TYPE_STRUCT:
    case TYPE_UNION:
      if (ty->size <= 0) break;
      if (первые_8_байт_дробные(ty))
        извлечь_дробное_из_стека(fp++);
      else
        извлечь_из_стека(арг_рег64[gp++]);
      if (ty->size > 8) {
        if (вторые_8_байт_дробные(ty))
          извлечь_дробное_из_стека(fp++);
        else
          извлечь_из_стека(арг_рег64[gp++]);
      }
      break;
    default:
      извлечь_из_стека(арг_рег64[gp++]);
    }
  }
  return fp;
}

// Caller side of a struct result of at most 16 bytes: the result registers
// are stored into the call's buffer.
static void скопировать_буфер_возврата(Symbol *buf) {
  Type *тип_перем = buf->type;
  int o = buf->offset;
  int gp = 0, fp = 0;
  if (первые_8_байт_дробные(тип_перем)) {
    assert(тип_перем->size == 4 || 8 <= тип_перем->size);
    if (тип_перем->size == 4)
      вывести_строку("  movss %%xmm0, %d(%%rbp)", o);
    else
      вывести_строку("  movsd %%xmm0, %d(%%rbp)", o);
    fp++;
  } else {
    int end = тип_перем->size < 8 ? тип_перем->size : 8;
    for (int i = 0; i < end; i++) {
      вывести_строку("  mov %%al, %d(%%rbp)", o + i);
      вывести_строку("  shr $8, %%rax");
    }
    gp++;
  }

  if (тип_перем->size <= 8) return;
  if (вторые_8_байт_дробные(тип_перем)) {
    assert(тип_перем->size == 12 || тип_перем->size == 16);
    if (тип_перем->size == 12)
      вывести_строку("  movss %%xmm%d, %d(%%rbp)", fp, o + 8);
    else
      вывести_строку("  movsd %%xmm%d, %d(%%rbp)", fp, o + 8);
  } else {
    const char *reg8 = gp == 0 ? "%al" : "%dl";
    const char *reg64 = gp == 0 ? "%rax" : "%rdx";
    int end = тип_перем->size < 16 ? тип_перем->size : 16;
    for (int i = 8; i < end; i++) {
      вывести_строку("  mov %s, %d(%%rbp)", reg8, o + i);
      вывести_строку("  shr $8, %s", reg64);
    }
  }
}

static void расширить_результат(Type *ty) {
  switch (ty->kind) {
  case TYPE_BOOL:
    вывести_строку("  movzx %%al, %%eax");
    return;
  case TYPE_CHAR:
    if (ty->is_unsigned)
      вывести_строку("  movzbl %%al, %%eax");
    else
      вывести_строку("  movsbl %%al, %%eax");
    return;
  case TYPE_SHORT:
    if (ty->is_unsigned)
      вывести_строку("  movzwl %%ax, %%eax");
    else
      вывести_строку("  movswl %%ax, %%eax");
    return;
  default:
    return;
  }
}

bool вызов_возвращается_дважды(Node *callee) {
  static const char *names[] = {"setjmp",  "_setjmp", "sigsetjmp", "__sigsetjmp",
                                "savectx", "vfork",   "getcontext"};
  if (callee->kind != NODE_VAR || !callee->var) return false;
  for (const char *name : names)
    if (!strcmp(callee->var->name, name)) return true;
  return false;
}

int теневая_область;
int теневых_мест;
int занято_теневых_мест;

// The temporaries pushed before a setjmp call are popped after its first
// return, and later calls overwrite their slots; a longjmp then returns to
// a stack whose temporaries are gone. They are kept in the call site's own
// shadow region across the call and put back after each return. Returns
// the region's frame offset, or 0 when nothing needs keeping.
static int тень_для_вызова(Node *node) {
  if (!вызов_возвращается_дважды(node->left)) return 0;
  if (занято_теневых_мест >= теневых_мест) return 0;
  int region = теневая_область + занято_теневых_мест++ * МАКС_ТЕНЕВЫХ_СЛОТОВ * 8;
  if (глубина_стека <= 0) return 0;
  if (глубина_стека > МАКС_ТЕНЕВЫХ_СЛОТОВ)
    error_tok(node->token, "слишком глубокое выражение вокруг вызова setjmp");
  return region;
}

static void сберечь_временные(int region) {
  for (int i = 0; i < глубина_стека; i++) {
    вывести_строку("  mov %d(%%rsp), %%r11", i * 8);
    вывести_строку("  mov %%r11, %d(%%rbp)", region + i * 8);
  }
}

static void вернуть_временные(int region) {
  for (int i = 0; i < глубина_стека; i++) {
    вывести_строку("  mov %d(%%rbp), %%r11", region + i * 8);
    вывести_строку("  mov %%r11, %d(%%rsp)", i * 8);
  }
}

static bool это_alloca(Node *callee) {
  return callee->kind == NODE_VAR && callee->var && !strcmp(callee->var->name, "alloca");
}

// Leaves the result in its location: %rax, %xmm0, %st(0), or for a struct
// result the address of the call's buffer in %rax. глубина_стека is the
// same after the call as before it.
void сгенерировать_вызов(Node *node) {
  if (это_alloca(node->left)) {
    сгенерировать_выражение(node->args);
    вывести_строку("  mov %%rax, %%rdi");
    сгенерировать_alloca();
    return;
  }

  int shadow = тень_для_вызова(node);
  if (shadow) сберечь_временные(shadow);

  int slots = подготовить_аргументы_функции(node);
  сгенерировать_выражение(node->left);
  int fp = загрузить_регистры_аргументов(node);

  вывести_строку("  mov %%rax, %%r10");
  вывести_строку("  mov $%d, %%rax", fp);
  вывести_строку("  call *%%r10");
  вывести_строку("  add $%d, %%rsp", slots * 8);
  глубина_стека -= slots;
  if (shadow) вернуть_временные(shadow);

  Type *ret = node->type;
  if (node->callee_type && node->callee_type->return_type) ret = node->callee_type->return_type;
  расширить_результат(ret);

  if (node->return_buffer) {
    if (node->return_buffer->type->size <= 16) скопировать_буфер_возврата(node->return_buffer);
    вывести_строку("  lea %d(%%rbp), %%rax", node->return_buffer->offset);
  }
}

static Type *тип_результата_функции(void) {
  return текущая_функция->type->return_type;
}

// Callee side of `return` with a struct of at most 16 bytes whose address
// is in %rax: its eightbytes go to %rax/%rdx and %xmm0/%xmm1.
void скопировать_структуру_в_регистры(void) {
  Type *тип_возврата = тип_результата_функции();
  int gp = 0, fp = 0;
  вывести_строку("  mov %%rax, %%rdi");

  if (только_дробные_члены(тип_возврата, 0, 8, 0)) {
    assert(тип_возврата->size == 4 || 8 <= тип_возврата->size);
    if (тип_возврата->size == 4)
      вывести_строку("  movss (%%rdi), %%xmm0");
    else
      вывести_строку("  movsd (%%rdi), %%xmm0");
    fp++;
  } else {
    вывести_строку("  mov $0, %%rax");
    int end = тип_возврата->size < 8 ? тип_возврата->size : 8;
    for (int i = end - 1; i >= 0; i--) {
      вывести_строку("  shl $8, %%rax");
      вывести_строку("  mov %d(%%rdi), %%al", i);
    }
    gp++;
  }

  if (тип_возврата->size <= 8) return;
  if (только_дробные_члены(тип_возврата, 8, 16, 0)) {
    assert(тип_возврата->size == 12 || тип_возврата->size == 16);
    if (тип_возврата->size == 12)
      вывести_строку("  movss 8(%%rdi), %%xmm%d", fp);
    else
      вывести_строку("  movsd 8(%%rdi), %%xmm%d", fp);
  } else {
    const char *reg8 = gp == 0 ? "%al" : "%dl";
    const char *reg64 = gp == 0 ? "%rax" : "%rdx";
    вывести_строку("  mov $0, %s", reg64);
    int end = тип_возврата->size < 16 ? тип_возврата->size : 16;
    for (int i = end - 1; i >= 8; i--) {
      вывести_строку("  shl $8, %s", reg64);
      вывести_строку("  mov %d(%%rdi), %s", i, reg8);
    }
  }
}

// Callee side of `return` with a struct larger than 16 bytes: copied into
// the caller's buffer, whose address (the hidden first parameter) is also
// the function's result.
void скопировать_структуру_в_память(void) {
  Type *ty = тип_результата_функции();
  Symbol *buf = текущая_функция->params;
  вывести_строку("  mov %d(%%rbp), %%rdi", buf->offset);
  for (int i = 0; i < ty->size; i++) {
    вывести_строку("  mov %d(%%rax), %%dl", i);
    вывести_строку("  mov %%dl, %d(%%rdi)", i);
  }
  вывести_строку("  mov %d(%%rbp), %%rax", buf->offset);
}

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

// The System V classification of a struct or union of at most 16 bytes:
// every scalar inside marks the eightbytes it covers with its class, and
// two classes meeting in one eightbyte merge (INTEGER wins over SSE; x87
// words shared with anything else, misaligned scalars and an x87 upper half
// without its lower half send the whole object to memory).
static КлассСлова слить(КлассСлова a, КлассСлова b) {
  if (a == b || b == СЛОВО_НЕТ) return a;
  if (a == СЛОВО_НЕТ) return b;
  if (a == СЛОВО_ПАМЯТЬ || b == СЛОВО_ПАМЯТЬ) return СЛОВО_ПАМЯТЬ;
  if (a == СЛОВО_ЦЕЛОЕ || b == СЛОВО_ЦЕЛОЕ) return СЛОВО_ЦЕЛОЕ;
  if (a == СЛОВО_SSE && b == СЛОВО_SSE) return СЛОВО_SSE;
  // A union laying a 16-byte vector over floating members.
  if ((a == СЛОВО_SSE || a == СЛОВО_SSEUP) && (b == СЛОВО_SSE || b == СЛОВО_SSEUP))
    return СЛОВО_SSE;
  return СЛОВО_ПАМЯТЬ;
}

// Marks the eightbytes holding bytes [from, to) of the object.
static void отметить(КлассСлова cls[2], int from, int to, КлассСлова c) {
  for (int w = from / 8; w <= (to - 1) / 8 && w < 2; w++)
    cls[w] = слить(cls[w], c);
}

static void классифицировать_с(Type *ty, int offset, КлассСлова cls[2]);

// A struct, union or array inside the object is classified on its own
// first, as gcc does: an x87 upper half it holds without the lower half
// sends the whole object to memory even if another member covers that word.
static void классифицировать_часть(Type *ty, int offset, КлассСлова cls[2]) {
  КлассСлова part[2] = {СЛОВО_НЕТ, СЛОВО_НЕТ};
  классифицировать_с(ty, offset, part);
  for (int w = 0; w < 2; w++) {
    bool lone_up = part[w] == СЛОВО_X87UP && (w == 0 || part[w - 1] != СЛОВО_X87);
    cls[w] = lone_up ? СЛОВО_ПАМЯТЬ : слить(cls[w], part[w]);
  }
}

// A bit-field directly in a union is classified as an integer of the
// smallest size holding its width (a zero-width one as a byte) at the
// union's offset, so that a misaligned one sends the object to memory.
static void классифицировать_поле_объед(Member *mem, int offset, КлассСлова cls[2]) {
  int size = 1;
  while (size * 8 < mem->bit_width)
    size *= 2;
  if (offset % size) {
    cls[0] = СЛОВО_ПАМЯТЬ;
    return;
  }
  отметить(cls, offset, offset + size, СЛОВО_ЦЕЛОЕ);
}

// As gcc has it, the first element alone is classified, at the array's
// offset, and its words repeat over the array's.
static void классифицировать_массив(Type *ty, int offset, КлассСлова cls[2]) {
  if (ty->array_len <= 0 || ty->size <= 0) return;
  КлассСлова elem[2] = {СЛОВО_НЕТ, СЛОВО_НЕТ};
  классифицировать_часть(ty->base, offset, elem);
  if (elem[0] == СЛОВО_ПАМЯТЬ || elem[1] == СЛОВО_ПАМЯТЬ) {
    cls[0] = СЛОВО_ПАМЯТЬ;
    return;
  }
  int first = offset / 8;
  int per_elem = (offset % 8 + ty->base->size + 7) / 8;
  int words = (offset % 8 + ty->size + 7) / 8;
  for (int i = 0; i < words && first + i < 2; i++)
    if (first + i % per_elem < 2)
      cls[first + i] = слить(cls[first + i], elem[first + i % per_elem]);
}

static void классифицировать_член(Type *ty, Member *mem, int offset, КлассСлова cls[2]) {
  if (!mem->is_bitfield) {
    Type *mty = mem->type;
    bool part = mty->kind == TYPE_STRUCT || mty->kind == TYPE_UNION || mty->kind == TYPE_ARRAY;
    (part ? классифицировать_часть : классифицировать_с)(mty, offset + mem->offset, cls);
  } else if (ty->kind == TYPE_UNION) {
    классифицировать_поле_объед(mem, offset, cls);
  } else if (mem->is_whole_unit) {
    int size = mem->bit_width / 8;
    if ((offset + mem->offset) % size)
      cls[0] = СЛОВО_ПАМЯТЬ;
    else
      отметить(cls, offset + mem->offset, offset + mem->offset + size, СЛОВО_ЦЕЛОЕ);
  } else if (mem->bit_width > 0) {
    // In a struct, a bit-field is INTEGER in the eightbytes its bits touch.
    int bit = (offset + mem->offset) * 8 + mem->bit_offset;
    отметить(cls, bit / 8, (bit + mem->bit_width + 7) / 8, СЛОВО_ЦЕЛОЕ);
  }
}

// As gcc classifies vectors without AVX: up to 4 bytes INTEGER, 8 bytes
// SSE, 16 bytes SSE and SSEUP, anything larger in memory.
static void классифицировать_вектор(Type *ty, int offset, КлассСлова cls[2]) {
  if (ty->size > 16 || offset % ty->align) {
    cls[0] = СЛОВО_ПАМЯТЬ;
    return;
  }
  if (ty->size <= 4) {
    отметить(cls, offset, offset + ty->size, СЛОВО_ЦЕЛОЕ);
    return;
  }
  отметить(cls, offset, offset + 8, СЛОВО_SSE);
  if (ty->size == 16) отметить(cls, offset + 8, offset + 16, СЛОВО_SSEUP);
}

static void классифицировать_с(Type *ty, int offset, КлассСлова cls[2]) {
  switch (ty->kind) {
  case TYPE_VECTOR:
    классифицировать_вектор(ty, offset, cls);
    return;
  case TYPE_STRUCT:
  case TYPE_UNION:
    // An empty one has no class, whatever its members.
    if (ty->size == 0) return;
    for (Member *mem = ty->members; mem; mem = mem->next)
      классифицировать_член(ty, mem, offset, cls);
    return;
  case TYPE_ARRAY:
    классифицировать_массив(ty, offset, cls);
    return;
  case TYPE_VOID:
  case TYPE_FUNC:
  case TYPE_VLA:
    return;
  default:
    break;
  }
  if (ty->size <= 0) return;
  if (offset % ty->size) {
    cls[0] = СЛОВО_ПАМЯТЬ;
    return;
  }
  switch (ty->kind) {
  case TYPE_FLOAT:
  case TYPE_DOUBLE:
    отметить(cls, offset, offset + ty->size, СЛОВО_SSE);
    return;
  case TYPE_LDOUBLE:
    отметить(cls, offset, offset + 8, СЛОВО_X87);
    отметить(cls, offset + 8, offset + 16, СЛОВО_X87UP);
    return;
  default:
    отметить(cls, offset, offset + ty->size, СЛОВО_ЦЕЛОЕ);
  }
}

// A struct or union of nothing but unnamed bit-fields and such empty
// members (or arrays of them) holds no data.
static bool пустой_тип(Type *ty) {
  if (ty->kind == TYPE_ARRAY) return ty->array_len <= 0 || пустой_тип(ty->base);
  if (ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION) return false;
  for (Member *mem = ty->members; mem; mem = mem->next)
    if (!(mem->is_bitfield && !mem->name_tok) && !пустой_тип(mem->type)) return false;
  return true;
}

static void классифицировать(Type *ty, КлассСлова cls[2]) {
  cls[0] = cls[1] = СЛОВО_НЕТ;
  // `_Complex long double` (COMPLEX_X87): in memory as an argument, in
  // %st(0) (real) and %st(1) (imaginary) as a result.
  if (is_complex(ty) && ty->complex_part->kind == TYPE_LDOUBLE) {
    cls[0] = СЛОВО_X87;
    cls[1] = СЛОВО_X87UP;
    return;
  }
  if (ty->size > target.max_register_aggregate) {
    cls[0] = cls[1] = СЛОВО_ПАМЯТЬ;
  } else {
    классифицировать_с(ty, 0, cls);
    bool memory = cls[0] == СЛОВО_ПАМЯТЬ || cls[1] == СЛОВО_ПАМЯТЬ || cls[0] == СЛОВО_X87UP ||
                  (cls[1] == СЛОВО_X87UP && cls[0] != СЛОВО_X87);
    if (memory) cls[0] = cls[1] = СЛОВО_ПАМЯТЬ;
    if (cls[1] == СЛОВО_SSEUP && cls[0] != СЛОВО_SSE) cls[1] = СЛОВО_SSE;
  }
  // gcc neither copies an empty object that would go in memory nor passes
  // a buffer for it: it takes no register, no stack and no result buffer.
  if (cls[0] == СЛОВО_ПАМЯТЬ && пустой_тип(ty)) cls[0] = cls[1] = СЛОВО_НЕТ;
}

// Words past the second (of an empty object larger than 16 bytes) have no
// class.
КлассСлова класс_слова(Type *ty, int word) {
  КлассСлова cls[2];
  классифицировать(ty, cls);
  return word < 2 ? cls[word] : СЛОВО_НЕТ;
}

bool целый_регистр_sse(Type *ty, int word) {
  return word == 0 && класс_слова(ty, 0) == СЛОВО_SSE && класс_слова(ty, 1) == СЛОВО_SSEUP;
}

bool первые_8_байт_дробные(Type *ty) {
  return класс_слова(ty, 0) == СЛОВО_SSE;
}
bool вторые_8_байт_дробные(Type *ty) {
  return класс_слова(ty, 1) == СЛОВО_SSE;
}

// As an argument an x87 struct travels in memory too.
bool структура_в_памяти(Type *ty) {
  КлассСлова c = класс_слова(ty, 0);
  return c == СЛОВО_ПАМЯТЬ || c == СЛОВО_X87;
}

bool результат_в_памяти(Type *ty) {
  return класс_слова(ty, 0) == СЛОВО_ПАМЯТЬ;
}

bool результат_в_x87(Type *ty) {
  return класс_слова(ty, 0) == СЛОВО_X87;
}

// Registers a struct of at most 16 bytes needs: one per eightbyte that
// holds anything, floating or general by its class.
static void регистры_структуры(Type *ty, int *need_gp, int *need_fp) {
  *need_gp = *need_fp = 0;
  for (int w = 0; w < 2; w++) {
    КлассСлова c = класс_слова(ty, w);
    if (c == СЛОВО_SSE) ++*need_fp;
    if (c == СЛОВО_ЦЕЛОЕ) ++*need_gp;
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
  case TYPE_INT128:
    // Both halves in registers, or the whole value on the stack.
    if (*gp + 2 > 6) return false;
    *gp += 2;
    return true;
  case TYPE_STRUCT:
  case TYPE_UNION:
  case TYPE_VECTOR: {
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

// Only structs, unions, long double and __int128 are passed by value in
// memory; any other argument is one 8-byte slot. An array (a string literal passed to
// `...`, which is not converted to a parameter type) arrives as its address.
static bool копия_в_стеке(Type *ty) {
  return ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION || ty->kind == TYPE_LDOUBLE ||
         ty->kind == TYPE_INT128 || ty->kind == TYPE_VECTOR;
}

// Stack arguments start on an 8-byte boundary, or a 16-byte one for types
// aligned to 16 (long double above all), as the convention places them.
// A vector wider than 16 bytes starts on a multiple of its size from the
// start of the stack arguments, as gcc places it.
int выравнивание_в_стеке(Type *ty) {
  if (ty->kind == TYPE_VECTOR && ty->align > 16) return ty->align;
  return копия_в_стеке(ty) && ty->align >= 16 ? 16 : 8;
}

static int размер_в_стеке(Type *ty) {
  if (!копия_в_стеке(ty)) return 8;
  return align_to(ty->size < 0 ? 0 : ty->size, 8);
}

// Requires the struct's address in %rax; pushes a byte copy of it.
static void положить_структуру_в_стек(Type *ty) {
  int n = размер_в_стеке(ty);
  эм(И_SUB, число(n), рег(SP, 8));
  глубина_стека += n / 8;
  for (int i = 0; i < ty->size; i++) {
    эм(И_MOV, память(AX, i), рег(R10, 1));
    эм(И_MOV, рег(R10, 1), память(SP, i));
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
    эм(И_SUB, число(16), рег(SP, 8));
    эм(И_FSTPT, память(SP));
    глубина_стека += 2;
    return;
  case TYPE_STRUCT:
  case TYPE_UNION:
  case TYPE_VECTOR:
    положить_структуру_в_стек(arg->type);
    return;
  case TYPE_INT128:
    положить_128();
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

// A result in memory: the caller's buffer address goes in %rdi.
static bool большой_результат(Node *node) {
  return node->return_buffer && результат_в_памяти(node->return_buffer->type);
}

// Places the stack arguments so that the first lies at %rsp at the call and
// each starts at its own stack alignment; pads so %rsp is 16-byte aligned
// at the call. Returns the 8-byte slots to release after the call.
static int положить_стековые_аргументы(Node *node) {
  int count = 0;
  for (Node *arg = node->args; arg; arg = arg->next)
    count += arg->pass_by_stack;
  Node **list = (Node **)выделить(count + 1, sizeof(Node *));
  int *offsets = (int *)выделить(count + 1, sizeof(int));
  int n = 0, area = 0;
  for (Node *arg = node->args; arg; arg = arg->next) {
    if (!arg->pass_by_stack) continue;
    area = align_to(area, выравнивание_в_стеке(arg->type));
    list[n] = arg;
    offsets[n++] = area;
    area += размер_в_стеке(arg->type);
  }

  int slots = area / 8;
  int pad = (slots + глубина_стека) % 2;
  // A vector wider than 16 bytes sits on a multiple of its size in memory,
  // as gcc's va_arg looks for it: the frame was realigned for it (the
  // parser gave it a local of that type), so %rsp is known modulo it.
  int need = 16;
  for (int i = 0; i < n; i++)
    if (выравнивание_в_стеке(list[i]->type) > need) need = выравнивание_в_стеке(list[i]->type);
  if (need > 16 && выравнивание_кадра(текущая_функция) >= need) {
    int k = need / 8;
    int used = текущая_функция->stack_size / 8 + глубина_стека + slots;
    pad = (k - used % k) % k;
  }
  if (pad) {
    эм(И_SUB, число(pad * 8), рег(SP, 8));
    глубина_стека += pad;
    slots += pad;
  }

  int pos = area;
  for (int i = n - 1; i >= 0; i--) {
    int gap = pos - (offsets[i] + размер_в_стеке(list[i]->type));
    if (gap > 0) {
      эм(И_SUB, число(gap), рег(SP, 8));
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
    эм(И_LEA, память(BP, node->return_buffer->offset), рег(AX, 8));
    положить_в_стек();
  }
  return slots;
}

// Pops the pushed register arguments into their registers, first to last;
// returns the number of vector registers used.
static int загрузить_регистры_аргументов(Node *node) {
  int gp = 0, fp = 0;
  if (большой_результат(node)) извлечь_из_стека(арг_рег[gp++]);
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
    case TYPE_VECTOR:
      // One pushed word per eightbyte; a word of padding only is dropped.
      for (int w = 0; w * 8 < ty->size; w++) {
        КлассСлова c = класс_слова(ty, w);
        if (целый_регистр_sse(ty, w)) {
          эм(И_MOVDQU, память(SP), xmm(fp++));
          эм(И_ADD, число(16), рег(SP, 8));
          глубина_стека -= 2;
          w++;
        } else if (c == СЛОВО_SSE) {
          извлечь_дробное_из_стека(fp++);
        } else if (c == СЛОВО_ЦЕЛОЕ) {
          извлечь_из_стека(арг_рег[gp++]);
        } else {
          эм(И_ADD, число(8), рег(SP, 8));
          глубина_стека--;
        }
      }
      break;
    case TYPE_INT128:
      извлечь_из_стека(арг_рег[gp++]);
      извлечь_из_стека(арг_рег[gp++]);
      break;
    default:
      извлечь_из_стека(арг_рег[gp++]);
    }
  }
  return fp;
}

// Caller side of a struct result in registers: the result registers are
// stored into the call's buffer, eightbyte by eightbyte, the integer words
// from %rax then %rdx and the floating ones from %xmm0 then %xmm1.
static void скопировать_буфер_возврата(Symbol *buf) {
  Type *тип_перем = buf->type;
  int o = buf->offset;
  int gp = 0, fp = 0;
  for (int w = 0; w * 8 < тип_перем->size; w++) {
    int base = o + w * 8;
    int end = тип_перем->size - w * 8 < 8 ? тип_перем->size - w * 8 : 8;
    switch (класс_слова(тип_перем, w)) {
    case СЛОВО_SSE:
      if (w == 0)
        assert(тип_перем->size == 4 || 8 <= тип_перем->size);
      else
        assert(тип_перем->size == 12 || тип_перем->size == 16);
      if (целый_регистр_sse(тип_перем, w))
        эм(И_MOVDQU, xmm(fp++), память(BP, base));
      else if (end == 4)
        эм(И_MOVSS, xmm(fp++), память(BP, base));
      else
        эм(И_MOVSD, xmm(fp++), память(BP, base));
      break;
    case СЛОВО_ЦЕЛОЕ: {
      Рег r = gp++ == 0 ? AX : DX;
      for (int i = 0; i < end; i++) {
        эм(И_MOV, рег(r, 1), память(BP, base + i));
        эм(И_SHR, число(8), рег(r, 8));
      }
      break;
    }
    default:
      break;
    }
  }
}

static void расширить_результат(Type *ty) {
  switch (ty->kind) {
  case TYPE_BOOL:
    эм(И_MOVZX, рег(AX, 1), рег(AX, 4));
    return;
  case TYPE_CHAR:
    if (ty->is_unsigned)
      эм(И_MOVZBL, рег(AX, 1), рег(AX, 4));
    else
      эм(И_MOVSBL, рег(AX, 1), рег(AX, 4));
    return;
  case TYPE_SHORT:
    if (ty->is_unsigned)
      эм(И_MOVZWL, рег(AX, 2), рег(AX, 4));
    else
      эм(И_MOVSWL, рег(AX, 2), рег(AX, 4));
    return;
  default:
    return;
  }
}

bool функция_возвращается_дважды(const char *name) {
  static const char *names[] = {"setjmp",  "_setjmp", "sigsetjmp", "__sigsetjmp",
                                "savectx", "vfork",   "getcontext"};
  for (const char *n : names)
    if (!strcmp(name, n)) return true;
  return хеш_получить(единица->returns_twice, name) != nullptr;
}

bool вызов_возвращается_дважды(Node *callee) {
  return callee->kind == NODE_VAR && callee->var && функция_возвращается_дважды(callee->var->name);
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
    эм(И_MOV, память(SP, i * 8), рег(R11, 8));
    эм(И_MOV, рег(R11, 8), память(BP, region + i * 8));
  }
}

static void вернуть_временные(int region) {
  for (int i = 0; i < глубина_стека; i++) {
    эм(И_MOV, память(BP, region + i * 8), рег(R11, 8));
    эм(И_MOV, рег(R11, 8), память(SP, i * 8));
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
    эм(И_MOV, рег(AX, 8), рег(DI, 8));
    сгенерировать_alloca();
    return;
  }

  int shadow = тень_для_вызова(node);
  if (shadow) сберечь_временные(shadow);

  int slots = подготовить_аргументы_функции(node);
  сгенерировать_выражение(node->left);
  int fp = загрузить_регистры_аргументов(node);

  эм(И_MOV, рег(AX, 8), рег(R10, 8));
  эм(И_MOV, число(fp), рег(AX, 8));
  эм_текст("  call *%%r10");
  эм(И_ADD, число(slots * 8), рег(SP, 8));
  глубина_стека -= slots;
  if (shadow) вернуть_временные(shadow);

  Type *ret = node->type;
  if (node->callee_type && node->callee_type->return_type) ret = node->callee_type->return_type;
  расширить_результат(ret);
  нормализовать_битовое(ret);

  if (node->return_buffer) {
    Type *ty = node->return_buffer->type;
    if (результат_в_x87(ty)) {
      эм(И_FSTPT, память(BP, node->return_buffer->offset));
      if (is_complex(ty)) эм(И_FSTPT, память(BP, node->return_buffer->offset + 16));
    } else if (!результат_в_памяти(ty))
      скопировать_буфер_возврата(node->return_buffer);
    эм(И_LEA, память(BP, node->return_buffer->offset), рег(AX, 8));
  }
}

static Type *тип_результата_функции(void) {
  return текущая_функция->type->return_type;
}

// Callee side of `return` with a struct in registers whose address is in
// %rax: its integer eightbytes go to %rax then %rdx, its floating ones to
// %xmm0 then %xmm1.
void скопировать_структуру_в_регистры(void) {
  Type *тип_возврата = тип_результата_функции();
  int gp = 0, fp = 0;
  эм(И_MOV, рег(AX, 8), рег(DI, 8));
  for (int w = 0; w * 8 < тип_возврата->size; w++) {
    int end = тип_возврата->size - w * 8 < 8 ? тип_возврата->size - w * 8 : 8;
    switch (класс_слова(тип_возврата, w)) {
    case СЛОВО_SSE:
      if (w == 0)
        assert(тип_возврата->size == 4 || 8 <= тип_возврата->size);
      else
        assert(тип_возврата->size == 12 || тип_возврата->size == 16);
      if (целый_регистр_sse(тип_возврата, w))
        эм(И_MOVDQU, память(DI), xmm(fp++));
      else if (end == 4)
        эм(И_MOVSS, w == 0 ? память(DI) : память(DI, 8), xmm(fp++));
      else
        эм(И_MOVSD, w == 0 ? память(DI) : память(DI, 8), xmm(fp++));
      break;
    case СЛОВО_ЦЕЛОЕ: {
      Рег r = gp++ == 0 ? AX : DX;
      эм(И_MOV, число(0), рег(r, 8));
      for (int i = w * 8 + end - 1; i >= w * 8; i--) {
        эм(И_SHL, число(8), рег(r, 8));
        эм(И_MOV, память(DI, i), рег(r, 1));
      }
      break;
    }
    default:
      break;
    }
  }
}

// Callee side of `return` with a struct in memory: copied into the caller's
// buffer, whose address (the hidden first argument) is also the function's
// result.
void скопировать_структуру_в_память(void) {
  Type *ty = тип_результата_функции();
  int buf = смещение_указателя_результата;
  эм(И_MOV, память(BP, buf), рег(DI, 8));
  for (int i = 0; i < ty->size; i++) {
    эм(И_MOV, память(AX, i), рег(DX, 1));
    эм(И_MOV, рег(DX, 1), память(DI, i));
  }
  эм(И_MOV, память(BP, buf), рег(AX, 8));
}

// frame.cpp: stack frame layout of every function (offsets of parameters and
// locals, frame size), the text of every emitted function with its prologue,
// parameter spills and epilogue, and the in-line code of alloca.
#include "codegen.h"
#include "ir/entry.h"

// Frame invariants: %rbp is the frame base; stack-passed parameters lie at
// positive offsets from %rbp + 16, everything else at negative offsets; the
// locals area is a multiple of 16 bytes, so %rsp is 16-byte aligned when the
// body starts. A frame whose locals need more than 16-byte alignment is
// realigned: %rbp is moved down to a multiple of that alignment, the return
// address, saved %rbp and stack parameters are copied above it, and the
// slot at -8 keeps the original frame base for the epilogue.

static int выравнивание_локальной(Symbol *var) {
  int align = var->align > 0 ? var->align : 1;
  if (var->type->kind == TYPE_ARRAY && var->type->size >= 16 && align < 16) align = 16;
  return align;
}

static int наибольшее_выравнивание(Symbol *fn) {
  int max = 16;
  for (Symbol *var = fn->locals; var; var = var->next)
    if (var->offset <= 0 && выравнивание_локальной(var) > max) max = выравнивание_локальной(var);
  return max;
}

static bool выравнивается_заново(Symbol *fn) {
  return наибольшее_выравнивание(fn) > 16;
}

bool кадр_выравнивается(Symbol *fn) {
  return выравнивается_заново(fn);
}

int выравнивание_кадра(Symbol *fn) {
  return наибольшее_выравнивание(fn);
}

// The end of the stack-passed parameters, relative to %rbp (16 when all
// parameters came in registers).
static int конец_стековых_параметров(Symbol *fn) {
  int end = 16;
  for (Symbol *var = fn->params; var; var = var->next)
    if (var->offset > 0 && align_to(var->offset + var->type->size, 8) > end)
      end = align_to(var->offset + var->type->size, 8);
  return end;
}

int смещение_указателя_результата;

// The parser gives a function a hidden pointer parameter for a struct
// result larger than 16 bytes. A smaller one can be returned in memory too
// (a packed struct, a union of a long double and an int): its buffer
// address arrives in %rdi all the same and is kept in a frame slot of its
// own, below the shadows.
static Type *тип_результата(Symbol *fn) {
  return fn->type && fn->type->kind == TYPE_FUNC ? fn->type->return_type : nullptr;
}

int скрытых_регистров(Symbol *fn) {
  Type *rty = тип_результата(fn);
  return rty && (rty->kind == TYPE_STRUCT || rty->kind == TYPE_UNION) &&
         rty->size <= target.max_register_aggregate && результат_в_памяти(rty);
}

static void разместить_стековые_параметры(Symbol *fn) {
  int top = 16, gp = скрытых_регистров(fn), fp = 0;
  for (Symbol *var = fn->params; var; var = var->next) {
    if (аргумент_в_регистрах(var->type, &gp, &fp)) continue;
    // Aligned from where the stack arguments start, 16(%rbp).
    top = 16 + align_to(top - 16, выравнивание_в_стеке(var->type));
    var->offset = top;
    top += var->type->size;
  }
}

// Call sites of setjmp and its relatives in a tree; each gets a shadow
// region of its own, since a longjmp may return to an earlier site after a
// later one has saved its temporaries.
static int вызовы_setjmp(Node *node) {
  if (!node) return 0;
  int n = node->kind == NODE_FUNCALL && node->left && вызов_возвращается_дважды(node->left);
  Поддеревья п = поддеревья_узла(node);
  for (Node *kid : п.дети)
    n += вызовы_setjmp(kid);
  for (Node *k = п.тело; k; k = k->next)
    n += вызовы_setjmp(k);
  for (Node *k = п.аргументы; k; k = k->next)
    n += вызовы_setjmp(k);
  return n;
}

// A call site's callee is a variable named like setjmp: a function the body
// refers to (the parser lists those in `refs`) or a local. A body naming
// none has no site, and its tree, cold in the cache by now, is not walked.
static bool может_вызвать_setjmp(Symbol *fn) {
  for (int i = 0; i < fn->refs.count; i++)
    if (функция_возвращается_дважды(fn->refs.items[i])) return true;
  for (Symbol *var = fn->locals; var; var = var->next)
    if (функция_возвращается_дважды(var->name)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The stack protector: which functions get a canary, as the reference
// compiler chooses them. -fstack-protector: those with a character array of
// 8 bytes or more (alone or inside a struct) or an alloca; -strong: those
// with any array, any alloca, or a local whose address is taken; -all:
// every function. The attributes stack_protect and no_stack_protector
// override the choice.

static bool массив_символов(Type *ty, bool любой) {
  if (ty->kind == TYPE_ARRAY || ty->kind == TYPE_VLA)
    return любой || (ty->base->size == 1 && (ty->kind == TYPE_VLA || ty->size >= 8));
  if (ty->kind == TYPE_STRUCT || ty->kind == TYPE_UNION)
    for (Member *m = ty->members; m; m = m->next)
      if (массив_символов(m->type, любой)) return true;
  return false;
}

static bool это_параметр(Symbol *fn, Symbol *var) {
  for (Symbol *p = fn->params; p; p = p->next)
    if (p == var) return true;
  return false;
}

// A local whose address is taken; a parameter's does not count, as the
// reference compiler does not count it.
static bool адрес_локальной(Symbol *fn, Node *node) {
  if (!node) return false;
  if (node->kind == NODE_ADDR) {
    Node *x = node->left;
    while (x && (x->kind == NODE_MEMBER || x->kind == NODE_COMMA))
      x = x->kind == NODE_MEMBER ? x->left : x->right;
    if (x && x->kind == NODE_VAR && x->var->is_local && !это_параметр(fn, x->var)) return true;
  }
  Поддеревья п = поддеревья_узла(node);
  for (Node *kid : п.дети)
    if (адрес_локальной(fn, kid)) return true;
  for (Node *k = п.тело; k; k = k->next)
    if (адрес_локальной(fn, k)) return true;
  for (Node *k = п.аргументы; k; k = k->next)
    if (адрес_локальной(fn, k)) return true;
  return false;
}

static bool нужна_защита(Symbol *fn) {
  if (opt_stack_protector == SSP_NONE) return false;
  LinkAttr *la = атрибуты_связи_символа(fn);
  if (la && la->stack_protect) return la->stack_protect > 0;
  if (opt_stack_protector == SSP_ALL) return true;
  bool strong = opt_stack_protector == SSP_STRONG;
  for (Symbol *var = fn->locals; var; var = var->next)
    if (var != fn->va_area && массив_символов(var->type, strong)) return true;
  for (int i = 0; i < fn->refs.count; i++)
    if (!strcmp(fn->refs.items[i], "alloca")) return true;
  return strong && адрес_локальной(fn, fn->body);
}

// Protected functions, decided once when the frames are laid out.
static HashMap защищённые;

static bool защищена(Symbol *fn) {
  return хеш_получить(&защищённые, fn->name) == fn;
}

// The first slots below the frame base: the realigned frame's saved base
// at -8, then the canary of a protected function (so that an overflow of
// any local reaches it before the saved %rbp and the return address),
// then the result buffer address when no parameter holds it. The
// shadows for temporaries pending across setjmp lie below all locals; they
// are added when the function is emitted, so that laying out the frames
// needs no walk over every body (on a large unit that walk alone, cold in
// the cache, took a sixth of the compile time).
static int начало_локальных(Symbol *fn) {
  return (выравнивается_заново(fn) ? 8 : 0) + (защищена(fn) ? 8 : 0);
}

static int смещение_канарейки(Symbol *fn) {
  return -начало_локальных(fn);
}

static bool есть_setjmp;

static int размер_теней(int sites) {
  return sites * МАКС_ТЕНЕВЫХ_СЛОТОВ * 8;
}

// The slot for the result buffer address when there is no parameter for it.
static int слот_указателя_результата(Symbol *fn) {
  return -(начало_локальных(fn) + 8);
}

static void разместить_локальные(Symbol *fn) {
  int bottom = начало_локальных(fn) + 8 * скрытых_регистров(fn);
  for (Symbol *var = fn->locals; var; var = var->next) {
    if (var->offset) continue;
    bottom += var->type->size > 0 ? var->type->size : 0;
    bottom = align_to(bottom, выравнивание_локальной(var));
    var->offset = -bottom;
  }
  fn->stack_size = align_to(bottom, 16);
}

void назначить_смещения_локальным(Symbol *prog) {
  for (Symbol *fn = prog; fn; fn = fn->next) {
    if (!fn->is_function) continue;
    if (fn->is_definition && нужна_защита(fn)) хеш_вставить(&защищённые, fn->name, fn);
    разместить_стековые_параметры(fn);
    разместить_локальные(fn);
  }
}

static void сохранить_gp_регистр(int r, int offset, int size) {
  switch (size) {
  case 8:
    эм(И_MOV, рег(арг_рег[r], 8), память(BP, offset));
    return;
  case 4:
    эм(И_MOV, рег(арг_рег[r], 4), память(BP, offset));
    return;
  case 2:
    эм(И_MOV, рег(арг_рег[r], 2), память(BP, offset));
    return;
  case 1:
    эм(И_MOV, рег(арг_рег[r], 1), память(BP, offset));
    return;
  }
  // A struct's trailing eightbyte of 3, 5, 6 or 7 bytes; the shifts consume
  // the register.
  for (int i = 0; i < size; i++) {
    эм(И_MOV, рег(арг_рег[r], 1), память(BP, offset + i));
    эм(И_SHR, число(8), рег(арг_рег[r], 8));
  }
}

static void сохранить_дробный_регистр(int n, int offset, int size) {
  switch (size) {
  case 4:
    эм(И_MOVSS, xmm(n), память(BP, offset));
    return;
  case 8:
    эм(И_MOVSD, xmm(n), память(BP, offset));
    return;
  }
  error("internal error at %s:%d", "codegen", __LINE__);
}

// One register per eightbyte by its class; a word of padding only came in
// no register and is left as it is.
static void сохранить_структуру(Symbol *var, int *gp, int *fp) {
  Type *тип_перем = var->type;
  // An empty object larger than 16 bytes comes in no register at all.
  for (int w = 0; w * 8 < тип_перем->size && w < 2; w++) {
    int size = тип_перем->size - w * 8 < 8 ? тип_перем->size - w * 8 : 8;
    КлассСлова c = класс_слова(тип_перем, w);
    if (целый_регистр_sse(тип_перем, w))
      эм(И_MOVDQU, xmm((*fp)++), память(BP, var->offset));
    else if (c == СЛОВО_SSE)
      сохранить_дробный_регистр((*fp)++, var->offset + w * 8, size);
    else if (c == СЛОВО_ЦЕЛОЕ)
      сохранить_gp_регистр((*gp)++, var->offset + w * 8, size);
  }
}

// Register-passed parameters go to their frame slots first thing, before
// any code can clobber the argument registers.
static void сохранить_параметры(Symbol *fn) {
  int gp = 0, fp = 0;
  if (скрытых_регистров(fn)) сохранить_gp_регистр(gp++, смещение_указателя_результата, 8);
  for (Symbol *var = fn->params; var; var = var->next) {
    if (var->offset > 0) continue;
    switch (var->type->kind) {
    case TYPE_FLOAT:
    case TYPE_DOUBLE:
      сохранить_дробный_регистр(fp++, var->offset, var->type->size);
      break;
    case TYPE_STRUCT:
    case TYPE_UNION:
    case TYPE_VECTOR:
      сохранить_структуру(var, &gp, &fp);
      break;
    case TYPE_INT128:
      сохранить_gp_регистр(gp++, var->offset, 8);
      сохранить_gp_регистр(gp++, var->offset + 8, 8);
      break;
    default:
      сохранить_gp_регистр(gp++, var->offset, var->type->size);
    }
  }
}

static void пролог_с_выравниванием(Symbol *fn, int align) {
  int copy = конец_стековых_параметров(fn);
  эм_текст("  lea -%d(%%rsp), %%r10", copy);
  эм_текст("  and $-%d, %%r10", align);
  эм(И_LEA, память(R10, -8), рег(SP, 8));
  эм(И_MOV, рег(BP, 8), память(SP));
  for (int i = 0; i < copy; i += 8) {
    эм(И_MOV, память(BP, i), рег(R11, 8));
    эм(И_MOV, рег(R11, 8), память(R10, i));
  }
  эм(И_MOV, рег(R10, 8), рег(BP, 8));
  // The canonical frame address is now the original frame base, kept at
  // -8, plus 16: DW_CFA_def_cfa_expression (DW_OP_breg6 -8; DW_OP_deref;
  // DW_OP_plus_uconst 16). The saved %rbp and the return address stay
  // where they were pushed, at the CFA -16 and -8.
  if (нужны_cfi()) эм_текст("  .cfi_escape 0x0f, 0x05, 0x76, 0x78, 0x06, 0x23, 0x10");
  эм(И_MOV, рег(BP, 8), рег(SP, 8));
}

static bool это_главная(Symbol *fn) {
  return !strcmp(fn->name, "main") || !strcmp(fn->name, "главн");
}

// A function's linkage, section, type and label, and for `главн` the same
// code under the name `main` too.
void начать_текст_функции(Symbol *fn) {
  bool главн = !strcmp(fn->name, "главн");
  вывести_связывание(fn);
  if (главн) эм_текст("  .globl main");

  вывести_секцию(fn, "text");
  if (fn->align > 1) эм_текст("  .align %d", fn->align);
  эм_текст("  .type %s, @function", fn->name);
  эм_метку(fn->name);
  if (главн) {
    эм_текст("  .type main, @function");
    эм_текст("main:");
  }
}

void закончить_текст_функции(Symbol *fn) {
  эм_текст("  .size %s, .-%s", fn->name, fn->name);
  if (!strcmp(fn->name, "главн")) эм_текст("  .size main, .-main");
}

static void сгенерировать_функцию(Symbol *fn) {
  if (option_vexa_ir && ir_сгенерировать_функцию(fn)) return;
  начать_текст_функции(fn);
  отладка_начало_функции(fn);

  текущая_функция = fn;
  глубина_стека = 0;
  теневых_мест = есть_setjmp && может_вызвать_setjmp(fn) ? вызовы_setjmp(fn->body) : 0;
  if (теневых_мест) {
    fn->stack_size += размер_теней(теневых_мест);
    теневая_область = -fn->stack_size;
  }
  занято_теневых_мест = 0;
  if (скрытых_регистров(fn))
    смещение_указателя_результата = слот_указателя_результата(fn);
  else
    смещение_указателя_результата = fn->params ? fn->params->offset : 0;
  bool realigned = выравнивается_заново(fn);

  // The prologue has the opening brace's row; the unwind notes say
  // where the caller's frame is at each step of the prologue, and after it
  // the frame base holds for the whole body, pushes and alloca included.
  сбросить_позицию();
  вывести_позицию_оператора(fn->body->token);
  bool cfi = нужны_cfi();
  if (cfi) эм_текст("  .cfi_startproc");
  эм(И_PUSH, рег(BP, 8));
  if (cfi) эм_текст("  .cfi_def_cfa_offset 16");
  if (cfi) эм_текст("  .cfi_offset 6, -16");
  эм(И_MOV, рег(SP, 8), рег(BP, 8));
  if (cfi) эм_текст("  .cfi_def_cfa_register 6");
  if (realigned) пролог_с_выравниванием(fn, наибольшее_выравнивание(fn));
  эм(И_SUB, число(fn->stack_size), рег(SP, 8));
  if (fn->alloca_bottom) эм(И_MOV, рег(SP, 8), память(BP, fn->alloca_bottom->offset));
  // %r11 is free here: no argument arrives in it.
  if (защищена(fn)) {
    эм_текст("  mov %%fs:0x28, %%r11");
    эм(И_MOV, рег(R11, 8), память(BP, смещение_канарейки(fn)));
  }

  if (fn->va_area) сохранить_регистры_вариадической(fn, конец_стековых_параметров(fn), realigned);
  сохранить_параметры(fn);

  сгенерировать_оператор(fn->body);
  assert(глубина_стека == 0);

  if (это_главная(fn)) эм(И_MOV, число(0), рег(AX, 8));

  // Every return jumps to the epilogue, the closing brace's line; a row of
  // its own starts there even on the line of the last statement, so that
  // a debugger stepping out of a `return` stops at the brace.
  эм_текст(".L.return.%s:", fn->name);
  if (fn->body_end) {
    сбросить_позицию();
    вывести_позицию_оператора(fn->body_end);
  }
  // The result is in its registers already; the check touches only %r11.
  if (защищена(fn)) {
    эм(И_MOV, память(BP, смещение_канарейки(fn)), рег(R11, 8));
    эм_текст("  xor %%fs:0x28, %%r11");
    эм_текст("  je .L.canary.%s", fn->name);
    эм_текст("  call __stack_chk_fail@PLT");
    эм_текст(".L.canary.%s:", fn->name);
  }
  if (realigned)
    эм(И_MOV, память(BP, -8), рег(SP, 8));
  else
    эм(И_MOV, рег(BP, 8), рег(SP, 8));
  эм(И_POP, рег(BP, 8));
  if (cfi) эм_текст("  .cfi_def_cfa 7, 8");
  эм(И_RET);
  if (cfi) эм_текст("  .cfi_endproc");
  отладка_конец_функции(fn);
  закончить_текст_функции(fn);
}

void создать_секцию_кода(Symbol *prog) {
  // A call of setjmp names its declaration, a global of the unit; without
  // one no body needs the walk for call sites.
  есть_setjmp = false;
  for (Symbol *sym = prog; sym; sym = sym->next)
    if (sym->is_function && функция_возвращается_дважды(sym->name)) есть_setjmp = true;
  for (Symbol *fn = prog; fn; fn = fn->next)
    if (fn->is_function && fn->is_definition && fn->is_live) сгенерировать_функцию(fn);
}

// Requires the size in %rdi. The temporaries pushed since the prologue are
// moved down by the rounded size, so values pushed before the call keep
// their places relative to %rsp; the block opens above them.
void сгенерировать_alloca(void) {
  int bottom = текущая_функция->alloca_bottom->offset;
  // A realigned frame keeps %rsp on its alignment, which calls passing
  // wide vectors rely on.
  int align = выравнивание_кадра(текущая_функция);
  if (align == 16) {
    эм(И_ADD, число(15), рег(DI, 8));
    эм_текст("  and $0xfffffff0, %%edi");
  } else {
    эм(И_ADD, число(align - 1), рег(DI, 8));
    эм(И_AND, число(-align), рег(DI, 8));
  }
  эм(И_MOV, память(BP, bottom), рег(CX, 8));
  эм(И_SUB, рег(SP, 8), рег(CX, 8));
  эм(И_MOV, рег(SP, 8), рег(AX, 8));
  эм(И_SUB, рег(DI, 8), рег(SP, 8));
  эм(И_MOV, рег(SP, 8), рег(DX, 8));
  эм_текст("1:");
  эм(И_CMP, число(0), рег(CX, 8));
  эм_текст("  je 2f");
  эм(И_MOV, память(AX), рег(R8, 1));
  эм(И_MOV, рег(R8, 1), память(DX));
  эм(И_INC, рег(DX, 8));
  эм(И_INC, рег(AX, 8));
  эм(И_DEC, рег(CX, 8));
  эм_текст("  jmp 1b");
  эм_текст("2:");
  эм(И_MOV, память(BP, bottom), рег(AX, 8));
  эм(И_SUB, рег(DI, 8), рег(AX, 8));
  эм(И_MOV, рег(AX, 8), память(BP, bottom));
}

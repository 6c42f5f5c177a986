// lower.cpp: typed trees to IR. Requires a function whose constructs all
// lie in the subset (checked first, by поддержано_*); provides IR in which
// every local is a frame slot reached by loads and stores (SSA construction
// promotes the scalar ones), every temporary register is defined once, and
// the value of && || ?: joins in a phi.
#include "codegen/x86_64/codegen.h"
#include "ir/ir.h"

// ---------------------------------------------------------------------------
// The subset: integers and pointers in registers, no floating point,
// aggregates only as memory reached through members and array elements.

static bool скалярный(Type *ty) {
  // The null test lets callers pass the type of an untyped node. Atomic objects and types with a
  // bit width are refused even when their kind is an integer.
  if (!ty || ty->is_atomic || ty->bit_width) return false;
  if (ty->kind == TYPE_PTR) return true;
  return is_integer(ty) && !is_int128(ty);
}

// A value the tree gives as an address: an array or a function.
static bool адресный(Type *ty) {
  return ty && (ty->kind == TYPE_ARRAY || ty->kind == TYPE_FUNC);
}

static bool значимый(Type *ty) {
  return скалярный(ty) || адресный(ty);
}

static const char *поддержано_выражение(Node *node);

static bool имя_вызова_особое(const char *name) {
  // setjmp and its kin and vfork can return twice, and alloca moves the stack while the function
  // runs; a call to one of these names sends the whole function back to the fallback.
  static const char *names[] = {"alloca",      "setjmp",  "_setjmp", "sigsetjmp",
                                "__sigsetjmp", "savectx", "vfork",   "getcontext"};
  for (const char *n : names)
    if (!strcmp(name, n)) return true;
  return !strncmp(name, "__builtin", 9) || хеш_получить(&возвращаются_дважды, name);
}

// Like the other поддерж* checks, returns null when the tree can be lowered, else a text for the
// construct in the way. Callers hand that text up unchanged until it reaches *почему.
static const char *поддержано_место(Node *node) {
  switch (node->kind) {
  case NODE_VAR:
    if (node->var->type->kind == TYPE_VLA) return "массив переменной длины";
    if (node->var->is_tls) return "поточная переменная";
    if (node->var->type->is_atomic) return "атомарный объект";
    return nullptr;
  case NODE_DEREF:
    // The address of *p is the value of p, so the pointer is checked as an ordinary expression.
    return поддержано_выражение(node->left);
  case NODE_MEMBER:
    if (node->member->is_bitfield) return "битовое поле";
    // Descends to the object that holds the member: s.a.b checks b, then a, then the variable s.
    return поддержано_место(node->left);
  default:
    return "выражение-место этого вида";
  }
}

static const char *поддержан_вызов(Node *node) {
  if (node->return_buffer) return "результат-структура";
  if (!скалярный(node->type) && node->type->kind != TYPE_VOID) return "тип результата вызова";
  if (node->left->kind == NODE_VAR && имя_вызова_особое(node->left->var->name))
    return "вызов особой функции";
  for (Node *arg = node->args; arg; arg = arg->next) {
    if (!скалярный(arg->type)) return "аргумент не целый";
    if (const char *why = поддержано_выражение(arg)) return why;
  }
  return поддержано_выражение(node->left);
}

static const char *поддержан_оператор(Node *node);

static const char *поддержано_выражение(Node *node) {
  // Absent parts count as supported: a for without condition or step, a return without a value.
  if (!node) return nullptr;
  // An initializer's chain of commas may carry no type: its value is its
  // right operand's.
  bool typed = node->kind != NODE_NULL_EXPR && node->kind != NODE_STMT_EXPR &&
               node->kind != NODE_MEMZERO && node->kind != NODE_COMMA;
  if (typed && (!node->type || (node->type->kind != TYPE_VOID && !значимый(node->type))))
    return "значение не целого типа";
  switch (node->kind) {
  case NODE_NULL_EXPR:
  case NODE_NUM:
    return nullptr;
  case NODE_VAR:
  case NODE_MEMBER:
  case NODE_DEREF:
    return поддержано_место(node);
  case NODE_ADDR:
    return поддержано_место(node->left);
  case NODE_ASSIGN:
    if (!скалярный(node->left->type)) return "присваивание не целого значения";
    if (const char *why = поддержано_место(node->left)) return why;
    return поддержано_выражение(node->right);
  case NODE_CAST:
    if (node->type->kind != TYPE_VOID && !скалярный(node->type)) return "приведение типа";
    return поддержано_выражение(node->left);
  case NODE_MEMZERO:
    return node->var->type->kind == TYPE_VLA ? "массив переменной длины" : nullptr;
  case NODE_FUNCALL:
    return поддержан_вызов(node);
  case NODE_STMT_EXPR:
    for (Node *n = node->body; n; n = n->next)
      if (const char *why = поддержан_оператор(n)) return why;
    return nullptr;
  case NODE_COND:
    if (const char *why = поддержано_выражение(node->condition)) return why;
    if (const char *why = поддержано_выражение(node->then_branch)) return why;
    return поддержано_выражение(node->else_branch);
  case NODE_NEG:
  case NODE_NOT:
  case NODE_BITNOT:
    return поддержано_выражение(node->left);
  case NODE_COMMA:
    if (const char *why = поддержано_выражение(node->left)) return why;
    return поддержано_выражение(node->right);
  case NODE_LABEL_VAL:
    return "адрес метки";
  case NODE_CAS:
  case NODE_EXCH:
    return "атомарная операция";
  default:
    // Binary operators end up here. The left operand's type is tested separately because lowering
    // takes the working width and often the signedness from it.
    if (!арифм_или_сравнение(node->kind) && node->kind != NODE_LOGAND && node->kind != NODE_LOGOR)
      return "выражение этого вида";
    if (!значимый(node->left->type)) return "операнд не целого типа";
    if (const char *why = поддержано_выражение(node->left)) return why;
    return поддержано_выражение(node->right);
  }
}

// The statement kinds whose record reaches exits_to (a node holds only
// the fields of its kind).
static bool есть_выход_к(NodeKind kind) {
  switch (kind) {
  case NODE_FOR:
  case NODE_BLOCK:
  case NODE_GOTO:
  case NODE_GOTO_EXPR:
  case NODE_LABEL:
  case NODE_SWITCH:
  case NODE_CASE:
  case NODE_ASM:
    return true;
  default:
    return false;
  }
}

static const char *поддержан_оператор(Node *node) {
  if (!node) return nullptr;
  // The kind test has to stand before the read of exits_to, as nodes of other kinds do not hold
  // that field.
  if (node->exits || (есть_выход_к(node->kind) && node->exits_to))
    return "очистка или массив переменной длины в области";
  switch (node->kind) {
  case NODE_IF:
    for (Node *kid : {node->then_branch, node->else_branch})
      if (const char *why = поддержан_оператор(kid)) return why;
    return поддержано_выражение(node->condition);
  case NODE_DO:
    if (const char *why = поддержан_оператор(node->then_branch)) return why;
    return поддержано_выражение(node->condition);
  case NODE_FOR:
    for (Node *kid : {node->init, node->then_branch})
      if (const char *why = поддержан_оператор(kid)) return why;
    for (Node *e : {node->condition, node->step})
      if (const char *why = поддержано_выражение(e)) return why;
    return nullptr;
  case NODE_SWITCH:
    if (!скалярный(node->condition->type)) return "выбор по не целому значению";
    if (const char *why = поддержано_выражение(node->condition)) return why;
    return поддержан_оператор(node->then_branch);
  case NODE_CASE:
  case NODE_LABEL:
    return поддержан_оператор(node->left);
  case NODE_BLOCK:
    for (Node *n = node->body; n; n = n->next)
      if (const char *why = поддержан_оператор(n)) return why;
    return nullptr;
  case NODE_GOTO:
    return nullptr;
  case NODE_RETURN:
    if (const char *why = поддержан_оператор(node->init)) return why;
    return поддержано_выражение(node->left);
  case NODE_EXPR_STMT:
    return поддержано_выражение(node->left);
  case NODE_ASM:
    return "ассемблерная вставка";
  case NODE_GOTO_EXPR:
    return "вычисляемый переход";
  default:
    return "оператор этого вида";
  }
}

// A struct or union parameter that arrives in memory, or whose eightbytes
// all travel in general registers: the prologue stores it into its slot.
static bool целая_структура(Type *ty) {
  if ((ty->kind != TYPE_STRUCT && ty->kind != TYPE_UNION) || ty->is_atomic) return false;
  if (структура_в_памяти(ty)) return true;
  // Visits each started eightbyte: a size of 12 gives w = 0 and 1, and a single one outside the
  // general registers refuses the structure.
  for (int w = 0; w * 8 < ty->size; w++)
    if (класс_слова(ty, w) != СЛОВО_ЦЕЛОЕ || целый_регистр_sse(ty, w)) return false;
  return true;
}

static const char *поддержана_функция(Symbol *fn) {
  // Conditions on the function as a whole come before the walk over its body, which can be long.
  if (opt_debug_level > 0) return "отладочные сведения (-g)";
  LinkAttr *la = атрибуты_символа(fn);
  if (opt_stack_protector != SSP_NONE || (la && la->stack_protect > 0)) return "защита стека";
  Type *ty = fn->type;
  if (ty->is_variadic || fn->va_area) return "вариадическая функция";
  if (!скалярный(ty->return_type) && ty->return_type->kind != TYPE_VOID) return "тип результата";
  for (Symbol *p = fn->params; p; p = p->next)
    if (!скалярный(p->type) && !целая_структура(p->type)) return "параметр не целого типа";
  for (Symbol *var = fn->locals; var; var = var->next)
    if (var->align > 16 || var->asm_register) return "особая локальная переменная";
  return поддержан_оператор(fn->body);
}

// ---------------------------------------------------------------------------
// Lowering.

struct Ниже {
  ИрФункция *f;
  // The number of the block that receives instructions. It is a number and not a pointer because
  // блоки moves its elements when it grows.
  int тек;
  HashMap метки; // a label's unique name: its block + 1
};

static ИрТип тип_значения(Type *ty) {
  if (ty->kind == TYPE_PTR || адресный(ty)) return ИТ_PTR;
  // Integers of 1, 2 and 4 bytes share the i32 register type; their real width survives in
  // тип_памяти and in the extensions.
  return ty->size == 8 ? ИТ_I64 : ИТ_I32;
}

static ИрТип тип_памяти(Type *ty) {
  switch (ty->size) {
  case 1:
    return ИТ_I8;
  case 2:
    return ИТ_I16;
  case 4:
    return ИТ_I32;
  default:
    return ИТ_I64;
  }
}

static int новый_блок(Ниже *l) {
  ИрБлок b = {};
  // The number is taken before the push, so it equals the block's index; edges and тек depend on
  // that.
  b.номер = (int)l->f->блоки.size();
  b.жив = true;
  l->f->блоки.push_back(b);
  return b.номер;
}

static ИрИнстр инстр(ИрОп op, ИрТип ty, int a, int b) {
  ИрИнстр in = {};
  in.оп = op;
  in.тип = ty;
  // Zero is a valid register and block number, so the fields cleared above need -1 to mean "none".
  in.рез = -1;
  in.a = a;
  in.b = b;
  in.цель1 = in.цель2 = -1;
  return in;
}

// Appends to the current block; an instruction after a terminator starts a
// block no edge reaches, which the passes delete.
static int добавить(Ниже *l, ИрИнстр in) {
  // A type of ИТ_НЕТ means no result: рез stays -1, and callers receive that -1 as "no value".
  if (in.тип != ИТ_НЕТ) in.рез = новый_рег(l->f, in.тип);
  l->f->блоки[l->тек].инстр.push_back(in);
  if (терминатор(in.оп)) l->тек = новый_блок(l);
  return in.рез;
}

static int константа(Ниже *l, ИрТип ty, int64_t v) {
  ИрИнстр in = инстр(ОП_КОНСТ, ty, -1, -1);
  // Keeps an i32 constant in one form, sign-extended from its low 32 bits: 0xFFFFFFFF is stored as
  // -1.
  in.imm = ty == ИТ_I32 ? (int64_t)(int32_t)v : v;
  return добавить(l, in);
}

static int бинарная(Ниже *l, ИрОп op, ИрТип ty, int a, int b) {
  return добавить(l, инстр(op, ty, a, b));
}

static void перейти(Ниже *l, int target) {
  ИрИнстр in = инстр(ОП_ПЕРЕХОД, ИТ_НЕТ, -1, -1);
  in.цель1 = target;
  добавить(l, in);
}

static void ветвиться(Ниже *l, int cond, int yes, int no) {
  ИрИнстр in = инстр(ОП_ЕСЛИ, ИТ_НЕТ, cond, -1);
  in.цель1 = yes;
  in.цель2 = no;
  добавить(l, in);
}

// Control reaches `b` from the current block, which then is b.
static void начать(Ниже *l, int b) {
  // The jump leaves тек on a fresh block, which the next line abandons. It stays empty, and
  // перевести_функцию marks it dead at the end.
  перейти(l, b);
  l->тек = b;
}

static int блок_метки(Ниже *l, char *name) {
  // The table stores block + 1 so that a null lookup means "not seen yet": block 0 is kept as 1.
  // The first mention creates the block, whether that is the label or a jump to it, which is how
  // forward gotos work.
  intptr_t v = (intptr_t)хеш_получить(&l->метки, name);
  if (v) return (int)v - 1;
  int b = новый_блок(l);
  хеш_вставить(&l->метки, name, (void *)(intptr_t)(b + 1));
  return b;
}

static int вычислить(Ниже *l, Node *node);
static void оператор(Ниже *l, Node *node);

// The register `r` at the width of `ty` (64 bits for ИТ_I64 and ИТ_PTR):
// extended by the signedness of `from`, or cut to 32 bits.
static int к_ширине(Ниже *l, int r, Type *from, ИрТип ty) {
  ИрТип have = l->f->типы[r];
  bool wide = ty != ИТ_I32, is_wide = have != ИТ_I32;
  // Between i64 and ptr the bits stay the same, but a copy gives the register the requested type,
  // which a phi needs to match exactly.
  if (wide == is_wide) return have == ty ? r : бинарная(l, ОП_КОПИЯ, ty, r, -1);
  if (!wide) return бинарная(l, ОП_TRUNC, ИТ_I32, r, -1);
  // The source type decides: an int of -1 widens to -1, an unsigned 0xFFFFFFFF to 4294967295.
  return бинарная(l, from->is_unsigned ? ОП_ZEXT32 : ОП_SEXT32, ty, r, -1);
}

static int адрес(Ниже *l, Node *node) {
  switch (node->kind) {
  case NODE_VAR: {
    Symbol *var = node->var;
    ИрИнстр in = инстр(var->is_local ? ОП_ЛОКАЛ : ОП_ГЛОБАЛ, ИТ_PTR, -1, -1);
    in.символ = var;
    in.imm = var->offset;
    return добавить(l, in);
  }
  case NODE_DEREF:
    // No load from the object itself: evaluating the pointer already yields the address.
    return вычислить(l, node->left);
  case NODE_MEMBER: {
    int base = адрес(l, node->left);
    // A member at offset 0 shares its object's address, so no addition is emitted.
    if (!node->member->offset) return base;
    return бинарная(l, ОП_ADD, ИТ_PTR, base, константа(l, ИТ_I64, node->member->offset));
  }
  default:
    error_tok(node->token, "internal error: not an lvalue in the IR");
  }
}

static int загрузить(Ниже *l, int addr, Type *ty) {
  // An array or function is represented by its address, so there is nothing to read.
  if (адресный(ty)) return addr;
  ИрИнстр in = инстр(ОП_ЗАГР, тип_значения(ty), addr, -1);
  in.мем = тип_памяти(ty);
  // A narrow load fills an i32 register, and this flag decides how the upper bits are filled,
  // which later 32-bit operations depend on.
  in.знак = !ty->is_unsigned;
  return добавить(l, in);
}

static void сохранить(Ниже *l, int addr, int value, Type *ty) {
  ИрИнстр in = инстр(ОП_СОХР, ИТ_НЕТ, addr, value);
  in.мем = тип_памяти(ty);
  добавить(l, in);
}

static int приведение(Ниже *l, int r, Type *from, Type *to) {
  if (to->kind == TYPE_VOID) return -1;
  if (to->kind == TYPE_BOOL) {
    if (from->kind == TYPE_BOOL) return r;
    // Compared at the full width of the source, with a zero of the same type: 256 becomes 1, where
    // cutting it to a byte first would give 0.
    return бинарная(l, ОП_NE, ИТ_I32, r, константа(l, l->f->типы[r], 0));
  }
  ИрТип ty = тип_значения(to);
  if (to->size >= 4) return к_ширине(l, r, from, ty);
  // Narrow targets go through 32 bits and are then extended again from their low bits: a long
  // 0x1FF cast to signed char is cut to 0x1FF and extended to -1; cast to unsigned char it gives
  // 255.
  r = к_ширине(l, r, from, ИТ_I32);
  if (to->size == 2) return бинарная(l, to->is_unsigned ? ОП_ZEXT16 : ОП_SEXT16, ИТ_I32, r, -1);
  return бинарная(l, to->is_unsigned ? ОП_ZEXT8 : ОП_SEXT8, ИТ_I32, r, -1);
}

static int число(Ниже *l, Node *node) {
  Type *ty = node->type;
  int64_t v = node->int_value;
  // Brings a narrow literal into the extended form that registers hold: 255 typed as signed char
  // becomes -1.
  if (ty->size == 1) v = ty->is_unsigned ? (int64_t)(uint8_t)v : (int64_t)(int8_t)v;
  if (ty->size == 2) v = ty->is_unsigned ? (int64_t)(uint16_t)v : (int64_t)(int16_t)v;
  return константа(l, тип_значения(ty), v);
}

// Evaluates a condition and branches on it being nonzero.
static void условие(Ниже *l, Node *cond, int yes, int no) {
  ветвиться(l, вычислить(l, cond), yes, no);
}

// from_a and from_b must be the blocks that jump to the current one, that is, where each arm ended
// and not where it began.
static int слить(Ниже *l, ИрТип ty, int a, int from_a, int b, int from_b) {
  ИрИнстр phi = инстр(ОП_PHI, ty, -1, -1);
  phi.арг = {a, b};
  phi.блоки = {from_a, from_b};
  return добавить(l, phi);
}

// a && b, a || b: 0 or 1, b evaluated only when a does not decide.
static int логическое(Ниже *l, Node *node) {
  bool is_and = node->kind == NODE_LOGAND;
  int right = новый_блок(l), join = новый_блок(l);
  int a = вычислить(l, node->left);
  // The result for the short cut is created before the branch, in the block that branches, so it
  // is defined on the edge that skips the right operand.
  int decided = константа(l, ИТ_I32, is_and ? 0 : 1);
  // Read after the left operand, which may itself have opened blocks, as in (a && b) && c.
  int from_left = l->тек;
  if (is_and)
    ветвиться(l, a, right, join);
  else
    ветвиться(l, a, join, right);
  l->тек = right;
  int b = вычислить(l, node->right);
  // Reduces the right operand to 0 or 1: in 5 && 7 the 7 becomes 7 != 0, that is 1.
  int rb = бинарная(l, ОП_NE, ИТ_I32, b, константа(l, l->f->типы[b], 0));
  // As on the left, the right operand may have ended in another block than the one it started in.
  int from_right = l->тек;
  начать(l, join);
  return слить(l, ИТ_I32, decided, from_left, rb, from_right);
}

static int условное(Ниже *l, Node *node) {
  int then = новый_блок(l), els = новый_блок(l), join = новый_блок(l);
  условие(l, node->condition, then, els);
  l->тек = then;
  int a = вычислить(l, node->then_branch);
  // Both arms are brought to the result's register type, since the phi takes no mixture, not even
  // of i64 and ptr.
  if (a >= 0 && node->type->kind != TYPE_VOID)
    a = к_ширине(l, a, node->then_branch->type, тип_значения(node->type));
  int from_then = l->тек;
  перейти(l, join);
  l->тек = els;
  int b = вычислить(l, node->else_branch);
  if (b >= 0 && node->type->kind != TYPE_VOID)
    b = к_ширине(l, b, node->else_branch->type, тип_значения(node->type));
  int from_else = l->тек;
  начать(l, join);
  // Without a value from both arms there is nothing to join; the arms have been lowered for their
  // effects.
  if (node->type->kind == TYPE_VOID || a < 0 || b < 0) return -1;
  return слить(l, тип_значения(node->type), a, from_then, b, from_else);
}

// The arguments are evaluated last to first, then the callee, as the
// stack generator does.
static int вызов(Ниже *l, Node *node) {
  std::vector<Node *> args;
  for (Node *arg = node->args; arg; arg = arg->next)
    args.push_back(arg);
  std::vector<int> regs(args.size());
  // Counts down without the unsigned index passing below zero: three arguments are visited as 2,
  // 1, 0, while each register keeps its source position in regs.
  for (size_t i = args.size(); i-- > 0;)
    regs[i] = вычислить(l, args[i]);
  int callee = вычислить(l, node->left);
  // The called function's own return type, when known, decides whether there is a result and how
  // its narrow bits are extended below.
  Type *ret = node->callee_type ? node->callee_type->return_type : node->type;
  ИрИнстр in = инстр(ОП_ВЫЗОВ, ret->kind == TYPE_VOID ? ИТ_НЕТ : тип_значения(ret), callee, -1);
  in.арг = regs;
  in.вариадический = node->callee_type && node->callee_type->is_variadic;
  int r = добавить(l, in);
  if (r < 0) return r;
  // Code of another compiler leaves the bits above a narrow result as it
  // likes.
  if (ret->kind == TYPE_BOOL) return бинарная(l, ОП_ZEXT8, ИТ_I32, r, -1);
  if (ret->size == 1) return бинарная(l, ret->is_unsigned ? ОП_ZEXT8 : ОП_SEXT8, ИТ_I32, r, -1);
  if (ret->size == 2) return бинарная(l, ret->is_unsigned ? ОП_ZEXT16 : ОП_SEXT16, ИТ_I32, r, -1);
  return r;
}

static void обнулить(Ниже *l, Symbol *var) {
  ИрИнстр slot = инстр(ОП_ЛОКАЛ, ИТ_PTR, -1, -1);
  slot.символ = var;
  slot.imm = var->offset;
  int base = добавить(l, slot);
  int size = var->type->size;
  for (int at = 0; at < size;) {
    // Takes the widest store that still fits: 15 bytes are cleared by stores of 8, 4, 2 and 1 at
    // offsets 0, 8, 12 and 14, without writing past the object.
    int step = size - at >= 8 ? 8 : size - at >= 4 ? 4 : size - at >= 2 ? 2 : 1;
    ИрТип ty = step == 8 ? ИТ_I64 : ИТ_I32;
    int addr = at ? бинарная(l, ОП_ADD, ИТ_PTR, base, константа(l, ИТ_I64, at)) : base;
    ИрИнстр in = инстр(ОП_СОХР, ИТ_НЕТ, addr, константа(l, ty, 0));
    in.мем = step == 8 ? ИТ_I64 : step == 4 ? ИТ_I32 : step == 2 ? ИТ_I16 : ИТ_I8;
    добавить(l, in);
    at += step;
  }
}

static ИрОп оп_бинарного(Node *node) {
  // Right shifts and orderings take their signedness from the left operand; a comparison's own
  // type could not tell how its operands compare. Division and remainder use the result type
  // instead.
  bool uns = node->left->type->is_unsigned;
  switch (node->kind) {
  case NODE_ADD:
    return ОП_ADD;
  case NODE_SUB:
    return ОП_SUB;
  case NODE_MUL:
    return ОП_MUL;
  case NODE_DIV:
    return node->type->is_unsigned ? ОП_UDIV : ОП_SDIV;
  case NODE_MOD:
    return node->type->is_unsigned ? ОП_UREM : ОП_SREM;
  case NODE_BITAND:
    return ОП_AND;
  case NODE_BITOR:
    return ОП_OR;
  case NODE_BITXOR:
    return ОП_XOR;
  case NODE_SHL:
    return ОП_SHL;
  case NODE_SHR:
    return uns ? ОП_SHR : ОП_SAR;
  case NODE_EQ:
    return ОП_EQ;
  case NODE_NE:
    return ОП_NE;
  case NODE_LT:
    return uns ? ОП_ULT : ОП_LT;
  default:
    return uns ? ОП_ULE : ОП_LE;
  }
}

// The operation works at the left operand's width, as the stack
// generator's: 64 bits for a long or a pointer, else 32.
static int бинарное(Ниже *l, Node *node) {
  Type *lt = node->left->type;
  // A type with a base counts as 64 bits whatever its size: an array of three chars has size 3 but
  // is worked on as an address.
  ИрТип w = lt->size == 8 || lt->base ? ИТ_I64 : ИТ_I32;
  int a = вычислить(l, node->left);
  int b = вычислить(l, node->right);
  // A left pointer keeps its ptr type, which saves a copy; the right operand becomes i64, and the
  // verifier compares just the widths of the two.
  a = к_ширине(l, a, lt, w == ИТ_I64 ? l->f->типы[a] == ИТ_PTR ? ИТ_PTR : ИТ_I64 : ИТ_I32);
  b = к_ширине(l, b, node->right->type, w == ИТ_I64 ? ИТ_I64 : ИТ_I32);
  ИрОп op = оп_бинарного(node);
  if (сравнение(op)) return бинарная(l, op, ИТ_I32, a, b);
  ИрТип rt = тип_значения(node->type);
  // The result must be as wide as its operands or the verifier stops, so on a mismatch the working
  // width wins over the node's type.
  if ((rt == ИТ_I32) != (w == ИТ_I32)) rt = w;
  return бинарная(l, op, rt, a, b);
}

static int присваивание(Ниже *l, Node *node) {
  // The address is computed before the value, so side effects in the target come first.
  int addr = адрес(l, node->left);
  int v = вычислить(l, node->right);
  v = к_ширине(l, v, node->right->type, тип_значения(node->left->type));
  сохранить(l, addr, v, node->left->type);
  // The assignment's value is the register just stored; the object is not read again.
  return v;
}

static int выражение_оператор(Ниже *l, Node *node) {
  Node *last = node->body;
  while (last && last->next)
    last = last->next;
  // Stops before the last statement, which may supply the value. With an empty body last is null
  // and the loop does not run.
  for (Node *n = node->body; n != last; n = n->next)
    оператор(l, n);
  if (!last) return -1;
  // Without a final expression, or when the whole has type void, the last statement is lowered for
  // its effects and no value is returned.
  if (last->kind != NODE_EXPR_STMT || node->type->kind == TYPE_VOID) {
    оператор(l, last);
    return -1;
  }
  return вычислить(l, last->left);
}

// Returns the register with the node's value, or -1 where there is none. Operands are lowered
// before the instruction that uses them, and a nested condition may leave тек on another block
// than at the start.
static int вычислить(Ниже *l, Node *node) {
  switch (node->kind) {
  case NODE_NULL_EXPR:
    return -1;
  case NODE_NUM:
    return число(l, node);
  case NODE_VAR:
  case NODE_MEMBER:
  case NODE_DEREF:
    return загрузить(l, адрес(l, node), node->type);
  case NODE_ADDR:
    // Taking an address stops short of the load that reading the same place would add.
    return адрес(l, node->left);
  case NODE_ASSIGN:
    return присваивание(l, node);
  case NODE_COMMA:
    вычислить(l, node->left);
    return вычислить(l, node->right);
  case NODE_CAST:
    return приведение(l, вычислить(l, node->left), node->left->type, node->type);
  case NODE_MEMZERO:
    обнулить(l, node->var);
    return -1;
  case NODE_FUNCALL:
    return вызов(l, node);
  case NODE_STMT_EXPR:
    return выражение_оператор(l, node);
  case NODE_COND:
    return условное(l, node);
  case NODE_NEG:
  case NODE_BITNOT: {
    int a = вычислить(l, node->left);
    // The operand is widened before the operation: negating at 32 bits and extending afterwards
    // could give another value.
    a = к_ширине(l, a, node->left->type, тип_значения(node->type));
    return бинарная(l, node->kind == NODE_NEG ? ОП_NEG : ОП_NOT, тип_значения(node->type), a, -1);
  }
  case NODE_NOT: {
    int a = вычислить(l, node->left);
    return бинарная(l, ОП_EQ, ИТ_I32, a, константа(l, l->f->типы[a], 0));
  }
  case NODE_LOGAND:
  case NODE_LOGOR:
    return логическое(l, node);
  // Whatever is left is treated as a binary operator; поддержано_выражение has refused the other
  // kinds beforehand.
  default:
    return бинарное(l, node);
  }
}

// ---------------------------------------------------------------------------
// Statements.

static void цикл_for(Ниже *l, Node *node) {
  if (node->init) оператор(l, node->init);
  int begin = новый_блок(l), body = новый_блок(l);
  // These two blocks come from the label table, so a goto carrying the same name lands in them.
  // The continue block holds the step, which a continue must still run.
  int cont = блок_метки(l, node->continue_label), brk = блок_метки(l, node->break_label);
  начать(l, begin);
  if (node->condition)
    условие(l, node->condition, body, brk);
  else
    перейти(l, body);
  l->тек = body;
  оператор(l, node->then_branch);
  начать(l, cont);
  if (node->step) вычислить(l, node->step);
  перейти(l, begin);
  // After the jump back, тек is a block no edge reaches; the code that follows the loop belongs in
  // the break block.
  l->тек = brk;
}

static void цикл_do(Ниже *l, Node *node) {
  int body = новый_блок(l);
  int cont = блок_метки(l, node->continue_label), brk = блок_метки(l, node->break_label);
  начать(l, body);
  оператор(l, node->then_branch);
  // The condition sits in the continue block, so a continue goes on to the test and not straight
  // to the top of the body.
  начать(l, cont);
  условие(l, node->condition, body, brk);
  l->тек = brk;
}

static void ветвление(Ниже *l, Node *node) {
  // An else block exists even without an else branch; it then holds just the jump to the end.
  int then = новый_блок(l), els = новый_блок(l), end = новый_блок(l);
  условие(l, node->condition, then, els);
  l->тек = then;
  оператор(l, node->then_branch);
  перейти(l, end);
  l->тек = els;
  if (node->else_branch) оператор(l, node->else_branch);
  начать(l, end);
}

// One test per case, in order: a single value compares equal, a range
// [begin, end] holds v when v - begin <= end - begin unsigned. A narrower
// controlling value compares in 32 bits, case values cut to them.
static void выбор(Ниже *l, Node *node) {
  int v = вычислить(l, node->condition);
  ИрТип ty = l->f->типы[v] == ИТ_I32 ? ИТ_I32 : ИТ_I64;
  // The copy makes the value an i64, the type of the constants and of the range subtraction below.
  if (l->f->типы[v] == ИТ_PTR) v = бинарная(l, ОП_КОПИЯ, ИТ_I64, v, -1);
  for (Node *c = node->case_next; c; c = c->case_next) {
    // The target may be created here, before its statement is lowered; NODE_CASE later finds the
    // same block by its name.
    int target = блок_метки(l, c->label_name), next = новый_блок(l);
    if (c->case_begin == c->case_end) {
      ветвиться(l, бинарная(l, ОП_EQ, ИТ_I32, v, константа(l, ty, c->case_begin)), target, next);
    } else {
      // For the range 3 to 7 the span is 4: v = 5 gives 2 and matches, v = 2 gives -1, which
      // unsigned is far above 4. One comparison thus covers both ends.
      int d = бинарная(l, ОП_SUB, ty, v, константа(l, ty, c->case_begin));
      int span = константа(l, ty, c->case_end - c->case_begin);
      ветвиться(l, бинарная(l, ОП_ULE, ИТ_I32, d, span), target, next);
    }
    l->тек = next;
  }
  int brk = блок_метки(l, node->break_label);
  // The default is reached after every case has failed, wherever it stands in the source; without
  // one, control leaves the switch.
  перейти(l, node->default_case ? блок_метки(l, node->default_case->label_name) : brk);
  // The body starts in a block no edge reaches, so statements before the first label do not run
  // unless a jump leads into them.
  оператор(l, node->then_branch);
  начать(l, brk);
}

static void возврат(Ниже *l, Node *node) {
  if (node->init) оператор(l, node->init);
  ИрИнстр in = инстр(ОП_ВОЗВРАТ, ИТ_НЕТ, -1, -1);
  if (node->left) {
    int v = вычислить(l, node->left);
    // In a void function the expression has been evaluated for its effects and the return stays
    // bare.
    if (v >= 0 && l->f->тип_результата != ИТ_НЕТ)
      in.a = к_ширине(l, v, node->left->type, l->f->тип_результата);
  }
  добавить(l, in);
}

static void оператор(Ниже *l, Node *node) {
  switch (node->kind) {
  case NODE_IF:
    ветвление(l, node);
    return;
  case NODE_FOR:
    цикл_for(l, node);
    return;
  case NODE_DO:
    цикл_do(l, node);
    return;
  case NODE_SWITCH:
    выбор(l, node);
    return;
  case NODE_CASE:
    // The jump from the preceding statement is what makes one case fall through into the next.
    начать(l, блок_метки(l, node->label_name));
    if (node->left) оператор(l, node->left);
    return;
  case NODE_LABEL:
    начать(l, блок_метки(l, node->unique_label));
    if (node->left) оператор(l, node->left);
    return;
  case NODE_BLOCK:
    for (Node *n = node->body; n; n = n->next)
      оператор(l, n);
    return;
  case NODE_GOTO:
    перейти(l, блок_метки(l, node->unique_label));
    return;
  case NODE_RETURN:
    возврат(l, node);
    return;
  case NODE_EXPR_STMT:
    вычислить(l, node->left);
    return;
  default:
    error_tok(node->token, "internal error: statement outside the IR subset");
  }
}

// The parameters are read from their frame slots, where the prologue puts
// the registers they arrive in, and stored into them again: SSA
// construction then sees each parameter as a local with a first value.
static void параметры(Ниже *l, Symbol *fn) {
  int i = 0;
  for (Symbol *p = fn->params; p; p = p->next, i++) {
    // The index still advances past a structure, so imm stays the position in the full parameter
    // list.
    if (!скалярный(p->type)) continue; // a struct, reached in its slot
    ИрИнстр in = инстр(ОП_ПАРАМ, тип_значения(p->type), -1, -1);
    in.imm = i;
    in.символ = p;
    // The slot holds the parameter at its declared width, so width and signedness travel with the
    // instruction.
    in.мем = тип_памяти(p->type);
    in.знак = !p->type->is_unsigned;
    int v = добавить(l, in);
    ИрИнстр slot = инстр(ОП_ЛОКАЛ, ИТ_PTR, -1, -1);
    slot.символ = p;
    slot.imm = p->offset;
    сохранить(l, добавить(l, slot), v, p->type);
  }
  l->f->параметров = i;
}

ИрФункция *перевести_функцию(Symbol *fn, const char **почему) {
  *почему = поддержана_функция(fn);
  // Refusal comes before anything is allocated, so the caller has nothing to release.
  if (*почему) return nullptr;
  ИрФункция *f = new ИрФункция();
  f->fn = fn;
  Type *rt = fn->type->return_type;
  f->тип_результата = rt->kind == TYPE_VOID ? ИТ_НЕТ : тип_значения(rt);
  Ниже l = {};
  l.f = f;
  // The entry is block 0, as the first one created; the parameters are lowered into it ahead of
  // the body.
  l.тек = новый_блок(&l);
  параметры(&l, fn);
  оператор(&l, fn->body);
  // Falling off the end: main returns 0, another function an unspecified
  // value (0 here).
  ИрИнстр ret = инстр(ОП_ВОЗВРАТ, ИТ_НЕТ, -1, -1);
  if (f->тип_результата != ИТ_НЕТ) ret.a = константа(&l, f->тип_результата, 0);
  // Added even when the body has returned already, in which case it lands in a block no edge
  // reaches. It also closes the last open block, which would otherwise lack a terminator.
  добавить(&l, ret);
  // Blocks begun after a terminator that nothing followed are empty and
  // no edge reaches them.
  for (ИрБлок &b : f->блоки)
    if (b.инстр.empty()) b.жив = false;
  // The label table serves lowering alone; from here on edges are block numbers.
  free(l.метки.buckets);
  // Has to follow the marking of dead blocks, which it skips, and supplies the lists that phis are
  // checked against.
  пересчитать_предшественников(f);
  return f;
}

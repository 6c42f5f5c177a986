// output.cpp: the code generator's entry, the line-table rows that wait
// for the next line of output, the label counter, the stack machine's
// push/pop primitives with their depth bookkeeping, and the register name
// tables shared by every codegen file.
#include "codegen.h"

const Единица *единица;
Symbol *текущая_функция;
int глубина_стека;

const Рег арг_рег[6] = {DI, SI, DX, CX, R8, R9};

// A row of the line table waits for the next line of output (below).
static bool есть_ожидающая;
static void записать_позицию(void);

// The loaded files by number with their lengths, so that a token's column
// is counted only when its text lies in its file (a pasted or stringized
// token, or one of the predefined text, does not).
struct ТекстФайла {
  SourceFile *file;
  size_t length;
};
static ТекстФайла *тексты_файлов;
static int число_текстов;

static void запомнить_тексты_файлов(SourceFile **files) {
  число_текстов = 0;
  for (int i = 0; files[i]; i++)
    if (files[i]->file_number >= число_текстов) число_текстов = files[i]->file_number + 1;
  тексты_файлов = (ТекстФайла *)выделить((size_t)число_текстов + 1, sizeof(ТекстФайла));
  for (int i = 0; files[i]; i++)
    if (files[i]->file_number >= 0 && files[i]->contents)
      тексты_файлов[files[i]->file_number] = {files[i], strlen(files[i]->contents)};
}

// 1-based byte column of the token, 0 when it is not known.
static int столбец(Token *tok) {
  SourceFile *f = tok->file;
  if (f->file_number < 0 || f->file_number >= число_текстов) return 0;
  ТекстФайла t = тексты_файлов[f->file_number];
  if (t.file != f) return 0;
  char *begin = f->contents;
  if (tok->start < begin || tok->start >= begin + t.length) return 0;
  char *p = tok->start;
  while (p > begin && p[-1] != '\n')
    p--;
  return (int)(tok->start - p) + 1;
}

// The row last written and the one waiting for the next line of output:
// the line table maps every address to the row in force, so a row equal to
// that one adds nothing, and a row replaced before any code follows it
// (a statement's, then its first expression's) is never written.
struct Позиция {
  int file, line, col;
};
static Позиция записана, ожидает;

void сбросить_позицию(void) {
  записана = {-1, -1, -1};
  есть_ожидающая = false;
  эм_перед_следующей(nullptr);
}

static void ждать_позицию(void) {
  есть_ожидающая = true;
  эм_перед_следующей(записать_позицию);
}

static void сбросить_ожидающую(void) {
  есть_ожидающая = false;
  эм_перед_следующей(nullptr);
}

// Called by the emitter before the next line, which has dropped the hook.
static void записать_позицию(void) {
  есть_ожидающая = false;
  Позиция p = ожидает;
  if (p.file == записана.file && p.line == записана.line && p.col == записана.col) return;
  записана = p;
  if (p.col)
    эм_текст("  .loc %d %d %d", p.file, p.line, p.col);
  else
    эм_текст("  .loc %d %d", p.file, p.line);
}

// The name as the line table gives it: -fdebug-prefix-map applied, and
// quotes and backslashes escaped.
static char *имя_для_ассемблера(char *name) {
  name = remap_file_prefix(name, &debug_prefix_maps);
  if (!strpbrk(name, "\"\\")) return name;
  char *buf = (char *)выделить(strlen(name) * 2 + 1, 1);
  char *q = buf;
  for (char *p = name; *p; p++) {
    if (*p == '"' || *p == '\\') *q++ = '\\';
    *q++ = *p;
  }
  return buf;
}

// In a .i file the line markers name the user's files: each name gets a
// file number of its own, declared before its first use, and the presumed
// line is the one given, so that a debugger (or a distcc user) sees the
// original source.
static int номер_исходного_файла(char *name) {
  static HashMap номера;
  static int последний;
  intptr_t n = (intptr_t)хеш_получить(&номера, name);
  if (n) return (int)n;
  n = ++последний;
  хеш_вставить(&номера, name, (void *)n);
  эм_текст("  .file %d \"%s\"", (int)n, имя_для_ассемблера(name));
  return (int)n;
}

// The file number names the file as opened, so the line is the physical one:
// a `#line` offset is taken back out. With the offset left in, `#line 1` deep
// in a file gives lines the assembler refuses (zero or negative).
// A token made by macro expansion carries the macro definition's position;
// code is placed at the outermost invocation instead, so that a debugger
// steps through `setjmp(env)` on the user's line, not in setjmp.h.
// A statement starts a row at its own column; an expression only when it
// moves to another line, which is all a debugger steps by. In a .i file the
// presumed line is the one given and the columns are not the source's.
Token *исходный_токен(Token *tok) {
  while (tok && tok->origin)
    tok = tok->origin;
  return tok && tok->file ? tok : nullptr;
}

bool позиция_в_таблице_строк(Token *tok, int *file, int *line) {
  tok = исходный_токен(tok);
  if (!tok) return false;
  if (option_preprocessed_input) {
    // The .file line of a name met for the first time leaves the waiting
    // row waiting.
    bool waiting = есть_ожидающая;
    сбросить_ожидающую();
    *file = номер_исходного_файла(token_place(tok)->file_name);
    if (waiting) ждать_позицию();
    *line = tok->line_number < 1 ? 1 : tok->line_number;
    return true;
  }
  int64_t line64 = (int64_t)tok->line_number - token_place(tok)->line_delta;
  *line = line64 < 1 ? 1 : (int)line64;
  *file = tok->file->file_number;
  return true;
}

static void вывести_позицию_в(Token *tok, bool оператор) {
  int file, line;
  tok = исходный_токен(tok);
  if (!позиция_в_таблице_строк(tok, &file, &line)) return;
  Позиция в_силе = есть_ожидающая ? ожидает : записана;
  if (!оператор && file == в_силе.file && line == в_силе.line) return;
  ожидает = {file, line, option_preprocessed_input ? 0 : столбец(tok)};
  ждать_позицию();
}

void вывести_позицию(Token *tok) {
  вывести_позицию_в(tok, false);
}

void вывести_позицию_оператора(Token *tok) {
  вывести_позицию_в(tok, true);
}

int сгенерировать_номер_метки(void) {
  static int счётчик = 1;
  return счётчик++;
}

// Every push and pop moves %rsp by one 8-byte slot; глубина_стека counts
// them so that calls can keep %rsp 16-byte aligned.
void положить_в_стек(void) {
  эм(И_PUSH, рег(AX, 8));
  глубина_стека++;
}

void извлечь_из_стека(Рег reg) {
  эм(И_POP, рег(reg, 8));
  глубина_стека--;
}

// A float is pushed with the same 8-byte movsd: the slot is 8 bytes anyway.
void положить_дробное_в_стек(void) {
  эм(И_SUB, число(8), рег(SP, 8));
  эм(И_MOVSD, xmm(0), память(SP));
  глубина_стека++;
}

void извлечь_дробное_из_стека(int n) {
  эм(И_MOVSD, память(SP), xmm(n));
  эм(И_ADD, число(8), рег(SP, 8));
  глубина_стека--;
}

const char *получить_рег_ax(int size) {
  switch (size) {
  case 1:
    return "%al";
  case 2:
    return "%ax";
  case 4:
    return "%eax";
  case 8:
    return "%rax";
  }
  error("internal error at %s:%d", "codegen", __LINE__);
}

const char *получить_рег_dx(int size) {
  switch (size) {
  case 1:
    return "%dl";
  case 2:
    return "%dx";
  case 4:
    return "%edx";
  case 8:
    return "%rdx";
  }
  error("internal error at %s:%d", "codegen", __LINE__);
}

// Names that `#pragma weak` made weak, for the accesses that must go
// through the GOT to see an undefined weak symbol as null.
static HashMap слабые_по_прагме;

static Visibility видимость(Symbol *sym) {
  if (sym->is_static) return VIS_UNSET;
  LinkAttr *la = атрибуты_связи_символа(sym);
  if (la && la->visibility) return la->visibility;
  return sym->is_definition ? opt_visibility : VIS_UNSET;
}

// A weak reference resolves to null when nothing defines the symbol, which
// only an absolute or GOT address can express.
bool слабая_ссылка(Symbol *sym) {
  LinkAttr *la = атрибуты_связи_символа(sym);
  if (la && (la->is_weakref || (la->is_weak && !sym->is_definition))) return true;
  return !sym->is_definition && хеш_получить(&слабые_по_прагме, sym->name);
}

// A protected symbol is still reached through the GOT, as gcc reaches
// protected data: a program that copies the object, or takes the
// function's address through its PLT, must see the same address as the
// library.
bool символ_не_вытесняется(Symbol *sym) {
  if (слабая_ссылка(sym)) return false;
  if (sym->is_static) return true;
  Visibility v = видимость(sym);
  return sym->is_definition && (v == VIS_HIDDEN || v == VIS_INTERNAL);
}

const char *символ_операнда(const char *name) {
  return name[0] == '$' ? формат_в_единице("(%s)", name) : name;
}

void вывести_связывание(Symbol *sym) {
  LinkAttr *la = атрибуты_связи_символа(sym);
  if (sym->is_static)
    эм_текст("  .local %s", sym->name);
  else if (la && la->is_weak)
    эм_текст("  .weak %s", sym->name);
  else
    эм_текст("  .globl %s", sym->name);
  static const char *const директивы[] = {nullptr, nullptr, "hidden", "protected", "internal"};
  if (const char *d = директивы[видимость(sym)]) эм_текст("  .%s %s", d, sym->name);
}

// The sections whose flags the assembler derives from the name (".text.hot",
// ".rodata.cst8", ".bss.mine"): a named section with one of these prefixes
// gets the flags of its kind of content, not those of the object put there.
struct ИзвестнаяСекция {
  const char *prefix;
  const char *flags;
  bool nobits;
};
static constexpr ИзвестнаяСекция известные_секции[] = {
    {".text", "ax", false}, {".rodata", "a", false},  {".data", "aw", false},
    {".bss", "aw", true},   {".tdata", "awT", false}, {".tbss", "awT", true},
};

static const ИзвестнаяСекция *известная_секция(const char *name) {
  for (const ИзвестнаяСекция &k : известные_секции) {
    size_t n = strlen(k.prefix);
    if (!strncmp(name, k.prefix, n) && (name[n] == '\0' || name[n] == '.')) return &k;
  }
  return nullptr;
}

// The section of a definition of the given kind ("text", "data", "bss",
// "tdata", "tbss"): the one section() names; under retain, -ffunction-sections
// or -fdata-sections one of its own, ".KIND.NAME"; otherwise the common one.
void вывести_секцию(Symbol *sym, const char *kind) {
  LinkAttr *la = атрибуты_связи_символа(sym);
  bool text = !strcmp(kind, "text");
  bool retain = la && la->is_retain;
  bool own = retain || (text ? opt_function_sections : opt_data_sections);
  char *named = la ? la->section : nullptr;
  if (!named && !own) {
    if (!strcmp(kind, "tdata"))
      эм_текст("  .section .tdata,\"awT\",@progbits");
    else if (!strcmp(kind, "tbss"))
      эм_текст("  .section .tbss,\"awT\",@nobits");
    else
      эм_текст("  .%s", kind);
    return;
  }
  const ИзвестнаяСекция *known = named ? известная_секция(named) : nullptr;
  if (known && !retain) {
    эм_текст("  .section %s", named);
    return;
  }
  char *name = named ? named : формат_в_единице(".%s.%s", kind, sym->name);
  // An unknown named section holds initialised data or code, as gcc's does.
  bool nobits = known ? known->nobits : !named && (!strcmp(kind, "bss") || !strcmp(kind, "tbss"));
  const char *flags = known ? known->flags : text ? "ax" : kind[0] == 't' ? "awT" : "aw";
  эм_текст("  .section %s,\"%s%s\",@%s", name, flags, retain ? "R" : "",
           nobits ? "nobits" : "progbits");
}

static void вывести_массив_функций(const char *section, int priority, Symbol *sym) {
  if (priority)
    эм_текст("  .section %s.%05d,\"aw\"", section, priority);
  else
    эм_текст("  .section %s,\"aw\"", section);
  эм_текст("  .align 8");
  эм_текст("  .quad %s", символ_операнда(sym->name));
}

// What the linkage attributes ask of the object file: constructors and
// destructors listed in .init_array and .fini_array (a priority sorts them
// into .init_array.NNNNN), aliases defined as the address of their target,
// ifuncs as the address of their resolver, symbol versions, weak
// references to symbols defined elsewhere, and the names of `#pragma weak`.
static void вывести_атрибуты_связи(void) {
  for (LinkAttr *la = единица->link_attrs; la; la = la->next) {
    Symbol *sym = la->symbol;
    if (la->is_weakref) {
      эм_текст("  .weakref %s, %s", sym->name,
               la->weakref_target ? la->weakref_target : la->alias_target);
      continue;
    }
    if (la->ifunc_resolver) {
      вывести_связывание(sym);
      эм_текст("  .type %s, @gnu_indirect_function", sym->name);
      эм_текст("  .set %s, %s", sym->name, la->ifunc_resolver);
    } else if (la->alias_target) {
      вывести_связывание(sym);
      эм_текст("  .set %s, %s", sym->name, символ_операнда(la->alias_target));
    } else if (la->is_weak && !sym->is_definition) {
      эм_текст("  .weak %s", sym->name);
    }
    for (int i = 0; i < la->symvers.count; i++)
      эм_текст("  .symver %s, %s", sym->name, la->symvers.items[i]);
    if (!sym->is_function || !sym->is_definition) continue;
    if (la->is_constructor) вывести_массив_функций(".init_array", la->constructor_priority, sym);
    if (la->is_destructor) вывести_массив_функций(".fini_array", la->destructor_priority, sym);
  }
  for (int i = 0; i < единица->weak_names->count; i++) {
    эм_текст("  .weak %s", единица->weak_names->items[i]);
    if (единица->weak_targets->items[i])
      эм_текст("  .set %s, %s", единица->weak_names->items[i], единица->weak_targets->items[i]);
  }
}

int align_to(int n, int align) {
  return (n + align - 1) / align * align;
}

// A file name goes between double quotes; a quote or backslash in it would
// end the string early, so those two are escaped.

LinkAttr *атрибуты_связи_символа(Symbol *sym) {
  return (LinkAttr *)хеш_получить(единица->link_attrs_by_name, sym->name);
}

void сгенерировать_единицу(const Единица *unit, FILE *out) {
  единица = unit;
  Symbol *prog = unit->globals;
  эм_начать(out);
  SourceFile **files = get_input_files();
  запомнить_тексты_файлов(files);
  сбросить_позицию();
  начать_отладку(files);
  for (int i = 0; files[i] && !option_preprocessed_input; i++)
    эм_текст("  .file %d \"%s\"", files[i]->file_number, имя_для_ассемблера(files[i]->name));

  for (int i = 0; i < единица->weak_names->count; i++)
    хеш_вставить(&слабые_по_прагме, единица->weak_names->items[i], (void *)1);
  // File-scope asm statements come first, in their order, as written.
  for (int i = 0; i < единица->top_level_asm->count; i++)
    эм_текст("%s", единица->top_level_asm->items[i]);

  назначить_смещения_локальным(prog);
  создать_секцию_данных(prog);
  создать_секцию_кода(prog);
  вывести_атрибуты_связи();
  закончить_отладку(prog);

  // Without this note the linker marks the program's stack executable.
  эм_текст("  .section .note.GNU-stack,\"\",@progbits");
  эм_закончить();
  free(тексты_файлов);
  тексты_файлов = nullptr;
  единица = nullptr;
}

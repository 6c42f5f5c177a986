// data.cpp: the directives that define every global variable of the unit:
// file-scope variables, static locals, string literals and anonymous objects,
// from the byte images and relocation lists the initializer code left.
#include "codegen.h"

// Zero runs at least this long become one ".zero" line, so a large, mostly
// zero object costs a few lines of output, not one line per byte.
static const int МИН_НУЛЕВОЙ_ПРОГОН = 8;

static int выравнивание_глобальной(Symbol *var) {
  if (var->type->kind == TYPE_ARRAY && var->type->size >= 16)
    return var->align > 16 ? var->align : 16;
  return var->align;
}

// An array declared with empty brackets and never completed is a
// one-element object at the end of the unit, as C's tentative rule says.
// A struct whose flexible array member was initialized reaches past its
// sizeof, to the end of that member's elements.
static int размер_глобальной(Symbol *var) {
  Type *ty = var->type;
  if (ty->size < 0 && ty->kind == TYPE_ARRAY && ty->base && ty->base->size > 0)
    return ty->base->size;
  if (ty->kind == TYPE_STRUCT && ty->has_flexible_member && ty->members) {
    Member *last = ty->members;
    while (last->next)
      last = last->next;
    int end = last->offset + last->type->size;
    if (last->type->kind == TYPE_ARRAY && last->type->size > 0 && end > ty->size) return end;
  }
  return ty->size < 0 ? 0 : ty->size;
}

static bool все_нули(Symbol *var, int size) {
  if (var->relocations) return false;
  for (int i = 0; i < size; i++)
    if (var->init_data[i]) return false;
  return true;
}

static int длина_нулей(char *data, int pos, int end, Relocation *rel) {
  int limit = rel && rel->offset < end ? rel->offset : end;
  int n = 0;
  while (pos + n < limit && data[pos + n] == 0)
    n++;
  return n;
}

static void вывести_байты(Symbol *var, int size) {
  Relocation *rel = var->relocations;
  int pos = 0;
  while (pos < size) {
    if (rel && rel->offset == pos) {
      if (rel->minus_label) {
        const char *dir = rel->size == 8   ? "quad"
                          : rel->size == 4 ? "long"
                          : rel->size == 2 ? "short"
                                           : "byte";
        эм_текст("  .%s %s-%s%+ld", dir, символ_операнда(*rel->label),
                 символ_операнда(*rel->minus_label), (long)rel->addend);
      } else {
        эм_текст("  .quad %s%+ld", символ_операнда(*rel->label), (long)rel->addend);
      }
      pos += rel->size;
      rel = rel->next;
      continue;
    }
    int zeros = длина_нулей(var->init_data, pos, size, rel);
    if (zeros >= МИН_НУЛЕВОЙ_ПРОГОН) {
      эм_текст("  .zero %d", zeros);
      pos += zeros;
      continue;
    }
    эм_текст("  .byte %d", (int)(signed char)var->init_data[pos]);
    pos++;
  }
}

// A tentative definition becomes a common symbol under -fcommon or the
// `common` attribute, unless `nocommon`, a section or retain places it.
static bool общий_символ(Symbol *var, LinkAttr *la) {
  if (!var->is_tentative || var->is_tls) return false;
  if (la && (la->section || la->is_retain)) return false;
  return la && la->common ? la->common > 0 : opt_fcommon;
}

// An empty struct or union object, placed as gcc places it: an internal
// one as a local common symbol, which may share its address with another;
// an external one with a byte of its own, so that each has its own address;
// a thread-local one with no bytes at all. Its size is 0 throughout.
static void вывести_пустую(Symbol *var, int align) {
  if (var->is_static && !var->is_tls) {
    эм_текст("  .comm %s, 0, %d", var->name, align);
    return;
  }
  вывести_секцию(var, var->is_tls ? "tbss" : "bss");
  эм_текст("  .align %d", align);
  эм_текст("  .type %s, @object", var->name);
  эм_текст("  .size %s, 0", var->name);
  эм_метку(var->name);
  if (!var->is_tls) эм_текст("  .zero 1");
}

static void вывести_переменную(Symbol *var) {
  LinkAttr *la = атрибуты_связи_символа(var);
  // An alias, ifunc or weak reference names another symbol's storage.
  if (la && (la->alias_target || la->is_weakref || la->ifunc_resolver)) return;
  вывести_связывание(var);

  int align = выравнивание_глобальной(var);
  int size = размер_глобальной(var);

  if (общий_символ(var, la)) {
    эм_текст("  .comm %s, %d, %d", var->name, size, align);
    return;
  }

  if (var->init_data && !все_нули(var, size)) {
    вывести_секцию(var, var->is_tls ? "tdata" : "data");
    эм_текст("  .type %s, @object", var->name);
    эм_текст("  .size %s, %d", var->name, size);
    эм_текст("  .align %d", align);
    эм_метку(var->name);
    вывести_байты(var, size);
    return;
  }

  if (size == 0) {
    вывести_пустую(var, align);
    return;
  }

  // No initial value, or one that is all zero: the loader supplies zeros.
  вывести_секцию(var, var->is_tls ? "tbss" : "bss");
  эм_текст("  .align %d", align);
  эм_текст("  .type %s, @object", var->name);
  эм_текст("  .size %s, %d", var->name, size);
  эм_метку(var->name);
  эм_текст("  .zero %d", size);
}

void создать_секцию_данных(Symbol *prog) {
  for (Symbol *var = prog; var; var = var->next) {
    if (var->is_function || !var->is_definition) continue;
    вывести_переменную(var);
  }
}

// backend.h: the one door from the front end to a back end. The parser hands
// over a finished unit; the back end reads nothing else of the parser's state
// and writes the whole unit's assembly to `out`.
#pragma once
#include "vexa.h"

// What the front end made of one translation unit. Every pointer stays valid
// until the back end returns.
struct Единица {
  // Every file-scope symbol in definition order; functions carry their typed
  // bodies and locals.
  Symbol *globals;
  // File-scope asm statements, in source order.
  StringArray *top_level_asm;
  // #pragma weak NAME [= TARGET]: parallel lists (a null target for none).
  StringArray *weak_names;
  StringArray *weak_targets;
  // alias/ifunc/symver attributes still to be printed after the code.
  LinkAttr *link_attrs;
  HashMap *link_attrs_by_name;
  // Functions that return twice (setjmp and its relatives, and those the
  // returns_twice attribute names): name -> non-null.
  HashMap *returns_twice;
  // What -g describes beyond the symbols: named types and nested scopes.
  DebugName *debug_names;
  DebugScope *debug_scopes;
};

// The parser's finished unit (after parse() returned its globals).
Единица единица_трансляции(Symbol *prog);

// Writes the unit's assembly for x86-64 System V.
void сгенерировать_единицу(const Единица *unit, FILE *out);

// debug.cpp: unwind-table switches and the DWARF debugging information of
// -g, written as assembler directives after the code.
#include "codegen.h"

bool нужны_cfi(void) {
  return opt_async_unwind_tables || opt_unwind_tables;
}

void начать_отладку(SourceFile **files) {}
void отладка_начало_функции(Symbol *fn) {}
void отладка_конец_функции(Symbol *fn) {}
int отладка_начало_блока(Node *node) {
  return 0;
}
void отладка_конец_блока(int block) {}
void закончить_отладку(Symbol *prog) {}

// entry.h: the door from the code generator to the optimising path, which
// runs only under the developer options -fvexa-ir and -emit-ir.
#pragma once
#include "vexa.h"

// -fvexa-ir: functions the path can lower are compiled through it.
// -emit-ir: also print each function's IR (on standard output) after
// lowering, after SSA construction and after the passes; a function that
// falls back says which construct made it.
extern bool option_vexa_ir;
extern bool option_emit_ir;

// Writes the whole function (directives, prologue, body, epilogue) and
// returns true, or returns false having written nothing.
bool ir_сгенерировать_функцию(Symbol *fn);

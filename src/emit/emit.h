// emit.h: the emitter, where a back end's instructions and directives go.
// A back end hands over an opcode with its operands (registers of a width,
// immediates, memory operands, symbols, labels); this emitter prints them
// as GNU assembler text, AT&T syntax. Text no instruction form describes
// yet goes through эм_текст, the one raw-text entry.
//
// Operands are given in AT&T order, source first: эм(И_MOV, рег(AX, 8),
// рег(DI, 8)) prints "  mov %rax, %rdi". Nothing here allocates: operands
// are small values, and every line is formatted straight into the output
// block.
#pragma once
#include "vexa.h"

// Registers by their encoding number; XMM0 + n is %xmmN.
enum Рег : uint8_t {
  AX,
  CX,
  DX,
  BX,
  SP,
  BP,
  SI,
  DI,
  R8,
  R9,
  R10,
  R11,
  R12,
  R13,
  R14,
  R15,
  XMM0,
  RIP = XMM0 + 16,
  РЕГ_НЕТ,
};

enum ВидОперанда : uint8_t {
  ОПЕРАНД_РЕГ,
  ОПЕРАНД_ЧИСЛО,
  // disp(base,index,scale), the displacement written even when 0; and
  // (base,index,scale) without one.
  ОПЕРАНД_ПАМЯТЬ,
  ОПЕРАНД_ПАМЯТЬ_БЕЗ_СМЕЩЕНИЯ,
  // A jump or call target: a label (prefix and number) or a symbol name.
  ОПЕРАНД_МЕТКА,
  ОПЕРАНД_СИМВОЛ,
  // *%reg, an indirect jump or call target.
  ОПЕРАНД_КОСВЕННЫЙ,
};

// Sixteen bytes, so that an operand travels in two registers: the code
// generator's recursive functions build operands at hundreds of call sites,
// and operands passed in memory would each take room in their frames.
struct МашОперанд {
  ВидОперанда kind;
  Рег reg;        // the register, or a memory operand's base (РЕГ_НЕТ: none)
  Рег index;      // a memory operand's index (РЕГ_НЕТ: none)
  uint8_t size;   // a register's width in bytes (16 for %xmm), or the scale
  int32_t number; // a label's number
  union {
    int64_t value;    // an immediate or a displacement
    const char *text; // a label's prefix or a symbol's name
  };
};
static_assert(sizeof(МашОперанд) == 16);

constexpr МашОперанд рег(Рег r, int width) {
  return {ОПЕРАНД_РЕГ, r, РЕГ_НЕТ, (uint8_t)width, 0, {.value = 0}};
}
constexpr МашОперанд xmm(int n) {
  return рег((Рег)(XMM0 + n), 16);
}
// $value
constexpr МашОперанд число(int64_t value) {
  return {ОПЕРАНД_ЧИСЛО, РЕГ_НЕТ, РЕГ_НЕТ, 0, 0, {.value = value}};
}
// (base), and disp(base) with the displacement always written.
constexpr МашОперанд память(Рег base) {
  return {ОПЕРАНД_ПАМЯТЬ_БЕЗ_СМЕЩЕНИЯ, base, РЕГ_НЕТ, 0, 0, {.value = 0}};
}
constexpr МашОперанд память(Рег base, int64_t disp) {
  return {ОПЕРАНД_ПАМЯТЬ, base, РЕГ_НЕТ, 0, 0, {.value = disp}};
}
// (base,index,scale)
constexpr МашОперанд память(Рег base, Рег index, int scale) {
  return {ОПЕРАНД_ПАМЯТЬ_БЕЗ_СМЕЩЕНИЯ, base, index, (uint8_t)scale, 0, {.value = 0}};
}
// PREFIXnumber, as a jump target: метка(".L.end.", 3) is .L.end.3.
constexpr МашОперанд метка(const char *prefix, int number) {
  return {ОПЕРАНД_МЕТКА, РЕГ_НЕТ, РЕГ_НЕТ, 0, number, {.text = prefix}};
}
// A name as written, as a jump or call target.
constexpr МашОперанд символ(const char *name) {
  return {ОПЕРАНД_СИМВОЛ, РЕГ_НЕТ, РЕГ_НЕТ, 0, 0, {.text = name}};
}
constexpr МашОперанд косвенно(Рег r) {
  return {ОПЕРАНД_КОСВЕННЫЙ, r, РЕГ_НЕТ, 8, 0, {.value = 0}};
}

// The mnemonics, spelled as printed; И_ is followed by the mnemonic.
#define VEXA_OPCODES(X)                                                                            \
  X(MOV, mov)                                                                                      \
  X(MOVQ, movq)                                                                                    \
  X(MOVL, movl)                                                                                    \
  X(MOVD, movd)                                                                                    \
  X(MOVZB, movzb)                                                                                  \
  X(MOVZBL, movzbl)                                                                                \
  X(MOVZWL, movzwl)                                                                                \
  X(MOVZX, movzx)                                                                                  \
  X(MOVSBL, movsbl)                                                                                \
  X(MOVSWL, movswl)                                                                                \
  X(MOVSXD, movsxd)                                                                                \
  X(LEA, lea)                                                                                      \
  X(PUSH, push)                                                                                    \
  X(POP, pop)                                                                                      \
  X(XCHG, xchg)                                                                                    \
  X(CMOVS, cmovs)                                                                                  \
  X(ADD, add)                                                                                      \
  X(ADDQ, addq)                                                                                    \
  X(SUB, sub)                                                                                      \
  X(ADC, adc)                                                                                      \
  X(SBB, sbb)                                                                                      \
  X(IMUL, imul)                                                                                    \
  X(MUL, mul)                                                                                      \
  X(INC, inc)                                                                                      \
  X(DEC, dec)                                                                                      \
  X(NEG, neg)                                                                                      \
  X(NOT, not )                                                                                     \
  X(AND, and)                                                                                      \
  X(OR, or)                                                                                        \
  X(XOR, xor)                                                                                      \
  X(SHL, shl)                                                                                      \
  X(SHR, shr)                                                                                      \
  X(SAR, sar)                                                                                      \
  X(CQO, cqo)                                                                                      \
  X(CDQ, cdq)                                                                                      \
  X(DIV, div)                                                                                      \
  X(IDIV, idiv)                                                                                    \
  X(CMP, cmp)                                                                                      \
  X(TEST, test)                                                                                    \
  X(SETB, setb)                                                                                    \
  X(SETBE, setbe)                                                                                  \
  X(SETL, setl)                                                                                    \
  X(SETLE, setle)                                                                                  \
  X(SETE, sete)                                                                                    \
  X(SETNE, setne)                                                                                  \
  X(SETA, seta)                                                                                    \
  X(SETAE, setae)                                                                                  \
  X(SETP, setp)                                                                                    \
  X(SETNP, setnp)                                                                                  \
  X(JMP, jmp)                                                                                      \
  X(JE, je)                                                                                        \
  X(JNE, jne)                                                                                      \
  X(JB, jb)                                                                                        \
  X(JBE, jbe)                                                                                      \
  X(JAE, jae)                                                                                      \
  X(JL, jl)                                                                                        \
  X(CALL, call)                                                                                    \
  X(RET, ret)                                                                                      \
  X(UD2, ud2)                                                                                      \
  X(MFENCE, mfence)                                                                                \
  X(REX64, rex64)                                                                                  \
  X(MOVSD, movsd) X(MOVSS, movss) X(MOVDQU, movdqu) X(UCOMISD, ucomisd) X(UCOMISS, ucomiss)        \
      X(XORPD, xorpd) X(XORPS, xorps) X(FLDT, fldt) X(FLDZ, fldz) X(FSTPT, fstpt) X(FCHS, fchs)    \
          X(FADDP, faddp) X(FSUBRP, fsubrp) X(FMULP, fmulp) X(FDIVRP, fdivrp) X(FUCOMIP, fucomip)

enum Опкод : uint8_t {
#define VEXA_OPCODE_ENUM(name, text) И_##name,
  VEXA_OPCODES(VEXA_OPCODE_ENUM)
#undef VEXA_OPCODE_ENUM
};

// The emitter writes to `out` from here on.
void эм_начать(FILE *out);
// Sends what is still buffered to the stream.
void эм_закончить(void);
// A line that waits for the next line of output: `hook` is called once,
// just before that line is printed (a row of the line table that is
// written only when code follows it). Null cancels it.
void эм_перед_следующей(void (*hook)(void));

void эм(Опкод op);
void эм(Опкод op, МашОперанд a);
void эм(Опкод op, МашОперанд src, МашОперанд dst);
// "PREFIXnumber:" and "NAME:"
void эм_метку(const char *prefix, int number);
void эм_метку(const char *name);

// The raw-text entry: one line of assembler text from a printf template
// (a newline is added), for what has no instruction form here yet.
void эм_текст(const char *fmt, ...) VEXA_PRINTF(1, 2);

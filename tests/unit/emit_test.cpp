// Unit tests of the emitter: the text of each operand form, the line that
// waits for the next one, names longer than the output block, and raw lines
// that fall back to vfprintf staying in order with the buffered ones.
#include <gtest/gtest.h>

#include <string>

#include "emit/emit.h"

// Runs `body` with the emitter writing to memory; returns the text.
template <typename F> static std::string emitted(F body) {
  char *text = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&text, &size);
  эм_начать(out);
  body();
  эм_закончить();
  fclose(out);
  std::string s(text, size);
  free(text);
  return s;
}

TEST(Emit, OperandForms) {
  struct Case {
    Опкод op;
    МашОперанд src, dst;
    const char *text;
  };
  const Case cases[] = {
      {И_MOV, рег(AX, 8), рег(DI, 8), "  mov %rax, %rdi\n"},
      {И_MOV, рег(AX, 1), рег(R8, 1), "  mov %al, %r8b\n"},
      {И_MOV, рег(R11, 2), рег(R9, 4), "  mov %r11w, %r9d\n"},
      {И_MOV, рег(DI, 1), рег(SP, 8), "  mov %dil, %rsp\n"},
      {И_MOVSD, xmm(0), xmm(15), "  movsd %xmm0, %xmm15\n"},
      {И_MOV, число(-2147483648), рег(AX, 4), "  mov $-2147483648, %eax\n"},
      {И_MOV, число(INT64_MIN), рег(DX, 8), "  mov $-9223372036854775808, %rdx\n"},
      {И_MOV, память(BP, -24), рег(CX, 8), "  mov -24(%rbp), %rcx\n"},
      {И_MOV, память(AX, 0), рег(R10, 8), "  mov 0(%rax), %r10\n"},
      {И_MOV, память(AX), рег(AX, 8), "  mov (%rax), %rax\n"},
      {И_LEA, память(DI, CX, 8), рег(SI, 8), "  lea (%rdi,%rcx,8), %rsi\n"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.text, emitted([&] { эм(c.op, c.src, c.dst); }));
}

TEST(Emit, TargetsLabelsAndBareInstructions) {
  std::string s = emitted([] {
    эм(И_JMP, метка(".L.end.", 12));
    эм(И_JE, символ(".L..7"));
    эм(И_CALL, символ("printf"));
    эм(И_JMP, косвенно(CX));
    эм(И_CQO);
    эм_метку(".L.begin.", 3);
    эм_метку("main");
  });
  EXPECT_EQ("  jmp .L.end.12\n  je .L..7\n  call printf\n  jmp *%rcx\n  cqo\n"
            ".L.begin.3:\nmain:\n",
            s);
}

static int hook_calls;
static void hook(void) {
  hook_calls++;
  эм_текст("  .loc 1 %d", hook_calls);
}

// The waiting line comes once, before the next line of any kind.
TEST(Emit, WaitingLineComesBeforeTheNextOnly) {
  hook_calls = 0;
  std::string s = emitted([] {
    эм_перед_следующей(hook);
    эм(И_RET);
    эм(И_RET);
    эм_перед_следующей(hook);
    эм_метку("f");
    эм_перед_следующей(hook);
    эм_перед_следующей(nullptr);
    эм_текст("  nop");
  });
  EXPECT_EQ("  .loc 1 1\n  ret\n  ret\n  .loc 1 2\nf:\n  nop\n", s);
  EXPECT_EQ(2, hook_calls);
}

// A name longer than the output block, after buffered lines and before
// more of them, comes out whole and in order.
TEST(Emit, NameLongerThanTheBlock) {
  std::string name(200000, 'x');
  std::string s = emitted([&] {
    for (int i = 0; i < 3000; i++)
      эм(И_PUSH, рег(AX, 8));
    эм(И_CALL, символ(name.c_str()));
    эм_метку(name.c_str());
    эм(И_POP, рег(DI, 8));
  });
  std::string want;
  for (int i = 0; i < 3000; i++)
    want += "  push %rax\n";
  want += "  call " + name + "\n" + name + ":\n  pop %rdi\n";
  EXPECT_EQ(want, s);
}

// A template the hand formatter does not take goes through vfprintf after
// the block is sent, so the lines keep their order.
TEST(Emit, RawLinesKeepTheirOrder) {
  std::string s = emitted([] {
    эм(И_PUSH, рег(AX, 8));
    эм_текст("  mov $%u, %%eax  # float %Lf", 1065353216u, 1.0L);
    эм_текст("  .quad %ld", -3L);
  });
  EXPECT_EQ("  push %rax\n  mov $1065353216, %eax  # float 1.000000\n  .quad -3\n", s);
}

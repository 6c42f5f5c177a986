# hello.s: a hand-written program in GNU assembler (AT&T syntax) that the
# driver assembles and links like any other input: vexa hello.s -o hello
  .section .rodata
.L.greeting:
  .string "Hello, world!"

  .text
  .globl main
main:
  push %rbp
  mov %rsp, %rbp
  lea .L.greeting(%rip), %rdi
  call puts@PLT
  mov $0, %eax
  pop %rbp
  ret

  .section .note.GNU-stack,"",@progbits

// Variable attributes as the attribute table marks them. Implemented:
// aligned, section (with the linker's __start_/__stop_ bounds), mode, used,
// weak, alias and visibility keep their meaning; a static local with a
// section lands there too. No-ops (unused, deprecated, nonstring,
// uninitialized, tls_model, no_reorder) leave the program as it was.
#include "test.h"
#include <stdint.h>

__attribute__((aligned(64))) char aligned_buf[3];
int aligned_after __attribute__((__aligned__(32))) = 1;

// Objects gathered in one named section, found again through its bounds.
__attribute__((section("vexa_table"))) int entry_a = 10;
int entry_b __attribute__((section("vexa_table"))) = 20;
__attribute__((__section__("vexa_table"))) static int entry_c = 30;
extern int __start_vexa_table[], __stop_vexa_table[];

int mode_di __attribute__((mode(DI)));
unsigned mode_qi __attribute__((__mode__(__QI__))) = 255;
__attribute__((used)) static int kept_for_the_linker = 3;
__attribute__((weak)) int weak_value = 4;
int aliased_target = 5;
extern int aliased_name __attribute__((alias("aliased_target")));
__attribute__((visibility("hidden"))) int hidden_value = 6;
int protected_value __attribute__((visibility("protected"))) = 7;

__attribute__((unused)) static int never_read;
__attribute__((deprecated)) int old_value = 8;
__attribute__((nonstring)) char tag[4] = "abcd";
__attribute__((tls_model("initial-exec"))) _Thread_local int tls_value = 9;
__attribute__((no_reorder)) int ordered = 10;

static int *static_in_section(void) {
  static int counter __attribute__((section("vexa_local"))) = 11;
  return &counter;
}
extern int __start_vexa_local[], __stop_vexa_local[];

int main(void) {
  ASSERT(0, (uintptr_t)aligned_buf % 64);
  ASSERT(0, (uintptr_t)&aligned_after % 32);
  ASSERT(3, __stop_vexa_table - __start_vexa_table);
  int sum = 0;
  for (int *p = __start_vexa_table; p < __stop_vexa_table; p++)
    sum += *p;
  ASSERT(60, sum + entry_c - entry_c);
  ASSERT(8, sizeof mode_di);
  ASSERT(1, sizeof mode_qi);
  mode_qi++;
  ASSERT(0, mode_qi);
  ASSERT(4, weak_value);
  ASSERT(1, &aliased_name == &aliased_target);
  aliased_name = 50;
  ASSERT(50, aliased_target);
  ASSERT(13, hidden_value + protected_value);
  int local __attribute__((unused, uninitialized)) = 2;
  ASSERT(2, local);
  ASSERT(8, old_value);
  ASSERT('d', tag[3]);
  ASSERT(9, tls_value);
  ASSERT(10, ordered);
  ASSERT(1, static_in_section() == __start_vexa_local);
  ASSERT(1, __stop_vexa_local - __start_vexa_local);
  ASSERT(11, *static_in_section());
  return 0;
}

/* gcc's __builtin_cpu_supports for the features builtins_classify.c asks. */
int cpu_supports_peer(int which) {
  __builtin_cpu_init();
  switch (which) {
  case 0: return __builtin_cpu_supports("sse2") != 0;
  case 1: return __builtin_cpu_supports("avx2") != 0;
  case 2: return __builtin_cpu_supports("popcnt") != 0;
  default: return __builtin_cpu_supports("avx512vbmi2") != 0;
  }
}

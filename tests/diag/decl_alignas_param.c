/* C does not allow _Alignas on a function parameter. */
void f(_Alignas(8) int x);

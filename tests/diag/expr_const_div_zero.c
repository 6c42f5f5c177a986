/* A - 10 is 0, so the constant expression for B divides by zero. */
enum { A = 10, B = A / (A - 10) };

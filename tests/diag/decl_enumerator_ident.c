/* The second enumerator is a number where an identifier belongs. */
enum E { A, 1 };

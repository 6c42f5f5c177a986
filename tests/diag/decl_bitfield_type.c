/* Bit-fields need an integer type, and d is a double. */
struct S { double d : 3; };

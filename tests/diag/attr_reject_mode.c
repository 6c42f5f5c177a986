/* Mode HF asks for a 16-bit half-precision float. */
typedef float half __attribute__((mode(HF)));

typedef float v4sf __attribute__((vector_size(16)));

// An int does not fit a float lane without loss; 1.5 and 2 do.
v4sf f(v4sf a, int i) { return a * 1.5f + 2 - i; }

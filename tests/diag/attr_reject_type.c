typedef char bytes16 __attribute__((__vector_size__(16)));

#undef "x"

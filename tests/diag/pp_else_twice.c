#if 1
#else
#иначе
#endif

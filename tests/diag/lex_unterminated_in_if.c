#if 0
don't
#elif 'x
#endif

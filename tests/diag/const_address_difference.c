/* Two different objects: their distance is only known at link time. */
int a, b;
static long e = (char *)&a - (char *)&b;

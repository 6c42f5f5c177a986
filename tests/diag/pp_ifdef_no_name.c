/* The #ifdef gives no macro to test, yet an #endif follows to pair with it. */
int x;
#ifdef
#endif

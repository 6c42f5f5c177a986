/* *&p reads the variable p, so it is no address constant for q. */
static int x, *p = &x;
static int *q = *&p;

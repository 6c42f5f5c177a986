// An object may be declared again, and be tentatively defined again, but
// initialized only once.
int a = 1;
int a;
extern int a;
int b;
int b = 2;
int a = 3;

int x; /* starts here
int y;

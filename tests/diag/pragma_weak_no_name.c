#pragma weak
int x;

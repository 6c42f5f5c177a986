/* A file-scope array needs a constant size, and n is a variable. */
int n = 3;
int a[n];

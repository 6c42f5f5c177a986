/* A file-scope typedef cannot have a bound that is read from a variable. */
int n = 4;
typedef int row[n];

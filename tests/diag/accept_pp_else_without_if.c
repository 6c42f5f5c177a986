/* A directive spelled in Cyrillic follows the declaration, with no conditional open. */
int x;
#иначе

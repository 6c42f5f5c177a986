/* ELF visibility is default, hidden, internal or protected; "secret" is none of them. */
int x __attribute__((visibility("secret")));

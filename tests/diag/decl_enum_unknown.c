/* Defines a file-scope variable of an enum type that has no enumerator list. */
enum Nowhere e;

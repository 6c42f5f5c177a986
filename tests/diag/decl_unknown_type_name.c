// A name that is no type where a type belongs: the declared name follows.
typedef unsigned long size_type;
size_type ok;
static sizetype count;

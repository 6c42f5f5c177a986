/* Adjacent literals join into one, but u and U ask for different element types. */
char *s = u"a" U"b";

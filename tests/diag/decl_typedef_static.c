/* typedef and static both count as storage classes, and one is the limit. */
typedef static int T;

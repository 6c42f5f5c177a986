/* The underlying type of an enumeration must be an integer type, not double. */
enum E : double { A };

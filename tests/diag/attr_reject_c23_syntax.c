/* The attribute comes before struct, where it does not appertain to the type. */
[[gnu::packed]] struct s { char c; int i; };

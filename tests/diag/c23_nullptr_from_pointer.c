/* Initializes a nullptr_t from an int pointer variable, not a null pointer constant. */
int *p;
typeof(nullptr) n = p;

/* Pasting / to / gives no valid token and does not start a comment. */
#define C(a, b) a##b
int y C(/, /) 1;

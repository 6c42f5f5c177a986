/* 123abc is read as one preprocessing number, and abc is no integer suffix. */
int x = 123abc;

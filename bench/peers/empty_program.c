/* The floor of a program's start: an empty C program, built with the same compiler and
   the default flags, timed beside `vistrel --version`. */
int main(void) { return 0; }

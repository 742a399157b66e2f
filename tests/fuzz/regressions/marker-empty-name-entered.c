/*
 * Enters a file with an empty name: flag 1 of a line marker means the start of an included file.
 */
# 1 "" 1
int x;

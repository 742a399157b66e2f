/* A line marker whose file name spans lines and begins one with the words
   of an internal error: the messages that quote the name are no report.  */
# 1 "Internal compiler errort;
  t.c"
int x
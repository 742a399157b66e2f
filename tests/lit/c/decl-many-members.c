// A structure of 100000 members, given in 10000 declarations of ten each,
// takes time in proportion to its size, and its members keep their order.
// RUN: %compiler -quiet -fsyntax-only %s 2>&1 | count 0
#define M1 int :1, :1, :1, :1, :1, :1, :1, :1, :1, :1;
#define M10 M1 M1 M1 M1 M1 M1 M1 M1 M1 M1
#define M100 M10 M10 M10 M10 M10 M10 M10 M10 M10 M10
#define M1000 M100 M100 M100 M100 M100 M100 M100 M100 M100 M100
#define M10000 M1000 M1000 M1000 M1000 M1000 M1000 M1000 M1000 M1000 M1000
struct s { char first; M10000 char a, b, c; int last; };
typedef char chk1[sizeof(struct s) == 12508 ? 1 : -1];
typedef char chk2[(char *) &((struct s *) 0)->last - (char *) 0 == 12504 ? 1 : -1];
typedef char chk3[(char *) &((struct s *) 0)->c - (char *) 0 == 12503 ? 1 : -1];

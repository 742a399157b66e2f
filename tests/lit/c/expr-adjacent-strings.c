// 100000 adjacent strings become one in time proportional to their number.
// RUN: %compiler -quiet -fsyntax-only %s 2>&1 | count 0
#define S1 "a" "bc" "" "d" "e" "f" "g" "h" "i" "j"
#define S10 S1 S1 S1 S1 S1 S1 S1 S1 S1 S1
#define S100 S10 S10 S10 S10 S10 S10 S10 S10 S10 S10
#define S1000 S100 S100 S100 S100 S100 S100 S100 S100 S100 S100
#define S10000 S1000 S1000 S1000 S1000 S1000 S1000 S1000 S1000 S1000 S1000
typedef char chk1[sizeof(S10000) == 100001 ? 1 : -1];
typedef char chk2[sizeof(L"x" S1) == 12 * sizeof(L"") ? 1 : -1];

/* What the files of the program share.  */
struct money { long long cents; char currency[4]; };

extern int shared_counter;
extern const char *const names[];
extern int (*const chosen) (int);

int bump (int by);
struct money add_money (struct money a, struct money b);
const char *describe (void);
int apply (int (*f) (int), int x);

/* A 32-bit program that says who runs it: prints the machine name uname gives it and exits 0.
 * An x86_64 kernel that runs it natively answers "x86_64"; qemu-i386 answers "i686". So a
 * start that succeeds tells a native run from one through a binfmt_misc handler (qemu-user-binfmt
 * may have registered one machine-wide, without the mends 32-bit wine needs).
 * Static, without libc: the 32-bit libc's start files and headers are not installed here. */
struct new_utsname { char field[6][65]; };
enum { NR_exit = 1, NR_write = 4, NR_uname = 122, MACHINE = 4 };

static long call(long number, long a, long b, long c)
{
    long result;
    __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
    return result;
}

void _start(void)
{
    struct new_utsname name;
    long failed = call(NR_uname, (long)&name, 0, 0);
    if (!failed) {
        char *machine = name.field[MACHINE];
        int length = 0;
        while (length < 64 && machine[length]) length++;
        machine[length++] = '\n';
        call(NR_write, 1, (long)machine, length);
    }
    call(NR_exit, failed ? 1 : 0, 0, 0);
    for (;;) { }
}

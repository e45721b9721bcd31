/* peak_memory COMMAND [ARGUMENTS...]: runs the command (its output thrown away) and
 * prints the peak resident memory of that process itself, in KiB, as the kernel counts
 * it for the process image the command runs in (VmHWM, read when the process ends),
 * then the status it ended with.
 *
 * Why not the maximum resident set size that wait4 or getrusage report: the kernel
 * carries a process's peak across exec, so a child forked from a large parent (the
 * Python that runs the measurements) reports the parent's size whenever its own is
 * smaller. Stopping the child at its end with ptrace and reading its own high-water
 * mark leaves no parent's pages in the figure. The wait4 figure is printed beside it.
 *
 * Output, one line: "peak_kib=N maxrss_kib=M status=S". */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

static long high_water_kib(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status == NULL) return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, status) != NULL)
        if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
    fclose(status);
    return kib;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: peak_memory COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        perror("peak_memory: fork");
        return 2;
    }
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    struct rusage usage;
    int started = 0;
    for (;;) {
        if (wait4(child, &status, 0, &usage) < 0) {
            if (errno == EINTR) continue;
            perror("peak_memory: wait4");
            return 2;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        int forward = 0;
        if (!started && WSTOPSIG(status) == SIGTRAP) {
            /* Stopped at the exec: from here on, stop again at the process's end. */
            started = 1;
            ptrace(PTRACE_SETOPTIONS, child, NULL, (void*)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
        } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            peak = high_water_kib(child);
        } else {
            forward = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, child, NULL, (void*)(long)forward);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    printf("peak_kib=%ld maxrss_kib=%ld status=%d\n", peak, usage.ru_maxrss, code);
    return code == 0 && peak >= 0 ? 0 : 1;
}

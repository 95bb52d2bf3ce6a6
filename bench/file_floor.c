/* The floor under a batch of picture files: makes as many files of the same sizes as a
 * batch wrote, on every processor, and does nothing else. What the kernel takes to
 * create and fill them is what no picture maker can save; compare_peer.sh prints
 * quorvel-cli's batch time as a multiple of this one.
 *
 *   file_floor [--careful] SIZES FOLDER [THREADS]
 *     SIZES: one file size in bytes a line; FOLDER: empty, made; THREADS: how many
 *     threads create files (default: one a processor)
 *
 * Files are created plainly: open with O_CREAT | O_EXCL, one write of the whole, close;
 * in chunks of 16 taken in turn. With one thread it is the least processor time the
 * files cost: threads creating files in one folder side by side spend more of it waiting
 * for the folder's lock.
 *
 * --careful takes the steps that make a file appear whole or not at all, as quorvel-cli
 * does: an unnamed file in the folder (O_TMPFILE), one write, linked in under its name
 * (linkat of the descriptor itself, else through /proc/self/fd where the kernel refuses
 * that), close. No program that promises whole files can go below this floor. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { Chunk = 16 };

static long *Sizes;
static size_t Count;
static const char *Folder;
static char *Bytes; /* the largest file's worth, the same for every file */
static atomic_size_t Next;
static atomic_int Failed;
static int Careful;
static atomic_int NoEmptyPathLink; /* the kernel links a descriptor only through /proc */

static int MakeFile(const char *Path, long Size) {
    if (!Careful) {
        const int File = open(Path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (File < 0) return -1;
        if (write(File, Bytes, (size_t)Size) != Size) return -1;
        return close(File);
    }
    const int File = open(Folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (File < 0 || write(File, Bytes, (size_t)Size) != Size) return -1;
    if (atomic_load(&NoEmptyPathLink) || linkat(File, "", AT_FDCWD, Path, AT_EMPTY_PATH) != 0) {
        if (!atomic_load(&NoEmptyPathLink) && errno != ENOENT && errno != EPERM) return -1;
        atomic_store(&NoEmptyPathLink, 1);
        char Self[64];
        snprintf(Self, sizeof Self, "/proc/self/fd/%d", File);
        if (linkat(AT_FDCWD, Self, AT_FDCWD, Path, AT_SYMLINK_FOLLOW) != 0) return -1;
    }
    return close(File);
}

static void *Work(void *Unused) {
    (void)Unused;
    char Path[4096];
    for (size_t First; (First = atomic_fetch_add(&Next, Chunk)) < Count;) {
        for (size_t I = First; I < First + Chunk && I < Count; ++I) {
            snprintf(Path, sizeof Path, "%s/%05zu.dat", Folder, I + 1);
            if (MakeFile(Path, Sizes[I]) != 0) {
                fprintf(stderr, "file_floor: %s: %s\n", Path, strerror(errno));
                atomic_store(&Failed, 1);
                return NULL;
            }
        }
    }
    return NULL;
}

int main(int Argc, char **Argv) {
    if (Argc > 1 && strcmp(Argv[1], "--careful") == 0) {
        Careful = 1;
        --Argc;
        ++Argv;
    }
    if (Argc != 3 && Argc != 4) {
        fprintf(stderr, "usage: file_floor [--careful] SIZES FOLDER [THREADS]\n");
        return 2;
    }
    FILE *List = fopen(Argv[1], "r");
    if (!List) {
        fprintf(stderr, "file_floor: %s: %s\n", Argv[1], strerror(errno));
        return 1;
    }
    size_t Room = 1024;
    long Largest = 0, Size;
    Sizes = malloc(Room * sizeof *Sizes);
    while (fscanf(List, "%ld", &Size) == 1) {
        if (Count == Room) Sizes = realloc(Sizes, (Room *= 2) * sizeof *Sizes);
        Sizes[Count++] = Size;
        if (Size > Largest) Largest = Size;
    }
    fclose(List);
    Bytes = calloc((size_t)Largest + 1, 1);
    Folder = Argv[2];
    mkdir(Folder, 0777);

    cpu_set_t Set;
    int Threads = sched_getaffinity(0, sizeof Set, &Set) == 0 ? CPU_COUNT(&Set) : 1;
    if (Argc == 4) Threads = atoi(Argv[3]);
    if (Threads < 1) Threads = 1;
    pthread_t Workers[256];
    if (Threads > 256) Threads = 256;
    for (int T = 0; T < Threads; ++T) pthread_create(&Workers[T], NULL, Work, NULL);
    for (int T = 0; T < Threads; ++T) pthread_join(Workers[T], NULL);
    return atomic_load(&Failed) ? 1 : 0;
}

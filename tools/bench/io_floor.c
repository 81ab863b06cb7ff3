/* velmora-io-floor DIR BYTES OUTPUT [INPUT...]: the cost a report cannot go below. Reads the
   five data files of DIR (or the INPUT files of DIR instead) and writes BYTES bytes to OUTPUT
   (created anew) in 1 MiB blocks. Plain C, so that its own start-up costs as little as a
   process can (a C++ program loads the C++ runtime too). */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlock = 1 << 20 };
static char block[kBlock];

static int read_input(const char* dir, const char* name) {
    char path[4096];
    if (snprintf(path, sizeof path, "%s/%s", dir, name) >= (int)sizeof path) return 0;
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    while (read(fd, block, sizeof block) > 0) {
    }
    close(fd);
    return 1;
}

int main(int argc, char** argv) {
    static const char* const data_files[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"};
    if (argc < 4) return 1;
    long long left = atoll(argv[2]);
    memset(block, ' ', sizeof block);
    if (argc > 4) {
        for (int i = 4; i < argc; ++i)
            if (!read_input(argv[1], argv[i])) return 2;
    } else {
        for (size_t i = 0; i < sizeof data_files / sizeof data_files[0]; ++i)
            if (!read_input(argv[1], data_files[i])) return 2;
    }
    if (left <= 0) return 0;
    const int out = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 2;
    while (left > 0) {
        const size_t n = left < kBlock ? (size_t)left : (size_t)kBlock;
        if (write(out, block, n) != (ssize_t)n) return 2;
        left -= (long long)n;
    }
    return close(out) == 0 ? 0 : 2;
}

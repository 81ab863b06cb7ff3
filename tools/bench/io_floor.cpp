// velmora-io-floor DIR BYTES OUTPUT: the cost a report cannot go below. Reads the five data
// files of DIR and writes BYTES bytes to OUTPUT (created anew) in 1 MiB blocks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) return 1;
    const std::string dir = argv[1];
    long long left = std::atoll(argv[2]);
    std::vector<char> block(1 << 20, ' ');
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4", "ALPHFILE.DT4"}) {
        const int fd = ::open((dir + "/" + name).c_str(), O_RDONLY);
        if (fd < 0) return 2;
        while (::read(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    if (left <= 0) return 0;
    const int out = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 2;
    while (left > 0) {
        const auto n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(block.size())));
        if (::write(out, block.data(), n) != static_cast<ssize_t>(n)) return 2;
        left -= static_cast<long long>(n);
    }
    return ::close(out) == 0 ? 0 : 2;
}

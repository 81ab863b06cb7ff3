// velmora-make-demo DIR: writes a ready demo directory (options file and data files).
#include <cstdio>
#include <string>

#include "common/options/options.h"
#include "tools/make_demo/demo_family.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: velmora-make-demo DIR\n", stderr);
        return 1;
    }
    const std::string error = velmora::write_demo_directory(argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "velmora-make-demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

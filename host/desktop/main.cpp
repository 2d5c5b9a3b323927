// The desktop host program: stands where the phone's application would, for running the core
// on this machine.
#include <cstdio>

#include "engine/base/FileUtils.h"

int main() {
    std::printf("klondike core host\n");
    std::printf("writable folder: %s\n", engine::FileUtils::getInstance()->getWritablePath().c_str());
    return 0;
}

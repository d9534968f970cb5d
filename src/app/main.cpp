#include "platform/log/Log.h"

int main() {
    zup::Log::info("[Zup] start");
    return 0;
}

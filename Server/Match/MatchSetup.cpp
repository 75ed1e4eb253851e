/*
 * Draws a number from the system's random device, opened for each call.
 */
#include "Server/Match/MatchSetup.h"

#include <random>

namespace brns {

uint32_t random_seed() {
    return std::random_device{}();
}

}  // namespace brns

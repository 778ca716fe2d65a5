/*
 * Hands out one shared generator by reference, so each draw advances it.
 */
#include "foundation/utilities.h"

std::mt19937& Utilities::random() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}

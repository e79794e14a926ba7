// The fused baseline as a process: the tuning run's 1500 error evaluations, on
// pairs around the start pair (the cost of one evaluation does not depend on
// the pair), and their sum so that none is left out.
#include <iostream>

#include "Grundlinie.h"

int main() {
    double summe = 0.0;
    for (int k = 0; k < 1500; ++k)
        summe += grundlinieFehler(13.0 - 0.001 * (k % 7), 4.0 - 0.001 * (k % 5));
    std::cout << summe << '\n';
    return 0;
}

// verlauf: the free vibration of the absorber system after the main mass is
// released from 0.5, written as "t x1" lines to test1.txt.
#include <iostream>

#include "IntegratorRuKu.h"
#include "ModellTilger.h"
#include "simulieren.h"

int main() {
    ModellTilger modell;
    IntegratorRuKu integrator(&modell);
    const std::string meldung = simulieren(&integrator, "test1.txt");
    if (!meldung.empty()) {
        std::cerr << "verlauf: " << meldung << '\n';
        return 1;
    }
    return 0;
}

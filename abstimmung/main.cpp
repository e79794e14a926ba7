// abstimmung: tunes the absorber's coupling stiffness C2 and damping D2 by a
// pattern search from (13, 4) and reports the pair reached after 100 iterations.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "Fehler.h"
#include "Optimierer.h"

namespace {

// grund: the errno value of the failed write, 0 when none was given.
int meldeGescheiterteAusgabe(int grund) {
    std::cerr << "abstimmung: cannot write standard output: "
              << (grund != 0 ? std::strerror(grund) : "write error") << '\n';
    return 1;
}

} // namespace

int main() {
    const double start[2] = {13.0, 4.0};
    Fehler fehler;
    Optimierer optimierer(&fehler, 2, start);

    const double* r = optimierer.starten(100);
    if (optimierer.istAbgebrochen())
        return meldeGescheiterteAusgabe(optimierer.holeAbbruchgrund());

    // A failed line leaves the stream bad, so nothing after it is written.
    errno = 0;
    std::cout << "Beste Kombination C2, D2 nach 100 Optimierungsschritten:" << std::endl
              << "C2=" << r[0] << " D2=" << r[1] << std::endl;
    if (!std::cout)
        return meldeGescheiterteAusgabe(errno);
    return 0;
}

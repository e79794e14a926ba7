#include "simulieren.h"

#include <ostream>

#include "Dateisatz.h"
#include "Lauf.h"

namespace {

// Thrown out of the run when the file takes no more lines.
struct Schreibabbruch {};

} // namespace

std::string simulieren(Integrator* integrator, std::string dateiname) {
    return simulieren(integrator, Laufdaten(), dateiname);
}

std::string simulieren(Integrator* integrator, const Laufdaten& lauf,
                       const std::string& dateiname) {
    // The place is checked before the run; the lines go into the temporary
    // file as they come, and the file is replaced at the end.
    Dateisatz satz({dateiname}, Namensart::vomNutzer);
    if (!satz.holeMeldung().empty())
        return satz.holeMeldung();
    std::ostream& aus = satz.holeStrom(0);
    double ende[4];
    try {
        laufe(
            *integrator, lauf,
            [&](double t, const double* zustand) {
                aus << t << ' ' << zustand[0] << '\n';
                if (!aus)
                    throw Schreibabbruch{};
            },
            ende);
    } catch (const Schreibabbruch&) {
        // The reason is the stream's; the run need not go on.
    }
    return satz.schliesseAb();
}

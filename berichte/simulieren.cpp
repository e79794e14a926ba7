#include "simulieren.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "Dateisatz.h"
#include "Lauf.h"

namespace {

// Thrown out of the run when the file takes no more lines.
struct Schreibabbruch {};

// Thrown out of the run at its first state that is not finite, at time t.
struct Ueberlauf {
    double t;
};

bool istEndlich(const double* z) {
    return std::isfinite(z[0]) && std::isfinite(z[1]) && std::isfinite(z[2]) && std::isfinite(z[3]);
}

} // namespace

std::string simulieren(Integrator* integrator, std::string dateiname) {
    return simulieren(integrator, Laufdaten(), dateiname);
}

std::string simulieren(Integrator* integrator, const Laufdaten& lauf, const std::string& dateiname,
                       Zeitformat format) {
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
                if (!istEndlich(zustand))
                    throw Ueberlauf{t};
                schreibeZeile(aus, t, zustand[0], format);
                if (!aus)
                    throw Schreibabbruch{};
            },
            ende);
        if (!istEndlich(ende))
            throw Ueberlauf{static_cast<double>(lauf.schritte) * lauf.h};
    } catch (const Schreibabbruch&) {
        // The reason is the stream's; the run need not go on.
    } catch (const Ueberlauf& u) {
        // The temporary file goes with satz; an older file stays.
        std::ostringstream text;
        text << "the run overflows: the state is not finite from t = " << u.t << " on; "
             << dateiname << (satz.ersetzt(0) ? " is left as it was" : " is incomplete");
        return text.str();
    }
    return satz.schliesseAb();
}

#include "simulieren.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Standardlauf.h"

namespace {

// grundnummer: the errno value of the failed operation, 0 when none was given.
std::string schreibmeldung(const std::string& dateiname, int grundnummer) {
    const char* grund = grundnummer != 0 ? std::strerror(grundnummer) : "write error";
    return "cannot write " + dateiname + ": " + grund;
}

} // namespace

std::string simulieren(Integrator* integrator, std::string dateiname) {
    const double h = standardlauf::schrittweite;
    double t = 0.0;
    double zustand[4];
    for (int i = 0; i < 4; ++i)
        zustand[i] = standardlauf::anfang[i];

    errno = 0;
    std::ofstream datei(dateiname, std::ios::out | std::ios::trunc);
    if (!datei)
        return schreibmeldung(dateiname, errno);

    for (int schritt = 0; schritt < standardlauf::schritte; ++schritt) {
        errno = 0;
        datei << t << ' ' << zustand[0] << std::endl;
        if (!datei)
            return schreibmeldung(dateiname, errno);

        const double* r = integrator->zeitschritt(zustand, h);
        for (int i = 0; i < 4; ++i)
            zustand[i] = r[i];
        t = t + h;
    }

    errno = 0;
    datei.close();
    if (!datei)
        return schreibmeldung(dateiname, errno);
    return {};
}

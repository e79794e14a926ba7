#include "simulieren.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "Standardlauf.h"

namespace {

std::string schreibfehler(const std::string& dateiname, int fehlernummer) {
    const char* grund = fehlernummer != 0 ? std::strerror(fehlernummer) : "write error";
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
        return schreibfehler(dateiname, errno);

    for (int schritt = 0; schritt < standardlauf::schritte; ++schritt) {
        errno = 0;
        datei << t << ' ' << zustand[0] << std::endl;
        if (!datei)
            return schreibfehler(dateiname, errno);

        const double* r = integrator->zeitschritt(zustand, h);
        for (int i = 0; i < 4; ++i)
            zustand[i] = r[i];
        t = t + h;
    }

    errno = 0;
    datei.close();
    if (!datei)
        return schreibfehler(dateiname, errno);
    return {};
}

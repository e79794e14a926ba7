"""What the tests of the module share: the programs of the same build, run
as a user runs them, and their --tsv and --json output read back."""

import json
import math
import os
import subprocess

import pytest

BIN = os.environ.get("TILGER_BIN", "")
BEISPIELE = os.path.join(os.path.dirname(__file__), "..", "..", "beispiele")


def programm(name, *argumente, cwd=None):
    """Runs a program of the build; its exit status, stdout and stderr."""
    lauf = subprocess.run([os.path.join(BIN, name), *argumente], capture_output=True, text=True,
                          cwd=cwd, check=False)
    return lauf.returncode, lauf.stdout, lauf.stderr


def tsv(text):
    """vergleich --tsv: the rows as dicts of column -> number (text columns kept)."""
    zeilen = text.strip("\n").split("\n")
    kopf = zeilen[0].split("\t")
    ergebnis = []
    for zeile in zeilen[1:]:
        werte = {}
        for name, wert in zip(kopf, zeile.split("\t")):
            try:
                werte[name] = float(wert)
            except ValueError:
                werte[name] = wert
        ergebnis.append(werte)
    return ergebnis


def gleich(a, b, rel):
    """Numbers equal to rel, inf and nan equal to themselves; None (JSON's null) as inf or nan."""
    if a is None or b is None:
        other = b if a is None else a
        return other is None or not math.isfinite(other)
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    if math.isinf(a) or math.isinf(b):
        return a == b
    return abs(a - b) <= rel * max(abs(a), abs(b)) or a == b


@pytest.fixture
def json_von():
    def lauf(*argumente):
        status, aus, fehler = programm("auslegung", "--json", *argumente)
        assert status == 0, fehler
        return json.loads(aus)
    return lauf


# The JSON's keys that the module names by the model file's keys: the
# structure's and each design's absorber's.
MODELLNAMEN = {"structure": {"stiffness": "c1", "damping": "d1", "frequency_hz": "frequency"},
               "design": {"mass": "m2", "stiffness": "c2", "damping": "d2"}}
MODELLNAMEN.update(bare=MODELLNAMEN["design"], designs=MODELLNAMEN["design"],
                   least_mass_design=MODELLNAMEN["design"])


def vergleiche_json(ist, soll, wo, namen={}):
    """A report's to_dict() against auslegung --json's dict: every key of the
    JSON (by the module's name where it differs), numbers to the bit."""
    if isinstance(soll, dict):
        # Every "..._status" of the JSON, and none it lacks.
        assert {k for k in ist if k.endswith("_status")} == \
            {k for k in soll if k.endswith("_status")}, wo
        for schluessel, wert in soll.items():
            vergleiche_json(ist[namen.get(schluessel, schluessel)], wert, wo + "." + schluessel,
                            MODELLNAMEN.get(schluessel, {}))
    elif isinstance(soll, list):
        assert len(ist) == len(soll), wo
        for i, (a, b) in enumerate(zip(ist, soll)):
            vergleiche_json(a, b, f"{wo}[{i}]", namen)
    elif isinstance(soll, (bool, str)) or soll is None and not isinstance(ist, float):
        assert ist == soll, wo
    else:
        assert gleich(ist, soll, 0), (wo, ist, soll)

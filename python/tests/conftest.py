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

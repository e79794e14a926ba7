"""A footbridge's model from the module: its keys as a model file gives them
(the file itself is the oracle), psi as a list of pairs."""

import numpy as np
import pytest

import tilger

# A vertical mode of a half-sine span, 50 m x 3 m at 1500 kg/m: M* = m*L/2
# = 37500 kg, f1 = 1.9 Hz, zeta1 = 0.005, mu = 0.02, under TC3.
SENKRECHT = dict(mass=1500 * 50 / 2, frequency=1.9, damping_ratio=0.005, mass_ratio=0.02,
                 direction="vertical", deck_length=50, deck_width=3, mode_shape="half-sine",
                 traffic_class="TC3")
PSI = [(1.25, 0.0), (1.7, 1.0), (2.1, 1.0), (2.3, 0.0)]
# The same footbridge as a model file, psi of its own, a comfort class to
# meet and an uncertain frequency.
DATEI = """\
mass = 37500.0
frequency = 1.9
damping_ratio = 0.005
mass_ratio = 0.02
uncertainty = 0.05
direction = "vertical"
deck_length = 50.0
deck_width = 3.0
mode_shape = "half-sine"
traffic_class = "TC3"
comfort_class = "CL2"
psi = [[1.25, 0.0], [1.7, 1.0], [2.1, 1.0], [2.3, 0.0]]
"""


def test_a_footbridges_keys_are_the_files(tmp_path):
    datei = tmp_path / "steg.toml"
    datei.write_text(DATEI)
    aus_datei = tilger.Model.from_file(str(datei)).to_dict()
    for psi in (PSI, [list(p) for p in PSI], np.array(PSI), tuple(PSI)):
        m = tilger.Model(**SENKRECHT, uncertainty=0.05, comfort_class="CL2", psi=psi)
        assert m.to_dict() == aus_datei
    assert aus_datei["psi"] == PSI and aus_datei["traffic_class"] == "TC3"
    # A copy with a key changed keeps the others; None takes one out.
    kopie = tilger.Model.from_dict(aus_datei).replace(traffic_class="TC4", psi=None)
    assert kopie.to_dict() == {**{k: v for k, v in aus_datei.items() if k != "psi"},
                               "traffic_class": "TC4"}


# psi that is no list of (f, psi) pairs is named as the key with the value
# given; one whose pairs the reader refuses, in the reader's words, as the
# option's text FREQUENCY:PSI,... is refused.
@pytest.mark.parametrize("psi, meldung", [
    (1.7, "psi = 1.7: expected breakpoints [(f, psi), ...] (Hz, no unit)"),
    ([(1.7, 1, 0)], "psi = [(1.7, 1, 0)]: expected breakpoints [(f, psi), ...] (Hz, no unit), "
                    "not (1.7, 1, 0)"),
    (["1.7:1"], "psi = ['1.7:1']: expected breakpoints [(f, psi), ...] (Hz, no unit), not '1.7:1'"),
    ([(1.7, "1")], "psi = '1': expected a number"),
])
def test_psi_that_is_no_list_of_pairs_is_named(psi, meldung):
    with pytest.raises(ValueError) as fehler:
        tilger.Model(**SENKRECHT, psi=psi)
    assert str(fehler.value) == meldung


def test_psi_the_reader_refuses_is_refused_as_its_text_is():
    with pytest.raises(ValueError) as als_text:
        tilger.Model(**SENKRECHT, psi="2.1:1,1.7:1")
    with pytest.raises(ValueError) as als_liste:
        tilger.Model(**SENKRECHT, psi=[(2.1, 1), (1.7, 1)])
    assert str(als_liste.value) == str(als_text.value)
    assert str(als_liste.value).startswith("psi = 2.1:1,1.7:1: expected breakpoints")

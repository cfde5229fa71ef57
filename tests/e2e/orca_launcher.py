# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Runs the installed Orca privately, beside any other Orca of this user.

Usage: orca_launcher.py LAUNCHER --check
       orca_launcher.py LAUNCHER ORCA-ARGUMENTS...

LAUNCHER is Orca's own start-up script (/usr/bin/orca, Python). It is
loaded as a module, not run, and three of its functions are replaced before
its main() runs:
- the look-up of other Orcas (otherOrcas, other_orcas in later releases)
  finds none, so that this Orca neither refuses to start nor ends another;
- the clean-up that kills other Orcas (used by --replace and --setup) does
  nothing;
- the process is named "vantrel-orca", not "orca", so that a real Orca's
  look-up by name passes it by.
Nothing of Orca's text is rewritten. Where the launcher does not hold what
is replaced here, --check says what is missing, one line, and exits 3.
"""

import importlib.machinery
import importlib.util
import sys

PROCESS_NAME = "vantrel-orca"
# Each job and the names Orca's releases gave its function.
OTHER_ORCAS = ("otherOrcas", "other_orcas")
CLEANUP = ("cleanup",)
PROCESS_NAMING = ("setProcessName", "set_process_name")
MISSING = 3


def load(path):
    # The script has no .py suffix: it needs a loader of its own. Not named
    # "orca", which is the package the script imports.
    loader = importlib.machinery.SourceFileLoader("vantrel_orca_launcher", path)
    spec = importlib.util.spec_from_loader(loader.name, loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def functions(module, names):
    return [n for n in names if callable(getattr(module, n, None))]


def patch(module):
    """Replaces the functions; returns what is missing, or None."""
    if not callable(getattr(module, "main", None)):
        return "no main()"
    found = functions(module, OTHER_ORCAS)
    if not found:
        return "no look-up of other Orcas (%s)" % " or ".join(OTHER_ORCAS)
    for name in found:
        setattr(module, name, lambda: [])
    for name in functions(module, CLEANUP):
        setattr(module, name, lambda *args, **kwargs: None)
    for name in functions(module, PROCESS_NAMING):
        original = getattr(module, name)
        setattr(module, name, lambda _name, original=original: original(PROCESS_NAME))
    return None


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    path = argv[1]
    try:
        module = load(path)
    except Exception as error:  # whatever the script raises on import
        print("orca_launcher: %s cannot be loaded as a module: %s: %s"
              % (path, type(error).__name__, error), file=sys.stderr)
        return MISSING
    missing = patch(module)
    if missing:
        print("orca_launcher: %s is not the launcher this test knows: %s" % (path, missing),
              file=sys.stderr)
        return MISSING
    if argv[2:] == ["--check"]:
        return 0
    # Orca's parser reads sys.argv as if it had been started itself.
    sys.argv = [path] + argv[2:]
    return module.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""What the Debian package build needs, in the three places that must agree: what CMake looks for,
debian/control's Build-Depends (what dpkg-buildpackage checks), and scripts/install-deps' package
sets (what `make deb` and `make test` install on a fresh machine)."""

import os
import re
import subprocess
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("STONETRACE_SOURCE_DIR", Path(__file__).resolve().parents[2]))

# The Debian package that brings each thing the CMake files look for. A find_package() or
# find_program() that is not in this table fails the test until it is added here, and its package
# to Build-Depends.
CMAKE_PACKAGES = {
    ("find_package", "Qt6", "Widgets"): "qt6-base-dev",
    ("find_package", "Qt6", "PrintSupport"): "qt6-base-dev",
    ("find_package", "Qt6", "DBus"): "qt6-base-dev",
    ("find_package", "Qt6", "Network"): "qt6-base-dev",
    ("find_package", "Qt6", "Test"): "qt6-base-dev",
    ("find_package", "Qt6", "Svg"): "qt6-svg-dev",
    # The CMake package; its lupdate and lrelease come with qt6-l10n-tools, which it needs.
    ("find_package", "Qt6", "LinguistTools"): "qt6-tools-dev",
    ("find_package", "GTest", ""): "libgtest-dev",
    ("find_package", "GIF", ""): "libgif-dev",
    ("find_package", "ZLIB", ""): "zlib1g-dev",
    ("find_program", "rsvg-convert", ""): "librsvg2-bin",
}
# Looked for but left out of the package build: the benchmarks (debian/rules disables them) and
# the SGF oracle's Node and npm (debian/rules passes no npm, so nothing is downloaded).
NOT_IN_THE_PACKAGE_BUILD = {("find_package", "benchmark", ""), ("find_program", "node", ""),
                            ("find_program", "npm", "")}


def install_deps(mode):
    run = subprocess.run([str(SOURCE / "scripts" / "install-deps"), "--list", mode],
                         check=True, capture_output=True, text=True)
    return run.stdout.split()


def build_depends():
    """The package names of debian/control's Build-Depends, without versions or qualifiers."""
    text = (SOURCE / "debian" / "control").read_text()
    field = re.search(r"^Build-Depends:(.*?)^(?=\S)", text, re.M | re.S).group(1)
    field = re.sub(r"^#.*$", "", field, flags=re.M)
    names = set()
    for relation in field.split(","):
        for alternative in relation.split("|"):
            name = re.sub(r"[\s(\[<].*$", "", alternative.strip(), flags=re.S)
            if name:
                names.add(name.split(":")[0])
    return names


def looked_for():
    """Each (command, name, component) the CMake files look for."""
    found = set()
    files = [p for p in SOURCE.rglob("CMakeLists.txt") if "build" not in p.relative_to(SOURCE).parts]
    files += list((SOURCE / "cmake").glob("*.cmake"))
    for path in files:
        text = re.sub(r"#.*$", "", path.read_text(), flags=re.M)
        for args in re.findall(r"\bfind_package\s*\(([^)]*)\)", text):
            words = args.split()
            if "COMPONENTS" in words:
                for component in words[words.index("COMPONENTS") + 1:]:
                    found.add(("find_package", words[0], component))
            else:
                found.add(("find_package", words[0], ""))
        for args in re.findall(r"\bfind_program\s*\(([^)]*)\)", text):
            found.add(("find_program", args.split()[1], ""))
    return found


class BuildDepends(unittest.TestCase):
    def test_everything_cmake_looks_for_is_a_build_dependency(self):
        depends = build_depends()
        for thing in sorted(looked_for()):
            with self.subTest(thing=" ".join(filter(None, thing))):
                if thing in NOT_IN_THE_PACKAGE_BUILD:
                    continue
                self.assertIn(thing, CMAKE_PACKAGES, "a new dependency: name its Debian package")
                self.assertIn(CMAKE_PACKAGES[thing], depends)

    def test_make_deb_installs_what_dpkg_buildpackage_checks(self):
        deb = set(install_deps("deb"))
        # debhelper-compat is debhelper's; build-essential dpkg-buildpackage asks for itself.
        needed = {"debhelper" if d == "debhelper-compat" else d for d in build_depends()}
        needed |= {"build-essential", "dpkg-dev"}
        self.assertEqual(needed - deb, set())

    def test_each_set_holds_the_one_below_it_and_make_deb_no_test_tools(self):
        run, deb, test = (set(install_deps(m)) for m in ("run", "deb", "test"))
        self.assertEqual(run - deb, set())
        self.assertEqual(deb - test, set())
        for tool in ("clang", "cups", "nodejs", "xvfb", "imagemagick", "lintian", "debootstrap"):
            with self.subTest(tool=tool):
                self.assertIn(tool, test)
                self.assertNotIn(tool, deb)

    def test_installing_from_source_has_its_cache_tools_in_the_run_set(self):
        # README's "From source" runs update-mime-database and update-desktop-database.
        run = install_deps("run")
        for package in ("shared-mime-info", "desktop-file-utils"):
            with self.subTest(package=package):
                self.assertIn(package, run)


if __name__ == "__main__":
    unittest.main()

#!/bin/bash
# Builds the Debian package with CPack from the build's install rules, checks
# its fields, contents and lintian's verdict, installs it with apt, starts the
# installed program once on a folder and removes the package again.
#
#     test_package.sh BUILD_DIR SOURCE_DIR
#
# Installing needs root: run as another user it skips (status 77) with the
# reason. It changes the machine, so it holds a lock for its whole run, and it
# never replaces a torvane package that it did not install itself.
set -euo pipefail

build=$1
source=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root; run the tests as root on a machine of your own"
for tool in apt-get dpkg dpkg-deb cpack; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

exec 9>/var/lock/torvane-package-test.lock
flock -w 900 9 || fail "another package test held the lock for 15 minutes"

installed() { dpkg-query -W -f='${Status}' torvane 2>/dev/null | grep -q "install ok installed"; }
installed && skip "a torvane package is installed already and is left alone (remove it with: apt remove torvane)"

work=$(mktemp -d /tmp/torvane-package-XXXXXX)
ours=0
cleanup() {
    if [ "$ours" -eq 1 ] && installed; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 torvane >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/packages/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote ${#debs[@]} packages: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "torvane_1.0.9_$(dpkg --print-architecture).deb" ] || fail "package file $(basename "$deb")"
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

# Fields: the dependencies are those dpkg-shlibdeps finds for the program.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library"
done
[ "$(dpkg-deb -f "$deb" Package)" = torvane ] || fail "Package field"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.9 ] || fail "Version field"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "Section field"
# xdg-utils opens the help and the mails; Qt's translations give the standard
# buttons in the program's languages.
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, qt6-translations-l10n" ] || fail "Recommends field"

# Contents: the same files as an install, below /usr.
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | LC_ALL=C sort)
for file in usr/bin/torvane usr/libexec/torvane/torvane-window usr/share/applications/org.example.Torvane.desktop \
    usr/share/icons/hicolor/48x48/apps/org.example.Torvane.png \
    usr/share/icons/hicolor/scalable/apps/org.example.Torvane.svg \
    usr/share/metainfo/org.example.Torvane.metainfo.xml usr/share/man/man1/torvane.1.gz \
    usr/share/doc/torvane/copyright usr/share/doc/torvane/changelog.gz \
    usr/share/doc/torvane/html/index.html usr/share/torvane/bug.msg \
    usr/share/torvane/translations/torvane_de.qm usr/share/torvane/translations/torvane_fr.qm \
    usr/share/kio/servicemenus/torvane-rename.desktop; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
echo "contents: $(wc -l <<<"$contents") files, the installed tree below /usr"

if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
    sed 's/^/lintian: /' "$work/lintian.log"
    if grep -q "^E: " "$work/lintian.log"; then
        fail "lintian reports errors"
    fi
else
    echo "lintian is not installed: its check is left out"
fi

# Installed with apt, as a user would; without the recommended packages, so
# that the declared dependencies alone are shown to be enough and nothing is
# fetched from the network.
ours=1
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install"; }
installed || fail "apt-get install left the package uninstalled"
[ "$(command -v torvane)" = /usr/bin/torvane ] || fail "torvane is not on the PATH after installing"
[ "$(torvane --version)" = "Torvane 1.0 Build 9 (1.0.9)" ] || fail "torvane --version"
echo "installed with apt: $(dpkg-query -W -f='${Package} ${Version} ${Status}' torvane)"

# Started once: on a folder of its command line, its settings in the user's
# configuration folder.
home=$work/home
mkdir -p "$home"
env HOME="$home" XDG_CONFIG_HOME="$home/.config" LC_ALL=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 "$source/tests/install/installed_window.py" \
    --program /usr/bin/torvane --settings-file "$home/.config/torvane/Settings.ini" || fail "the packaged program"

# Removed cleanly: no file of the package is left.
DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 torvane >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get remove"; }
ours=0
installed && fail "the package is still installed"
left=()
while read -r file; do
    [ -e "/$file" ] && left+=("/$file")
done <<<"$contents"
[ "${#left[@]}" -eq 0 ] || fail "files left after removing: ${left[*]}"
[ -z "$(command -v torvane)" ] || fail "torvane is still on the PATH"
echo "PASS: built, installed with apt, started on a folder, removed without leftovers"

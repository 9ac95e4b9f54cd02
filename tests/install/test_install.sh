#!/bin/bash
# Installs the build into a temporary prefix and checks what a user gets: the
# tree, the desktop entry and the metainfo (validated), the icon sizes, the
# manual page, the command line, and the installed program started on a
# folder by an unprivileged user who cannot write to the install tree.
#
#     test_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$1
source=$2
id=org.example.Torvane

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d /tmp/torvane-install-XXXXXX)
cleanup() {
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

# The tree, file by file.
expected="bin/torvane
libexec/torvane/torvane-window
share/applications/$id.desktop
share/doc/torvane/changelog.gz
share/doc/torvane/copyright
share/doc/torvane/html/apply.html
share/doc/torvane/html/folders.html
share/doc/torvane/html/helpmenu.html
share/doc/torvane/html/index.html
share/doc/torvane/html/preferences.html
share/doc/torvane/html/preview.html
share/doc/torvane/html/reset.html
share/doc/torvane/html/rule-alphanumeric.html
share/doc/torvane/html/rule-date.html
share/doc/torvane/html/rule-general.html
share/doc/torvane/html/rule-insertdelete.html
share/doc/torvane/html/rule-list.html
share/doc/torvane/html/rule-prefixsuffix.html
share/doc/torvane/html/rule-replaceremove.html
share/doc/torvane/html/rule-template.html
share/doc/torvane/html/selection.html
share/doc/torvane/html/settings.html
share/doc/torvane/html/shortcuts.html
share/doc/torvane/html/style.css
share/doc/torvane/html/subfolders.html
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/22x22/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/kio/servicemenus/torvane-rename.desktop
share/man/man1/torvane.1.gz
share/metainfo/$id.metainfo.xml
share/torvane/bug.msg
share/torvane/file-managers/nautilus-rename-with-torvane
share/torvane/file-managers/thunar-rename-with-torvane.xml
share/torvane/translations/torvane_de.qm
share/torvane/translations/torvane_fr.qm"
actual=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
diff <(echo "$expected") <(echo "$actual") || fail "the installed tree differs (< expected, > installed)"
[ -x "$prefix/bin/torvane" ] || fail "bin/torvane is not executable"
[ -x "$prefix/libexec/torvane/torvane-window" ] || fail "libexec/torvane/torvane-window is not executable"
echo "tree: $(echo "$actual" | wc -l) files as expected"

# The desktop entry and the metainfo, by Debian's validators.
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs desktop-file-utils and appstream)"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate --no-net"
entry=$prefix/share/applications/$id.desktop
for line in "Exec=torvane %F" "Icon=$id" "Categories=Qt;Utility;FileTools;"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line '$line'"
done
! grep -q "^MimeType=" "$entry" || fail "the desktop entry claims MIME types: $(grep "^MimeType=" "$entry")"

# KDE's service menu is KDE's own kind of desktop file (Type=Service): the
# validator's only complaints may be the two keys that KDE gives that type.
menu=$prefix/share/kio/servicemenus/torvane-rename.desktop
[ -x "$menu" ] || fail "the service menu is not executable (KDE ignores it in a user's own folder)"
complaints=$(desktop-file-validate "$menu" 2>&1 | sed "s|^$menu: ||" |
    grep -vxF 'error: key "MimeType" is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"' |
    grep -vxF 'error: key "Actions" is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"' ||
    true)
[ -z "$complaints" ] || fail "desktop-file-validate on the service menu: $complaints"
for line in "Type=Service" "MimeType=application/octet-stream;inode/directory;" "Actions=renameWithTorvane;" \
    "[Desktop Action renameWithTorvane]" "Name=Rename with Torvane" "Icon=$id" "Exec=torvane %F"; do
    grep -qxF "$line" "$menu" || fail "the service menu lacks the line '$line'"
done

# The recipes for Thunar and Nautilus pass every selected item: Thunar's
# action with %F (a valid action file), the Nautilus script each path it is
# given, split at line breaks only and without globbing.
recipes=$prefix/share/torvane/file-managers
grep -qxF "	<command>torvane %F</command>" "$recipes/thunar-rename-with-torvane.xml" || fail "Thunar's action lacks %F"
grep -q "@[A-Z_]*@" "$recipes/thunar-rename-with-torvane.xml" && fail "Thunar's action names a build variable"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$recipes/thunar-rename-with-torvane.xml" ||
    fail "Thunar's action is no well-formed XML"
[ -x "$recipes/nautilus-rename-with-torvane" ] || fail "the Nautilus script is not executable"
mkdir -p "$work/nautilus/bin"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s|" "$a"; done\n' >"$work/nautilus/bin/torvane"
chmod +x "$work/nautilus/bin/torvane"
passed=$(cd "$work" && PATH="$work/nautilus/bin:$PATH" NAUTILUS_SCRIPT_SELECTED_FILE_PATHS="/a/one b.txt
/c/*.txt
" "$recipes/nautilus-rename-with-torvane" ignored)
[ "$passed" = "/a/one b.txt|/c/*.txt|" ] || fail "the Nautilus script passed '$passed'"

# The folder handler: with the prefix's share as the user's data folder (an
# install into ~/.local, service menu included) and a stand-in file manager
# installed for the system, the default for folders stays the file manager,
# as gio and xdg-mime ask it. The same tree with a folder claim added to the
# entry must be named, or the check could not see the entry at all.
mimes=$work/mimes
mkdir -p "$mimes/system/applications" "$mimes/config" "$mimes/config-dirs"
cat >"$mimes/system/applications/standin-files.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Stand-in Files
Exec=true %U
MimeType=inode/directory;
ENTRY
cp -r "$prefix/share" "$mimes/installed"
cp -r "$prefix/share" "$mimes/claiming"
echo "MimeType=inode/directory;" >>"$mimes/claiming/applications/$id.desktop"
for dir in "$mimes/system/applications" "$mimes/installed/applications" "$mimes/claiming/applications"; do
    update-desktop-database "$dir" || fail "update-desktop-database $dir"
done
folder_default() { # DATA_HOME TOOL...: what TOOL names as the default for folders
    local data_home=$1
    shift
    env PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$data_home" XDG_DATA_DIRS="$mimes/system" \
        XDG_CONFIG_HOME="$mimes/config" XDG_CONFIG_DIRS="$mimes/config-dirs" XDG_CURRENT_DESKTOP= "$@"
}
gio_says=$(folder_default "$mimes/installed" gio mime inode/directory) || fail "gio mime: $gio_says"
grep -qE "^Default application for .{1,3}inode/directory.{1,3}: standin-files\.desktop$" <<<"$gio_says" ||
    fail "gio names another default for folders: $gio_says"
! grep -qF "$id" <<<"$gio_says" || fail "gio counts the program among the folder handlers: $gio_says"
claimed=$(folder_default "$mimes/claiming" gio mime inode/directory) || fail "gio mime: $claimed"
grep -qE "^Default application for .{1,3}inode/directory.{1,3}: ${id//./\\.}\.desktop$" <<<"$claimed" ||
    fail "an entry claiming folders is not seen by the check: $claimed"
if command -v xdg-mime >/dev/null; then
    xdg_says=$(folder_default "$mimes/installed" xdg-mime query default inode/directory) || true
    [ "$xdg_says" != "$id.desktop" ] || fail "xdg-mime names the program the default for folders"
    echo "folders: gio and xdg-mime keep the stand-in file manager as the default"
else
    echo "folders: gio keeps the stand-in file manager as the default (xdg-mime is not installed)"
fi
grep -q "^Comment=." "$entry" || fail "the desktop entry has no Comment"
grep -q "<caption>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metainfo has no screenshot captions"
if grep -rl "@[A-Z_]*@" "$prefix/share/applications" "$prefix/share/metainfo"; then
    fail "a configured file kept a placeholder"
fi

grep -q "^Version: Torvane 1.0 Build 9"$'\r'"$" "$prefix/share/torvane/bug.msg" ||
    fail "the report form does not name the version in a CRLF line"

# Each PNG icon has the size of its folder.
/usr/bin/python3 - "$prefix/share/icons/hicolor" <<'PY' || fail "icon sizes"
import os, struct, sys
root = sys.argv[1]
for size in sorted(d for d in os.listdir(root) if d != "scalable"):
    with open(os.path.join(root, size, "apps", "org.example.Torvane.png"), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{size}: not a PNG"
    width, height = struct.unpack(">II", head[16:24])
    assert f"{width}x{height}" == size, f"{size}: the picture is {width}x{height}"
print("icons: every PNG has its folder's size")
PY

# The manual page names the version of the build.
man_head=$(gzip -dc "$prefix/share/man/man1/torvane.1.gz" | head -1)
[ "$man_head" = '.TH TORVANE 1 "2026-12-24" "Torvane 1.0.9" "User Commands"' ] || fail "manual page heading: $man_head"
if command -v groff >/dev/null; then
    warnings=$(gzip -dc "$prefix/share/man/man1/torvane.1.gz" | groff -man -ww -z -Tutf8 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
else
    echo "groff is not installed: the manual page is not typeset"
fi

# The command line, without any display.
installed=$prefix/bin/torvane
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config")
[ "$("${nodisplay[@]}" "$installed" --version)" = "Torvane 1.0 Build 9 (1.0.9)" ] || fail "--version"
[ "$("${nodisplay[@]}" "$installed" --help | head -1)" = "Usage: torvane [FOLDER | FILE...]" ] || fail "--help"
status=0
"${nodisplay[@]}" "$installed" "$work/nowhere" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a missing folder ended with status $status, not 2"
[ ! -s "$work/out" ] || fail "a missing folder printed on standard output: $(cat "$work/out")"
grep -qF "torvane: cannot open '$work/nowhere': there is no such file or folder" "$work/err" ||
    fail "a missing folder said: $(cat "$work/err")"
[ ! -e "$work/config" ] || fail "a refused command line created $work/config"
echo "command line: --version, --help and a missing folder (status 2) as expected"

# The user: an unprivileged one of its own when we are root (the system user
# torvane-test, made once and kept for later runs), else ourselves.
home=$work/home
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=torvane-test
    if ! id -u "$user" >/dev/null 2>&1; then
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null ||
            id -u "$user" >/dev/null 2>&1 ||
            { echo "SKIP: the unprivileged user $user cannot be created (useradd failed)"; exit 77; }
    fi
    chown -R root:root "$prefix"
    chown "$user" "$home"
    as_user=(runuser -u "$user" --)
else
    user=$(id -un)
fi
chmod -R a-w,a+rX "$prefix"
chmod 755 "$work"
"${as_user[@]}" touch "$prefix/bin/probe" 2>/dev/null && fail "the install tree is writable for $user"
echo "user: $user (uid $("${as_user[@]}" id -u)); the install tree is read-only for it"

snapshot() { (cd "$prefix" && find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort); }
before=$(snapshot)
user_env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" LC_ALL=C.UTF-8)

# A folder the user may not list is refused like a missing one.
"${as_user[@]}" mkdir "$home/locked"
"${as_user[@]}" chmod 000 "$home/locked"
status=0
"${as_user[@]}" "${user_env[@]}" env -u DISPLAY "$installed" "$home/locked" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "an unlistable folder ended with status $status, not 2"
grep -qF "torvane: cannot open the folder '$home/locked': permission denied" "$work/err" ||
    fail "an unlistable folder said: $(cat "$work/err")"

"${as_user[@]}" "${user_env[@]}" /usr/bin/python3 "$source/tests/install/installed_window.py" \
    --program "$installed" --settings-file "$home/.config/torvane/Settings.ini" || fail "the installed window"

written=$(cat "$home/.config/torvane/Settings.ini")
defaults="[Grid]
BackPicture=
Style=1
ForeColor=-2147483640
ForeColorSel=-2147483634
BackColor=-2147483643
BackColorSel=-2147483635
GridColor=-2147483633
[General]
StartupFolder=
ApplyInSubFolder=N"
[ "$written" = "$defaults" ] || fail "Settings.ini holds:
$written"
[ "$(stat -c %U "$home/.config/torvane/Settings.ini")" = "$user" ] || fail "Settings.ini is not the user's"
diff <(echo "$before") <(snapshot) || fail "the run changed the install tree"
echo "PASS: the installed program opened the folder of its command line as $user, handed its help page to" \
    "xdg-open, and OK in Preferences wrote" \
    "\$XDG_CONFIG_HOME/torvane/Settings.ini and nothing in the install tree"

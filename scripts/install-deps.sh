#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; does nothing when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6test6 libgl-dev
  # Qt's translation tools (lupdate, lrelease) and their CMake package LinguistTools; Qt's own
  # translations (qtbase_*.qm), which give the common buttons their captions.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # The API reference.
  doxygen
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth fonts-dejavu-core
  fonts-lohit-deva fonts-tlwg-loma-otf fonts-wqy-microhei fonts-symbola
  openbox x11-utils x11-xserver-utils libxcb1-dev libxcb-xtest0-dev
  # The screen-reader tests: a private session bus, the accessibility bus and registry, and the
  # reader's side in Debian's Python.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # qor-taskdialog's tests and start-up benchmark: zenity to compare with, xdotool to find its
  # windows and type into them.
  zenity xdotool
  # qor-taskdialog loads the fonts' configuration itself, ahead of Qt.
  libfontconfig-dev
  # The Wayland tests: the compositor and Qt's Wayland platform.
  weston qt6-wayland
  # The real task dialog: Windows cross compilers (the host program, the 32-bit layout proof)
  # and Wine's 64-bit loader that runs the host program.
  g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

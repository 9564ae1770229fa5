# Shared by scripts/run and scripts/test: install the Debian packages the build needs.
set -euo pipefail
KOSTRA_PACKAGES=(g++ cmake make libgtest-dev qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic)

kostra_install_packages() {
  local missing=()
  for p in "${KOSTRA_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
  fi
}

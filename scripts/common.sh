# Shared by scripts/run and scripts/test: install the Debian packages the build needs; the
# programs of the chain in their order.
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

# The programs of the calculation chain in the order a run starts them, one a line, from the
# chain's one list (the build reads the same file).
kostra_chain_programs() {
  local root="$1"
  sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root/common/chain_programs.txt" | grep .
}

# Sourced by ./run and ./test: installs the Debian packages the build needs when any is missing.
klondike_packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libtinyxml2-dev libpng-dev libwebp-dev libfreetype-dev zlib1g-dev
  libcurl4-openssl-dev libssl-dev libsndfile1-dev libvorbis-dev
  fonts-dejavu-core fonts-wqy-microhei
  openjdk-17-jdk-headless
  python3 python3-pil python3-fonttools python3-numpy
  fonts-noto-cjk fonts-noto-extra
  libsdl2-dev libpixman-1-dev xvfb xauth xdotool
)

klondike_install_packages() {
  local missing=()
  local p
  for p in "${klondike_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

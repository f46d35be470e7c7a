# Shared by ./run and ./test, which set $root. Progress goes to standard error.

install_missing_packages() {
    local package missing=() as_root=()
    for package in $(sed 's/#.*//' "$root/packages.txt"); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    ((EUID == 0)) || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
} >&2

# build PRESET [TARGET...]
build() (
    cd "$root"
    [[ build/$1/build.ninja -nt CMakePresets.json ]] || cmake --preset "$1"
    cmake --build --preset "$1" ${2:+--target "${@:2}"}
) >&2

# format_sources ARGUMENT...: runs the formatter over every C++ file.
format_sources() {
    find "$root"/{src,tests,bench,fuzz} \( -name '*.h' -o -name '*.cpp' \) -print0 |
        xargs -0 -n 32 -P "$(nproc)" clang-format-16 "$@"
}

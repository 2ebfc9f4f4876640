# native-build.sh: sourced by the cross-build and cross-test scripts.
#
#   native_build DIR TARGET...
#
# Builds TARGETs in the Linux build folder DIR, configuring it first where it
# has never been (as a Release build). One builder at a time: the test
# command runs the cross checks beside the Linux suite, and two builds in
# one folder at once would spoil each other's records.
native_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    (
        flock 9
        [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
        cmake --build "$dir" --parallel "${TAVIK_BUILD_JOBS:-2}" --target "$@"
    ) 9< "$dir"
}

# reproducible-packaging.sh: sourced by tools/package.sh and
# tools/package-windows.sh, after their fail().
#   reproducible_begin SOURCE_DIR  SOURCE_DATE_EPOCH (by default the time of
#                                  the last commit), UTC and the C locale for
#                                  everything that follows; a work folder in
#                                  $work, removed on exit; $dist_dir made
#   normalise FOLDER [EXECUTABLE...]
#                                  fixed permissions under FOLDER (the
#                                  executables 755, the rest 644) and every
#                                  entry's time SOURCE_DATE_EPOCH

reproducible_begin() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH="$(git -C "$1" log -1 --format=%ct 2>/dev/null)" \
            || fail "not a git checkout: set SOURCE_DATE_EPOCH to the release's time in seconds"
    fi
    export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8

    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$dist_dir"
}

normalise() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
    if [ "$#" -gt 1 ]; then chmod 755 "${@:2}"; fi
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

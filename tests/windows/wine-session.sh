# wine-session.sh: sourced by the checks that run the Windows build under
# Wine. Every check uses one private Wine prefix inside the Windows build
# folder, made on first use, so nothing of the user's own Wine is touched.
#
#   wine_begin WINDOWS_BUILD_DIR   the prefix, made if missing; fails with
#                                  Wine's own message when Wine cannot start
#   wine_run PROGRAM ARGS...       runs a Windows program and waits until
#                                  the prefix's Wine server has ended
#   wine_path FILE                 FILE as a Windows path (Z:\...)

wine_program="${TAVIK_WINE:-/usr/lib/wine/wine64}"
wine_server="${TAVIK_WINESERVER:-/usr/lib/wine/wineserver}"

wine_begin() {
    export WINEPREFIX="$(realpath -m "$1/wine-prefix")"
    export WINEARCH=win64 WINEDEBUG=-all
    # Neither the .NET nor the web-browser runtime: no Wine prompt to fetch them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -x "$wine_program" ]; then
        echo "wine-session: $wine_program is missing (tools/setup.sh installs wine64)" >&2
        return 1
    fi
    local answer
    if ! answer="$("$wine_program" cmd /c echo wine-started 2>&1)" || ! grep -q wine-started <<<"$answer"; then
        echo "$answer" >&2
        echo "wine-session: Wine cannot start in $WINEPREFIX" >&2
        return 1
    fi
    "$wine_server" -w
}

# A run that starts while an earlier one's Wine server is still alive shares
# it; a window program that does so after a display-less run finds no
# display in the framework's vertical-blank code and crashes. Each run
# therefore waits for the server to end.
wine_run() {
    local status=0
    "$wine_program" "$@" || status=$?
    "$wine_server" -w
    return "$status"
}

# Wine shows the build machine's root folder as drive Z:.
wine_path() {
    local file
    file="$(realpath -m "$1")"
    printf 'Z:%s\n' "${file//\//\\}"
}

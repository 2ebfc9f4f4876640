# cross_vst3_checks.sh: sourced by tests/windows/vst3_matches.sh and
# tests/arm64/vst3_matches.sh, after cross_build_cases.sh. The caller defines
#   native_vst3_host ARGS...  the project's console host on the build
#                             machine's VST3
#   other_vst3_host ARGS...   the same host cross-built, on the cross-built
#                             VST3, printing Unix line ends
# and native_name and other_name ("Linux", "x86-64", ...), and runs in a work
# folder.
#   cross_vst3_match          the same input must come out as the same
#                             samples, and a state saved by either side must
#                             restore in the other to the same values;
#                             returns non-zero after printing a FAIL line
#                             for each check that failed

_cross_failures=0
_cross_fail() { echo "FAIL: $*"; _cross_failures=$((_cross_failures + 1)); }

# A saved list must hold the settings asked for, so that a host that set
# nothing cannot pass as restoring defaults over defaults.
_cross_holds_settings() {
    local list="$1" setting; shift
    for setting in "$@"; do
        awk -v i="${setting%=*}" -v v="${setting#*=}" '$1 == i {d = $NF - v; found = (d < 1e-6 && d > -1e-6)} END {exit !found}' "$list" \
            || _cross_fail "$list does not hold $setting"
    done
}

# _cross_state_round SAVER LOADER SAVER_NAME LOADER_NAME SETTINGS...: each
# side prints every parameter as "INDEX NAME VALUE" after saving and after
# restoring; the restored list must be the saved one.
_cross_state_round() {
    local save="$1" load="$2" from="$3" to="$4"; shift 4
    "$save" save-state "$from.state" "$@" > "$from-saved.txt"
    _cross_holds_settings "$from-saved.txt" "$@"
    "$load" load-state "$from.state" > "$to-restored.txt"
    if diff "$from-saved.txt" "$to-restored.txt"; then
        echo "state saved by the $from VST3 restores in the $to VST3: $(awk '{printf "%s=%s ", $1, $NF}' "$from-saved.txt")"
    else
        _cross_fail "the $to VST3 does not restore the $from VST3's state"
    fi
}

cross_vst3_match() {
    local entry name rate channels settings words
    make_render_inputs
    for entry in "${vst3_renders[@]}"; do
        IFS='|' read -r name rate channels settings <<<"$entry"
        read -r -a words <<<"$settings"
        native_vst3_host render "in-$rate-$channels.wav" native.wav "${words[@]}" > /dev/null \
            || { _cross_fail "$name: the $native_name host did not render"; continue; }
        other_vst3_host render "in-$rate-$channels.wav" other.wav "${words[@]}" > /dev/null \
            || { _cross_fail "$name: the $other_name host did not render"; continue; }
        if cmp -s native.wav other.wav; then
            echo "render $name ($settings): the same samples ($(md5sum < native.wav | cut -c1-32))"
        else
            _cross_fail "render $name: the $other_name VST3 renders other samples than the $native_name VST3"
        fi
    done

    read -r -a words <<<"${vst3_saved_settings[0]}"
    _cross_state_round native_vst3_host other_vst3_host "$native_name" "$other_name" "${words[@]}"
    read -r -a words <<<"${vst3_saved_settings[1]}"
    _cross_state_round other_vst3_host native_vst3_host "$other_name" "$native_name" "${words[@]}"

    [ "$_cross_failures" -eq 0 ] && echo "vst3 matches: the same samples and the same state on $native_name and $other_name"
    [ "$_cross_failures" -eq 0 ]
}

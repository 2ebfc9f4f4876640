# cross_clap_checks.sh: sourced by tests/windows/clap_matches.sh and
# tests/arm64/clap_matches.sh, after cross_build_cases.sh. The caller defines
#   native_clap_host ARGS...  the project's CLAP test host on the build
#                             machine's CLAP
#   other_clap_host ARGS...   the same host cross-built, on the cross-built
#                             CLAP, printing Unix line ends
# both with the CLAP file already given (the host's other arguments follow
# it), and native_name and other_name, and runs in a work folder.
#   cross_clap_match          the cross-built CLAP passes the test host's
#                             checks, and renders the same samples as the
#                             native one; returns non-zero after printing a
#                             FAIL line for each check that failed

# name | rate | channels | plug-in | blocks | buffers | INDEX=VALUE settings
clap_renders=(
    "hard, stereo 48k|48000|2|com.orvalmere.tavik|512|separate|0=0.7 1=1 2=0.25"
    "soft, mono 96k, -6 dB, odd blocks|96000|1|com.orvalmere.tavik.mono|7,64,333|in-place|0=0.2 1=0 2=0.9 3=0.5"
    "bypassed, stereo 44.1k, single frames|44100|2|com.orvalmere.tavik|1|in-place|0=0.9 4=1"
)

cross_clap_match() {
    local failures=0 entry name rate channels id blocks buffers settings words
    if other_clap_host check > other-checks.txt; then
        echo "the $other_name CLAP passes the test host's checks ($(grep -c '^ok:' other-checks.txt) groups)"
    else
        cat other-checks.txt
        echo "FAIL: the $other_name CLAP fails the test host's checks"
        failures=$((failures + 1))
    fi

    make_render_inputs
    for entry in "${clap_renders[@]}"; do
        IFS='|' read -r name rate channels id blocks buffers settings <<<"$entry"
        read -r -a words <<<"$settings"
        sox -V1 "in-$rate-$channels.wav" -t f32 "in-$rate-$channels.f32"
        native_clap_host render "$id" "$rate" "$blocks" "$buffers" "in-$rate-$channels.f32" native.f32 "${words[@]}" \
            || { echo "FAIL: $name: the $native_name host did not render"; failures=$((failures + 1)); continue; }
        other_clap_host render "$id" "$rate" "$blocks" "$buffers" "in-$rate-$channels.f32" other.f32 "${words[@]}" \
            || { echo "FAIL: $name: the $other_name host did not render"; failures=$((failures + 1)); continue; }
        if [ -s native.f32 ] && cmp -s native.f32 other.f32; then
            echo "CLAP render $name ($settings): the same samples ($(md5sum < native.f32 | cut -c1-32))"
        else
            echo "FAIL: CLAP render $name: the $other_name CLAP renders other samples than the $native_name CLAP"
            failures=$((failures + 1))
        fi
    done
    [ "$failures" -eq 0 ]
}

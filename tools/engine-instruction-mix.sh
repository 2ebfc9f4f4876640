#!/usr/bin/env bash
# engine-instruction-mix.sh NATIVE_BUILD_DIR ARM64_BUILD_DIR [OUT_DIR]
#
# The engine's work per frame in instructions, its SSE path (x86-64) against
# its NEON path (aarch64), counted the same way on both: each build's
# tavik-render runs under qemu's user-mode emulator for its own machine
# (qemu-x86_64-static, qemu-aarch64-static) with every translated block's
# instructions and every execution of a block logged; the instructions
# executed in the engine's own functions (those that the engine library,
# libtavik_dsp.a, defines, with all that is inlined into them) are summed
# and sorted into kinds. Two renders of different lengths, stereo at 48 kHz
# with every stage of the effect working, are subtracted, so that what the
# engine does once (preparing, the first block) drops out: what remains is
# the cost of a frame. Prints the table and each path's hottest blocks,
# which hold the per-frame inner loop; OUT_DIR (default: a temporary folder)
# keeps the full listings.
#
# Counts of instructions, not time: qemu says nothing of how fast either
# machine runs them.
set -euo pipefail
export LC_ALL=C
native_dir="$(cd "$1" && pwd)"
arm64_dir="$(cd "$2" && pwd)"
out="${3:-$(mktemp -d)}"
mkdir -p "$out"
short_frames=2400 long_frames=7200
options=(--bite hard --tavik 70 --range 300 --output-gain -6)

for tool in qemu-x86_64-static qemu-aarch64-static sox nm aarch64-linux-gnu-nm readelf; do
    command -v "$tool" > /dev/null || { echo "engine-instruction-mix: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done

for frames in "$short_frames" "$long_frames"; do
    sox -R -n -r 48000 -c 2 -b 24 "$out/in-$frames.wav" synth "${frames}s" sine 55 sine mix 40-400 gain -n -1
done

# The engine's functions in a binary, "START END" in hexadecimal, 16 digits,
# at the address BASE where qemu loads it (so that strings compare as numbers).
engine_ranges() {
    local binary="$1" base="$2" library="$3" nm="$4" address size
    "$nm" --defined-only "$library" 2>/dev/null | awk '$2 ~ /^[TtWw]$/ {print $3}' | sort -u > "$out/engine-symbols"
    "$nm" --defined-only -S "$binary" | awk '$3 ~ /^[TtWw]$/ {print $1, $2, $4}' | sort -k3 |
        join -1 3 -2 1 -o 1.1,1.2 - "$out/engine-symbols" |
        while read -r address size; do
            printf '%016x %016x\n' $(( base + 0x$address )) $(( base + 0x$address + 0x$size ))
        done
}

# Runs one render under qemu with the blocks logged and prints the engine's
# instructions by kind: "TOTAL vector-arith vector-copy vector-other scalar-fp memory branch other".
# Keeps the hottest blocks in $out/ARCH-FRAMES.hot.
count() {
    local arch="$1" build="$2" frames="$3" log="$out/$1-$3.log"
    local render="$build/tools/render/tavik-render"
    "qemu-$arch-static" -d in_asm,exec,nochain,page -D "$log" "$render" "$out/in-$frames.wav" "$out/out-$arch-$frames.wav" \
        "${options[@]}" > /dev/null
    local start_code text_vaddr base
    start_code="$(awk '/^start_code/ {print $2; exit}' "$log")"
    text_vaddr="$(readelf -lW "$render" | awk '$1 == "LOAD" && / E / {print $3; exit}')"
    base=$(( start_code - text_vaddr ))
    local nm=nm
    [ "$arch" = aarch64 ] && nm=aarch64-linux-gnu-nm
    engine_ranges "$render" "$base" "$build/engine/libtavik_dsp.a" "$nm" > "$out/$arch-ranges"
    [ -s "$out/$arch-ranges" ] || { echo "engine-instruction-mix: no engine functions found in $render" >&2; exit 1; }
    awk -v arch="$arch" -v hot="$out/$arch-$frames.hot" '
        function pad(a) { sub(/^0x/, "", a); while (length(a) < 16) a = "0" a; return tolower(a) }
        function kind(text,    m) {
            m = text; sub(/ .*/, "", m)
            if (arch == "aarch64") {
                if (m ~ /^(b|bl|br|blr|ret|cbz|cbnz|tbz|tbnz)$/ || m ~ /^b\./) return "branch"
                if (m ~ /^(ld|st)/) return "memory"
                if (text ~ /v[0-9]+\.(4s|2d|16b|8h|2s|4h|8b)/) {
                    if (m ~ /^f(add|sub|mul|div|max|min|maxnm|minnm|abs|neg|sqrt)$/) return "vector-arith"
                    if (m == "mov" && text ~ /^mov v[0-9]+\.16b, v[0-9]+\.16b$/) return "vector-copy"
                    return "vector-other"
                }
                if (m ~ /^(f|scvtf|ucvtf)/) return "scalar-fp"
                return "other"
            }
            if (m ~ /^(j|call|ret)/) return "branch"
            if (m ~ /^(add|sub|mul|div|max|min|sqrt)ps$/) return "vector-arith"
            if (m ~ /^mov(aps|ups|ss|d|q|dqa|dqu)$/ && text ~ /\(/) return "memory"
            if (m ~ /^mov(aps|ups|dqa|dqu)$/) return "vector-copy"
            if (m ~ /^mov(l|q|b|w|zb|zw|sb|sw|slq|zbl|zwl)?[lqwb]?$/ && text ~ /\(/) return "memory"
            if (m ~ /^(push|pop)/) return "memory"
            if (m ~ /ps$/ || m ~ /^p[a-z]/ || m ~ /^(cvtdq2ps|cvttps2dq|cvtps2dq|unpck|movaps|movhlps|movlhps|shufps)/) return "vector-other"
            if (m ~ /(ss|sd)$/ || m ~ /^(u?comis|cvt)/) return "scalar-fp"
            return "other"
        }
        FILENAME == ARGV[1] { start[NR] = $1; end[NR] = $2; ranges = NR; next }
        /^IN:/ { block = ""; next }
        /^0x[0-9a-f]+:/ {
            address = $1; sub(/:$/, "", address); address = pad(address)
            if (block == "") { block = address; size[block] = 0; listing[block] = "" }
            text = ""
            for (i = 2; i <= NF; ++i) {
                if (text == "" && ($i ~ /^[0-9a-f][0-9a-f]$/ || (arch == "aarch64" && length($i) == 8 && $i ~ /^[0-9a-f]+$/))) continue
                text = text (text == "" ? "" : " ") $i
            }
            if (text == "") next   # the further bytes of a long instruction, on a line of their own
            size[block]++; kinds[block, size[block]] = kind(text)
            listing[block] = listing[block] "    " address "  " text "\n"
            next
        }
        /^Trace / { split($0, f, /[\[\/]/); runs[pad(f[3])]++; next }
        END {
            for (b in runs) {
                inside = 0
                for (r = 1; r <= ranges && ! inside; ++r) if (b >= start[r] && b < end[r]) inside = 1
                if (! inside || ! (b in size)) continue
                total += runs[b] * size[b]
                for (i = 1; i <= size[b]; ++i) mix[kinds[b, i]] += runs[b]
                printf "%d %d %s\n", runs[b] * size[b], runs[b], b > (hot ".unsorted")
                code[b] = listing[b]
            }
            close(hot ".unsorted")
            while ((("sort -rn " hot ".unsorted | head -n 6") | getline line) > 0) {
                split(line, h, " ")
                printf "block %s: %d runs, %d instructions each\n%s\n", h[3], h[2], h[1] / h[2], code[h[3]] > hot
            }
            printf "%d %d %d %d %d %d %d %d\n", total, mix["vector-arith"], mix["vector-copy"], mix["vector-other"], mix["scalar-fp"],
                   mix["memory"], mix["branch"], mix["other"]
        }' "$out/$arch-ranges" "$log"
    rm -f "$log" "$out/$arch-$frames.hot.unsorted"
}

frames=$(( long_frames - short_frames ))
printf '%-9s %8s %13s %12s %13s %10s %8s %8s %8s\n' "per frame" total "vector arith" "vector copy" "vector other" "scalar FP" memory branch other
for arch in x86_64 aarch64; do
    build="$native_dir"; [ "$arch" = aarch64 ] && build="$arm64_dir"
    read -r -a short < <(count "$arch" "$build" "$short_frames")
    read -r -a long < <(count "$arch" "$build" "$long_frames")
    per_frame=()
    for i in 0 1 2 3 4 5 6 7; do
        per_frame+=("$(awk -v a="${short[i]}" -v b="${long[i]}" -v n="$frames" 'BEGIN {printf "%.1f", (b - a) / n}')")
    done
    printf '%-9s %8s %13s %12s %13s %10s %8s %8s %8s\n' "$arch" "${per_frame[@]}"
done
cmp -s "$out/out-x86_64-$long_frames.wav" "$out/out-aarch64-$long_frames.wav" \
    && echo "(both renders byte-identical)" || echo "WARNING: the two renders differ"
for arch in x86_64 aarch64; do
    echo
    echo "== $arch: the hottest blocks of the engine (the longer render)"
    cat "$out/$arch-$long_frames.hot"
done

# Sourced by host tests that compare float WAV files bit for bit.
#
# float_samples WAV: writes the sample data of a 32-bit float WAV file to
# stdout, byte for byte as the file stores it. sox cannot be used for this:
# it keeps float samples to 25 bits, in steps of 2^-24 of full scale, so a
# float file it converts or merges is no longer the one it read, and two
# files that differ below that step compare equal through it.
float_samples() {
    local file=$1 offset=12 id size
    if [ "$(soxi -V1 -e "$file")" != "Floating Point PCM" ] || [ "$(soxi -V1 -b "$file")" != 32 ]; then
        echo "float_samples: $file is not 32-bit float" >&2
        return 1
    fi
    # The RIFF chunks after the 12-byte file header: a 4-byte ID, a 4-byte
    # little-endian size, the data and a pad byte when the size is odd.
    while size=$(od -An -t u4 -j $((offset + 4)) -N 4 "$file" | tr -d ' ') && [ -n "$size" ]; do
        id=$(head -c $((offset + 4)) "$file" | tail -c 4)
        if [ "$id" = data ]; then
            tail -c +$((offset + 9)) "$file" | head -c "$size"
            return 0
        fi
        offset=$((offset + 8 + size + size % 2))
    done
    echo "float_samples: $file has no data chunk" >&2
    return 1
}

# same_samples A B: whether two 32-bit float WAV files hold the same samples,
# bit for bit; when not, prints the first sample that differs.
same_samples() {
    local difference
    difference=$(cmp <(float_samples "$1") <(float_samples "$2") 2>&1) && return 0
    if [[ $difference =~ byte\ ([0-9]+) ]]; then
        echo "the samples differ from sample $(( (BASH_REMATCH[1] - 1) / 4 )) on (counted from 0, all channels interleaved)"
    else
        echo "$difference"
    fi
    return 1
}

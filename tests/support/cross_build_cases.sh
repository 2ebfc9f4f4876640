# cross_build_cases.sh: sourced by the checks that compare a cross build with
# the native build (tests/windows under Wine, tests/arm64 under qemu), so
# that every platform is held to the same table.
#
#   make_render_inputs     writes in-RATE-CHANNELS.wav into the current folder
#   render_cases           tavik-render: name | input (or "demo") | output | options
#   vst3_renders           the VST3 hosts: name | rate | channels | INDEX=VALUE settings
#   vst3_saved_settings    the settings of the state each side saves, one list each

# Inputs: a low sine chord with a sweep and a little noise, loud enough to
# drive the shaper hard; the same files go to both programs.
make_render_inputs() {
    local input rate channels
    for input in 44100:1 44100:2 48000:1 48000:2 96000:1 96000:2; do
        rate=${input%:*} channels=${input#*:}
        sox -R -n -r "$rate" -c "$channels" -b 24 "in-$rate-$channels.wav" \
            synth 1.5 sine 55 sine mix 40-400 whitenoise mix gain -n -1
    done
}

# Every Bite mode, several Tavik and Range settings, bypass, 44.1, 48 and
# 96 kHz, mono and stereo, 16-, 24- and 32-bit WAV and FLAC.
render_cases=(
    "demo|demo|demo.wav|"
    "demo 16-bit|demo|demo-16.wav|--bits 16"
    "soft 44.1k mono 16|in-44100-1.wav|soft-44-mono.wav|--bite soft --tavik 10 --range 150 --bits 16"
    "soft 96k stereo 32|in-96000-2.wav|soft-96-stereo.wav|--bite soft --tavik 0 --range 100 --bits 32"
    "medium 48k mono 24|in-48000-1.wav|medium-48-mono.wav|--bite medium --tavik 50 --range 460"
    "medium 44.1k stereo FLAC|in-44100-2.wav|medium-44-stereo.flac|--bite medium --tavik 40 --range 700 --bits 16"
    "hard 96k mono 24|in-96000-1.wav|hard-96-mono.wav|--bite hard --tavik 100 --range 1000 --bits 24"
    "hard 48k stereo 32|in-48000-2.wav|hard-48-stereo.wav|--bite hard --tavik 70 --crossover 250 --output-gain -6 --bits 32"
    "bypass 48k stereo 24|in-48000-2.wav|bypass-48-stereo.wav|--bypass --tavik 80 --bite hard"
    "bypass 44.1k mono 32|in-44100-1.wav|bypass-44-mono.wav|--bypass --bits 32"
)

vst3_renders=(
    "hard, stereo 48k|48000|2|0=0.7 1=1 2=0.25"
    "soft, mono 96k, -6 dB|96000|1|0=0.2 1=0 2=0.9 3=0.5"
    "bypassed, stereo 44.1k|44100|2|0=0.9 4=1"
)

# The first list is saved by the native build, the second by the cross build.
vst3_saved_settings=(
    "0=0.123 1=0.5 2=0.777 3=0.6 4=1"
    "0=0.9 1=0 2=0.05 3=0.25 4=0"
)

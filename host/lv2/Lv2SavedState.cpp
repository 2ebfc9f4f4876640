/*
 * Turns the parameter values to and from the framework's base-64 text of their float bytes. The
 * reader checks the text's shape before decoding it, and checks each value after reading it.
 */
#include "Lv2SavedState.h"

#include <cmath>

namespace tavik::lv2
{

namespace
{
    // The framework's text for a block of n bytes is n, ".", and one
    // character of its 64 for every six bits, rounded up.
    bool isStateStringOfFiveValues (const juce::String& text)
    {
        // For five floats, bytes is 20: the prefix is "20." and the digits number (160 + 5) / 6 =
        // 27.
        constexpr size_t bytes = sizeof (ParameterValues);
        const juce::String prefix = juce::String ((int) bytes) + ".";
        const auto digits = text.fromFirstOccurrenceOf (prefix, false, false);
        return text.startsWith (prefix)
            && digits.length() == (int) ((bytes * 8 + 5) / 6)
            && digits.containsOnly (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
    }
}

std::optional<ParameterValues> valuesFromStateString (const char* text, size_t size)
{
    if (text == nullptr)
        return {};

    // Trailing nulls are dropped so that both forms of the host's copy match.
    while (size > 0 && text[size - 1] == '\0')
        --size;

    const auto string = juce::String::fromUTF8 (text, (int) size);
    juce::MemoryBlock block;
    if (! isStateStringOfFiveValues (string) || ! block.fromBase64Encoding (string))
        return {};

    ParameterValues values {};
    juce::MemoryInputStream in (block, false);
    for (auto& v : values)
    {
        v = in.readFloat();
        if (! std::isfinite (v) || v < 0.0f || v > 1.0f)
            return {};
    }
    return values;
}

juce::String stateStringFor (const ParameterValues& values)
{
    juce::MemoryBlock block;
    {
        // The inner scope ends the stream, so its writes reach the block before it is encoded.
        juce::MemoryOutputStream out (block, false);
        for (float v : values)
            out.writeFloat (v);
    }
    return block.toBase64Encoding();
}

} // namespace tavik::lv2

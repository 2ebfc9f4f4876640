#pragma once

#include "TavikAudioProcessor.h"

#include <memory>

// The processor of a format's stereo or mono plug-in: for one channel, its
// buses are mono in and mono out; otherwise stereo, as it starts.
inline std::unique_ptr<TavikAudioProcessor> makeProcessorForChannels (int numChannels)
{
    auto processor = std::make_unique<TavikAudioProcessor>();
    if (numChannels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        processor->setBusesLayout (mono);
    }
    return processor;
}

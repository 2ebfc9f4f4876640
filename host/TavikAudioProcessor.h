#pragma once

#include "TavikEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <mutex>

// The plug-in's audio processor: owns the five host parameters and the signal
// engine, and translates the host's calls into the engine's.
class TavikAudioProcessor : public juce::AudioProcessor
{
public:
    TavikAudioProcessor();
    ~TavikAudioProcessor() override;

    const juce::String getName() const override { return "Tavik"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // What the editor reads: display feeds, block meters and activity stamp.
    tavik::DisplayFeed& getModulatorFeed() noexcept { return engine.modulatorFeed; }
    tavik::DisplayFeed& getLowBandFeed() noexcept { return engine.lowBandFeed; }
    const tavik::BlockMeters& getMeters() const noexcept { return engine.meters; }

    const tavik::TavikEngine& getEngine() const noexcept { return engine; }

    // Parameter `index` of the host's parameter list, read and written through
    // the framework's normalised-value calls.
    juce::RangedAudioParameter& parameterAt (int index) const noexcept { return *parameters[(size_t) index]; }

private:
    // Runs the open editor's periodic update on the message thread after a
    // state load that arrived on another thread. The posted call holds the
    // link, not the processor: the processor's destructor detaches it under
    // the link's lock, so it waits for a refresh that is already running and
    // any refresh that runs later finds no processor.
    struct RefreshLink
    {
        std::mutex mutex;
        TavikAudioProcessor* processor = nullptr;
        std::atomic<bool> posted { false };
    };

    void postEditorRefresh();

    static BusesProperties busesProperties();
    void refreshEditor();
    tavik::NormalisedParameters readParameters() const noexcept;

    tavik::TavikEngine engine;
    std::array<juce::RangedAudioParameter*, tavik::numParameters> parameters {};
    std::shared_ptr<RefreshLink> refreshLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavikAudioProcessor)
};

/*
 * Runs the tests' framework setup once for the whole test program and loads a built plug-in
 * through a framework plug-in format. The environment starts the GUI framework before the first
 * test and shuts it down after the last one.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    // The test thread becomes the framework's message thread, on which hosts
    // save and restore a plug-in's state.
    class JuceEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
        void TearDown() override { juce.reset(); }

    private:
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    };

    // Registering at static initialisation puts the environment in place before any test runs;
    // gtest owns the object and deletes it.
    const auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
}

namespace tavik::test
{

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format,
                                                       const juce::String& fileOrIdentifier,
                                                       juce::PluginDescription* descriptionOut)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, fileOrIdentifier);
    if (found.isEmpty())
        return nullptr;

    if (descriptionOut != nullptr)
        *descriptionOut = *found[0];

    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
    // An error fails the test without ending it, and the instance is returned as it is, even if it
    // is null.
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

} // namespace tavik::test

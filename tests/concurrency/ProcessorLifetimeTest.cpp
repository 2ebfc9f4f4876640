// Processors created, loaded and destroyed on a host thread while the message
// thread runs the editor refreshes that their loads post. A refresh that is
// running when its processor is destroyed must finish first, and one that
// runs later must find no processor. Under AddressSanitizer a refresh that
// reaches a freed processor fails the run, under ThreadSanitizer so does a
// destruction that does not wait for it; elsewhere it is a stress test.

#include "TavikAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace juce
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

TEST (ProcessorLifetime, DestroyedOnAHostThreadWhileItsRefreshesRun)
{
    juce::ScopedJuceInitialiser_GUI messageThread;

    constexpr int processors = 400;
    std::atomic<bool> hostDone { false };
    std::atomic<int> destroyed { 0 };

    juce::MemoryOutputStream state;
    for (float v : { 0.3f, 0.6667f, 0.7f, 0.5f, 0.0f })
        state.writeFloat (v);

    std::thread host ([&]
    {
        for (int i = 0; i < processors; ++i)
        {
            auto processor = std::make_unique<TavikAudioProcessor>();
            for (int load = 0; load < 1 + i % 3; ++load)
                processor->setStateInformation (state.getData(), (int) state.getDataSize());

            // Sometimes the refresh has started by now, sometimes not yet.
            if (i % 2 == 0)
                std::this_thread::yield();

            processor.reset();
            ++destroyed;
        }
        hostDone = true;
    });

    int messagesRun = 0;
    while (! hostDone)
        if (juce::dispatchNextMessageOnSystemQueue (true))
            ++messagesRun;

    host.join();

    // Refreshes still queued belong to processors that are gone.
    while (juce::dispatchNextMessageOnSystemQueue (true))
        ++messagesRun;

    EXPECT_EQ (destroyed.load(), processors);
    EXPECT_GT (messagesRun, 0) << "no refresh ran while processors were being destroyed";
}

#pragma once

#include "Renderer.h"

#include <functional>
#include <vector>

// Renders many input files into one folder, several at once.

// One input of a batch: its output, the input's file name in the output
// folder (with the extension of the batch's format when one is given), and
// how its render went.
struct BatchItem
{
    juce::String inputPath;           // as given on the command line
    juce::File input, output;
    juce::Result result = juce::Result::ok();
    RenderSummary summary;
};

// Receives the overall fraction done, weighted by the inputs' file sizes.
using BatchProgressCallback = std::function<void (double fraction)>;

// Receives each item as soon as it is finished, whether rendered or failed.
using BatchItemCallback = std::function<void (const BatchItem&)>;

// Renders every input of `options.batchInputs` into `options.outputFolder`,
// which is made if missing, with `threads` workers, each with its own
// processor. An input that fails is reported in its item and does not stop the
// others; an output that would replace any of the inputs, or that another
// input already renders to, fails before anything is written. Each output is
// the same, byte for byte, as rendering its input alone. The callbacks are
// called one at a time, from the worker threads. Returns the items in input
// order; the folder itself failing is reported in the result.
juce::Result renderBatch (const RenderOptions& options, int threads, std::vector<BatchItem>& items,
                          const BatchProgressCallback& progress, const BatchItemCallback& finished);

// The number of worker threads -j asks for, or one per core.
int batchThreadCount (const RenderOptions& options);

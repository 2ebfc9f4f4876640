/*
 * Renders a batch: renderBatch makes the output folder, builds one BatchItem per input with its
 * output path, fails colliding items through refuseCollisions, then has threads take item indices
 * from a shared atomic counter and call renderFile for each. One mutex guards OverallProgress and
 * the finished callback, so callbacks run one at a time, while each item is written only by the
 * thread that took its index.
 */
#include "BatchRenderer.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace
{
    juce::File absolute (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // The input's file name in the output folder, with the format's extension
    // when the batch names a format.
    juce::File batchOutputFor (const juce::File& input, const juce::File& folder, const juce::String& format)
    {
        const auto output = folder.getChildFile (input.getFileName());
        // With format "wav", song.aif becomes DIR/song.wav; with no format it stays DIR/song.aif.
        return format.isEmpty() ? output : output.withFileExtension (format);
    }

    // Fails, before any rendering, the items whose output is one of the inputs
    // or is already the output of an earlier item.
    void refuseCollisions (std::vector<BatchItem>& items)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            auto& item = items[i];

            // Every input is checked, the item's own included, so a folder that holds the inputs
            // fails any item whose name would not change.
            for (const auto& other : items)
                if (isSameFile (item.output, other.input))
                    item.result = juce::Result::fail (item.inputPath + ": the output " + item.output.getFullPathName()
                                                      + " would replace the input " + other.inputPath);

            // Later duplicates fail and the first item keeps its output; the wasOk test stops at
            // the first reason found.
            for (size_t j = 0; j < i && item.result.wasOk(); ++j)
                if (items[j].output == item.output)
                    item.result = juce::Result::fail (item.inputPath + ": its output " + item.output.getFullPathName()
                                                      + " is already the output of " + items[j].inputPath);
        }
    }

    // Adds up the workers' progress, each input weighted by its file size.
    class OverallProgress
    {
    public:
        OverallProgress (const std::vector<BatchItem>& items, const BatchProgressCallback& callback)
            : done (items.size(), 0.0), report (callback)
        {
            for (const auto& item : items)
                weights.push_back ((double) juce::jmax ((juce::int64) 1, item.input.getSize()));
            for (double w : weights)
                total += w;
        }

        // Called with the lock held. Once every input is done the fraction is
        // exactly 1, whatever the rounding of the running sum.
        void update (size_t index, double fraction)
        {
            // The done[index] < 1 test counts each input once, even when 1.0 is reported for it
            // twice.
            if (fraction >= 1.0 && done[index] < 1.0)
                ++finished;

            // Only the change since the input's last report is added, weighted by its size.
            sum += (fraction - done[index]) * weights[index];
            done[index] = fraction;
            if (report)
                report (finished == done.size() ? 1.0 : juce::jlimit (0.0, 1.0, sum / total));
        }

    private:
        std::vector<double> weights, done;
        double total = 0.0, sum = 0.0;
        size_t finished = 0;
        // A reference: the callback must outlive this object, as it does within renderBatch.
        const BatchProgressCallback& report;
    };
}

int batchThreadCount (const RenderOptions& options)
{
    if (options.jobs > 0)
        return options.jobs;
    // hardware_concurrency may return 0, hence the floor of 1.
    return juce::jmax (1, (int) std::thread::hardware_concurrency());
}

juce::Result renderBatch (const RenderOptions& options, int threads, std::vector<BatchItem>& items,
                          const BatchProgressCallback& progress, const BatchItemCallback& finished)
{
    const auto folder = absolute (options.outputFolder);
    // Cleared first, so a folder failure returns an empty vector.
    items.clear();

    if (folder.existsAsFile())
        return juce::Result::fail (options.outputFolder + ": is a file, not a folder");

    if (! folder.isDirectory() && folder.createDirectory().failed())
        return juce::Result::fail (options.outputFolder + ": the folder cannot be made");

    for (const auto& path : options.batchInputs)
    {
        BatchItem item;
        item.inputPath = path;
        item.input = absolute (path);
        item.output = batchOutputFor (item.input, folder, options.batchFormat);
        items.push_back (std::move (item));
    }

    refuseCollisions (items);

    std::mutex lock;
    OverallProgress overall (items, progress);
    std::atomic<size_t> next { 0 };

    auto work = [&]
    {
        // next++ on the atomic hands each index to exactly one thread.
        for (size_t index = next++; index < items.size(); index = next++)
        {
            auto& item = items[index];

            if (item.result.wasOk())
            {
                // Each worker gets its own copy of the options with this item's paths.
                auto itemOptions = options;
                itemOptions.inputPath = item.inputPath;
                itemOptions.outputPath = item.output.getFullPathName();

                // index is captured by value, since the loop variable changes while this lambda is
                // still in use.
                const auto itemProgress = [&, index] (double fraction, double)
                {
                    const std::lock_guard<std::mutex> guard (lock);
                    overall.update (index, fraction);
                };

                item.result = renderFile (itemOptions, itemProgress, item.summary);

                // Messages name the input as the user gave it.
                if (item.result.failed() && ! item.result.getErrorMessage().startsWith (item.inputPath))
                    item.result = juce::Result::fail (item.inputPath + ": " + item.result.getErrorMessage());
            }

            // Refused and failed items are marked done too, so the overall fraction still reaches
            // 1.
            const std::lock_guard<std::mutex> guard (lock);
            overall.update (index, 1.0);
            if (finished)
                finished (item);
        }
    };

    std::vector<std::thread> workers;
    // The calling thread works as well, so only threads - 1 are started, and no more than there
    // are items: 8 threads and 3 items start 2.
    for (int i = 1; i < juce::jmin (threads, (int) items.size()); ++i)
        workers.emplace_back (work);
    work();
    for (auto& worker : workers)
        worker.join();

    return juce::Result::ok();
}

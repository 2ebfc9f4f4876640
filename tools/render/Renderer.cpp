/*
 * Renders audio through the plug-in's processor into a WAV, AIFF or FLAC file. renderFile resolves
 * and checks the paths, opens a decoder and wraps it as a RenderSource. renderToFile checks the
 * source and the output format, then writes a hidden partial file block by block while it collects
 * statistics and reports progress. That file is moved over the output only once all of this has
 * succeeded.
 */
#include "Renderer.h"

#include "TavikAudioProcessor.h"

#include <cmath>
#include <filesystem>

namespace
{
    // Lets a writer, which deletes its stream, write to a file stream that the
    // caller keeps, so that write errors can still be read after the writer
    // has finished the file.
    class BorrowedOutputStream : public juce::OutputStream
    {
    public:
        // Holds only a reference, so the file stream must outlive the writer; renderToFile ensures
        // this by declaring the writer after the stream.
        explicit BorrowedOutputStream (juce::OutputStream& s) : target (s) {}

        void flush() override { target.flush(); }
        bool setPosition (juce::int64 position) override { return target.setPosition (position); }
        juce::int64 getPosition() override { return target.getPosition(); }
        bool write (const void* data, size_t size) override { return target.write (data, size); }

    private:
        juce::OutputStream& target;
    };

    // Matches the bus layout to the source (one channel gives mono, otherwise stereo). It then
    // applies the five normalised parameters by index and prepares with the options' block size,
    // which is the largest block renderToFile ever passes.
    void configure (TavikAudioProcessor& processor, const RenderOptions& options, int numChannels, double sampleRate)
    {
        const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        processor.setBusesLayout (layout);

        const auto values = options.normalisedParameters();
        for (int i = 0; i < (int) values.size(); ++i)
            processor.parameterAt (i).setValueNotifyingHost (values[(size_t) i]);

        processor.prepareToPlay (sampleRate, options.blockSize);
    }
}

RenderSource sourceFromReader (juce::AudioFormatReader& reader)
{
    RenderSource source;
    source.sampleRate = reader.sampleRate;
    source.numChannels = (int) reader.numChannels;
    source.lengthInSamples = reader.lengthInSamples;
    source.read = [&reader] (juce::AudioBuffer<float>& destination, juce::int64 position, int n)
    {
        return reader.read (&destination, 0, n, position, true, true);
    };
    return source;
}

RenderSource sourceFromBuffer (const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    RenderSource source;
    source.sampleRate = sampleRate;
    source.numChannels = buffer.getNumChannels();
    source.lengthInSamples = buffer.getNumSamples();
    source.read = [&buffer] (juce::AudioBuffer<float>& destination, juce::int64 position, int n)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            destination.copyFrom (c, 0, buffer, c, (int) position, n);
        return true;
    };
    return source;
}

juce::Result renderToFile (const RenderSource& source, const juce::File& output, const RenderOptions& options,
                           const ProgressCallback& progress, RenderSummary& summary)
{
    if (source.numChannels != 1 && source.numChannels != 2)
        return juce::Result::fail ("the input has " + juce::String (source.numChannels)
                                   + " channels; only mono and stereo are supported");

    // Written as a negated comparison so that a NaN rate fails too, along with zero and negative
    // rates; isfinite then rejects infinity.
    if (! (source.sampleRate > 0.0) || ! std::isfinite (source.sampleRate))
        return juce::Result::fail ("the input has no valid sample rate");

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The extension list gates the lookup, so e.g. out.mp3 yields nullptr and fails here.
    auto* format = output.hasFileExtension ("wav;aif;aiff;flac") ? formats.findFormatForFileExtension (output.getFileExtension())
                                                                 : nullptr;
    if (format == nullptr)
        return juce::Result::fail (output.getFileName() + ": the output must end in .wav, .aif, .aiff or .flac");

    if (! format->getPossibleBitDepths().contains (options.bitDepth))
        return juce::Result::fail (format->getFormatName() + " cannot be written with " + juce::String (options.bitDepth) + " bits");

    if (! output.getParentDirectory().isDirectory())
        return juce::Result::fail (output.getFullPathName() + ": the folder does not exist");

    // Render into a hidden sibling first and move it into place at the end, so
    // that a failed render never leaves a partial output file.
    const auto partial = output.getSiblingFile ("." + output.getFileName() + ".partial");
    partial.deleteFile();

    // Running the render inside a lambda sends every early return through the move-or-delete step
    // below.
    auto result = [&]() -> juce::Result
    {
        juce::FileOutputStream file (partial);
        if (! file.openedOk())
            return juce::Result::fail (output.getFullPathName() + ": cannot write here");

        auto stream = std::make_unique<BorrowedOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), source.sampleRate,
                                                                                  (unsigned int) source.numChannels,
                                                                                  options.bitDepth, {}, 0));
        if (writer == nullptr)
            return juce::Result::fail (format->getFormatName() + " cannot be written at this sample rate and bit depth");
        // Released only after the writer exists, so when createWriterFor fails the unique_ptr
        // still deletes the wrapper.
        stream.release();   // the writer owns the wrapper now

        TavikAudioProcessor processor;
        configure (processor, options, source.numChannels, source.sampleRate);

        juce::AudioBuffer<float> buffer (source.numChannels, options.blockSize);
        juce::MidiBuffer midi;
        // Clipping is counted only when the writer stores integer samples.
        RenderStatistics statistics (source.numChannels, ! writer->isFloatingPoint());
        const auto started = juce::Time::getMillisecondCounterHiRes();

        // With 1300 samples and blocks of 512, the loop reads 512, 512, then 276 samples; the last
        // size comes from the min below.
        for (juce::int64 position = 0; position < source.lengthInSamples; position += options.blockSize)
        {
            const int n = (int) std::min<juce::int64> (options.blockSize, source.lengthInSamples - position);
            buffer.setSize (source.numChannels, n, false, false, true);

            if (! source.read (buffer, position, n))
                return juce::Result::fail ("the input could not be read to its end");

            statistics.addInput (buffer, n);
            // Processing happens in place, so addOutput and the writer both see the processed
            // samples in the same buffer.
            processor.processBlock (buffer, midi);
            statistics.addOutput (buffer, n);

            if (! writer->writeFromAudioSampleBuffer (buffer, 0, n))
                return juce::Result::fail (output.getFullPathName() + ": writing failed (is the disk full?)");

            if (progress)
                progress ((double) (position + n) / (double) source.lengthInSamples,
                          (double) source.lengthInSamples / source.sampleRate);
        }

        // The writer must be gone before the flush and the status check, so that its final header
        // writes reach the stream and any error they hit is reported.
        writer.reset();   // finishes the file's headers
        file.flush();
        if (file.getStatus().failed())
            return juce::Result::fail (output.getFullPathName() + ": writing failed (" + file.getStatus().getErrorMessage() + ")");

        // The summary is filled only on success; on failure the caller's summary is left as it
        // was.
        statistics.fill (summary);
        summary.lengthInSamples = source.lengthInSamples;
        summary.durationSeconds = (double) source.lengthInSamples / source.sampleRate;
        summary.elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
        return juce::Result::ok();
    }();

    // A failed move becomes a failed result, so the partial file is deleted just below.
    if (result.wasOk() && ! partial.moveFileTo (output))
        result = juce::Result::fail (output.getFullPathName() + ": cannot replace the output file");

    if (result.failed())
        partial.deleteFile();

    return result;
}

juce::Result renderFile (const RenderOptions& options, const ProgressCallback& progress, RenderSummary& summary)
{
    // Relative paths are taken from the current working directory.
    const juce::File input (juce::File::getCurrentWorkingDirectory().getChildFile (options.inputPath));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (options.outputPath));

    if (input.isDirectory())
        return juce::Result::fail (options.inputPath + ": is a folder, not an audio file");

    if (! input.existsAsFile())
        return juce::Result::fail (options.inputPath + ": no such file");

    if (isSameFile (input, output))
        return juce::Result::fail ("the output would overwrite the input " + options.inputPath);

    // Opening the file once tells an unreadable file apart from one that no format can decode.
    juce::FileInputStream probe (input);
    if (! probe.openedOk())
        return juce::Result::fail (options.inputPath + ": cannot read the file");

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));
    if (reader == nullptr)
        return juce::Result::fail (options.inputPath + ": not a WAV, AIFF or FLAC file that can be decoded");

    // The reader stays alive until renderToFile returns, which the source's read function needs
    // because it refers to the reader.
    return renderToFile (sourceFromReader (*reader), output, options, progress, summary);
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    // Identical paths match without touching the disk. Otherwise std::filesystem::equivalent
    // compares the files themselves, and its error_code overload returns false instead of throwing
    // when a file, such as an output not yet written, is missing.
    if (a == b)
        return true;

    std::error_code error;
    return std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error);
}

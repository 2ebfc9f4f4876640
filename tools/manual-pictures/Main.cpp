// Draws the pictures of the user's manual (docs/manual.md).
//
//   tavik_manual_pictures sine OUT.wav HZ SECONDS PEAK_DBFS
//       writes a test tone: a mono 44.1 kHz, 32-bit float sine
//   tavik_manual_pictures spectra FONT.ttf OUT.png TITLE FLOOR_DB BEFORE_LABEL BEFORE.wav (LABEL AFTER.wav)...
//       the spectrum of BEFORE in grey under each AFTER, a panel for each,
//       from FLOOR_DB (a multiple of 20 below 0) up to 0 dB
//   tavik_manual_pictures crossover FONT.ttf OUT.png RANGE_DIAL
//       the crossover's two bands and their sum at one "Range Hz" setting
//   tavik_manual_pictures editor FONT.ttf EDITOR.png OUT.png
//       the editor's picture with its parts numbered and named
//
// The same inputs give the same bytes: nothing depends on the time, the
// machine's fonts or a random seed. tools/manual-pictures/MakePictures.cmake
// runs it with tavik-render to make every picture.

#include "Chart.h"
#include "TypefaceFile.h"
#include "Pictures.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace
{
    // A power of two, as averagedSpectrum's radix-2 transform needs; at 44.1 kHz each bin is 44100
    // / 32768, about 1.35 Hz, wide.
    constexpr int frameSize = 32768;

    juce::File fileFromArgument (const char* argument)
    {
        // Relative arguments resolve against the working directory, so paths given by the build
        // script work from wherever it runs the tool.
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argument));
    }

    int fail (const juce::String& message)
    {
        std::cerr << "tavik_manual_pictures: " << message << "\n";
        // Every failure inside a command exits with 1, while main keeps 2 for an unknown command.
        return 1;
    }

    // The channels of an audio file, mixed to one.
    bool readMono (const juce::File& file, std::vector<float>& samples, double& sampleRate)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        // The reader is null when no registered format recognises the file, which this function
        // reports as a plain false.
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        // The upper bound of 1 << 26 (67,108,864) samples keeps the length within the int the
        // buffer and loops use.
        if (reader == nullptr || reader->lengthInSamples <= 0 || reader->lengthInSamples > (1 << 26))
            return false;

        const int length = (int) reader->lengthInSamples;
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, length);
        if (! reader->read (&buffer, 0, length, 0, true, true))
            return false;

        samples.assign ((size_t) length, 0.0f);
        // Each channel adds 1/numChannels of its sample, so a stereo file with the same 0.5 sine
        // in both channels still reads 0.5.
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < length; ++i)
                samples[(size_t) i] += buffer.getSample (channel, i) / (float) buffer.getNumChannels();

        // The sample rate is set only on success; a caller reading a failed file keeps its own
        // value.
        sampleRate = reader->sampleRate;
        return true;
    }

    bool spectrumOfFile (const char* path, Spectrum& spectrum)
    {
        std::vector<float> samples;
        double sampleRate = 0.0;

        if (! readMono (fileFromArgument (path), samples, sampleRate))
            return false;

        // binHz comes from the file's own rate, so files at different rates still plot against the
        // same Hz axis.
        spectrum = averagedSpectrum (samples, sampleRate, frameSize);
        return true;
    }

    int writeSine (int argc, char* argv[])
    {
        // Six arguments: the program, "sine", and OUT, HZ, SECONDS and PEAK_DBFS.
        if (argc != 6)
            return fail ("usage: sine OUT.wav HZ SECONDS PEAK_DBFS");

        const double sampleRate = 44100.0;
        const double hz = std::atof (argv[3]), seconds = std::atof (argv[4]), peakDb = std::atof (argv[5]);
        // Written as a negation so that a NaN from text such as "nan" fails every comparison and
        // is refused too.
        if (! (hz > 0.0 && hz < sampleRate / 2.0 && seconds > 0.0 && seconds <= 60.0 && peakDb <= 0.0))
            return fail ("the sine needs 0 < HZ < 22050, 0 < SECONDS <= 60 and PEAK_DBFS <= 0");

        // Rounded, so 1.5 seconds gives 66150 samples.
        const int length = (int) std::lround (seconds * sampleRate);
        // dBFS to linear: -6 dBFS gives 10^(-0.3), about 0.501.
        const double amplitude = std::pow (10.0, peakDb / 20.0);
        juce::AudioBuffer<float> buffer (1, length);
        for (int i = 0; i < length; ++i)
            buffer.setSample (0, i, (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / sampleRate)));

        const auto file = fileFromArgument (argv[2]);
        // A JUCE file output stream writes after any bytes already in the file, so the old file is
        // deleted first and the WAV starts at its first byte.
        file.deleteFile();
        std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (stream == nullptr ? nullptr
            : wav.createWriterFor (stream.get(), sampleRate, 1, 32, {}, 0));

        if (writer == nullptr)
            return fail ("cannot write " + file.getFullPathName());

        // Once createWriterFor succeeds the writer owns and deletes the stream, so the unique_ptr
        // must give it up to avoid deleting it twice.
        stream.release();
        // The writer is destroyed on return, which completes the file.
        return writer->writeFromAudioSampleBuffer (buffer, 0, length) ? 0 : fail ("cannot write " + file.getFullPathName());
    }

    juce::Typeface::Ptr typefaceFromArgument (const char* path)
    {
        auto typeface = loadTypefaceFile (fileFromArgument (path));
        if (typeface == nullptr)
            std::cerr << "tavik_manual_pictures: cannot load the font " << path << "\n";
        // The message is already printed here, so callers only return 1 on a null typeface.
        return typeface;
    }

    int finish (const juce::Image& image, const char* path)
    {
        return writePng (image, fileFromArgument (path)) ? 0 : fail ("cannot write " + juce::String (path));
    }

    int drawSpectra (int argc, char* argv[])
    {
        // Eight fixed arguments (program, command, FONT, OUT, TITLE, FLOOR_DB, BEFORE_LABEL,
        // BEFORE.wav) then LABEL/AFTER pairs: 10 for one panel, 12 for two; an odd count means a
        // label without its file.
        if (argc < 10 || (argc - 8) % 2 != 0)
            return fail ("usage: spectra FONT.ttf OUT.png TITLE FLOOR_DB BEFORE_LABEL BEFORE.wav (LABEL AFTER.wav)...");

        const int floorDb = std::atoi (argv[5]);
        // -60 passes; -50 fails the multiple-of-20 test and -220 the range.
        if (floorDb > -20 || floorDb < -200 || floorDb % 20 != 0)
            return fail ("FLOOR_DB must be a multiple of 20 from -200 to -20");

        const auto typeface = typefaceFromArgument (argv[2]);
        if (typeface == nullptr)
            return 1;

        Spectrum before;
        if (! spectrumOfFile (argv[7], before))
            return fail ("cannot read " + juce::String (argv[7]));

        std::vector<SpectrumPanel> panels;
        // The i + 1 < argc test stops at the last complete pair.
        for (int i = 8; i + 1 < argc; i += 2)
        {
            // The after spectrum starts empty and is filled by spectrumOfFile.
            SpectrumPanel panel { juce::String::fromUTF8 (argv[i]), {} };
            if (! spectrumOfFile (argv[i + 1], panel.after))
                return fail ("cannot read " + juce::String (argv[i + 1]));
            panels.push_back (std::move (panel));
        }

        // argv[4] is the title, argv[6] the before label and argv[3] the output file.
        return finish (spectrumPanels (typeface, juce::String::fromUTF8 (argv[4]), floorDb,
                                       juce::String::fromUTF8 (argv[6]), before, panels),
                       argv[3]);
    }

    int drawCrossover (int argc, char* argv[])
    {
        if (argc != 5)
            return fail ("usage: crossover FONT.ttf OUT.png RANGE_DIAL");

        const float dial = (float) std::atof (argv[4]);
        // The negated form also refuses a NaN reading.
        if (! (dial >= 100.0f && dial <= 1000.0f))
            return fail ("RANGE_DIAL must lie from 100 to 1000");

        const auto typeface = typefaceFromArgument (argv[2]);
        return typeface == nullptr ? 1 : finish (crossoverBands (typeface, dial), argv[3]);
    }

    int drawEditor (int argc, char* argv[])
    {
        if (argc != 5)
            return fail ("usage: editor FONT.ttf EDITOR.png OUT.png");

        const auto typeface = typefaceFromArgument (argv[2]);
        if (typeface == nullptr)
            return 1;

        // An unreadable or unknown image format comes back invalid rather than null.
        const auto editor = juce::ImageFileFormat::loadFrom (fileFromArgument (argv[3]));
        if (! editor.isValid())
            return fail ("cannot read the picture " + juce::String (argv[3]));

        return finish (labelledEditor (typeface, editor), argv[4]);
    }
}

int main (int argc, char* argv[])
{
    // With no command the empty string matches none of the four and falls to the usage line.
    const juce::String command = argc > 1 ? argv[1] : "";

    if (command == "sine")      return writeSine (argc, argv);
    if (command == "spectra")   return drawSpectra (argc, argv);
    if (command == "crossover") return drawCrossover (argc, argv);
    if (command == "editor")    return drawEditor (argc, argv);

    // Status 2 marks an unknown command, apart from the 1 of a failing one.
    std::cerr << "usage: tavik_manual_pictures sine|spectra|crossover|editor ...\n";
    return 2;
}

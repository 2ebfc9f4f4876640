// The project's own CLAP test host, on the CLAP C API alone.
//
//   tavik_clap_host check CLAP_FILE
//       runs the checks of ClapHostChecks.cpp and prints each failure;
//   tavik_clap_host render CLAP_FILE PLUGIN_ID RATE BLOCKS in-place|separate INPUT OUTPUT [INDEX=VALUE]...
//       renders INPUT (raw interleaved 32-bit floats, as many channels as
//       the plug-in has) into OUTPUT the same way, in blocks of the sizes
//       BLOCKS gives ("512" or "7,64,333", repeated to the end), with the
//       parameters at INDEX set to the host VALUE before the first block.

#include "ClapHostChecks.h"
#include "ClapTestHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace
{
    using namespace tavik::test;

    // Exit code 2 distinguishes bad arguments from a failed run, which exits with 1.
    int usage()
    {
        std::cerr << "usage: tavik_clap_host check CLAP_FILE\n"
                     "       tavik_clap_host render CLAP_FILE PLUGIN_ID RATE BLOCKS in-place|separate INPUT OUTPUT [INDEX=VALUE]...\n";
        return 2;
    }

    // Splits on commas, so "7,64,333" gives {7, 64, 333}. Any item below 1 or above 4096 empties
    // the whole list; this includes text that is not a number, which strtol reads as 0. 4096 is
    // the maximum block size that activate is given by default.
    std::vector<uint32_t> blockSizes (const std::string& text)
    {
        std::vector<uint32_t> sizes;
        std::stringstream list (text);
        for (std::string item; std::getline (list, item, ',');)
        {
            const long size = std::strtol (item.c_str(), nullptr, 10);
            if (size < 1 || size > 4096)
                return {};
            sizes.push_back ((uint32_t) size);
        }
        return sizes;
    }

    int render (int argc, char** argv)
    {
        // argv[1] through argv[8] are required; the INDEX=VALUE settings after them are optional.
        if (argc < 9)
            return usage();

        const ClapBinary binary (argv[2]);
        if (binary.factory() == nullptr)
        {
            std::cerr << "tavik_clap_host: " << argv[2] << ": " << binary.error << "\n";
            return 1;
        }
        TestHost host;
        ClapInstance instance (binary, host, argv[3]);
        const double rate = std::strtod (argv[4], nullptr);
        const auto blocks = blockSizes (argv[5]);
        const std::string mode = argv[6];
        if (! instance.isValid() || blocks.empty() || (mode != "in-place" && mode != "separate"))
        {
            std::cerr << "tavik_clap_host: no plug-in " << argv[3] << ", or bad block sizes or mode\n";
            return 1;
        }

        const auto parameters = instance.parameters();
        std::vector<ValueAt> values;
        for (int i = 9; i < argc; ++i)
        {
            const std::string setting = argv[i];
            const auto equals = setting.find ('=');
            // INDEX is a position in the plug-in's parameter list, not a parameter id. For
            // example, "3=0.5" sets the fourth listed parameter to 0.5.
            const auto index = (size_t) std::strtoul (setting.substr (0, equals).c_str(), nullptr, 10);
            if (equals == std::string::npos || index >= parameters.size())
                return usage();
            values.push_back ({ 0, parameters[index].id, std::strtod (setting.c_str() + equals + 1, nullptr) });
        }
        // The values are flushed while the plug-in is still inactive, so the first rendered block
        // already sees them.
        instance.flush (values);

        const auto* ports = instance.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
        clap_audio_port_info_t port {};
        ports->get (instance.get(), 0, true, &port);
        // The channel count comes from the first input port and applies to both input and output.
        const size_t numChannels = port.channel_count;

        std::ifstream file (argv[7], std::ios::binary);
        const std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
        // Trailing bytes that do not fill a whole frame are dropped. For example, 20 bytes of 2
        // channels give 2 frames.
        const size_t frames = bytes.size() / (sizeof (float) * numChannels);
        Channels input (numChannels, std::vector<float> (frames));
        for (size_t i = 0; i < frames; ++i)
            for (size_t c = 0; c < numChannels; ++c)
                std::memcpy (&input[c][i], bytes.data() + (i * numChannels + c) * sizeof (float), sizeof (float));

        if (! instance.activate (rate))
        {
            std::cerr << "tavik_clap_host: the plug-in did not activate at " << rate << " Hz\n";
            return 1;
        }
        const auto output = instance.render (input, blocks, mode == "in-place");

        std::ofstream out (argv[8], std::ios::binary);
        for (size_t i = 0; i < frames; ++i)
            for (size_t c = 0; c < numChannels; ++c)
                out.write (reinterpret_cast<const char*> (&output[c][i]), sizeof (float));
        // The exit code is 0 only if every write succeeded.
        return out.good() ? 0 : 1;
    }
}

int main (int argc, char** argv)
{
    // check exits with 1 when any check fails, whatever the number of failures.
    if (argc >= 3 && std::string (argv[1]) == "check")
        return runClapChecks (argv[2]) == 0 ? 0 : 1;
    if (argc >= 2 && std::string (argv[1]) == "render")
        return render (argc, argv);
    return usage();
}

// A small VST3 host for the window tests: loads a VST3 bundle through the
// framework's own hosting, opens the plug-in's editor in a desktop window that
// follows the editor's resize requests, and stays open until it is ended.
//
//   tavik_vst3_window_host BUNDLE
//
// It is a framework application, so X errors are handled as in any framework
// program instead of ending it through Xlib's default handler.

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    // A window whose content is the hosted editor: when the plug-in asks for a
    // new size, the editor component takes it and the window follows.
    //
    // The window draws no title bar of its own and asks the window manager
    // for none: with a title bar from the window manager, a busy machine
    // sometimes left the window at the manager's first size, smaller than
    // the editor, for good.
    class HostWindow : public juce::DocumentWindow
    {
    public:
        explicit HostWindow (juce::AudioPluginInstance& plugin)
            : juce::DocumentWindow ("Tavik VST3 host", juce::Colours::black, 0)
        {
            editor.reset (plugin.createEditorIfNeeded());
            setUsingNativeTitleBar (false);
            setTitleBarHeight (0);
            if (editor != nullptr)
                setContentNonOwned (editor.get(), true);
            setTopLeftPosition (40, 40);
            setVisible (true);
        }

        ~HostWindow() override
        {
            clearContentComponent();
            editor.reset();
        }

        bool hasEditor() const noexcept { return editor != nullptr; }
        void closeButtonPressed() override { juce::JUCEApplication::quit(); }

    private:
        std::unique_ptr<juce::AudioProcessorEditor> editor;
    };

    class Vst3WindowHost : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return "Tavik VST3 host"; }
        const juce::String getApplicationVersion() override { return "1"; }
        bool moreThanOneInstanceAllowed() override { return true; }

        void initialise (const juce::String& commandLine) override
        {
            const auto bundle = commandLine.unquoted().trim();
            if (bundle.isEmpty())
                return fail ("usage: tavik_vst3_window_host BUNDLE");

            juce::VST3PluginFormat format;
            juce::OwnedArray<juce::PluginDescription> found;
            format.findAllTypesForFile (found, bundle);
            if (found.isEmpty())
                return fail ("no VST3 plug-in in " + bundle);

            juce::String error;
            plugin = format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
            if (plugin == nullptr)
                return fail ("cannot load " + bundle + ": " + error);

            window = std::make_unique<HostWindow> (*plugin);
            if (! window->hasEditor())
                return fail ("the plug-in opened no editor");

            std::cout << "host: editor open" << std::endl;
        }

        void shutdown() override
        {
            window.reset();
            plugin.reset();
        }

        void systemRequestedQuit() override { quit(); }
        void anotherInstanceStarted (const juce::String&) override {}

    private:
        void fail (const juce::String& message)
        {
            std::cerr << "host: " << message << std::endl;
            setApplicationReturnValue (1);
            quit();
        }

        std::unique_ptr<juce::AudioPluginInstance> plugin;
        std::unique_ptr<HostWindow> window;
    };
}

START_JUCE_APPLICATION (Vst3WindowHost)

// The editor in an LV2 host's window (ui:X11UI). The UI reaches the
// processor through instance access, as the other formats' editors do, and
// the host's UI thread runs the framework's message loop through the idle
// interface while it is open. Gestures go to the host as control-port writes,
// bracketed by ui:touch where the host offers it; values the host sets reach
// the parameters without being reported back as edits.

// The framework declares its X11 window system, which its message thread
// below needs, only where the X11 headers are asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "Lv2Plugin.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstring>

namespace tavik::lv2
{

namespace
{
    template <typename Data>
    Data* findFeature (const LV2_Feature* const* features, const char* uri)
    {
        for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
            if (std::strcmp ((*f)->URI, uri) == 0)
                return static_cast<Data*> ((*f)->data);
        return nullptr;
    }

    // The host's ui:scaleFactor among its options, if it gives one.
    std::optional<float> findScaleFactor (const LV2_Feature* const* features)
    {
        const auto* map = findFeature<const LV2_URID_Map> (features, LV2_URID__map);
        const auto* options = findFeature<const LV2_Options_Option> (features, LV2_OPTIONS__options);
        if (map == nullptr || options == nullptr)
            return {};

        const auto scaleFactorKey = map->map (map->handle, LV2_UI__scaleFactor);
        const auto floatType = map->map (map->handle, LV2_ATOM__Float);
        for (auto* o = options; o->key != 0; ++o)
            if (o->key == scaleFactorKey && o->type == floatType && o->size == sizeof (float) && o->value != nullptr)
                return *static_cast<const float*> (o->value);
        return {};
    }
}

class UiInstance : private juce::Component,
                   private juce::ComponentListener,
                   private juce::AudioProcessorParameter::Listener
{
public:
    UiInstance (PluginInstance& pluginIn, LV2UI_Write_Function writeIn, LV2UI_Controller controllerIn,
                void* parentWindow, const LV2UI_Resize* resizeIn, const LV2UI_Touch* touchIn,
                std::optional<float> scaleFactor, LV2UI_Widget* widget)
        : plugin (pluginIn), write (writeIn), controller (controllerIn), hostResize (resizeIn), touch (touchIn),
          editor (plugin.getProcessor().createEditorIfNeeded())
    {
        for (int i = 0; i < numParameters; ++i)
            plugin.getProcessor().parameterAt (i).addListener (this);

        setOpaque (true);
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
        addToDesktop (0, parentWindow);
        *widget = getWindowHandle();
        setVisible (true);

        editor->addComponentListener (this);
        if (scaleFactor.has_value())
            editor->setScaleFactor (*scaleFactor);
        requestSize();

        // Values restored from a 1.1.2 session run although the host's
        // controls show others: the host's controls take them now.
        for (int i = 0; i < numParameters; ++i)
            if (const auto value = plugin.valueHiddenFromHost (i))
                write (controller, plugin.getLayout().control (i), sizeof (float), 0, &*value);
    }

    ~UiInstance() override
    {
        editor->removeComponentListener (this);
        for (int i = 0; i < numParameters; ++i)
            plugin.getProcessor().parameterAt (i).removeListener (this);

        plugin.getProcessor().editorBeingDeleted (editor);
        delete editor;
    }

    // A value the host holds for a control port: automation, a generic
    // control, a preset, or the echo of this editor's own write. A control the
    // user is moving here keeps the user's value, and so does one whose
    // restored value the host has not taken yet.
    void portEvent (uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        const int parameter = plugin.getLayout().parameterOfPort (port);
        if (parameter < 0 || format != 0 || size != sizeof (float) || buffer == nullptr)
            return;

        const float value = *static_cast<const float*> (buffer);
        if (gestures[(size_t) parameter] || ! std::isfinite (value) || plugin.valueHiddenFromHost (parameter))
            return;

        auto& target = static_cast<juce::AudioProcessorParameter&> (plugin.getProcessor().parameterAt (parameter));
        const float clamped = juce::jlimit (0.0f, 1.0f, value);
        if (target.getValue() != clamped)
            target.setValue (clamped);
    }

    void idle() { eventLoop->processPendingEvents(); }

    int hostResized (int width, int height)
    {
        setSize (width, height);
        return 0;
    }

private:
    // Edits made in the editor, with the framework's notifying calls.
    void parameterValueChanged (int parameterIndex, float newValue) override
    {
        write (controller, plugin.getLayout().control (parameterIndex), sizeof (float), 0, &newValue);
    }

    void parameterGestureChanged (int parameterIndex, bool starting) override
    {
        gestures[(size_t) parameterIndex] = starting;
        if (touch != nullptr && touch->touch != nullptr)
            touch->touch (touch->handle, plugin.getLayout().control (parameterIndex), starting);
    }

    // The zoom scales the editor with a transform; the host window follows the
    // size the editor covers then.
    void componentMovedOrResized (juce::Component&, bool, bool) override { followEditorSize(); }

    void followEditorSize()
    {
        const auto area = getLocalArea (editor, editor->getLocalBounds());
        if (area.getWidth() != getWidth() || area.getHeight() != getHeight())
            requestSize();
    }

    // Asks the host for a window that holds the editor as it is shown now.
    void requestSize()
    {
        const auto area = getLocalArea (editor, editor->getLocalBounds());
        if (hostResize != nullptr && hostResize->ui_resize != nullptr)
            hostResize->ui_resize (hostResize->handle, area.getWidth(), area.getHeight());
        setSize (area.getWidth(), area.getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    juce::SharedResourcePointer<juce::HostDrivenEventLoop> eventLoop;
    PluginInstance& plugin;
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Resize* hostResize;
    const LV2UI_Touch* touch;
    juce::AudioProcessorEditor* editor;
    std::array<bool, numParameters> gestures {};
};

} // namespace tavik::lv2

//==============================================================================
namespace
{
    using tavik::lv2::UiInstance;

    UiInstance* uiOf (LV2UI_Handle handle) { return static_cast<UiInstance*> (handle); }

    LV2UI_Handle instantiateUi (const LV2UI_Descriptor*, const char*, const char*,
                                LV2UI_Write_Function write, LV2UI_Controller controller,
                                LV2UI_Widget* widget, const LV2_Feature* const* features)
    {
        auto* plugin = tavik::lv2::findFeature<tavik::lv2::PluginInstance> (features, LV2_INSTANCE_ACCESS_URI);
        void* parent = tavik::lv2::findFeature<void> (features, LV2_UI__parent);
        if (plugin == nullptr || parent == nullptr || write == nullptr || widget == nullptr)
            return nullptr;

        // One editor per instance: a second UI for the same instance is refused.
        if (plugin->getProcessor().getActiveEditor() != nullptr)
            return nullptr;

        // The framework's message loop moves to this thread before anything
        // of the editor is made.
        const juce::SharedResourcePointer<juce::HostDrivenEventLoop> eventLoop;
        return new UiInstance (*plugin, write, controller, parent,
                               tavik::lv2::findFeature<const LV2UI_Resize> (features, LV2_UI__resize),
                               tavik::lv2::findFeature<const LV2UI_Touch> (features, LV2_UI__touch),
                               tavik::lv2::findScaleFactor (features), widget);
    }

    const void* uiExtensionData (const char* uri)
    {
        static const LV2UI_Idle_Interface idle { [] (LV2UI_Handle ui) { uiOf (ui)->idle(); return 0; } };
        static const LV2UI_Resize resize { nullptr, [] (LV2UI_Feature_Handle ui, int width, int height)
                                                    { return uiOf (ui)->hostResized (width, height); } };

        if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
            return &idle;
        if (std::strcmp (uri, LV2_UI__resize) == 0)
            return &resize;
        return nullptr;
    }
}

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    static const LV2UI_Descriptor descriptor {
        TAVIK_LV2_URI "#ui",
        instantiateUi,
        [] (LV2UI_Handle ui)
        {
            const juce::SharedResourcePointer<juce::HostDrivenEventLoop> eventLoop;
            delete uiOf (ui);
        },
        [] (LV2UI_Handle ui, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
        {
            uiOf (ui)->portEvent (port, size, format, buffer);
        },
        uiExtensionData,
    };

    return index == 0 ? &descriptor : nullptr;
}

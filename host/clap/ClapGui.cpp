/*
 * Puts Tavik's editor into a CLAP host's window and runs it there. The gui table's create call
 * gives the instance an EditorView, and the view makes an EditorWindow, which holds the
 * processor's editor and becomes a child of the window passed to set_parent. Each later call that
 * touches the window goes through withWindow, so it runs on the framework's message thread and
 * waits until it has run there. destroy, or the instance's own destruction through closeEditor,
 * deletes the view. The view deletes the window on the message thread first and unregisters any
 * host timer after that.
 */
#include "ClapGui.h"

#include "ClapPlugin.h"

#include <clap/ext/gui.h>
#include <clap/ext/timer-support.h>

#include <cstring>
#include <optional>

namespace tavik::clap
{

namespace
{
   #if JUCE_WINDOWS
    // Only one API is offered and accepted: win32 on Windows and X11 elsewhere.
    constexpr const char* windowApi = CLAP_WINDOW_API_WIN32;
   #else
    constexpr const char* windowApi = CLAP_WINDOW_API_X11;
   #endif

    // Runs `call` on the framework's message thread, at once when this is it.
    template <typename Call>
    void onMessageThread (Call&& call)
    {
        // Running the call at once here keeps the message thread from waiting on itself.
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        {
            call();
            return;
        }

        // callFunctionOnMessageThread blocks until the call has run. That keeps `call`, and
        // anything it captures by reference, alive for as long as it is used.
        juce::MessageManager::getInstance()->callFunctionOnMessageThread (
            [] (void* c) -> void* { (*static_cast<Call*> (c))(); return nullptr; }, &call);
    }
}

// The editor in a component that the host's window holds. It asks the host
// for a window that fits the editor whenever the zoom changes its size.
class EditorWindow : private juce::Component,
                     private juce::ComponentListener
{
public:
    // hostGui is null when the host has no gui extension, and then resize requests are skipped.
    // The window starts at the editor's own size.
    EditorWindow (TavikAudioProcessor& processorIn, const clap_host_t* hostIn)
        : processor (processorIn), host (hostIn),
          hostGui (static_cast<const clap_host_gui_t*> (host->get_extension (host, CLAP_EXT_GUI))),
          editor (processor.createEditorIfNeeded())
    {
        setOpaque (true);
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
        // Listening to the editor lets the window follow any size change the editor makes itself.
        editor->addComponentListener (this);
    }

    // editorBeingDeleted comes before the delete, so the processor's getActiveEditor no longer
    // returns an editor that is being destroyed.
    ~EditorWindow() override
    {
        editor->removeComponentListener (this);
        processor.editorBeingDeleted (editor);
        delete editor;
    }

    // The host's handle becomes the parent of the component's native window. The result says
    // whether a native peer was made.
    bool attach (void* parent)
    {
        addToDesktop (0, parent);
        setVisible (true);
        return isOnDesktop();
    }

    void show (bool shouldBeVisible) { setVisible (shouldBeVisible); }

    // The window follows the new size at once, so the host's next get_size sees the zoomed size.
    void setScale (double scale) { editor->setScaleFactor ((float) scale); followEditorSize(); }

    // The editor's bounds are mapped into the window with its transform applied. For example, a
    // 400 by 300 editor at scale 1.5 covers 600 by 450.
    juce::Rectangle<int> editorArea() const { return getLocalArea (editor, editor->getLocalBounds()); }

    void setHostSize (int width, int height) { setSize (width, height); }

private:
    // The zoom scales the editor with a transform; the host's window follows
    // the size the editor covers then.
    void componentMovedOrResized (juce::Component&, bool, bool) override { followEditorSize(); }

    // followEditorSize makes the window, and the host's window if the host agrees, cover exactly
    // what the editor covers.
    void followEditorSize()
    {
        const auto area = editorArea();
        // When the size already matches, nothing is asked of the host.
        if (area.getWidth() == getWidth() && area.getHeight() == getHeight())
            return;

        // request_resize is optional in the host's table. The component is resized whether or not
        // the host is asked.
        if (hostGui != nullptr && hostGui->request_resize != nullptr)
            hostGui->request_resize (host, (uint32_t) area.getWidth(), (uint32_t) area.getHeight());
        setSize (area.getWidth(), area.getHeight());
    }

    // The window is opaque, so it must paint every pixel; black fills any area the editor does not
    // cover.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    TavikAudioProcessor& processor;
    const clap_host_t* host;
    const clap_host_gui_t* hostGui;
    // The window owns this editor and deletes it in its destructor.
    juce::AudioProcessorEditor* editor;
};

// An open editor. On Linux, a host with timer-support runs the framework's
// events on its main thread, from a timer, for as long as the editor is
// open; without one, the framework's own message thread runs them, and the
// editor is made, changed and closed there.
class EditorView
{
public:
    // On Linux or BSD, the host's timer is kept only if the host offers both register_timer and
    // unregister_timer, because the destructor calls the second.
    explicit EditorView (PluginInstance& instance)
        : host (instance.getHost())
    {
       #if JUCE_LINUX || JUCE_BSD
        hostTimer = static_cast<const clap_host_timer_support_t*> (host->get_extension (host, CLAP_EXT_TIMER_SUPPORT));
        if (hostTimer != nullptr && hostTimer->register_timer != nullptr && hostTimer->unregister_timer != nullptr)
        {
            // The event loop exists before the timer is registered, so the first tick always finds
            // it.
            hostLoop.emplace();
            if (! hostTimer->register_timer (host, timerPeriodMs, &timerId))
            {
                // If registration fails, the loop is dropped and hostTimer is cleared, so the
                // destructor unregisters nothing.
                hostLoop.reset();
                hostTimer = nullptr;
            }
        }
        else
        {
            hostTimer = nullptr;
        }
       #endif

        // The window is made only after the event-loop choice is settled, and on the message
        // thread.
        onMessageThread ([&] { window = std::make_unique<EditorWindow> (instance.getProcessor(), host); });
    }

    ~EditorView()
    {
        // The window is destroyed first, while the host-driven loop still exists. The timer and
        // loop go after it.
        onMessageThread ([&] { window.reset(); });

       #if JUCE_LINUX || JUCE_BSD
        if (hostTimer != nullptr)
            hostTimer->unregister_timer (host, timerId);
        hostLoop.reset();
       #endif
    }

    // The result type comes from `call`. A void call is passed straight through. Otherwise the
    // result starts default-constructed and is filled on the message thread, so `Result` must be
    // default-constructible, as bool and Rectangle<int> are.
    template <typename Call>
    auto withWindow (Call&& call)
    {
        using Result = decltype (call (*window));
        if constexpr (std::is_void_v<Result>)
            onMessageThread ([&] { call (*window); });
        else
        {
            Result result {};
            onMessageThread ([&] { result = call (*window); });
            return result;
        }
    }

    // Ticks from any other timer ID, or ticks that arrive with no loop, are ignored.
    // processPendingEvents runs the framework's queued events on the host's thread.
    void onTimer (clap_id id)
    {
       #if JUCE_LINUX || JUCE_BSD
        if (hostLoop.has_value() && id == timerId)
            (*hostLoop)->processPendingEvents();
       #else
        juce::ignoreUnused (id);
       #endif
    }

private:
    // At 16 ms the queued events run about 60 times a second.
    static constexpr uint32_t timerPeriodMs = 16;

    const clap_host_t* host;
   #if JUCE_LINUX || JUCE_BSD
    const clap_host_timer_support_t* hostTimer = nullptr;
    // The loop is present only while a timer is registered. SharedResourcePointer shares one loop
    // among every instance that holds it.
    std::optional<juce::SharedResourcePointer<juce::HostDrivenEventLoop>> hostLoop;
    // The ID stays CLAP_INVALID_ID until registration succeeds.
    clap_id timerId = CLAP_INVALID_ID;
   #endif
    std::unique_ptr<EditorWindow> window;
};

// The deleter is defined here, where EditorView is a complete type, so code that sees only its
// declaration can still own one.
void CloseEditorView::operator() (EditorView* view) const
{
    delete view;
}

// Resetting deletes the view; with no editor open it does nothing.
void closeEditor (PluginInstance& instance)
{
    instance.editorView.reset();
}

namespace
{
    // viewOf returns null while no editor has been created.
    EditorView* viewOf (const clap_plugin_t* plugin) { return PluginInstance::of (plugin).editorView.get(); }

    // Only embedded windows of this platform's API are accepted; floating windows and a null API
    // are refused.
    bool isOurApi (const char* api, bool isFloating)
    {
        return ! isFloating && api != nullptr && std::strcmp (api, windowApi) == 0;
    }

    // The gui calls in CLAP's order: is_api_supported, get_preferred_api, create, destroy,
    // set_scale, get_size, can_resize, get_resize_hints, adjust_size, set_size, set_parent,
    // set_transient, suggest_title, show and hide.
    const clap_plugin_gui_t gui {
        [] (const clap_plugin_t*, const char* api, bool isFloating) { return isOurApi (api, isFloating); },
        [] (const clap_plugin_t*, const char** api, bool* isFloating)
        {
            // The preferred API cannot be reported without both output pointers.
            if (api == nullptr || isFloating == nullptr)
                return false;
            *api = windowApi;
            *isFloating = false;
            return true;
        },
        [] (const clap_plugin_t* plugin, const char* api, bool isFloating)
        {
            // A second create is refused while a view exists.
            auto& instance = PluginInstance::of (plugin);
            // One editor per instance.
            if (! isOurApi (api, isFloating) || instance.editorView != nullptr)
                return false;
            // The view is built on the calling thread; its constructor moves the window's creation
            // onto the message thread.
            instance.editorView.reset (new EditorView (instance));
            return true;
        },
        [] (const clap_plugin_t* plugin) { closeEditor (PluginInstance::of (plugin)); },
        [] (const clap_plugin_t* plugin, double scale)
        {
            auto* view = viewOf (plugin);
            // The scale must be positive and finite; NaN fails `scale > 0.0`, so it is refused
            // too.
            if (view == nullptr || ! (scale > 0.0) || ! std::isfinite (scale))
                return false;
            view->withWindow ([scale] (EditorWindow& w) { w.setScale (scale); });
            return true;
        },
        [] (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height)
        {
            auto* view = viewOf (plugin);
            if (view == nullptr || width == nullptr || height == nullptr)
                return false;
            // The size comes from the editor's area, not the window's, so it includes the zoom.
            const auto area = view->withWindow ([] (EditorWindow& w) { return w.editorArea(); });
            *width = (uint32_t) area.getWidth();
            *height = (uint32_t) area.getHeight();
            return true;
        },
        // The size is the zoom's, chosen in the editor: the host's window
        // is not to be resized by dragging.
        [] (const clap_plugin_t*) { return false; },
        [] (const clap_plugin_t*, clap_gui_resize_hints_t* hints)
        {
            // A zeroed struct means no horizontal or vertical resizing and no kept aspect ratio.
            if (hints == nullptr)
                return false;
            *hints = {};   // neither way, no aspect ratio
            return true;
        },
        [] (const clap_plugin_t*, uint32_t*, uint32_t*) { return false; },
        [] (const clap_plugin_t* plugin, uint32_t width, uint32_t height)
        {
            // Zero sizes are refused, and so is any size while no editor is open.
            auto* view = viewOf (plugin);
            if (view == nullptr || width == 0 || height == 0)
                return false;
            // Capturing by reference is enough because withWindow waits for the call to finish.
            view->withWindow ([&] (EditorWindow& w) { w.setHostSize ((int) width, (int) height); });
            return true;
        },
        [] (const clap_plugin_t* plugin, const clap_window_t* window)
        {
            // The window must name this platform's API before its handle is read.
            auto* view = viewOf (plugin);
            if (view == nullptr || window == nullptr || window->api == nullptr || std::strcmp (window->api, windowApi) != 0)
                return false;
           #if JUCE_WINDOWS
            // On Windows the handle is an HWND; elsewhere the X11 window number is cast to a
            // pointer.
            void* parent = window->win32;
           #else
            void* parent = reinterpret_cast<void*> (window->x11);
           #endif
            // A null handle, or X11 window 0, is refused.
            if (parent == nullptr)
                return false;
            // set_parent succeeds only when the component got onto the desktop inside the host's
            // window.
            return view->withWindow ([parent] (EditorWindow& w) { return w.attach (parent); });
        },
        [] (const clap_plugin_t*, const clap_window_t*) { return false; },
        [] (const clap_plugin_t*, const char*) {},
        [] (const clap_plugin_t* plugin)
        {
            // show reports false when no editor is open.
            auto* view = viewOf (plugin);
            if (view != nullptr)
                view->withWindow ([] (EditorWindow& w) { w.show (true); });
            return view != nullptr;
        },
        [] (const clap_plugin_t* plugin)
        {
            // hide works the same way as show, with the visibility reversed.
            auto* view = viewOf (plugin);
            if (view != nullptr)
                view->withWindow ([] (EditorWindow& w) { w.show (false); });
            return view != nullptr;
        },
    };

    // Ticks reach the view only while an editor is open; otherwise they are dropped.
    const clap_plugin_timer_support_t timerSupport {
        [] (const clap_plugin_t* plugin, clap_id id)
        {
            if (auto* view = viewOf (plugin))
                view->onTimer (id);
        },
    };
}

// `id` is never null here, because the instance's get_extension lambda refuses a null ID before
// calling this.
const void* editorExtension (const char* id)
{
    if (std::strcmp (id, CLAP_EXT_GUI) == 0)
        return &gui;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &timerSupport;
    return nullptr;
}

} // namespace tavik::clap

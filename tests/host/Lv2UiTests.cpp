// The LV2 UI of the built binary in a host window of this test's own, on the
// X display, driven as a host drives it: the idle interface pumps its events,
// real pointer clicks (XTest) work its controls, and the test records what
// the UI tells the host: control-port writes, ui:touch and ui:resize.

#include "Lv2Binary.h"
#include "Lv2StateHost.h"

#include <gtest/gtest.h>

#include "HostWindow.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>

#include <chrono>
#include <initializer_list>
#include <thread>

namespace
{
    using tavik::test::Lv2Binary;
    using tavik::test::Lv2Instance;

    constexpr uint32_t tavikPort = 4, bypassPort = 8;

    // What the UI told its host.
    struct HostRecord
    {
        std::vector<std::pair<uint32_t, float>> writes;
        std::vector<std::pair<uint32_t, bool>> touches;
        std::vector<std::pair<int, int>> sizes;
    };

    void writeToHost (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
    {
        if (protocol == 0 && size == sizeof (float))
            static_cast<HostRecord*> (controller)->writes.emplace_back (port, *static_cast<const float*> (buffer));
    }

    class Lv2UiInHostWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (hostWindow.open()) << "no X display";
            ASSERT_TRUE (binary.isLoaded());
            const auto* descriptor = binary.findPlugin (TAVIK_LV2_URI);
            ASSERT_NE (descriptor, nullptr);
            plugin = std::make_unique<Lv2Instance> (*descriptor, 2, false, host.featureList.data());
            plugin->activate();
            openUi();
        }

        void openUi()
        {
            uiDescriptor = binary.uiDescriptor (0);
            ASSERT_NE (uiDescriptor, nullptr);
            const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, plugin->getHandle() };
            const LV2_Feature parent { LV2_UI__parent, reinterpret_cast<void*> (hostWindow.window) };
            const LV2_Feature touchFeature { LV2_UI__touch, &touch };
            const LV2_Feature resizeFeature { LV2_UI__resize, &resize };
            const LV2_Feature* const features[] { &instanceAccess, &parent, &touchFeature, &resizeFeature, nullptr };

            LV2UI_Widget widget = nullptr;
            ui = uiDescriptor->instantiate (uiDescriptor, TAVIK_LV2_URI, TAVIK_LV2_BUNDLE "/", writeToHost, &record, &widget, features);
            ASSERT_NE (ui, nullptr);
            ASSERT_NE (widget, nullptr);
            idle = static_cast<const LV2UI_Idle_Interface*> (uiDescriptor->extension_data (LV2_UI__idleInterface));
            ASSERT_NE (idle, nullptr);
            pump (500);
        }

        void TearDown() override
        {
            if (ui != nullptr)
                uiDescriptor->cleanup (ui);
            plugin.reset();
        }

        // The host's UI thread: idle calls for the given time.
        void pump (int milliseconds)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
            while (std::chrono::steady_clock::now() < end)
            {
                idle->idle (ui);
                std::this_thread::sleep_for (std::chrono::milliseconds (5));
            }
        }

        // A click at a point of the editor, in its units at 100 %.
        void click (int x, int y)
        {
            hostWindow.click (x, y, [this] (int milliseconds) { pump (milliseconds); });
        }

        HostWindow hostWindow;
        Lv2Binary binary;
        tavik::test::Host host;
        std::unique_ptr<Lv2Instance> plugin;
        const LV2UI_Descriptor* uiDescriptor = nullptr;
        LV2UI_Handle ui = nullptr;
        const LV2UI_Idle_Interface* idle = nullptr;
        HostRecord record;
        LV2UI_Touch touch { &record, [] (LV2UI_Feature_Handle h, uint32_t port, bool grabbed)
                                     { static_cast<HostRecord*> (h)->touches.emplace_back (port, grabbed); } };
        LV2UI_Resize resize { &record, [] (LV2UI_Feature_Handle h, int width, int height)
                                       { static_cast<HostRecord*> (h)->sizes.emplace_back (width, height); return 0; } };
    };
}

TEST_F (Lv2UiInHostWindow, AsksForTheEditorsSizeAndWritesNothingUntouched)
{
    ASSERT_FALSE (record.sizes.empty());
    EXPECT_EQ (record.sizes.back(), (std::pair<int, int> { 656, 460 }));
    EXPECT_TRUE (record.writes.empty());
    EXPECT_TRUE (record.touches.empty());
}

// The bypass switch at the editor's top left: one click is one write of the
// new value, bracketed by touch. The switch's "on" is 0.5 in every format
// (bypassed from 0.5 up).
TEST_F (Lv2UiInHostWindow, AClickReachesTheHostAsATouchedPortWrite)
{
    click (49, 21);
    ASSERT_EQ (record.writes, (std::vector<std::pair<uint32_t, float>> { { bypassPort, 0.5f } }));
    EXPECT_EQ (record.touches, (std::vector<std::pair<uint32_t, bool>> { { bypassPort, true }, { bypassPort, false } }));

    click (49, 21);
    EXPECT_EQ (record.writes.back(), (std::pair<uint32_t, float> { bypassPort, 0.0f }));
}

// Values the host sends are taken without a word back: no write, no touch.
// The next click on the switch starts from the host's value.
TEST_F (Lv2UiInHostWindow, HostValuesAreTakenWithoutEchoingBack)
{
    const float on = 1.0f, amount = 0.9f;
    uiDescriptor->port_event (ui, bypassPort, sizeof (float), 0, &on);
    uiDescriptor->port_event (ui, tavikPort, sizeof (float), 0, &amount);
    pump (200);
    EXPECT_TRUE (record.writes.empty());
    EXPECT_TRUE (record.touches.empty());

    click (49, 21);
    EXPECT_EQ (record.writes, (std::vector<std::pair<uint32_t, float>> { { bypassPort, 0.0f } }));
}

// Values restored from a session of 1.1.2 run although the host's controls
// show others: opening the editor writes them to the host, and the host's
// values from before are not taken meanwhile.
TEST_F (Lv2UiInHostWindow, ValuesRestoredFromA112SessionGoToTheHostWhenTheEditorOpens)
{
    uiDescriptor->cleanup (ui);
    ui = nullptr;
    host.state[host.urid (tavik::test::savedStateKey())] = { tavik::test::savedStateString (TAVIK_SAVED_BY_112),
                                                             host.urid (LV2_ATOM__String) };
    ASSERT_EQ (host.restore (*plugin), LV2_STATE_SUCCESS);
    record.writes.clear();

    // A host value from before the restore: Bypass on.
    openUi();
    const float before = 1.0f;
    uiDescriptor->port_event (ui, bypassPort, sizeof (float), 0, &before);
    pump (200);
    EXPECT_EQ (record.writes, (std::vector<std::pair<uint32_t, float>> {
                                  { tavikPort, 0.7f }, { 5, 0.9f }, { 6, 0.25f }, { 7, 0.8f }, { bypassPort, 0.0f } }));

    // The switch starts from the restored value, off, not the host's old one.
    record.writes.clear();
    click (49, 21);
    EXPECT_EQ (record.writes, (std::vector<std::pair<uint32_t, float>> { { bypassPort, 0.5f } }));
}

/*
 * Connects a zoom image button to a drop-down list of six zoom levels and turns the chosen level
 * into the process-wide zoom. setup must run first: it takes the content view and the settings,
 * builds the button and the list, and selects the list entry for the stored zoom. After that,
 * button clicks open or close the list. A selection is saved to the settings and passed to
 * ProcessZoom.
 */
#include "OMWindowZoom.h"

#include "ProcessZoom.h"
#include "TavikResources.h"

#include <cmath>

namespace
{
    const char* const zoomKey = "Zoom";

    juce::Image zoomImage (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

void OMWindowZoom::setup (juce::Component& view, OMSettings& store)
{
    contentView = &view;
    settings = &store;

    storeZoom (100);

    const auto normal = zoomImage (BinaryData::btn_zoom2x_png, BinaryData::btn_zoom2x_pngSize);
    const auto pressed = zoomImage (BinaryData::btn_zoom_mousedown2x_png, BinaryData::btn_zoom_mousedown2x_pngSize);
    // Alpha is zero, so the overlay colours leave all three images untinted.
    const juce::Colour noTint (0x00ffffff);
    zoomButton.setImages (false, true, true,
                          normal, 1.0f, noTint,
                          normal, 1.0f, noTint,
                          pressed, 1.0f, noTint,
                          0.1f);
    zoomButton.addListener (this);

    zoomList.plate.host = contentView;
    zoomList.listId = 0;
    zoomList.delegate = this;
    // The list points into the static label array, whose order matches zoomPercentages entry by
    // entry.
    zoomList.items = zoomChoices.data();
    zoomList.numItems = (int) zoomChoices.size();

    // The stored scale goes back to a whole percentage, e.g. 1.5 → 150 → index 3; rounding absorbs
    // float error such as 149.99998.
    zoomList.selectedIndex = indexForZoom ((int) std::round (100.0f * getStoredZoom()));
    zoomList.refreshSelection();

    contentView->addAndMakeVisible (zoomButton);
}

void OMWindowZoom::buttonClicked (juce::Button*)
{
    // A click while the list is showing but not open does nothing.
    if (! zoomList.isShowing())
        zoomList.toggleList();
    else if (zoomList.isListOpen())
        zoomList.closeList();
}

void OMWindowZoom::listSelectionChanged (int, int index)
{
    // Indices outside the six levels, such as -1, are ignored.
    if (index < 0 || index >= (int) zoomPercentages.size())
        return;

    const int percentage = zoomPercentages[(size_t) index];
    const float scale = (float) percentage * 0.01f;

    // The list closes first: the editor paints itself at the new zoom at
    // once, and the list must not be in that picture.
    if (zoomList.isListOpen())
        zoomList.closeList();

    // The choice is saved first; ProcessZoom::set then notifies every listening editor and ignores
    // a scale equal to the current one.
    storeZoom (percentage);
    // getStoredZoom falls back to this value.
    currentScale = scale;

    ProcessZoom::set (scale);
}

juce::Rectangle<float> OMWindowZoom::getListBounds (int)
{
    // The same rectangle is returned for every list id.
    return { 25.0f, 10.0f, 80.0f, 220.0f };
}

float OMWindowZoom::getStoredZoom()
{
    // Before setup there are no settings, so the last applied scale is returned.
    if (settings == nullptr)
        return currentScale;

    const float stored = settings->getProperties().getValue (zoomKey, "100").getFloatValue();
    // The negated test also fails for NaN; a non-numeric entry reads as 0 and falls back too.
    if (! (stored >= 20.0f && stored <= 300.0f))
        return currentScale;

    return stored * 0.01f;
}

int OMWindowZoom::indexForZoom (int percentage)
{
    for (size_t i = 0; i < zoomPercentages.size(); ++i)
        if (zoomPercentages[i] == percentage)
            return (int) i;

    // Unknown percentages, e.g. 110, select index 1, the "100%" entry.
    return 1;
}

void OMWindowZoom::storeZoom (int percentage)
{
    if (settings == nullptr)
        return;

    auto& properties = settings->getProperties();
    properties.setValue (zoomKey, juce::String (percentage));
    // Each change is written to disk at once.
    properties.save();
}

#include "TavikAudioProcessorEditor.h"

#include "ImageComponentLayer.h"
#include "ImageCoverage.h"
#include "RepaintNotifier.h"
#include "TavikResources.h"

#include <cmath>

namespace
{
    constexpr int editorWidth = 656;
    constexpr int editorHeight = 460;
    const juce::Colour versionTextColour (0xffabcec5);

    // The background overhangs the window on every side: only its middle shows.
    const juce::Rectangle<float> backgroundArea (-72.0f, -71.0f, 799.0f, 568.0f);

    // The part of `bounds` that `artwork`, stretched over it at a whole number
    // of pixels per unit, hides at every zoom: tiles of 4 x 4 units that are
    // opaque with 2 units all round, as far as the renderer's resampling
    // reaches. Nothing where the artwork does not fit the bounds so.
    juce::RectangleList<int> areaHiddenBy (const juce::Image& artwork, juce::Rectangle<int> bounds)
    {
        juce::RectangleList<int> hidden;

        if (bounds.isEmpty())
            return hidden;

        const int pixelsPerUnit = artwork.getWidth() / bounds.getWidth();

        if (pixelsPerUnit < 1 || artwork.getWidth() != pixelsPerUnit * bounds.getWidth()
            || artwork.getHeight() != pixelsPerUnit * bounds.getHeight())
            return hidden;

        // The tiles come merged and apart, on whole units.
        for (const auto& tile : opaqueTiles (artwork, 4 * pixelsPerUnit, 2 * pixelsPerUnit))
            hidden.addWithoutMerging ({ tile.getX() / pixelsPerUnit, tile.getY() / pixelsPerUnit,
                                        tile.getWidth() / pixelsPerUnit, tile.getHeight() / pixelsPerUnit });

        hidden.offsetAll (bounds.getPosition());
        return hidden;
    }
}

TavikAudioProcessorEditor::TavikAudioProcessorEditor (TavikAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p)
{
    modulatorSpectrum.calloc (spectrumSize);
    lowBandSpectrum.calloc (spectrumSize);
    bandLevels.calloc (numBands);

    addAndMakeVisible (contentView);

    // The background covers the whole window: nothing beneath the editor
    // needs painting.
    setOpaque (true);
    contentView.setOpaque (true);
    SharedFonts::acquire();

    windowBackground = getImageByFullName ("bg_window_fond_png");
    frameOverlay.setImage (getImageByFullName ("bg_fixed_overlay_frame_window_png"));
    frameOverlay.setInterceptsMouseClicks (false, false);

    // The frame is resampled once per device scale, then copied. Over the
    // display it is a faint veil, the same colour along each row, which the
    // display blends over its trace itself where it can, as the frame would
    // blend it; the frame then leaves that part out.
    frameOverlay.setCachedComponentImage (new ImageComponentLayer (frameOverlay, [this]
    {
        return frameOverlay.getLocalArea (&visuals, visuals.takeVeiledArea());
    }));
    visuals.setVeil ([this] (juce::Graphics& g)
    {
        auto* frameLayer = dynamic_cast<ImageComponentLayer*> (frameOverlay.getCachedComponentImage());
        return frameLayer != nullptr ? frameLayer->devicePicture (g) : LayerCache::DevicePicture {};
    });

    visuals.bands = bandLevels.get();
    visuals.bandCount = numBands;

    // Beneath the display lie the background and the pad. The display keeps
    // them as one layer, remade whenever the pad asks to be repainted; the
    // background goes first, straight into the new layer where it can.
    visuals.setBackdrop ([this] (juce::Graphics& g, const LayerCache::FreshLayer* layer)
    {
        g.setOrigin (-visuals.getPosition());
        contentView.paintBackground (g, layer);
        g.setOrigin (xyPad.getPosition());
        xyPad.paintEntireComponent (g, false);
    });
    RepaintNotifier::attachTo (xyPad, [this] { visuals.backdropChanged(); });

    xyPad.setHandleImage (getImageByFullName ("btn_tavik_handle2x_png"));
    xyPad.setCallback (this);
    xyPad.setAxisTags (tavik::rangeParameter, tavik::amountParameter);
    xyPad.setOverlayImage (getImageByFullName ("bg_window_overlay_png"));
    xyPad.setValueForTag (tavik::rangeParameter, getParameterValue (tavik::rangeParameter));
    xyPad.setValueForTag (tavik::amountParameter, getParameterValue (tavik::amountParameter));
    xyPad.repaint();

    contentView.addAndMakeVisible (xyPad);
    contentView.addAndMakeVisible (visuals);
    contentView.addAndMakeVisible (frameOverlay);

    biteButtons.setTag (tavik::biteParameter);
    biteButtons.setCallback (this);
    for (const char* word : { "soft", "medium", "hard" })
    {
        const juce::String base = juce::String ("btn_") + word;
        biteButtons.addButton (base + "_inactive", base + "_active", base + "_hoverover", base + "_mousedown");
    }
    biteButtons.setValue (getParameterValue (tavik::biteParameter));
    contentView.addAndMakeVisible (biteButtons);

    configureKnob (outputKnob, tavik::outputGainParameter);
    configureKnob (rangeKnob, tavik::rangeParameter);
    configureKnob (amountKnob, tavik::amountParameter);

    peakLampImages = { getImageByFullName ("bg_peakdiod_green2x_png"),
                       getImageByFullName ("bg_peakdiod_yellow2x_png"),
                       getImageByFullName ("bg_peakdiod_red2x_png") };
    peakLamp.setImage (peakLampImages[0]);
    peakLamp.setInterceptsMouseClicks (false, false);
    contentView.addAndMakeVisible (peakLamp);

    contentView.addAndMakeVisible (outputMeter);

    setSize (editorWidth, editorHeight);

    settings = std::make_unique<OMSettings> ("Tavik");
    windowZoom.setup (contentView, *settings);

    contentView.addAndMakeVisible (valueView);
    contentView.addAndMakeVisible (amountValueView);

    bypassSwitch.setTag (tavik::bypassParameter);
    bypassSwitch.setCallback (this);
    bypassSwitch.numPositions = 2;
    bypassSwitch.images = { getNamedImage ("btn_bypass_default"), getNamedImage ("btn_bypass_active") };
    bypassSwitch.pressedImages = { getNamedImage ("btn_bypass_default_mousedown"), getNamedImage ("btn_bypass_active_mousedown") };
    contentView.addAndMakeVisible (bypassSwitch);
    bypassSwitch.setValue (getParameterValue (tavik::bypassParameter), true);

    versionLabel.setText (juce::String ("v") + TAVIK_VERSION_STRING, juce::dontSendNotification);
    auto& labelFont = SharedFonts::font (2);
    labelFont.setHeight (12.0f);
    versionLabel.setFont (labelFont);
    versionLabel.setColour (juce::Label::textColourId, versionTextColour);
    versionLabel.setJustificationType (juce::Justification::centredLeft);
    contentView.addAndMakeVisible (versionLabel);

    accessibility.describeControls();

    ProcessZoom::addListener (this);
    applyScale();

    timerCallback();
    startTimer (16);
}

TavikAudioProcessorEditor::~TavikAudioProcessorEditor()
{
    ProcessZoom::removeListener (this);
    stopTimer();
    SharedFonts::release();
}

void TavikAudioProcessorEditor::parentHierarchyChanged()
{
    // The Standalone app's window holds the editor in a content component
    // sized to the editor as its zoom's transform shows it, and fills its
    // own background beneath. The framework does not count a transformed
    // child as covering its parent, so at any zoom but 100 % the window
    // would fill the whole area again under the opaque editor at every paint.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        if (auto* content = getParentComponent())
            content->setOpaque (true);
}

void TavikAudioProcessorEditor::setScaleFactor (float newHostScale)
{
    if (! (newHostScale > 0.0f) || ! std::isfinite (newHostScale))
        return;

    hostScale = newHostScale;
    applyScale();
}

void TavikAudioProcessorEditor::processZoomChanged()
{
    applyScale();
}

void TavikAudioProcessorEditor::applyScale()
{
    const float scale = hostScale * ProcessZoom::get();
    if (getTransform() == juce::AffineTransform::scale (scale))
        return;

    // The wrappers watch the editor's bounds as seen from outside, which the
    // new transform changes, and resize their windows to follow.
    juce::AudioProcessorEditor::setScaleFactor (scale);

    // The wrappers have grown the window by now. A window peer sends its
    // repaints to the screen at the display's next frame, and where no frame
    // is signalled (Wine has no vertical blank to wait for) they never go;
    // the window system itself redraws only the area the window gained, so
    // the area it had would keep the earlier zoom's picture. The whole
    // editor is therefore painted into the window now, in the one paint that
    // the new zoom costs anyway.
    repaint();
    if (auto* peer = getPeer())
        peer->performAnyPendingRepaintsNow();
}

void TavikAudioProcessorEditor::configureKnob (TavikImageKnob& knob, int tag)
{
    knob.setTag (tag);
    knob.setCallback (this);
    knob.indicatorImage = getNamedImage ("btn_knob_indicator");
    knob.label = nullptr;
    knob.hasBackground = false;
    knob.centred = false;
    knob.inactive = false;
    knob.setValue (getParameterValue (tag), true);
    contentView.addAndMakeVisible (knob);
}

void TavikAudioProcessorEditor::paint (juce::Graphics& g)
{
    // A host that keeps its window larger after a zoom-out stretches the
    // editor beyond its content view, which always covers 656 x 460. The
    // editor is opaque, so that margin must be painted here.
    if (contentView.getBounds().contains (getLocalBounds()))
        return;

    g.excludeClipRegion (contentView.getBounds());
    g.fillAll (juce::Colours::black);
}

void TavikAudioProcessorEditor::resized()
{
    windowZoom.zoomButton.setBounds (9, 10, 22, 22);
    contentView.setBounds (0, 0, editorWidth, editorHeight);
    versionLabel.setBounds (555, 25, 46, 10);
    bypassSwitch.setBounds (38, 10, 22, 22);
    rangeKnob.setBounds (12, 402, 48, 48);
    amountKnob.setBounds (75, 402, 48, 48);
    outputKnob.setBounds (597, 402, 48, 48);

    // The "Bite" group sits centred on the window's vertical centre line, 5 units above the bottom.
    float width = 0.0f, height = 0.0f;
    for (int i = 0; i < biteButtons.getNumButtons(); ++i)
    {
        const auto* button = biteButtons.getButton (i);
        width += button->layoutWidth;
        height = juce::jmax (height, button->layoutHeight + button->extraHeight);
    }
    if (biteButtons.getNumButtons() > 0)
        width += (float) (biteButtons.getNumButtons() - 1) * biteButtons.spacing;

    const float x = (float) editorWidth * 0.5f - 0.5f * width;
    const float y = (float) editorHeight - height - 5.0f;
    biteButtons.setBounds ((int) x, (int) y, (int) width, (int) height);

    visuals.setBounds (11, 80, 635, 314);
    xyPad.setBounds (94, 46, 451, 342);
    frameOverlay.setBounds (0, 0, editorWidth, editorHeight);
    contentView.frameMoved();
    peakLamp.setBounds (573, 436, 5, 5);
    outputMeter.setBounds (526, 438, 42, 1);
}

void TavikAudioProcessorEditor::ContentView::paint (juce::Graphics& g)
{
    // Beneath the frame's opaque parts the background would be painted only
    // to be covered.
    const auto& frame = owner.frameOverlay;

    if (frame.isVisible() && frame.getAlpha() >= 1.0f)
    {
        const auto clip = g.getClipBounds();

        for (const auto& area : hiddenByFrame)
            if (area.intersects (clip))
                g.excludeClipRegion (area);
    }

    paintBackground (g, nullptr);
}

void TavikAudioProcessorEditor::ContentView::frameMoved()
{
    const auto& frame = owner.frameOverlay;

    if (frame.getBounds() == hiddenFor)
        return;

    hiddenFor = frame.getBounds();
    hiddenByFrame = areaHiddenBy (frame.getImage(), hiddenFor);
}

void TavikAudioProcessorEditor::ContentView::paintBackground (juce::Graphics& g, const LayerCache::FreshLayer* into)
{
    if (! owner.windowBackground.isValid() || g.getClipBounds().isEmpty())
        return;

    // Resampling the background costs more than the rest of the editor.
    backgroundLayer.paintArtwork (g, *this, getLocalBounds(), owner.windowBackground, backgroundArea,
                                  [this] (juce::Graphics& layer) { drawBackground (layer); }, into);
}

void TavikAudioProcessorEditor::ContentView::drawBackground (juce::Graphics& g) const
{
    g.drawImage (owner.windowBackground, backgroundArea);
}

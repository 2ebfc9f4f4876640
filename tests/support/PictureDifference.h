#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdlib>

// How far two pictures of the same size lie apart: the largest difference of
// any channel of any pixel, and the pixels, and the first of them, whose
// largest channel difference exceeds a tolerance.
struct PictureDifference
{
    int largest = 0, pixelsOver = 0;
    juce::Point<int> firstOver { -1, -1 };
};

inline int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs ((int) a.getRed() - (int) b.getRed()),
                       std::abs ((int) a.getGreen() - (int) b.getGreen()),
                       std::abs ((int) a.getBlue() - (int) b.getBlue()),
                       std::abs ((int) a.getAlpha() - (int) b.getAlpha()));
}

inline PictureDifference comparePictures (const juce::Image& actual, const juce::Image& expected, int tolerance)
{
    PictureDifference d;
    const juce::Image::BitmapData a (actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData e (expected, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < expected.getHeight(); ++y)
    {
        for (int x = 0; x < expected.getWidth(); ++x)
        {
            const int diff = channelDifference (a.getPixelColour (x, y), e.getPixelColour (x, y));
            d.largest = juce::jmax (d.largest, diff);
            if (diff > tolerance && d.pixelsOver++ == 0)
                d.firstOver = { x, y };
        }
    }

    return d;
}

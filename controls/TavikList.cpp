/*
 * Implements a drop-down list drawn as rounded rows between fixed top and bottom margins, on a
 * backdrop plate it owns and sits inside. The selection changes through the reveal button's
 * arrows, a press and release on one row, or an item element's press; each path ends in
 * selectionChangedByUser, which refreshes the button and item elements and tells the delegate.
 * Opening puts the plate on its host and asks the delegate for bounds, and closing takes the plate
 * off again. rowAt and rowBounds use the same row height, so hit testing and drawing agree.
 */
#include "TavikList.h"

#include "ControlFont.h"

namespace
{
    // The rows fill the list between these margins at the top and bottom.
    constexpr int rowMargin = 17;
}

TavikList::TavikList()
{
    // The list listens to its own button and plate and is a child of the plate, so adding the
    // plate to a host shows the list with it.
    revealButton.listener = this;
    plate.listener = this;
    plate.addAndMakeVisible (this);
    setFocusContainerType (FocusContainerType::focusContainer);
}

TavikList::~TavikList()
{
    // The list lives on its own member plate; take both out of the component
    // tree before they go.
    if (auto* parent = plate.getParentComponent())
        parent->removeChildComponent (&plate);

    plate.removeChildComponent (this);
}

int TavikList::itemCount() const noexcept
{
    // A null array counts as empty whatever numItems says, and a negative count counts as zero.
    return items != nullptr ? juce::jmax (0, numItems) : 0;
}

juce::String TavikList::itemText (int index) const
{
    // Any index outside the items, such as -1 or a selection past the end, gives empty text.
    if (! juce::isPositiveAndBelow (index, itemCount()) || items[index] == nullptr)
        return {};

    return juce::String::fromUTF8 (items[index]);
}

void TavikList::refreshSelection()
{
    // Item elements are rebuilt first, so their titles and bounds match the current items.
    updateItemElements();
    revealButton.text = itemText (selectedIndex);

    // With 3 items and index 2, the left arrow is active and the right one is not.
    revealButton.leftButton.active = canShowPrevious();
    revealButton.leftButton.repaint();
    revealButton.rightButton.active = canShowNext();
    revealButton.rightButton.repaint();
    revealButton.repaint();
}

void TavikList::selectionChangedByUser()
{
    refreshSelection();

    // Only user changes reach the delegate; an owner calling refreshSelection sends nothing.
    if (delegate != nullptr)
        delegate->listSelectionChanged (listId, selectedIndex);
}

void TavikList::showNext()
{
    if (! canShowNext())
        return;

    ++selectedIndex;
    selectionChangedByUser();
    repaint();
}

void TavikList::showPrevious()
{
    if (! canShowPrevious())
        return;

    --selectedIndex;
    selectionChangedByUser();
    repaint();
}

bool TavikList::canShowPrevious()
{
    // With one item both arrows are off, and an index at or past the end turns off both.
    return selectedIndex > 0 && selectedIndex < itemCount();
}

bool TavikList::canShowNext()
{
    // With no items the limit is -1, so this is false.
    return selectedIndex >= 0 && selectedIndex < itemCount() - 1;
}

void TavikList::toggleList()
{
    if (isOpen)
    {
        closeList();
        return;
    }

    auto* host = plate.host;

    // The list then stays closed with isOpen false, so the next toggle tries to open again.
    if (host == nullptr || delegate == nullptr)
        return;

    host->addAndMakeVisible (plate);
    // The plate spans the whole host, so a press outside the list lands on the plate and closes
    // it.
    plate.setBounds (0, 0, host->getWidth(), host->getHeight());

    const auto bounds = delegate->getListBounds (listId);
    // The delegate's rectangle is rounded to whole pixels; a change of size calls resized, which
    // lays out the item elements.
    setBounds (juce::roundToInt (bounds.getX()), juce::roundToInt (bounds.getY()),
               juce::roundToInt (bounds.getWidth()), juce::roundToInt (bounds.getHeight()));

    isOpen = true;
}

void TavikList::closeList()
{
    if (! isOpen)
        return;

    isOpen = false;

    if (plate.host != nullptr)
        plate.host->removeChildComponent (&plate);
}

void TavikList::revealButtonClicked (RevealButton*)
{
    toggleList();
}

void TavikList::backgroundPlateClicked()
{
    closeList();
}

int TavikList::rowAt (float y) const
{
    const auto n = itemCount();
    // Height 134 with 4 items leaves 100 units, 25 per row, so y 50 gives 4 × 33 / 100, truncated
    // to row 1.
    const auto usableHeight = (float) juce::jmax (0, getHeight() - 2 * rowMargin);

    if (n == 0 || usableHeight <= 0.0f)
        return -1;

    // A position in the top margin truncates to the first row.
    const auto row = (int) ((float) n * (y - (float) rowMargin) / usableHeight);
    // A position below the last row gives n or more and maps to -1.
    return juce::isPositiveAndBelow (row, n) ? row : -1;
}

void TavikList::mouseDown (const juce::MouseEvent& e)
{
    // A press outside every row records -1, so the release then chooses nothing.
    pressedIndex = rowAt (e.position.y);

    if (pressedIndex >= 0)
        repaint();
}

void TavikList::mouseUp (const juce::MouseEvent& e)
{
    const auto row = rowAt (e.position.y);
    const auto releasedOnPressedRow = row >= 0 && row == pressedIndex;
    // Cleared before choosing, so the repaint below drops the pressed highlight.
    pressedIndex = -1;

    if (releasedOnPressedRow)
        chooseItem (row);

    repaint();
}

void TavikList::chooseItem (int index)
{
    // Choosing the item already selected sends nothing.
    if (! juce::isPositiveAndBelow (index, itemCount()) || index == selectedIndex)
        return;

    selectedIndex = index;
    selectionChangedByUser();
}

void TavikList::resized()
{
    updateItemElements();
}

void TavikList::updateItemElements()
{
    const auto n = itemCount();

    // Elements are removed and appended only at the end, so each keeps the index it was made with,
    // equal to its position.
    while (itemElements.size() > n)
        itemElements.removeLast();

    while (itemElements.size() < n)
        addAndMakeVisible (itemElements.add (new TavikListItemElement (*this, itemElements.size())));

    for (int i = 0; i < n; ++i)
    {
        itemElements[i]->setTitle (itemText (i));
        itemElements[i]->setBounds (rowBounds (i));
    }
}

juce::Rectangle<int> TavikList::rowBounds (int row) const
{
    // The highlight of a row; its text starts 5 units further in.
    const auto rowHeight = (float) juce::jmax (0, getHeight() - 2 * rowMargin) / (float) juce::jmax (1, itemCount());
    // In the example above, width 300 puts row 1 at x 20, y 42, width 260, height 25.
    return { 20, (int) ((float) row * rowHeight + (float) rowMargin), juce::jmax (0, getWidth() - 40), (int) rowHeight };
}

std::unique_ptr<juce::AccessibilityHandler> TavikList::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::list);
}

void TavikList::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xfff0ebe6));
    g.fillRoundedRectangle (getLocalBounds().reduced (10).toFloat(), 2.0f);

    g.setFont (controlFont (14.0f));

    const auto n = itemCount();

    if (n == 0)
        return;

    for (int i = 0; i < n; ++i)
    {
        const auto row = rowBounds (i);

        // The selected and the pressed row share one highlight.
        if (i == selectedIndex || i == pressedIndex)
        {
            g.setColour (juce::Colour (0xccffffff));
            g.fillRoundedRectangle (row.toFloat(), 2.0f);
        }

        g.setColour (juce::Colour (0xff0a0f15));
        // The text box is the row moved to x 25; text too long for it ends in an ellipsis.
        g.drawText (itemText (i), row.withX (25), juce::Justification::centredLeft, true);
    }
}

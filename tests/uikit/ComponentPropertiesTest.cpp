#include "ComponentProperties.h"

#include <gtest/gtest.h>

TEST (ComponentProperties, SetHelpAndMarkOnDarkWriteTheirProperties)
{
    juce::Component c;
    cv::setHelp (c, "Rise", "Quanto in fretta");
    EXPECT_EQ (c.getProperties()["cvHelpName"].toString(), "Rise");
    EXPECT_EQ (c.getProperties()["cvHelpText"].toString(), "Quanto in fretta");
    EXPECT_FALSE (cv::isOnDark (&c));
    cv::markOnDark (c);
    EXPECT_TRUE ((bool) c.getProperties()["cvOnDark"]);
    EXPECT_TRUE (cv::isOnDark (&c));
}

TEST (ComponentProperties, IsOnDarkFollowsTheNearestComponentThatSays)
{
    EXPECT_FALSE (cv::isOnDark (nullptr));

    // A frame with a 36 px dark band at the top, a bar inside it and a widget in the bar.
    juce::Component frame, bar, widget;
    frame.setBounds (0, 0, 600, 400);
    frame.getProperties().set ("cvDarkTop", 36);
    frame.addAndMakeVisible (bar);
    bar.addAndMakeVisible (widget);

    const struct { int barY, widgetY, widgetHeight; bool expected; } cases[] = {
        { 0, 0, 37, true },   // bottom at 37 <= 36 + 1
        { 0, 0, 38, false },
        { 10, 5, 22, true },  // positions add up: 10 + 5 + 22 = 37
        { 10, 5, 23, false },
        { 200, 0, 20, false },
    };
    for (const auto& c : cases)
    {
        bar.setBounds (0, c.barY, 600, 100);
        widget.setBounds (0, c.widgetY, 50, c.widgetHeight);
        EXPECT_EQ (cv::isOnDark (&widget), c.expected) << c.barY << " " << c.widgetY << " " << c.widgetHeight;
    }

    // The band of the frame does not count for the frame itself.
    EXPECT_FALSE (cv::isOnDark (&frame));

    // An explicit flag on the widget wins over the band, and a flag on a parent over the band.
    bar.setBounds (0, 0, 600, 30);
    widget.setBounds (0, 0, 50, 20);
    widget.getProperties().set ("cvOnDark", false);
    EXPECT_FALSE (cv::isOnDark (&widget));
    widget.getProperties().remove ("cvOnDark");
    bar.setBounds (0, 300, 600, 30);
    bar.getProperties().set ("cvOnDark", true);
    EXPECT_TRUE (cv::isOnDark (&widget));
}

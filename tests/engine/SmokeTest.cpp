/*
 * Runs one 0.1-second frame through the headless front end and expects the global frame counter to
 * read one.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/HeadlessFrontEnd.h"

TEST(Smoke, FramesAdvanceTime) {
    tw::Application app(std::make_unique<tw::HeadlessFrontEnd>());
    app.Frame(0.1f);
    EXPECT_EQ(tw::Time::FrameCount(), 1);
}

/*
 * Checks that scale factors from the environment become whole numbers: single values, ';' lists
 * and screen=value entries round halves up, spaces are trimmed, an empty value stays empty, and
 * unparsable text passes through unchanged.
 */
#include "platform/qt/qt_platform_choice.h"

#include <gtest/gtest.h>

TEST(PlatformChoice, ScaleFactorsFromTheEnvironmentBecomeWhole) {
    const std::pair<const char*, const char*> factors[] = {
        {"2", "2"}, {"1.5", "2"}, {"1.25", "1"}, {"0.5", "1"}, {" 3.0 ", "3"}, {"", ""}, {"big", "big"},
    };
    for (const auto& [given, whole] : factors)
        EXPECT_EQ(wholeScaleFactor(given), QByteArray(whole)) << given;

    EXPECT_EQ(wholeScreenScaleFactors("1.5"), QByteArray("2"));
    EXPECT_EQ(wholeScreenScaleFactors("2;1.25"), QByteArray("2;1"));
    EXPECT_EQ(wholeScreenScaleFactors("DP-1=1.75;HDMI-1=1"), QByteArray("DP-1=2;HDMI-1=1"));
}

#pragma once

#include <cstdint>

// A colour as the settings file and the labels store it: one integer R + 256 * G + 65536 * B.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr std::int32_t packed() const { return red + 256 * green + 65536 * blue; }

    // Any bits above the blue byte are not part of the colour.
    static constexpr Color fromPacked(std::int32_t value) {
        return {byteAt(value, 0), byteAt(value, 8), byteAt(value, 16)};
    }

    friend constexpr bool operator==(Color, Color) = default;

private:
    static constexpr std::uint8_t byteAt(std::int32_t value, int shift) {
        return static_cast<std::uint8_t>((value >> shift) & 0xFF);
    }
};

constexpr std::int32_t packedColor(int red, int green, int blue) {
    return Color{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)}
        .packed();
}

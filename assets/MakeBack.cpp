// Writes the default background of the redraw picture: a calm, light 24-bit BMP of
// 369 x 153 pixels (the picture's size on screen), a pale sky fading to warm white with
// soft waves of light. Run by the build: make_back OUTPUT.bmp
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int Width = 369;
constexpr int Height = 153;

void PutLE(std::vector<std::uint8_t>& Out, std::uint32_t Value, int Bytes) {
    for (int I = 0; I < Bytes; ++I) Out.push_back(static_cast<std::uint8_t>(Value >> (8 * I)));
}

std::uint8_t Mix(double From, double To, double T) {
    const double Value = From + (To - From) * T;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, Value))));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_back OUTPUT.bmp\n");
        return 2;
    }
    // Rows of a BMP are padded to a multiple of four bytes and stored bottom-up.
    const int RowBytes = (Width * 3 + 3) / 4 * 4;
    const std::uint32_t PixelBytes = static_cast<std::uint32_t>(RowBytes * Height);
    std::vector<std::uint8_t> File;
    File.push_back('B');
    File.push_back('M');
    PutLE(File, 54 + PixelBytes, 4);
    PutLE(File, 0, 4);
    PutLE(File, 54, 4);
    PutLE(File, 40, 4);
    PutLE(File, Width, 4);
    PutLE(File, Height, 4);
    PutLE(File, 1, 2);
    PutLE(File, 24, 2);
    PutLE(File, 0, 4);
    PutLE(File, PixelBytes, 4);
    PutLE(File, 2835, 4);
    PutLE(File, 2835, 4);
    PutLE(File, 0, 4);
    PutLE(File, 0, 4);
    for (int Row = Height - 1; Row >= 0; --Row) {
        const double T = static_cast<double>(Row) / (Height - 1);
        for (int Column = 0; Column < Width; ++Column) {
            const double X = static_cast<double>(Column) / (Width - 1);
            // A faint light wave running across, brightest along a gentle curve.
            const double Wave = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * (X * 1.3 + T * 0.8));
            const double Light = 6.0 * Wave;
            File.push_back(Mix(250, 236, T) + static_cast<std::uint8_t>(Light / 3));  // blue
            File.push_back(Mix(244, 244, T) + static_cast<std::uint8_t>(Light / 2));  // green
            File.push_back(Mix(232, 250, T) + static_cast<std::uint8_t>(Light / 3));  // red
        }
        for (int Pad = Width * 3; Pad < RowBytes; ++Pad) File.push_back(0);
    }
    std::ofstream Out(argv[1], std::ios::binary);
    Out.write(reinterpret_cast<const char*>(File.data()), static_cast<std::streamsize>(File.size()));
    return Out ? 0 : 1;
}

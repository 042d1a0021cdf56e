#pragma once
#include <cstdint>
#include <filesystem>

namespace testsupport {

// The colours the atlas page of the display fixture gives its pictures, in the order of the
// SubTexture entries of tests/fixtures/display/icons.xml (0xAARRGGBB).
std::uint32_t fixtureColour(int subTextureIndex);

// Copies the committed text fixtures (icons.xml, mini.fnt) to a fresh folder under the build
// tree and draws the PNG pages they name there: each atlas entry a filled square of its
// colour, each glyph of the font a white block. Returns the folder.
std::filesystem::path prepareDisplayFixtures();

}  // namespace testsupport

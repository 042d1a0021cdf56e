#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"

namespace engine::gfx {

// Named pictures packed into one page, described by the common TextureAtlas XML:
// <TextureAtlas imagePath="page.png"><SubTexture name x y width height [frameX frameY
// frameWidth frameHeight]/>...</TextureAtlas>. Textures share the page; disposing the atlas
// only drops its references, so images already made keep drawing.
class TextureAtlas {
public:
    // An atlas over a page; regions are added with add() or parsed with fromXml().
    explicit TextureAtlas(std::shared_ptr<TextureSource> page, std::string name = {});

    // Loads the XML file and the page it names (beside the XML). A missing or malformed file
    // gives an empty atlas (logged once), never nothing, so lookups just find nothing.
    static std::shared_ptr<TextureAtlas> load(const std::filesystem::path& xmlPath);
    // Parses the XML over a page already loaded; malformed entries are skipped and logged.
    static std::shared_ptr<TextureAtlas> fromXml(std::string_view xml,
                                                 std::shared_ptr<TextureSource> page,
                                                 std::string name = {});

    // Adds or replaces a named region.
    void add(const std::string& name, Rectangle region,
             std::optional<Rectangle> frame = std::nullopt);
    // The named texture; nothing (logged once per atlas and name) when the atlas lacks it.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // The frames of an animation: textures named prefix + exactly four digits, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix) const;
    // Their names, in the same order.
    std::vector<std::string> getNames(std::string_view prefix) const;
    // Every name the atlas holds.
    std::size_t size() const { return textures.size(); }
    const std::string& name() const { return label; }
    // Drops every texture reference; textures still used elsewhere stay valid.
    void dispose();

    // True when name is prefix followed by exactly four decimal digits.
    static bool isFrameOf(std::string_view name, std::string_view prefix);

private:
    std::shared_ptr<TextureSource> page;
    std::string label;
    std::map<std::string, std::shared_ptr<Texture>> textures;  // name order = frame order
};

}  // namespace engine::gfx

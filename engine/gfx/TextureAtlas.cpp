/*
 * Turns an atlas description into named textures that share one page, and finds them again by name
 * or animation prefix. load reads the XML, gets the page beside it and hands both to fromXml,
 * which passes each usable entry to add. The map keeps names sorted, which the prefix search in
 * getNames depends on, and getTextures builds on that search. Failed lookups are traced and give a
 * null texture or an empty list.
 */
#include "engine/gfx/TextureAtlas.h"

#include <pugixml.hpp>

#include "engine/core/Files.h"
#include "engine/core/Trace.h"

namespace engine::gfx {

TextureAtlas::TextureAtlas(std::shared_ptr<TextureSource> p, std::string name)
    : page(std::move(p)), label(std::move(name)) {}

std::shared_ptr<TextureAtlas> TextureAtlas::load(const std::filesystem::path& xmlPath) {
    std::string name = xmlPath.stem().string();
    auto text = core::readFile(xmlPath);
    if (!text) {
        core::Trace::once("atlas:" + xmlPath.string(), "gfx", "cannot read atlas " + xmlPath.string());
        return std::make_shared<TextureAtlas>(nullptr, name);
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        core::Trace::once("atlas:" + xmlPath.string(), "gfx", "malformed atlas " + xmlPath.string());
        return std::make_shared<TextureAtlas>(nullptr, name);
    }
    // pugixml reads a missing element or attribute as an empty string, so a wrong root passes
    // here; fromXml catches it when it parses the same text again.
    std::string imagePath = doc.child("TextureAtlas").attribute("imagePath").as_string();
    // Stays null when the page is refused or cannot be loaded; the atlas is still filled, and its
    // textures keep their sizes but draw nothing.
    std::shared_ptr<TextureSource> source;
    // The page must lie beside its description; a path that leaves the folder is refused.
    if (auto pagePath = core::resolveUnder(xmlPath.parent_path(), imagePath)) {
        source = TextureSource::fromPng(*pagePath);
    } else {
        core::Trace::once("atlas:" + xmlPath.string(), "gfx",
                          "atlas " + xmlPath.string() + " names no usable page");
    }
    return fromXml(*text, std::move(source), name);
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::string_view xml,
                                                    std::shared_ptr<TextureSource> page,
                                                    std::string name) {
    auto atlas = std::make_shared<TextureAtlas>(page, name);
    pugi::xml_document doc;
    pugi::xml_node root;
    if (doc.load_buffer(xml.data(), xml.size())) root = doc.child("TextureAtlas");
    if (!root) {
        core::Trace::once("atlasxml:" + name, "gfx", "malformed atlas description " + name);
        return atlas;
    }
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string subName = sub.attribute("name").as_string();
        Rectangle region{sub.attribute("x").as_double(), sub.attribute("y").as_double(),
                         sub.attribute("width").as_double(), sub.attribute("height").as_double()};
        // Without a page there are no bounds to check. A region may touch the edge: on a page 256
        // wide, x 200 with width 56 passes and width 57 is skipped.
        bool inPage = !page || (region.x >= 0 && region.y >= 0 && region.right() <= page->width() &&
                                region.bottom() <= page->height());
        if (subName.empty() || region.width < 0 || region.height < 0 || !inPage) {
            core::Trace::once("atlassub:" + name + ":" + subName, "gfx",
                              "atlas " + name + ": skipped bad entry '" + subName + "'");
            continue;
        }
        std::optional<Rectangle> frame;
        // A frame with no size would make every image of it infinitely large: ignored.
        if (sub.attribute("frameWidth").as_double() > 0 && sub.attribute("frameHeight").as_double() > 0) {
            // Stored as written: a frameX of -3 makes Texture::offsetX() return 3.
            frame = Rectangle{sub.attribute("frameX").as_double(), sub.attribute("frameY").as_double(),
                              sub.attribute("frameWidth").as_double(),
                              sub.attribute("frameHeight").as_double()};
        }
        atlas->add(subName, region, frame);
    }
    return atlas;
}

void TextureAtlas::add(const std::string& name, Rectangle region, std::optional<Rectangle> frame) {
    textures[name] = std::make_shared<Texture>(page, region, frame);
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = textures.find(name);
    if (it == textures.end()) {
        core::Trace::once("tex:" + label + ":" + name, "gfx",
                          "atlas '" + label + "' has no texture '" + name + "'");
        return nullptr;
    }
    return it->second;
}

// The length test comes first, so exactly four characters are left to check: with prefix walk,
// walk0001 matches, walk001 and walkA001 do not.
bool TextureAtlas::isFrameOf(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 4 || name.substr(0, prefix.size()) != prefix) return false;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> names;
    // Names sharing a prefix lie together in the sorted map, so the loop can stop at the first
    // that differs. For the prefix walk that stretch also holds names such as walkLeft0001, which
    // isFrameOf drops. With four fixed digits, text order is number order: 0009 comes before 0010.
    for (auto it = textures.lower_bound(std::string(prefix));
         it != textures.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        if (isFrameOf(it->first, prefix)) names.push_back(it->first);
    }
    return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> frames;
    for (const std::string& n : getNames(prefix)) frames.push_back(textures.at(n));
    if (frames.empty()) {
        core::Trace::once("frames:" + label + ":" + std::string(prefix), "gfx",
                          "atlas '" + label + "' has no frames '" + std::string(prefix) + "'");
    }
    return frames;
}

// The atlas keeps its own reference to the page until it is destroyed, even with no texture left.
void TextureAtlas::dispose() { textures.clear(); }

}  // namespace engine::gfx

#pragma once

#include "platform/render/texture.h"

#include <memory>
#include <unordered_map>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;

/// The app's one font, for Latin and Chinese, with the glyphs that have been drawn so far: `State<Font>()`.
/// All lengths are pixels, at the size asked for.
class Font
{
public:
    /// Where the packer puts the font among the built-in resources, and where it takes it from.
    static constexpr std::string_view ResourceName = "Fonts/Default.ttc";
    static std::string SystemFile();

    /// The app's own copy or, for an app that was put together without one, the system's.
    static std::string File();

    static constexpr int LargestSize = 256;

    struct Glyph
    {
        Rect area; ///< From the pen's place on the baseline.
        Rect uv;   ///< On the page.
    };

    /// Throws `IoError`.
    Font();
    ~Font();

    float Advance(char32_t character, int size);
    float Ascent(int size) const;
    float LineHeight(int size) const;

    /// Draws the glyph on the current page unless it is there. Null when the page is full.
    const Glyph* Find(char32_t character, int size);

    /// A full page is left to the labels that still show it, and ends with the last of them.
    const Ref<Texture2D>& Page() const { return page; }
    void TurnPage();

private:
    float FromFontUnits(long length, int size) const;
    std::optional<PixelRect> Reserve(int width, int height);

    /// Reads the file as glyphs are needed: mapped whole, a font of Chinese would cost its size in memory when opened.
    std::unique_ptr<FT_StreamRec_> stream;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> library;
    FT_FaceRec_* face = nullptr; ///< Ends with the library.

    Ref<Texture2D> page;
    std::unordered_map<std::uint64_t, Glyph> glyphs; ///< By size and character.
    PixelRect shelf;                                 ///< The row being filled; its width is what is taken.
};

/*
 * Runs textures and render textures through real draws and reads the pixels back, comparing them
 * with colours or with bytes drawn another way. The helpers turn a texture into what the GPU shows
 * of it, and pictures into JPEG or PNG bytes for loading. The tests go from loading and partial
 * changes, over memory counts and the folder of kept programs, to quads queued with DrawLater. For
 * those quads the rule is that waiting must not show: a board read later has to look as if each
 * quad had been drawn when it was queued, even if its brush has since changed or ended.
 */
#include "platform/render/texture.h"

#include "platform/base/files.h"
#include "platform/base/memory_use.h"
#include "platform/render/graphics.h"
#include "platform/render/image_files.h"
#include "platform/render/render_texture.h"
#include "support/engine_test.h"
#include "support/pixels.h"

#include <png.h>
#include <turbojpeg.h>

#include <functional>
#include <optional>

namespace
{
using Textures = EngineTest;

/// What the GPU makes of a texture.
Image Drawn(Texture& texture)
{
    // The target has the texture's own size, so texel (x, y) lands on pixel (x, y) and callers can
    // ask for single texels with At. The result is read while the target is still bound.
    const Ref<RenderTexture> target = New<RenderTexture>(texture.Width(), texture.Height());
    const ScopedRenderTarget scope(target);
    Graphics::DrawTexture({0, 0, texture.Size().x, texture.Size().y}, texture,
                          *New<Material>(Shader::Find(Shader::Opaque)));
    return target->Read();
}

// TurboJPEG writes straight into the string. The size goes in as the room available and comes back
// as the bytes used, which is why the string is cut at the end. TJFLAG_NOREALLOC forbids the
// library to swap the buffer for one of its own, so the room must cover the worst case, and
// tjBufSize has to be asked for the same subsampling that tjCompress2 uses.
std::string EncodeJpeg(const Image& image)
{
    const std::unique_ptr<void, int (*)(void*)> encoder(tjInitCompress(), tjDestroy);
    unsigned long size = tjBufSize(image.Width(), image.Height(), TJSAMP_444);
    std::string bytes(size, '\0');
    auto* start = reinterpret_cast<unsigned char*>(bytes.data());
    // The pitch of 0 stands for tightly packed rows. TJFLAG_BOTTOMUP tells the encoder that the
    // first row in memory is the lowest one; without it the JPEG would come out upside down.
    tjCompress2(encoder.get(), image.Bytes().data(), image.Width(), 0, image.Height(), TJPF_RGBA, &start, &size,
                TJSAMP_444, 95, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC);
    return bytes.substr(0, size);
}

// Makes a well-formed grey picture at one byte a pixel. The buffer starts at libpng's upper bound
// for the size, and the write puts the true length into size, at which the string is then cut.
std::string BlankPng(unsigned width, unsigned height)
{
    png_image png{.version = PNG_IMAGE_VERSION, .width = width, .height = height, .format = PNG_FORMAT_GRAY};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&png, bytes.data(), &size, false, std::string(width * height, '\0').data(), 0, nullptr);
    return bytes.substr(0, size);
}
} // namespace

TEST_F(Textures, AreSavedAndLoadedUpright)
{
    // The file is first read by libpng directly. A saver and a loader that both turned pictures
    // over would cancel each other out in a round trip, but not here: PNG stores its top row
    // first, so the first four bytes are the top left pixel, opaque blue. The buffer holds 2 * 2
    // pixels of 4 bytes.
    const std::string file = New<Texture2D>(QuartersImage(2))->EncodeToPNG();
    png_image png{.version = PNG_IMAGE_VERSION};
    std::array<std::uint8_t, 16> topDown;
    ASSERT_TRUE(png_image_begin_read_from_memory(&png, file.data(), file.size()));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, topDown.data(), 0, nullptr));
    EXPECT_THAT(std::span(topDown).first(4), testing::ElementsAre(0, 0, 255, 255));

    // One 2 by 2 texture takes a 34 by 34 JPEG and then a 2 by 2 PNG, so loading has to change its
    // size both up and down. A side of 34 is no multiple of JPEG's 8 pixel blocks: the last block
    // of a row holds two real columns.
    const Ref<Texture2D> texture = New<Texture2D>(2, 2);
    for (const std::string& bytes : {EncodeJpeg(QuartersImage(34)), file})
    {
        texture->LoadImage(bytes);
        ExpectQuarters(Drawn(*texture));
        ExpectQuarters(DecodeImage(texture->EncodeToPNG()));
    }
}

TEST_F(Textures, RefuseBrokenAndEnormousPicturesAndStayAsTheyWere)
{
    // Covers no bytes, bytes of no picture, and both formats cut in the header, early and near the
    // end. The blank PNG is whole, so its width, one over the limit, is what gets it refused. The
    // length printed on failure tells which input it was.
    const std::string png = EncodePng(QuartersImage(64)), jpeg = EncodeJpeg(QuartersImage(64));
    const Ref<Texture2D> texture = SolidTexture(Red);
    for (const std::string& bytes :
         {std::string(), std::string("<html>"), png.substr(0, 20), png.substr(0, png.size() - 30), jpeg.substr(0, 2),
          jpeg.substr(0, 200), jpeg.substr(0, jpeg.size() - 30), BlankPng(Image::LongestSide + 1, 1)})
        EXPECT_THROW(texture->LoadImage(bytes), FormatError) << bytes.size();

    // The same texture went through all eight refusals, so red here means that none of them left
    // part of a picture behind.
    EXPECT_THAT(Drawn(*texture).At(3, 3), IsColor(Red));
    EXPECT_THROW(New<Texture2D>(0, 1), ArgumentError);
    EXPECT_THROW(New<RenderTexture>(1, 100000), ArgumentError);
}

TEST_F(Textures, ShowChangedPartsAndKeepShowingOnceUnreadable)
{
    // A row of this atlas is 5 bytes long. OpenGL by default expects rows to start at multiples of
    // 4 bytes, so an upload that left that setting alone would shear the picture. Alpha8 stores no
    // colour and is drawn as white with the stored alpha.
    const Ref<Texture2D> atlas = New<Texture2D>(5, 5, TextureFormat::Alpha8);
    EXPECT_THAT(Drawn(*atlas).At(3, 3), IsColor({1, 1, 1, 0}));

    // The part covers columns and rows 3 and 4, right up to the edge. Its black is dropped and its
    // alpha kept, hence white at 0.5 below.
    atlas->SetPixels(SolidImage({0, 0, 0, 0.5f}, 2, 2), 3, 3);
    atlas->SetPixel(0, 1, Color::White);
    // Two columns from x = 4 would reach column 5, one past the last.
    EXPECT_THROW(atlas->SetPixels(SolidImage(Red, 2, 2), 4, 0), RangeError);
    // The changes above have not been drawn yet. They must still reach the GPU although the pixels
    // can no longer be read from here on, as GetPixel shows at the end.
    atlas->MakeUnreadable();

    const Image drawn = Drawn(*atlas);
    EXPECT_THAT(drawn.At(4, 4), IsColor({1, 1, 1, 0.5f}));
    EXPECT_THAT(drawn.At(0, 1), IsColor(Color::White));
    EXPECT_THAT(drawn.At(2, 3), IsColor({1, 1, 1, 0}));
    EXPECT_THROW(atlas->GetPixel(0, 0), InvalidOperationError);
}

TEST_F(Textures, GiveUpTheirPixelsOnceDrawnAndReadThemBackExactly)
{
    for (TextureFormat format : {TextureFormat::Alpha8, TextureFormat::RGB24, TextureFormat::RGBA32})
    {
        SCOPED_TRACE(static_cast<int>(format));
        Image image(3, 2, format);
        // As 37 is odd, the 24 bytes at most all differ, which makes a shifted or swapped byte
        // show. Byte 7, for example, gets 7 * 37 + 11 = 270, stored as 14.
        for (std::size_t byte = 0; byte < image.Bytes().size(); ++byte)
            image.Bytes()[byte] = static_cast<std::uint8_t>(byte * 37 + 11);
        const Ref<Texture2D> texture = New<Texture2D>(image);
        // The picture has 3 * 2 = 6 pixels. Once drawn, the texture may count no more than its
        // copy on the GPU.
        const std::int64_t onGpu = 6 * BytesPerPixel(format);
        Drawn(*texture);
        EXPECT_EQ(texture->MemorySize(), onGpu);

        // The pixels now have to come back from the GPU, byte for byte. Rows of 3 or 9 bytes, as
        // Alpha8 and RGB24 have here, also show whether the reading copes with rows that are no
        // multiple of 4.
        EXPECT_TRUE(std::ranges::equal(texture->Pixels().Bytes(), image.Bytes()));
        texture->SetPixel(2, 1, Color::White);
        const Image drawn = Drawn(*texture);
        // Having been read back and changed, the texture keeps its pixels in memory beside those
        // on the GPU, so both copies count: 48 bytes for RGBA32 where it was 24.
        EXPECT_EQ(texture->MemorySize(), 2 * onGpu);
        EXPECT_THAT(drawn.At(2, 1), IsColor(Color::White));
        EXPECT_THAT(drawn.At(0, 1), IsColor(image.At(0, 1)));
    }
}

TEST_F(Textures, TakePartsWithoutKeepingTheirPixelsAndSendThemStraightToTheGpuOnceItHasThem)
{
    const Ref<Texture2D> page = New<Texture2D>(4, 4, TextureFormat::Alpha8);
    Image glyph(2, 1, TextureFormat::Alpha8);
    // Alpha 51 of 255 is 0.2, the value looked for when the page is read at the end.
    glyph.Bytes()[0] = 255;
    glyph.Bytes()[1] = 51;
    page->SetPixels(glyph, 0, 0);
    Drawn(*page);
    // One byte for each of the 4 * 4 pixels: the copy on the GPU and nothing else.
    EXPECT_EQ(page->MemorySize(), 16);

    // The GPU has the page by now, so these parts must go there without bringing a copy back into
    // memory; the size would otherwise grow past 16. The RGBA32 part also has to be converted on
    // its way, leaving its alpha of 0.6.
    page->SetPixels(glyph, 2, 3);
    Image shade(1, 1, TextureFormat::RGBA32);
    shade.Set(0, 0, {0, 0, 0, 0.6f});
    page->SetPixels(shade, 0, 2);
    Drawn(*page);
    EXPECT_EQ(page->MemorySize(), 16);
    // The range is still checked when the page has no pixels in memory: two columns from x = 3 end
    // outside the 4.
    EXPECT_THROW(page->SetPixels(glyph, 3, 3), RangeError);

    // These reads come last because they need the pixels back from the GPU, which could change the
    // size checked above. The pixel at (0, 3) was never written and stays at 0.
    for (const auto& [x, y, alpha] : {std::tuple(0, 0, 1.0f), {1, 0, 0.2f}, {2, 3, 1.0f}, {3, 3, 0.2f}, {0, 3, 0.0f}})
        EXPECT_THAT(page->GetPixel(x, y), IsColor({1, 1, 1, alpha})) << x << ", " << y;
    EXPECT_THAT(page->GetPixel(0, 2), IsColor({1, 1, 1, 0.6f}));
}

TEST(Pictures, WithPagesOfTheirOwnCountInTheMemoryAllocatedWhileTheyLive)
{
    // The picture takes 4194304 bytes. Both checks are inequalities since other allocations may
    // move the count a little, and the optional lets the picture end at a chosen moment between
    // them.
    const std::int64_t before = AllocatedMemory(), bytes = 1024 * 1024 * 4;
    std::optional<Image> picture(std::in_place, 1024, 1024);
    EXPECT_GE(AllocatedMemory() - before, bytes);
    picture.reset();
    EXPECT_LT(AllocatedMemory() - before, bytes);
}

TEST_F(Textures, AreDrawnByTheProgramKeptFromTheLastRunOrByOneCompiledAgain)
{
    const auto drawn = [](const Ref<Material>& material) {
        const Ref<RenderTexture> target = New<RenderTexture>(4, 4);
        {
            const ScopedRenderTarget scope(target);
            Graphics::DrawTexture({0, 0, 4, 4}, *SolidTexture(Color::White), *material);
        }
        return target->Read().At(1, 1);
    };
    // Finds the shader and makes the material anew on each call, because the loop below restarts
    // the engine between calls. The texture drawn is white, so the pixel shows the tint.
    const auto drawnGreen = [&] {
        const Ref<Material> tinted = New<Material>(Shader::Find(Shader::Opaque));
        tinted->SetMainColor(Green);
        return drawn(tinted);
    };
    // Two programs have to be kept, not one: the case that swaps files takes the next file's
    // contents, and with a single file that would be the same bytes again.
    drawnGreen();
    drawn(New<Material>(New<Shader>("[fragment]\nvoid main() { result = vec4(0, 0, 1, 1); }")));
    const std::string kept = Engine::Current().TemporaryCacheFolder() + "/programs/";
    ASSERT_GE(ListFiles(kept).size(), 2);

    // What a later run finds: the file as it was, one of another program (as when two keys have the same hash), one
    // of another driver, one too short for a format, one cut short.
    const std::function<std::string(const std::string&, const std::string&)> found[] = {
        [](const std::string& bytes, const std::string&) { return bytes; },
        [](const std::string&, const std::string& another) { return another; },
        [](const std::string&, const std::string&) { return std::string("\x01\x02\x03\x04 of another driver"); },
        [](const std::string&, const std::string&) { return std::string("\x01"); },
        [](const std::string& bytes, const std::string&) { return bytes.substr(0, bytes.size() / 2); },
    };
    for (int run = 0; const auto& change : found)
    {
        SCOPED_TRACE(run);
        Restart();
        std::vector<std::pair<std::string, std::string>> refused;
        // All the files are read before the first is written. With files A and B, A gets B's bytes
        // and B gets A's; were they changed while being read, B would be given its own bytes back.
        const std::vector<std::string> files = ListFiles(kept);
        std::vector<std::string> contents;
        for (const std::string& file : files)
            contents.push_back(ReadFile(kept + file));
        // The & belongs to bytes alone, so changed is a string of its own. Files that the change
        // leaves as they are do not count as refused.
        for (std::size_t index = 0; index < files.size(); ++index)
            if (const std::string &bytes = contents[index],
                changed = change(bytes, contents[(index + 1) % files.size()]);
                changed != bytes)
            {
                WriteFile(kept + files[index], changed);
                refused.emplace_back(files[index], changed);
            }
        // The first change returns the bytes untouched, so run 0 has nothing to refuse. The
        // increment here also moves the trace on to the next run.
        EXPECT_EQ(refused.empty(), run++ == 0);

        EXPECT_THAT(drawnGreen(), IsColor(Green));
        // A program compiled again is kept in place of what the driver refused.
        const auto replaced = [&](const auto& file) { return ReadFile(kept + file.first) != file.second; };
        // One replaced file is enough: the run draws with the opaque program, so the file of the
        // other may keep what was written into it.
        EXPECT_EQ(std::ranges::any_of(refused, replaced), !refused.empty());
    }
}

TEST_F(Textures, AreStampedIntoARenderTextureAndReadBack)
{
    const Ref<RenderTexture> board = New<RenderTexture>(32, 32, 16);
    const Ref<Material> material = New<Material>(Shader::Find(Shader::Transparent));
    const Ref<Texture2D> copy = New<Texture2D>(16, 16, TextureFormat::RGB24);
    {
        const ScopedRenderTarget scope(board);
        // Drawing counts y from the top and ReadPixels from the bottom. The upper right quarter is
        // therefore {16, 0, 16, 16} here and {16, 16, 16, 16} when it is read.
        Graphics::DrawTexture({16, 0, 16, 16}, *New<Texture2D>(QuartersImage()), *material);

        // A render texture that is first used as a source must not take the target's place.
        Graphics::DrawTexture({0, 0, 32, 32}, *New<RenderTexture>(4, 4), *material);
        // Half transparent green over clear has to give 1 * 0.5 = 0.5 in green and 0.5 in alpha.
        // Weighting alpha by itself as well would leave 0.25. The quad covers 0.25 * 32 = 8 pixels
        // each way, so (7, 7) is its last pixel and (8, 8) lies outside.
        material->SetMainColor({0, 1, 0, 0.5f});
        Graphics::DrawQuad({Vertex{{0, 0, 0}}, {{0, 0.25f, 0}}, {{0.25f, 0.25f, 0}}, {{0.25f, 0, 0}}}, *material,
                           Graphics::UnitProjection());

        copy->ReadPixels({16, 16, 16, 16});
        // In turn: one column too far right, a negative start, an empty area, an end that
        // overflows int when 1 is added to INT_MAX, and an area that fits the board but is wider
        // than the 16 columns of the copy.
        for (PixelRect outside :
             {PixelRect{17, 0, 16, 16}, {-1, 0, 4, 4}, {0, 0, 0, 0}, {1, 1, INT_MAX, 1}, {0, 0, 17, 1}})
            EXPECT_THROW(copy->ReadPixels(outside), RangeError);
    }
    EXPECT_FALSE(RenderTexture::Active());
    ExpectQuarters(copy->Pixels());
    EXPECT_THAT(board->Read().At(7, 7), IsColor({0, 0.5f, 0, 0.5f}));
    EXPECT_THAT(board->Read().At(8, 8), IsColor(Color::Clear));

    // Releasing gives up the pixels and leaves a texture that can be used again and starts clear.
    // Destroying ends the object itself, so a read through the remaining Ref throws.
    board->Release();
    EXPECT_THAT(board->Read().At(7, 7), IsColor(Color::Clear));
    DestroyImmediate(board);
    EXPECT_THROW(board->Read(), NullReferenceError);
}

TEST_F(Textures, DrawQuadsThatWaitAsOneDrawInTheirOrderBeforeTheTargetIsUsed)
{
    const Ref<RenderTexture> board = New<RenderTexture>(8, 8);
    const Ref<Material> brush = New<Material>(Shader::Find(Shader::Transparent));
    const Ref<Texture2D> white = Texture2D::White();
    const std::int64_t draws = Graphics::DrawCount();

    // Setting the colour that the brush already has must not split the batch: both red quads are
    // still waiting when the count is checked.
    brush->SetMainColor(Red);
    board->DrawLater({0, 0, 4, 8}, *white, *brush);
    brush->SetMainColor(Red);
    board->DrawLater({2, 0, 4, 8}, *white, *brush);
    EXPECT_EQ(Graphics::DrawCount(), draws);

    brush->SetMainColor(Green);
    board->DrawLater({4, 0, 4, 8}, *white, *brush);
    // The new colour made the two red quads go out together as one draw, while the green one
    // waits.
    EXPECT_EQ(Graphics::DrawCount(), draws + 1);
    brush->SetMainColor(Blue); // Too late for the green quad.

    // A draw that samples the board has it draw what waits first.
    const Image shown = Drawn(*board);
    // The three draws are the red pair, the green quad and the copy made by Drawn. Red covers
    // columns 0 to 5 and green 4 to 7, so green at column 4 proves the order.
    EXPECT_EQ(Graphics::DrawCount(), draws + 3);
    EXPECT_THAT(shown.At(3, 4), IsColor(Red));
    EXPECT_THAT(shown.At(4, 4), IsColor(Green));
    EXPECT_THAT(shown.At(7, 0), IsColor(Green));

    board->DrawLater({0, 0, 8, 8}, *white, *brush);
    EXPECT_THAT(board->Read().At(0, 0), IsColor(Blue));
    // Releasing drops a quad that still waits. Had it been drawn afterwards, the board would read
    // white instead of clear.
    board->DrawLater({0, 0, 8, 8}, *white, *New<Material>(Shader::Find(Shader::Transparent)));
    board->Release();
    EXPECT_THAT(board->Read().At(0, 0), IsColor(Color::Clear));
}

TEST_F(Textures, QuadsThatWaitLeaveThePixelsThatDrawingThemOneByOneLeaves)
{
    // A round brush: its corners are clear but not black, and its rim is half transparent.
    Image round(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // The centre lies at 3.5, between the middle pixels. Pixel (1, 3) is 2.5 away and
            // full, (0, 3) is 3.5 away and half transparent, and the corner (0, 0) is 4.9 away and
            // clear.
            const float distance = glm::length(Vector2(x, y) - 3.5f);
            round.Set(x, y,
                      {static_cast<float>(x) / 8, static_cast<float>(y) / 8, 1,
                       distance < 3   ? 1
                       : distance < 4 ? 0.5f
                                      : 0});
        }
    const Ref<Texture2D> brush = New<Texture2D>(round);
    const Ref<Material> tinted = New<Material>(Shader::Find(Shader::Transparent));
    tinted->SetMainColor({1, 0.5f, 0.25f, 0.75f});
    // This shader tints in its vertex stage, from the vertex colour and the material's tint, so
    // batching has to feed both to a shader that brings its own stages.
    const Ref<Material> ownVertexStage = New<Material>(New<Shader>(R"(
        [vertex]
        void main() { uv = vertexUv; color = vertexColor * tint; gl_Position = objectToClip * vec4(vertexPosition, 1.0); }
        [fragment]
        uniform sampler2D _MainTex;
        void main() { result = texture(_MainTex, uv) * color; })"));
    // Its fragment stage does not compile, for it writes its input: that is said once, and nothing is drawn.
    const Ref<Material> writesItsUv = New<Material>(New<Shader>(R"(
        [fragment]
        uniform sampler2D _MainTex;
        void main() { uv = uv.yx; result = texture(_MainTex, uv) * color; })"));

    // Each set strains another assumption a batch could make: whole pixel steps, one size, square
    // quads, positive widths. The quad at {13, 12, 8, 8} has its centre at (17, 16), off the 16
    // pixel board, yet columns 13 to 15 must show. A side of 10.96 is no exact binary fraction,
    // unlike 11.5, so its edges get rounded.
    const std::vector<std::pair<std::string_view, std::vector<Rect>>> strokes = {
        {"a pixel apart", {{3, 5, 8, 8}, {4, 5, 8, 8}, {5, 5, 8, 8}, {6, 6, 8, 8}}},
        {"between pixels", {{3.3f, 5.6f, 8, 8}, {4.7f, 5.2f, 8, 8}, {6.1f, 6.9f, 8, 8}}},
        {"scaled", {{2.25f, 3.5f, 11.5f, 11.5f}, {9, 4, 11.5f, 11.5f}}},
        {"scaled off the subpixels",
         {{2.5f, 3.5f, 10.96f, 10.96f}, {3.1f, 4.2f, 10.96f, 10.96f}, {4, 3, 10.96f, 10.96f}}},
        {"over the edges", {{-3, -3, 8, 8}, {12, 11, 8, 8}, {-4, 8, 8, 8}}},
        {"centred outside", {{3, 5, 8, 8}, {13, 12, 8, 8}}},
        {"of two sizes", {{3, 5, 8, 8}, {4, 5, 6, 6}}},
        {"stretched", {{3, 5, 8, 8}, {4, 5, 12, 6}}},
        {"mirrored", {{3, 5, 8, 8}, {14, 5, -8, 8}}},
    };
    for (Material* material : {tinted.Get(), ownVertexStage.Get(), writesItsUv.Get()})
        for (const auto& [name, areas] : strokes)
        {
            SCOPED_TRACE(name);
            const auto board = [] {
                // The board starts with a colour that is neither clear nor opaque, so that a wrong
                // blend of colour or alpha leaves a trace.
                const Ref<RenderTexture> board = New<RenderTexture>(16, 16);
                const ScopedRenderTarget target(board);
                Graphics::Clear({0.2f, 0.4f, 0.6f, 0.8f});
                return board;
            };
            const Ref<RenderTexture> batched = board(), oneByOne = board();
            for (const Rect& area : areas)
                batched->DrawLater(area, *brush, *material);
            const Image drawn = batched->Read();
            {
                const ScopedRenderTarget target(oneByOne);
                for (const Rect& area : areas)
                    Graphics::DrawTexture(area, *brush, *material);
            }
            const Image expected = oneByOne->Read();
            // The bytes must be equal with no tolerance, so batching may not even round
            // differently.
            EXPECT_TRUE(std::ranges::equal(drawn.Bytes(), expected.Bytes()));
        }
    // The broken shader leaves both boards at their first colour, which passes the comparison.
    // Nine strokes on two boards use it, and still one error is logged.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("read-only variable 'uv'")));
}

TEST_F(Textures, DrawQuadsThatWaitWithATextureBeforeItChangesOrEnds)
{
    const Ref<RenderTexture> board = New<RenderTexture>(8, 8);
    const Ref<Material> brush = New<Material>(Shader::Find(Shader::Transparent));
    const auto stampWith = [&](Texture2D& texture, int x) { board->DrawLater({float(x), 0, 2, 8}, texture, *brush); };

    // A brush given up, repainted or replaced before the board is next used.
    const Ref<Texture2D> ended = SolidTexture(Red);
    stampWith(*ended, 0);
    stampWith(*ended, 1);
    DestroyImmediate(ended);
    const Ref<Texture2D> repainted = SolidTexture(Green);
    // The stamp at 2 must keep the texture as it was before the pixel changed. The blue pixel is
    // the lower left one, so column 5 at height 4 still shows green in the stamp at 4, unless the
    // blue set afterwards leaks in.
    stampWith(*repainted, 2);
    repainted->SetPixel(0, 0, Blue);
    stampWith(*repainted, 4);
    repainted->SetPixels(SolidTexture(Blue)->Pixels());
    const Ref<Texture2D> replaced = SolidTexture(Green);
    stampWith(*replaced, 6);
    replaced->Replace(SolidTexture(Blue)->Pixels());

    // Another board that waits is drawn too.
    const Ref<RenderTexture> other = New<RenderTexture>(8, 8);
    other->DrawLater({0, 0, 8, 8}, *repainted, *brush);
    DestroyImmediate(repainted);

    // A brush that is itself drawn into.
    const Ref<RenderTexture> drawn = New<RenderTexture>(4, 4), copy = New<RenderTexture>(8, 8);
    const Ref<Texture2D> red = SolidTexture(Red), green = SolidTexture(Green);
    // A chain of two waits: copy waits with drawn, which itself waits with red. Before green goes
    // into drawn, red has to reach drawn and drawn has to reach copy, in that order.
    drawn->DrawLater({0, 0, 4, 4}, *red, *brush);
    copy->DrawLater({0, 0, 8, 8}, *drawn, *brush);
    {
        const ScopedRenderTarget target(drawn);
        Graphics::DrawTexture({0, 0, 4, 4}, *green, *brush);
    }
    EXPECT_THAT(copy->Read().At(4, 4), IsColor(Red));
    EXPECT_THAT(drawn->Read().At(2, 2), IsColor(Green));

    const Image shown = board->Read();
    for (const auto& [x, color] : std::vector<std::pair<int, Color>>{{1, Red}, {2, Green}, {5, Green}, {7, Green}})
        EXPECT_THAT(shown.At(x, 4), IsColor(color)) << x;
    EXPECT_THAT(other->Read().At(4, 4), IsColor(Blue));
}

TEST_F(Textures, QuadsThatWaitShowTheirTextureAsItWasWhenTheyCame)
{
    const Ref<Material> brush = New<Material>(Shader::Find(Shader::Transparent));
    const auto filled = [](Color color) {
        const Ref<RenderTexture> texture = New<RenderTexture>(4, 4);
        const ScopedRenderTarget target(texture);
        Graphics::Clear(color);
        return texture;
    };
    // Its own picture still waits to be drawn into it.
    const auto stamped = [&](Color color) {
        // The solid texture is a temporary, so the caller holds no Ref to it once the quad has
        // been queued.
        const Ref<RenderTexture> texture = New<RenderTexture>(4, 4);
        texture->DrawLater({0, 0, 4, 4}, *SolidTexture(color), *brush);
        return texture;
    };
    // Blurred when it is stretched, and blended with its opposite edge when it repeats.
    const auto checked = [] {
        Image pattern(2, 2);
        // Pixels 0 and 3 are blue, 1 and 2 red: a checkerboard. Opposite edges differ in each row
        // and column, which is what makes a change of wrapping visible.
        for (int i = 0; i < 4; ++i)
            pattern.Set(i % 2, i / 2, i % 3 ? Red : Blue);
        return New<Texture2D>(pattern);
    };

    /// Stamps with a texture, then does something to that texture.
    struct Case
    {
        // The texture is made afresh for each pass, since the second function may have destroyed
        // the last one.
        const char* name;
        std::function<Ref<Texture>()> make;
        std::function<void(Texture&)> then;
    };
    const Case cases[] = {
        {"a render texture ends", [&] { return filled(Red); }, [](Texture& texture) { DestroyImmediate(texture); }},
        {"one ends at the end of the frame", [&] { return filled(Red); },
         [&](Texture& texture) {
             // Destroy takes effect at the end of a frame, so one has to be run.
             Destroy(texture);
             Step();
         }},
        {"one is released", [&] { return filled(Red); },
         [](Texture& texture) { static_cast<RenderTexture&>(texture).Release(); }},
        {"one whose own quads wait ends", [&] { return stamped(Red); },
         [](Texture& texture) { DestroyImmediate(texture); }},
        {"one whose own quads wait is released", [&] { return stamped(Red); },
         [](Texture& texture) { static_cast<RenderTexture&>(texture).Release(); }},
        {"one is drawn into later", [&] { return filled(Red); },
         [&](Texture& texture) {
             static_cast<RenderTexture&>(texture).DrawLater({0, 0, 4, 4}, *Texture2D::White(), *brush);
         }},
        {"the filter changes", checked, [](Texture& texture) { texture.SetFilterMode(FilterMode::Point); }},
        {"the wrapping changes", checked, [](Texture& texture) { texture.SetWrapMode(TextureWrapMode::Repeat); }},
    };
    for (const auto& [name, make, then] : cases)
    {
        SCOPED_TRACE(name);
        // Drawn at once, as a read has each quad drawn, and held back until the board is read.
        std::optional<Image> atOnce;
        for (const bool heldBack : {false, true})
        {
            const Ref<RenderTexture> board = New<RenderTexture>(16, 16);
            const Ref<Texture> texture = make();
            board->DrawLater({2, 2, 12, 12}, *texture, *brush);
            // Reading draws the waiting quad before the texture is touched. This pass must come
            // first, as its picture is the one the held back pass is compared with.
            if (!heldBack)
                board->Read();
            then(*texture);
            const Image shown = board->Read();
            if (!atOnce)
                atOnce = shown;
            // Guards the comparison below, which two empty boards would pass as well.
            EXPECT_THAT(shown.At(8, 8), testing::Not(IsColor(Color::Clear)));
            EXPECT_TRUE(std::ranges::equal(shown.Bytes(), atOnce->Bytes()));
        }
    }
}

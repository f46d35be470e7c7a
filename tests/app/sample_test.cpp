/*
 * Boots the whole app against a server inside the test and drives it with simulated touches, then
 * checks texts, screen pixels, saved files and logged errors. The fixture points the content at
 * that server and packs it; the helpers turn object paths into screen positions and step frames
 * until a scene or status appears. Booting again in the middle of a test stands for a restart,
 * with saved data and installed packs carried over. Changed content reaches the app only once it
 * is published again, and dropping the server takes the network away for the rest of the test. One
 * test at the end needs no app and measures the music's samples directly.
 */
#include "platform/audio/sound_files.h"
#include "platform/base/files.h"
#include "platform/render/image_files.h"
#include "platform/scene/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/widget.h"
#include "support/app_test.h"
#include "support/finger.h"
#include "support/pixels.h"
#include "support/test_server.h"

using testing::AnyOf, testing::Contains, testing::Each, testing::ElementsAre, testing::EndsWith, testing::HasSubstr,
    testing::IsEmpty, testing::Not;

namespace
{
// Without a tap on a pot the brush paints Orange; the blue pot gives Sky and the green one Leaf.
// Gold is looked for above the bear once the crown is on.
constexpr Color Orange{1, 0.62f, 0.2f}, Sky{0.35f, 0.69f, 0.94f}, Gold{1, 0.82f, 0.25f}, Leaf{0.4f, 0.8f, 0.4f};

/// The sample as a child meets it: built packs, a server on loopback, and nothing but touches.
class Sample : public AppTest
{
protected:
    // The server's address has to be written into the content before Publish packs it. In the
    // settings it goes in straight after the brace as the first key, and the comma it ends with
    // needs another key to follow.
    void SetUp() override
    {
        AppTest::SetUp();
        UseSampleContent();
        AddContent("summary.json",
                   ReplaceAll(ReadFile(content + "/summary.json"), "http://localhost:8000", server->Url()));
        const std::string settings = "Assets/Resources/SettingAsset.asset";
        AddContent(settings, ReplaceAll(ReadFile(content + "/" + settings), "{",
                                        R"({"ProductionServiceUrl": ")" + server->Url() + "\","));
        Publish();
    }

    void Publish()
    {
        // Packing comes first, so that the folder handed to the server holds the content as it is
        // now.
        PackApp();
        server->ServeFolder(ServerFolder());
    }

    /// A catalogue with that many games more after the sample's, "game1" on, which the server does not have.
    void PublishMoreGames(int count)
    {
        // The entries are spliced in as text. A count of 2 puts `, "game1", "game2"` before the
        // bracket that closes the list, and two offers, each with its own trailing comma, before
        // the first entry of gameconfig. The list must still end in "fireflies", so call this once
        // in a test.
        std::string names, offers;
        for (int i = 1; i <= count; ++i)
        {
            names += fmt::format(R"(, "game{}")", i);
            offers += fmt::format(R"("game{0}": {{"showName": "Game {0}", "minMainVersion": "1.0.0"}}, )", i);
        }
        std::string catalogue = ReadFile(content + "/summary.json");
        catalogue = ReplaceAll(catalogue, R"("fireflies"])", R"("fireflies")" + names + "]");
        AddContent("summary.json", ReplaceAll(catalogue, R"("gameconfig": {)", R"("gameconfig": {)" + offers));
        Publish();
    }

    void Reach(std::string_view scene)
    {
        // A failed ASSERT leaves only this helper and the calling test runs on, so the scene's
        // name is put in the message to show where things first went wrong.
        ASSERT_TRUE(StepUntil([&] { return State<World>().ActiveScene().Name() == scene; })) << scene;
        StepSeconds(0.2f);
    }

    void OpenMenu()
    {
        // Each call after the first acts as a restart: coins, pictures and installed games must
        // come back from what was saved.
        Boot();
        Reach("MainApp_MainScene");
    }

    void Play(const std::string& game, std::string_view scene)
    {
        // Needs the menu on screen and a game that is ready, since a tap on the icon of an
        // unfinished one downloads instead of opening it.
        Tap(game + "/Icon");
        Reach(scene);
    }

    void GoHome()
    {
        // The same path names a button in both places: inside a game it leads home, in the menu it
        // switches the sound.
        Tap("Corner");
        Reach("MainApp_MainScene");
    }

    /// An object's place on the screen, or one that many UI units from it.
    static Vector2 At(std::string_view path, Vector2 offset = {})
    {
        // The offset is added after the projection to the screen, with y growing upwards. The
        // object must exist at the time of the call, and the result is a snapshot: whatever
        // scrolls or moves has to be asked for again.
        return Vector2(UiCamera::GetCamera()->WorldToScreenPoint(SceneObject::Find(path)->GetTransform().Position())) +
               offset;
    }

    static Color ColorAt(Vector2 pixel) { return ScreenPixel(ToInt(pixel.x), ToInt(pixel.y)); }
    static std::string TextOf(std::string_view path) { return SceneObject::Find(path)->GetComponent<Label>()->Text(); }

    void Tap(std::string_view path) { finger.Tap(At(path)); }

    /// Version 2 of fireflies, whose script sets `edition` to 2, waits in the content to be published.
    void WriteASecondEditionOfFireflies()
    {
        // The first edition never sets `edition`, so a script can tell the two apart: nil means
        // the old one runs, 2 the new one. Nothing reaches the server until Publish is called.
        const std::string script = "Assets/Game/fireflies/LuaScripts/GameMain.lua.txt";
        AddContent(script, ReadFile(content + "/" + script) + "edition = 2");
        games["fireflies"].version = 2;
    }

    void AwaitStatus(const std::string& game, std::string_view status)
    {
        // On a timeout the message shows the status the card was left with. The label has to be
        // there all the while, because every step reads it.
        ASSERT_TRUE(StepUntil([&] { return TextOf(game + "/Status") == status; })) << TextOf(game + "/Status");
    }

    /// One stroke to and fro over the picture, in rows from `top` down to `bottom`.
    void Scribble(float top, float bottom)
    {
        // The finger holds the handle but the tip does the painting, so each target is shifted by
        // the distance between the two.
        const Vector2 picture = At("Picture"), grip = At("Brush/Handle") - At("Brush/Tip");
        finger.Press(At("Brush/Handle"));
        // Rows lie 40 apart and x changes sign after each, so that a row begins on the side where
        // the last one ended. From 220 to 60 that makes five rows, at 220, 180, 140, 100 and 60,
        // the first from 300 to -300 and the second back again.
        for (float y = top, x = 300; y >= bottom; y -= 40, x = -x)
        {
            finger.MoveTo(picture + grip + Vector2(x, y));
            finger.MoveTo(picture + grip + Vector2(-x, y), 3);
        }
        finger.Release();
        StepSeconds(0.5f);
    }

    void PullOntoBear(const std::string& garment)
    {
        // The garment must be in sight on the shelf. The finger first goes straight up, because a
        // sideways start would scroll the shelf instead of pulling the piece out.
        finger.Press(At(garment));
        finger.MoveTo(At(garment, {0, 60}), 3);
        finger.MoveTo(At("Bear", {0, 200}), 5);
        StepSeconds(0.2f);
        finger.Release();
        StepSeconds(2.1f);
    }

    // Optional so that a test can take the server away with reset(). After that neither Publish
    // nor SetFault may be called, as both go through it.
    std::optional<TestServer> server{std::in_place};
    Finger finger{*this};
};

TEST_F(Sample, BothShippedGamesArePlayedToTheirResultAndEverythingIsKeptWithoutTheServer)
{
    OpenMenu();
    EXPECT_EQ(TextOf("colouring/Status"), "Ready");
    EXPECT_EQ(TextOf("fireflies/Status"), "Not installed");
    // A tap on the corner just after the menu appears does not count, which the double tap test
    // relies on. Half a second later it does, and this one mutes the sound until the restart
    // below.
    StepSeconds(0.5f);
    Tap("Corner");

    Play("colouring", "colouring_Easel");
    StepSeconds(4.2f);
    // The hint shows up only because the brush was left alone for the four seconds before.
    EXPECT_GT(SceneObject::Find("Hint")->GetTransform().LocalScale().x, 0);
    // Only the upper part is painted here, so the reward must hold off until the lower part is
    // done in blue.
    Scribble(220, 60);
    EXPECT_EQ(TextOf("Coins/num"), "0");
    Tap("Pots/Blue");
    Scribble(20, -220);
    StepSeconds(2);
    EXPECT_THAT(ColorAt(At("Picture", {-80, 100})), IsColor(Orange));
    EXPECT_THAT(ColorAt(At("Picture", {-80, -100})), IsColor(Sky));
    EXPECT_EQ(TextOf("Coins/num"), "10");

    // The stars are no end of painting.
    Tap("Pots/Green");
    const Vector2 grip = At("Brush/Handle") - At("Brush/Tip");
    finger.Press(At("Brush/Handle"));
    // The stroke runs from 100 to 140 and the pixel is read at 120, in its middle and clear of
    // both ends.
    finger.MoveTo(At("Picture", {100, -60}) + grip, 5);
    finger.MoveTo(At("Picture", {140, -60}) + grip, 3);
    finger.Release();
    StepSeconds(0.5f);
    EXPECT_THAT(ColorAt(At("Picture", {120, -60})), IsColor(Leaf));
    GoHome();

    Play("dressup", "dressup_Wardrobe");
    PullOntoBear("stripes");
    finger.Swipe(At("straw"), At("party"));
    StepSeconds(2);
    Tap("crown");
    StepSeconds(0.6f);
    // The crown costs all of the ten coins earned at the easel, so the count falls back to 0.
    Tap("button_buy");
    StepSeconds(0.6f);
    EXPECT_EQ(TextOf("Coins/num"), "0");
    PullOntoBear("crown");
    EXPECT_FALSE(SceneObject::Find("DragItem"));
    EXPECT_THAT(TakeErrors(), IsEmpty());

    server.reset();
    OpenMenu();
    // The list is exact in number and order: a start without the server may log these two errors
    // and no others.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/summary"), HasSubstr("PlayPrefs")));
    RunInMainApp("assert(QZSound2D.Mute)");
    EXPECT_THAT(DecodeImage(ReadFile(options.dataFolder + "/colouring-1.png")).At(192, 336), IsColor(Orange));
    EXPECT_THAT(ColorAt(At("colouring/Icon", {-28, -34})), IsColor(Sky));

    // Two visits show that entering and leaving the game loses neither the purchase nor what the
    // bear wears, even offline.
    for (int visit = 0; visit < 2; ++visit)
    {
        Play("dressup", "dressup_Wardrobe");
        EXPECT_THAT(ColorAt(At("Bear", {0, 402})), IsColor(Gold, 0.05f));
        EXPECT_FALSE(SceneObject::Find("crown/Price"));
        GoHome();
    }
}

TEST_F(Sample, AThirdGameIsInstalledAfterAFailureThenUpdatedByItsChangedPackAlone)
{
    const std::string gamePack = "/game/fireflies/1/AssetBundle/fireflies/game_ab.7z";
    server->SetFault(gamePack, Fault::CutBody);
    OpenMenu();
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("DownloadAssetBundleFailed")));

    server->SetFault(gamePack, Fault::None);
    Tap("fireflies/Action");
    EXPECT_TRUE(SceneObject::Find("fireflies/Progress"));
    AwaitStatus("fireflies", "Ready");
    Play("fireflies", "fireflies_Meadow");
    // A tap need not catch anything, so up to twenty are tried. The loop stops at the first coin,
    // which is why the count afterwards must be exactly 1.
    for (int tap = 0; tap < 20 && TextOf("Coins/num") == "0"; ++tap)
    {
        Tap("Firefly(Clone)");
        StepSeconds(0.4f);
    }
    EXPECT_EQ(TextOf("Coins/num"), "1");
    GoHome();

    WriteASecondEditionOfFireflies();
    Publish();
    OpenMenu();
    EXPECT_EQ(TextOf("fireflies/Status"), "There is an update");
    // Empties the log of what the menu itself asked for, so that the check below sees the requests
    // of the update alone.
    server->TakeRequests();
    Tap("fireflies/Update");
    AwaitStatus("fireflies", "Ready");
    // Only the script changed, and it lies in the game pack; the picture pack stayed the same and
    // must not be fetched again.
    EXPECT_THAT(server->TakeRequestedPaths(),
                testing::AllOf(Contains(EndsWith("game_ab.7z")), Each(Not(HasSubstr("pictures_ab")))));
    EXPECT_THAT(TakeErrors(), IsEmpty());

    server.reset();
    OpenMenu();
    // Each also accepts an empty list, so these errors are allowed here but not required.
    EXPECT_THAT(TakeErrors(), Each(AnyOf(HasSubstr("/summary"), HasSubstr("PlayPrefs"))));
    EXPECT_EQ(TextOf("fireflies/Status"), "Ready");
    EXPECT_EQ(TextOf("Coins/num"), "1");
    Play("fireflies", "fireflies_Meadow");
    RunInGame("assert(edition == 2)");
}

TEST_F(Sample, AnInstalledGamePlaysWhileItsUpdateCannotBeFetchedAlsoAfterARestart)
{
    OpenMenu();
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "Ready");

    WriteASecondEditionOfFireflies();
    Publish();
    server->SetFault("/game/fireflies/2/AssetBundle/fireflies/game_ab.7z", Fault::StallBody);
    OpenMenu();
    EXPECT_EQ(TextOf("fireflies/Status"), "There is an update");
    Play("fireflies", "fireflies_Meadow");
    RunInGame("assert(edition == nil)");
    GoHome();

    // A tap on the card of a game whose update has stalled plays what is installed; the update is still offered.
    Tap("fireflies/Update");
    // Waiting until the server holds the answer back makes sure that the tap on the icon falls in
    // the middle of the update.
    ASSERT_TRUE(StepUntil([&] { return server->Stalled() > 0; }));
    Tap("fireflies/Icon");
    Reach("fireflies_Meadow");
    RunInGame("assert(edition == nil)");
    GoHome();
    EXPECT_EQ(TextOf("fireflies/Status"), "There is an update");

    Tap("fireflies/Update");
    // The count still includes the request that stalled earlier, so only a value above 1 proves
    // that the second attempt is hanging too.
    ASSERT_TRUE(StepUntil([&] { return server->Stalled() > 1; }));
    // With the server gone the hanging download fails instead of waiting on.
    server.reset();
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("DownloadAssetBundleFailed")));
    // After the failure both the icon and the button must start the installed edition, not merely
    // retry the update.
    for (const char* part : {"fireflies/Icon", "fireflies/Action"})
    {
        SCOPED_TRACE(part);
        Tap(part);
        Reach("fireflies_Meadow");
        RunInGame("assert(edition == nil)");
        GoHome();
    }

    OpenMenu();
    EXPECT_THAT(TakeErrors(), Each(AnyOf(HasSubstr("/summary"), HasSubstr("PlayPrefs"))));
    EXPECT_EQ(TextOf("fireflies/Status"), "There is an update");
    EXPECT_TRUE(SceneObject::Find("fireflies/Update"));
    Tap("fireflies/Action");
    Reach("fireflies_Meadow");
    RunInGame("assert(edition == nil)");
}

TEST_F(Sample, AGameThatACutUpdateLeftWithPacksOfTwoVersionsOffersOnlyToFinishIt)
{
    OpenMenu();
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "Ready");

    // The new script is in one pack and the picture it goes with in the other, which is cut off.
    WriteASecondEditionOfFireflies();
    const std::string prefab = "Assets/Game/fireflies/Firefly.prefab";
    // One more line break alters the file's bytes, so the picture pack differs from version 1 and
    // has to be fetched as well.
    AddContent(prefab, ReadFile(content + "/" + prefab) + "\n");
    Publish();
    server->SetFault("/game/fireflies/2/AssetBundle/fireflies/pictures_ab.7z", Fault::CutBody);
    OpenMenu();
    Tap("fireflies/Update");
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("DownloadAssetBundleFailed")));

    // A game with mixed packs cannot be played, so the failure has to outlast a restart. A game
    // that was never installed goes back to "Not installed" instead.
    for (const bool restarted : {false, true})
    {
        SCOPED_TRACE(restarted ? "after a restart" : "at once");
        if (restarted)
        {
            OpenMenu();
            AwaitStatus("fireflies", "The download failed");
        }
        EXPECT_EQ(SceneObject::Find("fireflies/Action")->GetComponent<SpriteWidget>()->SpriteName(), "retry");
        EXPECT_FALSE(SceneObject::Find("fireflies/Update"));
    }

    server->SetFault("/game/fireflies/2/AssetBundle/fireflies/pictures_ab.7z", Fault::None);
    // Here the icon resumes the download, since there is no whole edition to play; a second tap,
    // once the card is ready, opens the game.
    Tap("fireflies/Icon");
    AwaitStatus("fireflies", "Ready");
    Play("fireflies", "fireflies_Meadow");
    RunInGame("assert(edition == 2)");
    TakeErrors();
}

TEST_F(Sample, ADragThatHeadsForTheBearPullsThePieceOutAndOneAlongTheShelfScrollsIt)
{
    // What decides is the slope: {300, 150} climbs by half its width and pulls the piece out,
    // {-320, 40} climbs by an eighth and scrolls. Drags of equal width share one visit, so their
    // order matters: the scroll to the left is followed by one to the right.
    const struct
    {
        int screenWidth;
        const char* garment;
        Vector2 way; ///< In pixels, over ten frames.
        bool pullsOut;
    } drags[] = {
        {1363, "stripes", {204, 285}, true},
        {1363, "dots", {-204, 285}, true},
        {1363, "round", {0, 120}, true},
        {1363, "party", {300, 150}, true},
        {1363, "round", {-320, 40}, false},
        {1363, "straw", {320, -30}, false},
        // Wide enough for the whole shelf, which has nothing to scroll.
        {1800, "party", {500, 60}, true},
    };
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(fmt::format("{} by {}, {} at width {}", drag.garment, drag.way.x, drag.way.y, drag.screenWidth));
        // The width takes effect at the next start, so the app is restarted only when it changes.
        // The search for the bear covers the first drag, whose width may already be the one set.
        if (std::exchange(options.screenWidth, drag.screenWidth) != drag.screenWidth || !SceneObject::Find("Bear"))
        {
            OpenMenu();
            Play("dressup", "dressup_Wardrobe");
        }
        const Vector2 from = At(drag.garment);
        finger.Press(from);
        finger.MoveTo(from + drag.way, 10);
        // Both are read while the finger is still down, as the dragged piece is gone again after
        // the release. More than 100 pixels of travel counts as scrolling.
        const bool pulledOut(SceneObject::Find("DragItem")), scrolled = std::abs(At(drag.garment).x - from.x) > 100;
        StepSeconds(0.2f);
        finger.Release();
        StepSeconds(2.1f);
        EXPECT_EQ(pulledOut, drag.pullsOut);
        EXPECT_EQ(scrolled, !drag.pullsOut);
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, AFlickFromTheShelfsFarEndToTheBearPullsThePieceOutOnEveryScreen)
{
    const struct
    {
        int width, height;
        const char* lastShown; ///< The shelf's last whole cell that can be bought.
    } screens[] = {{1363, 768, "stars"}, {1024, 768, "straw"}, {2436, 1125, "shine"}};
    for (const auto& screen : screens)
    {
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        OpenMenu();
        Play("dressup", "dressup_Wardrobe");
        // Fewer moves over the same way make a faster flick, with a longer first step to judge the
        // direction by.
        for (const int moves : {6, 8, 10})
        {
            SCOPED_TRACE(fmt::format("{} in {} moves at {}x{}", screen.lastShown, moves, screen.width, screen.height));
            const Vector2 from = At(screen.lastShown);
            finger.Press(from);
            finger.MoveTo(At("Bear", {0, 250}), moves);
            EXPECT_TRUE(SceneObject::Find("DragItem"));
            // The shelf must not have scrolled along with the pull, not even by more than a pixel.
            EXPECT_NEAR(At(screen.lastShown).x, from.x, 1);
            finger.Release();
            StepSeconds(2.1f);
        }
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, AWornPieceFlickedOffTheBearGoesBackToItsCellAndStaysOff)
{
    const struct
    {
        int width, height;
        bool shelfShowsAll;
    } screens[] = {{1363, 768, false}, {1024, 768, false}, {2436, 1125, true}};
    // Tests the points 85 to the left and right of the cell's middle, so a cell cut off at either
    // edge does not count.
    const auto wholeInSight = [](std::string_view cell) {
        const Ref<Panel> shelf = SceneObject::Find("Shelf")->GetComponent<Panel>();
        const Transform& at = SceneObject::Find(cell)->GetTransform();
        return shelf->Shows(at.TransformPoint({-85, 0, 0})) && shelf->Shows(at.TransformPoint({85, 0, 0}));
    };
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(fmt::format("{}x{}", screen.width, screen.height));
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        OpenMenu();
        Play("dressup", "dressup_Wardrobe");
        // Where the shirt goes: the handle to take it off is there only while it is worn.
        const std::string shirt = "Bear/Wearing/shirt";
        const Vector2 place(UiCamera::GetCamera()->WorldToScreenPoint(
            SceneObject::Find("Bear")->GetTransform().Find("Wearing/shirt")->Position()));
        // Taken before anything is worn, as the colour to compare with. On the second and third
        // screen this holds only because the round before ended with the bear undressed.
        const Color bare = ColorAt(place);
        PullOntoBear("stripes");
        ASSERT_THAT(ColorAt(place), Not(IsColor(bare, 0.05f)));

        // A tap, and a drag that ends on the bear, leave it on.
        Tap(shirt);
        finger.Press(place);
        finger.MoveTo(place + Vector2(60, 30), 6);
        EXPECT_TRUE(SceneObject::Find("Carried"));
        finger.Release();
        StepSeconds(1);
        EXPECT_FALSE(SceneObject::Find("Carried"));
        EXPECT_THAT(ColorAt(place), Not(IsColor(bare, 0.05f)));

        // The slower flick needs the shirt on again, because the first one has sent it back to the
        // shelf.
        for (const int moves : {6, 10})
        {
            SCOPED_TRACE(moves);
            if (moves > 6)
                PullOntoBear("stripes");
            finger.Press(place);
            finger.MoveTo(place + Vector2(500, 150), moves);
            EXPECT_THAT(ColorAt(place), IsColor(bare, 0.05f));
            // The reference is kept so that it can be asked again below: it turns false once the
            // object is destroyed.
            const Ref<SceneObject> carried = SceneObject::Find("Carried");
            ASSERT_TRUE(carried);
            EXPECT_NEAR(At("Carried").x, place.x + 500, 30);
            finger.Release();
            // By now the piece has reached its cell but still exists; a quarter of a second later
            // it must be gone.
            StepSeconds(0.35f);
            EXPECT_LT(glm::distance(At("Carried"), At("stripes")), 20);
            StepSeconds(0.25f);
            EXPECT_FALSE(carried);
            EXPECT_THAT(ColorAt(place), IsColor(bare, 0.05f));
        }

        // One whose cell the shelf has scrolled out of sight brings the cell back into sight to land in it.
        finger.Swipe(At("straw"), At("party"));
        StepSeconds(2);
        PullOntoBear("shine");
        finger.Swipe(At("dots"), At("crown"));
        StepSeconds(2);
        // Makes sure the second swipe did its work: on the two narrower screens the cell must be
        // out of sight, or the flight back would prove nothing.
        ASSERT_EQ(wholeInSight("shine"), screen.shelfShowsAll);
        finger.Press(place);
        finger.MoveTo(place + Vector2(-500, 150), 6);
        finger.Release();
        StepSeconds(0.35f);
        EXPECT_LT(glm::distance(At("Carried"), At("shine")), 20);
        StepSeconds(0.6f);
        EXPECT_FALSE(SceneObject::Find("Carried"));
        EXPECT_TRUE(wholeInSight("shine"));
        RunInGame("assert(not KeyValueStore.HasKey('dressup:shirt'))");

        // Nor is it on at the next visit.
        GoHome();
        Play("dressup", "dressup_Wardrobe");
        EXPECT_THAT(ColorAt(place), IsColor(bare, 0.05f));
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, TheMenuRowFollowsAFingerOnlyWhenSomeCardsAreLeftOut)
{
    // Seven cards are more than the screen has room for, even at their smallest.
    for (const int games : {3, 7})
    {
        SCOPED_TRACE(games);
        if (games > 3)
            PublishMoreGames(games - 3);
        OpenMenu();
        const float before = At("colouring").x;
        finger.Press(At("Games"));
        finger.MoveTo(At("Games", {-200, 0}), 6);
        // One check for both cases: with three games the card must stay put, with seven it must
        // move by more than a pixel.
        EXPECT_EQ(std::abs(At("colouring").x - before) > 1, games > 3);
        finger.Release();
        StepSeconds(1);
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, AMenuOfTenThousandGamesMakesOnlyTheCardsThatCanBeSeen)
{
    PublishMoreGames(9'997);
    OpenMenu();

    const auto cards = [] { return std::ssize(SceneObject::Find("Grid")->GetTransform().Children()) - 1; };
    // Four cards across, and those that scrolling shows in part at either end.
    constexpr int Visible = 8;
    EXPECT_LE(cards(), Visible);
    EXPECT_EQ(TextOf("colouring/Status"), "Ready");
    // Moves on by 4000 cards of 320 each. The three shipped games come first, so game4000 has 4002
    // cards before it and lands as the third in view.
    RunInMainApp("SceneObject.Find('Games'):GetComponent(ScrollView):MoveRelative(Vector2(-320 * 4000, 0))");
    StepSeconds(0.5f);
    EXPECT_EQ(TextOf("game4000/Name"), "Game 4000");
    for (int swipe = 0; swipe < 10; ++swipe)
        finger.Swipe(At("Games", {400, 0}), At("Games", {-400, 0}), 3);
    StepSeconds(1);
    EXPECT_LE(cards(), Visible);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, LeavingInMidStrokeWithADoubleTapKeepsThePictureAndTheSound)
{
    OpenMenu();
    Play("colouring", "colouring_Easel");
    const Vector2 grip = At("Brush/Handle") - At("Brush/Tip");
    // A second finger keeps the brush held down while the first one taps the corner.
    Finger painter(*this, 1);
    painter.Press(At("Brush/Handle"));
    painter.MoveTo(At("Picture", {-80, 100}) + grip, 5);
    StepSeconds(0.2f);
    GoHome();
    // This tap lands in the menu that has just opened and must not mute the sound.
    Tap("Corner");
    painter.Release();

    RunInMainApp("assert(not QZSound2D.Mute)");
    // The brush was never let go at the easel, so the stroke can only have been saved on leaving.
    EXPECT_THAT(DecodeImage(ReadFile(options.dataFolder + "/colouring-1.png")).At(192, 336), IsColor(Orange));
}

TEST_F(Sample, TheChildsPictureGoesOnWhereItWasLeftAndAgainStartsAFreshOneWhileTheCardKeepsTheFinishedOne)
{
    // The same two spots on the easel and on the card, which shows the picture at about a third of
    // the size: 80 becomes 28 and 100 becomes 34.
    const Vector2 top{-80, 100}, bottom{-80, -100}, onCardTop{-28, 34}, onCardBottom{-28, -34};
    OpenMenu();
    Play("colouring", "colouring_Easel");
    Scribble(220, 60);
    GoHome();
    EXPECT_THAT(ColorAt(At("colouring/Icon", onCardTop)), IsColor(Orange));

    // The second visit finishes the picture only because what the first painted still counts.
    Play("colouring", "colouring_Easel");
    EXPECT_THAT(ColorAt(At("Picture", top)), IsColor(Orange));
    EXPECT_FALSE(SceneObject::Find("Again"));
    Tap("Pots/Blue");
    Scribble(20, -220);
    StepSeconds(2);
    EXPECT_EQ(TextOf("Coins/num"), "10");
    GoHome();

    // A finished picture opens finished: no second reward, and "again" at hand.
    Play("colouring", "colouring_Easel");
    EXPECT_THAT(ColorAt(At("Picture", bottom)), IsColor(Sky));
    ASSERT_TRUE(SceneObject::Find("Again"));
    Scribble(220, 60);
    StepSeconds(2);
    EXPECT_EQ(TextOf("Coins/num"), "10");
    Tap("Again");
    StepSeconds(1);
    EXPECT_THAT(ColorAt(At("Picture", top)), Not(IsColor(Orange)));
    EXPECT_FALSE(SceneObject::Find("Again"));

    Tap("Pots/Green");
    const Vector2 grip = At("Brush/Handle") - At("Brush/Tip");
    finger.Press(At("Brush/Handle"));
    finger.MoveTo(At("Picture", bottom) + grip, 5);
    finger.MoveTo(At("Picture", bottom + Vector2(40, 0)) + grip, 3);
    finger.Release();
    StepSeconds(0.5f);
    GoHome();
    // The green stroke went onto the fresh sheet, so the card still shows blue from the finished
    // picture.
    EXPECT_THAT(ColorAt(At("colouring/Icon", onCardBottom)), IsColor(Sky));

    Play("colouring", "colouring_Easel");
    EXPECT_THAT(ColorAt(At("Picture", bottom)), IsColor(Leaf));
    EXPECT_THAT(ColorAt(At("Picture", top)), Not(IsColor(Orange)));
    EXPECT_FALSE(SceneObject::Find("Again"));
    EXPECT_TRUE(FileExists(options.dataFolder + "/colouring-1.png"));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(Sample, APictureWhoseBoardIsDamagedOrGoneStaysAsItWasAndAFreshOneBeginsBesideIt)
{
    const Vector2 top{-80, 100};
    OpenMenu();
    Play("colouring", "colouring_Easel");
    Scribble(220, 60);
    GoHome();

    for (const bool damaged : {true, false})
    {
        SCOPED_TRACE(damaged ? "damaged" : "gone");
        // Read anew in each round: in the second it names the picture that the first round began,
        // so each round harms a different one.
        const std::string left = options.dataFolder + "/" + Engine::Current().Store().GetString("colouring:painting");
        const std::string picture = ReadFile(left + ".png");
        // The first 100 bytes leave a file that exists but cannot be read as a whole image, a
        // different case from one that is missing.
        if (damaged)
            WriteFile(left + "-board.png", ReadFile(left + "-board.png").substr(0, 100));
        else
            RemoveFile(left + "-board.png");

        Play("colouring", "colouring_Easel");
        EXPECT_THAT(ColorAt(At("Picture", top)), Not(IsColor(Orange)));
        Scribble(220, 60);
        GoHome();
        EXPECT_EQ(ReadFile(left + ".png"), picture);
        EXPECT_NE(options.dataFolder + "/" + Engine::Current().Store().GetString("colouring:painting"), left);
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
}

TEST_F(Sample, OnAFourByThreeScreenTheRewardFliesClearOfAgainAndReadsAsAGain)
{
    options.screenWidth = 1024;
    OpenMenu();
    Play("colouring", "colouring_Easel");
    Scribble(220, 60);
    Tap("Pots/Blue");
    Scribble(20, -220);

    // There is no further wait after the last stroke, because the reward is on screen only while
    // it flies.
    const Ref<SceneObject> reward = SceneObject::Find("Coins/add(Clone)"), again = SceneObject::Find("Again");
    ASSERT_TRUE(reward && again);
    EXPECT_EQ(reward->GetComponent<Label>()->Text(), "+10");
    // Both bounds are measured against the same root, as they could not be compared otherwise.
    const Transform& screen = SceneObject::Find("UI Root")->GetTransform();
    EXPECT_FALSE(WidgetBounds(*reward, screen)->Intersects(*WidgetBounds(*again, screen)));
}

TEST_F(Sample, AFailedDownloadSaysWhyInAPictureAndAfterARestartTheCardShowsWhatIsHere)
{
    const auto trouble = [] {
        const Ref<SceneObject> picture = SceneObject::Find("fireflies/Trouble");
        return picture ? std::string(picture->GetComponent<TextureWidget>()->MainTexture()->Name()) : "none";
    };
    const auto bar = [] { return SceneObject::Find("fireflies/Progress/Bar")->GetComponent<Widget>()->Width(); };
    const std::string release = "/game/fireflies/1/AssetBundle/";
    server->SetFault(release + "ResourcesManifest.cfg", Fault::Status500);
    OpenMenu();
    EXPECT_EQ(trouble(), "none");
    EXPECT_FALSE(SceneObject::Find("fireflies/Progress"));
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(trouble(), HasSubstr("ServerFailed"));

    // One pack arrives whole, and half of the other.
    server->SetFault(release + "ResourcesManifest.cfg", Fault::None);
    server->SetFault(release + "fireflies/game_ab.7z", Fault::CutBody);
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(trouble(), HasSubstr("ServerFailed"));
    // Kept from before the restart: the bar must come back at the same width, so the part already
    // fetched has to count.
    const int kept = bar();
    OpenMenu();
    EXPECT_EQ(TextOf("fireflies/Status"), "Not installed");
    EXPECT_EQ(trouble(), "none");
    EXPECT_EQ(bar(), kept);
    // The width is taken as 24 plus 196 times the share fetched, so between 40 and 80 per cent it
    // lies above 102.4 and below 180.8.
    EXPECT_GT(kept, 24 + 196 * 0.4);
    EXPECT_LT(kept, 24 + 196 * 0.8);

    // A server that answers badly and one that cannot be reached must show different pictures.
    server.reset();
    Tap("fireflies/Action");
    AwaitStatus("fireflies", "The download failed");
    EXPECT_THAT(trouble(), HasSubstr("NoConnection"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("DownloadMainConfigFileFailed")));
}

TEST(SampleMusic, LoopsWithNeitherADipNorAClick)
{
    const Sound music =
        DecodeSound(ReadFile(EngineTest::ContentFolder() + "/Assets/TQLibraryVessaContainerCore/Audio/Music.ogg"));
    // With a single channel each sample is one moment in time; with two, neighbours would belong
    // to different channels and the steps below would mean nothing.
    ASSERT_EQ(music.channels, 1);
    const auto& samples = music.samples;
    const auto n = std::ssize(samples);
    // The index wraps round, so a window that runs past the end goes on at the start, just as the
    // loop plays. The scale cancels out, since levels are only compared with one another.
    const auto at = [&](std::ptrdiff_t i) { return static_cast<double>(samples[i % n]) / 32768; };
    double whole = 0, largestStep = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i)
    {
        whole += at(i) * at(i);
        // The last sample adds no step, which keeps the seam out of the maximum; otherwise the
        // final check would compare the seam with itself.
        largestStep = std::max(largestStep, i + 1 < n ? std::abs(at(i + 1) - at(i)) : 0.0);
    }
    whole = std::sqrt(whole / static_cast<double>(n));

    // A quarter of a second anywhere, across the end into the start too, and the pause between phrases with it.
    const std::ptrdiff_t window = music.frequency / 4;
    // Each window starts a quarter of its length after the last, so they overlap and a short dip
    // cannot hide between two of them. At 44100 samples a second that is 11025 long and 2756
    // apart.
    for (std::ptrdiff_t start = 0; start < n; start += window / 4)
    {
        double energy = 0;
        for (std::ptrdiff_t i = start; i < start + window; ++i)
            energy += at(i) * at(i);
        ASSERT_GT(std::sqrt(energy / static_cast<double>(window)), whole / 10)
            << "at " << static_cast<double>(start) / music.frequency << " s";
    }
    // The jump from the last sample to the first may be no larger than the largest one inside the
    // music.
    EXPECT_LE(std::abs(at(0) - at(n - 1)), largestStep);
}

TEST_F(Sample, TheMenuOutlastsAGameThatDoesNotOpenAndKnowsOfADownloadThatAnEarlierMenuBegan)
{
    const std::string script = "Assets/Game/colouring/LuaScripts/GameMain.lua.txt";
    // In Lua the later definition replaces the earlier one, so the game loads but its start does
    // nothing.
    AddContent(script, ReadFile(content + "/" + script) + "function GameMain.Start() end");
    Publish();
    const std::string manifest = "/game/fireflies/1/AssetBundle/ResourcesManifest.cfg";
    server->SetFault(manifest, Fault::StallAnswer);
    OpenMenu();
    Tap("fireflies/Action");
    ASSERT_TRUE(StepUntil([&] { return server->Stalled() > 0; }));
    Tap("colouring/Icon");
    // After this wait the menu must have given up on the game that never opened and take taps
    // again.
    StepSeconds(3.1f);

    // Going into another game and back builds a new menu without a restart, so the download begun
    // in the old one is still under way.
    Play("dressup", "dressup_Wardrobe");
    GoHome();
    EXPECT_EQ(TextOf("fireflies/Status"), "Downloading");
    server->SetFault(manifest, Fault::None);
    AwaitStatus("fireflies", "Ready");
}
} // namespace

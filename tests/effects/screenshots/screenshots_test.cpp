/*
 * Checks that a screenshot adapter cuts its widget's region out of the camera's picture and picks
 * the right name to save it under. The fixture draws one quartered box and puts the adapter beside
 * a copy of the UI camera. One test takes a shot and decodes the saved file, the other asks only
 * for the path.
 */
#include "effects/screenshots/screenshot_adapter.h"
#include "platform/base/files.h"
#include "platform/render/image_files.h"
#include "support/ui_test.h"

namespace
{
using Numbering = ScreenshotAdapter::SearchFileNumberType;

class Screenshots : public UiTest
{
protected:
    // The screen size is set ahead of the base SetUp. Doubled in height, the 120 by 60 box covers
    // 120 by 120 units, which the saved picture holds as 60 by 60 pixels, half a pixel to a unit.
    void SetUp() override
    {
        options.screenWidth = 1000;
        options.screenHeight = 384;
        UiTest::SetUp();
        frame = AddBox(*root, "Frame", {200, -100}, {120, 60}, Color::White);
        frame->GetTransform().SetLocalScale({1, 2, 1});
        frame->SetMainTexture(New<Texture2D>(QuartersImage(64)));
    }

    Ref<ScreenshotAdapter> AddAdapter(bool recorderFirst)
    {
        const Ref<SceneObject> object = SceneObject::Create("Shot");
        object->AddComponent<Camera>()->CopyFrom(*UiCamera::GetCamera());
        // Stays inactive until the adapter has its widget, folder and file name, so that its
        // activation finds them set.
        object->SetActive(false);
        if (recorderFirst)
            object->AddComponent<ScreenshotRecorder>();
        const Ref<ScreenshotAdapter> adapter = object->AddComponent<ScreenshotAdapter>();
        adapter->m_shotWidget = frame;
        adapter->m_folderPath = "Photos";
        adapter->m_fileName = "pic";
        object->SetActive(true);
        object->GetOrAddComponent<ScreenshotRecorder>();
        return adapter;
    }

    std::string Photo(const std::string& name) const { return options.dataFolder + "/Photos/" + name; }

    Ref<TextureWidget> frame;
};

TEST_F(Screenshots, HoldTheFramedRegionInEitherCreationOrder)
{
    for (const bool recorderFirst : {true, false})
    {
        SCOPED_TRACE(recorderFirst);
        // Otherwise the second round would find the first round's picture and note true before its
        // own shot.
        RemoveFile(Photo("pic.png"));
        const Ref<ScreenshotAdapter> adapter = AddAdapter(recorderFirst);
        std::vector<bool> written;
        const auto note = [&](auto, auto) { written.push_back(FileExists(Photo("pic.png"))); };
        adapter->OnBeforeShot.Add(note);
        adapter->OnAfterShot.Add(note);
        adapter->ScreenShot();
        Step();

        ASSERT_EQ(written, (std::vector{false, true}));
        const Image shot = DecodeImage(ReadFile(Photo("pic.png")));
        EXPECT_EQ(Vector2(shot.Width(), shot.Height()), Vector2(60, 60));
        ExpectQuarters(shot);
        EXPECT_THAT(shot.At(1, 1), IsColor(Red));
        EXPECT_THAT(shot.At(58, 1), IsColor(Green));
        EXPECT_FALSE(adapter->GetComponent<Camera>()->Enabled());
        EXPECT_EQ(adapter->GetTransform().ChildCount(), 2);
    }
}

TEST_F(Screenshots, AreNumberedAsTheSettingsSay)
{
    const Ref<ScreenshotAdapter> adapter = AddAdapter(true);
    adapter->m_makeNameByFileIndex = true;
    WriteFile(Photo("pic1.png"), "");
    WriteFile(Photo("pic2.png"), "");

    // Numbers 1 and 2 are taken, so "pic" gets 3; "pic.png" has no numbered file yet and gets 1
    // after its extension. FromEvent adds no number while nobody listens.
    const std::tuple<const char*, Numbering, const char*> cases[] = {{"pic", Numbering::ReadFile, "pic3.png"},
                                                                     {"pic.png", Numbering::ReadFile, "pic.png1"},
                                                                     {"pic", Numbering::PlayerPrefsRead, "pic.png"},
                                                                     {"pic", Numbering::FromEvent, "pic.png"}};
    for (const auto& [name, numbering, expected] : cases)
    {
        adapter->m_fileName = name;
        adapter->m_searchFileNumberType = numbering;
        EXPECT_EQ(adapter->GetFileSavePath(), Photo(expected));
    }
    // Name and mode still stand from the last case, so only the listener changes the result.
    adapter->OnGetSavePhotoIndex.Add([](auto, auto) { return 7; });
    EXPECT_EQ(adapter->GetFileSavePath(), Photo("pic7.png"));
}
} // namespace

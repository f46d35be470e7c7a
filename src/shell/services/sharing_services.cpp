/*
 * Publishes links, e-mail, photo sharing and the photo album to scripts. Sharing calls join their
 * fields with `|` and send them. Album calls ask Java for a folder, write the picture there under
 * a free name, and only then announce its path.
 */
#include "core/pictures/picture_files.h"
#include "core/pictures/screen_capture.h"
#include "core/text/dates.h"
#include "platform/reflect/registry.h"
#include "shell/services/service_calls.h"
#include "shell/services/services.h"

namespace QZUtils
{
namespace
{
using Text = const std::string&;

void SendEMail(Text toAddress, Text subject, Text content, Text attachment)
{
    CallAction_Void(Action("ACTION_VOID_SENDMAIL"), Join({toAddress, subject, content, attachment}, "|"));
}

// The id moves to the front: "a.png", "Hi" and "7" give "7|a.png|Hi".
void FacebookUploadPhoto(Text photoFileName, Text description, Text facebookId)
{
    CallAction_Void(Action("ACTION_VOID_UPLOAD_PHOTO_FACEBOOK"), Join({facebookId, photoFileName, description}, "|"));
}

void RichSharePhoto(Text photoFileName, Text description, Text /*URL*/, Text /*hashTag*/)
{
    FacebookUploadPhoto(photoFileName, description, "");
}

/// Named by the second, with a number added when an earlier photo of that second would be overwritten.
std::string NewAlbumPath(Text folderName)
{
    // Null and empty answers are treated alike, and both end in the error below.
    const std::string folder = CallAction_Retstr(Action("ACTION_RETSTR_GET_ALBUM_PATH"), folderName).value_or("");
    if (folder.empty())
        throw IoError("The Java side names no album folder");

    // A slash is added only when the folder lacks one. For a stem "/album/S" the tries are
    // "S.png", then "S_2.png", then "S_3.png".
    const std::string stem = folder + (folder.ends_with('/') ? "" : "/") + GetSystemYMDHMS();
    std::string path = stem + ".png";
    for (int number = 2; FileExists(path); ++number)
        path = fmt::format("{}_{}.png", stem, number);
    return path;
}

void AnnounceNewPhoto(Text path)
{
    CallAction_Void(Action("ACTION_VOID_RESCAN_MEDIA_FILE"), path);
    Send<Action("ACTION_IOS_SAVEPHOTO_TO_ALBUM")>();
}

void SaveTextureToSystemAlbum(Texture2D& texture, Text folderName)
{
    // The path announced is the one that `SaveTextureToDisk` returns.
    AnnounceNewPhoto(SaveTextureToDisk(texture, NewAlbumPath(folderName)));
}

void SaveLastScreenshotToSystemAlbum(Text folderName)
{
    // Nothing is announced unless the screenshot was written.
    if (const std::string path = NewAlbumPath(folderName); SaveLastScreenshot(path, false))
        AnnounceNewPhoto(path);
}
} // namespace
} // namespace QZUtils

void DescribeSharingServices(Registry& types)
{
    using namespace QZUtils;
    // `SendEMail` takes either a text already joined or its four fields.
    types.Statics("QZUtils")
        .Static("OpenURL", &SendText<Action("ACTION_VOID_OPENURL")>)
        .Static("SendEMail", &SendText<Action("ACTION_VOID_SENDMAIL")>)
        .Static("SendEMail", &SendEMail)
        .Static("FacebookUploadPhoto", &FacebookUploadPhoto)
        .Static("SharePhoto", &FacebookUploadPhoto)
        .Static("RichSharePhoto", &RichSharePhoto)
        .Static("SaveTextureToSystemAlbum", &SaveTextureToSystemAlbum)
        .Static("SaveLastScreenshotToSystemAlbum", &SaveLastScreenshotToSystemAlbum);
}

#include "platform/gui/gui_images.h"
#include "platform/gui/gui_text.h"
#include "platform/reflect/registry.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/ui/label.h"
#include "support/ui_test.h"

#include <map>
#include <set>

// Every input of what a widget shows, whoever sets it (a script, a scene file, a copy or an animation), goes through
// its description. A picture that was drawn and then changed must look as one built in its final state.

namespace
{
/// On a small screen, which is quicker to draw and read.
class Inputs : public UiTest
{
public:
    Inputs()
    {
        options.screenWidth = 480;
        options.screenHeight = 320;
    }
};

/// Writes a value through the member's description, as everyone but C++ code does.
using Setter = std::function<void(const MemberInfo& member, Object& target, SceneObject& holder)>;

template <class T>
Setter To(T value)
{
    return [value](const MemberInfo& member, Object& target, SceneObject&) {
        ASSERT_EQ(member.type, &ValueTypeOf<T>) << member.FullName() << " takes another type";
        T copy = value;
        member.Write(&target, &copy);
    };
}

/// Red at the bottom left, green at the bottom right, blue at the top left, white at the top right.
Ref<Texture2D> Quarters()
{
    return New<Texture2D>(QuartersImage(16));
}

/// Blurred when stretched, and different at its edges when it repeats.
Ref<Texture2D> Checked()
{
    Image pattern(2, 2);
    for (int i = 0; i < 4; ++i)
        pattern.Set(i % 2, i / 2, i % 3 ? Red : Blue);
    return New<Texture2D>(pattern);
}

/// A quarter of each colour, each with a border that slicing keeps.
OrderedMap<AtlasSprite> SheetSprites(float side)
{
    OrderedMap<AtlasSprite> sprites;
    sprites["all"] = {{0, 0, side, side}, Vector4(side / 4)};
    sprites["other"] = {{side / 2, 0, side / 2, side / 2}};
    return sprites;
}

Ref<Atlas> AddAtlas(SceneObject& holder, Ref<Texture> texture)
{
    const Ref<Atlas> atlas = SceneObject::Create("sheet", holder.GetTransform())->AddComponent<Atlas>();
    atlas->SetTexture(texture);
    atlas->SetSprites(SheetSprites(static_cast<float>(texture->Width())));
    return atlas;
}

template <class T>
Ref<T> AddShown(SceneObject& holder)
{
    const Ref<T> widget = AddWidget<T>(holder);
    widget->SetDimensions(200, 160);
    return widget;
}

Ref<SpriteWidget> AddSprite(SceneObject& holder, const Ref<Atlas>& atlas)
{
    const Ref<SpriteWidget> sprite = AddShown<SpriteWidget>(holder);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("all");
    sprite->SetType(PictureType::Sliced);
    return sprite;
}

Ref<TextureWidget> AddTexture(SceneObject& holder, Ref<Texture> texture, Ref<Material> material = nullptr)
{
    const Ref<TextureWidget> box = AddShown<TextureWidget>(holder);
    box->SetMainTexture(std::move(texture));
    box->SetMaterial(std::move(material));
    return box;
}

/// Wrapped, and standing on its bottom edge, so that its size shows.
Ref<Label> AddLabel(Ref<Label> label)
{
    label->SetDimensions(300, 100);
    label->SetPivot({0.5f, 0});
    label->SetWraps(true);
    label->SetText("Ferngrove grows fern by fern");
    return label;
}

/// Each kind of widget and of what widgets show, in a picture that shows it; what its inputs are set on.
const std::map<std::string_view, std::function<Ref<Object>(SceneObject& holder)>> Pictures = {
    {"Widget",
     [](SceneObject& holder) -> Ref<Object> {
         // It draws nothing of its own, but its colour passes on to those below it.
         const Ref<Widget> outer = AddWidget<Widget>(holder);
         AddTexture(outer->Owner(), Quarters());
         return outer;
     }},
    {"SpriteWidget",
     [](SceneObject& holder) -> Ref<Object> { return AddSprite(holder, AddAtlas(holder, Quarters())); }},
    {"TextureWidget",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<TextureWidget> box = AddTexture(holder, Quarters());
         box->SetBorder(Vector4(4));
         box->SetType(PictureType::Sliced);
         return box;
     }},
    {"Label", [](SceneObject& holder) -> Ref<Object> { return AddLabel(AddWidget<Label>(holder)); }},
    {"GuiText", [](SceneObject& holder) -> Ref<Object> { return AddLabel(AddWidget<GuiText>(holder)); }},
    {"GuiImage",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<GuiImage> image = AddShown<GuiImage>(holder);
         image->SetSprite(New<Sprite>(*Quarters()));
         return image;
     }},
    {"GuiRawImage",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<GuiRawImage> image = AddShown<GuiRawImage>(holder);
         image->SetTexture(Quarters());
         return image;
     }},
    {"Atlas",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<Atlas> atlas = AddAtlas(holder, Quarters());
         AddSprite(holder, atlas);
         return atlas;
     }},
    {"Texture2D",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<Texture2D> texture = Checked();
         AddTexture(holder, texture);
         return texture;
     }},
    {"RenderTexture",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<RenderTexture> texture = New<RenderTexture>(2, 2);
         const Ref<Texture2D> pattern = Checked();
         pattern->SetFilterMode(FilterMode::Point);
         {
             const ScopedRenderTarget target(texture);
             Graphics::DrawTexture({0, 0, 2, 2}, *pattern, *Material::Default());
         }
         AddTexture(holder, texture);
         return texture;
     }},
    {"Material",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<Material> material = Material::Default()->Copy();
         material->SetMainTexture(Quarters());
         material->SetMainColor({1, 1, 1, 0.5f});
         AddTexture(holder, nullptr, material);
         return material;
     }},
    {"Sprite",
     [](SceneObject& holder) -> Ref<Object> {
         const Ref<GuiImage> image = AddShown<GuiImage>(holder);
         image->SetSprite(New<Sprite>(*Quarters(), Rect{0, 0, 8, 8}));
         return image->GetSprite();
     }},
};

/// The types whose members the widgets above show.
constexpr std::string_view Sources[] = {"Atlas", "Texture", "Texture2D", "RenderTexture", "Material", "Sprite"};

/// A value for each input that differs from the one in the pictures above.
std::map<std::string, Setter> Values()
{
    const Ref<Texture> blue = SolidTexture(Blue);
    OrderedMap<Ref<Texture>> textures;
    textures[Material::MainTextureName] = blue;
    OrderedMap<Vector4> vectors;
    vectors[Material::MainColorName] = Vector4(0, 0, 1, 1);
    OrderedMap<float> floats;
    floats["_Unused"] = 1;
    const Ref<Material> tinted = Material::Default()->Copy();
    tinted->SetMainColor(Green);

    return {
        {"Widget.width", To(140)},
        {"Widget.height", To(60)},
        {"Widget.pivot", To(Vector2(0, 0.5f))},
        {"Widget.depth", To(7)},
        {"Widget.color", To(Color(0.2f, 0.4f, 1, 1))},
        {"Widget.autoResizeCollider", To(true)},
        {"Widget.alpha", To(0.5f)},
        {"Widget.panel",
         [](const MemberInfo& member, Object& target, SceneObject& holder) {
             const Ref<Panel> faded = SceneObject::Create("faded", holder.GetTransform())->AddComponent<Panel>();
             faded->SetAlpha(0.5f);
             To(faded)(member, target, holder);
         }},
        {"PictureWidget.pictureType", To(PictureType::Simple)},
        {"SpriteWidget.atlas", [blue](const MemberInfo& member, Object& target,
                                      SceneObject& holder) { To(AddAtlas(holder, blue))(member, target, holder); }},
        {"SpriteWidget.spriteName", To(std::string("other"))},
        {"TextureWidget.mainTexture", To(blue)},
        {"TextureWidget.material", To(tinted)},
        {"TextureWidget.uvRect", To(Rect{0, 0, 0.5f, 0.5f})},
        {"TextureWidget.border", To(Vector4(12))},
        {"Label.text", To(std::string("Other"))},
        {"Label.fontSize", To(20)},
        {"Label.alignment", To(TextAlignment::Right)},
        {"Label.wraps", To(false)},
        {"GuiImage.sprite", To(New<Sprite>(*SolidTexture(Blue)))},
        {"GuiRawImage.texture", To(blue)},
        {"Atlas.texture", To(blue)},
        {"Atlas.sprites", To(SheetSprites(8))},
        {"Texture.filterMode", To(FilterMode::Point)},
        {"Texture.wrapMode", To(TextureWrapMode::Repeat)},
        {"Material.shader", To(Shader::Find(Shader::Opaque))},
        {"Material.shaderName", To(std::string(Shader::Opaque))},
        {"Material.floats", To(floats)},
        {"Material.vectors", To(vectors)},
        {"Material.textures", To(textures)},
        {"Material.renderQueue", To(3000)},
        {"Material.color", To(Color(0, 0, 1, 1))},
        {"Material.mainTexture", To(blue)},
    };
}

/// Inputs that change nothing in their picture: each is still set, and must leave what a picture built so would show.
const std::set<std::string, std::less<>> ShowNothingHere = {
    "Widget.depth",
    "Widget.autoResizeCollider",
    "Material.renderQueue",
    "Material.floats",
    // A widget that draws nothing of its own, and passes on only its alpha.
    "Widget:Widget.color",
    "Widget:Widget.panel",
    "Widget:Widget.width",
    "Widget:Widget.height",
    "Widget:Widget.pivot",
    // Their pictures have no borders.
    "GuiImage:PictureWidget.pictureType",
    "GuiRawImage:PictureWidget.pictureType",
};

/// Those that scene files, copies or scripts can set.
bool IsInput(const MemberInfo& member)
{
    const bool settable = member.address ? !member.readOnly : static_cast<bool>(member.set);
    const bool reached = !member.hidden || member.saved;
    return !member.isStatic && !member.IsMethod() && member.type && member.type->kind != ValueKind::Event &&
           member.type->kind != ValueKind::Callback && settable && reached;
}

TEST_F(Inputs, OfEveryWidgetAndOfWhatItShowsAreSeenAtTheNextDraw)
{
    const Registry& types = State<Registry>();
    const TypeInfo& widget = TypeOf<Widget>();
    const auto shown = [&](const TypeInfo& owner) {
        return owner.Is(widget) || std::ranges::find(Sources, owner.name) != std::end(Sources);
    };

    std::vector<const TypeInfo*> kinds;
    for (const TypeInfo& type : types.All())
        if (type.cppType && type.Is(widget) && type.create)
            kinds.push_back(&type);
    for (const std::string_view source : Sources)
        if (source != "Texture") // Its members are walked through its kinds.
            kinds.push_back(types.Find(source));

    const std::map<std::string, Setter> values = Values();
    for (const TypeInfo* kind : kinds)
    {
        ASSERT_TRUE(kind);
        std::vector<const MemberInfo*> inputs;
        kind->ForEachMember([&](const MemberInfo& member) {
            if (IsInput(member) && shown(*member.owner))
                inputs.push_back(&member);
        });
        if (inputs.empty())
            continue;
        const auto picture = Pictures.find(kind->name);
        if (picture == Pictures.end())
        {
            ADD_FAILURE() << kind->name << " has no picture here: add one that shows it";
            continue;
        }

        for (const MemberInfo* input : inputs)
        {
            const std::string name = input->FullName();
            SCOPED_TRACE(kind->name + ": " + name);
            const auto value = values.find(name);
            if (value == values.end())
            {
                ADD_FAILURE() << "No value for " << name << ": give it one that changes what is drawn";
                continue;
            }

            // Set after the picture was drawn, and before it ever was.
            std::optional<Image> first;
            const auto drawn = [&](bool drawnBefore) {
                const Ref<SceneObject> holder = SceneObject::Create("holder", root->GetTransform());
                const Ref<Object> target = picture->second(*holder);
                if (drawnBefore)
                    first = ScreenImage();
                value->second(*input, *target, *holder);
                Image shownThen = ScreenImage();
                DestroyImmediate(holder);
                return shownThen;
            };
            const Image changed = drawn(true), built = drawn(false);
            EXPECT_TRUE(std::ranges::equal(changed.Bytes(), built.Bytes())) << "the change was not seen";
            const bool showsNothing =
                ShowNothingHere.contains(name) || ShowNothingHere.contains(kind->name + ":" + name);
            EXPECT_EQ(std::ranges::equal(first->Bytes(), built.Bytes()), showsNothing)
                << (showsNothing ? "it shows: take it out of ShowNothingHere" : "the value changes nothing that shows");
        }
    }
}
} // namespace

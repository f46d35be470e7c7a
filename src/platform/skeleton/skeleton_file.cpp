/*
 * Reads a skeleton's JSON into records that refer to things by name, then builds a `SkeletonData`
 * that refers to them by index and handle. `LoadSkeletonFile` fills a `SkeletonRecord`, whose keys
 * `DescribeSkeletonFile` registers, and `SkeletonBuilder` converts it section by section. The
 * order of the sections matters: regions come before the attachments that show them, bones before
 * the setup matrices that weighted vertices need, and slots before the meshes that hang on their
 * bones. A failure throws with the place in the file before its message, so half-built data is
 * never returned.
 */
#include "platform/skeleton/skeleton_file.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/skeleton/skeleton_data.h"

#include <glm/matrix.hpp>

#include <algorithm>

namespace
{
struct RegionRecord
{
    Rect rect;
    bool rotated = false;
};

struct PageRecord
{
    Ref<Texture> texture;
    Ref<Material> material;
    OrderedMap<RegionRecord> regions;
};

struct BoneRecord : BonePose
{
    std::optional<std::string> parent;
};

struct SlotRecord
{
    std::string bone, show;
    Color color = Color::White;
};

struct VertexRecord
{
    Vector2 position, uv;
    // By the name of the bone. Only their proportions count, as `InfluencesOn` divides them by
    // their sum.
    OrderedMap<float> weights;
};

struct LinkRecord
{
    std::string skin, name;
};

struct AttachmentRecord : BonePose
{
    std::optional<std::string> region;
    std::optional<Vector2> size;
    std::vector<VertexRecord> vertices;
    std::vector<int> triangles;
    std::optional<LinkRecord> linkedTo;
};

using SkinRecord = OrderedMap<OrderedMap<AttachmentRecord>>;

struct AnimationRecord
{
    OrderedMap<BoneKeys> bones;
    OrderedMap<SlotKeys> slots;
};

/// The file as it is written, with names where the data has indexes and handles.
struct SkeletonRecord final : Asset
{
    std::vector<PageRecord> pages;
    OrderedMap<BoneRecord> bones;
    OrderedMap<SlotRecord> slots;
    OrderedMap<SkinRecord> skins;
    OrderedMap<AnimationRecord> animations;
};

template <class T>
int IndexOf(const OrderedMap<T>& map, std::string_view name, std::string_view kind)
{
    // The position in the map serves as the index, which holds because the builder adds bones and
    // slots to the data in this same order.
    const auto found = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
    if (found == map.end())
        throw FormatError(fmt::format("there is no {} \"{}\"", kind, name));
    return static_cast<int>(found - map.begin());
}

/// Runs `build`, and puts `place` before its failure.
template <class Build>
void At(const std::string& place, Build build)
{
    try
    {
        build();
    }
    catch (const Error& failure)
    {
        // Nested calls build up a path, outermost first, such as "skins.winter: tail.tail: there
        // is no region "snowTail"". Exceptions that aren't an `Error` pass through without a
        // place.
        throw FormatError(fmt::format("{}: {}", place, failure.what()), failure.StackTrace());
    }
}

/// The time of the last key.
template <class T>
float EndOf(const SkeletonKeys<T>& keys)
{
    // Two keys of the same time pass; only one that is earlier than its predecessor fails.
    if (!std::ranges::is_sorted(keys, {}, &SkeletonKey<T>::time))
        throw FormatError("keys must be in the order of their times");
    return keys.empty() ? 0 : keys.back().time;
}

class SkeletonBuilder
{
public:
    explicit SkeletonBuilder(const SkeletonRecord& record) : record(record) {}

    // For one call per builder, since a second would add the pages and bones to the same `data`
    // again.
    Ref<SkeletonData> Build()
    {
        // The count of pages is read before `AddPage` raises it, so it is the index of the page
        // being added.
        for (const PageRecord& page : record.pages)
            At(fmt::format("pages[{}]", data->pages.size()), [&] { AddPage(page); });
        AddEach("bones", record.bones, &SkeletonBuilder::AddBone);
        // `InfluencesOn` reads these matrices while the skins are built, so this has to come after
        // the last bone and before the first skin.
        data->PlaceBones(data->SetupPose(), setupBones);
        AddEach("slots", record.slots, &SkeletonBuilder::AddSlot);
        AddEach("skins", record.skins, &SkeletonBuilder::AddSkin);
        AddEach("animations", record.animations, &SkeletonBuilder::AddAnimation);
        return data;
    }

private:
    template <class T, class Add>
    void AddEach(const std::string& section, const OrderedMap<T>& records, Add add)
    {
        for (const auto& entry : records)
            At(section + "." + entry.first, [&] { (this->*add)(entry.first, entry.second); });
    }

    void AddPage(const PageRecord& source)
    {
        // A given material wins, and the record's texture is looked at only without one.
        Ref<Material> material = source.material;
        if (!material)
        {
            material = New<Material>(Shader::Find(Shader::Transparent));
            material->SetMainTexture(source.texture);
        }
        // Reading the texture back from the material lets one check cover both a missing texture
        // and a material without a picture.
        const Ref<Texture> texture = material->MainTexture();
        if (!texture)
            throw FormatError("a \"texture\", or a \"material\" with a main texture, expected");
        // A given material keeps the name it has. The page isn't in the list yet, so the first one
        // is called "(page 0)".
        if (!source.material || material->Name().empty())
            material->SetName(fmt::format("{} (page {})", texture->Name(), data->pages.size()));

        AtlasPage& page = *data->pages.emplace_back(New<AtlasPage>(*texture, material));
        for (const auto& entry : source.regions)
        {
            const RegionRecord& region = entry.second;
            // Checked before the region is made. The regions of all pages go into one list, so
            // when two pages use the same name, `FindRegion` gives the one from the earlier page.
            At(entry.first, [&] { PixelRect::Of(region.rect).RequireInside(texture->Width(), texture->Height()); });
            data->regions.push_back(New<AtlasRegion>(entry.first, page, region.rect, region.rotated));
        }
    }

    void AddBone(const std::string&, const BoneRecord& source)
    {
        // The index comes from the whole record, so a parent further down is found too, and is
        // refused by the next check. For the third bone two are in the data, so a parent of 2
        // (itself) or more throws. A root passes, because an empty optional compares as less than
        // any number.
        const auto parent = source.parent ? std::optional(BoneIndex(*source.parent)) : std::nullopt;
        if (parent >= std::ssize(data->bones))
            throw FormatError("its parent must come before it");
        // Only the `BonePose` part of the record is kept.
        data->bones.push_back({parent, source});
    }

    void AddSlot(const std::string& name, const SlotRecord& source)
    {
        data->slots[name] = {BoneIndex(source.bone), source.show, source.color};
    }

    void AddSkin(const std::string& name, const SkinRecord& source)
    {
        // The skin is in the data before its attachments are made, so that a link can reach an
        // earlier mesh of the same skin.
        Skin& skin = *(data->skins[name] = New<Skin>(name));
        for (const auto& slot : source)
            for (const auto& attachment : slot.second)
                At(slot.first + "." + attachment.first, [&] {
                    const Skin::Key key{SlotIndex(slot.first), attachment.first};
                    skin.Define(key, *MakeAttachment(key, attachment.second));
                });
    }

    // Picks the kind of attachment: a link wins over vertices, and vertices over a rectangle.
    // Position, rotation, scale and size are used for the rectangle only, and triangles only
    // together with vertices.
    Ref<Attachment> MakeAttachment(const Skin::Key& key, const AttachmentRecord& source) const
    {
        const std::string regionName = source.region.value_or(key.name);
        const Ref<AtlasRegion> region = data->FindRegion(regionName);
        if (!region)
            throw FormatError(fmt::format("there is no region \"{}\"", regionName));

        // An attachment is named after its picture, which is what painting over it has to find.
        if (source.linkedTo)
            return New<MeshAttachment>(regionName, *region, LinkedShape(key.slot, *source.linkedTo));
        if (!source.vertices.empty())
            return New<MeshAttachment>(regionName, *region, MakeShape(data->slots.begin()[key.slot].second, source));
        return New<RegionAttachment>(regionName, *region, source, source.size.value_or(region->size));
    }

    std::shared_ptr<const MeshAttachment::Shape> LinkedShape(int slot, const LinkRecord& link) const
    {
        // Only what is already built can be found here, so links may form a chain but never a
        // circle. The link names no slot: the mesh is looked up under the slot of the attachment
        // that links to it.
        const Ref<Skin> skin = data->skins.ValueOf(link.skin);
        const Ref<MeshAttachment> mesh = skin ? skin->Find({slot, link.name}).As<MeshAttachment>() : nullptr;
        if (!mesh)
            throw FormatError(fmt::format("there is no earlier mesh \"{}\" in the skin \"{}\"", link.name, link.skin));
        // Both meshes share this one shape, which is why it is handed out as const.
        return mesh->shape;
    }

    std::shared_ptr<const MeshAttachment::Shape> MakeShape(const SkeletonData::SlotData& slot,
                                                           const AttachmentRecord& source) const
    {
        if (source.triangles.empty() || source.triangles.size() % 3 != 0)
            throw FormatError("three indexes to a triangle expected");
        // The returned index isn't needed; the call is there to check it against the number of
        // vertices.
        for (int index : source.triangles)
            CheckedIndex(index, source.vertices.size());

        const auto shape = std::make_shared<MeshAttachment::Shape>();
        shape->triangles = source.triangles;
        for (const VertexRecord& vertex : source.vertices)
            shape->vertices.push_back({vertex.uv, InfluencesOn(vertex, slot.bone)});
        return shape;
    }

    std::vector<MeshAttachment::Influence> InfluencesOn(const VertexRecord& vertex, int slotBone) const
    {
        // The position is on the slot's bone already, so that bone can carry the vertex alone
        // without conversion.
        if (vertex.weights.empty())
            return {{slotBone, vertex.position}};

        // Weights of 1 and 3 give a total of 4, and so shares of 0.25 and 0.75.
        float total = 0;
        for (const auto& [name, weight] : vertex.weights)
            total += weight;

        std::vector<MeshAttachment::Influence> influences;
        for (const auto& [name, weight] : vertex.weights)
        {
            const int bone = BoneIndex(name);
            // Goes from the slot's bone to the skeleton and from there to the weighted bone, so
            // that in the setup pose all influences meet in the same point. With a "tailTip" 60 to
            // the right of the slot's bone "hip", a vertex at (80, 0) becomes (20, 0) on "tailTip"
            // and stays (80, 0) on "hip".
            const Matrix toBone = glm::inverse(setupBones[bone]) * setupBones[slotBone];
            const Vector2 position = TransformPoint(toBone, {vertex.position, 0});
            // A bone scaled to 0 has no inverse, which shows up as a position that isn't finite.
            // One bad weight fails the whole vertex, so the shares that are returned are all above
            // 0.
            if (weight <= 0 || !IsFinite(position))
                throw FormatError(fmt::format("the weight and the scale of the bone \"{}\" must be above 0", name));
            influences.push_back({bone, position, weight / total});
        }
        return influences;
    }

    void AddAnimation(const std::string& name, const AnimationRecord& source)
    {
        SkeletonClip& clip = data->animations[name];
        for (const auto& [bone, keys] : source.bones)
        {
            clip.bones.emplace_back(BoneIndex(bone), keys);
            // The latest last key of all tracks counts: with rotation keys up to 0.8 and "show"
            // keys up to 0.4 the clip lasts 0.8. `EndOf` also refuses unsorted keys, and gives 0
            // for a track without keys, which changes nothing.
            clip.duration = std::max({clip.duration, EndOf(keys.position), EndOf(keys.rotation), EndOf(keys.scale)});
        }
        for (const auto& [slot, keys] : source.slots)
        {
            clip.slots.emplace_back(SlotIndex(slot), keys);
            clip.duration = std::max({clip.duration, EndOf(keys.show), EndOf(keys.color)});
        }
    }

    // Names are looked up in the record rather than in the data, so an index can be had before its
    // bone or slot is built; `AddBone` relies on that to tell a late parent from an unknown one.
    int BoneIndex(std::string_view name) const { return IndexOf(record.bones, name, "bone"); }
    int SlotIndex(std::string_view name) const { return IndexOf(record.slots, name, "slot"); }

    // Held by reference, so the record must outlive the builder.
    const SkeletonRecord& record;
    Ref<SkeletonData> data = New<SkeletonData>();
    // From the space of each bone to the skeleton's in the setup pose, by bone index. Empty until
    // `Build` has added all bones.
    std::vector<Matrix> setupBones;
};

template <class T>
TypeBuilder<T> DescribeRecord(Registry& types, std::string_view name)
{
    // The prefix keeps general names apart from other types: "Page" is registered as
    // "SkeletonPage".
    return types.Struct<T>(fmt::format("Skeleton{}", name), Scripts::Hidden);
}

template <std::derived_from<BonePose> T>
TypeBuilder<T> DescribePosed(Registry& types, std::string_view name)
{
    // Bones and attachments both inherit their placement from `BonePose`, so they take the same
    // three keys.
    return DescribeRecord<T>(types, name)
        .Field("position", &T::position)
        .Field("rotation", &T::rotation)
        .Field("scale", &T::scale);
}

template <class T>
void DescribeKey(Registry& types, std::string_view name)
{
    using Key = SkeletonKey<T>;
    // In the order in which a key is written as an array: time, value, ease.
    DescribeRecord<Key>(types, name).Field("time", &Key::time).Field("value", &Key::value).Field("ease", &Key::ease);
}
} // namespace

Ref<EngineObject> LoadSkeletonFile(const AssetFile& file)
{
    // Needed only during this call; the data that is returned doesn't refer to it.
    const Ref<SkeletonRecord> record = New<SkeletonRecord>();
    ReadJsonAsset(file, *record);
    return SkeletonBuilder(*record).Build();
}

void DescribeSkeletonFile(Registry& types)
{
    // The names of the fields here and below are the keys of the file, so renaming one breaks the
    // files that use it.
    types.Class<SkeletonRecord, Asset>("SkeletonFile", Scripts::Hidden)
        .Field("pages", &SkeletonRecord::pages)
        .Field("bones", &SkeletonRecord::bones)
        .Field("slots", &SkeletonRecord::slots)
        .Field("skins", &SkeletonRecord::skins)
        .Field("animations", &SkeletonRecord::animations);

    DescribeRecord<PageRecord>(types, "Page")
        .Field("texture", &PageRecord::texture)
        .Field("material", &PageRecord::material)
        .Field("regions", &PageRecord::regions);
    DescribeRecord<RegionRecord>(types, "Region")
        .Field("rect", &RegionRecord::rect)
        .Field("rotated", &RegionRecord::rotated);

    DescribePosed<BoneRecord>(types, "Bone").Field("parent", &BoneRecord::parent);
    DescribeRecord<SlotRecord>(types, "Slot")
        .Field("bone", &SlotRecord::bone)
        .Field("show", &SlotRecord::show)
        .Field("color", &SlotRecord::color);

    DescribePosed<AttachmentRecord>(types, "Attachment")
        .Field("region", &AttachmentRecord::region)
        .Field("size", &AttachmentRecord::size)
        .Field("vertices", &AttachmentRecord::vertices)
        .Field("triangles", &AttachmentRecord::triangles)
        .Field("linkedTo", &AttachmentRecord::linkedTo);
    DescribeRecord<VertexRecord>(types, "Vertex")
        .Field("position", &VertexRecord::position)
        .Field("uv", &VertexRecord::uv)
        .Field("weights", &VertexRecord::weights);
    DescribeRecord<LinkRecord>(types, "Link").Field("skin", &LinkRecord::skin).Field("name", &LinkRecord::name);

    DescribeRecord<AnimationRecord>(types, "Clip")
        .Field("bones", &AnimationRecord::bones)
        .Field("slots", &AnimationRecord::slots);
    DescribeRecord<BoneKeys>(types, "BoneKeys")
        .Field("position", &BoneKeys::position)
        .Field("rotation", &BoneKeys::rotation)
        .Field("scale", &BoneKeys::scale);
    DescribeRecord<SlotKeys>(types, "SlotKeys").Field("show", &SlotKeys::show).Field("color", &SlotKeys::color);
    // One for each type of value that the tracks of `BoneKeys` and `SlotKeys` hold; a track of
    // another type needs its own line.
    DescribeKey<float>(types, "NumberKey");
    DescribeKey<Vector2>(types, "VectorKey");
    DescribeKey<Color>(types, "ColorKey");
    DescribeKey<std::string>(types, "NameKey");
}

/*
 * Checks the Lua-facing helpers that find, place, instantiate and measure scene objects, and the
 * TransformUtil and GameObjectAdapter components. Most tests build a small hierarchy and assert
 * inside a Lua chunk, while the bounds test works on the objects from C++. Where time matters, a
 * test alternates chunks with Step or StepSeconds, and Lua globals such as piece, tf or adapter
 * carry the objects from one chunk to the next.
 */
#include "core/objects/object_building.h"
#include "core/objects/transform_spaces.h"
#include "platform/render/mesh_renderer.h"
#include "support/utility_test.h"

namespace
{
using ObjectHelpers = UtilityTest;

TEST_F(ObjectHelpers, SearchByPathAndByName)
{
    // The object between B and deep has an empty name, so "B/|Item1", split at either separator
    // character, gives B, an empty piece and Item1, which match level by level. "B/Item1" finds
    // nothing because no level may be skipped. The search by name alone returns deep although
    // shallow lies nearer the root: it goes down B's branch first, and B being inactive does not
    // keep it out.
    RunLua(R"(
        local root = make("Root")
        local b, c = make("B", root), make("C", root)
        local deep, shallow = make("Item1", make("", b)), make("Item1", c)
        b:SetActive(false)

        assert(G.FindGameObjectByName(root, "B/|Item1", "|/") == deep)
        assert(G.FindGameObjectByName(root, "B/Item1", "/") == nil and G.FindGameObjectByName(nil, "B", "/") == nil)
        assert(G.FindGameObjectStartWith(root, "C/Item", G.StringSearchType.StartWith, "/") == shallow)
        assert(G.FindGameObjectStartWith(root, "C/tem", G.StringSearchType.StartWith, "/") == nil)
        assert(G.FindGameObjectStartWith(root, "C/tem", G.StringSearchType.Contains, "/") == shallow)
        assert(Q.FindGameObjectByNameInAllChildren(root, "Item1") == deep)
        fails(G.FindGameObjectByName, root, nil, "/")
    )");
}

TEST_F(ObjectHelpers, ConvertBetweenSpaces)
{
    // leaf's world x is 1 * 3 * 2 = 6. With true the point is in leaf's own space, whose x scale
    // is 5 * 3 * 2 = 30, hence 6 + 30 = 36; with false World2Location answers in the parent's
    // space, 12 / 6 = 2. GetParentTreeScale multiplies up to and including the given ancestor, and
    // gives leaf's own scale when that object is no ancestor. GetRad2D normalises the difference
    // of local positions, (0, 0) - (1, 1), so OnlySetOneTransform has not moved leaf.
    RunLua(R"(
        local top = make("Top"); local middle = make("Middle", top); local leaf = make("Leaf", middle)
        top.transform.localScale, middle.transform.localScale = V3(2, 2, 2), V3(3, 1, 1)
        leaf.transform.localScale, leaf.transform.localPosition = V3(5, 5, 5), V3(1, 1, 0)

        near(G.Location2World(leaf), V3(6, 2, 0))
        near(G.Location2World(leaf.transform, V3(1, 0, 0), true), V3(36, 2, 0))
        near(G.World2Location(leaf, V3(12, 2, 0), false), V3(2, 1, 0))
        near(G.World2Location(top, V3(12, 2, 0), false), V3(12, 2, 0))
        near(G.Location2World(nil), G.ErrVector3)
        near(G.OnlySetOneTransform(leaf, 5, G.PointType.y), V3(1, 5, 0))
        near(G.OnlySetOneTransform(leaf, 5, G.PointType.w), G.ErrVector3)

        near(G.GetParentTreeScale(leaf, middle), V3(15, 5, 5))
        near(G.GetParentTreeScale(leaf, nil), V3(30, 10, 10))
        near(G.GetParentTreeScale(leaf, make("Stranger")), V3(5, 5, 5))
        near(G.GetRad2D(top, leaf), V2(-0.7071, -0.7071))
        near(G.GetRad2D(leaf, leaf), V2(0, 1))
        fails(G.GetBoxColliderSize, leaf, true, false)
    )");
}

TEST_F(ObjectHelpers, InstantiateBuiltInTemplates)
{
    AddBuiltIn("Toy.prefab", R"({"name": "Toy", "components": [{"type": "SpriteRenderer"}]})");
    // A parent alone puts the copy at the parent's origin, while an explicit position is in world
    // space: 1 - 5 = -4 locally. CalcLayer returns a bit mask, so the layer index is shifted
    // before the comparison. parent keeps layer 0 because it has no renderer. The last line makes
    // a fresh copy to show that SetShader left the template's material alone.
    RunLua(R"(
        local parent = make("Parent")
        parent.transform.position = V3(5, 0, 0)
        near(Q.InstantiatePrefab("Toy", parent).transform.position, V3(5, 0, 0))
        local toy = Q.InstantiatePrefab("Toy", V3(1, 2, 3), Quaternion(0, 0, 0, 1), parent)
        near(toy.transform.localPosition, V3(-4, 2, 3))
        assert(Q.InstantiatePrefab("Missing") == nil)
        fails(Q.InstantiatePrefab, "Toy", nil)

        Q.SetAllRenderersLayer(parent, "UI")
        assert(1 << toy.layer == Q.CalcLayer({ "UI" }) and parent.layer == 0 and Q.CalcLayer({ "None" }) < 0)

        local additive = Shader.Find("Sprites/Additive")
        Q.SetShader(parent, additive)
        assert(toy:GetComponent(Renderer).sharedMaterial.shader == additive)
        assert(Q.InstantiatePrefab("Toy"):GetComponent(Renderer).sharedMaterial.shader ~= additive)
    )");
}

TEST_F(ObjectHelpers, BoundsAndCombinedCollidersLeaveOutInactiveChildren)
{
    const Ref<SceneObject> root = SceneObject::Create();
    root->GetTransform().SetPosition({10, 10, 0});
    // The part at 90 is switched off below, so neither the bounds nor the combined mesh may reach
    // it.
    for (const float x : {2, 4, 90})
    {
        const Ref<SceneObject> part = SceneObject::Create("Part", root->GetTransform());
        part->GetTransform().SetLocalPosition({x, 0, 0});
        part->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
        part->AddComponent<MeshCollider>();
        part->SetActive(x < 90);
    }

    // The quads are one unit wide, so the last active one ends at 10 + 4 + 0.5 = 14.5. The minimum
    // x is 10, not 11.5, because the root's own position counts although it has no mesh.
    const Bounds bounds = QZUtils::CalcGamaObjectBoundsInWorld(*root);
    EXPECT_THAT(bounds.Min(), IsNear(Vector3(10, 9.5f, 0)));
    EXPECT_THAT(bounds.Max(), IsNear(Vector3(14.5f, 10.5f, 0)));

    const Ref<MeshCollider> combined = QZUtils::CombineMeshCollidersToTarget(*root, true);
    Step();
    EXPECT_THAT(root->GetComponentsInChildren<MeshCollider>(), testing::ElementsAre(combined));
    // The combined mesh is in root's space, without its offset of 10: 4 + 0.5 = 4.5.
    EXPECT_THAT(combined->sharedMesh->GetBounds().Max(), IsNear(Vector3(4.5f, 0.5f, 0)));
}

struct SavedTransform : UtilityTest
{
    void SetUp() override
    {
        UtilityTest::SetUp();
        // The parent's tilt of 30 degrees keeps local and world rotation apart: the saved piece
        // has local 0 and world 30. TransformUtil is added before the changes, so a restore goes
        // back to position 0, scale 1 and depth 0.
        RunLua(R"(
            local parent = make("Parent")
            parent.transform.localEulerAngles = V3(0, 0, 30)
            piece = make("Piece", parent)
            _, face = make("Face", make("Holder", piece), Widget)
            tf, saved = piece.transform, piece:AddComponent(TransformUtil)
            assert(saved:IsTransformDifferent2Saved() == 3)

            tf.localPosition, tf.localScale, tf.localEulerAngles, face.depth = V3(9, 0, 0), V3(2, 2, 2), V3(0, 0, 80), 7
            assert(saved:IsTransformDifferent2Saved() == 9)
        )");
    }
};

TEST_F(SavedTransform, TweensBackStepByStepToTheWorldRotation)
{
    // Depths jump back at once, before any time passes. late was added after the save, so it keeps
    // its 4, and GetSavedDepth answers -98765 for a widget without a record.
    RunLua(R"(
        local _, late = make("Late", piece, Widget)
        late.depth = 4
        saved:RestoreSavedTransform(0.5, true, true, function() ended = true end)
        assert(face.depth == 0 and late.depth == 4 and saved:GetSavedDepth(late.sceneObject) == -98765)
    )");
    StepSeconds(0.5f);
    RunLua("near(tf.localPosition, V3(0, 0, 0)); near(tf.localScale, V3(2, 2, 2)); assert(not ended)");
    // The three steps take 0.5 seconds each, position first; 0.5 + 1.1 = 1.6 lies just past their
    // total of 1.5.
    StepSeconds(1.1f);
    RunLua("near(tf.localScale, V3(1, 1, 1)); near(tf.eulerAngles, V3(0, 0, 30)); assert(ended)");
}

TEST_F(SavedTransform, AnImmediateRestoreKillsTheTransformsTweens)
{
    RunLua("saved:ScaleAnimationFromSave(V3(3, 3, 3), V3(4, 4, 4), 0.1, 1, true)");
    StepSeconds(0.1f);
    // With a duration of 0 the callback runs inside the call. The second argument decides whether
    // depths are restored; it is false here, so face keeps 7.
    RunLua(R"(
        near(tf.localScale, V3(3, 3, 3))
        saved:RestoreSavedTransform(0, false, true, function() ended = true end)
        assert(ended and face.depth == 7)
    )");
    StepSeconds(0.2f);
    RunLua("near(tf.localScale, V3(1, 1, 1)); near(tf.eulerAngles, V3(0, 0, 30))");
}

TEST_F(SavedTransform, AScaleThatStopsAllStopsTheOneRunning)
{
    RunLua("saved:ScaleAnimationFromSave(V3(3, 3, 3), V3(4, 4, 4), 1, 1, false)");
    StepSeconds(0.5f);
    // The animation already running lasts 1 + 1 = 2 seconds. The test goes on until 3, so its
    // scale would show in the last check if it had not been stopped.
    RunLua("saved:ScaleAnimationFromSave(V3(0.5, 0.5, 0.5), V3(0.5, 0.5, 0.5), 0.1, 0.1, true)");
    StepSeconds(2.5f);
    RunLua("near(tf.localScale, V3(0.5, 0.5, 0.5))");
}

using Adapter = UtilityTest;

TEST_F(Adapter, KeepsTypedTagsUnderAnyKey)
{
    // Keys keep their type, so the string "1" does not find the tag stored under the number 1, and
    // pairs returns the tags in the order they were added. An absent integer reads as 0. Whole
    // numbers convert between integer and float either way, but 2.5 read as an integer is an
    // error.
    RunLua(R"(
        local object, adapter = make("Host", nil, GameObjectAdapter)
        local tags = adapter:GetObjectDictionary()
        adapter:AddNewObject(object, 3)
        tags.speed = 0.5
        tags[1] = "one"
        assert(tags[object] == 3 and adapter:GetIntObject(object) == 3 and adapter:GetFloatObject("speed") == 0.5)
        assert(adapter:GetIntObject("absent") == 0 and adapter:GetStringTag("1") == nil)
        fails(adapter.GetBoolTag, adapter, 1)

        local values = {}
        for _, value in pairs(tags) do values[#values + 1] = value end
        same(values, "3|0.5|one")

        -- Both are numbers to a script, whichever subtype each kept.
        adapter:AddNewObject("three", 3.0)
        adapter:AddNewObject("half", 2.5)
        assert(adapter:GetIntObject("three") == 3 and adapter:GetFloatObject(object) == 3.0)
        fails(adapter.GetIntObject, adapter, "half")
    )");
}

TEST_F(Adapter, TakesItsDefaultSnapshotsAtFirstUse)
{
    // The defaults are what the object had when the first save was made, not what it was created
    // with. An entry made by SaveLocalPostion holds a scale of 1, so restoring it also resets the
    // scale of 2. The unknown key "never" changes nothing.
    RunLua(R"(
        local object, adapter, widget = make("Host", nil, GameObjectAdapter, Widget)
        local tf = object.transform
        tf.localPosition, tf.localScale, widget.depth, widget.color = V3(1, 2, 0), V3(2, 2, 2), 5, Color(1, 0, 0, 1)
        adapter:SaveLocalPostion(V3(3, 4, 0), "there")
        adapter:SaveDepth(9, "top")
        adapter:SaveColorGroup(Color(0, 1, 0, 1), "green")

        adapter:RestoreSaveTransform(nil, "there"); adapter:RestoreSaveDepth("top"); adapter:RestoreColorGroup("green")
        adapter:RestoreSaveTransform(nil, "never")
        near(tf.localPosition, V3(3, 4, 0)); near(tf.localScale, V3(1, 1, 1)); near(widget.color.g, 1)
        near(adapter.DefaultLocalPostion, V3(1, 2, 0)); near(adapter.DefaultColorGroup, Color(1, 0, 0, 1))
        assert(widget.depth == 9 and adapter.DefaultUWDepth == 5)
    )");
}

TEST_F(Adapter, FollowsUnlessPausedOrStopped)
{
    RunLua(R"(
        host, adapter = make("Host", nil, GameObjectAdapter)
        leader = make("Leader")
        adapter:FollowDefaultUserObject(leader)
    )");
    // The leader's x is 1 in the first step and grows by 1, so the host either catches up with it
    // or stays at its last value. Continue undoes a pause but not a stop, and setting
    // DefaultUserObject alone does not resume; SetFollowDefaultKey does.
    const std::pair<const char*, int> steps[] = {
        {"", 0},
        {"adapter.m_followUserObject = true", 2},
        {"adapter:PauseUserObject()", 2},
        {"adapter:ContinueUserObject()", 4},
        {"adapter:StopUserObject(false); adapter:ContinueUserObject()", 4},
        {"adapter:SetFollowDefaultKey()", 6},
        {"adapter:RemoveOneUserObject('DefaultUserObject'); adapter.DefaultUserObject = leader", 6},
        {"adapter:StopUserObject(true); adapter.DefaultUserObject = leader; adapter:SetFollowDefaultKey()", 8},
    };
    for (const auto& [chunk, x] : steps)
    {
        // The chunk runs after the leader has moved but before Step, so its command already
        // governs this step.
        RunLua(std::string("leader.transform.position = leader.transform.position + V3(1, 0, 0); ") + chunk);
        Step();
        EXPECT_EQ(EvalLua<float>("host.transform.position.x"), x) << chunk;
    }
}
} // namespace

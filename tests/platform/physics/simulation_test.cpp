/*
 * Runs physics scenarios against the 3D and the 2D components and judges them by positions,
 * velocities and contact messages. The fixture builds a floor and a falling crate, and a listener
 * on the crate turns each message into a short note. A test changes the scene, steps the
 * simulation and then compares the notes in order. The typed tests run once per space, through a
 * small traits type that names the components and the message suffix. The last three tests cover
 * meshes, polygons and rotation, which belong to one space only.
 */
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/render/mesh.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace
{
/// Notes the contact messages of its object, a run of equal ones as one.
struct Listener : Component
{
    // The suffix completes the message names, so "2D" registers "OnTriggerEnter2D" and an empty
    // one "OnTriggerEnter". The same listener thus serves both spaces.
    static void Describe(Registry& types, const std::string& suffix)
    {
        types.Class<Listener, Component>("Listener")
            .Message("OnTriggerEnter" + suffix, [](Listener& self, Component& other) { self.Note("into", other); })
            .Message("OnTriggerStay" + suffix, [](Listener& self, Component& other) { self.Note("inside", other); })
            .Message("OnTriggerExit" + suffix, [](Listener& self, Component& other) { self.Note("out of", other); })
            .Message("OnCollisionEnter" + suffix,
                     [](Listener& self, Collision& hit) {
                         // Stored before Note runs, because the reaction called there may destroy
                         // the objects involved. Stay and exit leave it alone, so it keeps the
                         // latest first contact.
                         self.impact = hit;
                         self.Note("hits", *hit.collider);
                     })
            .Message("OnCollisionStay" + suffix, [](Listener& self, Collision& hit) { self.Note("on", *hit.collider); })
            .Message("OnCollisionExit" + suffix,
                     [](Listener& self, Collision& hit) { self.Note("off", *hit.collider); })
            .Internal("impact", &Listener::impact);
    }

    void Note(const std::string& what, const Component& other)
    {
        // Compares with the last note only. Ten steps on the floor give one "on floor", but "on
        // a", "on b", "on a" would stay three notes.
        if (const std::string note = what + " " + other.Name(); notes.empty() || notes.back() != note)
            notes.push_back(note);
        // Runs for repeated messages too, and last, since the reaction may destroy the owner of
        // this listener. Tests that set no reaction rely on an empty callback being callable.
        reaction();
    }

    std::vector<std::string> notes;
    // Null until the first collision begins; trigger messages do not set it.
    Ref<Collision> impact;
    Callback<void()> reaction;
};

struct In3D
{
    using Box = BoxCollider;
    using Body = Rigidbody;
    static constexpr const char* Suffix = "";
};

struct In2D
{
    using Box = BoxCollider2D;
    using Body = Rigidbody2D;
    static constexpr const char* Suffix = "2D";
};

template <class Space>
class Simulation : public EngineTest
{
protected:
    using Box = typename Space::Box;
    using Body = typename Space::Body;

    // Called by the base fixture with the registry, so the listener is known under the message
    // names of the space being tested.
    void DescribeTestTypes(Registry& types) override { Listener::Describe(types, Space::Suffix); }

    /// A floor whose top is at y = 0, and a unit crate above it.
    void SetUp() override
    {
        EngineTest::SetUp();
        // Positions are centres: -0.5 plus half the height of 1 puts the top at 0. A unit crate
        // resting there has its centre at 0.5.
        floor = AddBox("floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = AddBox("crate", {0, 3, 0});
        // Only the crate gets a body, so the floor stays where it is. The `template` keyword is
        // needed because the type of the crate depends on Space.
        body = crate->Owner().template AddComponent<Body>();
        listener = Listen(*crate);
    }

    static Ref<Box> AddBox(std::string name, Vector3 position, Vector3 size = Vector3(1))
    {
        const Ref<Box> box = SceneObject::Create(std::move(name))->AddComponent<Box>();
        box->GetTransform().SetPosition(position);
        box->size = size;
        return box;
    }

    // The listener must sit on the same object as the collider or body whose messages it is to
    // note.
    static Ref<Listener> Listen(Component& neighbour) { return neighbour.Owner().AddComponent<Listener>(); }
    Transform& Crate() const { return crate->GetTransform(); }

    Ref<Box> floor, crate;
    Ref<Body> body;
    Ref<Listener> listener;
};

using Spaces = testing::Types<In3D, In2D>;
TYPED_TEST_SUITE(Simulation, Spaces);
using Simulation3D = Simulation<In3D>;
using Simulation2D = Simulation<In2D>;
} // namespace

TYPED_TEST(Simulation, ABodyFallsThroughATriggerRestsOnTheFloorAndLeavesIt)
{
    // Spans y from 1.7 to 1.9. The crate starts with its bottom at 2.5 and rests with its top at
    // 1, so it enters and leaves the gate completely before the end.
    this->AddBox("gate", {0, 1.8f, 0}, {2, 0.2f, 2})->isTrigger = true;
    const Ref<Listener> floorSide = this->Listen(*this->floor);
    this->StepSeconds(3);
    EXPECT_THAT(this->Crate().Position(), IsNear(Vector3(0, 0.5f, 0), 0.05f));

    const Collision& impact = *this->listener->impact;
    EXPECT_THAT(impact.normal, IsNear(Vector3(0, 1, 0)));
    // The bottom of the crate falls 2.5 units from rest, which gives the square root of 2 * 9.81 *
    // 2.5, about 7. The sign is that of the floor as seen from the crate, hence upwards.
    EXPECT_THAT(impact.relativeVelocity, IsNear(Vector3(0, 7, 0), 0.5f));
    EXPECT_NEAR(impact.point.y, 0, 0.15f);
    EXPECT_TRUE(floorSide->impact->body == this->body);
    EXPECT_THAT(floorSide->impact->normal, IsNear(Vector3(0, -1, 0)));

    // The floor reaches only 10 units to each side, so this jump ends the contact without another
    // collision.
    this->Crate().SetPosition({50, 0, 0});
    this->Step(3);
    EXPECT_THAT(this->listener->notes,
                ElementsAre("into gate", "inside gate", "out of gate", "hits floor", "on floor", "off floor"));
    EXPECT_THAT(floorSide->notes, ElementsAre("hits crate", "on crate", "off crate"));
}

TYPED_TEST(Simulation, ADraggedKinematicWidgetEntersTriggersAtTheScaleOfTheUi)
{
    constexpr float Pixel = 1.0f / 384;
    // Half of 100 plus half of the crate's 40 makes 70 pixels: at 75 the two are apart, at 68 they
    // overlap by 2 pixels, about 0.005 units. A contact tolerance larger than that would spoil the
    // result.
    const auto slot = this->AddBox("slot", {0, 5, 0}, {100, 100, 0});
    slot->GetTransform().SetLocalScale(Vector3(Pixel));
    slot->isTrigger = true;
    this->crate->size = Vector3(40, 40, 0);
    this->Crate().SetLocalScale(Vector3(Pixel));
    this->body->bodyType = BodyType::Kinematic;

    // The second round makes both colliders triggers, which must give the same notes.
    for (const bool isTrigger : {false, true})
    {
        this->crate->isTrigger = isTrigger;
        const auto notesAt = [&](float x) {
            this->Crate().SetPosition({x * Pixel, 5, 0});
            this->Step(4);
            // Empties the list, so each call returns only the notes of its own steps.
            return std::exchange(this->listener->notes, {});
        };
        EXPECT_THAT(notesAt(75), ElementsAre());
        EXPECT_THAT(notesAt(68), ElementsAre("into slot", "inside slot"));
        // Only the last note counts here, so an "inside slot" before it is allowed.
        EXPECT_EQ(notesAt(75).back(), "out of slot");
    }
}

TYPED_TEST(Simulation, CollidersOfChildrenMoveWithTheBodyAndMayChange)
{
    const auto foot = this->AddBox("foot", {0, 2, 0});
    // The foot keeps its place in the world and so hangs one unit below the crate. It lands at 0.5
    // and holds the crate at 1.5.
    foot->GetTransform().SetParent(this->Crate());
    const Ref<Listener> floorSide = this->Listen(*this->floor);
    this->StepSeconds(2);
    EXPECT_NEAR(this->Crate().Position().y, 1.5f, 0.05f);

    // Changing the size of a resting collider must not end the contact and begin it anew, so the
    // notes stay at two.
    foot->size.x = 3;
    this->StepSeconds(0.5f);
    EXPECT_THAT(this->listener->notes, ElementsAre("hits floor", "on floor"));

    foot->SetEnabled(false);
    this->StepSeconds(2);
    EXPECT_NEAR(this->Crate().Position().y, 0.5f, 0.05f);
    // The floor hears of the collider that touched it, not of the body: first the foot, then the
    // crate after its fall of one unit.
    EXPECT_THAT(floorSide->notes, ElementsAre("hits foot", "on foot", "off foot", "hits crate", "on crate"));
}

TYPED_TEST(Simulation, AMovingKinematicFloorCarriesWhatLiesOnIt)
{
    const auto belt = this->floor->Owner().template AddComponent<typename TypeParam::Body>();
    belt->bodyType = BodyType::Kinematic;
    // After 3 seconds the belt covers x from -7 to 13, so the crate is still above it and has
    // taken over its speed.
    belt->velocity.x = 1;
    this->StepSeconds(3);
    EXPECT_NEAR(belt->GetTransform().Position().x, 3, 0.05f);
    EXPECT_NEAR(this->body->velocity.x, 1, 0.05f);
}

TYPED_TEST(Simulation, AHandlerMayDestroyTheBodyAndWhatItHit)
{
    // Destroys both sides while their first contact is still being reported. The single note shows
    // that no message follows, and the later fall of a new body shows that the simulation goes on.
    this->listener->reaction = [&] {
        DestroyImmediate(this->floor->Owner());
        DestroyImmediate(this->crate->Owner());
    };
    this->StepSeconds(2);
    EXPECT_THAT(this->listener->notes, ElementsAre("hits floor"));

    const auto next = this->AddBox("next", {})->Owner().template AddComponent<typename TypeParam::Body>();
    this->StepSeconds(1);
    EXPECT_NEAR(next->velocity.y, -9.81f, 0.3f);
}

TYPED_TEST(Simulation, AbsurdValuesAreHarmless)
{
    for (const float value : {0.0f, -1.0f, 1e-30f, 1e-3f, 9e4f, 1e30f, INFINITY, NAN})
    {
        SCOPED_TRACE(value);
        auto& body = *this->body;
        for (float* field :
             {&this->crate->size.x, &this->floor->size.y, &body.mass, &body.gravityScale, &body.drag, &body.velocity.x})
        {
            // One field at a time takes the absurd value and gets its old one back, so a failure
            // points to a single field.
            const float sound = std::exchange(*field, value);
            // Sinks the crate 0.1 into the floor, so that the steps have a contact to solve with
            // the absurd value.
            this->Crate().SetPosition({0, 0.4f, 0});
            this->Step(3);
            EXPECT_TRUE(IsFinite(body.velocity));
            *field = sound;
        }
    }
}

TEST_F(Simulation3D, AConvexMeshRestsInsideAConcaveOne)
{
    // A floor and a ceiling in one mesh: as a hull it would leave no room between them.
    const Ref<Mesh> room = New<Mesh>();
    for (const float y : {1.0f, 9.0f})
        room->Append(*Mesh::CreateQuad(), Placement({0, y, 0}, FromEuler({90, 0, 0}), Vector3(10)));
    SceneObject::Create("room")->AddComponent<MeshCollider>()->sharedMesh = room;

    const Ref<Mesh> cube = New<Mesh>();
    // Two facing squares whose eight corners are those of a unit cube. On the lower face of the
    // room at y = 1 it rests at 1.5.
    for (const float z : {-0.5f, 0.5f})
        cube->Append(*Mesh::CreateQuad(), Placement({0, 0, z}, {}, Vector3(1)));
    crate->SetEnabled(false);
    crate->Owner().AddComponent<MeshCollider>()->sharedMesh = cube;

    StepSeconds(3);
    EXPECT_NEAR(Crate().Position().y, 1.5f, 0.05f);
    EXPECT_EQ(listener->notes.back(), "on room");
}

TEST_F(Simulation2D, ABodyFallsIntoAConcavePolygonAndKeepsItsDepth)
{
    // The bottom of the cup is at y = 1 between walls two units apart, so the crate rests at 1.5;
    // a convex hull would hold it at 2.5. The point (0, 1) is given twice to show that duplicates
    // are accepted.
    SceneObject::Create("cup")->AddComponent<PolygonCollider2D>()->points = {
        {-2, 0}, {-2, 2}, {-1, 2}, {-1, 1}, {0, 1}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 0}};
    Crate().SetPosition({0, 3, 7});
    StepSeconds(2);
    EXPECT_THAT(Crate().Position(), IsNear(Vector3(0, 1.5f, 7), 0.05f));
}

TEST_F(Simulation2D, MoveRotationTurnsABodyInTheNextStep)
{
    for (const auto& [type, angle] : {std::pair(BodyType::Kinematic, 200.0f), std::pair(BodyType::Dynamic, 30.0f)})
    {
        body->bodyType = type;
        body->MoveRotation(angle);
        // The call alone turns nothing; the angle changes with the steps that follow. The second
        // round starts from 200 degrees, far from its 30.
        EXPECT_GT(std::abs(Crate().EulerAngles().z - angle), 1);
        Step(3);
        EXPECT_NEAR(Crate().EulerAngles().z, angle, 0.01f);
    }
}

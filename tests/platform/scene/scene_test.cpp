/*
 * Checks the life of scene objects by recording what happens and comparing the record. Probe
 * writes each hook into a shared trace through Note, and a test can hang a callback on that trace
 * to throw, create or destroy in the middle of a hook. Linker and Tag carry references, an event
 * and a message, for copying, destruction and calls by name. The coroutines write to the same
 * trace, so that the frame in which a routine goes on, or stops, can be checked. TakeTrace empties
 * the record between checks.
 */
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/world.h"
#include "support/engine_test.h"

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::IsEmpty;

namespace
{
struct Trace
{
    std::vector<std::string> steps;
    // Runs inside the hook that is being noted. The tests give it lambdas that capture their
    // locals by reference, so it has to be cleared before those locals end.
    std::function<void(const std::string&)> onStep;
};

// The step is stored before the callback runs, so it stays in the trace even if the callback
// throws. The callback may set off further hooks, whose steps then follow this one.
void Note(const std::string& step)
{
    State<Trace>().steps.push_back(step);
    if (State<Trace>().onStep)
        State<Trace>().onStep(step);
}

std::vector<std::string> TakeTrace()
{
    return std::exchange(State<Trace>().steps, {});
}

struct Probe : Component
{
    void OnCreate() override { Note(Name() + " create"); }
    void OnEnable() override { Note(Name() + " enable"); }
    void OnFirstFrame() override { Note(Name() + " first"); }
    void OnPhysicsStep() override { Note(Name() + " step"); }
    void OnFrame() override { Note(Name() + " frame"); }
    void OnLateFrame() override { Note(Name() + " late"); }
    void OnGui() override { Note(Name() + " gui"); }
    void OnDisable() override { Note(Name() + " disable"); }
    void OnDestroy() override { Note(Name() + " destroy"); }
    // Goes to the log instead of the trace, where the test looks for it after the engine has shut
    // down.
    void OnApplicationQuit() override { Log::Message("quit"); }
};

// An object that is no component and sits in no scene, reached through a field of Linker. It shows
// whether a copy gets a tag of its own.
struct Tag : Object
{
    Ref<SceneObject> target;
};

struct Linker : Component
{
    // Remembers the parent at the time of creation, which proves that an object already has its
    // place when this hook runs.
    void OnCreate() override { parentAtCreation = GetTransform().Parent(); }
    void Ring(int times) { rings += times; }

    Ref<Linker> partner;
    std::vector<Ref<SceneObject>> objects;
    Ref<Tag> tag;
    // Not among the fields described below, but OnCreate sets it on a copy too.
    Ref<Transform> parentAtCreation;
    int rings = 0;
    Event<void()> OnRing;
};

class Scenes : public EngineTest
{
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Probe, Component>("Probe");
        types.Class<Tag>("Tag").Field("target", &Tag::target);
        // The names given here are the ones that messages and delayed calls look up. Defaults(1)
        // stands in for the argument of Ring when a call brings none, so such a call adds one
        // ring.
        types.Class<Linker, Component>("Linker")
            .Field("partner", &Linker::partner)
            .Field("objects", &Linker::objects)
            .Field("tag", &Linker::tag)
            .Field("rings", &Linker::rings)
            .Event("OnRing", &Linker::OnRing)
            .Message("Ring", &Linker::Ring)
            .Defaults(1);
    }

protected:
    static Ref<Linker> NewLinker() { return SceneObject::Create()->AddComponent<Linker>(); }
};

// The coroutines here take their parameters by value. The values are kept in the coroutine's own
// frame, whereas a reference to a caller's temporary would dangle after the first wait.
Routine NoteAfter(Wait wait, std::string step)
{
    co_await wait;
    Note(step);
}

TEST_F(Scenes, AFrameRunsInItsOrder)
{
    const std::pair<Stage, const char*> stages[] = {{Stage::Input, "input"},
                                                    {Stage::Physics, "physics"},
                                                    {Stage::Touch, "touch"},
                                                    {Stage::Tween, "tween"},
                                                    {Stage::Render, "render"}};
    for (const auto& entry : stages)
        engine->On(entry.first).Add([entry] { Note(entry.second); });
    engine->Mail()->Post([] { Note("mail"); });

    const Ref<Probe> probe = SceneObject::Create("a")->AddComponent<Probe>();
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a enable"));
    probe->StartRoutine(NoteAfter(EndOfFrame(), "end of frame"));
    probe->StartRoutine(NoteAfter(NextFrame(), "routine"));
    // Asked for before the first frame, yet the object still gets that whole frame and ends after
    // it.
    Destroy(probe->Owner());

    // This much time makes two physics steps, and in each the component's hook comes before the
    // stage's handlers. First hooks run once, ahead of both.
    engine->Step(0.045f);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("mail", "input", "a first", "a step", "physics", "a step", "physics", "touch", "a frame",
                            "routine", "tween", "a late", "render", "a gui", "end of frame", "a disable", "a destroy"));
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->GetTransform(), NullReferenceError);
}

TEST_F(Scenes, AComponentWaitsForItsObjectAndSurvivesItsOwnFailures)
{
    const Ref<SceneObject> parent = SceneObject::Create();
    // Under an inactive parent the component is not even created, so its trace stays empty until
    // the parent is activated.
    parent->SetActive(false);
    SceneObject::Create("a", parent->GetTransform())->AddComponent<Probe>();
    Step();
    EXPECT_THAT(TakeTrace(), IsEmpty());

    // Activated in the middle of a frame, it gets no frame hook before its first frame.
    const Subscription activation = engine->On(Stage::Touch).Subscribe([&] { parent->SetActive(true); });
    // No time passes, so there is no physics step in this frame or in the next, where the list of
    // errors has none either.
    engine->Step(0);
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a enable"));

    // Now each hook throws. The error is logged with the component and its object, and the later
    // hooks of the frame still run.
    State<Trace>().onStep = [](const std::string& step) { throw FormatError(step); };
    engine->Step(0);
    EXPECT_THAT(TakeErrors(), ElementsAre("Probe on \"a\": a first", "Probe on \"a\": a frame",
                                          "Probe on \"a\": a late", "Probe on \"a\": a gui"));

    State<Trace>().onStep = nullptr;
    Shutdown();
    EXPECT_THAT(Logged(), ElementsAre("quit"));
}

TEST_F(Scenes, AHookMayDestroyTheTreeAroundIt)
{
    for (const char* moment : {"child frame", "child disable", "child destroy"})
    {
        SCOPED_TRACE(moment);
        const Ref<SceneObject> parent = SceneObject::Create("parent");
        const Ref<SceneObject> child = SceneObject::Create("child", parent->GetTransform());
        parent->AddComponent<Probe>();
        child->AddComponent<Probe>();
        // The parent is destroyed from inside a hook of its child: in its frame, or while the
        // child is already on its way out. On other steps DestroyImmediate gets null and has to do
        // nothing.
        State<Trace>().onStep = [&](const std::string& step) { DestroyImmediate(step == moment ? parent : nullptr); };

        Destroy(child);
        Step();
        EXPECT_FALSE(parent || child);
        // Two destructions overlap here, and still each object may be told of its end just once.
        EXPECT_THAT(TakeTrace(), AllOf(Contains("parent destroy").Times(1), Contains("child destroy").Times(1)));
    }
    State<Trace>().onStep = nullptr;
}

TEST_F(Scenes, WhatIsMadeWhileASceneClosesGoesWithIt)
{
    for (const bool sceneIsHeld : {false, true})
    {
        SCOPED_TRACE(sceneIsHeld);
        // With a Ref held from outside, the old scene outlives its closing, so clearing it must
        // not depend on the last reference going away.
        const Ref<Scene> held = sceneIsHeld ? &State<World>().ActiveScene() : nullptr;
        Ref<SceneObject> first, second;
        SceneObject::Create("old")->AddComponent<Probe>();
        // The set of objects changes while the scene is being emptied: the end of the old one adds
        // two, and the end of the first of those moves and destroys the second. Closing has to go
        // on until nothing is left.
        State<Trace>().onStep = [&](const std::string& step) {
            if (step == "old destroy")
            {
                first = SceneObject::Create("first");
                first->AddComponent<Probe>();
                second = SceneObject::Create("second");
            }
            else if (step == "first destroy")
            {
                second->GetTransform().SetParent(nullptr);
                DestroyImmediate(second);
            }
        };

        State<World>().Open(*New<Scene>("next"), LoadSceneMode::Single);
        State<Trace>().onStep = nullptr;
        EXPECT_THAT(TakeTrace(), Contains("first destroy"));
        EXPECT_FALSE(first || second);
    }
}

TEST_F(Scenes, ReparentingKeepsTheWorldPlacementAndTheOrder)
{
    Transform& parent = SceneObject::Create("parent")->GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale(Vector3(2));
    for (const char* name : {"a", "b"})
        SceneObject::Create(name, parent);

    Transform& moved = SceneObject::Create("c")->GetTransform();
    // The offset from the parent is (0, 4, 0). Turned back by 90 degrees it becomes (4, 0, 0), and
    // halved by the scale (2, 0, 0). The turn of -90 is reported as 270.
    moved.SetPosition({10, 4, 0});
    moved.SetParent(parent);
    EXPECT_THAT(moved.LocalPosition(), IsNear(Vector3(2, 0, 0)));
    EXPECT_THAT(moved.LocalEulerAngles(), IsNear(Vector3(0, 0, 270)));
    EXPECT_THAT(moved.LocalScale(), IsNear(Vector3(0.5f)));

    parent.SetLocalPosition({});
    EXPECT_THAT(moved.Position(), IsNear(Vector3(0, 4, 0)));

    // The order goes from a, b, c to b, c, and then to c, b. Making the parent a child of its own
    // child would close a loop, so that is refused.
    DestroyImmediate(parent.GetChild(0).Owner());
    moved.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(1).Name(), "b");
    EXPECT_THROW(parent.SetParent(moved), ArgumentError);

    // The search through the scene skips inactive objects, while the search below a transform
    // finds them.
    moved.Owner().SetActive(false);
    EXPECT_FALSE(SceneObject::Find("c"));
    EXPECT_EQ(parent.Find("c"), &moved);
}

TEST_F(Scenes, ATransformTellsEachWatcherOnceUntilItsPlaceIsRead)
{
    struct Watcher final : TransformWatcher
    {
        void OnTransformChanged() override { ++told; }
        int told = 0;
    };
    Transform& parent = SceneObject::Create("parent")->GetTransform();
    Transform& child = SceneObject::Create("child", parent)->GetTransform();
    Watcher first, second;
    child.Watch(first);
    child.Watch(second);

    // Reading the place arms the watchers. The first move after it tells them, and the second does
    // not, as nobody has read the place in between.
    child.LocalToWorld();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);

    child.StopWatching(first);
    EXPECT_THAT(child.Position(), IsNear(Vector3(2, 0, 0)));
    // Position was read just before, so this move tells again, but only the watcher that stayed.
    parent.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 2);

    child.StopWatching(second);
    child.Watch(first);
    child.LocalToWorld();
    child.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(first.told, 2);
    EXPECT_EQ(second.told, 2);
}

TEST_F(Scenes, InstantiateRedirectsReferencesInsideTheCopy)
{
    const Ref<SceneObject> outside = SceneObject::Create();
    const Ref<Linker> original = NewLinker();
    const Ref<SceneObject> child = SceneObject::Create("child", original->GetTransform());
    original->partner = child->AddComponent<Linker>();
    // One reference into the copied tree and one out of it: the first has to lead to the copied
    // child, the second to the same object as before.
    original->objects = {child, outside};
    (original->tag = New<Tag>())->target = child;
    original->rings = 3;
    original->OnRing.Add([] {});

    const Ref<Linker> copy = Instantiate(original, outside->GetTransform());
    const Ref<SceneObject> copiedChild = copy->GetTransform().GetChild(0).Owner();
    EXPECT_EQ(copy->partner, copiedChild->GetComponent<Linker>());
    EXPECT_THAT(copy->objects, ElementsAre(copiedChild, outside));
    EXPECT_EQ(copy->tag->target, copiedChild);
    EXPECT_EQ(original->tag->target, child);
    EXPECT_EQ(copy->rings, 3);
    // Handlers added to the original's event do not come along.
    EXPECT_FALSE(copy->OnRing);
    EXPECT_EQ(copy->parentAtCreation, &outside->GetTransform());
}

TEST_F(Scenes, DestructionDropsReferencesAndKeepsPlainFields)
{
    const Ref<Linker> linker = NewLinker();
    // The component refers to itself twice, through a field and through its event's handler.
    // Reference counting alone could not free such a loop, so destruction has to cut both. The one
    // reference left at the end is the test's own.
    linker->partner = linker;
    linker->OnRing.Add([linker] {});
    linker->rings = 2;
    Destroy(linker, 0.5f);

    StepSeconds(0.4f);
    EXPECT_TRUE(linker);
    StepSeconds(0.1f);
    EXPECT_EQ(linker->ReferenceCount(), 1);
    EXPECT_EQ(linker->rings, 2);
}

TEST_F(Scenes, MessagesAndDelayedCallsGoByName)
{
    const Ref<Linker> linker = NewLinker();
    // A disabled component still answers messages. OnRing is described as an event, so sending its
    // name finds no message.
    linker->SetEnabled(false);
    EXPECT_TRUE(linker->Owner().SendMessage("Ring", 10));
    EXPECT_FALSE(linker->Owner().SendMessage("OnRing"));
    EXPECT_EQ(linker->rings, 10);

    // The name exists but takes no such argument. That is logged when the call falls due and not
    // thrown here.
    linker->CallLater("GetComponent", 0);
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre("Component.GetComponent cannot be called with the message's argument"));

    // Calls come at 1, 1.5 and 2 seconds with the default argument of 1, so 10 becomes 13.
    linker->CallRepeating("Ring", 1, 0.5f);
    StepSeconds(2);
    EXPECT_EQ(linker->rings, 13);

    // With the scale at 0 the delayed calls stand still for a whole second of frames.
    Time::SetScale(0);
    StepSeconds(1);
    Time::SetScale(1);
    linker->CancelCalls("Ring");
    EXPECT_FALSE(linker->HasPendingCall());
    StepSeconds(1);
    EXPECT_EQ(linker->rings, 13);
}

Routine Await(Routine inner, std::string step)
{
    co_await inner;
    Note(step);
}

Routine RunNextFrame(std::function<void()> action)
{
    co_await NextFrame();
    action();
    // Reached even when the action has just stopped this routine: a coroutine can be halted only
    // where it waits, so it runs on to the next line and no further.
    Note("acted");
    co_await NoteAfter(NextFrame(), "went on");
}

TEST_F(Scenes, ARoutineGoesOnInTheFrameInWhichTheOneItAwaitsEnds)
{
    NewLinker()->StartRoutine(Await(Await(NoteAfter(Seconds(1), "inner"), "middle"), "outer"));
    // A second is 60 steps, so after 59 nothing has happened. In the next one all three routines
    // go on, the innermost first.
    Step(59);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("inner", "middle", "outer"));

    // The error leaves the inner routine before it notes anything, ends the one awaiting it as
    // well, and is logged once.
    NewLinker()->StartRoutine(Await(RunNextFrame([] { throw IoError("disk"); }), "outer"));
    Step(3);
    EXPECT_THAT(TakeTrace(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre("disk"));
}

TEST_F(Scenes, ARoutineThatIsStoppedFromInsideRunsOnlyToItsNextWait)
{
    Ref<Linker> linker;
    Routine routine;
    // The lambdas capture both variables by reference, as these are filled anew on each round. The
    // last one also gives up the test's Ref, so the component may vanish while its routine is
    // still running.
    const std::function<void()> stops[] = {
        [&] { routine.Stop(); },
        [&] { linker->StopAllRoutines(); },
        [&] { linker->Owner().SetActive(false); },
        [&] { DestroyImmediate(std::exchange(linker, nullptr)); },
    };
    for (const auto& stop : stops)
    {
        linker = NewLinker();
        routine = linker->StartRoutine(Await(RunNextFrame(stop), "outer"));
        // Leaves frames enough for "went on" and "outer" to turn up, if stopping had failed.
        Step(3);
        EXPECT_THAT(TakeTrace(), ElementsAre("acted"));
        EXPECT_FALSE(routine.IsRunning());
    }
}
} // namespace

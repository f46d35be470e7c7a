/*
 * Checks when the singleton bases find, create, keep and give up their instance. The component
 * kinds are followed through scene loads, placed copies and destruction, with Init and Dispose
 * writing to the log so that their order and number can be compared.
 */
#include "core/hierarchy_paths.h"
#include "core/mono_singleton.h"
#include "core/singletons.h"
#include "platform/assets/scene_loading.h"
#include "platform/reflect/registry.h"
#include "support/engine_test.h"

using testing::ElementsAre;

namespace
{
struct Baker final : MonoSingleton<Baker>
{
    // Tells whether Instance already answers with this object while Init runs.
    void Init() override { Log::Message(Instance() == this ? "Init" : "Init of another"); }
    void Dispose() override { Log::Message("Dispose"); }
};

struct Miller final : MonoSingleton<Miller>
{};

struct Well final : PrefabSingleton<Well>
{};

struct Echo final : ActivatorSingleton<Echo>
{};

struct Ledger final : Singleton<Ledger>
{
    void Init() override { ++starts; }
    void Dispose() override {}

    int starts = 0;
};

class Singletons : public EngineTest
{
    // Both components are registered here under the names the engine is to know them by.
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Baker, SingletonComponent>("Baker");
        types.Class<Miller, SingletonComponent>("Miller");
    }
};

TEST_F(Singletons, AreMadeOnceUnderOneBootThatSurvivesSceneLoads)
{
    const Ref<Baker> baker = Baker::Instance();
    const Ref<Miller> miller = Miller::Instance();
    AddBuiltIn("Empty.scene", R"({"objects": []})");
    LoadScene("Empty");

    ASSERT_TRUE(baker);
    EXPECT_EQ(Baker::Instance(), baker);
    EXPECT_EQ(Extensions::GetHierarchyPath(baker->Owner()), "Boot/Baker");
    EXPECT_EQ(miller->GetTransform().Parent(), baker->GetTransform().Parent());
    // A single Init and no Dispose: the scene load neither destroyed Baker nor made another.
    EXPECT_THAT(Logged(), ElementsAre("Init"));
}

TEST_F(Singletons, AdoptThePlacedOneWhereItIsAndLeaveASecondAlone)
{
    const Ref<Baker> placed = SceneObject::Create("Shop")->AddComponent<Baker>();
    const Ref<Baker> second = SceneObject::Create("Rival")->AddComponent<Baker>();
    // Both components start in this frame. The first is adopted under Shop, so no Boot object is
    // made; the second also gets its Init but never becomes the instance.
    Step();

    EXPECT_EQ(Baker::Instance(), placed);
    EXPECT_TRUE(second);
    EXPECT_FALSE(SceneObject::Find("Boot"));
    EXPECT_THAT(Logged(), ElementsAre("Init", "Init of another"));
}

TEST_F(Singletons, AreNeverMadeAgainOnceDestroyed)
{
    Baker::Instance()->DestroySelf();
    Destroy(Miller::Instance());
    // After the frame in which they are destroyed, Instance stays empty instead of making a new
    // one.
    Step();

    EXPECT_FALSE(Baker::Instance());
    EXPECT_FALSE(Miller::Instance());
    EXPECT_THAT(Logged(), ElementsAre("Init", "Dispose"));
}

TEST_F(Singletons, TheLighterKindsFindOrMakeTheirInstance)
{
    // This kind only finds a placed component and logs an error when there is none.
    EXPECT_FALSE(Well::Instance());
    EXPECT_THAT(TakeErrors(), ElementsAre("No Instance"));
    const Ref<Well> well = SceneObject::Create()->AddComponent<Well>();
    EXPECT_EQ(Well::Instance(), well);

    const Ref<Echo> echo = Echo::Instance();
    EXPECT_EQ(Echo::Instance(), echo);

    // Holding the released object keeps its address in use, so the comparison below cannot match
    // by accident.
    const Ref<Ledger> ledger = Ledger::instance();
    EXPECT_EQ(Ledger::instance()->starts, 1);
    Ledger::Release();
    EXPECT_NE(Ledger::instance(), ledger);
}
} // namespace

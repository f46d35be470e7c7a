// The 2D solver, on Box2D. That library ends the process over a shape or a mass it dislikes, so none may reach it.

#include "platform/physics/colliders_2d.h"
#include "platform/physics/simulation/solver.h"
#include "platform/scene/clock.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <numbers>

namespace
{
b2Vec2 ToLibrary(Vector2 vector)
{
    return {vector.x, vector.y};
}

Vector3 FromLibrary(b2Vec2 vector)
{
    return {vector.x, vector.y, 0};
}

/// Nothing for a speck or a sliver. Filled in by hand, since `Set` would weld the corners of widget-sized pieces.
std::optional<b2PolygonShape> MakeShape(const Polygon& piece)
{
    b2PolygonShape shape;
    float longest = 0;
    for (std::size_t i = 0; i < piece.size(); ++i)
    {
        // The last corner is joined to the first.
        const Vector2 edge = piece[(i + 1) % piece.size()] - piece[i];
        const float length = glm::length(edge);
        // The normal below is divided by this length, so an edge of nearly nothing rejects the
        // piece.
        if (length < 1e-6f)
            return std::nullopt;
        longest = std::max(longest, length);
        shape.m_vertices[i] = ToLibrary(piece[i]);
        // Points outward when the corners run counterclockwise: the bottom edge (1, 0) of a square
        // gives (0, -1).
        shape.m_normals[i] = ToLibrary(Vector2(edge.y, -edge.x) / length);
    }
    // The library's arrays hold b2_maxPolygonVertices entries, and the caller must not pass a
    // longer piece. AddFixtures gives ConvexPieces that limit.
    shape.m_count = static_cast<int>(piece.size());
    // The least area grows with the square of the longest edge: 2e-6 for an edge of 1, about 0.01
    // for one of 100. A negative area is refused as well.
    if (SignedArea(piece) < 1e-6 * (1 + longest * longest))
        return std::nullopt;
    return shape;
}

class Actor2D final : public Actor
{
public:
    Actor2D(b2World& world, ActorPlan newPlan, const Pose& pose) : Actor(std::move(newPlan))
    {
        // The library looks for contacts only where one body is dynamic, so triggers are. Nothing ever pushes them.
        b2BodyDef definition;
        definition.type = plan.role == Role::Static      ? b2_staticBody
                          : plan.role == Role::Kinematic ? b2_kinematicBody
                                                         : b2_dynamicBody;
        definition.position = ToLibrary(pose.position);
        definition.angle = AngleInPlane(pose.rotation);
        definition.fixedRotation = plan.freezeRotation;
        // SideOf turns this back into the actor, so the object has to stay at its address while
        // the body exists.
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        body = world.CreateBody(&definition);

        for (std::size_t part = 0; part < plan.parts.size(); ++part)
            AddFixtures(part);
        // Needs the fixtures in place, since it sums over them.
        if (plan.role == Role::Dynamic)
            SpreadMass();
    }

    // Takes the fixtures along. The world must still exist, so actors go before their solver.
    ~Actor2D() override { body->GetWorld()->DestroyBody(body); }

    void MoveTo(const Pose& pose) override
    {
        const b2Vec2 position = ToLibrary(pose.position), way = position - body->GetPosition();
        const float angle = AngleInPlane(pose.rotation);
        // Takes the shorter way round: from 350 to 10 degrees the plain difference is -340, and
        // the remainder is 20.
        const float turn = std::remainder(angle - body->GetAngle(), 2 * std::numbers::pi_v<float>);
        // A kinematic body is given a velocity instead of a new place, so that it pushes what it
        // meets. The library caps the travel of one step, and a body with farther to go would fall
        // short, so it is put there directly.
        if (plan.role != Role::Kinematic || way.Length() > b2_maxTranslation || std::abs(turn) > b2_maxRotation)
            return body->SetTransform(position, angle);

        // A way of 0.1 in a step of 0.02 seconds gives 5 units per second, which covers the way in
        // exactly one step. This relies on Step being called with the same duration, as
        // PhysicsSpace::Simulate does.
        body->SetLinearVelocity((1 / Time::FixedDeltaTime) * way);
        body->SetAngularVelocity(turn / Time::FixedDeltaTime);
    }

    Pose GetPose() const override { return {FromLibrary(body->GetPosition()), TurnInPlane(body->GetAngle())}; }

    Motion GetMotion() const override
    {
        // The library counts in radians, Motion in degrees.
        return {FromLibrary(body->GetLinearVelocity()), {0, 0, glm::degrees(body->GetAngularVelocity())}};
    }

    void SetMotion(const Motion& motion) override
    {
        body->SetLinearVelocity(ToLibrary(motion.linear));
        body->SetAngularVelocity(glm::radians(motion.angular.z));
    }

private:
    void AddFixtures(std::size_t part)
    {
        const auto& [collider, placement, shapeHash] = plan.parts[part];
        // The cast relies on the flat space holding nothing but 2D colliders.
        const Polygon outline = static_cast<const Collider2D&>(*collider).Outline(placement);
        // One corner out of reach costs the part all its fixtures, but the body remains and can
        // still move.
        if (!std::all_of(outline.begin(), outline.end(), [](Vector2 corner) { return IsWithinReach({corner, 0}); }))
            return;

        b2FixtureDef fixture;
        // The library takes the root of the product of both frictions, so two equal values give
        // that same value. Density stays at its default of zero, because SpreadMass sets the mass.
        fixture.friction = Solver::Friction;
        fixture.isSensor = IsTrigger(plan.role);
        fixture.filter.categoryBits = CategoryOf(plan.role);
        fixture.filter.maskBits = PartnersOf(plan.role);
        // Lets SideOf name the part again.
        fixture.userData.pointer = part;
        // An outline may fall into several fixtures, which is why the same two parts can be
        // reported more than once.
        for (const Polygon& piece : ConvexPieces(outline, b2_maxPolygonVertices))
            if (std::optional<b2PolygonShape> shape = MakeShape(piece))
            {
                // The skin that keeps solids apart is some four pixels of a widget, and a trigger needs none.
                if (fixture.isSensor)
                    shape->m_radius = 0;
                // CreateFixture copies the shape, so the local one may end with this pass.
                fixture.shape = &*shape;
                body->CreateFixture(&fixture);
            }
    }

    // Spreads the plan's mass evenly over the area of all fixtures, where overlapping pieces count
    // twice.
    void SpreadMass()
    {
        float area = 0, inertia = 0;
        b2Vec2 moment = b2Vec2_zero;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        {
            b2MassData piece;
            // With a density of 1 the mass equals the area. The inertia is about the body's
            // origin, not the piece's centre, so the pieces can simply be added.
            fixture->GetShape()->ComputeMass(&piece, 1);
            area += piece.mass;
            inertia += piece.I;
            moment += piece.mass * piece.center;
        }

        // Without any area the mass sits at the origin and there is no inertia.
        b2MassData whole{plan.mass, b2Vec2_zero, 0};
        if (area > 0)
        {
            // The inertia about the centre of mass has to stay positive through the library's rounding.
            whole.center = (1 / area) * moment;
            // Scales from density 1 to the real mass. A unit square centred at (2, 0) has area 1
            // and inertia 1/6 + 4, about 4.167. That exceeds the floor of 4.0004, so a mass of 3
            // gives 12.5. The library then subtracts the mass times the squared distance of the
            // centre, 12, and 0.5 is left.
            whole.I = plan.mass * std::max(inertia / area, 1.0001f * whole.center.LengthSquared() + 1e-8f);
        }
        body->SetMassData(&whole);
    }

    b2Body* body;
};

class Solver2D final : public Solver
{
public:
    Solver2D() { world.SetAllowSleeping(false); }

    std::unique_ptr<Actor> Build(ActorPlan plan, const Pose& pose) override
    {
        return std::make_unique<Actor2D>(world, std::move(plan), pose);
    }

    std::vector<Touching> Step(float seconds) override
    {
        constexpr int VelocityIterations = 8, PositionIterations = 3;
        world.Step(seconds, VelocityIterations, PositionIterations);

        // The velocity from MoveTo is meant for one step. A collider that then stands still gets
        // no further MoveTo, because UpdateActor returns early, and would drift on without this.
        for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
            if (body->GetType() == b2_kinematicBody)
            {
                body->SetLinearVelocity(b2Vec2_zero);
                body->SetAngularVelocity(0);
            }

        std::vector<Touching> found;
        // The list also holds pairs of which only the bounding boxes overlap.
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext())
            if (contact->IsTouching())
                found.push_back(Report(*contact));
        return found;
    }

private:
    static Touching::Side SideOf(b2Fixture& fixture)
    {
        return {reinterpret_cast<Actor2D*>(fixture.GetBody()->GetUserData().pointer), fixture.GetUserData().pointer};
    }

    static Touching Report(b2Contact& contact)
    {
        // The library's normal points from A to B, while Touching wants it from the second to the
        // first, so B comes first.
        Touching touching{SideOf(*contact.GetFixtureB()), SideOf(*contact.GetFixtureA())};
        // Contacts with a sensor have no manifold points, and their point and normal keep their
        // initial values.
        if (const int count = contact.GetManifold()->pointCount; count > 0)
        {
            b2WorldManifold manifold;
            contact.GetWorldManifold(&manifold);
            // The middle of two points, or with a count of 1 the same point averaged with itself.
            touching.point = FromLibrary(0.5f * (manifold.points[0] + manifold.points[count - 1]));
            touching.normal = FromLibrary(manifold.normal);
        }
        return touching;
    }

    b2World world{b2Vec2_zero};
};
} // namespace

std::unique_ptr<Solver> MakeSolver2D()
{
    return std::make_unique<Solver2D>();
}

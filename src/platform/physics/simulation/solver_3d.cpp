// The 3D solver, on Bullet.

#include "platform/physics/colliders.h"
#include "platform/physics/simulation/solver.h"
#include "platform/render/mesh.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace
{
/// What a flat shape is given on either side, so that two of them in one plane overlap.
constexpr float LeastHalfDepth = 1e-3f;

btVector3 ToLibrary(Vector3 vector)
{
    return {vector.x, vector.y, vector.z};
}

btTransform ToLibrary(const Pose& pose)
{
    const Quaternion& q = pose.rotation;
    // The library's quaternion takes w last, while Quaternion takes it first, as GetPose shows on
    // the way back.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToLibrary(pose.position));
}

Vector3 FromLibrary(const btVector3& vector)
{
    return {vector.x(), vector.y(), vector.z()};
}

/// Whether it is at least a surface.
bool HasExtent(Vector3 size)
{
    // A quad of size (1, 1, 0) passes, a line of (1, 0, 0) does not.
    return (size.x > 0) + (size.y > 0) + (size.z > 0) >= 2;
}

/// The shape of one part, and where it sits in the actor.
struct Shape
{
    // Declared before `shape` so that it is destroyed after it: a triangle mesh shape only refers
    // to its triangles.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape; ///< Null for a part that gets none.
    Pose pose;
    std::size_t part = 0;
};

Shape MakeBox(const BoxCollider& box, const Matrix& placement, const Pose& actor)
{
    Vector3 half;
    // The length of a placement's axis is the scale along it, so a scale of 2 and a size of 3 give
    // a half extent of 3. Negative sizes count as positive.
    for (int axis = 0; axis < 3; ++axis)
        half[axis] = glm::length(placement[axis]) * std::abs(box.size[axis]) / 2;
    const Vector3 center = TransformPoint(placement, box.center);
    if (!IsWithinReach(half) || !IsWithinReach(center) || !HasExtent(half))
        return {};
    // The rotation comes from the transforms, because the placement's axes also carry scale. A box
    // cannot follow a shear, so any in the placement is lost.
    return {.shape = std::make_unique<btBoxShape>(ToLibrary(glm::max(half, LeastHalfDepth))),
            .pose = {center, Inverse(actor.rotation) * box.GetTransform().Rotation()}};
}

Shape MakeMesh(const Ref<Mesh>& mesh, const Matrix& placement, bool convex)
{
    if (!mesh || mesh->Triangles().empty())
        return {};
    // Checks the transformed bounds before any vertex is handed over, so that neither a stray nor
    // a degenerate mesh reaches the library.
    const Bounds bounds = mesh->GetBounds().Transformed(placement);
    if (!IsWithinReach(bounds.Min()) || !IsWithinReach(bounds.Max()) || !HasExtent(bounds.size))
        return {};

    // The vertices are brought into the actor's space here, scale and shear included, so the
    // shape's own pose is left at its default.
    std::vector<btVector3> points;
    for (const Vertex& vertex : mesh->Vertices())
        points.push_back(ToLibrary(TransformPoint(placement, vertex.position)));

    Shape made;
    if (convex)
    {
        auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()));
        // The library's default margin of 0.04 would visibly inflate a small hull. The bounding
        // box is cached with the margin in it and has to be worked out again after the change.
        hull->setMargin(LeastHalfDepth);
        hull->recalcLocalAabb();
        made.shape = std::move(hull);
        return made;
    }

    made.triangles = std::make_unique<btTriangleMesh>();
    const std::vector<int>& indexes = mesh->Triangles();
    // Indexes left over at the end are ignored: seven of them make two triangles.
    for (std::size_t i = 0; i + 2 < indexes.size(); i += 3)
        made.triangles->addTriangle(points[indexes[i]], points[indexes[i + 1]], points[indexes[i + 2]]);
    made.shape = std::make_unique<btBvhTriangleMeshShape>(made.triangles.get(), false);
    return made;
}

class Actor3D final : public Actor
{
public:
    Actor3D(btDynamicsWorld& world, ActorPlan newPlan, const Pose& pose) : Actor(std::move(newPlan)), world(world)
    {
        // The order matters: the shapes are collected, Assemble joins them and finds `center`, and
        // only then can Centered place the body.
        for (std::size_t part = 0; part < plan.parts.size(); ++part)
            AddShape(part, pose);
        Assemble();

        // PhysicsSpace gives only dynamic plans a mass. The others keep zero, which the library
        // takes for a body that forces cannot move.
        btRigidBody::btRigidBodyConstructionInfo info(plan.mass, nullptr, &compound);
        info.m_startWorldTransform = Centered(pose);
        info.m_friction = std::sqrt(Solver::Friction); // The library multiplies those of the two sides.
        // Inertia that stays zero makes the library treat the body as impossible to turn, which is
        // how frozen rotation works. Otherwise the compound's inertia is that of its bounding box.
        if (plan.role == Role::Dynamic && !plan.freezeRotation && !shapes.empty())
            compound.calculateLocalInertia(plan.mass, info.m_localInertia);
        body = std::make_unique<btRigidBody>(info);
        body->setUserPointer(this);
        body->setFlags(0); // No gyroscopic forces.

        // Replaces the static flag that a mass of zero brought. A StaticTrigger keeps it, and the
        // next step adds to the flags instead of replacing them.
        if (plan.role == Role::Kinematic || plan.role == Role::MovingTrigger)
            body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (IsTrigger(plan.role))
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Keeps bodies awake, since the library skips a pair when neither side is active.
        if (!body->isStaticObject())
            body->setActivationState(DISABLE_DEACTIVATION);
        // A body without shapes gets an empty mask and meets nothing, but a dynamic one still
        // moves.
        world.addRigidBody(body.get(), CategoryOf(plan.role), shapes.empty() ? 0 : PartnersOf(plan.role));
    }

    // The world keeps a plain pointer to the body, so it must be taken out before the members are
    // destroyed.
    ~Actor3D() override { world.removeRigidBody(body.get()); }

    void MoveTo(const Pose& pose) override
    {
        // The library works out a kinematic body's velocity from its last place.
        if (body->isKinematicObject())
            body->setWorldTransform(Centered(pose));
        else
            body->setCenterOfMassTransform(Centered(pose));
        // The step refreshes the bounding boxes of active bodies only, so a static one that was
        // moved would still be looked for at its old place.
        world.updateSingleAabb(body.get());
    }

    Pose GetPose() const override
    {
        const btTransform& placement = body->getWorldTransform();
        const btQuaternion q = placement.getRotation();
        // Undoes Centered. With `center` (1, 0, 0) and an unturned pose at x = 5 the body sits at
        // x = 6, and applying its transform to (-1, 0, 0) gives 5 again.
        return {FromLibrary(placement * ToLibrary(-center)), Quaternion(q.w(), q.x(), q.y(), q.z())};
    }

    Motion GetMotion() const override
    {
        return {FromLibrary(body->getLinearVelocity()), glm::degrees(FromLibrary(body->getAngularVelocity()))};
    }

    void SetMotion(const Motion& motion) override
    {
        body->setLinearVelocity(ToLibrary(motion.linear));
        body->setAngularVelocity(ToLibrary(glm::radians(motion.angular)));
    }

    /// `index` is what a contact point says of this side: a child of the compound, unless that is a single mesh.
    Touching::Side SideAt(int index) const
    {
        // For a single mesh the index can be that of a triangle: 57 is not below a count of 1, so
        // entry 0 is used. There is at least one entry, because a body without shapes has no
        // contacts.
        const bool isChild = index >= 0 && static_cast<std::size_t>(index) < shapes.size();
        return {this, shapes[isChild ? index : 0].part};
    }

private:
    void AddShape(std::size_t part, const Pose& pose)
    {
        const auto& [collider, placement, shapeHash] = plan.parts[part];
        Shape shape;
        // Colliders of other kinds get no shape. A mesh on a dynamic body or a trigger is made
        // convex whatever its own setting, because the library's triangle meshes are meant for
        // things that forces do not move, and two of them do not collide with each other.
        if (const Ref<BoxCollider> box = collider.As<BoxCollider>())
            shape = MakeBox(*box, placement, pose);
        else if (const Ref<MeshCollider> mesh = collider.As<MeshCollider>())
            shape = MakeMesh(mesh->sharedMesh, placement,
                             mesh->convex || plan.role == Role::Dynamic || IsTrigger(plan.role));
        // Shapes can be fewer than parts, so their positions differ: if part 1 of three gets none,
        // the second shape belongs to part 2.
        shape.part = part;
        if (shape.shape)
            shapes.push_back(std::move(shape));
    }

    /// Joins the shapes around their middle, which the library takes for the centre of mass.
    void Assemble()
    {
        if (shapes.empty())
            return;
        for (const Shape& shape : shapes)
            compound.addChildShape(ToLibrary(shape.pose), shape.shape.get());

        // Two boxes at x = 0 and x = 4 with half extents of 0.5 span -0.5 to 4.5. The middle is 2,
        // and the children move to -2 and 2.
        btVector3 min, max;
        compound.getAabb(btTransform::getIdentity(), min, max);
        center = FromLibrary((min + max) / 2);
        for (int child = 0; const Shape& shape : shapes)
            compound.updateChildTransform(child++, ToLibrary({shape.pose.position - center, shape.pose.rotation}));
    }

    btTransform Centered(const Pose& pose) const
    {
        // The body's origin is the compound's middle, so that point is what gets placed in the
        // world, turned along with the pose.
        return ToLibrary({pose.position + pose.rotation * center, pose.rotation});
    }

    btDynamicsWorld& world;
    std::vector<Shape> shapes;
    btCompoundShape compound;
    Vector3 center; ///< Of the compound, in the space of the actor's pose.
    // Declared last so that it is destroyed first, before the compound and the shapes it refers
    // to.
    std::unique_ptr<btRigidBody> body;
};

class Solver3D final : public Solver
{
public:
    Solver3D()
    {
        world.setGravity({0, 0, 0});
        // Saves refreshing the boxes of resting statics in each step. MoveTo makes up for it by
        // updating the box of the body it moves.
        world.setForceUpdateAllAabbs(false);
    }

    std::unique_ptr<Actor> Build(ActorPlan plan, const Pose& pose) override
    {
        return std::make_unique<Actor3D>(world, std::move(plan), pose);
    }

    std::vector<Touching> Step(float seconds) override
    {
        // Zero substeps make the library advance once by exactly `seconds`, without splitting the
        // time or interpolating.
        world.stepSimulation(seconds, 0);

        std::vector<Touching> found;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            Report(*dispatcher.getManifoldByIndexInternal(i), found);
        return found;
    }

private:
    static void Report(const btPersistentManifold& manifold, std::vector<Touching>& found)
    {
        // The constructor of Actor3D stored these pointers.
        const auto& first = *static_cast<const Actor3D*>(manifold.getBody0()->getUserPointer());
        const auto& second = *static_cast<const Actor3D*>(manifold.getBody1()->getUserPointer());

        // A manifold also keeps near misses. Solids count them, or a resting body would come and go with every tremor.
        const bool mustOverlap = IsTrigger(first.plan.role) || IsTrigger(second.plan.role);
        // Reports the first point that qualifies and then stops, so a manifold yields one contact
        // at most. The library's normal on B points from the second body toward the first, as
        // Touching wants it.
        for (int i = 0; i < manifold.getNumContacts(); ++i)
            if (const btManifoldPoint& point = manifold.getContactPoint(i); !mustOverlap || point.getDistance() <= 0)
                return found.push_back({first.SideAt(point.m_index0), second.SideAt(point.m_index1),
                                        FromLibrary(point.getPositionWorldOnB()), FromLibrary(point.m_normalWorldOnB)});
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    // Built from the four members above, so it must stay below them: it is created after them and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &constraints, &configuration};
};
} // namespace

std::unique_ptr<Solver> MakeSolver3D()
{
    return std::make_unique<Solver3D>();
}

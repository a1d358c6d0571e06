/*
 * Simulates a burst of particles and hands them to the render queue as quads. Play fills
 * particles_ through Emit, Update moves and ages them until the lifetime is over, and Submit
 * rebuilds quads_ from their current state. The playing_ flag ties these together: while it is
 * off, Update and Submit do nothing.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"

void ParticleBurst::Describe(Schema<ParticleBurst>& s) {
    s.Field("count", &ParticleBurst::count);
    s.Field("lifetime", &ParticleBurst::lifetime);
    s.Field("speedMin", &ParticleBurst::speedMin);
    s.Field("speedMax", &ParticleBurst::speedMax);
    s.Field("direction", &ParticleBurst::direction);
    s.Field("spread", &ParticleBurst::spread);
    s.Field("gravity", &ParticleBurst::gravity);
    s.Field("startSize", &ParticleBurst::startSize);
    s.Field("endSize", &ParticleBurst::endSize);
    s.Field("spin", &ParticleBurst::spin);
    s.Field("fade", &ParticleBurst::fade);
    s.Field("colors", &ParticleBurst::colors);
    s.Field("sprite", &ParticleBurst::sprite);
    s.Field("destroyWhenDone", &ParticleBurst::destroyWhenDone);
    s.Operation("Play", &ParticleBurst::Play);
}

void ParticleBurst::OnEnable() { Play(); }

ParticleBurst::Particle ParticleBurst::Emit(Vector3 origin) const {
    // Directions turn about z, the axis the side view looks along.
    const float base = std::atan2(direction.y, direction.x);
    // Half the spread lies on each side of the direction: a spread of 90 gives angles from -45 to
    // +45 degrees around it.
    const float half = std::clamp(spread, 0.f, 360.f) * 0.5f * Mathf::Deg2Rad;
    const float angle = base + Random::Range(-half, half);
    // The two speeds may be given in either order.
    const float speed = Random::Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
    Particle p;
    p.position = origin;
    p.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * speed;
    p.color = colors.empty() ? Color::white() : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    p.angle = Random::Range(0.f, 360.f);
    p.angularSpeed = Random::Range(-spin, spin);
    p.life = 0;
    return p;
}

void ParticleBurst::Play() {
    particles_.clear();
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) particles_.push_back(Emit(origin));
    // Submit divides by the lifetime, so a burst with a lifetime of zero or less must not count as
    // playing.
    playing_ = !particles_.empty() && lifetime > 0;
}

int ParticleBurst::aliveCount() const { return playing_ ? static_cast<int>(particles_.size()) : 0; }

void ParticleBurst::Update() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        // Velocity changes before position, so this step already moves with the new speed: from
        // rest with gravity 10 and dt 0.1, velocity.y becomes -1 and the particle drops 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.angularSpeed * dt;
        p.life += dt;
    }
    // The particles are emitted together and age by the same dt, so the first one tells when the
    // whole burst is over.
    if (particles_.front().life < lifetime) return;
    playing_ = false;
    particles_.clear();
    if (destroyWhenDone) Destroy(gameObject());
}

void ParticleBurst::Submit(RenderQueue& queue) {
    if (!playing_) return;
    // The particles are drawn in a plane facing the camera, each at its own depth.
    const CameraView& view = queue.view();
    // Positions are turned into the view's axes here and turned back by the matrix given to
    // AddQuads, so each particle keeps its world position while its quad faces the camera.
    const Quaternion toView = view.rotation.inverse();
    quads_.clear();
    Vector3 centre;
    for (const Particle& p : particles_) {
        centre += p.position / static_cast<float>(particles_.size());
        const float t = std::clamp(p.life / lifetime, 0.f, 1.f);
        // Halfway through its life, a particle going from size 0.2 to 0.6 measures 0.4.
        const float size = startSize + (endSize - startSize) * t;
        const Vector3 local = toView * p.position;
        Quad q;
        q.size = {size, size};
        q.min = {local.x - size * 0.5f, local.y - size * 0.5f};
        q.z = local.z;
        q.rotation = p.angle;
        q.color = p.color;
        // The colour's own alpha is scaled, so a particle of alpha 0.8 is at 0.6 after a quarter
        // of its life.
        if (fade) q.color.a *= 1 - t;
        if (sprite) {
            q.texture = sprite->texture();
            q.uvMin = sprite->uvMin();
            q.uvMax = sprite->uvMax();
        }
        quads_.push_back(std::move(q));
    }
    queue.AddQuads(Matrix4x4::TRS({}, view.rotation, Vector3::one()), quads_, centre);
}
